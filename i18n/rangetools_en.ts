<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="70%筹码区间">
        <source>70%筹码区间</source>
        <translation>70% chip range</translation>
    </message>
    <message id="90%筹码区间">
        <source>90%筹码区间</source>
        <translation>90% chip range</translation>
    </message>
    <message id="区间振幅">
        <source>区间振幅</source>
        <translation>Range amplitude</translation>
    </message>
    <message id="区间换手">
        <source>区间换手</source>
        <translation>Range turnover rate</translation>
    </message>
    <message id="区间涨幅">
        <source>区间涨幅</source>
        <translation>Range change</translation>
    </message>
    <message id="区间统计">
        <source>区间统计</source>
        <translation>Range statistics</translation>
    </message>
    <message id="周期数">
        <source>周期数</source>
        <translation>Bars</translation>
    </message>
    <message id="平均成本">
        <source>平均成本</source>
        <translation>Average cost</translation>
    </message>
    <message id="截止时间">
        <source>截止时间</source>
        <translation>End</translation>
    </message>
    <message id="日均换手率">
        <source>日均换手率</source>
        <translation>Avg. daily turnover</translation>
    </message>
    <message id="日期">
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message id="最多只能选择120根K线">
        <source>最多只能选择120根K线</source>
        <translation>Select at most 120 bars</translation>
    </message>
    <message id="最少需要选择2根以上k线">
        <source>最少需要选择2根以上k线</source>
        <translation>Select at least 2 bars</translation>
    </message>
    <message id="筹码价格重合度">
        <source>筹码价格重合度</source>
        <translation>Range overlap</translation>
    </message>
    <message id="筹码分布">
        <source>筹码分布</source>
        <translation>Chip distribution</translation>
    </message>
    <message id="筹码分布只支持股票日K周期下的前复权数据">
        <source>筹码分布只支持股票日K周期下的前复权数据</source>
        <translation>Chip distribution is available for stocks on the forward-adjusted daily chart only</translation>
    </message>
    <message id="获利比例">
        <source>获利比例</source>
        <translation>Profit ratio</translation>
    </message>
    <message id="起始时间">
        <source>起始时间</source>
        <translation>Start</translation>
    </message>
</context>
</TS>

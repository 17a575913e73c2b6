<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="70%筹码区间">
        <source>70%筹码区间</source>
        <translation>70%籌碼區間</translation>
    </message>
    <message id="90%筹码区间">
        <source>90%筹码区间</source>
        <translation>90%籌碼區間</translation>
    </message>
    <message id="区间振幅">
        <source>区间振幅</source>
        <translation>區間振幅</translation>
    </message>
    <message id="区间换手">
        <source>区间换手</source>
        <translation>區間換手</translation>
    </message>
    <message id="区间涨幅">
        <source>区间涨幅</source>
        <translation>區間漲幅</translation>
    </message>
    <message id="区间统计">
        <source>区间统计</source>
        <translation>區間統計</translation>
    </message>
    <message id="周期数">
        <source>周期数</source>
        <translation>週期數</translation>
    </message>
    <message id="平均成本">
        <source>平均成本</source>
        <translation>平均成本</translation>
    </message>
    <message id="截止时间">
        <source>截止时间</source>
        <translation>截止時間</translation>
    </message>
    <message id="日均换手率">
        <source>日均换手率</source>
        <translation>日均換手率</translation>
    </message>
    <message id="日期">
        <source>日期</source>
        <translation>日期</translation>
    </message>
    <message id="最多只能选择120根K线">
        <source>最多只能选择120根K线</source>
        <translation>最多只能選擇120根K線</translation>
    </message>
    <message id="最少需要选择2根以上k线">
        <source>最少需要选择2根以上k线</source>
        <translation>最少需要選擇2根以上k線</translation>
    </message>
    <message id="筹码价格重合度">
        <source>筹码价格重合度</source>
        <translation>籌碼價格重合度</translation>
    </message>
    <message id="筹码分布">
        <source>筹码分布</source>
        <translation>籌碼分佈</translation>
    </message>
    <message id="筹码分布只支持股票日K周期下的前复权数据">
        <source>筹码分布只支持股票日K周期下的前复权数据</source>
        <translation>籌碼分佈只支持股票日K週期下的前復權數據</translation>
    </message>
    <message id="获利比例">
        <source>获利比例</source>
        <translation>獲利比例</translation>
    </message>
    <message id="起始时间">
        <source>起始时间</source>
        <translation>起始時間</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="单击添加代码">
        <source>单击添加代码</source>
        <translation>Add code</translation>
    </message>
    <message id="相关性矩阵">
        <source>相关性矩阵</source>
        <translation>Correlation</translation>
    </message>
    <message id="相关性系数由区间日K收盘价计算得到">
        <source>相关性系数由区间日K收盘价计算得到</source>
        <translation>Coefficients from daily closes of the period</translation>
    </message>
    <message id="相关走势图">
        <source>相关走势图</source>
        <translation>Pair chart</translation>
    </message>
    <message id="输入股票">
        <source>输入股票</source>
        <translation>Enter stock</translation>
    </message>
    <message id="近1年">
        <source>近1年</source>
        <translation>1Y</translation>
    </message>
    <message id="近1月">
        <source>近1月</source>
        <translation>1M</translation>
    </message>
    <message id="近3月">
        <source>近3月</source>
        <translation>3M</translation>
    </message>
    <message id="近6月">
        <source>近6月</source>
        <translation>6M</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="技术指标用法和设置">
        <source>技术指标用法和设置</source>
        <translation>Indicator usage and settings</translation>
    </message>
    <message id="参数名称">
        <source>参数名称</source>
        <translation>Parameter</translation>
    </message>
    <message id="参数值">
        <source>参数值</source>
        <translation>Value</translation>
    </message>
    <message id="指标线">
        <source>指标线</source>
        <translation>Line</translation>
    </message>
    <message id="颜色">
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message id="置换">
        <source>置换</source>
        <translation>Order</translation>
    </message>
    <message id="关闭全部">
        <source>关闭全部</source>
        <translation>Close all</translation>
    </message>
    <message id="上限值">
        <source>上限值</source>
        <translation>Upper limit</translation>
    </message>
    <message id="下限值">
        <source>下限值</source>
        <translation>Lower limit</translation>
    </message>
    <message id="极限值">
        <source>极限值</source>
        <translation>Limit</translation>
    </message>
    <message id="标准差倍数">
        <source>标准差倍数</source>
        <translation>Standard deviations</translation>
    </message>
    <message id="步长">
        <source>步长</source>
        <translation>Step</translation>
    </message>
    <message id="短周期">
        <source>短周期</source>
        <translation>Short period</translation>
    </message>
    <message id="长周期">
        <source>长周期</source>
        <translation>Long period</translation>
    </message>
    <message id="移动平均周期">
        <source>移动平均周期</source>
        <translation>Moving average period</translation>
    </message>
    <message id="移动平均周期1">
        <source>移动平均周期1</source>
        <translation>Moving average period 1</translation>
    </message>
    <message id="移动平均周期2">
        <source>移动平均周期2</source>
        <translation>Moving average period 2</translation>
    </message>
    <message id="移动平均周期3">
        <source>移动平均周期3</source>
        <translation>Moving average period 3</translation>
    </message>
    <message id="移动平均周期4">
        <source>移动平均周期4</source>
        <translation>Moving average period 4</translation>
    </message>
    <message id="移动平均周期5">
        <source>移动平均周期5</source>
        <translation>Moving average period 5</translation>
    </message>
    <message id="移动平均周期6">
        <source>移动平均周期6</source>
        <translation>Moving average period 6</translation>
    </message>
    <message id="移动平均周期7">
        <source>移动平均周期7</source>
        <translation>Moving average period 7</translation>
    </message>
    <message id="计算周期">
        <source>计算周期</source>
        <translation>Period</translation>
    </message>
    <message id="计算周期1">
        <source>计算周期1</source>
        <translation>Period 1</translation>
    </message>
    <message id="计算周期2">
        <source>计算周期2</source>
        <translation>Period 2</translation>
    </message>
</context>
</TS>

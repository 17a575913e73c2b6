<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="120分">
        <source>120分</source>
        <translation>120m</translation>
    </message>
    <message id="15分">
        <source>15分</source>
        <translation>15m</translation>
    </message>
    <message id="1分">
        <source>1分</source>
        <translation>1m</translation>
    </message>
    <message id="30分">
        <source>30分</source>
        <translation>30m</translation>
    </message>
    <message id="5分">
        <source>5分</source>
        <translation>5m</translation>
    </message>
    <message id="60分">
        <source>60分</source>
        <translation>60m</translation>
    </message>
    <message id="不复权">
        <source>不复权</source>
        <translation>No Adj.</translation>
    </message>
    <message id="五日">
        <source>五日</source>
        <translation>5D</translation>
    </message>
    <message id="关闭坐标翻转">
        <source>关闭坐标翻转</source>
        <translation>Turn coordinate flip off</translation>
    </message>
    <message id="分时">
        <source>分时</source>
        <translation>Intraday</translation>
    </message>
    <message id="周K">
        <source>周K</source>
        <translation>Weekly</translation>
    </message>
    <message id="均线">
        <source>均线</source>
        <translation>Avg</translation>
    </message>
    <message id="夜盘行情">
        <source>夜盘行情</source>
        <translation>Overnight</translation>
    </message>
    <message id="季K">
        <source>季K</source>
        <translation>Quarterly</translation>
    </message>
    <message id="对数坐标">
        <source>对数坐标</source>
        <translation>Log scale</translation>
    </message>
    <message id="展开右侧">
        <source>展开右侧</source>
        <translation>Expand right side</translation>
    </message>
    <message id="展开左侧">
        <source>展开左侧</source>
        <translation>Expand left side</translation>
    </message>
    <message id="年K">
        <source>年K</source>
        <translation>Yearly</translation>
    </message>
    <message id="开启坐标翻转">
        <source>开启坐标翻转</source>
        <translation>Turn coordinate flip on</translation>
    </message>
    <message id="打开画线工具栏">
        <source>打开画线工具栏</source>
        <translation>Open the drawing tool bar</translation>
    </message>
    <message id="收起右侧">
        <source>收起右侧</source>
        <translation>Collapse right side</translation>
    </message>
    <message id="收起左侧">
        <source>收起左侧</source>
        <translation>Collapse left side</translation>
    </message>
    <message id="日K">
        <source>日K</source>
        <translation>Daily</translation>
    </message>
    <message id="月K">
        <source>月K</source>
        <translation>Monthly</translation>
    </message>
    <message id="满占坐标">
        <source>满占坐标</source>
        <translation>Full scale</translation>
    </message>
    <message id="盘中行情">
        <source>盘中行情</source>
        <translation>Regular</translation>
    </message>
    <message id="盘前行情">
        <source>盘前行情</source>
        <translation>Pre-market</translation>
    </message>
    <message id="盘后行情">
        <source>盘后行情</source>
        <translation>After-hours</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="今日涨幅">
        <source>今日涨幅</source>
        <translation>Today</translation>
    </message>
    <message id="大小">
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message id="对冲值">
        <source>对冲值</source>
        <translation>Delta</translation>
    </message>
    <message id="无变量">
        <source>无变量</source>
        <translation>None</translation>
    </message>
    <message id="横坐标">
        <source>横坐标</source>
        <translation>X axis</translation>
    </message>
    <message id="溢价负相关">
        <source>溢价负相关</source>
        <translation>Low premium</translation>
    </message>
    <message id="种类">
        <source>种类</source>
        <translation>Kind</translation>
    </message>
    <message id="纵坐标">
        <source>纵坐标</source>
        <translation>Y axis</translation>
    </message>
    <message id="组合">
        <source>组合</source>
        <translation>Plan</translation>
    </message>
    <message id="认沽">
        <source>认沽</source>
        <translation>Put</translation>
    </message>
    <message id="认购">
        <source>认购</source>
        <translation>Call</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="今日涨幅">
        <source>今日涨幅</source>
        <translation>今日漲幅</translation>
    </message>
    <message id="大小">
        <source>大小</source>
        <translation>大小</translation>
    </message>
    <message id="对冲值">
        <source>对冲值</source>
        <translation>對沖值</translation>
    </message>
    <message id="无变量">
        <source>无变量</source>
        <translation>無變量</translation>
    </message>
    <message id="横坐标">
        <source>横坐标</source>
        <translation>橫坐標</translation>
    </message>
    <message id="溢价负相关">
        <source>溢价负相关</source>
        <translation>溢價負相關</translation>
    </message>
    <message id="种类">
        <source>种类</source>
        <translation>種類</translation>
    </message>
    <message id="纵坐标">
        <source>纵坐标</source>
        <translation>縱坐標</translation>
    </message>
    <message id="组合">
        <source>组合</source>
        <translation>組合</translation>
    </message>
    <message id="认沽">
        <source>认沽</source>
        <translation>認沽</translation>
    </message>
    <message id="认购">
        <source>认购</source>
        <translation>認購</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="5分钟涨速排名">
        <source>5分钟涨速排名</source>
        <translation>5分鐘漲速排名</translation>
    </message>
    <message id="5分钟跌速排名">
        <source>5分钟跌速排名</source>
        <translation>5分鐘跌速排名</translation>
    </message>
    <message id="今日振幅排名">
        <source>今日振幅排名</source>
        <translation>今日振幅排名</translation>
    </message>
    <message id="今日涨幅排名">
        <source>今日涨幅排名</source>
        <translation>今日漲幅排名</translation>
    </message>
    <message id="今日跌幅排名">
        <source>今日跌幅排名</source>
        <translation>今日跌幅排名</translation>
    </message>
    <message id="今日量比排名">
        <source>今日量比排名</source>
        <translation>今日量比排名</translation>
    </message>
    <message id="报价1">
        <source>报价1</source>
        <translation>報價1</translation>
    </message>
    <message id="报价2">
        <source>报价2</source>
        <translation>報價2</translation>
    </message>
    <message id="沪深A股综合排名">
        <source>沪深A股综合排名</source>
        <translation>滬深A股綜合排名</translation>
    </message>
    <message id="港股综合排名">
        <source>港股综合排名</source>
        <translation>港股綜合排名</translation>
    </message>
    <message id="熊证">
        <source>熊证</source>
        <translation>熊證</translation>
    </message>
    <message id="牛证">
        <source>牛证</source>
        <translation>牛證</translation>
    </message>
    <message id="窝轮牛熊综合排名">
        <source>窝轮牛熊综合排名</source>
        <translation>窩輪牛熊綜合排名</translation>
    </message>
    <message id="美股综合排名">
        <source>美股综合排名</source>
        <translation>美股綜合排名</translation>
    </message>
    <message id="认沽证">
        <source>认沽证</source>
        <translation>認沽證</translation>
    </message>
    <message id="认购证">
        <source>认购证</source>
        <translation>認購證</translation>
    </message>
</context>
</TS>

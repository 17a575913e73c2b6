<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="5分钟涨速排名">
        <source>5分钟涨速排名</source>
        <translation>5-min gainers by speed</translation>
    </message>
    <message id="5分钟跌速排名">
        <source>5分钟跌速排名</source>
        <translation>5-min decliners by speed</translation>
    </message>
    <message id="今日振幅排名">
        <source>今日振幅排名</source>
        <translation>Today&#x27;s amplitude</translation>
    </message>
    <message id="今日涨幅排名">
        <source>今日涨幅排名</source>
        <translation>Today&#x27;s top gainers</translation>
    </message>
    <message id="今日跌幅排名">
        <source>今日跌幅排名</source>
        <translation>Today&#x27;s top losers</translation>
    </message>
    <message id="今日量比排名">
        <source>今日量比排名</source>
        <translation>Today&#x27;s volume ratio</translation>
    </message>
    <message id="报价1">
        <source>报价1</source>
        <translation>Quote 1</translation>
    </message>
    <message id="报价2">
        <source>报价2</source>
        <translation>Quote 2</translation>
    </message>
    <message id="沪深A股综合排名">
        <source>沪深A股综合排名</source>
        <translation>A-share composite ranking</translation>
    </message>
    <message id="港股综合排名">
        <source>港股综合排名</source>
        <translation>HK composite ranking</translation>
    </message>
    <message id="熊证">
        <source>熊证</source>
        <translation>Bear</translation>
    </message>
    <message id="牛证">
        <source>牛证</source>
        <translation>Bull</translation>
    </message>
    <message id="窝轮牛熊综合排名">
        <source>窝轮牛熊综合排名</source>
        <translation>Warrant and CBBC composite ranking</translation>
    </message>
    <message id="美股综合排名">
        <source>美股综合排名</source>
        <translation>US composite ranking</translation>
    </message>
    <message id="认沽证">
        <source>认沽证</source>
        <translation>Put</translation>
    </message>
    <message id="认购证">
        <source>认购证</source>
        <translation>Call</translation>
    </message>
</context>
</TS>

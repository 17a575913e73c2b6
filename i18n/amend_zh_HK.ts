<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="改单(沪深)">
        <source>改单(沪深)</source>
        <translation>改單(滬深)</translation>
    </message>
    <message id="改单(港股)">
        <source>改单(港股)</source>
        <translation>改單(港股)</translation>
    </message>
    <message id="改单(美股)">
        <source>改单(美股)</source>
        <translation>改單(美股)</translation>
    </message>
    <message id="数量价格未发生变化，不允许改单操作!">
        <source>数量价格未发生变化，不允许改单操作!</source>
        <translation>數量價格未發生變化，不允許改單操作!</translation>
    </message>
    <message id="竞价单无需指定价格">
        <source>竞价单无需指定价格</source>
        <translation>競價單無需指定價格</translation>
    </message>
    <message id="修改买单">
        <source>修改买单</source>
        <translation>修改買單</translation>
    </message>
    <message id="修改卖单">
        <source>修改卖单</source>
        <translation>修改賣單</translation>
    </message>
</context>
</TS>

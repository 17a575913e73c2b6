<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="改单(沪深)">
        <source>改单(沪深)</source>
        <translation>Modify Order (A-Shares)</translation>
    </message>
    <message id="改单(港股)">
        <source>改单(港股)</source>
        <translation>Modify Order (HK)</translation>
    </message>
    <message id="改单(美股)">
        <source>改单(美股)</source>
        <translation>Modify Order (US)</translation>
    </message>
    <message id="数量价格未发生变化，不允许改单操作!">
        <source>数量价格未发生变化，不允许改单操作!</source>
        <translation>Neither price nor quantity has changed; the order cannot be modified!</translation>
    </message>
    <message id="竞价单无需指定价格">
        <source>竞价单无需指定价格</source>
        <translation>At-auction orders need no price</translation>
    </message>
    <message id="修改买单">
        <source>修改买单</source>
        <translation>Modify Buy</translation>
    </message>
    <message id="修改卖单">
        <source>修改卖单</source>
        <translation>Modify Sell</translation>
    </message>
</context>
</TS>

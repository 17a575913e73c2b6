<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="前往开通">
        <source>前往开通</source>
        <translation>Subscribe</translation>
    </message>
    <message id="开通港股LV2高级行情权限可以查看10档买卖盘数据">
        <source>开通港股LV2高级行情权限可以查看10档买卖盘数据</source>
        <translation>Subscribe to Hong Kong LV2 advanced quotes to see ten levels of bids and asks</translation>
    </message>
    <message id="买入">
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message id="卖出">
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message id="买盘一档">
        <source>买盘一档</source>
        <translation>Bid (1 level)</translation>
    </message>
    <message id="卖盘一档">
        <source>卖盘一档</source>
        <translation>Ask (1 level)</translation>
    </message>
    <message id="买盘五档">
        <source>买盘五档</source>
        <translation>Bids (5 levels)</translation>
    </message>
    <message id="卖盘五档">
        <source>卖盘五档</source>
        <translation>Asks (5 levels)</translation>
    </message>
    <message id="买盘十档">
        <source>买盘十档</source>
        <translation>Bids (10 levels)</translation>
    </message>
    <message id="卖盘十档">
        <source>卖盘十档</source>
        <translation>Asks (10 levels)</translation>
    </message>
    <message id="夜盘买盘">
        <source>夜盘买盘</source>
        <translation>Overnight bids</translation>
    </message>
    <message id="夜盘卖盘">
        <source>夜盘卖盘</source>
        <translation>Overnight asks</translation>
    </message>
    <message id="盘前买盘">
        <source>盘前买盘</source>
        <translation>Pre-market bids</translation>
    </message>
    <message id="盘前卖盘">
        <source>盘前卖盘</source>
        <translation>Pre-market asks</translation>
    </message>
    <message id="盘后买盘">
        <source>盘后买盘</source>
        <translation>After-hours bids</translation>
    </message>
    <message id="盘后卖盘">
        <source>盘后卖盘</source>
        <translation>After-hours asks</translation>
    </message>
    <message id="买盘">
        <source>买盘</source>
        <translation>Bids</translation>
    </message>
    <message id="卖盘">
        <source>卖盘</source>
        <translation>Asks</translation>
    </message>
    <message id="买盘报价">
        <source>买盘报价</source>
        <translation>Bid quotes</translation>
    </message>
    <message id="卖盘报价">
        <source>卖盘报价</source>
        <translation>Ask quotes</translation>
    </message>
    <message id="买卖盘报价">
        <source>买卖盘报价</source>
        <translation>Order book</translation>
    </message>
</context>
</TS>

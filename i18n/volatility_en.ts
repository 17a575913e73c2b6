<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="今天">
        <source>今天</source>
        <translation>Today</translation>
    </message>
    <message id="价格">
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message id="倾斜对比">
        <source>倾斜对比</source>
        <translation>Skew comparison</translation>
    </message>
    <message id="到期日">
        <source>到期日</source>
        <translation>Expiry</translation>
    </message>
    <message id="已选">
        <source>已选</source>
        <translation>Selected</translation>
    </message>
    <message id="昨天">
        <source>昨天</source>
        <translation>Yesterday</translation>
    </message>
    <message id="最多可添加6个">
        <source>最多可添加6个</source>
        <translation>Up to 6</translation>
    </message>
    <message id="波动率">
        <source>波动率</source>
        <translation>Volatility</translation>
    </message>
    <message id="波动率倾斜">
        <source>波动率倾斜</source>
        <translation>Volatility skew</translation>
    </message>
    <message id="波动率期限结构">
        <source>波动率期限结构</source>
        <translation>Volatility term structure</translation>
    </message>
    <message id="综合(价外)">
        <source>综合(价外)</source>
        <translation>Combined (OTM)</translation>
    </message>
    <message id="行权价">
        <source>行权价</source>
        <translation>Strike</translation>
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

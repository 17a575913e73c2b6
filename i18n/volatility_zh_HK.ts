<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="今天">
        <source>今天</source>
        <translation>今天</translation>
    </message>
    <message id="价格">
        <source>价格</source>
        <translation>價格</translation>
    </message>
    <message id="倾斜对比">
        <source>倾斜对比</source>
        <translation>傾斜對比</translation>
    </message>
    <message id="到期日">
        <source>到期日</source>
        <translation>到期日</translation>
    </message>
    <message id="已选">
        <source>已选</source>
        <translation>已選</translation>
    </message>
    <message id="昨天">
        <source>昨天</source>
        <translation>昨天</translation>
    </message>
    <message id="最多可添加6个">
        <source>最多可添加6个</source>
        <translation>最多可添加6個</translation>
    </message>
    <message id="波动率">
        <source>波动率</source>
        <translation>波動率</translation>
    </message>
    <message id="波动率倾斜">
        <source>波动率倾斜</source>
        <translation>波動率傾斜</translation>
    </message>
    <message id="波动率期限结构">
        <source>波动率期限结构</source>
        <translation>波動率期限結構</translation>
    </message>
    <message id="综合(价外)">
        <source>综合(价外)</source>
        <translation>綜合(價外)</translation>
    </message>
    <message id="行权价">
        <source>行权价</source>
        <translation>行權價</translation>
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

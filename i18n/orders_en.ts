<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="代码">
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message id="名称">
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message id="状态">
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message id="方向1">
        <source>方向1</source>
        <translation>Side</translation>
    </message>
    <message id="操作">
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message id="时效">
        <source>时效</source>
        <translation>Validity</translation>
    </message>
    <message id="委托数量">
        <source>委托数量</source>
        <translation>Order qty</translation>
    </message>
    <message id="委托价格">
        <source>委托价格</source>
        <translation>Order price</translation>
    </message>
    <message id="成交数量">
        <source>成交数量</source>
        <translation>Filled qty</translation>
    </message>
    <message id="成交均价">
        <source>成交均价</source>
        <translation>Avg. fill price</translation>
    </message>
    <message id="下单时间">
        <source>下单时间</source>
        <translation>Order time</translation>
    </message>
    <message id="订单类型">
        <source>订单类型</source>
        <translation>Order type</translation>
    </message>
    <message id="成交金额">
        <source>成交金额</source>
        <translation>Filled amount</translation>
    </message>
    <message id="成交时间">
        <source>成交时间</source>
        <translation>Fill time</translation>
    </message>
    <message id="附加订单">
        <source>附加订单</source>
        <translation>Attached order</translation>
    </message>
    <message id="交易时段">
        <source>交易时段</source>
        <translation>Session</translation>
    </message>
    <message id="对手经纪">
        <source>对手经纪</source>
        <translation>Counterparty broker</translation>
    </message>
    <message id="条件单">
        <source>条件单</source>
        <translation>Conditional order</translation>
    </message>
    <message id="卖出">
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message id="沽空">
        <source>沽空</source>
        <translation>Short sell</translation>
    </message>
    <message id="买入">
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message id="期货">
        <source>期货</source>
        <translation>Futures</translation>
    </message>
    <message id="盘中+盘前盘后">
        <source>盘中+盘前盘后</source>
        <translation>Regular + pre/post-market</translation>
    </message>
    <message id="仅夜盘">
        <source>仅夜盘</source>
        <translation>Overnight only</translation>
    </message>
    <message id="仅盘中">
        <source>仅盘中</source>
        <translation>Regular only</translation>
    </message>
</context>
</TS>

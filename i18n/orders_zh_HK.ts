<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="代码">
        <source>代码</source>
        <translation>代碼</translation>
    </message>
    <message id="名称">
        <source>名称</source>
        <translation>名稱</translation>
    </message>
    <message id="状态">
        <source>状态</source>
        <translation>狀態</translation>
    </message>
    <message id="方向1">
        <source>方向1</source>
        <translation>方向</translation>
    </message>
    <message id="操作">
        <source>操作</source>
        <translation>操作</translation>
    </message>
    <message id="时效">
        <source>时效</source>
        <translation>時效</translation>
    </message>
    <message id="委托数量">
        <source>委托数量</source>
        <translation>委託數量</translation>
    </message>
    <message id="委托价格">
        <source>委托价格</source>
        <translation>委託價格</translation>
    </message>
    <message id="成交数量">
        <source>成交数量</source>
        <translation>成交數量</translation>
    </message>
    <message id="成交均价">
        <source>成交均价</source>
        <translation>成交均價</translation>
    </message>
    <message id="下单时间">
        <source>下单时间</source>
        <translation>下單時間</translation>
    </message>
    <message id="订单类型">
        <source>订单类型</source>
        <translation>訂單類型</translation>
    </message>
    <message id="成交金额">
        <source>成交金额</source>
        <translation>成交金額</translation>
    </message>
    <message id="成交时间">
        <source>成交时间</source>
        <translation>成交時間</translation>
    </message>
    <message id="附加订单">
        <source>附加订单</source>
        <translation>附加訂單</translation>
    </message>
    <message id="交易时段">
        <source>交易时段</source>
        <translation>交易時段</translation>
    </message>
    <message id="对手经纪">
        <source>对手经纪</source>
        <translation>對手經紀</translation>
    </message>
    <message id="条件单">
        <source>条件单</source>
        <translation>條件單</translation>
    </message>
    <message id="卖出">
        <source>卖出</source>
        <translation>賣出</translation>
    </message>
    <message id="沽空">
        <source>沽空</source>
        <translation>沽空</translation>
    </message>
    <message id="买入">
        <source>买入</source>
        <translation>買入</translation>
    </message>
    <message id="期货">
        <source>期货</source>
        <translation>期貨</translation>
    </message>
    <message id="盘中+盘前盘后">
        <source>盘中+盘前盘后</source>
        <translation>盤中+盤前盤後</translation>
    </message>
    <message id="仅夜盘">
        <source>仅夜盘</source>
        <translation>僅夜盤</translation>
    </message>
    <message id="仅盘中">
        <source>仅盘中</source>
        <translation>僅盤中</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="1.美国存托凭证（American  Depositary  Recript，ADR），又称美国预托证券，是大多数的外商公司在美国的股票市场交易股票的方式。借由美国存托凭证，美国的投资者可以间接投资外商公司的股票。">
        <source>1.美国存托凭证（American  Depositary  Recript，ADR），又称美国预托证券，是大多数的外商公司在美国的股票市场交易股票的方式。借由美国存托凭证，美国的投资者可以间接投资外商公司的股票。</source>
        <translation>1.美國存託憑證（American  Depositary  Receipt，ADR），又稱美國預託證券，是大多數的外商公司在美國的股票市場交易股票的方式。藉由美國存託憑證，美國的投資者可以間接投資外商公司的股票。</translation>
    </message>
    <message id="2.ADR相对价（HKD）=ADR报价（USD）/换股比率*汇率。">
        <source>2.ADR相对价（HKD）=ADR报价（USD）/换股比率*汇率。</source>
        <translation>2.ADR相對價（HKD）=ADR報價（USD）/換股比率*匯率。</translation>
    </message>
    <message id="3.汇率：1USD=%@HKD">
        <source>3.汇率：1USD=%@HKD</source>
        <translation>3.匯率：1USD=%@HKD</translation>
    </message>
    <message id="ADR换算价">
        <source>ADR换算价</source>
        <translation>ADR換算價</translation>
    </message>
    <message id="ADR换算价（HKD）">
        <source>ADR换算价（HKD）</source>
        <translation>ADR換算價（HKD）</translation>
    </message>
    <message id="A股换算价">
        <source>A股换算价</source>
        <translation>A股換算價</translation>
    </message>
    <message id="H股">
        <source>H股</source>
        <translation>H股</translation>
    </message>
    <message id="H股换算价">
        <source>H股换算价</source>
        <translation>H股換算價</translation>
    </message>
    <message id="价格范围">
        <source>价格范围</source>
        <translation>價格範圍</translation>
    </message>
    <message id="供股权">
        <source>供股权</source>
        <translation>供股權</translation>
    </message>
    <message id="公司事件">
        <source>公司事件</source>
        <translation>公司事件</translation>
    </message>
    <message id="冷静期">
        <source>冷静期</source>
        <translation>冷靜期</translation>
    </message>
    <message id="同行业股票列表">
        <source>同行业股票列表</source>
        <translation>同行業股票列表</translation>
    </message>
    <message id="所属行业概念">
        <source>所属行业概念</source>
        <translation>所屬行業概念</translation>
    </message>
    <message id="相关港股">
        <source>相关港股</source>
        <translation>相關港股</translation>
    </message>
    <message id="相关窝轮">
        <source>相关窝轮</source>
        <translation>相關窩輪</translation>
    </message>
    <message id="窝轮Warrant即认股权证，权证持有者可以以特定的价格购买股票的权利，这是一种加了杠杆的衍生品。对于SPAC股票而言，一般的特定价格是11.5美元。">
        <source>窝轮Warrant即认股权证，权证持有者可以以特定的价格购买股票的权利，这是一种加了杠杆的衍生品。对于SPAC股票而言，一般的特定价格是11.5美元。</source>
        <translation>窩輪Warrant即認股權證，權證持有者可以以特定的價格購買股票的權利，這是一種加了槓桿的衍生品。對於SPAC股票而言，一般的特定價格是11.5美元。</translation>
    </message>
    <message id="结束">
        <source>结束</source>
        <translation>結束</translation>
    </message>
    <message id="结算指数">
        <source>结算指数</source>
        <translation>結算指數</translation>
    </message>
    <message id="转仓">
        <source>转仓</source>
        <translation>轉倉</translation>
    </message>
    <message id="转出">
        <source>转出</source>
        <translation>轉出</translation>
    </message>
    <message id="较A股升">
        <source>较A股升</source>
        <translation>較A股升</translation>
    </message>
    <message id="较港股升">
        <source>较港股升</source>
        <translation>較港股升</translation>
    </message>
    <message id="板块名称">
        <source>板块名称</source>
        <translation>板塊名稱</translation>
    </message>
    <message id="股票数量">
        <source>股票数量</source>
        <translation>股票數量</translation>
    </message>
</context>
</TS>

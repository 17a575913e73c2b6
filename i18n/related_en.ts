<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="1.美国存托凭证（American  Depositary  Recript，ADR），又称美国预托证券，是大多数的外商公司在美国的股票市场交易股票的方式。借由美国存托凭证，美国的投资者可以间接投资外商公司的股票。">
        <source>1.美国存托凭证（American  Depositary  Recript，ADR），又称美国预托证券，是大多数的外商公司在美国的股票市场交易股票的方式。借由美国存托凭证，美国的投资者可以间接投资外商公司的股票。</source>
        <translation>1. An American Depositary Receipt (ADR) is how most foreign companies trade their shares on the US stock market. Through ADRs, US investors can invest in foreign companies' shares indirectly.</translation>
    </message>
    <message id="2.ADR相对价（HKD）=ADR报价（USD）/换股比率*汇率。">
        <source>2.ADR相对价（HKD）=ADR报价（USD）/换股比率*汇率。</source>
        <translation>2. ADR relative price (HKD) = ADR price (USD) / conversion ratio × exchange rate.</translation>
    </message>
    <message id="3.汇率：1USD=%@HKD">
        <source>3.汇率：1USD=%@HKD</source>
        <translation>3. Exchange rate: 1 USD = %@ HKD</translation>
    </message>
    <message id="ADR换算价">
        <source>ADR换算价</source>
        <translation>ADR conv. price</translation>
    </message>
    <message id="ADR换算价（HKD）">
        <source>ADR换算价（HKD）</source>
        <translation>ADR conversion price (HKD)</translation>
    </message>
    <message id="A股换算价">
        <source>A股换算价</source>
        <translation>A-share conv. price</translation>
    </message>
    <message id="H股">
        <source>H股</source>
        <translation>H share</translation>
    </message>
    <message id="H股换算价">
        <source>H股换算价</source>
        <translation>H-share conv. price</translation>
    </message>
    <message id="价格范围">
        <source>价格范围</source>
        <translation>Price band</translation>
    </message>
    <message id="供股权">
        <source>供股权</source>
        <translation>Rights</translation>
    </message>
    <message id="公司事件">
        <source>公司事件</source>
        <translation>Company events</translation>
    </message>
    <message id="冷静期">
        <source>冷静期</source>
        <translation>Cooling-off</translation>
    </message>
    <message id="同行业股票列表">
        <source>同行业股票列表</source>
        <translation>Same industry</translation>
    </message>
    <message id="所属行业概念">
        <source>所属行业概念</source>
        <translation>Industries &amp; concepts</translation>
    </message>
    <message id="相关港股">
        <source>相关港股</source>
        <translation>Related HK stock</translation>
    </message>
    <message id="相关窝轮">
        <source>相关窝轮</source>
        <translation>Related warrants</translation>
    </message>
    <message id="窝轮Warrant即认股权证，权证持有者可以以特定的价格购买股票的权利，这是一种加了杠杆的衍生品。对于SPAC股票而言，一般的特定价格是11.5美元。">
        <source>窝轮Warrant即认股权证，权证持有者可以以特定的价格购买股票的权利，这是一种加了杠杆的衍生品。对于SPAC股票而言，一般的特定价格是11.5美元。</source>
        <translation>A warrant gives its holder the right to buy the stock at a set price; it is a leveraged derivative. For SPAC stocks the set price is usually 11.50 US dollars.</translation>
    </message>
    <message id="结束">
        <source>结束</source>
        <translation>ends</translation>
    </message>
    <message id="结算指数">
        <source>结算指数</source>
        <translation>Settlement index</translation>
    </message>
    <message id="转仓">
        <source>转仓</source>
        <translation>Transfer</translation>
    </message>
    <message id="转出">
        <source>转出</source>
        <translation>Transfer out</translation>
    </message>
    <message id="较A股升">
        <source>较A股升</source>
        <translation>vs A share</translation>
    </message>
    <message id="较港股升">
        <source>较港股升</source>
        <translation>vs HK share</translation>
    </message>
    <message id="板块名称">
        <source>板块名称</source>
        <translation>Sector</translation>
    </message>
    <message id="股票数量">
        <source>股票数量</source>
        <translation>Stocks</translation>
    </message>
</context>
</TS>

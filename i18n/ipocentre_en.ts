<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="全日市交易日:交易日当天16:15至18:30;半日市交易日:交易日当天下午14:15至下午16:30.">
        <source>全日市交易日:交易日当天16:15至18:30;半日市交易日:交易日当天下午14:15至下午16:30.</source>
        <translation>Full trading day: 16:15 to 18:30 that day; half trading day: 14:15 to 16:30 that afternoon.</translation>
    </message>
    <message id="可%1倍杠杆融资.">
        <source>可%1倍杠杆融资.</source>
        <translation>Margin financing up to %1x leverage.</translation>
    </message>
    <message id="因需处理认购手续，瑞曦的认购截止日比交易所公布的截止日会早一个交易日">
        <source>因需处理认购手续，瑞曦的认购截止日比交易所公布的截止日会早一个交易日</source>
        <translation>To process subscriptions, Ruixi's subscription deadline is one trading day earlier than the exchange's.</translation>
    </message>
    <message id="基石投资者相关信息">
        <source>基石投资者相关信息</source>
        <translation>Cornerstone investors</translation>
    </message>
    <message id="投资者名称">
        <source>投资者名称</source>
        <translation>Investor</translation>
    </message>
    <message id="已递表">
        <source>已递表</source>
        <translation>Filed</translation>
    </message>
    <message id="已递表企业">
        <source>已递表企业</source>
        <translation>Filed companies</translation>
    </message>
    <message id="待认购">
        <source>待认购</source>
        <translation>Upcoming</translation>
    </message>
    <message id="想知道同类新股过往表现如何？前往新股分析">
        <source>想知道同类新股过往表现如何？前往新股分析</source>
        <translation>How did similar IPOs perform? Open the IPO analyzer</translation>
    </message>
    <message id="招股书">
        <source>招股书</source>
        <translation>Prospectus</translation>
    </message>
    <message id="新股分析器">
        <source>新股分析器</source>
        <translation>IPO analyzer</translation>
    </message>
    <message id="新股表现">
        <source>新股表现</source>
        <translation>IPO performance</translation>
    </message>
    <message id="新股认购">
        <source>新股认购</source>
        <translation>IPO subscription</translation>
    </message>
    <message id="新股资讯">
        <source>新股资讯</source>
        <translation>IPO news</translation>
    </message>
    <message id="暗盘最高涨幅=(暗盘最高价/IPO发行价-1)*100%">
        <source>暗盘最高涨幅=(暗盘最高价/IPO发行价-1)*100%</source>
        <translation>Grey-market high change=(grey-market high/IPO price-1)*100%</translation>
    </message>
    <message id="暗盘涨跌幅=(暗盘收盘价/IPO发行价-1)*100%">
        <source>暗盘涨跌幅=(暗盘收盘价/IPO发行价-1)*100%</source>
        <translation>Grey-market change=(grey-market close/IPO price-1)*100%</translation>
    </message>
    <message id="标题">
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message id="近日新股">
        <source>近日新股</source>
        <translation>Recent IPOs</translation>
    </message>
    <message id="通过聆讯">
        <source>通过聆讯</source>
        <translation>Passed hearing</translation>
    </message>
    <message id="首日开盘涨跌幅=(上市首日开盘价/IPO发行价-1)*100%">
        <source>首日开盘涨跌幅=(上市首日开盘价/IPO发行价-1)*100%</source>
        <translation>First-day open change=(first-day open/IPO price-1)*100%</translation>
    </message>
    <message id="首日涨跌幅=(上市首日收盘价/IPO发行价-1)*100%">
        <source>首日涨跌幅=(上市首日收盘价/IPO发行价-1)*100%</source>
        <translation>First-day change=(first-day close/IPO price-1)*100%</translation>
    </message>
    <message id="发行价">
        <source>发行价</source>
        <translation>Offer price</translation>
    </message>
    <message id="每手股数">
        <source>每手股数</source>
        <translation>Lot size</translation>
    </message>
    <message id="认购截止日">
        <source>认购截止日</source>
        <translation>Subscription deadline</translation>
    </message>
    <message id="距认购截止日">
        <source>距认购截止日</source>
        <translation>Time to deadline</translation>
    </message>
    <message id="公布中签及暗盘">
        <source>公布中签及暗盘</source>
        <translation>Allotment &amp; grey market</translation>
    </message>
    <message id="公司名称">
        <source>公司名称</source>
        <translation>Company</translation>
    </message>
    <message id="板块类型">
        <source>板块类型</source>
        <translation>Board</translation>
    </message>
    <message id="申请日期">
        <source>申请日期</source>
        <translation>Filing date</translation>
    </message>
    <message id="累计涨跌幅">
        <source>累计涨跌幅</source>
        <translation>Total change</translation>
    </message>
    <message id="新股分析">
        <source>新股分析</source>
        <translation>IPO analysis</translation>
    </message>
    <message id="香港市场">
        <source>香港市场</source>
        <translation>HK market</translation>
    </message>
    <message id="招股开始日">
        <source>招股开始日</source>
        <translation>Offer start</translation>
    </message>
    <message id="招股结束日">
        <source>招股结束日</source>
        <translation>Offer end</translation>
    </message>
    <message id="募集金额">
        <source>募集金额</source>
        <translation>Funds raised</translation>
    </message>
    <message id="总发售数量">
        <source>总发售数量</source>
        <translation>Offer size</translation>
    </message>
    <message id="发行市盈率">
        <source>发行市盈率</source>
        <translation>Issue P/E</translation>
    </message>
    <message id="所属行业">
        <source>所属行业</source>
        <translation>Industry</translation>
    </message>
    <message id="结果公布日">
        <source>结果公布日</source>
        <translation>Results date</translation>
    </message>
    <message id="公司介绍">
        <source>公司介绍</source>
        <translation>Company profile</translation>
    </message>
    <message id="主要股东">
        <source>主要股东</source>
        <translation>Major shareholders</translation>
    </message>
    <message id="主要高管">
        <source>主要高管</source>
        <translation>Key executives</translation>
    </message>
    <message id="暗盘1">
        <source>暗盘1</source>
        <translation>Grey</translation>
    </message>
</context>
</TS>

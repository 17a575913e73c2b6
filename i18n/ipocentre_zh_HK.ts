<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="全日市交易日:交易日当天16:15至18:30;半日市交易日:交易日当天下午14:15至下午16:30.">
        <source>全日市交易日:交易日当天16:15至18:30;半日市交易日:交易日当天下午14:15至下午16:30.</source>
        <translation>全日市交易日:交易日當天16:15至18:30;半日市交易日:交易日當天下午14:15至下午16:30.</translation>
    </message>
    <message id="可%1倍杠杆融资.">
        <source>可%1倍杠杆融资.</source>
        <translation>可%1倍槓桿融資.</translation>
    </message>
    <message id="因需处理认购手续，瑞曦的认购截止日比交易所公布的截止日会早一个交易日">
        <source>因需处理认购手续，瑞曦的认购截止日比交易所公布的截止日会早一个交易日</source>
        <translation>因需處理認購手續，瑞曦的認購截止日比交易所公佈的截止日會早一個交易日</translation>
    </message>
    <message id="基石投资者相关信息">
        <source>基石投资者相关信息</source>
        <translation>基石投資者相關信息</translation>
    </message>
    <message id="投资者名称">
        <source>投资者名称</source>
        <translation>投資者名稱</translation>
    </message>
    <message id="已递表">
        <source>已递表</source>
        <translation>已遞表</translation>
    </message>
    <message id="已递表企业">
        <source>已递表企业</source>
        <translation>已遞表企業</translation>
    </message>
    <message id="待认购">
        <source>待认购</source>
        <translation>待認購</translation>
    </message>
    <message id="想知道同类新股过往表现如何？前往新股分析">
        <source>想知道同类新股过往表现如何？前往新股分析</source>
        <translation>想知道同類新股過往表現如何？前往新股分析</translation>
    </message>
    <message id="招股书">
        <source>招股书</source>
        <translation>招股書</translation>
    </message>
    <message id="新股分析器">
        <source>新股分析器</source>
        <translation>新股分析器</translation>
    </message>
    <message id="新股表现">
        <source>新股表现</source>
        <translation>新股表現</translation>
    </message>
    <message id="新股认购">
        <source>新股认购</source>
        <translation>新股認購</translation>
    </message>
    <message id="新股资讯">
        <source>新股资讯</source>
        <translation>新股資訊</translation>
    </message>
    <message id="暗盘最高涨幅=(暗盘最高价/IPO发行价-1)*100%">
        <source>暗盘最高涨幅=(暗盘最高价/IPO发行价-1)*100%</source>
        <translation>暗盤最高漲幅=(暗盤最高價/IPO發行價-1)*100%</translation>
    </message>
    <message id="暗盘涨跌幅=(暗盘收盘价/IPO发行价-1)*100%">
        <source>暗盘涨跌幅=(暗盘收盘价/IPO发行价-1)*100%</source>
        <translation>暗盤漲跌幅=(暗盤收盤價/IPO發行價-1)*100%</translation>
    </message>
    <message id="标题">
        <source>标题</source>
        <translation>標題</translation>
    </message>
    <message id="近日新股">
        <source>近日新股</source>
        <translation>近日新股</translation>
    </message>
    <message id="通过聆讯">
        <source>通过聆讯</source>
        <translation>通過聆訊</translation>
    </message>
    <message id="首日开盘涨跌幅=(上市首日开盘价/IPO发行价-1)*100%">
        <source>首日开盘涨跌幅=(上市首日开盘价/IPO发行价-1)*100%</source>
        <translation>首日開盤漲跌幅=(上市首日開盤價/IPO發行價-1)*100%</translation>
    </message>
    <message id="首日涨跌幅=(上市首日收盘价/IPO发行价-1)*100%">
        <source>首日涨跌幅=(上市首日收盘价/IPO发行价-1)*100%</source>
        <translation>首日漲跌幅=(上市首日收盤價/IPO發行價-1)*100%</translation>
    </message>
    <message id="发行价">
        <source>发行价</source>
        <translation>發行價</translation>
    </message>
    <message id="每手股数">
        <source>每手股数</source>
        <translation>每手股數</translation>
    </message>
    <message id="认购截止日">
        <source>认购截止日</source>
        <translation>認購截止日</translation>
    </message>
    <message id="距认购截止日">
        <source>距认购截止日</source>
        <translation>距認購截止日</translation>
    </message>
    <message id="公布中签及暗盘">
        <source>公布中签及暗盘</source>
        <translation>公佈中籤及暗盤</translation>
    </message>
    <message id="公司名称">
        <source>公司名称</source>
        <translation>公司名稱</translation>
    </message>
    <message id="板块类型">
        <source>板块类型</source>
        <translation>板塊類型</translation>
    </message>
    <message id="申请日期">
        <source>申请日期</source>
        <translation>申請日期</translation>
    </message>
    <message id="累计涨跌幅">
        <source>累计涨跌幅</source>
        <translation>累計漲跌幅</translation>
    </message>
    <message id="新股分析">
        <source>新股分析</source>
        <translation>新股分析</translation>
    </message>
    <message id="香港市场">
        <source>香港市场</source>
        <translation>香港市場</translation>
    </message>
    <message id="招股开始日">
        <source>招股开始日</source>
        <translation>招股開始日</translation>
    </message>
    <message id="招股结束日">
        <source>招股结束日</source>
        <translation>招股結束日</translation>
    </message>
    <message id="募集金额">
        <source>募集金额</source>
        <translation>募集金額</translation>
    </message>
    <message id="总发售数量">
        <source>总发售数量</source>
        <translation>總發售數量</translation>
    </message>
    <message id="发行市盈率">
        <source>发行市盈率</source>
        <translation>發行市盈率</translation>
    </message>
    <message id="所属行业">
        <source>所属行业</source>
        <translation>所屬行業</translation>
    </message>
    <message id="结果公布日">
        <source>结果公布日</source>
        <translation>結果公佈日</translation>
    </message>
    <message id="公司介绍">
        <source>公司介绍</source>
        <translation>公司介紹</translation>
    </message>
    <message id="主要股东">
        <source>主要股东</source>
        <translation>主要股東</translation>
    </message>
    <message id="主要高管">
        <source>主要高管</source>
        <translation>主要高管</translation>
    </message>
    <message id="暗盘1">
        <source>暗盘1</source>
        <translation>暗盤</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="历史走势图">
        <source>历史走势图</source>
        <translation>History Trend</translation>
    </message>
    <message id="收起历史走势图">
        <source>收起历史走势图</source>
        <translation>Collapse the history trend chart</translation>
    </message>
    <message id="展开历史走势图">
        <source>展开历史走势图</source>
        <translation>Expand the history trend chart</translation>
    </message>
    <message id="TOP5集中度">
        <source>TOP5集中度</source>
        <translation>TOP5 Concentration</translation>
    </message>
    <message id="TOP10集中度">
        <source>TOP10集中度</source>
        <translation>TOP10 Concentration</translation>
    </message>
    <message id="100%*前%1名占比之和/(CCASS占比-不记名投资者占比)">
        <source>100%*前%1名占比之和/(CCASS占比-不记名投资者占比)</source>
        <translation>100% x sum of the top %1 holders' shares / (CCASS share - unnamed investors' share)</translation>
    </message>
    <message id="托管人">
        <source>托管人</source>
        <translation>Custodians</translation>
    </message>
    <message id="经纪商">
        <source>经纪商</source>
        <translation>Brokers</translation>
    </message>
    <message id="其他中间人">
        <source>其他中间人</source>
        <translation>Other intermediaries</translation>
    </message>
    <message id="中间人">
        <source>中间人</source>
        <translation>Intermediaries</translation>
    </message>
    <message id="记名投资者">
        <source>记名投资者</source>
        <translation>Named investors</translation>
    </message>
    <message id="不记名投资者">
        <source>不记名投资者</source>
        <translation>Unnamed investors</translation>
    </message>
    <message id="CCASS总数">
        <source>CCASS总数</source>
        <translation>CCASS total</translation>
    </message>
    <message id="CCASS以外">
        <source>CCASS以外</source>
        <translation>Outside CCASS</translation>
    </message>
    <message id="总发行股数">
        <source>总发行股数</source>
        <translation>Total issued shares</translation>
    </message>
    <message id="当日股数">
        <source>当日股数</source>
        <translation>Shares on the day</translation>
    </message>
    <message id="上日股数">
        <source>上日股数</source>
        <translation>Shares on the previous day</translation>
    </message>
    <message id="变动股数">
        <source>变动股数</source>
        <translation>Change in shares</translation>
    </message>
    <message id="转出比例">
        <source>转出比例</source>
        <translation>Share transferred out</translation>
    </message>
    <message id="市场成交均价">
        <source>市场成交均价</source>
        <translation>Average market price</translation>
    </message>
    <message id="涉及市值">
        <source>涉及市值</source>
        <translation>Market value concerned</translation>
    </message>
    <message id="券商单边交易总股数">
        <source>券商单边交易总股数</source>
        <translation>Shares of one-sided broker trades</translation>
    </message>
    <message id="市场成交量">
        <source>市场成交量</source>
        <translation>Market volume</translation>
    </message>
    <message id="转仓股数">
        <source>转仓股数</source>
        <translation>Shares moved between positions</translation>
    </message>
    <message id="转仓比例">
        <source>转仓比例</source>
        <translation>Share moved</translation>
    </message>
    <message id="汇总概览">
        <source>汇总概览</source>
        <translation>Summary</translation>
    </message>
    <message id="股东类型">
        <source>股东类型</source>
        <translation>Holder type</translation>
    </message>
    <message id="持股数">
        <source>持股数</source>
        <translation>Shares held</translation>
    </message>
    <message id="占比">
        <source>占比</source>
        <translation>Share</translation>
    </message>
    <message id="非中央结算系统转出">
        <source>非中央结算系统转出</source>
        <translation>Transferred out of CCASS</translation>
    </message>
    <message id="非市场操作转仓">
        <source>非市场操作转仓</source>
        <translation>Non-market position transfer</translation>
    </message>
</context>
</TS>

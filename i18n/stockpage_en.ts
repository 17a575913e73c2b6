<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="个股备注">
        <source>个股备注</source>
        <translation>Stock note</translation>
    </message>
    <message id="交易所允许融资融券的股票">
        <source>交易所允许融资融券的股票</source>
        <translation>Eligible for margin trading and securities lending on the exchange</translation>
    </message>
    <message id="北京">
        <source>北京</source>
        <translation>Beijing</translation>
    </message>
    <message id="参与收市竞价交易的股票">
        <source>参与收市竞价交易的股票</source>
        <translation>Takes part in the closing auction session</translation>
    </message>
    <message id="取消股票预警">
        <source>取消股票预警</source>
        <translation>Cancel stock alert</translation>
    </message>
    <message id="合约资料">
        <source>合约资料</source>
        <translation>Contract details</translation>
    </message>
    <message id="同行业股票">
        <source>同行业股票</source>
        <translation>Same-industry stocks</translation>
    </message>
    <message id="成分股">
        <source>成分股</source>
        <translation>Constituents</translation>
    </message>
    <message id="支持夜盘交易">
        <source>支持夜盘交易</source>
        <translation>Overnight trading supported</translation>
    </message>
    <message id="支持融券卖出，融券参考利率%1">
        <source>支持融券卖出，融券参考利率%1</source>
        <translation>Short selling supported, reference lending rate %1</translation>
    </message>
    <message id="支持融资买入，融资保证金率%1">
        <source>支持融资买入，融资保证金率%1</source>
        <translation>Margin buying supported, margin ratio %1</translation>
    </message>
    <message id="沪深港通标的股票">
        <source>沪深港通标的股票</source>
        <translation>Eligible for Shanghai and Shenzhen Connect</translation>
    </message>
    <message id="沪深股通标的股票">
        <source>沪深股通标的股票</source>
        <translation>Eligible for Northbound Shanghai and Shenzhen Connect</translation>
    </message>
    <message id="沪港通标的股票">
        <source>沪港通标的股票</source>
        <translation>Eligible for Shanghai Connect</translation>
    </message>
    <message id="沪股通标的股票">
        <source>沪股通标的股票</source>
        <translation>Eligible for Northbound Shanghai Connect</translation>
    </message>
    <message id="沽空成交">
        <source>沽空成交</source>
        <translation>Short selling turnover</translation>
    </message>
    <message id="沽空池剩余%1">
        <source>沽空池剩余%1</source>
        <translation>Lending pool left %1</translation>
    </message>
    <message id="涨跌分布">
        <source>涨跌分布</source>
        <translation>Rise/fall distribution</translation>
    </message>
    <message id="深港通标的股票">
        <source>深港通标的股票</source>
        <translation>Eligible for Shenzhen Connect</translation>
    </message>
    <message id="深股通标的股票">
        <source>深股通标的股票</source>
        <translation>Eligible for Northbound Shenzhen Connect</translation>
    </message>
    <message id="盈亏分析">
        <source>盈亏分析</source>
        <translation>P&amp;L analysis</translation>
    </message>
    <message id="盘口">
        <source>盘口</source>
        <translation>Order book</translation>
    </message>
    <message id="美中">
        <source>美中</source>
        <translation>US Central</translation>
    </message>
    <message id="融券参考利率%1，沽空池剩余%2">
        <source>融券参考利率%1，沽空池剩余%2</source>
        <translation>Reference lending rate %1, lending pool left %2</translation>
    </message>
    <message id="设置股票预警">
        <source>设置股票预警</source>
        <translation>Set stock alert</translation>
    </message>
    <message id="财报">
        <source>财报</source>
        <translation>Financials</translation>
    </message>
    <message id="资讯">
        <source>资讯</source>
        <translation>News</translation>
    </message>
    <message id="跌幅">
        <source>跌幅</source>
        <translation>Fall</translation>
    </message>
    <message id="逐笔成交">
        <source>逐笔成交</source>
        <translation>Ticks</translation>
    </message>
    <message id="非美籍投资者卖出或转移PTP相关证券将产生预扣税">
        <source>非美籍投资者卖出或转移PTP相关证券将产生预扣税</source>
        <translation>Non-US investors selling or transferring PTP securities are subject to withholding tax</translation>
    </message>
    <message id="买">
        <source>买</source>
        <translation>Buy</translation>
    </message>
    <message id="卖">
        <source>卖</source>
        <translation>Sell</translation>
    </message>
</context>
</TS>

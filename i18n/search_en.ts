<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="输入股票代码/名称/拼音">
        <source>输入股票代码/名称/拼音</source>
        <translation>Enter code/name/pinyin</translation>
    </message>
    <message id="期货">
        <source>期货</source>
        <translation>Futures</translation>
    </message>
    <message id="港股市场">
        <source>港股市场</source>
        <translation>HK Market</translation>
    </message>
    <message id="沪深市场">
        <source>沪深市场</source>
        <translation>A-Share Market</translation>
    </message>
    <message id="美股市场">
        <source>美股市场</source>
        <translation>US Market</translation>
    </message>
    <message id="行业">
        <source>行业</source>
        <translation>Industry</translation>
    </message>
    <message id="概念">
        <source>概念</source>
        <translation>Concept</translation>
    </message>
    <message id="板块">
        <source>板块</source>
        <translation>Sector</translation>
    </message>
    <message id="期权链">
        <source>期权链</source>
        <translation>Option Chain</translation>
    </message>
    <message id="全部股票">
        <source>全部股票</source>
        <translation>All Stocks</translation>
    </message>
    <message id="自选股票">
        <source>自选股票</source>
        <translation>Watchlist Stocks</translation>
    </message>
    <message id="无匹配股票！">
        <source>无匹配股票！</source>
        <translation>No matching stocks!</translation>
    </message>
    <message id="关联股票">
        <source>关联股票</source>
        <translation>Related Stocks</translation>
    </message>
</context>
</TS>

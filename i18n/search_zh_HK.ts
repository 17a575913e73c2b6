<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="输入股票代码/名称/拼音">
        <source>输入股票代码/名称/拼音</source>
        <translation>輸入股票代碼/名稱/拼音</translation>
    </message>
    <message id="期货">
        <source>期货</source>
        <translation>期貨</translation>
    </message>
    <message id="港股市场">
        <source>港股市场</source>
        <translation>港股市場</translation>
    </message>
    <message id="沪深市场">
        <source>沪深市场</source>
        <translation>滬深市場</translation>
    </message>
    <message id="美股市场">
        <source>美股市场</source>
        <translation>美股市場</translation>
    </message>
    <message id="行业">
        <source>行业</source>
        <translation>行業</translation>
    </message>
    <message id="概念">
        <source>概念</source>
        <translation>概念</translation>
    </message>
    <message id="板块">
        <source>板块</source>
        <translation>板塊</translation>
    </message>
    <message id="期权链">
        <source>期权链</source>
        <translation>期權鏈</translation>
    </message>
    <message id="全部股票">
        <source>全部股票</source>
        <translation>全部股票</translation>
    </message>
    <message id="自选股票">
        <source>自选股票</source>
        <translation>自選股票</translation>
    </message>
    <message id="无匹配股票！">
        <source>无匹配股票！</source>
        <translation>無匹配股票！</translation>
    </message>
    <message id="关联股票">
        <source>关联股票</source>
        <translation>關聯股票</translation>
    </message>
</context>
</TS>

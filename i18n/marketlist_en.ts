<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="延时15分钟">
        <source>延时15分钟</source>
        <translation>Delayed 15 min</translation>
    </message>
    <message id="占基金股份比例">
        <source>占基金股份比例</source>
        <translation>Weight in Fund</translation>
    </message>
    <message id="最后交易日">
        <source>最后交易日</source>
        <translation>Last Trading Day</translation>
    </message>
    <message id="发行商">
        <source>发行商</source>
        <translation>Issuer</translation>
    </message>
    <message id="股票预警">
        <source>股票预警</source>
        <translation>Stock Alert</translation>
    </message>
    <message id="高水">
        <source>高水</source>
        <translation>Premium </translation>
    </message>
    <message id="低水">
        <source>低水</source>
        <translation>Discount </translation>
    </message>
    <message id="个股备注">
        <source>个股备注</source>
        <translation>Stock note</translation>
    </message>
    <message id="A股">
        <source>A股</source>
        <translation>A-shares</translation>
    </message>
    <message id="全部港股">
        <source>全部港股</source>
        <translation>All HK Stocks</translation>
    </message>
    <message id="主板">
        <source>主板</source>
        <translation>Main Board</translation>
    </message>
    <message id="创业板">
        <source>创业板</source>
        <translation>GEM</translation>
    </message>
    <message id="ETF">
        <source>ETF</source>
        <translation>ETF</translation>
    </message>
    <message id="港股通">
        <source>港股通</source>
        <translation>Stock Connect</translation>
    </message>
    <message id="全部美股">
        <source>全部美股</source>
        <translation>All US Stocks</translation>
    </message>
    <message id="纽交所">
        <source>纽交所</source>
        <translation>NYSE</translation>
    </message>
    <message id="美交所">
        <source>美交所</source>
        <translation>NYSE American</translation>
    </message>
    <message id="纳斯达克">
        <source>纳斯达克</source>
        <translation>NASDAQ</translation>
    </message>
    <message id="中概股">
        <source>中概股</source>
        <translation>China Concept</translation>
    </message>
    <message id="全部A股">
        <source>全部A股</source>
        <translation>All A-shares</translation>
    </message>
    <message id="沪市主板">
        <source>沪市主板</source>
        <translation>Shanghai Main Board</translation>
    </message>
    <message id="深市主板">
        <source>深市主板</source>
        <translation>Shenzhen Main Board</translation>
    </message>
    <message id="科创板">
        <source>科创板</source>
        <translation>STAR Market</translation>
    </message>
</context>
</TS>

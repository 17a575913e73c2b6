<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="港股通涨跌幅">
        <source>港股通涨跌幅</source>
        <translation>Connect Chg %</translation>
    </message>
    <message id="5分钟涨速">
        <source>5分钟涨速</source>
        <translation>5-Min Speed</translation>
    </message>
    <message id="ETF涨跌幅">
        <source>ETF涨跌幅</source>
        <translation>ETF Chg %</translation>
    </message>
    <message id="沪股通涨跌幅">
        <source>沪股通涨跌幅</source>
        <translation>SH Connect Chg %</translation>
    </message>
    <message id="深股通涨跌幅">
        <source>深股通涨跌幅</source>
        <translation>SZ Connect Chg %</translation>
    </message>
    <message id="主要美股涨跌幅">
        <source>主要美股涨跌幅</source>
        <translation>Major US Chg %</translation>
    </message>
    <message id="主要美股5分钟涨速">
        <source>主要美股5分钟涨速</source>
        <translation>Major US 5-Min Speed</translation>
    </message>
    <message id="ETF涨跌">
        <source>ETF涨跌</source>
        <translation>ETF Chg</translation>
    </message>
    <message id="主要美股换手率">
        <source>主要美股换手率</source>
        <translation>Major US Turnover %</translation>
    </message>
    <message id="主要美股量比">
        <source>主要美股量比</source>
        <translation>Major US Vol Ratio</translation>
    </message>
    <message id="主要美股振幅">
        <source>主要美股振幅</source>
        <translation>Major US Amplitude</translation>
    </message>
    <message id="主要美股委比">
        <source>主要美股委比</source>
        <translation>Major US Bid-Ask %</translation>
    </message>
    <message id="全部沪深">
        <source>全部沪深</source>
        <translation>All SH &amp; SZ</translation>
    </message>
    <message id="平价">
        <source>平价</source>
        <translation>Unchanged</translation>
    </message>
    <message id="资金流出">
        <source>资金流出</source>
        <translation>Fund outflow</translation>
    </message>
</context>
</TS>

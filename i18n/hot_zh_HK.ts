<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="港股通涨跌幅">
        <source>港股通涨跌幅</source>
        <translation>港股通漲跌幅</translation>
    </message>
    <message id="5分钟涨速">
        <source>5分钟涨速</source>
        <translation>5分鐘漲速</translation>
    </message>
    <message id="ETF涨跌幅">
        <source>ETF涨跌幅</source>
        <translation>ETF漲跌幅</translation>
    </message>
    <message id="沪股通涨跌幅">
        <source>沪股通涨跌幅</source>
        <translation>滬股通漲跌幅</translation>
    </message>
    <message id="深股通涨跌幅">
        <source>深股通涨跌幅</source>
        <translation>深股通漲跌幅</translation>
    </message>
    <message id="主要美股涨跌幅">
        <source>主要美股涨跌幅</source>
        <translation>主要美股漲跌幅</translation>
    </message>
    <message id="主要美股5分钟涨速">
        <source>主要美股5分钟涨速</source>
        <translation>主要美股5分鐘漲速</translation>
    </message>
    <message id="ETF涨跌">
        <source>ETF涨跌</source>
        <translation>ETF漲跌</translation>
    </message>
    <message id="主要美股换手率">
        <source>主要美股换手率</source>
        <translation>主要美股換手率</translation>
    </message>
    <message id="主要美股量比">
        <source>主要美股量比</source>
        <translation>主要美股量比</translation>
    </message>
    <message id="主要美股振幅">
        <source>主要美股振幅</source>
        <translation>主要美股振幅</translation>
    </message>
    <message id="主要美股委比">
        <source>主要美股委比</source>
        <translation>主要美股委比</translation>
    </message>
    <message id="全部沪深">
        <source>全部沪深</source>
        <translation>全部滬深</translation>
    </message>
    <message id="平价">
        <source>平价</source>
        <translation>平價</translation>
    </message>
    <message id="资金流出">
        <source>资金流出</source>
        <translation>資金流出</translation>
    </message>
</context>
</TS>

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
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="港股">
        <source>港股</source>
        <translation>HK Stocks</translation>
    </message>
    <message id="沪深">
        <source>沪深</source>
        <translation>China A-Shares</translation>
    </message>
    <message id="美股">
        <source>美股</source>
        <translation>US Stocks</translation>
    </message>
    <message id="新加坡">
        <source>新加坡</source>
        <translation>Singapore</translation>
    </message>
    <message id="港股认购">
        <source>港股认购</source>
        <translation>HK Call Warrants</translation>
    </message>
    <message id="港股认沽">
        <source>港股认沽</source>
        <translation>HK Put Warrants</translation>
    </message>
    <message id="港股牛证">
        <source>港股牛证</source>
        <translation>HK Bull CBBCs</translation>
    </message>
    <message id="港股熊证">
        <source>港股熊证</source>
        <translation>HK Bear CBBCs</translation>
    </message>
    <message id="周日">
        <source>周日</source>
        <translation> Sun</translation>
    </message>
    <message id="周一">
        <source>周一</source>
        <translation> Mon</translation>
    </message>
    <message id="周二">
        <source>周二</source>
        <translation> Tue</translation>
    </message>
    <message id="周三">
        <source>周三</source>
        <translation> Wed</translation>
    </message>
    <message id="周四">
        <source>周四</source>
        <translation> Thu</translation>
    </message>
    <message id="周五">
        <source>周五</source>
        <translation> Fri</translation>
    </message>
    <message id="周六">
        <source>周六</source>
        <translation> Sat</translation>
    </message>
</context>
</TS>

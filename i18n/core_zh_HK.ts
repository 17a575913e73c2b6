<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="港股">
        <source>港股</source>
        <translation>港股</translation>
    </message>
    <message id="沪深">
        <source>沪深</source>
        <translation>滬深</translation>
    </message>
    <message id="美股">
        <source>美股</source>
        <translation>美股</translation>
    </message>
    <message id="新加坡">
        <source>新加坡</source>
        <translation>新加坡</translation>
    </message>
    <message id="港股认购">
        <source>港股认购</source>
        <translation>港股認購</translation>
    </message>
    <message id="港股认沽">
        <source>港股认沽</source>
        <translation>港股認沽</translation>
    </message>
    <message id="港股牛证">
        <source>港股牛证</source>
        <translation>港股牛證</translation>
    </message>
    <message id="港股熊证">
        <source>港股熊证</source>
        <translation>港股熊證</translation>
    </message>
    <message id="周日">
        <source>周日</source>
        <translation>週日</translation>
    </message>
    <message id="周一">
        <source>周一</source>
        <translation>週一</translation>
    </message>
    <message id="周二">
        <source>周二</source>
        <translation>週二</translation>
    </message>
    <message id="周三">
        <source>周三</source>
        <translation>週三</translation>
    </message>
    <message id="周四">
        <source>周四</source>
        <translation>週四</translation>
    </message>
    <message id="周五">
        <source>周五</source>
        <translation>週五</translation>
    </message>
    <message id="周六">
        <source>周六</source>
        <translation>週六</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="查询本周">
        <source>查询本周</source>
        <translation>查詢本週</translation>
    </message>
    <message id="查询本月">
        <source>查询本月</source>
        <translation>查詢本月</translation>
    </message>
</context>
</TS>

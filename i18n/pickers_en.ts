<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="查询本周">
        <source>查询本周</source>
        <translation>Query this week</translation>
    </message>
    <message id="查询本月">
        <source>查询本月</source>
        <translation>Query this month</translation>
    </message>
</context>
</TS>

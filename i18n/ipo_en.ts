<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="上市年份">
        <source>上市年份</source>
        <translation>Listing year</translation>
    </message>
    <message id="亿1">
        <source>亿1</source>
        <translation>100M</translation>
    </message>
    <message id="以前">
        <source>以前</source>
        <translation> and earlier</translation>
    </message>
    <message id="打新指标">
        <source>打新指标</source>
        <translation>Subscription figures</translation>
    </message>
    <message id="范围">
        <source>范围</source>
        <translation>Scope</translation>
    </message>
    <message id="行情指标">
        <source>行情指标</source>
        <translation>Market figures</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="上市年份">
        <source>上市年份</source>
        <translation>上市年份</translation>
    </message>
    <message id="亿1">
        <source>亿1</source>
        <translation>億</translation>
    </message>
    <message id="以前">
        <source>以前</source>
        <translation>以前</translation>
    </message>
    <message id="打新指标">
        <source>打新指标</source>
        <translation>打新指標</translation>
    </message>
    <message id="范围">
        <source>范围</source>
        <translation>範圍</translation>
    </message>
    <message id="行情指标">
        <source>行情指标</source>
        <translation>行情指標</translation>
    </message>
</context>
</TS>

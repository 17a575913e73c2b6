<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="开盘">
        <source>开盘</source>
        <translation>開盤</translation>
    </message>
    <message id="叠加">
        <source>叠加</source>
        <translation>疊加</translation>
    </message>
</context>
</TS>

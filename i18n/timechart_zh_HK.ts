<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="手">
        <source>手</source>
        <translation>手</translation>
    </message>
    <message id="元">
        <source>元</source>
        <translation>元</translation>
    </message>
    <message id="股">
        <source>股</source>
        <translation>股</translation>
    </message>
</context>
</TS>

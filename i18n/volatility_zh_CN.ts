<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="收盘价1">
        <source>收盘价1</source>
        <translation>收盘价</translation>
    </message>
</context>
</TS>

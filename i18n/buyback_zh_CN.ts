<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="收盘价1">
        <source>收盘价1</source>
        <translation>收盘价</translation>
    </message>
    <message id="沽空比例1">
        <source>沽空比例1</source>
        <translation>沽空比例</translation>
    </message>
    <message id="沽空数量1">
        <source>沽空数量1</source>
        <translation>沽空数量</translation>
    </message>
    <message id="未平仓沽空量1">
        <source>未平仓沽空量1</source>
        <translation>未平仓沽空量</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="亿1">
        <source>亿1</source>
        <translation>亿</translation>
    </message>
    <message id="暗盘1">
        <source>暗盘1</source>
        <translation>暗盘</translation>
    </message>
</context>
</TS>

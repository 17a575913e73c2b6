<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="开盘">
        <source>开盘</source>
        <translation>Open</translation>
    </message>
    <message id="叠加">
        <source>叠加</source>
        <translation>Superimposed</translation>
    </message>
</context>
</TS>

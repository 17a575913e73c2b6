<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="手">
        <source>手</source>
        <translation>Lots</translation>
    </message>
    <message id="元">
        <source>元</source>
        <translation>HKD</translation>
    </message>
    <message id="股">
        <source>股</source>
        <translation>Shs</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="数仓_汇丰银行">
        <source>数仓_汇丰银行</source>
        <translation>澄湾银行</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="人民币">
        <source>人民币</source>
        <translation>CNH</translation>
    </message>
    <message id="可取">
        <source>可取</source>
        <translation> withdrawable</translation>
    </message>
    <message id="新加坡币">
        <source>新加坡币</source>
        <translation>SGD</translation>
    </message>
    <message id="日元">
        <source>日元</source>
        <translation>JPY</translation>
    </message>
    <message id="港币">
        <source>港币</source>
        <translation>HKD</translation>
    </message>
    <message id="美元">
        <source>美元</source>
        <translation>USD</translation>
    </message>
    <message id="部分持仓未折算">
        <source>部分持仓未折算</source>
        <translation>Some positions not converted</translation>
    </message>
</context>
</TS>

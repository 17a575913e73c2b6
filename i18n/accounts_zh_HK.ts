<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="人民币">
        <source>人民币</source>
        <translation>人民幣</translation>
    </message>
    <message id="可取">
        <source>可取</source>
        <translation>可取</translation>
    </message>
    <message id="新加坡币">
        <source>新加坡币</source>
        <translation>新加坡幣</translation>
    </message>
    <message id="日元">
        <source>日元</source>
        <translation>日元</translation>
    </message>
    <message id="港币">
        <source>港币</source>
        <translation>港幣</translation>
    </message>
    <message id="美元">
        <source>美元</source>
        <translation>美元</translation>
    </message>
    <message id="部分持仓未折算">
        <source>部分持仓未折算</source>
        <translation>部分持倉未折算</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="数仓分析">
        <source>数仓分析</source>
        <translation>CCASS Analysis</translation>
    </message>
    <message id="新股IPO">
        <source>新股IPO</source>
        <translation>IPO Centre</translation>
    </message>
    <message id="期权分析">
        <source>期权分析</source>
        <translation>Option Analysis</translation>
    </message>
    <message id="牛熊街货分布">
        <source>牛熊街货分布</source>
        <translation>CBBC Outstanding</translation>
    </message>
    <message id="轮证大市分析">
        <source>轮证大市分析</source>
        <translation>Warrant Market</translation>
    </message>
    <message id="该分析页面尚未开放。">
        <source>该分析页面尚未开放。</source>
        <translation>This analysis page is not open yet.</translation>
    </message>
</context>
</TS>

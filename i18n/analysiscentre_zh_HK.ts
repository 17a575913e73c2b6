<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="数仓分析">
        <source>数仓分析</source>
        <translation>數倉分析</translation>
    </message>
    <message id="新股IPO">
        <source>新股IPO</source>
        <translation>新股IPO</translation>
    </message>
    <message id="期权分析">
        <source>期权分析</source>
        <translation>期權分析</translation>
    </message>
    <message id="牛熊街货分布">
        <source>牛熊街货分布</source>
        <translation>牛熊街貨分佈</translation>
    </message>
    <message id="轮证大市分析">
        <source>轮证大市分析</source>
        <translation>輪證大市分析</translation>
    </message>
    <message id="该分析页面尚未开放。">
        <source>该分析页面尚未开放。</source>
        <translation>該分析頁面尚未開放。</translation>
    </message>
</context>
</TS>

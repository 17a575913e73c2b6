<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="历史走势图">
        <source>历史走势图</source>
        <translation>歷史走勢圖</translation>
    </message>
    <message id="收起历史走势图">
        <source>收起历史走势图</source>
        <translation>收起歷史走勢圖</translation>
    </message>
    <message id="展开历史走势图">
        <source>展开历史走势图</source>
        <translation>展開歷史走勢圖</translation>
    </message>
    <message id="TOP5集中度">
        <source>TOP5集中度</source>
        <translation>TOP5集中度</translation>
    </message>
    <message id="TOP10集中度">
        <source>TOP10集中度</source>
        <translation>TOP10集中度</translation>
    </message>
    <message id="100%*前%1名占比之和/(CCASS占比-不记名投资者占比)">
        <source>100%*前%1名占比之和/(CCASS占比-不记名投资者占比)</source>
        <translation>100%*前%1名佔比之和/(CCASS佔比-不記名投資者佔比)</translation>
    </message>
</context>
</TS>

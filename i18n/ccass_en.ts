<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="历史走势图">
        <source>历史走势图</source>
        <translation>History Trend</translation>
    </message>
    <message id="收起历史走势图">
        <source>收起历史走势图</source>
        <translation>Collapse the history trend chart</translation>
    </message>
    <message id="展开历史走势图">
        <source>展开历史走势图</source>
        <translation>Expand the history trend chart</translation>
    </message>
    <message id="TOP5集中度">
        <source>TOP5集中度</source>
        <translation>TOP5 Concentration</translation>
    </message>
    <message id="TOP10集中度">
        <source>TOP10集中度</source>
        <translation>TOP10 Concentration</translation>
    </message>
    <message id="100%*前%1名占比之和/(CCASS占比-不记名投资者占比)">
        <source>100%*前%1名占比之和/(CCASS占比-不记名投资者占比)</source>
        <translation>100% x sum of the top %1 holders' shares / (CCASS share - unnamed investors' share)</translation>
    </message>
</context>
</TS>

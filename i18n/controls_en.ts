<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="放大">
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message id="缩小">
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message id="更多">
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message id="去购买">
        <source>去购买</source>
        <translation>Buy now</translation>
    </message>
    <message id="暂无新股">
        <source>暂无新股</source>
        <translation>No new stocks</translation>
    </message>
    <message id="暂无数据">
        <source>暂无数据</source>
        <translation>No data</translation>
    </message>
    <message id="数据加载超时，请稍后再试">
        <source>数据加载超时，请稍后再试</source>
        <translation>Data timed out. Please try again later.</translation>
    </message>
</context>
</TS>

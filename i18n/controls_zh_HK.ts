<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="放大">
        <source>放大</source>
        <translation>放大</translation>
    </message>
    <message id="缩小">
        <source>缩小</source>
        <translation>縮小</translation>
    </message>
    <message id="更多">
        <source>更多</source>
        <translation>更多</translation>
    </message>
    <message id="去购买">
        <source>去购买</source>
        <translation>去購買</translation>
    </message>
    <message id="暂无新股">
        <source>暂无新股</source>
        <translation>暫無新股</translation>
    </message>
    <message id="暂无数据">
        <source>暂无数据</source>
        <translation>暫無數據</translation>
    </message>
    <message id="数据加载超时，请稍后再试">
        <source>数据加载超时，请稍后再试</source>
        <translation>數據加載超時，請稍後再試</translation>
    </message>
</context>
</TS>

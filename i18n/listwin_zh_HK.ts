<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="代码/拼音">
        <source>代码/拼音</source>
        <translation>代碼/拼音</translation>
    </message>
    <message id="港沪深设置">
        <source>港沪深设置</source>
        <translation>港滬深設置</translation>
    </message>
    <message id="行情卡片">
        <source>行情卡片</source>
        <translation>行情卡片</translation>
    </message>
    <message id="轮播设置">
        <source>轮播设置</source>
        <translation>輪播設置</translation>
    </message>
    <message id="返回主窗口">
        <source>返回主窗口</source>
        <translation>返回主窗口</translation>
    </message>
    <message id="迷你小窗">
        <source>迷你小窗</source>
        <translation>迷你小窗</translation>
    </message>
    <message id="港沪深">
        <source>港沪深</source>
        <translation>港滬深</translation>
    </message>
    <message id="定时切换">
        <source>定时切换</source>
        <translation>定時切換</translation>
    </message>
    <message id="自动轮播">
        <source>自动轮播</source>
        <translation>自動輪播</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="代码/拼音">
        <source>代码/拼音</source>
        <translation>Code/Pinyin</translation>
    </message>
    <message id="港沪深设置">
        <source>港沪深设置</source>
        <translation>HK/SH/SZ settings</translation>
    </message>
    <message id="行情卡片">
        <source>行情卡片</source>
        <translation>Quote card</translation>
    </message>
    <message id="轮播设置">
        <source>轮播设置</source>
        <translation>Marquee options</translation>
    </message>
    <message id="返回主窗口">
        <source>返回主窗口</source>
        <translation>Back to the main window</translation>
    </message>
    <message id="迷你小窗">
        <source>迷你小窗</source>
        <translation>Mini window</translation>
    </message>
    <message id="港沪深">
        <source>港沪深</source>
        <translation>HK/SH/SZ</translation>
    </message>
    <message id="定时切换">
        <source>定时切换</source>
        <translation>Switch by time</translation>
    </message>
    <message id="自动轮播">
        <source>自动轮播</source>
        <translation>Auto carousel</translation>
    </message>
</context>
</TS>

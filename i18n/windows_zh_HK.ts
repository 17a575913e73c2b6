<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="复制">
        <source>复制</source>
        <translation>複製</translation>
    </message>
    <message id="粘贴">
        <source>粘贴</source>
        <translation>貼上</translation>
    </message>
    <message id="关闭">
        <source>关闭</source>
        <translation>關閉</translation>
    </message>
    <message id="撤销">
        <source>撤销</source>
        <translation>撤銷</translation>
    </message>
    <message id="剪切">
        <source>剪切</source>
        <translation>剪下</translation>
    </message>
    <message id="全选">
        <source>全选</source>
        <translation>全選</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="复制">
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message id="粘贴">
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message id="关闭">
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message id="撤销">
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message id="剪切">
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message id="全选">
        <source>全选</source>
        <translation>Select All</translation>
    </message>
</context>
</TS>

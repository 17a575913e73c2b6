<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="展开/收起">
        <source>展开/收起</source>
        <translation>展開/收起</translation>
    </message>
    <message id="暂停/播放">
        <source>暂停/播放</source>
        <translation>暫停/播放</translation>
    </message>
    <message id="透明度">
        <source>透明度</source>
        <translation>透明度</translation>
    </message>
</context>
</TS>

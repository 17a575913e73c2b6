<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="展开/收起">
        <source>展开/收起</source>
        <translation>Expand/collapse</translation>
    </message>
    <message id="暂停/播放">
        <source>暂停/播放</source>
        <translation>Pause/play</translation>
    </message>
    <message id="透明度">
        <source>透明度</source>
        <translation>Transparency</translation>
    </message>
</context>
</TS>

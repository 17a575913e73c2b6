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
</context>
</TS>

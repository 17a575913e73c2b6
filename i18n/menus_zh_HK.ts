<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="全部">
        <source>全部</source>
        <translation>全部</translation>
    </message>
</context>
</TS>

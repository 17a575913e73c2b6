<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="自定义名称">
        <source>自定义名称</source>
        <translation>自訂名稱</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="自定义名称">
        <source>自定义名称</source>
        <translation>Custom name</translation>
    </message>
</context>
</TS>

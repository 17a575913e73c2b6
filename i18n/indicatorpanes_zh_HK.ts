<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="行业市盈率">
        <source>行业市盈率</source>
        <translation>行業市盈率</translation>
    </message>
    <message id="行业市净率">
        <source>行业市净率</source>
        <translation>行業市淨率</translation>
    </message>
    <message id="行业市销率">
        <source>行业市销率</source>
        <translation>行業市銷率</translation>
    </message>
</context>
</TS>

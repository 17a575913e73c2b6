<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="行业市盈率">
        <source>行业市盈率</source>
        <translation>Industry P/E</translation>
    </message>
    <message id="行业市净率">
        <source>行业市净率</source>
        <translation>Industry P/B</translation>
    </message>
    <message id="行业市销率">
        <source>行业市销率</source>
        <translation>Industry P/S</translation>
    </message>
</context>
</TS>

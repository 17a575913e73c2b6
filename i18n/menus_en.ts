<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="全部">
        <source>全部</source>
        <translation>All</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="放大">
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message id="缩小">
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="该功能需要切换至实时行情下使用">
        <source>该功能需要切换至实时行情下使用</source>
        <translation>Switch to real-time quotes to use this feature</translation>
    </message>
</context>
</TS>

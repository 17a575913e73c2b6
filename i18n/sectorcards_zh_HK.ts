<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="该功能需要切换至实时行情下使用">
        <source>该功能需要切换至实时行情下使用</source>
        <translation>該功能需要切換至實時行情下使用</translation>
    </message>
</context>
</TS>

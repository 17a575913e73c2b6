<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="共%1只">
        <source>共%1只</source>
        <translation>共%1隻</translation>
    </message>
    <message id="界内证">
        <source>界内证</source>
        <translation>界內證</translation>
    </message>
</context>
</TS>

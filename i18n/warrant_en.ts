<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="共%1只">
        <source>共%1只</source>
        <translation>%1 in all</translation>
    </message>
    <message id="界内证">
        <source>界内证</source>
        <translation>Inline warrant</translation>
    </message>
</context>
</TS>

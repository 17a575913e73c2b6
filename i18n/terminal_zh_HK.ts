<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="行情">
        <source>行情</source>
        <translation>行情</translation>
    </message>
    <message id="交易">
        <source>交易</source>
        <translation>交易</translation>
    </message>
    <message id="自选股">
        <source>自选股</source>
        <translation>自選股</translation>
    </message>
    <message id="确定">
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message id="取消">
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message id="提示">
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message id="确认">
        <source>确认</source>
        <translation>確認</translation>
    </message>
</context>
</TS>

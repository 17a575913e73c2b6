<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="行情">
        <source>行情</source>
        <translation>Quotes</translation>
    </message>
    <message id="交易">
        <source>交易</source>
        <translation>Trade</translation>
    </message>
    <message id="自选股">
        <source>自选股</source>
        <translation>Watchlist</translation>
    </message>
    <message id="确定">
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message id="取消">
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message id="提示">
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message id="确认">
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
</context>
</TS>

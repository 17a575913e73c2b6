<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="更多筛选...">
        <source>更多筛选...</source>
        <translation>More filters...</translation>
    </message>
    <message id="当前行情为延时行情，延时15分钟">
        <source>当前行情为延时行情，延时15分钟</source>
        <translation>Quotes are delayed by 15 minutes</translation>
    </message>
    <message id="期权链视图">
        <source>期权链视图</source>
        <translation>Option chain view</translation>
    </message>
    <message id="标签模式">
        <source>标签模式</source>
        <translation>Tag mode</translation>
    </message>
    <message id="列表模式">
        <source>列表模式</source>
        <translation>List mode</translation>
    </message>
</context>
</TS>

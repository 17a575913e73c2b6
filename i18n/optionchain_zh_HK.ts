<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="更多筛选...">
        <source>更多筛选...</source>
        <translation>更多篩選...</translation>
    </message>
    <message id="当前行情为延时行情，延时15分钟">
        <source>当前行情为延时行情，延时15分钟</source>
        <translation>當前行情為延時行情，延時15分鐘</translation>
    </message>
    <message id="期权链视图">
        <source>期权链视图</source>
        <translation>期權鏈視圖</translation>
    </message>
    <message id="标签模式">
        <source>标签模式</source>
        <translation>標籤模式</translation>
    </message>
    <message id="列表模式">
        <source>列表模式</source>
        <translation>列表模式</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="事件提醒">
        <source>事件提醒</source>
        <translation>事件提醒</translation>
    </message>
    <message id="开启后，盘前、盘后交易期间产生价格变化时将会触发提醒">
        <source>开启后，盘前、盘后交易期间产生价格变化时将会触发提醒</source>
        <translation>開啟後，盤前、盤後交易期間產生價格變化時將會觸發提醒</translation>
    </message>
    <message id="开启后，竞价期间产生价格变化时将会触发提醒">
        <source>开启后，竞价期间产生价格变化时将会触发提醒</source>
        <translation>開啟後，競價期間產生價格變化時將會觸發提醒</translation>
    </message>
    <message id="盘前、盘后时段提醒">
        <source>盘前、盘后时段提醒</source>
        <translation>盤前、盤後時段提醒</translation>
    </message>
    <message id="盘口提醒">
        <source>盘口提醒</source>
        <translation>盤口提醒</translation>
    </message>
    <message id="竞价时段提醒">
        <source>竞价时段提醒</source>
        <translation>競價時段提醒</translation>
    </message>
    <message id="股价大于%1">
        <source>股价大于%1</source>
        <translation>股價大於%1</translation>
    </message>
    <message id="股价小于%1%2">
        <source>股价小于%1%2</source>
        <translation>股價小於%1%2</translation>
    </message>
    <message id="较当前价涨%1%">
        <source>较当前价涨%1%</source>
        <translation>較當前價漲%1%</translation>
    </message>
    <message id="较当前价跌-%1%">
        <source>较当前价跌-%1%</source>
        <translation>較當前價跌-%1%</translation>
    </message>
</context>
</TS>

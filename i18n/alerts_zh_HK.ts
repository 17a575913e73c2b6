<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="事件提醒">
        <source>事件提醒</source>
        <translation>事件提醒</translation>
    </message>
    <message id="删除提示">
        <source>删除提示</source>
        <translation>刪除提示</translation>
    </message>
    <message id="去获取">
        <source>去获取</source>
        <translation>去獲取</translation>
    </message>
    <message id="夜盘时段提醒">
        <source>夜盘时段提醒</source>
        <translation>夜盤時段提醒</translation>
    </message>
    <message id="已设置预警（%1）">
        <source>已设置预警（%1）</source>
        <translation>已設置預警（%1）</translation>
    </message>
    <message id="开启后，夜盘交易期间产生价格变化时将会触发提醒">
        <source>开启后，夜盘交易期间产生价格变化时将会触发提醒</source>
        <translation>開啟後，夜盤交易期間產生價格變化時將會觸發提醒</translation>
    </message>
    <message id="开启后，盘前、盘后交易期间产生价格变化时将会触发提醒">
        <source>开启后，盘前、盘后交易期间产生价格变化时将会触发提醒</source>
        <translation>開啟後，盤前、盤後交易期間產生價格變化時將會觸發提醒</translation>
    </message>
    <message id="开启后，竞价期间产生价格变化时将会触发提醒">
        <source>开启后，竞价期间产生价格变化时将会触发提醒</source>
        <translation>開啟後，競價期間產生價格變化時將會觸發提醒</translation>
    </message>
    <message id="新增预警">
        <source>新增预警</source>
        <translation>新增預警</translation>
    </message>
    <message id="未设置提醒">
        <source>未设置提醒</source>
        <translation>未設置提醒</translation>
    </message>
    <message id="盘前、盘后时段提醒">
        <source>盘前、盘后时段提醒</source>
        <translation>盤前、盤後時段提醒</translation>
    </message>
    <message id="盘口提醒">
        <source>盘口提醒</source>
        <translation>盤口提醒</translation>
    </message>
    <message id="确定删除该股票下所有预警?">
        <source>确定删除该股票下所有预警?</source>
        <translation>確定刪除該股票下所有預警?</translation>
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

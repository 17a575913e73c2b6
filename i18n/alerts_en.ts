<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="事件提醒">
        <source>事件提醒</source>
        <translation>Event alerts</translation>
    </message>
    <message id="删除提示">
        <source>删除提示</source>
        <translation>Delete</translation>
    </message>
    <message id="去获取">
        <source>去获取</source>
        <translation>Get it</translation>
    </message>
    <message id="夜盘时段提醒">
        <source>夜盘时段提醒</source>
        <translation>Alert in the overnight session</translation>
    </message>
    <message id="已设置预警（%1）">
        <source>已设置预警（%1）</source>
        <translation>Alerts set (%1)</translation>
    </message>
    <message id="开启后，夜盘交易期间产生价格变化时将会触发提醒">
        <source>开启后，夜盘交易期间产生价格变化时将会触发提醒</source>
        <translation>When on, price changes during overnight trading trigger the alert</translation>
    </message>
    <message id="开启后，盘前、盘后交易期间产生价格变化时将会触发提醒">
        <source>开启后，盘前、盘后交易期间产生价格变化时将会触发提醒</source>
        <translation>When on, price changes during pre-market and after-hours trading trigger the alert</translation>
    </message>
    <message id="开启后，竞价期间产生价格变化时将会触发提醒">
        <source>开启后，竞价期间产生价格变化时将会触发提醒</source>
        <translation>When on, price changes during the auction sessions trigger the alert</translation>
    </message>
    <message id="新增预警">
        <source>新增预警</source>
        <translation>New alert</translation>
    </message>
    <message id="未设置提醒">
        <source>未设置提醒</source>
        <translation>No alerts set</translation>
    </message>
    <message id="盘前、盘后时段提醒">
        <source>盘前、盘后时段提醒</source>
        <translation>Alert in pre-market and after-hours</translation>
    </message>
    <message id="盘口提醒">
        <source>盘口提醒</source>
        <translation>Order book alerts</translation>
    </message>
    <message id="确定删除该股票下所有预警?">
        <source>确定删除该股票下所有预警?</source>
        <translation>Delete all alerts of this stock?</translation>
    </message>
    <message id="竞价时段提醒">
        <source>竞价时段提醒</source>
        <translation>Alert in auction sessions</translation>
    </message>
    <message id="股价大于%1">
        <source>股价大于%1</source>
        <translation>Price above %1</translation>
    </message>
    <message id="股价小于%1%2">
        <source>股价小于%1%2</source>
        <translation>Price below %1%2</translation>
    </message>
    <message id="较当前价涨%1%">
        <source>较当前价涨%1%</source>
        <translation>%1% above the current price</translation>
    </message>
    <message id="较当前价跌-%1%">
        <source>较当前价跌-%1%</source>
        <translation>-%1% below the current price</translation>
    </message>
</context>
</TS>

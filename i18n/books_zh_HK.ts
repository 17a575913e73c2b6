<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="前往开通">
        <source>前往开通</source>
        <translation>前往開通</translation>
    </message>
    <message id="开通港股LV2高级行情权限可以查看10档买卖盘数据">
        <source>开通港股LV2高级行情权限可以查看10档买卖盘数据</source>
        <translation>開通港股LV2高級行情權限可以查看10檔買賣盤數據</translation>
    </message>
    <message id="买入">
        <source>买入</source>
        <translation>買入</translation>
    </message>
    <message id="卖出">
        <source>卖出</source>
        <translation>賣出</translation>
    </message>
    <message id="买盘一档">
        <source>买盘一档</source>
        <translation>買盤一檔</translation>
    </message>
    <message id="卖盘一档">
        <source>卖盘一档</source>
        <translation>賣盤一檔</translation>
    </message>
    <message id="买盘五档">
        <source>买盘五档</source>
        <translation>買盤五檔</translation>
    </message>
    <message id="卖盘五档">
        <source>卖盘五档</source>
        <translation>賣盤五檔</translation>
    </message>
    <message id="买盘十档">
        <source>买盘十档</source>
        <translation>買盤十檔</translation>
    </message>
    <message id="卖盘十档">
        <source>卖盘十档</source>
        <translation>賣盤十檔</translation>
    </message>
    <message id="夜盘买盘">
        <source>夜盘买盘</source>
        <translation>夜盤買盤</translation>
    </message>
    <message id="夜盘卖盘">
        <source>夜盘卖盘</source>
        <translation>夜盤賣盤</translation>
    </message>
    <message id="盘前买盘">
        <source>盘前买盘</source>
        <translation>盤前買盤</translation>
    </message>
    <message id="盘前卖盘">
        <source>盘前卖盘</source>
        <translation>盤前賣盤</translation>
    </message>
    <message id="盘后买盘">
        <source>盘后买盘</source>
        <translation>盤後買盤</translation>
    </message>
    <message id="盘后卖盘">
        <source>盘后卖盘</source>
        <translation>盤後賣盤</translation>
    </message>
    <message id="买盘">
        <source>买盘</source>
        <translation>買盤</translation>
    </message>
    <message id="卖盘">
        <source>卖盘</source>
        <translation>賣盤</translation>
    </message>
    <message id="买盘报价">
        <source>买盘报价</source>
        <translation>買盤報價</translation>
    </message>
    <message id="卖盘报价">
        <source>卖盘报价</source>
        <translation>賣盤報價</translation>
    </message>
    <message id="买卖盘报价">
        <source>买卖盘报价</source>
        <translation>買賣盤報價</translation>
    </message>
</context>
</TS>

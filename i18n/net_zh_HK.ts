<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="委托订单错误">
        <source>委托订单错误</source>
        <translation>委託訂單錯誤</translation>
    </message>
    <message id="条件单设置失败">
        <source>条件单设置失败</source>
        <translation>條件單設置失敗</translation>
    </message>
    <message id="改单操作失败！">
        <source>改单操作失败！</source>
        <translation>改單操作失敗！</translation>
    </message>
    <message id="撤单失败">
        <source>撤单失败</source>
        <translation>撤單失敗</translation>
    </message>
    <message id="止盈止损信息">
        <source>止盈止损信息</source>
        <translation>止盈止損信息</translation>
    </message>
    <message id="无止盈止损条件">
        <source>无止盈止损条件</source>
        <translation>無止盈止損條件</translation>
    </message>
    <message id="错误提示">
        <source>错误提示</source>
        <translation>錯誤提示</translation>
    </message>
    <message id="附加订单">
        <source>附加订单</source>
        <translation>附加訂單</translation>
    </message>
    <message id="交易操作失败!">
        <source>交易操作失败!</source>
        <translation>交易操作失敗!</translation>
    </message>
</context>
</TS>

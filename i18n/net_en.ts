<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="委托订单错误">
        <source>委托订单错误</source>
        <translation>Order error</translation>
    </message>
    <message id="条件单设置失败">
        <source>条件单设置失败</source>
        <translation>The conditional order could not be set</translation>
    </message>
    <message id="改单操作失败！">
        <source>改单操作失败！</source>
        <translation>The order could not be amended!</translation>
    </message>
    <message id="撤单失败">
        <source>撤单失败</source>
        <translation>Cancellation failed</translation>
    </message>
    <message id="止盈止损信息">
        <source>止盈止损信息</source>
        <translation>Take-profit/stop-loss details</translation>
    </message>
    <message id="无止盈止损条件">
        <source>无止盈止损条件</source>
        <translation>No take-profit or stop-loss condition</translation>
    </message>
    <message id="错误提示">
        <source>错误提示</source>
        <translation>Error</translation>
    </message>
    <message id="附加订单">
        <source>附加订单</source>
        <translation>Attached order</translation>
    </message>
    <message id="交易操作失败!">
        <source>交易操作失败!</source>
        <translation>Trade operation failed!</translation>
    </message>
</context>
</TS>

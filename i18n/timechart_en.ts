<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="手">
        <source>手</source>
        <translation>Lots</translation>
    </message>
    <message id="元">
        <source>元</source>
        <translation>HKD</translation>
    </message>
    <message id="股">
        <source>股</source>
        <translation>Shs</translation>
    </message>
    <message id="时间">
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message id="价格">
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message id="均价">
        <source>均价</source>
        <translation>Avg</translation>
    </message>
    <message id="收盘">
        <source>收盘</source>
        <translation>Close</translation>
    </message>
    <message id="涨幅">
        <source>涨幅</source>
        <translation>Chg%</translation>
    </message>
    <message id="星期一">
        <source>星期一</source>
        <translation>Monday</translation>
    </message>
    <message id="星期二">
        <source>星期二</source>
        <translation>Tuesday</translation>
    </message>
    <message id="星期三">
        <source>星期三</source>
        <translation>Wednesday</translation>
    </message>
    <message id="星期四">
        <source>星期四</source>
        <translation>Thursday</translation>
    </message>
    <message id="星期五">
        <source>星期五</source>
        <translation>Friday</translation>
    </message>
    <message id="星期六">
        <source>星期六</source>
        <translation>Saturday</translation>
    </message>
    <message id="星期日">
        <source>星期日</source>
        <translation>Sunday</translation>
    </message>
    <message id="撤单确认">
        <source>撤单确认</source>
        <translation>Confirm Cancellation</translation>
    </message>
    <message id="你确定要撤销此单吗？">
        <source>你确定要撤销此单吗？</source>
        <translation>Are you sure you want to cancel this order?</translation>
    </message>
    <message id="撤单">
        <source>撤单</source>
        <translation>Cancel Order</translation>
    </message>
    <message id="数量">
        <source>数量</source>
        <translation>Qty</translation>
    </message>
</context>
</TS>

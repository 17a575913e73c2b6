<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="触发时间">
        <source>触发时间</source>
        <translation>Trigger time</translation>
    </message>
    <message id="有效期">
        <source>有效期</source>
        <translation>Expiry</translation>
    </message>
    <message id="条件单类型">
        <source>条件单类型</source>
        <translation>Condition type</translation>
    </message>
    <message id="再来一单">
        <source>再来一单</source>
        <translation>Place again</translation>
    </message>
    <message id="可撤单">
        <source>可撤单</source>
        <translation>Cancellable</translation>
    </message>
    <message id="解除休眠">
        <source>解除休眠</source>
        <translation>Wake up</translation>
    </message>
    <message id="该委托已变化，本次改价未发送，请重新操作。">
        <source>该委托已变化，本次改价未发送，请重新操作。</source>
        <translation>The order has changed; the price change was not sent. Please try again.</translation>
    </message>
    <message id="触发失败">
        <source>触发失败</source>
        <translation>Trigger failed</translation>
    </message>
    <message id="订单确认">
        <source>订单确认</source>
        <translation>Order confirmation</translation>
    </message>
    <message id="待触发">
        <source>待触发</source>
        <translation>Pending</translation>
    </message>
    <message id="已终止">
        <source>已终止</source>
        <translation>Ended</translation>
    </message>
    <message id="已触发">
        <source>已触发</source>
        <translation>Triggered</translation>
    </message>
    <message id="休眠中">
        <source>休眠中</source>
        <translation>Sleeping</translation>
    </message>
    <message id="等待委托成交">
        <source>等待委托成交</source>
        <translation>Waiting for its order to fill</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="触发时间">
        <source>触发时间</source>
        <translation>觸發時間</translation>
    </message>
    <message id="有效期">
        <source>有效期</source>
        <translation>有效期</translation>
    </message>
    <message id="条件单类型">
        <source>条件单类型</source>
        <translation>條件單類型</translation>
    </message>
    <message id="再来一单">
        <source>再来一单</source>
        <translation>再來一單</translation>
    </message>
    <message id="可撤单">
        <source>可撤单</source>
        <translation>可撤單</translation>
    </message>
    <message id="解除休眠">
        <source>解除休眠</source>
        <translation>解除休眠</translation>
    </message>
    <message id="该委托已变化，本次改价未发送，请重新操作。">
        <source>该委托已变化，本次改价未发送，请重新操作。</source>
        <translation>該委託已變化，本次改價未發送，請重新操作。</translation>
    </message>
    <message id="触发失败">
        <source>触发失败</source>
        <translation>觸發失敗</translation>
    </message>
    <message id="订单确认">
        <source>订单确认</source>
        <translation>訂單確認</translation>
    </message>
    <message id="待触发">
        <source>待触发</source>
        <translation>待觸發</translation>
    </message>
    <message id="已终止">
        <source>已终止</source>
        <translation>已終止</translation>
    </message>
    <message id="已触发">
        <source>已触发</source>
        <translation>已觸發</translation>
    </message>
    <message id="休眠中">
        <source>休眠中</source>
        <translation>休眠中</translation>
    </message>
    <message id="等待委托成交">
        <source>等待委托成交</source>
        <translation>等待委託成交</translation>
    </message>
</context>
</TS>

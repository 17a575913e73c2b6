<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="个股">
        <source>个股</source>
        <translation>Stock</translation>
    </message>
    <message id="分析">
        <source>分析</source>
        <translation>Analysis</translation>
    </message>
    <message id="切换个股详情">
        <source>切换个股详情</source>
        <translation>Switch to stock details</translation>
    </message>
    <message id="切换多股同列">
        <source>切换多股同列</source>
        <translation>Switch to multi-stock view</translation>
    </message>
    <message id="在线客服">
        <source>在线客服</source>
        <translation>Online service</translation>
    </message>
    <message id="多股同列">
        <source>多股同列</source>
        <translation>Multi-stock view</translation>
    </message>
    <message id="已连接">
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message id="平台">
        <source>平台</source>
        <translation>Platform</translation>
    </message>
    <message id="平台连接状态">
        <source>平台连接状态</source>
        <translation>Platform connection status</translation>
    </message>
    <message id="待办任务">
        <source>待办任务</source>
        <translation>To-do</translation>
    </message>
    <message id="打开小窗">
        <source>打开小窗</source>
        <translation>Open mini window</translation>
    </message>
    <message id="推送">
        <source>推送</source>
        <translation>Push</translation>
    </message>
    <message id="暂无待办任务">
        <source>暂无待办任务</source>
        <translation>No to-do tasks</translation>
    </message>
    <message id="更换皮肤">
        <source>更换皮肤</source>
        <translation>Change skin</translation>
    </message>
    <message id="此模块正在建设中。">
        <source>此模块正在建设中。</source>
        <translation>This module is under construction.</translation>
    </message>
    <message id="消息中心">
        <source>消息中心</source>
        <translation>Message centre</translation>
    </message>
    <message id="策略">
        <source>策略</source>
        <translation>Strategy</translation>
    </message>
    <message id="系统消息">
        <source>系统消息</source>
        <translation>System messages</translation>
    </message>
    <message id="股价提醒">
        <source>股价提醒</source>
        <translation>Price alerts</translation>
    </message>
    <message id="自选股小窗">
        <source>自选股小窗</source>
        <translation>Watchlist mini window</translation>
    </message>
    <message id="行情连接状态">
        <source>行情连接状态</source>
        <translation>Quote connection status</translation>
    </message>
    <message id="解锁交易">
        <source>解锁交易</source>
        <translation>Unlock trading</translation>
    </message>
    <message id="设置">
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message id="连接中">
        <source>连接中</source>
        <translation>Connecting</translation>
    </message>
    <message id="锁定交易">
        <source>锁定交易</source>
        <translation>Lock trading</translation>
    </message>
    <message id="面板">
        <source>面板</source>
        <translation>Panel</translation>
    </message>
    <message id="风险提醒">
        <source>风险提醒</source>
        <translation>Risk reminders</translation>
    </message>
</context>
</TS>

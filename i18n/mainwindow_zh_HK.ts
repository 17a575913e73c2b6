<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="个股">
        <source>个股</source>
        <translation>個股</translation>
    </message>
    <message id="分析">
        <source>分析</source>
        <translation>分析</translation>
    </message>
    <message id="切换个股详情">
        <source>切换个股详情</source>
        <translation>切換個股詳情</translation>
    </message>
    <message id="切换多股同列">
        <source>切换多股同列</source>
        <translation>切換多股同列</translation>
    </message>
    <message id="在线客服">
        <source>在线客服</source>
        <translation>線上客服</translation>
    </message>
    <message id="多股同列">
        <source>多股同列</source>
        <translation>多股同列</translation>
    </message>
    <message id="已连接">
        <source>已连接</source>
        <translation>已連接</translation>
    </message>
    <message id="平台">
        <source>平台</source>
        <translation>平台</translation>
    </message>
    <message id="平台连接状态">
        <source>平台连接状态</source>
        <translation>平台連接狀態</translation>
    </message>
    <message id="待办任务">
        <source>待办任务</source>
        <translation>待辦任務</translation>
    </message>
    <message id="打开小窗">
        <source>打开小窗</source>
        <translation>打開小窗</translation>
    </message>
    <message id="推送">
        <source>推送</source>
        <translation>推送</translation>
    </message>
    <message id="暂无待办任务">
        <source>暂无待办任务</source>
        <translation>暫無待辦任務</translation>
    </message>
    <message id="更换皮肤">
        <source>更换皮肤</source>
        <translation>更換皮膚</translation>
    </message>
    <message id="此模块正在建设中。">
        <source>此模块正在建设中。</source>
        <translation>此模塊正在建設中。</translation>
    </message>
    <message id="消息中心">
        <source>消息中心</source>
        <translation>消息中心</translation>
    </message>
    <message id="策略">
        <source>策略</source>
        <translation>策略</translation>
    </message>
    <message id="系统消息">
        <source>系统消息</source>
        <translation>系統消息</translation>
    </message>
    <message id="股价提醒">
        <source>股价提醒</source>
        <translation>股價提醒</translation>
    </message>
    <message id="自选股小窗">
        <source>自选股小窗</source>
        <translation>自選股小窗</translation>
    </message>
    <message id="行情连接状态">
        <source>行情连接状态</source>
        <translation>行情連接狀態</translation>
    </message>
    <message id="解锁交易">
        <source>解锁交易</source>
        <translation>解鎖交易</translation>
    </message>
    <message id="设置">
        <source>设置</source>
        <translation>設置</translation>
    </message>
    <message id="连接中">
        <source>连接中</source>
        <translation>連接中</translation>
    </message>
    <message id="锁定交易">
        <source>锁定交易</source>
        <translation>鎖定交易</translation>
    </message>
    <message id="面板">
        <source>面板</source>
        <translation>面板</translation>
    </message>
    <message id="风险提醒">
        <source>风险提醒</source>
        <translation>風險提醒</translation>
    </message>
</context>
</TS>

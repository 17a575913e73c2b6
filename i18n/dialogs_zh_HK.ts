<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="不再提醒本次更新">
        <source>不再提醒本次更新</source>
        <translation>不再提醒本次更新</translation>
    </message>
    <message id="个股提醒">
        <source>个股提醒</source>
        <translation>個股提醒</translation>
    </message>
    <message id="您的软件是最新版本！">
        <source>您的软件是最新版本！</source>
        <translation>您的軟件是最新版本！</translation>
    </message>
    <message id="更新内容：">
        <source>更新内容：</source>
        <translation>更新內容：</translation>
    </message>
    <message id="更新错误！">
        <source>更新错误！</source>
        <translation>更新錯誤！</translation>
    </message>
    <message id="检测到新版本，是否马上更新？">
        <source>检测到新版本，是否马上更新？</source>
        <translation>檢測到新版本，是否馬上更新？</translation>
    </message>
    <message id="检测到重大更新，请升级至最新版">
        <source>检测到重大更新，请升级至最新版</source>
        <translation>檢測到重大更新，請升級至最新版</translation>
    </message>
    <message id="正在更新 瑞曦汇">
        <source>正在更新 瑞曦汇</source>
        <translation>正在更新 瑞曦匯</translation>
    </message>
    <message id="正在检测更新...">
        <source>正在检测更新...</source>
        <translation>正在檢測更新...</translation>
    </message>
    <message id="瑞曦汇%1是当前最新版本。">
        <source>瑞曦汇%1是当前最新版本。</source>
        <translation>瑞曦匯%1是當前最新版本。</translation>
    </message>
    <message id="瑞曦汇，投资更从容">
        <source>瑞曦汇，投资更从容</source>
        <translation>瑞曦匯，投資更從容</translation>
    </message>
    <message id="立即升级">
        <source>立即升级</source>
        <translation>立即升級</translation>
    </message>
    <message id="系统公告">
        <source>系统公告</source>
        <translation>系統公告</translation>
    </message>
    <message id="获取升级信息时出现错误，请稍后再试。">
        <source>获取升级信息时出现错误，请稍后再试。</source>
        <translation>獲取升級信息時出現錯誤，請稍後再試。</translation>
    </message>
    <message id="订单消息">
        <source>订单消息</source>
        <translation>訂單消息</translation>
    </message>
    <message id="设置风险提示">
        <source>设置风险提示</source>
        <translation>設置風險提示</translation>
    </message>
</context>
</TS>

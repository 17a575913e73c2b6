<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="不再提醒本次更新">
        <source>不再提醒本次更新</source>
        <translation>Don't remind me about this update</translation>
    </message>
    <message id="个股提醒">
        <source>个股提醒</source>
        <translation>Stock alerts</translation>
    </message>
    <message id="您的软件是最新版本！">
        <source>您的软件是最新版本！</source>
        <translation>Your software is up to date!</translation>
    </message>
    <message id="更新内容：">
        <source>更新内容：</source>
        <translation>What's new:</translation>
    </message>
    <message id="更新错误！">
        <source>更新错误！</source>
        <translation>Update error!</translation>
    </message>
    <message id="检测到新版本，是否马上更新？">
        <source>检测到新版本，是否马上更新？</source>
        <translation>A new version is available. Update now?</translation>
    </message>
    <message id="检测到重大更新，请升级至最新版">
        <source>检测到重大更新，请升级至最新版</source>
        <translation>An important update is available. Please upgrade to the latest version.</translation>
    </message>
    <message id="正在更新 瑞曦汇">
        <source>正在更新 瑞曦汇</source>
        <translation>Updating Ruixi Hui</translation>
    </message>
    <message id="正在检测更新...">
        <source>正在检测更新...</source>
        <translation>Checking for updates...</translation>
    </message>
    <message id="瑞曦汇%1是当前最新版本。">
        <source>瑞曦汇%1是当前最新版本。</source>
        <translation>Ruixi Hui %1 is the latest version.</translation>
    </message>
    <message id="瑞曦汇，投资更从容">
        <source>瑞曦汇，投资更从容</source>
        <translation>Ruixi Hui: invest with ease</translation>
    </message>
    <message id="立即升级">
        <source>立即升级</source>
        <translation>Upgrade now</translation>
    </message>
    <message id="系统公告">
        <source>系统公告</source>
        <translation>Announcements</translation>
    </message>
    <message id="获取升级信息时出现错误，请稍后再试。">
        <source>获取升级信息时出现错误，请稍后再试。</source>
        <translation>An error occurred while getting update information. Please try again later.</translation>
    </message>
    <message id="订单消息">
        <source>订单消息</source>
        <translation>Order messages</translation>
    </message>
    <message id="设置风险提示">
        <source>设置风险提示</source>
        <translation>Risk alert settings</translation>
    </message>
</context>
</TS>

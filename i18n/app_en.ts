<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="瑞曦汇行情交易软件">
        <source>瑞曦汇行情交易软件</source>
        <translation>Ruixi Hui Quotes &amp; Trading</translation>
    </message>
    <message id="关于瑞曦汇行情交易软件">
        <source>关于瑞曦汇行情交易软件</source>
        <translation>About Ruixi Hui Quotes &amp; Trading</translation>
    </message>
    <message id="窗口">
        <source>窗口</source>
        <translation>Window</translation>
    </message>
    <message id="检测更新">
        <source>检测更新</source>
        <translation>Check for Updates</translation>
    </message>
    <message id="版本更新">
        <source>版本更新</source>
        <translation>Software Update</translation>
    </message>
    <message id="发现新版本">
        <source>发现新版本</source>
        <translation>A new version is available</translation>
    </message>
    <message id="立即更新">
        <source>立即更新</source>
        <translation>Update Now</translation>
    </message>
    <message id="稍后提醒">
        <source>稍后提醒</source>
        <translation>Remind Me Later</translation>
    </message>
    <message id="不再提醒">
        <source>不再提醒</source>
        <translation>Don't Remind Me Again</translation>
    </message>
    <message id="本版本暂不提供登录，登录界面将在后续版本中提供。">
        <source>本版本暂不提供登录，登录界面将在后续版本中提供。</source>
        <translation>Signing in is not available in this build; the sign-in window comes in a later build.</translation>
    </message>
</context>
</TS>

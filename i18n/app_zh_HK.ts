<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="瑞曦汇行情交易软件">
        <source>瑞曦汇行情交易软件</source>
        <translation>瑞曦匯行情交易軟件</translation>
    </message>
    <message id="关于瑞曦汇行情交易软件">
        <source>关于瑞曦汇行情交易软件</source>
        <translation>關於瑞曦匯行情交易軟件</translation>
    </message>
    <message id="窗口">
        <source>窗口</source>
        <translation>視窗</translation>
    </message>
    <message id="检测更新">
        <source>检测更新</source>
        <translation>檢查更新</translation>
    </message>
    <message id="版本更新">
        <source>版本更新</source>
        <translation>版本更新</translation>
    </message>
    <message id="发现新版本">
        <source>发现新版本</source>
        <translation>發現新版本</translation>
    </message>
    <message id="立即更新">
        <source>立即更新</source>
        <translation>立即更新</translation>
    </message>
    <message id="稍后提醒">
        <source>稍后提醒</source>
        <translation>稍後提醒</translation>
    </message>
    <message id="不再提醒">
        <source>不再提醒</source>
        <translation>不再提醒</translation>
    </message>
    <message id="本版本暂不提供登录，登录界面将在后续版本中提供。">
        <source>本版本暂不提供登录，登录界面将在后续版本中提供。</source>
        <translation>本版本暫不提供登入，登入介面將在後續版本中提供。</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="图片或PDF文件">
        <source>图片或PDF文件</source>
        <translation>圖片或PDF文件</translation>
    </message>
    <message id="美股期权行情声明">
        <source>美股期权行情声明</source>
        <translation>美股期權行情聲明</translation>
    </message>
    <message id="刷新">
        <source>刷新</source>
        <translation>重新整理</translation>
    </message>
    <message id="复制链接">
        <source>复制链接</source>
        <translation>複製連結</translation>
    </message>
    <message id="在浏览器中打开">
        <source>在浏览器中打开</source>
        <translation>在瀏覽器中開啟</translation>
    </message>
    <message id="公告">
        <source>公告</source>
        <translation>公告</translation>
    </message>
    <message id="是否下载“%1”？">
        <source>是否下载“%1”？</source>
        <translation>是否下載「%1」？</translation>
    </message>
    <message id="存入资金">
        <source>存入资金</source>
        <translation>存入資金</translation>
    </message>
    <message id="提取资金">
        <source>提取资金</source>
        <translation>提取資金</translation>
    </message>
    <message id="证期互转">
        <source>证期互转</source>
        <translation>證期互轉</translation>
    </message>
    <message id="期权交易风险协议">
        <source>期权交易风险协议</source>
        <translation>期權交易風險協議</translation>
    </message>
    <message id="立即签署">
        <source>立即签署</source>
        <translation>立即簽署</translation>
    </message>
    <message id="由于没有投资者识别码导致您不能进行港股买入操作，完成签署个人资料收集同意书即可进行港股买入操作。">
        <source>由于没有投资者识别码导致您不能进行港股买入操作，完成签署个人资料收集同意书即可进行港股买入操作。</source>
        <translation>由於沒有投資者識別碼導致您不能進行港股買入操作，完成簽署個人資料收集同意書即可進行港股買入操作。</translation>
    </message>
    <message id="应香港证监会的最新监管要求，为避免影响您日后的交易，请尽快完成有关同意书的查阅及确认。">
        <source>应香港证监会的最新监管要求，为避免影响您日后的交易，请尽快完成有关同意书的查阅及确认。</source>
        <translation>應香港證監會的最新監管要求，為避免影響您日後的交易，請盡快完成有關同意書的查閱及確認。</translation>
    </message>
    <message id="投资者识别码">
        <source>投资者识别码</source>
        <translation>投資者識別碼</translation>
    </message>
    <message id="个人资料使用授权">
        <source>个人资料使用授权</source>
        <translation>個人資料使用授權</translation>
    </message>
    <message id="您持有以下牛熊证的正股价离回收价不足%1，请注意强制回收风险。&#10;%2">
        <source>您持有以下牛熊证的正股价离回收价不足%1，请注意强制回收风险。&#10;%2</source>
        <translation>您持有以下牛熊證的正股價離收回價不足%1，請注意強制收回風險。&#10;%2</translation>
    </message>
    <message id="牛熊证回收风险提醒">
        <source>牛熊证回收风险提醒</source>
        <translation>牛熊證收回風險提示</translation>
    </message>
    <message id="下载APP 体验极速开户">
        <source>下载APP 体验极速开户</source>
        <translation>下載APP 體驗極速開戶</translation>
    </message>
    <message id="扫码下载">
        <source>扫码下载</source>
        <translation>掃碼下載</translation>
    </message>
</context>
</TS>

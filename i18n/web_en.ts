<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="图片或PDF文件">
        <source>图片或PDF文件</source>
        <translation>Pictures or PDF files</translation>
    </message>
    <message id="美股期权行情声明">
        <source>美股期权行情声明</source>
        <translation>US Option Quotes Declaration</translation>
    </message>
    <message id="刷新">
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message id="复制链接">
        <source>复制链接</source>
        <translation>Copy link</translation>
    </message>
    <message id="在浏览器中打开">
        <source>在浏览器中打开</source>
        <translation>Open in browser</translation>
    </message>
    <message id="公告">
        <source>公告</source>
        <translation>Announcement</translation>
    </message>
    <message id="是否下载“%1”？">
        <source>是否下载“%1”？</source>
        <translation>Download &quot;%1&quot;?</translation>
    </message>
    <message id="存入资金">
        <source>存入资金</source>
        <translation>Deposit funds</translation>
    </message>
    <message id="提取资金">
        <source>提取资金</source>
        <translation>Withdraw funds</translation>
    </message>
    <message id="证期互转">
        <source>证期互转</source>
        <translation>Securities-futures transfer</translation>
    </message>
    <message id="期权交易风险协议">
        <source>期权交易风险协议</source>
        <translation>Option trading risk agreement</translation>
    </message>
    <message id="立即签署">
        <source>立即签署</source>
        <translation>Sign now</translation>
    </message>
    <message id="由于没有投资者识别码导致您不能进行港股买入操作，完成签署个人资料收集同意书即可进行港股买入操作。">
        <source>由于没有投资者识别码导致您不能进行港股买入操作，完成签署个人资料收集同意书即可进行港股买入操作。</source>
        <translation>You cannot buy Hong Kong stocks without an investor identification number. Sign the personal data collection consent to buy Hong Kong stocks.</translation>
    </message>
    <message id="应香港证监会的最新监管要求，为避免影响您日后的交易，请尽快完成有关同意书的查阅及确认。">
        <source>应香港证监会的最新监管要求，为避免影响您日后的交易，请尽快完成有关同意书的查阅及确认。</source>
        <translation>Under the latest requirements of the Hong Kong Securities and Futures Commission, please read and confirm the consent as soon as possible so that your future trading is not affected.</translation>
    </message>
    <message id="投资者识别码">
        <source>投资者识别码</source>
        <translation>Investor identification number</translation>
    </message>
    <message id="个人资料使用授权">
        <source>个人资料使用授权</source>
        <translation>Personal data authorisation</translation>
    </message>
    <message id="您持有以下牛熊证的正股价离回收价不足%1，请注意强制回收风险。&#10;%2">
        <source>您持有以下牛熊证的正股价离回收价不足%1，请注意强制回收风险。&#10;%2</source>
        <translation>The underlying price of the following CBBCs you hold is within %1 of the call price. Please mind the risk of a mandatory call.&#10;%2</translation>
    </message>
    <message id="牛熊证回收风险提醒">
        <source>牛熊证回收风险提醒</source>
        <translation>CBBC mandatory call risk reminder</translation>
    </message>
    <message id="下载APP 体验极速开户">
        <source>下载APP 体验极速开户</source>
        <translation>Download the app to open an account in minutes</translation>
    </message>
    <message id="扫码下载">
        <source>扫码下载</source>
        <translation>Scan to download</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="A股ETF">
        <source>A股ETF</source>
        <translation>A股ETF</translation>
    </message>
    <message id="港股ETF">
        <source>港股ETF</source>
        <translation>港股ETF</translation>
    </message>
    <message id="美股ETF">
        <source>美股ETF</source>
        <translation>美股ETF</translation>
    </message>
    <message id="个股资讯-%@(%@)">
        <source>个股资讯-%@(%@)</source>
        <translation>個股資訊-%@(%@)</translation>
    </message>
    <message id="收起资讯栏">
        <source>收起资讯栏</source>
        <translation>收起資訊欄</translation>
    </message>
    <message id="展开资讯栏">
        <source>展开资讯栏</source>
        <translation>展開資訊欄</translation>
    </message>
    <message id="新闻">
        <source>新闻</source>
        <translation>新聞</translation>
    </message>
    <message id="研报">
        <source>研报</source>
        <translation>研報</translation>
    </message>
    <message id="相关窝轮/牛熊">
        <source>相关窝轮/牛熊</source>
        <translation>相關窩輪/牛熊</translation>
    </message>
    <message id="投资笔记">
        <source>投资笔记</source>
        <translation>投資筆記</translation>
    </message>
    <message id="所属ETF">
        <source>所属ETF</source>
        <translation>所屬ETF</translation>
    </message>
    <message id="相关ETF_tab">
        <source>相关ETF_tab</source>
        <translation>相關ETF</translation>
    </message>
    <message id="相关期货">
        <source>相关期货</source>
        <translation>相關期貨</translation>
    </message>
    <message id="暂无新闻">
        <source>暂无新闻</source>
        <translation>暫無新聞</translation>
    </message>
    <message id="暂无公告">
        <source>暂无公告</source>
        <translation>暫無公告</translation>
    </message>
    <message id="暂无研报">
        <source>暂无研报</source>
        <translation>暫無研報</translation>
    </message>
    <message id="下载文件">
        <source>下载文件</source>
        <translation>下載文件</translation>
    </message>
    <message id="是否下载&quot;%@&quot;？">
        <source>是否下载&quot;%@&quot;？</source>
        <translation>是否下載&quot;%@&quot;？</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="A股ETF">
        <source>A股ETF</source>
        <translation>A-share ETFs</translation>
    </message>
    <message id="港股ETF">
        <source>港股ETF</source>
        <translation>HK ETFs</translation>
    </message>
    <message id="美股ETF">
        <source>美股ETF</source>
        <translation>US ETFs</translation>
    </message>
    <message id="个股资讯-%@(%@)">
        <source>个股资讯-%@(%@)</source>
        <translation>Stock news - %@ (%@)</translation>
    </message>
    <message id="收起资讯栏">
        <source>收起资讯栏</source>
        <translation>Fold the information bar</translation>
    </message>
    <message id="展开资讯栏">
        <source>展开资讯栏</source>
        <translation>Unfold the information bar</translation>
    </message>
    <message id="新闻">
        <source>新闻</source>
        <translation>News</translation>
    </message>
    <message id="研报">
        <source>研报</source>
        <translation>Research</translation>
    </message>
    <message id="相关窝轮/牛熊">
        <source>相关窝轮/牛熊</source>
        <translation>Warrants/CBBCs</translation>
    </message>
    <message id="投资笔记">
        <source>投资笔记</source>
        <translation>Notes</translation>
    </message>
    <message id="所属ETF">
        <source>所属ETF</source>
        <translation>Parent ETFs</translation>
    </message>
    <message id="相关ETF_tab">
        <source>相关ETF_tab</source>
        <translation>Related ETFs</translation>
    </message>
    <message id="相关期货">
        <source>相关期货</source>
        <translation>Futures</translation>
    </message>
    <message id="暂无新闻">
        <source>暂无新闻</source>
        <translation>No news</translation>
    </message>
    <message id="暂无公告">
        <source>暂无公告</source>
        <translation>No announcements</translation>
    </message>
    <message id="暂无研报">
        <source>暂无研报</source>
        <translation>No research reports</translation>
    </message>
    <message id="下载文件">
        <source>下载文件</source>
        <translation>Download file</translation>
    </message>
    <message id="是否下载&quot;%@&quot;？">
        <source>是否下载&quot;%@&quot;？</source>
        <translation>Download &quot;%@&quot;?</translation>
    </message>
</context>
</TS>

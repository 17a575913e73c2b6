<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="二叉树(500步)">
        <source>二叉树(500步)</source>
        <translation>二叉樹(500步)</translation>
    </message>
    <message id="价内">
        <source>价内</source>
        <translation>價內</translation>
    </message>
    <message id="价内/外">
        <source>价内/外</source>
        <translation>價內/外</translation>
    </message>
    <message id="价外">
        <source>价外</source>
        <translation>價外</translation>
    </message>
    <message id="全部">
        <source>全部</source>
        <translation>全部</translation>
    </message>
    <message id="分">
        <source>分</source>
        <translation>分</translation>
    </message>
    <message id="到期日">
        <source>到期日</source>
        <translation>到期日</translation>
    </message>
    <message id="剩余时间">
        <source>剩余时间</source>
        <translation>剩餘時間</translation>
    </message>
    <message id="历史波动率">
        <source>历史波动率</source>
        <translation>歷史波動率</translation>
    </message>
    <message id="天">
        <source>天</source>
        <translation>天</translation>
    </message>
    <message id="定价模型">
        <source>定价模型</source>
        <translation>定價模型</translation>
    </message>
    <message id="已到期">
        <source>已到期</source>
        <translation>已到期</translation>
    </message>
    <message id="无风险利率">
        <source>无风险利率</source>
        <translation>無風險利率</translation>
    </message>
    <message id="时">
        <source>时</source>
        <translation>時</translation>
    </message>
    <message id="暂无期权">
        <source>暂无期权</source>
        <translation>暫無期權</translation>
    </message>
    <message id="期权合约">
        <source>期权合约</source>
        <translation>期權合約</translation>
    </message>
    <message id="期权类型">
        <source>期权类型</source>
        <translation>期權類型</translation>
    </message>
    <message id="期权计算器">
        <source>期权计算器</source>
        <translation>期權計算器</translation>
    </message>
    <message id="期权链">
        <source>期权链</source>
        <translation>期權鏈</translation>
    </message>
    <message id="标的">
        <source>标的</source>
        <translation>標的</translation>
    </message>
    <message id="标的价格">
        <source>标的价格</source>
        <translation>標的價格</translation>
    </message>
    <message id="欧式">
        <source>欧式</source>
        <translation>歐式</translation>
    </message>
    <message id="理论价格">
        <source>理论价格</source>
        <translation>理論價格</translation>
    </message>
    <message id="看涨期权">
        <source>看涨期权</source>
        <translation>看漲期權</translation>
    </message>
    <message id="看跌期权">
        <source>看跌期权</source>
        <translation>看跌期權</translation>
    </message>
    <message id="类型">
        <source>类型</source>
        <translation>類型</translation>
    </message>
    <message id="美东时间">
        <source>美东时间</source>
        <translation>美東時間</translation>
    </message>
    <message id="美式">
        <source>美式</source>
        <translation>美式</translation>
    </message>
    <message id="股息率">
        <source>股息率</source>
        <translation>股息率</translation>
    </message>
    <message id="自定义波动率">
        <source>自定义波动率</source>
        <translation>自定義波幅</translation>
    </message>
    <message id="行权价格">
        <source>行权价格</source>
        <translation>行權價格</translation>
    </message>
    <message id="行权方式">
        <source>行权方式</source>
        <translation>行權方式</translation>
    </message>
    <message id="计算">
        <source>计算</source>
        <translation>計算</translation>
    </message>
    <message id="起始日期">
        <source>起始日期</source>
        <translation>起始日期</translation>
    </message>
    <message id="输入股票">
        <source>输入股票</source>
        <translation>輸入股票</translation>
    </message>
    <message id="隐含波动率">
        <source>隐含波动率</source>
        <translation>隱含波動率</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="二叉树(500步)">
        <source>二叉树(500步)</source>
        <translation>Binomial tree (500 steps)</translation>
    </message>
    <message id="价内">
        <source>价内</source>
        <translation>In the money</translation>
    </message>
    <message id="价内/外">
        <source>价内/外</source>
        <translation>Moneyness</translation>
    </message>
    <message id="价外">
        <source>价外</source>
        <translation>Out of the money</translation>
    </message>
    <message id="全部">
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message id="分">
        <source>分</source>
        <translation>m</translation>
    </message>
    <message id="到期日">
        <source>到期日</source>
        <translation>Expiry</translation>
    </message>
    <message id="剩余时间">
        <source>剩余时间</source>
        <translation>Time left</translation>
    </message>
    <message id="历史波动率">
        <source>历史波动率</source>
        <translation>Historical Volatility</translation>
    </message>
    <message id="天">
        <source>天</source>
        <translation> days</translation>
    </message>
    <message id="定价模型">
        <source>定价模型</source>
        <translation>Pricing model</translation>
    </message>
    <message id="已到期">
        <source>已到期</source>
        <translation>Expired</translation>
    </message>
    <message id="无风险利率">
        <source>无风险利率</source>
        <translation>Risk-free rate</translation>
    </message>
    <message id="时">
        <source>时</source>
        <translation>h</translation>
    </message>
    <message id="暂无期权">
        <source>暂无期权</source>
        <translation>No option</translation>
    </message>
    <message id="期权合约">
        <source>期权合约</source>
        <translation>Option contract</translation>
    </message>
    <message id="期权类型">
        <source>期权类型</source>
        <translation>Option type</translation>
    </message>
    <message id="期权计算器">
        <source>期权计算器</source>
        <translation>Option Calculator</translation>
    </message>
    <message id="期权链">
        <source>期权链</source>
        <translation>Option Chain</translation>
    </message>
    <message id="标的">
        <source>标的</source>
        <translation>Underlying</translation>
    </message>
    <message id="标的价格">
        <source>标的价格</source>
        <translation>Underlying price</translation>
    </message>
    <message id="欧式">
        <source>欧式</source>
        <translation>European</translation>
    </message>
    <message id="理论价格">
        <source>理论价格</source>
        <translation>Theoretical price</translation>
    </message>
    <message id="看涨期权">
        <source>看涨期权</source>
        <translation>Call</translation>
    </message>
    <message id="看跌期权">
        <source>看跌期权</source>
        <translation>Put</translation>
    </message>
    <message id="类型">
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message id="美东时间">
        <source>美东时间</source>
        <translation>ET</translation>
    </message>
    <message id="美式">
        <source>美式</source>
        <translation>American</translation>
    </message>
    <message id="股息率">
        <source>股息率</source>
        <translation>Dividend Yield</translation>
    </message>
    <message id="自定义波动率">
        <source>自定义波动率</source>
        <translation>Custom volatility</translation>
    </message>
    <message id="行权价格">
        <source>行权价格</source>
        <translation>Strike price</translation>
    </message>
    <message id="行权方式">
        <source>行权方式</source>
        <translation>Exercise style</translation>
    </message>
    <message id="计算">
        <source>计算</source>
        <translation>Calculate</translation>
    </message>
    <message id="起始日期">
        <source>起始日期</source>
        <translation>Start date</translation>
    </message>
    <message id="输入股票">
        <source>输入股票</source>
        <translation>Enter stock</translation>
    </message>
    <message id="隐含波动率">
        <source>隐含波动率</source>
        <translation>Implied Volatility</translation>
    </message>
</context>
</TS>

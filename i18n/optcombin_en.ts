<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="Delta">
        <source>Delta</source>
        <translation>Delta</translation>
    </message>
    <message id="Gamma">
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message id="IV">
        <source>IV</source>
        <translation>IV</translation>
    </message>
    <message id="Theta">
        <source>Theta</source>
        <translation>Theta</translation>
    </message>
    <message id="Vega">
        <source>Vega</source>
        <translation>Vega</translation>
    </message>
    <message id="中间价">
        <source>中间价</source>
        <translation>Mid price</translation>
    </message>
    <message id="买一价">
        <source>买一价</source>
        <translation>Bid 1</translation>
    </message>
    <message id="买入">
        <source>买入</source>
        <translation>Buy</translation>
    </message>
    <message id="代码">
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message id="价内">
        <source>价内</source>
        <translation>In the money</translation>
    </message>
    <message id="价外">
        <source>价外</source>
        <translation>Out of the money</translation>
    </message>
    <message id="价格">
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message id="全部">
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message id="到期日">
        <source>到期日</source>
        <translation>Expiry</translation>
    </message>
    <message id="卖一价">
        <source>卖一价</source>
        <translation>Ask 1</translation>
    </message>
    <message id="卖出">
        <source>卖出</source>
        <translation>Sell</translation>
    </message>
    <message id="合约乘数">
        <source>合约乘数</source>
        <translation>Multiplier</translation>
    </message>
    <message id="展开右侧行情图">
        <source>展开右侧行情图</source>
        <translation>Show the charts on the right</translation>
    </message>
    <message id="展开期权组合">
        <source>展开期权组合</source>
        <translation>Unfold the combination</translation>
    </message>
    <message id="收起右侧行情图">
        <source>收起右侧行情图</source>
        <translation>Hide the charts on the right</translation>
    </message>
    <message id="收起期权组合">
        <source>收起期权组合</source>
        <translation>Fold the combination</translation>
    </message>
    <message id="数量">
        <source>数量</source>
        <translation>Qty</translation>
    </message>
    <message id="方向">
        <source>方向</source>
        <translation>Side</translation>
    </message>
    <message id="更多">
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message id="最多选择%d个合约">
        <source>最多选择%d个合约</source>
        <translation>Pick at most %d contracts</translation>
    </message>
    <message id="最新价">
        <source>最新价</source>
        <translation>Last price</translation>
    </message>
    <message id="期权组合">
        <source>期权组合</source>
        <translation>Option combination</translation>
    </message>
    <message id="波动率分析">
        <source>波动率分析</source>
        <translation>Volatility analysis</translation>
    </message>
    <message id="清空">
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message id="看涨">
        <source>看涨</source>
        <translation>Call</translation>
    </message>
    <message id="看跌">
        <source>看跌</source>
        <translation>Put</translation>
    </message>
    <message id="类型">
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message id="组合分析">
        <source>组合分析</source>
        <translation>Combination analysis</translation>
    </message>
    <message id="股票">
        <source>股票</source>
        <translation>Stock</translation>
    </message>
    <message id="行权价">
        <source>行权价</source>
        <translation>Strike</translation>
    </message>
    <message id="输入美股代码/名称">
        <source>输入美股代码/名称</source>
        <translation>US stock code or name</translation>
    </message>
    <message id="期权计算器">
        <source>期权计算器</source>
        <translation>Option Calculator</translation>
    </message>
</context>
</TS>

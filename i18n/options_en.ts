<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="价格区间1">
        <source>价格区间1</source>
        <translation>Price range</translation>
    </message>
    <message id="到期">
        <source>到期</source>
        <translation>At expiry</translation>
    </message>
    <message id="到期盈亏">
        <source>到期盈亏</source>
        <translation>P/L at expiry</translation>
    </message>
    <message id="即期权组合预计未来日期的理论盈亏曲线；通过期权盘中的隐含波动率，根据不同现货价格计算的期权组合盈亏。">
        <source>即期权组合预计未来日期的理论盈亏曲线；通过期权盘中的隐含波动率，根据不同现货价格计算的期权组合盈亏。</source>
        <translation>The combination's theoretical P/L curve at a future date: its P/L at each underlying price, from the options' current implied volatility.</translation>
    </message>
    <message id="头寸">
        <source>头寸</source>
        <translation>Position</translation>
    </message>
    <message id="数据会在最早到期日前计算">
        <source>数据会在最早到期日前计算</source>
        <translation>Figures are computed up to the earliest expiry</translation>
    </message>
    <message id="最大亏损">
        <source>最大亏损</source>
        <translation>Max loss</translation>
    </message>
    <message id="最大收益">
        <source>最大收益</source>
        <translation>Max profit</translation>
    </message>
    <message id="根据波动率计算的正股概率分布；">
        <source>根据波动率计算的正股概率分布；</source>
        <translation>The underlying's probability distribution from its volatility;</translation>
    </message>
    <message id="概率">
        <source>概率</source>
        <translation>Probability</translation>
    </message>
    <message id="概率（到期）用于预测期权到期时的盈亏概率情况；">
        <source>概率（到期）用于预测期权到期时的盈亏概率情况；</source>
        <translation>Probability (at expiry) estimates the chances of profit and loss when the options expire;</translation>
    </message>
    <message id="概率（盘中）用于预测期权到期前的盈亏概率情况；">
        <source>概率（盘中）用于预测期权到期前的盈亏概率情况；</source>
        <translation>Probability (intraday) estimates the chances of profit and loss before the options expire;</translation>
    </message>
    <message id="正股价">
        <source>正股价</source>
        <translation>Underlying</translation>
    </message>
    <message id="正股价格">
        <source>正股价格</source>
        <translation>Underlying price</translation>
    </message>
    <message id="波动率变动">
        <source>波动率变动</source>
        <translation>Volatility shift</translation>
    </message>
    <message id="现价1">
        <source>现价1</source>
        <translation>Last</translation>
    </message>
    <message id="盈亏平衡">
        <source>盈亏平衡</source>
        <translation>Break-even</translation>
    </message>
    <message id="盘中">
        <source>盘中</source>
        <translation>Intraday</translation>
    </message>
    <message id="盘中盈亏">
        <source>盘中盈亏</source>
        <translation>Intraday P/L</translation>
    </message>
    <message id="通过期权盘中的隐含波动率，根据不同现货价格计算的希腊字，并线性加总得到的组合头寸希腊字曲线；">
        <source>通过期权盘中的隐含波动率，根据不同现货价格计算的希腊字，并线性加总得到的组合头寸希腊字曲线；</source>
        <translation>The position's greek curve: each leg's greek at each underlying price from its current implied volatility, summed over the legs;</translation>
    </message>
    <message id="预期日期">
        <source>预期日期</source>
        <translation>Analysis date</translation>
    </message>
    <message id="风险值">
        <source>风险值</source>
        <translation>Risk value</translation>
    </message>
    <message id="风险分析">
        <source>风险分析</source>
        <translation>Risk analysis</translation>
    </message>
    <message id="盈利概率">
        <source>盈利概率</source>
        <translation>Win prob.</translation>
    </message>
    <message id="期望收益">
        <source>期望收益</source>
        <translation>Exp. profit</translation>
    </message>
    <message id="到期盈利概率">
        <source>到期盈利概率</source>
        <translation>Win prob. at expiry</translation>
    </message>
    <message id="盘中盈利概率">
        <source>盘中盈利概率</source>
        <translation>Intraday win prob.</translation>
    </message>
    <message id="到期期望收益">
        <source>到期期望收益</source>
        <translation>Exp. profit at expiry</translation>
    </message>
    <message id="盘中期望收益">
        <source>盘中期望收益</source>
        <translation>Intraday exp. profit</translation>
    </message>
    <message id="到期盈亏平衡">
        <source>到期盈亏平衡</source>
        <translation>Break-even at expiry</translation>
    </message>
    <message id="盘中盈亏平衡">
        <source>盘中盈亏平衡</source>
        <translation>Intraday break-even</translation>
    </message>
    <message id="通过期权盘中的隐含波动率，根据不同现货价格计算的希腊字，并线性加总得到的组合头寸希腊字曲线；用于描述现货价格变动对组合头寸的影响">
        <source>通过期权盘中的隐含波动率，根据不同现货价格计算的希腊字，并线性加总得到的组合头寸希腊字曲线；用于描述现货价格变动对组合头寸的影响</source>
        <translation>The Greeks of the combined position, worked from the options' intraday implied volatilities at each underlying price and summed linearly; they describe how a move of the underlying price affects the combined position</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="价格区间1">
        <source>价格区间1</source>
        <translation>價格區間</translation>
    </message>
    <message id="到期">
        <source>到期</source>
        <translation>到期</translation>
    </message>
    <message id="到期盈亏">
        <source>到期盈亏</source>
        <translation>到期盈虧</translation>
    </message>
    <message id="即期权组合预计未来日期的理论盈亏曲线；通过期权盘中的隐含波动率，根据不同现货价格计算的期权组合盈亏。">
        <source>即期权组合预计未来日期的理论盈亏曲线；通过期权盘中的隐含波动率，根据不同现货价格计算的期权组合盈亏。</source>
        <translation>即期權組合預計未來日期的理論盈虧曲線；通過期權盤中的隱含波動率，根據不同現貨價格計算的期權組合盈虧。</translation>
    </message>
    <message id="头寸">
        <source>头寸</source>
        <translation>頭寸</translation>
    </message>
    <message id="数据会在最早到期日前计算">
        <source>数据会在最早到期日前计算</source>
        <translation>數據會在最早到期日前計算</translation>
    </message>
    <message id="最大亏损">
        <source>最大亏损</source>
        <translation>最大虧損</translation>
    </message>
    <message id="最大收益">
        <source>最大收益</source>
        <translation>最大收益</translation>
    </message>
    <message id="根据波动率计算的正股概率分布；">
        <source>根据波动率计算的正股概率分布；</source>
        <translation>根據波動率計算的正股概率分佈；</translation>
    </message>
    <message id="概率">
        <source>概率</source>
        <translation>概率</translation>
    </message>
    <message id="概率（到期）用于预测期权到期时的盈亏概率情况；">
        <source>概率（到期）用于预测期权到期时的盈亏概率情况；</source>
        <translation>概率（到期）用於預測期權到期時的盈虧概率情況；</translation>
    </message>
    <message id="概率（盘中）用于预测期权到期前的盈亏概率情况；">
        <source>概率（盘中）用于预测期权到期前的盈亏概率情况；</source>
        <translation>概率（盤中）用於預測期權到期前的盈虧概率情況；</translation>
    </message>
    <message id="正股价">
        <source>正股价</source>
        <translation>正股價</translation>
    </message>
    <message id="正股价格">
        <source>正股价格</source>
        <translation>正股價格</translation>
    </message>
    <message id="波动率变动">
        <source>波动率变动</source>
        <translation>波動率變動</translation>
    </message>
    <message id="现价1">
        <source>现价1</source>
        <translation>現價</translation>
    </message>
    <message id="盈亏平衡">
        <source>盈亏平衡</source>
        <translation>盈虧平衡</translation>
    </message>
    <message id="盘中">
        <source>盘中</source>
        <translation>盤中</translation>
    </message>
    <message id="盘中盈亏">
        <source>盘中盈亏</source>
        <translation>盤中盈虧</translation>
    </message>
    <message id="通过期权盘中的隐含波动率，根据不同现货价格计算的希腊字，并线性加总得到的组合头寸希腊字曲线；">
        <source>通过期权盘中的隐含波动率，根据不同现货价格计算的希腊字，并线性加总得到的组合头寸希腊字曲线；</source>
        <translation>通過期權盤中的隱含波動率，根據不同現貨價格計算的希臘字，並線性加總得到的組合頭寸希臘字曲線；</translation>
    </message>
    <message id="预期日期">
        <source>预期日期</source>
        <translation>預期日期</translation>
    </message>
    <message id="风险值">
        <source>风险值</source>
        <translation>風險值</translation>
    </message>
    <message id="风险分析">
        <source>风险分析</source>
        <translation>風險分析</translation>
    </message>
    <message id="盈利概率">
        <source>盈利概率</source>
        <translation>盈利概率</translation>
    </message>
    <message id="期望收益">
        <source>期望收益</source>
        <translation>期望收益</translation>
    </message>
    <message id="到期盈利概率">
        <source>到期盈利概率</source>
        <translation>到期盈利概率</translation>
    </message>
    <message id="盘中盈利概率">
        <source>盘中盈利概率</source>
        <translation>盤中盈利概率</translation>
    </message>
    <message id="到期期望收益">
        <source>到期期望收益</source>
        <translation>到期期望收益</translation>
    </message>
    <message id="盘中期望收益">
        <source>盘中期望收益</source>
        <translation>盤中期望收益</translation>
    </message>
    <message id="到期盈亏平衡">
        <source>到期盈亏平衡</source>
        <translation>到期盈虧平衡</translation>
    </message>
    <message id="盘中盈亏平衡">
        <source>盘中盈亏平衡</source>
        <translation>盤中盈虧平衡</translation>
    </message>
    <message id="通过期权盘中的隐含波动率，根据不同现货价格计算的希腊字，并线性加总得到的组合头寸希腊字曲线；用于描述现货价格变动对组合头寸的影响">
        <source>通过期权盘中的隐含波动率，根据不同现货价格计算的希腊字，并线性加总得到的组合头寸希腊字曲线；用于描述现货价格变动对组合头寸的影响</source>
        <translation>通過期權盤中的隱含波動率，根據不同現貨價格計算的希臘字，並線性加總得到的組合頭寸希臘字曲線；用於描述現貨價格變動對組合頭寸的影響</translation>
    </message>
</context>
</TS>

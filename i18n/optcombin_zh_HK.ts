<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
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
        <translation>中間價</translation>
    </message>
    <message id="买一价">
        <source>买一价</source>
        <translation>買一價</translation>
    </message>
    <message id="买入">
        <source>买入</source>
        <translation>買入</translation>
    </message>
    <message id="代码">
        <source>代码</source>
        <translation>代碼</translation>
    </message>
    <message id="价内">
        <source>价内</source>
        <translation>價內</translation>
    </message>
    <message id="价外">
        <source>价外</source>
        <translation>價外</translation>
    </message>
    <message id="价格">
        <source>价格</source>
        <translation>價格</translation>
    </message>
    <message id="全部">
        <source>全部</source>
        <translation>全部</translation>
    </message>
    <message id="到期日">
        <source>到期日</source>
        <translation>到期日</translation>
    </message>
    <message id="卖一价">
        <source>卖一价</source>
        <translation>賣一價</translation>
    </message>
    <message id="卖出">
        <source>卖出</source>
        <translation>賣出</translation>
    </message>
    <message id="合约乘数">
        <source>合约乘数</source>
        <translation>合約乘數</translation>
    </message>
    <message id="展开右侧行情图">
        <source>展开右侧行情图</source>
        <translation>展開右側行情圖</translation>
    </message>
    <message id="展开期权组合">
        <source>展开期权组合</source>
        <translation>展開期權組合</translation>
    </message>
    <message id="收起右侧行情图">
        <source>收起右侧行情图</source>
        <translation>收起右側行情圖</translation>
    </message>
    <message id="收起期权组合">
        <source>收起期权组合</source>
        <translation>收起期權組合</translation>
    </message>
    <message id="数量">
        <source>数量</source>
        <translation>數量</translation>
    </message>
    <message id="方向">
        <source>方向</source>
        <translation>方向</translation>
    </message>
    <message id="更多">
        <source>更多</source>
        <translation>更多</translation>
    </message>
    <message id="最多选择%d个合约">
        <source>最多选择%d个合约</source>
        <translation>最多選擇%d個合約</translation>
    </message>
    <message id="最新价">
        <source>最新价</source>
        <translation>最新價</translation>
    </message>
    <message id="期权组合">
        <source>期权组合</source>
        <translation>期權組合</translation>
    </message>
    <message id="波动率分析">
        <source>波动率分析</source>
        <translation>波動率分析</translation>
    </message>
    <message id="清空">
        <source>清空</source>
        <translation>清空</translation>
    </message>
    <message id="看涨">
        <source>看涨</source>
        <translation>看漲</translation>
    </message>
    <message id="看跌">
        <source>看跌</source>
        <translation>看跌</translation>
    </message>
    <message id="类型">
        <source>类型</source>
        <translation>類型</translation>
    </message>
    <message id="组合分析">
        <source>组合分析</source>
        <translation>組合分析</translation>
    </message>
    <message id="股票">
        <source>股票</source>
        <translation>股票</translation>
    </message>
    <message id="行权价">
        <source>行权价</source>
        <translation>行權價</translation>
    </message>
    <message id="输入美股代码/名称">
        <source>输入美股代码/名称</source>
        <translation>輸入美股代碼/名稱</translation>
    </message>
    <message id="期权计算器">
        <source>期权计算器</source>
        <translation>期權計算器</translation>
    </message>
</context>
</TS>

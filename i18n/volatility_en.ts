<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="收盘价(USD)">
        <source>收盘价(USD)</source>
        <translation>Close (USD)</translation>
    </message>
    <message id="波动率指数">
        <source>波动率指数</source>
        <translation>Volatility index</translation>
    </message>
    <message id="分时">
        <source>分时</source>
        <translation>Intraday</translation>
    </message>
    <message id="日K">
        <source>日K</source>
        <translation>Daily</translation>
    </message>
    <message id="历史波动率">
        <source>历史波动率</source>
        <translation>Historical Volatility</translation>
    </message>
    <message id="倾斜度">
        <source>倾斜度</source>
        <translation>Skew</translation>
    </message>
    <message id="收盘价1">
        <source>收盘价1</source>
        <translation>Close</translation>
    </message>
    <message id="1.倾斜度指卖出价外10%的认购期权的权利金可以买到价外多少的认沽期权； ">
        <source>1.倾斜度指卖出价外10%的认购期权的权利金可以买到价外多少的认沽期权； </source>
        <translation>1. Skew: how far out of the money a put can be bought with the premium of a call 10% out of the money; </translation>
    </message>
    <message id="2.数值越大，价外认沽越贵，市场越恐慌；">
        <source>2.数值越大，价外认沽越贵，市场越恐慌；</source>
        <translation>2. The higher it is, the dearer out-of-the-money puts are and the more fearful the market;</translation>
    </message>
    <message id="3.数值越大，倾斜陡度越大，可以构建行权价越接近的垂直价差；">
        <source>3.数值越大，倾斜陡度越大，可以构建行权价越接近的垂直价差；</source>
        <translation>3. The higher it is, the steeper the skew, and the closer the strikes of a vertical spread can be;</translation>
    </message>
    <message id="更多筛选...">
        <source>更多筛选...</source>
        <translation>More filters...</translation>
    </message>
    <message id="代码/简拼">
        <source>代码/简拼</source>
        <translation>Code/initials</translation>
    </message>
    <message id="成交持仓分析">
        <source>成交持仓分析</source>
        <translation>Volume and open interest</translation>
    </message>
    <message id="单位(张)">
        <source>单位(张)</source>
        <translation>Unit (contracts)</translation>
    </message>
    <message id="沽购比">
        <source>沽购比</source>
        <translation>Put/call ratio</translation>
    </message>
    <message id="期权成交量/未平仓量">
        <source>期权成交量/未平仓量</source>
        <translation>Option volume/open interest</translation>
    </message>
    <message id="到期日成交量/未平仓量">
        <source>到期日成交量/未平仓量</source>
        <translation>Volume/open interest by expiry</translation>
    </message>
    <message id="成交量沽购比">
        <source>成交量沽购比</source>
        <translation>Volume put/call ratio</translation>
    </message>
    <message id="未平仓量沽购比">
        <source>未平仓量沽购比</source>
        <translation>Open interest put/call ratio</translation>
    </message>
    <message id="期权成交量">
        <source>期权成交量</source>
        <translation>Option volume</translation>
    </message>
    <message id="期权未平仓量">
        <source>期权未平仓量</source>
        <translation>Option open interest</translation>
    </message>
    <message id="认购成交量">
        <source>认购成交量</source>
        <translation>Call volume</translation>
    </message>
    <message id="认沽成交量">
        <source>认沽成交量</source>
        <translation>Put volume</translation>
    </message>
    <message id="认购未平仓量">
        <source>认购未平仓量</source>
        <translation>Call open interest</translation>
    </message>
    <message id="认沽未平仓量">
        <source>认沽未平仓量</source>
        <translation>Put open interest</translation>
    </message>
    <message id="今天">
        <source>今天</source>
        <translation>Today</translation>
    </message>
    <message id="价格">
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message id="倾斜对比">
        <source>倾斜对比</source>
        <translation>Skew comparison</translation>
    </message>
    <message id="到期日">
        <source>到期日</source>
        <translation>Expiry</translation>
    </message>
    <message id="已选">
        <source>已选</source>
        <translation>Selected</translation>
    </message>
    <message id="昨天">
        <source>昨天</source>
        <translation>Yesterday</translation>
    </message>
    <message id="最多可添加6个">
        <source>最多可添加6个</source>
        <translation>Up to 6</translation>
    </message>
    <message id="波动率">
        <source>波动率</source>
        <translation>Volatility</translation>
    </message>
    <message id="波动率倾斜">
        <source>波动率倾斜</source>
        <translation>Volatility skew</translation>
    </message>
    <message id="波动率期限结构">
        <source>波动率期限结构</source>
        <translation>Volatility term structure</translation>
    </message>
    <message id="综合(价外)">
        <source>综合(价外)</source>
        <translation>Combined (OTM)</translation>
    </message>
    <message id="行权价">
        <source>行权价</source>
        <translation>Strike</translation>
    </message>
    <message id="认沽">
        <source>认沽</source>
        <translation>Put</translation>
    </message>
    <message id="认购">
        <source>认购</source>
        <translation>Call</translation>
    </message>
</context>
</TS>

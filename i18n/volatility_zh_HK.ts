<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="收盘价(USD)">
        <source>收盘价(USD)</source>
        <translation>收盤價(USD)</translation>
    </message>
    <message id="波动率指数">
        <source>波动率指数</source>
        <translation>波動率指數</translation>
    </message>
    <message id="分时">
        <source>分时</source>
        <translation>分時</translation>
    </message>
    <message id="日K">
        <source>日K</source>
        <translation>日K</translation>
    </message>
    <message id="历史波动率">
        <source>历史波动率</source>
        <translation>歷史波動率</translation>
    </message>
    <message id="倾斜度">
        <source>倾斜度</source>
        <translation>傾斜度</translation>
    </message>
    <message id="收盘价1">
        <source>收盘价1</source>
        <translation>收盤價</translation>
    </message>
    <message id="1.倾斜度指卖出价外10%的认购期权的权利金可以买到价外多少的认沽期权； ">
        <source>1.倾斜度指卖出价外10%的认购期权的权利金可以买到价外多少的认沽期权； </source>
        <translation>1.傾斜度指賣出價外10%的認購期權的權利金可以買到價外多少的認沽期權； </translation>
    </message>
    <message id="2.数值越大，价外认沽越贵，市场越恐慌；">
        <source>2.数值越大，价外认沽越贵，市场越恐慌；</source>
        <translation>2.數值越大，價外認沽越貴，市場越恐慌；</translation>
    </message>
    <message id="3.数值越大，倾斜陡度越大，可以构建行权价越接近的垂直价差；">
        <source>3.数值越大，倾斜陡度越大，可以构建行权价越接近的垂直价差；</source>
        <translation>3.數值越大，傾斜陡度越大，可以構建行權價越接近的垂直價差；</translation>
    </message>
    <message id="更多筛选...">
        <source>更多筛选...</source>
        <translation>更多篩選...</translation>
    </message>
    <message id="代码/简拼">
        <source>代码/简拼</source>
        <translation>代碼/簡拼</translation>
    </message>
    <message id="成交持仓分析">
        <source>成交持仓分析</source>
        <translation>成交持倉分析</translation>
    </message>
    <message id="单位(张)">
        <source>单位(张)</source>
        <translation>單位(張)</translation>
    </message>
    <message id="沽购比">
        <source>沽购比</source>
        <translation>沽購比</translation>
    </message>
    <message id="期权成交量/未平仓量">
        <source>期权成交量/未平仓量</source>
        <translation>期權成交量/未平倉量</translation>
    </message>
    <message id="到期日成交量/未平仓量">
        <source>到期日成交量/未平仓量</source>
        <translation>到期日成交量/未平倉量</translation>
    </message>
    <message id="成交量沽购比">
        <source>成交量沽购比</source>
        <translation>成交量沽購比</translation>
    </message>
    <message id="未平仓量沽购比">
        <source>未平仓量沽购比</source>
        <translation>未平倉量沽購比</translation>
    </message>
    <message id="期权成交量">
        <source>期权成交量</source>
        <translation>期權成交量</translation>
    </message>
    <message id="期权未平仓量">
        <source>期权未平仓量</source>
        <translation>期權未平倉量</translation>
    </message>
    <message id="认购成交量">
        <source>认购成交量</source>
        <translation>認購成交量</translation>
    </message>
    <message id="认沽成交量">
        <source>认沽成交量</source>
        <translation>認沽成交量</translation>
    </message>
    <message id="认购未平仓量">
        <source>认购未平仓量</source>
        <translation>認購未平倉量</translation>
    </message>
    <message id="认沽未平仓量">
        <source>认沽未平仓量</source>
        <translation>認沽未平倉量</translation>
    </message>
    <message id="今天">
        <source>今天</source>
        <translation>今天</translation>
    </message>
    <message id="价格">
        <source>价格</source>
        <translation>價格</translation>
    </message>
    <message id="倾斜对比">
        <source>倾斜对比</source>
        <translation>傾斜對比</translation>
    </message>
    <message id="到期日">
        <source>到期日</source>
        <translation>到期日</translation>
    </message>
    <message id="已选">
        <source>已选</source>
        <translation>已選</translation>
    </message>
    <message id="昨天">
        <source>昨天</source>
        <translation>昨天</translation>
    </message>
    <message id="最多可添加6个">
        <source>最多可添加6个</source>
        <translation>最多可添加6個</translation>
    </message>
    <message id="波动率">
        <source>波动率</source>
        <translation>波動率</translation>
    </message>
    <message id="波动率倾斜">
        <source>波动率倾斜</source>
        <translation>波動率傾斜</translation>
    </message>
    <message id="波动率期限结构">
        <source>波动率期限结构</source>
        <translation>波動率期限結構</translation>
    </message>
    <message id="综合(价外)">
        <source>综合(价外)</source>
        <translation>綜合(價外)</translation>
    </message>
    <message id="行权价">
        <source>行权价</source>
        <translation>行權價</translation>
    </message>
    <message id="认沽">
        <source>认沽</source>
        <translation>認沽</translation>
    </message>
    <message id="认购">
        <source>认购</source>
        <translation>認購</translation>
    </message>
</context>
</TS>

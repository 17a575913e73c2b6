<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="价格">
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message id="数量">
        <source>数量</source>
        <translation>Quantity</translation>
    </message>
    <message id="金额">
        <source>金额</source>
        <translation>Amount</translation>
    </message>
    <message id="条件">
        <source>条件</source>
        <translation>Condition</translation>
    </message>
    <message id="夜盘收盘前有效">
        <source>夜盘收盘前有效</source>
        <translation>Valid until the overnight session closes</translation>
    </message>
    <message id="期权代码">
        <source>期权代码</source>
        <translation>Option code</translation>
    </message>
    <message id="期权类型">
        <source>期权类型</source>
        <translation>Option type</translation>
    </message>
    <message id="看涨期权">
        <source>看涨期权</source>
        <translation>Call</translation>
    </message>
    <message id="看跌期权">
        <source>看跌期权</source>
        <translation>Put</translation>
    </message>
    <message id="张">
        <source>张</source>
        <translation> contracts</translation>
    </message>
    <message id="本单牛熊证正股价与收回价差值小于等于%1%,且最后交易日距离今日小于等于%2个自然日,请注意投资风险.">
        <source>本单牛熊证正股价与收回价差值小于等于%1%,且最后交易日距离今日小于等于%2个自然日,请注意投资风险.</source>
        <translation>The underlying of this CBBC is within %1% of its call price and its last trading day is at most %2 calendar days away. Please mind the investment risk.</translation>
    </message>
    <message id="本单牛熊证最后交易日距离今日小于等于%1个自然日,请注意投资风险.">
        <source>本单牛熊证最后交易日距离今日小于等于%1个自然日,请注意投资风险.</source>
        <translation>The last trading day of this CBBC is at most %1 calendar days away. Please mind the investment risk.</translation>
    </message>
    <message id="本单牛熊证正股价与收回价差值小于等于%1%,请注意投资风险.">
        <source>本单牛熊证正股价与收回价差值小于等于%1%,请注意投资风险.</source>
        <translation>The underlying of this CBBC is within %1% of its call price. Please mind the investment risk.</translation>
    </message>
    <message id="本单窝轮最后交易日距离今日小于等于%1个自然日,请注意投资风险.">
        <source>本单窝轮最后交易日距离今日小于等于%1个自然日,请注意投资风险.</source>
        <translation>The last trading day of this warrant is at most %1 calendar days away. Please mind the investment risk.</translation>
    </message>
    <message id="委托价格低于现价50个价位或高于现价5个价位,如下单,可能成为废单.">
        <source>委托价格低于现价50个价位或高于现价5个价位,如下单,可能成为废单.</source>
        <translation>The price is more than 50 ticks below or 5 ticks above the current price; the order may be rejected.</translation>
    </message>
    <message id="订单金额超出现金购买力,买入将使用到融资(参考金额:%1)">
        <source>订单金额超出现金购买力,买入将使用到融资(参考金额:%1)</source>
        <translation>The order exceeds your cash buying power; the purchase will use margin (about %1).</translation>
    </message>
    <message id="当前期权临近到期，价格波动较大，如到期未能行权或平仓导致损失，风险须由客户自行承担。">
        <source>当前期权临近到期，价格波动较大，如到期未能行权或平仓导致损失，风险须由客户自行承担。</source>
        <translation>This option expires soon and its price may swing widely. Losses from not exercising or closing it before expiry are borne by the client.</translation>
    </message>
    <message id="融券参考利率仅具有参考价值，有较少情况可能会随市场情况变化而变化，实际情况以结算为准。">
        <source>融券参考利率仅具有参考价值，有较少情况可能会随市场情况变化而变化，实际情况以结算为准。</source>
        <translation>The reference borrow rate is for guidance only; in rare cases it changes with the market. Settlement decides the actual rate.</translation>
    </message>
    <message id="沽空的委托价格不可低于卖一价，如下单，可能成为废单">
        <source>沽空的委托价格不可低于卖一价，如下单，可能成为废单</source>
        <translation>A short sale may not be priced below the best ask; the order may be rejected.</translation>
    </message>
    <message id="用价格条件单&gt;">
        <source>用价格条件单&gt;</source>
        <translation>Use a price condition order &gt;</translation>
    </message>
    <message id="下单确认">
        <source>下单确认</source>
        <translation>Confirm order</translation>
    </message>
    <message id="提示:订单金额超出现金购买力,买入将使用到融资">
        <source>提示:订单金额超出现金购买力,买入将使用到融资</source>
        <translation>Note: the order exceeds your cash buying power; the purchase will use margin</translation>
    </message>
    <message id="以后不再提醒(关闭后可在交易设置重新开启)">
        <source>以后不再提醒(关闭后可在交易设置重新开启)</source>
        <translation>Don't remind me again (turn it back on in the trade settings)</translation>
    </message>
    <message id="提交订单确认可以有效避免错误提交，请谨慎选择">
        <source>提交订单确认可以有效避免错误提交，请谨慎选择</source>
        <translation>Confirming orders helps avoid mistakes; please choose with care</translation>
    </message>
    <message id="确认改单">
        <source>确认改单</source>
        <translation>Amend</translation>
    </message>
    <message id="改单确认">
        <source>改单确认</source>
        <translation>Confirm amendment</translation>
    </message>
</context>
</TS>

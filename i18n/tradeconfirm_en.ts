<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="价格">
        <source>价格</source>
        <translation>Price</translation>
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
        <translation>Don&apos;t ask again (undo in Trade Settings)</translation>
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
    <message id="仓">
        <source>仓</source>
        <translation>position</translation>
    </message>
    <message id="持仓">
        <source>持仓</source>
        <translation>Position</translation>
    </message>
    <message id="现金">
        <source>现金</source>
        <translation>Cash</translation>
    </message>
    <message id="融资">
        <source>融资</source>
        <translation>Margin</translation>
    </message>
    <message id="融券">
        <source>融券</source>
        <translation>Short</translation>
    </message>
    <message id="最大可买">
        <source>最大可买</source>
        <translation>Max buy</translation>
    </message>
    <message id="最大可卖">
        <source>最大可卖</source>
        <translation>Max sell</translation>
    </message>
    <message id="自定义">
        <source>自定义</source>
        <translation>Custom </translation>
    </message>
    <message id="已锁定">
        <source>已锁定</source>
        <translation>Locked: </translation>
    </message>
    <message id="不锁定">
        <source>不锁定</source>
        <translation>No lock</translation>
    </message>
    <message id="仓位">
        <source>仓位</source>
        <translation> position</translation>
    </message>
    <message id="添加成功!">
        <source>添加成功!</source>
        <translation>Added!</translation>
    </message>
    <message id="分子不能为空！">
        <source>分子不能为空！</source>
        <translation>The numerator is empty!</translation>
    </message>
    <message id="分母不能为空！">
        <source>分母不能为空！</source>
        <translation>The denominator is empty!</translation>
    </message>
    <message id="分子不能大于分母！">
        <source>分子不能大于分母！</source>
        <translation>The numerator exceeds the denominator!</translation>
    </message>
    <message id="分子不能等于分母！">
        <source>分子不能等于分母！</source>
        <translation>The numerator equals the denominator!</translation>
    </message>
    <message id="数量不能为空！">
        <source>数量不能为空！</source>
        <translation>The quantity is empty!</translation>
    </message>
    <message id="现金最大可买数量">
        <source>现金最大可买数量</source>
        <translation>Maximum quantity you can buy with cash</translation>
    </message>
    <message id="最大可卖数量,你的持仓数量">
        <source>最大可卖数量,你的持仓数量</source>
        <translation>Maximum quantity you can sell: your position</translation>
    </message>
    <message id="最大可买数量,包括现金可买和融资可买">
        <source>最大可买数量,包括现金可买和融资可买</source>
        <translation>Maximum quantity you can buy with cash and margin</translation>
    </message>
    <message id="卖空待买回数量">
        <source>卖空待买回数量</source>
        <translation>Short quantity still to buy back</translation>
    </message>
    <message id="融券最大可卖空数量(需清仓后才可沽空)">
        <source>融券最大可卖空数量(需清仓后才可沽空)</source>
        <translation>Maximum short-sale quantity (close the position before selling short)</translation>
    </message>
    <message id="可买">
        <source>可买</source>
        <translation>Buy</translation>
    </message>
    <message id="可卖">
        <source>可卖</source>
        <translation>Sell</translation>
    </message>
    <message id="平仓">
        <source>平仓</source>
        <translation>Close</translation>
    </message>
    <message id="全仓">
        <source>全仓</source>
        <translation>All</translation>
    </message>
    <message id="1/2仓">
        <source>1/2仓</source>
        <translation>1/2 position</translation>
    </message>
    <message id="1/3仓">
        <source>1/3仓</source>
        <translation>1/3 position</translation>
    </message>
    <message id="1/4仓">
        <source>1/4仓</source>
        <translation>1/4 position</translation>
    </message>
    <message id="股数">
        <source>股数</source>
        <translation>Shares</translation>
    </message>
    <message id="增加">
        <source>增加</source>
        <translation>Add</translation>
    </message>
    <message id="仅显示自定义">
        <source>仅显示自定义</source>
        <translation>Custom only</translation>
    </message>
    <message id="请设置自定义数量">
        <source>请设置自定义数量</source>
        <translation>Please set custom quantities</translation>
    </message>
</context>
</TS>

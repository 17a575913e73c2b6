<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="价格">
        <source>价格</source>
        <translation>價格</translation>
    </message>
    <message id="数量">
        <source>数量</source>
        <translation>數量</translation>
    </message>
    <message id="金额">
        <source>金额</source>
        <translation>金額</translation>
    </message>
    <message id="条件">
        <source>条件</source>
        <translation>條件</translation>
    </message>
    <message id="夜盘收盘前有效">
        <source>夜盘收盘前有效</source>
        <translation>夜盤收盤前有效</translation>
    </message>
    <message id="期权代码">
        <source>期权代码</source>
        <translation>期權代碼</translation>
    </message>
    <message id="期权类型">
        <source>期权类型</source>
        <translation>期權類型</translation>
    </message>
    <message id="看涨期权">
        <source>看涨期权</source>
        <translation>看漲期權</translation>
    </message>
    <message id="看跌期权">
        <source>看跌期权</source>
        <translation>看跌期權</translation>
    </message>
    <message id="张">
        <source>张</source>
        <translation>張</translation>
    </message>
    <message id="本单牛熊证正股价与收回价差值小于等于%1%,且最后交易日距离今日小于等于%2个自然日,请注意投资风险.">
        <source>本单牛熊证正股价与收回价差值小于等于%1%,且最后交易日距离今日小于等于%2个自然日,请注意投资风险.</source>
        <translation>本單牛熊證正股價與收回價差值小於等於%1%,且最後交易日距離今日小於等於%2個自然日,請注意投資風險.</translation>
    </message>
    <message id="本单牛熊证最后交易日距离今日小于等于%1个自然日,请注意投资风险.">
        <source>本单牛熊证最后交易日距离今日小于等于%1个自然日,请注意投资风险.</source>
        <translation>本單牛熊證最後交易日距離今日小於等於%1個自然日,請注意投資風險.</translation>
    </message>
    <message id="本单牛熊证正股价与收回价差值小于等于%1%,请注意投资风险.">
        <source>本单牛熊证正股价与收回价差值小于等于%1%,请注意投资风险.</source>
        <translation>本單牛熊證正股價與收回價差值小於等於%1%,請注意投資風險.</translation>
    </message>
    <message id="本单窝轮最后交易日距离今日小于等于%1个自然日,请注意投资风险.">
        <source>本单窝轮最后交易日距离今日小于等于%1个自然日,请注意投资风险.</source>
        <translation>本單窩輪最後交易日距離今日小於等於%1個自然日,請注意投資風險.</translation>
    </message>
    <message id="委托价格低于现价50个价位或高于现价5个价位,如下单,可能成为废单.">
        <source>委托价格低于现价50个价位或高于现价5个价位,如下单,可能成为废单.</source>
        <translation>委託價格低於現價50個價位或高於現價5個價位,如下單,可能成為廢單.</translation>
    </message>
    <message id="订单金额超出现金购买力,买入将使用到融资(参考金额:%1)">
        <source>订单金额超出现金购买力,买入将使用到融资(参考金额:%1)</source>
        <translation>訂單金額超出現金購買力,買入將使用到融資(參考金額:%1)</translation>
    </message>
    <message id="当前期权临近到期，价格波动较大，如到期未能行权或平仓导致损失，风险须由客户自行承担。">
        <source>当前期权临近到期，价格波动较大，如到期未能行权或平仓导致损失，风险须由客户自行承担。</source>
        <translation>當前期權臨近到期，價格波動較大，如到期未能行權或平倉導致損失，風險須由客戶自行承擔。</translation>
    </message>
    <message id="融券参考利率仅具有参考价值，有较少情况可能会随市场情况变化而变化，实际情况以结算为准。">
        <source>融券参考利率仅具有参考价值，有较少情况可能会随市场情况变化而变化，实际情况以结算为准。</source>
        <translation>融券參考利率僅具有參考價值，有較少情況可能會隨市場情況變化而變化，實際情況以結算為準。</translation>
    </message>
    <message id="沽空的委托价格不可低于卖一价，如下单，可能成为废单">
        <source>沽空的委托价格不可低于卖一价，如下单，可能成为废单</source>
        <translation>沽空的委託價格不可低於賣一價，如下單，可能成為廢單</translation>
    </message>
    <message id="用价格条件单&gt;">
        <source>用价格条件单&gt;</source>
        <translation>用價格條件單&gt;</translation>
    </message>
    <message id="下单确认">
        <source>下单确认</source>
        <translation>下單確認</translation>
    </message>
    <message id="提示:订单金额超出现金购买力,买入将使用到融资">
        <source>提示:订单金额超出现金购买力,买入将使用到融资</source>
        <translation>提示:訂單金額超出現金購買力,買入將使用到融資</translation>
    </message>
    <message id="以后不再提醒(关闭后可在交易设置重新开启)">
        <source>以后不再提醒(关闭后可在交易设置重新开启)</source>
        <translation>以後不再提醒(關閉後可在交易設置重新開啟)</translation>
    </message>
    <message id="提交订单确认可以有效避免错误提交，请谨慎选择">
        <source>提交订单确认可以有效避免错误提交，请谨慎选择</source>
        <translation>提交訂單確認可以有效避免錯誤提交，請謹慎選擇</translation>
    </message>
    <message id="确认改单">
        <source>确认改单</source>
        <translation>確認改單</translation>
    </message>
    <message id="改单确认">
        <source>改单确认</source>
        <translation>改單確認</translation>
    </message>
</context>
</TS>

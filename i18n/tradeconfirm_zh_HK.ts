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
    <message id="仓">
        <source>仓</source>
        <translation>倉</translation>
    </message>
    <message id="持仓">
        <source>持仓</source>
        <translation>持倉</translation>
    </message>
    <message id="现金">
        <source>现金</source>
        <translation>現金</translation>
    </message>
    <message id="融资">
        <source>融资</source>
        <translation>融資</translation>
    </message>
    <message id="融券">
        <source>融券</source>
        <translation>融券</translation>
    </message>
    <message id="最大可买">
        <source>最大可买</source>
        <translation>最大可買</translation>
    </message>
    <message id="最大可卖">
        <source>最大可卖</source>
        <translation>最大可賣</translation>
    </message>
    <message id="自定义">
        <source>自定义</source>
        <translation>自定義</translation>
    </message>
    <message id="已锁定">
        <source>已锁定</source>
        <translation>已鎖定</translation>
    </message>
    <message id="不锁定">
        <source>不锁定</source>
        <translation>不鎖定</translation>
    </message>
    <message id="仓位">
        <source>仓位</source>
        <translation>倉位</translation>
    </message>
    <message id="添加成功!">
        <source>添加成功!</source>
        <translation>添加成功!</translation>
    </message>
    <message id="分子不能为空！">
        <source>分子不能为空！</source>
        <translation>分子不能為空！</translation>
    </message>
    <message id="分母不能为空！">
        <source>分母不能为空！</source>
        <translation>分母不能為空！</translation>
    </message>
    <message id="分子不能大于分母！">
        <source>分子不能大于分母！</source>
        <translation>分子不能大於分母！</translation>
    </message>
    <message id="分子不能等于分母！">
        <source>分子不能等于分母！</source>
        <translation>分子不能等於分母！</translation>
    </message>
    <message id="数量不能为空！">
        <source>数量不能为空！</source>
        <translation>數量不能為空！</translation>
    </message>
    <message id="现金最大可买数量">
        <source>现金最大可买数量</source>
        <translation>現金最大可買數量</translation>
    </message>
    <message id="最大可卖数量,你的持仓数量">
        <source>最大可卖数量,你的持仓数量</source>
        <translation>最大可賣數量,你的持倉數量</translation>
    </message>
    <message id="最大可买数量,包括现金可买和融资可买">
        <source>最大可买数量,包括现金可买和融资可买</source>
        <translation>最大可買數量,包括現金可買和融資可買</translation>
    </message>
    <message id="卖空待买回数量">
        <source>卖空待买回数量</source>
        <translation>賣空待買回數量</translation>
    </message>
    <message id="融券最大可卖空数量(需清仓后才可沽空)">
        <source>融券最大可卖空数量(需清仓后才可沽空)</source>
        <translation>融券最大可賣空數量(需清倉後才可沽空)</translation>
    </message>
    <message id="可买">
        <source>可买</source>
        <translation>可買</translation>
    </message>
    <message id="可卖">
        <source>可卖</source>
        <translation>可賣</translation>
    </message>
    <message id="平仓">
        <source>平仓</source>
        <translation>平倉</translation>
    </message>
    <message id="全仓">
        <source>全仓</source>
        <translation>全倉</translation>
    </message>
    <message id="1/2仓">
        <source>1/2仓</source>
        <translation>1/2倉</translation>
    </message>
    <message id="1/3仓">
        <source>1/3仓</source>
        <translation>1/3倉</translation>
    </message>
    <message id="1/4仓">
        <source>1/4仓</source>
        <translation>1/4倉</translation>
    </message>
    <message id="股数">
        <source>股数</source>
        <translation>股數</translation>
    </message>
    <message id="增加">
        <source>增加</source>
        <translation>增加</translation>
    </message>
    <message id="仅显示自定义">
        <source>仅显示自定义</source>
        <translation>僅顯示自定義</translation>
    </message>
    <message id="请设置自定义数量">
        <source>请设置自定义数量</source>
        <translation>請設置自定義數量</translation>
    </message>
    <message id="若买入,会用到融资">
        <source>若买入,会用到融资</source>
        <translation>若買入,會用到融資</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="人民币">
        <source>人民币</source>
        <translation>人民幣</translation>
    </message>
    <message id="可取">
        <source>可取</source>
        <translation>可取</translation>
    </message>
    <message id="新加坡币">
        <source>新加坡币</source>
        <translation>新加坡幣</translation>
    </message>
    <message id="日元">
        <source>日元</source>
        <translation>日元</translation>
    </message>
    <message id="港币">
        <source>港币</source>
        <translation>港幣</translation>
    </message>
    <message id="美元">
        <source>美元</source>
        <translation>美元</translation>
    </message>
    <message id="部分持仓未折算">
        <source>部分持仓未折算</source>
        <translation>部分持倉未折算</translation>
    </message>
    <message id="了解更多">
        <source>了解更多</source>
        <translation>了解更多</translation>
    </message>
    <message id="交易提示">
        <source>交易提示</source>
        <translation>交易提示</translation>
    </message>
    <message id="今日盈亏">
        <source>今日盈亏</source>
        <translation>今日盈虧</translation>
    </message>
    <message id="做多时:为持仓可卖数量&#10;做空时:为可平仓数量">
        <source>做多时:为持仓可卖数量
做空时:为可平仓数量</source>
        <translation>做多時:為持倉可賣數量
做空時:為可平倉數量</translation>
    </message>
    <message id="全部卖出">
        <source>全部卖出</source>
        <translation>全部賣出</translation>
    </message>
    <message id="已收回,剩余价值为%@">
        <source>已收回,剩余价值为%@</source>
        <translation>已收回,剩餘價值為%@</translation>
    </message>
    <message id="当前持仓">
        <source>当前持仓</source>
        <translation>當前持倉</translation>
    </message>
    <message id="您持有的以下衍生品已到最后交易日&#10;&#10;%@&#10;请注意，期权合约只能在最后交易日之前（含当天）进行交易。若您不希望行权或被行权，请及时平仓。如需更多信息，请点击“了解更多”。">
        <source>您持有的以下衍生品已到最后交易日

%@
请注意，期权合约只能在最后交易日之前（含当天）进行交易。若您不希望行权或被行权，请及时平仓。如需更多信息，请点击“了解更多”。</source>
        <translation>您持有的以下衍生品已到最後交易日

%@
請注意，期權合約只能在最後交易日之前（含當天）進行交易。若您不希望行權或被行權，請及時平倉。如需更多資訊，請點擊「了解更多」。</translation>
    </message>
    <message id="您有以下股票被移出了沪深港通名单,不支持买入,但支持卖出">
        <source>您有以下股票被移出了沪深港通名单,不支持买入,但支持卖出</source>
        <translation>您有以下股票被移出了滬深港通名單,不支持買入,但支持賣出</translation>
    </message>
    <message id="您有以下衍生品即将到期">
        <source>您有以下衍生品即将到期</source>
        <translation>您有以下衍生品即將到期</translation>
    </message>
    <message id="持仓超过20只港股后，超过的股票采用延时15分钟行情">
        <source>持仓超过20只港股后，超过的股票采用延时15分钟行情</source>
        <translation>持倉超過20隻港股後，超過的股票採用延時15分鐘行情</translation>
    </message>
    <message id="支持融资买入">
        <source>支持融资买入</source>
        <translation>支持融資買入</translation>
    </message>
    <message id="最后交易日提醒">
        <source>最后交易日提醒</source>
        <translation>最後交易日提醒</translation>
    </message>
    <message id="期权到期后，购买力不足以行权的价内期权，将会被平仓或放弃行权。">
        <source>期权到期后，购买力不足以行权的价内期权，将会被平仓或放弃行权。</source>
        <translation>期權到期後，購買力不足以行權的價內期權，將會被平倉或放棄行權。</translation>
    </message>
    <message id="止盈止损">
        <source>止盈止损</source>
        <translation>止盈止損</translation>
    </message>
    <message id="满仓买入">
        <source>满仓买入</source>
        <translation>滿倉買入</translation>
    </message>
    <message id="窝轮到期前，如果需要行使购买股票的权利，请您联系在线客服；&#10; 如果无需行权，建议您在到期前卖出，到期后窝轮的价值将会降为0。">
        <source>窝轮到期前，如果需要行使购买股票的权利，请您联系在线客服；
 如果无需行权，建议您在到期前卖出，到期后窝轮的价值将会降为0。</source>
        <translation>窩輪到期前，如果需要行使購買股票的權利，請您聯繫在線客服；
 如果無需行權，建議您在到期前賣出，到期後窩輪的價值將會降為0。</translation>
    </message>
    <message id="衍生品到期提醒">
        <source>衍生品到期提醒</source>
        <translation>衍生品到期提醒</translation>
    </message>
    <message id="风险水平详情">
        <source>风险水平详情</source>
        <translation>風險水平詳情</translation>
    </message>
    <message id="持有数量">
        <source>持有数量</source>
        <translation>持有數量</translation>
    </message>
    <message id="可卖数量">
        <source>可卖数量</source>
        <translation>可賣數量</translation>
    </message>
    <message id="盈亏比例">
        <source>盈亏比例</source>
        <translation>盈虧比例</translation>
    </message>
    <message id="持仓占比">
        <source>持仓占比</source>
        <translation>持倉佔比</translation>
    </message>
    <message id="上日持仓">
        <source>上日持仓</source>
        <translation>上日持倉</translation>
    </message>
    <message id="今日买入">
        <source>今日买入</source>
        <translation>今日買入</translation>
    </message>
    <message id="今日卖出">
        <source>今日卖出</source>
        <translation>今日賣出</translation>
    </message>
    <message id="今日净仓">
        <source>今日净仓</source>
        <translation>今日淨倉</translation>
    </message>
    <message id="币种">
        <source>币种</source>
        <translation>幣種</translation>
    </message>
    <message id="合约值">
        <source>合约值</source>
        <translation>合約值</translation>
    </message>
    <message id="持仓盈亏">
        <source>持仓盈亏</source>
        <translation>持倉盈虧</translation>
    </message>
    <message id="安全1">
        <source>安全1</source>
        <translation>安全</translation>
    </message>
</context>
</TS>

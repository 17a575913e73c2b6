<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="人民币">
        <source>人民币</source>
        <translation>CNH</translation>
    </message>
    <message id="可取">
        <source>可取</source>
        <translation> withdrawable</translation>
    </message>
    <message id="新加坡币">
        <source>新加坡币</source>
        <translation>SGD</translation>
    </message>
    <message id="日元">
        <source>日元</source>
        <translation>JPY</translation>
    </message>
    <message id="港币">
        <source>港币</source>
        <translation>HKD</translation>
    </message>
    <message id="美元">
        <source>美元</source>
        <translation>USD</translation>
    </message>
    <message id="部分持仓未折算">
        <source>部分持仓未折算</source>
        <translation>Not all converted</translation>
    </message>
    <message id="了解更多">
        <source>了解更多</source>
        <translation>Learn more</translation>
    </message>
    <message id="交易提示">
        <source>交易提示</source>
        <translation>Trading notice</translation>
    </message>
    <message id="今日盈亏">
        <source>今日盈亏</source>
        <translation>Today's P/L</translation>
    </message>
    <message id="做多时:为持仓可卖数量&#10;做空时:为可平仓数量">
        <source>做多时:为持仓可卖数量
做空时:为可平仓数量</source>
        <translation>Long: the sellable quantity
Short: the quantity to close</translation>
    </message>
    <message id="全部卖出">
        <source>全部卖出</source>
        <translation>Sell all</translation>
    </message>
    <message id="已收回,剩余价值为%@">
        <source>已收回,剩余价值为%@</source>
        <translation>Called back, residual value %@</translation>
    </message>
    <message id="当前持仓">
        <source>当前持仓</source>
        <translation>Positions</translation>
    </message>
    <message id="您持有的以下衍生品已到最后交易日&#10;&#10;%@&#10;请注意，期权合约只能在最后交易日之前（含当天）进行交易。若您不希望行权或被行权，请及时平仓。如需更多信息，请点击“了解更多”。">
        <source>您持有的以下衍生品已到最后交易日

%@
请注意，期权合约只能在最后交易日之前（含当天）进行交易。若您不希望行权或被行权，请及时平仓。如需更多信息，请点击“了解更多”。</source>
        <translation>The following derivatives you hold have reached their last trading day

%@
Please note that option contracts can only be traded up to and including the last trading day. If you do not wish to exercise or be assigned, please close the position in time. For more information, click "Learn more".</translation>
    </message>
    <message id="您有以下股票被移出了沪深港通名单,不支持买入,但支持卖出">
        <source>您有以下股票被移出了沪深港通名单,不支持买入,但支持卖出</source>
        <translation>The following stocks were removed from the Stock Connect list: they can be sold but not bought</translation>
    </message>
    <message id="您有以下衍生品即将到期">
        <source>您有以下衍生品即将到期</source>
        <translation>The following derivatives are about to expire</translation>
    </message>
    <message id="持仓超过20只港股后，超过的股票采用延时15分钟行情">
        <source>持仓超过20只港股后，超过的股票采用延时15分钟行情</source>
        <translation>Beyond 20 Hong Kong holdings, the further stocks show quotes delayed by 15 minutes</translation>
    </message>
    <message id="支持融资买入">
        <source>支持融资买入</source>
        <translation>Margin financing supported</translation>
    </message>
    <message id="最后交易日提醒">
        <source>最后交易日提醒</source>
        <translation>Last trading day reminder</translation>
    </message>
    <message id="期权到期后，购买力不足以行权的价内期权，将会被平仓或放弃行权。">
        <source>期权到期后，购买力不足以行权的价内期权，将会被平仓或放弃行权。</source>
        <translation>After expiry, in-the-money options without the buying power to exercise will be closed out or not exercised.</translation>
    </message>
    <message id="止盈止损">
        <source>止盈止损</source>
        <translation>Take profit/stop loss</translation>
    </message>
    <message id="满仓买入">
        <source>满仓买入</source>
        <translation>Buy in full</translation>
    </message>
    <message id="窝轮到期前，如果需要行使购买股票的权利，请您联系在线客服；&#10; 如果无需行权，建议您在到期前卖出，到期后窝轮的价值将会降为0。">
        <source>窝轮到期前，如果需要行使购买股票的权利，请您联系在线客服；
 如果无需行权，建议您在到期前卖出，到期后窝轮的价值将会降为0。</source>
        <translation>Before a warrant expires, contact Online service if you want to exercise the right to buy the stock;
 otherwise consider selling it before expiry: after expiry the warrant's value falls to 0.</translation>
    </message>
    <message id="衍生品到期提醒">
        <source>衍生品到期提醒</source>
        <translation>Derivative expiry reminder</translation>
    </message>
    <message id="风险水平详情">
        <source>风险水平详情</source>
        <translation>Risk level details</translation>
    </message>
    <message id="持有数量">
        <source>持有数量</source>
        <translation>Quantity</translation>
    </message>
    <message id="可卖数量">
        <source>可卖数量</source>
        <translation>Sellable</translation>
    </message>
    <message id="盈亏比例">
        <source>盈亏比例</source>
        <translation>P/L %</translation>
    </message>
    <message id="持仓占比">
        <source>持仓占比</source>
        <translation>Position %</translation>
    </message>
    <message id="上日持仓">
        <source>上日持仓</source>
        <translation>Prev. position</translation>
    </message>
    <message id="今日买入">
        <source>今日买入</source>
        <translation>Bought today</translation>
    </message>
    <message id="今日卖出">
        <source>今日卖出</source>
        <translation>Sold today</translation>
    </message>
    <message id="今日净仓">
        <source>今日净仓</source>
        <translation>Net today</translation>
    </message>
    <message id="币种">
        <source>币种</source>
        <translation>Currency</translation>
    </message>
    <message id="合约值">
        <source>合约值</source>
        <translation>Contract value</translation>
    </message>
    <message id="持仓盈亏">
        <source>持仓盈亏</source>
        <translation>Position P/L</translation>
    </message>
    <message id="安全1">
        <source>安全1</source>
        <translation>Safe</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="&#x27;R&#x27; - 特定条件/价格交易，或报告交易">
        <source>&#x27;R&#x27; - 特定条件/价格交易，或报告交易</source>
        <translation>&#x27;R&#x27; - Special condition or price trade, or reported trade</translation>
    </message>
    <message id="&#x27;C1&#x27;:取消除最后报告或开盘报告以外的交易报告 ">
        <source>&#x27;C1&#x27;:取消除最后报告或开盘报告以外的交易报告 </source>
        <translation>&#x27;C1&#x27;: Cancels a trade report other than the last or opening report </translation>
    </message>
    <message id="&#x27;C2&#x27;:取消上次报告的交易">
        <source>&#x27;C2&#x27;:取消上次报告的交易</source>
        <translation>&#x27;C2&#x27;: Cancels the last reported trade</translation>
    </message>
    <message id="&#x27;C3&#x27;:取消当天第一笔交易">
        <source>&#x27;C3&#x27;:取消当天第一笔交易</source>
        <translation>&#x27;C3&#x27;: Cancels the day&#x27;s first trade</translation>
    </message>
    <message id="&#x27;C4&#x27;:该交易是当天针对该特定期权合约唯一报告的交易，现予以取消">
        <source>&#x27;C4&#x27;:该交易是当天针对该特定期权合约唯一报告的交易，现予以取消</source>
        <translation>&#x27;C4&#x27;: The only trade reported today for this option contract, now cancelled</translation>
    </message>
    <message id="&#x27;O1&#x27;:交易报告延迟且顺序错误">
        <source>&#x27;O1&#x27;:交易报告延迟且顺序错误</source>
        <translation>&#x27;O1&#x27;: Trade reported late and out of sequence</translation>
    </message>
    <message id="&#x27;O2&#x27;:开盘交易报告延迟且顺序错误">
        <source>&#x27;O2&#x27;:开盘交易报告延迟且顺序错误</source>
        <translation>&#x27;O2&#x27;: Opening trade reported late and out of sequence</translation>
    </message>
    <message id="&#x27;U1&#x27;:交易在正常交易时间之外执行">
        <source>&#x27;U1&#x27;:交易在正常交易时间之外执行</source>
        <translation>&#x27;U1&#x27;: Trade executed outside regular trading hours</translation>
    </message>
    <message id="&#x27;U2&#x27;:交易在正常交易时间之外执行">
        <source>&#x27;U2&#x27;:交易在正常交易时间之外执行</source>
        <translation>&#x27;U2&#x27;: Trade executed outside regular trading hours</translation>
    </message>
    <message id="注:点击“?”按钮查看更多">
        <source>注:点击“?”按钮查看更多</source>
        <translation>Note: click &quot;?&quot; for more</translation>
    </message>
    <message id="&#x27;　&#x27; : 自动对盘">
        <source>&#x27;　&#x27; : 自动对盘</source>
        <translation>&#x27;　&#x27; : Automatch</translation>
    </message>
    <message id="&#x27;Ａ&#x27; : 收购">
        <source>&#x27;Ａ&#x27; : 收购</source>
        <translation>&#x27;Ａ&#x27; : Acquisition</translation>
    </message>
    <message id="&#x27;Ｂ&#x27; : 批量交易">
        <source>&#x27;Ｂ&#x27; : 批量交易</source>
        <translation>&#x27;Ｂ&#x27; : Bunched trade</translation>
    </message>
    <message id="&#x27;Ｃ&#x27; : 现金交易">
        <source>&#x27;Ｃ&#x27; : 现金交易</source>
        <translation>&#x27;Ｃ&#x27; : Cash trade</translation>
    </message>
    <message id="&#x27;Ｄ&#x27; : 分销">
        <source>&#x27;Ｄ&#x27; : 分销</source>
        <translation>&#x27;Ｄ&#x27; : Distribution</translation>
    </message>
    <message id="&#x27;Ｆ&#x27; : 跨市场交易">
        <source>&#x27;Ｆ&#x27; : 跨市场交易</source>
        <translation>&#x27;Ｆ&#x27; : Intermarket sweep</translation>
    </message>
    <message id="&#x27;Ｇ&#x27; : 批量卖出">
        <source>&#x27;Ｇ&#x27; : 批量卖出</source>
        <translation>&#x27;Ｇ&#x27; : Bunched sold trade</translation>
    </message>
    <message id="&#x27;Ｈ&#x27; : 离价交易">
        <source>&#x27;Ｈ&#x27; : 离价交易</source>
        <translation>&#x27;Ｈ&#x27; : Price variation trade</translation>
    </message>
    <message id="&#x27;Ｉ&#x27; : 碎股交易">
        <source>&#x27;Ｉ&#x27; : 碎股交易</source>
        <translation>&#x27;Ｉ&#x27; : Odd lot trade</translation>
    </message>
    <message id="&#x27;Ｋ&#x27; : 第127条交易（纽交所规则）或第155条交易">
        <source>&#x27;Ｋ&#x27; : 第127条交易（纽交所规则）或第155条交易</source>
        <translation>&#x27;Ｋ&#x27; : Rule 127 (exchange rules) or Rule 155 trade</translation>
    </message>
    <message id="&#x27;Ｌ&#x27; : 延迟交易">
        <source>&#x27;Ｌ&#x27; : 延迟交易</source>
        <translation>&#x27;Ｌ&#x27; : Sold last</translation>
    </message>
    <message id="注：点击“?”按钮查看更多">
        <source>注：点击“?”按钮查看更多</source>
        <translation>Note: click &quot;?&quot; for more</translation>
    </message>
    <message id="&#x27;↑&#x27; - 外盘,以卖一或更高的价格主动买入股票">
        <source>&#x27;↑&#x27; - 外盘,以卖一或更高的价格主动买入股票</source>
        <translation>&#x27;↑&#x27; - Active buy, at the best ask or higher</translation>
    </message>
    <message id="&#x27;↓&#x27; - 内盘,以买一或更低的价格主动卖出股票">
        <source>&#x27;↓&#x27; - 内盘,以买一或更低的价格主动卖出股票</source>
        <translation>&#x27;↓&#x27; - Active sell, at the best bid or lower</translation>
    </message>
    <message id="&#x27;‒&#x27; - 中性盘,以买一价与卖一价撮合成交">
        <source>&#x27;‒&#x27; - 中性盘,以买一价与卖一价撮合成交</source>
        <translation>&#x27;‒&#x27; - Neutral, matched between the best bid and ask</translation>
    </message>
    <message id="&#x27;Ｐ&#x27; : 开市前成交盘">
        <source>&#x27;Ｐ&#x27; : 开市前成交盘</source>
        <translation>&#x27;Ｐ&#x27; : Pre-opening trade</translation>
    </message>
    <message id="&#x27;Ｍ&#x27; : 非自动对盘">
        <source>&#x27;Ｍ&#x27; : 非自动对盘</source>
        <translation>&#x27;Ｍ&#x27; : Non-automatch</translation>
    </message>
    <message id="&#x27;Ｙ&#x27; : 同一证券商自动对盘">
        <source>&#x27;Ｙ&#x27; : 同一证券商自动对盘</source>
        <translation>&#x27;Ｙ&#x27; : Automatch within one broker</translation>
    </message>
    <message id="&#x27;Ｘ&#x27; : 同一证券商非自动对盘">
        <source>&#x27;Ｘ&#x27; : 同一证券商非自动对盘</source>
        <translation>&#x27;Ｘ&#x27; : Non-automatch within one broker</translation>
    </message>
    <message id="&#x27;Ｄ&#x27; : 碎股交易">
        <source>&#x27;Ｄ&#x27; : 碎股交易</source>
        <translation>&#x27;Ｄ&#x27; : Odd lot trade</translation>
    </message>
    <message id="&#x27;Ｕ&#x27; : 竞价交易">
        <source>&#x27;Ｕ&#x27; : 竞价交易</source>
        <translation>&#x27;Ｕ&#x27; : Auction trade</translation>
    </message>
    <message id="&#x27;＊&#x27; : 交易的一方不是香港交易所的成员，属于场外交易">
        <source>&#x27;＊&#x27; : 交易的一方不是香港交易所的成员，属于场外交易</source>
        <translation>&#x27;＊&#x27; : One side is not an exchange participant: an off-exchange trade</translation>
    </message>
    <message id="&#x27; ↑ &#x27; : 主动买入（外盘），即以卖一价或更高的价格成交股票">
        <source>&#x27; ↑ &#x27; : 主动买入（外盘），即以卖一价或更高的价格成交股票</source>
        <translation>&#x27; ↑ &#x27; : Active buy, traded at the best ask or higher</translation>
    </message>
    <message id="&#x27; ↓ &#x27; : 主动卖出（内盘），即以买一价或更低的价格成交股票">
        <source>&#x27; ↓ &#x27; : 主动卖出（内盘），即以买一价或更低的价格成交股票</source>
        <translation>&#x27; ↓ &#x27; : Active sell, traded at the best bid or lower</translation>
    </message>
    <message id="&#x27; ◆ &#x27; : 中性盘，即以买一价与卖一价之间的价格撮合成交">
        <source>&#x27; ◆ &#x27; : 中性盘，即以买一价与卖一价之间的价格撮合成交</source>
        <translation>&#x27; ◆ &#x27; : Neutral, matched between the best bid and ask</translation>
    </message>
    <message id="分时成交">
        <source>分时成交</source>
        <translation>Trades</translation>
    </message>
    <message id="夜盘逐笔">
        <source>夜盘逐笔</source>
        <translation>Overnight ticks</translation>
    </message>
    <message id="盘前逐笔">
        <source>盘前逐笔</source>
        <translation>Pre-market ticks</translation>
    </message>
    <message id="盘后逐笔">
        <source>盘后逐笔</source>
        <translation>After-hours ticks</translation>
    </message>
    <message id="盘中逐笔">
        <source>盘中逐笔</source>
        <translation>Ticks</translation>
    </message>
    <message id="逐笔交易">
        <source>逐笔交易</source>
        <translation>Ticks</translation>
    </message>
    <message id="成交统计">
        <source>成交统计</source>
        <translation>Trade statistics</translation>
    </message>
    <message id="更多逐笔明细">
        <source>更多逐笔明细</source>
        <translation>More tick details</translation>
    </message>
    <message id="成交高亮按成交额≥">
        <source>成交高亮按成交额≥</source>
        <translation>Highlight trades with amount ≥</translation>
    </message>
    <message id="成交高亮按成交量≥">
        <source>成交高亮按成交量≥</source>
        <translation>Highlight trades with volume ≥</translation>
    </message>
    <message id="成交高亮按成交量≥10倍近1个月的平均每笔成交量">
        <source>成交高亮按成交量≥10倍近1个月的平均每笔成交量</source>
        <translation>Highlight trades of at least 10 times the average trade size of the last month</translation>
    </message>
    <message id="成交高亮按成交量≥10倍近3个交易日的平均每笔成交量">
        <source>成交高亮按成交量≥10倍近3个交易日的平均每笔成交量</source>
        <translation>Highlight trades of at least 10 times the average trade size of the last 3 trading days</translation>
    </message>
    <message id="请输入1-1000000之间的有效整数">
        <source>请输入1-1000000之间的有效整数</source>
        <translation>Enter a whole number from 1 to 1000000</translation>
    </message>
    <message id="请输入1000-10000000之间的有效整数">
        <source>请输入1000-10000000之间的有效整数</source>
        <translation>Enter a whole number from 1000 to 10000000</translation>
    </message>
    <message id="逐笔成交设置">
        <source>逐笔成交设置</source>
        <translation>Tick settings</translation>
    </message>
</context>
</TS>

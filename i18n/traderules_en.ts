<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="未报">
        <source>未报</source>
        <translation>Not sent</translation>
    </message>
    <message id="待报">
        <source>待报</source>
        <translation>Pending</translation>
    </message>
    <message id="已报">
        <source>已报</source>
        <translation>Sent</translation>
    </message>
    <message id="已报待撤">
        <source>已报待撤</source>
        <translation>Sent, cancel pending</translation>
    </message>
    <message id="部成待撤">
        <source>部成待撤</source>
        <translation>Partly filled, cancel pending</translation>
    </message>
    <message id="部分撤销">
        <source>部分撤销</source>
        <translation>Partly cancelled</translation>
    </message>
    <message id="已撤销">
        <source>已撤销</source>
        <translation>Cancelled</translation>
    </message>
    <message id="部分成交">
        <source>部分成交</source>
        <translation>Partly filled</translation>
    </message>
    <message id="已成交">
        <source>已成交</source>
        <translation>Filled</translation>
    </message>
    <message id="废单">
        <source>废单</source>
        <translation>Rejected</translation>
    </message>
    <message id="已报待改">
        <source>已报待改</source>
        <translation>Sent, amendment pending</translation>
    </message>
    <message id="正报">
        <source>正报</source>
        <translation>Sending</translation>
    </message>
    <message id="撤废">
        <source>撤废</source>
        <translation>Cancel rejected</translation>
    </message>
    <message id="部成待改">
        <source>部成待改</source>
        <translation>Partly filled, amendment pending</translation>
    </message>
    <message id="Reject">
        <source>Reject</source>
        <translation>Rejected</translation>
    </message>
    <message id="已撤">
        <source>已撤</source>
        <translation>Withdrawn</translation>
    </message>
    <message id="待审核">
        <source>待审核</source>
        <translation>Under review</translation>
    </message>
    <message id="审核失败">
        <source>审核失败</source>
        <translation>Review failed</translation>
    </message>
    <message id="待确认">
        <source>待确认</source>
        <translation>To be confirmed</translation>
    </message>
    <message id="预成交">
        <source>预成交</source>
        <translation>Provisionally filled</translation>
    </message>
    <message id="今日有效1">
        <source>今日有效1</source>
        <translation>Day</translation>
    </message>
    <message id="成交并取消1">
        <source>成交并取消1</source>
        <translation>Fill and kill</translation>
    </message>
    <message id="全额或取消1">
        <source>全额或取消1</source>
        <translation>Fill or kill</translation>
    </message>
    <message id="到期日有效1">
        <source>到期日有效1</source>
        <translation>Good till expiry</translation>
    </message>
    <message id="条件单">
        <source>条件单</source>
        <translation>Conditional order</translation>
    </message>
    <message id="竞价限价单">
        <source>竞价限价单</source>
        <translation>At-auction limit order</translation>
    </message>
    <message id="竞价单">
        <source>竞价单</source>
        <translation>At-auction order</translation>
    </message>
    <message id="增强限价单">
        <source>增强限价单</source>
        <translation>Enhanced limit order</translation>
    </message>
    <message id="限价单">
        <source>限价单</source>
        <translation>Limit order</translation>
    </message>
    <message id="特别限价单">
        <source>特别限价单</source>
        <translation>Special limit order</translation>
    </message>
    <message id="市价单">
        <source>市价单</source>
        <translation>Market order</translation>
    </message>
    <message id="暗盘限价单">
        <source>暗盘限价单</source>
        <translation>Grey-market limit order</translation>
    </message>
    <message id="碎股限价单">
        <source>碎股限价单</source>
        <translation>Odd-lot limit order</translation>
    </message>
    <message id="最新价">
        <source>最新价</source>
        <translation>Last price</translation>
    </message>
    <message id="买一价">
        <source>买一价</source>
        <translation>Bid 1</translation>
    </message>
    <message id="卖一价">
        <source>卖一价</source>
        <translation>Ask 1</translation>
    </message>
    <message id="买十价">
        <source>买十价</source>
        <translation>Bid 10</translation>
    </message>
    <message id="买五价">
        <source>买五价</source>
        <translation>Bid 5</translation>
    </message>
    <message id="卖十价">
        <source>卖十价</source>
        <translation>Ask 10</translation>
    </message>
    <message id="卖五价">
        <source>卖五价</source>
        <translation>Ask 5</translation>
    </message>
    <message id="更多市价单说明">
        <source>更多市价单说明</source>
        <translation>More about market orders</translation>
    </message>
    <message id="1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。&#10;2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。&#10;3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。&#10;4、美股市价单仅会在美股盘中交易时段（美东时间9:30～16:00）正式提交到交易所，其他时段将暂存在证卷公司交易系统内，显示为未报状态。&#10;更多市价单说明">
        <source>1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。
2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。
3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。
4、美股市价单仅会在美股盘中交易时段（美东时间9:30～16:00）正式提交到交易所，其他时段将暂存在证卷公司交易系统内，显示为未报状态。
更多市价单说明</source>
        <translation>1. You are trading with a market order. The execution price of a market order may differ from the price you expected when placing it; your order may be filled at any price.
2. A market order may be split into several orders, each of which may be filled at a different price.
3. When liquidity is poor or there are no orders in the book, a market order may not be filled and may be cancelled; please keep an eye on the order status after placing it.
4. US market orders are submitted to the exchange only during regular US trading hours (9:30-16:00 US Eastern); at other times they are held in the broker's trading system and shown as not sent.
More about market orders</translation>
    </message>
    <message id="1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。&#10;2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。&#10;3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。&#10;4、期货市价单仅在对应合约的交易时段提交到交易所，其他时段将暂存在证卷公司交易系统内，显示为未报状态。&#10;更多市价单说明">
        <source>1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。
2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。
3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。
4、期货市价单仅在对应合约的交易时段提交到交易所，其他时段将暂存在证卷公司交易系统内，显示为未报状态。
更多市价单说明</source>
        <translation>1. You are trading with a market order. The execution price of a market order may differ from the price you expected when placing it; your order may be filled at any price.
2. A market order may be split into several orders, each of which may be filled at a different price.
3. When liquidity is poor or there are no orders in the book, a market order may not be filled and may be cancelled; please keep an eye on the order status after placing it.
4. Futures market orders are submitted to the exchange only during the trading hours of the contract; at other times they are held in the broker's trading system and shown as not sent.
More about market orders</translation>
    </message>
    <message id="1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。&#10;2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。&#10;3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。&#10;4、港股市价单仅能在持续交易时段（9:30~12:00；13:00~16:00）下单。&#10;更多市价单说明">
        <source>1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。
2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。
3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。
4、港股市价单仅能在持续交易时段（9:30~12:00；13:00~16:00）下单。
更多市价单说明</source>
        <translation>1. You are trading with a market order. The execution price of a market order may differ from the price you expected when placing it; your order may be filled at any price.
2. A market order may be split into several orders, each of which may be filled at a different price.
3. When liquidity is poor or there are no orders in the book, a market order may not be filled and may be cancelled; please keep an eye on the order status after placing it.
4. Hong Kong market orders can only be placed during the continuous trading session (9:30-12:00; 13:00-16:00).
More about market orders</translation>
    </message>
    <message id="市价单提醒">
        <source>市价单提醒</source>
        <translation>Market order reminder</translation>
    </message>
    <message id="价格已达到触发条件,盘中可能立即触发,是否继续设置?">
        <source>价格已达到触发条件,盘中可能立即触发,是否继续设置?</source>
        <translation>The price has reached the trigger condition and may trigger at once during trading. Continue?</translation>
    </message>
    <message id="上涨触发价小于最新价，盘中可能立即触发，是否继续设置？">
        <source>上涨触发价小于最新价，盘中可能立即触发，是否继续设置？</source>
        <translation>The rise trigger price is below the last price and may trigger at once during trading. Continue?</translation>
    </message>
    <message id="下跌触发价大于最新价，盘中可能立即触发，是否继续设置？">
        <source>下跌触发价大于最新价，盘中可能立即触发，是否继续设置？</source>
        <translation>The fall trigger price is above the last price and may trigger at once during trading. Continue?</translation>
    </message>
    <message id="当前可卖数量不足,条件单触发后可能会形成空仓或下单失败,是否继续.">
        <source>当前可卖数量不足,条件单触发后可能会形成空仓或下单失败,是否继续.</source>
        <translation>Not enough quantity to sell; once triggered the order may open a short position or fail. Continue?</translation>
    </message>
    <message id="当前可卖数量不足，继续操作可能导致条件单触发后下单失败">
        <source>当前可卖数量不足，继续操作可能导致条件单触发后下单失败</source>
        <translation>Not enough quantity to sell; the order may fail once the condition triggers.</translation>
    </message>
    <message id="当前可平仓数量不足,条件单触发后可能会形成多仓或下单失败,是否继续.">
        <source>当前可平仓数量不足,条件单触发后可能会形成多仓或下单失败,是否继续.</source>
        <translation>Not enough quantity to close; once triggered the order may open a long position or fail. Continue?</translation>
    </message>
    <message id="当前资金不足，继续操作可能导致条件单触发后下单失败">
        <source>当前资金不足，继续操作可能导致条件单触发后下单失败</source>
        <translation>Not enough funds; the order may fail once the condition triggers.</translation>
    </message>
    <message id="当前现金可买不足，继续操作可能导致条件单触发后使用到融资">
        <source>当前现金可买不足，继续操作可能导致条件单触发后使用到融资</source>
        <translation>Not enough cash buying power; the order may use margin financing once the condition triggers.</translation>
    </message>
    <message id="当前可平仓数量不足，继续操作可能导致条件单触发后下单失败">
        <source>当前可平仓数量不足，继续操作可能导致条件单触发后下单失败</source>
        <translation>Not enough quantity to close; the order may fail once the condition triggers.</translation>
    </message>
    <message id="当前可沽空数量不足，继续操作可能导致条件单触发后下单失败">
        <source>当前可沽空数量不足，继续操作可能导致条件单触发后下单失败</source>
        <translation>Not enough quantity to short; the order may fail once the condition triggers.</translation>
    </message>
    <message id="委托价格高于触发价4个价位或低于触发价49个价位，若继续，暗盘时段触发下单，可能成为废单">
        <source>委托价格高于触发价4个价位或低于触发价49个价位，若继续，暗盘时段触发下单，可能成为废单</source>
        <translation>The order price is more than 4 ticks above or 49 ticks below the trigger price; if triggered in the grey market it may be rejected.</translation>
    </message>
    <message id="委托价格高于触发价49个价位或低于触发价4个价位，若继续，暗盘时段触发下单，可能成为废单">
        <source>委托价格高于触发价49个价位或低于触发价4个价位，若继续，暗盘时段触发下单，可能成为废单</source>
        <translation>The order price is more than 49 ticks above or 4 ticks below the trigger price; if triggered in the grey market it may be rejected.</translation>
    </message>
    <message id="委托价格高于触发价9个价位或低于触发价24个价位，若继续，触发下单后，可能成为废单">
        <source>委托价格高于触发价9个价位或低于触发价24个价位，若继续，触发下单后，可能成为废单</source>
        <translation>The order price is more than 9 ticks above or 24 ticks below the trigger price; once triggered it may be rejected.</translation>
    </message>
    <message id="委托价格高于触发价24个价位或低于触发价9个价位，若继续，触发下单后，可能成为废单">
        <source>委托价格高于触发价24个价位或低于触发价9个价位，若继续，触发下单后，可能成为废单</source>
        <translation>The order price is more than 24 ticks above or 9 ticks below the trigger price; once triggered it may be rejected.</translation>
    </message>
    <message id="现价大于等于上涨触发价格，提交可能会立即触发，请检查您的基准价、触发价差/百分比是否正确。">
        <source>现价大于等于上涨触发价格，提交可能会立即触发，请检查您的基准价、触发价差/百分比是否正确。</source>
        <translation>The current price is at or above the rise trigger price and may trigger at once; please check the base price and the trigger spread or percentage.</translation>
    </message>
    <message id="现价小于等于下跌触发价格，提交可能会立即触发，请检查您的基准价、触发价差/百分比是否正确。">
        <source>现价小于等于下跌触发价格，提交可能会立即触发，请检查您的基准价、触发价差/百分比是否正确。</source>
        <translation>The current price is at or below the fall trigger price and may trigger at once; please check the base price and the trigger spread or percentage.</translation>
    </message>
    <message id="当前时间距时间条件不足5分钟,满足后可能触发,是否继续设置?">
        <source>当前时间距时间条件不足5分钟,满足后可能触发,是否继续设置?</source>
        <translation>The time condition is less than 5 minutes away and may trigger once met. Continue?</translation>
    </message>
    <message id="价格已达到触发条件,盘中可能立即触发且当前时间距时间条件不足5分钟,满足后可能触发,是否继续设置?">
        <source>价格已达到触发条件,盘中可能立即触发且当前时间距时间条件不足5分钟,满足后可能触发,是否继续设置?</source>
        <translation>The price has reached the trigger condition and the time condition is less than 5 minutes away; the order may trigger at once. Continue?</translation>
    </message>
    <message id="指定价">
        <source>指定价</source>
        <translation>Specified price</translation>
    </message>
    <message id="跟现价">
        <source>跟现价</source>
        <translation>Follow last price</translation>
    </message>
    <message id="中间价">
        <source>中间价</source>
        <translation>Mid price</translation>
    </message>
    <message id="跟买一">
        <source>跟买一</source>
        <translation>Follow bid 1</translation>
    </message>
    <message id="跟卖一">
        <source>跟卖一</source>
        <translation>Follow ask 1</translation>
    </message>
    <message id="继续">
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message id="新股上市第一天开盘价格波动较大，市价单可能会以极端的价格成交，从而可能会造成较大亏损，请选择是否要继续下单">
        <source>新股上市第一天开盘价格波动较大，市价单可能会以极端的价格成交，从而可能会造成较大亏损，请选择是否要继续下单</source>
        <translation>Prices of a new listing swing widely at its first opening; a market order may be filled at an extreme price and cause a large loss. Do you want to place the order?</translation>
    </message>
    <message id="市价单风险提示">
        <source>市价单风险提示</source>
        <translation>Market order risk warning</translation>
    </message>
    <message id="虚拟资产ETF属复杂产品，为帮助您快速了解相关知识和投资风险，请您完成虚拟资产知识测评，期待您顺利通过！">
        <source>虚拟资产ETF属复杂产品，为帮助您快速了解相关知识和投资风险，请您完成虚拟资产知识测评，期待您顺利通过！</source>
        <translation>Virtual-asset ETFs are complex products. To help you understand them and their risks, please complete the virtual-asset knowledge assessment. We wish you success!</translation>
    </message>
    <message id="应证监会最新要求，交易衍生品需要先评估您对衍生品性质、应用及主要风险的认识。">
        <source>应证监会最新要求，交易衍生品需要先评估您对衍生品性质、应用及主要风险的认识。</source>
        <translation>As the Securities and Futures Commission now requires, your understanding of the nature, use and main risks of derivatives must be assessed before you trade them.</translation>
    </message>
    <message id="去测评">
        <source>去测评</source>
        <translation>Take the assessment</translation>
    </message>
    <message id="去评估">
        <source>去评估</source>
        <translation>Start the assessment</translation>
    </message>
</context>
</TS>

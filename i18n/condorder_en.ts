<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="(允许暗盘)">
        <source>(允许暗盘)</source>
        <translation>(grey market allowed)</translation>
    </message>
    <message id="(暗盘)">
        <source>(暗盘)</source>
        <translation>(grey)</translation>
    </message>
    <message id="且">
        <source>且</source>
        <translation>and</translation>
    </message>
    <message id="价格条件单">
        <source>价格条件单</source>
        <translation>price condition order</translation>
    </message>
    <message id="低于">
        <source>低于</source>
        <translation>below </translation>
    </message>
    <message id="关联条件单">
        <source>关联条件单</source>
        <translation>associated condition order</translation>
    </message>
    <message id="到达时间过期或超出限制。">
        <source>到达时间过期或超出限制。</source>
        <translation>The trigger time has passed or is out of range.</translation>
    </message>
    <message id="原因">
        <source>原因</source>
        <translation>reason</translation>
    </message>
    <message id="参考止损价:">
        <source>参考止损价:</source>
        <translation>Reference stop price:</translation>
    </message>
    <message id="参考触发价:">
        <source>参考触发价:</source>
        <translation>Reference trigger price:</translation>
    </message>
    <message id="反弹买入条件单">
        <source>反弹买入条件单</source>
        <translation>rebound buy condition order</translation>
    </message>
    <message id="反弹超过">
        <source>反弹超过</source>
        <translation>rebounds by more than</translation>
    </message>
    <message id="发生了除权行为,委托的条件单已自动作废.">
        <source>发生了除权行为,委托的条件单已自动作废.</source>
        <translation> went ex-rights; the condition order was voided.</translation>
    </message>
    <message id="发生了除权行为,委托的网格条件单已自动作废.">
        <source>发生了除权行为,委托的网格条件单已自动作废.</source>
        <translation> went ex-rights; the grid condition order was voided.</translation>
    </message>
    <message id="后">
        <source>后</source>
        <translation>then</translation>
    </message>
    <message id="回落超过">
        <source>回落超过</source>
        <translation>falls back by more than</translation>
    </message>
    <message id="基准价">
        <source>基准价</source>
        <translation>base price</translation>
    </message>
    <message id="如有需要,请及时新建条件单.">
        <source>如有需要,请及时新建条件单.</source>
        <translation> Create a new condition order if needed.</translation>
    </message>
    <message id="如有需要,请重新设置.">
        <source>如有需要,请重新设置.</source>
        <translation> Set it up again if needed.</translation>
    </message>
    <message id="已过期">
        <source>已过期</source>
        <translation>expired</translation>
    </message>
    <message id="市场的网格条件单均已解除休眠.">
        <source>市场的网格条件单均已解除休眠.</source>
        <translation>: all grid condition orders of the market woke up.</translation>
    </message>
    <message id="当前价">
        <source>当前价</source>
        <translation>the current price </translation>
    </message>
    <message id="当前最低点已经满足激活条件且触发条件也已达到，提交订单后会立即触发，是否提交订单？">
        <source>当前最低点已经满足激活条件且触发条件也已达到，提交订单后会立即触发，是否提交订单？</source>
        <translation>The current low already meets the activation and the trigger; the order will trigger at once. Submit it?</translation>
    </message>
    <message id="当前最高点已经满足激活条件且触发条件也已达到，提交订单后会立即触发，是否提交订单？">
        <source>当前最高点已经满足激活条件且触发条件也已达到，提交订单后会立即触发，是否提交订单？</source>
        <translation>The current high already meets the activation and the trigger; the order will trigger at once. Submit it?</translation>
    </message>
    <message id="或">
        <source>或</source>
        <translation>or</translation>
    </message>
    <message id="持仓不足,委托的止盈止损条件单已自动作废.">
        <source>持仓不足,委托的止盈止损条件单已自动作废.</source>
        <translation>insufficient position; the take-profit/stop-loss condition order was voided.</translation>
    </message>
    <message id="持仓不足,委托的跟踪止损条件单已自动作废.">
        <source>持仓不足,委托的跟踪止损条件单已自动作废.</source>
        <translation>insufficient position; the trailing stop condition order was voided.</translation>
    </message>
    <message id="日">
        <source>日</source>
        <translation>d</translation>
    </message>
    <message id="时间到达">
        <source>时间到达</source>
        <translation>Time reaches</translation>
    </message>
    <message id="时间条件单">
        <source>时间条件单</source>
        <translation>time condition order</translation>
    </message>
    <message id="最低点">
        <source>最低点</source>
        <translation>Low</translation>
    </message>
    <message id="最高点">
        <source>最高点</source>
        <translation>High</translation>
    </message>
    <message id="有效日期已经过期，请选择下一日或更长的日期！">
        <source>有效日期已经过期，请选择下一日或更长的日期！</source>
        <translation>The validity date has expired; choose the next day or a later one!</translation>
    </message>
    <message id="条件单失效提醒">
        <source>条件单失效提醒</source>
        <translation>Condition order voided</translation>
    </message>
    <message id="条件单触发提醒">
        <source>条件单触发提醒</source>
        <translation>Condition order triggered</translation>
    </message>
    <message id="条件单过期提醒">
        <source>条件单过期提醒</source>
        <translation>Condition order expired</translation>
    </message>
    <message id="止损委托价格">
        <source>止损委托价格</source>
        <translation>stop-loss order price</translation>
    </message>
    <message id="止盈委托价格">
        <source>止盈委托价格</source>
        <translation>take-profit order price</translation>
    </message>
    <message id="止盈止损条件单">
        <source>止盈止损条件单</source>
        <translation>take-profit/stop-loss condition order</translation>
    </message>
    <message id="涨至">
        <source>涨至</source>
        <translation>rises to</translation>
    </message>
    <message id="的价格">
        <source>的价格</source>
        <translation>price</translation>
    </message>
    <message id="的合约已到期,委托的条件单已自动作废.">
        <source>的合约已到期,委托的条件单已自动作废.</source>
        <translation>: the contract expired; the condition order was voided.</translation>
    </message>
    <message id="的网格条件单解除休眠.">
        <source>的网格条件单解除休眠.</source>
        <translation>grid condition order woke up.</translation>
    </message>
    <message id="的网格条件单进入休眠,原因:">
        <source>的网格条件单进入休眠,原因:</source>
        <translation>grid condition order went to sleep, reason:</translation>
    </message>
    <message id="的跟踪股票发生了除权行为,委托的条件单已自动作废.">
        <source>的跟踪股票发生了除权行为,委托的条件单已自动作废.</source>
        <translation>tracked security went ex-rights; the condition order was voided.</translation>
    </message>
    <message id="盈利">
        <source>盈利</source>
        <translation>profit </translation>
    </message>
    <message id="盘前价">
        <source>盘前价</source>
        <translation>the pre-market price </translation>
    </message>
    <message id="盘后价">
        <source>盘后价</source>
        <translation>the after-hours price </translation>
    </message>
    <message id="网格条件单">
        <source>网格条件单</source>
        <translation>grid condition order</translation>
    </message>
    <message id="触发">
        <source>触发</source>
        <translation>triggered</translation>
    </message>
    <message id="触发价">
        <source>触发价</source>
        <translation>Trigger price </translation>
    </message>
    <message id="超过">
        <source>超过</source>
        <translation>by more than</translation>
    </message>
    <message id="跌至">
        <source>跌至</source>
        <translation>falls to</translation>
    </message>
    <message id="距基准价上涨">
        <source>距基准价上涨</source>
        <translation>Up from the base price</translation>
    </message>
    <message id="距基准价下跌">
        <source>距基准价下跌</source>
        <translation>Down from the base price</translation>
    </message>
    <message id="跟踪止损条件单">
        <source>跟踪止损条件单</source>
        <translation>trailing stop condition order</translation>
    </message>
    <message id="跟踪的期货合约已到期,委托的条件单已自动作废.">
        <source>跟踪的期货合约已到期,委托的条件单已自动作废.</source>
        <translation>tracked futures contract expired; the condition order was voided.</translation>
    </message>
    <message id="预计">
        <source>预计</source>
        <translation>estimated</translation>
    </message>
    <message id="高于">
        <source>高于</source>
        <translation>above </translation>
    </message>
    <message id="上涨触发价小于等于最新价，盘中有可能会立马触发！">
        <source>上涨触发价小于等于最新价，盘中有可能会立马触发！</source>
        <translation>The rise trigger price is at or below the latest price; the order may trigger at once during the session!</translation>
    </message>
    <message id="下跌触发价大于等于最新价，盘中有可能会立马触发！">
        <source>下跌触发价大于等于最新价，盘中有可能会立马触发！</source>
        <translation>The fall trigger price is at or above the latest price; the order may trigger at once during the session!</translation>
    </message>
    <message id="待现价更新">
        <source>待现价更新</source>
        <translation>Awaiting the latest price</translation>
    </message>
    <message id="提交后开始跟踪">
        <source>提交后开始跟踪</source>
        <translation>Tracking starts after submission</translation>
    </message>
    <message id="无法获取最新行情，订单未发送，请稍后重试">
        <source>无法获取最新行情，订单未发送，请稍后重试</source>
        <translation>The latest quote could not be fetched; the order was not sent. Please try again later.</translation>
    </message>
    <message id="条件单提交结果未知，请稍后在条件单列表中确认">
        <source>条件单提交结果未知，请稍后在条件单列表中确认</source>
        <translation>The outcome of the condition order is unknown; please check the condition-order list shortly.</translation>
    </message>
    <message id="止损价格不能为0！">
        <source>止损价格不能为0！</source>
        <translation>The stop-loss price cannot be 0!</translation>
    </message>
    <message id="止损触发价不能为负数，请重新设置！">
        <source>止损触发价不能为负数，请重新设置！</source>
        <translation>The stop-loss trigger price cannot be negative; please set it again!</translation>
    </message>
    <message id="止损触发价不能大于等于订单委托价格！">
        <source>止损触发价不能大于等于订单委托价格！</source>
        <translation>The stop-loss trigger price cannot be at or above the order price!</translation>
    </message>
    <message id="止盈价格不能为0！">
        <source>止盈价格不能为0！</source>
        <translation>The take-profit price cannot be 0!</translation>
    </message>
    <message id="止盈止损价格条件不能为空！">
        <source>止盈止损价格条件不能为空！</source>
        <translation>The take-profit/stop-loss price conditions cannot be empty!</translation>
    </message>
    <message id="止盈触发价不能为负数，请重新设置！">
        <source>止盈触发价不能为负数，请重新设置！</source>
        <translation>The take-profit trigger price cannot be negative; please set it again!</translation>
    </message>
    <message id="止盈触发价不能小于等于订单委托价格！">
        <source>止盈触发价不能小于等于订单委托价格！</source>
        <translation>The take-profit trigger price cannot be at or below the order price!</translation>
    </message>
    <message id="订单提交结果未知，请稍后在今日委托中确认">
        <source>订单提交结果未知，请稍后在今日委托中确认</source>
        <translation>The outcome of the order is unknown; please check today's orders shortly.</translation>
    </message>
    <message id="请输入您的触发价格">
        <source>请输入您的触发价格</source>
        <translation>Please enter your trigger price</translation>
    </message>
    <message id="请输入正确的跟踪股票">
        <source>请输入正确的跟踪股票</source>
        <translation>Please enter a valid tracked security</translation>
    </message>
    <message id="请输入触发价差">
        <source>请输入触发价差</source>
        <translation>Please enter the trigger spread</translation>
    </message>
    <message id="请输入触发百分比">
        <source>请输入触发百分比</source>
        <translation>Please enter the trigger percentage</translation>
    </message>
    <message id="请选择持仓股票进行止盈止损条件委托.">
        <source>请选择持仓股票进行止盈止损条件委托.</source>
        <translation>Please choose a held security for a take-profit/stop-loss condition order.</translation>
    </message>
    <message id="请选择持仓股票进行跟踪止损条件委托.">
        <source>请选择持仓股票进行跟踪止损条件委托.</source>
        <translation>Please choose a held security for a trailing-stop condition order.</translation>
    </message>
    <message id="输入的期货委托价格不是期货合约变动单位的整数倍">
        <source>输入的期货委托价格不是期货合约变动单位的整数倍</source>
        <translation>The futures order price is not a whole multiple of the contract's tick size</translation>
    </message>
    <message id="出于风险考虑,选择市价单,盘前盘后不可选择允许。">
        <source>出于风险考虑,选择市价单,盘前盘后不可选择允许。</source>
        <translation>For risk reasons, pre-market and after-hours trading cannot be allowed with a market order.</translation>
    </message>
    <message id="由于上游券商限制，您的该股票暂不支持盘前盘后交易。">
        <source>由于上游券商限制，您的该股票暂不支持盘前盘后交易。</source>
        <translation>Because of the upstream broker&apos;s limits, this stock does not support pre-market and after-hours trading for you.</translation>
    </message>
    <message id="上涨委托价">
        <source>上涨委托价</source>
        <translation>Rise order price</translation>
    </message>
    <message id="上涨触发价">
        <source>上涨触发价</source>
        <translation>Rise trigger price</translation>
    </message>
    <message id="下跌委托价">
        <source>下跌委托价</source>
        <translation>Fall order price</translation>
    </message>
    <message id="下跌百分比需小于100%，请调整下跌百分比">
        <source>下跌百分比需小于100%，请调整下跌百分比</source>
        <translation>The fall percentage must be below 100%; please adjust it</translation>
    </message>
    <message id="下跌触发价">
        <source>下跌触发价</source>
        <translation>Fall trigger price</translation>
    </message>
    <message id="价格区间与基准价间没有可触发的网格格子，提交将无法成功触发，请调整基准价或价格区间">
        <source>价格区间与基准价间没有可触发的网格格子，提交将无法成功触发，请调整基准价或价格区间</source>
        <translation>No grid step lies between the price range and the base price, so the order could never trigger; please adjust the base price or the range</translation>
    </message>
    <message id="基准价需在价格区间内，请调整价格区间或基准价">
        <source>基准价需在价格区间内，请调整价格区间或基准价</source>
        <translation>The base price must lie within the price range; please adjust the range or the base price</translation>
    </message>
    <message id="委托数量需小于等于最大持仓，请调整最大持仓或委托数量">
        <source>委托数量需小于等于最大持仓，请调整最大持仓或委托数量</source>
        <translation>The order quantity must not exceed the maximum holding; please adjust the maximum holding or the quantity</translation>
    </message>
    <message id="已全部提交">
        <source>已全部提交</source>
        <translation>All submitted</translation>
    </message>
    <message id="持仓为负的股票不支持网格条件，请先进行平仓或选择其他股票">
        <source>持仓为负的股票不支持网格条件，请先进行平仓或选择其他股票</source>
        <translation>Grid conditions do not support a stock with a negative holding; please close the position first or choose another stock</translation>
    </message>
    <message id="最小持仓需小于最大持仓，请调整持仓设置">
        <source>最小持仓需小于最大持仓，请调整持仓设置</source>
        <translation>The minimum holding must be below the maximum holding; please adjust the holding settings</translation>
    </message>
    <message id="请输入您的上涨价差和下跌价差">
        <source>请输入您的上涨价差和下跌价差</source>
        <translation>Please enter your rise and fall spreads</translation>
    </message>
    <message id="请输入您的上涨百分比和下跌百分比">
        <source>请输入您的上涨百分比和下跌百分比</source>
        <translation>Please enter your rise and fall percentages</translation>
    </message>
    <message id="请输入您的基准价">
        <source>请输入您的基准价</source>
        <translation>Please enter your base price</translation>
    </message>
    <message id="请输入您的网格上限">
        <source>请输入您的网格上限</source>
        <translation>Please enter your grid upper limit</translation>
    </message>
    <message id="请输入您的网格下限">
        <source>请输入您的网格下限</source>
        <translation>Please enter your grid lower limit</translation>
    </message>
    <message id="首次触发价格">
        <source>首次触发价格</source>
        <translation>First trigger price</translation>
    </message>
    <message id="触发时间需在交易时间段">
        <source>触发时间需在交易时间段</source>
        <translation>The trigger time must be within trading hours</translation>
    </message>
    <message id="1.条件单暂不支持港股沽空。&#10;2.当您的持仓为0时，止盈止损条件单会自动失效。&#10;3.若股票因派息使股价发生除权，条件单将作失效处理。&#10;4.委托股票为窝轮、期权等衍生品时，应注意价差风险，谨慎使用跟踪价。">
        <source>1.条件单暂不支持港股沽空。&#10;2.当您的持仓为0时，止盈止损条件单会自动失效。&#10;3.若股票因派息使股价发生除权，条件单将作失效处理。&#10;4.委托股票为窝轮、期权等衍生品时，应注意价差风险，谨慎使用跟踪价。</source>
        <translation>1. Condition orders do not support Hong Kong short selling yet.&#10;2. When your position is 0, take-profit/stop-loss condition orders become void automatically.&#10;3. If the stock goes ex-rights on a dividend, the condition order is voided.&#10;4. For derivatives such as warrants and options, mind the spread risk and use the trailing price with care.</translation>
    </message>
    <message id="1.条件单暂不支持港股沽空。&#10;2.若股票因派息使股价发生除权，条件单将作失效处理。&#10;3.委托股票为窝轮、期权等衍生品时，应注意价差风险，谨慎使用跟踪价。">
        <source>1.条件单暂不支持港股沽空。&#10;2.若股票因派息使股价发生除权，条件单将作失效处理。&#10;3.委托股票为窝轮、期权等衍生品时，应注意价差风险，谨慎使用跟踪价。</source>
        <translation>1. Condition orders do not support Hong Kong short selling yet.&#10;2. If the stock goes ex-rights on a dividend, the condition order is voided.&#10;3. For derivatives such as warrants and options, mind the spread risk and use the trailing price with care.</translation>
    </message>
    <message id="1.止盈止损单只有在委托单有成交的情况下,才会有效并提交至云端运行;">
        <source>1.止盈止损单只有在委托单有成交的情况下,才会有效并提交至云端运行;</source>
        <translation>1. A take-profit/stop-loss order takes effect and runs in the cloud only once the order it is attached to has a fill;</translation>
    </message>
    <message id="2.止盈止损单在云端运行时,软件关闭后仍然有效,云端自动确认结算单;">
        <source>2.止盈止损单在云端运行时,软件关闭后仍然有效,云端自动确认结算单;</source>
        <translation>2. While it runs in the cloud it stays in force after the software is closed, and the cloud confirms the settlement statement automatically;</translation>
    </message>
    <message id="3.止盈止损单仅支持港股增强限价单、美股限价单和A股限价单;">
        <source>3.止盈止损单仅支持港股增强限价单、美股限价单和A股限价单;</source>
        <translation>3. Take-profit/stop-loss orders support only Hong Kong enhanced limit orders, US limit orders and A-share limit orders;</translation>
    </message>
    <message id="4.条件单支持美股沽空,系统会根据您下条件单或改条件单时确认的方向提交委托单">
        <source>4.条件单支持美股沽空,系统会根据您下条件单或改条件单时确认的方向提交委托单</source>
        <translation>4. Condition orders support US short selling: the order is placed in the direction you confirmed when placing or amending the condition order</translation>
    </message>
    <message id="上涨价格">
        <source>上涨价格</source>
        <translation>Up price</translation>
    </message>
    <message id="上涨条件">
        <source>上涨条件</source>
        <translation>Up condition</translation>
    </message>
    <message id="上涨超过">
        <source>上涨超过</source>
        <translation>Rises by more than</translation>
    </message>
    <message id="下跌价格">
        <source>下跌价格</source>
        <translation>Down price</translation>
    </message>
    <message id="下跌条件">
        <source>下跌条件</source>
        <translation>Down condition</translation>
    </message>
    <message id="下跌超过">
        <source>下跌超过</source>
        <translation>Falls by more than</translation>
    </message>
    <message id="买入(空头平仓)">
        <source>买入(空头平仓)</source>
        <translation>Buy (close short)</translation>
    </message>
    <message id="价差">
        <source>价差</source>
        <translation>Spread</translation>
    </message>
    <message id="价格上限">
        <source>价格上限</source>
        <translation>Upper price</translation>
    </message>
    <message id="价格下限">
        <source>价格下限</source>
        <translation>Lower price</translation>
    </message>
    <message id="价格区间">
        <source>价格区间</source>
        <translation>Price range</translation>
    </message>
    <message id="价格区间 [%@,%@]内&#10;基准价 %@&#10;上涨超过%@ 触发 卖出&#10;下跌超过%@ 触发 买入%@ 全部">
        <source>价格区间 [%@,%@]内&#10;基准价 %@&#10;上涨超过%@ 触发 卖出&#10;下跌超过%@ 触发 买入%@ 全部</source>
        <translation>Within price range [%@,%@]&#10;Base price %@&#10;Rises by more than %@: sell&#10;Falls by more than %@: buy%@ all</translation>
    </message>
    <message id="价格条件">
        <source>价格条件</source>
        <translation>Price condition</translation>
    </message>
    <message id="修改价格条件">
        <source>修改价格条件</source>
        <translation>Modify price condition</translation>
    </message>
    <message id="修改关联条件">
        <source>修改关联条件</source>
        <translation>Modify associated condition</translation>
    </message>
    <message id="修改反弹买入条件">
        <source>修改反弹买入条件</source>
        <translation>Modify rebound buy condition</translation>
    </message>
    <message id="修改时间条件">
        <source>修改时间条件</source>
        <translation>Modify time condition</translation>
    </message>
    <message id="修改止盈止损条件">
        <source>修改止盈止损条件</source>
        <translation>Modify take-profit/stop-loss condition</translation>
    </message>
    <message id="修改网格条件">
        <source>修改网格条件</source>
        <translation>Modify grid condition</translation>
    </message>
    <message id="修改跟踪止损条件">
        <source>修改跟踪止损条件</source>
        <translation>Modify trailing stop condition</translation>
    </message>
    <message id="倍数委托">
        <source>倍数委托</source>
        <translation>Multiple orders</translation>
    </message>
    <message id="关联条件">
        <source>关联条件</source>
        <translation>Associated condition</translation>
    </message>
    <message id="内">
        <source>内</source>
        <translation> inside</translation>
    </message>
    <message id="卖出(沽空)">
        <source>卖出(沽空)</source>
        <translation>Sell (short)</translation>
    </message>
    <message id="反弹">
        <source>反弹</source>
        <translation>Rebound</translation>
    </message>
    <message id="反弹买入条件">
        <source>反弹买入条件</source>
        <translation>Rebound buy condition</translation>
    </message>
    <message id="向上网格数">
        <source>向上网格数</source>
        <translation>Grids up</translation>
    </message>
    <message id="向下网格数">
        <source>向下网格数</source>
        <translation>Grids down</translation>
    </message>
    <message id="回落">
        <source>回落</source>
        <translation>Pullback</translation>
    </message>
    <message id="委托单">
        <source>委托单</source>
        <translation>Order</translation>
    </message>
    <message id="当左侧单成交了,止盈止损单将会生效">
        <source>当左侧单成交了,止盈止损单将会生效</source>
        <translation>The take-profit/stop-loss order takes effect once the order on the left is filled</translation>
    </message>
    <message id="成本">
        <source>成本</source>
        <translation>Cost</translation>
    </message>
    <message id="时间条件">
        <source>时间条件</source>
        <translation>Time condition</translation>
    </message>
    <message id="暗盘触发">
        <source>暗盘触发</source>
        <translation>Trigger in grey market</translation>
    </message>
    <message id="最低点未到达">
        <source>最低点未到达</source>
        <translation>Low not reached</translation>
    </message>
    <message id="最大持仓">
        <source>最大持仓</source>
        <translation>Max position</translation>
    </message>
    <message id="最小底仓">
        <source>最小底仓</source>
        <translation>Min base position</translation>
    </message>
    <message id="最小持仓">
        <source>最小持仓</source>
        <translation>Min position</translation>
    </message>
    <message id="最高点未到达">
        <source>最高点未到达</source>
        <translation>High not reached</translation>
    </message>
    <message id="有效日期">
        <source>有效日期</source>
        <translation>Valid until</translation>
    </message>
    <message id="每笔数量">
        <source>每笔数量</source>
        <translation>Qty per order</translation>
    </message>
    <message id="涨至≥">
        <source>涨至≥</source>
        <translation>Rises to ≥</translation>
    </message>
    <message id="满足触发条件，提交委托订单">
        <source>满足触发条件，提交委托订单</source>
        <translation>Once triggered, the order is placed</translation>
    </message>
    <message id="百分比">
        <source>百分比</source>
        <translation>Percentage</translation>
    </message>
    <message id="网格条件单不支持沽空">
        <source>网格条件单不支持沽空</source>
        <translation>Grid condition orders do not support short selling</translation>
    </message>
    <message id="解锁即可获取">
        <source>解锁即可获取</source>
        <translation>Unlock to see</translation>
    </message>
    <message id="触发买入">
        <source>触发买入</source>
        <translation>Trigger buy</translation>
    </message>
    <message id="触发价差">
        <source>触发价差</source>
        <translation>Spread</translation>
    </message>
    <message id="触发卖出">
        <source>触发卖出</source>
        <translation>Trigger sell</translation>
    </message>
    <message id="触发基准价">
        <source>触发基准价</source>
        <translation>Trigger base price</translation>
    </message>
    <message id="触发条件">
        <source>触发条件</source>
        <translation>Trigger</translation>
    </message>
    <message id="触发百分比">
        <source>触发百分比</source>
        <translation>Percent</translation>
    </message>
    <message id="触发类型">
        <source>触发类型</source>
        <translation>Trigger type</translation>
    </message>
    <message id="该合约最小变动单位是%1，请修改委托价格至%1的整数倍">
        <source>该合约最小变动单位是%1，请修改委托价格至%1的整数倍</source>
        <translation>The tick size of this contract is %1: change the order price to a multiple of %1</translation>
    </message>
    <message id="该股最小变动单位是%1，请修改委托价格至%1的整数倍">
        <source>该股最小变动单位是%1，请修改委托价格至%1的整数倍</source>
        <translation>The tick size of this stock is %1: change the order price to a multiple of %1</translation>
    </message>
    <message id="请选择持仓股票">
        <source>请选择持仓股票</source>
        <translation>Choose a stock you hold</translation>
    </message>
    <message id="请选择非负持仓股票">
        <source>请选择非负持仓股票</source>
        <translation>Choose a stock without a negative holding</translation>
    </message>
    <message id="跌至≤">
        <source>跌至≤</source>
        <translation>Falls to ≤</translation>
    </message>
    <message id="跟踪&#10;股票">
        <source>跟踪&#10;股票</source>
        <translation>Tracked&#10;stock</translation>
    </message>
    <message id="跟踪止损条件">
        <source>跟踪止损条件</source>
        <translation>Trailing stop condition</translation>
    </message>
    <message id="选填">
        <source>选填</source>
        <translation>Optional</translation>
    </message>
    <message id="附加">
        <source>附加</source>
        <translation>Attached</translation>
    </message>
    <message id="止盈止损单">
        <source>止盈止损单</source>
        <translation>take-profit/stop-loss order</translation>
    </message>
    <message id="跟踪止损单">
        <source>跟踪止损单</source>
        <translation>trailing stop order</translation>
    </message>
</context>
</TS>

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
        <translation>rise order price</translation>
    </message>
    <message id="上涨触发价">
        <source>上涨触发价</source>
        <translation>rise trigger price</translation>
    </message>
    <message id="下跌委托价">
        <source>下跌委托价</source>
        <translation>fall order price</translation>
    </message>
    <message id="下跌百分比需小于100%，请调整下跌百分比">
        <source>下跌百分比需小于100%，请调整下跌百分比</source>
        <translation>The fall percentage must be below 100%; please adjust it</translation>
    </message>
    <message id="下跌触发价">
        <source>下跌触发价</source>
        <translation>fall trigger price</translation>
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
        <translation>first trigger price</translation>
    </message>
    <message id="触发时间需在交易时间段">
        <source>触发时间需在交易时间段</source>
        <translation>The trigger time must be within trading hours</translation>
    </message>
</context>
</TS>

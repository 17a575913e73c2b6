<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="(允许暗盘)">
        <source>(允许暗盘)</source>
        <translation>(允許暗盤)</translation>
    </message>
    <message id="(暗盘)">
        <source>(暗盘)</source>
        <translation>(暗盤)</translation>
    </message>
    <message id="且">
        <source>且</source>
        <translation>且</translation>
    </message>
    <message id="价格条件单">
        <source>价格条件单</source>
        <translation>價格條件單</translation>
    </message>
    <message id="低于">
        <source>低于</source>
        <translation>低於</translation>
    </message>
    <message id="关联条件单">
        <source>关联条件单</source>
        <translation>關聯條件單</translation>
    </message>
    <message id="到达时间过期或超出限制。">
        <source>到达时间过期或超出限制。</source>
        <translation>到達時間過期或超出限制。</translation>
    </message>
    <message id="原因">
        <source>原因</source>
        <translation>原因</translation>
    </message>
    <message id="参考止损价:">
        <source>参考止损价:</source>
        <translation>參考止損價:</translation>
    </message>
    <message id="参考触发价:">
        <source>参考触发价:</source>
        <translation>參考觸發價:</translation>
    </message>
    <message id="反弹买入条件单">
        <source>反弹买入条件单</source>
        <translation>反彈買入條件單</translation>
    </message>
    <message id="反弹超过">
        <source>反弹超过</source>
        <translation>反彈超過</translation>
    </message>
    <message id="发生了除权行为,委托的条件单已自动作废.">
        <source>发生了除权行为,委托的条件单已自动作废.</source>
        <translation>發生了除權行為,委託的條件單已自動作廢.</translation>
    </message>
    <message id="发生了除权行为,委托的网格条件单已自动作废.">
        <source>发生了除权行为,委托的网格条件单已自动作废.</source>
        <translation>發生了除權行為,委託的網格條件單已自動作廢.</translation>
    </message>
    <message id="后">
        <source>后</source>
        <translation>後</translation>
    </message>
    <message id="回落超过">
        <source>回落超过</source>
        <translation>回落超過</translation>
    </message>
    <message id="基准价">
        <source>基准价</source>
        <translation>基準價</translation>
    </message>
    <message id="如有需要,请及时新建条件单.">
        <source>如有需要,请及时新建条件单.</source>
        <translation>如有需要,請及時新建條件單.</translation>
    </message>
    <message id="如有需要,请重新设置.">
        <source>如有需要,请重新设置.</source>
        <translation>如有需要,請重新設置.</translation>
    </message>
    <message id="已过期">
        <source>已过期</source>
        <translation>已過期</translation>
    </message>
    <message id="市场的网格条件单均已解除休眠.">
        <source>市场的网格条件单均已解除休眠.</source>
        <translation>市場的網格條件單均已解除休眠.</translation>
    </message>
    <message id="当前价">
        <source>当前价</source>
        <translation>當前價</translation>
    </message>
    <message id="当前最低点已经满足激活条件且触发条件也已达到，提交订单后会立即触发，是否提交订单？">
        <source>当前最低点已经满足激活条件且触发条件也已达到，提交订单后会立即触发，是否提交订单？</source>
        <translation>當前最低點已經滿足激活條件且觸發條件也已達到，提交訂單後會立即觸發，是否提交訂單？</translation>
    </message>
    <message id="当前最高点已经满足激活条件且触发条件也已达到，提交订单后会立即触发，是否提交订单？">
        <source>当前最高点已经满足激活条件且触发条件也已达到，提交订单后会立即触发，是否提交订单？</source>
        <translation>當前最高點已經滿足激活條件且觸發條件也已達到，提交訂單後會立即觸發，是否提交訂單？</translation>
    </message>
    <message id="或">
        <source>或</source>
        <translation>或</translation>
    </message>
    <message id="持仓不足,委托的止盈止损条件单已自动作废.">
        <source>持仓不足,委托的止盈止损条件单已自动作废.</source>
        <translation>持倉不足,委託的止盈止損條件單已自動作廢.</translation>
    </message>
    <message id="持仓不足,委托的跟踪止损条件单已自动作废.">
        <source>持仓不足,委托的跟踪止损条件单已自动作废.</source>
        <translation>持倉不足,委託的跟蹤止損條件單已自動作廢.</translation>
    </message>
    <message id="日">
        <source>日</source>
        <translation>日</translation>
    </message>
    <message id="时间到达">
        <source>时间到达</source>
        <translation>時間到達</translation>
    </message>
    <message id="时间条件单">
        <source>时间条件单</source>
        <translation>時間條件單</translation>
    </message>
    <message id="最低点">
        <source>最低点</source>
        <translation>最低點</translation>
    </message>
    <message id="最高点">
        <source>最高点</source>
        <translation>最高點</translation>
    </message>
    <message id="有效日期已经过期，请选择下一日或更长的日期！">
        <source>有效日期已经过期，请选择下一日或更长的日期！</source>
        <translation>有效日期已經過期，請選擇下一日或更長的日期！</translation>
    </message>
    <message id="条件单失效提醒">
        <source>条件单失效提醒</source>
        <translation>條件單失效提醒</translation>
    </message>
    <message id="条件单触发提醒">
        <source>条件单触发提醒</source>
        <translation>條件單觸發提醒</translation>
    </message>
    <message id="条件单过期提醒">
        <source>条件单过期提醒</source>
        <translation>條件單過期提醒</translation>
    </message>
    <message id="止损委托价格">
        <source>止损委托价格</source>
        <translation>止損委託價格</translation>
    </message>
    <message id="止盈委托价格">
        <source>止盈委托价格</source>
        <translation>止盈委託價格</translation>
    </message>
    <message id="止盈止损条件单">
        <source>止盈止损条件单</source>
        <translation>止盈止損條件單</translation>
    </message>
    <message id="涨至">
        <source>涨至</source>
        <translation>漲至</translation>
    </message>
    <message id="的价格">
        <source>的价格</source>
        <translation>的價格</translation>
    </message>
    <message id="的合约已到期,委托的条件单已自动作废.">
        <source>的合约已到期,委托的条件单已自动作废.</source>
        <translation>的合約已到期,委託的條件單已自動作廢.</translation>
    </message>
    <message id="的网格条件单解除休眠.">
        <source>的网格条件单解除休眠.</source>
        <translation>的網格條件單解除休眠.</translation>
    </message>
    <message id="的网格条件单进入休眠,原因:">
        <source>的网格条件单进入休眠,原因:</source>
        <translation>的網格條件單進入休眠,原因:</translation>
    </message>
    <message id="的跟踪股票发生了除权行为,委托的条件单已自动作废.">
        <source>的跟踪股票发生了除权行为,委托的条件单已自动作废.</source>
        <translation>的跟蹤股票發生了除權行為,委託的條件單已自動作廢.</translation>
    </message>
    <message id="盈利">
        <source>盈利</source>
        <translation>盈利</translation>
    </message>
    <message id="盘前价">
        <source>盘前价</source>
        <translation>盤前價</translation>
    </message>
    <message id="盘后价">
        <source>盘后价</source>
        <translation>盤後價</translation>
    </message>
    <message id="网格条件单">
        <source>网格条件单</source>
        <translation>網格條件單</translation>
    </message>
    <message id="触发">
        <source>触发</source>
        <translation>觸發</translation>
    </message>
    <message id="触发价">
        <source>触发价</source>
        <translation>觸發價</translation>
    </message>
    <message id="超过">
        <source>超过</source>
        <translation>超過</translation>
    </message>
    <message id="跌至">
        <source>跌至</source>
        <translation>跌至</translation>
    </message>
    <message id="距基准价上涨">
        <source>距基准价上涨</source>
        <translation>距基準價上漲</translation>
    </message>
    <message id="距基准价下跌">
        <source>距基准价下跌</source>
        <translation>距基準價下跌</translation>
    </message>
    <message id="跟踪止损条件单">
        <source>跟踪止损条件单</source>
        <translation>跟蹤止損條件單</translation>
    </message>
    <message id="跟踪的期货合约已到期,委托的条件单已自动作废.">
        <source>跟踪的期货合约已到期,委托的条件单已自动作废.</source>
        <translation>跟蹤的期貨合約已到期,委託的條件單已自動作廢.</translation>
    </message>
    <message id="预计">
        <source>预计</source>
        <translation>預計</translation>
    </message>
    <message id="高于">
        <source>高于</source>
        <translation>高於</translation>
    </message>
    <message id="上涨触发价小于等于最新价，盘中有可能会立马触发！">
        <source>上涨触发价小于等于最新价，盘中有可能会立马触发！</source>
        <translation>上漲觸發價小於等於最新價，盤中有可能會立馬觸發！</translation>
    </message>
    <message id="下跌触发价大于等于最新价，盘中有可能会立马触发！">
        <source>下跌触发价大于等于最新价，盘中有可能会立马触发！</source>
        <translation>下跌觸發價大於等於最新價，盤中有可能會立馬觸發！</translation>
    </message>
    <message id="待现价更新">
        <source>待现价更新</source>
        <translation>待現價更新</translation>
    </message>
    <message id="提交后开始跟踪">
        <source>提交后开始跟踪</source>
        <translation>提交後開始跟蹤</translation>
    </message>
    <message id="无法获取最新行情，订单未发送，请稍后重试">
        <source>无法获取最新行情，订单未发送，请稍后重试</source>
        <translation>無法獲取最新行情，訂單未發送，請稍後重試</translation>
    </message>
    <message id="条件单提交结果未知，请稍后在条件单列表中确认">
        <source>条件单提交结果未知，请稍后在条件单列表中确认</source>
        <translation>條件單提交結果未知，請稍後在條件單列表中確認</translation>
    </message>
    <message id="止损价格不能为0！">
        <source>止损价格不能为0！</source>
        <translation>止損價格不能為0！</translation>
    </message>
    <message id="止损触发价不能为负数，请重新设置！">
        <source>止损触发价不能为负数，请重新设置！</source>
        <translation>止損觸發價不能為負數，請重新設置！</translation>
    </message>
    <message id="止损触发价不能大于等于订单委托价格！">
        <source>止损触发价不能大于等于订单委托价格！</source>
        <translation>止損觸發價不能大於等於訂單委託價格！</translation>
    </message>
    <message id="止盈价格不能为0！">
        <source>止盈价格不能为0！</source>
        <translation>止盈價格不能為0！</translation>
    </message>
    <message id="止盈止损价格条件不能为空！">
        <source>止盈止损价格条件不能为空！</source>
        <translation>止盈止損價格條件不能為空！</translation>
    </message>
    <message id="止盈触发价不能为负数，请重新设置！">
        <source>止盈触发价不能为负数，请重新设置！</source>
        <translation>止盈觸發價不能為負數，請重新設置！</translation>
    </message>
    <message id="止盈触发价不能小于等于订单委托价格！">
        <source>止盈触发价不能小于等于订单委托价格！</source>
        <translation>止盈觸發價不能小於等於訂單委託價格！</translation>
    </message>
    <message id="订单提交结果未知，请稍后在今日委托中确认">
        <source>订单提交结果未知，请稍后在今日委托中确认</source>
        <translation>訂單提交結果未知，請稍後在今日委託中確認</translation>
    </message>
    <message id="请输入您的触发价格">
        <source>请输入您的触发价格</source>
        <translation>請輸入您的觸發價格</translation>
    </message>
    <message id="请输入正确的跟踪股票">
        <source>请输入正确的跟踪股票</source>
        <translation>請輸入正確的跟蹤股票</translation>
    </message>
    <message id="请输入触发价差">
        <source>请输入触发价差</source>
        <translation>請輸入觸發價差</translation>
    </message>
    <message id="请输入触发百分比">
        <source>请输入触发百分比</source>
        <translation>請輸入觸發百分比</translation>
    </message>
    <message id="请选择持仓股票进行止盈止损条件委托.">
        <source>请选择持仓股票进行止盈止损条件委托.</source>
        <translation>請選擇持倉股票進行止盈止損條件委託.</translation>
    </message>
    <message id="请选择持仓股票进行跟踪止损条件委托.">
        <source>请选择持仓股票进行跟踪止损条件委托.</source>
        <translation>請選擇持倉股票進行跟蹤止損條件委託.</translation>
    </message>
    <message id="输入的期货委托价格不是期货合约变动单位的整数倍">
        <source>输入的期货委托价格不是期货合约变动单位的整数倍</source>
        <translation>輸入的期貨委託價格不是期貨合約變動單位的整數倍</translation>
    </message>
    <message id="出于风险考虑,选择市价单,盘前盘后不可选择允许。">
        <source>出于风险考虑,选择市价单,盘前盘后不可选择允许。</source>
        <translation>出於風險考慮,選擇市價單,盤前盤後不可選擇允許。</translation>
    </message>
    <message id="由于上游券商限制，您的该股票暂不支持盘前盘后交易。">
        <source>由于上游券商限制，您的该股票暂不支持盘前盘后交易。</source>
        <translation>由於上游券商限制，您的該股票暫不支持盤前盤後交易。</translation>
    </message>
    <message id="上涨委托价">
        <source>上涨委托价</source>
        <translation>上漲委託價</translation>
    </message>
    <message id="上涨触发价">
        <source>上涨触发价</source>
        <translation>上漲觸發價</translation>
    </message>
    <message id="下跌委托价">
        <source>下跌委托价</source>
        <translation>下跌委託價</translation>
    </message>
    <message id="下跌百分比需小于100%，请调整下跌百分比">
        <source>下跌百分比需小于100%，请调整下跌百分比</source>
        <translation>下跌百分比需小於100%，請調整下跌百分比</translation>
    </message>
    <message id="下跌触发价">
        <source>下跌触发价</source>
        <translation>下跌觸發價</translation>
    </message>
    <message id="价格区间与基准价间没有可触发的网格格子，提交将无法成功触发，请调整基准价或价格区间">
        <source>价格区间与基准价间没有可触发的网格格子，提交将无法成功触发，请调整基准价或价格区间</source>
        <translation>價格區間與基準價間沒有可觸發的網格格子，提交將無法成功觸發，請調整基準價或價格區間</translation>
    </message>
    <message id="基准价需在价格区间内，请调整价格区间或基准价">
        <source>基准价需在价格区间内，请调整价格区间或基准价</source>
        <translation>基準價需在價格區間內，請調整價格區間或基準價</translation>
    </message>
    <message id="委托数量需小于等于最大持仓，请调整最大持仓或委托数量">
        <source>委托数量需小于等于最大持仓，请调整最大持仓或委托数量</source>
        <translation>委託數量需小於等於最大持倉，請調整最大持倉或委託數量</translation>
    </message>
    <message id="已全部提交">
        <source>已全部提交</source>
        <translation>已全部提交</translation>
    </message>
    <message id="持仓为负的股票不支持网格条件，请先进行平仓或选择其他股票">
        <source>持仓为负的股票不支持网格条件，请先进行平仓或选择其他股票</source>
        <translation>持倉為負的股票不支持網格條件，請先進行平倉或選擇其他股票</translation>
    </message>
    <message id="最小持仓需小于最大持仓，请调整持仓设置">
        <source>最小持仓需小于最大持仓，请调整持仓设置</source>
        <translation>最小持倉需小於最大持倉，請調整持倉設置</translation>
    </message>
    <message id="请输入您的上涨价差和下跌价差">
        <source>请输入您的上涨价差和下跌价差</source>
        <translation>請輸入您的上漲價差和下跌價差</translation>
    </message>
    <message id="请输入您的上涨百分比和下跌百分比">
        <source>请输入您的上涨百分比和下跌百分比</source>
        <translation>請輸入您的上漲百分比和下跌百分比</translation>
    </message>
    <message id="请输入您的基准价">
        <source>请输入您的基准价</source>
        <translation>請輸入您的基準價</translation>
    </message>
    <message id="请输入您的网格上限">
        <source>请输入您的网格上限</source>
        <translation>請輸入您的網格上限</translation>
    </message>
    <message id="请输入您的网格下限">
        <source>请输入您的网格下限</source>
        <translation>請輸入您的網格下限</translation>
    </message>
    <message id="首次触发价格">
        <source>首次触发价格</source>
        <translation>首次觸發價格</translation>
    </message>
    <message id="触发时间需在交易时间段">
        <source>触发时间需在交易时间段</source>
        <translation>觸發時間需在交易時段</translation>
    </message>
    <message id="1.条件单暂不支持港股沽空。&#10;2.当您的持仓为0时，止盈止损条件单会自动失效。&#10;3.若股票因派息使股价发生除权，条件单将作失效处理。&#10;4.委托股票为窝轮、期权等衍生品时，应注意价差风险，谨慎使用跟踪价。">
        <source>1.条件单暂不支持港股沽空。&#10;2.当您的持仓为0时，止盈止损条件单会自动失效。&#10;3.若股票因派息使股价发生除权，条件单将作失效处理。&#10;4.委托股票为窝轮、期权等衍生品时，应注意价差风险，谨慎使用跟踪价。</source>
        <translation>1.條件單暫不支持港股沽空。&#10;2.當您的持倉為0時，止盈止損條件單會自動失效。&#10;3.若股票因派息使股價發生除權，條件單將作失效處理。&#10;4.委託股票為窩輪、期權等衍生品時，應注意價差風險，謹慎使用跟蹤價。</translation>
    </message>
    <message id="1.条件单暂不支持港股沽空。&#10;2.若股票因派息使股价发生除权，条件单将作失效处理。&#10;3.委托股票为窝轮、期权等衍生品时，应注意价差风险，谨慎使用跟踪价。">
        <source>1.条件单暂不支持港股沽空。&#10;2.若股票因派息使股价发生除权，条件单将作失效处理。&#10;3.委托股票为窝轮、期权等衍生品时，应注意价差风险，谨慎使用跟踪价。</source>
        <translation>1.條件單暫不支持港股沽空。&#10;2.若股票因派息使股價發生除權，條件單將作失效處理。&#10;3.委託股票為窩輪、期權等衍生品時，應注意價差風險，謹慎使用跟蹤價。</translation>
    </message>
    <message id="1.止盈止损单只有在委托单有成交的情况下,才会有效并提交至云端运行;">
        <source>1.止盈止损单只有在委托单有成交的情况下,才会有效并提交至云端运行;</source>
        <translation>1.止盈止損單只有在委託單有成交的情況下,才會有效並提交至雲端運行;</translation>
    </message>
    <message id="2.止盈止损单在云端运行时,软件关闭后仍然有效,云端自动确认结算单;">
        <source>2.止盈止损单在云端运行时,软件关闭后仍然有效,云端自动确认结算单;</source>
        <translation>2.止盈止損單在雲端運行時,軟件關閉後仍然有效,雲端自動確認結算單;</translation>
    </message>
    <message id="3.止盈止损单仅支持港股增强限价单、美股限价单和A股限价单;">
        <source>3.止盈止损单仅支持港股增强限价单、美股限价单和A股限价单;</source>
        <translation>3.止盈止損單僅支持港股增強限價單、美股限價單和A股限價單;</translation>
    </message>
    <message id="4.条件单支持美股沽空,系统会根据您下条件单或改条件单时确认的方向提交委托单">
        <source>4.条件单支持美股沽空,系统会根据您下条件单或改条件单时确认的方向提交委托单</source>
        <translation>4.條件單支持美股沽空,系統會根據您下條件單或改條件單時確認的方向提交委託單</translation>
    </message>
    <message id="上涨价格">
        <source>上涨价格</source>
        <translation>上漲價格</translation>
    </message>
    <message id="上涨条件">
        <source>上涨条件</source>
        <translation>上漲條件</translation>
    </message>
    <message id="上涨超过">
        <source>上涨超过</source>
        <translation>上漲超過</translation>
    </message>
    <message id="下跌价格">
        <source>下跌价格</source>
        <translation>下跌價格</translation>
    </message>
    <message id="下跌条件">
        <source>下跌条件</source>
        <translation>下跌條件</translation>
    </message>
    <message id="下跌超过">
        <source>下跌超过</source>
        <translation>下跌超過</translation>
    </message>
    <message id="买入(空头平仓)">
        <source>买入(空头平仓)</source>
        <translation>買入(空頭平倉)</translation>
    </message>
    <message id="价差">
        <source>价差</source>
        <translation>價差</translation>
    </message>
    <message id="价格上限">
        <source>价格上限</source>
        <translation>價格上限</translation>
    </message>
    <message id="价格下限">
        <source>价格下限</source>
        <translation>價格下限</translation>
    </message>
    <message id="价格区间">
        <source>价格区间</source>
        <translation>價格區間</translation>
    </message>
    <message id="价格区间 [%@,%@]内&#10;基准价 %@&#10;上涨超过%@ 触发 卖出&#10;下跌超过%@ 触发 买入%@ 全部">
        <source>价格区间 [%@,%@]内&#10;基准价 %@&#10;上涨超过%@ 触发 卖出&#10;下跌超过%@ 触发 买入%@ 全部</source>
        <translation>價格區間 [%@,%@]內&#10;基準價 %@&#10;上漲超過%@ 觸發 賣出&#10;下跌超過%@ 觸發 買入%@ 全部</translation>
    </message>
    <message id="价格条件">
        <source>价格条件</source>
        <translation>價格條件</translation>
    </message>
    <message id="修改价格条件">
        <source>修改价格条件</source>
        <translation>修改價格條件</translation>
    </message>
    <message id="修改关联条件">
        <source>修改关联条件</source>
        <translation>修改關聯條件</translation>
    </message>
    <message id="修改反弹买入条件">
        <source>修改反弹买入条件</source>
        <translation>修改反彈買入條件</translation>
    </message>
    <message id="修改时间条件">
        <source>修改时间条件</source>
        <translation>修改時間條件</translation>
    </message>
    <message id="修改止盈止损条件">
        <source>修改止盈止损条件</source>
        <translation>修改止盈止損條件</translation>
    </message>
    <message id="修改网格条件">
        <source>修改网格条件</source>
        <translation>修改網格條件</translation>
    </message>
    <message id="修改跟踪止损条件">
        <source>修改跟踪止损条件</source>
        <translation>修改跟蹤止損條件</translation>
    </message>
    <message id="倍数委托">
        <source>倍数委托</source>
        <translation>倍數委託</translation>
    </message>
    <message id="关联条件">
        <source>关联条件</source>
        <translation>關聯條件</translation>
    </message>
    <message id="内">
        <source>内</source>
        <translation>內</translation>
    </message>
    <message id="卖出(沽空)">
        <source>卖出(沽空)</source>
        <translation>賣出(沽空)</translation>
    </message>
    <message id="反弹">
        <source>反弹</source>
        <translation>反彈</translation>
    </message>
    <message id="反弹买入条件">
        <source>反弹买入条件</source>
        <translation>反彈買入條件</translation>
    </message>
    <message id="向上网格数">
        <source>向上网格数</source>
        <translation>向上網格數</translation>
    </message>
    <message id="向下网格数">
        <source>向下网格数</source>
        <translation>向下網格數</translation>
    </message>
    <message id="回落">
        <source>回落</source>
        <translation>回落</translation>
    </message>
    <message id="委托单">
        <source>委托单</source>
        <translation>委託單</translation>
    </message>
    <message id="当左侧单成交了,止盈止损单将会生效">
        <source>当左侧单成交了,止盈止损单将会生效</source>
        <translation>當左側單成交了,止盈止損單將會生效</translation>
    </message>
    <message id="成本">
        <source>成本</source>
        <translation>成本</translation>
    </message>
    <message id="时间条件">
        <source>时间条件</source>
        <translation>時間條件</translation>
    </message>
    <message id="暗盘触发">
        <source>暗盘触发</source>
        <translation>暗盤觸發</translation>
    </message>
    <message id="最低点未到达">
        <source>最低点未到达</source>
        <translation>最低點未到達</translation>
    </message>
    <message id="最大持仓">
        <source>最大持仓</source>
        <translation>最大持倉</translation>
    </message>
    <message id="最小底仓">
        <source>最小底仓</source>
        <translation>最小底倉</translation>
    </message>
    <message id="最小持仓">
        <source>最小持仓</source>
        <translation>最小持倉</translation>
    </message>
    <message id="最高点未到达">
        <source>最高点未到达</source>
        <translation>最高點未到達</translation>
    </message>
    <message id="有效日期">
        <source>有效日期</source>
        <translation>有效日期</translation>
    </message>
    <message id="每笔数量">
        <source>每笔数量</source>
        <translation>每筆數量</translation>
    </message>
    <message id="涨至≥">
        <source>涨至≥</source>
        <translation>漲至≥</translation>
    </message>
    <message id="满足触发条件，提交委托订单">
        <source>满足触发条件，提交委托订单</source>
        <translation>滿足觸發條件，提交委託訂單</translation>
    </message>
    <message id="百分比">
        <source>百分比</source>
        <translation>百分比</translation>
    </message>
    <message id="网格条件单不支持沽空">
        <source>网格条件单不支持沽空</source>
        <translation>網格條件單不支持沽空</translation>
    </message>
    <message id="解锁即可获取">
        <source>解锁即可获取</source>
        <translation>解鎖即可獲取</translation>
    </message>
    <message id="触发买入">
        <source>触发买入</source>
        <translation>觸發買入</translation>
    </message>
    <message id="触发价差">
        <source>触发价差</source>
        <translation>觸發價差</translation>
    </message>
    <message id="触发卖出">
        <source>触发卖出</source>
        <translation>觸發賣出</translation>
    </message>
    <message id="触发基准价">
        <source>触发基准价</source>
        <translation>觸發基準價</translation>
    </message>
    <message id="触发条件">
        <source>触发条件</source>
        <translation>觸發條件</translation>
    </message>
    <message id="触发百分比">
        <source>触发百分比</source>
        <translation>觸發百分比</translation>
    </message>
    <message id="触发类型">
        <source>触发类型</source>
        <translation>觸發類型</translation>
    </message>
    <message id="该合约最小变动单位是%1，请修改委托价格至%1的整数倍">
        <source>该合约最小变动单位是%1，请修改委托价格至%1的整数倍</source>
        <translation>該合約最小變動單位是%1，請修改委託價格至%1的整數倍</translation>
    </message>
    <message id="该股最小变动单位是%1，请修改委托价格至%1的整数倍">
        <source>该股最小变动单位是%1，请修改委托价格至%1的整数倍</source>
        <translation>該股最小變動單位是%1，請修改委託價格至%1的整數倍</translation>
    </message>
    <message id="请选择持仓股票">
        <source>请选择持仓股票</source>
        <translation>請選擇持倉股票</translation>
    </message>
    <message id="请选择非负持仓股票">
        <source>请选择非负持仓股票</source>
        <translation>請選擇非負持倉股票</translation>
    </message>
    <message id="跌至≤">
        <source>跌至≤</source>
        <translation>跌至≤</translation>
    </message>
    <message id="跟踪&#10;股票">
        <source>跟踪&#10;股票</source>
        <translation>跟蹤&#10;股票</translation>
    </message>
    <message id="跟踪止损条件">
        <source>跟踪止损条件</source>
        <translation>跟蹤止損條件</translation>
    </message>
    <message id="选填">
        <source>选填</source>
        <translation>選填</translation>
    </message>
    <message id="附加">
        <source>附加</source>
        <translation>附加</translation>
    </message>
    <message id="止盈止损单">
        <source>止盈止损单</source>
        <translation>止盈止損單</translation>
    </message>
    <message id="跟踪止损单">
        <source>跟踪止损单</source>
        <translation>跟蹤止損單</translation>
    </message>
</context>
</TS>

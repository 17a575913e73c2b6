<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="未报">
        <source>未报</source>
        <translation>未報</translation>
    </message>
    <message id="待报">
        <source>待报</source>
        <translation>待報</translation>
    </message>
    <message id="已报">
        <source>已报</source>
        <translation>已報</translation>
    </message>
    <message id="已报待撤">
        <source>已报待撤</source>
        <translation>已報待撤</translation>
    </message>
    <message id="部成待撤">
        <source>部成待撤</source>
        <translation>部成待撤</translation>
    </message>
    <message id="部分撤销">
        <source>部分撤销</source>
        <translation>部分撤銷</translation>
    </message>
    <message id="已撤销">
        <source>已撤销</source>
        <translation>已撤銷</translation>
    </message>
    <message id="部分成交">
        <source>部分成交</source>
        <translation>部分成交</translation>
    </message>
    <message id="已成交">
        <source>已成交</source>
        <translation>已成交</translation>
    </message>
    <message id="废单">
        <source>废单</source>
        <translation>廢單</translation>
    </message>
    <message id="已报待改">
        <source>已报待改</source>
        <translation>已報待改</translation>
    </message>
    <message id="正报">
        <source>正报</source>
        <translation>正報</translation>
    </message>
    <message id="撤废">
        <source>撤废</source>
        <translation>撤廢</translation>
    </message>
    <message id="部成待改">
        <source>部成待改</source>
        <translation>部成待改</translation>
    </message>
    <message id="Reject">
        <source>Reject</source>
        <translation>拒絕</translation>
    </message>
    <message id="已撤">
        <source>已撤</source>
        <translation>已撤</translation>
    </message>
    <message id="待审核">
        <source>待审核</source>
        <translation>待審核</translation>
    </message>
    <message id="审核失败">
        <source>审核失败</source>
        <translation>審核失敗</translation>
    </message>
    <message id="待确认">
        <source>待确认</source>
        <translation>待確認</translation>
    </message>
    <message id="预成交">
        <source>预成交</source>
        <translation>預成交</translation>
    </message>
    <message id="今日有效1">
        <source>今日有效1</source>
        <translation>當日有效</translation>
    </message>
    <message id="成交并取消1">
        <source>成交并取消1</source>
        <translation>成交並取消</translation>
    </message>
    <message id="全额或取消1">
        <source>全额或取消1</source>
        <translation>全額或取消</translation>
    </message>
    <message id="到期日有效1">
        <source>到期日有效1</source>
        <translation>到期日有效</translation>
    </message>
    <message id="条件单">
        <source>条件单</source>
        <translation>條件單</translation>
    </message>
    <message id="竞价限价单">
        <source>竞价限价单</source>
        <translation>競價限價單</translation>
    </message>
    <message id="竞价单">
        <source>竞价单</source>
        <translation>競價單</translation>
    </message>
    <message id="增强限价单">
        <source>增强限价单</source>
        <translation>增強限價單</translation>
    </message>
    <message id="限价单">
        <source>限价单</source>
        <translation>限價單</translation>
    </message>
    <message id="特别限价单">
        <source>特别限价单</source>
        <translation>特別限價單</translation>
    </message>
    <message id="市价单">
        <source>市价单</source>
        <translation>市價單</translation>
    </message>
    <message id="暗盘限价单">
        <source>暗盘限价单</source>
        <translation>暗盤限價單</translation>
    </message>
    <message id="碎股限价单">
        <source>碎股限价单</source>
        <translation>碎股限價單</translation>
    </message>
    <message id="最新价">
        <source>最新价</source>
        <translation>最新價</translation>
    </message>
    <message id="买一价">
        <source>买一价</source>
        <translation>買一價</translation>
    </message>
    <message id="卖一价">
        <source>卖一价</source>
        <translation>賣一價</translation>
    </message>
    <message id="买十价">
        <source>买十价</source>
        <translation>買十價</translation>
    </message>
    <message id="买五价">
        <source>买五价</source>
        <translation>買五價</translation>
    </message>
    <message id="卖十价">
        <source>卖十价</source>
        <translation>賣十價</translation>
    </message>
    <message id="卖五价">
        <source>卖五价</source>
        <translation>賣五價</translation>
    </message>
    <message id="更多市价单说明">
        <source>更多市价单说明</source>
        <translation>更多市價單說明</translation>
    </message>
    <message id="1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。&#10;2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。&#10;3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。&#10;4、美股市价单仅会在美股盘中交易时段（美东时间9:30～16:00）正式提交到交易所，其他时段将暂存在证卷公司交易系统内，显示为未报状态。&#10;更多市价单说明">
        <source>1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。
2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。
3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。
4、美股市价单仅会在美股盘中交易时段（美东时间9:30～16:00）正式提交到交易所，其他时段将暂存在证卷公司交易系统内，显示为未报状态。
更多市价单说明</source>
        <translation>1、您當前正在使用市價單交易，請留意市價單的成交價格可能與您在下達指令時的預期價格存在差異，您的訂單將可能以任何價格成交。
2、市價單將可能被拆分成若干個訂單執行，每個訂單的最終成交價可能是不同的。
3、當市場流通性較差或暫無擺盤時，可能導致市價單無法成交並撤單，請您在下單後持續關注訂單狀態。
4、美股市價單僅會在美股盤中交易時段（美東時間9:30～16:00）正式提交到交易所，其他時段將暫存在證券公司交易系統內，顯示為未報狀態。
更多市價單說明</translation>
    </message>
    <message id="1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。&#10;2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。&#10;3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。&#10;4、期货市价单仅在对应合约的交易时段提交到交易所，其他时段将暂存在证卷公司交易系统内，显示为未报状态。&#10;更多市价单说明">
        <source>1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。
2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。
3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。
4、期货市价单仅在对应合约的交易时段提交到交易所，其他时段将暂存在证卷公司交易系统内，显示为未报状态。
更多市价单说明</source>
        <translation>1、您當前正在使用市價單交易，請留意市價單的成交價格可能與您在下達指令時的預期價格存在差異，您的訂單將可能以任何價格成交。
2、市價單將可能被拆分成若干個訂單執行，每個訂單的最終成交價可能是不同的。
3、當市場流通性較差或暫無擺盤時，可能導致市價單無法成交並撤單，請您在下單後持續關注訂單狀態。
4、期貨市價單僅在對應合約的交易時段提交到交易所，其他時段將暫存在證券公司交易系統內，顯示為未報狀態。
更多市價單說明</translation>
    </message>
    <message id="1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。&#10;2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。&#10;3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。&#10;4、港股市价单仅能在持续交易时段（9:30~12:00；13:00~16:00）下单。&#10;更多市价单说明">
        <source>1、您当前正在使用市价单交易，请留意市价单的成交价格可能与您在下达指令时的预期价格存在差异，您的订单将可能以任何价格成交。
2、市价单将可能被拆分成若干个订单执行，每个订单的最终成交价可能是不同的。
3、当市场流通性较差或暂无摆盘时，可能导致市价单无法成交并撤单，请您在下单后持续关注订单状态。
4、港股市价单仅能在持续交易时段（9:30~12:00；13:00~16:00）下单。
更多市价单说明</source>
        <translation>1、您當前正在使用市價單交易，請留意市價單的成交價格可能與您在下達指令時的預期價格存在差異，您的訂單將可能以任何價格成交。
2、市價單將可能被拆分成若干個訂單執行，每個訂單的最終成交價可能是不同的。
3、當市場流通性較差或暫無擺盤時，可能導致市價單無法成交並撤單，請您在下單後持續關注訂單狀態。
4、港股市價單僅能在持續交易時段（9:30~12:00；13:00~16:00）下單。
更多市價單說明</translation>
    </message>
    <message id="市价单提醒">
        <source>市价单提醒</source>
        <translation>市價單提醒</translation>
    </message>
    <message id="价格已达到触发条件,盘中可能立即触发,是否继续设置?">
        <source>价格已达到触发条件,盘中可能立即触发,是否继续设置?</source>
        <translation>價格已達到觸發條件，盤中可能立即觸發，是否繼續設置？</translation>
    </message>
    <message id="上涨触发价小于最新价，盘中可能立即触发，是否继续设置？">
        <source>上涨触发价小于最新价，盘中可能立即触发，是否继续设置？</source>
        <translation>上漲觸發價小於最新價，盤中可能立即觸發，是否繼續設置？</translation>
    </message>
    <message id="下跌触发价大于最新价，盘中可能立即触发，是否继续设置？">
        <source>下跌触发价大于最新价，盘中可能立即触发，是否继续设置？</source>
        <translation>下跌觸發價大於最新價，盤中可能立即觸發，是否繼續設置？</translation>
    </message>
    <message id="当前可卖数量不足,条件单触发后可能会形成空仓或下单失败,是否继续.">
        <source>当前可卖数量不足,条件单触发后可能会形成空仓或下单失败,是否继续.</source>
        <translation>當前可賣數量不足，條件單觸發後可能會形成空倉或下單失敗，是否繼續。</translation>
    </message>
    <message id="当前可卖数量不足，继续操作可能导致条件单触发后下单失败">
        <source>当前可卖数量不足，继续操作可能导致条件单触发后下单失败</source>
        <translation>當前可賣數量不足，繼續操作可能導致條件單觸發後下單失敗</translation>
    </message>
    <message id="当前可平仓数量不足,条件单触发后可能会形成多仓或下单失败,是否继续.">
        <source>当前可平仓数量不足,条件单触发后可能会形成多仓或下单失败,是否继续.</source>
        <translation>當前可平倉數量不足，條件單觸發後可能會形成多倉或下單失敗，是否繼續。</translation>
    </message>
    <message id="当前资金不足，继续操作可能导致条件单触发后下单失败">
        <source>当前资金不足，继续操作可能导致条件单触发后下单失败</source>
        <translation>當前資金不足，繼續操作可能導致條件單觸發後下單失敗</translation>
    </message>
    <message id="当前现金可买不足，继续操作可能导致条件单触发后使用到融资">
        <source>当前现金可买不足，继续操作可能导致条件单触发后使用到融资</source>
        <translation>當前現金可買不足，繼續操作可能導致條件單觸發後使用到融資</translation>
    </message>
    <message id="当前可平仓数量不足，继续操作可能导致条件单触发后下单失败">
        <source>当前可平仓数量不足，继续操作可能导致条件单触发后下单失败</source>
        <translation>當前可平倉數量不足，繼續操作可能導致條件單觸發後下單失敗</translation>
    </message>
    <message id="当前可沽空数量不足，继续操作可能导致条件单触发后下单失败">
        <source>当前可沽空数量不足，继续操作可能导致条件单触发后下单失败</source>
        <translation>當前可沽空數量不足，繼續操作可能導致條件單觸發後下單失敗</translation>
    </message>
    <message id="委托价格高于触发价4个价位或低于触发价49个价位，若继续，暗盘时段触发下单，可能成为废单">
        <source>委托价格高于触发价4个价位或低于触发价49个价位，若继续，暗盘时段触发下单，可能成为废单</source>
        <translation>委託價格高於觸發價4個價位或低於觸發價49個價位，若繼續，暗盤時段觸發下單，可能成為廢單</translation>
    </message>
    <message id="委托价格高于触发价49个价位或低于触发价4个价位，若继续，暗盘时段触发下单，可能成为废单">
        <source>委托价格高于触发价49个价位或低于触发价4个价位，若继续，暗盘时段触发下单，可能成为废单</source>
        <translation>委託價格高於觸發價49個價位或低於觸發價4個價位，若繼續，暗盤時段觸發下單，可能成為廢單</translation>
    </message>
    <message id="委托价格高于触发价9个价位或低于触发价24个价位，若继续，触发下单后，可能成为废单">
        <source>委托价格高于触发价9个价位或低于触发价24个价位，若继续，触发下单后，可能成为废单</source>
        <translation>委託價格高於觸發價9個價位或低於觸發價24個價位，若繼續，觸發下單後，可能成為廢單</translation>
    </message>
    <message id="委托价格高于触发价24个价位或低于触发价9个价位，若继续，触发下单后，可能成为废单">
        <source>委托价格高于触发价24个价位或低于触发价9个价位，若继续，触发下单后，可能成为废单</source>
        <translation>委託價格高於觸發價24個價位或低於觸發價9個價位，若繼續，觸發下單後，可能成為廢單</translation>
    </message>
    <message id="现价大于等于上涨触发价格，提交可能会立即触发，请检查您的基准价、触发价差/百分比是否正确。">
        <source>现价大于等于上涨触发价格，提交可能会立即触发，请检查您的基准价、触发价差/百分比是否正确。</source>
        <translation>現價大於等於上漲觸發價格，提交可能會立即觸發，請檢查您的基準價、觸發價差/百分比是否正確。</translation>
    </message>
    <message id="现价小于等于下跌触发价格，提交可能会立即触发，请检查您的基准价、触发价差/百分比是否正确。">
        <source>现价小于等于下跌触发价格，提交可能会立即触发，请检查您的基准价、触发价差/百分比是否正确。</source>
        <translation>現價小於等於下跌觸發價格，提交可能會立即觸發，請檢查您的基準價、觸發價差/百分比是否正確。</translation>
    </message>
    <message id="当前时间距时间条件不足5分钟,满足后可能触发,是否继续设置?">
        <source>当前时间距时间条件不足5分钟,满足后可能触发,是否继续设置?</source>
        <translation>當前時間距時間條件不足5分鐘，滿足後可能觸發，是否繼續設置？</translation>
    </message>
    <message id="价格已达到触发条件,盘中可能立即触发且当前时间距时间条件不足5分钟,满足后可能触发,是否继续设置?">
        <source>价格已达到触发条件,盘中可能立即触发且当前时间距时间条件不足5分钟,满足后可能触发,是否继续设置?</source>
        <translation>價格已達到觸發條件，盤中可能立即觸發，且當前時間距時間條件不足5分鐘，滿足後可能觸發，是否繼續設置？</translation>
    </message>
    <message id="指定价">
        <source>指定价</source>
        <translation>指定價</translation>
    </message>
    <message id="跟现价">
        <source>跟现价</source>
        <translation>跟現價</translation>
    </message>
    <message id="中间价">
        <source>中间价</source>
        <translation>中間價</translation>
    </message>
    <message id="跟买一">
        <source>跟买一</source>
        <translation>跟買一</translation>
    </message>
    <message id="跟卖一">
        <source>跟卖一</source>
        <translation>跟賣一</translation>
    </message>
    <message id="继续">
        <source>继续</source>
        <translation>繼續</translation>
    </message>
    <message id="新股上市第一天开盘价格波动较大，市价单可能会以极端的价格成交，从而可能会造成较大亏损，请选择是否要继续下单">
        <source>新股上市第一天开盘价格波动较大，市价单可能会以极端的价格成交，从而可能会造成较大亏损，请选择是否要继续下单</source>
        <translation>新股上市第一天開盤價格波動較大，市價單可能會以極端的價格成交，從而可能會造成較大虧損，請選擇是否要繼續下單</translation>
    </message>
    <message id="市价单风险提示">
        <source>市价单风险提示</source>
        <translation>市價單風險提示</translation>
    </message>
    <message id="虚拟资产ETF属复杂产品，为帮助您快速了解相关知识和投资风险，请您完成虚拟资产知识测评，期待您顺利通过！">
        <source>虚拟资产ETF属复杂产品，为帮助您快速了解相关知识和投资风险，请您完成虚拟资产知识测评，期待您顺利通过！</source>
        <translation>虛擬資產ETF屬複雜產品，為幫助您快速了解相關知識和投資風險，請您完成虛擬資產知識測評，期待您順利通過！</translation>
    </message>
    <message id="应证监会最新要求，交易衍生品需要先评估您对衍生品性质、应用及主要风险的认识。">
        <source>应证监会最新要求，交易衍生品需要先评估您对衍生品性质、应用及主要风险的认识。</source>
        <translation>應證監會最新要求，交易衍生品需要先評估您對衍生品性質、應用及主要風險的認識。</translation>
    </message>
    <message id="去测评">
        <source>去测评</source>
        <translation>去測評</translation>
    </message>
    <message id="去评估">
        <source>去评估</source>
        <translation>去評估</translation>
    </message>
</context>
</TS>

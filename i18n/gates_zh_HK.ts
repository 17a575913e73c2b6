<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="隔夜交易协议签署状态查询失败，请稍后重试">
        <source>隔夜交易协议签署状态查询失败，请稍后重试</source>
        <translation>隔夜交易協議簽署狀態查詢失敗，請稍後重試</translation>
    </message>
    <message id="暂时无法打开隔夜交易协议，请稍后重试">
        <source>暂时无法打开隔夜交易协议，请稍后重试</source>
        <translation>暫時無法打開隔夜交易協議，請稍後重試</translation>
    </message>
    <message id="去开通">
        <source>去开通</source>
        <translation>去開通</translation>
    </message>
    <message id="订单类型错误">
        <source>订单类型错误</source>
        <translation>訂單類型錯誤</translation>
    </message>
    <message id="股票不支持沽空">
        <source>股票不支持沽空</source>
        <translation>股票不支持沽空</translation>
    </message>
    <message id="下单失败">
        <source>下单失败</source>
        <translation>下單失敗</translation>
    </message>
    <message id="尚未开通港股沽空。">
        <source>尚未开通港股沽空。</source>
        <translation>尚未開通港股沽空。</translation>
    </message>
    <message id="港股沽空仅支持增强限价单和竞价限价单（收盘阶段）。 了解更多规则">
        <source>港股沽空仅支持增强限价单和竞价限价单（收盘阶段）。 了解更多规则</source>
        <translation>港股沽空僅支持增強限價單和競價限價單（收市階段）。 了解更多規則</translation>
    </message>
    <message id="港股空头买入平仓仅支持竞价限价单、增强限价单和市价单。 了解更多规则">
        <source>港股空头买入平仓仅支持竞价限价单、增强限价单和市价单。 了解更多规则</source>
        <translation>港股空頭買入平倉僅支持競價限價單、增強限價單和市價單。 了解更多規則</translation>
    </message>
    <message id="了解更多规则">
        <source>了解更多规则</source>
        <translation>了解更多規則</translation>
    </message>
    <message id="风险提示:您的空头仓位可能无事先通知被平仓.">
        <source>风险提示:您的空头仓位可能无事先通知被平仓.</source>
        <translation>風險提示:您的空頭倉位可能無事先通知被平倉.</translation>
    </message>
    <message id="出于风险控制考虑，瑞曦将于期权到期日当天起计算价内（或接近价内）的期权行权/被指派所需保证金，如果在此期间账户购买力不足以行权交收的，瑞曦将保留对相应期权的平仓权利，并且不进行另外通知。">
        <source>出于风险控制考虑，瑞曦将于期权到期日当天起计算价内（或接近价内）的期权行权/被指派所需保证金，如果在此期间账户购买力不足以行权交收的，瑞曦将保留对相应期权的平仓权利，并且不进行另外通知。</source>
        <translation>出於風險控制考慮，瑞曦將於期權到期日當天起計算價內（或接近價內）的期權行權/被指派所需保證金，如果在此期間賬戶購買力不足以行權交收的，瑞曦將保留對相應期權的平倉權利，並且不進行另外通知。</translation>
    </message>
    <message id="您正在进行沽空.">
        <source>您正在进行沽空.</source>
        <translation>您正在進行沽空.</translation>
    </message>
    <message id="您正在进行期权沽空.">
        <source>您正在进行期权沽空.</source>
        <translation>您正在進行期權沽空.</translation>
    </message>
    <message id="您的账户尚未开通港股沽空权限，如需开通请用手机扫码申请。">
        <source>您的账户尚未开通港股沽空权限，如需开通请用手机扫码申请。</source>
        <translation>您的賬戶尚未開通港股沽空權限，如需開通請用手機掃碼申請。</translation>
    </message>
    <message id="条件单入口">
        <source>条件单入口</source>
        <translation>條件單入口</translation>
    </message>
    <message id="本次交易不支持附加订单，请确认是否继续提交？">
        <source>本次交易不支持附加订单，请确认是否继续提交？</source>
        <translation>本次交易不支持附加訂單，請確認是否繼續提交？</translation>
    </message>
    <message id="止盈触发价">
        <source>止盈触发价</source>
        <translation>止盈觸發價</translation>
    </message>
    <message id="止盈委托价">
        <source>止盈委托价</source>
        <translation>止盈委託價</translation>
    </message>
    <message id="止损触发价">
        <source>止损触发价</source>
        <translation>止損觸發價</translation>
    </message>
    <message id="止损委托价">
        <source>止损委托价</source>
        <translation>止損委託價</translation>
    </message>
    <message id="允许暗盘">
        <source>允许暗盘</source>
        <translation>允許暗盤</translation>
    </message>
    <message id="止盈止损条件">
        <source>止盈止损条件</source>
        <translation>止盈止損條件</translation>
    </message>
    <message id="夜市交易">
        <source>夜市交易</source>
        <translation>夜市交易</translation>
    </message>
    <message id="附加订单(允许暗盘)">
        <source>附加订单(允许暗盘)</source>
        <translation>附加訂單(允許暗盤)</translation>
    </message>
    <message id="不允许">
        <source>不允许</source>
        <translation>不允許</translation>
    </message>
    <message id="允许">
        <source>允许</source>
        <translation>允許</translation>
    </message>
    <message id="盘前盘后">
        <source>盘前盘后</source>
        <translation>盤前盤後</translation>
    </message>
    <message id="盘前盘后(附加订单)">
        <source>盘前盘后(附加订单)</source>
        <translation>盤前盤後(附加訂單)</translation>
    </message>
    <message id="委托价格偏离上日收盘价9倍或以上,如下单,可能成为废单.">
        <source>委托价格偏离上日收盘价9倍或以上,如下单,可能成为废单.</source>
        <translation>委託價格偏離上日收盤價9倍或以上,如下單,可能成為廢單.</translation>
    </message>
    <message id="委托价格偏离参考价超过5%,如下单,可能成为废单.">
        <source>委托价格偏离参考价超过5%,如下单,可能成为废单.</source>
        <translation>委託價格偏離參考價超過5%,如下單,可能成為廢單.</translation>
    </message>
    <message id="是">
        <source>是</source>
        <translation>是</translation>
    </message>
    <message id="否">
        <source>否</source>
        <translation>否</translation>
    </message>
    <message id="网格条件">
        <source>网格条件</source>
        <translation>網格條件</translation>
    </message>
    <message id="买入价格">
        <source>买入价格</source>
        <translation>買入價格</translation>
    </message>
    <message id="卖出价格">
        <source>卖出价格</source>
        <translation>賣出價格</translation>
    </message>
    <message id="暗盘交易">
        <source>暗盘交易</source>
        <translation>暗盤交易</translation>
    </message>
    <message id="未设置">
        <source>未设置</source>
        <translation>未設置</translation>
    </message>
    <message id="价格区间[%1,%2]内">
        <source>价格区间[%1,%2]内</source>
        <translation>價格區間[%1,%2]內</translation>
    </message>
    <message id="基准价 %1">
        <source>基准价 %1</source>
        <translation>基準價 %1</translation>
    </message>
    <message id="基准价 不变（现为 %1）">
        <source>基准价 不变（现为 %1）</source>
        <translation>基準價 不變（現為 %1）</translation>
    </message>
    <message id="基准价 不变（网格当前基准价）">
        <source>基准价 不变（网格当前基准价）</source>
        <translation>基準價 不變（網格當前基準價）</translation>
    </message>
    <message id="上涨超过 %1 触发卖出">
        <source>上涨超过 %1 触发卖出</source>
        <translation>上漲超過 %1 觸發賣出</translation>
    </message>
    <message id="下跌超过 %1 触发买入">
        <source>下跌超过 %1 触发买入</source>
        <translation>下跌超過 %1 觸發買入</translation>
    </message>
    <message id="最大持仓 %1">
        <source>最大持仓 %1</source>
        <translation>最大持倉 %1</translation>
    </message>
    <message id="最小持仓 %1">
        <source>最小持仓 %1</source>
        <translation>最小持倉 %1</translation>
    </message>
    <message id="倍数委托 %1">
        <source>倍数委托 %1</source>
        <translation>倍數委託 %1</translation>
    </message>
    <message id="提交">
        <source>提交</source>
        <translation>提交</translation>
    </message>
    <message id="交易协议">
        <source>交易协议</source>
        <translation>交易協議</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="隔夜交易协议签署状态查询失败，请稍后重试">
        <source>隔夜交易协议签署状态查询失败，请稍后重试</source>
        <translation>The overnight trading agreement status could not be checked. Please try again later.</translation>
    </message>
    <message id="暂时无法打开隔夜交易协议，请稍后重试">
        <source>暂时无法打开隔夜交易协议，请稍后重试</source>
        <translation>The overnight trading agreement cannot be opened now. Please try again later.</translation>
    </message>
    <message id="去开通">
        <source>去开通</source>
        <translation>Open it</translation>
    </message>
    <message id="订单类型错误">
        <source>订单类型错误</source>
        <translation>Wrong order type</translation>
    </message>
    <message id="股票不支持沽空">
        <source>股票不支持沽空</source>
        <translation>This stock cannot be sold short</translation>
    </message>
    <message id="下单失败">
        <source>下单失败</source>
        <translation>Order failed</translation>
    </message>
    <message id="尚未开通港股沽空。">
        <source>尚未开通港股沽空。</source>
        <translation>Hong Kong short selling is not opened yet.</translation>
    </message>
    <message id="港股沽空仅支持增强限价单和竞价限价单（收盘阶段）。 了解更多规则">
        <source>港股沽空仅支持增强限价单和竞价限价单（收盘阶段）。 了解更多规则</source>
        <translation>Hong Kong short selling supports only enhanced limit orders and, in the closing auction, at-auction limit orders. Learn more rules</translation>
    </message>
    <message id="港股空头买入平仓仅支持竞价限价单、增强限价单和市价单。 了解更多规则">
        <source>港股空头买入平仓仅支持竞价限价单、增强限价单和市价单。 了解更多规则</source>
        <translation>Hong Kong buy to cover supports only at-auction limit, enhanced limit and market orders. Learn more rules</translation>
    </message>
    <message id="了解更多规则">
        <source>了解更多规则</source>
        <translation>Learn more rules</translation>
    </message>
    <message id="风险提示:您的空头仓位可能无事先通知被平仓.">
        <source>风险提示:您的空头仓位可能无事先通知被平仓.</source>
        <translation>Risk notice: your short position may be closed without prior notice.</translation>
    </message>
    <message id="出于风险控制考虑，瑞曦将于期权到期日当天起计算价内（或接近价内）的期权行权/被指派所需保证金，如果在此期间账户购买力不足以行权交收的，瑞曦将保留对相应期权的平仓权利，并且不进行另外通知。">
        <source>出于风险控制考虑，瑞曦将于期权到期日当天起计算价内（或接近价内）的期权行权/被指派所需保证金，如果在此期间账户购买力不足以行权交收的，瑞曦将保留对相应期权的平仓权利，并且不进行另外通知。</source>
        <translation>For risk control, from the expiry day on Ruixi reserves the margin needed to exercise or be assigned in-the-money (or near in-the-money) options; if the account's buying power cannot settle the exercise, Ruixi may close the options without further notice.</translation>
    </message>
    <message id="您正在进行沽空.">
        <source>您正在进行沽空.</source>
        <translation>You are selling short.</translation>
    </message>
    <message id="您正在进行期权沽空.">
        <source>您正在进行期权沽空.</source>
        <translation>You are selling options short.</translation>
    </message>
    <message id="您的账户尚未开通港股沽空权限，如需开通请用手机扫码申请。">
        <source>您的账户尚未开通港股沽空权限，如需开通请用手机扫码申请。</source>
        <translation>Your account cannot sell Hong Kong stocks short yet. Scan the code with your phone to apply.</translation>
    </message>
    <message id="条件单入口">
        <source>条件单入口</source>
        <translation>Condition orders</translation>
    </message>
    <message id="本次交易不支持附加订单，请确认是否继续提交？">
        <source>本次交易不支持附加订单，请确认是否继续提交？</source>
        <translation>This order cannot carry an attached order. Submit it without?</translation>
    </message>
    <message id="止盈触发价">
        <source>止盈触发价</source>
        <translation>Take-profit trigger</translation>
    </message>
    <message id="止盈委托价">
        <source>止盈委托价</source>
        <translation>Take-profit price</translation>
    </message>
    <message id="止损触发价">
        <source>止损触发价</source>
        <translation>Stop-loss trigger</translation>
    </message>
    <message id="止损委托价">
        <source>止损委托价</source>
        <translation>Stop-loss price</translation>
    </message>
    <message id="允许暗盘">
        <source>允许暗盘</source>
        <translation>grey market allowed</translation>
    </message>
    <message id="止盈止损条件">
        <source>止盈止损条件</source>
        <translation>Take-profit/stop-loss condition</translation>
    </message>
    <message id="夜市交易">
        <source>夜市交易</source>
        <translation>Night session</translation>
    </message>
    <message id="附加订单(允许暗盘)">
        <source>附加订单(允许暗盘)</source>
        <translation>Attached order (grey market allowed)</translation>
    </message>
    <message id="不允许">
        <source>不允许</source>
        <translation>Not allowed</translation>
    </message>
    <message id="允许">
        <source>允许</source>
        <translation>Allowed</translation>
    </message>
    <message id="盘前盘后">
        <source>盘前盘后</source>
        <translation>Pre/post-market</translation>
    </message>
    <message id="盘前盘后(附加订单)">
        <source>盘前盘后(附加订单)</source>
        <translation>Pre/post-market (attached order)</translation>
    </message>
    <message id="委托价格偏离上日收盘价9倍或以上,如下单,可能成为废单.">
        <source>委托价格偏离上日收盘价9倍或以上,如下单,可能成为废单.</source>
        <translation>The price is nine times or more away from the previous close; the order may be rejected.</translation>
    </message>
    <message id="委托价格偏离参考价超过5%,如下单,可能成为废单.">
        <source>委托价格偏离参考价超过5%,如下单,可能成为废单.</source>
        <translation>The price is more than 5% away from the reference price; the order may be rejected.</translation>
    </message>
    <message id="是">
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message id="否">
        <source>否</source>
        <translation>No</translation>
    </message>
    <message id="网格条件">
        <source>网格条件</source>
        <translation>Grid condition</translation>
    </message>
    <message id="买入价格">
        <source>买入价格</source>
        <translation>Buy price</translation>
    </message>
    <message id="卖出价格">
        <source>卖出价格</source>
        <translation>Sell price</translation>
    </message>
    <message id="暗盘交易">
        <source>暗盘交易</source>
        <translation>Grey market</translation>
    </message>
    <message id="未设置">
        <source>未设置</source>
        <translation>Not set</translation>
    </message>
    <message id="价格区间[%1,%2]内">
        <source>价格区间[%1,%2]内</source>
        <translation>Within [%1, %2]</translation>
    </message>
    <message id="基准价 %1">
        <source>基准价 %1</source>
        <translation>Base price %1</translation>
    </message>
    <message id="基准价 不变（现为 %1）">
        <source>基准价 不变（现为 %1）</source>
        <translation>Base price unchanged (now %1)</translation>
    </message>
    <message id="基准价 不变（网格当前基准价）">
        <source>基准价 不变（网格当前基准价）</source>
        <translation>Base price unchanged (the grid&apos;s current level)</translation>
    </message>
    <message id="上涨超过 %1 触发卖出">
        <source>上涨超过 %1 触发卖出</source>
        <translation>Rise over %1 triggers a sell</translation>
    </message>
    <message id="下跌超过 %1 触发买入">
        <source>下跌超过 %1 触发买入</source>
        <translation>Fall over %1 triggers a buy</translation>
    </message>
    <message id="最大持仓 %1">
        <source>最大持仓 %1</source>
        <translation>Maximum holding %1</translation>
    </message>
    <message id="最小持仓 %1">
        <source>最小持仓 %1</source>
        <translation>Minimum holding %1</translation>
    </message>
    <message id="倍数委托 %1">
        <source>倍数委托 %1</source>
        <translation>Multiple orders %1</translation>
    </message>
    <message id="提交">
        <source>提交</source>
        <translation>Submit</translation>
    </message>
    <message id="交易协议">
        <source>交易协议</source>
        <translation>Trading agreement</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="A股交易">
        <source>A股交易</source>
        <translation>A-Share Trading</translation>
    </message>
    <message id="中间">
        <source>中间</source>
        <translation>Mid</translation>
    </message>
    <message id="中间价1">
        <source>中间价1</source>
        <translation>Mid price</translation>
    </message>
    <message id="买一">
        <source>买一</source>
        <translation>Bid 1</translation>
    </message>
    <message id="交易所规定，碎股的买入卖出数量均不得超过一手">
        <source>交易所规定，碎股的买入卖出数量均不得超过一手</source>
        <translation>Exchange rules: an odd-lot order must be smaller than one board lot</translation>
    </message>
    <message id="仍要夜盘下单">
        <source>仍要夜盘下单</source>
        <translation>Keep overnight</translation>
    </message>
    <message id="代码/名称">
        <source>代码/名称</source>
        <translation>Code/Name</translation>
    </message>
    <message id="价格">
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message id="价格偏离提示">
        <source>价格偏离提示</source>
        <translation>Price deviation</translation>
    </message>
    <message id="价格锁">
        <source>价格锁</source>
        <translation>Price lock</translation>
    </message>
    <message id="切换">
        <source>切换</source>
        <translation>Switch</translation>
    </message>
    <message id="切换样式">
        <source>切换样式</source>
        <translation>Switch style</translation>
    </message>
    <message id="卖一">
        <source>卖一</source>
        <translation>Ask 1</translation>
    </message>
    <message id="双按钮样式">
        <source>双按钮样式</source>
        <translation>Two buttons</translation>
    </message>
    <message id="夜盘下单仅支持限价单，如果您选择“继续”，系统将自动切换到该订单类型的默认交易时段。">
        <source>夜盘下单仅支持限价单，如果您选择“继续”，系统将自动切换到该订单类型的默认交易时段。</source>
        <translation>Overnight orders support limit orders only. If you choose &quot;Continue&quot;, the order switches to the default session of this order type.</translation>
    </message>
    <message id="委托买入确认">
        <source>委托买入确认</source>
        <translation>Confirm Buy Order</translation>
    </message>
    <message id="委托价格已超出价格范围,继续下单,不会在竞价阶段成交或拒绝.">
        <source>委托价格已超出价格范围,继续下单,不会在竞价阶段成交或拒绝.</source>
        <translation>The price is outside the auction range; the order will not trade in the auction or will be rejected.</translation>
    </message>
    <message id="委托价格已超出价格范围,继续下单,会被拒绝.">
        <source>委托价格已超出价格范围,继续下单,会被拒绝.</source>
        <translation>The price is outside the auction range; the order will be rejected.</translation>
    </message>
    <message id="委托卖出确认">
        <source>委托卖出确认</source>
        <translation>Confirm Sell Order</translation>
    </message>
    <message id="已停止跟价，点击启动跟价">
        <source>已停止跟价，点击启动跟价</source>
        <translation>Not following the price; click to follow</translation>
    </message>
    <message id="当前时段不支持夜盘下单，是否切换到默认交易时段？">
        <source>当前时段不支持夜盘下单，是否切换到默认交易时段？</source>
        <translation>Overnight orders are not supported now. Switch to the default session?</translation>
    </message>
    <message id="我知道了">
        <source>我知道了</source>
        <translation>Got it</translation>
    </message>
    <message id="数量">
        <source>数量</source>
        <translation>Qty</translation>
    </message>
    <message id="数量必须为%ld的整数倍。">
        <source>数量必须为%ld的整数倍。</source>
        <translation>The quantity must be a multiple of %ld.</translation>
    </message>
    <message id="数量锁">
        <source>数量锁</source>
        <translation>Quantity lock</translation>
    </message>
    <message id="方向切换样式">
        <source>方向切换样式</source>
        <translation>Direction tabs</translation>
    </message>
    <message id="无此股票类型！">
        <source>无此股票类型！</source>
        <translation>Unsupported security type!</translation>
    </message>
    <message id="暗盘交易指在新股上市前一交易日进行交易,需指定价格,交易时间区分全日市和半日市:&#10;全日市：16:15-18:30&#10;半日市：14:15-16:30">
        <source>暗盘交易指在新股上市前一交易日进行交易,需指定价格,交易时间区分全日市和半日市:
全日市：16:15-18:30
半日市：14:15-16:30</source>
        <translation>Grey-market trading takes place on the trading day before a new listing and needs a price. Sessions:
Full day: 16:15-18:30
Half day: 14:15-16:30</translation>
    </message>
    <message id="正在跟价，点击停止跟价">
        <source>正在跟价，点击停止跟价</source>
        <translation>Following the price; click to stop</translation>
    </message>
    <message id="现价2">
        <source>现价2</source>
        <translation>Last</translation>
    </message>
    <message id="用条件单">
        <source>用条件单</source>
        <translation>Use a condition order</translation>
    </message>
    <message id="盘口样式">
        <source>盘口样式</source>
        <translation>Order book</translation>
    </message>
    <message id="碎股限价单为人工撮合，成交价格一般会差于市场实时价格，请耐心等待成交，适当的高买或低卖可以提高成交机会">
        <source>碎股限价单为人工撮合，成交价格一般会差于市场实时价格，请耐心等待成交，适当的高买或低卖可以提高成交机会</source>
        <translation>Odd-lot orders are matched by hand and usually fill at worse prices than the market; buying a little higher or selling a little lower improves the chance of a fill.</translation>
    </message>
    <message id="竞价交易需在9:00-9:20下单,无需指定价格,9:15之后将不能改单和撤单">
        <source>竞价交易需在9:00-9:20下单,无需指定价格,9:15之后将不能改单和撤单</source>
        <translation>At-auction orders are placed 9:00-9:20 without a price; after 9:15 they can no longer be amended or cancelled.</translation>
    </message>
    <message id="竞价范围 %1-%2">
        <source>竞价范围 %1-%2</source>
        <translation>Auction range %1-%2</translation>
    </message>
    <message id="股票名称">
        <source>股票名称</source>
        <translation>Stock name</translation>
    </message>
    <message id="若买入,会用到融资">
        <source>若买入,会用到融资</source>
        <translation>Buying will use margin financing</translation>
    </message>
    <message id="订单金额">
        <source>订单金额</source>
        <translation>Order amount</translation>
    </message>
    <message id="该合约最小变动单位是%1，请修改委托价格至%2的整数倍">
        <source>该合约最小变动单位是%1，请修改委托价格至%2的整数倍</source>
        <translation>The tick size of this contract is %1; change the price to a multiple of %2</translation>
    </message>
    <message id="该股最小变动单位是%1，请修改委托价格至%2的整数倍">
        <source>该股最小变动单位是%1，请修改委托价格至%2的整数倍</source>
        <translation>The tick size of this stock is %1; change the price to a multiple of %2</translation>
    </message>
    <message id="请输入您的委托价格">
        <source>请输入您的委托价格</source>
        <translation>Please enter the order price</translation>
    </message>
    <message id="请输入您的委托数量">
        <source>请输入您的委托数量</source>
        <translation>Please enter the order quantity</translation>
    </message>
    <message id="请输入正确的委托价格">
        <source>请输入正确的委托价格</source>
        <translation>Please enter a valid order price</translation>
    </message>
    <message id="请输入正确的股票代码">
        <source>请输入正确的股票代码</source>
        <translation>Please enter a valid stock code</translation>
    </message>
    <message id="选择交易时段">
        <source>选择交易时段</source>
        <translation>Choose the trading session</translation>
    </message>
    <message id="交易时段确认">
        <source>交易时段确认</source>
        <translation>Trading Session Confirmation</translation>
    </message>
    <message id="目前支持美股盘前盘后交易,该交易时段请注意流动性风险。如果不想参与美股盘前盘后交易请到下单界面修改设置项。&#10;盘前:美东时间04:00-09:30&#10;盘后:美东时间16:00-20:00">
        <source>目前支持美股盘前盘后交易,该交易时段请注意流动性风险。如果不想参与美股盘前盘后交易请到下单界面修改设置项。
盘前:美东时间04:00-09:30
盘后:美东时间16:00-20:00</source>
        <translation>US pre-market and after-hours trading is supported; mind the lower liquidity of these sessions. If you do not want to trade outside regular hours, change the setting on the order form.
Pre-market: 04:00-09:30 ET
After-hours: 16:00-20:00 ET</translation>
    </message>
    <message id="可卖数量不足">
        <source>可卖数量不足</source>
        <translation>Not enough sellable quantity</translation>
    </message>
    <message id="可用资金不足">
        <source>可用资金不足</source>
        <translation>Insufficient available funds</translation>
    </message>
    <message id="购买力不足">
        <source>购买力不足</source>
        <translation>Insufficient buying power</translation>
    </message>
    <message id="可买数量未知">
        <source>可买数量未知</source>
        <translation>Buyable quantity unknown</translation>
    </message>
    <message id="可买数量尚未获取，下单前无法核对您的可用资金。是否仍要继续下单？">
        <source>可买数量尚未获取，下单前无法核对您的可用资金。是否仍要继续下单？</source>
        <translation>The buyable quantity has not been received yet, so your available funds cannot be checked before the order is placed. Place the order anyway?</translation>
    </message>
    <message id="继续下单">
        <source>继续下单</source>
        <translation>Place anyway</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="%1：%2">
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message id="%1：%2 条未读。">
        <source>%1：%2 条未读。</source>
        <translation>%1: %2 unread.</translation>
    </message>
    <message id="个人消息">
        <source>个人消息</source>
        <translation>Personal messages</translation>
    </message>
    <message id="个股">
        <source>个股</source>
        <translation>Stock</translation>
    </message>
    <message id="分析">
        <source>分析</source>
        <translation>Analysis</translation>
    </message>
    <message id="切换个股详情">
        <source>切换个股详情</source>
        <translation>Switch to stock details</translation>
    </message>
    <message id="切换多股同列">
        <source>切换多股同列</source>
        <translation>Switch to multi-stock view</translation>
    </message>
    <message id="在线客服">
        <source>在线客服</source>
        <translation>Online service</translation>
    </message>
    <message id="多股同列">
        <source>多股同列</source>
        <translation>Multi-stock view</translation>
    </message>
    <message id="小窗将显示自选股的实时行情列表，此功能正在建设中。">
        <source>小窗将显示自选股的实时行情列表，此功能正在建设中。</source>
        <translation>The mini window will show live quotes of your watchlist. This feature is under construction.</translation>
    </message>
    <message id="已连接">
        <source>已连接</source>
        <translation>Connected</translation>
    </message>
    <message id="平台">
        <source>平台</source>
        <translation>Platform</translation>
    </message>
    <message id="平台连接状态">
        <source>平台连接状态</source>
        <translation>Platform connection status</translation>
    </message>
    <message id="当前证券：%1 %2">
        <source>当前证券：%1 %2</source>
        <translation>Current security: %1 %2</translation>
    </message>
    <message id="待办任务">
        <source>待办任务</source>
        <translation>To-do</translation>
    </message>
    <message id="打开小窗">
        <source>打开小窗</source>
        <translation>Open mini window</translation>
    </message>
    <message id="推送">
        <source>推送</source>
        <translation>Push</translation>
    </message>
    <message id="暂无待办任务">
        <source>暂无待办任务</source>
        <translation>No to-do tasks</translation>
    </message>
    <message id="更换皮肤">
        <source>更换皮肤</source>
        <translation>Change skin</translation>
    </message>
    <message id="未连接">
        <source>未连接</source>
        <translation>Disconnected</translation>
    </message>
    <message id="未选择证券">
        <source>未选择证券</source>
        <translation>No security selected</translation>
    </message>
    <message id="此模块正在建设中。">
        <source>此模块正在建设中。</source>
        <translation>This module is under construction.</translation>
    </message>
    <message id="消息中心">
        <source>消息中心</source>
        <translation>Message centre</translation>
    </message>
    <message id="消息列表将显示在这里，此功能正在建设中。">
        <source>消息列表将显示在这里，此功能正在建设中。</source>
        <translation>The message list will appear here. This feature is under construction.</translation>
    </message>
    <message id="策略">
        <source>策略</source>
        <translation>Strategy</translation>
    </message>
    <message id="系统消息">
        <source>系统消息</source>
        <translation>System messages</translation>
    </message>
    <message id="股价提醒">
        <source>股价提醒</source>
        <translation>Price alerts</translation>
    </message>
    <message id="股票交割提醒">
        <source>股票交割提醒</source>
        <translation>Settlement reminders</translation>
    </message>
    <message id="自选股小窗">
        <source>自选股小窗</source>
        <translation>Watchlist mini window</translation>
    </message>
    <message id="行情连接状态">
        <source>行情连接状态</source>
        <translation>Quote connection status</translation>
    </message>
    <message id="解锁交易">
        <source>解锁交易</source>
        <translation>Unlock trading</translation>
    </message>
    <message id="设置">
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message id="这里将并排显示多只股票的分时图与报价，双击一栏打开它的个股详情。">
        <source>这里将并排显示多只股票的分时图与报价，双击一栏打开它的个股详情。</source>
        <translation>Intraday charts and quotes of several stocks will appear here side by side; double-click a panel to open its stock details.</translation>
    </message>
    <message id="这里将显示个股详情：报价、分时图与K线图、买卖盘、逐笔成交与资讯。">
        <source>这里将显示个股详情：报价、分时图与K线图、买卖盘、逐笔成交与资讯。</source>
        <translation>Stock details will appear here: quotes, intraday and candlestick charts, order book, tick-by-tick trades and news.</translation>
    </message>
    <message id="这里将显示交易账户的资产与持仓、下单、改单撤单和当日委托与成交。">
        <source>这里将显示交易账户的资产与持仓、下单、改单撤单和当日委托与成交。</source>
        <translation>Your trading account's assets and positions, order entry, order changes and cancellations, and today's orders and fills will appear here.</translation>
    </message>
    <message id="这里将显示可自由组合的行情、个股详情与交易卡片。">
        <source>这里将显示可自由组合的行情、个股详情与交易卡片。</source>
        <translation>Freely arranged quote, stock-detail and trading cards will appear here.</translation>
    </message>
    <message id="这里将显示自选股，港股、美股、A股和期货的行情列表、板块与排行。">
        <source>这里将显示自选股，港股、美股、A股和期货的行情列表、板块与排行。</source>
        <translation>Your watchlist and the quote lists, sectors and rankings of Hong Kong, US and A-share stocks and futures will appear here.</translation>
    </message>
    <message id="这里将显示资金流向、中央结算持股与波动率等分析。">
        <source>这里将显示资金流向、中央结算持股与波动率等分析。</source>
        <translation>Analyses such as capital flows, central clearing shareholdings and volatility will appear here.</translation>
    </message>
    <message id="这里将显示选股策略、窝轮与牛熊证筛选、K线形态选股和美股期权链。">
        <source>这里将显示选股策略、窝轮与牛熊证筛选、K线形态选股和美股期权链。</source>
        <translation>Stock-picking strategies, warrant and CBBC screeners, candlestick pattern picking and US option chains will appear here.</translation>
    </message>
    <message id="连接中">
        <source>连接中</source>
        <translation>Connecting</translation>
    </message>
    <message id="选中的一栏为空">
        <source>选中的一栏为空</source>
        <translation>The selected panel is empty</translation>
    </message>
    <message id="选中的一栏：%1 %2">
        <source>选中的一栏：%1 %2</source>
        <translation>Selected panel: %1 %2</translation>
    </message>
    <message id="锁定交易">
        <source>锁定交易</source>
        <translation>Lock trading</translation>
    </message>
    <message id="面板">
        <source>面板</source>
        <translation>Panel</translation>
    </message>
    <message id="风险提醒">
        <source>风险提醒</source>
        <translation>Risk reminders</translation>
    </message>
</context>
</TS>

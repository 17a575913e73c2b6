<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="%1：%2">
        <source>%1：%2</source>
        <translation>%1：%2</translation>
    </message>
    <message id="%1：%2 条未读。">
        <source>%1：%2 条未读。</source>
        <translation>%1：%2 條未讀。</translation>
    </message>
    <message id="个人消息">
        <source>个人消息</source>
        <translation>個人消息</translation>
    </message>
    <message id="个股">
        <source>个股</source>
        <translation>個股</translation>
    </message>
    <message id="分析">
        <source>分析</source>
        <translation>分析</translation>
    </message>
    <message id="切换个股详情">
        <source>切换个股详情</source>
        <translation>切換個股詳情</translation>
    </message>
    <message id="切换多股同列">
        <source>切换多股同列</source>
        <translation>切換多股同列</translation>
    </message>
    <message id="在线客服">
        <source>在线客服</source>
        <translation>線上客服</translation>
    </message>
    <message id="多股同列">
        <source>多股同列</source>
        <translation>多股同列</translation>
    </message>
    <message id="小窗将显示自选股的实时行情列表，此功能正在建设中。">
        <source>小窗将显示自选股的实时行情列表，此功能正在建设中。</source>
        <translation>小窗將顯示自選股的實時行情列表，此功能正在建設中。</translation>
    </message>
    <message id="已连接">
        <source>已连接</source>
        <translation>已連接</translation>
    </message>
    <message id="平台">
        <source>平台</source>
        <translation>平台</translation>
    </message>
    <message id="平台连接状态">
        <source>平台连接状态</source>
        <translation>平台連接狀態</translation>
    </message>
    <message id="当前证券：%1 %2">
        <source>当前证券：%1 %2</source>
        <translation>當前證券：%1 %2</translation>
    </message>
    <message id="待办任务">
        <source>待办任务</source>
        <translation>待辦任務</translation>
    </message>
    <message id="打开小窗">
        <source>打开小窗</source>
        <translation>打開小窗</translation>
    </message>
    <message id="推送">
        <source>推送</source>
        <translation>推送</translation>
    </message>
    <message id="暂无待办任务">
        <source>暂无待办任务</source>
        <translation>暫無待辦任務</translation>
    </message>
    <message id="更换皮肤">
        <source>更换皮肤</source>
        <translation>更換皮膚</translation>
    </message>
    <message id="未连接">
        <source>未连接</source>
        <translation>未連接</translation>
    </message>
    <message id="未选择证券">
        <source>未选择证券</source>
        <translation>未選擇證券</translation>
    </message>
    <message id="此模块正在建设中。">
        <source>此模块正在建设中。</source>
        <translation>此模塊正在建設中。</translation>
    </message>
    <message id="消息中心">
        <source>消息中心</source>
        <translation>消息中心</translation>
    </message>
    <message id="消息列表将显示在这里，此功能正在建设中。">
        <source>消息列表将显示在这里，此功能正在建设中。</source>
        <translation>消息列表將顯示在這裡，此功能正在建設中。</translation>
    </message>
    <message id="策略">
        <source>策略</source>
        <translation>策略</translation>
    </message>
    <message id="系统消息">
        <source>系统消息</source>
        <translation>系統消息</translation>
    </message>
    <message id="股价提醒">
        <source>股价提醒</source>
        <translation>股價提醒</translation>
    </message>
    <message id="股票交割提醒">
        <source>股票交割提醒</source>
        <translation>股票交割提醒</translation>
    </message>
    <message id="自选股小窗">
        <source>自选股小窗</source>
        <translation>自選股小窗</translation>
    </message>
    <message id="行情连接状态">
        <source>行情连接状态</source>
        <translation>行情連接狀態</translation>
    </message>
    <message id="解锁交易">
        <source>解锁交易</source>
        <translation>解鎖交易</translation>
    </message>
    <message id="设置">
        <source>设置</source>
        <translation>設置</translation>
    </message>
    <message id="这里将并排显示多只股票的分时图与报价，双击一栏打开它的个股详情。">
        <source>这里将并排显示多只股票的分时图与报价，双击一栏打开它的个股详情。</source>
        <translation>這裡將並排顯示多隻股票的分時圖與報價，雙擊一欄打開它的個股詳情。</translation>
    </message>
    <message id="这里将显示个股详情：报价、分时图与K线图、买卖盘、逐笔成交与资讯。">
        <source>这里将显示个股详情：报价、分时图与K线图、买卖盘、逐笔成交与资讯。</source>
        <translation>這裡將顯示個股詳情：報價、分時圖與K線圖、買賣盤、逐筆成交與資訊。</translation>
    </message>
    <message id="这里将显示交易账户的资产与持仓、下单、改单撤单和当日委托与成交。">
        <source>这里将显示交易账户的资产与持仓、下单、改单撤单和当日委托与成交。</source>
        <translation>這裡將顯示交易賬戶的資產與持倉、下單、改單撤單和當日委託與成交。</translation>
    </message>
    <message id="这里将显示可自由组合的行情、个股详情与交易卡片。">
        <source>这里将显示可自由组合的行情、个股详情与交易卡片。</source>
        <translation>這裡將顯示可自由組合的行情、個股詳情與交易卡片。</translation>
    </message>
    <message id="这里将显示自选股，港股、美股、A股和期货的行情列表、板块与排行。">
        <source>这里将显示自选股，港股、美股、A股和期货的行情列表、板块与排行。</source>
        <translation>這裡將顯示自選股，港股、美股、A股和期貨的行情列表、板塊與排行。</translation>
    </message>
    <message id="这里将显示资金流向、中央结算持股与波动率等分析。">
        <source>这里将显示资金流向、中央结算持股与波动率等分析。</source>
        <translation>這裡將顯示資金流向、中央結算持股與波動率等分析。</translation>
    </message>
    <message id="这里将显示选股策略、窝轮与牛熊证筛选、K线形态选股和美股期权链。">
        <source>这里将显示选股策略、窝轮与牛熊证筛选、K线形态选股和美股期权链。</source>
        <translation>這裡將顯示選股策略、窩輪與牛熊證篩選、K線形態選股和美股期權鏈。</translation>
    </message>
    <message id="连接中">
        <source>连接中</source>
        <translation>連接中</translation>
    </message>
    <message id="选中的一栏为空">
        <source>选中的一栏为空</source>
        <translation>選中的一欄為空</translation>
    </message>
    <message id="选中的一栏：%1 %2">
        <source>选中的一栏：%1 %2</source>
        <translation>選中的一欄：%1 %2</translation>
    </message>
    <message id="锁定交易">
        <source>锁定交易</source>
        <translation>鎖定交易</translation>
    </message>
    <message id="面板">
        <source>面板</source>
        <translation>面板</translation>
    </message>
    <message id="风险提醒">
        <source>风险提醒</source>
        <translation>風險提醒</translation>
    </message>
</context>
</TS>

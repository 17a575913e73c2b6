<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="A股交易">
        <source>A股交易</source>
        <translation>A股交易</translation>
    </message>
    <message id="中间">
        <source>中间</source>
        <translation>中間</translation>
    </message>
    <message id="中间价1">
        <source>中间价1</source>
        <translation>中間價</translation>
    </message>
    <message id="买">
        <source>买</source>
        <translation>買</translation>
    </message>
    <message id="买一">
        <source>买一</source>
        <translation>買一</translation>
    </message>
    <message id="交易所规定，碎股的买入卖出数量均不得超过一手">
        <source>交易所规定，碎股的买入卖出数量均不得超过一手</source>
        <translation>交易所規定，碎股的買入賣出數量均不得超過一手</translation>
    </message>
    <message id="仍要夜盘下单">
        <source>仍要夜盘下单</source>
        <translation>仍要夜盤下單</translation>
    </message>
    <message id="代码/名称">
        <source>代码/名称</source>
        <translation>代碼/名稱</translation>
    </message>
    <message id="价格">
        <source>价格</source>
        <translation>價格</translation>
    </message>
    <message id="价格偏离提示">
        <source>价格偏离提示</source>
        <translation>價格偏離提示</translation>
    </message>
    <message id="价格锁">
        <source>价格锁</source>
        <translation>價格鎖</translation>
    </message>
    <message id="切换">
        <source>切换</source>
        <translation>切換</translation>
    </message>
    <message id="切换样式">
        <source>切换样式</source>
        <translation>切換樣式</translation>
    </message>
    <message id="卖">
        <source>卖</source>
        <translation>賣</translation>
    </message>
    <message id="卖一">
        <source>卖一</source>
        <translation>賣一</translation>
    </message>
    <message id="双按钮样式">
        <source>双按钮样式</source>
        <translation>雙按鈕樣式</translation>
    </message>
    <message id="夜盘下单仅支持限价单，如果您选择“继续”，系统将自动切换到该订单类型的默认交易时段。">
        <source>夜盘下单仅支持限价单，如果您选择“继续”，系统将自动切换到该订单类型的默认交易时段。</source>
        <translation>夜盤下單僅支持限價單，如果您選擇「繼續」，系統將自動切換到該訂單類型的默認交易時段。</translation>
    </message>
    <message id="委托买入确认">
        <source>委托买入确认</source>
        <translation>委託買入確認</translation>
    </message>
    <message id="委托价格已超出价格范围,继续下单,不会在竞价阶段成交或拒绝.">
        <source>委托价格已超出价格范围,继续下单,不会在竞价阶段成交或拒绝.</source>
        <translation>委託價格已超出價格範圍,繼續下單,不會在競價階段成交或拒絕.</translation>
    </message>
    <message id="委托价格已超出价格范围,继续下单,会被拒绝.">
        <source>委托价格已超出价格范围,继续下单,会被拒绝.</source>
        <translation>委託價格已超出價格範圍,繼續下單,會被拒絕.</translation>
    </message>
    <message id="委托卖出确认">
        <source>委托卖出确认</source>
        <translation>委託賣出確認</translation>
    </message>
    <message id="已停止跟价，点击启动跟价">
        <source>已停止跟价，点击启动跟价</source>
        <translation>已停止跟價，點擊啟動跟價</translation>
    </message>
    <message id="延时15分钟">
        <source>延时15分钟</source>
        <translation>延時15分鐘</translation>
    </message>
    <message id="当前时段不支持夜盘下单，是否切换到默认交易时段？">
        <source>当前时段不支持夜盘下单，是否切换到默认交易时段？</source>
        <translation>當前時段不支持夜盤下單，是否切換到默認交易時段？</translation>
    </message>
    <message id="我知道了">
        <source>我知道了</source>
        <translation>我知道了</translation>
    </message>
    <message id="数量">
        <source>数量</source>
        <translation>數量</translation>
    </message>
    <message id="数量必须为%ld的整数倍。">
        <source>数量必须为%ld的整数倍。</source>
        <translation>數量必須為%ld的整數倍。</translation>
    </message>
    <message id="数量锁">
        <source>数量锁</source>
        <translation>數量鎖</translation>
    </message>
    <message id="方向切换样式">
        <source>方向切换样式</source>
        <translation>方向切換樣式</translation>
    </message>
    <message id="无此股票类型！">
        <source>无此股票类型！</source>
        <translation>無此股票類型！</translation>
    </message>
    <message id="暗盘交易指在新股上市前一交易日进行交易,需指定价格,交易时间区分全日市和半日市:&#10;全日市：16:15-18:30&#10;半日市：14:15-16:30">
        <source>暗盘交易指在新股上市前一交易日进行交易,需指定价格,交易时间区分全日市和半日市:
全日市：16:15-18:30
半日市：14:15-16:30</source>
        <translation>暗盤交易指在新股上市前一交易日進行交易,需指定價格,交易時間區分全日市和半日市:
全日市：16:15-18:30
半日市：14:15-16:30</translation>
    </message>
    <message id="正在跟价，点击停止跟价">
        <source>正在跟价，点击停止跟价</source>
        <translation>正在跟價，點擊停止跟價</translation>
    </message>
    <message id="港股交易">
        <source>港股交易</source>
        <translation>港股交易</translation>
    </message>
    <message id="现价2">
        <source>现价2</source>
        <translation>現價</translation>
    </message>
    <message id="用条件单">
        <source>用条件单</source>
        <translation>用條件單</translation>
    </message>
    <message id="盘口样式">
        <source>盘口样式</source>
        <translation>盤口樣式</translation>
    </message>
    <message id="碎股限价单为人工撮合，成交价格一般会差于市场实时价格，请耐心等待成交，适当的高买或低卖可以提高成交机会">
        <source>碎股限价单为人工撮合，成交价格一般会差于市场实时价格，请耐心等待成交，适当的高买或低卖可以提高成交机会</source>
        <translation>碎股限價單為人工撮合，成交價格一般會差於市場實時價格，請耐心等待成交，適當的高買或低賣可以提高成交機會</translation>
    </message>
    <message id="竞价交易需在9:00-9:20下单,无需指定价格,9:15之后将不能改单和撤单">
        <source>竞价交易需在9:00-9:20下单,无需指定价格,9:15之后将不能改单和撤单</source>
        <translation>競價交易需在9:00-9:20下單,無需指定價格,9:15之後將不能改單和撤單</translation>
    </message>
    <message id="竞价范围 %1-%2">
        <source>竞价范围 %1-%2</source>
        <translation>競價範圍 %1-%2</translation>
    </message>
    <message id="美股交易">
        <source>美股交易</source>
        <translation>美股交易</translation>
    </message>
    <message id="股票名称">
        <source>股票名称</source>
        <translation>股票名稱</translation>
    </message>
    <message id="若买入,会用到融资">
        <source>若买入,会用到融资</source>
        <translation>若買入,會用到融資</translation>
    </message>
    <message id="订单金额">
        <source>订单金额</source>
        <translation>訂單金額</translation>
    </message>
    <message id="该合约最小变动单位是%1，请修改委托价格至%2的整数倍">
        <source>该合约最小变动单位是%1，请修改委托价格至%2的整数倍</source>
        <translation>該合約最小變動單位是%1，請修改委託價格至%2的整數倍</translation>
    </message>
    <message id="该股最小变动单位是%1，请修改委托价格至%2的整数倍">
        <source>该股最小变动单位是%1，请修改委托价格至%2的整数倍</source>
        <translation>該股最小變動單位是%1，請修改委託價格至%2的整數倍</translation>
    </message>
    <message id="请输入您的委托价格">
        <source>请输入您的委托价格</source>
        <translation>請輸入您的委託價格</translation>
    </message>
    <message id="请输入您的委托数量">
        <source>请输入您的委托数量</source>
        <translation>請輸入您的委託數量</translation>
    </message>
    <message id="请输入正确的委托价格">
        <source>请输入正确的委托价格</source>
        <translation>請輸入正確的委託價格</translation>
    </message>
    <message id="请输入正确的股票代码">
        <source>请输入正确的股票代码</source>
        <translation>請輸入正確的股票代碼</translation>
    </message>
    <message id="选择交易时段">
        <source>选择交易时段</source>
        <translation>選擇交易時段</translation>
    </message>
    <message id="交易时段确认">
        <source>交易时段确认</source>
        <translation>交易時段確認</translation>
    </message>
    <message id="目前支持美股盘前盘后交易,该交易时段请注意流动性风险。如果不想参与美股盘前盘后交易请到下单界面修改设置项。&#10;盘前:美东时间04:00-09:30&#10;盘后:美东时间16:00-20:00">
        <source>目前支持美股盘前盘后交易,该交易时段请注意流动性风险。如果不想参与美股盘前盘后交易请到下单界面修改设置项。
盘前:美东时间04:00-09:30
盘后:美东时间16:00-20:00</source>
        <translation>目前支持美股盤前盤後交易,該交易時段請注意流動性風險。如果不想參與美股盤前盤後交易請到下單界面修改設置項。
盤前:美東時間04:00-09:30
盤後:美東時間16:00-20:00</translation>
    </message>
    <message id="可卖数量不足">
        <source>可卖数量不足</source>
        <translation>可賣數量不足</translation>
    </message>
    <message id="可用资金不足">
        <source>可用资金不足</source>
        <translation>可用資金不足</translation>
    </message>
    <message id="购买力不足">
        <source>购买力不足</source>
        <translation>購買力不足</translation>
    </message>
    <message id="可买数量未知">
        <source>可买数量未知</source>
        <translation>可買數量未知</translation>
    </message>
    <message id="可买数量尚未获取，下单前无法核对您的可用资金。是否仍要继续下单？">
        <source>可买数量尚未获取，下单前无法核对您的可用资金。是否仍要继续下单？</source>
        <translation>可買數量尚未獲取，下單前無法核對您的可用資金。是否仍要繼續下單？</translation>
    </message>
    <message id="继续下单">
        <source>继续下单</source>
        <translation>繼續下單</translation>
    </message>
</context>
</TS>

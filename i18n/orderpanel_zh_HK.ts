<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="交收费">
        <source>交收费</source>
        <translation>交收費</translation>
    </message>
    <message id="交易历史">
        <source>交易历史</source>
        <translation>交易歷史</translation>
    </message>
    <message id="交易征费">
        <source>交易征费</source>
        <translation>交易徵費</translation>
    </message>
    <message id="交易活动费">
        <source>交易活动费</source>
        <translation>交易活動費</translation>
    </message>
    <message id="交易系统使用费">
        <source>交易系统使用费</source>
        <translation>交易系統使用費</translation>
    </message>
    <message id="交易费">
        <source>交易费</source>
        <translation>交易費</translation>
    </message>
    <message id="今日订单">
        <source>今日订单</source>
        <translation>今日訂單</translation>
    </message>
    <message id="佣金">
        <source>佣金</source>
        <translation>佣金</translation>
    </message>
    <message id="加载更多...">
        <source>加载更多...</source>
        <translation>加載更多...</translation>
    </message>
    <message id="升序">
        <source>升序</source>
        <translation>升序</translation>
    </message>
    <message id="印花税">
        <source>印花税</source>
        <translation>印花稅</translation>
    </message>
    <message id="已加载完毕">
        <source>已加载完毕</source>
        <translation>已加載完畢</translation>
    </message>
    <message id="已完成">
        <source>已完成</source>
        <translation>已完成</translation>
    </message>
    <message id="平台使用费">
        <source>平台使用费</source>
        <translation>平台使用費</translation>
    </message>
    <message id="总成交费用">
        <source>总成交费用</source>
        <translation>總成交費用</translation>
    </message>
    <message id="期权清算费">
        <source>期权清算费</source>
        <translation>期權清算費</translation>
    </message>
    <message id="期权监管费">
        <source>期权监管费</source>
        <translation>期權監管費</translation>
    </message>
    <message id="查询提示">
        <source>查询提示</source>
        <translation>查詢提示</translation>
    </message>
    <message id="查询结果超过200条，若需查看完整数据请点击数据底部的“加载更多”按钮。">
        <source>查询结果超过200条，若需查看完整数据请点击数据底部的“加载更多”按钮。</source>
        <translation>查詢結果超過200條，若需查看完整數據請點擊數據底部的「加載更多」按鈕。</translation>
    </message>
    <message id="查询范围:">
        <source>查询范围:</source>
        <translation>查詢範圍:</translation>
    </message>
    <message id="清空全部条件">
        <source>清空全部条件</source>
        <translation>清空全部條件</translation>
    </message>
    <message id="经手费">
        <source>经手费</source>
        <translation>經手費</translation>
    </message>
    <message id="综合审计追踪监管费">
        <source>综合审计追踪监管费</source>
        <translation>綜合審計追蹤監管費</translation>
    </message>
    <message id="股票筛选:">
        <source>股票筛选:</source>
        <translation>股票篩選:</translation>
    </message>
    <message id="腾讯控股">
        <source>腾讯控股</source>
        <translation>騰訊控股</translation>
    </message>
    <message id="至">
        <source>至</source>
        <translation>至</translation>
    </message>
    <message id="设置排序条件">
        <source>设置排序条件</source>
        <translation>設置排序條件</translation>
    </message>
    <message id="证监会费">
        <source>证监会费</source>
        <translation>證監會費</translation>
    </message>
    <message id="证管费">
        <source>证管费</source>
        <translation>證管費</translation>
    </message>
    <message id="输入代码/名称">
        <source>输入代码/名称</source>
        <translation>輸入代碼/名稱</translation>
    </message>
    <message id="过户费">
        <source>过户费</source>
        <translation>過戶費</translation>
    </message>
    <message id="选择排序项">
        <source>选择排序项</source>
        <translation>選擇排序項</translation>
    </message>
    <message id="降序">
        <source>降序</source>
        <translation>降序</translation>
    </message>
</context>
</TS>

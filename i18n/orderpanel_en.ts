<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="交收费">
        <source>交收费</source>
        <translation>Settlement fee</translation>
    </message>
    <message id="交易历史">
        <source>交易历史</source>
        <translation>History</translation>
    </message>
    <message id="交易征费">
        <source>交易征费</source>
        <translation>Transaction levy</translation>
    </message>
    <message id="交易活动费">
        <source>交易活动费</source>
        <translation>Trading activity fee</translation>
    </message>
    <message id="交易系统使用费">
        <source>交易系统使用费</source>
        <translation>Trading system fee</translation>
    </message>
    <message id="交易费">
        <source>交易费</source>
        <translation>Trading fee</translation>
    </message>
    <message id="今日订单">
        <source>今日订单</source>
        <translation>Today</translation>
    </message>
    <message id="佣金">
        <source>佣金</source>
        <translation>Commission</translation>
    </message>
    <message id="加载更多...">
        <source>加载更多...</source>
        <translation>Load more...</translation>
    </message>
    <message id="升序">
        <source>升序</source>
        <translation>Ascending</translation>
    </message>
    <message id="印花税">
        <source>印花税</source>
        <translation>Stamp duty</translation>
    </message>
    <message id="已加载完毕">
        <source>已加载完毕</source>
        <translation>All loaded</translation>
    </message>
    <message id="已完成">
        <source>已完成</source>
        <translation>Completed</translation>
    </message>
    <message id="平台使用费">
        <source>平台使用费</source>
        <translation>Platform fee</translation>
    </message>
    <message id="总成交费用">
        <source>总成交费用</source>
        <translation>Total fees</translation>
    </message>
    <message id="期权清算费">
        <source>期权清算费</source>
        <translation>Option clearing fee</translation>
    </message>
    <message id="期权监管费">
        <source>期权监管费</source>
        <translation>Option regulatory fee</translation>
    </message>
    <message id="查询提示">
        <source>查询提示</source>
        <translation>Query notice</translation>
    </message>
    <message id="查询结果超过200条，若需查看完整数据请点击数据底部的“加载更多”按钮。">
        <source>查询结果超过200条，若需查看完整数据请点击数据底部的“加载更多”按钮。</source>
        <translation>More than 200 results. To see them all, click "Load more" below the list.</translation>
    </message>
    <message id="查询范围:">
        <source>查询范围:</source>
        <translation>Range:</translation>
    </message>
    <message id="清空全部条件">
        <source>清空全部条件</source>
        <translation>Clear all keys</translation>
    </message>
    <message id="经手费">
        <source>经手费</source>
        <translation>Handling fee</translation>
    </message>
    <message id="综合审计追踪监管费">
        <source>综合审计追踪监管费</source>
        <translation>Consolidated audit trail fee</translation>
    </message>
    <message id="股票筛选:">
        <source>股票筛选:</source>
        <translation>Stock:</translation>
    </message>
    <message id="腾讯控股">
        <source>腾讯控股</source>
        <translation>Tencent</translation>
    </message>
    <message id="至">
        <source>至</source>
        <translation>to</translation>
    </message>
    <message id="设置排序条件">
        <source>设置排序条件</source>
        <translation>Sort keys</translation>
    </message>
    <message id="证监会费">
        <source>证监会费</source>
        <translation>SEC fee</translation>
    </message>
    <message id="证管费">
        <source>证管费</source>
        <translation>Securities regulatory fee</translation>
    </message>
    <message id="输入代码/名称">
        <source>输入代码/名称</source>
        <translation>Code/name</translation>
    </message>
    <message id="过户费">
        <source>过户费</source>
        <translation>Transfer fee</translation>
    </message>
    <message id="选择排序项">
        <source>选择排序项</source>
        <translation>Add a key</translation>
    </message>
    <message id="降序">
        <source>降序</source>
        <translation>Descending</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="手">
        <source>手</source>
        <translation>手</translation>
    </message>
    <message id="元">
        <source>元</source>
        <translation>元</translation>
    </message>
    <message id="股">
        <source>股</source>
        <translation>股</translation>
    </message>
    <message id="时间">
        <source>时间</source>
        <translation>時間</translation>
    </message>
    <message id="价格">
        <source>价格</source>
        <translation>價格</translation>
    </message>
    <message id="均价">
        <source>均价</source>
        <translation>均價</translation>
    </message>
    <message id="收盘">
        <source>收盘</source>
        <translation>收盤</translation>
    </message>
    <message id="涨幅">
        <source>涨幅</source>
        <translation>漲幅</translation>
    </message>
    <message id="星期一">
        <source>星期一</source>
        <translation>星期一</translation>
    </message>
    <message id="星期二">
        <source>星期二</source>
        <translation>星期二</translation>
    </message>
    <message id="星期三">
        <source>星期三</source>
        <translation>星期三</translation>
    </message>
    <message id="星期四">
        <source>星期四</source>
        <translation>星期四</translation>
    </message>
    <message id="星期五">
        <source>星期五</source>
        <translation>星期五</translation>
    </message>
    <message id="星期六">
        <source>星期六</source>
        <translation>星期六</translation>
    </message>
    <message id="星期日">
        <source>星期日</source>
        <translation>星期日</translation>
    </message>
    <message id="撤单确认">
        <source>撤单确认</source>
        <translation>撤單確認</translation>
    </message>
    <message id="你确定要撤销此单吗？">
        <source>你确定要撤销此单吗？</source>
        <translation>你確定要撤銷此單嗎？</translation>
    </message>
    <message id="撤单">
        <source>撤单</source>
        <translation>撤單</translation>
    </message>
    <message id="数量">
        <source>数量</source>
        <translation>數量</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="现价1">
        <source>现价1</source>
        <translation>现价</translation>
    </message>
    <message id="价格区间1">
        <source>价格区间1</source>
        <translation>价格区间</translation>
    </message>
    <message id="方向1">
        <source>方向1</source>
        <translation>方向</translation>
    </message>
    <message id="现价2">
        <source>现价2</source>
        <translation>现价</translation>
    </message>
    <message id="中间价1">
        <source>中间价1</source>
        <translation>中间价</translation>
    </message>
    <message id="今日有效1">
        <source>今日有效1</source>
        <translation>当日有效</translation>
    </message>
    <message id="全额或取消1">
        <source>全额或取消1</source>
        <translation>全额或取消</translation>
    </message>
    <message id="到期日有效1">
        <source>到期日有效1</source>
        <translation>到期日有效</translation>
    </message>
    <message id="成交并取消1">
        <source>成交并取消1</source>
        <translation>成交并取消</translation>
    </message>
    <message id="相关ETF_tab">
        <source>相关ETF_tab</source>
        <translation>相关ETF</translation>
    </message>
    <message id="Reject">
        <source>Reject</source>
        <translation>拒绝</translation>
    </message>
    <message id="安全1">
        <source>安全1</source>
        <translation>安全</translation>
    </message>
    <message id="检测到你期货账户由于密码输入错误次数已达上限，账户已被锁定。请联系客服进行解锁账户。客服电话：%@">
        <source>检测到你期货账户由于密码输入错误次数已达上限，账户已被锁定。请联系客服进行解锁账户。客服电话：%@</source>
        <translation>检测到您期货账户由于密码输入错误次数已达上限，账户已被锁定。请联系客服进行解锁账户。客服电话：%@</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="价位颜色区分">
        <source>价位颜色区分</source>
        <translation>Colour price levels</translation>
    </message>
    <message id="委托数量分布">
        <source>委托数量分布</source>
        <translation>Quantity bars</translation>
    </message>
    <message id="同一价位合并">
        <source>同一价位合并</source>
        <translation>Merge equal prices</translation>
    </message>
    <message id="买卖分布图">
        <source>买卖分布图</source>
        <translation>Depth chart</translation>
    </message>
    <message id="最少选择一个">
        <source>最少选择一个</source>
        <translation>Choose at least one</translation>
    </message>
    <message id="开通">
        <source>开通</source>
        <translation>Subscribe</translation>
    </message>
    <message id="开户赠送美股深度行情">
        <source>开户赠送美股深度行情</source>
        <translation>Open an account for free US depth quotes</translation>
    </message>
    <message id="含ArcaBook 40档深度买卖摆盘报价">
        <source>含ArcaBook 40档深度买卖摆盘报价</source>
        <translation>Includes 40 levels of ArcaBook depth quotes</translation>
    </message>
    <message id="立即启动">
        <source>立即启动</source>
        <translation>Start now</translation>
    </message>
    <message id="启用美股深度行情">
        <source>启用美股深度行情</source>
        <translation>Enable US depth quotes</translation>
    </message>
    <message id="活动期间免费赠送Arca深度摆盘">
        <source>活动期间免费赠送Arca深度摆盘</source>
        <translation>Arca depth book free during the offer</translation>
    </message>
    <message id="免费体验">
        <source>免费体验</source>
        <translation>Try it free</translation>
    </message>
    <message id="获取美股深度行情">
        <source>获取美股深度行情</source>
        <translation>Get US depth quotes</translation>
    </message>
    <message id="立即升级获取ArcaBook深度行情">
        <source>立即升级获取ArcaBook深度行情</source>
        <translation>Upgrade now for ArcaBook depth quotes</translation>
    </message>
    <message id="立即获取">
        <source>立即获取</source>
        <translation>Get it now</translation>
    </message>
    <message id="深度摆盘启用失败，请稍后重试">
        <source>深度摆盘启用失败，请稍后重试</source>
        <translation>The depth order book could not be enabled. Please try again later.</translation>
    </message>
</context>
</TS>

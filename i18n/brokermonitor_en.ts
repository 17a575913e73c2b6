<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="券商名称不正确">
        <source>券商名称不正确</source>
        <translation>Incorrect broker name</translation>
    </message>
    <message id="您输入的席位号非法，请重新输入。">
        <source>您输入的席位号非法，请重新输入。</source>
        <translation>The seat number you entered is invalid. Please enter it again.</translation>
    </message>
    <message id="您的第一个席位号大于第二个席位号。">
        <source>您的第一个席位号大于第二个席位号。</source>
        <translation>Your first seat number is greater than the second.</translation>
    </message>
    <message id="您的第一个席位号为空。">
        <source>您的第一个席位号为空。</source>
        <translation>Your first seat number is empty.</translation>
    </message>
    <message id="设置列表中已有重复对象。">
        <source>设置列表中已有重复对象。</source>
        <translation>The list already holds this target.</translation>
    </message>
    <message id="样式设置">
        <source>样式设置</source>
        <translation>Style settings</translation>
    </message>
    <message id="券商名称">
        <source>券商名称</source>
        <translation>Broker name</translation>
    </message>
    <message id="席位号">
        <source>席位号</source>
        <translation>Seat number</translation>
    </message>
    <message id="加粗">
        <source>加粗</source>
        <translation>Bold</translation>
    </message>
    <message id="边框">
        <source>边框</source>
        <translation>Border</translation>
    </message>
    <message id="底色">
        <source>底色</source>
        <translation>Background</translation>
    </message>
    <message id="字色">
        <source>字色</source>
        <translation>Text colour</translation>
    </message>
    <message id="预览">
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message id="重置">
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message id="设置对象">
        <source>设置对象</source>
        <translation>Target</translation>
    </message>
    <message id="样式">
        <source>样式</source>
        <translation>Style</translation>
    </message>
    <message id="警告">
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message id="删除确认">
        <source>删除确认</source>
        <translation>Confirm deletion</translation>
    </message>
    <message id="您确定要将该设置删除吗?">
        <source>您确定要将该设置删除吗?</source>
        <translation>Are you sure you want to delete this setting?</translation>
    </message>
    <message id="券商简称">
        <source>券商简称</source>
        <translation>Broker short name</translation>
    </message>
    <message id="经纪买盘">
        <source>经纪买盘</source>
        <translation>Broker bids</translation>
    </message>
    <message id="经纪卖盘">
        <source>经纪卖盘</source>
        <translation>Broker offers</translation>
    </message>
    <message id="买卖盘经纪">
        <source>买卖盘经纪</source>
        <translation>Broker queue</translation>
    </message>
    <message id="买盘经纪">
        <source>买盘经纪</source>
        <translation>Bid brokers</translation>
    </message>
    <message id="卖盘经纪">
        <source>卖盘经纪</source>
        <translation>Ask brokers</translation>
    </message>
    <message id="十大净买入经纪商">
        <source>十大净买入经纪商</source>
        <translation>Top 10 net buying brokers</translation>
    </message>
    <message id="十大净卖出经纪商">
        <source>十大净卖出经纪商</source>
        <translation>Top 10 net selling brokers</translation>
    </message>
    <message id="单位(股)">
        <source>单位(股)</source>
        <translation>Unit (shares)</translation>
    </message>
    <message id="更新时间">
        <source>更新时间</source>
        <translation>Updated</translation>
    </message>
    <message id="经纪商买入卖出估算数据">
        <source>经纪商买入卖出估算数据</source>
        <translation>Estimated broker buying and selling</translation>
    </message>
    <message id="风险提示：此为估算数据，仅供参考。更新时间">
        <source>风险提示：此为估算数据，仅供参考。更新时间</source>
        <translation>Risk notice: estimated figures, for reference only. Updated</translation>
    </message>
    <message id="排名">
        <source>排名</source>
        <translation>Rank</translation>
    </message>
    <message id="经纪商">
        <source>经纪商</source>
        <translation>Broker</translation>
    </message>
    <message id="净买入量">
        <source>净买入量</source>
        <translation>Net bought</translation>
    </message>
    <message id="净卖出量">
        <source>净卖出量</source>
        <translation>Net sold</translation>
    </message>
    <message id="平均价">
        <source>平均价</source>
        <translation>Avg price</translation>
    </message>
    <message id="成交股数">
        <source>成交股数</source>
        <translation>Shares traded</translation>
    </message>
    <message id="占总量%">
        <source>占总量%</source>
        <translation>% of volume</translation>
    </message>
    <message id="成交额">
        <source>成交额</source>
        <translation>Turnover</translation>
    </message>
    <message id="占总额%">
        <source>占总额%</source>
        <translation>% of turnover</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="券商名称不正确">
        <source>券商名称不正确</source>
        <translation>券商名稱不正確</translation>
    </message>
    <message id="您输入的席位号非法，请重新输入。">
        <source>您输入的席位号非法，请重新输入。</source>
        <translation>您輸入的席位號非法，請重新輸入。</translation>
    </message>
    <message id="您的第一个席位号大于第二个席位号。">
        <source>您的第一个席位号大于第二个席位号。</source>
        <translation>您的第一個席位號大於第二個席位號。</translation>
    </message>
    <message id="您的第一个席位号为空。">
        <source>您的第一个席位号为空。</source>
        <translation>您的第一個席位號為空。</translation>
    </message>
    <message id="设置列表中已有重复对象。">
        <source>设置列表中已有重复对象。</source>
        <translation>設置列表中已有重複對象。</translation>
    </message>
    <message id="样式设置">
        <source>样式设置</source>
        <translation>樣式設置</translation>
    </message>
    <message id="券商名称">
        <source>券商名称</source>
        <translation>券商名稱</translation>
    </message>
    <message id="席位号">
        <source>席位号</source>
        <translation>席位號</translation>
    </message>
    <message id="加粗">
        <source>加粗</source>
        <translation>加粗</translation>
    </message>
    <message id="边框">
        <source>边框</source>
        <translation>邊框</translation>
    </message>
    <message id="底色">
        <source>底色</source>
        <translation>底色</translation>
    </message>
    <message id="字色">
        <source>字色</source>
        <translation>字色</translation>
    </message>
    <message id="预览">
        <source>预览</source>
        <translation>預覽</translation>
    </message>
    <message id="重置">
        <source>重置</source>
        <translation>重置</translation>
    </message>
    <message id="设置对象">
        <source>设置对象</source>
        <translation>設置對象</translation>
    </message>
    <message id="样式">
        <source>样式</source>
        <translation>樣式</translation>
    </message>
    <message id="警告">
        <source>警告</source>
        <translation>警告</translation>
    </message>
    <message id="删除确认">
        <source>删除确认</source>
        <translation>刪除確認</translation>
    </message>
    <message id="您确定要将该设置删除吗?">
        <source>您确定要将该设置删除吗?</source>
        <translation>您確定要將該設置刪除嗎?</translation>
    </message>
    <message id="券商简称">
        <source>券商简称</source>
        <translation>券商簡稱</translation>
    </message>
    <message id="经纪买盘">
        <source>经纪买盘</source>
        <translation>經紀買盤</translation>
    </message>
    <message id="经纪卖盘">
        <source>经纪卖盘</source>
        <translation>經紀賣盤</translation>
    </message>
    <message id="买卖盘经纪">
        <source>买卖盘经纪</source>
        <translation>買賣盤經紀</translation>
    </message>
    <message id="买盘经纪">
        <source>买盘经纪</source>
        <translation>買盤經紀</translation>
    </message>
    <message id="卖盘经纪">
        <source>卖盘经纪</source>
        <translation>賣盤經紀</translation>
    </message>
    <message id="十大净买入经纪商">
        <source>十大净买入经纪商</source>
        <translation>十大淨買入經紀商</translation>
    </message>
    <message id="十大净卖出经纪商">
        <source>十大净卖出经纪商</source>
        <translation>十大淨賣出經紀商</translation>
    </message>
    <message id="单位(股)">
        <source>单位(股)</source>
        <translation>單位(股)</translation>
    </message>
    <message id="更新时间">
        <source>更新时间</source>
        <translation>更新時間</translation>
    </message>
    <message id="经纪商买入卖出估算数据">
        <source>经纪商买入卖出估算数据</source>
        <translation>經紀商買入賣出估算數據</translation>
    </message>
    <message id="风险提示：此为估算数据，仅供参考。更新时间">
        <source>风险提示：此为估算数据，仅供参考。更新时间</source>
        <translation>風險提示：此為估算數據，僅供參考。更新時間</translation>
    </message>
    <message id="排名">
        <source>排名</source>
        <translation>排名</translation>
    </message>
    <message id="经纪商">
        <source>经纪商</source>
        <translation>經紀商</translation>
    </message>
    <message id="净买入量">
        <source>净买入量</source>
        <translation>淨買入量</translation>
    </message>
    <message id="净卖出量">
        <source>净卖出量</source>
        <translation>淨賣出量</translation>
    </message>
    <message id="平均价">
        <source>平均价</source>
        <translation>平均價</translation>
    </message>
    <message id="成交股数">
        <source>成交股数</source>
        <translation>成交股數</translation>
    </message>
    <message id="占总量%">
        <source>占总量%</source>
        <translation>佔總量%</translation>
    </message>
    <message id="成交额">
        <source>成交额</source>
        <translation>成交額</translation>
    </message>
    <message id="占总额%">
        <source>占总额%</source>
        <translation>佔總額%</translation>
    </message>
</context>
</TS>

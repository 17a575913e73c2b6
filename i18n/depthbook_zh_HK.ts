<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="价位颜色区分">
        <source>价位颜色区分</source>
        <translation>價位顏色區分</translation>
    </message>
    <message id="委托数量分布">
        <source>委托数量分布</source>
        <translation>委託數量分佈</translation>
    </message>
    <message id="同一价位合并">
        <source>同一价位合并</source>
        <translation>同一價位合併</translation>
    </message>
    <message id="买卖分布图">
        <source>买卖分布图</source>
        <translation>買賣分佈圖</translation>
    </message>
    <message id="最少选择一个">
        <source>最少选择一个</source>
        <translation>最少選擇一個</translation>
    </message>
    <message id="开通">
        <source>开通</source>
        <translation>開通</translation>
    </message>
    <message id="开户赠送美股深度行情">
        <source>开户赠送美股深度行情</source>
        <translation>開戶贈送美股深度行情</translation>
    </message>
    <message id="含ArcaBook 40档深度买卖摆盘报价">
        <source>含ArcaBook 40档深度买卖摆盘报价</source>
        <translation>含ArcaBook 40檔深度買賣擺盤報價</translation>
    </message>
    <message id="立即启动">
        <source>立即启动</source>
        <translation>立即啟動</translation>
    </message>
    <message id="启用美股深度行情">
        <source>启用美股深度行情</source>
        <translation>啟用美股深度行情</translation>
    </message>
    <message id="活动期间免费赠送Arca深度摆盘">
        <source>活动期间免费赠送Arca深度摆盘</source>
        <translation>活動期間免費贈送Arca深度擺盤</translation>
    </message>
    <message id="免费体验">
        <source>免费体验</source>
        <translation>免費體驗</translation>
    </message>
    <message id="获取美股深度行情">
        <source>获取美股深度行情</source>
        <translation>獲取美股深度行情</translation>
    </message>
    <message id="立即升级获取ArcaBook深度行情">
        <source>立即升级获取ArcaBook深度行情</source>
        <translation>立即升級獲取ArcaBook深度行情</translation>
    </message>
    <message id="立即获取">
        <source>立即获取</source>
        <translation>立即獲取</translation>
    </message>
    <message id="深度摆盘启用失败，请稍后重试">
        <source>深度摆盘启用失败，请稍后重试</source>
        <translation>深度擺盤啟用失敗，請稍後重試</translation>
    </message>
</context>
</TS>

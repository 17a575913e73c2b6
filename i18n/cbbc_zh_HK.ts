<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="上下各10%区间">
        <source>上下各10%区间</source>
        <translation>上下各10%區間</translation>
    </message>
    <message id="价格区域">
        <source>价格区域</source>
        <translation>價格區域</translation>
    </message>
    <message id="共有">
        <source>共有</source>
        <translation>共有</translation>
    </message>
    <message id="只标的满足筛选条件">
        <source>只标的满足筛选条件</source>
        <translation>隻標的滿足篩選條件</translation>
    </message>
    <message id="只衍生品符合回收价">
        <source>只衍生品符合回收价</source>
        <translation>隻衍生品符合收回價</translation>
    </message>
    <message id="指数区域">
        <source>指数区域</source>
        <translation>指數區域</translation>
    </message>
    <message id="更多筛选条件">
        <source>更多筛选条件</source>
        <translation>更多篩選條件</translation>
    </message>
    <message id="未查询到相关数据">
        <source>未查询到相关数据</source>
        <translation>未查詢到相關數據</translation>
    </message>
    <message id="熊">
        <source>熊</source>
        <translation>熊</translation>
    </message>
    <message id="牛">
        <source>牛</source>
        <translation>牛</translation>
    </message>
    <message id="牛熊证对冲股数比例">
        <source>牛熊证对冲股数比例</source>
        <translation>牛熊證對沖股數比例</translation>
    </message>
    <message id="牛熊证期指张数比例">
        <source>牛熊证期指张数比例</source>
        <translation>牛熊證期指張數比例</translation>
    </message>
    <message id="相对对冲股数[一日变化量]千股">
        <source>相对对冲股数[一日变化量]千股</source>
        <translation>相對對沖股數[一日變化量]千股</translation>
    </message>
    <message id="相对期指张数[一日变化量]">
        <source>相对期指张数[一日变化量]</source>
        <translation>相對期指張數[一日變化量]</translation>
    </message>
    <message id="街货区域">
        <source>街货区域</source>
        <translation>街貨區域</translation>
    </message>
    <message id="重货区">
        <source>重货区</source>
        <translation>重貨區</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="单击添加代码">
        <source>单击添加代码</source>
        <translation>單擊添加代碼</translation>
    </message>
    <message id="相关性矩阵">
        <source>相关性矩阵</source>
        <translation>相關性矩陣</translation>
    </message>
    <message id="相关性系数由区间日K收盘价计算得到">
        <source>相关性系数由区间日K收盘价计算得到</source>
        <translation>相關性係數由區間日K收盤價計算得到</translation>
    </message>
    <message id="相关走势图">
        <source>相关走势图</source>
        <translation>相關走勢圖</translation>
    </message>
    <message id="输入股票">
        <source>输入股票</source>
        <translation>輸入股票</translation>
    </message>
    <message id="近1年">
        <source>近1年</source>
        <translation>近1年</translation>
    </message>
    <message id="近1月">
        <source>近1月</source>
        <translation>近1月</translation>
    </message>
    <message id="近3月">
        <source>近3月</source>
        <translation>近3月</translation>
    </message>
    <message id="近6月">
        <source>近6月</source>
        <translation>近6月</translation>
    </message>
</context>
</TS>

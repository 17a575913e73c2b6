<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="120分">
        <source>120分</source>
        <translation>120分</translation>
    </message>
    <message id="15分">
        <source>15分</source>
        <translation>15分</translation>
    </message>
    <message id="1分">
        <source>1分</source>
        <translation>1分</translation>
    </message>
    <message id="30分">
        <source>30分</source>
        <translation>30分</translation>
    </message>
    <message id="5分">
        <source>5分</source>
        <translation>5分</translation>
    </message>
    <message id="60分">
        <source>60分</source>
        <translation>60分</translation>
    </message>
    <message id="不复权">
        <source>不复权</source>
        <translation>不復權</translation>
    </message>
    <message id="五日">
        <source>五日</source>
        <translation>五日</translation>
    </message>
    <message id="关闭坐标翻转">
        <source>关闭坐标翻转</source>
        <translation>關閉座標翻轉</translation>
    </message>
    <message id="分时">
        <source>分时</source>
        <translation>分時</translation>
    </message>
    <message id="周K">
        <source>周K</source>
        <translation>周K</translation>
    </message>
    <message id="均线">
        <source>均线</source>
        <translation>均線</translation>
    </message>
    <message id="夜盘行情">
        <source>夜盘行情</source>
        <translation>夜盤行情</translation>
    </message>
    <message id="季K">
        <source>季K</source>
        <translation>季K</translation>
    </message>
    <message id="对数坐标">
        <source>对数坐标</source>
        <translation>對數座標</translation>
    </message>
    <message id="展开右侧">
        <source>展开右侧</source>
        <translation>展開右側</translation>
    </message>
    <message id="展开左侧">
        <source>展开左侧</source>
        <translation>展開左側</translation>
    </message>
    <message id="年K">
        <source>年K</source>
        <translation>年K</translation>
    </message>
    <message id="开启坐标翻转">
        <source>开启坐标翻转</source>
        <translation>開啟座標翻轉</translation>
    </message>
    <message id="打开画线工具栏">
        <source>打开画线工具栏</source>
        <translation>打開畫線工具欄</translation>
    </message>
    <message id="收起右侧">
        <source>收起右侧</source>
        <translation>收起右側</translation>
    </message>
    <message id="收起左侧">
        <source>收起左侧</source>
        <translation>收起左側</translation>
    </message>
    <message id="日K">
        <source>日K</source>
        <translation>日K</translation>
    </message>
    <message id="月K">
        <source>月K</source>
        <translation>月K</translation>
    </message>
    <message id="满占坐标">
        <source>满占坐标</source>
        <translation>滿佔座標</translation>
    </message>
    <message id="盘中行情">
        <source>盘中行情</source>
        <translation>盤中行情</translation>
    </message>
    <message id="盘前行情">
        <source>盘前行情</source>
        <translation>盤前行情</translation>
    </message>
    <message id="盘后行情">
        <source>盘后行情</source>
        <translation>盤後行情</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="选择">
        <source>选择</source>
        <translation>選擇</translation>
    </message>
    <message id="线段">
        <source>线段</source>
        <translation>線段</translation>
    </message>
    <message id="射线">
        <source>射线</source>
        <translation>射線</translation>
    </message>
    <message id="直线">
        <source>直线</source>
        <translation>直線</translation>
    </message>
    <message id="水平线">
        <source>水平线</source>
        <translation>水平線</translation>
    </message>
    <message id="平行线">
        <source>平行线</source>
        <translation>平行線</translation>
    </message>
    <message id="矩形">
        <source>矩形</source>
        <translation>矩形</translation>
    </message>
    <message id="椭圆">
        <source>椭圆</source>
        <translation>橢圓</translation>
    </message>
    <message id="三角形">
        <source>三角形</source>
        <translation>三角形</translation>
    </message>
    <message id="上涨">
        <source>上涨</source>
        <translation>上漲</translation>
    </message>
    <message id="下跌">
        <source>下跌</source>
        <translation>下跌</translation>
    </message>
    <message id="标注">
        <source>标注</source>
        <translation>標註</translation>
    </message>
    <message id="画线工具">
        <source>画线工具</source>
        <translation>畫線工具</translation>
    </message>
    <message id="线条颜色">
        <source>线条颜色</source>
        <translation>線條顏色</translation>
    </message>
    <message id="线宽">
        <source>线宽</source>
        <translation>線寬</translation>
    </message>
    <message id="线条类型">
        <source>线条类型</source>
        <translation>線條類型</translation>
    </message>
    <message id="删除">
        <source>删除</source>
        <translation>刪除</translation>
    </message>
    <message id="字体">
        <source>字体</source>
        <translation>字體</translation>
    </message>
    <message id="编辑">
        <source>编辑</source>
        <translation>編輯</translation>
    </message>
</context>
</TS>

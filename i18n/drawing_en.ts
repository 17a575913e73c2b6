<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="选择">
        <source>选择</source>
        <translation>Select</translation>
    </message>
    <message id="线段">
        <source>线段</source>
        <translation>Segment</translation>
    </message>
    <message id="射线">
        <source>射线</source>
        <translation>Ray</translation>
    </message>
    <message id="直线">
        <source>直线</source>
        <translation>Line</translation>
    </message>
    <message id="水平线">
        <source>水平线</source>
        <translation>Horizontal line</translation>
    </message>
    <message id="平行线">
        <source>平行线</source>
        <translation>Parallel lines</translation>
    </message>
    <message id="矩形">
        <source>矩形</source>
        <translation>Rectangle</translation>
    </message>
    <message id="椭圆">
        <source>椭圆</source>
        <translation>Ellipse</translation>
    </message>
    <message id="三角形">
        <source>三角形</source>
        <translation>Triangle</translation>
    </message>
    <message id="上涨">
        <source>上涨</source>
        <translation>Up</translation>
    </message>
    <message id="下跌">
        <source>下跌</source>
        <translation>Down</translation>
    </message>
    <message id="标注">
        <source>标注</source>
        <translation>Note</translation>
    </message>
    <message id="画线工具">
        <source>画线工具</source>
        <translation>Drawing tools</translation>
    </message>
    <message id="线条颜色">
        <source>线条颜色</source>
        <translation>Line colour</translation>
    </message>
    <message id="线宽">
        <source>线宽</source>
        <translation>Line width</translation>
    </message>
    <message id="线条类型">
        <source>线条类型</source>
        <translation>Line type</translation>
    </message>
    <message id="删除">
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message id="字体">
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message id="编辑">
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
</context>
</TS>

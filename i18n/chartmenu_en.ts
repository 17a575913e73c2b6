<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="%1%2与%3不能相互叠加">
        <source>%1%2与%3不能相互叠加</source>
        <translation>%1%2 and %3 securities cannot be compared</translation>
    </message>
    <message id="K线类型">
        <source>K线类型</source>
        <translation>K-line Style</translation>
    </message>
    <message id="切换至其它坐标类型后，将不支持K线已叠加股票的展示，是否继续？">
        <source>切换至其它坐标类型后，将不支持K线已叠加股票的展示，是否继续？</source>
        <translation>Compared securities are not shown on the K-line in other scales. Continue?</translation>
    </message>
    <message id="删除叠加品种">
        <source>删除叠加品种</source>
        <translation>Remove Compared Securities</translation>
    </message>
    <message id="区间放大">
        <source>区间放大</source>
        <translation>Zoom to Range</translation>
    </message>
    <message id="品种叠加">
        <source>品种叠加</source>
        <translation>Compare</translation>
    </message>
    <message id="因复权价格出现负数，无法绘制对数坐标，是否切换至普通坐标?">
        <source>因复权价格出现负数，无法绘制对数坐标，是否切换至普通坐标?</source>
        <translation>Adjusted prices became negative and cannot be drawn on a logarithmic axis. Switch to normal coordinates?</translation>
    </message>
    <message id="坐标转换">
        <source>坐标转换</source>
        <translation>Coordinates</translation>
    </message>
    <message id="已添加的品种:">
        <source>已添加的品种:</source>
        <translation>Added:</translation>
    </message>
    <message id="已超过最大叠加数">
        <source>已超过最大叠加数</source>
        <translation>At most 3 securities can be compared</translation>
    </message>
    <message id="形态选股">
        <source>形态选股</source>
        <translation>Pattern Picking</translation>
    </message>
    <message id="我的形态">
        <source>我的形态</source>
        <translation>My Patterns</translation>
    </message>
    <message id="指定品种叠加">
        <source>指定品种叠加</source>
        <translation>Compare with...</translation>
    </message>
    <message id="收盘线">
        <source>收盘线</source>
        <translation>Close Line</translation>
    </message>
    <message id="新建笔记">
        <source>新建笔记</source>
        <translation>New Note</translation>
    </message>
    <message id="日K级别以下的K线，">
        <source>日K级别以下的K线，</source>
        <translation>On K-lines shorter than a day, </translation>
    </message>
    <message id="普通坐标">
        <source>普通坐标</source>
        <translation>Normal</translation>
    </message>
    <message id="百分比坐标">
        <source>百分比坐标</source>
        <translation>Percent</translation>
    </message>
    <message id="确认提示">
        <source>确认提示</source>
        <translation>Confirm</translation>
    </message>
    <message id="等差坐标">
        <source>等差坐标</source>
        <translation>Arithmetic</translation>
    </message>
    <message id="等比坐标">
        <source>等比坐标</source>
        <translation>Geometric</translation>
    </message>
    <message id="美国线">
        <source>美国线</source>
        <translation>OHLC Bars</translation>
    </message>
    <message id="自动叠加对应大盘指数">
        <source>自动叠加对应大盘指数</source>
        <translation>Auto-compare with the Market Index</translation>
    </message>
    <message id="自动叠加对应标的品种">
        <source>自动叠加对应标的品种</source>
        <translation>Auto-compare with the Underlying</translation>
    </message>
    <message id="自动叠加对应行业指数">
        <source>自动叠加对应行业指数</source>
        <translation>Auto-compare with the Industry Index</translation>
    </message>
    <message id="蜡烛图(实心阳线)">
        <source>蜡烛图(实心阳线)</source>
        <translation>Candles (solid up)</translation>
    </message>
    <message id="蜡烛图(空心阳线)">
        <source>蜡烛图(空心阳线)</source>
        <translation>Candles (hollow up)</translation>
    </message>
    <message id="请于上方搜索框输入要叠加的品种">
        <source>请于上方搜索框输入要叠加的品种</source>
        <translation>Search above for securities to compare</translation>
    </message>
    <message id="选择自动叠加选项，需要删除当前股票和其他股票所有指定叠加的品种，确定继续？">
        <source>选择自动叠加选项，需要删除当前股票和其他股票所有指定叠加的品种，确定继续？</source>
        <translation>Automatic comparison deletes the securities chosen for this and every other security. Continue?</translation>
    </message>
    <message id="选择自定义叠加选项，需要删除自动叠加的品种，确定继续？">
        <source>选择自定义叠加选项，需要删除自动叠加的品种，确定继续？</source>
        <translation>Choosing your own securities removes the automatically compared ones. Continue?</translation>
    </message>
</context>
</TS>

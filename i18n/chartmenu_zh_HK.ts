<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="%1%2与%3不能相互叠加">
        <source>%1%2与%3不能相互叠加</source>
        <translation>%1%2與%3不能相互疊加</translation>
    </message>
    <message id="K线类型">
        <source>K线类型</source>
        <translation>K線類型</translation>
    </message>
    <message id="切换至其它坐标类型后，将不支持K线已叠加股票的展示，是否继续？">
        <source>切换至其它坐标类型后，将不支持K线已叠加股票的展示，是否继续？</source>
        <translation>切換至其它坐標類型後，將不支持K線已疊加股票的展示，是否繼續？</translation>
    </message>
    <message id="删除叠加品种">
        <source>删除叠加品种</source>
        <translation>刪除疊加品種</translation>
    </message>
    <message id="区间放大">
        <source>区间放大</source>
        <translation>區間放大</translation>
    </message>
    <message id="品种叠加">
        <source>品种叠加</source>
        <translation>品種疊加</translation>
    </message>
    <message id="因复权价格出现负数，无法绘制对数坐标，是否切换至普通坐标?">
        <source>因复权价格出现负数，无法绘制对数坐标，是否切换至普通坐标?</source>
        <translation>因復權價格出現負數，無法繪製對數坐標，是否切換至普通坐標?</translation>
    </message>
    <message id="坐标转换">
        <source>坐标转换</source>
        <translation>坐標轉換</translation>
    </message>
    <message id="已添加的品种:">
        <source>已添加的品种:</source>
        <translation>已添加的品種:</translation>
    </message>
    <message id="已超过最大叠加数">
        <source>已超过最大叠加数</source>
        <translation>已超過最大疊加數</translation>
    </message>
    <message id="形态选股">
        <source>形态选股</source>
        <translation>形態選股</translation>
    </message>
    <message id="我的形态">
        <source>我的形态</source>
        <translation>我的形態</translation>
    </message>
    <message id="指定品种叠加">
        <source>指定品种叠加</source>
        <translation>指定品種疊加</translation>
    </message>
    <message id="收盘线">
        <source>收盘线</source>
        <translation>收盤線</translation>
    </message>
    <message id="新建笔记">
        <source>新建笔记</source>
        <translation>新建筆記</translation>
    </message>
    <message id="日K级别以下的K线，">
        <source>日K级别以下的K线，</source>
        <translation>日K級別以下的K線，</translation>
    </message>
    <message id="普通坐标">
        <source>普通坐标</source>
        <translation>普通坐標</translation>
    </message>
    <message id="百分比坐标">
        <source>百分比坐标</source>
        <translation>百分比坐標</translation>
    </message>
    <message id="确认提示">
        <source>确认提示</source>
        <translation>確認提示</translation>
    </message>
    <message id="等差坐标">
        <source>等差坐标</source>
        <translation>等差坐標</translation>
    </message>
    <message id="等比坐标">
        <source>等比坐标</source>
        <translation>等比坐標</translation>
    </message>
    <message id="美国线">
        <source>美国线</source>
        <translation>美國線</translation>
    </message>
    <message id="自动叠加对应大盘指数">
        <source>自动叠加对应大盘指数</source>
        <translation>自動疊加對應大盤指數</translation>
    </message>
    <message id="自动叠加对应标的品种">
        <source>自动叠加对应标的品种</source>
        <translation>自動疊加對應標的品種</translation>
    </message>
    <message id="自动叠加对应行业指数">
        <source>自动叠加对应行业指数</source>
        <translation>自動疊加對應行業指數</translation>
    </message>
    <message id="蜡烛图(实心阳线)">
        <source>蜡烛图(实心阳线)</source>
        <translation>蠟燭圖(實心陽線)</translation>
    </message>
    <message id="蜡烛图(空心阳线)">
        <source>蜡烛图(空心阳线)</source>
        <translation>蠟燭圖(空心陽線)</translation>
    </message>
    <message id="请于上方搜索框输入要叠加的品种">
        <source>请于上方搜索框输入要叠加的品种</source>
        <translation>請於上方搜索框輸入要疊加的品種</translation>
    </message>
    <message id="选择自动叠加选项，需要删除当前股票和其他股票所有指定叠加的品种，确定继续？">
        <source>选择自动叠加选项，需要删除当前股票和其他股票所有指定叠加的品种，确定继续？</source>
        <translation>選擇自動疊加選項，需要刪除當前股票和其他股票所有指定疊加的品種，確定繼續？</translation>
    </message>
    <message id="选择自定义叠加选项，需要删除自动叠加的品种，确定继续？">
        <source>选择自定义叠加选项，需要删除自动叠加的品种，确定继续？</source>
        <translation>選擇自定義疊加選項，需要刪除自動疊加的品種，確定繼續？</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="技术指标用法和设置">
        <source>技术指标用法和设置</source>
        <translation>技術指標用法和設置</translation>
    </message>
    <message id="参数名称">
        <source>参数名称</source>
        <translation>參數名稱</translation>
    </message>
    <message id="参数值">
        <source>参数值</source>
        <translation>參數值</translation>
    </message>
    <message id="指标线">
        <source>指标线</source>
        <translation>指標線</translation>
    </message>
    <message id="颜色">
        <source>颜色</source>
        <translation>顏色</translation>
    </message>
    <message id="置换">
        <source>置换</source>
        <translation>置換</translation>
    </message>
    <message id="关闭全部">
        <source>关闭全部</source>
        <translation>關閉全部</translation>
    </message>
    <message id="上限值">
        <source>上限值</source>
        <translation>上限值</translation>
    </message>
    <message id="下限值">
        <source>下限值</source>
        <translation>下限值</translation>
    </message>
    <message id="极限值">
        <source>极限值</source>
        <translation>極限值</translation>
    </message>
    <message id="标准差倍数">
        <source>标准差倍数</source>
        <translation>標準差倍數</translation>
    </message>
    <message id="步长">
        <source>步长</source>
        <translation>步長</translation>
    </message>
    <message id="短周期">
        <source>短周期</source>
        <translation>短週期</translation>
    </message>
    <message id="长周期">
        <source>长周期</source>
        <translation>長週期</translation>
    </message>
    <message id="移动平均周期">
        <source>移动平均周期</source>
        <translation>移動平均週期</translation>
    </message>
    <message id="移动平均周期1">
        <source>移动平均周期1</source>
        <translation>移動平均週期1</translation>
    </message>
    <message id="移动平均周期2">
        <source>移动平均周期2</source>
        <translation>移動平均週期2</translation>
    </message>
    <message id="移动平均周期3">
        <source>移动平均周期3</source>
        <translation>移動平均週期3</translation>
    </message>
    <message id="移动平均周期4">
        <source>移动平均周期4</source>
        <translation>移動平均週期4</translation>
    </message>
    <message id="移动平均周期5">
        <source>移动平均周期5</source>
        <translation>移動平均週期5</translation>
    </message>
    <message id="移动平均周期6">
        <source>移动平均周期6</source>
        <translation>移動平均週期6</translation>
    </message>
    <message id="移动平均周期7">
        <source>移动平均周期7</source>
        <translation>移動平均週期7</translation>
    </message>
    <message id="计算周期">
        <source>计算周期</source>
        <translation>計算週期</translation>
    </message>
    <message id="计算周期1">
        <source>计算周期1</source>
        <translation>計算週期1</translation>
    </message>
    <message id="计算周期2">
        <source>计算周期2</source>
        <translation>計算週期2</translation>
    </message>
</context>
</TS>

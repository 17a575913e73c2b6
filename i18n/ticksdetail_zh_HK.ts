<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="青色">
        <source>青色</source>
        <translation>青色</translation>
    </message>
    <message id="紫色">
        <source>紫色</source>
        <translation>紫色</translation>
    </message>
    <message id="青色和紫色的数量分别表示%@大于等于%@的内外盘分时成交">
        <source>青色和紫色的数量分别表示%@大于等于%@的内外盘分时成交</source>
        <translation>青色和紫色的數量分別表示%@大於等於%@的內外盤分時成交</translation>
    </message>
    <message id="笔">
        <source>笔</source>
        <translation>筆</translation>
    </message>
    <message id="10倍近3个交易日的平均每笔成交量">
        <source>10倍近3个交易日的平均每笔成交量</source>
        <translation>10倍近3個交易日的平均每筆成交量</translation>
    </message>
    <message id="10倍近1个月的平均每笔成交量">
        <source>10倍近1个月的平均每笔成交量</source>
        <translation>10倍近1個月的平均每筆成交量</translation>
    </message>
    <message id="100万">
        <source>100万</source>
        <translation>100萬</translation>
    </message>
    <message id="总览">
        <source>总览</source>
        <translation>總覽</translation>
    </message>
    <message id="平均成交价">
        <source>平均成交价</source>
        <translation>平均成交價</translation>
    </message>
    <message id="总成交笔数">
        <source>总成交笔数</source>
        <translation>總成交筆數</translation>
    </message>
    <message id="平均每笔成交股数">
        <source>平均每笔成交股数</source>
        <translation>平均每筆成交股數</translation>
    </message>
    <message id="主动买入">
        <source>主动买入</source>
        <translation>主動買入</translation>
    </message>
    <message id="主动卖出">
        <source>主动卖出</source>
        <translation>主動賣出</translation>
    </message>
    <message id="中性盘">
        <source>中性盘</source>
        <translation>中性盤</translation>
    </message>
    <message id="成交股数统计">
        <source>成交股数统计</source>
        <translation>成交股數統計</translation>
    </message>
    <message id="%1笔成交，最早%2">
        <source>%1笔成交，最早%2</source>
        <translation>%1筆成交，最早%2</translation>
    </message>
</context>
</TS>

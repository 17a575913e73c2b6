<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="青色">
        <source>青色</source>
        <translation>Cyan</translation>
    </message>
    <message id="紫色">
        <source>紫色</source>
        <translation>Purple</translation>
    </message>
    <message id="青色和紫色的数量分别表示%@大于等于%@的内外盘分时成交">
        <source>青色和紫色的数量分别表示%@大于等于%@的内外盘分时成交</source>
        <translation>Cyan and Purple quantities mark active sells and active buys whose %@ is at least %@</translation>
    </message>
    <message id="笔">
        <source>笔</source>
        <translation>trade</translation>
    </message>
    <message id="10倍近3个交易日的平均每笔成交量">
        <source>10倍近3个交易日的平均每笔成交量</source>
        <translation>10 times the average volume per trade of the last 3 trading days</translation>
    </message>
    <message id="10倍近1个月的平均每笔成交量">
        <source>10倍近1个月的平均每笔成交量</source>
        <translation>10 times the average volume per trade of the last month</translation>
    </message>
    <message id="100万">
        <source>100万</source>
        <translation>1M</translation>
    </message>
    <message id="总览">
        <source>总览</source>
        <translation>Overview</translation>
    </message>
    <message id="平均成交价">
        <source>平均成交价</source>
        <translation>Average price</translation>
    </message>
    <message id="总成交笔数">
        <source>总成交笔数</source>
        <translation>Trades</translation>
    </message>
    <message id="平均每笔成交股数">
        <source>平均每笔成交股数</source>
        <translation>Shares per trade</translation>
    </message>
    <message id="主动买入">
        <source>主动买入</source>
        <translation>Active buying</translation>
    </message>
    <message id="主动卖出">
        <source>主动卖出</source>
        <translation>Active selling</translation>
    </message>
    <message id="中性盘">
        <source>中性盘</source>
        <translation>Neutral</translation>
    </message>
    <message id="成交股数统计">
        <source>成交股数统计</source>
        <translation>Volume by price</translation>
    </message>
    <message id="%1笔成交，最早%2">
        <source>%1笔成交，最早%2</source>
        <translation>%1 trades, earliest %2</translation>
    </message>
</context>
</TS>

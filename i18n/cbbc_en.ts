<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="上下各10%区间">
        <source>上下各10%区间</source>
        <translation>Within ±10%</translation>
    </message>
    <message id="价格区域">
        <source>价格区域</source>
        <translation>Price zone</translation>
    </message>
    <message id="共有">
        <source>共有</source>
        <translation>Total</translation>
    </message>
    <message id="只标的满足筛选条件">
        <source>只标的满足筛选条件</source>
        <translation>underlyings match the conditions</translation>
    </message>
    <message id="只衍生品符合回收价">
        <source>只衍生品符合回收价</source>
        <translation>derivatives with call price </translation>
    </message>
    <message id="指数区域">
        <source>指数区域</source>
        <translation>Index zone</translation>
    </message>
    <message id="更多筛选条件">
        <source>更多筛选条件</source>
        <translation>More conditions</translation>
    </message>
    <message id="未查询到相关数据">
        <source>未查询到相关数据</source>
        <translation>No matching data</translation>
    </message>
    <message id="熊">
        <source>熊</source>
        <translation>Bear</translation>
    </message>
    <message id="牛">
        <source>牛</source>
        <translation>Bull</translation>
    </message>
    <message id="牛熊证对冲股数比例">
        <source>牛熊证对冲股数比例</source>
        <translation>CBBC hedge share split</translation>
    </message>
    <message id="牛熊证期指张数比例">
        <source>牛熊证期指张数比例</source>
        <translation>CBBC futures contract split</translation>
    </message>
    <message id="相对对冲股数[一日变化量]千股">
        <source>相对对冲股数[一日变化量]千股</source>
        <translation>Hedge shares [1-day change] (thousand)</translation>
    </message>
    <message id="相对期指张数[一日变化量]">
        <source>相对期指张数[一日变化量]</source>
        <translation>Futures contracts [1-day change]</translation>
    </message>
    <message id="街货区域">
        <source>街货区域</source>
        <translation>Zone width</translation>
    </message>
    <message id="重货区">
        <source>重货区</source>
        <translation>Heavy</translation>
    </message>
</context>
</TS>

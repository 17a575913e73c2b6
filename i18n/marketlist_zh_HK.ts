<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="延时15分钟">
        <source>延时15分钟</source>
        <translation>延時15分鐘</translation>
    </message>
    <message id="占基金股份比例">
        <source>占基金股份比例</source>
        <translation>佔基金股份比例</translation>
    </message>
    <message id="最后交易日">
        <source>最后交易日</source>
        <translation>最後交易日</translation>
    </message>
    <message id="发行商">
        <source>发行商</source>
        <translation>發行商</translation>
    </message>
    <message id="股票预警">
        <source>股票预警</source>
        <translation>股票預警</translation>
    </message>
    <message id="高水">
        <source>高水</source>
        <translation>高水</translation>
    </message>
    <message id="低水">
        <source>低水</source>
        <translation>低水</translation>
    </message>
    <message id="个股备注">
        <source>个股备注</source>
        <translation>個股備註</translation>
    </message>
    <message id="A股">
        <source>A股</source>
        <translation>A股</translation>
    </message>
    <message id="全部港股">
        <source>全部港股</source>
        <translation>全部港股</translation>
    </message>
    <message id="主板">
        <source>主板</source>
        <translation>主板</translation>
    </message>
    <message id="创业板">
        <source>创业板</source>
        <translation>創業板</translation>
    </message>
    <message id="ETF">
        <source>ETF</source>
        <translation>ETF</translation>
    </message>
    <message id="港股通">
        <source>港股通</source>
        <translation>港股通</translation>
    </message>
    <message id="全部美股">
        <source>全部美股</source>
        <translation>全部美股</translation>
    </message>
    <message id="纽交所">
        <source>纽交所</source>
        <translation>紐交所</translation>
    </message>
    <message id="美交所">
        <source>美交所</source>
        <translation>美交所</translation>
    </message>
    <message id="纳斯达克">
        <source>纳斯达克</source>
        <translation>納斯達克</translation>
    </message>
    <message id="中概股">
        <source>中概股</source>
        <translation>中概股</translation>
    </message>
    <message id="全部A股">
        <source>全部A股</source>
        <translation>全部A股</translation>
    </message>
    <message id="沪市主板">
        <source>沪市主板</source>
        <translation>滬市主板</translation>
    </message>
    <message id="深市主板">
        <source>深市主板</source>
        <translation>深市主板</translation>
    </message>
    <message id="科创板">
        <source>科创板</source>
        <translation>科創板</translation>
    </message>
</context>
</TS>

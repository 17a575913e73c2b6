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
</context>
</TS>

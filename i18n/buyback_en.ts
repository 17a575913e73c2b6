<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="公司自2009-01-01至今，未进行过任何的回购">
        <source>公司自2009-01-01至今，未进行过任何的回购</source>
        <translation>The company has made no buyback since 2009-01-01</translation>
    </message>
    <message id="公司自上市至今，未进行过任何的回购">
        <source>公司自上市至今，未进行过任何的回购</source>
        <translation>The company has made no buyback since its listing</translation>
    </message>
    <message id="恒指月K收盘价">
        <source>恒指月K收盘价</source>
        <translation>HSI monthly close</translation>
    </message>
    <message id="暂无回购记录">
        <source>暂无回购记录</source>
        <translation>No buyback records</translation>
    </message>
    <message id="本月回购公司数">
        <source>本月回购公司数</source>
        <translation>Companies buying back this month</translation>
    </message>
    <message id="该查询时间段内未进行回购">
        <source>该查询时间段内未进行回购</source>
        <translation>No buyback in the period asked</translation>
    </message>
</context>
</TS>

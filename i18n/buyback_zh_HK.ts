<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="公司自2009-01-01至今，未进行过任何的回购">
        <source>公司自2009-01-01至今，未进行过任何的回购</source>
        <translation>公司自2009-01-01至今，未進行過任何的回購</translation>
    </message>
    <message id="公司自上市至今，未进行过任何的回购">
        <source>公司自上市至今，未进行过任何的回购</source>
        <translation>公司自上市至今，未進行過任何的回購</translation>
    </message>
    <message id="恒指月K收盘价">
        <source>恒指月K收盘价</source>
        <translation>恒指月K收盤價</translation>
    </message>
    <message id="暂无回购记录">
        <source>暂无回购记录</source>
        <translation>暫無回購記錄</translation>
    </message>
    <message id="本月回购公司数">
        <source>本月回购公司数</source>
        <translation>本月回購公司數</translation>
    </message>
    <message id="该查询时间段内未进行回购">
        <source>该查询时间段内未进行回购</source>
        <translation>該查詢時間段內未進行回購</translation>
    </message>
</context>
</TS>

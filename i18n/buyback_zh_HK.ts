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
    <message id="公司回购详情">
        <source>公司回购详情</source>
        <translation>公司回購詳情</translation>
    </message>
    <message id="占交易量">
        <source>占交易量</source>
        <translation>佔成交量</translation>
    </message>
    <message id="占总股本(‰)">
        <source>占总股本(‰)</source>
        <translation>佔總股本(‰)</translation>
    </message>
    <message id="回购均价">
        <source>回购均价</source>
        <translation>回購均價</translation>
    </message>
    <message id="回购数量">
        <source>回购数量</source>
        <translation>回購數量</translation>
    </message>
    <message id="回购日期">
        <source>回购日期</source>
        <translation>回購日期</translation>
    </message>
    <message id="回购金额">
        <source>回购金额</source>
        <translation>回購金額</translation>
    </message>
    <message id="展开市场回购统计图">
        <source>展开市场回购统计图</source>
        <translation>展開市場回購統計圖</translation>
    </message>
    <message id="市场回购统计">
        <source>市场回购统计</source>
        <translation>市場回購統計</translation>
    </message>
    <message id="市场回购详情">
        <source>市场回购详情</source>
        <translation>市場回購詳情</translation>
    </message>
    <message id="平均每股回购价">
        <source>平均每股回购价</source>
        <translation>平均每股回購價</translation>
    </message>
    <message id="收起回购统计图">
        <source>收起回购统计图</source>
        <translation>收起回購統計圖</translation>
    </message>
    <message id="收起市场回购统计图">
        <source>收起市场回购统计图</source>
        <translation>收起市場回購統計圖</translation>
    </message>
    <message id="查询区间不能超过半年，请重新选择日期。个股回购界面支持一次查询更长时间的数据。">
        <source>查询区间不能超过半年，请重新选择日期。个股回购界面支持一次查询更长时间的数据。</source>
        <translation>查詢區間不能超過半年，請重新選擇日期。個股回購界面支持一次查詢更長時間的數據。</translation>
    </message>
    <message id="查询日期提示">
        <source>查询日期提示</source>
        <translation>查詢日期提示</translation>
    </message>
    <message id="每股最低回购价">
        <source>每股最低回购价</source>
        <translation>每股最低回購價</translation>
    </message>
    <message id="每股最高回购价">
        <source>每股最高回购价</source>
        <translation>每股最高回購價</translation>
    </message>
</context>
</TS>

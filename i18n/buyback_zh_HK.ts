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
    <message id="收盘价1">
        <source>收盘价1</source>
        <translation>收盤價</translation>
    </message>
    <message id="未平仓沽空量1">
        <source>未平仓沽空量1</source>
        <translation>未平倉沽空量</translation>
    </message>
    <message id="沽空数量1">
        <source>沽空数量1</source>
        <translation>沽空數量</translation>
    </message>
    <message id="沽空成交比例">
        <source>沽空成交比例</source>
        <translation>沽空成交比例</translation>
    </message>
    <message id="沽空数量/总成交量">
        <source>沽空数量/总成交量</source>
        <translation>沽空數量/總成交量</translation>
    </message>
    <message id="未平仓沽空比例">
        <source>未平仓沽空比例</source>
        <translation>未平倉沽空比例</translation>
    </message>
    <message id="未平仓沽空数量/已发行股数">
        <source>未平仓沽空数量/已发行股数</source>
        <translation>未平倉沽空數量/已發行股數</translation>
    </message>
    <message id="开盘价">
        <source>开盘价</source>
        <translation>開盤價</translation>
    </message>
    <message id="沽空比例1">
        <source>沽空比例1</source>
        <translation>沽空比例</translation>
    </message>
    <message id="沽空日期">
        <source>沽空日期</source>
        <translation>沽空日期</translation>
    </message>
    <message id="沽空数量">
        <source>沽空数量</source>
        <translation>沽空數量</translation>
    </message>
    <message id="沽空金额">
        <source>沽空金额</source>
        <translation>沽空金額</translation>
    </message>
    <message id="沽空均价">
        <source>沽空均价</source>
        <translation>沽空均價</translation>
    </message>
    <message id="沽空比例">
        <source>沽空比例</source>
        <translation>沽空比例</translation>
    </message>
    <message id="占大市沽空比例">
        <source>占大市沽空比例</source>
        <translation>佔大市沽空比例</translation>
    </message>
    <message id="未平仓沽空量">
        <source>未平仓沽空量</source>
        <translation>未平倉沽空量</translation>
    </message>
    <message id="占总股本">
        <source>占总股本</source>
        <translation>佔總股本</translation>
    </message>
    <message id="较上周变动">
        <source>较上周变动</source>
        <translation>較上週變動</translation>
    </message>
    <message id="本周变动均价估量">
        <source>本周变动均价估量</source>
        <translation>本週變動均價估量</translation>
    </message>
    <message id="本周合计沽空量">
        <source>本周合计沽空量</source>
        <translation>本週合計沽空量</translation>
    </message>
    <message id="本周合计平仓量">
        <source>本周合计平仓量</source>
        <translation>本週合計平倉量</translation>
    </message>
    <message id="每日沽空详情">
        <source>每日沽空详情</source>
        <translation>每日沽空詳情</translation>
    </message>
    <message id="未平仓沽空详情">
        <source>未平仓沽空详情</source>
        <translation>未平倉沽空詳情</translation>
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

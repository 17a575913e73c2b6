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
    <message id="收盘价1">
        <source>收盘价1</source>
        <translation>Close</translation>
    </message>
    <message id="未平仓沽空量1">
        <source>未平仓沽空量1</source>
        <translation>Open short qty</translation>
    </message>
    <message id="沽空数量1">
        <source>沽空数量1</source>
        <translation>Short qty</translation>
    </message>
    <message id="沽空成交比例">
        <source>沽空成交比例</source>
        <translation>Short turnover ratio</translation>
    </message>
    <message id="沽空数量/总成交量">
        <source>沽空数量/总成交量</source>
        <translation>Short quantity / total volume</translation>
    </message>
    <message id="未平仓沽空比例">
        <source>未平仓沽空比例</source>
        <translation>Open short ratio</translation>
    </message>
    <message id="未平仓沽空数量/已发行股数">
        <source>未平仓沽空数量/已发行股数</source>
        <translation>Open short quantity / issued shares</translation>
    </message>
    <message id="开盘价">
        <source>开盘价</source>
        <translation>Open</translation>
    </message>
    <message id="沽空比例1">
        <source>沽空比例1</source>
        <translation>Short ratio</translation>
    </message>
    <message id="沽空日期">
        <source>沽空日期</source>
        <translation>Short date</translation>
    </message>
    <message id="沽空数量">
        <source>沽空数量</source>
        <translation>Short quantity</translation>
    </message>
    <message id="沽空金额">
        <source>沽空金额</source>
        <translation>Short amount</translation>
    </message>
    <message id="沽空均价">
        <source>沽空均价</source>
        <translation>Short avg price</translation>
    </message>
    <message id="沽空比例">
        <source>沽空比例</source>
        <translation>Short ratio</translation>
    </message>
    <message id="占大市沽空比例">
        <source>占大市沽空比例</source>
        <translation>Share of market short selling</translation>
    </message>
    <message id="未平仓沽空量">
        <source>未平仓沽空量</source>
        <translation>Open short quantity</translation>
    </message>
    <message id="占总股本">
        <source>占总股本</source>
        <translation>Of issued shares</translation>
    </message>
    <message id="较上周变动">
        <source>较上周变动</source>
        <translation>Change from last week</translation>
    </message>
    <message id="本周变动均价估量">
        <source>本周变动均价估量</source>
        <translation>Est. avg price of the change</translation>
    </message>
    <message id="本周合计沽空量">
        <source>本周合计沽空量</source>
        <translation>Shorted this week</translation>
    </message>
    <message id="本周合计平仓量">
        <source>本周合计平仓量</source>
        <translation>Covered this week</translation>
    </message>
    <message id="每日沽空详情">
        <source>每日沽空详情</source>
        <translation>Daily short selling</translation>
    </message>
    <message id="未平仓沽空详情">
        <source>未平仓沽空详情</source>
        <translation>Outstanding short positions</translation>
    </message>
    <message id="公司回购详情">
        <source>公司回购详情</source>
        <translation>Company buybacks</translation>
    </message>
    <message id="占交易量">
        <source>占交易量</source>
        <translation>Share of volume</translation>
    </message>
    <message id="占总股本(‰)">
        <source>占总股本(‰)</source>
        <translation>Of total shares (‰)</translation>
    </message>
    <message id="回购均价">
        <source>回购均价</source>
        <translation>Avg Buyback Price</translation>
    </message>
    <message id="回购数量">
        <source>回购数量</source>
        <translation>Shares bought back</translation>
    </message>
    <message id="回购日期">
        <source>回购日期</source>
        <translation>Buyback date</translation>
    </message>
    <message id="回购金额">
        <source>回购金额</source>
        <translation>Buyback Amount</translation>
    </message>
    <message id="展开市场回购统计图">
        <source>展开市场回购统计图</source>
        <translation>Expand the market buyback chart</translation>
    </message>
    <message id="市场回购统计">
        <source>市场回购统计</source>
        <translation>Market buyback statistics</translation>
    </message>
    <message id="市场回购详情">
        <source>市场回购详情</source>
        <translation>Market buybacks</translation>
    </message>
    <message id="平均每股回购价">
        <source>平均每股回购价</source>
        <translation>Average price</translation>
    </message>
    <message id="收起回购统计图">
        <source>收起回购统计图</source>
        <translation>Collapse the buyback chart</translation>
    </message>
    <message id="收起市场回购统计图">
        <source>收起市场回购统计图</source>
        <translation>Collapse the market buyback chart</translation>
    </message>
    <message id="查询区间不能超过半年，请重新选择日期。个股回购界面支持一次查询更长时间的数据。">
        <source>查询区间不能超过半年，请重新选择日期。个股回购界面支持一次查询更长时间的数据。</source>
        <translation>The range cannot exceed half a year; please choose other dates. A single company&#x27;s buybacks can be queried over a longer range.</translation>
    </message>
    <message id="查询日期提示">
        <source>查询日期提示</source>
        <translation>Query dates</translation>
    </message>
    <message id="每股最低回购价">
        <source>每股最低回购价</source>
        <translation>Lowest price</translation>
    </message>
    <message id="每股最高回购价">
        <source>每股最高回购价</source>
        <translation>Highest price</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="%(数值必须≤1.2)">
        <source>%(数值必须≤1.2)</source>
        <translation>%(must be ≤1.2)</translation>
    </message>
    <message id="%(数值必须≥0.8)">
        <source>%(数值必须≥0.8)</source>
        <translation>%(must be ≥0.8)</translation>
    </message>
    <message id="%(数值必须≥1.5)">
        <source>%(数值必须≥1.5)</source>
        <translation>%(must be ≥1.5)</translation>
    </message>
    <message id="%(数值必须≥2)">
        <source>%(数值必须≥2)</source>
        <translation>%(must be ≥2)</translation>
    </message>
    <message id="%(数值必须≥20)">
        <source>%(数值必须≥20)</source>
        <translation>%(must be ≥20)</translation>
    </message>
    <message id="(数值必须≥10)">
        <source>(数值必须≥10)</source>
        <translation>(must be ≥10)</translation>
    </message>
    <message id="5分钟前当日的涨跌幅≤">
        <source>5分钟前当日的涨跌幅≤</source>
        <translation>Day's change 5 min ago ≤</translation>
    </message>
    <message id="5分钟前当日的涨跌幅≥">
        <source>5分钟前当日的涨跌幅≥</source>
        <translation>Day's change 5 min ago ≥</translation>
    </message>
    <message id="5分钟涨幅超">
        <source>5分钟涨幅超</source>
        <translation>5-min rise over</translation>
    </message>
    <message id="5分钟跌幅超">
        <source>5分钟跌幅超</source>
        <translation>5-min fall over</translation>
    </message>
    <message id="万股">
        <source>万股</source>
        <translation>10k shares</translation>
    </message>
    <message id="上述条件触发之前的10分钟内振幅≤">
        <source>上述条件触发之前的10分钟内振幅≤</source>
        <translation>Amplitude in the 10 min before the trigger ≤</translation>
    </message>
    <message id="买一价高于">
        <source>买一价高于</source>
        <translation>Best bid above</translation>
    </message>
    <message id="买一量高于">
        <source>买一量高于</source>
        <translation>Best bid size above</translation>
    </message>
    <message id="买入单笔成交量/近1月均笔成交量≥">
        <source>买入单笔成交量/近1月均笔成交量≥</source>
        <translation>Buy trade volume / 1-month average trade volume ≥</translation>
    </message>
    <message id="交易日">
        <source>交易日</source>
        <translation>trading days</translation>
    </message>
    <message id="仅提醒一次">
        <source>仅提醒一次</source>
        <translation>Alert once</translation>
    </message>
    <message id="价格上涨到">
        <source>价格上涨到</source>
        <translation>Price rises to</translation>
    </message>
    <message id="价格下跌到">
        <source>价格下跌到</source>
        <translation>Price falls to</translation>
    </message>
    <message id="价格异动">
        <source>价格异动</source>
        <translation>Price movements</translation>
    </message>
    <message id="低位反弹">
        <source>低位反弹</source>
        <translation>Rebound from low</translation>
    </message>
    <message id="倍(数值必须≥3)">
        <source>倍(数值必须≥3)</source>
        <translation>times (must be ≥3)</translation>
    </message>
    <message id="倍(数值必须≥6)">
        <source>倍(数值必须≥6)</source>
        <translation>times (must be ≥6)</translation>
    </message>
    <message id="公告提醒">
        <source>公告提醒</source>
        <translation>Announcement alert</translation>
    </message>
    <message id="加速下跌">
        <source>加速下跌</source>
        <translation>Accelerating fall</translation>
    </message>
    <message id="加速拉升">
        <source>加速拉升</source>
        <translation>Accelerating rise</translation>
    </message>
    <message id="区间放量(平)">
        <source>区间放量(平)</source>
        <translation>Volume burst (flat)</translation>
    </message>
    <message id="区间放量(涨)">
        <source>区间放量(涨)</source>
        <translation>Volume burst (up)</translation>
    </message>
    <message id="区间放量(跌)">
        <source>区间放量(跌)</source>
        <translation>Volume burst (down)</translation>
    </message>
    <message id="千股">
        <source>千股</source>
        <translation>k shares</translation>
    </message>
    <message id="单笔冲涨">
        <source>单笔冲涨</source>
        <translation>Single-trade jump</translation>
    </message>
    <message id="单笔冲跌">
        <source>单笔冲跌</source>
        <translation>Single-trade drop</translation>
    </message>
    <message id="卖一价低于">
        <source>卖一价低于</source>
        <translation>Best ask below</translation>
    </message>
    <message id="卖一量高于">
        <source>卖一量高于</source>
        <translation>Best ask size above</translation>
    </message>
    <message id="卖出单笔成交量/近1月均笔成交量≥">
        <source>卖出单笔成交量/近1月均笔成交量≥</source>
        <translation>Sell trade volume / 1-month average trade volume ≥</translation>
    </message>
    <message id="大笔买入">
        <source>大笔买入</source>
        <translation>Big buy</translation>
    </message>
    <message id="大笔卖出">
        <source>大笔卖出</source>
        <translation>Big sell</translation>
    </message>
    <message id="封涨停盘(沪深)">
        <source>封涨停盘(沪深)</source>
        <translation>Sealed at limit up (SH/SZ)</translation>
    </message>
    <message id="封跌停盘(沪深)">
        <source>封跌停盘(沪深)</source>
        <translation>Sealed at limit down (SH/SZ)</translation>
    </message>
    <message id="平台跳水">
        <source>平台跳水</source>
        <translation>Platform dive</translation>
    </message>
    <message id="异动数据">
        <source>异动数据</source>
        <translation>Figures</translation>
    </message>
    <message id="异动类型">
        <source>异动类型</source>
        <translation>Movement</translation>
    </message>
    <message id="当前价格%@3分钟前价格">
        <source>当前价格%@3分钟前价格</source>
        <translation>Current price %@ price 3 min ago</translation>
    </message>
    <message id="成交量异动">
        <source>成交量异动</source>
        <translation>Volume movements</translation>
    </message>
    <message id="打开涨停盘(沪深)">
        <source>打开涨停盘(沪深)</source>
        <translation>Limit up opened (SH/SZ)</translation>
    </message>
    <message id="打开跌停盘(沪深)">
        <source>打开跌停盘(沪深)</source>
        <translation>Limit down opened (SH/SZ)</translation>
    </message>
    <message id="持续提醒">
        <source>持续提醒</source>
        <translation>Alert continuously</translation>
    </message>
    <message id="换手率超">
        <source>换手率超</source>
        <translation>Turnover rate over</translation>
    </message>
    <message id="撑杆跳高">
        <source>撑杆跳高</source>
        <translation>Pole vault</translation>
    </message>
    <message id="收盘前5分钟的成交量≥全天成交量的">
        <source>收盘前5分钟的成交量≥全天成交量的</source>
        <translation>Volume of the last 5 min before the close ≥ of the day's</translation>
    </message>
    <message id="日成交量超">
        <source>日成交量超</source>
        <translation>Day volume over</translation>
    </message>
    <message id="日成交额超">
        <source>日成交额超</source>
        <translation>Day amount over</translation>
    </message>
    <message id="日涨幅超">
        <source>日涨幅超</source>
        <translation>Day rise over</translation>
    </message>
    <message id="日跌幅超">
        <source>日跌幅超</source>
        <translation>Day fall over</translation>
    </message>
    <message id="最新3分钟内平均均值≥日均分钟成交量的">
        <source>最新3分钟内平均均值≥日均分钟成交量的</source>
        <translation>Average of the latest 3 min ≥ times the day's average minute volume</translation>
    </message>
    <message id="最新逐笔比上一逐笔%@昨收价的">
        <source>最新逐笔比上一逐笔%@昨收价的</source>
        <translation>Latest trade vs previous trade %@ of previous close</translation>
    </message>
    <message id="最近1分钟内的涨跌幅≤">
        <source>最近1分钟内的涨跌幅≤</source>
        <translation>Change within the last 1 min ≤</translation>
    </message>
    <message id="最近1分钟内的涨跌幅≥">
        <source>最近1分钟内的涨跌幅≥</source>
        <translation>Change within the last 1 min ≥</translation>
    </message>
    <message id="最近1分钟涨跌幅≤">
        <source>最近1分钟涨跌幅≤</source>
        <translation>Change of the last 1 min ≤</translation>
    </message>
    <message id="最近1分钟涨跌幅≥">
        <source>最近1分钟涨跌幅≥</source>
        <translation>Change of the last 1 min ≥</translation>
    </message>
    <message id="最近3分钟连续每分钟均值≥日均分钟成交量的">
        <source>最近3分钟连续每分钟均值≥日均分钟成交量的</source>
        <translation>Each of the last 3 min ≥ times the day's average minute volume</translation>
    </message>
    <message id="最近5分钟内任意时间的涨跌幅上涨≥">
        <source>最近5分钟内任意时间的涨跌幅上涨≥</source>
        <translation>Rise at any time within the last 5 min ≥</translation>
    </message>
    <message id="最近5分钟内任意时间的涨跌幅下跌≥">
        <source>最近5分钟内任意时间的涨跌幅下跌≥</source>
        <translation>Fall at any time within the last 5 min ≥</translation>
    </message>
    <message id="最近5分钟内的涨跌幅≤">
        <source>最近5分钟内的涨跌幅≤</source>
        <translation>Change within the last 5 min ≤</translation>
    </message>
    <message id="最近5分钟内的涨跌幅≥">
        <source>最近5分钟内的涨跌幅≥</source>
        <translation>Change within the last 5 min ≥</translation>
    </message>
    <message id="最近5分钟涨跌幅≤">
        <source>最近5分钟涨跌幅≤</source>
        <translation>Change of the last 5 min ≤</translation>
    </message>
    <message id="最近5分钟涨跌幅≥">
        <source>最近5分钟涨跌幅≥</source>
        <translation>Change of the last 5 min ≥</translation>
    </message>
    <message id="标的价格上涨超">
        <source>标的价格上涨超</source>
        <translation>Underlying rises above</translation>
    </message>
    <message id="标的价格下跌超">
        <source>标的价格下跌超</source>
        <translation>Underlying falls below</translation>
    </message>
    <message id="每日提醒一次">
        <source>每日提醒一次</source>
        <translation>Alert once a day</translation>
    </message>
    <message id="点">
        <source>点</source>
        <translation>pts</translation>
    </message>
    <message id="离到期日还有">
        <source>离到期日还有</source>
        <translation>Trading days to expiry</translation>
    </message>
    <message id="跑马涨">
        <source>跑马涨</source>
        <translation>Late rally</translation>
    </message>
    <message id="隐含波动率大于">
        <source>隐含波动率大于</source>
        <translation>Implied volatility above</translation>
    </message>
    <message id="隐含波动率小于">
        <source>隐含波动率小于</source>
        <translation>Implied volatility below</translation>
    </message>
    <message id="高位回落">
        <source>高位回落</source>
        <translation>Pull-back from high</translation>
    </message>
    <message id="全市场">
        <source>全市场</source>
        <translation>All market</translation>
    </message>
    <message id="代码/简拼">
        <source>代码/简拼</source>
        <translation>Code/initials</translation>
    </message>
    <message id="搜索行业、概念、指数，显示其成分股的异动情况，搜索股票，显示当前股票的异动情况。">
        <source>搜索行业、概念、指数，显示其成分股的异动情况，搜索股票，显示当前股票的异动情况。</source>
        <translation>Search an industry, concept or index to see the movements of its constituents; search a stock to see its own movements.</translation>
    </message>
    <message id="关闭">
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message id="空值">
        <source>空值</source>
        <translation>An empty value</translation>
    </message>
    <message id="%1小于最小值%2，已改为%2">
        <source>%1小于最小值%2，已改为%2</source>
        <translation>%1 is below the minimum %2: changed to %2</translation>
    </message>
    <message id="%1大于最大值%2，已改为%2">
        <source>%1大于最大值%2，已改为%2</source>
        <translation>%1 is above the maximum %2: changed to %2</translation>
    </message>
    <message id="暂无数值设置">
        <source>暂无数值设置</source>
        <translation>No values to set</translation>
    </message>
    <message id="智能盯盘设置">
        <source>智能盯盘设置</source>
        <translation>Smart tracking settings</translation>
    </message>
    <message id="该功能需要在美股实时行情下使用">
        <source>该功能需要在美股实时行情下使用</source>
        <translation>This feature needs real-time US quotes</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="1.流入/流出的划分：主动买入的单计为流入，主动卖出的单计为流出；&#10;&#10;2.散户/主力的划分：&#10;散户——小于等于10倍前一个月（窝轮前三天）的平均每笔成交量；&#10;主力——大于10倍前一个月（窝轮前三天）的平均每笔成交量；&#10;&#10;3.特大单/大单/中单/小单划分：&#10;特大单——大于30倍前一个月的平均每笔成交量；&#10;大单——大于10倍前一个月的平均每笔成交量小于等于30倍前一个月的平均每笔成交量；&#10;中单——大于前一个月的平均每笔成交量小于等于10倍前一个月的平均每笔成交量；&#10;小单——小于等于前一个月（窝轮前三天）的平均每笔成交量；&#10;&#10;说明：当流入盘占比较多，上涨的概率较大。&#10;免责声明：此数据仅供参考，不构成任何投资建议。">
        <source>1.流入/流出的划分：主动买入的单计为流入，主动卖出的单计为流出；&#10;&#10;2.散户/主力的划分：&#10;散户——小于等于10倍前一个月（窝轮前三天）的平均每笔成交量；&#10;主力——大于10倍前一个月（窝轮前三天）的平均每笔成交量；&#10;&#10;3.特大单/大单/中单/小单划分：&#10;特大单——大于30倍前一个月的平均每笔成交量；&#10;大单——大于10倍前一个月的平均每笔成交量小于等于30倍前一个月的平均每笔成交量；&#10;中单——大于前一个月的平均每笔成交量小于等于10倍前一个月的平均每笔成交量；&#10;小单——小于等于前一个月（窝轮前三天）的平均每笔成交量；&#10;&#10;说明：当流入盘占比较多，上涨的概率较大。&#10;免责声明：此数据仅供参考，不构成任何投资建议。</source>
        <translation>1. Inflow / outflow: orders bought actively count as inflow, orders sold actively as outflow.&#10;&#10;2. Retail / main force:&#10;Retail: at most 10 times the average trade size of the previous month (warrants: the previous three days);&#10;Main force: more than 10 times the average trade size of the previous month (warrants: the previous three days).&#10;&#10;3. Extra large / large / medium / small orders:&#10;Extra large: more than 30 times the previous month's average trade size;&#10;Large: more than 10 and at most 30 times the previous month's average trade size;&#10;Medium: more than once and at most 10 times the previous month's average trade size;&#10;Small: at most the previous month's average trade size (warrants: the previous three days).&#10;&#10;Note: when inflows make up the larger share, a rise is more likely.&#10;Disclaimer: for reference only; this is not investment advice.</translation>
    </message>
    <message id="中单">
        <source>中单</source>
        <translation>Medium</translation>
    </message>
    <message id="主力">
        <source>主力</source>
        <translation>Main</translation>
    </message>
    <message id="主力流入">
        <source>主力流入</source>
        <translation>Main In</translation>
    </message>
    <message id="主力流出">
        <source>主力流出</source>
        <translation>Main Out</translation>
    </message>
    <message id="净流入">
        <source>净流入</source>
        <translation>Net Inflow</translation>
    </message>
    <message id="大单">
        <source>大单</source>
        <translation>Large</translation>
    </message>
    <message id="小单">
        <source>小单</source>
        <translation>Small</translation>
    </message>
    <message id="收盘价">
        <source>收盘价</source>
        <translation>Close</translation>
    </message>
    <message id="散户">
        <source>散户</source>
        <translation>Retail</translation>
    </message>
    <message id="散户流入">
        <source>散户流入</source>
        <translation>Retail In</translation>
    </message>
    <message id="散户流出">
        <source>散户流出</source>
        <translation>Retail Out</translation>
    </message>
    <message id="流入">
        <source>流入</source>
        <translation>Inflow</translation>
    </message>
    <message id="流出">
        <source>流出</source>
        <translation>Outflow</translation>
    </message>
    <message id="特大单">
        <source>特大单</source>
        <translation>Extra Large</translation>
    </message>
    <message id="资金分布">
        <source>资金分布</source>
        <translation>Capital Distribution</translation>
    </message>
    <message id="近10日">
        <source>近10日</source>
        <translation>10 Days</translation>
    </message>
    <message id="近20日">
        <source>近20日</source>
        <translation>20 Days</translation>
    </message>
    <message id="近5日">
        <source>近5日</source>
        <translation>5 Days</translation>
    </message>
    <message id="近60日">
        <source>近60日</source>
        <translation>60 Days</translation>
    </message>
    <message id="近60日资金净流入">
        <source>近60日资金净流入</source>
        <translation>60-Day Net Inflow</translation>
    </message>
    <message id="资金走势">
        <source>资金走势</source>
        <translation>Capital Trend</translation>
    </message>
    <message id="价格">
        <source>价格</source>
        <translation>Price</translation>
    </message>
    <message id="利润表">
        <source>利润表</source>
        <translation>Income Statement</translation>
    </message>
    <message id="资产负债表">
        <source>资产负债表</source>
        <translation>Balance Sheet</translation>
    </message>
    <message id="现金流量表">
        <source>现金流量表</source>
        <translation>Cash Flow</translation>
    </message>
    <message id="营业收入">
        <source>营业收入</source>
        <translation>Revenue</translation>
    </message>
    <message id="归属股东利润">
        <source>归属股东利润</source>
        <translation>Profit to Shareholders</translation>
    </message>
    <message id="总资产">
        <source>总资产</source>
        <translation>Total Assets</translation>
    </message>
    <message id="总负债">
        <source>总负债</source>
        <translation>Total Liabilities</translation>
    </message>
    <message id="经营净流量">
        <source>经营净流量</source>
        <translation>Operating</translation>
    </message>
    <message id="投资净流量">
        <source>投资净流量</source>
        <translation>Investing</translation>
    </message>
    <message id="筹资净流量">
        <source>筹资净流量</source>
        <translation>Financing</translation>
    </message>
    <message id="年报">
        <source>年报</source>
        <translation>Annual</translation>
    </message>
    <message id="中报">
        <source>中报</source>
        <translation>Interim</translation>
    </message>
    <message id="第一季度报">
        <source>第一季度报</source>
        <translation>Q1</translation>
    </message>
    <message id="第二季度报">
        <source>第二季度报</source>
        <translation>Q2</translation>
    </message>
    <message id="第三季度报">
        <source>第三季度报</source>
        <translation>Q3</translation>
    </message>
    <message id="第四季度报">
        <source>第四季度报</source>
        <translation>Q4</translation>
    </message>
    <message id="%@年%@">
        <source>%@年%@</source>
        <translation>%@ %@</translation>
    </message>
    <message id="近五年%@(单位:%@)">
        <source>近五年%@(单位:%@)</source>
        <translation>5 years %@ (unit: %@)</translation>
    </message>
</context>
</TS>

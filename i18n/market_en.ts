<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="序号">
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message id="代码">
        <source>代码</source>
        <translation>Code</translation>
    </message>
    <message id="名称">
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message id="备注">
        <source>备注</source>
        <translation>Note</translation>
    </message>
    <message id="最新价">
        <source>最新价</source>
        <translation>Last price</translation>
    </message>
    <message id="涨跌额">
        <source>涨跌额</source>
        <translation>Change</translation>
    </message>
    <message id="涨跌幅">
        <source>涨跌幅</source>
        <translation>Change %</translation>
    </message>
    <message id="中间价">
        <source>中间价</source>
        <translation>Mid price</translation>
    </message>
    <message id="买一价">
        <source>买一价</source>
        <translation>Bid 1</translation>
    </message>
    <message id="卖一价">
        <source>卖一价</source>
        <translation>Ask 1</translation>
    </message>
    <message id="买一量">
        <source>买一量</source>
        <translation>Bid Vol</translation>
    </message>
    <message id="卖一量">
        <source>卖一量</source>
        <translation>Ask Vol</translation>
    </message>
    <message id="成交量">
        <source>成交量</source>
        <translation>Volume</translation>
    </message>
    <message id="成交额">
        <source>成交额</source>
        <translation>Turnover</translation>
    </message>
    <message id="今开">
        <source>今开</source>
        <translation>Open</translation>
    </message>
    <message id="最高">
        <source>最高</source>
        <translation>High</translation>
    </message>
    <message id="最低">
        <source>最低</source>
        <translation>Low</translation>
    </message>
    <message id="昨收">
        <source>昨收</source>
        <translation>Prev Close</translation>
    </message>
    <message id="振幅">
        <source>振幅</source>
        <translation>Amplitude</translation>
    </message>
    <message id="涨速">
        <source>涨速</source>
        <translation>Speed</translation>
    </message>
    <message id="量比">
        <source>量比</source>
        <translation>Vol Ratio</translation>
    </message>
    <message id="委比">
        <source>委比</source>
        <translation>Bid/Ask Ratio</translation>
    </message>
    <message id="换手率">
        <source>换手率</source>
        <translation>Turnover Rate</translation>
    </message>
    <message id="3日平均换手率">
        <source>3日平均换手率</source>
        <translation>3-Day Avg Turnover Rate</translation>
    </message>
    <message id="总股本">
        <source>总股本</source>
        <translation>Total Shares</translation>
    </message>
    <message id="流通市值">
        <source>流通市值</source>
        <translation>Float Mkt Cap</translation>
    </message>
    <message id="总市值">
        <source>总市值</source>
        <translation>Mkt Cap</translation>
    </message>
    <message id="静态市盈率">
        <source>静态市盈率</source>
        <translation>P/E (Static)</translation>
    </message>
    <message id="市盈率ᵀᵀᴹ">
        <source>市盈率ᵀᵀᴹ</source>
        <translation>P/E ᵀᵀᴹ</translation>
    </message>
    <message id="PEG">
        <source>PEG</source>
        <translation>PEG</translation>
    </message>
    <message id="市净率MRQ">
        <source>市净率MRQ</source>
        <translation>P/B MRQ</translation>
    </message>
    <message id="股息率">
        <source>股息率</source>
        <translation>Dividend Yield</translation>
    </message>
    <message id="流动比率">
        <source>流动比率</source>
        <translation>Current Ratio</translation>
    </message>
    <message id="速动比率">
        <source>速动比率</source>
        <translation>Quick Ratio</translation>
    </message>
    <message id="每股收益">
        <source>每股收益</source>
        <translation>EPS</translation>
    </message>
    <message id="每股现金流">
        <source>每股现金流</source>
        <translation>Cash Flow/Share</translation>
    </message>
    <message id="资产负债率">
        <source>资产负债率</source>
        <translation>Debt/Assets</translation>
    </message>
    <message id="主营毛利率">
        <source>主营毛利率</source>
        <translation>Gross Margin</translation>
    </message>
    <message id="销售净利率">
        <source>销售净利率</source>
        <translation>Net Margin</translation>
    </message>
    <message id="营收增长率">
        <source>营收增长率</source>
        <translation>Revenue Growth</translation>
    </message>
    <message id="净利润增长率">
        <source>净利润增长率</source>
        <translation>Net Profit Growth</translation>
    </message>
    <message id="净资产收益率">
        <source>净资产收益率</source>
        <translation>ROE</translation>
    </message>
    <message id="总资产收益率">
        <source>总资产收益率</source>
        <translation>ROA</translation>
    </message>
    <message id="1周涨幅">
        <source>1周涨幅</source>
        <translation>1W Change</translation>
    </message>
    <message id="1月涨幅">
        <source>1月涨幅</source>
        <translation>1M Change</translation>
    </message>
    <message id="3月涨幅">
        <source>3月涨幅</source>
        <translation>3M Change</translation>
    </message>
    <message id="6月涨幅">
        <source>6月涨幅</source>
        <translation>6M Change</translation>
    </message>
    <message id="1年涨幅">
        <source>1年涨幅</source>
        <translation>1Y Change</translation>
    </message>
    <message id="今年涨幅">
        <source>今年涨幅</source>
        <translation>YTD Change</translation>
    </message>
    <message id="Beta值">
        <source>Beta值</source>
        <translation>Beta</translation>
    </message>
    <message id="连涨天数">
        <source>连涨天数</source>
        <translation>Up Days</translation>
    </message>
    <message id="连跌天数">
        <source>连跌天数</source>
        <translation>Down Days</translation>
    </message>
    <message id="行业">
        <source>行业</source>
        <translation>Industry</translation>
    </message>
    <message id="上市日期">
        <source>上市日期</source>
        <translation>Listing Date</translation>
    </message>
    <message id="盘前最新价">
        <source>盘前最新价</source>
        <translation>Pre-Mkt Last</translation>
    </message>
    <message id="盘前涨跌幅">
        <source>盘前涨跌幅</source>
        <translation>Pre-Mkt Chg %</translation>
    </message>
    <message id="盘前涨跌额">
        <source>盘前涨跌额</source>
        <translation>Pre-Mkt Chg</translation>
    </message>
    <message id="盘后最新价">
        <source>盘后最新价</source>
        <translation>After-Hours Last</translation>
    </message>
    <message id="盘后涨跌幅">
        <source>盘后涨跌幅</source>
        <translation>After-Hours Chg %</translation>
    </message>
    <message id="盘后涨跌额">
        <source>盘后涨跌额</source>
        <translation>After-Hours Chg</translation>
    </message>
    <message id="融资保证金率">
        <source>融资保证金率</source>
        <translation>Margin Ratio (Long)</translation>
    </message>
    <message id="融券保证金率">
        <source>融券保证金率</source>
        <translation>Margin Ratio (Short)</translation>
    </message>
    <message id="融券参考利率">
        <source>融券参考利率</source>
        <translation>Short Interest Rate</translation>
    </message>
    <message id="日增仓">
        <source>日增仓</source>
        <translation>Daily OI Change</translation>
    </message>
    <message id="昨结价">
        <source>昨结价</source>
        <translation>Prev Settle</translation>
    </message>
    <message id="派息比率">
        <source>派息比率</source>
        <translation>Payout Ratio</translation>
    </message>
    <message id="到期日">
        <source>到期日</source>
        <translation>Expiry</translation>
    </message>
    <message id="高/低水">
        <source>高/低水</source>
        <translation>Premium/Discount</translation>
    </message>
    <message id="H代码">
        <source>H代码</source>
        <translation>H Code</translation>
    </message>
    <message id="H名称">
        <source>H名称</source>
        <translation>H Name</translation>
    </message>
    <message id="溢价率H/A%">
        <source>溢价率H/A%</source>
        <translation>Premium H/A %</translation>
    </message>
    <message id="H最新价">
        <source>H最新价</source>
        <translation>H Last</translation>
    </message>
    <message id="H涨跌幅%">
        <source>H涨跌幅%</source>
        <translation>H Chg %</translation>
    </message>
    <message id="H涨跌额">
        <source>H涨跌额</source>
        <translation>H Chg</translation>
    </message>
    <message id="H换手率%">
        <source>H换手率%</source>
        <translation>H Turnover Rate %</translation>
    </message>
    <message id="A代码">
        <source>A代码</source>
        <translation>A Code</translation>
    </message>
    <message id="A名称">
        <source>A名称</source>
        <translation>A Name</translation>
    </message>
    <message id="A最新价">
        <source>A最新价</source>
        <translation>A Last</translation>
    </message>
    <message id="A涨跌幅">
        <source>A涨跌幅</source>
        <translation>A Chg %</translation>
    </message>
    <message id="A涨跌额">
        <source>A涨跌额</source>
        <translation>A Chg</translation>
    </message>
    <message id="A换手率%">
        <source>A换手率%</source>
        <translation>A Turnover Rate %</translation>
    </message>
    <message id="较港股升跌%">
        <source>较港股升跌%</source>
        <translation>vs HK %</translation>
    </message>
    <message id="较港股升跌">
        <source>较港股升跌</source>
        <translation>vs HK</translation>
    </message>
    <message id="H换手率">
        <source>H换手率</source>
        <translation>H Turnover Rate</translation>
    </message>
    <message id="H总市值">
        <source>H总市值</source>
        <translation>H Mkt Cap</translation>
    </message>
    <message id="ADR代码">
        <source>ADR代码</source>
        <translation>ADR Code</translation>
    </message>
    <message id="ADR涨跌额">
        <source>ADR涨跌额</source>
        <translation>ADR Chg</translation>
    </message>
    <message id="状态">
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message id="溢价">
        <source>溢价</source>
        <translation>Premium</translation>
    </message>
    <message id="有效杠杆">
        <source>有效杠杆</source>
        <translation>Effective Gearing</translation>
    </message>
    <message id="引伸波幅">
        <source>引伸波幅</source>
        <translation>Implied Vol</translation>
    </message>
    <message id="类型">
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message id="上限价">
        <source>上限价</source>
        <translation>Upper Strike</translation>
    </message>
    <message id="下限价">
        <source>下限价</source>
        <translation>Lower Strike</translation>
    </message>
    <message id="距上限价">
        <source>距上限价</source>
        <translation>To Upper</translation>
    </message>
    <message id="距下限价">
        <source>距下限价</source>
        <translation>To Lower</translation>
    </message>
    <message id="打和点">
        <source>打和点</source>
        <translation>Break-even</translation>
    </message>
    <message id="杠杆比率">
        <source>杠杆比率</source>
        <translation>Leverage</translation>
    </message>
    <message id="价内价外">
        <source>价内价外</source>
        <translation>Moneyness</translation>
    </message>
    <message id="收回价">
        <source>收回价</source>
        <translation>Call Price</translation>
    </message>
    <message id="距收回价">
        <source>距收回价</source>
        <translation>To Call Price</translation>
    </message>
    <message id="换股价">
        <source>换股价</source>
        <translation>Strike</translation>
    </message>
    <message id="换股比率%">
        <source>换股比率%</source>
        <translation>Conversion Ratio %</translation>
    </message>
    <message id="街货占比">
        <source>街货占比</source>
        <translation>Outstanding %</translation>
    </message>
    <message id="发行人">
        <source>发行人</source>
        <translation>Issuer</translation>
    </message>
    <message id="ADR最新价">
        <source>ADR最新价</source>
        <translation>ADR Last</translation>
    </message>
    <message id="ADR涨跌幅%">
        <source>ADR涨跌幅%</source>
        <translation>ADR Chg %</translation>
    </message>
    <message id="行权价">
        <source>行权价</source>
        <translation>Strike</translation>
    </message>
    <message id="实际杠杆">
        <source>实际杠杆</source>
        <translation>Effective Leverage</translation>
    </message>
    <message id="未平仓数">
        <source>未平仓数</source>
        <translation>Open Interest</translation>
    </message>
    <message id="隐含波动">
        <source>隐含波动</source>
        <translation>Implied Volatility</translation>
    </message>
    <message id="Delta">
        <source>Delta</source>
        <translation>Delta</translation>
    </message>
    <message id="Gamma">
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message id="Vega">
        <source>Vega</source>
        <translation>Vega</translation>
    </message>
    <message id="Theta">
        <source>Theta</source>
        <translation>Theta</translation>
    </message>
    <message id="Rho">
        <source>Rho</source>
        <translation>Rho</translation>
    </message>
    <message id="内在价值">
        <source>内在价值</source>
        <translation>Intrinsic Value</translation>
    </message>
    <message id="时间价值">
        <source>时间价值</source>
        <translation>Time Value</translation>
    </message>
    <message id="夜盘最新价">
        <source>夜盘最新价</source>
        <translation>Overnight Last</translation>
    </message>
    <message id="夜盘涨跌额">
        <source>夜盘涨跌额</source>
        <translation>Overnight Chg</translation>
    </message>
    <message id="夜盘涨跌幅">
        <source>夜盘涨跌幅</source>
        <translation>Overnight Chg %</translation>
    </message>
    <message id="夜盘买一价">
        <source>夜盘买一价</source>
        <translation>Overnight Bid</translation>
    </message>
    <message id="夜盘卖一价">
        <source>夜盘卖一价</source>
        <translation>Overnight Ask</translation>
    </message>
    <message id="夜盘买一量">
        <source>夜盘买一量</source>
        <translation>Overnight Bid Vol</translation>
    </message>
    <message id="夜盘卖一量">
        <source>夜盘卖一量</source>
        <translation>Overnight Ask Vol</translation>
    </message>
    <message id="夜盘成交量">
        <source>夜盘成交量</source>
        <translation>Overnight Volume</translation>
    </message>
    <message id="夜盘成交额">
        <source>夜盘成交额</source>
        <translation>Overnight Turnover</translation>
    </message>
    <message id="暗盘涨跌幅">
        <source>暗盘涨跌幅</source>
        <translation>Grey Mkt Chg %</translation>
    </message>
    <message id="暗盘最高涨幅">
        <source>暗盘最高涨幅</source>
        <translation>Grey Mkt Max Gain</translation>
    </message>
    <message id="首日涨跌幅">
        <source>首日涨跌幅</source>
        <translation>Day-1 Chg %</translation>
    </message>
    <message id="首日开盘涨跌幅">
        <source>首日开盘涨跌幅</source>
        <translation>Day-1 Open Chg %</translation>
    </message>
    <message id="入场费">
        <source>入场费</source>
        <translation>Entry Fee</translation>
    </message>
    <message id="一手打新收益">
        <source>一手打新收益</source>
        <translation>Gain per Lot</translation>
    </message>
    <message id="一手中签率">
        <source>一手中签率</source>
        <translation>1-Lot Success Rate</translation>
    </message>
    <message id="认购倍数">
        <source>认购倍数</source>
        <translation>Oversubscription</translation>
    </message>
    <message id="最终发行价">
        <source>最终发行价</source>
        <translation>Final Offer Price</translation>
    </message>
    <message id="定价范围">
        <source>定价范围</source>
        <translation>Price Range</translation>
    </message>
    <message id="基石认购比例">
        <source>基石认购比例</source>
        <translation>Cornerstone %</translation>
    </message>
    <message id="集资额">
        <source>集资额</source>
        <translation>Funds Raised</translation>
    </message>
    <message id="上市板块">
        <source>上市板块</source>
        <translation>Board</translation>
    </message>
    <message id="行业板块">
        <source>行业板块</source>
        <translation>Industry Board</translation>
    </message>
    <message id="保荐人">
        <source>保荐人</source>
        <translation>Sponsor</translation>
    </message>
    <message id="股价新高">
        <source>股价新高</source>
        <translation>New High</translation>
    </message>
    <message id="主力净流入">
        <source>主力净流入</source>
        <translation>Main Net Inflow</translation>
    </message>
    <message id="资金净流入">
        <source>资金净流入</source>
        <translation>Net Inflow</translation>
    </message>
    <message id="资产规模">
        <source>资产规模</source>
        <translation>AUM</translation>
    </message>
    <message id="费率">
        <source>费率</source>
        <translation>Expense Ratio</translation>
    </message>
    <message id="近1个月收益%">
        <source>近1个月收益%</source>
        <translation>1M Return %</translation>
    </message>
    <message id="近3个月收益%">
        <source>近3个月收益%</source>
        <translation>3M Return %</translation>
    </message>
    <message id="年初至今收益%">
        <source>年初至今收益%</source>
        <translation>YTD Return %</translation>
    </message>
    <message id="成立日期">
        <source>成立日期</source>
        <translation>Inception Date</translation>
    </message>
    <message id="亏损">
        <source>亏损</source>
        <translation>Loss</translation>
    </message>
    <message id="提示">
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message id="去购买">
        <source>去购买</source>
        <translation>Buy now</translation>
    </message>
    <message id="取消">
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message id="在线客服">
        <source>在线客服</source>
        <translation>Online service</translation>
    </message>
    <message id="关闭">
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message id="如需获得全美行情，请咨询在线客服。">
        <source>如需获得全美行情，请咨询在线客服。</source>
        <translation>For quotes of all US markets, please contact customer service.</translation>
    </message>
    <message id="仅可融资股票">
        <source>仅可融资股票</source>
        <translation>Margin Only Stocks</translation>
    </message>
    <message id="仅可融券股票">
        <source>仅可融券股票</source>
        <translation>Short Only Stocks</translation>
    </message>
    <message id="港期">
        <source>港期</source>
        <translation>HK futures</translation>
    </message>
    <message id="美期">
        <source>美期</source>
        <translation>US futures</translation>
    </message>
    <message id="新加坡期货">
        <source>新加坡期货</source>
        <translation>SG futures</translation>
    </message>
    <message id="收起右侧行情图">
        <source>收起右侧行情图</source>
        <translation>Hide the charts on the right</translation>
    </message>
    <message id="展开右侧行情图">
        <source>展开右侧行情图</source>
        <translation>Show the charts on the right</translation>
    </message>
    <message id="热门">
        <source>热门</source>
        <translation>Hot</translation>
    </message>
    <message id="港股ADR">
        <source>港股ADR</source>
        <translation>HK ADR</translation>
    </message>
    <message id="AH股">
        <source>AH股</source>
        <translation>AH shares</translation>
    </message>
</context>
</TS>

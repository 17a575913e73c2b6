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
        <translation>B/A Ratio</translation>
    </message>
    <message id="换手率">
        <source>换手率</source>
        <translation>T/O Rate</translation>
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
        <translation>OI Change</translation>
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
    <message id="一般商品">
        <source>一般商品</source>
        <translation>General commodities</translation>
    </message>
    <message id="中东地区">
        <source>中东地区</source>
        <translation>Middle East</translation>
    </message>
    <message id="中国">
        <source>中国</source>
        <translation>China</translation>
    </message>
    <message id="中盘股">
        <source>中盘股</source>
        <translation>Mid caps</translation>
    </message>
    <message id="丹麦">
        <source>丹麦</source>
        <translation>Denmark</translation>
    </message>
    <message id="主题概念">
        <source>主题概念</source>
        <translation>Themes</translation>
    </message>
    <message id="亚太地区">
        <source>亚太地区</source>
        <translation>Asia Pacific</translation>
    </message>
    <message id="亚太地区(除日本)">
        <source>亚太地区(除日本)</source>
        <translation>Asia Pacific ex Japan</translation>
    </message>
    <message id="以色列">
        <source>以色列</source>
        <translation>Israel</translation>
    </message>
    <message id="优先股">
        <source>优先股</source>
        <translation>Preferred stock</translation>
    </message>
    <message id="俄罗斯">
        <source>俄罗斯</source>
        <translation>Russia</translation>
    </message>
    <message id="保守配置型">
        <source>保守配置型</source>
        <translation>Conservative allocation</translation>
    </message>
    <message id="全球">
        <source>全球</source>
        <translation>Global</translation>
    </message>
    <message id="全球配置">
        <source>全球配置</source>
        <translation>Global allocation</translation>
    </message>
    <message id="公共事业">
        <source>公共事业</source>
        <translation>Utilities</translation>
    </message>
    <message id="公司债">
        <source>公司债</source>
        <translation>Corporate bonds</translation>
    </message>
    <message id="其他">
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message id="其它贵金属">
        <source>其它贵金属</source>
        <translation>Other precious metals</translation>
    </message>
    <message id="农业">
        <source>农业</source>
        <translation>Agriculture</translation>
    </message>
    <message id="加拿大">
        <source>加拿大</source>
        <translation>Canada</translation>
    </message>
    <message id="动态配置">
        <source>动态配置</source>
        <translation>Dynamic allocation</translation>
    </message>
    <message id="北欧地区">
        <source>北欧地区</source>
        <translation>Nordic</translation>
    </message>
    <message id="区域ETF">
        <source>区域ETF</source>
        <translation>Regional ETF</translation>
    </message>
    <message id="医疗健康">
        <source>医疗健康</source>
        <translation>Health care</translation>
    </message>
    <message id="南非">
        <source>南非</source>
        <translation>South Africa</translation>
    </message>
    <message id="卡塔尔">
        <source>卡塔尔</source>
        <translation>Qatar</translation>
    </message>
    <message id="印度">
        <source>印度</source>
        <translation>India</translation>
    </message>
    <message id="印度尼西亚">
        <source>印度尼西亚</source>
        <translation>Indonesia</translation>
    </message>
    <message id="原材料">
        <source>原材料</source>
        <translation>Materials</translation>
    </message>
    <message id="台湾">
        <source>台湾</source>
        <translation>Taiwan</translation>
    </message>
    <message id="哥伦比亚">
        <source>哥伦比亚</source>
        <translation>Colombia</translation>
    </message>
    <message id="商品ETF">
        <source>商品ETF</source>
        <translation>Commodity ETF</translation>
    </message>
    <message id="固定收益ETF">
        <source>固定收益ETF</source>
        <translation>Fixed income ETF</translation>
    </message>
    <message id="国债">
        <source>国债</source>
        <translation>Treasuries</translation>
    </message>
    <message id="国际">
        <source>国际</source>
        <translation>International</translation>
    </message>
    <message id="土耳其">
        <source>土耳其</source>
        <translation>Turkey</translation>
    </message>
    <message id="地方债">
        <source>地方债</source>
        <translation>Municipal bonds</translation>
    </message>
    <message id="埃及">
        <source>埃及</source>
        <translation>Egypt</translation>
    </message>
    <message id="墨西哥">
        <source>墨西哥</source>
        <translation>Mexico</translation>
    </message>
    <message id="大盘股">
        <source>大盘股</source>
        <translation>Large caps</translation>
    </message>
    <message id="奥地利">
        <source>奥地利</source>
        <translation>Austria</translation>
    </message>
    <message id="小盘股">
        <source>小盘股</source>
        <translation>Small caps</translation>
    </message>
    <message id="尼日利亚">
        <source>尼日利亚</source>
        <translation>Nigeria</translation>
    </message>
    <message id="工业">
        <source>工业</source>
        <translation>Industrials</translation>
    </message>
    <message id="工业金属">
        <source>工业金属</source>
        <translation>Industrial metals</translation>
    </message>
    <message id="巴基斯坦">
        <source>巴基斯坦</source>
        <translation>Pakistan</translation>
    </message>
    <message id="巴西">
        <source>巴西</source>
        <translation>Brazil</translation>
    </message>
    <message id="希腊">
        <source>希腊</source>
        <translation>Greece</translation>
    </message>
    <message id="引申波幅">
        <source>引申波幅</source>
        <translation>Implied vol.</translation>
    </message>
    <message id="德国">
        <source>德国</source>
        <translation>Germany</translation>
    </message>
    <message id="必需品消费">
        <source>必需品消费</source>
        <translation>Consumer staples</translation>
    </message>
    <message id="恐慌指数">
        <source>恐慌指数</source>
        <translation>Volatility index</translation>
    </message>
    <message id="意大利">
        <source>意大利</source>
        <translation>Italy</translation>
    </message>
    <message id="房地产">
        <source>房地产</source>
        <translation>Real estate</translation>
    </message>
    <message id="抗通胀债券">
        <source>抗通胀债券</source>
        <translation>Inflation-protected bonds</translation>
    </message>
    <message id="抵押担保">
        <source>抵押担保</source>
        <translation>Mortgage-backed</translation>
    </message>
    <message id="拉丁美洲地区">
        <source>拉丁美洲地区</source>
        <translation>Latin America</translation>
    </message>
    <message id="指数ETF">
        <source>指数ETF</source>
        <translation>Index ETF</translation>
    </message>
    <message id="挪威">
        <source>挪威</source>
        <translation>Norway</translation>
    </message>
    <message id="新兴市场">
        <source>新兴市场</source>
        <translation>Emerging markets</translation>
    </message>
    <message id="新兴市场债">
        <source>新兴市场债</source>
        <translation>Emerging market bonds</translation>
    </message>
    <message id="新西兰">
        <source>新西兰</source>
        <translation>New Zealand</translation>
    </message>
    <message id="日本">
        <source>日本</source>
        <translation>Japan</translation>
    </message>
    <message id="智力">
        <source>智力</source>
        <translation>Chile</translation>
    </message>
    <message id="欧元区">
        <source>欧元区</source>
        <translation>Eurozone</translation>
    </message>
    <message id="欧洲地区">
        <source>欧洲地区</source>
        <translation>Europe</translation>
    </message>
    <message id="欧盟">
        <source>欧盟</source>
        <translation>European Union</translation>
    </message>
    <message id="比利时">
        <source>比利时</source>
        <translation>Belgium</translation>
    </message>
    <message id="法国">
        <source>法国</source>
        <translation>France</translation>
    </message>
    <message id="波兰">
        <source>波兰</source>
        <translation>Poland</translation>
    </message>
    <message id="泰国">
        <source>泰国</source>
        <translation>Thailand</translation>
    </message>
    <message id="混合配置ETF">
        <source>混合配置ETF</source>
        <translation>Asset allocation ETF</translation>
    </message>
    <message id="澳大利亚">
        <source>澳大利亚</source>
        <translation>Australia</translation>
    </message>
    <message id="激进配置">
        <source>激进配置</source>
        <translation>Aggressive allocation</translation>
    </message>
    <message id="爱尔兰">
        <source>爱尔兰</source>
        <translation>Ireland</translation>
    </message>
    <message id="特殊类ETF">
        <source>特殊类ETF</source>
        <translation>Special ETF</translation>
    </message>
    <message id="瑞典">
        <source>瑞典</source>
        <translation>Sweden</translation>
    </message>
    <message id="瑞士">
        <source>瑞士</source>
        <translation>Switzerland</translation>
    </message>
    <message id="电信">
        <source>电信</source>
        <translation>Telecom</translation>
    </message>
    <message id="畜牧业">
        <source>畜牧业</source>
        <translation>Livestock</translation>
    </message>
    <message id="白银">
        <source>白银</source>
        <translation>Silver</translation>
    </message>
    <message id="相关牛熊证">
        <source>相关牛熊证</source>
        <translation>Related CBBCs</translation>
    </message>
    <message id="相关界内证">
        <source>相关界内证</source>
        <translation>Related inline warrants</translation>
    </message>
    <message id="相关窝轮">
        <source>相关窝轮</source>
        <translation>Related warrants</translation>
    </message>
    <message id="科技">
        <source>科技</source>
        <translation>Technology</translation>
    </message>
    <message id="秘鲁">
        <source>秘鲁</source>
        <translation>Peru</translation>
    </message>
    <message id="稳健配置型">
        <source>稳健配置型</source>
        <translation>Moderate allocation</translation>
    </message>
    <message id="综合债券">
        <source>综合债券</source>
        <translation>Aggregate bonds</translation>
    </message>
    <message id="综合市值">
        <source>综合市值</source>
        <translation>Total market</translation>
    </message>
    <message id="美股窝轮">
        <source>美股窝轮</source>
        <translation>US warrants</translation>
    </message>
    <message id="能源">
        <source>能源</source>
        <translation>Energy</translation>
    </message>
    <message id="芬兰">
        <source>芬兰</source>
        <translation>Finland</translation>
    </message>
    <message id="英国">
        <source>英国</source>
        <translation>United Kingdom</translation>
    </message>
    <message id="荷兰">
        <source>荷兰</source>
        <translation>Netherlands</translation>
    </message>
    <message id="菲律宾">
        <source>菲律宾</source>
        <translation>Philippines</translation>
    </message>
    <message id="葡萄牙">
        <source>葡萄牙</source>
        <translation>Portugal</translation>
    </message>
    <message id="行业ETF">
        <source>行业ETF</source>
        <translation>Sector ETF</translation>
    </message>
    <message id="衍生品">
        <source>衍生品</source>
        <translation>Derivatives</translation>
    </message>
    <message id="西班牙">
        <source>西班牙</source>
        <translation>Spain</translation>
    </message>
    <message id="货币">
        <source>货币</source>
        <translation>Currency</translation>
    </message>
    <message id="资产保证证券">
        <source>资产保证证券</source>
        <translation>Asset-backed securities</translation>
    </message>
    <message id="越南">
        <source>越南</source>
        <translation>Vietnam</translation>
    </message>
    <message id="金融">
        <source>金融</source>
        <translation>Financials</translation>
    </message>
    <message id="阿根廷">
        <source>阿根廷</source>
        <translation>Argentina</translation>
    </message>
    <message id="阿联酋">
        <source>阿联酋</source>
        <translation>UAE</translation>
    </message>
    <message id="非必需品消费">
        <source>非必需品消费</source>
        <translation>Consumer discretionary</translation>
    </message>
    <message id="非洲地区">
        <source>非洲地区</source>
        <translation>Africa</translation>
    </message>
    <message id="韩国">
        <source>韩国</source>
        <translation>South Korea</translation>
    </message>
    <message id="香港">
        <source>香港</source>
        <translation>Hong Kong</translation>
    </message>
    <message id="马来西亚">
        <source>马来西亚</source>
        <translation>Malaysia</translation>
    </message>
    <message id="黄金">
        <source>黄金</source>
        <translation>Gold</translation>
    </message>
    <message id="正股行情">
        <source>正股行情</source>
        <translation>Underlying quote</translation>
    </message>
    <message id="恒生科技指数期货主连">
        <source>恒生科技指数期货主连</source>
        <translation>HS TECH Index Futures Main</translation>
    </message>
    <message id="国企指数期货主连">
        <source>国企指数期货主连</source>
        <translation>HSCEI Futures Main</translation>
    </message>
    <message id="印度Nifty指数期货主连">
        <source>印度Nifty指数期货主连</source>
        <translation>NIFTY 50 MAIN</translation>
    </message>
    <message id="富时中国A50指数期货主连">
        <source>富时中国A50指数期货主连</source>
        <translation>FTSE CHINA A50 MAIN</translation>
    </message>
</context>
</TS>

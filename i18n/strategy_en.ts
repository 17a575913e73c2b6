<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name></name>
    <message id="%@(5)上穿%@(20)">
        <source>%@(5)上穿%@(20)</source>
        <translation>%@(5) crosses above %@(20)</translation>
    </message>
    <message id="1-3个月">
        <source>1-3个月</source>
        <translation>1-3 months</translation>
    </message>
    <message id="10年以前">
        <source>10年以前</source>
        <translation>Over 10 years ago</translation>
    </message>
    <message id="10日新高">
        <source>10日新高</source>
        <translation>10-day high</translation>
    </message>
    <message id="120日新高">
        <source>120日新高</source>
        <translation>120-day high</translation>
    </message>
    <message id="12个月以上">
        <source>12个月以上</source>
        <translation>Over 12 months</translation>
    </message>
    <message id="1周-1个月">
        <source>1周-1个月</source>
        <translation>1 week-1 month</translation>
    </message>
    <message id="1年以前">
        <source>1年以前</source>
        <translation>Over 1 year ago</translation>
    </message>
    <message id="20年以前">
        <source>20年以前</source>
        <translation>Over 20 years ago</translation>
    </message>
    <message id="20日新高">
        <source>20日新高</source>
        <translation>20-day high</translation>
    </message>
    <message id="250日新高">
        <source>250日新高</source>
        <translation>250-day high</translation>
    </message>
    <message id="3-6个月">
        <source>3-6个月</source>
        <translation>3-6 months</translation>
    </message>
    <message id="30日新高">
        <source>30日新高</source>
        <translation>30-day high</translation>
    </message>
    <message id="3日平均换手%">
        <source>3日平均换手%</source>
        <translation>3-day avg turnover%</translation>
    </message>
    <message id="5年以前">
        <source>5年以前</source>
        <translation>Over 5 years ago</translation>
    </message>
    <message id="6-12个月">
        <source>6-12个月</source>
        <translation>6-12 months</translation>
    </message>
    <message id="60日新高">
        <source>60日新高</source>
        <translation>60-day high</translation>
    </message>
    <message id="上交所">
        <source>上交所</source>
        <translation>SSE</translation>
    </message>
    <message id="不限">
        <source>不限</source>
        <translation>Any</translation>
    </message>
    <message id="之前">
        <source>之前</source>
        <translation> or earlier</translation>
    </message>
    <message id="之后">
        <source>之后</source>
        <translation> or later</translation>
    </message>
    <message id="今天上市">
        <source>今天上市</source>
        <translation>Listed today</translation>
    </message>
    <message id="价外/内">
        <source>价外/内</source>
        <translation>OTM/ITM</translation>
    </message>
    <message id="价格在%@(20)以上">
        <source>价格在%@(20)以上</source>
        <translation>Price above %@(20)</translation>
    </message>
    <message id="价格在%@(5)以上">
        <source>价格在%@(5)以上</source>
        <translation>Price above %@(5)</translation>
    </message>
    <message id="净利润/平均净资产*100%，衡量公司近一年运用自有资本的效率">
        <source>净利润/平均净资产*100%，衡量公司近一年运用自有资本的效率</source>
        <translation>Net profit / average net assets * 100%: how efficiently the company used its own capital over the last year</translation>
    </message>
    <message id="净利润/平均总资产*100%，衡量公司近1年收益能力的指标，常与净资产收益率结合使用">
        <source>净利润/平均总资产*100%，衡量公司近1年收益能力的指标，常与净资产收益率结合使用</source>
        <translation>Net profit / average total assets * 100%: the company's earning power over the last year, often read together with ROE</translation>
    </message>
    <message id="净利润/销售收入*100%">
        <source>净利润/销售收入*100%</source>
        <translation>Net profit / sales revenue * 100%</translation>
    </message>
    <message id="创业板指">
        <source>创业板指</source>
        <translation>ChiNext Index</translation>
    </message>
    <message id="历史新高">
        <source>历史新高</source>
        <translation>All-time high</translation>
    </message>
    <message id="均线粘合(5,10,20)">
        <source>均线粘合(5,10,20)</source>
        <translation>Converging MAs (5,10,20)</translation>
    </message>
    <message id="多头排列(5,10,20)">
        <source>多头排列(5,10,20)</source>
        <translation>Bullish alignment (5,10,20)</translation>
    </message>
    <message id="属该概念的股票">
        <source>属该概念的股票</source>
        <translation>Stocks of this concept</translation>
    </message>
    <message id="属该行业的股票">
        <source>属该行业的股票</source>
        <translation>Stocks of this industry</translation>
    </message>
    <message id="市盈率相对盈利增长比率，PEG大于1表示该股票的价值可能被高估，PEG小于1表示该股票的价值可能被低估">
        <source>市盈率相对盈利增长比率，PEG大于1表示该股票的价值可能被高估，PEG小于1表示该股票的价值可能被低估</source>
        <translation>P/E to earnings growth: a PEG above 1 suggests the stock may be overvalued, below 1 undervalued</translation>
    </message>
    <message id="总市值(亿)">
        <source>总市值(亿)</source>
        <translation>Mkt cap (100M)</translation>
    </message>
    <message id="总负债/总资产*100%，衡量公司利用债权人资金进行经营活动能力的指标，也反映债权人发放贷款的安全程度">
        <source>总负债/总资产*100%，衡量公司利用债权人资金进行经营活动能力的指标，也反映债权人发放贷款的安全程度</source>
        <translation>Total liabilities / total assets * 100%: how far the company runs on creditors' funds, and how safe its lenders are</translation>
    </message>
    <message id="成交量(万)">
        <source>成交量(万)</source>
        <translation>Volume (10K)</translation>
    </message>
    <message id="成交量/股本*100%">
        <source>成交量/股本*100%</source>
        <translation>Volume / share capital * 100%</translation>
    </message>
    <message id="成交额(万)">
        <source>成交额(万)</source>
        <translation>Turnover (10K)</translation>
    </message>
    <message id="我的自选">
        <source>我的自选</source>
        <translation>My watchlist</translation>
    </message>
    <message id="指数">
        <source>指数</source>
        <translation>Index</translation>
    </message>
    <message id="指数成分股">
        <source>指数成分股</source>
        <translation>Index constituents</translation>
    </message>
    <message id="最新价*总股本">
        <source>最新价*总股本</source>
        <translation>Last price * total shares</translation>
    </message>
    <message id="最新价*最新总股本/最新净资产">
        <source>最新价*最新总股本/最新净资产</source>
        <translation>Last price * latest total shares / latest net assets</translation>
    </message>
    <message id="最新价*流通股本">
        <source>最新价*流通股本</source>
        <translation>Last price * floating shares</translation>
    </message>
    <message id="正常">
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message id="死叉">
        <source>死叉</source>
        <translation>Death cross</translation>
    </message>
    <message id="死叉(DIF下穿DEA)">
        <source>死叉(DIF下穿DEA)</source>
        <translation>Death cross (DIF below DEA)</translation>
    </message>
    <message id="每股市场价格除以该公司的每股税后利润，最常用来评估股价水平是否合理的指标之一。一般认为，市盈率过高，那么该股票的价格具有泡沫，价值被高估。">
        <source>每股市场价格除以该公司的每股税后利润，最常用来评估股价水平是否合理的指标之一。一般认为，市盈率过高，那么该股票的价格具有泡沫，价值被高估。</source>
        <translation>Market price per share divided by after-tax earnings per share, one of the most used measures of whether a price is reasonable. A very high P/E is usually read as a bubble: the stock is overvalued.</translation>
    </message>
    <message id="每股收益TTM=过去十二个月的经营现金净流量/总股本，该指标能反应普通股的获利水平，但需结合具体情况分析。">
        <source>每股收益TTM=过去十二个月的经营现金净流量/总股本，该指标能反应普通股的获利水平，但需结合具体情况分析。</source>
        <translation>EPS TTM = operating net cash flow of the last twelve months / total shares; it shows what ordinary shares earn, to be read in context.</translation>
    </message>
    <message id="每股现金流量是公司经营活动所产生的净现金流量减去优先股股利与流通在外的普通股股数的比率。">
        <source>每股现金流量是公司经营活动所产生的净现金流量减去优先股股利与流通在外的普通股股数的比率。</source>
        <translation>Cash flow per share: the net cash flow of operations less preferred dividends, per ordinary share outstanding.</translation>
    </message>
    <message id="波动率%">
        <source>波动率%</source>
        <translation>Volatility%</translation>
    </message>
    <message id="派息比率=上年末每股派息/上年末每股盈利。派息比率是指公司从盈利中用了多少来派息；一般来说，发展成熟的企业会做更多派息">
        <source>派息比率=上年末每股派息/上年末每股盈利。派息比率是指公司从盈利中用了多少来派息；一般来说，发展成熟的企业会做更多派息</source>
        <translation>Payout ratio = dividend per share / earnings per share at last year's end: how much of its earnings a company pays out; mature companies usually pay out more</translation>
    </message>
    <message id="派息比率TTM=近12个月内每股派息/近12个月内每股盈利。派息比率是指公司从盈利中用了多少来派息；一般来说，发展成熟的企业会做更多派息;">
        <source>派息比率TTM=近12个月内每股派息/近12个月内每股盈利。派息比率是指公司从盈利中用了多少来派息；一般来说，发展成熟的企业会做更多派息;</source>
        <translation>Payout ratio TTM = dividends per share / earnings per share of the last 12 months: how much of its earnings a company pays out; mature companies usually pay out more;</translation>
    </message>
    <message id="流动资产/流动负债，比率越高代表企业短期偿债能力越强">
        <source>流动资产/流动负债，比率越高代表企业短期偿债能力越强</source>
        <translation>Current assets / current liabilities: the higher, the better the company can meet short-term debts</translation>
    </message>
    <message id="流通市值(亿)">
        <source>流通市值(亿)</source>
        <translation>Flt cap (100M)</translation>
    </message>
    <message id="涨穿上轨">
        <source>涨穿上轨</source>
        <translation>Rises through upper band</translation>
    </message>
    <message id="涨穿中轨">
        <source>涨穿中轨</source>
        <translation>Rises through middle band</translation>
    </message>
    <message id="深交所">
        <source>深交所</source>
        <translation>SZSE</translation>
    </message>
    <message id="滚动市盈率，最新价*最新总股本/ 近4个季度的净利润，近4个季度净利润不大于0则不计算">
        <source>滚动市盈率，最新价*最新总股本/ 近4个季度的净利润，近4个季度净利润不大于0则不计算</source>
        <translation>Trailing P/E: last price * latest total shares / net profit of the last 4 quarters; not computed when that profit is 0 or less</translation>
    </message>
    <message id="空头排列(5,10,20)">
        <source>空头排列(5,10,20)</source>
        <translation>Bearish alignment (5,10,20)</translation>
    </message>
    <message id="股息率TTM=近12个月内每股派息/现价。在投资实践中，股息率是衡量企业是否具有投资价值的重要标尺之一，股息率越高越吸引人">
        <source>股息率TTM=近12个月内每股派息/现价。在投资实践中，股息率是衡量企业是否具有投资价值的重要标尺之一，股息率越高越吸引人</source>
        <translation>Dividend yield TTM = dividends per share of the last 12 months / current price; one of the main gauges of a company's investment value: the higher, the more attractive</translation>
    </message>
    <message id="股票上市的交易所">
        <source>股票上市的交易所</source>
        <translation>The exchange the stock is listed on</translation>
    </message>
    <message id="表示股票相对于%@走势的方向性和价格波动情况。Beta=2，表示指数上涨1%%，股票同向上涨2%%；Beta=-3，表示指数上涨1%%，股票反向下跌-3%%">
        <source>表示股票相对于%@走势的方向性和价格波动情况。Beta=2，表示指数上涨1%%，股票同向上涨2%%；Beta=-3，表示指数上涨1%%，股票反向下跌-3%%</source>
        <translation>How the stock moves against %@ in direction and size. Beta=2: when the index rises 1%%, the stock rises 2%%; Beta=-3: when the index rises 1%%, the stock falls 3%%</translation>
    </message>
    <message id="资金流入">
        <source>资金流入</source>
        <translation>Fund inflow</translation>
    </message>
    <message id="超买">
        <source>超买</source>
        <translation>Overbought</translation>
    </message>
    <message id="超卖">
        <source>超卖</source>
        <translation>Oversold</translation>
    </message>
    <message id="跌穿下轨">
        <source>跌穿下轨</source>
        <translation>Falls through lower band</translation>
    </message>
    <message id="跌穿中轨">
        <source>跌穿中轨</source>
        <translation>Falls through middle band</translation>
    </message>
    <message id="距上限价%">
        <source>距上限价%</source>
        <translation>To upper strike%</translation>
    </message>
    <message id="距下限价%">
        <source>距下限价%</source>
        <translation>To lower strike%</translation>
    </message>
    <message id="距收回价%">
        <source>距收回价%</source>
        <translation>To call price%</translation>
    </message>
    <message id="过去1周">
        <source>过去1周</source>
        <translation>Past week</translation>
    </message>
    <message id="过去1季">
        <source>过去1季</source>
        <translation>Past quarter</translation>
    </message>
    <message id="过去1年">
        <source>过去1年</source>
        <translation>Past year</translation>
    </message>
    <message id="过去1月">
        <source>过去1月</source>
        <translation>Past month</translation>
    </message>
    <message id="近1年的派息总额/（最新股本*最新价）*100%">
        <source>近1年的派息总额/（最新股本*最新价）*100%</source>
        <translation>Dividends paid over the last year / (latest shares * last price) * 100%</translation>
    </message>
    <message id="近5分钟涨跌幅">
        <source>近5分钟涨跌幅</source>
        <translation>Change over the last 5 minutes</translation>
    </message>
    <message id="近一周">
        <source>近一周</source>
        <translation>Within a week</translation>
    </message>
    <message id="选股范围">
        <source>选股范围</source>
        <translation>Stock range</translation>
    </message>
    <message id="金叉">
        <source>金叉</source>
        <translation>Golden cross</translation>
    </message>
    <message id="金叉(DIF上穿DEA)">
        <source>金叉(DIF上穿DEA)</source>
        <translation>Golden cross (DIF above DEA)</translation>
    </message>
    <message id="（主营业务收入-主营业务成本）/主营业务收入*100%，主营收入小于成本时该值可能小于0">
        <source>（主营业务收入-主营业务成本）/主营业务收入*100%，主营收入小于成本时该值可能小于0</source>
        <translation>(Main revenue - main cost) / main revenue * 100%; below 0 when revenue falls short of cost</translation>
    </message>
    <message id="（当期净利润-去年同期净利润）/去年同期净利润*100%，如果去年同期净利润为负则不计算">
        <source>（当期净利润-去年同期净利润）/去年同期净利润*100%，如果去年同期净利润为负则不计算</source>
        <translation>(Net profit - net profit a year earlier) / net profit a year earlier * 100%; not computed when the earlier profit was negative</translation>
    </message>
    <message id="（当期营收-去年同期营收）/去年同期营收*100%">
        <source>（当期营收-去年同期营收）/去年同期营收*100%</source>
        <translation>(Revenue - revenue a year earlier) / revenue a year earlier * 100%</translation>
    </message>
    <message id="（流动资产-存货）/流动负债，衡量企业流动资产中可以立即变现用于偿还流动负债的能力">
        <source>（流动资产-存货）/流动负债，衡量企业流动资产中可以立即变现用于偿还流动负债的能力</source>
        <translation>(Current assets - inventory) / current liabilities: how much of its current assets a company can turn into cash at once to meet current liabilities</translation>
    </message>
    <message id="天">
        <source>天</source>
        <translation> days</translation>
    </message>
    <message id="共有 %zd 只期权满足筛选条件">
        <source>共有 %zd 只期权满足筛选条件</source>
        <translation>%zd options match the conditions</translation>
    </message>
    <message id="美股“我的策略”功能在美股延时行情下暂不支持使用">
        <source>美股“我的策略”功能在美股延时行情下暂不支持使用</source>
        <translation>The "My strategies" feature for US stocks is not available with delayed US quotes</translation>
    </message>
    <message id="价内">
        <source>价内</source>
        <translation>In the money</translation>
    </message>
    <message id="价内/外">
        <source>价内/外</source>
        <translation>Moneyness</translation>
    </message>
    <message id="价外">
        <source>价外</source>
        <translation>Out of the money</translation>
    </message>
    <message id="价外价内">
        <source>价外价内</source>
        <translation>Out/in the money</translation>
    </message>
    <message id="全列表">
        <source>全列表</source>
        <translation>Full list</translation>
    </message>
    <message id="全部期权">
        <source>全部期权</source>
        <translation>All options</translation>
    </message>
    <message id="共有%ld只股票满足筛选条件">
        <source>共有%ld只股票满足筛选条件</source>
        <translation>%ld stocks match the conditions</translation>
    </message>
    <message id="副本">
        <source>副本</source>
        <translation> copy</translation>
    </message>
    <message id="基本面">
        <source>基本面</source>
        <translation>Fundamentals</translation>
    </message>
    <message id="我的筛选">
        <source>我的筛选</source>
        <translation>My screens</translation>
    </message>
    <message id="技术面">
        <source>技术面</source>
        <translation>Technical</translation>
    </message>
    <message id="期权">
        <source>期权</source>
        <translation>Options</translation>
    </message>
    <message id="正股">
        <source>正股</source>
        <translation>Underlying</translation>
    </message>
    <message id="正股:">
        <source>正股:</source>
        <translation>Underlying:</translation>
    </message>
    <message id="气泡图">
        <source>气泡图</source>
        <translation>Bubble chart</translation>
    </message>
    <message id="窝轮筛选">
        <source>窝轮筛选</source>
        <translation>Warrant screener</translation>
    </message>
    <message id="结果集">
        <source>结果集</source>
        <translation>Result set</translation>
    </message>
    <message id="美股期权链">
        <source>美股期权链</source>
        <translation>US option chain</translation>
    </message>
    <message id="行">
        <source>行</source>
        <translation> rows</translation>
    </message>
    <message id="行情面">
        <source>行情面</source>
        <translation>Market data</translation>
    </message>
    <message id="该策略已过期!">
        <source>该策略已过期!</source>
        <translation>This plan has expired!</translation>
    </message>
    <message id="请输入自定义名称">
        <source>请输入自定义名称</source>
        <translation>Enter a name</translation>
    </message>
    <message id="选股器">
        <source>选股器</source>
        <translation>Stock picker</translation>
    </message>
    <message id="选股超时，请尝试重新选股">
        <source>选股超时，请尝试重新选股</source>
        <translation>The stock pick timed out. Please try picking again.</translation>
    </message>
    <message id="重试">
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message id="瑞曦云端服务器正在为您选股...">
        <source>瑞曦云端服务器正在为您选股...</source>
        <translation>The cloud server is picking stocks for you...</translation>
    </message>
    <message id="您还没有保存形态哦~">
        <source>您还没有保存形态哦~</source>
        <translation>You have not saved any patterns yet</translation>
    </message>
    <message id="选股结果">
        <source>选股结果</source>
        <translation>Pick results</translation>
    </message>
    <message id="入选时间">
        <source>入选时间</source>
        <translation>Selected on</translation>
    </message>
    <message id="分析范围">
        <source>分析范围</source>
        <translation>Scope</translation>
    </message>
    <message id="最新">
        <source>最新</source>
        <translation>Latest</translation>
    </message>
    <message id="1天前">
        <source>1天前</source>
        <translation>1 day ago</translation>
    </message>
    <message id="%ld天前">
        <source>%ld天前</source>
        <translation>%ld days ago</translation>
    </message>
    <message id="标的所属市场股票">
        <source>标的所属市场股票</source>
        <translation>Stocks of the stock's market</translation>
    </message>
    <message id="所有市场股票">
        <source>所有市场股票</source>
        <translation>Stocks of all markets</translation>
    </message>
    <message id="加自选">
        <source>加自选</source>
        <translation>Add to watchlist</translation>
    </message>
    <message id="保存形态">
        <source>保存形态</source>
        <translation>Save pattern</translation>
    </message>
    <message id="股票名称(%ld只)">
        <source>股票名称(%ld只)</source>
        <translation>Stock (%ld)</translation>
    </message>
    <message id="相似度">
        <source>相似度</source>
        <translation>Similarity</translation>
    </message>
    <message id="入选至今涨幅">
        <source>入选至今涨幅</source>
        <translation>Change since selected</translation>
    </message>
    <message id="入选后最高涨幅">
        <source>入选后最高涨幅</source>
        <translation>Highest change since selected</translation>
    </message>
    <message id="形态源">
        <source>形态源</source>
        <translation>Pattern source</translation>
    </message>
    <message id="暂无符合条件的标的">
        <source>暂无符合条件的标的</source>
        <translation>No matching stocks</translation>
    </message>
    <message id="您还没有执行选股">
        <source>您还没有执行选股</source>
        <translation>You have not picked any stocks yet</translation>
    </message>
    <message id="最多保存100个形态">
        <source>最多保存100个形态</source>
        <translation>At most 100 patterns can be saved</translation>
    </message>
    <message id="请输入形态名称">
        <source>请输入形态名称</source>
        <translation>Enter a pattern name</translation>
    </message>
    <message id="最多10个汉字">
        <source>最多10个汉字</source>
        <translation>At most 10 Chinese characters</translation>
    </message>
    <message id="瑞曦汇利用大数据比照用户选取的特定K线形态(前复权)，对市场中的上万只股票进行K线形态识别，筛选出近期形态高度相似的个股。">
        <source>瑞曦汇利用大数据比照用户选取的特定K线形态(前复权)，对市场中的上万只股票进行K线形态识别，筛选出近期形态高度相似的个股。</source>
        <translation>Ruixi Hui compares the K-line pattern you marked (forward-adjusted) with the K-lines of the market's tens of thousands of stocks and picks those whose recent pattern is most alike.</translation>
    </message>
    <message id="适合通过高成功率的K线形态挖掘潜在股票的交易机会">
        <source>适合通过高成功率的K线形态挖掘潜在股票的交易机会</source>
        <translation>Useful for finding trading chances through K-line patterns with a high success rate</translation>
    </message>
    <message id="若选股形态源日期超过两年，请手动定位至具体日期查看形态源">
        <source>若选股形态源日期超过两年，请手动定位至具体日期查看形态源</source>
        <translation>If a pattern's source dates are more than two years back, go to those dates by hand to see its source</translation>
    </message>
    <message id="您可以查看历史入选股票，观察它们的后续表现，验证形态有效性">
        <source>您可以查看历史入选股票，观察它们的后续表现，验证形态有效性</source>
        <translation>See the stocks picked on an earlier day and how they did since, to check how well a pattern works</translation>
    </message>
    <message id="港股市场">
        <source>港股市场</source>
        <translation>HK Market</translation>
    </message>
    <message id="A股市场">
        <source>A股市场</source>
        <translation>A-share market</translation>
    </message>
    <message id="美股市场">
        <source>美股市场</source>
        <translation>US Market</translation>
    </message>
    <message id="最多能输入2位数字">
        <source>最多能输入2位数字</source>
        <translation>Up to 2 digits</translation>
    </message>
    <message id="相似股收益统计">
        <source>相似股收益统计</source>
        <translation>Gains of similar stocks</translation>
    </message>
    <message id="加载中...">
        <source>加载中...</source>
        <translation>Loading...</translation>
    </message>
    <message id="暂无数据">
        <source>暂无数据</source>
        <translation>No data</translation>
    </message>
    <message id="后续%@日涨幅">
        <source>后续%@日涨幅</source>
        <translation>Next %@-day change</translation>
    </message>
    <message id="相似股票">
        <source>相似股票</source>
        <translation>Similar stocks</translation>
    </message>
    <message id="天前">
        <source>天前</source>
        <translation>days ago</translation>
    </message>
    <message id="确定">
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message id="取消">
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message id="相似K线">
        <source>相似K线</source>
        <translation>Similar K-Line</translation>
    </message>
    <message id="同行业">
        <source>同行业</source>
        <translation>Same industry</translation>
    </message>
    <message id="%d日">
        <source>%d日</source>
        <translation>%d days</translation>
    </message>
    <message id="分析周期">
        <source>分析周期</source>
        <translation>Analysis period</translation>
    </message>
    <message id="预测周期">
        <source>预测周期</source>
        <translation>Forecast period</translation>
    </message>
    <message id="最大涨幅">
        <source>最大涨幅</source>
        <translation>Highest change</translation>
    </message>
    <message id="最小涨幅">
        <source>最小涨幅</source>
        <translation>Lowest change</translation>
    </message>
    <message id="相似区间">
        <source>相似区间</source>
        <translation>Similar stretch</translation>
    </message>
</context>
</TS>

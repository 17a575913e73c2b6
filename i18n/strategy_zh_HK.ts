<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="%@(5)上穿%@(20)">
        <source>%@(5)上穿%@(20)</source>
        <translation>%@(5)上穿%@(20)</translation>
    </message>
    <message id="1-3个月">
        <source>1-3个月</source>
        <translation>1-3個月</translation>
    </message>
    <message id="10年以前">
        <source>10年以前</source>
        <translation>10年以前</translation>
    </message>
    <message id="10日新高">
        <source>10日新高</source>
        <translation>10日新高</translation>
    </message>
    <message id="120日新高">
        <source>120日新高</source>
        <translation>120日新高</translation>
    </message>
    <message id="12个月以上">
        <source>12个月以上</source>
        <translation>12個月以上</translation>
    </message>
    <message id="1周-1个月">
        <source>1周-1个月</source>
        <translation>1週-1個月</translation>
    </message>
    <message id="1年以前">
        <source>1年以前</source>
        <translation>1年以前</translation>
    </message>
    <message id="20年以前">
        <source>20年以前</source>
        <translation>20年以前</translation>
    </message>
    <message id="20日新高">
        <source>20日新高</source>
        <translation>20日新高</translation>
    </message>
    <message id="250日新高">
        <source>250日新高</source>
        <translation>250日新高</translation>
    </message>
    <message id="3-6个月">
        <source>3-6个月</source>
        <translation>3-6個月</translation>
    </message>
    <message id="30日新高">
        <source>30日新高</source>
        <translation>30日新高</translation>
    </message>
    <message id="3日平均换手%">
        <source>3日平均换手%</source>
        <translation>3日平均換手%</translation>
    </message>
    <message id="5年以前">
        <source>5年以前</source>
        <translation>5年以前</translation>
    </message>
    <message id="6-12个月">
        <source>6-12个月</source>
        <translation>6-12個月</translation>
    </message>
    <message id="60日新高">
        <source>60日新高</source>
        <translation>60日新高</translation>
    </message>
    <message id="上交所">
        <source>上交所</source>
        <translation>上交所</translation>
    </message>
    <message id="不限">
        <source>不限</source>
        <translation>不限</translation>
    </message>
    <message id="之前">
        <source>之前</source>
        <translation>之前</translation>
    </message>
    <message id="之后">
        <source>之后</source>
        <translation>之後</translation>
    </message>
    <message id="今天上市">
        <source>今天上市</source>
        <translation>今天上市</translation>
    </message>
    <message id="价外/内">
        <source>价外/内</source>
        <translation>價外/內</translation>
    </message>
    <message id="价格在%@(20)以上">
        <source>价格在%@(20)以上</source>
        <translation>價格在%@(20)以上</translation>
    </message>
    <message id="价格在%@(5)以上">
        <source>价格在%@(5)以上</source>
        <translation>價格在%@(5)以上</translation>
    </message>
    <message id="净利润/平均净资产*100%，衡量公司近一年运用自有资本的效率">
        <source>净利润/平均净资产*100%，衡量公司近一年运用自有资本的效率</source>
        <translation>淨利潤/平均淨資產*100%，衡量公司近一年運用自有資本的效率</translation>
    </message>
    <message id="净利润/平均总资产*100%，衡量公司近1年收益能力的指标，常与净资产收益率结合使用">
        <source>净利润/平均总资产*100%，衡量公司近1年收益能力的指标，常与净资产收益率结合使用</source>
        <translation>淨利潤/平均總資產*100%，衡量公司近1年收益能力的指標，常與淨資產收益率結合使用</translation>
    </message>
    <message id="净利润/销售收入*100%">
        <source>净利润/销售收入*100%</source>
        <translation>淨利潤/銷售收入*100%</translation>
    </message>
    <message id="创业板指">
        <source>创业板指</source>
        <translation>創業板指</translation>
    </message>
    <message id="历史新高">
        <source>历史新高</source>
        <translation>歷史新高</translation>
    </message>
    <message id="均线粘合(5,10,20)">
        <source>均线粘合(5,10,20)</source>
        <translation>均線黏合(5,10,20)</translation>
    </message>
    <message id="多头排列(5,10,20)">
        <source>多头排列(5,10,20)</source>
        <translation>多頭排列(5,10,20)</translation>
    </message>
    <message id="属该概念的股票">
        <source>属该概念的股票</source>
        <translation>屬該概念的股票</translation>
    </message>
    <message id="属该行业的股票">
        <source>属该行业的股票</source>
        <translation>屬該行業的股票</translation>
    </message>
    <message id="市盈率相对盈利增长比率，PEG大于1表示该股票的价值可能被高估，PEG小于1表示该股票的价值可能被低估">
        <source>市盈率相对盈利增长比率，PEG大于1表示该股票的价值可能被高估，PEG小于1表示该股票的价值可能被低估</source>
        <translation>市盈率相對盈利增長比率，PEG大於1表示該股票的價值可能被高估，PEG小於1表示該股票的價值可能被低估</translation>
    </message>
    <message id="总市值(亿)">
        <source>总市值(亿)</source>
        <translation>總市值(億)</translation>
    </message>
    <message id="总负债/总资产*100%，衡量公司利用债权人资金进行经营活动能力的指标，也反映债权人发放贷款的安全程度">
        <source>总负债/总资产*100%，衡量公司利用债权人资金进行经营活动能力的指标，也反映债权人发放贷款的安全程度</source>
        <translation>總負債/總資產*100%，衡量公司利用債權人資金進行經營活動能力的指標，也反映債權人發放貸款的安全程度</translation>
    </message>
    <message id="成交量(万)">
        <source>成交量(万)</source>
        <translation>成交量(萬)</translation>
    </message>
    <message id="成交量/股本*100%">
        <source>成交量/股本*100%</source>
        <translation>成交量/股本*100%</translation>
    </message>
    <message id="成交额(万)">
        <source>成交额(万)</source>
        <translation>成交額(萬)</translation>
    </message>
    <message id="我的自选">
        <source>我的自选</source>
        <translation>我的自選</translation>
    </message>
    <message id="指数">
        <source>指数</source>
        <translation>指數</translation>
    </message>
    <message id="指数成分股">
        <source>指数成分股</source>
        <translation>指數成分股</translation>
    </message>
    <message id="最新价*总股本">
        <source>最新价*总股本</source>
        <translation>最新價*總股本</translation>
    </message>
    <message id="最新价*最新总股本/最新净资产">
        <source>最新价*最新总股本/最新净资产</source>
        <translation>最新價*最新總股本/最新淨資產</translation>
    </message>
    <message id="最新价*流通股本">
        <source>最新价*流通股本</source>
        <translation>最新價*流通股本</translation>
    </message>
    <message id="正常">
        <source>正常</source>
        <translation>正常</translation>
    </message>
    <message id="死叉">
        <source>死叉</source>
        <translation>死叉</translation>
    </message>
    <message id="死叉(DIF下穿DEA)">
        <source>死叉(DIF下穿DEA)</source>
        <translation>死叉(DIF下穿DEA)</translation>
    </message>
    <message id="每股市场价格除以该公司的每股税后利润，最常用来评估股价水平是否合理的指标之一。一般认为，市盈率过高，那么该股票的价格具有泡沫，价值被高估。">
        <source>每股市场价格除以该公司的每股税后利润，最常用来评估股价水平是否合理的指标之一。一般认为，市盈率过高，那么该股票的价格具有泡沫，价值被高估。</source>
        <translation>每股市場價格除以該公司的每股稅後利潤，最常用來評估股價水平是否合理的指標之一。一般認為，市盈率過高，那麼該股票的價格具有泡沫，價值被高估。</translation>
    </message>
    <message id="每股收益TTM=过去十二个月的经营现金净流量/总股本，该指标能反应普通股的获利水平，但需结合具体情况分析。">
        <source>每股收益TTM=过去十二个月的经营现金净流量/总股本，该指标能反应普通股的获利水平，但需结合具体情况分析。</source>
        <translation>每股收益TTM=過去十二個月的經營現金淨流量/總股本，該指標能反應普通股的獲利水平，但需結合具體情況分析。</translation>
    </message>
    <message id="每股现金流量是公司经营活动所产生的净现金流量减去优先股股利与流通在外的普通股股数的比率。">
        <source>每股现金流量是公司经营活动所产生的净现金流量减去优先股股利与流通在外的普通股股数的比率。</source>
        <translation>每股現金流量是公司經營活動所產生的淨現金流量減去優先股股利與流通在外的普通股股數的比率。</translation>
    </message>
    <message id="波动率%">
        <source>波动率%</source>
        <translation>波動率%</translation>
    </message>
    <message id="派息比率=上年末每股派息/上年末每股盈利。派息比率是指公司从盈利中用了多少来派息；一般来说，发展成熟的企业会做更多派息">
        <source>派息比率=上年末每股派息/上年末每股盈利。派息比率是指公司从盈利中用了多少来派息；一般来说，发展成熟的企业会做更多派息</source>
        <translation>派息比率=上年末每股派息/上年末每股盈利。派息比率是指公司從盈利中用了多少來派息；一般來說，發展成熟的企業會做更多派息</translation>
    </message>
    <message id="派息比率TTM=近12个月内每股派息/近12个月内每股盈利。派息比率是指公司从盈利中用了多少来派息；一般来说，发展成熟的企业会做更多派息;">
        <source>派息比率TTM=近12个月内每股派息/近12个月内每股盈利。派息比率是指公司从盈利中用了多少来派息；一般来说，发展成熟的企业会做更多派息;</source>
        <translation>派息比率TTM=近12個月內每股派息/近12個月內每股盈利。派息比率是指公司從盈利中用了多少來派息；一般來說，發展成熟的企業會做更多派息;</translation>
    </message>
    <message id="流动资产/流动负债，比率越高代表企业短期偿债能力越强">
        <source>流动资产/流动负债，比率越高代表企业短期偿债能力越强</source>
        <translation>流動資產/流動負債，比率越高代表企業短期償債能力越強</translation>
    </message>
    <message id="流通市值(亿)">
        <source>流通市值(亿)</source>
        <translation>流通市值(億)</translation>
    </message>
    <message id="涨穿上轨">
        <source>涨穿上轨</source>
        <translation>漲穿上軌</translation>
    </message>
    <message id="涨穿中轨">
        <source>涨穿中轨</source>
        <translation>漲穿中軌</translation>
    </message>
    <message id="深交所">
        <source>深交所</source>
        <translation>深交所</translation>
    </message>
    <message id="滚动市盈率，最新价*最新总股本/ 近4个季度的净利润，近4个季度净利润不大于0则不计算">
        <source>滚动市盈率，最新价*最新总股本/ 近4个季度的净利润，近4个季度净利润不大于0则不计算</source>
        <translation>滾動市盈率，最新價*最新總股本/ 近4個季度的淨利潤，近4個季度淨利潤不大於0則不計算</translation>
    </message>
    <message id="空头排列(5,10,20)">
        <source>空头排列(5,10,20)</source>
        <translation>空頭排列(5,10,20)</translation>
    </message>
    <message id="股息率TTM=近12个月内每股派息/现价。在投资实践中，股息率是衡量企业是否具有投资价值的重要标尺之一，股息率越高越吸引人">
        <source>股息率TTM=近12个月内每股派息/现价。在投资实践中，股息率是衡量企业是否具有投资价值的重要标尺之一，股息率越高越吸引人</source>
        <translation>股息率TTM=近12個月內每股派息/現價。在投資實踐中，股息率是衡量企業是否具有投資價值的重要標尺之一，股息率越高越吸引人</translation>
    </message>
    <message id="股票上市的交易所">
        <source>股票上市的交易所</source>
        <translation>股票上市的交易所</translation>
    </message>
    <message id="表示股票相对于%@走势的方向性和价格波动情况。Beta=2，表示指数上涨1%%，股票同向上涨2%%；Beta=-3，表示指数上涨1%%，股票反向下跌-3%%">
        <source>表示股票相对于%@走势的方向性和价格波动情况。Beta=2，表示指数上涨1%%，股票同向上涨2%%；Beta=-3，表示指数上涨1%%，股票反向下跌-3%%</source>
        <translation>表示股票相對於%@走勢的方向性和價格波動情況。Beta=2，表示指數上漲1%%，股票同向上漲2%%；Beta=-3，表示指數上漲1%%，股票反向下跌-3%%</translation>
    </message>
    <message id="资金流入">
        <source>资金流入</source>
        <translation>資金流入</translation>
    </message>
    <message id="超买">
        <source>超买</source>
        <translation>超買</translation>
    </message>
    <message id="超卖">
        <source>超卖</source>
        <translation>超賣</translation>
    </message>
    <message id="跌穿下轨">
        <source>跌穿下轨</source>
        <translation>跌穿下軌</translation>
    </message>
    <message id="跌穿中轨">
        <source>跌穿中轨</source>
        <translation>跌穿中軌</translation>
    </message>
    <message id="距上限价%">
        <source>距上限价%</source>
        <translation>距上限價%</translation>
    </message>
    <message id="距下限价%">
        <source>距下限价%</source>
        <translation>距下限價%</translation>
    </message>
    <message id="距收回价%">
        <source>距收回价%</source>
        <translation>距收回價%</translation>
    </message>
    <message id="过去1周">
        <source>过去1周</source>
        <translation>過去1週</translation>
    </message>
    <message id="过去1季">
        <source>过去1季</source>
        <translation>過去1季</translation>
    </message>
    <message id="过去1年">
        <source>过去1年</source>
        <translation>過去1年</translation>
    </message>
    <message id="过去1月">
        <source>过去1月</source>
        <translation>過去1月</translation>
    </message>
    <message id="近1年的派息总额/（最新股本*最新价）*100%">
        <source>近1年的派息总额/（最新股本*最新价）*100%</source>
        <translation>近1年的派息總額/（最新股本*最新價）*100%</translation>
    </message>
    <message id="近5分钟涨跌幅">
        <source>近5分钟涨跌幅</source>
        <translation>近5分鐘漲跌幅</translation>
    </message>
    <message id="近一周">
        <source>近一周</source>
        <translation>近一週</translation>
    </message>
    <message id="选股范围">
        <source>选股范围</source>
        <translation>選股範圍</translation>
    </message>
    <message id="金叉">
        <source>金叉</source>
        <translation>金叉</translation>
    </message>
    <message id="金叉(DIF上穿DEA)">
        <source>金叉(DIF上穿DEA)</source>
        <translation>金叉(DIF上穿DEA)</translation>
    </message>
    <message id="（主营业务收入-主营业务成本）/主营业务收入*100%，主营收入小于成本时该值可能小于0">
        <source>（主营业务收入-主营业务成本）/主营业务收入*100%，主营收入小于成本时该值可能小于0</source>
        <translation>（主營業務收入-主營業務成本）/主營業務收入*100%，主營收入小於成本時該值可能小於0</translation>
    </message>
    <message id="（当期净利润-去年同期净利润）/去年同期净利润*100%，如果去年同期净利润为负则不计算">
        <source>（当期净利润-去年同期净利润）/去年同期净利润*100%，如果去年同期净利润为负则不计算</source>
        <translation>（當期淨利潤-去年同期淨利潤）/去年同期淨利潤*100%，如果去年同期淨利潤為負則不計算</translation>
    </message>
    <message id="（当期营收-去年同期营收）/去年同期营收*100%">
        <source>（当期营收-去年同期营收）/去年同期营收*100%</source>
        <translation>（當期營收-去年同期營收）/去年同期營收*100%</translation>
    </message>
    <message id="（流动资产-存货）/流动负债，衡量企业流动资产中可以立即变现用于偿还流动负债的能力">
        <source>（流动资产-存货）/流动负债，衡量企业流动资产中可以立即变现用于偿还流动负债的能力</source>
        <translation>（流動資產-存貨）/流動負債，衡量企業流動資產中可以立即變現用於償還流動負債的能力</translation>
    </message>
    <message id="天">
        <source>天</source>
        <translation>天</translation>
    </message>
    <message id="共有 %zd 只期权满足筛选条件">
        <source>共有 %zd 只期权满足筛选条件</source>
        <translation>共有 %zd 隻期權滿足篩選條件</translation>
    </message>
    <message id="美股“我的策略”功能在美股延时行情下暂不支持使用">
        <source>美股“我的策略”功能在美股延时行情下暂不支持使用</source>
        <translation>美股“我的策略”功能在美股延時行情下暫不支持使用</translation>
    </message>
    <message id="价内">
        <source>价内</source>
        <translation>價內</translation>
    </message>
    <message id="价内/外">
        <source>价内/外</source>
        <translation>價內/外</translation>
    </message>
    <message id="价外">
        <source>价外</source>
        <translation>價外</translation>
    </message>
    <message id="价外价内">
        <source>价外价内</source>
        <translation>價外價內</translation>
    </message>
    <message id="全列表">
        <source>全列表</source>
        <translation>全列表</translation>
    </message>
    <message id="全部期权">
        <source>全部期权</source>
        <translation>全部期權</translation>
    </message>
    <message id="共有%ld只股票满足筛选条件">
        <source>共有%ld只股票满足筛选条件</source>
        <translation>共有%ld隻股票滿足篩選條件</translation>
    </message>
    <message id="副本">
        <source>副本</source>
        <translation>副本</translation>
    </message>
    <message id="基本面">
        <source>基本面</source>
        <translation>基本面</translation>
    </message>
    <message id="我的筛选">
        <source>我的筛选</source>
        <translation>我的篩選</translation>
    </message>
    <message id="技术面">
        <source>技术面</source>
        <translation>技術面</translation>
    </message>
    <message id="期权">
        <source>期权</source>
        <translation>期權</translation>
    </message>
    <message id="正股">
        <source>正股</source>
        <translation>正股</translation>
    </message>
    <message id="正股:">
        <source>正股:</source>
        <translation>正股:</translation>
    </message>
    <message id="气泡图">
        <source>气泡图</source>
        <translation>氣泡圖</translation>
    </message>
    <message id="窝轮筛选">
        <source>窝轮筛选</source>
        <translation>窩輪篩選</translation>
    </message>
    <message id="结果集">
        <source>结果集</source>
        <translation>結果集</translation>
    </message>
    <message id="美股期权链">
        <source>美股期权链</source>
        <translation>美股期權鏈</translation>
    </message>
    <message id="行">
        <source>行</source>
        <translation>行</translation>
    </message>
    <message id="行情面">
        <source>行情面</source>
        <translation>行情面</translation>
    </message>
    <message id="该策略已过期!">
        <source>该策略已过期!</source>
        <translation>該策略已過期!</translation>
    </message>
    <message id="请输入自定义名称">
        <source>请输入自定义名称</source>
        <translation>請輸入自定義名稱</translation>
    </message>
    <message id="选股器">
        <source>选股器</source>
        <translation>選股器</translation>
    </message>
    <message id="选股超时，请尝试重新选股">
        <source>选股超时，请尝试重新选股</source>
        <translation>選股超時，請嘗試重新選股</translation>
    </message>
    <message id="重试">
        <source>重试</source>
        <translation>重試</translation>
    </message>
    <message id="瑞曦云端服务器正在为您选股...">
        <source>瑞曦云端服务器正在为您选股...</source>
        <translation>瑞曦雲端服務器正在為您選股...</translation>
    </message>
    <message id="您还没有保存形态哦~">
        <source>您还没有保存形态哦~</source>
        <translation>您還沒有保存形態哦~</translation>
    </message>
    <message id="选股结果">
        <source>选股结果</source>
        <translation>選股結果</translation>
    </message>
    <message id="入选时间">
        <source>入选时间</source>
        <translation>入選時間</translation>
    </message>
    <message id="分析范围">
        <source>分析范围</source>
        <translation>分析範圍</translation>
    </message>
    <message id="最新">
        <source>最新</source>
        <translation>最新</translation>
    </message>
    <message id="1天前">
        <source>1天前</source>
        <translation>1天前</translation>
    </message>
    <message id="%ld天前">
        <source>%ld天前</source>
        <translation>%ld天前</translation>
    </message>
    <message id="标的所属市场股票">
        <source>标的所属市场股票</source>
        <translation>標的所屬市場股票</translation>
    </message>
    <message id="所有市场股票">
        <source>所有市场股票</source>
        <translation>所有市場股票</translation>
    </message>
    <message id="加自选">
        <source>加自选</source>
        <translation>加自選</translation>
    </message>
    <message id="保存形态">
        <source>保存形态</source>
        <translation>保存形態</translation>
    </message>
    <message id="股票名称(%ld只)">
        <source>股票名称(%ld只)</source>
        <translation>股票名稱(%ld只)</translation>
    </message>
    <message id="相似度">
        <source>相似度</source>
        <translation>相似度</translation>
    </message>
    <message id="入选至今涨幅">
        <source>入选至今涨幅</source>
        <translation>入選至今漲幅</translation>
    </message>
    <message id="入选后最高涨幅">
        <source>入选后最高涨幅</source>
        <translation>入選後最高漲幅</translation>
    </message>
    <message id="形态源">
        <source>形态源</source>
        <translation>形態源</translation>
    </message>
    <message id="暂无符合条件的标的">
        <source>暂无符合条件的标的</source>
        <translation>暫無符合條件的標的</translation>
    </message>
    <message id="您还没有执行选股">
        <source>您还没有执行选股</source>
        <translation>您還沒有執行選股</translation>
    </message>
    <message id="最多保存100个形态">
        <source>最多保存100个形态</source>
        <translation>最多保存100個形態</translation>
    </message>
    <message id="请输入形态名称">
        <source>请输入形态名称</source>
        <translation>請輸入形態名稱</translation>
    </message>
    <message id="最多10个汉字">
        <source>最多10个汉字</source>
        <translation>最多10個漢字</translation>
    </message>
    <message id="瑞曦汇利用大数据比照用户选取的特定K线形态(前复权)，对市场中的上万只股票进行K线形态识别，筛选出近期形态高度相似的个股。">
        <source>瑞曦汇利用大数据比照用户选取的特定K线形态(前复权)，对市场中的上万只股票进行K线形态识别，筛选出近期形态高度相似的个股。</source>
        <translation>瑞曦匯利用大數據比照用戶選取的特定K線形態(前復權)，對市場中的上萬隻股票進行K線形態識別，篩選出近期形態高度相似的個股。</translation>
    </message>
    <message id="适合通过高成功率的K线形态挖掘潜在股票的交易机会">
        <source>适合通过高成功率的K线形态挖掘潜在股票的交易机会</source>
        <translation>適合通過高成功率的K線形態挖掘潛在股票的交易機會</translation>
    </message>
    <message id="若选股形态源日期超过两年，请手动定位至具体日期查看形态源">
        <source>若选股形态源日期超过两年，请手动定位至具体日期查看形态源</source>
        <translation>若選股形態源日期超過兩年，請手動定位至具體日期查看形態源</translation>
    </message>
    <message id="您可以查看历史入选股票，观察它们的后续表现，验证形态有效性">
        <source>您可以查看历史入选股票，观察它们的后续表现，验证形态有效性</source>
        <translation>您可以查看歷史入選股票，觀察它們的後續表現，驗證形態有效性</translation>
    </message>
    <message id="港股市场">
        <source>港股市场</source>
        <translation>港股市場</translation>
    </message>
    <message id="A股市场">
        <source>A股市场</source>
        <translation>A股市場</translation>
    </message>
    <message id="美股市场">
        <source>美股市场</source>
        <translation>美股市場</translation>
    </message>
    <message id="最多能输入2位数字">
        <source>最多能输入2位数字</source>
        <translation>最多能輸入2位數字</translation>
    </message>
    <message id="相似股收益统计">
        <source>相似股收益统计</source>
        <translation>相似股收益統計</translation>
    </message>
    <message id="加载中...">
        <source>加载中...</source>
        <translation>加載中...</translation>
    </message>
    <message id="暂无数据">
        <source>暂无数据</source>
        <translation>暫無數據</translation>
    </message>
    <message id="后续%@日涨幅">
        <source>后续%@日涨幅</source>
        <translation>後續%@日漲幅</translation>
    </message>
    <message id="相似股票">
        <source>相似股票</source>
        <translation>相似股票</translation>
    </message>
    <message id="天前">
        <source>天前</source>
        <translation>天前</translation>
    </message>
    <message id="确定">
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message id="取消">
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message id="相似K线">
        <source>相似K线</source>
        <translation>相似K線</translation>
    </message>
    <message id="同行业">
        <source>同行业</source>
        <translation>同行業</translation>
    </message>
    <message id="%d日">
        <source>%d日</source>
        <translation>%d日</translation>
    </message>
    <message id="分析周期">
        <source>分析周期</source>
        <translation>分析週期</translation>
    </message>
    <message id="预测周期">
        <source>预测周期</source>
        <translation>預測週期</translation>
    </message>
    <message id="最大涨幅">
        <source>最大涨幅</source>
        <translation>最大漲幅</translation>
    </message>
    <message id="最小涨幅">
        <source>最小涨幅</source>
        <translation>最小漲幅</translation>
    </message>
    <message id="相似区间">
        <source>相似区间</source>
        <translation>相似區間</translation>
    </message>
</context>
</TS>

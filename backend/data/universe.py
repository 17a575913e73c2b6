# Security tables of the simulated universe (imported by make_data.py).

# Hong Kong stocks: code, simplified, traditional, English, last close, weight
HK_STOCKS = [
    ("00700", "腾讯控股", "騰訊控股", "TENCENT", 368.20, 990),
    ("09988", "阿里巴巴-W", "阿里巴巴-W", "BABA-W", 82.45, 980),
    ("00005", "汇丰控股", "滙豐控股", "HSBC HOLDINGS", 64.30, 940),
    ("01810", "小米集团-W", "小米集團-W", "XIAOMI-W", 17.56, 960),
    ("03690", "美团-W", "美團-W", "MEITUAN-W", 118.90, 950),
    ("00941", "中国移动", "中國移動", "CHINA MOBILE", 71.85, 900),
    ("00939", "建设银行", "建設銀行", "CCB", 5.12, 870),
    ("01398", "工商银行", "工商銀行", "ICBC", 4.38, 870),
    ("03988", "中国银行", "中國銀行", "BANK OF CHINA", 3.21, 860),
    ("01299", "友邦保险", "友邦保險", "AIA", 67.50, 900),
    ("02318", "中国平安", "中國平安", "PING AN", 44.10, 910),
    ("00388", "香港交易所", "香港交易所", "HKEX", 268.40, 900),
    ("00001", "长和", "長和", "CKH HOLDINGS", 40.25, 820),
    ("00002", "中电控股", "中電控股", "CLP HOLDINGS", 62.80, 780),
    ("00003", "香港中华煤气", "香港中華煤氣", "HK & CHINA GAS", 6.05, 760),
    ("00006", "电能实业", "電能實業", "POWER ASSETS", 45.60, 740),
    ("00011", "恒生银行", "恆生銀行", "HANG SENG BANK", 92.35, 800),
    ("00012", "恒基地产", "恆基地產", "HENDERSON LAND", 22.70, 760),
    ("00016", "新鸿基地产", "新鴻基地產", "SHK PPT", 80.15, 800),
    ("00027", "银河娱乐", "銀河娛樂", "GALAXY ENT", 36.90, 780),
    ("00066", "港铁公司", "港鐵公司", "MTR CORPORATION", 27.45, 760),
    ("00175", "吉利汽车", "吉利汽車", "GEELY AUTO", 9.02, 850),
    ("00267", "中信股份", "中信股份", "CITIC", 7.96, 760),
    ("00386", "中国石油化工股份", "中國石油化工股份", "SINOPEC CORP", 4.05, 800),
    ("00857", "中国石油股份", "中國石油股份", "PETROCHINA", 5.20, 820),
    ("00883", "中国海洋石油", "中國海洋石油", "CNOOC", 13.48, 830),
    ("00981", "中芯国际", "中芯國際", "SMIC", 16.30, 890),
    ("00992", "联想集团", "聯想集團", "LENOVO GROUP", 9.55, 840),
    ("01024", "快手-W", "快手-W", "KUAISHOU-W", 49.80, 880),
    ("01211", "比亚迪股份", "比亞迪股份", "BYD COMPANY", 212.60, 900),
    ("02020", "安踏体育", "安踏體育", "ANTA SPORTS", 78.30, 840),
    ("02269", "药明生物", "藥明生物", "WUXI BIO", 14.12, 820),
    ("02382", "舜宇光学科技", "舜宇光學科技", "SUNNY OPTICAL", 45.75, 800),
    ("02628", "中国人寿", "中國人壽", "CHINA LIFE", 10.36, 830),
    ("09618", "京东集团-SW", "京東集團-SW", "JD-SW", 108.50, 880),
    ("09999", "网易-S", "網易-S", "NETEASE-S", 140.20, 870),
    ("09888", "百度集团-SW", "百度集團-SW", "BIDU-SW", 86.45, 860),
    ("09868", "小鹏汽车-W", "小鵬汽車-W", "XPENG-W", 42.60, 850),
    ("02015", "理想汽车-W", "理想汽車-W", "LI AUTO-W", 96.80, 860),
    ("09961", "携程集团-S", "攜程集團-S", "TRIP.COM-S", 330.00, 820),
    ("01109", "华润置地", "華潤置地", "CHINA RES LAND", 25.40, 780),
    ("00688", "中国海外发展", "中國海外發展", "CHINA OVERSEAS", 13.62, 790),
    ("01928", "金沙中国有限公司", "金沙中國有限公司", "SANDS CHINA LTD", 18.74, 770),
    ("00823", "领展房产基金", "領展房產基金", "LINK REIT", 35.10, 780),
    ("00762", "中国联通", "中國聯通", "CHINA UNICOM", 5.48, 790),
    ("00728", "中国电信", "中國電信", "CHINA TELECOM", 4.12, 790),
    ("01088", "中国神华", "中國神華", "CHINA SHENHUA", 30.95, 800),
    ("02388", "中银香港", "中銀香港", "BOC HONG KONG", 21.30, 800),
    ("03968", "招商银行", "招商銀行", "CM BANK", 33.25, 820),
    ("01177", "中国生物制药", "中國生物製藥", "SINO BIOPHARM", 3.15, 760),
    ("02331", "李宁", "李寧", "LI NING", 19.06, 800),
    ("06862", "海底捞", "海底撈", "HAIDILAO", 15.88, 790),
    ("09633", "农夫山泉", "農夫山泉", "NONGFU SPRING", 40.35, 800),
    ("00288", "万洲国际", "萬洲國際", "WH GROUP", 5.60, 740),
    ("00968", "信义光能", "信義光能", "XINYI SOLAR", 3.62, 760),
    ("01876", "百威亚太", "百威亞太", "BUD APAC", 8.75, 750),
    ("06618", "京东健康", "京東健康", "JD HEALTH", 28.15, 790),
    ("00020", "商汤-W", "商湯-W", "SENSETIME-W", 1.42, 800),
    ("02899", "紫金矿业", "紫金礦業", "ZIJIN MINING", 15.96, 820),
]
# Hong Kong rights issues (dataType 10000 with sub-type "RIGHTS").
HK_RIGHTS = [
    ("02978", "海外发展供股", "海外發展供股", "CHINA OVS-R", 0.85, 300),
]
HK_ETFS = [
    ("02800", "盈富基金", "盈富基金", "TRACKER FUND", 18.02, 900),
    ("02828", "恒生中国企业", "恆生中國企業", "HS H-SHARE ETF", 62.30, 820),
    ("03033", "南方恒生科技", "南方恆生科技", "CSOP HS TECH", 3.98, 850),
    ("03067", "安硕恒生科技", "安碩恆生科技", "ISHARES HS TECH", 10.52, 800),
    ("02823", "安硕A50", "安碩A50", "ISHARES A50", 12.36, 800),
    ("03188", "华夏沪深三百", "華夏滬深三百", "CAM CSI300", 38.40, 780),
    ("02840", "SPDR金", "SPDR金", "SPDR GOLD TRUST", 1480.00, 760),
    ("07226", "南方两倍看多恒生科技", "南方兩倍看多恒生科技", "CSOP HSTECH 2L", 4.61, 820),
    ("07552", "南方两倍看空恒生科技", "南方兩倍看空恒生科技", "CSOP HSTECH 2S", 5.93, 800),
]
HK_INDICES = [
    ("HSI", "恒生指数", "恆生指數", "HANG SENG INDEX", 17800.50, 1000),
    ("HSCEI", "国企指数", "國企指數", "HS CHINA ENTERPRISES INDEX", 6120.30, 960),
    ("HSCCI", "红筹指数", "紅籌指數", "HS CHINA AFFILIATED CORP INDEX", 3650.80, 900),
    ("HSTECH", "恒生科技指数", "恆生科技指數", "HANG SENG TECH INDEX", 3890.40, 980),
    ("HSCI", "恒生综合指数", "恆生綜合指數", "HANG SENG COMPOSITE INDEX", 2690.15, 880),
]
# Boards: code, dataType, simplified, traditional, English
HK_BOARDS = [
    ("BK1001", "10006", "资讯科技业", "資訊科技業", "INFORMATION TECHNOLOGY"),
    ("BK1002", "10006", "金融业", "金融業", "FINANCIALS"),
    ("BK1003", "10006", "地产建筑业", "地產建築業", "PROPERTIES & CONSTRUCTION"),
    ("BK1004", "10006", "医疗保健业", "醫療保健業", "HEALTHCARE"),
    ("BK1005", "10006", "能源业", "能源業", "ENERGY"),
    ("BK1101", "10007", "新能源车", "新能源車", "NEW ENERGY VEHICLES"),
    ("BK1102", "10007", "人工智能", "人工智能", "ARTIFICIAL INTELLIGENCE"),
    ("BK1103", "10007", "芯片", "芯片", "CHIPS"),
    ("BK1104", "10007", "内房股", "內房股", "MAINLAND PROPERTIES"),
    ("BK1105", "10007", "博彩股", "博彩股", "GAMING"),
]
# Underlyings of the generated warrants and CBBC: code, short simplified, short traditional, English, price
HK_DERIVATIVE_UNDERLYINGS = [
    ("00700.HK", "腾讯", "騰訊", "TENCENT", 368.20),
    ("09988.HK", "阿里", "阿里", "ALIBABA", 82.45),
    ("03690.HK", "美团", "美團", "MEITUAN", 118.90),
    ("01810.HK", "小米", "小米", "XIAOMI", 17.56),
    ("HSI.HK", "恒指", "恆指", "HSI", 17800.50),
]
# The firms of the simulated market are invented: no issuer, broker seat or sponsor below is a real
# firm, so that the simulated data cannot pass for a real firm's.
# Warrant issuers: code, short simplified, short traditional, full simplified, full traditional,
# English full name (the code doubles as the English short name in warrant names).
HK_ISSUERS = [
    ("CL", "澄岚", "澄嵐", "澄岚金融产品有限公司", "澄嵐金融產品有限公司", "CHENGLAN FINANCIAL PRODUCTS LTD"),
    ("QW", "栖梧", "棲梧", "栖梧证券有限公司", "棲梧證券有限公司", "QIWU SECURITIES LTD"),
    ("LX", "峦溪", "巒溪", "峦溪资本有限公司", "巒溪資本有限公司", "LUANXI CAPITAL LTD"),
    ("TL", "汀兰", "汀蘭", "汀兰金融有限公司", "汀蘭金融有限公司", "TINGLAN FINANCE LTD"),
]
# Exchange participants: broker code (the broker's main seat), simplified, traditional, English,
# and every four-digit seat (broker number) the broker trades under, the main seat first.
HK_BROKERS = [
    ("1021", "砚池证券", "硯池證券", "YANCHI SECURITIES", ["1021", "1022", "1024", "1027"]),
    ("1146", "岫云证券", "岫雲證券", "XIUYUN SECURITIES", ["1146", "1147", "1149"]),
    ("2237", "北辰启明证券", "北辰啟明證券", "BEICHEN QIMING SECURITIES", ["2237", "2238", "2241", "2243", "2246"]),
    ("3318", "舟帆证券", "舟帆證券", "ZHOUFAN SECURITIES", ["3318", "3319"]),
    ("4452", "远航资本", "遠航資本", "YUANHANG CAPITAL", ["4452", "4453", "4457"]),
    ("5563", "晨曦证券", "晨曦證券", "CHENXI SECURITIES", ["5563", "5564", "5566", "5569"]),
    ("6674", "青松竹柏证券", "青松竹柏證券", "QINGSONG ZHUBAI SECURITIES", ["6674", "6675"]),
    ("6998", "瑞曦证券", "瑞曦證券", "RUIXI SECURITIES", ["6998", "6996", "6997", "6999"]),
    ("7785", "澄岚证券", "澄嵐證券", "CHENGLAN SECURITIES", ["7785", "7786", "7788"]),
    ("8896", "栖梧证券", "棲梧證券", "QIWU SECURITIES", ["8896", "8897", "8899", "8901"]),
]
# The house broker (the terminal's own firm; its broker code is the terminal's house-broker
# setting): the test accounts' orders queue under its main seat.
HK_HOUSE_BROKER = "6998"
# Brokers that deal on the grey market before a listing (broker codes of the brokers above; every
# seat of theirs is listed).
HK_GREY_MARKET_BROKERS = ["1146", "5563"]
# IPO sponsors: simplified, traditional, English.
IPO_SPONSORS = [
    ("湾屿融资", "灣嶼融資", "WANYU CORPORATE FINANCE"),
    ("霁岩资本", "霽岩資本", "JIYAN CAPITAL"),
    ("桐榕金融", "桐榕金融", "TONGRONG FINANCE"),
    ("渚泓证券", "渚泓證券", "ZHUHONG SECURITIES"),
    ("澜芷融资", "瀾芷融資", "LANZHI CORPORATE FINANCE"),
]
# Coming listings. Their listing day is counted in trading days of their market from the simulated
# clock's today (1: the next trading day; a Hong Kong listing's grey market trades the trading day
# before it). code, simplified, traditional, English, offer price low, high, shares offered,
# listing offset, sponsor index
HK_IPOS = [
    ("02598", "蘅芷生物-B", "蘅芷生物-B", "HENGZHI BIO-B", 8.80, 9.60, 120000000, 1, 0),
    ("02617", "璞琨智造", "璞琨智造", "PUKUN INTELLIGENT", 15.20, 16.80, 45000000, 3, 1),
    ("02633", "翎云数据", "翎雲數據", "LINGYUN DATA", 21.00, 23.50, 30000000, 6, 2),
]
US_IPOS = [
    ("HZBX", "蘅芷医疗", "蘅芷醫療", "HENGZHI MEDICAL INC", 17.00, 19.00, 8000000, 2, 3),
    ("PKNR", "璞琨新材料", "璞琨新材料", "PUKUN NEW MATERIALS CORP", 11.00, 13.00, 12500000, 5, 4),
]
HK_FUTURES = [
    # code, dataType, simplified, traditional, English, price
    ("HSImain", "10009", "恒指期货主连", "恆指期貨主連", "HSI FUTURES MAIN", 17810.0),
    ("MHImain", "10009", "小型恒指主连", "小型恆指主連", "MINI HSI FUTURES MAIN", 17810.0),
    ("HHImain", "10009", "国企指数期货主连", "國企指數期貨主連", "HSCEI FUTURES MAIN", 6125.0),
    ("HTImain", "10009", "恒生科技指数期货主连", "恆生科技指數期貨主連", "HSTECH FUTURES MAIN", 3895.0),
    ("HSI2601", "10011", "恒指期货2601", "恆指期貨2601", "HSI FUTURES 2601", 17815.0),
    ("HSI2602", "10011", "恒指期货2602", "恆指期貨2602", "HSI FUTURES 2602", 17790.0),
    ("MCH2601", "10010", "小型国企指数期货2601", "小型國企指數期貨2601", "MINI HSCEI FUTURES 2601", 6128.0),
]

US_STOCKS = [
    # code, simplified, traditional, English, price, weight, sub-type
    ("AAPL", "苹果", "蘋果", "APPLE INC", 189.70, 1000, ""),
    ("MSFT", "微软", "微軟", "MICROSOFT CORP", 374.10, 980, ""),
    ("NVDA", "英伟达", "英偉達", "NVIDIA CORP", 488.90, 990, ""),
    ("TSLA", "特斯拉", "特斯拉", "TESLA INC", 238.45, 990, ""),
    ("AMZN", "亚马逊", "亞馬遜", "AMAZON.COM INC", 147.00, 960, ""),
    ("GOOGL", "谷歌-A", "谷歌-A", "ALPHABET INC-CL A", 134.20, 950, ""),
    ("GOOG", "谷歌-C", "谷歌-C", "ALPHABET INC-CL C", 135.40, 900, ""),
    ("META", "脸书", "臉書", "META PLATFORMS INC", 334.90, 940, ""),
    ("BABA", "阿里巴巴", "阿里巴巴", "ALIBABA GROUP HOLDING LTD", 74.50, 950, ""),
    ("JD", "京东", "京東", "JD.COM INC", 27.30, 900, ""),
    ("PDD", "拼多多", "拼多多", "PDD HOLDINGS INC", 142.60, 930, ""),
    ("BIDU", "百度", "百度", "BAIDU INC", 112.80, 900, ""),
    ("NIO", "蔚来", "蔚來", "NIO INC", 7.85, 920, ""),
    ("XPEV", "小鹏汽车", "小鵬汽車", "XPENG INC", 14.20, 880, ""),
    ("LI", "理想汽车", "理想汽車", "LI AUTO INC", 35.60, 890, ""),
    ("NFLX", "奈飞", "奈飛", "NETFLIX INC", 465.70, 880, ""),
    ("AMD", "超威半导体", "超威半導體", "ADVANCED MICRO DEVICES", 128.40, 930, ""),
    ("INTC", "英特尔", "英特爾", "INTEL CORP", 46.20, 880, ""),
    ("QCOM", "高通", "高通", "QUALCOMM INC", 134.70, 850, ""),
    ("AVGO", "博通", "博通", "BROADCOM INC", 980.30, 860, ""),
    # An invented holding company's A-class share, priced in thousands (a few tens of thousands of
    # shares a day): the widest US price the terminal shows.
    ("CLHA", "澄岚控股-A", "澄嵐控股-A", "CHENGLAN HOLDINGS INC-CL A", 4286.50, 780, ""),
    ("TSM", "台积电", "台積電", "TAIWAN SEMICONDUCTOR-SP ADR", 101.40, 900, ""),
    ("ORCL", "甲骨文", "甲骨文", "ORACLE CORP", 104.80, 820, ""),
    ("CRM", "赛富时", "賽富時", "SALESFORCE INC", 255.10, 800, ""),
    ("ADBE", "奥多比", "奧多比", "ADOBE INC", 590.60, 800, ""),
    ("IBM", "国际商业机器", "國際商業機器", "INTL BUSINESS MACHINES CORP", 161.90, 780, ""),
    ("CSCO", "思科", "思科", "CISCO SYSTEMS INC", 49.80, 780, ""),
    ("JPM", "摩根大通", "摩根大通", "JPMORGAN CHASE & CO", 166.40, 840, ""),
    ("BAC", "美国银行", "美國銀行", "BANK OF AMERICA CORP", 32.10, 820, ""),
    ("WFC", "富国银行", "富國銀行", "WELLS FARGO & CO", 47.20, 780, ""),
    ("GS", "高盛", "高盛", "GOLDMAN SACHS GROUP INC", 370.50, 800, ""),
    ("MS", "摩根士丹利", "摩根士丹利", "MORGAN STANLEY", 89.60, 790, ""),
    ("V", "维萨", "維薩", "VISA INC-CLASS A SHARES", 258.70, 800, ""),
    ("MA", "万事达", "萬事達", "MASTERCARD INC - A", 421.30, 790, ""),
    ("BRK.B", "伯克希尔-B", "伯克希爾-B", "BERKSHIRE HATHAWAY INC-CL B", 358.20, 830, ""),
    ("KO", "可口可乐", "可口可樂", "COCA-COLA CO", 58.90, 800, ""),
    ("PEP", "百事可乐", "百事可樂", "PEPSICO INC", 168.40, 780, ""),
    ("MCD", "麦当劳", "麥當勞", "MCDONALD'S CORP", 292.10, 790, ""),
    ("SBUX", "星巴克", "星巴克", "STARBUCKS CORP", 97.80, 790, ""),
    ("NKE", "耐克", "耐克", "NIKE INC -CL B", 112.30, 790, ""),
    ("DIS", "迪士尼", "迪士尼", "WALT DISNEY CO", 91.40, 800, ""),
    ("WMT", "沃尔玛", "沃爾瑪", "WALMART INC", 155.20, 800, ""),
    ("COST", "好市多", "好市多", "COSTCO WHOLESALE CORP", 640.50, 780, ""),
    ("HD", "家得宝", "家得寶", "HOME DEPOT INC", 345.60, 760, ""),
    ("PG", "宝洁", "寶潔", "PROCTER & GAMBLE CO", 150.10, 770, ""),
    ("JNJ", "强生", "強生", "JOHNSON & JOHNSON", 156.30, 780, ""),
    ("PFE", "辉瑞", "輝瑞", "PFIZER INC", 29.10, 800, ""),
    ("MRNA", "莫德纳", "莫德納", "MODERNA INC", 92.70, 760, ""),
    ("LLY", "礼来", "禮來", "ELI LILLY & CO", 590.20, 800, ""),
    ("UNH", "联合健康", "聯合健康", "UNITEDHEALTH GROUP INC", 540.80, 780, ""),
    ("XOM", "埃克森美孚", "埃克森美孚", "EXXON MOBIL CORP", 101.30, 780, ""),
    ("CVX", "雪佛龙", "雪佛龍", "CHEVRON CORP", 147.60, 760, ""),
    ("BA", "波音", "波音", "BOEING CO", 256.40, 800, ""),
    ("CAT", "卡特彼勒", "卡特彼勒", "CATERPILLAR INC", 284.90, 760, ""),
    ("GE", "通用电气", "通用電氣", "GENERAL ELECTRIC CO", 125.30, 760, ""),
    ("F", "福特汽车", "福特汽車", "FORD MOTOR CO", 11.40, 780, ""),
    ("GM", "通用汽车", "通用汽車", "GENERAL MOTORS CO", 33.20, 770, ""),
    ("UBER", "优步", "優步", "UBER TECHNOLOGIES INC", 59.80, 800, ""),
    ("ABNB", "爱彼迎", "愛彼迎", "AIRBNB INC-CLASS A", 138.60, 780, ""),
    ("PLTR", "帕兰提尔", "帕蘭提爾", "PALANTIR TECHNOLOGIES INC-A", 19.40, 850, ""),
    ("BILI", "哔哩哔哩", "嗶哩嗶哩", "BILIBILI INC-SPONSORED ADR", 11.90, 850, ""),
    ("TME", "腾讯音乐", "騰訊音樂", "TENCENT MUSIC ENTERTAINM-ADR", 8.70, 800, ""),
    ("NTES", "网易", "網易", "NETEASE INC-ADR", 93.50, 820, ""),
    ("TCOM", "携程", "攜程", "TRIP.COM GROUP LTD-ADR", 35.10, 800, ""),
    ("ZTO", "中通快递", "中通快遞", "ZTO EXPRESS CAYMAN INC-ADR", 21.40, 760, ""),
    ("YUMC", "百胜中国", "百勝中國", "YUM CHINA HOLDINGS INC", 42.30, 760, ""),
    # Two listings whose master sub-type is "20".
    ("RIVN", "里维安", "里維安", "RIVIAN AUTOMOTIVE INC-A", 20.10, 780, "20"),
    ("LCID", "路西德", "路西德", "LUCID GROUP INC", 4.60, 760, "20"),
]
# Listing board of the US stocks above ("1" NASDAQ, "2" NYSE, "3" NYSE American); a stock not
# named here lists on NYSE.
US_NASDAQ = ["AAPL", "MSFT", "AMZN", "GOOG", "GOOGL", "META", "NVDA", "TSLA", "AMD", "INTC", "QCOM", "AVGO",
             "ADBE", "CSCO", "NFLX", "COST", "PEP", "SBUX", "ABNB", "PDD", "JD", "BIDU", "NTES", "BILI", "LI",
             "XPEV", "TCOM", "LCID", "RIVN", "MRNA", "PLTR"]
US_AMEX = ["F", "GE", "GM"]
# US-listed companies whose business is in mainland China.
US_CHINA_CONCEPT = ["BABA", "BIDU", "JD", "PDD", "NIO", "LI", "XPEV", "NTES", "BILI", "TME", "TCOM", "YUMC", "ZTO"]
US_OTC = [
    ("TCEHY", "腾讯控股(ADR)", "騰訊控股(ADR)", "TENCENT HOLDINGS LTD-UNS ADR", 37.80, 700),
    ("NSRGY", "雀巢(ADR)", "雀巢(ADR)", "NESTLE SA-SPONS ADR", 112.40, 600),
    ("SFTBY", "软银集团(ADR)", "軟銀集團(ADR)", "SOFTBANK GROUP CORP-UNSP ADR", 21.60, 600),
]
US_ETFS = [
    ("SPY", "标普500ETF-SPDR", "標普500ETF-SPDR", "SPDR S&P 500 ETF TRUST", 456.40, 980),
    ("QQQ", "纳指100ETF-Invesco", "納指100ETF-Invesco", "INVESCO QQQ TRUST SERIES 1", 396.30, 970),
    ("DIA", "道指ETF-SPDR", "道指ETF-SPDR", "SPDR DOW JONES INDUSTRIAL AVE", 362.10, 880),
    ("IWM", "罗素2000ETF-iShares", "羅素2000ETF-iShares", "ISHARES RUSSELL 2000 ETF", 190.20, 860),
    ("VOO", "标普500ETF-Vanguard", "標普500ETF-Vanguard", "VANGUARD S&P 500 ETF", 419.70, 880),
    ("GLD", "黄金ETF-SPDR", "黃金ETF-SPDR", "SPDR GOLD SHARES", 187.30, 860),
    ("SLV", "白银ETF-iShares", "白銀ETF-iShares", "ISHARES SILVER TRUST", 21.90, 800),
    ("TLT", "20年以上美债ETF-iShares", "20年以上美債ETF-iShares", "ISHARES 20+ YEAR TREASURY BD", 92.60, 840),
    ("KWEB", "中概互联网ETF-KraneShares", "中概互聯網ETF-KraneShares", "KRANESHARES CSI CHINA INTERNET", 26.80, 860),
    ("FXI", "中国大盘股ETF-iShares", "中國大盤股ETF-iShares", "ISHARES CHINA LARGE-CAP ETF", 24.10, 840),
    ("ARKK", "ARK创新ETF", "ARK創新ETF", "ARK INNOVATION ETF", 47.90, 820),
    ("SOXL", "三倍做多半导体ETF-Direxion", "三倍做多半導體ETF-Direxion", "DIREXION DAILY SEMICOND BULL 3X", 26.40, 860),
    ("TQQQ", "三倍做多纳指ETF-ProShares", "三倍做多納指ETF-ProShares", "PROSHARES ULTRAPRO QQQ", 47.10, 880),
    ("SQQQ", "三倍做空纳指ETF-ProShares", "三倍做空納指ETF-ProShares", "PROSHARES ULTRAPRO SHORT QQQ", 17.30, 860),
    ("XLF", "金融ETF-SPDR", "金融ETF-SPDR", "FINANCIAL SELECT SECTOR SPDR", 36.70, 800),
]
US_INDICES = [
    # code, dataType, simplified, traditional, English, price
    ("DJI", "20001", "道琼斯指数", "道瓊斯指數", "DOW JONES INDUSTRIAL AVERAGE", 36200.00),
    ("IXIC", "20001", "纳斯达克综合指数", "納斯達克綜合指數", "NASDAQ COMPOSITE INDEX", 14200.50),
    ("SPX", "20001", "标普500指数", "標普500指數", "S&P 500 INDEX", 4600.20),
    ("NDX", "20001", "纳斯达克100指数", "納斯達克100指數", "NASDAQ 100 INDEX", 15900.40),
    ("SOX", "20001", "费城半导体指数", "費城半導體指數", "PHLX SEMICONDUCTOR INDEX", 3950.70),
    ("VIX", "20001", "恐慌指数", "恐慌指數", "CBOE VOLATILITY INDEX", 13.20),
    ("OEX", "20012", "标普100指数", "標普100指數", "S&P 100 INDEX", 2110.30),
]
US_BOARDS = [
    ("BK2001", "20006", "半导体", "半導體", "SEMICONDUCTORS"),
    ("BK2002", "20006", "软件", "軟件", "SOFTWARE"),
    ("BK2003", "20006", "银行", "銀行", "BANKS"),
    ("BK2101", "20007", "中概股", "中概股", "CHINA CONCEPT STOCKS"),
    ("BK2102", "20007", "电动车", "電動車", "ELECTRIC VEHICLES"),
    ("BK2103", "20007", "人工智能", "人工智能", "ARTIFICIAL INTELLIGENCE"),
]
# Option chains generated for these underlyings: code, price, strike step
US_OPTION_UNDERLYINGS = [("AAPL", 189.70, 5), ("TSLA", 238.45, 10), ("NVDA", 488.90, 10), ("SPY", 456.40, 5)]
US_OPTION_EXPIRIES = ["260116", "260320"]
# Index and volatility options (dataTypes 20010 and 20011).
US_INDEX_OPTIONS = [
    ("SPXW260116C4600000", "20010", "SPXW_260116_4600.00C", 120.50),
    ("SPXW260116P4600000", "20010", "SPXW_260116_4600.00P", 98.30),
    ("VIX260121C15000", "20011", "VIX_260121_15.00C", 1.45),
    ("VIX260121P15000", "20011", "VIX_260121_15.00P", 2.60),
]
# Contract size (units of the underlying per contract) of each futures instrument; a contract's
# instrument is its code without "main" or its four-digit month.
FUTURES_CONTRACT_SIZES = {
    "HSI": 50, "MHI": 10, "HHI": 50, "HTI": 50, "MCH": 10,
    "ES": 50, "NQ": 20, "YM": 5, "CL": 1000, "NG": 10000, "GC": 100, "SI": 5000, "HG": 25000,
    "ZC": 5000, "ZS": 5000, "ZN": 100000, "6E": 125000,
    "CN": 1, "NK": 500, "IN": 2, "TWN": 100, "SGP": 100, "FEF": 100,
}
US_FUTURES = [
    ("ESmain", "21029", "标普500指数期货主连", "標普500指數期貨主連", "E-MINI S&P 500 MAIN", 4610.25),
    ("NQmain", "21031", "纳指100期货主连", "納指100期貨主連", "E-MINI NASDAQ 100 MAIN", 15930.50),
    ("YMmain", "21033", "道指期货主连", "道指期貨主連", "E-MINI DOW MAIN", 36260.0),
    ("CLmain", "21000", "原油期货主连", "原油期貨主連", "CRUDE OIL MAIN", 72.45),
    ("NGmain", "21001", "天然气期货主连", "天然氣期貨主連", "NATURAL GAS MAIN", 2.61),
    ("GCmain", "21012", "黄金期货主连", "黃金期貨主連", "GOLD MAIN", 2035.40),
    ("SImain", "21013", "白银期货主连", "白銀期貨主連", "SILVER MAIN", 24.18),
    ("HGmain", "21014", "铜期货主连", "銅期貨主連", "COPPER MAIN", 3.86),
    ("ZCmain", "21006", "玉米期货主连", "玉米期貨主連", "CORN MAIN", 480.25),
    ("ZSmain", "21007", "大豆期货主连", "大豆期貨主連", "SOYBEAN MAIN", 1312.50),
    ("ZNmain", "21017", "10年期美债期货主连", "10年期美債期貨主連", "10-YEAR T-NOTE MAIN", 110.20),
    ("6Emain", "21026", "欧元期货主连", "歐元期貨主連", "EURO FX MAIN", 1.0915),
]

# A-shares: code (with suffix), simplified, traditional, English, price, weight, board type
# Board types: 101 Shanghai main board, 102 Shenzhen main board, 301 STAR market, 303 ChiNext.
A_STOCKS = [
    ("600519.SH", "贵州茅台", "貴州茅台", "KWEICHOW MOUTAI", 1688.00, 1000, 101),
    ("601318.SH", "中国平安", "中國平安", "PING AN", 41.20, 950, 101),
    ("600036.SH", "招商银行", "招商銀行", "CMB", 28.40, 930, 101),
    ("601398.SH", "工商银行", "工商銀行", "ICBC", 4.92, 900, 101),
    ("600900.SH", "长江电力", "長江電力", "CHINA YANGTZE POWER", 23.10, 880, 101),
    ("601012.SH", "隆基绿能", "隆基綠能", "LONGI", 21.35, 880, 101),
    ("600276.SH", "恒瑞医药", "恆瑞醫藥", "HENGRUI MEDICINE", 46.80, 880, 101),
    ("600030.SH", "中信证券", "中信證券", "CITIC SECURITIES", 20.75, 900, 101),
    ("601899.SH", "紫金矿业", "紫金礦業", "ZIJIN MINING", 12.86, 890, 101),
    ("600887.SH", "伊利股份", "伊利股份", "YILI", 26.90, 860, 101),
    ("601166.SH", "兴业银行", "興業銀行", "INDUSTRIAL BANK", 15.60, 850, 101),
    ("600028.SH", "中国石化", "中國石化", "SINOPEC", 5.92, 860, 101),
    ("601857.SH", "中国石油", "中國石油", "PETROCHINA", 7.36, 860, 101),
    ("600050.SH", "中国联通", "中國聯通", "CHINA UNICOM", 4.51, 840, 101),
    ("601888.SH", "中国中免", "中國中免", "CHINA TOURISM GROUP DUTY FREE", 78.40, 850, 101),
    ("600309.SH", "万华化学", "萬華化學", "WANHUA CHEMICAL", 78.95, 840, 101),
    ("601288.SH", "农业银行", "農業銀行", "ABC", 3.86, 850, 101),
    ("600000.SH", "浦发银行", "浦發銀行", "SPDB", 6.78, 840, 101),
    ("601728.SH", "中国电信", "中國電信", "CHINA TELECOM", 5.64, 840, 101),
    ("600809.SH", "山西汾酒", "山西汾酒", "SHANXI FENJIU", 212.50, 850, 101),
    ("688981.SH", "中芯国际", "中芯國際", "SMIC", 52.30, 920, 301),
    ("688111.SH", "金山办公", "金山辦公", "KINGSOFT OFFICE", 298.60, 860, 301),
    ("688041.SH", "海光信息", "海光信息", "HYGON", 62.40, 850, 301),
    ("688256.SH", "寒武纪", "寒武紀", "CAMBRICON", 148.20, 880, 301),
    ("688012.SH", "中微公司", "中微公司", "AMEC", 145.70, 840, 301),
    ("688599.SH", "天合光能", "天合光能", "TRINA SOLAR", 27.80, 830, 301),
    ("688036.SH", "传音控股", "傳音控股", "TRANSSION", 136.50, 830, 301),
    ("688008.SH", "澜起科技", "瀾起科技", "MONTAGE TECHNOLOGY", 56.90, 820, 301),
    ("000001.SZ", "平安银行", "平安銀行", "PING AN BANK", 9.35, 930, 102),
    ("000002.SZ", "万科A", "萬科A", "CHINA VANKE", 9.86, 900, 102),
    ("000333.SZ", "美的集团", "美的集團", "MIDEA GROUP", 54.20, 900, 102),
    ("000651.SZ", "格力电器", "格力電器", "GREE ELECTRIC", 31.45, 890, 102),
    ("000858.SZ", "五粮液", "五糧液", "WULIANGYE", 138.60, 920, 102),
    ("002594.SZ", "比亚迪", "比亞迪", "BYD", 198.30, 940, 102),
    ("002415.SZ", "海康威视", "海康威視", "HIKVISION", 31.80, 880, 102),
    ("000725.SZ", "京东方A", "京東方A", "BOE", 3.96, 880, 102),
    ("002475.SZ", "立讯精密", "立訊精密", "LUXSHARE", 29.40, 870, 102),
    ("000568.SZ", "泸州老窖", "瀘州老窖", "LUZHOU LAOJIAO", 176.20, 870, 102),
    ("002714.SZ", "牧原股份", "牧原股份", "MUYUAN", 39.60, 850, 102),
    ("000063.SZ", "中兴通讯", "中興通訊", "ZTE", 26.75, 870, 102),
    ("002230.SZ", "科大讯飞", "科大訊飛", "IFLYTEK", 45.10, 880, 102),
    ("000100.SZ", "TCL科技", "TCL科技", "TCL TECHNOLOGY", 4.12, 840, 102),
    ("300750.SZ", "宁德时代", "寧德時代", "CATL", 162.50, 980, 303),
    ("300059.SZ", "东方财富", "東方財富", "EAST MONEY", 13.20, 920, 303),
    ("300760.SZ", "迈瑞医疗", "邁瑞醫療", "MINDRAY", 285.40, 880, 303),
    ("300015.SZ", "爱尔眼科", "愛爾眼科", "AIER EYE HOSPITAL", 15.90, 850, 303),
    ("300124.SZ", "汇川技术", "匯川技術", "INOVANCE", 60.70, 850, 303),
    ("300274.SZ", "阳光电源", "陽光電源", "SUNGROW POWER", 88.30, 860, 303),
    ("300122.SZ", "智飞生物", "智飛生物", "ZHIFEI BIOLOGICAL", 48.60, 830, 303),
    ("300014.SZ", "亿纬锂能", "億緯鋰能", "EVE ENERGY", 42.50, 830, 303),
]
A_INDICES = [
    ("000001.SH", "上证指数", "上證指數", "SSE COMPOSITE INDEX", 2950.10, 1000),
    ("399001.SZ", "深证成指", "深證成指", "SZSE COMPONENT INDEX", 9380.40, 980),
    ("399006.SZ", "创业板指", "創業板指", "CHINEXT INDEX", 1860.20, 960),
    ("000300.SH", "沪深300", "滬深300", "CSI 300 INDEX", 3420.60, 970),
    ("000016.SH", "上证50", "上證50", "SSE 50 INDEX", 2360.80, 930),
    ("000905.SH", "中证500", "中證500", "CSI 500 INDEX", 5390.30, 930),
    ("000688.SH", "科创50", "科創50", "STAR 50 INDEX", 860.40, 920),
]
A_ETFS = [
    ("510300.SH", "沪深300ETF", "滬深300ETF", "CSI 300 ETF", 3.512, 880),
    ("510050.SH", "上证50ETF", "上證50ETF", "SSE 50 ETF", 2.436, 870),
    ("159915.SZ", "创业板ETF", "創業板ETF", "CHINEXT ETF", 1.912, 860),
    ("588000.SH", "科创50ETF", "科創50ETF", "STAR 50 ETF", 0.884, 860),
    ("512880.SH", "证券ETF", "證券ETF", "SECURITIES ETF", 0.951, 840),
    ("159919.SZ", "沪深300ETF易方达", "滬深300ETF易方達", "E FUND CSI 300 ETF", 3.620, 820),
]
A_BOARDS = [
    ("BK3001", "30006", "银行", "銀行", "BANKS"),
    ("BK3002", "30006", "白酒", "白酒", "LIQUOR"),
    ("BK3003", "30006", "半导体", "半導體", "SEMICONDUCTORS"),
    ("BK3004", "30006", "证券", "證券", "SECURITIES"),
    ("BK3005", "30006", "医药", "醫藥", "PHARMACEUTICALS"),
    ("BK3101", "30007", "人工智能", "人工智能", "ARTIFICIAL INTELLIGENCE"),
    ("BK3102", "30007", "新能源车", "新能源車", "NEW ENERGY VEHICLES"),
    ("BK3103", "30007", "光伏", "光伏", "PHOTOVOLTAICS"),
    ("BK3104", "30007", "储能", "儲能", "ENERGY STORAGE"),
]

SG_FUTURES = [
    ("CNmain", "40001", "富时中国A50指数期货主连", "富時中國A50指數期貨主連", "FTSE CHINA A50 MAIN", 12110.0),
    ("CN2601", "40002", "富时中国A50指数期货2601", "富時中國A50指數期貨2601", "FTSE CHINA A50 2601", 12115.0),
    ("NKmain", "40003", "日经225指数期货主连", "日經225指數期貨主連", "NIKKEI 225 MAIN", 33420.0),
    ("INmain", "40004", "印度Nifty指数期货主连", "印度Nifty指數期貨主連", "NIFTY 50 MAIN", 21350.0),
    ("TWNmain", "40005", "台湾指数期货主连", "台灣指數期貨主連", "TAIWAN INDEX MAIN", 1720.0),
    ("SGPmain", "40006", "新加坡指数期货主连", "新加坡指數期貨主連", "MSCI SINGAPORE MAIN", 300.5),
    ("FEFmain", "40007", "铁矿石期货主连", "鐵礦石期貨主連", "IRON ORE MAIN", 136.8),
    ("SGP2601", "40008", "新加坡指数期货2601", "新加坡指數期貨2601", "MSCI SINGAPORE 2601", 301.0),
]

# Security tables of the simulated universe (imported by make_data.py).

# Hong Kong stocks: code, simplified, traditional, English, last close, weight
HK_STOCKS = [
    ("00700", "晔棹控股", "曄棹控股", "YEZHAO HOLDINGS", 368.20, 990),
    ("09988", "璇骁集团-W", "璇驍集團-W", "XUANXIAO GROUP-W", 82.45, 980),
    ("00005", "芮屹控股", "芮屹控股", "RUIYI HOLDINGS", 64.30, 940),
    ("01810", "旻翕集团-W", "旻翕集團-W", "MINXI GROUP-W", 17.56, 960),
    ("03690", "屹韬网络-W", "屹韜網絡-W", "YITAO NETWORK-W", 118.90, 950),
    ("00941", "濯菁通信", "濯菁通信", "ZHUOJING TELECOM", 71.85, 900),
    ("00939", "筠骏银行", "筠駿銀行", "YUNJUN BANK", 5.12, 870),
    ("01398", "璇澈银行", "璇澈銀行", "XUANCHE BANK", 4.38, 870),
    ("03988", "炜璟银行", "煒璟銀行", "WEIJING BANK", 3.21, 860),
    ("01299", "湄韬保险", "湄韜保險", "MEITAO INSURANCE", 67.50, 900),
    ("02318", "琮晞保险", "琮晞保險", "CONGXI INSURANCE", 44.10, 910),
    ("00388", "篁湄交易结算", "篁湄交易結算", "HUANGMEI EXCHANGES & CLEARING", 268.40, 900),
    ("00001", "泠淞控股", "泠淞控股", "LINGSONG HOLDINGS", 40.25, 820),
    ("00002", "翕荻电力", "翕荻電力", "XIDI POWER", 62.80, 780),
    ("00003", "杉枫燃气", "杉楓燃氣", "SHANFENG GAS", 6.05, 760),
    ("00006", "镕蘩电力", "鎔蘩電力", "RONGFAN POWER", 45.60, 740),
    ("00011", "苓涟银行", "苓漣銀行", "LINGLIAN BANK", 92.35, 800),
    ("00012", "熠绮地产", "熠綺地產", "YIQI PROPERTIES", 22.70, 760),
    ("00016", "骁菁地产", "驍菁地產", "XIAOJING PROPERTIES", 80.15, 800),
    ("00027", "茗翊娱乐", "茗翊娛樂", "MINGYI ENTERTAINMENT", 36.90, 780),
    ("00066", "茗琛铁路", "茗琛鐵路", "MINGCHEN RAILWAY", 27.45, 760),
    ("00175", "樾骁汽车", "樾驍汽車", "YUEXIAO AUTO", 9.02, 850),
    ("00267", "蘩芮控股", "蘩芮控股", "FANRUI HOLDINGS", 7.96, 760),
    ("00386", "晞韬石油", "晞韜石油", "XITAO PETROLEUM", 4.05, 800),
    ("00857", "桦屹石油", "樺屹石油", "HUAYI PETROLEUM", 5.20, 820),
    ("00883", "蓁茗石油", "蓁茗石油", "ZHENMING PETROLEUM", 13.48, 830),
    ("00981", "蕙楠半导体", "蕙楠半導體", "HUINAN SEMICONDUCTOR", 16.30, 890),
    ("00992", "樟苇集团", "樟葦集團", "ZHANGWEI GROUP", 9.55, 840),
    ("01024", "棠锦科技-W", "棠錦科技-W", "TANGJIN TECHNOLOGY-W", 49.80, 880),
    ("01211", "潇萱汽车", "瀟萱汽車", "XIAOXUAN AUTO", 212.60, 900),
    ("02020", "翕玥体育", "翕玥體育", "XIYUE SPORTS", 78.30, 840),
    ("02269", "熠樟生物", "熠樟生物", "YIZHANG BIO", 14.12, 820),
    ("02382", "昶崧光学", "昶崧光學", "CHANGSONG OPTICAL", 45.75, 800),
    ("02628", "璟桦人寿", "璟樺人壽", "JINGHUA LIFE", 10.36, 830),
    ("09618", "泠芮集团-SW", "泠芮集團-SW", "LINGRUI GROUP-SW", 108.50, 880),
    ("09999", "沁钧网络-S", "沁鈞網絡-S", "QINJUN NETWORK-S", 140.20, 870),
    ("09888", "苓蔓集团-SW", "苓蔓集團-SW", "LINGMAN GROUP-SW", 86.45, 860),
    ("09868", "槿巍汽车-W", "槿巍汽車-W", "JINWEI AUTO-W", 42.60, 850),
    ("02015", "旻玥汽车-W", "旻玥汽車-W", "MINYUE AUTO-W", 96.80, 860),
    ("09961", "樾昶旅行-S", "樾昶旅行-S", "YUECHANG TRAVEL-S", 330.00, 820),
    ("01109", "沅旻置地", "沅旻置地", "YUANMIN LAND", 25.40, 780),
    ("00688", "璇渊地产", "璇淵地產", "XUANYUAN PROPERTIES", 13.62, 790),
    ("01928", "沁绮娱乐", "沁綺娛樂", "QINQI ENTERTAINMENT", 18.74, 770),
    ("00823", "昀琮房产基金", "昀琮房產基金", "YUNCONG REIT", 35.10, 780),
    ("00762", "崧镕通信", "崧鎔通信", "SONGRONG TELECOM", 5.48, 790),
    ("00728", "樟嵘通信", "樟嶸通信", "ZHANGRONG TELECOM", 4.12, 790),
    ("01088", "旻苇煤业", "旻葦煤業", "MINWEI COAL", 30.95, 800),
    ("02388", "泠纶银行", "泠綸銀行", "LINGLUN BANK", 21.30, 800),
    ("03968", "蕙缙银行", "蕙縉銀行", "HUIJIN BANK", 33.25, 820),
    ("01177", "岑蓁医药", "岑蓁醫藥", "CENZHEN PHARMA", 3.15, 760),
    ("02331", "旻潇体育", "旻瀟體育", "MINXIAO SPORTS", 19.06, 800),
    ("06862", "昀沁餐饮", "昀沁餐飲", "YUNQIN RESTAURANTS", 15.88, 790),
    ("09633", "昀渊饮品", "昀淵飲品", "YUNYUAN BEVERAGE", 40.35, 800),
    ("00288", "槿瑄食品", "槿瑄食品", "JINXUAN FOODS", 5.60, 740),
    ("00968", "潇蓁光能", "瀟蓁光能", "XIAOZHEN SOLAR", 3.62, 760),
    ("01876", "苒昀啤酒", "苒昀啤酒", "RANYUN BREWERY", 8.75, 750),
    ("06618", "泠芮健康", "泠芮健康", "LINGRUI HEALTH", 28.15, 790),
    ("00020", "绮枫智能-W", "綺楓智能-W", "QIFENG INTELLIGENT-W", 1.42, 800),
    ("02899", "璇蕙矿业", "璇蕙礦業", "XUANHUI MINING", 15.96, 820),
]
# Hong Kong rights issues (dataType 10000 with sub-type "RIGHTS").
HK_RIGHTS = [
    ("02978", "璇渊发展供股", "璇淵發展供股", "XUANYUAN DEV-R", 0.85, 300),
]
HK_ETFS = [
    ("02800", "沁岱恒指基金", "沁岱恆指基金", "QINDAI HSI TRACKER FUND", 18.02, 900),
    ("02828", "澧淞国企指数ETF", "澧淞國企指數ETF", "LISONG HSCEI ETF", 62.30, 820),
    ("03033", "筠篁恒生科技", "筠篁恆生科技", "YUNHUANG HS TECH", 3.98, 850),
    ("03067", "旻昶恒生科技", "旻昶恆生科技", "MINCHANG HS TECH", 10.52, 800),
    ("02823", "旻昶A50", "旻昶A50", "MINCHANG A50", 12.36, 800),
    ("03188", "澧淞沪深三百", "澧淞滬深三百", "LISONG CSI300", 38.40, 780),
    ("02840", "沁岱黄金", "沁岱黃金", "QINDAI GOLD TRUST", 1480.00, 760),
    ("07226", "筠篁两倍看多恒生科技", "筠篁兩倍看多恒生科技", "YUNHUANG HSTECH 2L", 4.61, 820),
    ("07552", "筠篁两倍看空恒生科技", "筠篁兩倍看空恒生科技", "YUNHUANG HSTECH 2S", 5.93, 800),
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
    ("BK1006", "10006", "公用事业", "公用事業", "UTILITIES"),
    ("BK1101", "10007", "新能源车", "新能源車", "NEW ENERGY VEHICLES"),
    ("BK1102", "10007", "人工智能", "人工智能", "ARTIFICIAL INTELLIGENCE"),
    ("BK1103", "10007", "芯片", "芯片", "CHIPS"),
    ("BK1104", "10007", "内房股", "內房股", "MAINLAND PROPERTIES"),
    ("BK1105", "10007", "博彩股", "博彩股", "GAMING"),
    ("BK1106", "10007", "创新药", "創新藥", "INNOVATIVE DRUGS"),
]
# Underlyings of the generated warrants and CBBC: code, short simplified, short traditional, English, price
HK_DERIVATIVE_UNDERLYINGS = [
    ("00700.HK", "晔棹", "曄棹", "YEZHAO", 368.20),
    ("09988.HK", "璇骁", "璇驍", "XUANXIAO", 82.45),
    ("03690.HK", "屹韬", "屹韜", "YITAO", 118.90),
    ("01810.HK", "旻翕", "旻翕", "MINXI", 17.56),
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
    # code, dataType, simplified, traditional, English, price (the contract months the exchange
    # lists are the back end's, day by day, from each main code)
    ("HSImain", "10009", "恒指期货主连", "恆指期貨主連", "HSI FUTURES MAIN", 17810.0),
    ("MHImain", "10009", "小型恒指主连", "小型恆指主連", "MINI HSI FUTURES MAIN", 17810.0),
    ("HHImain", "10009", "国企指数期货主连", "國企指數期貨主連", "HSCEI FUTURES MAIN", 6125.0),
    ("MCHmain", "10009", "小型国企指数期货主连", "小型國企指數期貨主連", "MINI HSCEI FUTURES MAIN", 6125.0),
    ("HTImain", "10009", "恒生科技指数期货主连", "恆生科技指數期貨主連", "HSTECH FUTURES MAIN", 3895.0),
    # The continuous current- and next-month contracts the status bar's marquee shows.
    ("999010.HK", "10009", "恒指当月期货", "恆指當月期貨", "HSI FUTURES CURRENT MONTH", 17812.0),
    ("999011.HK", "10009", "恒指下月期货", "恆指下月期貨", "HSI FUTURES NEXT MONTH", 17796.0),
    ("999050.HK", "10009", "国指当月期货", "國指當月期貨", "HSCEI FUTURES CURRENT MONTH", 6126.0),
    ("999051.HK", "10009", "国指下月期货", "國指下月期貨", "HSCEI FUTURES NEXT MONTH", 6121.0),
]

US_STOCKS = [
    # code, simplified, traditional, English, price, weight, sub-type
    ("AAPL", "卡德拉", "卡德拉", "CALDRA DEVICES INC", 189.70, 1000, ""),
    ("MSFT", "奥温", "奧溫", "ORWYN SOFTWARE CORP", 374.10, 980, ""),
    ("NVDA", "森温", "森溫", "ZENWYN SEMICONDUCTOR CORP", 488.90, 990, ""),
    ("TSLA", "德奥拉", "德奧拉", "DEVORA MOTORS INC", 238.45, 990, ""),
    ("AMZN", "科布里", "科布里", "CORBRIDGE COMMERCE INC", 147.00, 960, ""),
    ("GOOGL", "德温-A", "德溫-A", "DEVWYN NETWORKS INC-CL A", 134.20, 950, ""),
    ("GOOG", "德温-C", "德溫-C", "DEVWYN NETWORKS INC-CL C", 135.40, 900, ""),
    ("META", "塔昂", "塔昂", "TARION PLATFORMS INC", 334.90, 940, ""),
    ("BABA", "璇骁集团", "璇驍集團", "XUANXIAO GROUP HOLDING LTD", 74.50, 950, ""),
    ("JD", "泠芮", "泠芮", "LINGRUI COMMERCE INC", 27.30, 900, ""),
    ("PDD", "渊煦", "淵煦", "YUANXU HOLDINGS INC", 142.60, 930, ""),
    ("BIDU", "苓蔓", "苓蔓", "LINGMAN INC", 112.80, 900, ""),
    ("NIO", "琮筠汽车", "琮筠汽車", "CONGYUN INC", 7.85, 920, ""),
    ("XPEV", "槿巍汽车", "槿巍汽車", "JINWEI INC", 14.20, 880, ""),
    ("LI", "旻玥汽车", "旻玥汽車", "MINYUE INC", 35.60, 890, ""),
    ("NFLX", "科福德", "科福德", "CORFORD MEDIA INC", 465.70, 880, ""),
    ("AMD", "乔拉克", "喬拉克", "JORLARK MICRO DEVICES", 128.40, 930, ""),
    ("INTC", "凯蒙", "凱蒙", "KELMONT SILICON CORP", 46.20, 880, ""),
    ("QCOM", "达阿文", "達阿文", "DALAVEN WIRELESS INC", 134.70, 850, ""),
    ("AVGO", "乔蒙", "喬蒙", "JORMONT SYSTEMS INC", 980.30, 860, ""),
    # An invented holding company's A-class share, priced in thousands (a few tens of thousands of
    # shares a day): the widest US price the terminal shows.
    ("CLHA", "澄岚控股-A", "澄嵐控股-A", "CHENGLAN HOLDINGS INC-CL A", 4286.50, 780, ""),
    ("TSM", "凯奥拉半导体", "凱奧拉半導體", "KELORA FOUNDRY CO-SP ADR", 101.40, 900, ""),
    ("ORCL", "诺奎斯特", "諾奎斯特", "NORQUIST DATA CORP", 104.80, 820, ""),
    ("CRM", "佩奎斯特", "佩奎斯特", "PELQUIST CLOUD INC", 255.10, 800, ""),
    ("ADBE", "科奥拉", "科奧拉", "CORORA CREATIVE INC", 590.60, 800, ""),
    ("IBM", "玛斯泰", "瑪斯泰", "MARSTEAD COMPUTING CORP", 161.90, 780, ""),
    ("CSCO", "贝斯泰", "貝斯泰", "BELSTEAD NETWORK SYSTEMS INC", 49.80, 780, ""),
    ("JPM", "卡尼克银行", "卡尼克銀行", "CALNIX BANCORP & CO", 166.40, 840, ""),
    ("BAC", "乔安多银行", "喬安多銀行", "JORANDO BANK CORP", 32.10, 820, ""),
    ("WFC", "拉尼克银行", "拉尼克銀行", "RAVNIX FINANCIAL & CO", 47.20, 780, ""),
    ("GS", "塔文", "塔文", "TARVANE CAPITAL GROUP INC", 370.50, 800, ""),
    ("MS", "奥尼克", "奧尼克", "ORNIX PARTNERS INC", 89.60, 790, ""),
    ("V", "乌昂", "烏昂", "ULION PAYMENTS INC-CLASS A", 258.70, 800, ""),
    ("MA", "威米尔", "威米爾", "WELMERE CARD INC - A", 421.30, 790, ""),
    ("BRK.B", "达斯泰-B", "達斯泰-B", "DALSTEAD HOLDINGS INC-CL B", 358.20, 830, ""),
    ("KO", "拉蒙", "拉蒙", "RAVMONT BEVERAGE CO", 58.90, 800, ""),
    ("PEP", "德福德", "德福德", "DEVFORD DRINKS INC", 168.40, 780, ""),
    ("MCD", "霍阿文", "霍阿文", "HOLAVEN RESTAURANTS CORP", 292.10, 790, ""),
    ("SBUX", "乌尼克", "烏尼克", "ULNIX COFFEE CORP", 97.80, 790, ""),
    ("NKE", "达拉克", "達拉克", "DALLARK ATHLETIC INC -CL B", 112.30, 790, ""),
    ("DIS", "德德拉", "德德拉", "DEVDRA ENTERTAINMENT CO", 91.40, 800, ""),
    ("WMT", "诺蒙", "諾蒙", "NORMONT STORES INC", 155.20, 800, ""),
    ("COST", "乌顿", "烏頓", "ULTON WHOLESALE CORP", 640.50, 780, ""),
    ("HD", "芬文", "芬文", "FENVANE HOME SUPPLY INC", 345.60, 760, ""),
    ("PG", "科安多", "科安多", "CORANDO HOUSEHOLD CO", 150.10, 770, ""),
    ("JNJ", "威恩", "威恩", "WELURN HEALTH CO", 156.30, 780, ""),
    ("PFE", "佩阿文", "佩阿文", "PELAVEN PHARMACEUTICALS INC", 29.10, 800, ""),
    ("MRNA", "芬米尔", "芬米爾", "FENMERE THERAPEUTICS INC", 92.70, 760, ""),
    ("LLY", "玛米尔", "瑪米爾", "MARMERE LABORATORIES & CO", 590.20, 800, ""),
    ("UNH", "艾拉克", "艾拉克", "ALLARK CARE GROUP INC", 540.80, 780, ""),
    ("XOM", "塔恩", "塔恩", "TARURN PETROLEUM CORP", 101.30, 780, ""),
    ("CVX", "伊布里", "伊布里", "EVBRIDGE ENERGY CORP", 147.60, 760, ""),
    ("BA", "霍安多", "霍安多", "HOLANDO AEROSPACE CO", 256.40, 800, ""),
    ("CAT", "布恩", "布恩", "BREURN MACHINERY INC", 284.90, 760, ""),
    ("GE", "佩米尔电气", "佩米爾電氣", "PELMERE ELECTRIC CO", 125.30, 760, ""),
    ("F", "法奎斯特汽车", "法奎斯特汽車", "FALQUIST MOTOR CO", 11.40, 780, ""),
    ("GM", "哈拉克汽车", "哈拉克汽車", "HALLARK AUTOMOTIVE CO", 33.20, 770, ""),
    ("UBER", "威奎斯特", "威奎斯特", "WELQUIST MOBILITY INC", 59.80, 800, ""),
    ("ABNB", "万拉克", "萬拉克", "VANLARK STAYS INC-CLASS A", 138.60, 780, ""),
    ("PLTR", "哈尼克", "哈尼克", "HALNIX ANALYTICS INC-A", 19.40, 850, ""),
    ("BILI", "峤沅", "嶠沅", "QIAOYUAN INC-SPONSORED ADR", 11.90, 850, ""),
    ("TME", "晔棹音乐", "曄棹音樂", "YEZHAO MUSIC ENTERTAINM-ADR", 8.70, 800, ""),
    ("NTES", "沁钧", "沁鈞", "QINJUN INC-ADR", 93.50, 820, ""),
    ("TCOM", "樾昶", "樾昶", "YUECHANG GROUP LTD-ADR", 35.10, 800, ""),
    ("ZTO", "屹淞快递", "屹淞快遞", "YISONG EXPRESS CAYMAN INC-ADR", 21.40, 760, ""),
    ("YUMC", "骁昀餐饮", "驍昀餐飲", "XIAOYUN HOLDINGS INC", 42.30, 760, ""),
    # Two listings whose master sub-type is "20".
    ("RIVN", "艾阿文", "艾阿文", "ALAVEN AUTOMOTIVE INC-A", 20.10, 780, "20"),
    ("LCID", "艾昂", "艾昂", "ALION MOTORS GROUP INC", 4.60, 760, "20"),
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
    ("TCEHY", "晔棹控股(ADR)", "曄棹控股(ADR)", "YEZHAO HOLDINGS LTD-UNS ADR", 37.80, 700),
    ("NSRGY", "苇骏食品(ADR)", "葦駿食品(ADR)", "WEIJUN FOODS SA-SPONS ADR", 112.40, 600),
    ("SFTBY", "骏晔集团(ADR)", "駿曄集團(ADR)", "JUNYE GROUP CORP-UNSP ADR", 21.60, 600),
]
US_ETFS = [
    ("SPY", "标普500ETF-Aldergate", "標普500ETF-Aldergate", "ALDERGATE S&P 500 ETF TRUST", 456.40, 980),
    ("QQQ", "纳指100ETF-Corbel", "納指100ETF-Corbel", "CORBEL NASDAQ 100 TRUST", 396.30, 970),
    ("DIA", "道指ETF-Aldergate", "道指ETF-Aldergate", "ALDERGATE DOW INDUSTRIAL ETF", 362.10, 880),
    ("IWM", "小盘2000ETF-Wynstan", "小盤2000ETF-Wynstan", "WYNSTAN SMALL-CAP 2000 ETF", 190.20, 860),
    ("VOO", "标普500ETF-Tallis", "標普500ETF-Tallis", "TALLIS S&P 500 ETF", 419.70, 880),
    ("GLD", "黄金ETF-Aldergate", "黃金ETF-Aldergate", "ALDERGATE GOLD SHARES", 187.30, 860),
    ("SLV", "白银ETF-Wynstan", "白銀ETF-Wynstan", "WYNSTAN SILVER TRUST", 21.90, 800),
    ("TLT", "20年以上美债ETF-Wynstan", "20年以上美債ETF-Wynstan", "WYNSTAN 20+ YEAR TREASURY BD", 92.60, 840),
    ("KWEB", "中概互联网ETF-Tallis", "中概互聯網ETF-Tallis", "TALLIS CHINA INTERNET ETF", 26.80, 860),
    ("FXI", "中国大盘股ETF-Wynstan", "中國大盤股ETF-Wynstan", "WYNSTAN CHINA LARGE-CAP ETF", 24.10, 840),
    ("ARKK", "创新ETF-Corbel", "創新ETF-Corbel", "CORBEL INNOVATION ETF", 47.90, 820),
    ("SOXL", "三倍做多半导体ETF-Tallis", "三倍做多半導體ETF-Tallis", "TALLIS DAILY SEMICOND BULL 3X", 26.40, 860),
    ("TQQQ", "三倍做多纳指ETF-Corbel", "三倍做多納指ETF-Corbel", "CORBEL ULTRA NASDAQ 100 3X", 47.10, 880),
    ("SQQQ", "三倍做空纳指ETF-Corbel", "三倍做空納指ETF-Corbel", "CORBEL ULTRA SHORT NASDAQ 100 3X", 17.30, 860),
    ("XLF", "金融ETF-Aldergate", "金融ETF-Aldergate", "ALDERGATE FINANCIAL SECTOR ETF", 36.70, 800),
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
    ("BK2004", "20006", "生物科技", "生物科技", "BIOTECHNOLOGY"),
    ("BK2005", "20006", "汽车", "汽車", "AUTOMOBILES"),
    ("BK2006", "20006", "公用事业", "公用事業", "UTILITIES"),
    ("BK2101", "20007", "中概股", "中概股", "CHINA CONCEPT STOCKS"),
    ("BK2102", "20007", "电动车", "電動車", "ELECTRIC VEHICLES"),
    ("BK2103", "20007", "人工智能", "人工智能", "ARTIFICIAL INTELLIGENCE"),
    ("BK2104", "20007", "电商", "電商", "E-COMMERCE"),
    ("BK2105", "20007", "机器人", "機器人", "ROBOTICS"),
    ("BK2106", "20007", "锂电池", "鋰電池", "LITHIUM BATTERIES"),
]
# Option chains generated for these underlyings: code, price, strike step
US_OPTION_UNDERLYINGS = [("AAPL", 189.70, 5), ("TSLA", 238.45, 10), ("NVDA", 488.90, 10), ("SPY", 456.40, 5)]
US_OPTION_EXPIRIES = ["260116", "260320", "270115"]
# Index and volatility options (dataTypes 20010 and 20011).
US_INDEX_OPTIONS = [
    ("SPXW260116C4600000", "20010", "SPXW_260116_4600.00C", 120.50),
    ("SPXW260116P4600000", "20010", "SPXW_260116_4600.00P", 98.30),
    ("VIX260121C15000", "20011", "VIX_260121_15.00C", 1.45),
    ("VIX260121P15000", "20011", "VIX_260121_15.00P", 2.60),
]
# Contract size of each futures instrument: the money one point of its quoted price is worth
# (units of the underlying per contract where the price is quoted per unit; corn and soybeans,
# quoted in cents a bushel, and the 10-year note, quoted in points of par, give 50 and 1,000 US
# dollars a point). A contract's instrument is its code without "main" or its four-digit month.
FUTURES_CONTRACT_SIZES = {
    "HSI": 50, "MHI": 10, "HHI": 50, "HTI": 50, "MCH": 10,
    "ES": 50, "NQ": 20, "YM": 5, "CL": 1000, "NG": 10000, "GC": 100, "SI": 5000, "HG": 25000,
    "ZC": 50, "ZS": 50, "ZN": 1000, "6E": 125000,
    "CN": 1, "NK": 500, "IN": 2, "TWN": 100, "SGP": 100, "FEF": 100,
}
US_FUTURES = [
    ("ESmain", "21033", "标普500指数期货主连", "標普500指數期貨主連", "E-MINI S&P 500 MAIN", 4610.25),
    ("NQmain", "21031", "纳指100期货主连", "納指100期貨主連", "E-MINI NASDAQ 100 MAIN", 15930.50),
    ("YMmain", "21029", "道指期货主连", "道指期貨主連", "E-MINI DOW MAIN", 36260.0),
    ("CLmain", "21001", "原油期货主连", "原油期貨主連", "CRUDE OIL MAIN", 72.45),
    ("NGmain", "21000", "天然气期货主连", "天然氣期貨主連", "NATURAL GAS MAIN", 2.61),
    ("GCmain", "21012", "黄金期货主连", "黃金期貨主連", "GOLD MAIN", 2035.40),
    ("SImain", "21013", "白银期货主连", "白銀期貨主連", "SILVER MAIN", 24.18),
    ("HGmain", "21014", "铜期货主连", "銅期貨主連", "COPPER MAIN", 3.86),
    ("ZCmain", "21006", "玉米期货主连", "玉米期貨主連", "CORN MAIN", 480.25),
    ("ZSmain", "21007", "大豆期货主连", "大豆期貨主連", "SOYBEAN MAIN", 1312.50),
    ("ZNmain", "21057", "10年期美债期货主连", "10年期美債期貨主連", "10-YEAR T-NOTE MAIN", 110.20),
    ("6Emain", "21028", "欧元期货主连", "歐元期貨主連", "EURO FX MAIN", 1.0915),
]

# A-shares: code (with suffix), simplified, traditional, English, price, weight, board type
# Board types: 101 Shanghai main board, 102 Shenzhen main board, 301 STAR market, 303 ChiNext.
A_STOCKS = [
    ("600519.SH", "琛昶酒业", "琛昶酒業", "CHENCHANG LIQUOR", 1688.00, 1000, 101),
    ("601318.SH", "琮晞保险", "琮晞保險", "CONGXI INSURANCE", 41.20, 950, 101),
    ("600036.SH", "蕙缙银行", "蕙縉銀行", "HUIJIN BANK", 28.40, 930, 101),
    ("601398.SH", "璇澈银行", "璇澈銀行", "XUANCHE BANK", 4.92, 900, 101),
    ("600900.SH", "翕屹电力", "翕屹電力", "XIYI POWER", 23.10, 880, 101),
    ("601012.SH", "涟筠光能", "漣筠光能", "LIANYUN SOLAR", 21.35, 880, 101),
    ("600276.SH", "璇潇医药", "璇瀟醫藥", "XUANXIAO PHARMA", 46.80, 880, 101),
    ("600030.SH", "蘩芮证券", "蘩芮證券", "FANRUI SECURITIES", 20.75, 900, 101),
    ("601899.SH", "璇蕙矿业", "璇蕙礦業", "XUANHUI MINING", 12.86, 890, 101),
    ("600887.SH", "琅濯乳业", "琅濯乳業", "LANGZHUO DAIRY", 26.90, 860, 101),
    ("601166.SH", "蘩篁银行", "蘩篁銀行", "FANHUANG BANK", 15.60, 850, 101),
    ("600028.SH", "晞韬石油", "晞韜石油", "XITAO PETROLEUM", 5.92, 860, 101),
    ("601857.SH", "桦屹石油", "樺屹石油", "HUAYI PETROLEUM", 7.36, 860, 101),
    ("600050.SH", "崧镕通信", "崧鎔通信", "SONGRONG TELECOM", 4.51, 840, 101),
    ("601888.SH", "濯屹免税", "濯屹免稅", "ZHUOYI DUTY FREE", 78.40, 850, 101),
    ("600309.SH", "樾沅化学", "樾沅化學", "YUEYUAN CHEMICAL", 78.95, 840, 101),
    ("601288.SH", "湄琮银行", "湄琮銀行", "MEICONG BANK", 3.86, 850, 101),
    ("600000.SH", "蓁岑银行", "蓁岑銀行", "ZHENCEN BANK", 6.78, 840, 101),
    ("601728.SH", "樟嵘通信", "樟嶸通信", "ZHANGRONG TELECOM", 5.64, 840, 101),
    ("600809.SH", "蔓纶酒业", "蔓綸酒業", "MANLUN LIQUOR", 212.50, 850, 101),
    ("688981.SH", "蕙楠半导体", "蕙楠半導體", "HUINAN SEMICONDUCTOR", 52.30, 920, 301),
    ("688111.SH", "荻杉软件", "荻杉軟件", "DISHAN SOFTWARE", 298.60, 860, 301),
    ("688041.SH", "澧沅半导体", "澧沅半導體", "LIYUAN SEMICONDUCTOR", 62.40, 850, 301),
    ("688256.SH", "沅琅智能", "沅琅智能", "YUANLANG INTELLIGENT", 148.20, 880, 301),
    ("688012.SH", "琅韬半导体", "琅韜半導體", "LANGTAO SEMICONDUCTOR", 145.70, 840, 301),
    ("688599.SH", "玥峤光能", "玥嶠光能", "YUEQIAO SOLAR", 27.80, 830, 301),
    ("688036.SH", "翊苓控股", "翊苓控股", "YILING HOLDINGS", 136.50, 830, 301),
    ("688008.SH", "韬泠科技", "韜泠科技", "TAOLING TECHNOLOGY", 56.90, 820, 301),
    ("000001.SZ", "琮晞银行", "琮晞銀行", "CONGXI BANK", 9.35, 930, 102),
    ("000002.SZ", "芮纶地产A", "芮綸地產A", "RUILUN PROPERTIES A", 9.86, 900, 102),
    ("000333.SZ", "屹汐集团", "屹汐集團", "YIXI GROUP", 54.20, 900, 102),
    ("000651.SZ", "晞渊电器", "晞淵電器", "XIYUAN APPLIANCES", 31.45, 890, 102),
    ("000858.SZ", "蓁珂酒业", "蓁珂酒業", "ZHENKE LIQUOR", 138.60, 920, 102),
    ("002594.SZ", "潇萱汽车", "瀟萱汽車", "XIAOXUAN AUTO", 198.30, 940, 102),
    ("002415.SZ", "湄缙电子", "湄縉電子", "MEIJIN ELECTRONICS", 31.80, 880, 102),
    ("000725.SZ", "璟嵘科技A", "璟嶸科技A", "JINGRONG TECHNOLOGY A", 3.96, 880, 102),
    ("002475.SZ", "琮槿电子", "琮槿電子", "CONGJIN ELECTRONICS", 29.40, 870, 102),
    ("000568.SZ", "沁濯酒业", "沁濯酒業", "QINZHUO LIQUOR", 176.20, 870, 102),
    ("002714.SZ", "樟旻食品", "樟旻食品", "ZHANGMIN FOODS", 39.60, 850, 102),
    ("000063.SZ", "鹭昶通信", "鷺昶通信", "LUCHANG TELECOM", 26.75, 870, 102),
    ("002230.SZ", "锦杉智能", "錦杉智能", "JINSHAN INTELLIGENT", 45.10, 880, 102),
    ("000100.SZ", "楠潇科技", "楠瀟科技", "NANXIAO TECHNOLOGY", 4.12, 840, 102),
    ("300750.SZ", "嵘珩新能源", "嶸珩新能源", "RONGHENG NEW ENERGY", 162.50, 980, 303),
    ("300059.SZ", "珩嵘金融", "珩嶸金融", "HENGRONG FINANCIAL", 13.20, 920, 303),
    ("300760.SZ", "骏绮医疗", "駿綺醫療", "JUNQI MEDICAL", 285.40, 880, 303),
    ("300015.SZ", "琮岱眼科", "琮岱眼科", "CONGDAI EYE HOSPITAL", 15.90, 850, 303),
    ("300124.SZ", "璟绮科技", "璟綺科技", "JINGQI TECHNOLOGY", 60.70, 850, 303),
    ("300274.SZ", "菁炜电力", "菁煒電力", "JINGWEI POWER", 88.30, 860, 303),
    ("300122.SZ", "锦樾生物", "錦樾生物", "JINYUE BIO", 48.60, 830, 303),
    ("300014.SZ", "韬沅新能源", "韜沅新能源", "TAOYUAN NEW ENERGY", 42.50, 830, 303),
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
    ("159919.SZ", "沪深300ETF沁岱", "滬深300ETF沁岱", "QINDAI CSI 300 ETF", 3.620, 820),
]
A_BOARDS = [
    ("BK3001", "30006", "银行", "銀行", "BANKS"),
    ("BK3002", "30006", "白酒", "白酒", "LIQUOR"),
    ("BK3003", "30006", "半导体", "半導體", "SEMICONDUCTORS"),
    ("BK3004", "30006", "证券", "證券", "SECURITIES"),
    ("BK3005", "30006", "医药", "醫藥", "PHARMACEUTICALS"),
    ("BK3006", "30006", "汽车", "汽車", "AUTOMOBILES"),
    ("BK3101", "30007", "人工智能", "人工智能", "ARTIFICIAL INTELLIGENCE"),
    ("BK3102", "30007", "新能源车", "新能源車", "NEW ENERGY VEHICLES"),
    ("BK3103", "30007", "光伏", "光伏", "PHOTOVOLTAICS"),
    ("BK3104", "30007", "储能", "儲能", "ENERGY STORAGE"),
    ("BK3105", "30007", "机器人", "機器人", "ROBOTICS"),
    ("BK3106", "30007", "创新药", "創新藥", "INNOVATIVE DRUGS"),
]

SG_FUTURES = [
    # as HK_FUTURES
    ("CNmain", "40001", "富时中国A50指数期货主连", "富時中國A50指數期貨主連", "FTSE CHINA A50 MAIN", 12110.0),
    ("NKmain", "40003", "日经225指数期货主连", "日經225指數期貨主連", "NIKKEI 225 MAIN", 33420.0),
    ("INmain", "40004", "印度Nifty指数期货主连", "印度Nifty指數期貨主連", "NIFTY 50 MAIN", 21350.0),
    ("TWNmain", "40005", "台湾指数期货主连", "台灣指數期貨主連", "TAIWAN INDEX MAIN", 1720.0),
    ("SGPmain", "40006", "新加坡指数期货主连", "新加坡指數期貨主連", "MSCI SINGAPORE MAIN", 300.5),
    ("FEFmain", "40007", "铁矿石期货主连", "鐵礦石期貨主連", "IRON ORE MAIN", 136.8),
]

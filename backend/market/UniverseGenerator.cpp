/*
 * Builds the invented part of a simulated market: starting from a base list of securities it makes
 * shares, funds, warrants and industry boards, then widens the indices to take in the new shares.
 * One Builder carries the random stream, the used codes and names, and the finished rows through
 * the per-market functions, which run in a fixed sequence, so an added, dropped or moved draw can
 * change the rows after it. Each maker first reserves a code and, as a rule, a name, appends the
 * row, and then fills in its trading figures. growToFullUniverse drives it all: it generates the
 * rows, adds them to the market on one thread while widenIndices reweighs a copy on another, and
 * writes the changed indices back after both are done.
 */
#include "backend/market/UniverseGenerator.h"
#include "backend/market/SplitMix64.h"

#include "backend/FixedHash.h"
#include "backend/ThreadBeside.h"

#include "backend/market/LiveMarket.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>
#include <thread>
#include <vector>

namespace backend {

// Kept apart from the other sources of the back end (they may share a translation unit).
namespace universegen {

// Readings of the characters of the universe's names (the checked-in firms' and the generated
// ones'), with the reading these names call for (银行 hang, 长江 chang, 乐 le ...).
const char* const kReadings[] = {
    "七qi 万wan 三san 上shang 下xia 业ye 东dong 两liang 中zhong 丰feng 丹dan 主zhu 义yi 乐le 九jiu 书shu 事shi 互hu 五wu 亚ya "
    "交jiao 产chan 京jing 人ren 亿yi 代dai 以yi 件jian 份fen 企qi 伊yi 伏fu 优you 伟wei 传chuan 伯bo 体ti 佛fo 供gong 保bao "
    "信xin 倍bei 债zhai 做zuo 健jian 储chu 元yuan 光guang 克ke 免mian 八ba 公gong 六liu 兰lan 兴xing 内nei 农nong 创chuang "
    "利li 制zhi 券quan 力li 办ban 加jia 动dong 劳lao 勒le 化hua 医yi 十shi 半ban 华hua 南nan 博bo 卡ka 印yin 原yuan 友you 发fa "
    "口kou 可ke 台tai 司si 合he 吉ji 和he 哔bi 哩li 商shang 器qi 四si 团tuan 国guo 地di 坡po 型xing 埃ai 城cheng 基ji 士shi "
    "夏xia 外wai 多duo 大da 天tian 太tai 夫fu 奈nai 奥ao 好hao 威wei 娱yu 孚fu 学xue 宁ning 宇yu 安an 宝bao 实shi 家jia 密mi "
    "富fu 寒han 导dao 寿shou 小xiao 尔er 尼ni 展zhan 山shan 川chuan 州zhou 巢chao 工gong 巴ba 市shi 希xi 帕pa 平ping 年nian "
    "底di 度du 康kang 建jian 强qiang 当dang 彩cai 彼bi 得de 微wei 德de 快kuai 思si 恐kong 恒heng 息xi 想xiang 慌huang "
    "成cheng 房fang 所suo 手shou 技ji 拉la 招zhao 拼pin 指zhi 捞lao 控kong 提ti 携xie 摩mo 数shu 文wen 斯si 新xin 方fang 日ri "
    "时shi 明ming 易yi 星xing 普pu 智zhi 月yue 有you 期qi 术shu 机ji 李li 来lai 板ban 果guo 标biao 根gen 格ge 森sen 概gai 欧ou "
    "歌ge 步bu 武wu 比bi 气qi 汇hui 江jiang 汤tang 汽qi 汾fen 沃wo 沙sha 沪hu 河he 油you 沽gu 泉quan 法fa 波bo 泸lu 洁jie "
    "洋yang 洲zhou 浦pu 海hai 润run 液ye 深shen 港gang 湾wan 源yuan 澜lan 然ran 煤mei 熊xiong 爱ai 片pian 牛niu 牧mu 物wu "
    "特te 玉yu 玛ma 理li 琼qiong 瑞rui 生sheng 用yong 甲jia 电dian 界jie 疗liao 白bai 百bai 的di 盈ying 盘pan 盛sheng 看kan "
    "眼yan 石shi 矿kuang 硕shuo 礼li 神shen 福fu 科ke 积ji 移yi 程cheng 空kong 窖jiao 立li 筑zhu 筹chou 米mi 粮liang 精jing "
    "素su 紫zi 红hong 纪ji 纬wei 纳na 经jing 维wei 综zong 绿lv 网wang 罗luo 置zhi 美mei 老lao 耐nai 联lian 股gu 育yu 胜sheng "
    "能neng 脸lian 腾teng 舜shun 芯xin 英ying 苹ping 茅mao 药yao 莫mo 萨sa 蔚wei 融rong 行hang 西xi 视shi 讯xun 设she "
    "证zheng 谷gu 豆dou 财cai 货huo 购gou 贵gui 费fei 资zi 赛sai 起qi 超chao 路lu 踏ta 车che 软ruan 辉hui 达da 迈mai 迎ying "
    "连lian 迪di 逊xun 递di 通tong 道dao 邦bang 酒jiu 里li 金jin 铁tie 铜tong 银yin 锂li 长chang 阳yang 阿a 际ji 限xian "
    "险xian 隆long 雀que 集ji 雪xue 音yin 领ling 飞fei 香xiang 马ma 骨gu 高gao 鸿hong 鹏peng 麦mai 黄huang 龙long 澄cheng "
    "岚lan 栖qi 梧wu 峦luan 溪xi 汀ting 砚yan 池chi 岫xiu 云yun 北bei 辰chen 启qi 舟zhou 帆fan 远yuan 航hang 本ben 材cai "
    "料liao 造zao 据ju 服fu 务wu 伙huo 晨chen 曦xi 青qing 松song 竹zhu 柏bai 湾wan 屿yu 霁ji 岩yan 桐tong 榕rong 渚zhu 泓hong "
    "澜lan 芷zhi 蘅heng 璞pu 琨kun 翎ling 乌wu 乔qiao 乳ru 佩pei 凯kai 品pin 哈ha 啤pi 塔ta 奎kui 子zi 屹yi 岑cen 岱dai 峤qiao "
    "崧song 嵘rong 巍wei 布bu 恩en 旅lv 旻min 昀yun 昂ang 昶chang 晔ye 晞xi 杉shan 枫feng 桦hua 棠tang 棹zhao 楠nan 槿jin "
    "樟zhang 樾yue 汐xi 沁qin 沅yuan 泠ling 泰tai 涟lian 淞song 渊yuan 温wen 湄mei 潇xiao 澈che 澧li 濯zhuo 炜wei 煦xu 熠yi "
    "燃ran 玥yue 珂ke 珩heng 琅lang 琛chen 琮cong 瑄xuan 璇xuan 璟jing 税shui 筠yun 算suan 篁huang 纶lun 结jie 络luo 绮qi "
    "缙jin 翊yi 翕xi 艾ai 芬fen 芮rui 苇wei 苒ran 苓ling 茗ming 荻di 菁jing 萱xuan 蒙meng 蓁zhen 蔓man 蕙hui 蘩fan 诺nuo "
    "贝bei 钧jun 锦jin 镕rong 霍huo 韬tao 顿dun 食shi 餐can 饮yin 骁xiao 骏jun 鹭lu "
    // Characters of the generated names only.
    "一yi 二er 头tou 扎zha 赫he 付fu 仪yi 价jia 值zhi 全quan 具ju 养yang 军jun 出chu 刷shua 包bao 区qu 叶ye 告gao 咖ka 售shou 土tu "
    "场chang 域yu 境jing 媒mei 字zi 宠chong 容rong 屏ping 岸an 币bi 帽mao 幕mu 广guang 店dian 影ying "
    "戏xi 托tuo 护hu 支zhi 收shou 教jiao 显xian 械xie 殖zhi 水shui 泥ni 流liu 消xiao 清qing 游you 漫man "
    "照zhao 版ban 环huan 玻bo 珠zhu 璃li 益yi 短duan 示shi 离li 租zu 稀xi 纸zhi 纺fang 线xian 织zhi 色se "
    "茶cha 蓝lan 表biao 装zhuang 计ji 赁lin 跨kua 运yun 量liang 钢gang 零ling 鞋xie 题ti 风feng 饮yin 餐can "
    "乳ru 材cai 料liao 器qi 燃ran 务wu 纳na 莱lai 洛luo 昆kun 索suo 雷lei 维wei 顿dun 姆mu 埃ai 沃wo 加jia "
    "诺nuo 奎kui 凯kai 乔qiao 贝bei 芬fen 艾ai 布bu 哈ha 法fa 塔ta 玛ma 佩pei 乌wu 霍huo 温wen 昂ang 蒙meng "
    "莫mo 基ji 多duo 帕pa 萨sa 泰tai 恩en 福fu 德de 阿a 尼ni 克ke 里li 斯si 特te 米mi 拉la 沙sha 瓦wa 杰jie "
    "罗luo 伦lun 弗fu 格ge 韦wei 汉han 兹zi 普pu 梅mei 丹dan 林lin 琳lin 迪di 瑞rui 科ke "
    // Characters of the added industry boards' names.
    "必bi 需xu 性xing 备bei 饮yin 料liao 互hu 联lian 算suan 房fang 非fei "
    // Characters of the funds' strategies.
    "等deng 权quan 低di 选xuan 增zeng 质zhi 稳wen 均jun 衡heng ",
};

const QHash<QChar, QString>& readings()
{
    // Built at the first call and kept; a second thread arriving meanwhile waits for it, as the
    // language promises for a static local. Keys are single QChars, so a character outside the
    // basic plane could not be looked up.
    static const QHash<QChar, QString> table = [] {
        QHash<QChar, QString> t;
        // An entry is one character followed by its reading: 七qi gives the key 七 and the value QI.
        // The first entry for a character wins and later ones, such as the second 湾, are passed
        // over, so a different reading has to replace the earlier entry rather than be added at
        // the end.
        for (const char* chunk : kReadings)
            for (const QString& entry : QString::fromUtf8(chunk).split(u' ', Qt::SkipEmptyParts))
                if (entry.size() >= 2 && !t.contains(entry.at(0)))
                    t.insert(entry.at(0), entry.mid(1).toUpper());
        return t;
    }();
    return table;
}

// A splitmix64 stream: the same numbers on every machine and library.
struct Rng {
    // The whole position of the stream. A copied Rng would replay the same numbers, which is why
    // the makers hold Builder's by reference.
    quint64 state;
    explicit Rng(quint64 seed) : state(seed) {}
    quint64 next()
    {
        return splitMix64(state);
    }
    double uniform() { return unitOfBits(next()); }
    // Standard normal by the Box-Muller formula, of which just the cosine half is used. A call
    // takes two draws, in separate statements, so their order is fixed; keeping the second result
    // for later would shift what follows in the stream.
    double normal()
    {
        // A uniform of 0 would make the logarithm infinite. The floor limits the result to about
        // 37 in size, since the root of -2 ln(1e-300) is 37.2.
        const double u = std::max(uniform(), 1e-300);
        return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * uniform());
    }
    // Gives 0 to n - 1. For n of 0 or less it gives 0 and uses no draw. The remainder leans
    // towards low values by far too little to show at the sizes used here.
    int below(int n) { return n <= 0 ? 0 : int(next() % quint64(n)); }
    // The vector must not be empty: below(0) gives 0, and element 0 would then lie past the end.
    template <typename T>
    const T& pick(const std::vector<T>& v) { return v[size_t(below(int(v.size())))]; }
    // Fisher-Yates from the back, taking one draw fewer than there are elements. Written out
    // because std::shuffle leaves the resulting order to each library. The number of draws depends
    // on the length, so a longer vector moves the stream for whatever comes after.
    template <typename T>
    void shuffle(std::vector<T>& v)
    {
        for (size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[size_t(below(int(i)))]);
    }
};

// An industry word in simplified, traditional and English form. The chance of a word is its share
// over the sum of the shares: these add up to 150 below, so 科技 with 10 comes up once in fifteen
// firms. A new entry thins out the others and changes which word a given draw hits.
struct Word {
    const char* cn;
    const char* tw;
    const char* en;
    int share; // how often firms carry it
};

// Given names of the Chinese firms: two of these characters (simplified, traditional).
const char* const kNameChars[][2] = {
    {"岑", "岑"}, {"昶", "昶"}, {"澈", "澈"}, {"琛", "琛"}, {"琮", "琮"}, {"岱", "岱"}, {"荻", "荻"}, {"蘩", "蘩"},
    {"枫", "楓"}, {"珩", "珩"}, {"桦", "樺"}, {"篁", "篁"}, {"蕙", "蕙"}, {"锦", "錦"}, {"槿", "槿"}, {"缙", "縉"},
    {"菁", "菁"}, {"璟", "璟"}, {"骏", "駿"}, {"钧", "鈞"}, {"珂", "珂"}, {"琅", "琅"}, {"澧", "澧"}, {"涟", "漣"},
    {"泠", "泠"}, {"苓", "苓"}, {"鹭", "鷺"}, {"纶", "綸"}, {"蔓", "蔓"}, {"湄", "湄"}, {"旻", "旻"}, {"茗", "茗"},
    {"楠", "楠"}, {"绮", "綺"}, {"峤", "嶠"}, {"沁", "沁"}, {"苒", "苒"}, {"镕", "鎔"}, {"嵘", "嶸"}, {"芮", "芮"},
    {"杉", "杉"}, {"淞", "淞"}, {"崧", "崧"}, {"棠", "棠"}, {"韬", "韜"}, {"炜", "煒"}, {"苇", "葦"}, {"巍", "巍"},
    {"翕", "翕"}, {"晞", "晞"}, {"汐", "汐"}, {"骁", "驍"}, {"潇", "瀟"}, {"璇", "璇"}, {"萱", "萱"}, {"瑄", "瑄"},
    {"晔", "曄"}, {"屹", "屹"}, {"熠", "熠"}, {"翊", "翊"}, {"沅", "沅"}, {"渊", "淵"}, {"樾", "樾"}, {"玥", "玥"},
    {"筠", "筠"}, {"昀", "昀"}, {"樟", "樟"}, {"棹", "棹"}, {"蓁", "蓁"}, {"濯", "濯"},
};

// What a Chinese firm's name says it does; the industry boards place firms by these words.
const std::vector<Word>& chineseIndustries()
{
    // Order matters as well as share, because chineseName walks the list from the front. Each
    // character used here needs an entry in kReadings, or spellName leaves it out of the firm's
    // spelling. widenIndices picks technology firms by several of these same words, so renaming
    // one also changes index membership.
    static const std::vector<Word> words{
        {"科技", "科技", "TECHNOLOGY", 10}, {"网络", "網絡", "NETWORK", 4}, {"通信", "通信", "TELECOM", 3},
        {"数据", "數據", "DATA", 3}, {"智能", "智能", "INTELLIGENT", 5}, {"半导体", "半導體", "SEMICONDUCTOR", 3},
        {"软件", "軟件", "SOFTWARE", 4}, {"电子", "電子", "ELECTRONICS", 6}, {"光学", "光學", "OPTICAL", 2},
        {"银行", "銀行", "BANK", 2}, {"保险", "保險", "INSURANCE", 1}, {"证券", "證券", "SECURITIES", 2},
        {"金融", "金融", "FINANCIAL", 3}, {"地产", "地產", "PROPERTIES", 5}, {"置地", "置地", "LAND", 2},
        {"置业", "置業", "REAL ESTATE", 2}, {"医药", "醫藥", "PHARMA", 5}, {"医疗", "醫療", "MEDICAL", 4},
        {"生物", "生物", "BIO", 4}, {"健康", "健康", "HEALTH", 2}, {"石油", "石油", "PETROLEUM", 1},
        {"煤业", "煤業", "COAL", 1}, {"光能", "光能", "SOLAR", 2}, {"矿业", "礦業", "MINING", 2},
        {"新能源", "新能源", "NEW ENERGY", 3}, {"电力", "電力", "POWER", 2}, {"燃气", "燃氣", "GAS", 1},
        {"水务", "水務", "WATER", 1}, {"控股", "控股", "HOLDINGS", 10}, {"集团", "集團", "GROUP", 9},
        {"汽车", "汽車", "AUTO", 2}, {"酒业", "酒業", "LIQUOR", 1}, {"食品", "食品", "FOODS", 3},
        {"乳业", "乳業", "DAIRY", 1}, {"餐饮", "餐飲", "RESTAURANTS", 2}, {"物流", "物流", "LOGISTICS", 2},
        {"化学", "化學", "CHEMICAL", 3}, {"建设", "建設", "CONSTRUCTION", 3}, {"材料", "材料", "MATERIALS", 3},
        {"纺织", "紡織", "TEXTILES", 2}, {"娱乐", "娛樂", "ENTERTAINMENT", 2}, {"教育", "教育", "EDUCATION", 2},
        {"机械", "機械", "MACHINERY", 4}, {"电器", "電器", "APPLIANCES", 2}, {"环保", "環保", "ENVIRONMENTAL", 2},
        {"航运", "航運", "SHIPPING", 1}, {"钢铁", "鋼鐵", "STEEL", 1}, {"传媒", "傳媒", "MEDIA", 2},
        {"零售", "零售", "RETAIL", 2}, {"珠宝", "珠寶", "JEWELLERY", 1}, {"纸业", "紙業", "PAPER", 1},
        {"精密", "精密", "PRECISION", 2}, {"仪表", "儀表", "INSTRUMENTS", 1}, {"服装", "服裝", "APPAREL", 1},
    };
    return words;
}

// Syllables of the foreign firms' names and how their Chinese names render them.
const char* const kUsHeads[][3] = {
    {"CAL", "卡", "卡"}, {"DEV", "德", "德"}, {"ORW", "奥", "奧"}, {"ZEN", "森", "森"}, {"COR", "科", "科"},
    {"TAR", "塔", "塔"}, {"JOR", "乔", "喬"}, {"KEL", "凯", "凱"}, {"DAL", "达", "達"}, {"NOR", "诺", "諾"},
    {"PEL", "佩", "佩"}, {"MAR", "玛", "瑪"}, {"BEL", "贝", "貝"}, {"RAV", "拉", "拉"}, {"UL", "乌", "烏"},
    {"WEL", "威", "威"}, {"HOL", "霍", "霍"}, {"FEN", "芬", "芬"}, {"EV", "伊", "伊"}, {"BRE", "布", "布"},
    {"FAL", "法", "法"}, {"HAL", "哈", "哈"}, {"VAN", "万", "萬"}, {"AL", "艾", "艾"}, {"SOL", "索", "索"},
    {"KIR", "基", "基"}, {"MOR", "莫", "莫"}, {"TEL", "泰", "泰"}, {"GAR", "加", "加"}, {"LOR", "洛", "洛"},
    {"QUIN", "昆", "昆"}, {"SAV", "萨", "薩"}, {"DOR", "多", "多"}, {"PAX", "帕", "帕"}, {"REN", "雷", "雷"},
    {"VEL", "维", "維"}, {"NAV", "纳", "納"}, {"LEX", "莱", "萊"}, {"WAR", "瓦", "瓦"}, {"GER", "杰", "傑"},
    {"ROL", "罗", "羅"}, {"FRAN", "弗兰", "弗蘭"}, {"HAN", "汉", "漢"}, {"MEL", "梅", "梅"}, {"LIN", "林", "林"},
};
// Head and tail are joined without a gap: CAL and DRA give CALDRA and 卡德拉. The 45 heads and 28
// tails make 1,260 pairs, fewer than the firms usShares can be asked for, so a stem comes back
// under other industries.
const char* const kUsTails[][3] = {
    {"DRA", "德拉", "德拉"}, {"WYN", "温", "溫"}, {"VORA", "沃拉", "沃拉"}, {"BRIDGE", "布里", "布里"},
    {"ION", "昂", "昂"}, {"LARK", "拉克", "拉克"}, {"MONT", "蒙", "蒙"}, {"AVEN", "阿文", "阿文"},
    {"QUIST", "奎斯特", "奎斯特"}, {"STEAD", "斯泰", "斯泰"}, {"NIX", "尼克", "尼克"}, {"ANDO", "安多", "安多"},
    {"URN", "恩", "恩"}, {"MERE", "米尔", "米爾"}, {"FORD", "福德", "福德"}, {"TON", "顿", "頓"},
    {"SON", "森", "森"}, {"RIS", "里斯", "里斯"}, {"TEK", "泰克", "泰克"}, {"GEN", "根", "根"},
    {"VIA", "维亚", "維亞"}, {"ERA", "埃拉", "埃拉"}, {"OMIX", "奥米克", "奧米克"}, {"DRIX", "德里克", "德里克"},
    {"WELL", "韦尔", "韋爾"}, {"HURST", "赫斯特", "赫斯特"}, {"LINE", "莱恩", "萊恩"}, {"ZA", "扎", "扎"},
};

// The English ending is part of the name in each case, while an empty Chinese form adds nothing.
// CALDRA DEVICES INC and CALDRA LABS INC would both be 卡德拉 in Chinese, so takeName lets through
// just the first of them.
struct UsIndustry {
    const char* en;
    const char* cn; // added to the Chinese name (empty: the name alone)
    const char* tw;
    int share;
    // Raises the firm's volatility by 0.1 in usShares.
    bool growth;
};
const std::vector<UsIndustry>& usIndustries()
{
    // The shares add up to 107, so THERAPEUTICS INC with 9 ends about one name in twelve. usShares
    // computes the sum from the list, so an entry can be added without touching a total, though
    // the firms of a seed then come out differently.
    static const std::vector<UsIndustry> words{
        {"DEVICES INC", "", "", 4, false},         {"SOFTWARE INC", "软件", "軟件", 8, true},
        {"SEMICONDUCTOR CORP", "半导体", "半導體", 4, true}, {"THERAPEUTICS INC", "医疗", "醫療", 9, true},
        {"BIOSCIENCES INC", "生物", "生物", 7, true}, {"BANCORP", "银行", "銀行", 6, false},
        {"FINANCIAL CORP", "金融", "金融", 4, false}, {"ENERGY CORP", "能源", "能源", 4, false},
        {"RESOURCES INC", "", "", 3, false},        {"MOTORS INC", "汽车", "汽車", 2, true},
        {"AEROSPACE CORP", "", "", 2, false},       {"LOGISTICS INC", "物流", "物流", 2, false},
        {"MEDIA GROUP", "传媒", "傳媒", 2, false},   {"RETAIL CORP", "零售", "零售", 3, false},
        {"FOODS CO", "食品", "食品", 2, false},      {"PHARMACEUTICALS INC", "医药", "醫藥", 5, true},
        {"REALTY TRUST", "地产", "地產", 4, false},  {"NETWORKS INC", "网络", "網絡", 3, true},
        {"SYSTEMS CORP", "科技", "科技", 5, true},   {"INDUSTRIES INC", "", "", 4, false},
        {"HOLDINGS INC", "控股", "控股", 6, false},  {"GROUP INC", "集团", "集團", 4, false},
        {"LABS INC", "", "", 3, true},              {"CAPITAL CORP", "资本", "資本", 3, false},
        {"INSURANCE GROUP", "保险", "保險", 2, false}, {"UTILITIES CO", "电力", "電力", 2, false},
        {"MINING CORP", "矿业", "礦業", 2, false},   {"CHEMICALS INC", "化学", "化學", 2, false},
    };
    return words;
}

// Themes of the funds: simplified, traditional, English.
const char* const kFundThemes[][3] = {
    {"半导体", "半導體", "SEMICONDUCTOR"}, {"医疗", "醫療", "HEALTH CARE"}, {"能源", "能源", "ENERGY"},
    {"金融", "金融", "FINANCIALS"}, {"科技", "科技", "TECHNOLOGY"}, {"公用事业", "公用事業", "UTILITIES"},
    {"房地产", "房地產", "REAL ESTATE"}, {"消费", "消費", "CONSUMER"}, {"工业", "工業", "INDUSTRIALS"},
    {"材料", "材料", "MATERIALS"}, {"红利", "紅利", "DIVIDEND"}, {"价值", "價值", "VALUE"},
    {"成长", "成長", "GROWTH"}, {"小盘", "小盤", "SMALL-CAP"}, {"中盘", "中盤", "MID-CAP"},
    {"新兴市场", "新興市場", "EMERGING MARKETS"}, {"日本", "日本", "JAPAN"}, {"欧洲", "歐洲", "EUROPE"},
    {"印度", "印度", "INDIA"}, {"巴西", "巴西", "BRAZIL"}, {"黄金矿业", "黃金礦業", "GOLD MINERS"},
    {"原油", "原油", "CRUDE OIL"}, {"短期美债", "短期美債", "SHORT TREASURY"}, {"公司债", "公司債", "CORPORATE BOND"},
    {"高收益债", "高收益債", "HIGH YIELD BOND"}, {"生物科技", "生物科技", "BIOTECH"},
    {"网络安全", "網絡安全", "CYBERSECURITY"}, {"云计算", "雲計算", "CLOUD COMPUTING"},
    {"机器人", "機器人", "ROBOTICS"}, {"清洁能源", "清潔能源", "CLEAN ENERGY"}, {"锂电池", "鋰電池", "LITHIUM BATTERY"},
    {"区域银行", "區域銀行", "REGIONAL BANKS"}, {"人工智能", "人工智能", "ARTIFICIAL INTELLIGENCE"},
    {"军工", "軍工", "DEFENCE"}, {"稀土", "稀土", "RARE EARTH"}, {"游戏", "遊戲", "GAMING"},
};
// The invented fund houses of each market: simplified, traditional, English.
const char* const kUsFundHouses[][3] = {
    {"Aldergate", "Aldergate", "ALDERGATE"}, {"Corbel", "Corbel", "CORBEL"},
    {"Wynstan", "Wynstan", "WYNSTAN"},       {"Tallis", "Tallis", "TALLIS"},
    {"Tarnwell", "Tarnwell", "TARNWELL"},    {"Velmont", "Velmont", "VELMONT"},
    {"Merridew", "Merridew", "MERRIDEW"},    {"Halvard", "Halvard", "HALVARD"},
    {"Ashcombe", "Ashcombe", "ASHCOMBE"},    {"Quillon", "Quillon", "QUILLON"},
};
// Eight houses, 36 themes and eight strategies give 2,304 names for plain funds, far more than the
// 140 funds generatedUniverse asks for, so few draws are lost to names already taken.
const char* const kHkFundHouses[][3] = {
    {"沁岱", "沁岱", "QINDAI"},   {"澧淞", "澧淞", "LISONG"},  {"筠篁", "筠篁", "YUNHUANG"}, {"旻昶", "旻昶", "MINCHANG"},
    {"琮缙", "琮縉", "CONGJIN"},  {"璟湄", "璟湄", "JINGMEI"}, {"韬屹", "韜屹", "TAOYI"},    {"骏苓", "駿苓", "JUNLING"},
};
// How the plain (not geared) funds of a theme differ from each other: the way they pick and weigh
// their holdings. Simplified, traditional, English ("" the plain index fund).
const char* const kFundStrategies[][3] = {
    {"", "", ""},
    {"等权", "等權", " EQUAL WEIGHT"},
    {"低波", "低波", " LOW VOLATILITY"},
    {"精选", "精選", " SELECT"},
    {"质量", "質量", " QUALITY"},
    {"动量", "動量", " MOMENTUM"},
    {"增强", "增強", " ENHANCED"},
    {"均衡", "均衡", " BALANCED"},
};
// Here a fund's name varies by house, theme and one of three flavours instead of a strategy: 5 x
// 36 x 3 makes 540 names, against the 160 funds asked for. Shortening a list brings the two closer
// and costs more repeated draws.
const char* const kAFundHouses[][3] = {
    {"沁岱", "沁岱", "QINDAI"}, {"澧淞", "澧淞", "LISONG"}, {"筠篁", "筠篁", "YUNHUANG"}, {"旻昶", "旻昶", "MINCHANG"},
    {"岱澧", "岱澧", "DAILI"},
};

// For the literals of the tables, which hold UTF-8; fromLatin1 would turn each byte of a Chinese
// character into a character of its own.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Slot 0 is a filler so that the month's number is the index: kMonths[11] is 十一.
const char* const kMonths[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一", "十二"};

// Keeps together what the rows must share: the random stream and the codes and names in use.
// Callers reserve through takeCode, takeName or chineseName first and call add afterwards; add
// itself checks nothing, so skipping the reservation can put a duplicate into the rows.
class Builder {
public:
    // The base's codes and names count as used from the start, so takeCode and takeName refuse
    // them. Names are compared as exact text, case included.
    Builder(const QList<SimSecurity>& base, quint64 seed) : m_rng(seed)
    {
        // Room for what generatedUniverse adds (about 14,000 rows, two names each) beside the base.
        m_codes.reserve(base.size() + 14000);
        m_names.reserve(2 * (base.size() + 14000));
        for (const SimSecurity& s : base) {
            m_codes.insert(s.code);
            m_names.insert(s.nameCn);
            m_names.insert(s.nameEn);
        }
    }

    // Rows in the order made. add returns a reference into this list, and the next append may move
    // the elements, so a reference must not be used after another row is added.
    QList<SimSecurity> rows;

    // Tests and reserves in one step. There is no way to give a code back: one reserved for a row
    // that is then dropped stays used.
    bool takeCode(const QString& code)
    {
        if (m_codes.contains(code))
            return false;
        m_codes.insert(code);
        return true;
    }
    // Takes both names or neither, so a refusal leaves the set as it was. Either one being known
    // is enough to refuse, which matters for Chinese names that differ but are spelled alike. The
    // traditional name is not compared.
    bool takeName(const QString& cn, const QString& en)
    {
        if (m_names.contains(cn) || m_names.contains(en))
            return false;
        m_names.insert(cn);
        m_names.insert(en);
        return true;
    }
    Rng& rng() { return m_rng; }

    // Appends a row with its identity and a price that serves as both the last close and the last
    // price. Volume, volatility, weight and lot are not set here; callers fill them in through the
    // returned reference, mostly with setModel. The code and names must be reserved beforehand.
    SimSecurity& add(const QString& code, const char* dataType, const QString& cn, const QString& tw, const QString& en,
                     int market, double price, const QString& exchange)
    {
        SimSecurity s;
        s.code = code;
        s.dataType = QString::fromLatin1(dataType);
        s.nameCn = cn;
        s.nameTw = tw;
        s.nameEn = en.toUpper();
        s.market = market;
        s.lastClose = s.lastPrice = price;
        // The result is ignored on purpose of keeping the row: a character without a reading is
        // merely missing from the two spellings.
        spellName(cn, &s.cnSpell, &s.cnSpellAbbr);
        s.exchangeType = exchange;
        rows.append(std::move(s));
        return rows.last();
    }

    // A Chinese firm's name: two name characters and an industry word, not yet used.
    struct ChineseName {
        QString cn, tw, en;
        // Marks a firm for higher volatility in the Hong Kong and US makers and, in Hong Kong, for
        // a good chance of the -W suffix.
        bool growth = false;
    };
    // Draws until takeName accepts a name, with no limit on the tries, so many combinations must
    // stay free. The 70 characters and 54 words make 70 x 69 x 54 = 260,820 of them, against some
    // thousands of firms. Different characters can still clash in English: 璇 and 瑄 are both XUAN,
    // and the second such firm is drawn again.
    ChineseName chineseName()
    {
        const int chars = int(std::size(kNameChars));
        const auto& words = chineseIndustries();
        static const int total = std::accumulate(words.begin(), words.end(), 0,
                                                 [](int n, const Word& w) { return n + w.share; });
        for (;;) {
            const int a = m_rng.below(chars);
            // Gives a second character different from the first without a redraw: b comes from one
            // value fewer and steps over a. With a = 5, a drawn 4 stays 4 and a drawn 5 becomes 6,
            // so the other characters remain equally likely.
            int b = m_rng.below(chars - 1);
            if (b >= a)
                ++b;
            int at = m_rng.below(total);
            size_t w = 0;
            // Walks the shares until the draw falls inside one. A draw of 12 passes 科技 (10),
            // leaving 2, which is below the 4 of 网络. As the draw is less than the total, the walk
            // ends before the list does.
            while (at >= words[w].share)
                at -= words[w++].share;
            ChineseName n;
            n.cn = u8(kNameChars[a][0]) + u8(kNameChars[b][0]) + u8(words[w].cn);
            n.tw = u8(kNameChars[a][1]) + u8(kNameChars[b][1]) + u8(words[w].tw);
            QString full, abbr;
            spellName(u8(kNameChars[a][0]) + u8(kNameChars[b][0]), &full, &abbr);
            n.en = full + u' ' + u8(words[w].en);
            // True for three words: TECH is found in TECHNOLOGY alone, and 生物 and 智能 are compared
            // as text through string_view, since comparing the pointers would not compare the
            // characters.
            n.growth = std::string_view(words[w].en).find("TECH") != std::string_view::npos ||
                       std::string_view(words[w].cn) == "生物" || std::string_view(words[w].cn) == "智能";
            // The bare name is what gets reserved. Suffixes such as -W and the ST prefix are put
            // on later by the callers and are not part of the check.
            if (takeName(n.cn, n.en))
                return n;
        }
    }

private:
    Rng m_rng;
    QSet<QString> m_codes;
    QSet<QString> m_names;
};

// Codes of a range not yet taken, in random order.
std::vector<int> freeCodes(Builder& b, const std::vector<std::pair<int, int>>& ranges)
{
    // Puts in each number of the ranges, both ends included, without asking whether it is taken;
    // nextCode sorts that out. The whole pool is shuffled however few codes are needed, so
    // widening a range uses more draws and changes later rows.
    std::vector<int> out;
    for (const auto& [from, to] : ranges)
        for (int c = from; c <= to; ++c)
            out.push_back(c);
    b.rng().shuffle(out);
    return out;
}

// Takes numbers from the back of the pool until one is free, dropping the refused ones for good.
// An empty string means the pool is used up, and each caller must test for it before adding a row.
QString nextCode(Builder& b, std::vector<int>& pool, const std::function<QString(int)>& codeOf)
{
    while (!pool.empty()) {
        const QString code = codeOf(pool.back());
        pool.pop_back();
        if (b.takeCode(code))
            return code;
    }
    return {};
}

double clamp(double v, double lo, double hi) { return std::min(hi, std::max(lo, v)); }

// The market model of a generated share or fund from its daily turnover, price and lot:
// volume in whole lots, shares in issue from a daily turnover rate, volatility by size.
void setModel(SimSecurity& s, double turnover, qint64 lot, double rate, double volatility, double base)
{
    // Keeps the divisions below away from a price of zero.
    const double price = std::max(s.lastClose, 0.001);
    // At least 20 lots, so that a dear or quiet security still trades. A turnover of 1,000,000 at
    // a price of 2 with lots of 500 gives 1,000 lots, or 500,000 shares.
    const qint64 lots = std::max<qint64>(20, std::llround(turnover / price / double(lot)));
    s.avgVolume = lots * lot;
    // Computed again from the rounded volume rather than copied from the argument, so that volume,
    // price and turnover agree, to the cent.
    s.avgTurnover = std::round(double(s.avgVolume) * price * 100.0) / 100.0;
    // The rate is the part of the issue that changes hands in a day: 500,000 shares at 0.005 make
    // an issue of 100,000,000, rounded to whole thousands. A rate of 0, as the warrants pass,
    // leaves the issue at 0.
    s.sharesIssued = rate > 0 ? qint64(std::llround(double(s.avgVolume) / rate / 1000.0)) * 1000 : 0;
    s.volatility = std::round(volatility * 10000.0) / 10000.0;
    // The search weight rises with turnover (the names a user looks for first are the busiest),
    // below the checked-in large firms'.
    const double w = 900.0 + 120.0 * std::log10(std::max(1.0, s.avgTurnover) / base);
    // Stored as text and held between 100 and 739. A turnover of a hundredth of the base gives 900
    // - 240 = 660; a tenth gives 780, which is cut to 739. The floor of 1 under the turnover keeps
    // the logarithm finite.
    s.weight = QString::number(int(clamp(std::round(w), 100, 739)));
    s.lotSize = lot;
}

// A daily turnover by rank among n: a Zipf-like fall from the top, with a spread per firm.
double turnoverAt(Rng& rng, int rank, double top, double knee, double slope)
{
    // With a knee of 25 and a slope of 1.35, rank 0 sits at the top and rank 25 at 2^-1.35, or
    // 0.39 of it. The -0.1 offsets the lift of the random factor, whose mean would otherwise be
    // e^0.101, so the spread leaves the average turnover about where the curve puts it.
    return top * std::pow(1.0 + double(rank) / knee, -slope) * std::exp(0.45 * rng.normal() - 0.1);
}

// The cheaper the share, the larger the lot, which keeps the cost of one lot within reason. A
// price of exactly 0.5, 5 or 50 falls into the dearer band. One draw is used whichever band
// applies.
qint64 hkLot(Rng& rng, double price)
{
    static const std::vector<qint64> penny{2000, 4000, 5000, 10000}, low{500, 1000, 2000}, mid{100, 200, 400, 500, 1000},
        high{50, 100, 200};
    return rng.pick(price < 0.5 ? penny : price < 5 ? low : price < 50 ? mid : high);
}

// ---- Hong Kong -------------------------------------------------------------------------------

void hongKongShares(Builder& b, int count)
{
    Rng& rng = b.rng();
    // Pads the number to five digits: 12 becomes 00012.HK.
    const auto code = [](int c) { return QStringLiteral("%1.HK").arg(c, 5, 10, QLatin1Char('0')); };
    // The ranges leave out the ones hongKongFunds uses (2801 to 2849, 3001 to 3199 and 7200 to
    // 7599) and the 8000s, which have their own pool. Keep them apart when changing one, or shares
    // and funds compete for the same codes.
    std::vector<int> pool = freeCodes(b, {{1, 2799}, {2850, 2999}, {3200, 3999}, {6000, 6999}, {9600, 9999}});
    std::vector<int> gem = freeCodes(b, {{8001, 8999}});
    for (int i = 0; i < count; ++i) {
        // The rank decides the size; the tail is partly on the growth board (codes 08xxx).
        const int rank = i;
        // The draw is made for tail ranks alone, as && stops at the first false test. With a count
        // of 2,000 the tail begins after rank 1,600, and 45 % of it goes to the growth board,
        // about 9 % of the firms.
        const bool onGem = rank > count * 0.8 && rng.uniform() < 0.45;
        const QString c = nextCode(b, onGem ? gem : pool, code);
        // Running out of codes in the chosen pool ends the whole loop, so the rows made can be
        // fewer than the count.
        if (c.isEmpty())
            break;
        Builder::ChineseName n = b.chineseName();
        const double z = rng.normal();
        // Prices spread evenly on a logarithmic scale around a middle that falls with rank:
        // 10^0.25, about 1.8, for the largest firm and about 0.56 for the smallest. The bounds
        // hold the power between roughly 0.013 and 398.
        double price = std::pow(10.0, clamp(0.25 + 0.6 * z - 0.5 * double(rank) / count, -1.9, 2.6));
        price = LiveMarket::roundToTick(0, price);
        // A very low price may round down to nothing on the tick grid, and a row needs a price
        // above zero.
        if (price <= 0)
            price = 0.01;
        // Weighted voting, secondary listings and biotech issuers without revenue.
        const double tag = rng.uniform();
        // One draw decides between the suffixes, and the order of the tests matters. A firm whose
        // English name ends in BIO is also a growth firm, so below 0.25 it gets -W and from 0.25
        // up to 0.5 it gets -B. The small -SW band is reached just by firms that are not growth.
        QString suffix;
        if (n.growth && tag < 0.25)
            suffix = QStringLiteral("-W");
        else if (tag < 0.03)
            suffix = QStringLiteral("-SW");
        else if (n.en.endsWith(u"BIO") && tag < 0.5)
            suffix = QStringLiteral("-B");
        SimSecurity& s = b.add(c, "10000", n.cn + suffix, n.tw + suffix, n.en + suffix, 0, price, QStringLiteral("K"));
        const double turnover = turnoverAt(rng, rank, 1.6e8, 25, 1.35);
        // Small firms swing more: the middle is 0.24 at the top and 0.44 a quarter of the way
        // down, where the root of the rank's part is one half. The random part can go far either
        // way, so the value is clamped when passed to setModel.
        const double vol = 0.24 + 0.4 * std::sqrt(double(rank) / count) + 0.05 * rng.normal() + (n.growth ? 0.08 : 0);
        // Drawn one by one, last argument first: the order the seed's market has always been made
        // in (a call's arguments are evaluated in an order each compiler picks).
        const double rate = 0.0006 + 0.005 * rng.uniform();
        const qint64 lot = hkLot(rng, price);
        setModel(s, turnover, lot, rate, clamp(vol, 0.15, 1.1), 2.0e9);
    }
}

// A geared fund follows the broad index of its market times its gearing (a bear fund against
// it), its volatility the index's so geared; without the index it walks alone.
void gearOn(SimSecurity& fund, const QList<SimSecurity>& base, const char* index, double gearing)
{
    for (const SimSecurity& s : base)
        if (s.code == QLatin1String(index)) {
            // Has to run after setModel, which would overwrite the volatility. The gearing keeps
            // its sign while the volatility uses its size: an index at 0.2 gives a fund geared -2
            // a volatility of 0.4. When the index is not in the base, the fund keeps the figures
            // it had.
            fund.follows = {{s.code, 1.0}};
            fund.gearing = gearing;
            fund.volatility = std::round(std::abs(gearing) * s.volatility * 10000.0) / 10000.0;
            return;
        }
}

void hongKongFunds(Builder& b, const QList<SimSecurity>& base, int count)
{
    Rng& rng = b.rng();
    const auto code = [](int c) { return QStringLiteral("%1.HK").arg(c, 5, 10, QLatin1Char('0')); };
    // Plain funds and geared ones draw from separate code ranges, neither touching those of the
    // shares.
    std::vector<int> pool = freeCodes(b, {{2801, 2849}, {3001, 3199}});
    std::vector<int> geared = freeCodes(b, {{7200, 7599}});
    // A name taken or a code range used up: another draw, up to a bound (the names run out only
    // far beyond the counts asked).
    for (int i = 0, tries = 0; i < count && tries < count * 20; ++tries) {
        const auto& house = kHkFundHouses[rng.below(int(std::size(kHkFundHouses)))];
        const auto& theme = kFundThemes[rng.below(int(std::size(kFundThemes)))];
        // Two draws in ten make a geared fund, 0 the long and 1 the short one. Such a fund takes
        // the first, empty strategy and skips the strategy draw.
        const int g = rng.below(10);
        const bool leveraged = g < 2;
        const auto& way = kFundStrategies[leveraged ? 0 : rng.below(int(std::size(kFundStrategies)))];
        QString cn = u8(house[0]) + (leveraged ? u8(g == 0 ? "两倍看多" : "两倍看空") : QString()) + u8(theme[0]) + u8(way[0]) + u8("ETF");
        QString tw = u8(house[1]) + (leveraged ? u8(g == 0 ? "兩倍看多" : "兩倍看空") : QString()) + u8(theme[1]) + u8(way[1]) + u8("ETF");
        QString en = u8(house[2]) + u' ' + u8(theme[2]) + u8(way[2]) + (leveraged ? (g == 0 ? u8(" 2L") : u8(" 2S")) : u8(" ETF"));
        // The name is tested before a code is drawn, so a repeated name costs a try but no code.
        // Neither way out of the loop body raises i, so the fund is tried again until the bound of
        // 20 tries per fund asked for is spent.
        if (!b.takeName(cn, en))
            continue;
        const QString c = nextCode(b, leveraged ? geared : pool, code);
        if (c.isEmpty())
            continue;
        // Around 10 in the middle, held between about 0.5 and 316 before rounding to the tick.
        double price = LiveMarket::roundToTick(0, std::pow(10.0, clamp(1.0 + 0.45 * rng.normal(), -0.3, 2.5)));
        SimSecurity& s = b.add(c, "10002", cn, tw, en, 0, price, QStringLiteral("K"));
        // The rank is the number of funds made so far, not the number of tries, so the turnover
        // curve has no gaps where names were refused.
        const double turnover = turnoverAt(rng, i, 4e7, 8, 1.4);
        // Drawn last argument first, as the seed's market has always been made.
        const double volatility = clamp((leveraged ? 0.55 : 0.2) + 0.08 * rng.normal(), 0.08, 1.0);
        const double rate = 0.01 + 0.03 * rng.uniform();
        const qint64 lot = rng.pick(std::vector<qint64>{100, 200, 500, 1000});
        setModel(s, turnover, lot, rate, volatility, 2.0e9);
        if (leveraged)
            gearOn(s, base, "HSI.HK", g == 0 ? 2.0 : -2.0);
        ++i;
    }
}

// Something a warrant can be written on, with the short names that open the warrant's own. The
// pointer leads into the base list, which must stay unchanged while these are in use.
struct Underlying {
    const SimSecurity* s;
    QString shortCn, shortTw, shortEn;
};

// Warrants, CBBC and inline warrants over the busiest Hong Kong shares and the two main indices,
// named as the checked-in ones: underlying, issuer, expiry month, kind and a letter.
struct Issuer {
    QString cn, tw, en;
    // Lets generatedUniverse ask whether an issuer is already in its list; two are the same when
    // the three names all match.
    bool operator==(const Issuer&) const = default;
};

void hongKongDerivatives(Builder& b, const QList<SimSecurity>& base, const QList<Issuer>& issuers, int count)
{
    Rng& rng = b.rng();
    // Listed Hong Kong shares of the base without a sub-type. The generated shares are not
    // considered, so these warrants stay tied to checked-in names.
    std::vector<const SimSecurity*> shares;
    for (const SimSecurity& s : base)
        if (s.dataType == u"10000" && s.market == 0 && !s.coming && s.subType.isEmpty())
            shares.push_back(&s);
    // Stable, so that shares of equal turnover keep the base's order and the ranking does not
    // depend on the library's sort.
    std::stable_sort(shares.begin(), shares.end(),
                     [](const SimSecurity* x, const SimSecurity* y) { return x->avgTurnover > y->avgTurnover; });
    // Cuts the list to 22 and never lengthens it, since growing it would add null pointers. With
    // the two indices there are at most 24 underlyings when codes in the base are unique.
    shares.resize(std::min<size_t>(shares.size(), 22));
    std::vector<Underlying> unders;
    // The first two Chinese characters of a name, skipping letters, digits and signs. Two is also
    // the length generatedUniverse counts on when it cuts the issuer's name out of an existing
    // warrant's.
    const auto shortName = [](const QString& name) {
        QString out;
        for (QChar c : name)
            if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff && out.size() < 2)
                out += c;
        return out;
    };
    // The indices go in ahead of the shares, so they hold the first ranks and get the largest part
    // of the count. One that is not in the base is simply passed over.
    for (const QString& index : {QStringLiteral("HSI.HK"), QStringLiteral("HSCEI.HK")})
        for (const SimSecurity& s : base)
            if (s.code == index)
                unders.push_back({&s, index == u"HSI.HK" ? u8("恒指") : u8("国指"), index == u"HSI.HK" ? u8("恆指") : u8("國指"),
                                  index == u"HSI.HK" ? QStringLiteral("HSI") : QStringLiteral("HSCEI")});
    for (const SimSecurity* s : shares)
        unders.push_back({s, shortName(s->nameCn), shortName(s->nameTw), s->nameEn.section(u' ', 0, 0).remove(u'-')});
    // Nothing to write on or nobody to issue: leaving here also keeps the loop from indexing an
    // empty issuer list.
    if (unders.empty() || issuers.isEmpty())
        return;
    const auto code = [](int c) { return QStringLiteral("%1.HK").arg(c, 5, 10, QLatin1Char('0')); };
    std::vector<int> warrants = freeCodes(b, {{10000, 29999}});
    std::vector<int> cbbc = freeCodes(b, {{50000, 69999}});
    std::vector<int> inlines = freeCodes(b, {{47000, 48999}});
    // How many series have been named so far under one underlying, type, issuer, month and
    // direction; it supplies the closing letter.
    QHash<QString, int> letters;
    // The busiest underlyings carry the most: a share of the count by rank.
    std::vector<double> shareOf;
    double sum = 0;
    for (size_t i = 0; i < unders.size(); ++i) {
        // Weights of 1, 0.8, 0.67 and so on by rank. With 24 underlyings they sum to 8.23, so of a
        // count of 1,150 the first gets 140 and the last 21. Rounding each part separately means
        // the parts may not add up to the count exactly.
        shareOf.push_back(1.0 / (1.0 + 0.25 * double(i)));
        sum += shareOf.back();
    }
    for (size_t u = 0; u < unders.size(); ++u) {
        const Underlying& under = unders[u];
        const int n = int(std::lround(count * shareOf[u] / sum));
        const double up = under.s->lastClose;
        for (int k = 0; k < n; ++k) {
            // Out of 100, the first 52 are warrants, the next 43 CBBC and the last 5 inline
            // warrants.
            const int kindDraw = rng.below(100);
            const int issuer = rng.below(int(issuers.size()));
            const int month = 1 + rng.below(12);
            const int year = 27;
            const char* dataType = kindDraw < 52 ? "10003" : kindDraw < 95 ? "10004" : "10016";
            const bool up1 = rng.uniform() < 0.6;
            const QString type = QString::fromLatin1(dataType);
            const char* cnKind = type == u"10003" ? (up1 ? "购" : "沽") : type == u"10004" ? (up1 ? "牛" : "熊") : "界内";
            const char* twKind = type == u"10003" ? (up1 ? "購" : "沽") : type == u"10004" ? (up1 ? "牛" : "熊") : "界內";
            const char* enKind = type == u"10003" ? (up1 ? "C" : "P") : type == u"10004" ? (up1 ? "BULL" : "BEAR") : "INLINE ";
            // The key uses the kind's text and not up1, because an inline warrant is named 界内
            // whichever way up1 fell. The year is the same for all rows and can be left out.
            const QString key = under.s->code + type + QString::number(issuer) + QString::number(month) + u8(cnKind);
            const int serial = letters[key]++;
            // There are 26 letters, A to Z, and a further series of the same key is dropped. The
            // count goes up even when the row fails later on, so the letters in use may have gaps.
            if (serial >= 26)
                continue;
            const QChar letter(u'A' + serial);
            const Issuer& iss = issuers[issuer];
            const QString cn = under.shortCn + iss.cn + u8(kMonths[month]) + u8("月") + u8(cnKind) + letter;
            const QString tw = under.shortTw + iss.tw + u8(kMonths[month]) + u8("月") + u8(twKind) + letter;
            // In June a call comes out as 2706 CA after the underlying and the issuer, and a bull
            // contract as 2706 BULLA. The space at the end of the INLINE text sets its letter
            // apart.
            const QString en = QStringLiteral("%1 %2 %3%4 %5%6")
                                   .arg(under.shortEn, iss.en, QString::number(year))
                                   .arg(month, 2, 10, QLatin1Char('0'))
                                   .arg(QString::fromLatin1(enKind), letter);
            std::vector<int>& pool = type == u"10003" ? warrants : type == u"10004" ? cbbc : inlines;
            const QString c = nextCode(b, pool, code);
            // Unlike in the fund loops, a draw that fails is not repeated, and the code it took
            // stays used. The rows can therefore be fewer than the count.
            if (c.isEmpty() || !b.takeName(cn, en))
                continue;
            // Index warrants convert at a hundred times more units of the index than share warrants.
            const double perUnit = under.s->dataType == u"10001" ? 0.01 : 1.0;
            const double ratio = type == u"10016" ? 0 : perUnit * std::pow(10.0, -3.4 + 1.0 * rng.uniform());
            // The ratio runs from about 0.0004 to 0.004 for a share and a hundredth of that for an
            // index. An index at 20,000 with a drawn 0.001 gives 20,000 x 0.01 x 0.001 = 0.2.
            // Inline warrants have no ratio and get a price from 0.05 to 0.75 instead.
            double price = type == u"10016" ? 0.05 + 0.7 * rng.uniform() : up * ratio;
            price = LiveMarket::roundToTick(0, clamp(price, 0.01, 50));
            SimSecurity& s = b.add(c, dataType, cn, tw, en, 0, price, QStringLiteral("K"));
            s.other0 = under.s->code;
            // Bull and bear contracts move 8 to 15 times their underlying and warrants 4 to 10
            // times; puts and bears get the negative sign below. Inline warrants have one fixed
            // value and no direction.
            double gearing = type == u"10016" ? 2.0 : type == u"10004" ? 8 + 7 * rng.uniform() : 4 + 6 * rng.uniform();
            if (!up1 && type != u"10016")
                gearing = -gearing;
            s.follows = {{under.s->code, 1.0}};
            s.gearing = std::round(gearing * 100.0) / 100.0;
            // The cube pushes the draws towards the low end: half of them stay under 1e5 + 3e7 /
            // 8, about 3.9 million. The first six underlyings get double.
            const double turnover = (1e5 + 3e7 * std::pow(rng.uniform(), 3.0)) * (u < 6 ? 2.0 : 1.0);
            // The gearing must be set before this call, because the volatility is the underlying's
            // times its size. The lot grows as the price falls, and the rate of 0 leaves the
            // shares in issue at 0.
            setModel(s, turnover, price < 0.1 ? 10000 : price < 1 ? 5000 : 1000, 0,
                     std::abs(s.gearing) * under.s->volatility, 2.0e9);
            // Replaces the weight setModel has just worked out with one from 100 to 219, whatever
            // the turnover, so it has to come after that call.
            s.weight = QString::number(100 + rng.below(120));
        }
    }
}

// ---- United States ---------------------------------------------------------------------------

QString usTicker(Builder& b, const QString& name, bool nasdaq)
{
    Rng& rng = b.rng();
    // Spaces, digits and hyphens are dropped, leaving the letters a ticker may use. The name must
    // hold at least one letter, as the first becomes the start of the ticker.
    QString letters;
    for (QChar c : name)
        if (c.isLetter())
            letters += c;
    for (int attempt = 0; attempt < 200; ++attempt) {
        // Four letters for a Nasdaq ticker. Others have three for the first 100 attempts and then
        // one to three, which opens up shorter codes when the three-letter ones are hard to get.
        const int length = nasdaq ? 4 : 1 + (attempt < 100 ? 2 : rng.below(3));
        QString t(letters.at(0));
        int from = 1;
        while (t.size() < length) {
            // The first 40 attempts pick letters in the order of the name, skipping none to two
            // between picks: CALDRA can give C, L, D, A. Once the name is used up, or from attempt
            // 40 on, random letters fill the rest, with the name's first letter still in front.
            if (attempt < 40 && from < letters.size()) {
                from += rng.below(3);
                if (from < letters.size())
                    t += letters.at(from++);
            } else {
                t += QChar(u'A' + rng.below(26));
            }
        }
        if (b.takeCode(t))
            return t;
    }
    // After 200 refusals the caller gets an empty string and drops the firm or fund.
    return {};
}

// The shares in issue of a generated US firm from a market value by its rank: the first ones a
// few hundred billion dollars (below the checked-in giants), a thousandth of a market's some
// fifteen billion, the long tail tens of millions, each with a spread of its own. A market of
// this shape puts about two fifths of a 500-firm index's value in its ten largest members, as a
// real market does, rather than nearly all of it (the turnover alone would make the generated
// firms tiny beside the checked-in ones). Never below twenty days of its volume. The spread is
// drawn from the code, not from the universe's stream, so the rows after these stay as they were.
qint64 usSharesInIssue(const SimSecurity& s, int rank)
{
    // The code seeds a small stream of its own, so the same code yields the same spread wherever
    // the row stands. The added text sets this hash apart from other uses of the code's hash.
    quint64 bits = quint64(fixedTextHash(s.code + QStringLiteral("/value")));
    const double u1 = std::max(unitOfBits(splitMix64(bits)), 1e-12), u2 = unitOfBits(splitMix64(bits));
    const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    // Rank 0 stands at 250 billion and rank 150 at 2^-2.2 of that, about 54 billion. Holding z
    // within 2.5 limits the spread to a factor between e^-1 and e, so no firm lands far from its
    // rank.
    const double value = 2.5e11 * std::pow(1.0 + double(rank) / 150.0, -2.2) * std::exp(0.4 * clamp(z, -2.5, 2.5));
    const double shares = std::max(value / std::max(s.lastClose, 0.01), 20.0 * double(s.avgVolume));
    // Whole thousands, and at least one thousand even where the division comes out smaller.
    return std::max<qint64>(1000, qint64(std::llround(shares / 1000.0)) * 1000);
}

void usShares(Builder& b, int count)
{
    Rng& rng = b.rng();
    const auto& inds = usIndustries();
    const int total = std::accumulate(inds.begin(), inds.end(), 0, [](int n, const UsIndustry& w) { return n + w.share; });
    for (int i = 0; i < count; ++i) {
        const int rank = i;
        // A few firms whose business is in mainland China, with Chinese names.
        const bool china = rng.uniform() < 0.03;
        QString cn, tw, en;
        bool growth = false;
        if (china) {
            Builder::ChineseName n = b.chineseName();
            cn = n.cn;
            tw = n.tw;
            en = n.en + u8(rng.uniform() < 0.6 ? " LTD-ADR" : " INC");
            growth = n.growth;
        } else {
            // Tries until a name is free, without a limit; the stems times the 28 industries leave
            // plenty for the counts asked. The industry is found by the same walk through the
            // shares as in chineseName.
            for (;;) {
                const auto& head = kUsHeads[rng.below(int(std::size(kUsHeads)))];
                const auto& tail = kUsTails[rng.below(int(std::size(kUsTails)))];
                int at = rng.below(total);
                size_t w = 0;
                while (at >= inds[w].share)
                    at -= inds[w++].share;
                en = u8(head[0]) + u8(tail[0]) + u' ' + u8(inds[w].en);
                cn = u8(head[1]) + u8(tail[1]) + u8(inds[w].cn);
                tw = u8(head[2]) + u8(tail[2]) + u8(inds[w].tw);
                growth = inds[w].growth;
                if (b.takeName(cn, en))
                    break;
            }
        }
        const double boardDraw = rng.uniform();
        // 62 % of the firms go to board 1, 31 % to board 2 and the rest to board 3. Board 1 is the
        // one that gets four-letter tickers and feeds the IXIC and NDX rules of widenIndices.
        const QString board = boardDraw < 0.62 ? QStringLiteral("1") : boardDraw < 0.93 ? QStringLiteral("2") : QStringLiteral("3");
        const QString code = usTicker(b, en, board == u"1");
        // The rank moves on and the name stays reserved, so a firm without a ticker leaves a gap
        // in the ranking and one row fewer.
        if (code.isEmpty())
            continue;
        const double z = rng.normal();
        const double price = std::round(std::pow(10.0, clamp(1.35 + 0.55 * z - 0.7 * double(rank) / count, -0.6, 3.0)) * 100.0) / 100.0;
        SimSecurity& s = b.add(code, "20000", cn, tw, en, 2, std::max(0.05, price), QStringLiteral("P"));
        s.usBoard = board;
        s.chinaConcept = china;
        const double turnover = turnoverAt(rng, rank, 3.0e8, 40, 1.3);
        const double vol = 0.26 + 0.45 * std::sqrt(double(rank) / count) + 0.06 * rng.normal() + (growth ? 0.1 : 0);
        // Just one draw stands inside the call, so the order in which a compiler evaluates the
        // arguments cannot change the result.
        setModel(s, turnover, 1, 0.002 + 0.015 * rng.uniform(), clamp(vol, 0.15, 1.4), 3.0e9);
        // Replaces the issue setModel derived from the volume. It must follow that call because it
        // reads the average volume.
        s.sharesIssued = usSharesInIssue(s, rank);
    }
}

void usFunds(Builder& b, const QList<SimSecurity>& base, int count)
{
    Rng& rng = b.rng();
    for (int i = 0, tries = 0; i < count && tries < count * 20; ++tries) {
        const auto& house = kUsFundHouses[rng.below(int(std::size(kUsFundHouses)))];
        const auto& theme = kFundThemes[rng.below(int(std::size(kFundThemes)))];
        // Three draws in twelve make a geared fund: twice long, three times long, or three times
        // short. The texts, the strategy, the volatility and the gearing further down all hang on
        // this one number and must be changed together.
        const int g = rng.below(12);
        const char* gearCn = g == 0 ? "两倍做多" : g == 1 ? "三倍做多" : g == 2 ? "三倍做空" : "";
        const char* gearTw = g == 0 ? "兩倍做多" : g == 1 ? "三倍做多" : g == 2 ? "三倍做空" : "";
        const char* gearEn = g == 0 ? " BULL 2X" : g == 1 ? " BULL 3X" : g == 2 ? " BEAR 3X" : " ETF";
        const auto& way = kFundStrategies[g < 3 ? 0 : rng.below(int(std::size(kFundStrategies)))];
        const QString cn = u8(gearCn) + u8(theme[0]) + u8(way[0]) + u8("ETF-") + u8(house[0]);
        const QString tw = u8(gearTw) + u8(theme[1]) + u8(way[1]) + u8("ETF-") + u8(house[1]);
        const QString en = u8(house[2]) + u' ' + u8(theme[2]) + u8(way[2]) + u8(gearEn);
        if (!b.takeName(cn, en))
            continue;
        // The English name opens with the house, so the ticker starts with the house's first
        // letter.
        const QString code = usTicker(b, en, false);
        if (code.isEmpty())
            continue;
        const double price = std::round(std::pow(10.0, clamp(1.5 + 0.4 * rng.normal(), 0.3, 2.8)) * 100.0) / 100.0;
        SimSecurity& s = b.add(code, "20002", cn, tw, en, 2, price, QStringLiteral("P"));
        s.usBoard = QStringLiteral("2");
        const double turnover = turnoverAt(rng, i, 2.0e8, 10, 1.4);
        // Drawn last argument first, as the seed's market has always been made.
        const double volatility = clamp((g < 3 ? 0.6 : 0.18) + 0.06 * rng.normal(), 0.05, 1.5);
        const double rate = 0.01 + 0.03 * rng.uniform();
        setModel(s, turnover, 1, rate, volatility, 3.0e9);
        // After setModel, so that the index's geared volatility replaces the one just drawn.
        if (g < 3)
            gearOn(s, base, "SPX", g == 0 ? 2.0 : g == 1 ? 3.0 : -3.0);
        ++i;
    }
}

// ---- A-shares --------------------------------------------------------------------------------

void aShares(Builder& b, int count)
{
    Rng& rng = b.rng();
    // A board with its remaining codes. The pool belongs to the board, so a used-up one affects
    // that board's firms alone.
    struct Board {
        int block;
        const char* suffix;
        std::vector<int> pool;
        double share;
    };
    // Braced lists are evaluated from left to right, so the four shuffles use the stream in the
    // order written, on any compiler. The block numbers are what widenIndices tests for, and they
    // also decide here which firms count as main-board ones.
    std::vector<Board> boards{{101, ".SH", freeCodes(b, {{600000, 605999}}), 0.38},
                              {301, ".SH", freeCodes(b, {{688000, 689999}}), 0.13},
                              {102, ".SZ", freeCodes(b, {{1, 3999}}), 0.31},
                              {303, ".SZ", freeCodes(b, {{300001, 301999}}), 0.28}};
    for (int i = 0; i < count; ++i) {
        const double draw = rng.uniform();
        double at = 0;
        Board* board = &boards.back();
        // The draw is held against a running sum of the shares: below 0.38 it is the first board,
        // from there to 0.51 the second.
        for (Board& bd : boards) {
            at += bd.share;
            if (draw < at) {
                board = &bd;
                break;
            }
        }
        const char* suffix = board->suffix;
        // Six digits and the board's suffix: the number 1 becomes 000001.SZ. The suffix keeps it
        // distinct from an index such as 000001.SH.
        const QString code =
            nextCode(b, board->pool, [suffix](int c) { return QStringLiteral("%1").arg(c, 6, 10, QLatin1Char('0')) + QLatin1String(suffix); });
        if (code.isEmpty())
            continue;
        Builder::ChineseName n = b.chineseName();
        // A main-board firm under risk warning trades within 5 % (its name starts "ST").
        const bool main = board->block == 101 || board->block == 102;
        // The draw is made just for main-board firms in the lower half of the ranks, about one in
        // 25 of which is marked.
        const bool warned = main && i > count / 2 && rng.uniform() < 0.04;
        // Done after the name was reserved, so the mark is no part of the uniqueness check.
        // spellName keeps Latin letters, so the spellings begin with ST as well.
        if (warned) {
            n.cn.prepend(u8("ST"));
            n.tw.prepend(u8("ST"));
            n.en.prepend(u8("ST "));
        }
        const double z = rng.normal();
        const bool growthBoard = !main;
        // About 11 in the middle for a large main-board firm; the 0.25 multiplies that by 1.8 on
        // the growth boards, to about 20. By the lowest rank the price has halved.
        const double price =
            std::round(std::pow(10.0, clamp(1.05 + 0.33 * z + (growthBoard ? 0.25 : 0) - 0.3 * double(i) / count, 0.2, 2.7)) * 100.0) /
            100.0;
        SimSecurity& s = b.add(code, "30000", n.cn, n.tw, n.en, 1, std::max(1.0, price),
                               QString::fromLatin1(code.endsWith(u".SH") ? "t" : "v"));
        s.aBlockType = board->block;
        const double turnover = turnoverAt(rng, i, 1.2e9, 60, 1.0);
        const double vol = 0.28 + 0.25 * std::sqrt(double(i) / count) + 0.05 * rng.normal() + (growthBoard ? 0.12 : 0);
        setModel(s, turnover, 100, 0.006 + 0.03 * rng.uniform(), clamp(vol, 0.15, 1.0), 1.5e9);
    }
}

void aFunds(Builder& b, int count)
{
    Rng& rng = b.rng();
    const auto sh = [](int c) { return QStringLiteral("%1.SH").arg(c, 6, 10, QLatin1Char('0')); };
    const auto sz = [](int c) { return QStringLiteral("%1.SZ").arg(c, 6, 10, QLatin1Char('0')); };
    std::vector<int> shPool = freeCodes(b, {{510000, 518999}, {560000, 563999}});
    std::vector<int> szPool = freeCodes(b, {{159001, 159999}});
    for (int i = 0, tries = 0; i < count && tries < count * 20; ++tries) {
        const auto& house = kAFundHouses[rng.below(int(std::size(kAFundHouses)))];
        const auto& theme = kFundThemes[rng.below(int(std::size(kFundThemes)))];
        // Decides three things that must agree: the code pool, the suffix and the exchange letter.
        const bool shanghai = rng.uniform() < 0.55;
        // Funds of a theme differ by house and, for the index funds, by the index they track.
        const int flavour = rng.below(3);
        const char* const flavours[][3] = {{"", "", ""}, {"指数", "指數", " INDEX"}, {"龙头", "龍頭", " LEADERS"}};
        const QString cn = u8(theme[0]) + u8(flavours[flavour][0]) + u8("ETF") + u8(house[0]);
        const QString tw = u8(theme[1]) + u8(flavours[flavour][1]) + u8("ETF") + u8(house[1]);
        const QString en = u8(house[2]) + u' ' + u8(theme[2]) + u8(flavours[flavour][2]) + u8(" ETF");
        if (!b.takeName(cn, en))
            continue;
        const QString code = shanghai ? nextCode(b, shPool, sh) : nextCode(b, szPool, sz);
        if (code.isEmpty())
            continue;
        // Fund prices carry three decimals instead of two. The middle is 1.26, within bounds of
        // about 0.32 and 6.3.
        const double price = std::round(std::pow(10.0, clamp(0.1 + 0.3 * rng.normal(), -0.5, 0.8)) * 1000.0) / 1000.0;
        SimSecurity& s = b.add(code, "30002", cn, tw, en, 1, price, QString::fromLatin1(shanghai ? "t" : "v"));
        const double turnover = turnoverAt(rng, i, 8e8, 8, 1.3);
        // Drawn last argument first, as the seed's market has always been made.
        const double volatility = clamp(0.22 + 0.05 * rng.normal(), 0.08, 0.6);
        const double rate = 0.02 + 0.05 * rng.uniform();
        setModel(s, turnover, 100, rate, volatility, 1.5e9);
        ++i;
    }
}

// Industry boards beside the checked-in ones, so that a firm whose name says what it does sits in
// that industry rather than in one picked by its code: raw materials, industrials and consumer
// firms in Hong Kong, financial services, energy, property, consumer, industrial, materials and
// internet firms in the US, property, food, machinery, chemicals and computing in A-shares. The
// board lists place firms by the words of these names (MarketListHandlers' industry words). A
// board's figures start from its checked-in siblings' (the live market walks it like them).
void industryBoards(Builder& b, const QList<SimSecurity>& base)
{
    struct NewBoard {
        const char* dataType;
        const char* cn;
        const char* tw;
        const char* en;
    };
    // Within a market in code order: a firm goes to the first board named for it, so the staple
    // consumer board comes before the discretionary one (whose name contains the other's).
    static const NewBoard kBoards[] = {
        {"10006", "原材料业", "原材料業", "MATERIALS"},
        {"10006", "工业", "工業", "INDUSTRIALS"},
        {"10006", "必需性消费", "必需性消費", "CONSUMER STAPLES"},
        {"10006", "非必需性消费", "非必需性消費", "CONSUMER DISCRETIONARY"},
        {"20006", "金融服务", "金融服務", "FINANCIAL SERVICES"},
        {"20006", "能源", "能源", "ENERGY AND RESOURCES"},
        {"20006", "房地产", "房地產", "REAL ESTATE"},
        {"20006", "消费品", "消費品", "CONSUMER GOODS"},
        {"20006", "工业", "工業", "INDUSTRIALS"},
        {"20006", "化工原材料", "化工原材料", "CHEMICALS AND MATERIALS"},
        {"20006", "互联网", "互聯網", "INTERNET"},
        {"30006", "房地产", "房地產", "REAL ESTATE"},
        {"30006", "电力公用事业", "電力公用事業", "POWER AND UTILITIES"},
        {"30006", "食品饮料", "食品飲料", "FOOD AND BEVERAGE"},
        {"30006", "机械设备", "機械設備", "MACHINERY"},
        {"30006", "化工原材料", "化工原材料", "CHEMICALS AND MATERIALS"},
        {"30006", "计算机", "計算機", "COMPUTERS"},
    };
    // For each board type, the first one in the base, whose figures the new boards copy. The
    // pointers lead into the base, which is not changed here.
    QHash<QString, const SimSecurity*> sibling;
    QHash<QString, int> next;
    for (const SimSecurity& s : base)
        if (s.dataType == u"10006" || s.dataType == u"20006" || s.dataType == u"30006") {
            if (!sibling.contains(s.dataType))
                sibling.insert(s.dataType, &s);
            // Remembers the highest number after the two-letter prefix; a code without a number
            // there counts as 0. If BK12 were the highest of a type, its first new board would try
            // BK13.
            next[s.dataType] = std::max(next.value(s.dataType), s.code.mid(2).toInt());
        }
    for (const NewBoard& nb : kBoards) {
        const QString type = QString::fromLatin1(nb.dataType);
        const SimSecurity* like = sibling.value(type);
        // Without a checked-in board of that type there are no figures to copy, so the market gets
        // none of the new ones.
        if (!like)
            continue;
        QString code;
        do
            code = QStringLiteral("BK%1").arg(++next[type]);
        while (!b.takeCode(code));
        // Levels scatter around 1,000, most of them between about 700 and 1,400.
        const double close = std::round(1000.0 * std::exp(0.35 * b.rng().normal()) * 100.0) / 100.0;
        // takeName is left out here on purpose of the names themselves: 房地产 and INDUSTRIALS stand
        // for boards of more than one market, and the check would refuse the second. Only the code
        // has to be unique, which the loop above sees to by counting on.
        SimSecurity& s = b.add(code, nb.dataType, u8(nb.cn), u8(nb.tw), u8(nb.en), like->market, close, like->exchangeType);
        s.weight = like->weight;
        s.avgVolume = like->avgVolume;
        s.avgTurnover = like->avgTurnover;
        s.volatility = like->volatility;
    }
}

} // namespace universegen

// Weights in proportion to the values, with none above the cap and the excess spread over the
// rest. Values 60, 30 and 10 with a cap of 0.4 start at 0.6, 0.3, 0.1; holding the first gives
// 0.4, 0.45, 0.15; holding the second gives 0.4, 0.4, 0.2. The result has one entry per value and
// sums to 1, or is all zeros when no value is positive.
std::vector<double> cappedWeights(const std::vector<double>& values, double wantedCap)
{
    const size_t n = values.size();
    std::vector<double> out(n, 0.0);
    double sum = 0;
    size_t weighed = 0;
    for (double v : values) {
        sum += std::max(0.0, v);
        // Counts the positive values alone: members worth nothing get no weight, so they must not
        // lower the equal share the cap is raised to.
        weighed += v > 0 ? 1 : 0;
    }
    if (n == 0 || !(sum > 0))
        return out;
    std::vector<bool> held(n, false);
    // Fewer members than the cap allows (its inverse): no weighting holds it, and the nearest is
    // each member an equal share, the cap raised to that share.
    const double cap = std::max(wantedCap, 1.0 / double(weighed));
    // A held member is never released, because the others only gain from the excess. Each further
    // round holds at least one more, so the loop ends after at most one round more than there are
    // values.
    for (;;) {
        double free = 0;
        size_t heldCount = 0;
        for (size_t i = 0; i < n; ++i) {
            if (held[i])
                ++heldCount;
            else
                free += std::max(0.0, values[i]);
        }
        const double room = 1.0 - cap * double(heldCount);
        bool more = false;
        for (size_t i = 0; i < n; ++i) {
            out[i] = held[i] ? cap : free > 0 ? std::max(0.0, values[i]) / free * room : 0.0;
            // The small slack keeps a member that sits exactly on the cap from being held because
            // of rounding, as when all have equal shares.
            if (!held[i] && out[i] > cap + 1e-12) {
                held[i] = true;
                more = true;
            }
        }
        if (!more)
            return out;
    }
}

// From 0.50 to 0.99 in steps of a hundredth, fixed by the code, so the figure is the same on each
// run without being stored.
double freeFloatRatio(const QString& code) { return 0.5 + double(fixedTextHash(code) % 50) / 100.0; }

// About one Hong Kong code in twelve, decided by a hash and so stable between runs. The added text
// keeps the choice apart from freeFloatRatio, which hashes the bare code.
bool isRedChip(const SimSecurity& s)
{
    return s.market == 0 && fixedTextHash(s.code + QStringLiteral("/red chip")) % 12 == 0;
}

// Refills the member lists of the indices in place. Rows from firstAdded on are the candidates;
// members an index already has are kept, and the largest candidates fill it up to its size.
// Weights, volatility, volume and turnover are then worked out from the members. No random numbers
// are drawn, so the outcome follows from the list alone.
void widenIndices(QList<SimSecurity>& all, qsizetype firstAdded)
{
    struct Rule {
        const char* code;
        int size; // constituents in all
        // Asked of the added rows only; an index's present members stay without passing it.
        std::function<bool(const SimSecurity&)> member;
    };
    // Leaves out shares still to be listed.
    const auto share = [](const SimSecurity& s, const char* type) { return s.dataType == QLatin1String(type) && !s.coming; };
    // Hong Kong's main board (the growth board's codes are 08xxx).
    const auto hkMain = [&](const SimSecurity& s) {
        return share(s, "10000") && s.market == 0 && s.subType.isEmpty() && !s.code.startsWith(u"08");
    };
    // A technology firm by what its name says it does.
    const auto tech = [](const SimSecurity& s) {
        for (const char* w : {"科技", "网络", "通信", "数据", "智能", "半导体", "软件", "电子"})
            if (s.nameCn.contains(QString::fromUtf8(w)))
                return true;
        return false;
    };
    // Several tests capture the helpers above by reference, so the rules can be used only inside
    // this function.
    const std::vector<Rule> rules{
        {"HSI.HK", 82, hkMain},
        {"HSTECH.HK", 30, [&](const SimSecurity& s) { return hkMain(s) && tech(s); }},
        {"HSCI.HK", 500, hkMain},
        {"HSCCI.HK", 30, [&](const SimSecurity& s) { return hkMain(s) && isRedChip(s); }},
        {"SPX", 500, [&](const SimSecurity& s) { return share(s, "20000") && !s.chinaConcept; }},
        {"IXIC", 1500, [&](const SimSecurity& s) { return share(s, "20000") && s.usBoard == u"1"; }},
        {"NDX", 100, [&](const SimSecurity& s) { return share(s, "20000") && s.usBoard == u"1"; }},
        {"000001.SH", 1200, [&](const SimSecurity& s) { return share(s, "30000") && s.code.endsWith(u".SH"); }},
        {"399001.SZ", 500, [&](const SimSecurity& s) { return share(s, "30000") && s.code.endsWith(u".SZ"); }},
        {"399006.SZ", 100, [&](const SimSecurity& s) { return share(s, "30000") && s.aBlockType == 303; }},
        {"000300.SH", 300, [&](const SimSecurity& s) { return share(s, "30000"); }},
        {"000016.SH", 50, [&](const SimSecurity& s) { return share(s, "30000") && s.aBlockType == 101; }},
        {"000688.SH", 50, [&](const SimSecurity& s) { return share(s, "30000") && s.aBlockType == 301; }},
    };
    // Positions stay valid through the loop because rows are changed but never added or removed.
    QHash<QString, qsizetype> at;
    for (qsizetype i = 0; i < all.size(); ++i)
        at.insert(all[i].code, i);
    const auto cap = [](const SimSecurity& s) { return double(s.sharesIssued) * s.lastClose; };
    for (const Rule& rule : rules) {
        // An index missing from the list is skipped, which lets the same rules serve a smaller
        // base.
        const qsizetype index = at.value(QString::fromLatin1(rule.code), -1);
        if (index < 0)
            continue;
        QList<qsizetype> members;
        // A member whose code is not in the list is dropped here, since it has no figures to
        // weigh.
        for (const auto& [code, weight] : all[index].follows)
            if (const qsizetype m = at.value(code, -1); m >= 0)
                members.append(m);
        QList<qsizetype> added;
        for (qsizetype i = firstAdded; i < all.size(); ++i)
            if (rule.member(all[i]))
                added.append(i);
        // Largest market value first; stable, so that equal values stay in list order.
        std::stable_sort(added.begin(), added.end(), [&](qsizetype x, qsizetype y) { return cap(all[x]) > cap(all[y]); });
        for (qsizetype i : std::as_const(added)) {
            // An index that already has its full number of members takes no more and loses none,
            // but is still weighed afresh.
            if (members.size() >= rule.size)
                break;
            members.append(i);
        }
        // Hong Kong indices weigh by free float under a cap. For the others the cap of 1.0 never
        // binds, and the weights are plain parts of the market value.
        const bool capped = all[index].market == 0;
        std::vector<double> values;
        for (qsizetype m : std::as_const(members))
            values.push_back(cap(all[m]) * (capped ? freeFloatRatio(all[m].code) : 1.0));
        std::vector<double> weights = capped ? cappedWeights(values, kHkIndexWeightCap) : cappedWeights(values, 1.0);
        double total = 0;
        for (double w : weights)
            total += w;
        // With no member worth anything the index keeps its former members and figures.
        if (!(total > 0))
            continue;
        SimSecurity& s = all[index];
        s.follows.clear();
        double factor = 0, own = 0, volume = 0, turnover = 0;
        for (qsizetype k = 0; k < members.size(); ++k) {
            const SimSecurity& c = all[members[k]];
            // Six decimals; a weight below half a millionth rounds to 0, and that member is left
            // out of the list and of the sums.
            const double w = std::round(weights[size_t(k)] * 1e6) / 1e6;
            if (!(w > 0))
                continue;
            s.follows.append({c.code, w});
            // The parts that follow the market move together, so they add up directly, while the
            // members' own moves are independent and add up as squares. Two members of weight 0.5
            // with a market part of 0.2 and an own part of 0.3 give 0.2 and 2 x 0.15^2 = 0.045,
            // and the root of 0.04 + 0.045 is 0.29.
            factor += w * marketFactorVolatility(c.volatility);
            own += std::pow(w * ownVolatility(c.volatility), 2);
            volume += double(c.avgVolume);
            turnover += c.avgTurnover;
        }
        s.volatility = std::round(std::sqrt(factor * factor + own) * 10000.0) / 10000.0;
        s.avgVolume = qint64(volume);
        s.avgTurnover = std::round(turnover * 100.0) / 100.0;
    }
}

// Accepts the two words exactly as written, in lower case. For anything else it returns false and
// leaves the output untouched.
bool parseUniverseSize(const QString& text, UniverseSize* out)
{
    if (text == u"small")
        *out = UniverseSize::Small;
    else if (text == u"full")
        *out = UniverseSize::Full;
    else
        return false;
    return true;
}

// Spells a name for searching: 银行 gives YINHANG and YH. ASCII letters and digits pass through in
// upper case, and other signs are dropped. A Chinese character without a reading is left out and
// makes the result false, yet the rest is still spelled. Both outputs are cleared first, so they
// must be two different strings.
bool spellName(const QString& name, QString* full, QString* abbr)
{
    const QHash<QChar, QString>& table = universegen::readings();
    full->clear();
    abbr->clear();
    bool ok = true;
    for (const QChar c : name) {
        if (c.unicode() >= 0x4e00 && c.unicode() <= 0x9fff) {
            const auto it = table.constFind(c);
            if (it == table.constEnd()) {
                ok = false;
                continue;
            }
            *full += it.value();
            *abbr += it.value().at(0);
        } else if (c.unicode() < 128 && c.isLetterOrNumber()) {
            *full += c.toUpper();
            *abbr += c.toUpper();
        }
    }
    return ok;
}

// Returns the added rows alone, without the base. The order of the calls below belongs to the
// result: they share one stream and one set of names, so swapping two of them gives other rows for
// the same seed.
QList<SimSecurity> generatedUniverse(const QList<SimSecurity>& base, quint64 seed)
{
    universegen::Builder b(base, seed);
    b.rows.reserve(14000); // about the rows made below
    const auto count = [&](auto keep) {
        return int(std::count_if(base.begin(), base.end(), keep));
    };
    // The counts asked below are totals less what the base already holds, so a larger base means
    // fewer generated shares. If the base has more than the total, the count is negative and the
    // loop makes none.
    const int hkShares = count([](const SimSecurity& s) { return s.dataType == u"10000" && s.market == 0; });
    const int usListed = count([](const SimSecurity& s) { return s.market == 2 && (s.dataType == u"20000" || s.dataType == u"20002"); });
    const int aListed = count([](const SimSecurity& s) { return s.dataType == u"30000"; });
    universegen::hongKongShares(b, 2400 - hkShares);
    universegen::hongKongFunds(b, base, 140);
    QList<universegen::Issuer> issuers;
    // The warrant issuers' short names as the checked-in warrants carry them: after the
    // underlying's two characters, before the month; in English the issuer's code, the second word.
    static const QRegularExpression monthWord(QStringLiteral("[一二三四五六七八九十]+月"));
    for (const SimSecurity& s : base)
        if (s.dataType == u"10003" && s.nameCn.size() > 4) {
            const qsizetype month = s.nameCn.indexOf(monthWord);
            // A position above 2 leaves at least one character between the underlying and the
            // month. With the month at 4, characters 2 and 3 are the issuer. The traditional name
            // is cut at the same places, so it has to run parallel to the simplified one.
            if (month > 2) {
                const universegen::Issuer i{s.nameCn.mid(2, month - 2), s.nameTw.mid(2, month - 2), s.nameEn.section(u' ', 1, 1)};
                if (!i.en.isEmpty() && !issuers.contains(i))
                    issuers.append(i);
            }
        }
    universegen::hongKongDerivatives(b, base, issuers, 1150);
    universegen::usShares(b, 4900 - usListed);
    universegen::usFunds(b, base, 420);
    universegen::aShares(b, 4500 - aListed);
    universegen::aFunds(b, 160);
    universegen::industryBoards(b, base);
    return b.rows;
}

// Widens a market in place. The base is read before anything is added, and its rows come first in
// the joined list, so the same position means the same security in both, which the comparison at
// the end relies on.
bool growToFullUniverse(SimulatedMarket& market, QString* error)
{
    const QList<SimSecurity> base = market.securities();
    QList<SimSecurity> added = generatedUniverse(base);
    QList<SimSecurity> all = base + added;
    // The rows join the market while the indices are widened over a copy of them.
    bool joined = false;
    // The lambda refers to local variables, so the thread has to be joined before they go out of
    // scope. The added rows are moved into the market; from here on they may be read through the
    // joined list only.
    std::thread joining = threadBeside([&market, &added, &joined, error] {
        joined = market.addSecurities(std::move(added), QStringLiteral("-full"), error);
    });
    widenIndices(all, base.size());
    // Waits until the rows are in before updateModel touches the market, so the two do not change
    // it at once. The success flag and the error text may also be read only after this point.
    joining.join();
    // The widened indices' figures replace their checked-in ones.
    for (qsizetype i = 0; i < base.size(); ++i)
        if (all[i].follows != base[i].follows)
            market.updateModel(all[i]);
    return joined;
}

} // namespace backend

// The master-table search of the stock-info database over a fixture master of about thirty rows.
#include "LocalStoreTestSupport.h"

namespace {

class LocalSearchTest : public qvtest::LocalStoreTest {
protected:
    void SetUp() override
    {
        LocalStoreTest::SetUp();
        writeMaster({
            {"00700.HK", "10000", "腾讯控股", "TENCENT", "騰訊控股", "TENGXUNKONGGU", "TXKG", 990},
            {"00007.HK", "10000", "智富资源投资", "WISDOM WEALTH", "智富資源投資", "ZHIFUZIYUANTOUZI", "ZFZYTZ", 10},
            {"00070.HK", "10000", "金粤控股", "RICH GOLDTIME", "金粵控股", "JINYUEKONGGU", "JYKG", 20},
            {"00701.HK", "10000", "北控清洁能源", "BE CLEAN ENERGY", "北控清潔能源", "BEIKONGQINGJIE", "BKQJNY", 30},
            {"01700.HK", "10000", "华地国际", "HUADI INTL", "華地國際", "HUADIGUOJI", "HDGJ", 40},
            {"000700.SZ", "30000", "模塑科技", "MOULD TECH", "模塑科技", "MOSUKEJI", "MSKJ", 50},
            {"00006.HK", "10000", "电能实业", "POWER ASSETS", "電能實業", "DIANNENGSHIYE", "DNSY", 60},
            {"000006.SZ", "30000", "深振业A", "SHENZHENYE A", "深振業A", "SHENZHENYEA", "SZYA", 5},
            {"01006.HK", "10000", "长飞光纤", "YOFC", "長飛光纖", "CHANGFEIGUANGXIAN", "CFGX", 15},
            {"600519.SH", "30000", "贵州茅台", "KWEICHOW MOUTAI", "貴州茅台", "GUIZHOUMAOTAI", "GZMT", 800},
            {"000001.SZ", "30000", "平安银行", "PING AN BANK", "平安銀行", "PINGANYINHANG", "PAYH", 700},
            {"AAPL", "20000", "苹果", "APPLE INC", "蘋果", "PINGGUO", "PG", 900},
            {"TSLA", "20000", "特斯拉", "TESLA", "特斯拉", "TESILA", "TSL", 850},
            {"MCD", "20000", "麦当劳", "MCDONALD'S", "麥當勞", "MAIDANGLAO", "MDL", 300},
            {"MACDX", "20000", "麦克德基金", "MACD GROWTH FUND", "麥克德基金", "MAIKEDEJIJIN", "MKDJJ", 100},
            {"PCTX", "20000", "百分五票据", "5% NOTE ETF", "百分五票據", "BAIFENWUPIAOJU", "BFWPJ", 80},
            {"FIVX", "20000", "五倍票据", "5X NOTE ETF", "五倍票據", "WUBEIPIAOJU", "WBPJ", 90},
            {"UNDX", "20000", "甲乙公司", "A_B CORP", "甲乙公司", "JIAYIGONGSI", "JYGS", 70},
            {"AXBX", "20000", "甲叉乙公司", "AXB CORP", "甲叉乙公司", "JIACHAYIGONGSI", "JCYGS", 75},
            {"BK1001", "10006", "互联网", "INTERNET", "互聯網", "HULIANWANG", "HLW", 500},
            {"BK1002", "10007", "芯片概念", "CHIP CONCEPT", "晶片概念", "XINPIANGAINIAN", "XPGN", 400},
            {"BK3001", "30006", "银行", "BANKS", "銀行", "YINHANG", "YH", 450},
            {"BK2001", "20006", "互联网服务", "INTERNET SERVICES", "互聯網服務", "HULIANWANGFUWU", "HLWFW", 420},
            {"12345.HK", "10004", "腾讯摩通购A", "TENCENT MS CALL A", "騰訊摩通購A", "TENGXUNMOTONGGOUA", "TXMTGA", 999},
            {"HSIZ4.HK", "10010", "恒指期货", "HSI FUTURES", "恆指期貨", "HENGZHIQIHUO", "HZQH", 600},
            {"00005.HK", "10000", "汇丰控股", "HSBC HOLDINGS", "滙豐控股", "HUIFENGKONGGU", "HFKG", 880},
            {"09988.HK", "10000", "阿里巴巴-W", "BABA-W", "阿里巴巴-W", "ALIBABAW", "ALBBW", 980},
            {"TME", "20000", "腾讯音乐", "TENCENT MUSIC", "騰訊音樂", "TENGXUNYINYUE", "TXYY", 400},
            {"SPY", "20002", "标普500ETF", "SPDR S&P 500 ETF", "標普500ETF", "BIAOPU500ETF", "BP500ETF", 650},
            {"QQQ", "20002", "纳指100ETF", "INVESCO QQQ ETF", "納指100ETF", "NAZHI100ETF", "NZ100ETF", 640},
        });
        ASSERT_TRUE(DataBaseManager::shareManager().hasLoad());
    }

    void onStockTab(bool yes)
    {
        qv::SearchContext context;
        context.currentTabType = [yes] { return qint64(yes ? 1 : 0); };
        qv::SearchContext::install(context);
    }
    void allowFutures(bool yes)
    {
        qv::SearchContext context;
        context.supportFutureContract = [yes] { return yes; };
        qv::SearchContext::install(context);
    }

    // Codes of the result, with the kind appended for entries that are not plain securities.
    static QStringList codes(const std::optional<DataBaseManager::ModelList>& result)
    {
        QStringList out;
        if (!result)
            return {QStringLiteral("<none>")};
        for (const auto& e : *result)
            out << (e->searchType() == -1 ? e->securityCode()
                                          : e->securityCode() + u'#' + QString::number(e->searchType()));
        return out;
    }
    static QStringList search(const QString& text, qint64 market = -1, quint64 count = 200, bool onlyStock = false,
                              const std::optional<qv::DataTypeFilter>& filter = std::nullopt)
    {
        return codes(DataBaseManager::shareManager().searchInDataBaseWithStock(text, market, count, onlyStock, filter));
    }
};

TEST_F(LocalSearchTest, DigitsFollowPaddingEndingsAndNeighbours)
{
    // Padded exact codes, then the 3-digit ending, then codes ending in "0", the digit and one more.
    EXPECT_EQ(search("7", -1, 200, true), (QStringList{"00007.HK", "00070.HK"}));
    // Exact padded code, then codes ending in the two digits and one more, by weight.
    EXPECT_EQ(search("70", -1, 200, true), (QStringList{"00070.HK", "00700.HK", "000700.SZ", "01700.HK", "00701.HK"}));
    EXPECT_EQ(search("700", -1, 200, true), (QStringList{"00700.HK", "000700.SZ", "01700.HK"}));
    EXPECT_EQ(search("00700", -1, 200, true), (QStringList{"00700.HK"}));
    // Warrants keep their weight place in a digit search.
    EXPECT_EQ(search("12345"), (QStringList{"12345.HK"}));
}

TEST_F(LocalSearchTest, DigitsOfferFunctionEntriesUnlessOnlyStocks)
{
    const QStringList six = search("6");
    ASSERT_GE(six.size(), 19);
    EXPECT_EQ(six.mid(0, 2), (QStringList{"00006.HK", "000006.SZ"}));
    EXPECT_EQ(six.at(2), QStringLiteral("60#2"));
    EXPECT_EQ(six.at(17), QStringLiteral("662#2"));
    EXPECT_EQ(six.at(18), QStringLiteral("01006.HK"));
    EXPECT_EQ(search("60"), (QStringList{"60#2", "601#2", "602#2"}));
    EXPECT_EQ(search("6", -1, 200, true), (QStringList{"00006.HK", "000006.SZ", "01006.HK"}));
    EXPECT_FALSE(search("00006").join(u',').contains(u'#'));
}

TEST_F(LocalSearchTest, ChineseTextRanksBoardsExactBeginningThenWarrantsLast)
{
    // The warrant weighs most but goes behind the others.
    EXPECT_EQ(search("腾讯"), (QStringList{"00700.HK", "TME", "12345.HK"}));
    EXPECT_EQ(search("腾讯", 2), (QStringList{"TME"}));
    // A board whose name equals the text first; found again by the security query, listed once.
    EXPECT_EQ(search("互联网"), (QStringList{"BK1001#1", "BK2001#1"}));
    EXPECT_EQ(search("互联网", 0), (QStringList{"BK1001#1"}));
    // Traditional names are searched as well.
    EXPECT_EQ(search("騰訊控股"), (QStringList{"00700.HK"}));
}

TEST_F(LocalSearchTest, PinyinInitialsEnglishAndCodesWithSuffix)
{
    EXPECT_EQ(search("txkg"), (QStringList{"00700.HK"}));
    EXPECT_EQ(search("TX").mid(0, 2), (QStringList{"00700.HK", "TME"}));
    EXPECT_EQ(search("TX").last(), QStringLiteral("12345.HK"));
    EXPECT_EQ(search("PAYH"), (QStringList{"000001.SZ"}));
    EXPECT_EQ(search("PAYH", 0), QStringList());
    // A code typed with its market suffix finds the security.
    EXPECT_EQ(search("00700.HK"), (QStringList{"00700.HK"}));
    EXPECT_EQ(search("00700.hk"), (QStringList{"00700.HK"}));
    EXPECT_EQ(search("600519.SH"), (QStringList{"600519.SH"}));
}

TEST_F(LocalSearchTest, IndicatorsOnlyOnTheStockTab)
{
    onStockTab(true);
    EXPECT_EQ(search("MACD"), (QStringList{"MACD#0", "MACDX"}));
    EXPECT_EQ(search("macd"), (QStringList{"MACD#0", "MACDX"}));
    EXPECT_EQ(search("MACD", -1, 200, true), (QStringList{"MACDX"}));
    EXPECT_EQ(search("MA").mid(0, 2), (QStringList{"MA#0", "MACD#0"}));
    EXPECT_EQ(search("zxph").first(), QStringLiteral("MACD#0"));
    EXPECT_EQ(search("移动平均"), (QStringList{"MA#0", "EMA#0"}));
    onStockTab(false);
    EXPECT_EQ(search("MACD"), (QStringList{"MACDX"}));
    EXPECT_EQ(search("移动平均"), QStringList());
}

TEST_F(LocalSearchTest, TypedQuotesPercentAndUnderscoreAreLiteral)
{
    EXPECT_EQ(search("MCDONALD'S"), (QStringList{"MCD"}));
    EXPECT_EQ(search("D'S"), (QStringList{"MCD"}));
    EXPECT_EQ(search("'"), (QStringList{"MCD"}));
    EXPECT_EQ(search("5%"), (QStringList{"PCTX"}));
    EXPECT_EQ(search("A_B"), (QStringList{"UNDX"}));
    EXPECT_EQ(search("_"), (QStringList{"UNDX"}));
    EXPECT_EQ(search("%"), (QStringList{"PCTX"}));
    EXPECT_EQ(search("x'); DROP TABLE QVStockJsonTable; --"), QStringList());
    EXPECT_EQ(search("700"), (QStringList{"00700.HK", "000700.SZ", "01700.HK"}));   // table still there
}

TEST_F(LocalSearchTest, CapsEmptyTextsFuturesAndFilters)
{
    EXPECT_EQ(search("腾讯", -1, 0), QStringList());
    EXPECT_EQ(search(""), QStringList{"<none>"});
    EXPECT_EQ(search("\\\\"), QStringList{"<none>"});
    EXPECT_EQ(search("7\\0"), search("70"));
    // A letter search may return twice the count.
    EXPECT_EQ(search("E", -1, 2).size(), 4);
    EXPECT_EQ(search("控股", -1, 2).size(), 2);
    EXPECT_EQ(search("700", -1, 2), (QStringList{"00700.HK", "000700.SZ"}));

    EXPECT_EQ(search("恒指期货"), QStringList());
    allowFutures(true);
    EXPECT_EQ(search("恒指期货"), (QStringList{"HSIZ4.HK"}));

    EXPECT_EQ(search("腾讯", -1, 200, false, qv::DataTypeFilter::condOrderSecurities()),
              (QStringList{"00700.HK", "12345.HK"}));
    EXPECT_EQ(search("ETF", -1, 200, false, qv::DataTypeFilter().equals(QStringLiteral("20002"))),
              (QStringList{"SPY", "QQQ"}));
}

} // namespace

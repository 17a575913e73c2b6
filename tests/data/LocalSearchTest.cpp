// The master-table search of the stock-info database over a fixture master of about thirty rows.
#include "tests/data/LocalStoreTestSupport.h"

namespace {

class LocalSearchTest : public qvtest::LocalStoreTest {
protected:
    void SetUp() override
    {
        LocalStoreTest::SetUp();
        writeFixtureMaster();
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
    // A board whose name equals the text first; the security queries find the board rows again.
    EXPECT_EQ(search("互联网"), (QStringList{"BK1001#1", "BK2001#1", "BK1001", "BK2001"}));
    EXPECT_EQ(search("互联网", 0), (QStringList{"BK1001#1", "BK1001"}));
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

TEST_F(LocalSearchTest, ChineseContainsStagesStillFillTheCount)
{
    // The names that begin with the text are found again by the contains queries: those must
    // still have room for as many new rows as the count allows.
    writeMaster({
        {"BK3001", "30006", "银行", "BANKS", "銀行", "YINHANG", "YH", 900},
        {"BK3002", "30007", "银行理财", "BANK WEALTH", "銀行理財", "YINHANGLICAI", "YHLC", 800},
        {"BK3003", "30006", "城商银行", "CITY BANKS", "城商銀行", "CHENGSHANGYINHANG", "CSYH", 10},
        {"601001.SH", "30000", "银行甲", "BANK A", "銀行甲", "YINHANGJIA", "YHJ", 100},
        {"600036.SH", "30000", "招商银行", "CMB", "招商銀行", "ZHAOSHANGYINHANG", "ZSYH", 50},
        {"601939.SH", "30000", "建设银行", "CCB", "建設銀行", "JIANSHEYINHANG", "JSYH", 40},
        {"601398.SH", "30000", "工商银行", "ICBC", "工商銀行", "GONGSHANGYINHANG", "GSYH", 30},
    });
    ASSERT_TRUE(DataBaseManager::shareManager().reloadStocksJsonDataToDB());
    // Exact board, beginning board, exact and beginning names, the board that only contains
    // the text, then the names that contain it, each query by weight.
    const QStringList all = search("银行");
    EXPECT_EQ(all, (QStringList{"BK3001#1", "BK3002#1", "BK3001", "BK3002", "601001.SH", "BK3003#1", "600036.SH",
                                "601939.SH", "601398.SH", "BK3003"}));
    for (quint64 count : {3, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(search("银行", -1, count), all.mid(0, qsizetype(count)));
    }
}

} // namespace

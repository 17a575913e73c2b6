#include "data/security/QVMarketTool.h"
#include "tests/data/SecurityTestSupport.h"

using qvtest::SecurityTest;

namespace {

class Row : public qv::StockRowWrapper {
public:
    explicit Row(const QString& code)
        : m_model(std::make_shared<QVStockModel>(
              QVStockItem::itemWithCode<QVStockModel>(code, code, QStringLiteral("10000"))))
    {
    }
    std::shared_ptr<QVStockModel> stockModel() const override { return m_model; }

private:
    std::shared_ptr<QVStockModel> m_model;
};

std::shared_ptr<qv::MarketList> itemList(const QStringList& codes)
{
    auto list = std::make_shared<qv::MarketList>();
    for (const QString& c : codes)
        list->append(std::make_shared<QVStockItem>(c, c, QStringLiteral("20000")));
    return list;
}

QString codeOf(const std::shared_ptr<QVStockItem>& item)
{
    return item ? item->securityCode() : QStringLiteral("<none>");
}

} // namespace

class QVMarketToolTest : public SecurityTest {
protected:
    void SetUp() override
    {
        SecurityTest::SetUp();
        QVMarketTool::resetForTesting();
        qv::SecurityServices s;
        s.localizedType = [] { return 0; };
        // Hong Kong securities three decimals, the rest two.
        s.formatPrice = [](double price, qint64 market, qint64, const QString&, int* decimals) {
            const int d = market == 0 ? 3 : 2;
            if (decimals)
                *decimals = d;
            return QString::number(price, 'f', d);
        };
        s.fourSignificantFigures = [](double v) { return QStringLiteral("4sig:%1").arg(v); };
        s.now = [] { return QDateTime(QDate(2026, 3, 15), QTime(10, 0)); };
        qv::SecurityServices::install(s);
    }
    void TearDown() override
    {
        QVMarketTool::resetForTesting();
        SecurityTest::TearDown();
    }
};

TEST_F(QVMarketToolTest, SteppingThroughARememberedList)
{
    auto list = itemList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                          QStringLiteral("E")});
    const QVStockItem selected(QStringLiteral("C"), QString(), QStringLiteral("20000"));
    QVMarketTool::saveMarketListArrM(list, &selected);
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("D"));
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("E"));
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("<none>"));
    EXPECT_EQ(codeOf(QVMarketTool::getLastItemFromMarketList()), QStringLiteral("D"));

    // A selection outside the list starts at 0.
    const QVStockItem absent(QStringLiteral("Z"), QString(), QStringLiteral("20000"));
    QVMarketTool::saveMarketListArrM(list, &absent);
    EXPECT_EQ(codeOf(QVMarketTool::getLastItemFromMarketList()), QStringLiteral("<none>"));
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("B"));

    // Missing or empty lists and a missing selection keep the state.
    QVMarketTool::saveMarketListArrM(nullptr, &selected);
    QVMarketTool::saveMarketListArrM(std::make_shared<qv::MarketList>(), &selected);
    QVMarketTool::saveMarketListArrM(list, nullptr);
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("C"));

    // The list is held by reference: the caller's later changes are seen.
    list->append(std::make_shared<QVStockItem>(QStringLiteral("F"), QString(), QStringLiteral("20000")));
    const QVStockItem e(QStringLiteral("E"), QString(), QStringLiteral("20000"));
    QVMarketTool::saveMarketListArrM(list, &e);
    list->append(std::make_shared<QVStockItem>(QStringLiteral("G"), QString(), QStringLiteral("20000")));
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("F"));
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("G"));
    // A list that shrank below the position: stepping back answers nothing until inside again.
    list->resize(3);
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("<none>"));
    EXPECT_EQ(codeOf(QVMarketTool::getLastItemFromMarketList()), QStringLiteral("<none>")); // position 5
    EXPECT_EQ(codeOf(QVMarketTool::getLastItemFromMarketList()), QStringLiteral("<none>")); // position 4
    EXPECT_EQ(codeOf(QVMarketTool::getLastItemFromMarketList()), QStringLiteral("<none>")); // position 3
    EXPECT_EQ(codeOf(QVMarketTool::getLastItemFromMarketList()), QStringLiteral("C"));
}

TEST_F(QVMarketToolTest, RowWrappersStepThroughTheirQuoteModels)
{
    auto list = std::make_shared<qv::MarketList>();
    auto a = std::make_shared<Row>(QStringLiteral("00001.HK"));
    auto b = std::make_shared<Row>(QStringLiteral("00002.HK"));
    list->append(a);
    list->append(b);
    const QVStockItem selected(QStringLiteral("00001.HK"), QString(), QStringLiteral("10000"));
    QVMarketTool::saveMarketListArrM(list, &selected);
    const auto next = QVMarketTool::getNextItemFromMarketList();
    EXPECT_EQ(next.get(), b->stockModel().get());
}

TEST_F(QVMarketToolTest, ListFormattingOfASnapshot)
{
    QVStockModel m = QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("AAPL"), QStringLiteral("苹果"),
                                                             QStringLiteral("20000"));
    m.setValuesForKeysWithDictionary({{QStringLiteral("lastPrice"), QStringLiteral("189.7")},
                                      {QStringLiteral("preClosePrice"), QStringLiteral("188")},
                                      {QStringLiteral("highAndLow"), QStringLiteral("1.7")},
                                      {QStringLiteral("highAndLowLimited"), QStringLiteral("0.904")},
                                      {QStringLiteral("bidPrice"), QStringLiteral("189.69")},
                                      {QStringLiteral("overnightLastPrice"), QStringLiteral("190.1")},
                                      {QStringLiteral("overnightHighAndLow"), QStringLiteral("0.4")},
                                      {QStringLiteral("dividendRatio"), QStringLiteral("3.456")},
                                      {QStringLiteral("dividendRatioTtm"), QStringLiteral("3.456")},
                                      {QStringLiteral("turnOverRatio"), QStringLiteral("1")},
                                      {QStringLiteral("beta"), QStringLiteral("1.234")},
                                      {QStringLiteral("roe"), QStringLiteral("")},
                                      {QStringLiteral("volume"), QStringLiteral("123")}});
    QVMarketTool::adjustModelDataWithModel(m, 7);
    EXPECT_EQ(m.lastPrice(), QStringLiteral("189.70"));
    EXPECT_EQ(m.preClosePrice(), QStringLiteral("188.00"));
    EXPECT_EQ(m.highAndLow(), QStringLiteral("1.70"));
    EXPECT_EQ(m.highAndLowLimited(), QStringLiteral("0.904")); // not a list-formatted field
    EXPECT_EQ(m.bidPrice(), QStringLiteral("189.69"));
    EXPECT_EQ(m.overnightHighAndLow(), QStringLiteral("0.40"));
    EXPECT_EQ(m.dividendRatio(), QStringLiteral("3.46%"));
    EXPECT_EQ(m.dividendRatioTtm(), QStringLiteral("3.46"));
    EXPECT_EQ(m.turnOverRatio(), QStringLiteral("1.00%"));
    EXPECT_EQ(m.beta(), QStringLiteral("1.23"));
    EXPECT_EQ(m.roe(), QStringLiteral(""));
    EXPECT_TRUE(m.askPrice().isNull());
    EXPECT_EQ(m.volume(), QStringLiteral("123"));

    // A Hong Kong warrant listed today.
    QVStockModel w = QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("13500.HK"), QStringLiteral("窝轮"),
                                                             QStringLiteral("10004"));
    w.setValuesForKeysWithDictionary({{QStringLiteral("lastPrice"), QStringLiteral("0.25")},
                                      {QStringLiteral("preClosePrice"), QStringLiteral("0.2")},
                                      {QStringLiteral("highAndLow"), QStringLiteral("0.05")},
                                      {QStringLiteral("highAndLowLimited"), QStringLiteral("25")},
                                      {QStringLiteral("swing"), QStringLiteral("30")},
                                      {QStringLiteral("isTodayListing"), QStringLiteral("1")}});
    QVMarketTool::adjustModelDataWithModel(w, 0);
    EXPECT_EQ(w.preClosePrice(), QStringLiteral(""));
    EXPECT_EQ(w.highAndLow(), QStringLiteral("0.000"));
    EXPECT_EQ(w.highAndLowLimited(), QStringLiteral("0.00"));
    EXPECT_EQ(w.swing(), QStringLiteral("0.00"));
    EXPECT_EQ(w.lastPrice(), QStringLiteral("0.250"));

    QVStockModel pushed = QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("00700.HK"), QStringLiteral("腾讯"),
                                                                  QStringLiteral("10000"));
    pushed.setLastPrice(QStringLiteral("368.2"));
    pushed.setHighAndLow(QStringLiteral("-1.2"));
    QVMarketTool::adjustModelDataWithModelPushShortData(pushed, QVariant());
    EXPECT_EQ(pushed.highAndLow(), QStringLiteral("-1.200"));
    EXPECT_EQ(pushed.lastPrice(), QStringLiteral("368.2"));
}

TEST_F(QVMarketToolTest, VolumeText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"9999.6", "10000"}, {"0", "0"},           {"", "0"},           {"abc", "0"},
        {"-9999", "-9999"}, {"10000", "4sig:10000"}, {"-10000", "4sig:-10000"}, {"123456", "4sig:123456"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(QVMarketTool::volumeFourSignificantFigures(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST_F(QVMarketToolTest, DateRangesWithAFixedClock)
{
    const QVMarketTool& tool = QVMarketTool::shareTool();
    struct Case {
        qint64 type;
        const char* start;
        const char* end;
    };
    const Case expiry[] = {{1, "20260315", "20260315"}, {2, "20260315", "20260322"}, {3, "20260322", "20260414"},
                           {7, "20270315", ""},         {1002, "20260314", "20260315"}, {1006, "20250315", "20260315"},
                           {1007, "", "20210316"},      {1009, "", "20060320"},     {0, "", ""}};
    for (const Case& c : expiry)
        EXPECT_EQ(tool.convertDateToDateArrayWithType(c.type),
                  (QStringList{QString::fromLatin1(c.start), QString::fromLatin1(c.end)}))
            << c.type;
    const Case listing[] = {{1, "20260315", "20260315"}, {2, "20260314", "20260315"}, {7, "", "20250315"},
                            {10, "", "20060320"},        {11, "", ""}};
    for (const Case& c : listing)
        EXPECT_EQ(tool.calculateListingDate(c.type),
                  (QStringList{QString::fromLatin1(c.start), QString::fromLatin1(c.end)}))
            << c.type;
    const QVariantMap week = QVMarketTool::getListingDateWithId(QStringLiteral("w"));
    EXPECT_EQ(week.value(QStringLiteral("kMinDateKey")).toString(), QStringLiteral("2026/03/08"));
    EXPECT_EQ(week.value(QStringLiteral("kMaxDateKey")).toString(), QStringLiteral("2026/03/15"));
    const QVariantMap before = QVMarketTool::getListingDateWithId(QStringLiteral("b5y"));
    EXPECT_EQ(before.value(QStringLiteral("kMinDateKey")).toString(), QString());
    EXPECT_EQ(before.value(QStringLiteral("kMaxDateKey")).toString(), QStringLiteral("2021/03/16"));
    const QVariantMap other = QVMarketTool::getListingDateWithId(QStringLiteral("x"));
    EXPECT_TRUE(other.value(QStringLiteral("kMinDateKey")).toString().isEmpty());
    EXPECT_TRUE(other.value(QStringLiteral("kMaxDateKey")).toString().isEmpty());
}

TEST_F(QVMarketToolTest, TextTests)
{
    EXPECT_TRUE(QVMarketTool::isValueNull(QVariant()));
    EXPECT_TRUE(QVMarketTool::isValueNull(QStringLiteral("")));
    EXPECT_TRUE(QVMarketTool::isValueNull(QStringLiteral("--")));
    EXPECT_TRUE(QVMarketTool::isValueNull(5));
    EXPECT_FALSE(QVMarketTool::isValueNull(QStringLiteral("0")));

    EXPECT_EQ(QVMarketTool::filterOldOptionCodeNumberWithString(QStringLiteral("ABC240119")), QStringLiteral("ABC"));
    EXPECT_EQ(QVMarketTool::filterOldOptionCodeNumberWithString(QStringLiteral("12345")), QStringLiteral("12345"));
    EXPECT_EQ(QVMarketTool::filterOldOptionCodeNumberWithString(QStringLiteral("ABC")), QStringLiteral("ABC"));
    EXPECT_EQ(QVMarketTool::filterOldOptionCodeNumberWithString(QStringLiteral("")), QStringLiteral(""));
    EXPECT_EQ(QVMarketTool::filterOldOptionCodeNumberWithString(QVariant()), QStringLiteral(""));
    EXPECT_EQ(QVMarketTool::filterOldOptionCodeNumberWithString(42), QStringLiteral(""));
}

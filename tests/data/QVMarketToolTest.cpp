/*
 * Checks the market helpers: stepping through a remembered list, turning raw quote texts into
 * display texts, volume text, date ranges and small text tests. The fixture installs service
 * callbacks with a fixed clock and simple price formatting, so the expected texts and dates can be
 * worked out by hand. List formatting is checked twice, against literal results and against a
 * plain key-value version run on the same input. The remembered list and position outlast a single
 * call, so they are reset around each test.
 */
#include "data/security/QVMarketTool.h"
#include "tests/data/SecurityTestSupport.h"
#include "tests/support/FastServerClock.h"

#include "data/security/SecurityKinds.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using qvtest::SecurityTest;

namespace {

// A list entry that is not itself a quote model but holds one, for the stepping test on wrapped
// rows.
class Row : public qv::StockRowWrapper {
public:
    explicit Row(const QString& code)
        : m_model(std::make_shared<QVStockModel>(
              QVStockItem::itemWithCode<QVStockModel>(code, code, QStringLiteral("10000"))))
    {
    }
    // Hands out the same model at each call, so a test can compare addresses.
    std::shared_ptr<QVStockModel> stockModel() const override { return m_model; }

private:
    std::shared_ptr<QVStockModel> m_model;
};

// Each code also serves as the name, and all items share one data type, so the code is what tells
// them apart.
std::shared_ptr<qv::MarketList> itemList(const QStringList& codes)
{
    auto list = std::make_shared<qv::MarketList>();
    for (const QString& c : codes)
        list->append(std::make_shared<QVStockItem>(c, c, QStringLiteral("20000")));
    return list;
}

// Turns a null item into a text, so a step that finds nothing can be compared like any other.
QString codeOf(const std::shared_ptr<QVStockItem>& item)
{
    return item ? item->securityCode() : QStringLiteral("<none>");
}

} // namespace

class QVMarketToolTest : public SecurityTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the callbacks are installed last so that they are the
        // ones in force during the test.
        SecurityTest::SetUp();
        QVMarketTool::resetForTesting();
        qv::SecurityServices s;
        s.localizedType = [] { return 0; };
        // Hong Kong securities three decimals, the rest two.
        s.formatPrice = [](double price, qint64 market, qint64, const QString&, int* decimals) {
            const int d = market == 0 ? 3 : 2;
            // The caller may pass null when it wants only the text, as the key-value formatting
            // below does.
            if (decimals)
                *decimals = d;
            return QString::number(price, 'f', d);
        };
        // The prefix marks the result, so a test can see whether a number went through this
        // callback.
        s.fourSignificantFigures = [](double v) { return QStringLiteral("4sig:%1").arg(v); };
        // The expected dates of the fixed-clock test all count from this day, 15 March 2026.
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
    // Has no name while the list items do, so the match cannot rest on the name. The code C puts
    // the position at 2.
    const QVStockItem selected(QStringLiteral("C"), QString(), QStringLiteral("20000"));
    QVMarketTool::saveMarketListArrM(list, &selected);
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("D"));
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("E"));
    // The step past E finds nothing and leaves the position at 4, so the step back gives D at 3.
    // Had the position moved to 5, it would give E again.
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("<none>"));
    EXPECT_EQ(codeOf(QVMarketTool::getLastItemFromMarketList()), QStringLiteral("D"));

    // A selection outside the list starts at 0.
    const QVStockItem absent(QStringLiteral("Z"), QString(), QStringLiteral("20000"));
    QVMarketTool::saveMarketListArrM(list, &absent);
    // A step back from 0 finds nothing and stays there, so the next step gives B at 1.
    EXPECT_EQ(codeOf(QVMarketTool::getLastItemFromMarketList()), QStringLiteral("<none>"));
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("B"));

    // Missing or empty lists and a missing selection keep the state.
    QVMarketTool::saveMarketListArrM(nullptr, &selected);
    QVMarketTool::saveMarketListArrM(std::make_shared<qv::MarketList>(), &selected);
    QVMarketTool::saveMarketListArrM(list, nullptr);
    // The position was 1 and the three refused calls left both list and position alone, so the
    // next item is C at 2.
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("C"));

    // The list is held by reference: the caller's later changes are seen.
    list->append(std::make_shared<QVStockItem>(QStringLiteral("F"), QString(), QStringLiteral("20000")));
    const QVStockItem e(QStringLiteral("E"), QString(), QStringLiteral("20000"));
    QVMarketTool::saveMarketListArrM(list, &e);
    list->append(std::make_shared<QVStockItem>(QStringLiteral("G"), QString(), QStringLiteral("20000")));
    // F was in the list when it was saved, but G was appended afterwards and is still reached in
    // the next step. That leaves the position at 6.
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("F"));
    EXPECT_EQ(codeOf(QVMarketTool::getNextItemFromMarketList()), QStringLiteral("G"));
    // A list that shrank below the position: stepping back answers nothing until inside again.
    list->resize(3);
    // The list now has three items and the position is 6. The forward step does not move it, but
    // each step back lowers it by one even while it lies outside, so the fourth one reaches index
    // 2, which is C.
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
    // Matches the first row through the code of the model inside it.
    const QVStockItem selected(QStringLiteral("00001.HK"), QString(), QStringLiteral("10000"));
    QVMarketTool::saveMarketListArrM(list, &selected);
    const auto next = QVMarketTool::getNextItemFromMarketList();
    // The step answers the quote model held by the row, not the row, and the address shows it is
    // no copy.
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
    // Rewrites the model's texts in place. Prices of this US stock get two decimals, so 189.7
    // becomes 189.70.
    QVMarketTool::adjustModelDataWithModel(m, 7);
    EXPECT_EQ(m.lastPrice(), QStringLiteral("189.70"));
    EXPECT_EQ(m.preClosePrice(), QStringLiteral("188.00"));
    EXPECT_EQ(m.highAndLow(), QStringLiteral("1.70"));
    EXPECT_EQ(m.highAndLowLimited(), QStringLiteral("0.904")); // not a list-formatted field
    EXPECT_EQ(m.bidPrice(), QStringLiteral("189.69"));
    EXPECT_EQ(m.overnightHighAndLow(), QStringLiteral("0.40"));
    // Both dividend fields start as 3.456; only this one gets a percent sign.
    EXPECT_EQ(m.dividendRatio(), QStringLiteral("3.46%"));
    EXPECT_EQ(m.dividendRatioTtm(), QStringLiteral("3.46"));
    EXPECT_EQ(m.turnOverRatio(), QStringLiteral("1.00%"));
    EXPECT_EQ(m.beta(), QStringLiteral("1.23"));
    EXPECT_EQ(m.roe(), QStringLiteral(""));
    // A field that was never set stays null, while one set to empty text, like roe above, stays
    // empty.
    EXPECT_TRUE(m.askPrice().isNull());
    EXPECT_EQ(m.volume(), QStringLiteral("123"));

    // A Hong Kong warrant listed today.
    QVStockModel w = QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("13500.HK"), QStringLiteral("窝轮"),
                                                             QStringLiteral("10003"));
    w.setValuesForKeysWithDictionary({{QStringLiteral("lastPrice"), QStringLiteral("0.25")},
                                      {QStringLiteral("preClosePrice"), QStringLiteral("0.2")},
                                      {QStringLiteral("highAndLow"), QStringLiteral("0.05")},
                                      {QStringLiteral("highAndLowLimited"), QStringLiteral("25")},
                                      {QStringLiteral("swing"), QStringLiteral("30")},
                                      {QStringLiteral("isTodayListing"), QStringLiteral("1")}});
    QVMarketTool::adjustModelDataWithModel(w, 0);
    // On the listing day a warrant has no previous close, so that text is emptied and the change,
    // its percentage and the swing show zero, although the snapshot held 0.05, 25 and 30. The zero
    // change has three decimals like the Hong Kong price, the other two have two.
    EXPECT_EQ(w.preClosePrice(), QStringLiteral(""));
    EXPECT_EQ(w.highAndLow(), QStringLiteral("0.000"));
    EXPECT_EQ(w.highAndLowLimited(), QStringLiteral("0.00"));
    EXPECT_EQ(w.swing(), QStringLiteral("0.00"));
    EXPECT_EQ(w.lastPrice(), QStringLiteral("0.250"));

    QVStockModel pushed = QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("00700.HK"), QStringLiteral("腾讯"),
                                                                  QStringLiteral("10000"));
    pushed.setLastPrice(QStringLiteral("368.2"));
    pushed.setHighAndLow(QStringLiteral("-1.2"));
    // For a push only the change is reformatted here, from -1.2 to -1.200; the last price keeps
    // the text it arrived with.
    QVMarketTool::adjustModelDataWithModelPushShortData(pushed, QVariant());
    EXPECT_EQ(pushed.highAndLow(), QStringLiteral("-1.200"));
    EXPECT_EQ(pushed.lastPrice(), QStringLiteral("368.2"));
}

// The list formatting in its plain key-value form (every text read and written by name, every
// number through asprintf): the direct form must leave every text exactly as this one does.
static void listFormattingByName(QVStockModel& m)
{
    // Uses the callbacks installed by the fixture, the same ones the direct form works with, so a
    // difference can only come from the formatting steps.
    const auto services = qv::SecurityServices::current();
    // The number is narrowed to float before it is written, which shows in large values:
    // 123456789012.345 becomes 123456790528. Keeping the double would give other digits.
    auto number = [](const QString& text) { return float(qv::leadingDouble(text)); };
    auto price = [&](double p, int* decimals) {
        return services->formatPrice(p, m.marketType(), m.stockType(), m.securityCode(), decimals);
    };
    // Empty and unset texts are left alone, so a field without a value does not turn into a
    // formatted zero.
    auto reformat = [&](const char* key) {
        const QString text = m.textForKey(QLatin1String(key));
        if (!text.isEmpty())
            m.setValueForKey(price(number(text), nullptr), QLatin1String(key));
    };
    // Only the number of decimals is wanted here, and the price text is thrown away. It sets the
    // decimals of the change further down.
    int n = 0;
    price(number(m.lastPrice()), &n);
    // Both conditions are needed: a warrant listed earlier is formatted like any other security.
    const bool warrant = qv::isWarrantStockType(m.stockType()) && m.isTodayListing() == QLatin1String("1");
    if (warrant)
        m.setPreClosePrice(QStringLiteral(""));
    else
        reformat("preClosePrice");
    for (const char* key : {"preSettle", "openPrice", "avgPrice", "lastPrice"})
        reformat(key);
    // An empty change stays empty even for a warrant on its listing day; otherwise that warrant
    // gets zero with the price's decimals.
    if (!m.highAndLow().isEmpty())
        m.setHighAndLow(QString::asprintf("%.*f", n, warrant ? 0.0 : double(number(m.highAndLow()))));
    // Unlike the change above, these two are written even when they were empty.
    if (warrant) {
        m.setHighAndLowLimited(QStringLiteral("0.00"));
        m.setSwing(QStringLiteral("0.00"));
    }
    for (const char* key :
         {"highPrice", "lowPrice", "bidPrice", "askPrice", "bfPreClosePrice", "overnightLastPrice"})
        reformat(key);
    // The overnight change takes its decimals from the overnight price and not from the last
    // price.
    if (!m.overnightHighAndLow().isEmpty()) {
        int d = 0;
        price(number(m.overnightLastPrice()), &d);
        m.setOvernightHighAndLow(QString::asprintf("%.*f", d, double(number(m.overnightHighAndLow()))));
    }
    for (const char* key : {"overnightBidPrice", "overnightAskPrice", "breakevenPoint"})
        reformat(key);
    // The flag tells whether a percent sign follows the two decimals. It differs between fields
    // that look alike, such as dividendRatio and dividendRatioTtm.
    const std::pair<const char*, bool> ratios[] = {
        {"avgTurnoverRate", true},      {"turnOverRatio", true},        {"peg", false},
        {"dividendRatio", true},        {"currentRatio", false},        {"quickRatio", false},
        {"assetsLiabilityRatio", true}, {"mainGrossProfitRatio", true}, {"saleNetProfitRatio", true},
        {"revenueGrowthRatio", true},   {"netProfitGrowthRatio", true}, {"roe", true},
        {"roa", true},                  {"beta", false},                {"dividendRatioTtm", false},
        {"payoutRatio", false},         {"payoutRatioTtm", false},
    };
    for (const auto& [key, percent] : ratios) {
        const QString text = m.textForKey(QLatin1String(key));
        if (!text.isEmpty())
            m.setValueForKey(QString::asprintf("%.2f", double(number(text))) + (percent ? "%" : ""),
                             QLatin1String(key));
    }
}

TEST_F(QVMarketToolTest, FixedTextWritesWhatAsprintfWrites)
{
    // Chosen for the places where rounding goes wrong: exact ties such as 0.125 at two decimals,
    // values such as 2.675 that a double holds slightly below the tie, negative values that round
    // to zero, and very large and very small magnitudes. 4503599627370495.5 is the largest double
    // that still has a fraction.
    std::vector<double> values{0.0,     -0.0,     0.5,      1.5,      2.5,     -2.5,    0.125,   0.375,
                               2.675,   1.005,    -1.005,   0.0049,   -0.0049, -0.001,  0.995,   9.995,
                               99.995,  1e-300,   -1e-300,  5e-324,   1e15,    1e16,    1e17,    1e20,
                               -1e22,   1e300,    1.7976931348623157e308,         123456789.125,
                               float(10.51),      float(0.1), float(2.675), float(-33.335), 4503599627370495.5};
    // Random bit patterns (every magnitude), random prices read as floats, and exact binary fractions.
    std::mt19937_64 random(89);
    // The generator has a fixed seed, so a failing value turns up again on the next run.
    for (int i = 0; i < 3000; ++i) {
        double d = 0;
        const quint64 bits = random();
        // Copies the bits into the double, as reading them through a cast pointer would break the
        // aliasing rules.
        std::memcpy(&d, &bits, sizeof d);
        // Random bits can also form infinities and NaNs; those are dropped here and added once
        // after the loop.
        if (std::isfinite(d))
            values.push_back(d);
        // Gives prices from 0 to 99999.999 narrowed to float, like the numbers the list formatting
        // writes, with alternating signs.
        values.push_back(double(float(double(random() % 100000000) / 1000.0)) * (i % 2 ? 1 : -1));
        // Few binary fraction digits: exact halves at some decimals.
        values.push_back(std::ldexp(double(random() % 100000000), -int(random() % 20)) * (i % 2 ? -1 : 1));
    }
    values.push_back(std::numeric_limits<double>::infinity());
    values.push_back(-std::numeric_limits<double>::infinity());
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    // Also written over one text again and again, longer and shorter than before, while a copy
    // of what it held last is kept (the copy stays as it was).
    QString reused;
    for (const double v : values)
        for (int decimals = 0; decimals <= 8; ++decimals) {
            // The asprintf result is the reference, so the direct writer has to follow it in ties,
            // signs and non-finite values too.
            const QString expected = QString::asprintf("%.*f", decimals, v);
            ASSERT_EQ(QVMarketTool::fixedText(v, decimals), expected) << decimals << ' ' << expected.toStdString();
            ASSERT_EQ(QVMarketTool::fixedText(v, decimals, "%"), expected + QLatin1Char('%'));
            // For odd decimals the copy shares its buffer with the reused text, so the writer must
            // detach before it writes. For even ones no copy is held and the buffer may be
            // overwritten in place.
            const QString copy = (decimals % 2) ? reused : QString(); // every other time a copy is held
            // A std::string has its own storage, so it still shows the old content if the shared
            // buffer were changed by mistake.
            const std::string was = copy.toStdString();
            QVMarketTool::writeFixedText(reused, v, decimals, "%");
            ASSERT_EQ(reused, expected + QLatin1Char('%'));
            ASSERT_EQ(copy.toStdString(), was);
        }
}

TEST_F(QVMarketToolTest, ListFormattingLeavesEveryTextAsTheKeyValueFormDoes)
{
    // Tricky texts for every formatted field: signs, zero, halves, huge and tiny, beyond a float,
    // units and placeholders, empty and unset.
    const QStringList texts{QString(),      QStringLiteral(""),     QStringLiteral("--"),     QStringLiteral("0"),
                            QStringLiteral("-0"), QStringLiteral("0.125"), QStringLiteral("2.675"),
                            QStringLiteral("-1.005"), QStringLiteral("0.0049"), QStringLiteral("-0.004"),
                            QStringLiteral("9.9995"), QStringLiteral("10.5"), QStringLiteral("123456789012.345"),
                            QStringLiteral("1e-30"), QStringLiteral("1e39"), QStringLiteral("-1e39"),
                            QStringLiteral("12.5%"), QStringLiteral("abc"), QString::fromUtf8("1.2万"),
                            QStringLiteral(" 3.14159")};
    // The last field, volume, is not formatted and has to come through unchanged. The limited
    // change and the swing are rewritten only for a warrant on its listing day.
    const QStringList fields{
        QStringLiteral("lastPrice"),          QStringLiteral("preClosePrice"),       QStringLiteral("preSettle"),
        QStringLiteral("openPrice"),          QStringLiteral("avgPrice"),            QStringLiteral("highAndLow"),
        QStringLiteral("highAndLowLimited"),  QStringLiteral("swing"),               QStringLiteral("highPrice"),
        QStringLiteral("lowPrice"),           QStringLiteral("bidPrice"),            QStringLiteral("askPrice"),
        QStringLiteral("bfPreClosePrice"),    QStringLiteral("overnightLastPrice"),
        QStringLiteral("overnightHighAndLow"), QStringLiteral("overnightBidPrice"),
        QStringLiteral("overnightAskPrice"),  QStringLiteral("breakevenPoint"),      QStringLiteral("avgTurnoverRate"),
        QStringLiteral("turnOverRatio"),      QStringLiteral("peg"),                 QStringLiteral("dividendRatio"),
        QStringLiteral("currentRatio"),       QStringLiteral("quickRatio"),          QStringLiteral("assetsLiabilityRatio"),
        QStringLiteral("mainGrossProfitRatio"), QStringLiteral("saleNetProfitRatio"),
        QStringLiteral("revenueGrowthRatio"), QStringLiteral("netProfitGrowthRatio"), QStringLiteral("roe"),
        QStringLiteral("roa"),                QStringLiteral("beta"),                QStringLiteral("dividendRatioTtm"),
        QStringLiteral("payoutRatio"),        QStringLiteral("payoutRatioTtm"),      QStringLiteral("volume")};
    // Hong Kong (three decimals) and US (two) stocks, a Hong Kong warrant listed today or not.
    const std::pair<const char*, const char*> securities[] = {
        {"00700.HK", "10000"}, {"AAPL", "20000"}, {"13500.HK", "10003"}};
    int compared = 0;
    for (const auto& [code, dataType] : securities)
        for (const char* listing : {"1", "0"})
            for (qsizetype shift = 0; shift < texts.size(); ++shift) {
                // A new model for each round, so no text is left over from the round before.
                QVStockModel m = QVStockItem::itemWithCode<QVStockModel>(QLatin1String(code), QLatin1String(code),
                                                                         QLatin1String(dataType));
                m.setIsTodayListing(QLatin1String(listing));
                // Each field gets a different text in each round, so every text meets every field.
                for (qsizetype f = 0; f < fields.size(); ++f) {
                    // The index wraps around the 20 texts: in round 2, field 5 (highAndLow) gets
                    // text 7, which is -1.005.
                    const QString& text = texts[(f + shift) % texts.size()];
                    // The null text is not written, so in that round the field stays truly unset.
                    if (!text.isNull())
                        m.setValueForKey(text, fields[f]);
                }
                // Copied before either form runs, since both rewrite their model in place and have
                // to start from the same texts.
                QVStockModel expected = m;
                listFormattingByName(expected);
                QVMarketTool::adjustModelDataWithModel(m, 0);
                for (const QString& field : fields) {
                    ASSERT_EQ(m.textForKey(field), expected.textForKey(field))
                        << code << " listed " << listing << " round " << shift << ' ' << field.toStdString();
                    // A null QString equals an empty one in Qt, so the comparison above would miss
                    // an unset field that had become empty.
                    ASSERT_EQ(m.textForKey(field).isNull(), expected.textForKey(field).isNull())
                        << field.toStdString();
                }
                // Also catches a change to a field that is not in the list above but appears in
                // the JSON form.
                EXPECT_EQ(m.modelToJSONObject(), expected.modelToJSONObject());
                ++compared;
            }
    // Three securities, two listing flags and 20 shifts make 120 rounds; the count shows that none
    // was skipped.
    EXPECT_EQ(compared, 3 * 2 * texts.size());
}

TEST_F(QVMarketToolTest, VolumeText)
{
    // Below 10000 in magnitude the number is rounded to an integer, and from 10000 on it goes to
    // the callback. The limit is applied before rounding: 9999.6 becomes 10000 without the prefix.
    // Empty or non-numeric text gives 0.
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
    // An empty start or end means that the range is open on that side.
    struct Case {
        qint64 type;
        const char* start;
        const char* end;
    };
    // Type 2 runs from today to seven days ahead, and type 3 goes on from there to 30 days ahead,
    // 14 April. Type 1002 looks back instead. Years count as 365 days: 1825 days before 15 March
    // 2026 is 16 March 2021 because of one leap day, and 7300 days before it is 20 March 2006
    // because of five.
    const Case expiry[] = {{1, "20260315", "20260315"}, {2, "20260315", "20260322"}, {3, "20260322", "20260414"},
                           {7, "20270315", ""},         {1002, "20260314", "20260315"}, {1006, "20250315", "20260315"},
                           {1007, "", "20210316"},      {1009, "", "20060320"},     {0, "", ""}};
    for (const Case& c : expiry)
        EXPECT_EQ(tool.convertDateToDateArrayWithType(c.type),
                  (QStringList{QString::fromLatin1(c.start), QString::fromLatin1(c.end)}))
            << c.type;
    // The type numbers do not mean the same as in the expiry table: type 2 gives yesterday to
    // today here, but today to a week ahead there.
    const Case listing[] = {{1, "20260315", "20260315"}, {2, "20260314", "20260315"}, {7, "", "20250315"},
                            {10, "", "20060320"},        {11, "", ""}};
    for (const Case& c : listing)
        EXPECT_EQ(tool.calculateListingDate(c.type),
                  (QStringList{QString::fromLatin1(c.start), QString::fromLatin1(c.end)}))
            << c.type;
    // The id w covers the last seven days, and these dates are written with slashes, unlike the
    // two tables above.
    const QVariantMap week = QVMarketTool::getListingDateWithId(QStringLiteral("w"));
    EXPECT_EQ(week.value(QStringLiteral("kMinDateKey")).toString(), QStringLiteral("2026/03/08"));
    EXPECT_EQ(week.value(QStringLiteral("kMaxDateKey")).toString(), QStringLiteral("2026/03/15"));
    // Only the upper bound is set, again counted as five times 365 days.
    const QVariantMap before = QVMarketTool::getListingDateWithId(QStringLiteral("b5y"));
    EXPECT_EQ(before.value(QStringLiteral("kMinDateKey")).toString(), QString());
    EXPECT_EQ(before.value(QStringLiteral("kMaxDateKey")).toString(), QStringLiteral("2021/03/16"));
    // An unknown id gives two empty dates.
    const QVariantMap other = QVMarketTool::getListingDateWithId(QStringLiteral("x"));
    EXPECT_TRUE(other.value(QStringLiteral("kMinDateKey")).toString().isEmpty());
    EXPECT_TRUE(other.value(QStringLiteral("kMaxDateKey")).toString().isEmpty());
}

// Without a clock given, the date ranges count from the server's day (the shown time of a server
// clock 20 times as fast, past Hong Kong's midnight), not from the machine's clock.
TEST_F(QVMarketToolTest, DateRangesCountFromTheShownServerDay)
{
    // Starts from the fixture's callbacks and replaces only the clock, so everything else behaves
    // as in the other tests.
    qv::SecurityServices s = *qv::SecurityServices::current();
    s.now = qv::SecurityServices::defaults().now;
    qv::SecurityServices::install(s);
    qvtest::FastServerClock server;
    // The server time starts 40 minutes before midnight on 14 March. The expected ranges end on
    // the 15th, so a date taken from the starting day would fail.
    ASSERT_TRUE(server.run(QDateTime(QDate(2027, 3, 14), QTime(23, 20), QVTimestamper::beijingZone()), 60));
    const QVariantMap week = QVMarketTool::getListingDateWithId(QStringLiteral("w"));
    EXPECT_EQ(week.value(QStringLiteral("kMinDateKey")).toString(), QStringLiteral("2027/03/08"));
    EXPECT_EQ(week.value(QStringLiteral("kMaxDateKey")).toString(), QStringLiteral("2027/03/15"));
    // The compact format has to count from the same server day as the slashed one.
    EXPECT_EQ(QVMarketTool::shareTool().calculateListingDate(1),
              (QStringList{QStringLiteral("20270315"), QStringLiteral("20270315")}));
}

TEST_F(QVMarketToolTest, TextTests)
{
    EXPECT_TRUE(QVMarketTool::isValueNull(QVariant()));
    EXPECT_TRUE(QVMarketTool::isValueNull(QStringLiteral("")));
    EXPECT_TRUE(QVMarketTool::isValueNull(QStringLiteral("--")));
    // A QVariant that holds no text counts as having no value, even a number, while the text \"0\"
    // is a value.
    EXPECT_TRUE(QVMarketTool::isValueNull(5));
    EXPECT_FALSE(QVMarketTool::isValueNull(QStringLiteral("0")));

    // The digits after the letters are cut off, but a text made only of digits comes back whole
    // and not empty.
    EXPECT_EQ(QVMarketTool::filterOldOptionCodeNumberWithString(QStringLiteral("ABC240119")), QStringLiteral("ABC"));
    EXPECT_EQ(QVMarketTool::filterOldOptionCodeNumberWithString(QStringLiteral("12345")), QStringLiteral("12345"));
    EXPECT_EQ(QVMarketTool::filterOldOptionCodeNumberWithString(QStringLiteral("ABC")), QStringLiteral("ABC"));
    EXPECT_EQ(QVMarketTool::filterOldOptionCodeNumberWithString(QStringLiteral("")), QStringLiteral(""));
    EXPECT_EQ(QVMarketTool::filterOldOptionCodeNumberWithString(QVariant()), QStringLiteral(""));
    // Anything other than text gives an empty string; the number is not converted first.
    EXPECT_EQ(QVMarketTool::filterOldOptionCodeNumberWithString(42), QStringLiteral(""));
}

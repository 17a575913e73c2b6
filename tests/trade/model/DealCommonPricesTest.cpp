// Tick ladders and price stepping: the spread tables of Hong Kong walked band by band, the US
// sub-penny rule, A shares, option ladders, the mid price against a decimal oracle, and the price
// a ticket fills in.
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QString hk(bool up, const char* price, const char* code = "01")
{
    return QVDealCommon::orderPriceAddMin(up, QString::fromLatin1(price), 0, 0, QString::fromLatin1(code));
}

// Thousandths written as a Hong Kong order price ("%.3f").
QString milli(qint64 v)
{
    return QStringLiteral("%1.%2").arg(v / 1000).arg(v % 1000, 3, 10, QLatin1Char('0'));
}

TEST(DealCommonPrices, LadderSteps)
{
    struct Case {
        const char* ladder;
        double price;
        bool up;
        const char* step;
    };
    const Case cases[] = {
        {"0.05", 0.01, true, "0.05"},        {"0.05", 500, false, "0.05"},      {"0.01_3", 2, true, "0.01"},
        {"", 2, true, "0.01"},               {"0.01_3_0.05", 3, true, "0.05"},  {"0.01_3_0.05", 3, false, "0.01"},
        {"0.01_3_0.05", 0, false, "0.01"},   {"0.01_3_0.05", 0, true, "0.01"},  {"0.01_3_0.05", 2.99, true, "0.01"},
        {"0.01_3_0.05", 1e9, true, "0.05"},  {"0.010_3_0.050", 4, true, "0.050"}, {"0.01_3_0.05", -1, true, "0.01"},
        {"0.01_3_0.05_10_0.1", 10, true, "0.1"}, {"0.01_3_0.05_10_0.1", 10, false, "0.05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVDealCommon::filterSpreadWithTickSize(QString::fromLatin1(c.ladder), c.price, c.up), QLatin1String(c.step))
            << c.ladder << " " << c.price << " " << c.up;
}

TEST(DealCommonPrices, HongKongStepsOfThePart)
{
    struct Case {
        bool up;
        const char* price;
        const char* expected;
    };
    const Case cases[] = {
        {true, "10.03", "10.040"},  {false, "10.03", "10.020"}, {true, "10.04", "10.060"}, {false, "10.04", "10.020"},
        {false, "0.303", "0.300"},  {true, "503.7", "504.000"}, {true, "2003", "2004.000"}, {false, "2003", "2002.000"},
        {false, "0", "0"},          {false, "0.001", "0"},      {true, "", "0.001"},
    };
    // The same answers from the configured spread table and from the built-in one.
    for (bool configured : {false, true}) {
        QVClientConfig::shareClientConfig().setPriceStallDict(configured ? QVClientConfig::defaultPriceStallDict()
                                                                         : QJsonObject());
        for (const Case& c : cases)
            EXPECT_EQ(hk(c.up, c.price), QLatin1String(c.expected)) << c.price << " up " << c.up << " table " << configured;
    }
}

// Price bands in thousandths: [lower, upper) by tick.
struct Band {
    qint64 lower, upper, tick;
};

qint64 thousandths(const QJsonValue& text)
{
    return qRound64(text.toString().toDouble() * 1000);
}

// Steps at, just above and just below each bound of every band, and from a price between two grid
// points, with the given spread-table code.
void walkBands(const QList<Band>& bands, const QString& code, const char* what)
{
    const qsizetype count = bands.size();
    for (qsizetype i = 0; i < count; ++i) {
        const Band& b = bands[i];
        auto expectStep = [&](qint64 from, bool up, qint64 to) {
            EXPECT_EQ(QVDealCommon::orderPriceAddMin(up, milli(from), 0, 0, code), milli(to))
                << what << " " << code.toStdString() << ": from " << milli(from).toStdString() << (up ? " up" : " down")
                << ", band " << i;
        };
        // At the lower bound: up by this band's tick, down by the band below's.
        expectStep(b.lower, true, b.lower + b.tick);
        if (i > 0)
            expectStep(b.lower, false, b.lower - bands[i - 1].tick);
        // Just above the lower bound and just below the upper one.
        expectStep(b.lower + b.tick, true, b.lower + 2 * b.tick);
        expectStep(b.lower + b.tick, false, b.lower);
        expectStep(b.upper - b.tick, true, b.upper);
        expectStep(b.upper - b.tick, false, b.upper - 2 * b.tick);
        // At the upper bound: down by this band's tick, up by the next band's.
        expectStep(b.upper, false, b.upper - b.tick);
        if (i + 1 < count)
            expectStep(b.upper, true, b.upper + bands[i + 1].tick);
        // Between two grid points: to the nearer grid point in the step's direction.
        if (b.tick % 2 == 0) {
            const qint64 between = b.lower + b.tick + b.tick / 2;
            expectStep(between, true, b.lower + 2 * b.tick);
            expectStep(between, false, b.lower + b.tick);
        }
    }
}

// The Hong Kong spread table: 0.01-0.25 by 0.001, to 0.50 by 0.005, to 10 by 0.01, to 20 by
// 0.02, to 100 by 0.05, to 200 by 0.1, to 500 by 0.2, to 1,000 by 0.5, to 2,000 by 1, to 5,000
// by 2, to 9,995 by 5; the built-in table answers the same.
TEST(DealCommonPrices, HongKongBandWalkOfTheBuiltInTable)
{
    const QList<Band> bands = {{10, 250, 1},           {250, 500, 5},           {500, 10000, 10},
                               {10000, 20000, 20},     {20000, 100000, 50},     {100000, 200000, 100},
                               {200000, 500000, 200},  {500000, 1000000, 500},  {1000000, 2000000, 1000},
                               {2000000, 5000000, 2000}, {5000000, 9995000, 5000}};
    QVClientConfig::shareClientConfig().setPriceStallDict(QJsonObject());
    walkBands(bands, QStringLiteral("01"), "built-in");
}

// Every band of every spread table of the configuration, read from the table itself.
TEST(DealCommonPrices, HongKongBandWalkOfEveryConfiguredTable)
{
    const QJsonObject tables = QVClientConfig::defaultPriceStallDict();
    QVClientConfig::shareClientConfig().setPriceStallDict(tables);
    ASSERT_GE(tables.size(), 5);
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        QList<Band> bands;
        for (const QJsonValue& band : it.value().toArray()) {
            const QJsonObject o = band.toObject();
            bands.append({thousandths(o.value(u"start")), thousandths(o.value(u"end")), thousandths(o.value(u"unitPrice"))});
        }
        ASSERT_FALSE(bands.isEmpty()) << it.key().toStdString();
        walkBands(bands, it.key(), "configured");
    }
    // The table is the one under "01".
    EXPECT_EQ(tables.value(u"01").toArray().size(), 11);
}

TEST(DealCommonPrices, PricesTypedWithMoreDecimalsThanTheTickStopAtTheNextGridPoint)
{
    QVClientConfig::shareClientConfig().setPriceStallDict(QVClientConfig::defaultPriceStallDict());
    EXPECT_EQ(hk(true, "1001.5"), u"1002.000");
    EXPECT_EQ(hk(false, "1001.5"), u"1001.000");
    EXPECT_EQ(hk(true, "5.005"), u"5.010");
    EXPECT_EQ(hk(false, "5.005"), u"5.000");
}

TEST(DealCommonPrices, USSubPennyAndASharesAndOtherMarkets)
{
    struct Case {
        bool up;
        const char* price;
        int market;
        int stockType;
        const char* expected;
    };
    const Case cases[] = {
        // US: one cent from $1.00 up, $0.0001 below.
        {true, "1.00", 2, 0, "1.01"},     {false, "1.00", 2, 0, "0.9999"}, {true, "0.9999", 2, 0, "1.0000"},
        {false, "0.9999", 2, 0, "0.9998"}, {false, "1.01", 2, 0, "1.00"},  {true, "0.5", 2, 0, "0.5001"},
        {false, "0.0001", 2, 0, "0"},     {true, "0", 2, 0, "0.0001"},     {false, "0", 2, 0, "0"},
        {true, "123.45", 2, 0, "123.46"}, {false, "1.005", 2, 0, "1.00"},  {true, "1.00", 2, 800, "1.01"},
        // A shares: one fen, funds (stock type 4) 0.001.
        {true, "10.00", 1, 0, "10.01"},   {false, "10.00", 1, 0, "9.99"},  {false, "0.01", 1, 0, "0"},
        {false, "0.005", 1, 0, "0.005"},  {true, "1.000", 1, 4, "1.001"},  {false, "1.000", 1, 4, "0.999"},
        {false, "0.0005", 1, 4, "0.0005"}, {true, "-1", 1, 0, "0"},
        // Futures and other markets keep the text.
        {true, "23456", 3, 0, "23456"},   {false, "1.5", 5, 0, "1.5"},     {true, "-2", 3, 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVDealCommon::orderPriceAddMin(c.up, QString::fromLatin1(c.price), c.market, c.stockType, QString()),
                  QLatin1String(c.expected))
            << c.price << " market " << c.market << " up " << c.up;
}

TEST(DealCommonPrices, USWalkAcrossTheDollar)
{
    // Up from 0.9990 to 1.02 and back down: every step lands on the grid of its side of $1.
    QStringList up{QStringLiteral("0.9990")};
    for (int i = 0; i < 12; ++i)
        up << QVDealCommon::orderPriceAddMin(true, up.last(), 2, 0, QString());
    EXPECT_EQ(up.mid(9), (QStringList{"0.9999", "1.0000", "1.01", "1.02"}));
    QStringList down{QStringLiteral("1.02")};
    for (int i = 0; i < 4; ++i)
        down << QVDealCommon::orderPriceAddMin(false, down.last(), 2, 0, QString());
    EXPECT_EQ(down, (QStringList{"1.02", "1.01", "1.00", "0.9999", "0.9998"}));
}

TEST(DealCommonPrices, OptionLadderSteps)
{
    struct Case {
        bool up;
        const char* price;
        const char* ladder;
        const char* expected;
    };
    const Case cases[] = {
        {true, "3.00", "0.01_3_0.05", "3.05"},  {false, "3.00", "0.01_3_0.05", "2.99"}, {true, "2.99", "0.01_3_0.05", "3.00"},
        {false, "3.05", "0.01_3_0.05", "3.00"}, {true, "3.07", "0.01_3_0.05", "3.10"},  {false, "3.07", "0.01_3_0.05", "3.05"},
        {true, "1.20", "0.05", "1.25"},         {false, "0.01", "", "0"},               {true, "3", "0.01_3_0.05", "3.05"},
        {true, "0.5", "0.01_3_0.05", "0.51"},   {false, "0.05", "0.05", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVDealCommon::optionOrderPriceAddMin(c.up, QString::fromLatin1(c.price), QString::fromLatin1(c.ladder)),
                  QLatin1String(c.expected))
            << c.price << " " << c.ladder << " up " << c.up;
}

TEST(DealCommonPrices, SnappingTexts)
{
    EXPECT_EQ(QVDealCommon::decimalPlacesCheckout(QStringLiteral("10.05"), 2, true, 0.02), u"10.04");
    EXPECT_EQ(QVDealCommon::decimalPlacesCheckout(QStringLiteral("10.01"), 2, false, 0.02), u"10.02");
    EXPECT_EQ(QVDealCommon::decimalPlacesCheckout(QStringLiteral("0.298"), 5, false, 0.005), u"0.300");
    EXPECT_EQ(QVDealCommon::decimalPlacesCheckout(QStringLiteral("10.04"), 2, false, 0.02), u"10.04");
    EXPECT_EQ(QVDealCommon::decimalPlacesCheckout(QStringLiteral("10.07"), 0, true, 0.02), u"10.07");
    EXPECT_EQ(QVDealCommon::decimalJumage(QStringLiteral("3.12"), 5), u"3.10");
    EXPECT_EQ(QVDealCommon::decimalJumage(QStringLiteral("3.1"), 5), u"3.0");
}

QVStockModel quote(const QString& bid, const QString& ask, int dataTypeMarket = 0)
{
    QVStockModel q;
    q.initWithCode(QStringLiteral("00700.HK"), QStringLiteral("n"), dataTypeMarket == 2 ? QStringLiteral("20000")
                                                                                       : QStringLiteral("10000"));
    q.setBidPrice(bid);
    q.setAskPrice(ask);
    q.setSpreadCode(QStringLiteral("01"));
    return q;
}

TEST(DealCommonPrices, MidPriceAgainstADecimalOracle)
{
    EXPECT_EQ(QVDealCommon::midPrice(quote(QStringLiteral("1.10"), QStringLiteral("1.15")), QStringLiteral("0.05")), u"1.15");
    EXPECT_EQ(QVDealCommon::midPrice(quote(QStringLiteral("0"), QStringLiteral("1.15")), QStringLiteral("0.05")), QString());
    EXPECT_EQ(QVDealCommon::midPrice(quote(QStringLiteral("1.10"), QString()), QStringLiteral("0.05")), QString());

    // Every pair of prices in cents from 0.90 to 1.30: the mid rounded half up on the 0.05 grid,
    // worked out in whole cents.
    for (int bid = 90; bid <= 130; ++bid) {
        for (int ask = bid; ask <= 130; ++ask) {
            const int doubledMid = bid + ask;                  // in half cents
            const int steps = (doubledMid + 5) / 10;           // (mid / 5 cents) rounded half up
            const int expected = steps * 5;
            const QString text = QVDealCommon::midPrice(
                quote(QString::number(bid / 100.0, 'f', 2), QString::number(ask / 100.0, 'f', 2)), QStringLiteral("0.05"));
            ASSERT_EQ(text, QStringLiteral("%1.%2").arg(expected / 100).arg(expected % 100, 2, 10, QLatin1Char('0')))
                << bid << " " << ask;
        }
    }
    // Without a tick, the up tick of the mid price from the spread table, written as the table writes it.
    QVClientConfig::shareClientConfig().setPriceStallDict(QVClientConfig::defaultPriceStallDict());
    EXPECT_EQ(QVDealCommon::midPrice(quote(QStringLiteral("10.00"), QStringLiteral("10.04"))), u"10.020");
    EXPECT_EQ(QVDealCommon::midPrice(quote(QStringLiteral("9.99"), QStringLiteral("10.02"))), u"10.000");
    EXPECT_EQ(QVDealCommon::midPrice(quote(QStringLiteral("0.1234"), QStringLiteral("0.1237"), 2)), u"0.1236");
}

TEST(DealCommonPrices, TextsThatAreNoPricesAreLeftAlone)
{
    QVClientConfig::shareClientConfig().setPriceStallDict(QVClientConfig::defaultPriceStallDict());
    // Beyond any price: stepping keeps the text. Texts that read as no number read 0 (the one
    // text-to-number rule), and step from there.
    for (const char* huge : {"99999999999999999999", "1000000000000"}) {
        for (int market : {0, 1, 2})
            for (bool up : {true, false})
                EXPECT_EQ(QVDealCommon::orderPriceAddMin(up, QLatin1String(huge), market, 0, QStringLiteral("01")),
                          QLatin1String(huge))
                    << huge << " market " << market << " up " << up;
        EXPECT_EQ(QVDealCommon::optionOrderPriceAddMin(true, QLatin1String(huge), QStringLiteral("0.01_3_0.05")),
                  QLatin1String(huge));
    }
    for (const char* noNumber : {"abc", "-", "nan", "1e400", ""}) {
        EXPECT_EQ(hk(false, noNumber), u"0") << noNumber;
        EXPECT_EQ(hk(true, noNumber), u"0.001") << noNumber;
        EXPECT_EQ(QVDealCommon::orderPriceAddMin(true, QLatin1String(noNumber), 2, 0, QString()), u"0.0001") << noNumber;
    }
    // A hostile tick text or decimal count does not overflow.
    EXPECT_EQ(QVDealCommon::midPrice(quote(QStringLiteral("123456.78"), QStringLiteral("123456.80")),
                                     QStringLiteral("0.000000000001")).isEmpty(), false);
    EXPECT_EQ(QVDealCommon::spDecimalPlaceCutOut(123456789.5, 15).size(), 25);
    EXPECT_EQ(QVDealCommon::changeValuePattern(QStringLiteral("99999999999"), 12)->left(14), u"99,999,999,999");
}

TEST(DealCommonPrices, Divisibility)
{
    EXPECT_TRUE(QVDealCommon::judgeDivisibleWithFirstNumber(1.2, 0.05));
    EXPECT_FALSE(QVDealCommon::judgeDivisibleWithFirstNumber(1.23, 0.05));
    EXPECT_FALSE(QVDealCommon::judgeDivisibleWithFirstNumber(1.2, 0));
    EXPECT_TRUE(QVDealCommon::judgeDivisibleWithFirstNumber(0.3, 0.1));
    EXPECT_TRUE(QVDealCommon::judgeDivisibleWithFirstNumber(-4, 2));
}

TEST(DealCommonPrices, FilledPriceFollowsTheStoredSourceAndDepthRights)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("880001"); });
    EXPECT_EQ(QVDealCommon::getPreferenceKey(true, 0), u"dealHKBuyPrice");
    EXPECT_EQ(QVDealCommon::getPreferenceKey(false, 2), u"dealUSSellPrice");
    EXPECT_EQ(QVDealCommon::getPreferenceKey(false, 1), u"dealHSSellPrice");
    EXPECT_EQ(QVDealCommon::getPreferenceKey(true, 3), u"dealHSBuyPrice");
    EXPECT_EQ(QVDealCommon::preferencePriceValue(false, 0), 4);
    EXPECT_EQ(QVDealCommon::preferencePriceValue(true, 0), 0);

    // Captions without a quote.
    EXPECT_EQ(QVDealCommon::screenFillPrice(nullptr, 0, false), u"跟卖一");
    EXPECT_EQ(QVDealCommon::screenFillPrice(nullptr, 0, true), u"指定价");

    QVStockModel q = quote(QStringLiteral("10.00"), QStringLiteral("10.04"));
    q.setLastPrice(QStringLiteral("10.02"));
    // A Hong Kong stock without level-2 rights that is not grey-market: no depth, so no ask.
    EXPECT_EQ(QVDealCommon::screenFillPrice(&q, 0, false), QString());
    EXPECT_EQ(QVDealCommon::screenFillPrice(&q, 0, true), u"10.02");
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    EXPECT_EQ(QVDealCommon::screenFillPrice(&q, 0, false), u"10.04");
    QVPreferenceManager::setPreferenceValue(2, QStringLiteral("dealHKSellPrice"));
    EXPECT_EQ(QVDealCommon::screenFillPrice(&q, 0, false), QVDealCommon::midPrice(q));
    QVPreferenceManager::setPreferenceValue(3, QStringLiteral("dealHKSellPrice"));
    EXPECT_EQ(QVDealCommon::screenFillPrice(&q, 0, false), u"10.00");
    QVPreferenceManager::setPreferenceValue(9, QStringLiteral("dealHKSellPrice"));
    EXPECT_EQ(QVDealCommon::screenFillPrice(&q, 0, false), QString());
}

} // namespace

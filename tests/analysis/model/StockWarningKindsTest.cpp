// The alert kinds offered per market and stock type, their units, texts and pictures, and the
// code conversions, as tables.
#include "analysis/model/alerts/QVStockWarningKinds.h"
#include "tests/support/InterfaceLanguage.h"

#include "proto/watchlist_alert.pb.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Kinds compared as vectors: Qt 6.4's QList<int> equality hands memcmp a null pointer when one of
// two empty lists has no storage and the other has, which the undefined-behaviour check stops on.
std::vector<int> kinds(const QList<int>& list) { return {list.begin(), list.end()}; }

} // namespace

// The right to bid/ask data goes into the order-book lookup alone, so the price and event columns
// of a row depend on market and type only.
TEST(StockWarningKinds, KindsOfferedByMarketAndType)
{
    struct Case {
        const char* what;
        int market, type;
        bool right;
        // The three lists are the expected menu sections in display order. They are compared
        // element by element, so a changed order fails just as a missing kind does.
        QList<int> price, book, event;
    };
    const QList<int> plain{1, 2, 3, 4, 6, 7};
    // Rows that share market and type but differ in the right show what it takes away: an HK stock
    // falls from seven order-book kinds to {8}, an HK index from {10} to nothing, and a US option
    // keeps 1011, 1012 and 1013.
    const Case cases[] = {
        {"HK stock", 0, 0, true, plain, {9, 10, 8, 11, 12, 13, 14}, {5}},
        {"HK stock without the bid/ask right", 0, 0, false, plain, {8}, {5}},
        {"HK index", 0, 7, true, plain, {10}, {}},
        {"HK index without the right", 0, 7, false, plain, {}, {}},
        {"A-share index", 1, 7, true, plain, {10}, {}},
        {"A-share stock", 1, 0, true, plain, {9, 10, 8, 11, 12, 13, 14}, {5}},
        {"US index", 2, 8, true, plain, {9}, {}},
        {"US option", 2, 801, true, {1009, 1010, 1, 2, 3, 4, 6, 7}, {9, 10, 11, 12, 13, 14, 1011, 1012, 1013}, {}},
        {"US option without the right", 2, 801, false, {1009, 1010, 1, 2, 3, 4, 6, 7}, {1011, 1012, 1013}, {}},
        {"US over the counter", 2, 200, true, plain, {9, 10, 8, 11, 12, 13, 14}, {5}},
        {"HK warrant", 0, 3, true, plain, {9, 10, 11, 12, 13, 14}, {}},
        {"market 3, any type", 3, 3, true, plain, {9, 10, 8, 11, 12, 13, 14}, {}},
    };
    for (const Case& c : cases) {
        // The expectations do not stop the loop, so the trace is what tells which row a failure
        // belongs to.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kinds(QVStockWarningKinds::priceWarningProperties(c.market, c.type)), kinds(c.price));
        EXPECT_EQ(kinds(QVStockWarningKinds::panKouWarningProperties(c.market, c.type, c.right)), kinds(c.book));
        EXPECT_EQ(kinds(QVStockWarningKinds::eventWarningProperties(c.market, c.type)), kinds(c.event));
    }
}

TEST(StockWarningKinds, UnitsTextsPicturesAndCodes)
{
    struct Unit {
        int property, market, type;
        const char* unit;
    };
    // A unit depends on all three inputs. Kind 1 gives 港币 for market 0 type 0, 点 for type 7, and
    // nothing for market 3 or type 1000. An unknown kind such as 99 gives an empty text.
    const Unit units[] = {
        {1, 0, 0, "港币"},  {2, 1, 0, "人民币"}, {11, 2, 0, "美元"}, {1, 3, 0, ""},   {1, 0, 7, "点"},
        {1, 0, 1000, ""},   {9, 0, 1000, "张"},  {10, 0, 1000, "万"}, {13, 0, 1000, "张"}, {9, 2, 801, "张"},
        {14, 2, 801, "张"}, {9, 0, 0, "万股"},   {13, 0, 0, "千股"}, {3, 0, 0, "%"},   {1013, 2, 801, "交易日"},
        {5, 0, 0, ""},      {99, 0, 0, ""},
    };
    for (const Unit& u : units)
        EXPECT_EQ(QVStockWarningKinds::unitForProperty(u.property, u.market, u.type), QString::fromUtf8(u.unit))
            << u.property << " " << u.market << " " << u.type;
    {
        // Typed in 万: in English the multiplier, so that "50" still means 500,000.
        qvtest::InterfaceLanguage english(QVLocalizer::English);
        // The English setting must end with this block, because the texts expected further down
        // are Chinese.
        EXPECT_EQ(QVStockWarningKinds::unitForProperty(10, 0, 1000), QStringLiteral("×10K"));
    }

    const auto tips = QVStockWarningKinds::tipsForWarnProperty(1, 0, 0, false);
    // The result is dereferenced next, so an empty one has to end the test here.
    ASSERT_TRUE(tips);
    EXPECT_EQ(*tips, QStringList({QStringLiteral("价格上涨到"), QStringLiteral("港币"), QStringLiteral("QVCommon_ibell_rise")}));
    // Index 2 is the picture name. The last argument switches kind 1 to its second picture, while
    // kind 1009 below gets the plain rise picture even with it set.
    EXPECT_EQ(QVStockWarningKinds::tipsForWarnProperty(1, 0, 0, true)->at(2), "QVCommon_ibell_rise2");
    EXPECT_EQ(QVStockWarningKinds::tipsForWarnProperty(13, 0, 0, true)->at(2), "QVCommon_ibell_asksize");
    EXPECT_EQ(QVStockWarningKinds::tipsForWarnProperty(1009, 2, 801, true)->at(2), "QVCommon_ibell_rise");
    EXPECT_FALSE(QVStockWarningKinds::tipsForWarnProperty(15, 0, 0, false));

    // Kind and server type are separate number ranges that overlap: 9 as a kind becomes type 14,
    // while 9 as a type comes back as kind 1009. Passing one where the other is expected gives a
    // valid but wrong alert.
    const QList<QPair<int, int>> remind{{1, 1}, {2, 2}, {8, 8}, {9, 14}, {14, 19}, {1009, 9}, {1013, 13}};
    for (const auto& [property, type] : remind) {
        EXPECT_EQ(QVStockWarningKinds::remindTypeForType(property), type);
        EXPECT_EQ(QVStockWarningKinds::warningPropertyForRemindType(type), property);
    }
    // The fallbacks differ by direction. An unknown kind becomes type 1, whereas an unknown type
    // becomes 0, so 15 does not survive a round trip.
    for (int p : {0, 1, 15})
        EXPECT_EQ(QVStockWarningKinds::remindTypeForType(p), 1);
    for (int t : {0, 20, -1})
        EXPECT_EQ(QVStockWarningKinds::warningPropertyForRemindType(t), 0);
    EXPECT_EQ(QVStockWarningKinds::tipsForWarnRate(0), QStringLiteral("仅提醒一次"));
    EXPECT_EQ(QVStockWarningKinds::tipsForWarnRate(7), QStringLiteral("仅提醒一次"));
    EXPECT_EQ(QVStockWarningKinds::tipsForWarnRate(1), QStringLiteral("每日提醒一次"));
    EXPECT_EQ(QVStockWarningKinds::tipsForWarnRate(2), QStringLiteral("持续提醒"));
    const StockRemindParam p = QVStockWarningKinds::newParModelForRemindType(16, 1);
    EXPECT_EQ(p.remindtype(), 16);
    EXPECT_EQ(p.status(), 1);
    EXPECT_TRUE(p.remindvalue().empty());
    // The text is filled beforehand so that a write to the output would show when nothing is
    // forbidden.
    QString message = QStringLiteral("kept");
    EXPECT_FALSE(QVStockWarningKinds::forbidStockWarningSet(&message, 0, 0));
    EXPECT_EQ(message, "kept");
}

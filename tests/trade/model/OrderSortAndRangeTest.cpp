// Sorting of the order and deal lists, their stored multi-key lists, and the history range.
#include "data/prefs/QVPreferenceManager.h"
#include "trade/model/orders/HistoryRange.h"
#include "trade/model/orders/OrderSort.h"

#include <gtest/gtest.h>

using qv::HistoryRange;
using qv::OrderSort;

namespace {
UserTradeModel row(const char* code, const char* price, const char* amount, const char* time, qint64 original = 0)
{
    UserTradeModel r;
    r.setStockCode(code);
    r.setBusinessPrice(price);
    r.setBusinessAmount(amount);
    r.setEntrustTime(time);
    r.setOriginalEntrustTime(original);
    return r;
}

QStringList codes(const QList<UserTradeModel>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.stockCode();
    return out;
}

class StoredSort : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000049"); });
    }
    void TearDown() override { QVPreferenceManager::resetForTesting(); }
};
} // namespace

TEST(OrderSort, ColumnsSortByTheirRowFieldPerMarket)
{
    // 成交数量 sorts by the average price on stock markets and by quantity on futures.
    QList<UserTradeModel> rows{row("A", "10", "300", "09:30:00"), row("B", "9.5", "100", "09:31:00"),
                               row("C", "100", "200", "09:32:00")};
    auto hk = rows;
    OrderSort::sortRows(hk, OrderSort::todayTriples({QVariantMap{{"identifier", "businessAmount"}, {"isAsc", 1}}}, 0));
    EXPECT_EQ(codes(hk), (QStringList{"B", "A", "C"})) << "numeric, not text order of the price";
    auto fut = rows;
    OrderSort::sortRows(fut, OrderSort::todayTriples({QVariantMap{{"identifier", "businessAmount"}, {"isAsc", 0}}}, 3));
    EXPECT_EQ(codes(fut), (QStringList{"A", "C", "B"}));

    // US order time sorts by the Unix time number; other markets by the time text.
    QList<UserTradeModel> us{row("A", "1", "1", "9:00:00", 1718000000900), row("B", "1", "1", "10:00:00", 1718000000100)};
    auto byNumber = us;
    OrderSort::sortRows(byNumber, OrderSort::todayTriples({QVariantMap{{"identifier", "entrustTime"}, {"isAsc", 1}}}, 2));
    EXPECT_EQ(codes(byNumber), (QStringList{"B", "A"}));
    auto byText = us;
    OrderSort::sortRows(byText, OrderSort::todayTriples({QVariantMap{{"identifier", "entrustTime"}, {"isAsc", 1}}}, 0));
    EXPECT_EQ(codes(byText), (QStringList{"B", "A"})) << "\"10:..\" before \"9:..\" as text";
    EXPECT_EQ(OrderSort::todaySortKey("entrustTime", 2), u"originalEntrustTime");
    EXPECT_EQ(OrderSort::todaySortKey("condOrder", 0), u"fromSourceType");
    EXPECT_EQ(OrderSort::todaySortKey("entrustBs", 1), u"entrustBsDesc");
    for (const char* id : {"canBeCanceled", "entrustType", "hasAdditionalOrder", "beforeAndAfterSupport", "condOrder"})
        EXPECT_TRUE(OrderSort::neverSorts(OrderSort::Page::Today, id)) << id;
    EXPECT_FALSE(OrderSort::neverSorts(OrderSort::Page::History, "condOrder"));

    // Later keys only break ties of earlier ones; no keys keep the server's order.
    QList<UserTradeModel> ties{row("X", "1", "5", "a"), row("Y", "1", "7", "b"), row("Z", "0.5", "1", "c")};
    OrderSort::sortRows(ties, {{"businessPrice", false, true}, {"businessAmount", false, true}});
    EXPECT_EQ(codes(ties), (QStringList{"Y", "X", "Z"}));
    OrderSort::sortRows(ties, {});
    EXPECT_EQ(codes(ties), (QStringList{"Y", "X", "Z"}));
}

TEST(OrderSort, HistoryKeysDatesAndFees)
{
    // No multi-key list: newest date first, ties by order time.
    EXPECT_EQ(OrderSort::historyOrderTriples({}, 0),
              (QList<OrderSort::Triple>{{"date", false, false}, {"entrustTime", false, false}}));
    EXPECT_EQ(OrderSort::historyOrderTriples({}, 3).at(1).keyPath, u"businessTime");
    // A "date" key brings the US original time along in the same direction.
    const auto us = OrderSort::historyOrderTriples({QVariantMap{{"identifier", "date"}, {"isAsc", 1}}}, 2);
    EXPECT_EQ(us, (QList<OrderSort::Triple>{{"date", true, false}, {"originalEntrustTime", true, false}}));
    EXPECT_EQ(OrderSort::historySortKey("businessAmount", 3), u"businessPrice");
    EXPECT_EQ(OrderSort::historySortKey("businessTime", 0, false), u"date");
    EXPECT_EQ(OrderSort::historySortKey("businessTime", 3, false), u"businessTime");
    const auto fees = OrderSort::historyDealTriples("faret", "ASC", 0, true);
    EXPECT_EQ(fees.first(), (OrderSort::Triple{"fareVo.faret", true, true}));

    QList<UserTradeModel> deals(3);
    const char* totals[] = {"12.5", "3", "100"};
    for (int i = 0; i < 3; ++i) {
        deals[i].setStockCode(QString::number(i));
        FareModel f;
        f.faret = totals[i];
        deals[i].setFareVo(f);
    }
    OrderSort::sortRows(deals, fees);
    EXPECT_EQ(codes(deals), (QStringList{"1", "0", "2"}));
    EXPECT_EQ(OrderSort::historyOffered(0).size(), 8);
    EXPECT_EQ(OrderSort::historyOffered(3).at(4).toMap().value("identifier").toString(), u"validTypeDesc");
}

TEST(OrderSort, HistoryDealTimeSortsByDateThenTimeOfDay)
{
    // Deals of several days: a later day comes first even at an earlier time of day.
    for (qint64 tradeType : {0, 2, 3}) {
        QList<UserTradeModel> deals(4);
        const char* when[][3] = {{"A", "2026-12-25", "14:59:00"},
                                 {"B", "2026-12-22", "14:20:00"},
                                 {"C", "2026-12-28", "14:00:00"},
                                 {"D", "2026-12-28", "09:45:10"}};
        for (int i = 0; i < 4; ++i) {
            deals[i].setStockCode(QString::fromLatin1(when[i][0]));
            deals[i].setDate(QString::fromLatin1(when[i][1]));
            deals[i].setBusinessTime(QString::fromLatin1(when[i][2]));
        }
        OrderSort::sortRows(deals, OrderSort::historyDealTriples("businessTime", "DESC", tradeType, true));
        EXPECT_EQ(codes(deals), (QStringList{"C", "D", "A", "B"})) << tradeType;
        OrderSort::sortRows(deals, OrderSort::historyDealTriples("businessTime", "ASC", tradeType, true));
        EXPECT_EQ(codes(deals), (QStringList{"B", "A", "D", "C"})) << tradeType;
    }
}

TEST(OrderSort, DealGridKeyFlipsAndRemembersDirections)
{
    qv::DealSortState s;
    EXPECT_EQ(s.sortKey1(), u"businessTime");
    EXPECT_EQ(s.sortAsc1(), u"DESC");
    ASSERT_TRUE(s.click("businessTime"));
    EXPECT_EQ(s.sortAsc1(), u"ASC") << "first click on business time turns it ascending";
    s.click("businessTime");
    EXPECT_EQ(s.sortAsc1(), u"DESC");
    s.click("businessPrice");
    EXPECT_EQ(s.sortKey1(), u"businessPrice");
    EXPECT_EQ(s.sortAsc1(), u"DESC");
    s.click("businessPrice");
    EXPECT_EQ(s.sortAsc1(), u"ASC");
    s.click("businessTime");
    EXPECT_EQ(s.sortAsc1(), u"DESC") << "coming back restores the direction it had";
    EXPECT_FALSE(s.click("entrustType"));
    EXPECT_EQ(OrderSort::setUpWindowHeight(3), 200);
    EXPECT_EQ(OrderSort::setUpWindowHeight(0), 80);
}

TEST_F(StoredSort, HeaderEditsAreStoredPerMarketAndPrunedOnLoad)
{
    QVariantList list = OrderSort::clickHeader({}, "entrustPrice", "委托价格");
    list = OrderSort::clickHeader(list, "stockCode", "代码");
    list = OrderSort::clickHeader(list, "entrustPrice", "委托价格");
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).toMap().value("isAsc").toInt(), 1) << "second click flips";
    EXPECT_EQ(list.at(1).toMap().value("isAsc").toInt(), 0) << "new keys start descending";
    list << QVariantMap{{"identifier", "validTypeDesc"}, {"isAsc", 0}, {"titleName", "时效"}};

    for (qint64 market : {0, 3}) {
        qv::OrderCombSortStore store(OrderSort::Page::Today, market);
        store.store(list);
        EXPECT_EQ(store.load().size(), market == 3 ? 3 : 2) << "validTypeDesc survives on futures only";
    }
    EXPECT_EQ(qv::OrderCombSortStore(OrderSort::Page::Today, 1).key(), u"QVCombSortHSKey");
    EXPECT_EQ(qv::OrderCombSortStore(OrderSort::Page::History, 2).key(), u"QVHisListCombSortUSKey");
    EXPECT_EQ(qv::OrderCombSortStore(OrderSort::Page::Today, 9).key(), u"QVCombSortHKKey");

    qv::OrderCombSortStore hk(OrderSort::Page::Today, 0);
    hk.clear();
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(hk.key());
    EXPECT_TRUE(stored.isValid()) << "clearing stores an empty list, not a missing value";
    EXPECT_TRUE(stored.toList().isEmpty());
    EXPECT_EQ(OrderSort::removeFirst(list, "stockCode").size(), 2);
    EXPECT_EQ(OrderSort::removeFirst(list, "noSuch").size(), 3);
}

TEST(HistoryRange, PickedDaysStayBeforeTodayAndWithinNinetyDays)
{
    const QDate today(2026, 3, 15);
    HistoryRange r = HistoryRange::defaultRange(today);
    EXPECT_EQ(r.prevText(), u"2026/03/08");
    EXPECT_EQ(r.nextText(), u"2026/03/14");
    EXPECT_EQ(r.prevTime(), u"20260308");
    EXPECT_EQ(r.nextTime(), u"20260314");

    struct Case {
        const char* name;
        const char* start;
        const char* end;
        HistoryRange::Field field;
        QDate picked;
        const char* wantStart;
        const char* wantEnd;
    };
    const Case cases[] = {
        {"end on today", "2026/03/01", "2026/03/10", HistoryRange::Field::End, today, "2026/03/01", "2026/03/14"},
        {"end after today", "2026/03/01", "2026/03/10", HistoryRange::Field::End, QDate(2026, 4, 2), "2026/03/01", "2026/03/14"},
        {"start after end", "2026/03/01", "2026/03/05", HistoryRange::Field::Start, QDate(2026, 3, 9), "2026/03/09", "2026/03/09"},
        {"end before start", "2026/03/05", "2026/03/10", HistoryRange::Field::End, QDate(2026, 3, 2), "2026/03/02", "2026/03/02"},
        {"start 120 days back", "2026/03/01", "2026/03/14", HistoryRange::Field::Start, QDate(2025, 11, 14), "2025/11/14", "2026/02/12"},
        {"end 120 days on", "2025/10/01", "2025/10/02", HistoryRange::Field::End, QDate(2026, 1, 29), "2025/10/31", "2026/01/29"},
        {"89 days left alone", "2026/03/01", "2026/03/14", HistoryRange::Field::Start, QDate(2025, 12, 15), "2025/12/15", "2026/03/14"},
    };
    for (const Case& c : cases) {
        HistoryRange x;
        x.setTexts(c.start, c.end);
        x.pickDay(c.field, c.picked, today);
        EXPECT_EQ(x.prevText(), QString(c.wantStart)) << c.name;
        EXPECT_EQ(x.nextText(), QString(c.wantEnd)) << c.name;
        EXPECT_LE(x.spanDays(), 90) << c.name;
    }
    HistoryRange big;
    big.setTexts("2026/03/01", "2026/03/14");
    big.pickDay(HistoryRange::Field::Start, QDate(2025, 11, 14), today);
    EXPECT_EQ(big.spanDays(), 90);
    EXPECT_EQ(big.nextTime(), u"20260212");
}

TEST(HistoryRange, WeekAndMonthShortcuts)
{
    HistoryRange r;
    r.shortcut("week", QDate(2026, 3, 17)); // a Tuesday: Monday to Monday
    EXPECT_EQ(r.prevText(), u"2026/03/16");
    EXPECT_EQ(r.nextText(), u"2026/03/16");
    r.shortcut("week", QDate(2026, 3, 16)); // a Monday: the previous Monday to Sunday
    EXPECT_EQ(r.prevText(), u"2026/03/09");
    EXPECT_EQ(r.nextText(), u"2026/03/15");
    EXPECT_EQ(r.spanDays(), 6);
    r.shortcut("month", QDate(2026, 3, 15));
    EXPECT_EQ(r.prevText(), u"2026/03/01");
    EXPECT_EQ(r.nextText(), u"2026/03/14");
    EXPECT_EQ(r.prevTime(), u"20260301");
    r.shortcut("year", QDate(2026, 6, 1));
    EXPECT_EQ(r.prevText(), u"2026/03/01");
}

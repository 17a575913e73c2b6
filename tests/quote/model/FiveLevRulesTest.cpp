// The rules the order books share: session kinds, snapshot sessions, depth, the quantity parser,
// level-click fill data and the bid/ask bar; and the quote-module book's merge of pushes.
#include "proto/push.pb.h"
#include "models/quote/FiveLevModel.h"
#include "models/quote/FiveLevRules.h"
#include "quote/model/FiveLevelBook.h"

#include <gtest/gtest.h>

using qv::FiveLevRules;

// A session state picks its own book only with the matching right; without it the regular topic 17
// and type 9 remain. The grey market keeps topic 17 and changes just the notify type to 22, and it
// gives way to an overnight session, as the last case shows.
TEST(FiveLevRules, PushKindBySessionStateAndAbilities)
{
    struct Case {
        qint64 state;
        bool overnight, prePost, grey;
        const char* topic;
        int notify;
    } cases[] = {
        {-3, true, false, false, "36", 62},  // overnight book
        {-3, false, true, false, "17", 9},   // overnight state without the right
        {-2, false, false, false, "17", 9},  // after-hours without pre/post ability
        {-2, false, true, false, "24", 34},
        {-1, true, true, false, "24", 34},
        {1, true, true, false, "17", 9},
        {9, false, true, false, "17", 9},    // state 9 is regular for pushes
        {1, false, false, true, "17", 22},   // grey market
        {-3, true, false, true, "36", 62},   // the session row comes first
    };
    for (const Case& c : cases) {
        const auto kind = FiveLevRules::pushKind(c.state, c.overnight, c.prePost, c.grey);
        EXPECT_EQ(kind.topicId, QString::fromLatin1(c.topic)) << c.state << c.overnight << c.prePost << c.grey;
        EXPECT_EQ(kind.notifyType, c.notify) << c.state;
    }
    EXPECT_EQ(FiveLevRules::bookNotifyTypes(false), (QList<int>{9, 34, 62}));
    // The lists are compared in order: the grey market's type 22 is appended after the three that
    // both kinds of book take.
    EXPECT_EQ(FiveLevRules::bookNotifyTypes(true), (QList<int>{9, 34, 62, 22}));
}

TEST(FiveLevRules, SnapshotSession)
{
    // The snapshot falls back differently from the pushes. State -3 without the overnight right
    // asks for the after-hours book (-2) if the user has pre/post ability, and only then for the
    // regular one (1), whereas pushKind goes straight to the regular topic. States -1 and -2 need
    // the pre/post ability too.
    struct Case {
        qint64 state;
        bool overnight, prePost;
        qint64 session;
    } cases[] = {
        {9, false, true, -2},   // state 9 asks the after-hours book
        {9, false, false, 1},
        {-3, true, true, -3}, {-3, false, true, -2}, {-3, true, false, -3}, {-3, false, false, 1},
        {-1, false, true, -1}, {-1, false, false, 1}, {-2, false, false, 1}, {1, true, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FiveLevRules::snapshotSession(c.state, c.overnight, c.prePost), c.session)
            << c.state << c.overnight << c.prePost;
}

TEST(FiveLevRules, DepthByMarketAndLevel)
{
    // The depth is a code, not a number of levels: 0 means five levels, 1 means ten and 2 means
    // one. A value outside 0 to 2 becomes 0, while a limit of the market or of the user overrides
    // what was asked.
    struct Case {
        int asked;
        qint64 market, type;
        bool lv1;
        int depth;
    } cases[] = {
        {1, 1, 0, false, 0},      // A-shares: five levels whatever is asked
        {2, 1, 0, false, 0},
        {0, 2, 0, false, 2},      // US and Singapore: one level
        {1, 3, 0, false, 2},
        {1, 0, 0, true, 2},       // Hong Kong Lv1 user
        {1, 0, 0, false, 1},
        {5, 0, 0, false, 0},      // out of range
        {-1, 0, 0, false, 0},
        {2, 0, 1001, false, 0},   // Hong Kong futures have no one-level button
        {2, 0, 0, false, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FiveLevRules::showLevType(c.asked, c.market, c.type, c.lv1), c.depth)
            << c.asked << " market " << c.market << " type " << c.type << " lv1 " << c.lv1;
    // Four conditions must hold together: market 0, a type other than futures, the permission text
    // LV1 and no grey market. The cases after this one break them one at a time.
    EXPECT_TRUE(FiveLevRules::isHKLv1(0, 0, QStringLiteral("LV1"), false));
    EXPECT_FALSE(FiveLevRules::isHKLv1(0, 0, QStringLiteral("LV1"), true));   // grey market keeps its depth
    EXPECT_FALSE(FiveLevRules::isHKLv1(0, 0, QStringLiteral("LV2"), false));
    EXPECT_FALSE(FiveLevRules::isHKLv1(0, 0, QStringLiteral("BMP"), false));
    EXPECT_FALSE(FiveLevRules::isHKLv1(0, 1001, QStringLiteral("LV1"), false));
    EXPECT_FALSE(FiveLevRules::isHKLv1(2, 0, QStringLiteral("LV1"), false));
    // Turns the depth code into rows. Code 1 gives ten rows here, but a single one when the second
    // argument is 2.
    EXPECT_EQ(FiveLevRules::stockPageRows(1, 0), 10);
    EXPECT_EQ(FiveLevRules::stockPageRows(1, 2), 1);
    EXPECT_EQ(FiveLevRules::stockPageRows(0, 0), 5);
    EXPECT_EQ(FiveLevRules::stockPageRows(2, 0), 1);
}

TEST(FiveLevRules, QuantityParserKnowsEveryUnitInDoublePrecision)
{
    // A unit multiplies the number before it: 万 by ten thousand, so 1.5万 is 15000, and 亿 by a
    // hundred million, so 2.35亿 is 235000000. Simplified and traditional signs both count, as do k
    // and K. 3B is already beyond a 32-bit integer, hence the qint64. 1.15K must not lose a unit
    // to rounding and come out as 1149.
    struct Case {
        const char* text;
        qint64 value;
    } cases[] = {
        {"1.5K", 1500}, {"1.5k", 1500}, {"1.5万", 15000}, {"1.5萬", 15000}, {"2.35亿", 235000000},
        {"2.35億", 235000000}, {"1.2M", 1200000}, {"3B", 3000000000}, {"1T", 1000000000000},
        {"12345", 12345}, {"1.15K", 1150}, {"16777217", 16777217}, // single precision would read 16777216
        {"0", 0}, {"", 0}, {"abc", 0}, {"  7", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FiveLevRules::parseQuantity(QString::fromUtf8(c.text)), c.value) << c.text;
    // A plain number is shortened to two decimals, 12345 / 1000 = 12.345 becoming 12.35K. A text
    // that already has a unit passes through unchanged.
    EXPECT_EQ(FiveLevRules::quantityText(QStringLiteral("12345")), QStringLiteral("12.35K"));
    EXPECT_EQ(FiveLevRules::quantityText(QString::fromUtf8("1.5万")), QString::fromUtf8("1.5万"));
    EXPECT_EQ(FiveLevRules::quantityText(QString::fromUtf8("3亿")), QString::fromUtf8("3亿"));
}

TEST(FiveLevRules, FillDataOfALevelClick)
{
    // The code is checked again at the end of each case, since the fill data has to carry the
    // security along with the figures.
    QVStockItem stock = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("x"), QStringLiteral("10000"));
    struct Case {
        const char* quantity;
        bool clickPrice;
        // A click on the quantity fills in the plain number, 1.5K becoming 1500, because the unit
        // form is for display. A click on the price leaves the number empty even though the level
        // has a quantity, so an amount already typed need not be replaced.
        const char* number;
    } cases[] = {
        {"1.5K", false, "1500"}, {"1.5万", false, "15000"}, {"1.5万", true, ""}, {"", false, ""}, {"800", false, "800"},
    };
    for (const Case& c : cases) {
        const auto d = qv::FiveLevFillData::make(stock, QStringLiteral("321.400"), QString::fromUtf8(c.quantity), true,
                                                 c.clickPrice);
        EXPECT_EQ(d.number, QString::fromLatin1(c.number)) << c.quantity << c.clickPrice;
        EXPECT_EQ(d.price, QStringLiteral("321.400"));
        EXPECT_EQ(d.isClickPrice, c.clickPrice);
        EXPECT_TRUE(d.isBuyLev);
        EXPECT_EQ(d.stockItem.securityCode(), QStringLiteral("00700.HK"));
    }
}

TEST(FiveLevRules, BarSplit)
{
    // A side without quantity keeps a sliver of 1 while the other side takes the full 200, so the
    // widths add up to 201 here and not to 200.
    auto s = qv::FiveLevBarSplit::split(0, 300, 200);
    EXPECT_EQ(s.buyWidth, 1);
    EXPECT_EQ(s.sellWidth, 200);
    EXPECT_EQ(s.buyText, QStringLiteral("0.00%"));
    EXPECT_EQ(s.sellText, QStringLiteral("100%"));
    s = qv::FiveLevBarSplit::split(300, 100, 200);
    // The widths follow the shares: 300 of 400 is 75%, and 75% of 200 is 150.
    EXPECT_DOUBLE_EQ(s.buyWidth, 150);
    EXPECT_DOUBLE_EQ(s.sellWidth, 50);
    EXPECT_EQ(s.buyText, QStringLiteral("75.00%"));
    EXPECT_EQ(s.sellText, QStringLiteral("25.00%"));
    s = qv::FiveLevBarSplit::split(300, 0, 200);
    EXPECT_EQ(s.buyWidth, 200);
    EXPECT_EQ(s.sellWidth, 1);
    // With nothing on either side there is no total to divide by: the bar is split in the middle
    // and the text shows 0.00% instead of 50%.
    s = qv::FiveLevBarSplit::split(0, 0, 200);
    EXPECT_EQ(s.buyWidth, 100);
    EXPECT_EQ(s.buyText, QStringLiteral("0.00%"));
}

namespace {

// Prices move away from 100 with the level: bids 99 down to 95, asks 101 up to 105. Quantities are
// 1000 times the level and orders equal it, so bid level 3 is 97, 3000 and 3, and a mixed-up level
// shows at once.
HqLevelListDataResponse fiveLevels()
{
    HqLevelListDataResponse a;
    for (int i = 1; i <= 5; ++i) {
        // The loop fills both sides alike. The mutable accessor returns the same list each time,
        // so comparing pointers further down tells bids from asks.
        for (auto* list : {a.mutable_data()->mutable_bidlevellist(), a.mutable_data()->mutable_asklevellist()}) {
            HqLevelDataVO* l = list->Add();
            l->set_pricelevel(std::to_string(i));
            l->set_price(std::to_string(100 + (list == a.mutable_data()->mutable_bidlevellist() ? -i : i)));
            l->set_aggregatequantity(std::to_string(1000 * i));
            l->set_numberoforders(std::to_string(i));
        }
    }
    return a;
}

// An item lists level, price, quantity and orders, in that order. The side text "0" stands for
// bids and "1" for asks, matching the flag the tests hand to applyPush.
OrderBookFullNotify push(const char* side, std::initializer_list<std::array<const char*, 4>> items)
{
    OrderBookFullNotify p;
    p.set_stockcode("00700.HK");
    p.set_side(side);
    for (const auto& [level, price, quantity, orders] : items) {
        OrderBookItemNotify* i = p.add_orderbookitemnotifylist();
        i->set_pricelevel(level);
        i->set_price(price);
        i->set_quantity(quantity);
        i->set_numberoforders(orders);
    }
    return p;
}

} // namespace

TEST(FiveLevelBook, PushMergesLevelsByNumber)
{
    qv::FiveLevelBook book;
    QDateTime now = QDateTime::currentDateTimeUtc();
    // The book reads the time from the test's variable, so intervals pass by changing now and no
    // test has to sleep.
    book.setClock([&now] { return now; });
    QList<QPair<bool, int>> redraws;
    int reloads = 0;
    // The callbacks stand in for the view: one records single rows with their side, the other
    // counts reloads of a whole side.
    book.redrawRow = [&](bool isBuy, int row) { redraws.append({isBuy, row}); };
    book.reloadSide = [&](bool) { ++reloads; };
    book.setSnapshot(fiveLevels());
    const qv::FiveLevelBook::Layout vertical{0, true, 0};

    // Only the quantity of bid level 3: price and orders stay.
    book.applyPush(true, push("0", {{"3", "", "4500", ""}}), vertical, 0.35);
    // Levels are numbered from 1 but stored from index 0, so level 3 is index 2 and also row 2 of
    // the bid table.
    const HqLevelDataVO& bid3 = book.side(true).levels[2];
    EXPECT_EQ(bid3.price(), "97");
    EXPECT_EQ(bid3.numberoforders(), "3");
    EXPECT_EQ(bid3.aggregatequantity(), "4500");
    ASSERT_EQ(redraws.size(), 1);
    EXPECT_EQ(redraws[0], qMakePair(true, 2));

    // Level 7 on a five-level side, and level 0, change nothing.
    const auto before = book.side(false).levels;
    book.applyPush(false, push("1", {{"7", "120", "1", "1"}, {"0", "1", "1", "1"}}), vertical, 0.35);
    EXPECT_EQ(book.side(false).levels.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(book.side(false).levels[i].SerializeAsString(), before[i].SerializeAsString());
    EXPECT_EQ(redraws.size(), 1);

    // Ask level 1 lands on the bottom row of the vertical ask table.
    book.applyPush(false, push("1", {{"1", "", "2000", ""}}), vertical, 0.35);
    ASSERT_EQ(redraws.size(), 2);
    // The vertical ask table runs upwards, with the best ask next to the bids: of five rows, level
    // 1 is row 5 - 1 = 4. Merging into existing levels redraws rows and never reloads the side.
    EXPECT_EQ(redraws[1], qMakePair(false, 4));
    EXPECT_EQ(reloads, 0);
}

TEST(FiveLevelBook, FirstPushFillsAnEmptySide)
{
    qv::FiveLevelBook book;
    int reloads = 0;
    // Bids count 1 and asks 100, so the expected total of 1 proves a single reload, on the bid
    // side.
    book.reloadSide = [&](bool isBuy) { reloads += isBuy ? 1 : 100; };
    book.applyPush(true, push("0", {{"1", "10.00", "500", "2"}, {"2", "9.99", "800", "3"}}), {0, true, 0}, 0.35);
    ASSERT_EQ(book.side(true).levels.size(), 2);
    EXPECT_EQ(book.side(true).levels[1].price(), "9.99");
    // Each level needs its own delay object, so filling an empty side has to create them together
    // with the levels. Later pushes look up the delay by the same index.
    EXPECT_EQ(book.side(true).delays.size(), 2u);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(book.side(false).levels.isEmpty());
}

// The server sends a book's two sides one push after the other: the second side's levels are
// drawn with the first side's levels of their numbers, at once or at the same redraw, whatever
// each side's redraws were before (the asks drawn 0.1 s ago wait no throttle of their own).
TEST(FiveLevelBook, BothSidesOfOneMomentAreDrawnTogether)
{
    qv::FiveLevelBook book;
    QDateTime now = QDateTime::currentDateTimeUtc();
    book.setClock([&now] { return now; });
    QList<QPair<bool, int>> redraws;
    book.redrawRow = [&](bool isBuy, int row) { redraws.append({isBuy, row}); };
    book.setSnapshot(fiveLevels());
    const qv::FiveLevelBook::Layout horizontal{0, false, 0};
    const auto level1 = [](bool bid, const char* quantity) { return push(bid ? "0" : "1", {{"1", "", quantity, ""}}); };

    // With an interval of 0.35 s, the bid is drawn at 0 ms and the ask at 300 ms. At 400 ms the
    // bid is due again, 400 ms after its last redraw, and the ask goes with it although its own
    // last redraw is just 100 ms old.
    book.applyPush(true, level1(true, "1100"), horizontal, 0.35);
    now = now.addMSecs(300);
    book.applyPush(false, level1(false, "1200"), horizontal, 0.35);
    now = now.addMSecs(100);
    book.applyPush(true, level1(true, "1300"), horizontal, 0.35);
    book.applyPush(false, level1(false, "1400"), horizontal, 0.35);
    const QList<QPair<bool, int>> atOnce{{true, 0}, {false, 0}, {true, 0}, {false, 0}};
    EXPECT_EQ(redraws, atOnce);

    // Within the interval both wait for one moment of redrawing.
    now = now.addMSecs(100);
    book.applyPush(true, level1(true, "1500"), horizontal, 0.35);
    book.applyPush(false, level1(false, "1600"), horizontal, 0.35);
    EXPECT_EQ(redraws, atOnce);
    DelayTimeModel& bid = *book.side(true).delays[0];
    DelayTimeModel& ask = *book.side(false).delays[0];
    ASSERT_TRUE(bid.isDelaying());
    ASSERT_TRUE(ask.isDelaying());
    // Equal fire dates are what keeps the two sides together; a date worked out from each side's
    // own history could draw them apart.
    EXPECT_EQ(ask.fireDate(), bid.fireDate());
    // Runs the waiting redraws by hand in place of the timers. Each adds one entry to the four
    // recorded so far, which makes six.
    bid.delaySelector();
    ask.delaySelector();
    EXPECT_EQ(redraws.size(), 6);
    EXPECT_EQ(book.side(true).levels[0].aggregatequantity(), "1500");
    EXPECT_EQ(book.side(false).levels[0].aggregatequantity(), "1600");
}

TEST(FiveLevelBook, ChangeDirections)
{
    // The direction has the sign of old minus new: 1.5K to 1.2K fell and gives 1, while 4 to 6
    // orders grew and gives -1. It is easy to read the wrong way round.
    HqLevelDataVO before, after;
    before.set_aggregatequantity("1.5K");
    before.set_numberoforders("4");
    after.set_aggregatequantity("1.2K");
    after.set_numberoforders("6");
    auto c = qv::FiveLevelBook::change(&before, after, 0);
    EXPECT_EQ(c.quantityDirection, 1);   // fell
    EXPECT_EQ(c.numberDirection, -1);    // grew
    c = qv::FiveLevelBook::change(&before, after, 2);
    EXPECT_EQ(c.numberDirection, 0);     // order counts only in Hong Kong
    // An old quantity of 0, or no old level at all, gives no direction: a level that has just
    // appeared should not show as a change.
    before.set_aggregatequantity("0");
    EXPECT_EQ(qv::FiveLevelBook::change(&before, after, 0).quantityDirection, 0);
    EXPECT_EQ(qv::FiveLevelBook::change(nullptr, after, 0).quantityDirection, 0);
}

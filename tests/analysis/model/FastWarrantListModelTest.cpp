// The list data of the related-warrants table: header sorting under the wire names, the end of a
// scroll near the bottom, the selection and row opening callbacks, the warrant cells the table
// writes itself, and pushes applied only to the rows on screen.
#include "analysis/model/warrant/QVFastWarrantListModel.h"
#include "core/config/QVClientConfig.h"
#include "proto/push.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "tests/market/model/MarketListTestSupport.h"

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Binds the list model to a fake grid and turns its callbacks into records: counters for sort and
// load requests, lists for selected rows and opened codes. A test drives the model directly, then
// reads these records and the grid. Rows start with only a code and a data type, so every other
// quote field is empty until a test writes it.
struct Table {
    QVFastWarrantListModel list;
    FakeGrid grid;
    int sorts = 0, loads = 0;
    QList<qint64> selected;
    QStringList opened;

    // The grid pointer and the lambdas refer to this very object, so a Table must not be copied or
    // moved once built.
    explicit Table(int rows = 0)
    {
        list.setGrid(&grid);
        list.setLv2Provider([] { return true; });
        list.sortBlock = [this] { ++sorts; };
        list.loadMoreBlock = [this] { ++loads; };
        list.selectRowBlock = [this](qint64 row) { selected << row; };
        list.doubleClickWarrantListBlock = [this](const std::shared_ptr<QVStockModel>& s) { opened << s->securityCode(); };
        QList<QVBaseMarketListModel::Row> data;
        for (int i = 0; i < rows; ++i) {
            auto stock = std::make_shared<QVStockModel>();
            // Row i carries the code 21000 + i, so row 3 is 21003.HK. The push tests rely on this
            // to choose a row by its code.
            stock->setSecurityCode(QStringLiteral("%1.HK").arg(21000 + i));
            stock->setDataType(QStringLiteral("10003"));
            data << QVMarketListBlinkModel::modelWithStockModel(stock);
        }
        list.setDataArrM(data);
    }
    // The reference points into the row's shared stock model, so a value written through it is
    // what the table reads next. The row must exist, because at() does no fallback for a bad
    // index.
    QVStockModel& stock(int row) { return *list.dataArrM().at(row)->stockModel(); }
    QString text(const char* identifier, int row = 0) { return list.tableCellText(QString::fromLatin1(identifier), row).value_or(QStringLiteral("<none>")); }
};

} // namespace

TEST(FastWarrantListModel, HeaderClicksSortUnderTheWireNames)
{
    struct Case {
        const char* column;
        bool flag;
        const char* key;
        const char* order;
    };
    // Some identifiers differ from their wire names and leverage does not. A true flag must give
    // DESC and a false one ASC; both values occur, so a fixed order could not pass.
    const Case cases[] = {{"bidVol", true, "buyVolume", "DESC"}, {"askVol", false, "sellVolume", "ASC"},
                          {"bidPrice", true, "buyPrice", "DESC"}, {"askPrice", true, "sellPrice", "DESC"},
                          {"leverage", false, "leverage", "ASC"}};
    Table t;
    int sorts = 0;
    for (const Case& c : cases) {
        t.list.sortDescriptorsDidChange(QString::fromLatin1(c.column), c.flag);
        EXPECT_EQ(t.list.sortKey(), QLatin1String(c.key)) << c.column;
        EXPECT_EQ(t.list.sortAsc(), QLatin1String(c.order)) << c.column;
        // The local counter grows by one per click, so a click that sorted twice or not at all
        // would fail at its own column.
        EXPECT_EQ(t.sorts, ++sorts);
    }
    // The row-number column changes nothing.
    t.list.sortDescriptorsDidChange(QStringLiteral("num"), false);
    // The key is still the one left by the last case, and the count stays at five.
    EXPECT_EQ(t.list.sortKey(), u"leverage");
    EXPECT_EQ(t.sorts, sorts);
}

TEST(FastWarrantListModel, AScrollEndingNearTheBottomAsksForMore)
{
    // Document 2400 points high in a 400-point view: the bottom is at offset 2000.
    struct Case {
        double offset;
        bool more;
    };
    // The distance to the bottom is 2400 - 400 - offset. Offset 1950 leaves 50 points and still
    // counts as near; 1949 leaves 51 and does not.
    for (const Case& c : {Case{2000, true}, Case{1951, true}, Case{1950, true}, Case{1949, false}, Case{0, false}})
        EXPECT_EQ(QVFastWarrantListModel::isNearBottom(c.offset, 2400, 400), c.more) << c.offset;
    Table t(100);
    t.list.gridTableScrollViewBeginScroll();
    ASSERT_TRUE(t.list.isScrollViewing());
    // The end of a scroll clears the scrolling state even when it is too far from the bottom to
    // ask for rows.
    t.list.scrollDidEnd(1949, 2400, 400);
    EXPECT_FALSE(t.list.isScrollViewing());
    EXPECT_EQ(t.loads, 0);
    // No new scroll was begun here: the request depends on the position at the end, not on a
    // matching begin.
    t.list.scrollDidEnd(1951, 2400, 400);
    EXPECT_EQ(t.loads, 1);
}

TEST(FastWarrantListModel, SelectionAndOpeningReachThePanel)
{
    Table t(5);
    t.list.selectionDidChange({2});
    EXPECT_EQ(t.selected, QList<qint64>{2});
    t.list.selectionDidChange({7});
    // Row 3 exists and row 9 does not. The whole selection is dropped, not just the bad index, so
    // nothing new is recorded.
    t.list.selectionDidChange({3, 9});
    EXPECT_EQ(t.selected, QList<qint64>{2}) << "selections beyond the rows are ignored";
    // Row 2 is still the one opened, so the ignored selections did not replace the last valid one.
    t.list.openSelectedRow();
    EXPECT_EQ(t.opened, QStringList{"21002.HK"});
    // Here the selection travels the other way, from the model to the grid.
    t.list.selectTableViewForRow(4);
    EXPECT_EQ(t.grid.selection, QList<qint64>{4});
}

TEST(FastWarrantListModel, TheTablesOwnCellTexts)
{
    Table t(3);
    QVStockModel& s = t.stock(0);
    // The number is the row index plus one, so row 2 shows 3.
    EXPECT_EQ(t.text("num", 2), u"3");
    EXPECT_EQ(t.text("num", 3), u"<none>") << "beyond the rows";

    struct TypeCase {
        const char* code;
        QString text;
    };
    // Codes 1 to 4 have names; an unknown code such as 5 and an empty one both fall back to "--".
    for (const TypeCase& c : {TypeCase{"1", QStringLiteral("港股认购")}, TypeCase{"2", QStringLiteral("港股认沽")},
                              TypeCase{"3", QStringLiteral("港股牛证")}, TypeCase{"4", QStringLiteral("港股熊证")},
                              TypeCase{"5", QStringLiteral("--")}, TypeCase{"", QStringLiteral("--")}}) {
        s.setValueForKey(QString::fromLatin1(c.code), QStringLiteral("warrantType"));
        EXPECT_EQ(t.text("warrantType"), c.text) << c.code;
    }

    // A zero delta counts as missing. Asking for the cell text also empties the field in the stock
    // model, so the text has to be read before the field is checked.
    s.setValueForKey(QStringLiteral("0.000"), QStringLiteral("delta"));
    EXPECT_EQ(t.text("delta"), u"--");
    EXPECT_TRUE(s.textForKey(QStringLiteral("delta")).isEmpty()) << "cleared in the quote model";
    s.setValueForKey(QStringLiteral("-0.412"), QStringLiteral("delta"));
    EXPECT_EQ(t.text("delta"), u"-0.412");

    // The strike is padded to three decimals, 388.5 becoming 388.500, while the recovery price was
    // never set and shows "--".
    s.setValueForKey(QStringLiteral("388.5"), QStringLiteral("strikePrice"));
    EXPECT_EQ(t.text("strikePrice"), u"388.500");
    EXPECT_EQ(t.text("recoveryPrice"), u"--");
    s.setValueForKey(QStringLiteral("2027-06-29"), QStringLiteral("dueDate"));
    EXPECT_EQ(t.text("dueDate"), u"2027-06-29");
    EXPECT_EQ(t.text("exchangeRate"), u"--");
    EXPECT_FALSE(t.text("status").isEmpty());
    EXPECT_EQ(t.text("lastPrice"), u"<none>") << "the engine's column";
}

// A side without a price has no size: "--" beside the missing bid or ask, never "0"; a side with
// one keeps its size.
TEST(FastWarrantListModel, ASideWithoutAPriceShowsNoSize)
{
    // The permission belongs to the current user, which other tests share, so it is put back at
    // the end. Keep to EXPECT checks in between: a failed ASSERT would return before the restore.
    const QString level = UserModel::currentUser().marketPermission().hkPermission;
    setHkLevel("LV2"); // the levels are the user's to see
    Table t(1);
    // cellText takes a column index, so this order matters: 0 bid price, 1 bid size, 2 ask price,
    // 3 ask size.
    t.list.setColumnInfoes({{{QStringLiteral("identifier"), QStringLiteral("bidPrice")}},
                            {{QStringLiteral("identifier"), QStringLiteral("bidVol")}},
                            {{QStringLiteral("identifier"), QStringLiteral("askPrice")}},
                            {{QStringLiteral("identifier"), QStringLiteral("askVol")}}});
    QVStockModel& s = t.stock(0);
    s.setMarketType(0);
    s.setStockType(3);
    s.setBidPrice(QString());
    s.setBidVol(QStringLiteral("0"));
    // The two sides cover both forms of a missing price, an empty string for the bid and a zero
    // for the ask.
    s.setAskPrice(QStringLiteral("0.000"));
    s.setAskVol(QStringLiteral("0"));
    EXPECT_EQ(t.list.cellText(0, 0).value_or(QString()), u"--");
    EXPECT_EQ(t.list.cellText(1, 0).value_or(QString()), u"--") << "a size beside no bid";
    EXPECT_EQ(t.list.cellText(3, 0).value_or(QString()), u"--") << "a size beside no ask";
    s.setBidPrice(QStringLiteral("0.152"));
    s.setBidVol(QStringLiteral("30000"));
    // Only "--" and "0" are ruled out, which leaves the way a size is formatted free to change.
    EXPECT_NE(t.list.cellText(1, 0).value_or(QString()), u"--");
    EXPECT_NE(t.list.cellText(1, 0).value_or(QString()), u"0");
    UserModel::currentUser().marketPermission().hkPermission = level;
}

TEST(FastWarrantListModel, TheIssuerByTheInterfaceLanguage)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const qint64 language = config.localizedType();
    auto issuer = std::make_shared<HqWarrantIssuerVO>();
    issuer->set_code("HS");
    issuer->set_shortname("汇丰");
    issuer->set_shortnametd("滙豐");
    issuer->set_enname("HSBC");
    // Both the issuer list and the language live in the shared configuration, so both are saved
    // here and restored on the last lines.
    const auto kept = config.warrantPublisherArr();
    config.setWarrantPublisherArr({issuer});
    Table t(1);
    t.stock(0).setValueForKey(QStringLiteral("HS"), QStringLiteral("issuer"));
    // One row is read three times with only the language changed between reads, so the name must
    // be looked up at each read: 0 gives the short name, 1 the traditional one, 2 the English one.
    for (const auto& [type, name] : {std::pair{0, "汇丰"}, std::pair{1, "滙豐"}, std::pair{2, "HSBC"}}) {
        config.setLocalizedType(type);
        EXPECT_EQ(t.text("issuer"), QString::fromUtf8(name)) << type;
    }
    t.stock(0).setValueForKey(QStringLiteral("XX"), QStringLiteral("issuer"));
    EXPECT_EQ(t.text("issuer"), u"--");
    // The code HS was found a moment ago; with the issuer list emptied the same code gives "--".
    config.setWarrantPublisherArr({});
    t.stock(0).setValueForKey(QStringLiteral("HS"), QStringLiteral("issuer"));
    EXPECT_EQ(t.text("issuer"), u"--");
    config.setWarrantPublisherArr(kept);
    config.setLocalizedType(language);
}

TEST(FastWarrantListModel, RiseAndFallComparedAsNumbers)
{
    // No grid or rows are needed, since the role follows from the two strings passed in.
    QVFastWarrantListModel list;
    using Role = QVBaseMarketListModel::ColorRole;
    struct Case {
        const char* value;
        const char* compare;
        Role role;
    };
    // "2.50%" equals "2.5" once the percent sign is dropped, though the strings differ. Text that
    // is no number, such as "--" or an empty string, gives Same rather than a rise or fall.
    for (const Case& c : {Case{"0.012", "0", Role::Rise}, Case{"-1.5", "0", Role::Fall}, Case{"0.000", "0", Role::Same},
                          Case{"--", "0", Role::Same}, Case{"", "", Role::Same}, Case{"2.50%", "2.5", Role::Same}})
        EXPECT_EQ(list._getTxtColor(QString::fromLatin1(c.value), QString::fromLatin1(c.compare)), c.role) << c.value;
}

TEST(FastWarrantListModel, PushesReachOnlyTheRowsOnScreen)
{
    Table t(40);
    // The pair is the first row and the number of rows, so rows 0 to 19 are on screen and row 30
    // is not.
    t.grid.visible = {0, 20};
    OrderBookNotify book;
    book.set_pricelevel("1");
    book.set_stockcode("21003.HK");
    // Side "0" fills the bid and side "1" the ask. The price 0.1 is stored with three decimals as
    // 0.100, and the size goes in with it.
    book.set_side("0");
    book.set_price("0.1");
    book.set_quantity("30000");
    t.list.subOneLvPushCallBack(book);
    EXPECT_EQ(t.stock(3).bidPrice(), u"0.100");
    EXPECT_EQ(t.stock(3).bidVol(), u"30000");
    book.set_side("1");
    book.set_price("0.105");
    t.list.subOneLvPushCallBack(book);
    EXPECT_EQ(t.stock(3).askPrice(), u"0.105");
    // Each applied push redraws once, so the bid and the ask make two. The count is kept to
    // compare with after the pushes that must be ignored.
    const int redraws = t.grid.limitedReloads;
    EXPECT_EQ(redraws, 2);

    // A second level, or a row off screen, changes nothing.
    book.set_pricelevel("2");
    book.set_price("0.090");
    t.list.subOneLvPushCallBack(book);
    EXPECT_EQ(t.stock(3).askPrice(), u"0.105");
    // The level is first again, so the row being off screen is the only reason left to ignore this
    // push.
    book.set_pricelevel("1");
    book.set_stockcode("21030.HK");
    t.list.subOneLvPushCallBack(book);
    EXPECT_TRUE(t.stock(30).askPrice().isEmpty());

    StatisticsNotify stats;
    stats.set_stockcode("21030.HK");
    stats.set_lastprice("0.130");
    t.list.subcribePushCallbackWithNotify(stats);
    EXPECT_TRUE(t.stock(30).lastPrice().isEmpty());
    stats.set_stockcode("21004.HK");
    t.list.subcribePushCallbackWithNotify(stats);
    EXPECT_EQ(t.stock(4).lastPrice(), u"0.130");
    // Of the four pushes since the count was taken, only the one for row 4 was applied, so exactly
    // one redraw was added.
    EXPECT_EQ(t.grid.limitedReloads, redraws + 1);
}

TEST(FastWarrantListModel, AnInlineWarrantsTermsAreWrittenByTheTable)
{
    // The engine's warrant rules cover warrants and CBBC; an inline warrant's bounds, distances and
    // gearing are the table's to write, with "--" for what the answer leaves empty.
    Table t(2);
    QVStockModel& inl = t.stock(0);
    inl.setDataType(QStringLiteral("10016"));
    ASSERT_NE(inl.stockType(), 2);
    ASSERT_NE(inl.stockType(), 3);
    inl.setValueForKey(QStringLiteral("402.000"), QStringLiteral("upperStrike"));
    inl.setValueForKey(QStringLiteral("331.000"), QStringLiteral("lowerStrike"));
    // The distances and the street ratio arrive as bare numbers and the table adds the percent
    // sign, while the two bounds are shown as they came.
    inl.setValueForKey(QStringLiteral("8.94"), QStringLiteral("nearUpperStrike"));
    inl.setValueForKey(QStringLiteral("-10.30"), QStringLiteral("nearLowerStrike"));
    inl.setValueForKey(QStringLiteral("0.00"), QStringLiteral("leverage"));
    inl.setValueForKey(QStringLiteral("3.25"), QStringLiteral("streetGoodRatio"));
    const auto term = [&t](const char* id, int row = 0) {
        return t.list.warrantTermText(QString::fromLatin1(id), row).value_or(QStringLiteral("<none>"));
    };
    EXPECT_EQ(term("upperStrike"), u"402.000");
    EXPECT_EQ(term("lowerStrike"), u"331.000");
    EXPECT_EQ(term("nearUpperStrike"), u"8.94%");
    EXPECT_EQ(term("nearLowerStrike"), u"-10.30%");
    EXPECT_EQ(term("streetGoodRatio"), u"3.25%");
    // A zero leverage is treated like the terms that were never set, so it also shows "--".
    EXPECT_EQ(term("leverage"), u"--");
    EXPECT_EQ(term("premium"), u"--");
    EXPECT_EQ(term("impliedVolatili"), u"--");
    EXPECT_EQ(term("lastPrice"), u"<none>") << "not a warrant term";

    // A warrant (or CBBC) is left to the engine.
    QVStockModel& warrant = t.stock(1);
    warrant.setDataType(QStringLiteral("10003"));
    ASSERT_TRUE(warrant.stockType() == 2 || warrant.stockType() == 3);
    warrant.setValueForKey(QStringLiteral("2.29"), QStringLiteral("premium"));
    // The premium is set, so the absent text comes from the kind of security and not from a
    // missing value.
    EXPECT_EQ(term("premium", 1), u"<none>");
}

// A price push carries no underlying price: the row keeps the warrant figures the server gave it
// rather than working them out from a price it does not have.
TEST(FastWarrantListModel, QuotePushesKeepTheServersWarrantFigures)
{
    Table t(2);
    // Both rows have to be on screen, or the pushes below would be dropped and the figures would
    // stay unchanged for the wrong reason.
    t.grid.visible = {0, 2};
    for (int i = 0; i < 2; ++i) {
        QVStockModel& s = t.stock(i);
        // The two rows take stock types 2 and 3, so both kinds that the engine handles are
        // covered.
        s.setStockType(2 + i);
        s.setLastPrice(QStringLiteral("0.250"));
        s.setPreClosePrice(QStringLiteral("0.240"));
        s.setPremium(QStringLiteral("17.31"));
        s.setLeverage(QStringLiteral("8.23"));
        s.setLeverageRatio(QStringLiteral("24.13"));
        s.setBreakevenPoint(QStringLiteral("20248.00"));
        s.setExchangeRate(QStringLiteral("10000"));
        if (i == 1)
            s.setRecoveryPriceRate(QStringLiteral("5.15"));
    }
    StatisticsNotify push;
    push.set_lastprice("0.260");
    for (int i = 0; i < 2; ++i) {
        push.set_stockcode(t.stock(i).securityCode().toStdString());
        t.list.subcribePushCallbackWithNotify(push);
        EXPECT_EQ(t.stock(i).lastPrice(), u"0.260");
        EXPECT_EQ(t.stock(i).premium(), u"17.31") << i;
        EXPECT_EQ(t.stock(i).leverage(), u"8.23") << i;
        EXPECT_EQ(t.stock(i).leverageRatio(), u"24.13") << i;
        EXPECT_EQ(t.stock(i).breakevenPoint(), u"20248.00") << i;
        // Row 0 never had this rate, so it must stay empty: a push may neither change a figure nor
        // invent one.
        EXPECT_EQ(t.stock(i).recoveryPriceRate(), i == 1 ? u"5.15" : u"") << i;
    }
    // A row that knows the underlying's price has its figures worked out from it.
    t.stock(1).setUnderStckPrice(QStringLiteral("20000"));
    // The message still holds row 1's code from the last pass of the loop, so it reaches the row
    // that was just given an underlying price.
    t.list.subcribePushCallbackWithNotify(push);
    EXPECT_NE(t.stock(1).leverageRatio(), u"24.13");
}

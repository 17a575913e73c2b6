// Cells that move with the market: change detection against the previous-values copy (the
// leading-number rule, "--", losses), the gates, the colour rule, the row blink that ends 1.0 s
// after the last change, and the selection that settles 0.1 s after the last change.
#include "data/push/DelayTimeModel.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// These are handed to setHighlightColors, so blink backgrounds can be matched exactly. Text
// colours are a separate set and are checked through colorOf.
const QColor kRise(Qt::red);
const QColor kFall(Qt::green);

// A one-row list whose security has a previous-values copy (as a subscribed row has).
struct OneRow {
    LoadedList l;
    // The same object the list's row holds, so a setter called on it changes what the next draw
    // reads.
    std::shared_ptr<QVStockModel> stock;
    std::shared_ptr<QVStockModel> previous;

    explicit OneRow(const char* code = "00700.HK", const char* dataType = "10000", qint64 listType = 1001)
        : l(listType, {QString::fromLatin1(code)}, QString::fromLatin1(dataType))
    {
        l.list->setHighlightColors(kRise, kFall);
        stock = l.list->dataArrM().first()->stockModel();
        // A copy by value: later changes to stock do not reach it until a cell is drawn, and that
        // gap is what change detection compares.
        previous = std::make_shared<QVStockModel>(*stock);
        auto record = std::make_shared<DelayTimeModel>();
        record->setEntityModel(std::static_pointer_cast<QVStockItem>(previous));
        // The list finds the previous values under the security code, so the key has to be the
        // row's own code; clearing this dictionary leaves nothing to compare with.
        l.list->subcribeManager().delayDict().insert(stock->securityCode(), record);
    }
    // Draws one cell at column 4, row 0. An empty optional means the model does not handle that
    // column here, which differs from a handled column that reads "--".
    std::optional<QString> cell(const QString& id, bool refreshPass = true, QColor* colour = nullptr)
    {
        // The flag decides what an unchanged value does to an existing highlight: a refresh pass
        // ends it, any other draw keeps it.
        l.grid.drawing = refreshPass;
        return l.list->_configCellNeededChangedColor(id, 4, 0, colour);
    }
    // Has to name the same column and row as cell(), because highlights are looked up per cell.
    std::optional<QColor> highlight() const { return l.list->blinkBgColorForColumn(4, 0); }
};

TEST(MarketListCells, ChangeDetectionTable)
{
    setHkLevel("LV2");
    // identifier is the column that is drawn and field the model key that feeds it. They can
    // differ: column "PE" reads peTtm.
    struct Case {
        const char* identifier;
        const char* field;
        const char* before;
        const char* after;
        const char* text;
        int highlight; // 0 none, 1 rise, -1 fall
    };
    // A loss ranks below a positive ratio, so 15.2 to -3 falls and -3 to 8 rises. A value may
    // arrive with or without its percent sign: 1.5 to "2.25%" compares 1.5 with 2.25, and the text
    // still ends in a single "%".
    const Case cases[] = {
        {"lastPrice", "lastPrice", "10.00", "10.02", "10.02", 1},
        {"lastPrice", "lastPrice", "10.02", "10.00", "10.00", -1},
        {"lastPrice", "lastPrice", "10.00", "10.00", "10.00", 0},
        // The leading number counts: 9999 shown as is, 12000 as 1.200万, which reads 1.2.
        {"volume", "volume", "9999", "12000", "1.200万", -1},
        {"peTtm", "peTtm", "15.2", "-3", "亏损", -1},
        {"PE", "peTtm", "-3", "8", "8.00", 1},
        {"highAndLowLimited", "highAndLowLimited", "1.5", "2.25%", "+2.25%", 1},
        {"pbNew", "pbNew", "1.234", "1.236", "1.24", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier + std::string(" ") + c.before + " -> " + c.after);
        // A new row for each case, so no highlight or previous value carries over from the case
        // before.
        OneRow r;
        r.stock->setValueForKey(QString::fromUtf8(c.before), QString::fromLatin1(c.field));
        r.cell(QString::fromLatin1(c.identifier)); // the copy takes the value shown first
        r.stock->setValueForKey(QString::fromUtf8(c.after), QString::fromLatin1(c.field));
        // Drawn outside a refresh pass, which would keep an existing highlight. The unchanged
        // 10.00 case therefore also shows that the first draw, from no price to 10.00, left none
        // behind.
        const auto text = r.cell(QString::fromLatin1(c.identifier), false);
        // ASSERT rather than EXPECT, since the next line dereferences the optional and must not
        // run when it is empty.
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, QString::fromUtf8(c.text));
        const auto h = r.highlight();
        if (c.highlight == 0) {
            EXPECT_FALSE(h);
        } else {
            ASSERT_TRUE(h);
            EXPECT_EQ(*h, c.highlight > 0 ? kRise : kFall);
            // Starting a highlight also schedules its end on the row; without the pending blink
            // the background would have no timed end.
            EXPECT_TRUE(r.l.list->dataArrM().first()->isBlinkPending());
        }
    }
}

// A rise reads with its "+" in every change column, as the quote header and the cards show it; a
// fall keeps its own sign, a change of 0 (or one that rounds to 0.00%) none.
TEST(MarketListCells, RisesReadWithTheirPlusSign)
{
    setHkLevel("LV2");
    // The sign follows the rounded text, not the raw value: 0.004 becomes 0.00 and gets no "+".
    // highAndLow is an amount, so 0.200 keeps its three decimals and takes no percent sign.
    // lastPrice and swing are not changes and stay unsigned. Column afPreClosePrice takes its text
    // from afQuoteChange.
    struct Case {
        const char* identifier;
        const char* field;
        const char* value;
        const char* text;
    } cases[] = {
        {"highAndLowLimited", "highAndLowLimited", "0.49", "+0.49%"},
        {"highAndLowLimited", "highAndLowLimited", "0.49%", "+0.49%"},
        {"highAndLowLimited", "highAndLowLimited", "+0.49%", "+0.49%"},
        {"highAndLowLimited", "highAndLowLimited", "-0.49", "-0.49%"},
        {"highAndLowLimited", "highAndLowLimited", "0", "0.00%"},
        {"highAndLowLimited", "highAndLowLimited", "0.004", "0.00%"},
        {"highAndLow", "highAndLow", "0.200", "+0.200"},
        {"highAndLow", "highAndLow", "-0.200", "-0.200"},
        {"highAndLow", "highAndLow", "0.000", "0.000"},
        {"highAndLow", "highAndLow", "", "--"},
        {"highAndLowLimitedYear", "highAndLowLimitedYear", "12.3", "+12.30%"},
        {"bfQuoteChange", "bfQuoteChange", "1.5", "+1.50%"},
        {"afPreClosePrice", "afQuoteChange", "2", "+2.00%"},
        {"lastPrice", "lastPrice", "10.00", "10.00"},
        {"swing", "swing", "1.2", "1.20%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identifier) + " " + c.value);
        OneRow r;
        r.stock->setValueForKey(QString::fromLatin1(c.value), QString::fromLatin1(c.field));
        // The optional itself is compared, so a column that is not handled fails the check instead
        // of being dereferenced.
        EXPECT_EQ(r.cell(QString::fromLatin1(c.identifier)), QString::fromUtf8(c.text));
    }
}

TEST(MarketListCells, HighlightEndsOnAnUnchangedRefreshPassOrOnDashes)
{
    setHkLevel("LV2");
    OneRow r;
    r.stock->setLastPrice(QStringLiteral("10.00"));
    r.cell(QStringLiteral("lastPrice"));
    r.stock->setLastPrice(QStringLiteral("10.02"));
    // 10.00 to 10.02 on a refresh pass: the pass ends a highlight only when the value is
    // unchanged, so this one starts it.
    r.cell(QStringLiteral("lastPrice"));
    ASSERT_TRUE(r.highlight());
    r.cell(QStringLiteral("lastPrice"), false); // not a refresh pass: kept
    EXPECT_TRUE(r.highlight());
    r.cell(QStringLiteral("lastPrice"), true); // refresh pass, unchanged: ended
    EXPECT_FALSE(r.highlight());
    r.stock->setLastPrice(QStringLiteral("10.05"));
    r.cell(QStringLiteral("lastPrice"), false);
    ASSERT_TRUE(r.highlight());
    // An emptied price has no number to compare, so the highlight goes even though this draw is
    // not a refresh pass.
    r.stock->setLastPrice(QStringLiteral(""));
    EXPECT_EQ(r.cell(QStringLiteral("lastPrice"), false), QStringLiteral("--"));
    EXPECT_FALSE(r.highlight());

    // A missing average price that becomes available rises.
    OneRow avg;
    // This first draw shows "--" for the missing value, so the next one goes from "--" to 5.1 and
    // counts as a rise.
    EXPECT_EQ(avg.cell(QStringLiteral("avgPrice")), QStringLiteral("--"));
    avg.stock->setAvgPrice(QStringLiteral("5.1"));
    EXPECT_EQ(avg.cell(QStringLiteral("avgPrice"), false), QStringLiteral("5.1"));
    ASSERT_TRUE(avg.highlight());
    EXPECT_EQ(*avg.highlight(), kRise);

    // Without a previous-values copy nothing blinks and an old highlight goes.
    OneRow gone;
    gone.stock->setLastPrice(QStringLiteral("1"));
    gone.cell(QStringLiteral("lastPrice"));
    gone.stock->setLastPrice(QStringLiteral("2"));
    gone.cell(QStringLiteral("lastPrice"));
    ASSERT_TRUE(gone.highlight());
    // Drops the record that holds the previous values. The text still comes from the live stock,
    // so the cell reads 3 with no highlight.
    gone.l.list->subcribeManager().delayDict().clear();
    gone.stock->setLastPrice(QStringLiteral("3"));
    EXPECT_EQ(gone.cell(QStringLiteral("lastPrice"), false), QStringLiteral("3"));
    EXPECT_FALSE(gone.highlight());
}

TEST(MarketListCells, GatesAndColours)
{
    using Role = QVBaseMarketListModel::ColorRole;
    // At this level the bid columns are gated: both read "--" although the model holds a price and
    // a volume.
    setHkLevel("BMP");
    OneRow r;
    r.stock->setBidPrice(QStringLiteral("10"));
    r.stock->setBidVol(QStringLiteral("100"));
    EXPECT_EQ(r.cell(QStringLiteral("bidPrice")), QStringLiteral("--"));
    EXPECT_EQ(r.cell(QStringLiteral("bidVol")), QStringLiteral("--"));
    // Speed is closed only for US stocks without the right: this Hong Kong stock shows it.
    r.stock->setSpeed(QStringLiteral("0.5"));
    EXPECT_EQ(r.cell(QStringLiteral("speed")), QStringLiteral("0.50%"));
    // Delayed quotes: "--", but the copy still follows the value.
    r.stock->setIsRealTime(QStringLiteral("0"));
    r.stock->setEntrustRatio(QStringLiteral("12.5"));
    EXPECT_EQ(r.cell(QStringLiteral("entrustRatio")), QStringLiteral("--"));
    // If the copy stopped following while the cell reads "--", a later draw would compare against
    // an outdated value.
    EXPECT_EQ(r.previous->entrustRatio(), QStringLiteral("12.5"));
    EXPECT_EQ(r.cell(QStringLiteral("relativeRatio")), QStringLiteral("--"));
    // Not an overnight stock: every overnight column "--".
    EXPECT_EQ(r.cell(QStringLiteral("overnightLastPrice")), QStringLiteral("--"));
    // Warrant columns of a stock that is no warrant are not handled here.
    EXPECT_FALSE(r.cell(QStringLiteral("leverage")));
    EXPECT_FALSE(r.cell(QStringLiteral("name")));

    OneRow warrant("13500.HK", "10003");
    warrant.stock->setLeverage(QStringLiteral("0.00"));
    EXPECT_EQ(warrant.cell(QStringLiteral("leverage")), QStringLiteral("--"));
    // Drawing is not read-only here: a leverage of "0.00" is shown as "--" and also emptied in the
    // model.
    EXPECT_TRUE(warrant.stock->leverage().isEmpty());
    warrant.stock->setPremium(QStringLiteral("3.1"));
    EXPECT_EQ(warrant.cell(QStringLiteral("premium")), QStringLiteral("3.1%"));

    // Colours: last price by the sign of the change, whatever the price.
    setHkLevel("LV2");
    OneRow c;
    QColor colour;
    c.stock->setLastPrice(QStringLiteral("5"));
    c.stock->setHighAndLow(QStringLiteral("0.2"));
    c.cell(QStringLiteral("lastPrice"), true, &colour);
    EXPECT_EQ(colour, c.l.list->colorOf(Role::Rise));
    c.stock->setHighAndLow(QStringLiteral("--"));
    // Cleared so that the next check cannot pass on the colour left by the previous call.
    colour = QColor();
    c.cell(QStringLiteral("lastPrice"), true, &colour);
    EXPECT_EQ(colour, c.l.list->colorOf(Role::Default));
    c.stock->setAfUpsAndDowns(QStringLiteral("-0.3"));
    c.stock->setAfQuoteChange(QStringLiteral("-1.5"));
    EXPECT_EQ(c.cell(QStringLiteral("afPreClosePrice"), true, &colour), QStringLiteral("-1.50%"));
    EXPECT_EQ(colour, c.l.list->colorOf(Role::Fall));
    // The first argument is judged against the second: equal numbers give Same, a value that is no
    // number gives Default whatever the reference, and 0.5 with an empty reference counts as a
    // rise.
    EXPECT_EQ(c.l.list->_getTxtColor(QStringLiteral("1"), QStringLiteral("1")), Role::Same);
    EXPECT_EQ(c.l.list->_getTxtColor(QStringLiteral("--"), QStringLiteral("1")), Role::Default);
    EXPECT_EQ(c.l.list->_getTxtColor(QStringLiteral("0.5"), QString()), Role::Rise);
    // Rows beyond the data.
    EXPECT_EQ(c.l.list->_configCellNeededChangedColor(QStringLiteral("lastPrice"), 0, 5), QString());
    EXPECT_FALSE(c.l.list->blinkBgColorForColumn(0, 5));
}

TEST(MarketListCells, RowBlinkEndsOneSecondAfterItsLastChange)
{
    ManualClock clock;
    auto row = QVMarketListBlinkModel::modelWithStockModel(std::make_shared<QVStockModel>());
    // The clock goes in before the first blink, because the fire date is worked out from it.
    row->setClock(clock.clock());
    int ends = 0;
    row->setBlinkEndBlock([&ends] { ++ends; });
    const QDateTime start = clock.now;
    // Changes come at 0, 500 and 1000 ms, and each one moves the end. The last sets it to 1000 +
    // 1000 = 2000 ms, while the clock stands at 1500 ms after the loop.
    for (int i = 0; i < 3; ++i) {
        row->blinkToNormalBgLatter();
        clock.advanceMs(500);
    }
    EXPECT_EQ(row->blinkFireDate(), start.addMSecs(2000));
    // Plays the part of the timer: it ends the blink only when one is pending and its date has
    // been reached.
    const auto fire = [&] {
        if (row->isBlinkPending() && row->blinkFireDate() <= clock.now)
            row->_changeTableGridCellBgColor();
    };
    clock.now = start.addMSecs(1900);
    fire();
    EXPECT_EQ(ends, 0);
    clock.now = start.addMSecs(2000);
    fire();
    // The first call cleared the pending state, so this one does nothing and the end block has run
    // once.
    fire();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(row->isBlinkPending());
}

TEST(MarketListCells, BlinkEndRedrawsTheListOnceItIsGone)
{
    setHkLevel("LV2");
    auto r = std::make_unique<OneRow>();
    r->stock->setLastPrice(QStringLiteral("1"));
    r->cell(QStringLiteral("lastPrice"));
    r->stock->setLastPrice(QStringLiteral("2"));
    r->cell(QStringLiteral("lastPrice"));
    // A shared pointer of its own keeps the row alive after the list is destroyed below.
    auto row = r->l.list->dataArrM().first();
    // Read after both draws, so the difference of one comes from the end of the blink alone.
    const int before = r->l.grid.limitedReloads;
    row->_changeTableGridCellBgColor();
    EXPECT_EQ(r->l.grid.limitedReloads, before + 1);
    r->l.list.reset(); // the list goes; the row lives on elsewhere
    // No expectation follows: the point is that the row's end of blink can still run when the list
    // it used to redraw no longer exists.
    row->_changeTableGridCellBgColor();
}

struct Published {
    int stocks = 0;
    QVariantMap groupInfo;
};

TEST(MarketListSelection, RunOfChangesPublishesOnceAfterItSettles)
{
    setHkLevel("LV2");
    Published published;
    qv::MarketListServices::install({[&](const QVariantMap& info) { published.groupInfo = info; },
                                     [&](const std::shared_ptr<QVStockModel>&) { ++published.stocks; }});
    LoadedList l(1001, hkCodes(30));
    struct Page : MarketSendDataDelegate {
        int changes = 0;
        QString last;
        QVariantMap data;
        void selectChangedWithVc(QVBaseMarketListModel*, const std::shared_ptr<QVStockModel>& s) override
        {
            ++changes;
            // A null stock is recorded as an empty code, which is how the hidden list is
            // recognised at the end of the test.
            last = s ? s->securityCode() : QString();
        }
        void sendData(const QVariantMap& d) override { data = d; }
    } page;
    l.list->setDelegate(&page);
    DelayTimeModel& timer = l.list->tableSelTimer();
    // Each change restarts the 100 ms wait, so steps of 60 ms never let it run out. After the loop
    // 60 ms have passed since the last change; 39 more make 99, still too early, and 1 more makes
    // 100.
    for (int i = 1; i <= 5; ++i) {
        l.grid.selection = {i};
        l.list->tableGridDidChangeSelection();
        l.clock.advanceMs(60);
        EXPECT_FALSE(fireIfDue(timer, l.clock));
    }
    l.clock.advanceMs(39);
    EXPECT_FALSE(fireIfDue(timer, l.clock));
    l.clock.advanceMs(1);
    EXPECT_TRUE(fireIfDue(timer, l.clock));
    EXPECT_EQ(page.changes, 1);
    // The second argument of hkCodes is the starting index, so this is the code of row 5, the last
    // one selected.
    EXPECT_EQ(page.last, hkCodes(1, 5).first());
    EXPECT_EQ(published.stocks, 1);
    EXPECT_EQ(published.groupInfo.value(QStringLiteral("groupId")).toString(), QString());
    EXPECT_FALSE(published.groupInfo.value(QStringLiteral("isOptionMarketType")).toBool());
    EXPECT_EQ(page.data.value(QStringLiteral("isUSAView")).toInt(), 0);

    // The same single row again, or an inner row exchanged, publishes nothing.
    l.list->tableGridDidChangeSelection();
    EXPECT_FALSE(timer.isDelaying());
    l.grid.selection = {2, 3, 5};
    l.list->tableGridDidChangeSelection();
    l.clock.advanceMs(100);
    EXPECT_TRUE(fireIfDue(timer, l.clock));
    // Row count, first row and last row equal those of {2, 3, 5}; only the middle one differs, so
    // no wait starts.
    l.grid.selection = {2, 4, 5};
    l.list->tableGridDidChangeSelection();
    EXPECT_FALSE(timer.isDelaying());
    // Extending at an end publishes again; a selection beyond the data is ignored.
    l.grid.selection = {2, 3, 5, 6};
    l.list->tableGridDidChangeSelection();
    EXPECT_TRUE(timer.isDelaying());
    // Stops the wait begun by the extension; otherwise the check after the next selection would
    // still find it running.
    timer.cancelDelayAction();
    // The list has 30 rows, so index 40 points at nothing.
    l.grid.selection = {40};
    l.list->tableGridDidChangeSelection();
    EXPECT_FALSE(timer.isDelaying());

    // A hidden list still tells the page, with no stock and no panel data.
    page.data.clear();
    l.grid.inWindow = false;
    // Called directly in place of the timer, to run the settled step with the window hidden.
    l.list->_hsTableViewSelectDidEnd();
    EXPECT_EQ(page.last, QString());
    EXPECT_TRUE(page.data.isEmpty());
}

TEST(MarketListSelection, WatchlistAddRowCannotBeSelected)
{
    LoadedList l(5, {});
    auto group = std::make_shared<QVOptionalGroupOperateModel>();
    group->groupId = QStringLiteral("G1");
    // With an empty system index the list adds one row after its stocks: two stocks give three
    // rows, and index 2 is the add row.
    group->systemGroupIndex = QString();
    l.list->setCurrentGroup(group);
    l.list->dataArrM() = {QVBaseMarketListModel::convertStockItemToBlinkModel(
                              QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000"))),
                          QVBaseMarketListModel::convertStockItemToBlinkModel(
                              QVStockItem::itemWithCode(QStringLiteral("MSFT"), QString(), QStringLiteral("20000")))};
    EXPECT_EQ(l.list->numberOfRows(), 3);
    EXPECT_FALSE(l.list->tableGridShouldSelectRowsAtIndexPath({2}));
    // One row that cannot be selected refuses the whole selection, even though row 0 alone would
    // be allowed.
    EXPECT_FALSE(l.list->tableGridShouldSelectRowsAtIndexPath({0, 2}));
    EXPECT_TRUE(l.list->tableGridShouldSelectRowsAtIndexPath({0, 1}));
    // The list shares this group object and looks at it on each call, so the add row disappears
    // without setCurrentGroup being called again.
    group->systemGroupIndex = QVOptionalGroupOperateModel::kPositionsIndex;
    EXPECT_EQ(l.list->numberOfRows(), 2);
    EXPECT_TRUE(l.list->tableGridShouldSelectRowsAtIndexPath({1}));
}

} // namespace

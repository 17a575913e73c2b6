// Today's order list: cell texts, the action cell's layouts and clicks, the bar and the grids,
// and offscreen renders in both skins.
#include "core/base/QVLocalized.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WidgetProbe.h"
#include "trade/orders/OrderCellTexts.h"
#include "trade/orders/QVCombSortHeaderCell.h"
#include "trade/orders/QVOrderListView.h"
#include "trade/orders/QVTableGridDealActionCell.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGridContentView.h"

#include <QJsonArray>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace oc = qv::ordercells;

// Adds up the absolute differences of red, green and blue, so the result runs from 0 for equal
// colours to 765 for black against white. Alpha is left out. The badge blue (47, 123, 245) against
// white gives 208 + 132 + 10 = 350, far above the limit of 60 that the badge test counts with.
static int colorDistanceOf(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

namespace {

// Builds a model from just the fields a case names. A field left out stays as a new model has it,
// which is how the cases for missing values are made: an empty map is a row with nothing set.
UserTradeModel rowOf(const QVariantMap& fields)
{
    UserTradeModel row;
    row.setValuesForKeysWithDictionary(fields);
    return row;
}

// Sets the shared clock that decides which day counts as today. The setting outlasts the call, so
// a test that moves the clock affects what it checks afterwards, until SetUp sets the time again.
// Seconds are fixed at 0.
void setBeijingClock(int y, int mo, int d, int h, int mi)
{
    QVTimestamper::shareTimestamper().setClockFields(y, mo, d, h, mi, 0);
}

// Wraps rows in the form the list's answer handlers read: a "ro" object with the success code
// "0000", and the rows under "data". With it a test fills the grids directly and needs no request.
QJsonObject okAnswer(const QJsonArray& data)
{
    return {{"ro", QJsonObject{{"respCode", "0000"}, {"respMsg", "ok"}}}, {"data", data}};
}

// Gives the tests a common start, since preferences, skin and clock are shared by the whole
// process. TearDown clears only the preferences; a skin or time a test leaves behind is replaced
// by the next SetUp.
class OrderListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::resetForTesting();
        // The current account is the same fixed one throughout, so a preference a test stores is
        // read back under the same account.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000067"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        // The sample rows are dated 2026/12/17, so they count as today's. At this hour New York,
        // 13 hours behind in winter, is at 01:00 on the same date; from 13:00 Beijing time onward
        // the two places share the day.
        setBeijingClock(2026, 12, 17, 14, 0);
    }
    void TearDown() override { QVPreferenceManager::resetForTesting(); }
};

} // namespace

// Runs single rows through orderCell and checks the text and the name of the colour, without a
// grid or painting. An empty colour in a case means that the cell must name none.
TEST_F(OrderListViewTest, OrderCellTexts)
{
    // One row and what a column must show for it. Only the fields under test go into `row`. As the
    // cases show, `tradeType` 0 is Hong Kong, 2 the US and 3 futures; `what` is printed when a
    // check fails.
    struct Case {
        const char* what;
        QVariantMap row;
        QString id;
        qint64 tradeType;
        QString text;
        QString color;
    };
    // The same entrustTypeNum reads differently by market, so a price case needs both values. Type
    // 5 is a market order for trade types 0 and 2 but a limit order for futures, where type 1 is
    // the market order. A market order shows the word and hides the stored price, here 1.2.
    const QList<Case> cases = {
        {"short sell without text", {{"entrustBs", "4"}}, "entrustBs", 0, "卖出", "kTheme_t_sell_text"},
        {"buy to cover", {{"entrustBs", "3"}}, "entrustBs", 0, "买入", "kTheme_t_buy_text"},
        {"server side text", {{"entrustBs", "1"}, {"entrustBsDesc", "竞价买入"}}, "entrustBs", 0, "竞价买入", "kTheme_t_buy_text"},
        {"US market price", {{"entrustPrice", "1.2"}, {"entrustTypeNum", "5"}}, "entrustPrice", 2, "市价", ""},
        {"HK market price", {{"entrustPrice", "1.2"}, {"entrustTypeNum", "5"}}, "entrustPrice", 0, "市价", ""},
        // An at-auction order trades at the auction's price: the previous close a server stored
        // for it is no limit. An at-auction limit order shows its limit.
        {"HK at-auction price", {{"entrustPrice", "370.000"}, {"entrustTypeNum", "1"}}, "entrustPrice", 0, "市价", ""},
        {"HK at-auction limit price", {{"entrustPrice", "369.800"}, {"entrustTypeNum", "0"}}, "entrustPrice", 0, "369.800", ""},
        {"futures market 1", {{"entrustPrice", "1.2"}, {"entrustTypeNum", "1"}}, "entrustPrice", 3, "市价", ""},
        {"futures limit 5", {{"entrustPrice", "1.2"}, {"entrustTypeNum", "5"}}, "entrustPrice", 3, "1.2", ""},
        {"HK suffix cut", {{"stockCode", "00700.HK"}}, "stockCode", 0, "00700", ""},
        {"missing code", {}, "stockCode", 0, "--", ""},
        {"futures quantity", {{"entrustAmount", "1200"}, {"exchangeType", "F"}}, "entrustAmount", 3, "1,200张", ""},
        {"zero futures quantity", {{"entrustAmount", "0"}, {"exchangeType", "F"}}, "entrustAmount", 3, "0", ""},
        {"night session", {{"validTypeDesc", "当日有效"}, {"orderOptions", 1}}, "validTypeDesc", 3, "当日有效(支持夜市)", ""},
        {"no night session on HK", {{"validTypeDesc", "当日有效"}, {"orderOptions", 1}}, "validTypeDesc", 0, "当日有效", ""},
        {"condition source", {{"fromSourceType", 1900003}}, "condOrder", 0, "查看", ""},
        {"own order", {{"fromSourceType", 0}}, "condOrder", 0, "", ""},
        {"session 3", {{"sessionType", "3"}}, "beforeAndAfterSupport", 2, "仅夜盘", ""},
        {"HK order of another day", {{"entrustTime", "10:11:12"}, {"date", "2026/12/16"}}, "entrustTime", 0, "12/16 10:11:12", ""},
        {"HK order of today", {{"entrustTime", "10:11:12"}, {"date", "2026/12/17"}}, "entrustTime", 0, "10:11:12", ""},
    };
    for (const Case& c : cases) {
        // The colour is compared by its theme name and not as a colour value, so these checks do
        // not depend on the skin in use.
        const oc::CellText cell = oc::orderCell(rowOf(c.row), c.id, c.tradeType);
        EXPECT_EQ(cell.text, c.text) << c.what;
        EXPECT_EQ(cell.colorName, c.color) << c.what;
    }
    // A missing quantity differs from the other empty results: the cell is reported as not present
    // at all, while a missing code gives "--" and a futures quantity of zero gives "0".
    EXPECT_FALSE(oc::orderCell(rowOf({}), "entrustAmount", 0).present) << "a missing quantity shows nothing";
}

// Checks that the day a time belongs to is judged in the market's own zone, and which deal columns
// depend on the market.
TEST_F(OrderListViewTest, UsTimesInEasternTimeAndDealSeats)
{
    // 2026-12-17 14:00 Beijing is 01:00 Eastern on the 17th.
    const QDateTime todayEastern(QDate(2026, 12, 17), QTime(0, 30, 5), QVTimestamper::newYorkZone());
    // 15:59:01 in New York on the 16th is already 04:59:01 on the 17th in Beijing. The expected
    // "12/16" in front therefore shows that both the date and the comparison with today use
    // Eastern time.
    const QDateTime yesterdayEastern(QDate(2026, 12, 16), QTime(15, 59, 1), QVTimestamper::newYorkZone());
    // A time stamp that is not 0 wins over both texts: the "x" is not shown, and the date text
    // 2026/12/17 does not stop the second stamp from being dated the 16th. The first stamp is in
    // seconds, 10 digits long.
    EXPECT_EQ(oc::timeText(2, "x", "2026/12/17", todayEastern.toSecsSinceEpoch()), "00:30:05");
    EXPECT_EQ(oc::timeText(2, "x", "2026/12/17", yesterdayEastern.toMSecsSinceEpoch()), "12/16 15:59:01")
        << "13 digits are milliseconds";

    const UserTradeModel deal = rowOf({{"opponentSeat", "1234"}, {"businessBalance", "1234567.5"}});
    EXPECT_EQ(oc::dealCell(deal, "opponentSeat", 0, 0).text, "1234");
    EXPECT_EQ(oc::dealCell(deal, "opponentSeat", 2, 2).text, "") << "no seats in the US deal grid";
    // Thousands are grouped and the decimals stay as the row has them: 1234567.5 keeps its one
    // decimal and is not padded to two.
    EXPECT_EQ(oc::dealCell(deal, "businessBalance", 0, 0).text, "1,234,567.5");

    // 10:00 in Beijing on the 17th is 21:00 on the 16th in New York: a US row without a time
    // stamp dated the 16th is today's, a Hong Kong row of that date is not.
    setBeijingClock(2026, 12, 17, 10, 0);
    // A stamp of 0 counts as none, so the result comes from the time and date texts. The time is
    // taken as written and only the date is compared with the market's present day.
    EXPECT_EQ(oc::timeText(2, "20:15:00", "2026/12/16", 0), "20:15:00");
    // The date is put in front whenever it differs from the market's day, not just for earlier
    // days. New York is still on the 16th, so a row dated the 17th gets its date although that is
    // today in Beijing.
    EXPECT_EQ(oc::timeText(2, "20:15:00", "2026/12/17", 0), "12/17 20:15:00");
    EXPECT_EQ(oc::timeText(0, "20:15:00", "2026/12/16", 0), "12/16 20:15:00");
    EXPECT_EQ(oc::timeText(0, "09:15:00", "2026/12/17", 0), "09:15:00");
}

// Checks where the action cell puts its icons, asking iconsForFrame for the placement so that
// nothing has to be painted. The same rectangles matter to clicks, which the rendering test
// further down tries at these offsets.
TEST_F(OrderListViewTest, ActionCellLayouts)
{
    using Icon = QVTableGridDealActionCell::Icon;
    // Icons are 18 wide. The left place is 4 in from the left edge, 100 + 4; the right one ends 4
    // before the right edge, 180 - 4 - 18; the centre is 100 + (80 - 18) / 2.
    const QRectF f(100, 0, 80, 24); // left 104, right 158, centre 131
    // The inputs of one cell and the icons expected from left to right with their x. For `cancel`
    // and `update` only 1 allows the action; 0 and 2 both leave the icon out.
    struct Case {
        const char* what;
        quint64 dealType;
        qint64 tradeType;
        bool additional;
        int valid, cancel, update, status;
        QList<QPair<Icon, double>> icons;
    };
    // Deal type 0 uses the two end places, or the centre for a single icon. Condition rows, deal
    // type 1, instead fill up from the left in steps of 22, so Copy stands at 170 behind three
    // others but at 104 when it is alone. Status 6 greys the amend icon of the stock row but not
    // that of the futures row, and the futures row keeps its icons even when it is marked as
    // having additional orders.
    const QList<Case> cases = {
        {"amend and cancel", 0, 0, false, 0, 1, 1, 0, {{Icon::Revise, 104}, {Icon::Revocation, 158}}},
        {"grey market amend is greyed", 0, 0, false, 0, 1, 1, 6, {{Icon::AshRevise, 104}, {Icon::Revocation, 158}}},
        {"cancel alone centred", 0, 1, false, 0, 1, 0, 0, {{Icon::Revocation, 131}}},
        {"amend alone centred", 0, 0, false, 0, 0, 1, 0, {{Icon::Revise, 131}}},
        {"2 is not allowed", 0, 0, false, 0, 2, 2, 0, {}},
        {"inactive futures bin", 0, 3, false, 2, 1, 0, 0, {{Icon::Rub, 131}}},
        {"inactive futures, no cancel", 0, 3, false, 2, 0, 1, 0, {}},
        {"futures cancel only", 0, 3, false, 1, 1, 0, 0, {}},
        {"futures amend and cancel", 0, 3, true, 1, 1, 1, 6, {{Icon::Revise, 104}, {Icon::Revocation, 158}}},
        {"attached orders", 0, 0, true, 0, 1, 1, 1, {{Icon::Additive, 131}}},
        {"link text only", 0, 0, true, 0, 1, 1, 0, {}},
        {"condition row", 1, 0, false, 0, 1, 1, 12,
         {{Icon::Revise, 104}, {Icon::Play, 126}, {Icon::Revocation, 148}, {Icon::Copy, 170}}},
        {"condition copy alone", 1, 0, false, 0, 0, 0, 0, {{Icon::Copy, 104}}},
        {"text only", QVTableGridDealActionCell::kTextOnly, 0, false, 0, 1, 1, 0, {}},
    };
    for (const Case& c : cases) {
        // A new cell for each case, so a flag set by one case cannot reach the next.
        QVTableGridDealActionCell cell;
        cell.setDealType(c.dealType);
        cell.setTradeType(c.tradeType);
        cell.setIsAdditionalOrder(c.additional);
        cell.setIsValid(c.valid);
        cell.setCanBeCanceled(c.cancel);
        cell.setCanBeUpdated(c.update);
        cell.setStatus(c.status);
        QList<QPair<Icon, double>> got;
        // The order of the icons counts too, because the two lists are compared element by
        // element, with exact x values.
        for (const auto& placed : cell.iconsForFrame(f)) {
            got.append({placed.icon, placed.rect.x()});
            // Icons are centred in the height: (24 - 18) / 2 = 3.
            EXPECT_EQ(placed.rect.y(), 3) << c.what;
        }
        EXPECT_EQ(got, c.icons) << c.what;
    }
    QVTableGridDealActionCell cell;
    cell.setDealType(QVTableGridDealActionCell::kFastChange);
    cell.setCanBeUpdated(1);
    // The text is 14 high and centred, (24 - 14) / 2 = 5. Its box runs from 115 to 157, which
    // leaves 15 free on the left and 23 on the right of the frame from 100 to 180.
    EXPECT_EQ(cell.actionTextRectForFrame(f, 14), QRectF(115, 5, 42, 14)) << "the price between the arrows";
    // False tells the caller that the cell did not take the mouse. Both pointers are null here, so
    // this kind of cell has to answer without using them.
    EXPECT_FALSE(cell.trackMouse(nullptr, 0, 0, f, nullptr)) << "the grid keeps its own click handling";
}

// Checks what the constructor arguments decide, which is the selected filter, the cancel-all
// button and the deal grid, and then how the height is divided.
TEST_F(OrderListViewTest, BarAndLayout)
{
    // A saved filter record and the index the list must open with.
    struct Record {
        QVariant value;
        qint64 index;
    };
    // A saved index is used only when it comes in a map under "secIndex" and is in range: 1 and 2
    // are kept, while 7, a missing record and a bare string "1" fall back to 0.
    for (const Record& r : {Record{QVariant(), 0}, Record{QVariantMap{{"secIndex", 2}}, 2}, Record{QVariantMap{{"secIndex", 7}}, 0},
                            Record{QVariantMap{{"secIndex", 1}}, 1}, Record{QVariant(QStringLiteral("1")), 0}}) {
        QVOrderListView view(0, 0, 12, false, {}, r.value);
        EXPECT_EQ(view.orderListSecTabSelectIndex(), r.index);
    }
    for (qint64 trade : {0, 1, 2, 3}) {
        // The futures list is built with 0 as its first argument and 3 as its second. For the
        // others both arguments are the same.
        QVOrderListView view(trade == 3 ? 0 : trade, trade, 12, false, {}, {});
        // Trade types 0 and 2 have the button, 1 and 3 return null for it, so code that uses the
        // button must check the pointer first.
        EXPECT_EQ(view.cancelAllButton() != nullptr, trade == 0 || trade == 2) << trade;
    }
    QVOrderListView view(0, 0, 12, false, {}, {});
    view.resize(500, 325); // (325 - 24) / 2 = 150
    view.show();
    // An odd height leaves one pixel over. 24 for the bar and two grids of 150 make 324 of 325,
    // and the spare pixel goes above the order grid, which starts at 25. The deal grid then ends
    // exactly at 325.
    EXPECT_EQ(view.orderTableGrid()->geometry(), QRect(0, 25, 500, 150));
    EXPECT_EQ(view.transactionTableGrid()->geometry(), QRect(0, 175, 500, 150));
    // QRect::right() is x + width - 1, hence the extra 1: the button ends 5 pixels before the edge
    // of the list.
    EXPECT_EQ(view.cancelAllButton()->geometry().right(), 500 - 5 - 1);

    // With the fourth argument true there is no deal grid and its accessor returns null. The order
    // grid takes all the height under the bar, 325 - 24 = 301, and needs no spare pixel.
    QVOrderListView fast(0, 0, 12, true, {}, {});
    fast.resize(500, 325);
    fast.show();
    EXPECT_EQ(fast.transactionTableGrid(), nullptr);
    EXPECT_EQ(fast.orderTableGrid()->geometry(), QRect(0, 24, 500, 301));

    EXPECT_EQ(view.combSortTitle(), "组合排序");
    EXPECT_TRUE(view.clearSortBtn()->isHidden());
    // The keys go straight into the list data here, so the test itself calls
    // getCombSortPopBtnTitle to bring the title and the clear button up to date with them.
    view.listData().combSortDataChangeReload({QVariantMap{{"identifier", "entrustPrice"}, {"isAsc", 1}},
                                              QVariantMap{{"identifier", "stockCode"}, {"isAsc", 0}}});
    view.getCombSortPopBtnTitle();
    EXPECT_EQ(view.combSortTitle(), "组合排序(2项)");
    EXPECT_FALSE(view.clearSortBtn()->isHidden());
}

TEST_F(OrderListViewTest, RowsBandLikeTheHistoryListsFromTheFirstRow)
{
    // Row 0 takes the second shade, row 1 the first, in both grids and both skins, as the
    // history page beside them does.
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        auto& skin = QVSkinThemeManager::shareSkinManager();
        skin.switchThemeStyleByID(id);
        const QColor first = skin.colorForName(QStringLiteral("kTheme_grid_item"));
        const QColor second = skin.colorForName(QStringLiteral("kTheme_grid_item_ex"));
        // If a skin had the same colour for both shades, the checks below would pass whatever the
        // banding did, so the test stops here in that case.
        ASSERT_NE(first, second) << "skin " << id;
        QVOrderListView view(0, 0, 12, false, {}, {});
        for (QVTableGrid* grid : {view.orderTableGrid(), view.transactionTableGrid()}) {
            // The three calls use different columns, 0, 3 and 1, since the shade must follow from
            // the row alone. Row 2 has the shade of row 0 again.
            EXPECT_EQ(view.tableGridBackgroundColorForColumn(grid, 0, 0), second) << "skin " << id;
            EXPECT_EQ(view.tableGridBackgroundColorForColumn(grid, 3, 1), first) << "skin " << id;
            EXPECT_EQ(view.tableGridBackgroundColorForColumn(grid, 1, 2), second) << "skin " << id;
        }
    }
    // The skin is shared by the process, so the loop's last choice, the dark one, is not left
    // behind.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// Checks the badge first on a header cell that belongs to no grid, where the geometry is simple to
// state, and then in the pixels of a rendered list.
TEST_F(OrderListViewTest, SortBadgesOnTheHeaders)
{
    QVCombSortHeaderCell plain;
    plain.setStringValue(QStringLiteral("代码"));
    EXPECT_TRUE(plain.badgeImage().isNull()) << "0: the plain title";
    plain.setSequenceNumber(99);
    EXPECT_TRUE(plain.badgeImage().isNull()) << "no image for that place: the plain title";
    plain.setSequenceNumber(1);
    EXPECT_FALSE(plain.badgeImage().isNull());
    // The badge is 13 square, 10 in from the left edge and centred in the height: (25 - 13) / 2 =
    // 6.
    EXPECT_EQ(plain.badgeRectForFrame(QRectF(100, 0, 90, 25)), QRectF(110, 6, 13, 13));
    // The title begins 3 after the badge, at 110 + 13 + 3 = 126, and ends at 175, which is 15
    // before the right edge. A title 15 high starts at (25 - 15) / 2 = 5, and the box reaches down
    // to the bottom of the header.
    EXPECT_EQ(plain.badgeTitleRectForFrame(QRectF(100, 0, 90, 25), 15), QRectF(126, 5, 49, 20));

    // Rendered: the badge's blue on the first sort column's title.
    QVOrderListView view(0, 0, 12, false, {}, {});
    view.listData().combSortDataChangeReload({QVariantMap{{"identifier", "stockCode"}, {"isAsc", 1}}});
    view.getCombSortPopBtnTitle();
    view.resize(900, 300);
    view.show();
    QCoreApplication::processEvents();
    // The static cast is unchecked and needs the order grid's headers to be of this class. Column
    // 0 is taken to be the stock code; if it were not, the sequence number checked next would not
    // be 1.
    auto* cell = static_cast<QVCombSortHeaderCell*>((*view.orderColumns())[0]->headerCell());
    EXPECT_EQ(cell->sequenceNumber(), 1);
    const QImage shot = view.grab().toImage();
    // The header rectangle is in the grid's coordinates while the image shows the whole list, so
    // it is shifted by the grid's position in the list.
    const QRect header = view.orderTableGrid()->headerRectOfColumn(0).toRect().translated(view.orderTableGrid()->mapTo(&view, QPoint()));
    const QRect badge = cell->badgeRectForFrame(header).toRect();
    // Counts the pixels close to the badge's blue; each comparison adds 0 or 1. More than 20 of
    // the 169 pixels is enough, as the figure and the soft edges have other colours. Widget
    // coordinates are used to read the image, which fits a device pixel ratio of 1.
    int blue = 0;
    for (int y = badge.top(); y <= badge.bottom(); ++y)
        for (int x = badge.left(); x <= badge.right(); ++x)
            blue += colorDistanceOf(shot.pixelColor(x, y), QColor(0x2F, 0x7B, 0xF5)) < 60;
    EXPECT_GT(blue, 20);
}

TEST_F(OrderListViewTest, GridOrderTipOncePerAccount)
{
    QVOrderListView view(0, 0, 12, false, {}, {});
    // True means that this call opened the tip. The key has not been stored since SetUp reset the
    // preferences, and that counts as not yet acknowledged.
    EXPECT_TRUE(view.popGridFirstPlaceOrder(QRectF(10, 10, 30, 12)));
    EXPECT_FALSE(view.popGridFirstPlaceOrder(QRectF(10, 10, 30, 12))) << "already visible";
    // Storing true under this key is what acknowledging the tip comes down to; the tests set it
    // directly instead of clicking in the tip.
    QVPreferenceManager::setPreferenceValue(true, QVOrderListView::kFirstGridOrderKey);
    EXPECT_FALSE(view.popGridFirstPlaceOrder(QRectF(10, 10, 30, 12)));
}

namespace {

// Two orders of today that differ where the tests need it: order 1 is a sell that can be cancelled
// and amended, order 2 a filled buy that allows neither. Tests find the rows by entrustId, because
// the list need not keep this order.
QJsonArray sampleOrders()
{
    return {
        QJsonObject{{"entrustId", "1"}, {"stockCode", "00700.HK"}, {"stockName", "腾讯控股"}, {"entrustBs", "2"},
                    {"status", "2"}, {"statusDesc", "已报"}, {"entrustPrice", "320.2"}, {"entrustAmount", "200"},
                    {"businessAmount", "0"}, {"canBeCanceled", 1}, {"canBeUpdated", 1}, {"entrustTypeNum", "0"},
                    {"entrustTime", "10:01:02"}, {"date", "2026/12/17"}, {"queryParamStr", "a"}},
        QJsonObject{{"entrustId", "2"}, {"stockCode", "00005.HK"}, {"stockName", "汇丰控股"}, {"entrustBs", "1"},
                    {"status", "8"}, {"statusDesc", "已成"}, {"entrustPrice", "62.5"}, {"entrustAmount", "400"},
                    {"businessAmount", "400"}, {"canBeCanceled", 0}, {"canBeUpdated", 0}, {"entrustTypeNum", "0"},
                    {"entrustTime", "09:31:00"}, {"date", "2026/12/17"}, {"queryParamStr", "b"}},
    };
}

// One deal, belonging to order 2, with figures that agree: 62.5 x 400 = 25000.
QJsonArray sampleDeals()
{
    return {QJsonObject{{"entrustId", "2"}, {"stockCode", "00005.HK"}, {"stockName", "汇丰控股"}, {"entrustBs", "1"},
                        {"businessPrice", "62.5"}, {"businessAmount", "400"}, {"businessBalance", "25000"},
                        {"businessTime", "09:31:00"}, {"date", "2026/12/17"}, {"opponentSeat", "8888"}}};
}

// The same sum of channel differences as at the top, used by the rendering test below. The cancel
// icon's colour (245, 166, 35) is 10 + 89 + 220 = 319 away from white, so a limit of 80 does not
// count a white background.
int colorDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace

// An order a grid placed: the first time its row is drawn the one-time tip opens by the marker;
// once acknowledged, drawing raises nothing and the pointer over the marker shows the hover tip.
TEST_F(OrderListViewTest, TheGridOrderTipOpensOnceForTheFirstGridOrderShown)
{
    // The tip opens only while this key is not true, so the test states the starting value itself.
    QVPreferenceManager::setPreferenceValue(false, QVOrderListView::kFirstGridOrderKey);
    QVOrderListView view(0, 0, 12, false, {}, {});
    // The gate answers true to whatever it is asked, so it holds nothing back here.
    view.listData().setGate([](qint64) { return true; });
    view.resize(1100, 330);
    QJsonArray rows = sampleOrders();
    // toObject returns a copy, so the changed order has to be put back into the array below for
    // the list to see it.
    QJsonObject grid = rows[0].toObject();
    // This source type makes the order one that a grid placed, which gives its row the marker. The
    // other order has no source type and so no marker.
    grid.insert(QStringLiteral("fromSourceType"), 1900010);
    rows[0] = grid;
    view.listData().handleEnturstListData(okAnswer(rows));
    view.show();
    QCoreApplication::processEvents();
    (void)view.grab();
    // Drawing the row is what raises the tip, and grab() forces that drawing. The check waits and
    // keeps events running, so the tip may also open shortly after the paint.
    QTRY_VERIFY(view.gridOrderTip() && view.gridOrderTip()->isVisible());
    view.gridOrderTip()->close();

    // Acknowledged: drawn again, nothing opens; over the marker, the hover tip.
    QVPreferenceManager::setPreferenceValue(true, QVOrderListView::kFirstGridOrderKey);
    (void)view.grab();
    QCoreApplication::processEvents();
    // The tip object outlives its closing, so the pointer can still be used and only its
    // visibility has to be checked.
    EXPECT_FALSE(view.gridOrderTip()->isVisible());

    QVTableGrid* g = view.orderTableGrid();
    const auto& columns = *view.orderColumns();
    // Columns are looked up by identifier and not by a fixed index. The start value -1 means not
    // found and stops the test at the assertion below instead of indexing with it.
    qint64 codeColumn = -1;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i]->identifier() == "stockCode")
            codeColumn = qint64(i);
    ASSERT_GE(codeColumn, 0);
    // There are just two rows, so if order 1 is not in row 0 it is in row 1.
    const qint64 row = view.listData().entrustList()[0].entrustId() == "1" ? 0 : 1;
    const QRectF f = g->frameOfCellAtColumn(codeColumn, row);
    // The marker is drawn at the right end of the code cell; 16 in from the edge at half height is
    // a point on it.
    const QPointF marker(f.right() - 16, f.center().y());
    // Cell frames are in the grid's coordinates, but mouse events go to the viewport, so the point
    // is converted before it is sent.
    const QPointF local = g->viewport()->mapFrom(g, marker.toPoint());
    QMouseEvent move(QEvent::MouseMove, local, g->viewport()->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g->viewport(), &move);
    EXPECT_FALSE(view.gridOrderTip()->isVisible());
    // Checked before the next line uses the pointer: this is another window than the one-time tip,
    // and the two must not be open together.
    ASSERT_NE(view.tipWindow(), nullptr);
    EXPECT_TRUE(view.tipWindow()->isVisible());
    view.closeTipWindow();
    QVPreferenceManager::setPreferenceValue(false, QVOrderListView::kFirstGridOrderKey);
}

// The one-time grid notice goes with its list: the list hidden with the page that holds it
// (another tab or module), the notice closes unacknowledged, and opens again once the list and
// the grid's order show again.
TEST_F(OrderListViewTest, TheGridOrderTipGoesWithItsList)
{
    QVPreferenceManager::setPreferenceValue(false, QVOrderListView::kFirstGridOrderKey);
    QWidget window;
    window.resize(1100, 330);
    auto* page = new QWidget(&window);
    page->resize(1100, 330);
    // The page owns the list and the window owns the page, so both go when the window leaves
    // scope. The list needs this parent because the test hides it through the page.
    auto* view = new QVOrderListView(0, 0, 12, false, {}, {}, page);
    view->listData().setGate([](qint64) { return true; });
    view->resize(1100, 330);
    QJsonArray rows = sampleOrders();
    QJsonObject grid = rows[0].toObject();
    grid.insert(QStringLiteral("fromSourceType"), 1900010);
    rows[0] = grid;
    view->listData().handleEnturstListData(okAnswer(rows));
    window.show();
    QCoreApplication::processEvents();
    (void)view->grab();
    QTRY_VERIFY(view->gridOrderTip() && view->gridOrderTip()->isVisible());

    // Only the page is hidden and the list itself is never told. It has to notice that it went out
    // of view along with its parent.
    page->hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->gridOrderTip()->isVisible()) << "the notice stayed over another screen";
    // Being closed this way must not count as acknowledged; if the key became true here, the user
    // would miss the notice for good.
    EXPECT_FALSE(QVPreferenceManager::getPreferenceValueByKey(QVOrderListView::kFirstGridOrderKey).toBool());

    page->show();
    QCoreApplication::processEvents();
    (void)view->grab();
    // The earlier wait already proved that the tip exists, so the pointer is used here without
    // another check.
    QTRY_VERIFY(view->gridOrderTip()->isVisible());
    view->gridOrderTip()->close();
}

// Goes through the whole chain in both skins: answers become rows, rows become pixels, and clicks
// on the drawn icons become signals.
TEST_F(OrderListViewTest, RendersRowsAndActsOnIconsInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QVOrderListView view(0, 0, 12, false, {}, {});
        view.listData().setGate([](qint64) { return true; });
        view.resize(1100, 330);
        view.listData().handleEnturstListData(okAnswer(sampleOrders()));
        view.listData().handleDeliverListData(okAnswer(sampleDeals()));
        // These stop the test if a row is missing, because the code below reads the first order
        // and takes the other row as 1 - sellRow.
        ASSERT_EQ(view.numberOfRowsInTableGrid(view.orderTableGrid()), 2);
        ASSERT_EQ(view.numberOfRowsInTableGrid(view.transactionTableGrid()), 1);
        view.show();
        QCoreApplication::processEvents();
        const QImage shot = view.grab().toImage();
        // Saves the picture for a person to look at when the variable names a directory. Without
        // it nothing is written, and no check depends on the file.
        if (const QByteArray dir = qgetenv("QV_SHOT_DIR"); !dir.isEmpty())
            shot.save(QString::fromUtf8(dir) + QStringLiteral("/orderlist_%1.png").arg(skin == 0 ? "white" : "dark"));

        QVTableGrid* grid = view.orderTableGrid();
        const auto& columns = *view.orderColumns();
        qint64 sideColumn = -1, actionColumn = -1;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i]->identifier() == "entrustBs")
                sideColumn = qint64(i);
            // The action icons, amend as well as cancel, are drawn in the column named
            // "canBeCanceled".
            if (columns[i]->identifier() == "canBeCanceled")
                actionColumn = qint64(i);
        }
        ASSERT_GE(sideColumn, 0);
        ASSERT_GE(actionColumn, 0);
        const qint64 sellRow = view.listData().entrustList()[0].entrustId() == "1" ? 0 : 1;
        // Cell frames come in the grid's coordinates and the image covers the whole list, so this
        // offset is added before pixels are read.
        const QPoint gridOrigin = grid->mapTo(&view, QPoint(0, 0));

        // The sell side text is drawn in the sell colour.
        const QColor sell = QVSkinThemeManager::shareSkinManager().colorForName("kTheme_t_sell_text");
        const QRect sideRect = grid->frameOfCellAtColumn(sideColumn, sellRow).toRect().translated(gridOrigin);
        // Text edges are blended with the background and fall outside the limit, so the count
        // covers the solid parts of the strokes and only has to exceed 10.
        int sellPixels = 0;
        for (int y = sideRect.top(); y <= sideRect.bottom(); ++y)
            for (int x = sideRect.left(); x <= sideRect.right(); ++x)
                sellPixels += colorDistance(shot.pixelColor(x, y), sell) < 60;
        EXPECT_GT(sellPixels, 10) << "skin " << skin;

        // The cancel icon sits in the right square of the cancellable row, nothing in the other row.
        const QColor cancelInk(0xF5, 0xA6, 0x23);
        // Counts pixels near the cancel icon's colour in the 18 by 18 square that starts `dx` from
        // the cell's left edge and 3 below its top, the place iconsForFrame gives in a cell 24
        // high.
        auto inkIn = [&](qint64 row, double dx) {
            const QRectF f = grid->frameOfCellAtColumn(actionColumn, row);
            const QRect square = QRectF(f.x() + dx, f.y() + 3, 18, 18).toRect().translated(gridOrigin);
            int n = 0;
            for (int y = square.top(); y <= square.bottom(); ++y)
                for (int x = square.left(); x <= square.right(); ++x)
                    n += colorDistance(shot.pixelColor(x, y), cancelInk) < 80;
            return n;
        };
        // The right place as an offset from the cell's left edge: 18 for the icon and 4 for the
        // margin. In a cell 80 wide that is 58, the 158 of the layout test with its frame at 100.
        const double right = grid->frameOfCellAtColumn(actionColumn, sellRow).width() - 22;
        EXPECT_GT(inkIn(sellRow, right), 10) << "skin " << skin;
        // Order 2 cannot be cancelled, so not a single pixel of the colour may appear there. This
        // also shows that the background and the row shades are not counted by mistake.
        EXPECT_EQ(inkIn(1 - sellRow, right), 0) << "skin " << skin;

        // A click on that square asks for the cancel; the amend square for the amendment.
        QSignalSpy cancels(&view, &QVOrderListView::cancelOrderRequested);
        // The spies have to exist before the clicks, since they record only what is emitted after
        // they were made.
        QSignalSpy amends(&view, &QVOrderListView::amendOrderRequested);
        const QRectF f = grid->frameOfCellAtColumn(actionColumn, sellRow);
        QWidget* content = grid->viewport();
        // Clicks in the cell at `x` from its left edge and 10 from its top, inside the icons'
        // height from 3 to 21. The point is converted because the viewport is what receives the
        // mouse.
        auto click = [&](double x) {
            const QPoint p = content->mapFrom(grid, QPointF(f.x() + x, f.y() + 10).toPoint());
            QTest::mouseClick(content, Qt::LeftButton, {}, p);
        };
        // 15 before the right edge lies inside the cancel square, which runs from 22 to 4 before
        // it. The 10 used below lies inside the amend square from 4 to 22.
        click(f.width() - 15);
        ASSERT_EQ(cancels.size(), 1);
        // The signal carries the order's row, so this checks that the click was matched with the
        // right order and not merely that something was emitted.
        EXPECT_EQ(cancels[0][0].value<UserTradeModel>().entrustId(), "1");
        click(10);
        EXPECT_EQ(amends.size(), 1);
        EXPECT_EQ(grid->selectedRowIndexes(), qv::IndexSet{sellRow}) << "the grid still selects the row";
    }
}

// The attached orders' mark takes the pointing hand; the rest of the cell and rows without
// attached orders the arrow.
TEST_F(OrderListViewTest, TheAttachedOrdersMarkTakesThePointingHand)
{
    QVOrderListView view(0, 0, 12, false, {}, {});
    view.listData().setGate([](qint64) { return true; });
    view.resize(1100, 330);
    QJsonArray rows = sampleOrders();
    QJsonObject attached = rows[0].toObject();
    // Only order 1 gets the field. Order 2 lacks it altogether, and that must count as having no
    // attached orders.
    attached.insert(QStringLiteral("hasAdditionalOrder"), 1);
    rows[0] = attached;
    view.listData().handleEnturstListData(okAnswer(rows));
    view.show();
    QCoreApplication::processEvents();
    QVTableGrid* grid = view.orderTableGrid();
    const auto& columns = *view.orderColumns();
    qint64 column = -1;
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i]->identifier() == "hasAdditionalOrder")
            column = qint64(i);
    ASSERT_GE(column, 0);
    const qint64 withMark = view.listData().entrustList()[0].entrustId() == "1" ? 0 : 1;
    // Moves the pointer to a point in the cell and returns the cursor the viewport then has. It
    // calls the cell's handler directly with a made-up event and does not depend on the grid
    // passing the move on.
    auto cursorAt = [&](qint64 row, double dx, double dy) {
        // The result is not needed, but the call is: it prepares the column's data cell for this
        // row. The cell is then read from the column, and without this step it could still hold
        // the values of another row.
        view.tableGridDataCellForColumn(grid, column, row);
        auto* cell = dynamic_cast<QVTableGridDealActionCell*>(columns[size_t(column)]->dataCell());
        // An ASSERT cannot be used in a lambda that returns a value, so this only records the
        // failure; the condition is tested again below before the handler is called.
        EXPECT_TRUE(cell && cell->mouseMovedBlock());
        const QRectF f = grid->frameOfCellAtColumn(column, row);
        const QPointF local = grid->viewport()->mapFrom(grid, (f.topLeft() + QPointF(dx, dy)).toPoint());
        QMouseEvent e(QEvent::MouseMove, local, grid->viewport()->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        if (cell && cell->mouseMovedBlock())
            cell->mouseMovedBlock()(column, row, &e, f);
        return grid->viewport()->cursor().shape();
    };
    const double middle = grid->frameOfCellAtColumn(column, withMark).width() / 2;
    // The mark is centred and 18 wide, so half the cell's width hits it, while an offset of 2
    // falls left of it.
    EXPECT_EQ(cursorAt(withMark, middle, 10), Qt::PointingHandCursor);
    EXPECT_EQ(cursorAt(withMark, 2, 10), Qt::ArrowCursor) << "beside the mark";
    EXPECT_EQ(cursorAt(1 - withMark, middle, 10), Qt::ArrowCursor) << "a row without attached orders";
}

// A list narrower than its columns scrolls them with bars that show in both skins, under the rows
// rather than over them, and follow a skin switch.
TEST_F(OrderListViewTest, NarrowListsScrollWithBarsThatShowAndCoverNoRow)
{
    // The list is built in the white skin and the loop begins with the dark one, so both rounds
    // are real switches on a list that is already showing.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QVOrderListView view(0, 0, 12, false, {}, {});
    view.listData().setGate([](qint64) { return true; });
    view.resize(440, 330);
    view.listData().handleEnturstListData(okAnswer(sampleOrders()));
    view.listData().handleDeliverListData(okAnswer(sampleDeals()));
    view.show();
    QCoreApplication::processEvents();
    for (int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QCoreApplication::processEvents();
        const QImage shot = view.grab().toImage();
        for (QVTableGrid* grid : {view.orderTableGrid(), view.transactionTableGrid()}) {
            ASSERT_TRUE(grid);
            const QWidget* bar = grid->horizontalScrollBar();
            ASSERT_TRUE(bar->isVisible()) << "skin " << skin << ": the columns beyond the edge are reached by a bar";
            // Both rectangles are brought into the grid's coordinates, since an overlap test
            // across two coordinate systems would mean nothing.
            const QRect barInGrid(bar->mapTo(grid, QPoint()), bar->size());
            const QRect rows(grid->viewport()->mapTo(grid, QPoint()), grid->viewport()->size());
            EXPECT_FALSE(barInGrid.intersects(rows)) << "skin " << skin << ": the bar covers a row";
            EXPECT_GE(qvtest::inkContrast(shot, QRect(bar->mapTo(&view, QPoint()), bar->size())), 3.0)
                << "skin " << skin << ": the knob shows on its track";
        }
    }
}

// The columns share a narrow list's width: each keeps its title and its widest value whole, none
// is wider than that while columns lie beyond the edge, a list that holds them all shows them
// without a bar, the layout records the full widths, and a column the user sized keeps its width.
TEST_F(OrderListViewTest, NarrowListsShareTheirWidthAndKeepEveryValueWhole)
{
    QVOrderListView view(0, 0, 12, false, {}, {});
    view.listData().setGate([](qint64) { return true; });
    // At this width the columns have their full widths. They are read once below and serve as the
    // upper limit for all the narrower sizes.
    view.resize(1600, 330);
    view.listData().handleEnturstListData(okAnswer(sampleOrders()));
    view.listData().handleDeliverListData(okAnswer(sampleDeals()));
    view.show();
    QCoreApplication::processEvents();
    // A grid, whether it shows orders or deals, and the full width of its columns by identifier.
    // The grid pointer is borrowed from the view.
    struct Grid {
        QVTableGrid* grid;
        bool orders;
        QHash<QString, double> full;
    };
    QList<Grid> grids = {{view.orderTableGrid(), true, {}}, {view.transactionTableGrid(), false, {}}};
    // The least width at which nothing in the column is cut: the larger of the title's width and
    // that of the widest text among the rows. The texts come from the same functions the cell
    // tests check.
    const auto need = [&](const Grid& g, const QVGridColumn& c) {
        QStringList texts;
        const auto& rows = g.orders ? view.listData().entrustList() : view.listData().deliverList();
        for (const UserTradeModel& r : rows)
            texts << (g.orders ? oc::orderCell(r, c.identifier(), 0) : oc::dealCell(r, c.identifier(), 0, 0)).text;
        return std::max(qv::headerTitleWidth(c), qv::textColumnWidth(c, texts));
    };
    // What an order cell draws beside its text: the price arrows, the status and grid-order markers.
    const auto beside = [](const Grid& g, const QVGridColumn& c) {
        if (!g.orders)
            return 0.0;
        // This room is allowed only in the upper limit on a squeezed column. The lower limit stays
        // at title and text, so a column may give up this room but is not blamed for keeping it.
        return c.identifier() == u"entrustPrice" ? 22.0 : c.identifier() == u"stockCode" || c.identifier() == u"statusDesc" ? 30.0 : 0.0;
    };
    for (Grid& g : grids)
        for (const auto& c : *g.grid->gridColumns())
            g.full.insert(c->identifier(), c->currentWidth());
    // A width that holds the deals' titles and values but not their full widths.
    double dealsNeed = 0, dealsFull = 0;
    // Widths are rounded up column by column before they are added, and 20 is put on top, so
    // rounding alone cannot make the deals miss the fit.
    for (const auto& c : *grids[1].grid->gridColumns()) {
        dealsNeed += std::ceil(need(grids[1], *c));
        dealsFull += c->currentWidth();
    }
    const int dealsFit = int(dealsNeed) + 20;
    // Without this the chosen width could hold the full columns, and the later check for no scroll
    // bar would prove nothing about sharing the room.
    ASSERT_LT(dealsFit, dealsFull);
    // The list goes narrow, wide and back again, and 612 comes twice, so widths have to follow
    // from the present size and not from the sizes before it.
    for (int width : {612, 420, 1600, dealsFit, 612}) {
        view.resize(width, 330);
        QCoreApplication::processEvents();
        for (const Grid& g : grids) {
            SCOPED_TRACE(g.orders ? "orders" : "deals");
            double sum = 0;
            for (const auto& c : *g.grid->gridColumns())
                sum += c->currentWidth();
            // Half a pixel of tolerance, because column widths may be fractions while the
            // viewport's is whole. The bar must be visible exactly when the columns do not fit.
            const bool beyond = sum > g.grid->viewport()->width() + 0.5;
            EXPECT_EQ(beyond, g.grid->horizontalScrollBar()->isVisible()) << width;
            for (const auto& c : *g.grid->gridColumns()) {
                const std::string id = c->identifier().toStdString();
                EXPECT_GE(c->currentWidth() + 0.5, need(g, *c)) << id << " is cut at " << width;
                EXPECT_LE(c->currentWidth(), g.full.value(c->identifier())) << id << " at " << width;
                // A column whose least width reaches its greatest cannot be squeezed, so it is
                // excused from the tight limit. The price column is still held to that limit even
                // when its two bounds meet.
                const bool fixed = c->minWidth() >= c->maxWidth() && c->identifier() != u"entrustPrice";
                if (beyond && !fixed)
                    EXPECT_LE(c->currentWidth(), need(g, *c) + beside(g, *c) + 1)
                        << id << " keeps room it does not need while columns lie beyond the edge at " << width;
                // The recorded width stays the full one however narrow the list is. If squeezed
                // widths were recorded, a layout saved from a narrow list would stay narrow in a
                // wide one.
                EXPECT_EQ(view.recordedWidth(g.grid, *c), g.full.value(c->identifier())) << id << " at " << width;
            }
        }
        if (width == dealsFit)
            EXPECT_FALSE(view.transactionTableGrid()->horizontalScrollBar()->isVisible()) << "the deals fit in " << width;
    }
    // A column the user widened keeps its width as the list narrows.
    auto name = *std::find_if(view.orderTableGrid()->gridColumns()->begin(), view.orderTableGrid()->gridColumns()->end(),
                              [](const auto& c) { return c->identifier() == u"stockName"; });
    // A width set from outside counts as the user's choice. From here on the list must neither
    // squeeze this column nor record another width for it.
    name->setCurrentWidth(150);
    view.resize(420, 330);
    QCoreApplication::processEvents();
    EXPECT_EQ(name->currentWidth(), 150);
    EXPECT_EQ(view.recordedWidth(view.orderTableGrid(), *name), 150);

    // A list opened on the layout it recorded sizes its columns as a new one does, but for the
    // column the user sized.
    QVariantList layout;
    // Builds the layout in the form the constructor takes: the order grid first, then the deal
    // grid, each as a list of identifiers and a list of widths in the same order. Widths are text
    // with two decimals, such as "150.00".
    for (QVTableGrid* grid : {view.orderTableGrid(), view.transactionTableGrid()}) {
        QStringList ids, widths;
        for (const auto& c : *grid->gridColumns()) {
            ids << c->identifier();
            widths << QString::asprintf("%.2f", view.recordedWidth(grid, *c));
        }
        layout << QVariant(QVariantList{ids, widths});
    }
    QVOrderListView reopened(0, 0, 12, false, layout, {});
    QVOrderListView fresh(0, 0, 12, false, {}, {});
    // Both lists go through the same steps in the same order, so a difference in width can only
    // come from the layout.
    for (QVOrderListView* v : {&reopened, &fresh}) {
        v->listData().setGate([](qint64) { return true; });
        v->listData().handleEnturstListData(okAnswer(sampleOrders()));
        v->listData().handleDeliverListData(okAnswer(sampleDeals()));
        v->resize(420, 330);
        v->show();
    }
    QCoreApplication::processEvents();
    for (bool orders : {true, false}) {
        const auto& a = *(orders ? reopened.orderTableGrid() : reopened.transactionTableGrid())->gridColumns();
        const auto& b = *(orders ? fresh.orderTableGrid() : fresh.transactionTableGrid())->gridColumns();
        // The loop below uses one index for both lists, so they must have the same number of
        // columns.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i]->currentWidth(), orders && a[i]->identifier() == u"stockName" ? 150 : b[i]->currentWidth())
                << a[i]->identifier().toStdString() << " reopened";
    }
}

// Header clicks build the order grid's keys, a right click drops one, and the marks show each
// key's place and the direction of the rows (the falling arrow for descending); nothing changes
// while the keys are being set up in the window, and the deal grid marks its one key.
TEST_F(OrderListViewTest, HeaderClicksAndRightClicksSetTheKeysAndTheirMarks)
{
    // Drives the header handlers directly and reads the outcome in two places, the stored keys and
    // the header cells, which have to agree after each step.
    QVOrderListView view(0, 0, 12, false, {}, {});
    view.resize(1100, 330);
    view.show();
    // Returns the column's index, or -1 when the grid has no such column. The assertions below
    // stop the test before a -1 is used as an index.
    const auto columnOf = [](const QVGridColumnArray& columns, const char* id) {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->identifier() == QLatin1String(id))
                return qint64(i);
        return qint64(-1);
    };
    const auto& orders = *view.orderColumns();
    const qint64 code = columnOf(orders, "stockCode"), price = columnOf(orders, "entrustPrice"),
                 cancel = columnOf(orders, "canBeCanceled");
    ASSERT_GE(code, 0);
    ASSERT_GE(price, 0);
    ASSERT_GE(cancel, 0);
    const auto headerOf = [&](qint64 column) { return static_cast<QVCombSortHeaderCell*>(orders[size_t(column)]->headerCell()); };
    // Writes the stored keys in their order, with "+" for ascending and "-" for descending, so one
    // comparison checks columns, directions and order.
    const auto keys = [&] {
        QStringList out;
        for (const QVariant& e : view.listData().combSortArray())
            out << e.toMap().value("identifier").toString() + (e.toMap().value("isAsc").toInt() ? "+" : "-");
        return out;
    };
    QVTableGrid* grid = view.orderTableGrid();
    QVTableGridHeaderView* header = grid->columnHeaderView();

    view.tableGridDidClickGridColumn(grid, orders[size_t(code)].get());
    view.tableGridDidClickGridColumn(grid, orders[size_t(price)].get());
    // The action column cannot be sorted by, so this click must leave the two keys as they are.
    // The first click on a sortable column adds it at the end, descending.
    view.tableGridDidClickGridColumn(grid, orders[size_t(cancel)].get());
    EXPECT_EQ(keys(), (QStringList{"stockCode-", "entrustPrice-"}));
    EXPECT_EQ(headerOf(code)->sequenceNumber(), 1);
    // The header's flag is the opposite of the stored key: ascending() is true when the rows are
    // descending, because it selects the arrow to draw.
    EXPECT_TRUE(headerOf(code)->ascending()) << "descending rows: the falling arrow";
    // Priority 0 means that the header shows a sort arrow and 1 that it shows none, so it is not
    // the key's place; that is the sequence number.
    EXPECT_EQ(headerOf(code)->priority(), 0);
    // A second click turns the direction round and the key keeps its first place.
    view.tableGridDidClickGridColumn(grid, orders[size_t(code)].get());
    EXPECT_EQ(keys(), (QStringList{"stockCode+", "entrustPrice-"}));
    EXPECT_FALSE(headerOf(code)->ascending()) << "ascending rows: the rising arrow";

    // The right click drops the key from the stored list; the other key moves up.
    view.gridHeaderDidRightClicked(header, code);
    EXPECT_EQ(keys(), QStringList{"entrustPrice-"});
    EXPECT_EQ(view.combSortTitle(), QString::fromUtf8("组合排序(1项)"));
    // The places are numbered anew when a key goes: price moves from 2 to 1, and the header that
    // lost its key returns to 0.
    EXPECT_EQ(headerOf(price)->sequenceNumber(), 1);
    EXPECT_EQ(headerOf(code)->sequenceNumber(), 0);
    EXPECT_EQ(headerOf(code)->priority(), 1);
    view.gridHeaderDidRightClicked(header, code);
    EXPECT_EQ(keys(), QStringList{"entrustPrice-"}) << "a column without a key changes nothing";
    // The same column index is passed with the other grid's header. The list must look at which
    // header was clicked, since the index alone would drop the price key.
    view.gridHeaderDidRightClicked(view.transactionTableGrid()->columnHeaderView(), price);
    EXPECT_EQ(keys(), QStringList{"entrustPrice-"}) << "the deal grid's headers drop nothing";

    // While the set-up window is open the headers neither add nor drop keys.
    view.combSortAction();
    // Waits because the window may appear later; the condition allows for the pointer still being
    // null. The checks after it use the window, so a failure stops the test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.combSortWindow() && view.combSortWindow()->isVisible(); },
                                qvtest::deadlineMs(5000)));
    EXPECT_TRUE(view.combSortWindow()->isWindow());
    EXPECT_EQ(view.combSortWindow()->parentWidget(), view.window()) << "a child window of the list's window";
    view.tableGridDidClickGridColumn(grid, orders[size_t(code)].get());
    view.gridHeaderDidRightClicked(header, price);
    EXPECT_EQ(keys(), QStringList{"entrustPrice-"});
    // Once the window is closed the same right click works again. That shows the block ends with
    // the window, and it removes the last key.
    view.closeGroupSortWindow();
    view.gridHeaderDidRightClicked(header, price);
    EXPECT_TRUE(keys().isEmpty());

    // The deal grid: the clicked column's header shows its direction, the others none.
    const auto& deals = *view.dealColumns();
    const qint64 dealPrice = columnOf(deals, "businessPrice"), dealTime = columnOf(deals, "businessTime");
    ASSERT_GE(dealPrice, 0);
    ASSERT_GE(dealTime, 0);
    // The deal grid has its own header marks, with the meaning they have in the order grid:
    // priority 0 on the sorted column and 1 on the others.
    view.tableGridDidClickGridColumn(view.transactionTableGrid(), deals[size_t(dealPrice)].get());
    EXPECT_EQ(deals[size_t(dealPrice)]->headerCell()->priority(), 0);
    EXPECT_TRUE(deals[size_t(dealPrice)]->headerCell()->ascending()) << "first click: descending rows";
    EXPECT_EQ(deals[size_t(dealTime)]->headerCell()->priority(), 1);
}

// The trade tab's list reports each filter the user picks; a list elsewhere reports nothing.
TEST_F(OrderListViewTest, FilterClicksReportOnTheTradeTabOnly)
{
    QStringList events;
    QVZHelper::Services zs;
    zs.hasLogin = [] { return true; };
    // Takes the place of the network call: it notes the event name and calls neither of the two
    // callbacks. It holds a reference to `events`, so it must not stay installed after this test
    // ends.
    zs.postSignedForm = [&events](const QString&, const QString&, const QVariantMap& body,
                                  std::function<void(const QJsonValue&)>, std::function<void()>) {
        events << body.value(QStringLiteral("eventName")).toString();
    };
    QVZHelper::defaultHelper().setServices(zs);
    // Finds a button by its visible text among the list's children and returns null if there is
    // none, which the caller checks before clicking.
    const auto button = [](QVOrderListView& view, const char* title) -> QAbstractButton* {
        for (QAbstractButton* b : view.findChildren<QAbstractButton*>())
            if (b->text() == QString::fromUtf8(title))
                return b;
        return nullptr;
    };
    // Reference type 1 is the trade tab; 0 and 2 are other places and must stay silent for the
    // same clicks.
    for (const qint64 reference : {qint64(0), qint64(2), qint64(1)}) {
        events.clear();
        QVOrderListView view(0, 0, 12, false, {}, {});
        view.setReferenceType(reference);
        // The list opens on the filter with index 0, which is the last title here. Starting with
        // the other two makes each of the three clicks a real change.
        for (const char* title : {"已成交", "待成交", "全部"}) {
            QAbstractButton* b = button(view, title);
            ASSERT_TRUE(b) << title;
            b->click();
        }
        EXPECT_EQ(view.orderListSecTabSelectIndex(), 0);
        if (reference == 1)
            EXPECT_EQ(events, (QStringList{"Trade_order_deal", "Trade_order_waiting", "Trade_order_all"}));
        else
            EXPECT_TRUE(events.isEmpty()) << reference;
    }
    // The helper is shared by the process and its function refers to the local `events`, so empty
    // services are put back before that list is destroyed.
    QVZHelper::defaultHelper().setServices(QVZHelper::Services{});
}

TEST_F(OrderListViewTest, MarketTypeAndAccountFetchTheLists)
{
    QVOrderListView view(0, 0, 12, false, {}, {});
    bool open = false;
    int sent = 0;
    // The gate reads `open` by reference, so changing the variable later opens it without setting
    // a new gate.
    view.listData().setGate([&open](qint64) { return open; });
    // Counts requests and answers none. The count is never reset, and one fetch sends two
    // requests, one for orders and one for deals, so the expected totals rise by 2.
    view.listData().setHttpSend([&sent](const QString&, const QVariantMap&, auto) { ++sent; });

    // With the gate closed a market type is only stored; open, it fetches both lists.
    view.setMarkType(2);
    EXPECT_EQ(view.markType(), 2);
    EXPECT_EQ(sent, 0);
    open = true;
    view.setMarkType(0);
    EXPECT_EQ(sent, 2);

    // An account is stored and the lists are fetched, the same account again too.
    view.setAccount(QStringLiteral("60000001"));
    EXPECT_EQ(view.account(), u"60000001");
    EXPECT_EQ(sent, 4);
    view.setAccount(QStringLiteral("60000001"));
    EXPECT_EQ(sent, 6);
    view.refreshOrderListView();
    EXPECT_EQ(sent, 8);
}

TEST_F(OrderListViewTest, ASidesLongestNameReadsWhole)
{
    // A margin account's cover of a short: the server names the side "买入平仓".
    const QJsonObject cover{{"entrustId", "9"}, {"stockCode", "00700.HK"}, {"stockName", "腾讯控股"},
                            {"entrustBs", "3"}, {"entrustBsDesc", "买入平仓"}, {"status", "8"},
                            {"entrustPrice", "369.4"}, {"entrustAmount", "100"}, {"businessAmount", "100"},
                            {"businessPrice", "369.0"}, {"businessBalance", "36900"}, {"entrustTypeNum", "2"},
                            {"entrustTime", "10:32:18"}, {"businessTime", "10:32:18"}, {"date", "2026/12/17"}};
    // One object serves as both order and deal, since it carries the fields of both, so the two
    // side columns are tested with the same text.
    QVOrderListView view(0, 0, 12, false, {}, {});
    view.listData().setGate([](qint64) { return true; });
    view.listData().handleEnturstListData(okAnswer({cover}));
    view.listData().handleDeliverListData(okAnswer({cover}));
    // From a list that has room for everything down to one where the columns must share it. The
    // side column has to hold the longest name at all three.
    for (int width : {1600, 1100, 420}) {
        view.resize(width, 330);
        view.show();
        QCoreApplication::processEvents();
        for (QVTableGrid* grid : {view.orderTableGrid(), view.transactionTableGrid()})
            for (const auto& c : *grid->gridColumns())
                if (c->identifier() == u"entrustBs")
                    EXPECT_GE(c->currentWidth() + 0.5, qv::textColumnWidth(*c, {QString::fromUtf8("买入平仓")}))
                        << (grid == view.orderTableGrid() ? "orders" : "deals") << " at " << width;
    }

    // A layout saved while the list gave the deals' side column only its title's width: the
    // list still sizes that column, and a width the user chose stays.
    for (double saved : {-1.0, 150.0}) {
        // The layout is rebuilt from the recorded widths of the list above, and only the deals'
        // side column is changed, so that column alone explains the result.
        QVariantList layout;
        for (QVTableGrid* grid : {view.orderTableGrid(), view.transactionTableGrid()}) {
            QStringList ids, widths;
            for (const auto& c : *grid->gridColumns()) {
                ids << c->identifier();
                double w = view.recordedWidth(grid, *c);
                // With 150 the column gets a width a user could have chosen. With -1 it gets the
                // title's width rounded up, but at least 45, which the list must recognise as not
                // chosen by anyone.
                if (grid == view.transactionTableGrid() && c->identifier() == u"entrustBs")
                    w = saved > 0 ? saved : std::max(45.0, std::ceil(qv::headerTitleWidth(*c)));
                widths << QString::asprintf("%.2f", w);
            }
            layout << QVariant(QVariantList{ids, widths});
        }
        // This list is never given rows or shown. The side column must already be wide enough for
        // the longest name from the layout and its own rules.
        QVOrderListView reopened(0, 0, 12, false, layout, {});
        for (const auto& c : *reopened.dealColumns())
            if (c->identifier() == u"entrustBs") {
                if (saved > 0)
                    EXPECT_EQ(c->currentWidth(), saved);
                else
                    EXPECT_GE(c->currentWidth() + 0.5, qv::textColumnWidth(*c, {QString::fromUtf8("买入平仓")}));
            }
    }
}

TEST_F(OrderListViewTest, AFuturesValidityReadsWhole)
{
    // The futures order grid's 时效 column: the server's day validity, with the night-session mark
    // the list adds, reads whole instead of "当日…".
    const QJsonObject day{{"entrustId", "F1"}, {"stockCode", "HHImain"}, {"stockName", "国企指数期货主连"},
                          {"entrustBs", "2"}, {"status", "8"}, {"entrustPrice", "6155"}, {"entrustAmount", "1"},
                          {"businessAmount", "1"}, {"businessPrice", "6176"}, {"entrustTypeNum", "0"},
                          {"validType", "0"}, {"validTypeDesc", "当日有效"}, {"orderOptions", 1},
                          {"entrustTime", "11:23:50"}, {"date", "2026/12/29"}};
    QVOrderListView view(0, 3, 12, false, {}, {});
    view.listData().setGate([](qint64) { return true; });
    view.listData().handleEnturstListData(okAnswer({day}));
    // At 1600 the column must also hold validities that no row here has; at 1100 only the row's
    // own text is required.
    for (int width : {1600, 1100}) {
        view.resize(width, 330);
        view.show();
        QCoreApplication::processEvents();
        // Without this flag the test would pass if the column were missing, since the loop would
        // then check nothing.
        bool found = false;
        for (const auto& c : *view.orderTableGrid()->gridColumns()) {
            if (c->identifier() != u"validTypeDesc")
                continue;
            found = true;
            // The row's own text at every width; where the grid holds every column whole, any
            // validity the server may write.
            EXPECT_GE(c->currentWidth() + 0.5, qv::textColumnWidth(*c, {QString::fromUtf8("当日有效(支持夜市)")}))
                << width;
            if (width == 1600)
                for (const char* text : {"成交并取消", "到期日有效(支持夜市)", "2027/01/15(支持夜市)"})
                    EXPECT_GE(c->currentWidth() + 0.5, qv::textColumnWidth(*c, {QString::fromUtf8(text)})) << text;
        }
        EXPECT_TRUE(found);
    }
}

// The 时效 cell names the day, fill-and-kill, fill-or-kill and to-expiry validities in the
// interface's language whatever the server wrote; a validity good to a date keeps the row's text.
TEST_F(OrderListViewTest, TheFuturesValidityIsInTheInterfaceLanguage)
{
    // The language is shared by the process. A destructor puts it back even when an assertion
    // leaves the test early in the middle of the loop.
    struct Restore {
        ~Restore() { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); }
    } restore;
    // A validity type with the server's text for it, and what the cell must show in the given
    // language.
    struct Case {
        QVLocalizer::Language language;
        const char* validType;
        const char* serverText;
        const char* shown;
    };
    // For types 0 and 1 the type decides and the server's text is replaced: "当日有效" becomes "Day"
    // in English. Type 4 has a date as its text, which comes through unchanged in English.
    for (const Case& c : {Case{QVLocalizer::English, "0", "当日有效", "Day"},
                          Case{QVLocalizer::TraditionalChinese, "0", "当日有效", "當日有效"},
                          Case{QVLocalizer::TraditionalChinese, "1", "成交并取消", "成交並取消"},
                          Case{QVLocalizer::SimplifiedChinese, "0", "当日有效", "当日有效"},
                          Case{QVLocalizer::English, "4", "2027/01/15", "2027/01/15"}}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(c.language));
        // No order options are set, so no night-session mark is added and the expected text is the
        // validity alone.
        const UserTradeModel row = rowOf({{"validType", c.validType}, {"validTypeDesc", QString::fromUtf8(c.serverText)}});
        EXPECT_EQ(oc::orderCell(row, "validTypeDesc", 3).text, QString::fromUtf8(c.shown)) << c.serverText;
    }
}

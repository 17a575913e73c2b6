// The composite ranking list: row counts by height, cell texts and colours by ranking kind and
// market, the US speed rankings without the display right, the delayed Hong Kong user's one load
// per type, placeholder rows and one chosen row across both tables.
#include "tests/quote/panels/PanelTestSupport.h"

#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "quote/modules/QVCompreListVC.h"
#include "ui/controls/QVThemeColor.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

using paneltest::PanelWidgetTest;

namespace {

using CompreList = PanelWidgetTest;

// The field map is applied first and the code and data type after it, so those two arguments win
// even if the map holds the same keys. A field left out of the map stays unset, which is how the
// tests below produce missing names and prices.
std::shared_ptr<QVStockModel> rankRow(const QString& code, const QVariantMap& fields)
{
    auto m = std::make_shared<QVStockModel>();
    m->setValuesForKeysWithDictionary(fields);
    m->setSecurityCode(code);
    m->setDataType(QStringLiteral("10000"));
    return m;
}

// Makes rows that carry a code and no name, price or change, the shape of a ranking answer that
// arrives before the details. The order of the codes is the order of the rows.
QVStockModelList codesOnly(const QStringList& codes)
{
    QVStockModelList out;
    for (const QString& c : codes)
        out << rankRow(c, {});
    return out;
}

// Owns one list on screen for the length of a test scope. The default height of 260 gives four
// rows per table, and tests that need another count pass their own height.
struct ShownCompre {
    std::unique_ptr<QVCompreListVC> vc;
    ShownCompre(qint64 listType, qint64 panelType, int height = 260)
    {
        // The factory returns a raw pointer and the unique_ptr takes it over, so the list is
        // destroyed when the helper leaves scope.
        vc.reset(QVCompreListVC::createCompreListWithShowType(1, listType));
        vc->setPanelType(panelType);
        // The size is set before the list is shown, so the row count already fits the wanted
        // height when the first answer is fed in.
        vc->resize(200, height);
        vc->show();
        // EXPECT is needed here because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(vc.get()));
    }
    // QTableWidget returns null for a cell outside the table or without an item, and the callers
    // dereference the result unchecked. Use it only on rows that a fed answer has created; blank
    // filler rows do have items, with empty text.
    QTableWidgetItem* cell(bool second, int row, int column) { return vc->table(second)->item(row, column); }
};

} // namespace

TEST_F(CompreList, RowsFollowTheHeightAndShortTablesShowBlankRows)
{
    EXPECT_EQ(QVCompreListVC::rowsForHeight(260), 4);
    EXPECT_EQ(QVCompreListVC::rowsForHeight(100), 1);
    EXPECT_EQ(QVCompreListVC::rowsForHeight(39), 0) << "below 40 points no rows rather than a negative count";
    ShownCompre l(0, 0);
    // The count from the height is known before any data comes, while the tables themselves stay
    // at zero rows until one of them is filled.
    EXPECT_EQ(l.vc->numberOfRow(), 4);
    EXPECT_EQ(l.vc->table(false)->rowCount(), 0) << "no rows while both tables are empty";
    // Only the first table gets data, a single row, yet both tables grow to four: one real row and
    // three blank ones here, four blank ones in the other.
    l.vc->reqHKDESCCallBack({rankRow("00001.HK", {{"name", "N1"}, {"lastPrice", "10"}, {"preClosePrice", "9"}})});
    EXPECT_EQ(l.vc->table(false)->rowCount(), 4);
    EXPECT_EQ(l.vc->table(true)->rowCount(), 4) << "the empty second table shows blank rows";
    EXPECT_EQ(l.cell(true, 0, 0)->text(), "");
    EXPECT_EQ(l.cell(false, 1, 0)->text(), "");
    // Qt delivers the resize event to a visible widget at once, so the new count can be checked
    // without waiting.
    l.vc->resize(200, 150);
    EXPECT_EQ(l.vc->numberOfRow(), 2);
    EXPECT_EQ(l.vc->table(false)->rowCount(), 2) << "a changed count reloads both tables";
    EXPECT_EQ(l.vc->table(false)->columnWidth(0), 80);
    EXPECT_EQ(l.vc->table(false)->columnWidth(1), 60);
}

TEST_F(CompreList, CellsByKindAndMarket)
{
    // Expected colours are read from the theme by key, so the checks hold whatever values the
    // current skin gives them.
    const QColor rise = qv::skinColor("kTheme_main_rise"), fall = qv::skinColor("kTheme_main_fall"),
                 stop = qv::skinColor("kTheme_main_stop"), main = qv::skinColor("kTheme_t_main");
    // Kind 2: amplitude with a per-cent sign, the volume ratio without it and in the price's colour.
    ShownCompre l(2, 0);
    EXPECT_EQ(l.vc->caption(false)->text(), QStringLiteral("今日振幅排名"));
    EXPECT_EQ(l.vc->caption(true)->text(), QStringLiteral("今日量比排名"));
    l.vc->reqHKDESCCallBack({rankRow("00001.HK", {{"name", "N1"}, {"lastPrice", "10.5"}, {"preClosePrice", "10"},
                                                  {"swing", "3.25"}})});
    // The first row's price falls from 9 to 8 while its ratio of 1.5 is positive, so the fall
    // colour can only come from the price. The second row has no price at all, for the placeholder
    // text and the neutral colour.
    l.vc->reqHKASCCallBack({rankRow("00002.HK", {{"lastPrice", "8"}, {"preClosePrice", "9"}, {"relativeRatio", "1.5"}}),
                            rankRow("00003.HK", {{"name", "N3"}, {"relativeRatio", "0.8"}})});
    EXPECT_EQ(l.cell(false, 0, 2)->text(), "3.25%");
    EXPECT_EQ(l.cell(false, 0, 2)->foreground().color(), rise);
    EXPECT_EQ(l.cell(false, 0, 1)->text(), "10.500") << "Hong Kong prices have three decimals";
    EXPECT_EQ(l.cell(false, 0, 1)->foreground().color(), rise);
    EXPECT_EQ(l.cell(true, 0, 2)->text(), "1.50");
    EXPECT_EQ(l.cell(true, 0, 2)->foreground().color(), fall) << "the volume ratio takes the price's colour";
    EXPECT_EQ(l.cell(true, 0, 0)->text(), "--") << "a missing name";
    EXPECT_EQ(l.cell(true, 1, 1)->text(), "--");
    EXPECT_EQ(l.cell(true, 1, 1)->foreground().color(), main) << "no price: the text colour";

    // Kind 0: the change coloured by its sign.
    ShownCompre c(0, 2);
    // The first row's price equals its previous close, so price and change are both unchanged. The
    // second has no previous close, so the fall colour of its change can only come from the sign
    // of -1.234.
    c.vc->reqHKDESCCallBack({rankRow("600001.SH", {{"lastPrice", "12.3456"}, {"preClosePrice", "12.3456"},
                                                   {"highAndLowLimited", "0"}}),
                             rankRow("600002.SH", {{"lastPrice", "5"}, {"highAndLowLimited", "-1.234"}})});
    EXPECT_EQ(c.cell(false, 0, 1)->text(), "12.35") << "A-share prices have two decimals";
    EXPECT_EQ(c.cell(false, 0, 1)->foreground().color(), stop);
    EXPECT_EQ(c.cell(false, 0, 2)->text(), "0.00%");
    EXPECT_EQ(c.cell(false, 0, 2)->foreground().color(), stop);
    EXPECT_EQ(c.cell(false, 1, 2)->text(), "-1.23%");
    EXPECT_EQ(c.cell(false, 1, 2)->foreground().color(), fall);

    // Prices by market.
    struct Case {
        qint64 panel;
        const char* text;
        const char* shown;
    };
    // Panel type 1 switches at 1: 0.5 gets four decimals, while 1 itself already gets two. Types 0
    // and 3 use three decimals, type 2 uses two, and type 9 leaves the text as it came.
    for (const Case& p : {Case{1, "0.5", "0.5000"}, Case{1, "1", "1.00"}, Case{1, "123.456", "123.46"},
                          Case{0, "1", "1.000"}, Case{3, "0.123", "0.123"}, Case{2, "7.1", "7.10"}, Case{9, "7.1", "7.1"}}) {
        ShownCompre m(0, p.panel, 100);
        EXPECT_EQ(m.vc->decimalPlaceCutOut(p.text, false), p.shown) << p.panel << " " << p.text;
    }
}

TEST_F(CompreList, USSpeedRankingsNeedTheDisplayRightAndAskAgainWhenItComes)
{
    QVMarketPermission& rights = UserModel::currentUser().marketPermission();
    rights.displayUSMarket = false;
    // The list is created after the right is withdrawn, so it starts in the refused state.
    ShownCompre l(10, 1);
    ASSERT_TRUE(l.vc->isUSSpeedRanking());
    l.vc->reqHKDESCCallBack({rankRow("AAPL", {{"speed", "0.3"}})});
    EXPECT_TRUE(l.vc->rows(false).isEmpty());
    EXPECT_EQ(l.vc->table(false)->rowCount(), 0);
    const int asked = l.vc->requestCount();
    // The right must be set before the notice is posted, because the notice carries only a number
    // and not the right itself.
    rights.displayUSMarket = true;
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 4}});
    EXPECT_EQ(l.vc->requestCount(), asked + 1) << "the right granted while shown: asked again at once";
    l.vc->reqHKDESCCallBack({rankRow("AAPL", {{"speed", "0.3"}})});
    EXPECT_EQ(l.vc->rows(false).size(), 1);
    // Another kind is not a speed ranking: the notice changes nothing.
    ShownCompre change(9, 1);
    // The first list is still alive and hears this notice too, so only the second list's own
    // counter is compared.
    const int before = change.vc->requestCount();
    QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                           {{QVMarketPermission::kObjectKey, 4}});
    EXPECT_EQ(change.vc->requestCount(), before);
}

TEST_F(CompreList, DelayedHongKongUsersLoadOncePerTypeAndPlaceholdersGiveWayToDetails)
{
    // The permission is set before the list exists because creating and showing it already makes
    // the first request.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    ShownCompre l(0, 0);
    EXPECT_EQ(l.vc->requestCount(), 1);
    // The flag names the table, as in rows(false): these codes go to the first one.
    l.vc->reqDESCASCCallBack(codesOnly({"00001.HK", "00002.HK"}), false);
    EXPECT_EQ(l.vc->rows(false).size(), 2) << "code-only rows while the table is empty";
    l.vc->reqDESCASCCallBack(codesOnly({"00009.HK"}), false);
    EXPECT_EQ(l.vc->rows(false).first()->securityCode(), "00001.HK") << "later code lists are ignored";
    l.vc->reqHKDESCCallBack({rankRow("00005.HK", {{"name", "N5"}})});
    EXPECT_EQ(l.vc->rows(false).first()->securityCode(), "00005.HK") << "details replace the placeholders";
    // The type is unchanged and only the first table has rows, so the load counts as incomplete
    // and the count goes from 1 to 2.
    l.vc->refreshCompreListDataWithType(0);
    EXPECT_EQ(l.vc->requestCount(), 2) << "one table still empty: asked again";
    l.vc->reqHKASCCallBack({rankRow("00006.HK", {})});
    l.vc->refreshCompreListDataWithType(0);
    EXPECT_EQ(l.vc->requestCount(), 2) << "both shown: not asked again";
    // A different type is requested even though both tables were full, and the old rows are
    // cleared at once rather than when the answer comes.
    l.vc->refreshCompreListDataWithType(3);
    EXPECT_EQ(l.vc->requestCount(), 3);
    EXPECT_TRUE(l.vc->rows(false).isEmpty() && l.vc->rows(true).isEmpty()) << "a new type starts empty";
    // Both tables are filled again for the same type, the state that stopped the request above.
    // Only the permission differs, so the fourth request is due to it alone.
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    l.vc->reqHKDESCCallBack({rankRow("00001.HK", {})});
    l.vc->reqHKASCCallBack({rankRow("00002.HK", {})});
    l.vc->refreshCompreListDataWithType(3);
    EXPECT_EQ(l.vc->requestCount(), 4) << "real-time users are refreshed";
}

TEST_F(CompreList, OneChosenRowAcrossBothTablesAndBlankRowsDoNothing)
{
    ShownCompre l(0, 0);
    int blocks = 0;
    QString doubled;
    l.vc->setListBlock([&] { ++blocks; });
    l.vc->setDoubleClickBlock([&](const QVStockItem& s) { doubled = s.securityCode(); });
    // With four rows per table, the first has two real rows and the second one, which makes row 2
    // of the second table a blank row for the checks below.
    l.vc->reqHKDESCCallBack({rankRow("00001.HK", {}), rankRow("00002.HK", {})});
    l.vc->reqHKASCCallBack({rankRow("00003.HK", {})});
    l.vc->table(false)->selectRow(1);
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(l.vc->selectedTable(), l.vc->table(false));
    EXPECT_EQ(l.vc->selectRow(), 1);
    l.vc->table(true)->selectRow(0);
    // The count is 2 and not 3: clearing the first table's selection must not be reported as
    // another choice.
    EXPECT_EQ(blocks, 2);
    EXPECT_TRUE(l.vc->table(false)->selectedItems().isEmpty()) << "one row across both tables";
    // One selected row is three items, one for each column.
    EXPECT_EQ(l.vc->table(true)->selectedItems().size(), 3);
    // Replaced rows keep the chosen row.
    l.vc->reqHKASCCallBack({rankRow("00004.HK", {})});
    // The choice is kept by position, not by code: row 0 held 00003.HK when it was chosen and now
    // holds 00004.HK.
    EXPECT_EQ(l.vc->table(true)->selectedItems().size(), 3);
    // A blank row is neither chosen nor opened.
    l.vc->table(true)->selectRow(2);
    EXPECT_EQ(blocks, 2);
    // The signal is emitted directly, so the handler is tested without mouse positions.
    emit l.vc->table(true)->cellDoubleClicked(2, 0);
    EXPECT_TRUE(doubled.isEmpty());
    emit l.vc->table(true)->cellDoubleClicked(0, 0);
    // The row is looked up at the time of the double click, so the replacement is opened and not
    // the security first chosen.
    EXPECT_EQ(doubled, "00004.HK");
    l.vc->cancelSelected();
    EXPECT_EQ(l.vc->selectRow(), -1);
    EXPECT_TRUE(l.vc->table(true)->selectedItems().isEmpty());
}

TEST_F(CompreList, PercentTextsOfTheAllStockListsReadAsTheirNumbers)
{
    // The US and A-share all-stock lists come through the shared snapshots, whose change and
    // amplitude texts carry their per-cent sign.
    const QColor rise = qv::skinColor("kTheme_main_rise"), fall = qv::skinColor("kTheme_main_fall");
    ShownCompre today(9, 1);
    today.vc->reqHKDESCCallBack({rankRow("TCOM", {{"lastPrice", "42.48"}, {"preClosePrice", "35.10"},
                                                  {"highAndLowLimited", "+21.03%"}})});
    today.vc->reqHKASCCallBack({rankRow("PDD", {{"lastPrice", "140.4"}, {"preClosePrice", "142.6"},
                                                {"highAndLowLimited", "-1.54%"}})});
    EXPECT_EQ(today.cell(false, 0, 2)->text(), "21.03%");
    EXPECT_EQ(today.cell(false, 0, 2)->foreground().color(), rise);
    EXPECT_EQ(today.cell(true, 0, 2)->text(), "-1.54%");
    EXPECT_EQ(today.cell(true, 0, 2)->foreground().color(), fall);
    ShownCompre amplitude(26, 2);
    // The amplitude text goes through the same reading: 5.24% must come out with one per-cent
    // sign, not two.
    amplitude.vc->reqHKDESCCallBack({rankRow("600001.SH", {{"lastPrice", "6.83"}, {"preClosePrice", "6.78"},
                                                           {"swing", "5.24%"}})});
    EXPECT_EQ(amplitude.cell(false, 0, 2)->text(), "5.24%");
    EXPECT_EQ(amplitude.cell(false, 0, 2)->foreground().color(), rise);
}

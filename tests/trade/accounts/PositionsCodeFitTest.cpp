// A narrow positions list gives its names less before a trader's columns scroll away, never its
// codes: a futures main contract's code ("MCHmain") cut to "MCHm…" reads as another contract.
// The rule on its own (a table of rooms and needs) and a futures list drawn at the widths a
// trade page leaves it, probed on the codes it paints.
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/futures_trade.pb.h"
#include "trade/accounts/QVAccountsListView.h"
#include "trade/accounts/QVAccountsServices.h"
#include "trade/model/accounts/QVPositionColumns.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVGridTextPainter.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridCell.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace positions_code_fit {

using namespace qv::positions;

// The shortage is what the columns up to profitLoss overrun the room by, and closeProfit lies
// beyond them, so its 90 never counts. Room 540 is 40 short of 580. With a code need of 90 the
// code can spare 10 and the name 70, down to a floor of 80, so they give 5 and 35 and end at 95
// and 115.
TEST(PositionsCodeFit, ANarrowListTakesFromTheNameAndNeverCutsACode)
{
    const QStringList ids{QStringLiteral("stockCode"), QStringLiteral("stockName"), QStringLiteral("lastPrice"),
                          QStringLiteral("currentQty"), QStringLiteral("profitLoss"), QStringLiteral("closeProfit")};
    const QList<bool> sized(6, true);
    // The needs and widths are inputs; code and name are the exact results expected. In the row
    // with room 500 the code can spare nothing, so the name stops at its floor and the columns
    // still overrun the room by 10: the floors win over the fit.
    struct Case {
        const char* what;
        double room;
        double codeNeed;
        QList<double> widths;
        double code, name; // what the two columns keep
    } cases[] = {
        // Code 100, name 150 and 330 of figures (the last must-read column ends at 580).
        {"room for all: nothing narrows", 600, 76, {100, 150, 70, 100, 160, 90}, 100, 150},
        {"10 short: both give by what they have over their floors", 570, 76, {100, 150, 70, 100, 160, 90}, 98, 142},
        {"the code's floor is what its codes need", 540, 90, {100, 150, 70, 100, 160, 90}, 95, 115},
        {"a code that needs more than the floor keeps it all", 500, 100, {100, 150, 70, 100, 160, 90}, 100, kNameFloor},
        {"short codes give down to the floor", 540, 40, {100, 150, 70, 100, 160, 90}, 87, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the code column states a need; the zeros leave the other columns without one.
        const QList<double> needs{c.codeNeed, 0, 0, 0, 0, 0};
        const QList<double> out = fitMustShow(c.room, ids, c.widths, sized, 3, needs);
        EXPECT_GE(out[0], c.codeNeed) << "the code whole";
        EXPECT_GE(out[1], kNameFloor);
        // Exact equality on doubles works because the expected widths are whole numbers. At 10
        // short the proportional shares are about 2.55 and 7.45, yet the expected cuts are 2 and
        // 8, which still add up to the full 10.
        EXPECT_EQ(out[0], c.code);
        EXPECT_EQ(out[1], c.name);
        for (int i = 2; i < 6; ++i)
            EXPECT_EQ(out[i], c.widths[i]) << "the figures keep their widths";
    }
}

// The code's need equals its width here, so it has nothing to give and the whole shortage falls on
// the name. This isolates the second rule: given the titles, the name may go below its usual
// floor, but only if that makes the must-read columns fit.
TEST(PositionsCodeFit, LongTitlesTakeTheNameDownToItsTitleButNoFurther)
{
    // An English stock list: code, name, quantity, last, market value, today's P/L, P/L, ratio.
    const QStringList ids{QStringLiteral("stockCode"),   QStringLiteral("stockName"),   QStringLiteral("currentAmount"),
                          QStringLiteral("lastPrice"),   QStringLiteral("marketValue"), QStringLiteral("todayIncome"),
                          QStringLiteral("incomeBalance"), QStringLiteral("incomeRatio")};
    const QList<double> widths{57, 80, 77, 68, 103, 91, 90, 74}; // the last must-read column ends at 566
    // The name's need of 300 is far beyond its width of 80, and no expected result grows or holds
    // the name because of it.
    const QList<double> needs{57, 300, 0, 0, 0, 0, 0, 0};
    const QList<double> titles{55, 58, 75, 50, 103, 91, 45, 70};
    const QList<bool> sized(8, true);
    struct Case {
        const char* what;
        double room;
        QList<double> titles;
        double name;
    } cases[] = {
        {"room enough: the name keeps its width", 566, titles, 80},
        {"15 short: the name gives below its floor", 551, titles, 65},
        {"short by its title: the name stops at its title", 544, titles, 58},
        {"a title narrower than the least: the name stops at the least", 534, {55, 30, 75, 50, 103, 91, 45, 70}, kNameLeast},
        // The fast window's pane: the list scrolls to the P/L however narrow the name.
        {"too short even at the titles: the name keeps its floor", 500, titles, kNameFloor},
        {"too short even at the least: the name keeps its floor", 500, {55, 30, 75, 50, 103, 91, 45, 70}, kNameFloor},
        {"no titles told: the usual floor holds", 551, {}, kNameFloor},
    };
    // Room 544 is 22 short, so the name ends at 80 - 22 = 58, exactly its title. With a title of
    // 30, room 534 is 32 short and the name ends at 48. Room 500 is 66 short: even a name of 58
    // would recover only 22, so it stays at its floor instead of shrinking for nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<double> out = fitMustShow(c.room, ids, widths, sized, 0, needs, c.titles);
        EXPECT_EQ(out[0], 57) << "the code is never cut";
        EXPECT_EQ(out[1], c.name);
        for (int i = 2; i < 8; ++i)
            EXPECT_EQ(out[i], widths[i]) << "the figures keep their widths";
    }
}

// Futures holdings of long codes and names, as request 159 answers them.
SpTradeQueryHoldsListResponse holdings()
{
    // The message owns its fund info and its rows, so the pointers filled below need no freeing
    // and are valid only while the message lives.
    SpTradeQueryHoldsListResponse a;
    SpFundInfoVo* f = a.mutable_fundinfo();
    f->set_assetbalance("700000");
    const char* rows[][2] = {{"GCmain", "COMEX黄金主连"}, {"MCHmain", "小型恒生中国企业指数主连"}, {"HSImain", "恒生指数主连"}};
    for (const auto& [code, name] : rows) {
        SpHoldsVo* h = a.add_holdslist();
        h->set_stockcode(code);
        h->set_stockname(name);
        h->set_currentqty("2");
        h->set_costprice("2350.5");
        h->set_contractvalue("100");
        h->set_ccyrate("7.8");
        h->set_ccy("USD");
        h->set_profitloss("-1250.00");
    }
    return a;
}

TEST(PositionsCodeFit, AFuturesListOfATradePagePaintsItsMainContractCodesWhole)
{
    // These singletons are shared by the whole test process, so state left by an earlier test is
    // dropped before the list is built, and again at the end.
    UserModel::resetForTesting();
    QVPreferenceManager::resetForTesting();
    QVAccountsServices::resetForTesting();
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000068"); });
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    // Each width gets a new list, so no column widths carry over from the previous pass.
    for (int width : {560, 480, 420}) {
        SCOPED_TRACE(width);
        QVAccountsListView list(0, 3, false, {});
        // The requests are replaced before the list is shown, so showing it asks no server and the
        // only holdings are those handed over below.
        auto& r = list.listModel().requests();
        r.holdings = [](const QString&, bool, bool, bool) {};
        r.unitedBuyPower = [](const QString&) {};
        r.futuresHolds = [](int) {};
        r.positionPrices = [](QList<QVPositionModel>&, bool) {};
        r.marginRatios = {};
        r.memberPreference = [](int) {};
        list.setGate([](int) { return true; });
        // The list is filled while wide and narrowed afterwards, so the check covers columns that
        // have to shrink on a resize, not only a first layout.
        list.resize(1100, 160);
        list.show();
        const SpTradeQueryHoldsListResponse answer = holdings();
        list.listModel().spHoldsListCallBack(&answer);
        list.resize(width, 160);
        // Lets pending layout and resize events run before any width is measured.
        QApplication::processEvents();
        // The row loop below relies on exactly three holdings, so a different count ends the test
        // here.
        ASSERT_EQ(list.chiCangInfo().size(), 3);
        QVTableGrid* grid = list.tableGrid();
        // The columns are looked up by identifier, not by a fixed position; -1 means not found and
        // must be ruled out before it is used as an index.
        qint64 code = -1, name = -1;
        for (qint64 c = 0; c < qint64(list.arrColumns()->size()); ++c) {
            const QString id = (*list.arrColumns())[size_t(c)]->identifier();
            code = id == u"stockCode" ? c : code;
            name = id == u"stockName" ? c : name;
        }
        ASSERT_GE(code, 0);
        ASSERT_GE(name, 0);
        // Each code in the room its cell gives it, as the cell draws it (value, font, margins).
        QVTableGridCell* cell = (*list.arrColumns())[size_t(code)]->dataCell();
        ASSERT_TRUE(cell);
        // One data cell serves all rows of a column, so each row's value is set on it before its
        // font, text and room are read.
        for (qint64 row = 0; row < 3; ++row) {
            const QVariant value = list.tableGridObjectValueForColumn(grid, code, row);
            cell->setObjectValue(value);
            QFont font = cell->font();
            // A value may bring its own font, which then replaces the cell's; measuring with the
            // wrong one would make the width comparison below meaningless.
            if (value.canConvert<qv::GridText>())
                if (const qv::GridText t = value.value<qv::GridText>(); t.font)
                    font = *t.font;
            const QString text = cell->stringValue();
            // Checks the text itself first: a code already shortened in the value would pass the
            // width check.
            EXPECT_EQ(text, list.chiCangInfo().at(row).stockCode());
            const double room = cell->textRectForFrame(grid->frameOfCellAtColumn(code, row)).width();
            EXPECT_GE(room, qv::GridTextPainter::shared().size(text, font).width()) << text.toStdString() << " whole";
        }
        // The real list must keep the same floor as the rule tested on its own, at each of the
        // three widths.
        EXPECT_GE((*list.arrColumns())[size_t(name)]->currentWidth(), kNameFloor);
    }
    QVAccountsServices::resetForTesting();
    QVPreferenceManager::resetForTesting();
    UserModel::resetForTesting();
}

} // namespace positions_code_fit

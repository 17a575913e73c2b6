// The analyzer result list on captured requests and hand-made answers: the first load, the rows
// a delayed user sees, the server sort by header clicks, detail requests held back while
// scrolling and outside trading hours, the permission change, cell colours in both skins, the
// delay tip, the header menu, the row menu and the saved full-list order.
#include "analysis/ipo/analyzer/QVNewStockAnalyzerListVc.h"
#include "tests/analysis/ipo/NewStockAnalyzerTestSupport.h"

#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBaseMarketListModel.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "models/quote/StockDetailServices.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/TipsWindow.h"
#include "tests/support/WidgetProbe.h"
#include "core/base/QVLocalized.h"
#include "ui/grid/QVTableGridHeaderCell.h"

#include <QFontMetricsF>

#include <numeric>
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridHeaderView.h"

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using analyzertest::Requests;

class NewStockAnalyzerListVcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::removePreferenceValueByKey(
            QVTableViewColumnsManager::getPreferenceKeyWithColumnType(QVNewStockAnalyzerColumns::kColumnsType));
    }
    void TearDown() override
    {
        QVPreferenceManager::removePreferenceValueByKey(
            QVTableViewColumnsManager::getPreferenceKeyWithColumnType(QVNewStockAnalyzerColumns::kColumnsType));
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        qv::StockDetailServices::resetForTesting();
        qv::MarketListServices::resetForTesting();
    }
    // A list sized for about ten rows, its requests captured, real-time rights as given.
    std::unique_ptr<QVNewStockAnalyzerListVc> makeList(bool realTime = true)
    {
        auto list = std::make_unique<QVNewStockAnalyzerListVc>();
        list->setRealTimeRights([realTime] { return realTime; });
        list->setWatchlistCheck([this](const QString& code) { return watched.contains(code); });
        list->setTradingTimeCheck([this](bool preIpo) { return preIpo ? greyTrading : regularTrading; });
        sent.attach(list->shareInfo());
        list->resize(900, 24 * 11 + 30);
        list->show();
        return list;
    }
    qint64 columnOf(const QVNewStockAnalyzerListVc& list, const char* id)
    {
        return list.columnIdentifiers().indexOf(QString::fromLatin1(id));
    }

    Requests sent;
    QStringList watched;
    bool greyTrading = false;
    bool regularTrading = false;
};

} // namespace

TEST_F(NewStockAnalyzerListVcTest, FirstLoadAsksForEveryIpoAndHandsTheFirstRowOn)
{
    auto list = makeList();
    QList<qint64> counts;
    QStringList handed;
    list->setFilteredFinishedBlock([&](qint64 n) { counts << n; });
    list->setSelectStockChangedBlock([&](const QVStockItem& s) { handed << s.securityCode(); });
    list->loadList();
    EXPECT_EQ(counts, QList<qint64>{0});
    const StockPickerQueryListRequest* first = sent.lastScreening();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->condition_size(), 0);
    EXPECT_EQ(first->orderby(), "preIpoHighLowLimited");
    EXPECT_EQ(first->order(), "DESC");

    const NewIpoPickResultResponse answer = analyzertest::screening(30, 143);
    list->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    EXPECT_EQ(counts.last(), 143);
    EXPECT_EQ(handed, QStringList{QString::fromStdString(analyzertest::analyzerCode(0))});
    EXPECT_EQ(list->selectRow(), 0);
    // Figures are asked for the rows on screen only, and alert marks after the first answer
    // only when the tick or a scroll asks.
    const auto* detail = sent.last<NewIpoPickResultDetailRequest>(HqQueryNewIpoPickResultDetailRequestMsgType);
    ASSERT_NE(detail, nullptr);
    EXPECT_GT(detail->securitycodes_size(), 5);
    EXPECT_LT(detail->securitycodes_size(), 15);
    EXPECT_EQ(detail->securitycodes(0), analyzertest::analyzerCode(0));

    // A second answer of the same rows keeps the row and hands nothing again.
    list->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    EXPECT_EQ(handed.size(), 1);
    // A user without real-time quotes sees the first 20 rows; the count stays the server's.
    auto delayed = makeList(false);
    delayed->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    EXPECT_EQ(delayed->tableGrid()->numberOfRows(), 20);
    EXPECT_EQ(list->tableGrid()->numberOfRows(), 30);
}

// The first row is handed on as the screening answer comes in, before its figures (and the name
// among them) arrive: the stock handed on is the security master's, named, for the pane's chart
// titles. Without a master's name the row's own name from the figures stands.
TEST_F(NewStockAnalyzerListVcTest, TheStockHandedOnCarriesItsNameBeforeTheFiguresArrive)
{
    const QString first = QString::fromStdString(analyzertest::analyzerCode(0));
    auto known = std::make_shared<QVStockModel>();
    known->initWithCode(first, QStringLiteral("紫槿通信"), QStringLiteral("10000"));
    QVDataCenter::shareInstance().setStock(known, first);
    auto list = makeList();
    QList<QVStockItem> handed;
    list->setSelectStockChangedBlock([&](const QVStockItem& s) { handed << s; });
    list->loadList();
    const NewIpoPickResultResponse answer = analyzertest::screening(4);
    list->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed.first().securityCode(), first);
    EXPECT_EQ(handed.first().name(), QStringLiteral("紫槿通信"));

    NewIpoPickResultDetailResponse details;
    HqNewIpoPickResultDetailVO* d = details.add_data();
    const QString second = QString::fromStdString(analyzertest::analyzerCode(1));
    d->set_securitycode(analyzertest::analyzerCode(1));
    d->set_securityname("棠屿科技");
    list->newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(&details);
    list->tableGrid()->setSelectedRowIndexes({1});
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed.last().securityCode(), second);
    if (const auto master = QVDataCenter::shareInstance().getStockWithStockCode(second); !master || master->name().isEmpty())
        EXPECT_EQ(handed.last().name(), QStringLiteral("棠屿科技"));
    QVDataCenter::shareInstance().purge();
}

TEST_F(NewStockAnalyzerListVcTest, HeaderClicksSortOnTheServerDescendingFirst)
{
    auto list = makeList();
    const NewIpoPickResultResponse answer = analyzertest::screening(5);
    list->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    struct Click {
        const char* column;
        const char* key;
        const char* order;
    };
    // The initial sort column's first click reverses it; another column starts descending and
    // alternates; the row number sorts nothing.
    const Click clicks[] = {{"preIpoHighLowLimited", "preIpoHighLowLimited", "ASC"},
                            {"closeChg", "closeChg", "DESC"},
                            {"closeChg", "closeChg", "ASC"},
                            {"closeChg", "closeChg", "DESC"},
                            {"name", "name", "DESC"}};
    for (const Click& c : clicks) {
        const int before = sent.count(HqQueryNewIpoPickResultCodeRequestMsgType);
        list->tableGrid()->sortedTableGridForColumn(columnOf(*list, c.column));
        ASSERT_EQ(sent.count(HqQueryNewIpoPickResultCodeRequestMsgType), before + 1) << c.column;
        EXPECT_EQ(sent.lastScreening()->orderby(), c.key);
        EXPECT_EQ(sent.lastScreening()->order(), c.order) << c.column;
    }
    const int before = sent.count(HqQueryNewIpoPickResultCodeRequestMsgType);
    list->tableGrid()->sortedTableGridForColumn(columnOf(*list, "num"));
    EXPECT_EQ(sent.count(HqQueryNewIpoPickResultCodeRequestMsgType), before);
    EXPECT_EQ(list->sortKey(), u"name");

    // Rebuilt columns (a condition change) keep the order: the next click on the sort column
    // reverses what the server was asked.
    list->conditionsChangedWithParams({}, {});
    list->tableGrid()->sortedTableGridForColumn(columnOf(*list, "name"));
    EXPECT_EQ(sent.lastScreening()->order(), "ASC");
}

TEST_F(NewStockAnalyzerListVcTest, DetailsWaitForTheScrollAndForTradingHours)
{
    auto list = makeList();
    // An empty list asks for the screening again on every tick.
    list->threeSecondRefreshEvent();
    list->threeSecondRefreshEvent();
    EXPECT_EQ(sent.count(HqQueryNewIpoPickResultCodeRequestMsgType), 2);
    const NewIpoPickResultResponse answer = analyzertest::screening(40);
    list->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    sent.sent.clear();

    list->gridTableScrollViewBeginScroll(list->tableGrid(), nullptr);
    list->refreshVisibleDetailData();
    list->refreshStockWarningSign();
    EXPECT_TRUE(sent.sent.empty());
    list->gridTableScrollViewScrollDidEnd(list->tableGrid(), nullptr);
    EXPECT_EQ(sent.count(HqQueryNewIpoPickResultDetailRequestMsgType), 1);
    EXPECT_EQ(sent.count(StockRemindSignRequestMsgType), 1);

    struct Tick {
        bool grey, regular;
        int asks;
    };
    for (const Tick& t : {Tick{false, false, 0}, Tick{true, false, 1}, Tick{false, true, 1}}) {
        sent.sent.clear();
        greyTrading = t.grey;
        regularTrading = t.regular;
        list->threeSecondRefreshEvent();
        EXPECT_EQ(sent.count(HqQueryNewIpoPickResultDetailRequestMsgType), t.asks) << t.grey << t.regular;
        EXPECT_EQ(sent.count(StockRemindSignRequestMsgType), t.asks);
        EXPECT_EQ(sent.count(HqQueryNewIpoPickResultCodeRequestMsgType), 0);
    }

    // A taller list asks once for the rows it now shows, when its size has settled.
    sent.sent.clear();
    list->resize(900, 24 * 20 + 30);
    list->resize(900, 24 * 25 + 30);
    ASSERT_TRUE(analyzertest::waitUntil([&] { return sent.count(HqQueryNewIpoPickResultDetailRequestMsgType) > 0; }));
    EXPECT_EQ(sent.count(HqQueryNewIpoPickResultDetailRequestMsgType), 1);
    EXPECT_GT(sent.last<NewIpoPickResultDetailRequest>(HqQueryNewIpoPickResultDetailRequestMsgType)->securitycodes_size(), 20);
    list->resize(900, 24 * 5 + 30);
    list->threeSecondRefreshEvent();
    EXPECT_EQ(sent.count(HqQueryNewIpoPickResultDetailRequestMsgType), 2);

    // Only a change of the Hong Kong quote level screens again.
    for (const auto& [mask, asks] : {std::pair{2, 0}, std::pair{1, 1}, std::pair{3, 1}}) {
        sent.sent.clear();
        list->hqPermissionSwitch(mask);
        EXPECT_EQ(sent.count(HqQueryNewIpoPickResultCodeRequestMsgType), asks) << mask;
    }
}

TEST_F(NewStockAnalyzerListVcTest, DetailAnswersResortTheRowsOnScreenAndKeepTheSelectedIndex)
{
    auto list = makeList();
    list->tableGrid()->sortedTableGridForColumn(columnOf(*list, "closeChg"));
    ASSERT_EQ(list->sortAsc(), u"DESC");
    const NewIpoPickResultResponse answer = analyzertest::screening(4);
    list->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    list->tableGrid()->setSelectedRowIndexes({2});
    NewIpoPickResultDetailResponse details;
    const char* changes[] = {"1.5", "-3", "22", "7"};
    for (int i = 0; i < 4; ++i) {
        HqNewIpoPickResultDetailVO* d = details.add_data();
        d->set_securitycode(analyzertest::analyzerCode(i));
        d->set_closechg(changes[i]);
    }
    list->newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(&details);
    const qint64 change = columnOf(*list, "closeChg");
    QStringList shown;
    for (int r = 0; r < 4; ++r)
        shown << list->cellAt(change, r).text;
    EXPECT_EQ(shown, (QStringList{"22", "7", "1.5", "-3"}));
    EXPECT_EQ(list->tableGrid()->selectedRowIndexes(), qv::IndexSet{2});
    EXPECT_EQ(list->cellAt(columnOf(*list, "num"), 0).text, u"1");
}

TEST_F(NewStockAnalyzerListVcTest, CellColoursFollowTheHighlightWatchlistAndSignInBothSkins)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        auto list = makeList();
        list->conditionsChangedWithParams({}, {QStringLiteral("openChg")});
        const NewIpoPickResultResponse answer = analyzertest::screening(3);
        list->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
        NewIpoPickResultDetailResponse details;
        const char* grey[] = {"0.00", "", "-12.4"};
        for (int i = 0; i < 3; ++i) {
            HqNewIpoPickResultDetailVO* d = details.add_data();
            d->set_securitycode(analyzertest::analyzerCode(i));
            d->set_securityname("Harbour Lumen");
            d->set_preipohighlowlimited(grey[i]);
            d->set_openchg("4.2");
        }
        list->newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(&details);
        watched = {QString::fromStdString(analyzertest::analyzerCode(1)), QString::fromStdString(analyzertest::analyzerCode(2))};
        list->setStockItem(QVStockItem(QString::fromStdString(analyzertest::analyzerCode(2)), QStringLiteral("Harbour Lumen"),
                                       QStringLiteral("10000")));
        auto skinColour = [](const char* n) { return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(n)); };
        const qint64 greyCol = columnOf(*list, "preIpoHighLowLimited");
        const qint64 name = columnOf(*list, "name");
        const qint64 open = columnOf(*list, "openChg");
        ASSERT_GE(open, 0);
        EXPECT_EQ(list->cellAt(greyCol, 0).color, skinColour("kTheme_main_stop"));
        EXPECT_EQ(list->cellAt(greyCol, 1).text, u"--");
        EXPECT_EQ(list->cellAt(greyCol, 1).color, skinColour("kTheme_main_stop"));
        EXPECT_EQ(list->cellAt(open, 0).color, skinColour("kTheme_main_rise"));
        EXPECT_EQ(list->cellAt(name, 0).color, skinColour("kTheme_t_main"));
        EXPECT_EQ(list->cellAt(name, 1).color, skinColour("kTheme_t_self_code"));
        // The stock whose similar IPOs are shown: its whole row in focus.
        for (const char* c : {"name", "securityCode", "preIpoHighLowLimited", "openChg", "num"})
            EXPECT_EQ(list->cellAt(columnOf(*list, c), 2).color, skinColour("kTheme_f_focus")) << c << " skin " << skin;
        EXPECT_NE(skinColour("kTheme_main_rise"), skinColour("kTheme_f_focus"));
        // Drawn: the header strip and the odd and even rows in the skin's own colours.
        const QImage shot = qvtest::renderWidget(*list);
        // Just inside the fourth column's left edge, clear of its title and rule.
        double left = 0;
        for (int i = 0; i < 3; ++i)
            left += list->tableGrid()->gridColumns()->at(i)->currentWidth();
        const QPoint header = list->tableGrid()->mapTo(list.get(), QPoint(int(left) + 4, 8));
        EXPECT_TRUE(qvtest::colorAt(shot, header, skinColour("kTheme_kmain_bg2"))) << skin;
        // A skin switch repaints the header in the other skin's colour.
        controltest::useSkin(skin == QVSkinThemeManager::kWhiteSkinID ? QVSkinThemeManager::kDarkSkinID
                                                                       : QVSkinThemeManager::kWhiteSkinID);
        EXPECT_TRUE(analyzertest::waitUntil([&] {
            return bool(qvtest::colorAt(qvtest::renderWidget(*list), header, skinColour("kTheme_kmain_bg2")));
        })) << skin;
        controltest::useSkin(skin);
        watched.clear();
    }
}

TEST_F(NewStockAnalyzerListVcTest, DelayMarkShowsItsTipBelowItAndOtherCellsCloseIt)
{
    auto list = makeList(false);
    const NewIpoPickResultResponse answer = analyzertest::screening(2);
    list->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    const QRectF frame(100, 24, 170, 24);
    const QRectF mark = QVNewStockAnalyzerListVc::delayMarkRect(frame, false);
    EXPECT_EQ(mark, QRectF(253, 29, 14, 14));
    EXPECT_EQ(QVNewStockAnalyzerListVc::delayMarkRect(frame, true).left(), 236);
    list->nameCellMouseMoved(1, mark.center(), frame);
    ASSERT_TRUE(list->isTipShown());
    EXPECT_EQ(list->tipWindow()->pos(), list->tableGrid()->mapToGlobal(QPointF(mark.left(), mark.bottom() + 5)).toPoint());
    list->nameCellMouseMoved(1, QPointF(120, 30), frame);
    EXPECT_FALSE(list->isTipShown());
    // A real-time user has no mark to hover.
    auto live = makeList(true);
    live->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    live->nameCellMouseMoved(1, mark.center(), frame);
    EXPECT_FALSE(live->isTipShown());
}

TEST_F(NewStockAnalyzerListVcTest, RowMenuAndItsActionsActOnTheSelectedRow)
{
    auto list = makeList();
    const NewIpoPickResultResponse answer = analyzertest::screening(3);
    list->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    list->tableGrid()->setSelectedRowIndexes({1});
    auto titles = [](QMenu* m) {
        QStringList t;
        for (QAction* a : m->actions())
            t << a->text();
        return t;
    };
    QVStockItem stock(QString::fromStdString(analyzertest::analyzerCode(1)), QStringLiteral("Harbour Lumen"), QStringLiteral("10000"));
    EXPECT_EQ(titles(list->setupRightClickMenuWithFlag(true, stock)), (QStringList{"删除自选", "股票预警", "交易"}));
    stock.setStockType(7);
    EXPECT_EQ(titles(list->setupRightClickMenuWithFlag(false, stock)), (QStringList{"添加自选", "交易"}));

    QStringList traded, popped;
    qv::StockDetailServices::current().showFastTradeWin = [&](const QVStockItem& s, int) { traded << s.securityCode(); };
    qv::MarketListServices::current().popOptionalGroupWindow =
        [&](const QList<std::shared_ptr<QVStockModel>>& stocks, int type, const std::shared_ptr<QVOptionalGroupOperateModel>&) {
            popped << QStringLiteral("%1:%2").arg(type).arg(stocks.value(0) ? stocks.value(0)->securityCode() : QString());
        };
    list->tradeClick();
    list->addOptionalStockClick();
    list->deleteStockClick();
    const QString code = QString::fromStdString(analyzertest::analyzerCode(1));
    EXPECT_EQ(traded, QStringList{code});
    EXPECT_EQ(popped, (QStringList{"0:" + code, "1:" + code}));
}

TEST_F(NewStockAnalyzerListVcTest, HeaderMenuSwapsColumnsAndOnlyTheFullListKeepsItsOrder)
{
    auto list = makeList();
    EXPECT_EQ(list->columnTitles(), (QStringList{"序号", "代码", "名称", "暗盘涨跌幅", "首日涨跌幅", "一手打新收益"}));
    // The header menu of a column disables its own title.
    list->gridHeaderShouldDisplayRightMenu(nullptr, 2);
    list->validateMenuForGridColumn(list->headerMenu(), list->tableGrid()->gridColumns()->at(2).get());
    for (QAction* a : list->headerMenu()->actions())
        EXPECT_EQ(a->isEnabled(), a->text() != u"名称") << a->text().toStdString();

    list->setPickType(1);
    list->configGridTableView();
    ASSERT_EQ(list->columnIdentifiers().size(), 19);
    const QStringList before = list->columnIdentifiers();
    list->gridHeaderShouldDisplayRightMenu(nullptr, 3);
    list->columnMenuItemClick(5);
    QStringList swapped = before;
    swapped.swapItemsAt(3, 5);
    EXPECT_EQ(list->columnIdentifiers(), swapped);
    // A new list of the account shows the swapped order.
    auto again = makeList();
    again->setPickType(1);
    again->configGridTableView();
    EXPECT_EQ(again->columnIdentifiers(), swapped);

    // A column dragged and widened in the full list is kept, also through a later swap.
    auto& columns = *again->tableGrid()->gridColumns();
    std::rotate(columns.begin() + 3, columns.begin() + 4, columns.begin() + 8);
    columns.at(3)->setCurrentWidth(150);
    again->tableGridResizeColumnWithIndex(again->tableGrid(), 3);
    QStringList dragged = again->columnIdentifiers();
    again->gridHeaderShouldDisplayRightMenu(nullptr, 10);
    again->columnMenuItemClick(11);
    dragged.swapItemsAt(10, 11);
    EXPECT_EQ(again->columnIdentifiers(), dragged);
    auto third = makeList();
    third->setPickType(1);
    third->configGridTableView();
    EXPECT_EQ(third->columnIdentifiers(), dragged);
    EXPECT_EQ(third->tableGrid()->gridColumns()->at(3)->currentWidth(), 150);

    // In the result set a resize is not kept.
    third->setPickType(0);
    third->configGridTableView();
    const double starting = third->tableGrid()->gridColumns()->at(4)->currentWidth();
    third->tableGrid()->gridColumns()->at(4)->setCurrentWidth(170);
    third->tableGridResizeColumnWithIndex(third->tableGrid(), 4);
    auto fourth = makeList();
    EXPECT_EQ(fourth->tableGrid()->gridColumns()->at(4)->currentWidth(), starting);
}

TEST_F(NewStockAnalyzerListVcTest, EverySelectionTellsTheMainWindowItsRowWhileOnlyANewStockIsHandedOn)
{
    QStringList groupInfos, mainSelections, handed;
    qv::MarketListServices::current().setOptionalGroupInfo = [&](const QVariantMap& info) {
        const QVariantList items = info.value(QStringLiteral("selectItems")).toList();
        groupInfos << (items.isEmpty() ? QString() : items.first().value<std::shared_ptr<QVStockModel>>()->securityCode());
        EXPECT_EQ(info.value(QStringLiteral("isSystemGroup")).toBool(), true);
        EXPECT_EQ(info.value(QStringLiteral("isOptionMarketType")).toBool(), false);
    };
    qv::MarketListServices::current().setCurrentSelectedStockItem = [&](const std::shared_ptr<QVStockModel>& s) {
        mainSelections << s->securityCode();
    };
    auto list = makeList();
    list->setSelectStockChangedBlock([&](const QVStockItem& s) { handed << s.securityCode(); });
    list->tableGrid()->sortedTableGridForColumn(columnOf(*list, "closeChg"));
    const NewIpoPickResultResponse answer = analyzertest::screening(4);
    list->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&answer);
    const QString first = QString::fromStdString(analyzertest::analyzerCode(0));
    EXPECT_EQ(groupInfos, QStringList{first});
    // The figures move the first IPO to the third row; choosing it there names it to the main
    // window's watchlist keys again, but hands nothing new on.
    NewIpoPickResultDetailResponse details;
    const char* changes[] = {"1.5", "-3", "22", "7"};
    for (int i = 0; i < 4; ++i) {
        HqNewIpoPickResultDetailVO* d = details.add_data();
        d->set_securitycode(analyzertest::analyzerCode(i));
        d->set_closechg(changes[i]);
    }
    list->newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(&details);
    list->tableGrid()->setSelectedRowIndexes({2});
    EXPECT_EQ(list->selectRow(), 2);
    EXPECT_EQ(groupInfos, (QStringList{first, first}));
    EXPECT_EQ(mainSelections, QStringList{first});
    EXPECT_EQ(handed, QStringList{first});
    list->tableGrid()->setSelectedRowIndexes({0});
    const QString third = QString::fromStdString(analyzertest::analyzerCode(2));
    EXPECT_EQ(groupInfos.last(), third);
    EXPECT_EQ(mainSelections, (QStringList{first, third}));
    EXPECT_EQ(handed, (QStringList{first, third}));
}

TEST_F(NewStockAnalyzerListVcTest, HeaderMenuSwapInTheResultSetLeavesTheSavedFullListAlone)
{
    auto list = makeList();
    const QString key = QVTableViewColumnsManager::getPreferenceKeyWithColumnType(QVNewStockAnalyzerColumns::kColumnsType);
    // The account's full list, dragged once: saved.
    list->setPickType(1);
    list->configGridTableView();
    auto& columns = *list->tableGrid()->gridColumns();
    std::rotate(columns.begin() + 3, columns.begin() + 4, columns.begin() + 6);
    list->tableGridResizeColumnWithIndex(list->tableGrid(), 3);
    const QVariant saved = QVPreferenceManager::getPreferenceValueByKey(key);
    const QStringList fullOrder = list->columnIdentifiers();

    list->setPickType(0);
    list->configGridTableView();
    const QStringList keyColumns = list->columnIdentifiers();
    list->gridHeaderShouldDisplayRightMenu(nullptr, 3);
    list->columnMenuItemClick(4);
    QStringList swapped = keyColumns;
    swapped.swapItemsAt(3, 4);
    EXPECT_EQ(list->columnIdentifiers(), swapped);
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(key), saved);
    list->setPickType(1);
    list->configGridTableView();
    EXPECT_EQ(list->columnIdentifiers(), fullOrder);
    auto again = makeList();
    again->setPickType(1);
    again->configGridTableView();
    EXPECT_EQ(again->columnIdentifiers(), fullOrder);
}

// Every header title shows whole beside its sort mark in the columns the list starts with
// (暗盘涨跌幅, 首日涨跌幅 ... at the header's font), in Chinese and in English.
TEST_F(NewStockAnalyzerListVcTest, HeaderTitlesShowWholeAtTheStartingWidths)
{
    for (const auto language : {QVLocalizer::SimplifiedChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        const auto list = makeList();
        const auto& columns = *list->tableGrid()->gridColumns();
        ASSERT_FALSE(columns.empty());
        for (const auto& c : columns) {
            SCOPED_TRACE(c->identifier().toStdString() + " " + c->title().toStdString());
            // The title's insets of 8 points, the sort mark's 7 and the column's rule.
            const double title = QFontMetricsF(c->headerCell()->font()).horizontalAdvance(c->title()) + 16 + 7 + 2;
            EXPECT_GE(c->currentWidth() + 0.5, std::ceil(title)) << "the title is cut";
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// A list wider than its columns shares the free width among them (the analyzer's list at 1366 and
// at 1920 points of screen), each column within its maximum; narrowed again, the columns go back
// to the widths they started with, and a column the user sized keeps what it shows.
TEST_F(NewStockAnalyzerListVcTest, ColumnsShareTheFreeWidthOfAWideList)
{
    const auto list = makeList();
    const auto widths = [&] {
        std::vector<double> out;
        for (const auto& c : *list->tableGrid()->gridColumns())
            out.push_back(c->currentWidth());
        return out;
    };
    const auto sum = [](const std::vector<double>& w) { return std::accumulate(w.begin(), w.end(), 0.0); };
    list->resize(200, list->height());
    const std::vector<double> starting = widths();
    ASSERT_EQ(starting.size(), 6u);
    for (const int width : {630, 1200}) {
        SCOPED_TRACE(width);
        list->resize(width, list->height());
        const std::vector<double> now = widths();
        const double room = list->tableGrid()->viewport()->width();
        const auto& columns = *list->tableGrid()->gridColumns();
        EXPECT_LE(sum(now), room);
        // The row numbers keep their column; the others grow evenly (within a point) up to their
        // maximum, and fill the list unless all of them stand at it.
        bool allAtMost = true;
        double least = 1e9, most = 0;
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_GE(now[i], starting[i]);
            EXPECT_LE(now[i], columns.at(i)->maxWidth());
            if (columns.at(i)->identifier() == u"num") {
                EXPECT_EQ(now[i], starting[i]);
                continue;
            }
            if (now[i] + 0.5 >= columns.at(i)->maxWidth())
                continue;
            allAtMost = false;
            least = std::min(least, now[i] - starting[i]);
            most = std::max(most, now[i] - starting[i]);
        }
        EXPECT_TRUE(allAtMost || sum(now) >= room - 1) << "the free width stands empty right of the last column";
        if (!allAtMost)
            EXPECT_LE(most - least, 1.0);
    }
    list->resize(200, list->height());
    EXPECT_EQ(widths(), starting);

    // A column the user widened: the list's columns stand as they show, and keep it.
    list->resize(900, list->height());
    list->tableGrid()->gridColumns()->at(4)->setCurrentWidth(list->tableGrid()->gridColumns()->at(4)->currentWidth() + 20);
    list->tableGridResizeColumnWithIndex(list->tableGrid(), 4);
    const std::vector<double> sized = widths();
    list->resize(900, list->height() + 10);
    EXPECT_EQ(widths(), sized);
}

// The new-stock analyzer page: the first opening of an account, the left column and the mode
// kept per account, the count label with and without the stock of a similar-IPO jump, the
// selected stock handed on, the middle view's split, and the IPO centre opening the page on its
// analyzer tab and passing it the jump, the 3-second tick and the selection.
#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartVc.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerListVc.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerMiddleVc.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerVc.h"
#include "analysis/ipo/QVNewStocIpo2.h"
#include "analysis/model/ipo/QVNewStockAnalyzerPageState.h"
#include "tests/analysis/ipo/NewStockAnalyzerTestSupport.h"

#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/home/QVMarketTabView.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/grid/QVTableGrid.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using analyzertest::Requests;

// The fixture opens the page with its list and chart requests captured in two recorders, and the
// tests play the server by handing screening answers straight to the list's callback. Requests are
// then checked in the recorders, and the effect of an answer in the count label, the columns and
// the selection. The column state, the mode and the column set live in preferences, which outlast
// a page, so they are cleared around each test and several tests open a second page to see what
// was kept. The last test reaches the page through the IPO centre and can attach a recorder only
// once the centre has created it.
class NewStockAnalyzerPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        clearPrefs();
    }
    void TearDown() override
    {
        clearPrefs();
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    }
    // A value left under one of these keys would decide how the next test's page opens, for
    // example with a collapsed column or with 19 columns instead of 6.
    static void clearPrefs()
    {
        QVPreferenceManager::removePreferenceValueByKey(QVNewStockAnalyzerPageState::kExpandBtnStatusKey);
        QVPreferenceManager::removePreferenceValueByKey(QVNewStockAnalyzerPageState::kListTypeKey);
        QVPreferenceManager::removePreferenceValueByKey(
            QVTableViewColumnsManager::getPreferenceKeyWithColumnType(QVNewStockAnalyzerColumns::kColumnsType));
    }
    // A shown page whose list and chart requests are captured.
    std::unique_ptr<QVNewStockAnalyzerVc> makePage()
    {
        auto page = std::make_unique<QVNewStockAnalyzerVc>();
        list(*page)->setRealTimeRights([] { return true; });
        // Both recorders are attached before show(), so the requests that showing the page causes
        // are captured too. The senders keep a pointer to the recorders; as fixture members these
        // outlive a page held in a test body.
        sent.attach(list(*page)->shareInfo());
        chartSent.attach(page->middleVc()->chartVc()->shareInfo());
        page->resize(1300, 800);
        page->show();
        return page;
    }
    static QVNewStockAnalyzerListVc* list(QVNewStockAnalyzerVc& page) { return page.middleVc()->listVc(); }
    // The total is separate from the rows: 12 rows with a total of 57 is a first batch of a longer
    // result. Only the list gets the answer, the chart stays without data. The message is a local,
    // so its address is good only during the call.
    static void answer(QVNewStockAnalyzerVc& page, int rows, int total)
    {
        const NewIpoPickResultResponse a = analyzertest::screening(rows, total);
        list(page)->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&a);
    }

    // These grow over all pages a test opens. A test that wants only the requests from some point
    // on clears the recorder or compares counts before and after.
    Requests sent;
    Requests chartSent;
};

} // namespace

TEST_F(NewStockAnalyzerPage, FirstOpeningShowsTheColumnTheResultSetAndTheServerCount)
{
    auto page = makePage();
    EXPECT_TRUE(page->leftExpandState());
    EXPECT_EQ(page->leftMenuBgView()->width(), 300);
    EXPECT_EQ(page->leftExpandTip(), u"收起左侧");
    EXPECT_EQ(page->typeMenuView()->menuTitle(), u"结果集");
    EXPECT_EQ(list(*page)->columnIdentifiers().size(), 6);
    EXPECT_EQ(page->countText(), u"共有0只股票满足筛选条件");
    // Rows and total differ on purpose: the label must show the server's 57, not the 12 codes
    // received.
    answer(*page, 12, 57);
    EXPECT_EQ(page->countText(), u"共有57只股票满足筛选条件");
    EXPECT_EQ(page->countFocusText(), u"57");
    // The number is drawn in the focus colour of each skin, the rest in the main text colour.
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        // The skin changes after the answer has come, so the label has to rebuild its coloured
        // text on a skin change without new data. The expected colours are looked up after the
        // switch because they belong to the skin in use.
        controltest::useSkin(skin);
        const QString focus = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_focus")).name();
        const QString main = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_main")).name();
        // The closing bracket before the number and the opening one after it are part of the
        // match, so the coloured run must hold the number and nothing else.
        EXPECT_TRUE(page->countLabel()->text().contains(QStringLiteral("color:%1\">57<").arg(focus))) << skin;
        EXPECT_TRUE(page->countLabel()->text().contains(QStringLiteral("color:%1\">共有<").arg(main))) << skin;
    }
}

TEST_F(NewStockAnalyzerPage, CollapsedColumnIsRememberedForTheAccount)
{
    {
        // The inner block destroys this page before the next one is made, so the second page can
        // know the collapsed state only from the stored preference.
        auto page = makePage();
        page->toggleLeftExpand();
        EXPECT_EQ(page->leftMenuBgView()->width(), 0);
        EXPECT_EQ(page->listBgView()->x(), 0);
        EXPECT_EQ(page->leftExpandTip(), u"展开左侧");
        // The image names run against the state: rightShrink is shown while the column is
        // collapsed, rightExpand while it is open.
        EXPECT_EQ(page->leftExpandImageName(),
                  QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_rightShrink")));
    }
    auto again = makePage();
    EXPECT_FALSE(again->leftExpandState());
    EXPECT_EQ(again->leftMenuBgView()->width(), 0);
    again->toggleLeftExpand();
    EXPECT_EQ(again->leftExpandImageName(),
              QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_rightExpand")));
}

TEST_F(NewStockAnalyzerPage, SimilarIpoJumpNamesTheStockUntilTheUserChangesTheConditions)
{
    auto page = makePage();
    QStringList handed;
    page->setSelectStockChangedBlock([&](const QVStockItem& s) { handed << s.securityCode(); });
    // Code 3 is 02503.HK, which is row 3 of the eight-row answer below, so the highlight can be
    // looked up by that row.
    const QVStockItem stock(QString::fromStdString(analyzertest::analyzerCode(3)), QStringLiteral("Harbour Lumen"),
                            QStringLiteral("10000"));
    // Without the clear, lastScreening() could return the request of the opening and hide a jump
    // that sent nothing.
    sent.sent.clear();
    page->filtrateWithConditionInfoes({QVNewStockAnalyzerPreset{QStringLiteral("marketCode"), {QStringLiteral("MAIN")}}}, stock);
    // The presets reach the list and the chart as conditions.
    ASSERT_NE(sent.lastScreening(), nullptr);
    ASSERT_EQ(sent.lastScreening()->condition_size(), 1);
    EXPECT_EQ(sent.lastScreening()->condition(0).key(), "marketCode");
    EXPECT_EQ(chartSent.lastScreening()->condition_size(), 1);
    EXPECT_EQ(list(*page)->columnIdentifiers().last(), u"marketCode");
    answer(*page, 8, 8);
    EXPECT_EQ(page->countText(), u"与\"Harbour Lumen\"类似的新股，共有8只符合条件");
    EXPECT_EQ(page->countFocusText(), u"Harbour Lumen");
    // The stock handed on is the first row of the answer, 02500.HK, and not the stock of the jump,
    // and it is handed on once.
    EXPECT_EQ(handed, QStringList{QString::fromStdString(analyzertest::analyzerCode(0))});
    const qint64 name = list(*page)->columnIdentifiers().indexOf(QStringLiteral("name"));
    const QColor focus = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_f_focus"));
    EXPECT_EQ(list(*page)->cellAt(name, 3).color, focus);

    // The user's own change: the general text, the stock's row still highlighted.
    QVStrategyDropDrowMenuView* board = page->leftMenuVc()->dropViews().at(0);
    // The handler is called directly, as a click on the drop-down would. The label's wording is
    // checked after a further answer, whose total it shows.
    page->leftMenuVc()->dropMenuViewItemClickWithDropMenuViewSelectItem(board, board->menuItems().at(2));
    answer(*page, 8, 8);
    EXPECT_EQ(page->countText(), u"共有8只股票满足筛选条件");
    EXPECT_EQ(list(*page)->cellAt(name, 3).color, focus);
    // Reset clears both.
    page->filtrateWithConditionInfoes({}, stock);
    // The jump just before names the stock again, so the reset has a stock to clear on both the
    // page and the list. It must also send a screening without conditions.
    page->leftMenuVc()->resetBtnClick();
    EXPECT_FALSE(page->stockItem().has_value());
    EXPECT_FALSE(list(*page)->stockItem().has_value());
    EXPECT_EQ(sent.lastScreening()->condition_size(), 0);

    // An empty preset list names the stock but changes no condition.
    const int before = sent.count(HqQueryNewIpoPickResultCodeRequestMsgType);
    page->filtrateWithConditionInfoes({}, stock);
    // An unchanged count shows that no screening was sent; the answer below is handed in by the
    // test so that the label has a total to show.
    EXPECT_EQ(sent.count(HqQueryNewIpoPickResultCodeRequestMsgType), before);
    answer(*page, 8, 8);
    EXPECT_EQ(page->countFocusText(), u"Harbour Lumen");
}

TEST_F(NewStockAnalyzerPage, ModeChangesOnlyTheColumnsAndIsRestoredAtTheNextOpening)
{
    {
        auto page = makePage();
        answer(*page, 5, 5);
        // Taken before the mode changes: an equal count afterwards proves that the switch reuses
        // the five rows already held instead of screening again.
        const int screenings = sent.count(HqQueryNewIpoPickResultCodeRequestMsgType);
        const QVDropDownMenuItem full = page->typeMenuView()->menuItems().at(1);
        page->dropMenuViewItemClickWithDropMenuViewSelectItem(page->typeMenuView(), full);
        EXPECT_EQ(list(*page)->columnIdentifiers().size(), 19);
        EXPECT_EQ(list(*page)->tableGrid()->numberOfRows(), 5);
        EXPECT_EQ(sent.count(HqQueryNewIpoPickResultCodeRequestMsgType), screenings);
        EXPECT_EQ(QVNewStockAnalyzerPageState::storedMode(), u"1");
        // The item already shown changes nothing.
        QVPreferenceManager::removePreferenceValueByKey(QVNewStockAnalyzerPageState::kListTypeKey);
        // With the key just removed, a repeated pick that wrote the mode again would leave "1"
        // behind; an empty value shows that it returned early. The mode is then stored by hand for
        // the next block, which needs it.
        page->dropMenuViewItemClickWithDropMenuViewSelectItem(page->typeMenuView(), full);
        EXPECT_TRUE(QVNewStockAnalyzerPageState::storedMode().isEmpty());
        QVNewStockAnalyzerPageState::storeMode(1);
    }
    {
        auto again = makePage();
        EXPECT_EQ(list(*again)->pickType(), 1u);
        EXPECT_EQ(list(*again)->columnIdentifiers().size(), 19);
        EXPECT_EQ(again->typeMenuView()->menuTitle(), u"全列表");
    }
    // A stored mode no item knows shows the result set, as the drop-down does.
    QVPreferenceManager::setPreferenceValue(QStringLiteral("5"), QVNewStockAnalyzerPageState::kListTypeKey);
    auto odd = makePage();
    EXPECT_EQ(odd->typeMenuView()->menuTitle(), u"结果集");
    EXPECT_EQ(list(*odd)->columnIdentifiers().size(), 6);
    // The result set is already on show, yet picking it stores "0", unlike the repeated pick
    // above, so the unknown "5" does not stay behind.
    odd->dropMenuViewItemClickWithDropMenuViewSelectItem(odd->typeMenuView(), odd->typeMenuView()->menuItems().at(0));
    EXPECT_EQ(QVNewStockAnalyzerPageState::storedMode(), u"0");
}

TEST_F(NewStockAnalyzerPage, MiddleViewGivesTheListSixTenthsOfItsHeight)
{
    auto page = makePage();
    page->middleVc()->resize(900, 500);
    // Of 500 pixels the list gets 0.6 * 500 = 300 and the chart the remaining 200. The list's y of
    // 200 puts the chart on top.
    EXPECT_EQ(page->middleVc()->listVc()->height(), 300);
    EXPECT_EQ(page->middleVc()->chartVc()->height(), 200);
    EXPECT_EQ(page->middleVc()->listVc()->y(), 200);
}

TEST_F(NewStockAnalyzerPage, IpoCentreOpensThePageOnItsAnalyzerTabWithTheJumpTickAndSelection)
{
    QVNewStocIpo2 centre;
    centre.resize(1500, 900);
    centre.show();
    // The centre creates the page only when its tab is first needed, here by the jump.
    EXPECT_EQ(centre.contentBgView()->findChild<QVNewStockAnalyzerVc*>(), nullptr);
    const QVStockItem stock(QString::fromStdString(analyzertest::analyzerCode(1)), QStringLiteral("Harbour Lumen"),
                            QStringLiteral("10000"));
    centre.jumpToNewStockWithStock(stock, {QVNewStockAnalyzerPreset{QStringLiteral("marketCode"), {QStringLiteral("GEM")}}});
    auto* page = centre.contentBgView()->findChild<QVNewStockAnalyzerVc*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->size(), centre.contentBgView()->size());
    ASSERT_TRUE(page->stockItem().has_value());
    EXPECT_EQ(page->stockItem()->securityCode(), stock.securityCode());
    EXPECT_EQ(list(*page)->columnIdentifiers().last(), u"marketCode");

    // The jump's own requests are not in this recorder, as it is attached afterwards, so the first
    // tick must account for exactly one screening, still with the jump's condition.
    Requests ticks;
    ticks.attach(list(*page)->shareInfo());
    centre.refreshStockNewsIpo(true);
    EXPECT_EQ(ticks.count(HqQueryNewIpoPickResultCodeRequestMsgType), 1);
    ASSERT_EQ(ticks.lastScreening()->condition_size(), 1);

    answer(*page, 4, 4);
    // The first row's stock travels from the list through the page to the centre, which keeps it
    // as its current stock.
    ASSERT_TRUE(centre.currentStock().has_value());
    EXPECT_EQ(centre.currentStock()->securityCode(), QString::fromStdString(analyzertest::analyzerCode(0)));
    // Back on the subscription tab the analyzer hears no tick.
    centre.menuTab()->selectTabAtIndex(0);
    EXPECT_FALSE(page->isVisible());
    const NewIpoPickResultResponse none;
    list(*page)->newStockAnalyzerInfoRequestListDataCallBackWithResonse(&none);
    // Cleared after leaving the tab, so the zero below counts only what the second tick causes.
    ticks.sent.clear();
    centre.refreshStockNewsIpo(true);
    EXPECT_EQ(ticks.count(HqQueryNewIpoPickResultCodeRequestMsgType), 0);
    centre.menuTab()->selectTabAtIndex(1);
    // Coming back shows the page made earlier; a second one would double the requests of each
    // tick.
    EXPECT_EQ(centre.contentBgView()->findChildren<QVNewStockAnalyzerVc*>().size(), 1);
}

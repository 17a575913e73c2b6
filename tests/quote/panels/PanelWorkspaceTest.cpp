// The panel workspace: the home tab on first use, cards from "+" and from templates, the
// stock-detail card, removal questions, copy and paste between cards (also from a watchlist's
// title bar), the keys that belong to a text field, and the quote banner.
#include "tests/quote/panels/PanelTestSupport.h"

#include <QEnterEvent>

#include "data/center/QVDataCenter.h"
#include "data/session/UserModel.h"
#include "panels/QVPanelVC.h"
#include "quote/modules/QVQuoteVC.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/session/QVMarketPermission.h"
#include "trade/accounts/QVAccountInfoVC.h"
#include "trade/accounts/QVAccountsListView.h"
#include <QAbstractButton>
#include "watchlist/QVFasterOptionalVC.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"
#include "ui/controls/DealClipboard.h"
#include "ui/controls/DrawViewBgColor.h"
#include "tests/support/WidgetProbe.h"
#include "tests/support/typeless/ForeignInput.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"

#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QApplication>
#include <QScrollArea>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using paneltest::PanelWidgetTest;
using qv::PanelLayoutDocument;

namespace {

QVPanelModel workspaceTemplate(qint64 kind, const QString& name, const QString& json = {})
{
    QVPanelModel m;
    m.setCustomPanelType(kind);
    m.setPanelName(name);
    m.setModuleOriginJsonData(json);
    return m;
}

int workspaceFrames(QVAddTradeCardVC* card)
{
    int n = 0;
    for (const auto& f : card->frames())
        n += f ? 1 : 0;
    return n;
}

class PanelWorkspace : public PanelWidgetTest {
protected:
    void SetUp() override
    {
        PanelWidgetTest::SetUp();
        panel = std::make_unique<QVPanelVC>();
        panel->resize(1400, 800);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override
    {
        panel.reset();
        PanelWidgetTest::TearDown();
    }
    std::unique_ptr<QVPanelVC> panel;
};

} // namespace

TEST_F(PanelWorkspace, FirstUseShowsTheHomeTabThenPlusAndAPickedTradeTemplateMakeACard)
{
    EXPECT_EQ(panel->curentIndex(), -1);
    EXPECT_EQ(panel->currentView(), panel->agentVC());
    EXPECT_FALSE(panel->tradeTabView()->toolBarBtn()->isEnabled());
    EXPECT_FALSE(panel->tradeTabView()->savePageBtn()->isEnabled());
    EXPECT_FALSE(storedText()); // nothing written before a card exists

    panel->tradeTabView()->addTabCardAction(false);
    ASSERT_EQ(panel->tradeVCArray().size(), 1);
    QVAddTradeCardVC* card = panel->tradeVCArray().first();
    EXPECT_TRUE(card->galleryShown());
    EXPECT_EQ(card->cardKind(), 0);
    card->panelAgentDoubleClick(card->agentVC(), workspaceTemplate(1002, QStringLiteral("港股交易")));
    EXPECT_FALSE(card->galleryShown());
    EXPECT_EQ(workspaceFrames(card), 7);
    EXPECT_EQ(panel->tabCardsArray(), QStringList{QStringLiteral("港股交易")});
    EXPECT_EQ(PanelWidgetTest::card(0).value("Pannel").toString(), QStringLiteral("港股交易"));
    EXPECT_EQ(modules(0).size(), 7);
    EXPECT_TRUE(panel->tradeTabView()->toolBarBtn()->isEnabled());
    EXPECT_TRUE(panel->tradeTabView()->savePageBtn()->isEnabled());
    // The watchlist of the card is the compact one of the cards, numbered by its place.
    auto* watchlist = qobject_cast<QVFasterOptionalVC*>(card->moduleAt(0));
    ASSERT_TRUE(watchlist);
    EXPECT_EQ(watchlist->source(), 2u);
    EXPECT_EQ(watchlist->identifier(), QStringLiteral("0"));
}

// A trade template fills the card it makes, picked on the home tab or in a card's own gallery:
// its modules reach the visible area's right and bottom edges and stay inside it.
TEST_F(PanelWorkspace, ATradeTemplateFillsItsCard)
{
    panel->resize(1860, 1000);
    QApplication::processEvents();
    const auto check = [](QVAddTradeCardVC* card) {
        ASSERT_EQ(workspaceFrames(card), 7);
        const QSize visible = card->scrollArea()->viewport()->size();
        QRectF all;
        for (int i = 0; i < 7; ++i)
            all |= card->frames().at(i)->frameF();
        EXPECT_GE(all.right(), visible.width() - 10) << "the template leaves the right of the card empty";
        EXPECT_GE(all.bottom(), visible.height() - 10) << "the template leaves the bottom of the card empty";
        EXPECT_LE(all.right(), visible.width());
        EXPECT_LE(all.bottom(), visible.height());
    };
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(1002, QStringLiteral("港股交易")));
    ASSERT_EQ(panel->tradeVCArray().size(), 1);
    QApplication::processEvents();
    {
        SCOPED_TRACE("home tab");
        check(panel->tradeVCArray().first());
    }
    panel->tradeTabView()->addTabCardAction(false);
    ASSERT_EQ(panel->tradeVCArray().size(), 2);
    QVAddTradeCardVC* card = panel->tradeVCArray().at(1);
    QApplication::processEvents();
    card->panelAgentDoubleClick(card->agentVC(), workspaceTemplate(1002, QStringLiteral("港股交易")));
    QApplication::processEvents();
    SCOPED_TRACE("card's gallery");
    check(card);
}

TEST_F(PanelWorkspace, TemplatesPickedOnTheHomeTab)
{
    // The blank page: a card named by the strip, no modules, the palette window opened.
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(1000, QStringLiteral("空白页")));
    ASSERT_EQ(panel->tradeVCArray().size(), 1);
    EXPECT_EQ(panel->tabCardsArray(), QStringList{QStringLiteral("自定义")});
    EXPECT_EQ(workspaceFrames(panel->tradeVCArray().first()), 0);
    EXPECT_TRUE(panel->tradeTabView()->toolWindowShown());

    // A custom template whose stored entry records kind 1002: the default Hong Kong layout.
    panel->tradeTabView()->selectTabCard(-1);
    const QString stored = QStringLiteral(R"({"Pannel":"Mine","customPanelType":"1002","Module":[]})");
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(0, QStringLiteral("Mine"), stored));
    ASSERT_EQ(panel->tradeVCArray().size(), 2);
    EXPECT_EQ(workspaceFrames(panel->tradeVCArray().at(1)), 7);
    EXPECT_EQ(panel->tabCardsArray().at(1), QStringLiteral("Mine"));
    // Kind 1001 is ignored.
    panel->tradeTabView()->selectTabCard(-1);
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(1001, QStringLiteral("x")));
    EXPECT_EQ(panel->tradeVCArray().size(), 2);
}

// The palette window follows the workspace: hidden when the workspace goes out of sight, shown
// again when it comes back, unless the user closed it. The pointer over the palette makes its
// window key; leaving hands the keyboard back to the workspace's window.
TEST_F(PanelWorkspace, ThePaletteWindowFollowsTheWorkspaceAndTakesTheKeyboardOnHover)
{
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(1000, QStringLiteral("空白页")));
    QVTradeTabView* strip = panel->tradeTabView();
    ASSERT_TRUE(strip->toolWindowShown());
    panel->hide();
    EXPECT_FALSE(strip->toolWindowShown()) << "the palette stays on screen without its workspace";
    panel->show();
    EXPECT_TRUE(strip->toolWindowShown()) << "the palette does not come back with its workspace";
    strip->closeToolWindow();
    panel->hide();
    panel->show();
    EXPECT_FALSE(strip->toolWindowShown()) << "a palette the user closed comes back";

    strip->toolBarClickAction();
    ASSERT_TRUE(strip->toolWindowShown());
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    QWidget* palette = strip->toolBarWindow();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(strip->toolBarVC(), &enter);
    EXPECT_TRUE(QTest::qWaitForWindowActive(palette));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(strip->toolBarVC(), &leave);
    EXPECT_TRUE(QTest::qWaitForWindowActive(panel.get()));
}

TEST_F(PanelWorkspace, AStockOpensOneDetailCardAndLaterOnesOnlyChangeItsStock)
{
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(1002, QStringLiteral("港股交易")));
    panel->createOrRefreshStockMarketWithStockItem(PanelLayoutDocument::moduleSecurity(QStringLiteral("09988.HK")));
    ASSERT_EQ(panel->tradeVCArray().size(), 2);
    EXPECT_EQ(panel->tabCardsArray().at(1), QStringLiteral("个股详情"));
    EXPECT_TRUE(panel->judgeCurrentTabIsStockDetailVC());
    EXPECT_TRUE(panel->tradeVCArray().at(1)->stockDetailPage());
    // The detail card has no palette and no save.
    EXPECT_FALSE(panel->tradeTabView()->toolBarBtn()->isEnabled());
    panel->createOrRefreshStockMarketWithStockItem(PanelLayoutDocument::moduleSecurity(QStringLiteral("00700.HK")));
    EXPECT_EQ(panel->tradeVCArray().size(), 2);
    EXPECT_EQ(panel->tradeVCArray().at(1)->stockItem().securityCode(), QStringLiteral("00700.HK"));
}

TEST_F(PanelWorkspace, RemovingACardWithModulesAsksOnceAndCancelKeepsIt)
{
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(1002, QStringLiteral("港股交易")));
    panel->tradeTabView()->addTabCardAction(false); // an empty "+" card
    ASSERT_EQ(panel->tradeVCArray().size(), 2);
    // The main window forgets its current security after each removal and when the page appears.
    int clears = 0;
    qv::PanelServices::current().clearCurrentStockInfo = [&] { ++clears; };
    answer = 0; // "取消"
    panel->tradeTabView()->removeTabCard(0);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(lastButtons, (QStringList{QStringLiteral("取消"), QStringLiteral("确认")}));
    EXPECT_EQ(panel->tradeVCArray().size(), 2);
    EXPECT_EQ(stored().value("dataArray").toArray().size(), 2);
    EXPECT_EQ(clears, 0) << "a kept card";
    // The empty card goes without a question.
    panel->tradeTabView()->removeTabCard(1);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(panel->tradeVCArray().size(), 1);
    EXPECT_EQ(clears, 1);
    answer = 1; // "确认"
    panel->tradeTabView()->removeTabCard(0);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_TRUE(panel->tradeVCArray().isEmpty());
    EXPECT_EQ(panel->curentIndex(), -1);
    // The removal, then the template gallery the home tab shows.
    EXPECT_EQ(clears, 3);
    panel->hide();
    panel->show();
    EXPECT_EQ(clears, 5) << "the workspace and its gallery appear";
}

TEST_F(PanelWorkspace, CopyAndPasteMoveAModuleCentredIntoAnotherCardButNotFromATextField)
{
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(1002, QStringLiteral("港股交易")));
    QVAddTradeCardVC* first = panel->tradeVCArray().first();
    ASSERT_TRUE(first->frames().at(2)); // the chart
    first->selectDragView(first->frames().at(2));
    EXPECT_TRUE(panel->handleKey('c', nullptr));
    EXPECT_EQ(panel->pasteBoardArr().value(0).toString(), QStringLiteral("QVTradeChartsVC"));

    panel->tradeTabView()->selectTabCard(-1);
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(1000, QStringLiteral("空白页")));
    QVAddTradeCardVC* second = panel->tradeVCArray().at(1);
    // A "v" typed into a text field is the field's.
    QLineEdit search(second);
    EXPECT_FALSE(panel->handleKey('v', &search));
    EXPECT_EQ(workspaceFrames(second), 0);
    EXPECT_TRUE(panel->handleKey('v', nullptr));
    ASSERT_EQ(modules(1).size(), 1);
    const QJsonObject pasted = modules(1).at(0).toObject();
    EXPECT_EQ(PanelLayoutDocument::moduleId(pasted), 1);
    EXPECT_EQ(pasted.value("code").toString(), QStringLiteral("00700.HK"));
    const QRectF f(pasted.value("x").toDouble(), pasted.value("y").toDouble(), pasted.value("width").toDouble(),
                   pasted.value("height").toDouble());
    // Centred in whole points.
    EXPECT_LE(std::abs(f.center().x() - QRectF(second->rect()).center().x()), 1.0);
    EXPECT_LE(std::abs(f.center().y() - QRectF(second->rect()).center().y()), 1.0);
    EXPECT_EQ(f.x(), std::trunc(f.x()));
}

TEST_F(PanelWorkspace, AWatchlistsTitleBarCopiesAndPastesItWithItsGroup)
{
    // A session with the real watchlist manager, given back to the plain one afterwards.
    UserModel::currentUser().setServices(std::make_shared<watchlisttest::Services>());
    const std::shared_ptr<void> plainSession(nullptr, [](void*) { UserModel::currentUser().setServices(nullptr); });
    QVOptionalStocksManager* groups = QVOptionalStocksManager::current();
    ASSERT_TRUE(groups);
    MemberOptStockGroup tech = watchlisttest::record("C1", "Tech", 6);
    watchlisttest::addStock(tech, "00001.HK", "10000");
    watchlisttest::loadGroups(*groups, {watchlisttest::allGroupOf(2), tech});
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(1002, QStringLiteral("港股交易")));
    QVAddTradeCardVC* card = panel->tradeVCArray().first();
    auto* watchlist = qobject_cast<QVFasterOptionalVC*>(card->moduleAt(0));
    ASSERT_TRUE(watchlist);
    // The card shows a group of its own choice, which the copy keeps.
    ASSERT_TRUE(watchlist->selectItemWithGroup(groups->getLocalGroupModelWithGroupId(QStringLiteral("C1"))));
    DrawViewBgColor* title = watchlist->topMenuView();
    ASSERT_TRUE(title);
    ASSERT_TRUE(title->needRightMouseMenu());
    // What the menu hands on: the class, the stock, the list style and the group the card keeps.
    const QVariantList control = title->panelCreateNeedDataBlock()().value(QStringLiteral("control")).toList();
    ASSERT_EQ(control.size(), 6);
    EXPECT_EQ(control.at(0).toString(), QStringLiteral("QVFasterOptionalVC"));
    EXPECT_EQ(control.at(5).toMap(), watchlist->getFasterOptionalVCUserBehavior());
    EXPECT_EQ(watchlist->getFasterOptionalVCUserBehavior().value(QStringLiteral("vGroupId")).toString(), u"C1");

    // Nothing copied yet: only "复制"; a click on the title text reaches the bar.
    QTest::mouseClick(watchlist->topTit(), Qt::RightButton, {}, QPoint(10, 10));
    QMenu* menu = title->minutesKMenu();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_FALSE(menu->actions().at(1)->isEnabled());
    menu->actions().at(0)->trigger();
    menu->close();
    EXPECT_EQ(qv::DealClipboard::string(), QStringLiteral("QVFasterOptionalVC"));
    EXPECT_EQ(panel->pasteBoardArr().value(0).toString(), QStringLiteral("QVFasterOptionalVC"));

    // "粘贴": a second watchlist on the card, 4 larger than the first, showing its group.
    const int before = modules(0).size();
    QTest::mouseClick(title, Qt::RightButton, {}, QPoint(title->width() / 2, 10));
    ASSERT_TRUE(menu->actions().at(1)->isEnabled());
    menu->actions().at(1)->trigger();
    menu->close();
    ASSERT_EQ(modules(0).size(), before + 1);
    const QJsonObject pasted = modules(0).last().toObject();
    EXPECT_EQ(PanelLayoutDocument::moduleId(pasted), 0);
    EXPECT_EQ(pasted.value("width").toDouble(), watchlist->width() + 4);
    EXPECT_EQ(pasted.value("height").toDouble(), watchlist->height() + 4);
    auto* copy = qobject_cast<QVFasterOptionalVC*>(card->moduleAt(before));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->source(), 2u);
    EXPECT_TRUE(copy->topMenuView()->needRightMouseMenu());
    ASSERT_TRUE(copy->selectGroup());
    EXPECT_EQ(copy->selectGroup()->groupId, u"C1");

    // Another module's class in the clipboard: no paste here. A page's list has no card menu.
    qv::DealClipboard::setString(QStringLiteral("QVTradeChartsVC"));
    QTest::mouseClick(title, Qt::RightButton, {}, QPoint(title->width() / 2, 10));
    EXPECT_FALSE(menu->actions().at(1)->isEnabled());
    menu->close();
    qv::DealClipboard::clear();
    QVFasterOptionalVC column(0);
    EXPECT_FALSE(column.topMenuView()->needRightMouseMenu());
}

TEST_F(PanelWorkspace, TheBannerShowsWithoutRealTimeQuotesExceptOnADetailCard)
{
    EXPECT_FALSE(panel->bannerShown());
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    panel->tradeTabView()->addTabCardAction(false);
    EXPECT_TRUE(panel->bannerShown());
    EXPECT_EQ(panel->contentBgView()->height(), 800 - 30 - QVPanelVC::kBannerHeight);
    panel->createOrRefreshStockMarketWithStockItem(PanelLayoutDocument::moduleSecurity(QStringLiteral("00700.HK")));
    EXPECT_FALSE(panel->bannerShown());
}

TEST_F(PanelWorkspace, TheLayoutComesBackInANewWorkspace)
{
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(1002, QStringLiteral("港股交易")));
    QVAddTradeCardVC* card = panel->tradeVCArray().first();
    // A drag of the chart's title strip stores its new place at the release.
    QVDragView* chart = card->frames().at(2);
    const QPointF from = chart->frameF().topLeft();
    chart->beginGesture({100, 10}, chart->frameF().topLeft() + QPointF(100, 10));
    chart->continueGesture(from + QPointF(140, 210));
    chart->continueGesture(from + QPointF(160, 230));
    chart->endGesture();
    const QPointF moved = chart->frameF().topLeft();
    EXPECT_NE(moved, from);
    panel.reset();
    QVPanelVC again;
    again.resize(1400, 800);
    again.show();
    ASSERT_EQ(again.tradeVCArray().size(), 1);
    EXPECT_EQ(again.curentIndex(), 0);
    EXPECT_EQ(again.tabCardsArray(), QStringList{QStringLiteral("港股交易")});
    ASSERT_EQ(workspaceFrames(again.tradeVCArray().first()), 7);
    EXPECT_EQ(again.tradeVCArray().first()->frames().at(2)->frameF().topLeft(), moved);
}

// What the workspace draws in both skins: the gallery's cells, a card's module frames, and the
// guide along the edge a dragged module snaps to.
TEST_F(PanelWorkspace, GalleryCardAndSnappingGuideInBothSkins)
{
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        const QString suffix = skin == QVSkinThemeManager::kWhiteSkinID ? QStringLiteral("white") : QStringLiteral("dark");
        const QColor frameColour = qv::skinColor(QStringLiteral("kTheme_f_main"));
        const QColor background = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));

        panel->tradeTabView()->selectTabCard(-1);
        QVPanelAgentVC* gallery = panel->agentVC();
        ASSERT_GE(gallery->items().size(), 4);
        const QImage g = qvtest::saveShot(*panel, QStringLiteral("panel-gallery-%1.png").arg(suffix));
        const QRect cell(gallery->items().first()->mapTo(panel.get(), QPoint(0, 0)), gallery->items().first()->size());
        EXPECT_TRUE(qvtest::colorAt(g, cell.topLeft() + QPoint(0, cell.height() / 2), frameColour, 24));
        EXPECT_TRUE(qvtest::hasColor(g, QRect(cell.right() + 10, cell.top(), 40, 40), background, 8));
        // The picture of the trade template shows its modules' title bars: the skin image's own
        // orange (the white skin's accent is a darker shade of it for text), or the accent where
        // the picture is drawn.
        const QRect trade = gallery->items().at(1)->geometry().translated(gallery->items().at(1)->parentWidget()->mapTo(panel.get(), QPoint()));
        EXPECT_TRUE(qvtest::hasColor(g, trade, qv::skinColor(QStringLiteral("kTheme_t_focus")), 24)
                    || qvtest::hasColor(g, trade, QColor(0xff, 0x82, 0x00), 24));

        if (panel->tradeVCArray().isEmpty()) {
            // Picked in a workspace smaller than the template, which then keeps its own size and
            // leaves the canvas free below it once the workspace is larger again.
            panel->resize(1200, 700);
            QApplication::processEvents();
            panel->panelAgentDoubleClick(gallery, workspaceTemplate(1002, QStringLiteral("港股交易")));
            panel->resize(1400, 800);
            QApplication::processEvents();
        } else
            panel->tradeTabView()->selectTabCard(0);
        QVAddTradeCardVC* card = panel->tradeVCArray().first();
        QVDragView* quote = card->frames().at(3); // under the ticket, right of the watchlist
        const QImage c = qvtest::saveShot(*card, QStringLiteral("panel-card-%1.png").arg(suffix));
        const QRectF q = quote->frameF();
        // Its 2-point border, in the normal or the selected colour.
        const QRect border(int(q.x()), int(q.center().y()), 3, 20);
        EXPECT_TRUE(qvtest::hasColor(c, border, frameColour, 24)
                    || qvtest::hasColor(c, border, qv::skinColor(QStringLiteral("kTheme_f_high")), 24));

        // Dragged towards the watchlist's right edge (319), the quote module snaps to it and the
        // guide runs down the canvas below the modules.
        const QPointF press = q.topLeft() + QPointF(200, 10);
        quote->beginGesture({200, 10}, press);
        quote->continueGesture(press + QPointF(-8, 0));
        ASSERT_EQ(quote->frameF().x(), 319);
        const QImage s = qvtest::saveShot(*card, QStringLiteral("panel-snap-%1.png").arg(suffix));
        EXPECT_TRUE(qvtest::hasColor(s, QRect(317, 720, 5, 40), qv::skinColor(QStringLiteral("kTheme_t_focus")), 24));
        quote->endGesture();
        EXPECT_FALSE(qvtest::hasColor(qvtest::renderWidget(*card), QRect(317, 720, 5, 40),
                                      qv::skinColor(QStringLiteral("kTheme_t_focus")), 24));
        quote->setFrameF(q); // as it was, for the other skin
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(PanelWorkspace, ControlROnADetailCardOpensTheOwnedSectorsOfItsStoredStock)
{
    QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("HSI.HK"), QStringLiteral("10001"));
    QList<QString> opened;
    qv::PanelServices::current().showSpecifiedSectionWin = [&](const QVStockItem& s) { opened << s.securityCode(); };
    panel->tradeTabView()->addTabCardAction(false);
    EXPECT_TRUE(panel->keyAction(QStringLiteral("hotKeysForCtrlR")));
    EXPECT_TRUE(opened.isEmpty()); // not a detail card
    panel->createOrRefreshStockMarketWithStockItem(PanelLayoutDocument::moduleSecurity(QStringLiteral("00700.HK")));
    panel->keyAction(QStringLiteral("hotKeysForCtrlR"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), PanelWidgetTest::card(1).value("stockCode").toString());
}

// A member whose securities account is not open sees the account-opening page instead.
TEST_F(PanelWidgetTest, AnUnopenedSecuritiesAccountGetsTheOpeningPageAndNoCards)
{
    UserModel::currentUser().setStatus(QStringLiteral("2"));
    QWidget* made = nullptr;
    qv::PanelServices::current().makeAccountOpeningPage = [&](QWidget* parent) {
        made = new QWidget(parent);
        return made;
    };
    QVPanelVC panel;
    panel.resize(1000, 700);
    panel.show();
    ASSERT_TRUE(made);
    EXPECT_EQ(panel.accountOpeningPage(), made);
    EXPECT_EQ(made->size(), panel.size());
    EXPECT_FALSE(panel.tradeTabView());
    panel.createOrRefreshStockMarketWithStockItem(PanelLayoutDocument::moduleSecurity(QStringLiteral("00700.HK")));
    EXPECT_TRUE(panel.tradeVCArray().isEmpty());
}

TEST_F(PanelWorkspace, ATradeCardShowsTheAccountSummaryAndPositionsListAndTheirCloseButtonsRemoveThem)
{
    panel->tradeTabView()->addTabCardAction(false);
    QVAddTradeCardVC* card = panel->tradeVCArray().first();
    card->panelAgentDoubleClick(card->agentVC(), workspaceTemplate(1002, QStringLiteral("港股交易")));
    int summaryAt = -1, listAt = -1;
    for (int i = 0; i < workspaceFrames(card); ++i) {
        if (qobject_cast<QVAccountInfoVC*>(card->moduleAt(i)))
            summaryAt = i;
        if (qobject_cast<QVAccountsListView*>(card->moduleAt(i)))
            listAt = i;
    }
    ASSERT_GE(summaryAt, 0) << "the account module is the summary itself";
    ASSERT_GE(listAt, 0) << "the positions module is the list itself";
    auto* summary = qobject_cast<QVAccountInfoVC*>(card->moduleAt(summaryAt));
    auto* list = qobject_cast<QVAccountsListView*>(card->moduleAt(listAt));
    EXPECT_FALSE(summary->delBtn()->isHidden());
    EXPECT_FALSE(list->delBtn()->isHidden());
    EXPECT_EQ(list->panelCardData().value("control").toList().size(), 6);
    EXPECT_EQ(summary->panelCardData().value("control").toList().size(), 5);
    // The list's close button removes its module from the card (and only it).
    const int before = workspaceFrames(card);
    list->delBtn()->click();
    EXPECT_EQ(workspaceFrames(card), before - 1);
    for (int i = 0; i < workspaceFrames(card); ++i)
        EXPECT_FALSE(qobject_cast<QVAccountsListView*>(card->moduleAt(i)));
}

namespace {

struct RefreshCounter : QVQuoteViewModelDelegate {
    void quoteVMDidRefreshQuoteData(QVQuoteViewModel*) override { ++refreshes; }
    void quoteVMDidBMPManualRefresh(QVQuoteViewModel*) override {}
    qint64 quoteVMGetBrokerShowType(QVQuoteViewModel*) override { return 0; }
    int refreshes = 0;
};

} // namespace

// Real-time Hong Kong quotes granted while a card is shown: the banner goes and the card's
// modules ask for their data again; a change that leaves the user without real-time quotes keeps
// the banner and reloads nothing.
TEST_F(PanelWorkspace, RealTimeQuotesGrantedReloadTheSelectedCard)
{
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    panel->createDesignationModuleView(2, -1);
    ASSERT_EQ(panel->tradeVCArray().size(), 1);
    QVAddTradeCardVC* card = panel->tradeVCArray().first();
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QVQuoteVC*>(card->moduleAt(0)) != nullptr, qvtest::deadlineMs(5000));
    auto* quote = qobject_cast<QVQuoteVC*>(card->moduleAt(0));
    RefreshCounter counter;
    quote->viewModel()->setDelegate(&counter);
    // The quote module reloads on its own at a level change; only the card's reload is counted.
    quote->viewModel()->removeObserver();
    auto post = [](int mask) {
        QVNotificationCenter::defaultCenter().postNotification(QVMarketPermission::kHqPermissionSwitchNotification, nullptr,
                                                               {{QVMarketPermission::kObjectKey, mask}});
    };
    ASSERT_TRUE(panel->bannerShown());
    post(1);
    EXPECT_EQ(counter.refreshes, 0);
    EXPECT_TRUE(panel->bannerShown());

    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    post(1);
    EXPECT_EQ(counter.refreshes, 1);
    EXPECT_FALSE(panel->bannerShown());
    quote->viewModel()->setDelegate(nullptr);
}

// The workspace's own background follows a skin switch.
TEST_F(PanelWorkspace, TheBackgroundFollowsTheSkin)
{
    for (const int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        EXPECT_EQ(panel->palette().color(QPalette::Window), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    }
}

// The workspace's and the gallery's questions: Escape answers "取消" wherever it stands (a card
// or a template is never removed by it), Return the first button.
TEST_F(PanelWidgetTest, EscapeInAQuestionAnswersCancelAndReturnTheFirstButton)
{
    qv::PanelServices::current().ask = nullptr;
    struct Case {
        QStringList buttons;
        Qt::Key key;
        int expected;
    };
    const QString cancel = QStringLiteral("取消");
    const Case cases[] = {
        {{cancel, QStringLiteral("确认")}, Qt::Key_Escape, 0},
        {{cancel, QStringLiteral("确认")}, Qt::Key_Return, 0},
        {{QStringLiteral("去开户"), cancel}, Qt::Key_Escape, 1},
        {{QStringLiteral("去开户"), cancel}, Qt::Key_Return, 0},
        {{QStringLiteral("确认")}, Qt::Key_Escape, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.join(u',').toStdString() + " " + std::to_string(c.key));
        QTimer press;
        press.setInterval(10);
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                press.stop();
                QTest::keyClick(box, c.key);
            }
        });
        press.start();
        EXPECT_EQ(qv::PanelServices::askUser(nullptr, QString(), QStringLiteral("关闭提示"), QStringLiteral("?"), c.buttons),
                  c.expected);
    }
}

namespace {

// Counts the letter keys that reach the application's other key watchers (the main window's
// stock search starts on a typed letter).
struct LetterWatcher : QObject {
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A key press travels up the parent chain and passes once per widget; the next press
        // may reuse the same address.
        if (event->type() == QEvent::KeyRelease)
            last = nullptr;
        if (event->type() == QEvent::KeyPress && event != last) {
            last = event;
            letters += static_cast<QKeyEvent*>(event)->text();
        }
        return false;
    }
    const QEvent* last = nullptr;
    QString letters;
};

} // namespace

// The workspace's watch sees the presses of every object of the program, those of libraries built
// without type information too (a web page's content item): they select no module and reach
// their object untouched; a press inside a module still selects its frame.
TEST_F(PanelWorkspace, PressesOfObjectsOfTypesTheWatchCannotReadSelectNothing)
{
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(1002, QStringLiteral("港股交易")));
    QApplication::processEvents();
    QVAddTradeCardVC* card = panel->tradeVCArray().first();
    ASSERT_GE(card->frames().size(), 2);
    // Held by a module's frame: it is still no widget of the module.
    QObject* foreign = qvtest::makeObjectWithoutTypeInfo(card->frames().at(1));
    EXPECT_TRUE(qvtest::handInputToObjectWithoutTypeInfo(foreign));
    EXPECT_EQ(card->selectedModule(), -1);
    QVDragView* frame = card->frames().at(1);
    QWidget* inside = frame->childAt(frame->width() / 2, frame->height() / 2);
    ASSERT_TRUE(inside);
    QTest::mouseClick(inside, Qt::LeftButton, {}, inside->mapFrom(frame, QPoint(frame->width() / 2, frame->height() / 2)));
    EXPECT_EQ(card->selectedModule(), 1);
}

// A "c" that copies the highlighted module and a "v" that pastes it stay the workspace's; a "c"
// with no module highlighted, or another letter, goes on to the other watchers.
TEST_F(PanelWorkspace, CopyAndPasteKeysThatActGoNoFurther)
{
    // Picked in a workspace smaller than the template, which then keeps its own size and leaves
    // empty canvas at the bottom right once the workspace is larger again.
    panel->resize(1200, 700);
    QApplication::processEvents();
    panel->panelAgentDoubleClick(panel->agentVC(), workspaceTemplate(1002, QStringLiteral("港股交易")));
    panel->resize(1400, 800);
    QApplication::processEvents();
    QVAddTradeCardVC* card = panel->tradeVCArray().first();
    LetterWatcher watcher;
    qApp->installEventFilter(&watcher);
    // The workspace's own watch starts when it appears, after the other one.
    panel->hide();
    panel->show();
    panel->activateWindow();
    // A click on the empty canvas highlights no module.
    const QPoint empty(card->width() - 10, card->height() - 10);
    QWidget* under = card->childAt(empty);
    ASSERT_TRUE(under);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(card, empty));
    ASSERT_EQ(card->selectedModule(), -1);
    QTest::keyClick(card, Qt::Key_C);
    EXPECT_EQ(watcher.letters, QStringLiteral("c")) << "nothing to copy";
    EXPECT_TRUE(panel->pasteBoardArr().isEmpty());
    card->selectDragView(card->frames().at(2));
    QTest::keyClick(card, Qt::Key_C);
    EXPECT_EQ(panel->pasteBoardArr().value(0).toString(), QStringLiteral("QVTradeChartsVC"));
    QTest::keyClick(card, Qt::Key_V);
    EXPECT_EQ(workspaceFrames(card), 8);
    // A list or table with the focus (a watchlist's, once another card was shown) lets them be.
    QTableView table(card);
    EXPECT_TRUE(panel->handleKey('v', &table));
    EXPECT_EQ(workspaceFrames(card), 9);
    QTest::keyClick(card, Qt::Key_X);
    EXPECT_EQ(watcher.letters, QStringLiteral("cx"));
    qApp->removeEventFilter(&watcher);
}

TEST_F(PanelWidgetTest, ATemplatesNameGivenToACardReadsInTheLanguageShownAndATypedNameStays)
{
    // Cards made in another language: a US and a Hong Kong trade card named by their template, a
    // US card and a custom card the user named.
    storeRaw(R"({"selectIndex":0,"dataArray":[)"
             R"({"Pannel":"US Stock Trading","customPanelType":1003,"transferShow":"0","Module":[]},)"
             R"({"Pannel":"港股交易","customPanelType":"1002","transferShow":"0","Module":[]},)"
             R"({"Pannel":"我的美股","customPanelType":1003,"transferShow":"0","Module":[]},)"
             R"({"Pannel":"US Stock Trading","customPanelType":0,"transferShow":"0","Module":[]}]})");
    struct Case {
        int language;
        QStringList names;
    };
    for (const Case& k : {Case{QVLocalizer::SimplifiedChinese, {"美股交易", "港股交易", "我的美股", "US Stock Trading"}},
                          Case{QVLocalizer::English, {"US Stock Trading", "HK Stock Trading", "我的美股", "US Stock Trading"}}}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(k.language));
        QVPanelVC panel;
        panel.resize(1400, 800);
        panel.show();
        EXPECT_EQ(panel.tabCardsArray(), k.names) << "language " << k.language;
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

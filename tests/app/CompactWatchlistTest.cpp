// The stock page's left column: the compact watchlist module (rows from the shown watchlist
// group, selection to and from the page, clicks, Enter and trade, rebuilding on the watchlist's
// changes and on the page's refresh) and the hooks the shell installs for the stock page, the
// remark editor, the risk disclosure's links and the password panel's unlock again.
#include "app/QVAppDelegate.h"
#include "app/QVDialogServices.h"
#include "app/QVMainWindowCtr.h"
#include "app/dialogs/QVDialogHandler.h"
#include "core/base/QVNotificationCenter.h"
#include "core/base/QVUserDefaults.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "quote/QVStockDetailVC.h"
#include "quote/QVStockModuleView.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/login/QVRiskDisclosureWC.h"
#include "ui/login/QVTradePwdVC.h"
#include "ui/login/QVTradePwdWC.h"
#include "watchlist/QVFasterOptionalVC.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVStockRemarkWC.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace watchlisttest;

namespace {

QVStockItem pageStock(const char* code, const char* dataType = "10000")
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), {}, QString::fromLatin1(dataType));
}

// The stock page's column as the shell makes it (source 0, the page's two callbacks), fed by a
// watchlist the test sends as server answers, with requests captured and time moved by hand.
struct Watchlist {
    FeedHarness h;
    QVOptionalStocksManager* m = nullptr;
    QStringList clicked, traded;
    std::unique_ptr<QVFasterOptionalVC> column;

    explicit Watchlist(const QList<MemberOptStockGroup>& groups = {})
    {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        m = &startSession(QStringLiteral("60000001"));
        setAShareRight(true);
        m->uiComponets().setNeedSmartSort(false);
        m->uiComponets().setSmartShowGroup(false);
        m->uiComponets().setCurrentStyle(1);
        if (!groups.isEmpty())
            loadGroups(*m, groups);
        column.reset(QVFasterOptionalVC::fasterOptionalVcWithSource(0));
        column->fastOpHandle = [this](const QVStockItem& s) { clicked << s.securityCode(); };
        column->fastOpDealHandle = [this](const QVStockItem& s) { traded << s.securityCode(); };
        QVFasterOptionalStockListModel& feed = list().feed();
        feed.setClock(h.clock());
        feed.setRequestSender(h.sender());
        feed.setScheduler(h.scheduler());
        feed.setPushSubscriber([](bool, const QString&, const QVariantList&, const QString&) {});
        feed.setHqInitedSource([] { return true; });
        list().setClock(h.clock());
        column->setScheduler(h.scheduler());
        column->resize(260, 600);
        column->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(column.get()));
    }
    ~Watchlist() { QVPreferenceManager::setCurrentAccountProvider({}); }

    QVFasterOptionalStockListBaseVC& list() { return *column->listVc(); }
    QList<qint64> selection() { return list().selectedRowIndexes(); }
    QStringList codes()
    {
        QStringList out;
        for (const auto& row : list().dataArray())
            out << row->stockModel()->securityCode();
        return out;
    }
    // The list's selection settles 0.15 s after its last change.
    void settle()
    {
        h.setSeconds(h.ms / 1000.0 + 0.2);
        if (list().tableSelTimer().isDelaying() && list().tableSelTimer().fireDate() <= h.now())
            list().tableSelTimer().delaySelector();
    }
    QList<SentRequest> quotes() const { return h.sentOfType(qv::watchlistquotes::kDetailRequest); }
};

MemberOptStockGroup allOf(std::initializer_list<std::pair<const char*, const char*>> stocks)
{
    MemberOptStockGroup all = record("S0", "全部", 1, "1", "0");
    for (const auto& [code, type] : stocks)
        addStock(all, code, type);
    return all;
}

} // namespace

TEST(CompactWatchlist, RowsFollowTheWatchlistAndThePagesRefresh)
{
    Watchlist w;
    // No watchlist yet: no rows.
    EXPECT_TRUE(w.codes().isEmpty());
    w.column->selectStockChanged(pageStock("00005.HK"));

    // The watchlist arrives: one row per security of the shown (all-stocks) group, the page's
    // security selected, quotes asked for the rows.
    loadGroups(*w.m, {allOf({{"00700.HK", "10000"}, {"00005.HK", "10000"}, {"AAPL", "20000"}})});
    w.h.runDue();
    EXPECT_EQ(w.codes(), (QStringList{"00700.HK", "00005.HK", "AAPL"}));
    w.column->selectStockChanged(pageStock("00700.HK"));
    w.column->selectStockChanged(pageStock("00005.HK"));
    EXPECT_EQ(w.selection(), QList<qint64>{1});
    ASSERT_FALSE(w.quotes().isEmpty());
    EXPECT_TRUE(w.quotes().last().codes().contains(u"AAPL"_qs));
    // The narrow column shows the name, the price and the change in percent, all in view.
    const auto columns = w.list()._getCurrentColumnsInfoes();
    QStringList ids;
    double width = 0;
    for (const auto& c : columns) {
        ids << c.value("identifier").toString();
        width += c.value("currentWidth").toDouble();
    }
    EXPECT_EQ(ids, (QStringList{"securityCode", "lastPrice", "kColumnID_Zd"}));
    EXPECT_EQ(columns.last().value("titleKey").toString(), QVLocalizedString("涨跌幅"));
    EXPECT_LE(width, QVStockDetailVC::kLeftWidth);

    // A watchlist change rebuilds the rows and keeps the page's security selected; rows that
    // stay keep their record (and so their quote).
    const auto tencentRow = w.list().dataArray().first();
    loadGroups(*w.m, {allOf({{"09988.HK", "10000"}, {"00700.HK", "10000"}, {"00005.HK", "10000"}, {"AAPL", "20000"}})});
    EXPECT_EQ(w.codes(), (QStringList{"09988.HK", "00700.HK", "00005.HK", "AAPL"}));
    EXPECT_EQ(w.list().dataArray().at(1), tencentRow);
    EXPECT_EQ(w.selection(), QList<qint64>{2});
    // A security the list does not hold: nothing selected, nothing reported.
    w.column->selectStockChanged(pageStock("HSI.HK", "10001"));
    EXPECT_TRUE(w.selection().isEmpty());
    w.settle();
    EXPECT_TRUE(w.clicked.isEmpty());
    // The page's 3-second refresh asks again once the full refresh is due.
    const qsizetype before = w.quotes().size();
    w.h.setSeconds(13);
    w.column->refreshAllStock();
    w.h.runDue();
    EXPECT_GT(w.quotes().size(), before);
}

TEST(CompactWatchlist, QuotesOfEveryMarketReachTheirRows)
{
    Watchlist w({allOf({{"00700.HK", "10000"}, {"AAPL", "20000"}, {"600519.SH", "30000"}})});
    w.h.runDue();
    ASSERT_FALSE(w.quotes().isEmpty());
    const QString id = w.quotes().last().id;
    // One answer with a Hong Kong, a US and an A-share record, and one for a security the list
    // does not hold.
    w.list().feed().detailListCallBack(*detailAnswer(
        id, {{"00700.HK", "364.2"}, {"AAPL", "189.11"}, {"600519.SH", "1688.00"}, {"00005.HK", "64.6"}}));
    QCoreApplication::processEvents();
    QStringList prices;
    for (const auto& row : w.list().dataArray())
        prices << row->stockModel()->lastPrice();
    EXPECT_EQ(prices, (QStringList{"364.200", "189.11", "1688.00"}));
    EXPECT_FALSE(w.list().feed().stockMap().contains(u"00005.HK"_qs));
    // The price column shows them with their market's decimals.
    w.list().tableViewForColumnRow(1, 0);
    EXPECT_EQ(w.list().priceCell().lastPriceLabel.text, u"364.200");
    // An answer for another list changes nothing.
    QObject other;
    const QString foreign = CommonTools::generalRequestID(&other) + u"__refreshVisible"_qs;
    w.list().feed().detailListCallBack(*detailAnswer(foreign, {{"AAPL", "1.00"}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.list().dataArray().at(1)->stockModel()->lastPrice(), u"189.11");
}

TEST(CompactWatchlist, AUsersChoiceShowsTheSecurityThePagesOwnDoesNotComeBack)
{
    Watchlist w({allOf({{"00700.HK", "10000"}, {"00005.HK", "10000"}, {"AAPL", "20000"}})});
    w.h.runDue();
    // The page selects its security: nothing is reported back.
    w.column->selectStockChanged(pageStock("00700.HK"));
    w.settle();
    EXPECT_TRUE(w.clicked.isEmpty());
    // The user picks another row: reported once, after the selection settled.
    const QRect row2 = w.list().tableView()->visualRect(w.list().tableView()->model()->index(2, 1));
    QTest::mouseClick(w.list().tableView()->viewport(), Qt::LeftButton, {}, row2.center());
    EXPECT_TRUE(w.clicked.isEmpty());
    w.settle();
    EXPECT_EQ(w.clicked, QStringList{"AAPL"});
    // The page then selects it in turn: still one report.
    w.column->selectStockChanged(pageStock("AAPL", "20000"));
    w.settle();
    EXPECT_EQ(w.clicked, QStringList{"AAPL"});
    // Enter asks for the stock's details, which the stock page does not take (it shows the
    // selected stock already); the row menu's trade item asks for trading it.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.list().tableView(), &enter);
    EXPECT_EQ(w.clicked, QStringList{"AAPL"});
    w.list().menuItemClickEvent(QVOptUIComponets::kMenuItemDealID);
    EXPECT_EQ(w.traded, QStringList{"AAPL"});
    EXPECT_EQ(w.column->stockItem().securityCode(), u"AAPL");
}

TEST(CompactWatchlist, TheShellInstallsTheStockPagesAndWindowsHooks)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return UserModel::currentUser().qvNo(); });
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    {
        QVAppDelegate::Options o;
        o.monitorReachability = false;
        o.enableCrashGuard = false;
        o.schedule = [](int, std::function<void()>) {};
        QVAppDelegate delegate(o);
        delegate.setUpWindow();
        QVMainWindowCtr* w = delegate.mainWindow();
        ASSERT_TRUE(w);
        UserModel& user = UserModel::currentUser();
        user.setQvNo(QStringLiteral("80000001"));
        user.setSid(QStringLiteral("session"));
        user.setStatus(QStringLiteral("6"));
        user.setHasSetDealPwd(true);
        delegate.setUpMainWindowForLogin();

        // The stock page's left column is the compact watchlist.
        w->swithToModule(1, QVStockItem::itemWithCode(QStringLiteral("00700.HK"), {}, QStringLiteral("10000")));
        auto* module = qobject_cast<QVStockModuleView*>(w->module(QVMainModule::StockDetail)->view());
        ASSERT_TRUE(module);
        auto* column = qobject_cast<QVFasterOptionalVC*>(module->detailPage()->compactWatchlist());
        ASSERT_TRUE(column);
        EXPECT_EQ(column->source(), 0u);
        // The column's width follows the stored display style, both ways, while the page lives.
        if (QVOptionalStocksManager* manager = QVOptionalStocksManager::current()) {
            QVStockDetailVC* page = module->detailPage();
            page->resize(1600, 900);
            for (const uint style : {1u, 0u, 1u}) {
                manager->uiComponets().setCurrentStyle(style);
                QVNotificationCenter::defaultCenter().postNotification(QVOptUIComponets::kStyleChangedNotification);
                const int expected = style == 0 ? QVStockDetailVC::kLeftWidthChart : QVStockDetailVC::kLeftWidth;
                EXPECT_EQ(page->leftBgView()->width(), expected) << "style " << style;
                EXPECT_EQ(column->width(), expected) << "style " << style;
            }
        } else {
            ADD_FAILURE() << "no watchlist manager for the logged-in user";
        }
        // The stock page passes the watchlist move keys to it.
        EXPECT_TRUE(w->module(QVMainModule::StockDetail)->keyAction(QStringLiteral("hotKeyEventForMoveupOptional")));
        EXPECT_TRUE(w->module(QVMainModule::StockDetail)->keyAction(QStringLiteral("hotKeyEventForMoveDownOptional")));

        // The disclosure links to the agreement on the static host: an https origin only.
        struct Case {
            const char* setting;
            const char* url;
        };
        const Case cases[] = {
            {"https://static.example.test/any/path?x=1",
             "https://static.example.test/v2/projects/h5/kh/modules/apply-online-hk/pdfs/"
             "client-agreement-of-securities-trading-account.pdf"},
            {"https://static.example.test:8443",
             "https://static.example.test:8443/v2/projects/h5/kh/modules/apply-online-hk/pdfs/"
             "client-agreement-of-securities-trading-account.pdf"},
            {"http://static.example.test", ""},
            {"javascript:alert(1)", ""},
        };
        for (const Case& c : cases) {
            defaults.setObjectForKey(QString::fromLatin1(c.setting), QStringLiteral("QVStaticWebHost"));
            EXPECT_EQ(QVRiskDisclosureWC::clientAgreementUrl(), QString::fromLatin1(c.url)) << c.setting;
        }
        defaults.removeObjectForKey(QStringLiteral("QVStaticWebHost"));

        // The remark editor's delay tip reaches the router's quote-level switch: a Hong Kong
        // futures contract offers the quotes mall to an account holder.
        int malls = 0;
        qv::BMPSwitchServices bmp = qv::BMPSwitchServices::current();
        bmp.showQuotesMallWin = [&] { ++malls; };
        qv::BMPSwitchServices::install(bmp);
        ASSERT_TRUE(QVStockRemarkWC::hooks().switchDelayMarket);
        QVStockRemarkWC::hooks().switchDelayMarket(0, 1000);
        EXPECT_EQ(malls, 1);

        // The password panel's "unlock again" opens the main window's password window for its
        // market.
        QVPreferenceManager::setPreferenceValue(false, QVDialogHandler::kNewDevicesLoginKey);
        ASSERT_TRUE(QVTradePwdVC::hooks().unlockAgain);
        QVTradePwdVC::hooks().unlockAgain(2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->dialogHandler().isSlotVisible(QVDialogHandler::kTradePwdWC); }, qvtest::deadlineMs(5000)));
        EXPECT_EQ(w->dialogHandler().tradePwdWC()->tradeType(), 2);
        w->dialogHandler().tradePwdWC()->close();

        // The order ticket's unlock button opens the same window of the router (a window of its
        // own would not tell the router of the unlock: no new-device record, never closed).
        ASSERT_TRUE(QVTicketServices::current().unlockTrade);
        QVTicketServices::current().unlockTrade(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->dialogHandler().isSlotVisible(QVDialogHandler::kTradePwdWC); }, qvtest::deadlineMs(5000)));
        EXPECT_EQ(w->dialogHandler().tradePwdWC()->tradeType(), 1);
        int ownWindows = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QVTradePwdWC*>(top) && top->isVisible())
                ++ownWindows;
        EXPECT_EQ(ownWindows, 1);
        w->dialogHandler().tradePwdWC()->close();

        delegate.releaseMainWindow();
        user.setSid(QString());
    }
    UserModel::resetForTesting();
    QVPreferenceManager::setCurrentAccountProvider({});
}

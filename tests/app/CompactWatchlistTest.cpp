// The stock page's left column: the user's watchlist in the market list controller (rows from
// the watchlist, selection to and from the page, clicks, Enter and trade, rebuilding on the
// watchlist's changes and on the page's refresh) and the hooks the shell installs for the stock
// page, the remark editor, the risk disclosure's links and the password panel's unlock again.
#include "app/QVAppDelegate.h"
#include "app/QVCompactWatchlist.h"
#include "app/QVDialogServices.h"
#include "app/QVMainWindowCtr.h"
#include "app/dialogs/QVDialogHandler.h"
#include "core/base/QVUserDefaults.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/QVBaseMarketListVC.h"
#include "market/model/QVBMPSwitchHandle.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "quote/QVStockDetailVC.h"
#include "quote/QVStockModuleView.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/login/QVRiskDisclosureWC.h"
#include "ui/login/QVTradePwdVC.h"
#include "ui/login/QVTradePwdWC.h"
#include "watchlist/model/QVOptionalStocksManager.h"
#include "watchlist/ui/QVStockRemarkWC.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

std::shared_ptr<QVStockModel> stock(const char* code, const char* dataType = "10000")
{
    auto s = std::make_shared<QVStockModel>();
    s->initWithCode(QString::fromLatin1(code), QString::fromLatin1(code) + QStringLiteral(" name"),
                    QString::fromLatin1(dataType));
    return s;
}

struct Watchlist {
    ManualClock clock;
    std::vector<Sent> sent;
    QList<std::shared_ptr<QVStockModel>> stocks;
    QStringList clicked, traded;
    std::unique_ptr<QVCompactWatchlist> column;

    Watchlist()
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        auto model = std::make_unique<QVCompactWatchlistModel>();
        model->setClock(clock.clock());
        capture(*model, &sent);
        model->setStocksSource([this] { return stocks; });
        column = std::make_unique<QVCompactWatchlist>(
            nullptr, [this](const QVStockItem& s) { clicked << s.securityCode(); },
            [this](const QVStockItem& s) { traded << s.securityCode(); }, std::move(model));
        column->resize(260, 600);
        column->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(column.get()));
    }
    ~Watchlist() { QVPreferenceManager::setCurrentAccountProvider({}); }

    QVCompactWatchlistModel& model() { return column->model(); }
    QList<qint64> selection() { return column->listVC()->selectedRowIndexes(); }
    QStringList codes()
    {
        QStringList out;
        for (const auto& row : model().dataArrM())
            out << row->stockModel()->securityCode();
        return out;
    }
    // The list's selection settles 0.1 s after its last change.
    void settle()
    {
        clock.advanceMs(200);
        fireIfDue(model().tableSelTimer(), clock);
    }
    int detailRequests() const
    {
        return int(std::count_if(sent.begin(), sent.end(), [](const Sent& s) { return s.type == 10104; }));
    }
};

} // namespace

TEST(CompactWatchlist, RowsFollowTheWatchlistAndThePagesRefresh)
{
    Watchlist w;
    // No watchlist yet: no rows, the empty text.
    EXPECT_TRUE(w.codes().isEmpty());
    EXPECT_TRUE(w.column->emptyLabel()->isVisible());
    w.column->selectStockChanged(QVStockItem::itemWithCode(QStringLiteral("00005.HK"), {}, QStringLiteral("10000")));

    // The page's 3-second refresh finds the watchlist: one row per security with a code, the
    // page's security selected, quotes asked for the rows.
    w.stocks = {stock("00700.HK"), stock("00005.HK"), stock(""), stock("00700.HK"), stock("AAPL", "20000")};
    w.column->refreshAllStock();
    EXPECT_EQ(w.codes(), (QStringList{"00700.HK", "00005.HK", "AAPL"}));
    EXPECT_FALSE(w.column->emptyLabel()->isVisible());
    EXPECT_EQ(w.selection(), QList<qint64>{1});
    ASSERT_GE(w.detailRequests(), 1);
    const auto last = std::find_if(w.sent.rbegin(), w.sent.rend(), [](const Sent& s) { return s.type == 10104; });
    const auto& detail = as<HqRealTimeQueryDetailListRequest>(*last);
    EXPECT_TRUE(QString::fromStdString(detail.securitycodes()).contains(u"AAPL"));
    EXPECT_EQ(w.column->listVC()->stockListType(), 0);
    // The narrow column shows the name, the price and the change in percent, all in view.
    QStringList columns;
    double width = 0;
    for (const auto& c : *w.column->listVC()->arrColumns()) {
        columns << c->identifier();
        width += c->currentWidth();
    }
    EXPECT_EQ(columns, (QStringList{"name", "lastPrice", "highAndLowLimited"}));
    EXPECT_LE(width, 260);

    // A watchlist change rebuilds the rows and keeps the page's security selected; rows that
    // stay keep their record (and so their quote).
    const auto tencentRow = w.model().dataArrM().first();
    w.stocks.prepend(stock("09988.HK"));
    QVSocketNotifyCenter::defaultCenter().postNotificationName(QVOptionalStocksManager::kAddStockSuccess);
    EXPECT_EQ(w.codes(), (QStringList{"09988.HK", "00700.HK", "00005.HK", "AAPL"}));
    EXPECT_EQ(w.model().dataArrM().at(1), tencentRow);
    EXPECT_EQ(w.selection(), QList<qint64>{2});
    // A security the list does not hold: nothing selected.
    w.column->selectStockChanged(QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), {}, QStringLiteral("10001")));
    EXPECT_TRUE(w.selection().isEmpty());
    w.settle();
    EXPECT_TRUE(w.clicked.isEmpty());
}

TEST(CompactWatchlist, QuotesOfEveryMarketReachTheirRows)
{
    Watchlist w;
    w.stocks = {stock("00700.HK"), stock("AAPL", "20000"), stock("600519.SH", "30000")};
    w.column->reloadStocks();
    w.column->refreshAllStock();
    const auto last = std::find_if(w.sent.rbegin(), w.sent.rend(), [](const Sent& s) { return s.type == 10104; });
    ASSERT_NE(last, w.sent.rend());
    // One answer with a Hong Kong, a US and an A-share record, and one for a security the list
    // does not hold.
    HqRealTimeQueryDetailListResponse payload;
    const auto basic = [](HqBasicDetailVo* vo, const char* code, const char* price) {
        vo->set_securitycode(code);
        vo->set_lastprice(price);
    };
    auto* hk = payload.add_hqhkdetailvo();
    basic(hk->mutable_hqbasicdetailvo(), "00700.HK", "364.2");
    hk->set_isrealtime("1");
    basic(payload.add_hqusdetailvo()->mutable_hqbasicdetailvo(), "AAPL", "189.11");
    basic(payload.add_hqasharedetailvo()->mutable_hqbasicdetailvo(), "600519.SH", "1688.00");
    basic(payload.add_hqhkdetailvo()->mutable_hqbasicdetailvo(), "00005.HK", "64.6");
    w.model().pbRefreshDetailDataCallback(answer(last->id, &payload));
    QStringList prices;
    for (const auto& row : w.model().dataArrM())
        prices << row->stockModel()->lastPrice();
    // Hong Kong prices get their three decimals.
    EXPECT_EQ(prices, (QStringList{"364.200", "189.11", "1688.00"}));
    EXPECT_FALSE(w.model().dataCache().contains(u"00005.HK"_qs));
    // An answer to an older request changes nothing.
    basic(payload.mutable_hqusdetailvo(0)->mutable_hqbasicdetailvo(), "AAPL", "1.00");
    w.model().pbRefreshDetailDataCallback(answer(last->id + u"x"_qs, &payload));
    EXPECT_EQ(w.model().dataArrM().at(1)->stockModel()->lastPrice(), u"189.11");
}

TEST(CompactWatchlist, AUsersChoiceShowsTheSecurityThePagesOwnDoesNotComeBack)
{
    Watchlist w;
    w.stocks = {stock("00700.HK"), stock("00005.HK"), stock("AAPL", "20000")};
    w.column->reloadStocks();
    // The page selects its security: nothing is reported back.
    w.column->selectStockChanged(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), {}, QStringLiteral("10000")));
    w.settle();
    EXPECT_TRUE(w.clicked.isEmpty());
    // The user picks another row: reported once, after the selection settled.
    w.column->listVC()->tableGrid()->setSelectedRowIndexes({2});
    EXPECT_TRUE(w.clicked.isEmpty());
    w.settle();
    EXPECT_EQ(w.clicked, QStringList{"AAPL"});
    // The page then selects it in turn: still one report.
    w.column->selectStockChanged(QVStockItem::itemWithCode(QStringLiteral("AAPL"), {}, QStringLiteral("20000")));
    w.settle();
    EXPECT_EQ(w.clicked, QStringList{"AAPL"});
    // Enter opens the selected row again; the row menu's trade item asks for trading it.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.column->listVC(), &enter);
    EXPECT_EQ(w.clicked, (QStringList{"AAPL", "AAPL"}));
    w.column->listVC()->_handleTradeMenuItemAction();
    EXPECT_EQ(w.traded, QStringList{"AAPL"});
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
        auto* column = qobject_cast<QVCompactWatchlist*>(module->detailPage()->compactWatchlist());
        ASSERT_TRUE(column);
        EXPECT_EQ(column->pageCode(), u"00700.HK");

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
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->dialogHandler().isSlotVisible(QVDialogHandler::kTradePwdWC); }));
        EXPECT_EQ(w->dialogHandler().tradePwdWC()->tradeType(), 2);
        w->dialogHandler().tradePwdWC()->close();

        // The order ticket's unlock button opens the same window of the router (a window of its
        // own would not tell the router of the unlock: no new-device record, never closed).
        ASSERT_TRUE(QVTicketServices::current().unlockTrade);
        QVTicketServices::current().unlockTrade(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->dialogHandler().isSlotVisible(QVDialogHandler::kTradePwdWC); }));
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

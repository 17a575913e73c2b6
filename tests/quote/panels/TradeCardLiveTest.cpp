// A custom page against the local back end: a card built from the palette with ticket, chart,
// watchlist and positions; a watchlist row fills the ticket, an order from it rests at the
// server, the day K-line card zooms on its bars, a copied ticket is pasted, the page is saved
// as a template (request 120, tickets one style higher); requests within their budgets.
#include "core/env/QVNetEnvironConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "data/storage/StorageContext.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/envelope.pb.h"
#include "ui/panels/PanelServices.h"
#include "panels/QVAddTradeCardVC.h"
#include "panels/QVPanelModuleWC.h"
#include "panels/QVPanelVC.h"
#include "ui/panels/QVTradeTabView.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/quote/LiveQuoteFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "trade/accounts/QVAccountsListView.h"
#include "net/trade/QVTradeServices.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/workspace/TradePageRecord.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/ticket/QVFiveLevVC.h"
#include "trade/ticket/QVTicketServices.h"
#include "trade/workspace/QVTradeChartsVC.h"
#include "ui/controls/DealClipboard.h"
#include "watchlist/QVFasterOptionalVC.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gathers the response codes of the trade login. SetUp waits for the first code and requires the
// last to be 0, so a successful login is also reported through this callback, whatever its name
// suggests.
struct CardUnlocker : QObject, QVDealDataDelegate {
    QList<int> codes;
    void loginIsNotSuccess(const PBResponse& r, const QString&) override { codes.append(r.responsecode()); }
};

class TradeCardLive : public qvtest::TradeBackendFixture {
protected:
    // Clock handed to the ticket services in SetUp. It stands still unless a test adds to it, so
    // what the ticket reads as the time does not depend on how fast the test runs.
    qint64 clockMs = 100000;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qv::StorageContext context;
        const QString folder = m_dir.path();
        // The lambdas stay installed after SetUp returns, so the folder is captured by value; a
        // reference to the local would dangle.
        context.applicationSupportPath = [folder] { return folder; };
        context.memberNumber = [] { return QStringLiteral("60000001"); };
        qv::StorageContext::install(context);
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        // Loaded after the storage context and the account provider are in place, since these name
        // the folder and the member.
        QVUserDataDBManager::userDBManager().loadDatabase();
        UserModel::resetForTesting();
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        TradeBackendFixture::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so it has to be
        // asked for here before the sockets and the back end are used.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        // Half past ten on a Wednesday morning in Hong Kong, inside the trading session, whatever
        // the real time of the run.
        ASSERT_TRUE(pinMarketClock(QStringLiteral("2026-12-16T10:30:00+08:00")));
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        qv::TradeServices::current().hostUrl = [] {
            return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
        };
        UserModel& u = UserModel::currentUser();
        u.setSid(sessionId());
        u.setStatus(QStringLiteral("6"));
        u.setUsStockStatus(QStringLiteral("2"));
        u.marketPermission().hkPermission = QStringLiteral("LV2");
        u.marketPermission().displayUSMarket = true;
        // With the confirmation off and the prompts below answered by fixed hooks, an order can go
        // through without anyone to click a dialog.
        QVPreferenceManager::setPreferenceValue(false, QStringLiteral("OrderConfirmation"));
        QVTicketServices::resetForTesting();
        // Taken by reference after the reset: hooks set on a copy, or before the reset, would be
        // lost.
        auto& s = QVTicketServices::current();
        s.hasLoginStockAccount = [] { return true; };
        s.clockMs = [this] { return clockMs; };
        s.marketOrderReminder = [](int, int) { return false; };
        s.ipoPlaceOrderTip = [](const QString&, const QString&, int) { return false; };
        s.choice = [](const QString&, const QString&, const QStringList&) { return 1000; };
        // Both objects are locals, so SetUp must stay in the wait below until the answer has come.
        // The delegate is declared first and so outlives the facade that was given its address.
        CardUnlocker unlocker;
        QVTradeDataRequest facade;
        facade.setDealDataDelegate(&unlocker);
        facade.loginTradePbRequest(QStringLiteral("60000001"), encryptedPassword(), QStringLiteral("K"),
                                   QStringLiteral("0"), QStringLiteral("device"));
        ASSERT_TRUE(waitFor([&] { return !unlocker.codes.isEmpty(); }));
        ASSERT_EQ(unlocker.codes.last(), 0);
        // The clipboard is shared by the whole process; text left by an earlier test could make a
        // failed copy look like a good one.
        qv::DealClipboard::clear();
    }
    void TearDown() override
    {
        // Built on the back end, so it goes before the base class takes that down.
        launch.reset();
        TradeBackendFixture::TearDown();
        // Runs the events still queued while the services and managers reset below are as the test
        // left them.
        QCoreApplication::processEvents();
        // The clock hook holds this fixture's address, so it must be gone before the fixture is
        // destroyed.
        QVTicketServices::resetForTesting();
        QVSocketSubscribeManager::resetForTesting();
        qv::PanelServices::resetForTesting();
        UserModel::resetForTesting();
        // Closed here because the temporary folder is removed later, when the fixture's members
        // are destroyed.
        QVUserDataDBManager::userDBManager().closeDataBase();
        QVPreferenceManager::setCurrentAccountProvider({});
    }
    // Counts what the server holds, not what the client believes it sent. An answer without an
    // order list counts as 0.
    int orderCount() { return int(backend.controlGet(QStringLiteral("/trade/orders")).value(u"orders").toArray().size()); }
    // Keeps the order of the server's list, on which the use of last() below relies. A request
    // without a numeric type reads as type 0.
    QJsonArray requestsOf(int type)
    {
        QJsonArray out;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            if (v[u"requestMsgType"].toInt() == type)
                out.append(v);
        return out;
    }
    QTemporaryDir m_dir;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
};

} // namespace

// One long scenario in which the steps build on one another: modules are addressed by their place
// on the page, 0 to 3 in order of creation, and the pasted ticket becomes 4.
TEST_F(TradeCardLive, ACardFromThePaletteTradesFromItsTicketAndIsSavedAsATemplate)
{
    QVPanelVC panel;
    panel.resize(1500, 900);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.tradeTabView()->addTabCardAction(false);
    QVAddTradeCardVC* card = panel.tradeVCArray().first();
    QVPanelModel blank;
    blank.setCustomPanelType(1000);
    blank.setPanelName(QStringLiteral("live"));
    card->panelAgentDoubleClick(card->agentVC(), blank);
    // The palette numbers are not the places on the page: 3 gives the ticket at place 0, 1 the
    // chart at 1, 0 the watchlist at 2 and 5 the positions at 3.
    for (int palette : {3, 1, 0, 5})
        card->createDesignationModuleView(palette);
    auto* ticket = qobject_cast<QVBuyAndSellTradeVC*>(card->moduleAt(0));
    auto* chart = qobject_cast<QVTradeChartsVC*>(card->moduleAt(1));
    auto* watchlist = qobject_cast<QVFasterOptionalVC*>(card->moduleAt(2));
    auto* positions = qobject_cast<QVAccountsListView*>(card->moduleAt(3));
    // A cast gives null for a missing module as well as for one of another class, so this checks
    // both before the pointers are used.
    ASSERT_TRUE(ticket && chart && watchlist && positions);
    EXPECT_EQ(qv::TradePageRecord::modules(0).size(), 4);

    // A watchlist row of a Hong Kong security fills the ticket, which loads its price.
    const QVDataCenter::StockPtr hk = QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("00005.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(hk);
    ASSERT_TRUE(watchlist->fastHandleSelectRow);
    // Calls the list's own callback, as a row selection would, so the wiring made by the card is
    // tested too.
    watchlist->fastHandleSelectRow(watchlist, QVStockItem::itemWithItem(*hk));
    ASSERT_TRUE(waitFor([&] { return !ticket->lastPrice().isEmpty() && !ticket->priceTextBox()->stringValue().isEmpty(); }));
    ASSERT_TRUE(ticket->stockItem());
    EXPECT_EQ(ticket->stockItem()->securityCode(), QStringLiteral("00005.HK"));
    EXPECT_EQ(chart->stockItem()->securityCode(), QStringLiteral("00005.HK")) << "the topmost chart follows";
    EXPECT_EQ(qv::TradePageRecord::modules(0).size(), 4) << "the card's own ticket took the fill";

    // An order from the card's ticket rests at the server.
    const int before = orderCount();
    // One step of the security, or 100 while no step is known: a step of 400 enters "400", a step
    // of 0 enters "100".
    ticket->numberTextBox()->setStringValue(QString::number(ticket->tempStep() > 0 ? ticket->tempStep() : 100));
    clockMs += 1000;
    ticket->buyOrSellAction(0);
    ASSERT_TRUE(waitFor([&] { return orderCount() == before + 1; }));

    // The chart card in the day K-line zooms on its bars with the arrow keys.
    card->selectDragView(card->frames().at(1));
    card->keyboardEventsAction(13);
    ASSERT_EQ(chart->selectIndex(), 1);
    EXPECT_EQ(qv::TradePageRecord::modules(0).at(1).toObject().value("selectStyle").toInt(), 1);
    KLineTimeChartFactory* day = chart->dayView();
    ASSERT_TRUE(day);
    const double level = day->klineLvl();
    // The key is sent again at every poll, since a press may change nothing until the bars have
    // loaded. A change of level in either direction passes.
    EXPECT_TRUE(waitFor([&] {
        card->keyboardEventsAction(0xF700);
        return day->klineLvl() != level;
    })) << "no zoom on the day K-line";

    // The ticket copied and pasted: a second ticket, centred.
    card->selectDragView(card->frames().at(0));
    ASSERT_TRUE(panel.handleKey('c', nullptr));
    // The clipboard carries the class name alone, and the paste builds a new module from it.
    EXPECT_EQ(qv::DealClipboard::string(), QStringLiteral("QVBuyAndSellTradeVC"));
    ASSERT_TRUE(panel.handleKey('v', nullptr));
    ASSERT_EQ(qv::TradePageRecord::modules(0).size(), 5);
    EXPECT_EQ(qv::TradePageRecord::modules(0).at(4).toObject().value("moduleId").toInt(), 3);
    EXPECT_TRUE(qobject_cast<QVBuyAndSellTradeVC*>(card->moduleAt(4)));

    // Saved as a template: request 120 carries the page with the tickets one style higher.
    const int ticketStyle = qv::TradePageRecord::modules(0).at(0).toObject().value("selectStyle").toInt();
    card->saveCurrentView(QStringLiteral("live"));
    ASSERT_TRUE(card->saveWindow());
    ASSERT_TRUE(card->saveWindow()->isVisible());
    card->saveWindow()->saveBtn()->click();
    ASSERT_TRUE(waitFor([&] { return !requestsOf(120).isEmpty(); }));
    const QJsonObject payload = requestsOf(120).last().toObject().value(u"payload").toObject();
    EXPECT_EQ(payload.value(u"panelId").toString(), QStringLiteral("live"));
    EXPECT_FALSE(payload.value(u"imageBase64").toString().isEmpty());
    // The page travels as JSON text inside the JSON payload, so it is parsed a second time.
    const QJsonObject page = QJsonDocument::fromJson(payload.value(u"panelData").toString().toUtf8()).object();
    const QJsonArray sent = page.value(u"Module").toArray();
    ASSERT_EQ(sent.size(), 5);
    EXPECT_EQ(sent.at(0).toObject().value(u"selectStyle").toInt(), ticketStyle + 1);
    EXPECT_EQ(qv::TradePageRecord::modules(0).at(0).toObject().value("selectStyle").toInt(), ticketStyle)
        << "the local page keeps its styles";

    // The 3-second refresh reaches the modules; requests in their budgets, all answered.
    card->refreshPublicTradeData(std::nullopt);
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        // Lets the repaints queued by the skin switch run before the picture is taken.
        QCoreApplication::processEvents();
        const QImage shot = qvtest::saveShot(*card, QStringLiteral("live-trade-card-%1.png").arg(skin));
        // The picture is in the card's coordinates, so the box's position is mapped to the card.
        const QRect price(ticket->priceTextBox()->mapTo(card, QPoint(0, 0)), ticket->priceTextBox()->size());
        EXPECT_TRUE(qvtest::hasColor(shot, price, qv::skinColor("kTheme_t_main"), 40)) << "skin " << skin;
        // The ticket's buy side in its colour (nothing drawn in an unset colour).
        const QRect buy(ticket->mapTo(card, QPoint(10, 40)), QSize(ticket->width() - 20, 30));
        EXPECT_TRUE(qvtest::hasColor(shot, buy, qv::skinColor("kTheme_Deal_buyBg"), 30)) << "skin " << skin;
    }
    // The skin manager is shared by the process, so the white skin is put back for later tests.
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

// A workspace ticket restored at start-up is built before the quote-push connection is ready: its
// subscriptions, asked then, go nowhere. Once the connection is ready it holds its topics at the
// server as a fresh ticket does, and the market's trades reach its price and its book.
TEST_F(TradeCardLive, ATicketRestoredBeforeThePushConnectionIsReadyFollowsTheMarketOnceItIs)
{
    // Stored before the card is built, because the card restores its modules in its constructor.
    // The adjacent literals join into one JSON text with a single ticket, moduleId 3.
    ASSERT_TRUE(QVUserDataDBManager::userDBManager().insertCustomDataForType(
        QStringLiteral("1"), QStringLiteral("QVCustomPanelKey"),
        R"({"selectIndex":0,"dataArray":[{"Pannel":"P","customPanelType":1000,"transferShow":"0","Module":[)"
        R"({"moduleId":3,"x":20,"y":20,"width":430,"height":310,"selectStyle":1,"code":"00005.HK"}]}]})"));
    // The security master knows the stored code.
    auto hsbc = std::make_shared<QVStockModel>();
    hsbc->initWithCode(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    QVDataCenter::shareInstance().setStock(hsbc, hsbc->securityCode());
    // SetUp waited for the push connection to be ready, so it has to be cut before the card is
    // built. The wrapper stops the test if the helper fails fatally.
    ASSERT_NO_FATAL_FAILURE(cutPushConnection());
    QVAddTradeCardVC card(0);
    card.resize(1000, 700);
    card.show();
    auto* ticket = qobject_cast<QVBuyAndSellTradeVC*>(card.moduleAt(0));
    ASSERT_TRUE(ticket);
    ASSERT_TRUE(ticket->stockItem()) << "the stored security";
    EXPECT_EQ(ticket->stockItem()->securityCode(), QStringLiteral("00005.HK"));
    ASSERT_TRUE(waitFor([&] { return !ticket->lastPrice().isEmpty(); })) << "the quote connection answers";
    ASSERT_EQ(ticket->showType(), 1) << "the ticket with its book";
    // Confirms the starting point: the ticket has its price, yet the server holds no subscription
    // of topic 11 that could make the later check pass by itself.
    EXPECT_TRUE(qvtest::subscribedCodes(backend, "11").isEmpty());

    ASSERT_NO_FATAL_FAILURE(reconnectPushAsTheShellDoes());
    for (const char* topic : {"11", "17"})
        EXPECT_TRUE(waitFor([&] { return qvtest::subscribedCodes(backend, topic).contains(u"00005.HK"); }))
            << "topic " << topic << " not held at the server";
    // Trades at a price of their own: the ticket's last price and its book's header follow.
    QVFiveLevVC* book = ticket->fiveLevVC();
    // Reads the figure at the start of whichever label the book is showing: "62.40 +1.20" gives
    // 62.4. Text that does not begin with a digit or a point gives 0, which matches no traded
    // price.
    const auto bookFigure = [book] {
        const QString text = (book->stripShown() ? book->changeLabel() : book->priceLabel())->text();
        qsizetype end = 0;
        while (end < text.size() && (text.at(end).isDigit() || text.at(end) == u'.'))
            ++end;
        return text.left(end).toDouble();
    };
    const double last = ticket->lastPrice().toDouble();
    // Four per cent up, rounded to a multiple of 0.05: 61.30 gives 63.752 and then 63.75.
    const double traded = std::round(last * 1.04 / 0.05) * 0.05;
    // At a low price the rounding can swallow the rise (0.50 gives 0.52, then 0.50 again), and the
    // wait below would then prove nothing.
    ASSERT_GT(traded, last);
    // The trade is repeated at every poll, so one missed or overtaken by another price does not
    // fail the test. Ticket and book must both show it in the same poll, within a tolerance for
    // the floating-point rounding.
    EXPECT_TRUE(waitFor([&] {
        backend.control(QStringLiteral("/market/trade"),
                        {{QStringLiteral("code"), QStringLiteral("00005.HK")}, {QStringLiteral("price"), traded}});
        return std::abs(ticket->lastPrice().toDouble() - traded) < 1e-6
               && std::abs(bookFigure() - traded) < 1e-6;
    })) << "ticket " << ticket->lastPrice().toStdString() << ", book " << bookFigure();
}

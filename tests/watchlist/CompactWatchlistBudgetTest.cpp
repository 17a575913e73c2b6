// Two compact watchlists against the local back end, as the terminal holds them after a start
// with a panel card: the stock page's left column and a card's list, both in the chart style,
// both refreshed by their hosts every 3 seconds. Each row's minute chart is asked for within the
// request budget per security, and every request is answered.
#include "tests/support/TestEnvironment.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSockets.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/watchlist/WatchlistUiSupport.h"
#include "tests/watchlist/model/WatchlistFeedTestSupport.h"
#include "watchlist/QVFasterOptionalCells.h"
#include "watchlist/QVFasterOptionalVC.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CompactWatchlistBudget : public ::testing::Test {
protected:
    qvtest::BackendProcess backend;
    QVSocketManager* sockets = nullptr;
    QVOptionalStocksManager* manager = nullptr;
    QObject watcher;
    int groupQueries = 0;

    static bool waitFor(const std::function<bool()>& done, int ms = 20000)
    {
        return QTest::qWaitFor(done, qvtest::deadlineMs(ms));
    }

    void SetUp() override
    {
        // A Hong Kong trading morning, whatever the time of day the test runs at.
        // Members' watchlists seeded with a stock the market has delisted since.
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00"),
                                   QStringLiteral("--seed-delisted-watchlist-stock")}))
            << backend.reason().toStdString();
        const QString sid = QStringLiteral("sid-watch-budget"), member = QStringLiteral("80000011");
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), sid}, {QStringLiteral("memberId"), member}});
        // The member stores' session: a member holding nothing, so the positions group stays empty.
        ASSERT_TRUE(backend.openMemberSession(sid, QStringLiteral("80000005")));
        sockets = &qvtest::pointSocketsAt(backend, sid);
        QVOptUIWindowHost::install();
        manager = &watchlisttest::startSession(member);
        watchlisttest::setAShareRight(true);
        // Hong Kong rows carry their charts only with Level 2 quotes.
        watchlisttest::setHkLevel("LV2");
        manager->uiComponets().setNeedSmartSort(false);
        manager->uiComponets().setSmartShowGroup(false);
        manager->uiComponets().setCurrentStyle(0);
        QVSocketNotifyCenter::defaultCenter().addObserver(&watcher, [this](const QVNotification&) { ++groupQueries; },
                                                          QVOptionalStocksManager::kQuerySuccess);
        sockets->buildSocketConnect();
        ASSERT_TRUE(waitFor([&] { return sockets->ptInited() && sockets->hqInited() && sockets->hqPushInited(); }));
        ASSERT_TRUE(waitFor([&] { return groupQueries >= 1; }));
    }
    void TearDown() override
    {
        if (sockets)
            sockets->cutOffSocket();
        if (backend.isRunning())
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
    }

    static bool chartsShown(QVFasterOptionalVC& module, const QStringList& codes)
    {
        for (const QString& code : codes) {
            QVOptionChartView* v = module.listVc()->thumbnailDict().value(code);
            if (!v || !v->isVisible())
                return false;
        }
        return true;
    }
};

} // namespace

TEST_F(CompactWatchlistBudget, ACardAndTheStockPagesColumnAskEachRowsMinutesWithinTheBudget)
{
    const QStringList codes{QStringLiteral("00700.HK"), QStringLiteral("AAPL")};
    QWidget window;
    window.resize(700, 700);
    auto* page = QVFasterOptionalVC::fasterOptionalVcWithSource(0, manager->uiComponets().fastOptSaveGroupId, &window);
    page->setGeometry(0, 0, 314, 700);
    auto* card = QVFasterOptionalVC::fasterOptionalVcWithSource(2, QString(), &window);
    card->setIdentifier(QStringLiteral("0"));
    card->setGeometry(340, 0, 340, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The hosts' first calls, then their 3-second refresh.
    QElapsedTimer sinceBuilt;
    sinceBuilt.start();
    page->selectStockChanged(QVStockItem::itemWithCode(codes.first(), {}, QStringLiteral("10000")));
    page->refreshAllStock();
    card->refreshAllStock();
    QTimer hosts;
    QObject::connect(&hosts, &QTimer::timeout, &window, [&] {
        page->refreshAllStock();
        card->refreshAllStock();
    });
    hosts.start(3000);
    ASSERT_TRUE(waitFor([&] { return chartsShown(*page, codes) && chartsShown(*card, codes); }, 30000))
        << "the rows' charts did not appear";

    // The back end counts the last 10 s: first the lists' building, then ten seconds of the lists
    // as the user sees them.
    const auto check = [&](const char* phase) {
        for (const QString& code : codes) {
            const int inWindow = qvtest::requestsInWindow(backend, 123, code);
            EXPECT_LE(inWindow, 6) << phase << ": request 123 for " << code.toStdString() << " " << inWindow
                                   << " times in 10 s";
        }
    };
    (void)QTest::qWaitFor([&] { return sinceBuilt.elapsed() >= 9500; }, qvtest::deadlineMs(11000));
    check("building");
    for (const QString& code : codes)
        EXPECT_GE(qvtest::requestsSinceStart(backend, 123, code), 1) << code.toStdString();
    (void)QTest::qWaitFor([&] { return sinceBuilt.elapsed() >= 20000; }, qvtest::deadlineMs(11000));
    check("steady");
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

// The seeded watchlist holds a security the market no longer lists. Its row in the stock page's
// column is asked for its minutes when its chart first shows; the server refuses (it knows no
// such security) and the quotes mark the row invalid. The hosts' ticks after that, visible-row
// and full refreshes alike, ask nothing more for it, while a listed row's chart stays live.
TEST_F(CompactWatchlistBudget, ARowTheMarketDoesNotListIsAskedForItsMinutesOnce)
{
    const QString gone = QStringLiteral("WNDRQ");
    QWidget window;
    window.resize(400, 700);
    auto* page = QVFasterOptionalVC::fasterOptionalVcWithSource(0, manager->uiComponets().fastOptSaveGroupId, &window);
    page->setGeometry(0, 0, 314, 700);
    QDateTime now = QDateTime::currentDateTime();
    page->listVc()->setClock([&now] { return now; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    page->selectStockChanged(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), {}, QStringLiteral("10000")));
    page->refreshAllStock();

    const auto group = page->listVc()->currentGroup();
    ASSERT_TRUE(group);
    const auto stock = group->getStockitemWithSecuretyCode(gone);
    ASSERT_TRUE(stock) << "the shown group holds the delisted security";
    ASSERT_TRUE(waitFor([&] { return stock->isValid() == u"0"; })) << "the quotes mark it invalid";
    ASSERT_TRUE(waitFor([&] { return chartsShown(*page, {gone, QStringLiteral("00700.HK")}); })) << "its chart shows";
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 123, gone) >= 1; }))
        << "its chart asks for its minutes as it first shows";
    const int asked = qvtest::requestsSinceStart(backend, 123, gone);

    // Seven ticks of 3 s: visible-row refreshes at 6, 9, 18 and 21 s, a full one at 12 s.
    int quoteRequests = qvtest::requestsSinceStart(backend, 66);
    for (int tick = 1; tick <= 7; ++tick) {
        now = now.addSecs(3);
        page->refreshAllStock();
        if (tick != 1 && tick != 5) {
            // A refresh asks the quotes of the row without a price whatever the hour.
            ++quoteRequests;
            ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 66) >= quoteRequests; }))
                << "tick " << tick;
        }
    }
    // A manual refresh asks the quotes after everything the ticks sent, on the same connection.
    page->BMPManualRefreshData();
    ++quoteRequests;
    ASSERT_TRUE(waitFor([&] { return qvtest::requestsSinceStart(backend, 66) >= quoteRequests; }));
    EXPECT_EQ(qvtest::requestsSinceStart(backend, 123, gone), asked)
        << "the delisted row's chart asked again on the hosts' ticks";
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

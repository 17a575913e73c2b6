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
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00")}))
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

// The Hong Kong industry board list of the market module against the local back end, with the
// satellite panel open beside it, on a trading morning and with the main window's three-second
// tick: over ten seconds of the list as the user sees it, each request type the list and the
// panel send comes at its own refresh's rate (the visible rows' quotes and warning signs every
// 3 s, the whole sorted list every 12 s, the panel's quotes and the board's two chart cards on
// the tick), nothing twice for one refresh, and every request is answered.
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "market/home/QVMarketVC.h"
#include "quote/satellite/QVMarketSatelliteInfoView.h"
#include "data/clock/QVTimestamper.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/PinnedServerClock.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "ui/marketlist/QVBaseMarketListVC.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class BoardListRatesLive : public qvtest::TradeBackendFixture {
protected:
    QStringList backendArguments() const override
    {
        return {QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00")};
    }
    void SetUp() override
    {
        TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
        savedMember = UserModel::currentUser().memberId();
        UserModel::currentUser().setMemberId(memberId());
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        // The terminal's clock on the market's morning, and today's trading-day flags asked as the
        // shell asks them once its connections are up: the lists refresh while Hong Kong trades.
        terminalClock = std::make_unique<qvtest::PinnedServerClock>(
            QDateTime::fromString(QStringLiteral("2026-12-16T10:30:00+08:00"), Qt::ISODate));
        QVTimestamper& clock = QVTimestamper::shareTimestamper();
        // Its seconds tick as the terminal's do (the charts' requests go on every third one).
        clock.setAutomaticTimer(true);
        clock.queryTodayIsTradingDay();
        ASSERT_TRUE(waitFor([&] { return clock.hasTradingDayFlags(); }));
        ASSERT_TRUE(clock.isHKTradingDay());
    }
    void TearDown() override
    {
        root.reset();
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        terminalClock.reset();
        UserModel::currentUser().setMemberId(savedMember);
        launch.reset();
        TradeBackendFixture::TearDown();
    }

    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<QVMarketVC> root;
    std::unique_ptr<qvtest::PinnedServerClock> terminalClock;
    QString savedMember;
};

} // namespace

TEST_F(BoardListRatesLive, TheIndustryBoardListAndItsPanelAskAtTheirRefreshesRates)
{
    root = std::make_unique<QVMarketVC>();
    root->resize(1400, 800);
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    root->selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1010"), QVariant());
    // The main window's three-second tick.
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, root.get(), [this] { root->refreshStock(); });
    tick.start(3000);
    ASSERT_TRUE(root->rightViewShown());
    ASSERT_TRUE(waitFor(
        [&] {
            QVBaseMarketListVC* list = root->currentList();
            return list && list->stockListType() == 1010 && !list->listModel().selectStocksM().isEmpty()
                && root->rightViewStock().securityCode().startsWith(u"BK");
        },
        30000))
        << "the board list with a board in the satellite panel";
    const QString board = root->rightViewStock().securityCode();

    // Ten seconds of the list after its building, then the back end's count of its last 10 s.
    QElapsedTimer steady;
    steady.start();
    (void)QTest::qWaitFor([&] { return steady.elapsed() >= 10500; }, qvtest::deadlineMs(12000));
    const QJsonObject rates = backend.controlGet(QStringLiteral("/socket/rates"));
    const struct {
        const char* what;
        int type;
        QString code;
        int most;
    } cases[] = {
        {"the visible rows' quotes, every 3 s and after each list", 10104, {}, 5},
        {"the sorted list, every 12 s", 10103, {}, 2},
        {"the visible rows' warning signs, every 3 s and after each list", 107, {}, 5},
        {"the panel's quote of the board, on the tick", 66, board, 4},
        {"the board's minute chart card, on the tick", 123, board, 4},
        {"the board's day chart card, on the tick", 125, board, 4},
        {"the panel's trading status", 45, {}, 4},
        {"the panel's simple quotes", 74, {}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int n = qvtest::requestsInWindow(backend, c.type, c.code);
        EXPECT_LE(n, c.most) << "request " << c.type << " " << c.code.toStdString() << ": " << n << " in 10 s\n"
                             << QJsonDocument(rates).toJson(QJsonDocument::Compact).toStdString();
    }
    // The refreshes still run: the rows' quotes and the board's charts were asked in the window.
    EXPECT_GE(qvtest::requestsInWindow(backend, 10104), 1);
    EXPECT_GE(qvtest::requestsInWindow(backend, 123, board), 1);
}

// The status bar of a logged-in member against the local back end: live market states, an
// entitlement changed on the server reaching a listening screen, a dropped quote connection
// shown in the icon and the connection-state window, and the requests within their budgets.
#include "app/QVMainWindowCtr.h"
#include "core/base/QVNotificationCenter.h"
#include "data/session/UserModel.h"
#include "proto/envelope.pb.h"
#include "tests/app/ProgramLoginFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "ui/statusbar/QVStatusBarView.h"
#include "ui/statusbar/QVMarqueeView.h"

#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StatusBarLogin : public applogintest::ProgramLoginFixture {
protected:
    void SetUp() override
    {
        ProgramLoginFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(submitLogin(QStringLiteral("13800000001"), QStringLiteral("Demo1234")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window() && window()->loginSuccessSteps().size() == 7; }, qvtest::deadlineMs(30000)));
        bar = window()->qvStatusBar();
        ASSERT_TRUE(bar);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                bar->serverNetworkLinks();
                return bar->tipText() == u"已连接";
            },
            qvtest::deadlineMs(20000)));
    }
    QVMainWindowCtr* window() const { return delegate->mainWindow(); }

    QVStatusBarView* bar = nullptr;
};

} // namespace

TEST_F(StatusBarLogin, MarketStatesAndAnEntitlementChangedOnTheServerReachTheScreens)
{
    // The states come from the back end's market; every label reads a state text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->codeHK() != u"----" && bar->codeUS() != u"----"; }, qvtest::deadlineMs(15000)));
    EXPECT_FALSE(bar->hkLabel()->text().isEmpty());
    EXPECT_FALSE(bar->usLabel()->text().isEmpty());
    EXPECT_TRUE(bar->shLabel()->isVisible()) << "the member has the A-share entitlement";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->khsArray().isEmpty() && !bar->khsArray().first()->lastPrice().isEmpty(); },
                                qvtest::deadlineMs(15000)))
        << "the marquee's quotes arrive";
    ASSERT_TRUE(QTest::qWaitFor([&] { return UserModel::currentUser().marketPermission().SGPFuturesPermission; }, qvtest::deadlineMs(15000)));
    bar->marqueeView()->reloadDataWithStocks(bar->marqueeArr());
    window()->grab().save(qvtest::shotPath(QStringLiteral("StatusBarLogin-main.png")));
    bar->grab().save(qvtest::shotPath(QStringLiteral("StatusBarLogin-bar.png")));

    // A screen listens; the server withdraws Singapore futures.
    QList<int> masks;
    QObject screen;
    QVNotificationCenter::defaultCenter().addObserver(&screen, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [&](const QVNotification& n) {
                                                          masks << n.userInfo.value(QStringLiteral("object")).toInt();
                                                      });
    QJsonObject real{{"ASharePermission", true},         {"newHKPermission", "LV2"},
                     {"USPermission", "ALLUS"},          {"GlobalFuturesPermission", true},
                     {"HKFuturesPermission", true},      {"SGPFuturesPermission", false},
                     {"OptionPermission", true},         {"depthOrderBookPermission", "ARCA,NSDQ"},
                     {"usCodeIndicesPermission", "1"},   {"usNightPermission", "1"}};
    backend.control(QStringLiteral("/entitlement/member"),
                    {{QStringLiteral("memberId"), QStringLiteral("80000001")},
                     {QStringLiteral("changes"), QJsonObject{{QStringLiteral("real"), real}}}});
    // One refresh of the main timer carries it.
    window()->threeSecondRefresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !masks.isEmpty(); }, qvtest::deadlineMs(10000)));
    EXPECT_TRUE(masks.last() & QVMarketPermission::SGPFutures);
    EXPECT_FALSE(UserModel::currentUser().marketPermission().SGPFuturesPermission);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

TEST_F(StatusBarLogin, ADroppedQuoteConnectionShowsItsTextAndTheStateWindow)
{
    QSignalSpy tips(bar, &QVStatusBarView::linkTipChanged);
    backend.control(QStringLiteral("/socket/drop"), {{QStringLiteral("channel"), 1}});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QList<QVariant>& t : std::as_const(tips))
                if (t.value(0).toString() == u"行情断开")
                    return true;
            return false;
        },
        qvtest::deadlineMs(15000)));
    EXPECT_GE(bar->stateWinOpenCount(), 1) << "the connection-state window opened";
    // The connection comes back by itself: the icon says so and the window closes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->tipText() == u"已连接"; }, qvtest::deadlineMs(30000)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->hasIpStateWc() || !bar->ipStateWc()->isVisible(); }, qvtest::deadlineMs(10000)));
    // The bar's own requests stay within their budgets across the reconnection (the calendars' 10039
    // after a reconnection are another component's and not judged here).
    QStringList own;
    for (const QString& fault : qvtest::requestBudgetFaults(backend))
        for (const char* type : {"request 45 ", "request 74 ", "request 84 ", "request 10077 ", "unanswered"})
            if (fault.startsWith(QLatin1String(type)) || fault.contains(QLatin1String("unanswered")))
                own << fault;
    own.removeDuplicates();
    EXPECT_EQ(own.join(u'\n').toStdString(), std::string());
}

// The status bar's requests against the local back end: request 45 answers the member's
// entitlements as the aggregation query gives them (so the two posters of the switch agree and a
// steady member hears nothing every 3 s), follows /entitlement/member, and request 10077 lists
// transfers in the member's holdings.
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/ui/statusbar/StatusBarTestSupport.h"

#include "core/common/CommonTools.h"
#include "data/entitlement/EntitlementServices.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/member_settings.pb.h"
#include "ui/statusbar/ClockView.h"
#include "ui/statusbar/QVDataWarehouseWC.h"

#include <QJsonObject>
#include <QLabel>

using namespace statusbartest;

namespace {

// One id serves three places: the fake session, the back end's entitlement session and the socket
// manager's session service. They must agree, because the back end ties this id to member
// 80000001.
constexpr char kStatusSid[] = "sid-statusbar";

// Runs the status bar against a local back end over real sockets. The back end is declared first
// among these members, so it is destroyed after the launch that was built on it; m only borrows
// the shared socket manager.
class StatusBarBackend : public StatusBarFixture {
protected:
    // The order matters: the back end must be running before the launch takes it and before its
    // ports are read, and the addresses and login services must be in place before the sockets
    // connect.
    void SetUp() override
    {
        StatusBarFixture::SetUp();
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs,
        // with m still null.
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        session = std::make_unique<httptest::FakeSession>(QString::fromLatin1(kStatusSid));
        qv::resetEntitlementServicesForTesting();
        backend.control(QStringLiteral("/entitlement/session"),
                        {{QStringLiteral("sid"), QString::fromLatin1(kStatusSid)}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
        m = &QVSocketManager::shareSocketManager();
        // Both are turned off before connecting, so that the tests decide when requests go out.
        m->setAutomaticTimer(false);
        m->setReachabilityMonitoring(false);
        m->services().hasLogin = [] { return true; };
        m->services().sessionId = [] { return QString::fromLatin1(kStatusSid); };
        m->setPtIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.platformPort()));
        m->setHqIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.quotePort()));
        m->setHqPushIpObj(QVIPItem::itemWithHost(QStringLiteral("127.0.0.1"), backend.pushPort()));
        m->buildSocketConnect();
        // Waits for the platform and quote connections only; the push connection is not part of
        // the condition.
        ASSERT_TRUE(httptest::waitFor([&] { return m->ptInited() && m->hqInited(); }));
    }
    void TearDown() override
    {
        // Takes things down in reverse: the bar goes while its sockets still exist, then the
        // sockets are cut, then the session and the launch are released. The base fixture comes
        // last, mirroring SetUp.
        bar.reset();
        if (m)
            m->cutOffSocket();
        qv::resetEntitlementServicesForTesting();
        session.reset();
        launch.reset();
        StatusBarFixture::TearDown();
    }
    // The bar on the real sockets, logged in.
    QVStatusBarView& liveBar()
    {
        // Only the login hook is replaced. The fixture owns the bar, so the returned reference
        // holds until TearDown or the next call of this method.
        QVStatusBarView::Hooks h;
        h.hasLogin = [] { return true; };
        bar = std::make_unique<QVStatusBarView>(nullptr, h);
        bar->resize(1280, QVStatusBarView::kHeight);
        return *bar;
    }

    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
    std::unique_ptr<httptest::FakeSession> session;
    QVSocketManager* m = nullptr;
};

} // namespace

TEST_F(StatusBarBackend, TradeStatusAgreesWithTheAggregationAndFollowsTheServer)
{
    // Each notification carries its change mask under "object". Collecting the masks in a list
    // shows both how many announcements came and what each one said.
    QObject listener;
    QList<int> masks;
    QVNotificationCenter::defaultCenter().addObserver(&listener, QVMarketPermission::kHqPermissionSwitchNotification,
                                                      [&](const QVNotification& n) {
                                                          masks << n.userInfo.value(QStringLiteral("object")).toInt();
                                                      });
    QVMarketPermission& p = UserModel::currentUser().marketPermission();
    // The first query fills the session's entitlements and announces them. That announcement is
    // awaited and then cleared, so any later mask must come from the bar's own request.
    p.aggregationQueryHqPermission();
    ASSERT_TRUE(httptest::waitFor([&] { return !masks.isEmpty(); }));
    masks.clear();

    QVStatusBarView& b = liveBar();
    // As long as a code reads "----" its market has no state yet, so this waits for all three
    // before looking at the labels.
    ASSERT_TRUE(httptest::waitFor([&] { return b.codeHK() != u"----" && b.codeSH() != u"----" && b.codeUS() != u"----"; }));
    for (QLabel* l : {b.hkLabel(), b.shLabel(), b.usLabel()})
        EXPECT_FALSE(l->text().isEmpty()) << "a state the chart helper names";
    b.refreshEvent();
    // Silence cannot be polled for, so the test gives a wrong announcement a fixed 300 ms to
    // arrive.
    QTest::qWait(300);
    EXPECT_TRUE(masks.isEmpty()) << "the trading-state answer agrees with the aggregation query";
    EXPECT_EQ(p.depthOrderBookPermission, u"ARCA,NSDQ");

    // The server withdraws US options and the overnight session; the next refresh announces both.
    const QJsonObject real{{"ASharePermission", true},       {"newHKPermission", "LV2"},
                           {"USPermission", "ALLUS"},        {"GlobalFuturesPermission", true},
                           {"HKFuturesPermission", true},    {"SGPFuturesPermission", true},
                           {"OptionPermission", false},      {"depthOrderBookPermission", "ARCA,NSDQ"},
                           {"usCodeIndicesPermission", "1"}, {"usNightPermission", "0"}};
    // Replaces the member's entitlements on the server alone; the session keeps its old flags
    // until the next refresh brings the answer.
    backend.control(QStringLiteral("/entitlement/member"),
                    {{QStringLiteral("memberId"), QStringLiteral("80000001")},
                     {QStringLiteral("changes"), QJsonObject{{QStringLiteral("real"), real}}}});
    b.refreshEvent();
    ASSERT_TRUE(httptest::waitFor([&] { return !masks.isEmpty(); }));
    // Bit 64 stands for US options and 256 for the overnight session. The list must hold the
    // single value 320: one announcement with both bits, not two announcements.
    EXPECT_EQ(masks, QList<int>{64 | 256});
    EXPECT_FALSE(p.usOptionPermission);
    EXPECT_FALSE(p.usNightPermission);
}

// The morning's auction minutes on the back end's clock, whatever the machine's hour: the Hong
// Kong pre-opening's order input, then its matching and its blocking (code 15), while the A-share
// market waits for, then holds, its call auction and the US day is over.
TEST_F(StatusBarBackend, EachMarketShowsItsStateThroughTheMorningAuctions)
{
    struct Moment {
        const char* at;
        QString hk, sh, us;
    };
    // The times are Hong Kong time: 09:10 at +08:00 is 20:10 of the previous evening in New York,
    // hence the closed US market in each row. The last two moments expect the same three texts.
    const Moment moments[] = {
        {"2026-12-16T09:10:00+08:00", QStringLiteral("竞价中"), QStringLiteral("等待开盘"), QStringLiteral("已收盘")},
        {"2026-12-16T09:21:00+08:00", QStringLiteral("竞价对盘"), QStringLiteral("竞价中"), QStringLiteral("已收盘")},
        {"2026-12-16T09:25:00+08:00", QStringLiteral("竞价对盘"), QStringLiteral("竞价中"), QStringLiteral("已收盘")},
    };
    QVStatusBarView& b = liveBar();
    // Inside the loop m is the moment and hides the fixture's socket manager pointer of the same
    // name.
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // A refused clock change stops the test here; otherwise the labels would be compared with
        // a time that was never set.
        ASSERT_TRUE(backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), QString::fromLatin1(m.at)}})
                        .value(u"ok")
                        .toBool());
        b.refreshEvent();
        // Reads the labels afresh on each poll and compares them as one tuple, so the three texts
        // must be right at the same moment.
        const auto shown = [&] {
            return std::tuple{b.hkLabel()->text(), b.shLabel()->text(), b.usLabel()->text()};
        };
        EXPECT_TRUE(httptest::waitFor([&] { return shown() == std::tuple{m.hk, m.sh, m.us}; }))
            << b.hkLabel()->text().toStdString() << " / " << b.shLabel()->text().toStdString() << " / "
            << b.usLabel()->text().toStdString() << " (codes " << b.codeHK().toStdString() << " / "
            << b.codeSH().toStdString() << " / " << b.codeUS().toStdString() << ")";
    }
}

TEST_F(StatusBarBackend, HoldingsTransferTipsOfTheMembersHoldings)
{
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 16, 9, 30, 0);
    // With the last check on 1 September, the request covers the days after it up to the 16
    // December set on the clock above.
    QVPreferenceManager::setPreferenceValue(QStringLiteral("2026-09-01"), ClockView::kCheckedDateKey);
    ClockView clock(nullptr, false);
    clock.reqDataWarehouse(QStringLiteral("2026-12-16 09:30:00"));
    // firStart() turning false marks the check as finished; only then are the stored date and the
    // tips window looked at.
    ASSERT_TRUE(httptest::waitFor([&] { return !clock.firStart(); }));
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(ClockView::kCheckedDateKey).toString(), u"2026-12-16");
    ASSERT_TRUE(clock.wareHouseWC()) << "a quarter of a held portfolio has transfers";
    const QList<QVTransferTip>& tips = clock.wareHouseWC()->dataArray();
    ASSERT_FALSE(tips.isEmpty());
    for (const QVTransferTip& t : tips) {
        // The dates are yyyy-MM-dd texts, which sort like the days they name. The stored day
        // itself is excluded and today is included.
        EXPECT_GT(t.tradeDate, u"2026-09-01");
        EXPECT_LE(t.tradeDate, u"2026-12-16");
        EXPECT_FALSE(t.shareName.isEmpty());
        EXPECT_EQ(t.holdType, u"1");
    }
    clock.wareHouseWC()->close();
}

// A last check stored ahead of the server's day (a clock set ahead, a restored profile): the day's
// check is asked once and recorded as of the server's day, not asked again every third second.
TEST_F(StatusBarBackend, ACheckStoredAheadOfTheServersDayIsAskedOnce)
{
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 16, 9, 30, 0);
    QVPreferenceManager::setPreferenceValue(QStringLiteral("2026-12-17"), ClockView::kCheckedDateKey);
    // This first request leaves before the hooks below are set, so it never enters the sent list
    // and has to be counted separately.
    ClockView clock(nullptr, false); // asks preference 35 at once
    ClockView::Hooks h;
    // Records each request and still passes it to the real socket, so the test can count questions
    // while the back end answers them.
    h.send = [&](quint32 type, const google::protobuf::Message& message, const QString& id) {
        sent.push_back({QVSocketManager::Pt, type, id, nullptr});
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, type, &message, id);
    };
    clock.setHooks(h);
    int answers = 0;
    QObject listener;
    for (quint32 type : {quint32(MemberPrefGetRequestMsgType), quint32(MemberHoldTransferTipsRequestMsgType)})
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &listener,
            [&](const QVNotification& n) {
                // Other objects may use the same message types, so an answer counts only if its
                // request id belongs to this clock; a missing response adds nothing.
                const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
                answers += r && CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), &clock);
            },
            QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, int(type)));
    // Every question answered, the constructor's too.
    const auto settled = [&] { return answers == int(sent.size()) + 1; };
    for (int tick = 0; tick <= 12; ++tick) { // 6 s of ticks: third seconds at 0, 3 and 6
        // Lets outstanding answers arrive before the next tick. Without this, a later third second
        // could come while the first answer was still on its way, and the count would depend on
        // timing.
        ASSERT_TRUE(httptest::waitFor(settled)) << "tick " << tick;
        clock.upDateWithTimer();
    }
    ASSERT_TRUE(httptest::waitFor(settled));
    // Ticks 0, 6 and 12 fall on third seconds, yet only one of them may ask for the transfers.
    EXPECT_EQ(count(MemberHoldTransferTipsRequestMsgType), 1);
    EXPECT_FALSE(clock.firStart());
    // The stored date moves back from the 17th to the 16th, so the next day's check is not taken
    // as already done.
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(ClockView::kCheckedDateKey).toString(), u"2026-12-16");
    EXPECT_FALSE(clock.wareHouseWC()) << "no day after the stored one up to today";
}

// The smart tracking card against the local back end, on a fast clock in Hong Kong trading
// hours: the all-market tab lists the Hong Kong market's events, the watchlist-group tab the
// events of the member's group "C1", the custom-stock tab those of 00700.HK, each through the
// history service, within the request budgets.
#include "analysis/tracking/QVSmarMaketTrackingVc.h"
#include "analysis/tracking/QVSmartMarketTrackingAllMarketVc.h"
#include "analysis/tracking/QVSmartMarketTrackingCustomVc.h"
#include "analysis/tracking/QVSmartMarketTrackingOptionalVc.h"
#include "data/entitlement/EntitlementServices.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "tests/analysis/tracking/TrackingTabFakes.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Runs the tracking card against a started back end process, with the history requests going over
// its HTTPS address. SetUp starts the back end, points the shared host entry at it and connects
// the sockets; TearDown checks what the back end recorded before putting the host entry back. The
// test mixes default services with a few fakes, provokes an event through the back end's control
// calls, then walks the card through its three tabs, waiting for each list to finish its request
// before reading rows.
class SmartTrackingCardLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        // The subscribe manager is shared by the tests of a process, so it is reset here and again
        // at the end; subscriptions of one test would otherwise reach the next.
        QVSocketSubscribeManager::resetForTesting();
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00"),
                                   QStringLiteral("--clock-speed"), QStringLiteral("10")}))
            << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        savedHost = qv::entitlementServices().smartTrackingHostUrl;
        const QString host = backend.httpsBaseUrl();
        // The lambda holds its own copy of the URL, because the local string is gone once SetUp
        // returns.
        qv::entitlementServices().smartTrackingHostUrl = [host] { return host; };
        connectSockets();
    }
    void TearDown() override
    {
        if (backend.isRunning()) {
            // These checks question the running back end, so they stand before the base class's
            // TearDown.
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        qv::entitlementServices().smartTrackingHostUrl = savedHost;
        membertest::BackendFixture::TearDown();
        QVSocketSubscribeManager::resetForTesting();
    }
    std::function<QString()> savedHost;
};

} // namespace

TEST_F(SmartTrackingCardLive, EachTabListsItsScope)
{
    trackingtest::FakeTracking fake;
    fake.groups = {trackingtest::group("C1", "1")};
    // Starts from the defaults so that the history requests stay real; just the stock and group
    // lookups come from the fake.
    QVTrackingTabServices services = QVTrackingTabServices::defaults();
    const QVTrackingTabServices fakes = fake.services();
    services.canReadLv2 = [] { return true; };
    services.displayUSMarket = [] { return true; };
    services.stock = fakes.stock;
    services.groups = fakes.groups;
    services.groupById = fakes.groupById;
    services.allGroup = [] { return nullptr; };
    std::vector<QVSmartMarketTrackingListVc*> lists;
    // The list model's services are replaced before the list is used. The lambda refers to the
    // local vector, which is declared before the card and so outlives it.
    services.prepareList = [&lists, stock = fakes.stock](QVSmartMarketTrackingListVc* list) {
        list->model().services().canReadLv2 = [] { return true; };
        // The security master of this test (the data centre is not loaded here).
        list->model().services().security = [stock](const QString& code) -> std::optional<QVTrackingSecurity> {
            const auto s = stock(code);
            if (!s)
                return std::nullopt;
            return QVTrackingSecurity{s->securityCode(), s->name(), s->marketType(), s->stockType()};
        };
        list->model().services().groupContains = [](const QString& id, const QString& c) {
            return id == u"C1" && c == u"00700.HK";
        };
        lists.push_back(list);
    };

    QVSmarMaketTrackingVc card(QVariantMap{{"tabIndex", "0"}, {"secIndex", "0"}, {"vGroupId", "C1"},
                                           {"code", "00700.HK"}});
    card.services() = services;
    card.resize(370, 440);
    card.viewDidLoad();
    card.show();

    QVSmartMarketTrackingListModel& market = card.allMarketVc()->listVc()->model();
    ASSERT_TRUE(membertest::waitFor([&] { return !market.isRequesting(); }));
    // A scripted jump of 00700.HK in one trade gives a one-trade rise event (3 % of the close
    // against a default of 2 %), which passes the default thresholds.
    auto jumps = [&] {
        // Counts the back end's events of change type 3 for this stock; the comparison adds 1 or
        // 0.
        int n = 0;
        for (const QJsonValue& e :
             backend.controlGet(QStringLiteral("/tracking/events?code=00700.HK")).value(u"events").toArray())
            n += e.toObject().value(u"changeType").toInt() == 3;
        return n;
    };
    const double last =
        backend.controlGet(QStringLiteral("/market/quote?code=00700.HK")).value(u"last").toDouble();
    // One step makes the whole move a single trade: from a last price of 400 it goes straight to
    // 412.
    const QJsonObject walked = backend.control(
        QStringLiteral("/market/walk"),
        {{QStringLiteral("code"), QStringLiteral("00700.HK")}, {QStringLiteral("price"), last * 1.03},
         {QStringLiteral("steps"), 1}});
    ASSERT_TRUE(walked.value(u"ok").toBool());
    // The event must exist in the back end before the card asks again, or the refresh could return
    // without it.
    ASSERT_TRUE(membertest::waitFor([&] { return jumps() > 0; }));
    // The list asks again when it has no rows (the card's refresh), or the push brought it.
    card.refreshData();
    ASSERT_TRUE(membertest::waitFor([&] { return !market.isRequesting() && !market.dataArr().isEmpty(); }))
        << "the Hong Kong market lists its events";
    for (const auto& row : market.dataArr())
        EXPECT_FALSE(row->transactionName.isEmpty());

    card.marketTabMenu()->selectTab(1);
    QVSmartMarketTrackingListModel& group = card.optionalMaketVc()->listVc()->model();
    EXPECT_EQ(card.optionalMaketVc()->currentGroupId(), u"C1");
    // The track type shows that the model has moved to the group scope; rows are not required
    // here.
    ASSERT_TRUE(membertest::waitFor([&] { return !group.isRequesting() && group.trackType() == 1; }));
    for (const auto& row : group.dataArr())
        EXPECT_TRUE(QStringList({"00700.HK", "AAPL", "600519.SH", "09988.HK"}).contains(row->securityCode))
            << row->securityCode.toStdString();

    card.marketTabMenu()->selectTab(2);
    QVSmartMarketTrackingListModel& one = card.customVc()->listVc()->model();
    // The pick comes from the dictionary's code, looked up through the fake stock service.
    ASSERT_TRUE(card.customVc()->searchSelectItem().has_value());
    ASSERT_TRUE(membertest::waitFor([&] { return !one.isRequesting() && !one.dataArr().isEmpty(); }))
        << "00700.HK has recent events";
    for (const auto& row : one.dataArr())
        EXPECT_EQ(row->securityCode, u"00700.HK");
    EXPECT_EQ(card.getSaveInfo().value("code"), QVariant("00700.HK"));
}

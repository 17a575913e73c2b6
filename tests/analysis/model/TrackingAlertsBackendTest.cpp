// The smart tracking feed and the member's stock alerts against the local back end, on a fast
// clock in Hong Kong trading hours: a scripted one-trade rise gives one event of that kind,
// pushed once on topic "4" to the subscribed market scope and listed by the
// history service; a price alert set through 104 fires push 15 once (frequency "once", which
// then switches it off and clears its mark) or once a trading day (frequency "daily"); 105, 112
// and 106 list, change and delete.
#include "analysis/model/tracking/QVSmartMarketTrackingListModel.h"

#include "core/common/CommonTools.h"
#include "data/entitlement/EntitlementServices.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/SocketAnswers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Moves prices in a running back end and checks which tracking events and stock alerts follow,
// both as pushes and in the lists asked for. The fixture starts the back end at this fixed time,
// points the history host at it and connects the sockets; its helpers read or move a price, or
// send one request and wait for its answer. A test listens first, then moves the price, waits for
// the expected push and settles briefly so that a surplus push would show. Expected counts are
// relative to, or add up over, what has already arrived.
const QString kTradingTime = QStringLiteral("2026-12-16T10:30:00+08:00");

class TrackingLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        QVSocketSubscribeManager::resetForTesting();
        // The clock runs tenfold, so a pause of 500 ms lasts five seconds of market time. From
        // 10:30 the morning session, which ends at noon, leaves about nine real minutes for a
        // test.
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), kTradingTime, QStringLiteral("--clock-speed"),
                                   QStringLiteral("10")}))
            << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        // The services object is shared by the whole process, so its host function is kept here
        // and put back in TearDown.
        savedHost = qv::entitlementServices().smartTrackingHostUrl;
        // The address is copied into the function, which then does not depend on the back end
        // object.
        const QString host = backend.httpsBaseUrl();
        qv::entitlementServices().smartTrackingHostUrl = [host] { return host; };
        connectSockets();
    }
    void TearDown() override
    {
        if (backend.isRunning()) {
            // A request type the back end has no answer for would be listed here, so the list must
            // be empty.
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        qv::entitlementServices().smartTrackingHostUrl = savedHost;
        membertest::BackendFixture::TearDown();
        QVSocketSubscribeManager::resetForTesting();
    }

    // The tracking subscriptions (topic "4") the back end has taken from the platform connection:
    // it logs a request as it handles it, on the loop that answers this question.
    int trackingSubscriptions()
    {
        // Each matching log entry adds 1. Callers compare the result with an earlier count, so
        // subscriptions made before do not matter.
        int n = 0;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            n += v[u"channel"].toInt() == 0 && v[u"requestMsgType"].toInt() == PushsubscribeRequestMsgType
                 && v[u"payload"][u"topicId"].toString() == u"4";
        return n;
    }

    double last(const QString& code)
    {
        return backend.controlGet(QStringLiteral("/market/quote?code=") + code).value(u"last").toDouble();
    }
    // The price is moved in the given number of steps. The assertion leaves only this helper, so
    // after a refused move the calling test still runs on.
    void walk(const QString& code, double price, int steps = 6)
    {
        const QJsonObject r = backend.control(QStringLiteral("/market/walk"),
                                              {{QStringLiteral("code"), code}, {QStringLiteral("price"), price},
                                               {QStringLiteral("steps"), steps}});
        ASSERT_TRUE(r.value(u"ok").toBool()) << QJsonDocument(r).toJson().toStdString();
    }

    // One platform request and the answer's payload.
    template <class Out>
    std::optional<Out> ask(int type, const google::protobuf::Message& message, int* code = nullptr)
    {
        // Lives only for this call, and the answer is written to a local variable, so the observer
        // is removed before returning, also after a timeout.
        QObject observer;
        QVPBResponsePtr answer;
        const QString id = CommonTools::generalRequestID(&observer);
        // The catcher is registered before the request is sent, so a quick answer is not missed.
        // Both get the same id, which ties the answer to this request.
        qvtest::catchAnswer(observer, QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, type), id, answer);
        QVSocketManager& m = QVSocketManager::shareSocketManager();
        m.getPbDataWithHost(m.socket(), 1, 1, quint32(type), &message, id);
        const bool got = membertest::waitFor([&] { return bool(answer); });
        QVSocketNotifyCenter::defaultCenter().removeObserver(&observer);
        // A caller that passes code can tell the cases apart: -1 means no answer came in time, any
        // other value is the back end's own response code.
        if (code)
            *code = got ? answer->responsecode() : -1;
        if (!got || answer->responsecode() != 0)
            return std::nullopt;
        return qv::QVAnyPacking::unpackAs<Out>(answer->payload());
    }
    // Returns the mark only when the answer holds exactly one entry. A failed request gives an
    // empty string, which equals neither "0" nor "1", so a check for either then fails.
    QString mark(const QString& code)
    {
        StockRemindSignGetRequest req;
        req.add_stockcode(code.toStdString());
        const auto a = ask<StockRemindSignMapResponse>(107, req);
        return a && a->stockremindsign_size() == 1 ? QString::fromStdString(a->stockremindsign(0).sign()) : QString();
    }
    // An empty code asks for the member's alerts on all securities. A request that fails gives an
    // empty list.
    QList<StockRemindVo> list(const QString& code)
    {
        StockRemindGetRequest req;
        req.set_stockcode(code.toStdString());
        QList<StockRemindVo> out;
        if (const auto a = ask<StockRemindListResponse>(105, req))
            for (const StockRemindVo& vo : a->data())
                out << vo;
        return out;
    }

    std::function<QString()> savedHost;
};

// Counts the alert pushes of one security.
struct AlertPushes : QObject {
    explicit AlertPushes(const QString& code)
    {
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this,
            [this, code](const QVNotification& n) {
                // Notifications without a payload, with another message type inside or for another
                // security are passed over; UnpackTo returns false when the type does not match.
                const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
                StockRemindNotify notify;
                if (any && any->UnpackTo(&notify) && QString::fromStdString(notify.stockcode()) == code)
                    got << notify;
            },
            QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, StockRemindNotifyMsgType));
    }
    // Grows over the whole test and is never cleared, so later checks expect the running total.
    QList<StockRemindNotify> got;
};

} // namespace

TEST_F(TrackingLive, ScriptedRiseIsPushedOnceAndListed)
{
    const QString code = QStringLiteral("00700.HK");
    QVSmarMaketTrackingSettings settings;
    // An empty setting leaves the default conditions in place, and the 2 % threshold used below is
    // one of them.
    settings.setupSettingData(QVariant());
    QVSmartMarketTrackingListModel feed;
    feed.services().canReadLv2 = [] { return true; };
    feed.setLocSettingConfigs(settings.locSettingConfigs());
    // Counted before the view appears, so that the wait below sees only subscriptions made from
    // here on.
    const int subscribedBefore = trackingSubscriptions();
    feed.viewWillAppear();
    feed.configListVcWithTrackType(0, {{qvtracking::kAllMarketIsCustomType, false}, {qvtracking::kMarketTypeKey, 0}}, false);
    ASSERT_TRUE(membertest::waitFor([&] { return !feed.isRequesting(); }));
    // The subscription reached the back end before the move.
    ASSERT_TRUE(membertest::waitFor([&] { return trackingSubscriptions() > subscribedBefore; }));

    // Picks the ids of this security's one-trade rises, so other events that the price move sets
    // off do not disturb the counts.
    auto jumps = [&](const QList<QVSmartTrackingPtr>& rows) {
        QStringList ids;
        for (const auto& r : rows)
            if (r->securityCode == code && r->changeType == 3)
                ids << r->transactionId;
        return ids;
    };
    // The same member's watchlist group "C1" (seeded with the code) as a second scope.
    QVSmartMarketTrackingListModel group;
    group.services().canReadLv2 = [] { return true; };
    group.services().groupContains = [code](const QString& id, const QString& c) { return id == u"C1" && c == code; };
    group.setLocSettingConfigs(settings.locSettingConfigs());
    // Counted afresh, as the first feed's subscription is already in the log and would end the
    // wait at once.
    const int groupBeforeSubscribing = trackingSubscriptions();
    group.viewWillAppear();
    group.configListVcWithTrackType(1, {{qvtracking::kGroupIdKey, QStringLiteral("C1")}}, false);
    ASSERT_TRUE(membertest::waitFor([&] { return !group.isRequesting(); }));
    ASSERT_TRUE(membertest::waitFor([&] { return trackingSubscriptions() > groupBeforeSubscribing; }));

    // Both lists have loaded by now and may already hold such events; the checks below look for
    // one more than these.
    const QStringList before = jumps(feed.dataArr());
    const QStringList groupBefore = jumps(group.dataArr());
    // A rise of 3 % of the close in one trade: a one-trade rise (the default threshold is 2 %).
    walk(code, last(code) * 1.03, 1);
    ASSERT_TRUE(membertest::waitFor([&] { return jumps(feed.dataArr()).size() > before.size(); }))
        << "no one-trade rise pushed; back end running: " << backend.isRunning();
    // Gives a second push of the same event time to arrive, so that the exact count below means
    // something.
    membertest::settle(500);
    const QStringList pushed = jumps(feed.dataArr());
    ASSERT_EQ(pushed.size(), before.size() + 1) << pushed.join(u',').toStdString();
    // New rows are put at the front, so the first id is the pushed event's. The other lists are
    // searched for the same id.
    const QString id = pushed.first();
    // The iterator points into the feed's own list, so the row is read before the next wait,
    // during which a push could change that list.
    const auto row = std::find_if(feed.dataArr().cbegin(), feed.dataArr().cend(),
                                  [&](const QVSmartTrackingPtr& r) { return r->transactionId == id; });
    ASSERT_NE(row, feed.dataArr().cend());
    EXPECT_EQ((*row)->sideType, 1);
    ASSERT_TRUE((*row)->conditonDict.has_value());
    EXPECT_GE((*row)->conditonDict->value(QStringLiteral("31")).toDouble(), 2);
    EXPECT_FALSE((*row)->date.isEmpty());

    ASSERT_TRUE(membertest::waitFor([&] { return jumps(group.dataArr()).size() > groupBefore.size(); }))
        << "the group scope got no push";
    // Both scopes must show the same id, as it is one event sent to two subscriptions and not two
    // events.
    EXPECT_TRUE(jumps(group.dataArr()).contains(id));
    EXPECT_EQ(jumps(group.dataArr()).size(), groupBefore.size() + 1);
    // Asks the history service this time, so the event has to be stored there and not only pushed.
    group.requestListData();
    ASSERT_TRUE(membertest::waitFor([&] { return !group.isRequesting(); }));
    EXPECT_TRUE(jumps(group.dataArr()).contains(id)) << "\"/stareChange/option/list\" lists the group's event";
    for (const auto& r : group.dataArr())
        EXPECT_TRUE(QStringList({"00700.HK", "AAPL", "600519.SH", "09988.HK"}).contains(r->securityCode));
    group.viewWillDisappear();

    // The history service lists it (newest first) for the market and for the security.
    feed.requestListData();
    ASSERT_TRUE(membertest::waitFor([&] { return !feed.isRequesting(); }));
    EXPECT_TRUE(jumps(feed.dataArr()).contains(id));
    QVSmartMarketTrackingListModel one;
    // The lookup is replaced by one that knows just this code, with no name.
    one.services().security = [code](const QString& c) -> std::optional<QVTrackingSecurity> {
        if (c == code)
            return QVTrackingSecurity{code, QString(), 0, 0};
        return std::nullopt;
    };
    one.setLocSettingConfigs(settings.locSettingConfigs());
    one.configListVcWithTrackType(2, {{qvtracking::kStockCodeKey, code}}, false);
    // Also waits for rows, since the loop over the securities below would pass on an empty list.
    ASSERT_TRUE(membertest::waitFor([&] { return !one.isRequesting() && !one.dataArr().isEmpty(); }));
    EXPECT_TRUE(jumps(one.dataArr()).contains(id));
    for (const auto& r : one.dataArr())
        EXPECT_EQ(r->securityCode, code);
    // Sub-code thresholds above the event's own values leave it out of the list.
    // (the one-trade rise: the third condition of the volume section, its threshold "31")
    auto& jump = settings.locSettingConfigs()[0]->sectionArray[2];
    // The condition is reached by position, so its code is checked before its threshold is
    // changed. The reference leads into the settings themselves, which are then handed to the
    // model again.
    ASSERT_EQ(jump->code, u"3");
    (*jump->subList)[0]->valueStr = QStringLiteral("50");
    one.setLocSettingConfigs(settings.locSettingConfigs());
    one.configListVcWithTrackType(2, {{qvtracking::kStockCodeKey, code}}, true);
    ASSERT_TRUE(membertest::waitFor([&] { return !one.isRequesting(); }));
    // The event rose by about 3 %, far below the new threshold of 50, so the same request must now
    // leave it out.
    EXPECT_FALSE(jumps(one.dataArr()).contains(id));
    feed.viewWillDisappear();
    one.viewWillDisappear();
}

TEST_F(TrackingLive, PriceAlertFiresOnceOrOnceADay)
{
    // The demo member has no alert on this security, so its mark starts at "0".
    const QString code = QStringLiteral("00005.HK");
    AlertPushes pushes(code);
    EXPECT_EQ(mark(code), "0");
    // All prices below are multiples of this one. With 100 the alert stands at 102.000, a walk to
    // 103 crosses it and a walk back to 100 gets below it again.
    const double now = last(code);
    // Bad values are refused.
    {
        StockRemindSetRequest bad;
        bad.set_stockcode(code.toStdString());
        auto* p = bad.add_reminds();
        p->set_remindtype(1);
        p->set_remindvalue("abc");
        int rc = 0;
        EXPECT_FALSE(ask<CommonBoolResponse>(104, bad, &rc));
        EXPECT_NE(rc, 0);
    }
    StockRemindSetRequest once;
    once.set_stockcode(code.toStdString());
    once.set_remindfreq(1);
    auto* p = once.add_reminds();
    p->set_remindtype(1);
    p->set_status(1);
    p->set_remindvalue(QString::number(now * 1.02, 'f', 3).toStdString());
    ASSERT_TRUE(ask<CommonBoolResponse>(104, once));
    EXPECT_EQ(mark(code), "1");
    ASSERT_EQ(list(code).size(), 1);

    walk(code, now * 1.03);
    ASSERT_TRUE(membertest::waitFor([&] { return !pushes.got.isEmpty(); })) << "no alert push";
    EXPECT_EQ(pushes.got.first().remindtype(), 1);
    EXPECT_EQ(pushes.got.first().senddate().size(), 8u);
    // The price has to fall below the alert's value and cross it once more; staying above would
    // not show that the alert is spent.
    walk(code, now);
    walk(code, now * 1.03);
    membertest::settle(600);
    EXPECT_EQ(pushes.got.size(), 1) << "an alert of frequency 1 fires once";
    EXPECT_EQ(mark(code), "0");
    // The alert that fired is still in the list but switched off, and its id is used for the
    // change and the deletion below.
    QList<StockRemindVo> alerts = list(code);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].status(), 0);

    // Switched on again as a daily alert (112): one push this trading day, however often the
    // price crosses.
    StockRemindModifyRequest change;
    auto* m = change.add_param();
    // The change names the alert by the id the back end gave it. Here the status is text, whereas
    // the set request takes it as a number.
    m->set_remindid(alerts[0].id());
    m->set_status("1");
    m->set_remindfreq(2);
    m->set_remindtype(1);
    m->set_remindvalue(QString::number(now * 1.02, 'f', 3).toStdString());
    // The price goes below the value before the alert is switched on, so the next push comes from
    // a new crossing and not from a price already above it.
    walk(code, now);
    ASSERT_TRUE(ask<CommonBoolResponse>(112, change));
    EXPECT_EQ(mark(code), "1");
    walk(code, now * 1.03);
    // The push of the first alert is still counted, so the daily alert's first push makes two.
    ASSERT_TRUE(membertest::waitFor([&] { return pushes.got.size() == 2; }));
    walk(code, now);
    walk(code, now * 1.03);
    membertest::settle(600);
    EXPECT_EQ(pushes.got.size(), 2) << "a daily alert fires once a trading day";
    // Unlike the alert of frequency 1, a daily one stays switched on after firing, so the mark
    // remains.
    EXPECT_EQ(mark(code), "1");
    ASSERT_EQ(list(code)[0].remindfreq(), 2);

    // Deleting clears the mark.
    StockRemindDelRequest del;
    // The id arrives as text and is sent as a number. An empty one becomes 0, because std::stoll
    // throws on empty text.
    del.add_remindids(alerts[0].id() == "" ? 0 : std::stoll(alerts[0].id()));
    ASSERT_TRUE(ask<CommonBoolResponse>(106, del));
    EXPECT_EQ(mark(code), "0");
    EXPECT_TRUE(list(code).isEmpty());
}

TEST_F(TrackingLive, TheDemoMemberStartsWithAlertsThatFire)
{
    AlertPushes pushes(QStringLiteral("00700.HK")); // before the first request, which seeds them
    backend.control(QStringLiteral("/entitlement/session"),
                    {{QStringLiteral("sid"), QStringLiteral("sid-member")}, {QStringLiteral("memberId"), QStringLiteral("80000001")}});
    const QList<StockRemindVo> all = list(QString());
    QStringList codes;
    for (const StockRemindVo& vo : all)
        codes << QString::fromStdString(vo.stockcode());
    // The lists are compared in order, so the alerts must also come back in this sequence.
    EXPECT_EQ(codes, QStringList({"00700.HK", "09988.HK", "AAPL", "600519.SH"}));
    for (const QString& code : std::as_const(codes))
        EXPECT_EQ(mark(code), "1") << code.toStdString();
    // The price alert of the first fires once the price passes its value.
    ASSERT_FALSE(all.isEmpty());
    // The alert is copied from the full list, so its value can be read while the price moves.
    const StockRemindVo price = all.first();
    ASSERT_EQ(price.remindtype(), 1);
    // The target is 1 % above the alert's own value, so it is passed wherever that value was set.
    walk(QStringLiteral("00700.HK"), QString::fromStdString(price.remindvalue()).toDouble() * 1.01);
    ASSERT_TRUE(membertest::waitFor([&] { return !pushes.got.isEmpty(); }));
    EXPECT_EQ(pushes.got.first().remindtype(), 1);
    EXPECT_FALSE(pushes.got.first().stockname().empty());
    EXPECT_NE(QString::fromStdString(pushes.got.first().content()).indexOf(QStringLiteral("00700.HK")), -1);
}

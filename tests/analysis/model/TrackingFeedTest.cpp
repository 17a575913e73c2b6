// The smart tracking feed on captured requests: scope changes and their requests and
// subscriptions, the condition parameters, history pages, live events with the scope, entitlement
// and threshold tests, the row cap, and the refresh triggers.
#include "analysis/model/tracking/QVSmartMarketTrackingListModel.h"

#include "proto/push.pb.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <QTimeZone>

#include <ctime>

#include <gtest/gtest.h>

using namespace qvtracking;

namespace {

struct Post {
    QString path;
    QJsonObject params;
    QVSmartMarketTrackingListModel::Success ok;
    QVSmartMarketTrackingListModel::Fail fail;
};
struct Sub {
    bool subscribe;
    QVariantMap params;
};

class Feed : public ::testing::Test {
protected:
    void SetUp() override
    {
        securities = {
            {"00700.HK", {"00700.HK", "N700", 0, 0}},  {"00005.HK", {"00005.HK", "N5", 0, 0}},
            {"HSI.HK", {"HSI.HK", "IDX", 0, 1}},       {"BK1001.HK", {"BK1001.HK", "IND", 0, 7}},
            {"BK2001.HK", {"BK2001.HK", "CON", 0, 8}}, {"12345.HK", {"12345.HK", "WRT", 0, 3}},
            {"600519.SH", {"600519.SH", "A1", 1, 0}},  {"AAPL", {"AAPL", "U1", 2, 0}},
        };
        auto& s = feed.services();
        s.post = [this](const QString& path, const QJsonObject& params, auto ok, auto fail) {
            posts.append({path, params, ok, fail});
        };
        s.subscription = [this](bool on, const QVariantMap& params, const QString&, const QObject*) {
            subs.append({on, params});
        };
        s.security = [this](const QString& code) -> std::optional<QVTrackingSecurity> {
            if (securities.contains(code))
                return securities.value(code);
            return std::nullopt;
        };
        s.groupContains = [this](const QString& g, const QString& code) { return g == "77" && groupCodes.contains(code); };
        s.groupSystemIndex = [](const QString& g) { return g == "1" ? QStringLiteral("1") : QStringLiteral(""); };
        s.canReadLv2 = [this] { return lv2; };
        s.displayUSMarket = [this] { return us; };
        s.shouldReload = [this](qint64, qint64, int openType) { return openType == reloadOn; };
        s.later = [this](int ms, std::function<void()> task) { delayed.append({ms, task}); };
        feed.viewHooks().reloadData = [this] { ++reloads; };
        feed.viewHooks().reloadVisible = [this] { ++visibleReloads; };
        feed.viewHooks().selectModel = [this](const QVSmartTrackingPtr& m) { selected = m; };
        settings.setupSettingData(QVariant());
        feed.setLocSettingConfigs(settings.locSettingConfigs());
    }

    static QVariantMap market(int m) { return {{kAllMarketIsCustomType, false}, {kMarketTypeKey, m}}; }

    // An answer of n events with ids from first down.
    static QJsonObject page(int n, int first, int changeType = 1)
    {
        QJsonArray data;
        for (int i = 0; i < n; ++i)
            data.append(QJsonObject{{"id", QString::number(first - i)},
                                    {"securityCode", "00700.HK"},
                                    {"changeName", "X"},
                                    {"changeType", changeType},
                                    {"sideType", "1"},
                                    {"createTime", 1766112345000.0},
                                    {"data1", "1"}});
        return {{"ro", QJsonObject{{"respCode", "0000"}, {"respMsg", "ok"}}}, {"data", data}};
    }
    void answer(const QJsonObject& a, int index = -1)
    {
        Post p = posts.at(index < 0 ? posts.size() - 1 : index);
        p.ok(a);
    }
    static StareNotify event(const char* code, int changeType, const char* id, const char* conds = "")
    {
        StareNotify n;
        n.set_securitycode(code);
        n.set_changetype(changeType);
        n.set_sidetype(2);
        n.set_changename("大笔卖出^x");
        n.set_data1("1.2万^y");
        n.set_data2("3.4%");
        n.set_occurtime(1766112345000);
        n.set_dataid(id);
        n.set_conds(conds);
        n.set_industrycodes("BK1001.HK^BK1002.HK");
        n.set_conceptcodes("BK2001.HK");
        n.set_indexcodes("HSI.HK");
        return n;
    }

    QVSmarMaketTrackingSettings settings;
    QVSmartMarketTrackingListModel feed;
    QHash<QString, QVTrackingSecurity> securities;
    QStringList groupCodes{"00700.HK"};
    QList<Post> posts;
    QList<Sub> subs;
    QList<QPair<int, std::function<void()>>> delayed;
    bool lv2 = true, us = true;
    int reloadOn = 3;
    int reloads = 0, visibleReloads = 0;
    QVSmartTrackingPtr selected;
};

} // namespace

TEST_F(Feed, ScopeChangesRequestAndResubscribe)
{
    feed.configListVcWithTrackType(0, market(0), false);
    ASSERT_EQ(posts.size(), 1);
    ASSERT_EQ(subs.size(), 1);
    EXPECT_TRUE(subs[0].subscribe);
    EXPECT_EQ(subs[0].params, (QVariantMap{{"stareType", "1"}, {"marketType", "HK"}}));
    EXPECT_TRUE(feed.hasSubscribe());
    // The same scope twice: nothing; with the settings flag: a first page, no resubscription.
    feed.configListVcWithTrackType(0, market(0), false);
    EXPECT_EQ(posts.size(), 1);
    feed.configListVcWithTrackType(0, market(0), true);
    EXPECT_EQ(posts.size(), 2);
    EXPECT_EQ(subs.size(), 1);
    // Switch to A-shares: cancel with the old parameters, subscribe "CN", ask "CN" / "0".
    feed.configListVcWithTrackType(0, market(2), false);
    ASSERT_EQ(subs.size(), 3);
    EXPECT_FALSE(subs[1].subscribe);
    EXPECT_EQ(subs[1].params, (QVariantMap{{"stareType", "1"}, {"marketType", "HK"}}));
    EXPECT_EQ(subs[2].params, (QVariantMap{{"stareType", "1"}, {"marketType", "CN"}}));
    EXPECT_EQ(posts.last().path, kListPath);
    EXPECT_EQ(posts.last().params.value("marketType").toString(), "CN");
    EXPECT_EQ(posts.last().params.value("type").toString(), "0");
    EXPECT_EQ(posts.last().params.value("limit").toString(), "100");
    EXPECT_FALSE(posts.last().params.contains("sinceId"));
    EXPECT_EQ(feed.marketType(), 1);

    // Per scope: "stareType" and "type" by security type; the group always "HK".
    struct Case {
        quint64 track;
        QVariantMap info;
        QVariantMap sub;  // empty: none
        const char* type; // null: not sent
        const char* path;
    };
    const QList<Case> cases{
        {0, {{kAllMarketIsCustomType, true}, {kMarketCodeKey, "BK1001.HK"}},
         {{"stareType", "3"}, {"marketType", "HK"}, {"relatedVal", "BK1001.HK"}}, "2", "/stareChange/list"},
        {0, {{kAllMarketIsCustomType, true}, {kMarketCodeKey, "HSI.HK"}},
         {{"stareType", "4"}, {"marketType", "HK"}, {"relatedVal", "HSI.HK"}}, "1", "/stareChange/list"},
        {2, {{kStockCodeKey, "00700.HK"}}, {{"stareType", "5"}, {"marketType", "HK"}, {"relatedVal", "00700.HK"}}, "4",
         "/stareChange/list"},
        {2, {{kStockCodeKey, "600519.SH"}}, {{"stareType", "5"}, {"marketType", "CN"}, {"relatedVal", "600519.SH"}}, "4",
         "/stareChange/list"},
        {2, {{kStockCodeKey, "12345.HK"}}, {}, nullptr, "/stareChange/list"},
        {1, {{kGroupIdKey, 77}}, {{"stareType", "2"}, {"marketType", "HK"}, {"relatedVal", "77"}}, nullptr,
         "/stareChange/option/list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info.values().last().toString().toStdString());
        subs.clear();
        feed.configListVcWithTrackType(c.track, c.info, false);
        const QList<Sub> made = [&] {
            QList<Sub> out;
            for (const Sub& s : subs)
                if (s.subscribe)
                    out << s;
            return out;
        }();
        if (c.sub.isEmpty()) {
            EXPECT_TRUE(made.isEmpty());
            EXPECT_FALSE(feed.hasSubscribe());
        } else {
            ASSERT_EQ(made.size(), 1);
            EXPECT_EQ(made[0].params, c.sub);
        }
        EXPECT_EQ(posts.last().path, QString::fromLatin1(c.path));
        EXPECT_EQ(posts.last().params.contains("type"), c.type != nullptr);
        if (c.type)
            EXPECT_EQ(posts.last().params.value("type").toString(), QString::fromLatin1(c.type));
        if (c.track == 1) {
            EXPECT_EQ(posts.last().params.value("groupId").toString(), "77");
            EXPECT_FALSE(posts.last().params.contains("marketType"));
        }
    }
    // A chosen security without a code asks nothing; one the master does not know asks "HK" / "4".
    const int before = posts.size();
    feed.configListVcWithTrackType(2, {{kStockCodeKey, ""}}, false);
    EXPECT_EQ(posts.size(), before);
    feed.configListVcWithTrackType(2, {{kStockCodeKey, "99999.HK"}}, false);
    ASSERT_EQ(posts.size(), before + 1);
    EXPECT_EQ(posts.last().params.value("marketType").toString(), "HK");
    EXPECT_EQ(posts.last().params.value("type").toString(), "4");
    EXPECT_FALSE(posts.last().params.contains("code"));
    EXPECT_TRUE(feed.lastSubParams().isEmpty());
}

TEST_F(Feed, ConditionParametersFollowTheEnabledSet)
{
    // Switch off condition 9 and give 102 a typed 1.0.
    auto& price = settings.locSettingConfigs()[1]->sectionArray;
    price[0]->isSelect = false;
    (*price[1]->subList)[1]->valueStr = QStringLiteral("1.0");
    feed.setLocSettingConfigs(settings.locSettingConfigs());
    feed.configListVcWithTrackType(0, market(1), false);
    const QJsonObject p = posts.last().params;
    EXPECT_EQ(p.value("marketType").toString(), "US");
    QStringList types;
    for (const QJsonValue& v : p.value("changeTypeList").toArray())
        types << v.toString();
    types.sort();
    EXPECT_EQ(types.size(), 17);
    EXPECT_FALSE(types.contains("9"));
    const QJsonObject m = p.value("changeTypeSubMap").toObject();
    EXPECT_FALSE(m.contains("91"));
    EXPECT_FALSE(m.contains("50"));
    EXPECT_EQ(m.value("102").toString(), "-1.0");
    EXPECT_EQ(m.value("101").toString(), "+1.5");
    EXPECT_EQ(m.value("11").toString(), "50");
    EXPECT_EQ(m.value("52").toString(), "6");

    // Every condition off: the watchlist scope asks too, with an empty list.
    for (const auto& s : settings.locSettingConfigs())
        for (const auto& c : s->sectionArray)
            c->isSelect = false;
    feed.setLocSettingConfigs(settings.locSettingConfigs());
    feed.configListVcWithTrackType(1, {{kGroupIdKey, "77"}}, true);
    EXPECT_EQ(posts.last().path, kOptionListPath);
    EXPECT_TRUE(posts.last().params.value("changeTypeList").toArray().isEmpty());
    EXPECT_TRUE(posts.last().params.value("changeTypeSubMap").toObject().isEmpty());
    answer(page(5, 100));
    EXPECT_TRUE(feed.dataArr().isEmpty()); // nothing passes
}

TEST(TrackingTimes, EventsShowHongKongTimeInAnyZone)
{
    // 2026-12-29 02:03:53 UTC is 10:03:53 in Hong Kong; the machine's zone plays no part.
    const qint64 ms = QDateTime(QDate(2026, 12, 29), QTime(2, 3, 53), QTimeZone::utc()).toMSecsSinceEpoch();
    const QByteArray saved = qgetenv("TZ");
    for (const char* zone : {"UTC", "America/New_York", "Pacific/Auckland"}) {
        qputenv("TZ", zone);
        tzset();
        EXPECT_EQ(QVSmartMarketTrackingListModel::timeText(ms), u"10:03:53") << zone;
    }
    if (saved.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

TEST_F(Feed, PagesCapAndPushes)
{
    feed.configListVcWithTrackType(0, market(0), false);
    ASSERT_TRUE(feed.isRequesting());
    answer(page(100, 1000));
    EXPECT_FALSE(feed.isRequesting());
    ASSERT_EQ(feed.dataArr().size(), 100);
    EXPECT_EQ(feed.maxDataCount(), 100);
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->transactionId, "1000");
    EXPECT_EQ(feed.dataArr().first()->date, QVSmartMarketTrackingListModel::timeText(1766112345000));
    EXPECT_EQ(feed.dataArr().first()->name, QStringLiteral("N700"));

    // Select a row in the middle; a push keeps the cap of 100 and the selection.
    feed.setCurrentSelectModel(feed.dataArr().at(10));
    feed.subscribeCallback(event("00700.HK", 2, "p1"));
    ASSERT_EQ(feed.dataArr().size(), 100);
    EXPECT_EQ(feed.dataArr().first()->transactionId, "p1");
    EXPECT_EQ(feed.dataArr().first()->transactionName, QStringLiteral("大笔卖出"));
    EXPECT_EQ(feed.dataArr().first()->transactionData1, QStringLiteral("1.2万"));
    EXPECT_EQ(feed.dataArr().last()->transactionId, "902"); // the oldest went
    EXPECT_EQ(selected->transactionId, "990");
    EXPECT_EQ(visibleReloads, 1);

    // Next page: "sinceId" is the oldest row; a second page request waits for the first (mend);
    // a push meanwhile is inserted without trimming (101 rows).
    feed.requestMoreData();
    ASSERT_EQ(posts.last().params.value("sinceId").toString(), "902");
    const int sent = posts.size();
    feed.requestMoreData();
    EXPECT_EQ(posts.size(), sent);
    feed.subscribeCallback(event("00700.HK", 2, "p2"));
    EXPECT_EQ(feed.dataArr().size(), 101);
    // The page answer; a page overlapping what is held is not appended twice.
    QJsonObject overlap = page(150, 902); // starts with the oldest row held
    answer(overlap);
    EXPECT_EQ(feed.dataArr().size(), 101 + 149);
    EXPECT_EQ(feed.maxDataCount(), 250);
    feed.subscribeCallback(event("00700.HK", 2, "p3"));
    EXPECT_EQ(feed.dataArr().size(), 250);

    // An empty further page keeps the rows and sets the cap to them; an empty first page empties.
    feed.requestMoreData();
    answer(page(0, 0));
    EXPECT_EQ(feed.dataArr().size(), 250);
    EXPECT_EQ(feed.maxDataCount(), 250);
    // A failed answer code changes nothing; an HTTP failure only ends the request.
    feed.requestListData();
    answer(QJsonObject{{"ro", QJsonObject{{"respCode", "1001"}}}, {"data", QJsonArray()}});
    EXPECT_EQ(feed.dataArr().size(), 250);
    feed.requestListData();
    posts.last().fail();
    EXPECT_FALSE(feed.isRequesting());
    EXPECT_EQ(feed.dataArr().size(), 250);
    // A first page superseding an outstanding one: the older answer is dropped.
    feed.requestListData();
    feed.requestListData();
    answer(page(3, 10), posts.size() - 2);
    EXPECT_EQ(feed.dataArr().size(), 250);
    answer(page(0, 0));
    EXPECT_TRUE(feed.dataArr().isEmpty());
    EXPECT_EQ(feed.maxDataCount(), 0);

    // While scrolling: no request, no trimming, no redraw.
    feed.setScrolling(true);
    const int n = posts.size();
    feed.requestMoreData();
    EXPECT_EQ(posts.size(), n);
    const int redraws = visibleReloads;
    feed.subscribeCallback(event("00700.HK", 2, "s1"));
    EXPECT_EQ(visibleReloads, redraws);
    EXPECT_EQ(feed.dataArr().size(), 1);
}

TEST_F(Feed, PushScopeEntitlementAndThresholds)
{
    struct Case {
        const char* what;
        quint64 track;
        QVariantMap info;
        const char* code;
        bool kept;
    };
    const QList<Case> cases{
        {"HK market keeps HK", 0, market(0), "00700.HK", true},
        {"HK market drops A", 0, market(0), "600519.SH", false},
        {"US market keeps US", 0, market(1), "AAPL", true},
        {"A market keeps A", 0, market(2), "600519.SH", true},
        {"industry board member", 0, {{kAllMarketIsCustomType, true}, {kMarketCodeKey, "BK1001.HK"}}, "00700.HK", true},
        {"concept board member", 2, {{kStockCodeKey, "BK2001.HK"}}, "00700.HK", true},
        {"index member", 2, {{kStockCodeKey, "HSI.HK"}}, "00700.HK", true},
        {"index member of another market", 2, {{kStockCodeKey, "HSI.HK"}}, "600519.SH", false},
        {"custom non-index scope", 0, {{kAllMarketIsCustomType, true}, {kMarketCodeKey, "00700.HK"}}, "00700.HK", false},
        {"chosen stock", 2, {{kStockCodeKey, "00700.HK"}}, "00700.HK", true},
        {"another stock", 2, {{kStockCodeKey, "00700.HK"}}, "00005.HK", false},
        {"chosen warrant", 2, {{kStockCodeKey, "12345.HK"}}, "12345.HK", false},
        {"group member", 1, {{kGroupIdKey, "77"}}, "00700.HK", true},
        {"not in the group", 1, {{kGroupIdKey, "77"}}, "00005.HK", false},
        {"unknown code counts as HK stock", 0, market(0), "55555.HK", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        feed.configListVcWithTrackType(c.track, c.info, false);
        feed.reloadTableViewWithDataSource({});
        feed.subscribeCallback(event(c.code, 1, "e"));
        EXPECT_EQ(feed.dataArr().size(), c.kept ? 1 : 0);
    }
    // Without HK real-time quotes HK stocks are dropped (an HK index scope member too); without
    // US quotes US stocks.
    feed.configListVcWithTrackType(0, market(0), false);
    feed.reloadTableViewWithDataSource({});
    lv2 = false;
    feed.subscribeCallback(event("00700.HK", 1, "e"));
    EXPECT_TRUE(feed.dataArr().isEmpty());
    lv2 = true;
    us = false;
    feed.configListVcWithTrackType(0, market(1), false);
    feed.reloadTableViewWithDataSource({});
    feed.subscribeCallback(event("AAPL", 1, "e"));
    EXPECT_TRUE(feed.dataArr().isEmpty());
    us = true;

    // Thresholds: 91 at -2.0 passes "1.5" with isMinus (at most -1.5); -1.0 fails. Bad JSON tests
    // nothing; a sub-code without an entry is not tested.
    feed.configListVcWithTrackType(0, market(0), false);
    const QList<QPair<const char*, bool>> conds{{R"({"91":-2.0})", true},  {R"({"91":-1.0})", false},
                                                {R"({"91":"-2.0","92":0.9})", true}, {R"({"92":0.5})", false},
                                                {"not json", true},        {R"({"77":1})", true}};
    for (const auto& [text, pass] : conds) {
        SCOPED_TRACE(text);
        feed.reloadTableViewWithDataSource({});
        feed.subscribeCallback(event("00700.HK", 9, "t", text));
        EXPECT_EQ(feed.dataArr().size(), pass ? 1 : 0);
    }
    // A disabled condition drops its events; no configuration at all shows everything; a
    // configuration with everything off shows nothing.
    settings.locSettingConfigs()[1]->sectionArray[0]->isSelect = false;
    feed.setLocSettingConfigs(settings.locSettingConfigs());
    feed.reloadTableViewWithDataSource({});
    feed.subscribeCallback(event("00700.HK", 9, "t", R"({"91":-2.0})"));
    EXPECT_TRUE(feed.dataArr().isEmpty());
    feed.setLocSettingConfigs(std::nullopt);
    feed.subscribeCallback(event("00700.HK", 42, "t"));
    EXPECT_EQ(feed.dataArr().size(), 1);
    feed.setLocSettingConfigs(QVTrackingSections{});
    feed.reloadTableViewWithDataSource({});
    feed.subscribeCallback(event("00700.HK", 1, "t"));
    EXPECT_EQ(feed.dataArr().size(), 1); // an empty configuration list is no configuration
    for (const auto& s : settings.locSettingConfigs())
        for (const auto& c : s->sectionArray)
            c->isSelect = false;
    feed.setLocSettingConfigs(settings.locSettingConfigs());
    feed.reloadTableViewWithDataSource({});
    feed.subscribeCallback(event("00700.HK", 1, "t"));
    EXPECT_TRUE(feed.dataArr().isEmpty());
}

TEST_F(Feed, RefreshTriggers)
{
    feed.viewWillAppear(); // first appearance: the owner's configuration does the work
    EXPECT_TRUE(posts.isEmpty());
    feed.configListVcWithTrackType(0, market(0), false);
    ASSERT_EQ(posts.size(), 1);
    // Permission: without bit 1 nothing; with it, HK scope requests and resubscribes at once.
    subs.clear();
    feed.hqPermissionSwitch(2);
    EXPECT_EQ(posts.size(), 1);
    feed.hqPermissionSwitch(1);
    EXPECT_EQ(posts.size(), 2);
    ASSERT_EQ(subs.size(), 2);
    EXPECT_FALSE(subs[0].subscribe);
    EXPECT_TRUE(subs[1].subscribe);
    // A US scope does nothing on a permission switch.
    feed.configListVcWithTrackType(0, market(1), false);
    const int n = posts.size();
    feed.hqPermissionSwitch(1);
    EXPECT_EQ(posts.size(), n);
    // Market open state: the delayed resubscription (0.5 s) after a request.
    subs.clear();
    feed.fetchPushBaseStockInfo(1);
    EXPECT_EQ(posts.size(), n);
    feed.fetchPushBaseStockInfo(3);
    EXPECT_EQ(posts.size(), n + 1);
    ASSERT_EQ(delayed.size(), 1);
    EXPECT_EQ(delayed[0].first, 500);
    ASSERT_EQ(subs.size(), 1);
    EXPECT_FALSE(subs[0].subscribe);
    delayed[0].second();
    ASSERT_EQ(subs.size(), 2);
    EXPECT_TRUE(subs[1].subscribe);
    // Disappearing cancels; appearing again subscribes and requests.
    feed.viewWillDisappear();
    EXPECT_FALSE(feed.hasSubscribe());
    feed.viewWillAppear();
    EXPECT_TRUE(feed.hasSubscribe());
    EXPECT_EQ(posts.size(), n + 2);
    // A scope with track type 3 asks nothing.
    feed.configListVcWithTrackType(3, {{kStockCodeKey, "x"}}, true);
    EXPECT_EQ(posts.size(), n + 2);
}

TEST_F(Feed, RefreshWhileTheFirstPageIsOnItsWayAsksNothingMore)
{
    // The workspace reloads a card right after adding it, while its list's first page is out.
    feed.configListVcWithTrackType(0, market(0), false);
    ASSERT_EQ(posts.size(), 1);
    feed.refreshEvent();
    EXPECT_EQ(posts.size(), 1);
    // A failed request: the next refresh asks again.
    posts.last().fail();
    feed.refreshEvent();
    EXPECT_EQ(posts.size(), 2);
    // An empty answer is the scope's answer: the workspace's reloads every few seconds ask
    // nothing more (new events come as pushes).
    answer(QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", QJsonArray()}});
    for (int i = 0; i < 3; ++i)
        feed.refreshEvent();
    EXPECT_EQ(posts.size(), 2);
    // Another scope that has not answered yet: a refresh asks (once its request failed).
    feed.configListVcWithTrackType(0, market(2), false);
    ASSERT_EQ(posts.size(), 3);
    posts.last().fail();
    feed.refreshEvent();
    EXPECT_EQ(posts.size(), 4);
    // Rows emptied by the owner: a refresh asks again.
    answer(QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", QJsonArray()}});
    feed.reloadTableViewWithDataSource({});
    feed.refreshEvent();
    EXPECT_EQ(posts.size(), 5);
}

TEST_F(Feed, QuotePermissionRefreshesAHongKongIndexOrBoardScope)
{
    for (const char* code : {"HSI.HK", "BK1001.HK"}) {
        SCOPED_TRACE(code);
        feed.configListVcWithTrackType(0, {{kAllMarketIsCustomType, true}, {kMarketTypeKey, 0}, {kMarketCodeKey, code}},
                                       false);
        const int sent = posts.size();
        subs.clear();
        feed.hqPermissionSwitch(1);
        EXPECT_EQ(posts.size(), sent + 1);
        ASSERT_EQ(subs.size(), 2);
        EXPECT_FALSE(subs[0].subscribe);
        EXPECT_TRUE(subs[1].subscribe);
        EXPECT_EQ(subs[1].params.value("relatedVal").toString(), code);
    }
    // An index of another market tab ("kMarketTypeKey" 2) is no Hong Kong scope.
    feed.configListVcWithTrackType(0, {{kAllMarketIsCustomType, true}, {kMarketTypeKey, 2}, {kMarketCodeKey, "HSI.HK"}},
                                   false);
    const int sent = posts.size();
    feed.hqPermissionSwitch(1);
    EXPECT_EQ(posts.size(), sent);
}

TEST_F(Feed, ReplyFieldsAndMeasuredValuesReadByTheTextNumberRule)
{
    feed.configListVcWithTrackType(0, market(0), false);
    // Figures and ids sent as numbers keep their decimals; integers sent as texts read by their
    // numeric prefix.
    const QJsonArray data{QJsonObject{{"id", 4711.0},
                                      {"securityCode", "00700.HK"},
                                      {"changeName", "单笔冲涨"},
                                      {"changeType", "3 "},
                                      {"sideType", "1"},
                                      {"createTime", "1766112345000"},
                                      {"data1", 12.5},
                                      {"data2", 47.65}}};
    answer(QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", data}});
    ASSERT_EQ(feed.dataArr().size(), 1);
    const QVSmartTrackingModel& row = *feed.dataArr().first();
    EXPECT_EQ(row.transactionId, "4711");
    EXPECT_EQ(row.transactionData1, "12.5");
    EXPECT_EQ(row.transactionData2, "47.65");
    EXPECT_EQ(row.changeType, 3);
    EXPECT_EQ(row.date, QVSmartMarketTrackingListModel::timeText(1766112345000));

    // A measured value pushed as text with a unit, and a stored threshold with trailing text,
    // read by their numeric prefixes (91: at most -1.5).
    for (const auto& [conds, pass] : QList<QPair<const char*, bool>>{{R"({"91":"-2.0%"})", true}, {R"({"91":"-1.0%"})", false}}) {
        SCOPED_TRACE(conds);
        feed.reloadTableViewWithDataSource({});
        feed.subscribeCallback(event("00700.HK", 9, "t", conds));
        EXPECT_EQ(feed.dataArr().size(), pass ? 1 : 0);
    }
    auto& sub91 = (*settings.locSettingConfigs()[1]->sectionArray[0]->subList)[0];
    ASSERT_EQ(sub91->subCode(), "91");
    sub91->valueStr = QStringLiteral("1.5 ");
    feed.reloadTableViewWithDataSource({});
    feed.subscribeCallback(event("00700.HK", 9, "t", R"({"91":-1.6})"));
    EXPECT_EQ(feed.dataArr().size(), 1) << "the threshold 1.5 read from \"1.5 \"";
}

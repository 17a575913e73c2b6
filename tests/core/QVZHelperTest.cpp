/*
 * Drives QVZHelper through fake services, so no test needs a network, an account or real time. The
 * services read the fixture's members on each call, and a test steers the helper by changing the
 * clock, the login or the threshold text. A push enters directly or through the notification
 * center; if its delay reaches the threshold it becomes a sample in a sorted list, which
 * checkReqUploadDelayData later sends. Forms end up in the fixture's list and analytics calls in
 * the fake client, where the tests compare them.
 */
#include "core/base/QVNotificationCenter.h"
#include "core/diagnostics/QVZHelper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

struct SentForm {
    QString host;
    QString path;
    QVariantMap parameters;
};

// Records each call as one line of text in order of arrival, so a test can compare the whole
// sequence at once. The properties given to track are not recorded.
class FakeAnalyticsClient : public QVAnalyticsClient {
public:
    QStringList calls;
    void start(const QString& serverUrl) override { calls.append(QStringLiteral("start ") + serverUrl); }
    void login(const QString& userId) override { calls.append(QStringLiteral("login ") + userId); }
    void track(const QString& eventName, const QVariantMap&) override { calls.append(QStringLiteral("track ") + eventName); }
};

class ZHelperTest : public ::testing::Test {
protected:
    // Some tests call this again to get a helper without samples. Only the helper is replaced: the
    // clock, the sent forms, the flags and the threshold text keep their values, so a test has to
    // reset those it depends on.
    void SetUp() override
    {
        QVZHelper::Services s;
        // Neither callback is ever called, so no upload in these tests gets an answer, and
        // whatever the helper does after sending cannot depend on one.
        s.postSignedForm = [this](const QString& host, const QString& path, const QVariantMap& p,
                                  std::function<void(const QJsonValue&)>, std::function<void()>) {
            sent.append({host, path, p});
        };
        s.actionReportUrl = [] { return QStringLiteral("https://report.test"); };
        s.hasLogin = [this] { return loggedIn; };
        s.memberId = [] { return QStringLiteral("M100"); };
        s.hqPcMsgPushDelayTime = [this] { return thresholdText; };
        s.supportMarketPushReport = [this] { return pushReport; };
        s.pushLocalHost = [] { return QStringLiteral("192.168.1.2"); };
        s.pushConnectedHost = [] { return QStringLiteral("10.1.1.1"); };
        s.netType = [] { return QStringLiteral("wifi"); };
        // Carries milliseconds on purpose: the upload test expects an event time without them.
        s.dateString = [] { return QStringLiteral("2026-03-04 10:20:30:123"); };
        s.imei = [] { return QStringLiteral("D"); };
        // An empty userInfo stands for a push that cannot be read. Otherwise a missing key becomes
        // an empty string, and the push type is ignored.
        s.readPush = [](int, const QVNotification& n) -> std::optional<QVPushDelayFields> {
            const QVariantMap m = n.userInfo;
            if (m.isEmpty())
                return std::nullopt;
            return QVPushDelayFields{m.value(QStringLiteral("code")).toString(), m.value(QStringLiteral("dataType")).toString(),
                                     m.value(QStringLiteral("ts")).toString(), m.value(QStringLiteral("tr")).toString(),
                                     m.value(QStringLiteral("tp")).toString()};
        };
        s.nowMs = [this] { return clock; };
        helper = std::make_unique<QVZHelper>();
        helper->setServices(s);
    }

    // A push whose total delay is `total` ms at the current clock.
    void push(qint64 total, const QString& code = QStringLiteral("00700"))
    {
        // The three source times lie one millisecond apart and begin `total` before the clock. A
        // total of 1000 therefore splits into delays of 1, 1 and 998.
        helper->quvaNetDidRecvPush(code, QString(), QStringLiteral("11"), QString::number(clock - total),
                                   QString::number(clock - total + 1), QString::number(clock - total + 2));
    }
    // Gives the totals in the list's own order, so callers check sorting as well as content. The
    // samples store numbers as text, hence the conversion.
    QList<qint64> keptTotals() const
    {
        QList<qint64> out;
        for (const QJsonValue& v : helper->hqPushDelayDataArray())
            out.append(v.toObject().value(u"totledelaytime").toString().toLongLong());
        return out;
    }

    std::unique_ptr<QVZHelper> helper;
    QList<SentForm> sent;
    bool loggedIn = true;
    bool pushReport = true;
    // Empty unless a test sets it, which leaves the helper at its default threshold of 1000 ms.
    QString thresholdText;
    // Milliseconds. Time stands still until a test adds to it, so every interval is exact.
    qint64 clock = 1'700'000'000'000;
};

TEST_F(ZHelperTest, ThresholdIsInclusiveAndDefaultsToOneSecond)
{
    // The pairs lie on and just below each threshold. In the last row the text is not a pure
    // number: 1999 would pass the default of 1000, so its rejection shows that the leading 2000 is
    // used.
    const struct {
        const char* configured;
        qint64 total;
        bool sampled;
    } cases[] = {{"", 1000, true}, {"", 999, false}, {"500", 500, true}, {"500", 499, false}, {"2000ms", 1999, false}};
    for (const auto& c : cases) {
        // The clock does not move between rows, so a reused helper would hold back a second sample
        // for coming too soon after the first.
        SetUp();
        thresholdText = QString::fromLatin1(c.configured);
        push(c.total);
        EXPECT_EQ(helper->hqPushDelayDataArray().size(), c.sampled ? 1 : 0) << c.configured << " " << c.total;
        // The date is set by the first sample, not by an upload; the wait for the first upload is
        // counted from there.
        EXPECT_EQ(helper->lastUploadDate().has_value(), c.sampled);
    }
}

TEST_F(ZHelperTest, SampleHoldsTheFourDelaysAndTheConnection)
{
    // The times lie 3000, 2500 and 1000 ms before the clock. The differences between neighbours
    // give 500 and 1500, the last one up to the clock gives 1000, and together they make the total
    // of 3000.
    helper->quvaNetDidRecvPush(QStringLiteral("AAPL"), QString(), QStringLiteral("14"), QString::number(clock - 3000),
                               QString::number(clock - 2500), QString::number(clock - 1000));
    ASSERT_EQ(helper->hqPushDelayDataArray().size(), 1);
    const QJsonObject s = helper->hqPushDelayDataArray().first().toObject();
    EXPECT_EQ(s.value(u"recvdelaytime").toString(), QStringLiteral("500"));
    EXPECT_EQ(s.value(u"processsdelaytime").toString(), QStringLiteral("1500"));
    EXPECT_EQ(s.value(u"pushdelaytime").toString(), QStringLiteral("1000"));
    EXPECT_EQ(s.value(u"totledelaytime").toString(), QStringLiteral("3000"));
    EXPECT_EQ(s.value(u"deviceRecTime").toString(), QString::number(clock));
    EXPECT_EQ(s.value(u"sellClient").toString(), QStringLiteral("8"));
    EXPECT_EQ(s.value(u"ip").toString(), QStringLiteral("192.168.1.2"));
    EXPECT_EQ(s.value(u"hqConnIp").toString(), QStringLiteral("10.1.1.1"));
    EXPECT_EQ(s.value(u"netType").toString(), QStringLiteral("wifi"));
    EXPECT_EQ(s.value(u"memberId").toString(), QStringLiteral("M100"));
    // The exact count means that a field added to or removed from the sample has to be matched
    // here.
    EXPECT_EQ(s.size(), 17);

    // Missing source times yield nothing; times that are not numbers read 0 (a large delay).
    helper->quvaNetDidRecvPush(QStringLiteral("AAPL"), QString(), QStringLiteral("14"), QString(), QStringLiteral("1"),
                               QStringLiteral("1"));
    // Moves past the 0.2 s limit, so the next push is taken at once instead of waiting.
    clock += 1000;
    helper->quvaNetDidRecvPush(QStringLiteral("MSFT"), QString(), QStringLiteral("14"), QStringLiteral("x"),
                               QStringLiteral("y"), QStringLiteral("z"));
    ASSERT_EQ(helper->hqPushDelayDataArray().size(), 2);
    // With a source time of 0 the total equals the clock itself, so the newest sample sorts ahead
    // of the one with 3000.
    EXPECT_EQ(helper->hqPushDelayDataArray().first().toObject().value(u"totledelaytime").toString(), QString::number(clock));
}

TEST_F(ZHelperTest, AtMostOneSampleIsTakenPerFifthOfASecond)
{
    push(1500);
    clock += 200;
    push(1600); // 0.2 s after the last sample taken: taken
    clock += 50;
    push(1700); // within 0.2 s: waits, then replaced
    clock += 50;
    push(1800);
    // 1700 and 1800 came 50 and 100 ms after 1600 was taken, so neither is in the list yet. The
    // 1600 came exactly 200 ms after 1500, which is enough.
    EXPECT_EQ(keptTotals(), (QList<qint64>{1600, 1500}));
    ASSERT_TRUE(helper->hqPushDelayData().has_value());
    // The waiting sample is held apart from the list, and there is one place for it: 1800 has
    // taken that of 1700.
    EXPECT_EQ(helper->hqPushDelayData()->value(u"totledelaytime").toString(), QStringLiteral("1800"));
}

TEST_F(ZHelperTest, KeepsTheTenLargestInDescendingOrder)
{
    // With the default threshold the totals below 1000 would never become samples.
    thresholdText = QStringLiteral("1");
    for (int i = 1; i <= 12; ++i) {
        clock += 200;
        push(100 * i);
    }
    // Twelve samples rise from 100 to 1200; each new one goes to the front, and the smallest two,
    // 100 and 200, drop out.
    EXPECT_EQ(keptTotals(), (QList<qint64>{1200, 1100, 1000, 900, 800, 700, 600, 500, 400, 300}));

    SetUp();
    thresholdText = QStringLiteral("1");
    // The total 400 comes twice, with the same code C400 both times. Both are kept, so samples are
    // not merged by total or by code, and the later one is sorted in before 300.
    for (int total : {500, 400, 300, 400}) {
        clock += 200;
        push(total, QStringLiteral("C%1").arg(total));
    }
    EXPECT_EQ(keptTotals(), (QList<qint64>{500, 400, 400, 300}));
}

TEST_F(ZHelperTest, SendsKeptSamplesInLogsOfFiveEveryThirtySeconds)
{
    for (int count : {7, 10}) {
        SetUp();
        for (int i = 0; i < count; ++i) {
            clock += 200;
            push(2000 + i);
        }
        // The samples are 200 ms apart, so at most 1.8 s have passed since the first one.
        helper->checkReqUploadDelayData(); // not yet 30 s since the first sample
        EXPECT_TRUE(sent.isEmpty());
        clock += 30000;
        helper->checkReqUploadDelayData();
        ASSERT_EQ(sent.size(), 2) << count;
        QList<int> sizes;
        for (const SentForm& f : sent) {
            EXPECT_EQ(f.path, QStringLiteral("/event/log/add"));
            EXPECT_EQ(f.host, QStringLiteral("https://report.test"));
            EXPECT_EQ(f.parameters.value(QStringLiteral("eventName")).toString(), QStringLiteral("HQ_NET_TIME"));
            EXPECT_EQ(f.parameters.value(QStringLiteral("eventTime")).toString(), QStringLiteral("2026-03-04 10:20:30"));
            EXPECT_EQ(f.parameters.value(QStringLiteral("platform")).toString(), QStringLiteral("Mac"));
            EXPECT_EQ(f.parameters.size(), 10);
            // The samples travel as JSON text inside one form value, so the text has to be parsed
            // to count them. Seven samples split into 5 and 2, ten into 5 and 5.
            sizes.append(QJsonDocument::fromJson(f.parameters.value(QStringLiteral("eventValue")).toString().toUtf8())
                             .array()
                             .size());
        }
        EXPECT_EQ(sizes, count == 7 ? (QList<int>{5, 2}) : (QList<int>{5, 5}));
        // The list is emptied by the sending itself, although no callback has reported success.
        EXPECT_TRUE(helper->hqPushDelayDataArray().isEmpty());
        // Also needed for the next round, since SetUp does not clear the sent forms.
        sent.clear();
        helper->checkReqUploadDelayData();
        EXPECT_TRUE(sent.isEmpty());
    }
}

TEST_F(ZHelperTest, ActionReportsNeedALoginAndBuildTheirAttributes)
{
    loggedIn = false;
    // Without a login the report is dropped, not queued: it does not turn up among the forms sent
    // after the login below.
    helper->dataCollectForKey(QStringLiteral("News_Clicks"));
    EXPECT_TRUE(sent.isEmpty());

    loggedIn = true;
    helper->dataCollectForKey(QStringLiteral("News_Clicks"));
    helper->dataCollectForTradePositionParams(QStringLiteral("Trade_Position_locking"), {"A", "B", "C"});
    helper->dataCollectForTradePositionParams(QStringLiteral("Trade_Position_locking"), {});
    helper->dataCollectForStockItemForKey(QStringLiteral("00700"), QString(), QStringLiteral("search_stat"));
    helper->dataCollectForStockItemForKey(QStringLiteral("00700"), QStringLiteral("Tencent"), QStringLiteral("search_stat"));
    helper->dataCollectTimeLengthForKey(12.5, QStringLiteral("analyse_warrantTP"));
    // Six calls are made in this test and four forms go out. The one without a login, the one with
    // an empty list and the one with an empty security name send nothing.
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[0].path, QStringLiteral("/user/action/add"));
    // An event without attributes carries its name alone, with no empty attr entry.
    EXPECT_EQ(sent[0].parameters, (QVariantMap{{QStringLiteral("eventName"), QStringLiteral("News_Clicks")}}));
    EXPECT_EQ(sent[1].parameters.value(QStringLiteral("attr")).toMap().value(QStringLiteral("groupBy")).toString(),
              QStringLiteral("A||B||C"));
    EXPECT_EQ(sent[2].parameters.value(QStringLiteral("attr")).toMap().value(QStringLiteral("securityName")).toString(),
              QStringLiteral("Tencent"));
    EXPECT_EQ(sent[3].parameters.value(QStringLiteral("attr")).toMap().value(QStringLiteral("accessTime")).toDouble(), 12.5);
    EXPECT_EQ(QVZHelper::actionEventNames().size(), 154);
}

TEST_F(ZHelperTest, WhiteListAnswerStartsObservingTheFourteenPushTypesOnce)
{
    // A white-list answer that does not allow the report leaves it off, but the helper keeps
    // listening, so a later answer can still turn it on.
    pushReport = false;
    QVNotificationCenter::defaultCenter().postNotification(QVZHelper::kWhiteListNotification);
    EXPECT_FALSE(helper->hadEnableMarketPushReport());
    pushReport = true;
    QVNotificationCenter::defaultCenter().postNotification(QVZHelper::kWhiteListNotification);
    QVNotificationCenter::defaultCenter().postNotification(QVZHelper::kWhiteListNotification);
    EXPECT_TRUE(helper->hadEnableMarketPushReport());
    // The allowing answer was posted twice, so a count of 1 shows that the second one added no
    // further observers.
    for (int type : QVZHelper::observedPushTypes())
        EXPECT_EQ(QVNotificationCenter::defaultCenter().observerCount(QVZHelper::kPushNamePrefix.arg(type)), 1) << type;

    // A statistics push of the overnight session: topic 35 and its data type.
    const auto post = [&](int type, const QString& code) {
        // The step of 200 ms lets every push be taken at once. All of them have a total of 5000,
        // so the list keeps them in order of arrival, which the checks by index below rely on.
        clock += 200;
        QVNotificationCenter::defaultCenter().postNotification(
            QVZHelper::kPushNamePrefix.arg(type), nullptr,
            {{QStringLiteral("code"), code}, {QStringLiteral("dataType"), QStringLiteral("20000")},
             {QStringLiteral("ts"), QString::number(clock - 5000)}, {QStringLiteral("tr"), QString::number(clock - 4000)},
             {QStringLiteral("tp"), QString::number(clock - 3000)}});
    };
    post(60, QStringLiteral("AAPL"));
    post(34, QStringLiteral("TSLA")); // order book: no data type
    post(42, QStringLiteral("NVDA")); // not observed
    ASSERT_EQ(helper->hqPushDelayDataArray().size(), 2);
    const QJsonObject first = helper->hqPushDelayDataArray().at(0).toObject();
    const QJsonObject second = helper->hqPushDelayDataArray().at(1).toObject();
    EXPECT_EQ(first.value(u"topicId").toString(), QStringLiteral("35"));
    EXPECT_EQ(first.value(u"dataType").toString(), QStringLiteral("20000"));
    EXPECT_EQ(second.value(u"topicId").toString(), QStringLiteral("24"));
    // The push did carry 20000 as its data type; for type 34 the helper leaves it out of the
    // sample.
    EXPECT_EQ(second.value(u"dataType").toString(), QString());

    // The default center outlives the helper, so an observer left behind would be called for an
    // object that no longer exists.
    helper.reset();
    for (int type : QVZHelper::observedPushTypes())
        EXPECT_EQ(QVNotificationCenter::defaultCenter().observerCount(QVZHelper::kPushNamePrefix.arg(type)), 0) << type;
}

TEST_F(ZHelperTest, TopicLookups)
{
    // Several push types share one topic, for example 0 and 20 both give 11. A type without a
    // topic, such as 42, gives -1.
    const struct {
        int type, topic;
    } cases[] = {{0, 11}, {20, 11}, {33, 23}, {60, 35}, {2, 14}, {21, 32}, {36, 25}, {37, 26}, {61, 37},
                 {9, 17}, {22, 17}, {34, 24}, {62, 36}, {28, 22}, {42, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(QVZHelper::topicIdForPushType(c.type), c.topic) << c.type;
    EXPECT_EQ(QVZHelper::tradingBrokerTopicIDWithNotifyType(40), 32);
    EXPECT_EQ(QVZHelper::tradingBrokerTopicIDWithNotifyType(63), 38);
}

TEST_F(ZHelperTest, AnalyticsClientStartsWithTheProjectAndBindsOnlyARealUser)
{
    // The test keeps its own share of the client, so it can read the recorded calls after handing
    // it over.
    auto client = std::make_shared<FakeAnalyticsClient>();
    helper->setAnalyticsClient(client);
    helper->setupSA(QStringLiteral("https://127.0.0.1:9/sa"));
    helper->sa_bindingUserId(QString());
    helper->sa_bindingUserId(QStringLiteral("Q200"));
    helper->sa_trackWithActionName(QString());
    helper->sa_trackWithActionName(QStringLiteral("Panel_Selected"));
    // The order matters here. Before this call an empty user id is ignored, while Q200 and the
    // named action already go through; after it the same empty id reaches the client as a login
    // with no name.
    helper->setEnableSA(true);
    helper->sa_bindingUserId(QString());
    EXPECT_EQ(client->calls, (QStringList{QStringLiteral("start https://127.0.0.1:9/sa?project=default"),
                                          QStringLiteral("login Q200"), QStringLiteral("track Panel_Selected"),
                                          QStringLiteral("login ")}));
}

} // namespace

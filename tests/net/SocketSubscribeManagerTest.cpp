// The push subscription manager: reference counts per handler, the relatedParam texts, per-topic
// pacing, and the bulk operations used after reconnection, at lock and at logout. Requests are
// captured at the manager's send seam; the clock is the test's.
#include "net/push/QVSocketSubscribeManager.h"
#include "tests/support/QStringPrinter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Sent {
    bool subscribe;
    qint64 socketType;
    QString topic;
    QString param;
    QString reqId;
    double at;
};

QStringList codesOf(const QString& param)
{
    QStringList out;
    for (const auto& v : QJsonDocument::fromJson(param.toUtf8()).object().value(u"securityCodes").toArray())
        out << v.toObject().value(u"securityCode").toString();
    out.sort();
    return out;
}

QVariantList pairs(std::initializer_list<const char*> codes)
{
    QVariantList out;
    for (const char* c : codes)
        out.append(QVariant(QVariantList{QString::fromLatin1(c), QStringLiteral("10000")}));
    return out;
}

class SubscribeManager : public ::testing::Test {
protected:
    std::unique_ptr<QVSocketSubscribeManager> m = std::make_unique<QVSocketSubscribeManager>();
    QList<Sent> sent;
    double clock = 1000.0;
    QObject h1, h2;

    void SetUp() override
    {
        m->setClock([this] { return clock; });
        m->setSender([this](bool sub, qint64 type, const QString& topic, const QString& param, const QString& id) {
            sent.append({sub, type, topic, param, id, clock});
        });
    }
    void TearDown() override { m.reset(); }

    // Runs the queued operations, then ticks the queues until they are empty (advancing the clock
    // by the tick period each time).
    void settle()
    {
        QCoreApplication::processEvents();
        for (int i = 0; i < 200; ++i) {
            m->timerMethod();
            if (m->msgCounting() == 0)
                break;
            clock += 0.02;
        }
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(SubscribeManager, CountsHandlersPerSecurityAndUnsubscribesWhenTheLastLeaves)
{
    m->subscribePbPushWithSocketType(0, "11", pairs({"00700.HK"}), "r1", &h1);
    m->subscribePbPushWithSocketType(0, "11", pairs({"00700.HK"}), "r2", &h2);
    settle();
    ASSERT_EQ(sent.size(), 2); // every accepted call sends
    EXPECT_TRUE(sent[0].subscribe && sent[1].subscribe);
    EXPECT_EQ(codesOf(sent[1].param), QStringList{"00700.HK"});
    EXPECT_EQ(m->stockHandlers(0, "11", "00700.HK").size(), 2);

    sent.clear();
    m->cancelPbSubscribeWithSocketType(0, "11", pairs({"00700.HK"}), "c1", &h1);
    settle();
    EXPECT_TRUE(sent.isEmpty()) << "another handler still wants it";
    m->cancelPbSubscribeWithSocketType(0, "11", pairs({"00700.HK"}), "c2", &h2);
    settle();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0].subscribe);
    EXPECT_EQ(codesOf(sent[0].param), QStringList{"00700.HK"});
    EXPECT_EQ(sent[0].reqId, "c2");
    EXPECT_TRUE(m->rememberedCodes(0, "11").isEmpty());
}

TEST_F(SubscribeManager, SubscribeListsEveryCodeAndCancelOnlyThoseNobodyWants)
{
    m->subscribePbPushWithSocketType(0, "11", pairs({"A", "B"}), "r1", &h1);
    m->subscribePbPushWithSocketType(0, "11", pairs({"A", "B", "C"}), "r2", &h2);
    // The same handler twice is counted once.
    m->subscribePbPushWithSocketType(0, "11", pairs({"C"}), "r3", &h2);
    settle();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(codesOf(sent[1].param), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(m->stockHandlers(0, "11", "A").size(), 2);
    EXPECT_EQ(m->stockHandlers(0, "11", "C").size(), 1);

    sent.clear();
    // A code nobody subscribed is never unsubscribed; C leaves with its only handler.
    m->cancelPbSubscribeWithSocketType(0, "11", pairs({"A", "C", "ZZZ"}), "c1", &h2);
    settle();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(codesOf(sent[0].param), QStringList{"C"});

    sent.clear();
    // Every code keeps another handler: no request at all.
    m->subscribePbPushWithSocketType(0, "11", pairs({"A"}), "r4", &h2);
    settle();
    sent.clear();
    m->cancelPbSubscribeWithSocketType(0, "11", pairs({"A"}), "c2", &h1);
    settle();
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(SubscribeManager, ParameterTextsAndWrongKinds)
{
    // Empty list: the parameter is the empty text, not an empty wrapper; an empty cancel sends nothing.
    m->subscribePbPushWithSocketType(0, "11", QVariantList{}, "r", &h1);
    m->cancelPbSubscribeWithSocketType(0, "11", QVariantList{}, "c", &h1);
    // Elements with fewer than two members are ignored.
    m->subscribePbPushWithSocketType(0, "17", QVariantList{QVariant(QVariantList{"X"}), pairs({"Y"}).at(0)}, "r", &h1);
    // Wrong kinds do nothing at all.
    m->subscribePbPushWithSocketType(0, "11", QVariantMap{{"stareType", "1"}}, "r", &h1);
    m->subscribePbPushWithSocketType(1, "4", pairs({"A"}), "r", &h1);
    m->subscribePbPushWithSocketType(0, "", pairs({"A"}), "r", &h1);
    // Topic 4 without marketType carries an empty one; socket type 2 is the platform connection.
    m->subscribePbPushWithSocketType(2, "4", QVariantMap{{"stareType", "1"}, {"relatedVal", "5"}}, "r", &h1);
    settle();
    ASSERT_EQ(sent.size(), 3);
    auto byTopic = [&](const QString& topic) {
        for (const auto& s : sent)
            if (s.topic == topic)
                return s;
        return Sent{};
    };
    EXPECT_EQ(byTopic("11").param, "");
    EXPECT_FALSE(byTopic("11").param.isNull());
    EXPECT_EQ(codesOf(byTopic("17").param), QStringList{"Y"});
    EXPECT_EQ(byTopic("4").socketType, 2);
    const QJsonObject cond = QJsonDocument::fromJson(byTopic("4").param.toUtf8()).object();
    EXPECT_EQ(cond.value(u"stareType").toString(), "1");
    EXPECT_EQ(cond.value(u"relatedVal").toString(), "5");
    EXPECT_TRUE(cond.contains(u"marketType") && cond.value(u"marketType").toString().isEmpty());
    EXPECT_EQ(m->conditionKeys(1), QStringList{"s:1, r:5, m:"});
    EXPECT_EQ(m->conditionHandlers(2, "s:1, r:5, m:").size(), 1);

    // Codes are escaped by the JSON writer, never spliced into the text.
    EXPECT_EQ(codesOf(QVSocketSubscribeManager::securityListParam({{"A\",\"x", "1"}})), QStringList{"A\",\"x"});
}

TEST_F(SubscribeManager, OrderRefreshIsCountedOnceAndCancelledWithAnEmptyParameter)
{
    m->subscribePbPushWithSocketType(1, "21", QString(), "r1", &h1);
    m->subscribePbPushWithSocketType(1, "21", QString(), "r2", &h1);
    settle();
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(m->orderedObjs(1).size(), 1);
    sent.clear();
    m->cancelPbSubscribeWithSocketType(1, "21", QString(), "c", &h1);
    settle();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0].subscribe);
    EXPECT_EQ(sent[0].param, "");
    EXPECT_EQ(sent[0].socketType, 1);
}

TEST_F(SubscribeManager, PacesEachTopicToOneRequestPerFifteenthOfASecond)
{
    m->subscribePbPushWithSocketType(0, "11", pairs({"A"}), "s11", &h1);
    m->cancelPbSubscribeWithSocketType(0, "11", pairs({"A"}), "c11", &h1);
    m->subscribePbPushWithSocketType(0, "17", pairs({"A"}), "s17", &h1);
    QCoreApplication::processEvents();
    m->timerMethod(); // first tick: one request of each topic
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(m->msgCounting(), 1);
    clock += 0.04;
    m->timerMethod();
    EXPECT_EQ(sent.size(), 2) << "the cancel waits for the topic's interval";
    clock += 0.03;
    m->timerMethod();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[2].reqId, "c11");
    EXPECT_GE(sent[2].at - sent[0].at, m->fMaxSendInterval());
    EXPECT_EQ(m->msgCounting(), 0);
}

TEST_F(SubscribeManager, ResubscribeAllResendsEachTopicAtOnceAndChangesNoRecord)
{
    for (int i = 0; i < 40; ++i)
        m->subscribePbPushWithSocketType(0, "11", QVariantList{QVariant(QVariantList{QString("S%1").arg(i), "10000"})},
                                         "r", i % 3 == 0 ? &h1 : &h2);
    m->subscribePbPushWithSocketType(1, "21", QString(), "r", &h1);
    m->subscribePbPushWithSocketType(1, "4", QVariantMap{{"stareType", "1"}, {"relatedVal", "a"}, {"marketType", "0"}}, "r", &h1);
    m->subscribePbPushWithSocketType(1, "4", QVariantMap{{"stareType", "2"}, {"relatedVal", "b"}, {"marketType", "0"}}, "r", &h1);
    settle();
    sent.clear();

    m->resubScribedAllPush("again", 0);
    QCoreApplication::processEvents(); // immediate: no tick needed
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].topic, "11");
    EXPECT_EQ(codesOf(sent[0].param).size(), 40);
    EXPECT_EQ(sent[0].reqId, "again");
    EXPECT_EQ(m->stockHandlers(0, "11", "S0").size(), 1);

    sent.clear();
    m->resubScribedAllPush("pt", 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(sent.size(), 3); // "21" once, "4" once per condition set
    for (const auto& s : sent)
        EXPECT_EQ(s.socketType, 1);
}

// Requests still waiting for their topic's turn when the connection dropped belong to the old
// connection: its next init sends the record, and they do not follow it (each row went twice, and
// a row given up while the connection was down came back).
TEST_F(SubscribeManager, TheResubscriptionOfAnInitSupersedesTheRequestsQueuedBeforeIt)
{
    for (const char* code : {"A", "B", "C", "D"})
        m->subscribePbPushWithSocketType(0, "11", pairs({code}), "page", &h1);
    m->subscribePbPushWithSocketType(1, "21", QString(), "orders", &h1);
    QCoreApplication::processEvents();
    m->timerMethod();
    ASSERT_EQ(sent.size(), 2) << "one of each topic; B, C and D wait their turn";
    sent.clear();

    // The connection is down: D is given up, E asked; then the init sends the record.
    m->forgetPbPushWithSocketType(0, "11", pairs({"D"}), &h1);
    m->rememberPbPushWithSocketType(0, "11", pairs({"E"}), &h1);
    m->resubScribedAllPush("init", 0);
    settle();
    ASSERT_EQ(sent.size(), 1) << "the record, once";
    EXPECT_EQ(sent[0].reqId, "init");
    EXPECT_EQ(codesOf(sent[0].param), (QStringList{"A", "B", "C", "E"}));
    EXPECT_EQ(m->msgCounting(), 0);

    // The requests of the other connection in the same topic's queue still go.
    const auto conditions = [](const char* stare) {
        return QVariantMap{{"stareType", stare}, {"relatedVal", "a"}, {"marketType", "0"}};
    };
    m->subscribePbPushWithSocketType(1, "4", conditions("1"), "platform", &h1);
    m->subscribePbPushWithSocketType(0, "4", conditions("2"), "quote", &h1);
    m->subscribePbPushWithSocketType(1, "4", conditions("3"), "platform", &h1);
    QCoreApplication::processEvents();
    m->timerMethod();
    sent.clear();
    m->resubScribedAllPush("init", 0);
    settle();
    QStringList requests;
    for (const Sent& r : sent)
        requests << QStringLiteral("%1 %2 %3").arg(r.socketType).arg(r.topic, r.reqId);
    requests.sort();
    EXPECT_EQ(requests, (QStringList{"0 11 init", "0 4 init", "1 4 platform"}));
}

TEST_F(SubscribeManager, LockKeepsRecordsAndLogoutForgetsThem)
{
    m->subscribePbPushWithSocketType(0, "11", pairs({"A", "B"}), "r", &h1);
    m->subscribePbPushWithSocketType(1, "21", QString(), "r", &h1);
    m->subscribePbPushWithSocketType(1, "4", QVariantMap{{"stareType", "1"}, {"relatedVal", "a"}, {"marketType", "0"}}, "r", &h1);
    settle();
    sent.clear();

    // Lock: nothing is sent for topics that still have handlers, and the records stay whole.
    m->UnsubscribedAllPush("lock", 0, true);
    m->UnsubscribedAllPush("lock", 1, true);
    settle();
    EXPECT_TRUE(sent.isEmpty());
    m->resubScribedAllPush("unlock", 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(codesOf(sent[0].param), (QStringList{"A", "B"}));

    // Logout: the quote topics are forgotten without a request; "21" and each condition set are
    // cancelled at once on the platform connection.
    sent.clear();
    m->UnsubscribedAllPush("bye", 0, false);
    m->UnsubscribedAllPush("bye", 1, false);
    QCoreApplication::processEvents();
    ASSERT_EQ(sent.size(), 2);
    for (const auto& s : sent) {
        EXPECT_FALSE(s.subscribe);
        EXPECT_EQ(s.socketType, 1);
        EXPECT_EQ(s.reqId, "bye");
    }
    EXPECT_EQ(sent[0].topic == "21" ? sent[0].param : sent[1].param, "");
    sent.clear();
    m->resubScribedAllPush("later", 0);
    m->resubScribedAllPush("later", 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(SubscribeManager, AfterCleaningTheRecordsOldCancelsOfListsSendNothing)
{
    m->subscribePbPushWithSocketType(0, "11", pairs({"A"}), "r", &h1);
    m->subscribePbPushWithSocketType(1, "21", QString(), "r", &h1);
    settle();
    m->cleanOrderCounter();
    sent.clear();
    m->cancelPbSubscribeWithSocketType(0, "11", pairs({"A"}), "c", &h1);
    m->cancelPbSubscribeWithSocketType(1, "21", QString(), "c", &h1);
    settle();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].topic, "21");
    m->subscribePbPushWithSocketType(0, "11", pairs({"A"}), "r", &h1);
    settle();
    EXPECT_EQ(m->stockHandlers(0, "11", "A").size(), 1);
}

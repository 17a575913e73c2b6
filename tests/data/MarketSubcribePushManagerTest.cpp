// Visible-row diffs of the market-list push manager: which topics are subscribed and cancelled
// as rows come and go, the change-highlight records, and the pushes forwarded to the delegate.
#include "proto/QVAnyPacking.h"
#include "data/push/QVMarketSubcribePushManager.h"
#include "data/push/QVPushServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "data/security/QVStockItem.h"
#include "proto/push.pb.h"
#include "tests/support/QStringPrinter.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Drives the list push manager with rows as a screen would show them and checks both directions of
// traffic. Outgoing requests pass through the subscribe manager's queue to a fake sender, which
// records them as topic and codes; incoming pushes are posted to the notify center and end up in a
// recording delegate. Since both directions are deferred, a test must call settle() or post()
// before looking at results. The managers involved are process-wide, so they are reset around each
// test, and time is a number that only the fixture advances.
struct Sent {
    bool subscribe;
    QString topic;
    QStringList codes;
};

// Keeps the codes in order of arrival and the two callbacks apart, so a test sees which path a
// push took and how often.
class Listener : public QObject, public QVMarketSubcribePushManagerDelegate {
public:
    QStringList stats, preMarket;
    int cancels = 0;
    void subcribePushCallbackWithNotify(const StatisticsNotify& n) override
    {
        stats << QString::fromStdString(n.stockcode());
    }
    void subscribePreMarketCallbackWithNotify(const StatisticsNotify& n) override
    {
        preMarket << QString::fromStdString(n.stockcode());
    }
    void cancelSubcribePushCallback() override { ++cancels; }
};

// Each call makes a new object, which lets tests offer the same code through different objects.
std::shared_ptr<QVStockItem> item(const char* code, qint64 market, qint64 type = 0)
{
    auto i = std::make_shared<QVStockItem>();
    i->setSecurityCode(QString::fromLatin1(code));
    i->setDataType(QStringLiteral("10001"));
    i->setMarketType(market);
    i->setStockType(type);
    return i;
}

class ListPush : public ::testing::Test {
protected:
    QList<Sent> sent;
    double clock = 5000;
    // The installed service reads this through a capture at each call, so a test can withdraw the
    // rights after SetUp has run.
    bool lv2 = true;
    std::unique_ptr<QVMarketSubcribePushManager> m;
    Listener listener;

    void SetUp() override
    {
        QVSocketSubscribeManager::resetForTesting();
        QVSocketManager::resetForTesting();
        // Subscriptions are held back until the push connection counts as inited, so without this
        // no test would see a request.
        QVSocketManager::shareSocketManager().setHqPushInited(true);
        auto& sub = QVSocketSubscribeManager::sharedInstance();
        sub.setClock([this] { return clock; });
        // Stands in for the network: the codes are read back out of the JSON parameter, so the
        // tests also depend on its layout, an array "securityCodes" of objects with a
        // "securityCode".
        sub.setSender([this](bool s, qint64, const QString& topic, const QString& param, const QString&) {
            QStringList codes;
            for (const auto& v : QJsonDocument::fromJson(param.toUtf8()).object().value(u"securityCodes").toArray())
                codes << v.toObject().value(u"securityCode").toString();
            sent.append({s, topic, codes});
        });
        qv::PushServices services;
        services.canReadLv2 = [this] { return lv2; };
        services.isGreyMarketStock = [](const QString& code) { return code.startsWith(u"G"); };
        qv::PushServices::install(services);
        m = std::make_unique<QVMarketSubcribePushManager>();
        m->setDelegate(&listener);
    }
    void TearDown() override
    {
        // The manager goes first, while the fake sender and clock still exist, and settle() lets
        // pending work run through them. Both capture this fixture, so the singletons must be
        // reset before it is gone.
        m.reset();
        settle();
        qv::PushServices::resetForTesting();
        QVSocketSubscribeManager::resetForTesting();
        QVSocketManager::resetForTesting();
    }
    // Delivers queued events, then runs the send timer by hand until its queue is empty. The clock
    // moves 0.1 per pass because sending depends on time; the limit of 100 passes keeps a queue
    // that never empties from hanging the test.
    void settle()
    {
        auto& sub = QVSocketSubscribeManager::sharedInstance();
        QCoreApplication::processEvents();
        for (int i = 0; i < 100; ++i) {
            sub.timerMethod();
            if (sub.msgCounting() == 0)
                break;
            clock += 0.1;
        }
    }
    // Sorted, because the order of topics is not part of the contract, but with duplicates kept,
    // so a topic sent twice fails the comparison.
    QStringList topics(bool subscribe) const
    {
        QStringList out;
        for (const auto& s : sent)
            if (s.subscribe == subscribe)
                out << s.topic;
        out.sort();
        return out;
    }
    // Returns the first match only, so tests clear the record between phases. A topic never sent
    // and one sent with no codes both give an empty list; topics() tells them apart.
    QStringList codesOf(bool subscribe, const QString& topic) const
    {
        for (const auto& s : sent)
            if (s.subscribe == subscribe && s.topic == topic)
                return s.codes;
        return {};
    }
    // Wraps the payload in an Any, the form in which pushes travel through the notify center, and
    // runs the event loop so that queued observers have been called on return.
    void post(int type, const StatisticsNotify& payload)
    {
        auto any = std::make_shared<google::protobuf::Any>();
        qv::QVAnyPacking::pack(payload, any.get());
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type),
            QVariant::fromValue(QVPBAnyPtr(any)));
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(ListPush, UnchangedListsSendNothingAndReplacedRowsMoveTheirTopics)
{
    const auto a = item("A", 2), b = item("B", 2), c = item("C", 2);
    m->subscribeStocksList({a, b});
    settle();
    EXPECT_EQ(topics(true), (QStringList{"11", "22", "23", "35"}));
    ASSERT_EQ(m->delayDict().size(), 2);
    EXPECT_EQ(m->delayDict().value("A")->date(), DelayTimeModel::distantPast());
    EXPECT_NE(m->delayDict().value("A")->entityModel().get(), a.get()) << "an independent copy";

    sent.clear();
    // Neither a new order nor new objects count as a change: rows are matched by their code.
    m->subscribeStocksList({b, a});
    m->subscribeStocksList({item("A", 2), item("B", 2)}); // other objects, same codes
    settle();
    EXPECT_TRUE(sent.isEmpty());

    // B leaves and C arrives, so the four topics are cancelled for B alone and subscribed for C
    // alone; A, present in both lists, appears in neither request.
    m->subscribeStocksList({a, c});
    settle();
    EXPECT_EQ(topics(false), (QStringList{"11", "22", "23", "35"}));
    EXPECT_EQ(codesOf(false, "11"), QStringList{"B"});
    EXPECT_EQ(codesOf(true, "11"), QStringList{"C"});
    EXPECT_FALSE(m->delayDict().contains("B"));
    EXPECT_TRUE(m->delayDict().contains("C"));
    ASSERT_EQ(m->subcribeArray().size(), 2);
    EXPECT_EQ(m->subcribeArray().at(1)->securityCode(), "C");
}

// A list shown as the terminal connects asks for its rows' pushes before the push connection's
// init answer: nothing goes out then, and the init sends the rows the list shows by that time
// (the list itself never asks again for rows it already holds).
TEST_F(ListPush, RowsShownBeforeThePushConnectionIsInitedAreSubscribedByItsInit)
{
    auto& sockets = QVSocketManager::shareSocketManager();
    sockets.setHqPushInited(false);
    m->subscribeStocksList({item("A", 2), item("B", 2)});
    settle();
    // B is replaced while its request is still unsent, so it must appear neither in the later
    // subscription nor in a cancel.
    m->subscribeStocksList({item("A", 2), item("C", 2)});
    settle();
    EXPECT_TRUE(sent.isEmpty()) << "sent before the connection's init";

    sockets.setHqPushInited(true);
    sockets.resubScribedAllPush(QStringLiteral("init"), 0);
    settle();
    QStringList codes = codesOf(true, "11");
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"A", "C"}));
    EXPECT_EQ(topics(false), QStringList()) << "nothing to cancel of what never went out";
    sent.clear();
    m->subscribeStocksList({item("A", 2), item("C", 2)});
    settle();
    EXPECT_TRUE(sent.isEmpty()) << "the rows are subscribed already";
}

TEST_F(ListPush, AShrinkingListKeepsThePreMarketPushesOfItsRemainingRows)
{
    m->subscribeStocksList({item("A", 2), item("B", 2), item("C", 2)});
    settle();
    // Removing B and C cancels their topics, but A still needs the pre-market observers. Dropping
    // them on any removal would silence the row that stays.
    m->subscribeStocksList({item("A", 2)});
    settle();
    StatisticsNotify pre;
    pre.set_stockcode("A");
    pre.set_mkttmtype(-1);
    post(33, pre);
    post(60, pre);
    EXPECT_EQ(listener.preMarket, (QStringList{"A", "A"}));

    // Once no row qualifies, the observers go.
    m->subscribeStocksList({item("00700.HK", 0)});
    settle();
    listener.preMarket.clear();
    post(33, pre);
    EXPECT_TRUE(listener.preMarket.isEmpty());
}

TEST_F(ListPush, HongKongRowsWithoutRealTimeRights)
{
    lv2 = false;
    // Without the rights, the index passes by its type and G1 because the stub treats codes
    // starting with G as grey market; the ordinary stock is refused and is not kept in the
    // manager's list either.
    const auto index = item("HSI", 0, 7), stock = item("00700.HK", 0, 0), grey = item("G1", 0, 0);
    m->subscribeStocksList({index, stock, grey});
    settle();
    EXPECT_EQ(codesOf(true, "11"), (QStringList{"HSI", "G1"}));
    EXPECT_EQ(m->subcribeArray().size(), 2);
    EXPECT_TRUE(QVSocketNotifyCenter::defaultCenter().isRegistered(
        m.get(), QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 20)));

    // The refused stock is offered again, so the call is not short-cut; accepting nothing still
    // subscribes topic "11", with an empty list.
    sent.clear();
    m->subscribeStocksList({index, stock, grey});
    settle();
    ASSERT_EQ(topics(true), QStringList{"11"});
    EXPECT_TRUE(codesOf(true, "11").isEmpty());
}

TEST_F(ListPush, StatisticsFilterAndCancelAll)
{
    m->subscribeStocksList({item("A", 2)});
    settle();
    // A push with nothing but a code has nothing to show and is dropped, while a status alone is
    // enough to be forwarded. The single "Z" in the result proves both.
    StatisticsNotify empty;
    empty.set_stockcode("A");
    post(0, empty);
    StatisticsNotify status;
    status.set_stockcode("Z"); // other screens' securities arrive too
    status.set_status("2");
    post(0, status);
    EXPECT_EQ(listener.stats, QStringList{"Z"});

    sent.clear();
    // Cancelling covers the four topics of the row and empties both the row list and the highlight
    // records. The second call then finds nothing held and must send nothing.
    m->cancelCurrentSubscribe();
    settle();
    EXPECT_EQ(topics(false), (QStringList{"11", "22", "23", "35"}));
    EXPECT_TRUE(m->subcribeArray().isEmpty());
    EXPECT_TRUE(m->delayDict().isEmpty());
    sent.clear();
    m->cancelCurrentSubscribe();
    settle();
    EXPECT_TRUE(sent.isEmpty());
}

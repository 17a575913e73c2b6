/*
 * Follows messages from QVSocketManager::recvDataDistributed to the notifications that
 * QVSocketNotifyCenter delivers. The manager picks a name from the connection and the message type
 * and adds fixed session or lock notices for certain response codes. The center calls the
 * observers before the post returns, so tests compare the recorded names right after the call; a
 * throttled market-open notice is the exception and arrives through the event loop. Manager and
 * center are shared between tests, so the fixture replaces the manager's service callbacks to
 * control login state, window state and clock.
 */
#include "proto/QVAnyPacking.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records, in order, every notification of the given names.
class Recorder : public QObject {
public:
    // Registers one handler per name with this object as the observer. The center drops the
    // registrations when the object is destroyed, so a Recorder local to a test leaves nothing
    // registered behind.
    explicit Recorder(const QStringList& names)
    {
        for (const auto& name : names)
            QVSocketNotifyCenter::defaultCenter().addObserver(
                this, [this](const QVNotification& n) { seen.append(n); }, name);
    }
    // Reduces the record to names in posting order, so one comparison checks the sequence and also
    // that nothing else was posted.
    QStringList names() const
    {
        QStringList out;
        for (const auto& n : seen)
            out << n.name;
        return out;
    }
    // Copies of the notifications; a payload recorded here stays readable until the list is
    // cleared.
    QList<QVNotification> seen;
};

// These four helpers differ by connection (Pt or Hq) and by kind (answer or push), so one type
// number gives four separate names.
QString ptName(int t) { return QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, t); }
QString hqName(int t) { return QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, t); }
QString ptPush(int t) { return QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, t); }
QString hqPush(int t) { return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, t); }
const QString kKicked = QString::fromLatin1(QVLoginKickedNotification);
const QString kTimeOut = QString::fromLatin1(QVLoginTimeOutNotification);
const QString kLock = QString::fromLatin1(QVDealLockScreenKey);
const QString kPushInit = QString::fromLatin1(QVHqPbPushSocketInitedNotifyName);
const QString kOpen = QString::fromLatin1(KSMarketOpenTypeNotification);

// Builds an answer from plain numbers; the cast lets the tests below pass raw type values.
std::shared_ptr<PBResponse> response(int type, int code, const std::string& id = "owner_1")
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestmsgtype(static_cast<RequestMsgType>(type));
    r->set_responsecode(code);
    r->set_requestid(id);
    return r;
}

std::shared_ptr<PBNotify> push(int type, const google::protobuf::Message* payload)
{
    auto n = std::make_shared<PBNotify>();
    n->set_notifymsgtype(static_cast<NotifyMsgType>(type));
    // Calling mutable_payload would by itself create the field, so a null payload must skip it to
    // give a push without any payload.
    if (payload)
        qv::QVAnyPacking::pack(*payload, n->mutable_payload());
    return n;
}

struct DispatchFixture : ::testing::Test {
    QVSocketManager& m = QVSocketManager::shareSocketManager();
    // The service callbacks read these fields when they are called, so a test can change them
    // between two messages.
    bool loggedIn = true;
    bool windowUp = true;
    // Fake clock in milliseconds; it moves only when a test adds to it.
    qint64 now = 1'700'000'000'000;
    int refetches = 0;
    void SetUp() override
    {
        // The callbacks capture this fixture and are stored in the shared manager, so each SetUp
        // must install them anew for the current object.
        m.services().hasLogin = [this] { return loggedIn; };
        m.services().initialState = [this] { return windowUp; };
        m.services().currentMSecsSinceEpoch = [this] { return now; };
        m.services().refetchIpListAndCheckedReconnect = [this] { ++refetches; };
    }
    // Passes an answer in as frame type 2; elsewhere in these tests 3 marks a push and 1 a
    // request. The member hides the free function of the same name, so tests write ::response for
    // the builder.
    void response(QVSocketManager::Connection c, const std::shared_ptr<PBResponse>& r)
    {
        m.recvDataDistributed(r, c, 1, 2);
    }
};

} // namespace

TEST_F(DispatchFixture, ResponsesAreNamedByConnectionAndRequestType)
{
    // Listens for more names than should appear, so an answer posted under the wrong connection or
    // with a stray notice shows up in names().
    Recorder rec({ptName(84), hqName(84), hqName(5), ptName(5), kPushInit, kKicked, kTimeOut, kLock});
    response(QVSocketManager::Pt, ::response(84, 0));
    EXPECT_EQ(rec.names(), QStringList{ptName(84)});
    ASSERT_TRUE(QVSocketNotifyCenter::responseOf(rec.seen[0]));
    EXPECT_EQ(QVSocketNotifyCenter::responseOf(rec.seen[0])->requestid(), "owner_1");

    // The init answer on the quote-push connection has its own name; on the quote connection it
    // uses the quote name. Quote-push answers to other types share the quote names.
    rec.seen.clear();
    response(QVSocketManager::HqPush, ::response(5, 0));
    response(QVSocketManager::Hq, ::response(5, 0));
    response(QVSocketManager::HqPush, ::response(84, 0));
    EXPECT_EQ(rec.names(), (QStringList{kPushInit, hqName(5), hqName(84)}));

    // While the main window is not set up nothing is posted but the fixed session notices.
    rec.seen.clear();
    windowUp = false;
    // With the window up, 10016 posts ptName(84) and then the kick-out; here only the kick-out is
    // left.
    response(QVSocketManager::Pt, ::response(84, 10016));
    EXPECT_EQ(rec.names(), QStringList{kKicked});
}

TEST_F(DispatchFixture, ResponseCodesRunTheirFixedFlows)
{
    Recorder rec({ptName(84), ptName(17), ptName(18), hqName(31), kKicked, kTimeOut, kLock});
    // The rows cover three rules. 10016 posts the kick-out, and 10006 or 10007 the time-out, only
    // while logged in. 112, 20003 and 20033 post the lock notice for type 17 on Pt, for 112 even
    // without a login. The same 112 posts no lock for type 18 on Pt or type 31 on Hq. In each row
    // the answer itself comes first.
    struct Case {
        QVSocketManager::Connection c;
        int type, code;
        bool loggedIn;
        QStringList expected;
    } cases[] = {
        {QVSocketManager::Pt, 84, 10016, true, {ptName(84), kKicked}},
        {QVSocketManager::Pt, 84, 10016, false, {ptName(84)}},
        {QVSocketManager::Pt, 84, 10006, true, {ptName(84), kTimeOut}},
        {QVSocketManager::Hq, 31, 10007, true, {hqName(31), kTimeOut}},
        {QVSocketManager::Hq, 31, 10007, false, {hqName(31)}},
        {QVSocketManager::Pt, 17, 112, false, {ptName(17), kLock}},
        {QVSocketManager::Pt, 17, 20003, true, {ptName(17), kLock}},
        {QVSocketManager::Pt, 17, 20033, true, {ptName(17), kLock}},
        {QVSocketManager::Pt, 18, 112, true, {ptName(18)}},
        {QVSocketManager::Hq, 31, 112, true, {hqName(31)}},
    };
    for (const auto& c : cases) {
        rec.seen.clear();
        loggedIn = c.loggedIn;
        response(c.c, ::response(c.type, c.code));
        EXPECT_EQ(rec.names(), c.expected) << c.type << " " << c.code;
        // The fixed notice follows the answer, so it is the last one recorded. The session notices
        // raised by a response code carry no object.
        if (c.expected.contains(kKicked) || c.expected.contains(kTimeOut)) {
            EXPECT_FALSE(QVSocketNotifyCenter::objectOf(rec.seen.last()).isValid());
        }
    }
    rec.seen.clear();
    response(QVSocketManager::Pt, ::response(17, 112));
    // Unlike the session notices, the lock notice carries a map of options; for 112 it reports a
    // time-out.
    const QVariantMap lock = QVSocketNotifyCenter::objectOf(rec.seen.last()).toMap();
    EXPECT_EQ(lock.value(QStringLiteral("QVDealLockType")).toInt(), 0);
    EXPECT_EQ(lock.value(QStringLiteral("IsUnlock")).toBool(), false);
    EXPECT_EQ(lock.value(QStringLiteral("Timeout")).toBool(), true);
    EXPECT_EQ(lock.value(QStringLiteral("needPopWC")).toBool(), false);

    // 10014: the connection is no longer initialised; only the response is posted.
    m.setHqInited(true);
    rec.seen.clear();
    response(QVSocketManager::Hq, ::response(31, 10014));
    // The flag was set to true just before, so false here comes from handling the 10014 answer.
    EXPECT_FALSE(m.hqInited());
    EXPECT_EQ(rec.names(), QStringList{hqName(31)});
}

TEST_F(DispatchFixture, PushesAreNamedByConnectionAndNotifyType)
{
    Recorder rec({ptPush(39), hqPush(39), hqPush(29), kKicked, kOpen});
    StatisticsNotify stats;
    stats.set_stockcode("00700.HK");
    stats.set_lastprice("321.4");
    m.recvDataDistributed(push(39, &stats), QVSocketManager::HqPush, 1, 3);
    // Same type and payload on another connection: only the name changes.
    m.recvDataDistributed(push(39, &stats), QVSocketManager::Pt, 1, 3);
    ASSERT_EQ(rec.names(), (QStringList{hqPush(39), ptPush(39)}));
    const auto any = QVSocketNotifyCenter::payloadOf(rec.seen[0]);
    ASSERT_TRUE(any);
    const auto back = qv::QVAnyPacking::unpackAs<StatisticsNotify>(*any);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lastprice(), "321.4");
    // Read where the notification holds it, and nothing from a notification of another object.
    EXPECT_EQ(QVSocketNotifyCenter::payloadIn(rec.seen[0]), any.get());
    EXPECT_EQ(QVSocketNotifyCenter::payloadIn(QVNotification(hqPush(39), nullptr, {})), nullptr);
    // An object that is present but is no payload must give null as well.
    EXPECT_EQ(QVSocketNotifyCenter::payloadIn(
                  QVNotification(hqPush(39), nullptr, {{QStringLiteral("object"), QStringLiteral("text")}})),
              nullptr);

    // 29 refetches the node list and posts nothing; a push without payload is dropped; 11 is the
    // kick-out; a request frame from the server is dropped.
    rec.seen.clear();
    m.recvDataDistributed(push(29, &stats), QVSocketManager::HqPush, 1, 3);
    EXPECT_EQ(refetches, 1);
    m.recvDataDistributed(push(39, nullptr), QVSocketManager::HqPush, 1, 3);
    m.recvDataDistributed(push(11, &stats), QVSocketManager::Pt, 1, 3);
    m.recvDataDistributed(std::make_shared<PBRequest>(), QVSocketManager::Pt, 1, 1);
    // Frame type and message class must agree. Here the type says answer but the message is a
    // push; the next call has it the other way round.
    m.recvDataDistributed(std::make_shared<PBNotify>(), QVSocketManager::Pt, 1, 2); // wrong class
    m.recvDataDistributed(::response(39, 0), QVSocketManager::HqPush, 1, 3);       // an answer as a push
    EXPECT_EQ(rec.names(), QStringList{kKicked});
    // A kick-out that arrives as push 11 keeps its payload, whereas the one raised by code 10016
    // has no object.
    EXPECT_TRUE(QVSocketNotifyCenter::payloadOf(rec.seen[0]));
}

TEST_F(DispatchFixture, MarketOpenNoticesAreThrottledPerNotice)
{
    Recorder rec({kOpen});
    ToQueryBasicNotify two, one;
    // The notice is the number in this text: "2" reaches the observer as the unsigned value 2.
    two.set_data("2");
    one.set_data("1");
    m.recvDataDistributed(push(1, &two), QVSocketManager::HqPush, 1, 3);
    ASSERT_EQ(rec.seen.size(), 1);
    EXPECT_EQ(QVSocketNotifyCenter::objectOf(rec.seen[0]).toUInt(), 2u);
    // 300 ms later the throttle for "2" still holds, so its repeat is kept back, while "1" is seen
    // for the first time and goes out at once.
    now += 300;
    m.recvDataDistributed(push(1, &two), QVSocketManager::HqPush, 1, 3); // folded into one later post
    m.recvDataDistributed(push(1, &one), QVSocketManager::HqPush, 1, 3); // throttled separately
    ASSERT_EQ(rec.seen.size(), 2);
    EXPECT_EQ(QVSocketNotifyCenter::objectOf(rec.seen[1]).toUInt(), 1u);
    QElapsedTimer t;
    // From here real time counts, because the fake clock stays where it is and the held notice is
    // posted only while the event loop runs.
    t.start();
    (void)QTest::qWaitFor([&] { return rec.seen.size() >= 3; }, qvtest::deadlineMs(3000));
    // The result of qWaitFor is dropped because this check fails the test if the wait ran out.
    ASSERT_EQ(rec.seen.size(), 3);
    EXPECT_GE(t.elapsed(), 500);
    EXPECT_EQ(QVSocketNotifyCenter::objectOf(rec.seen[2]).toUInt(), 2u);
}

TEST(SocketNotifyCenter, OneRegistrationPerObserverAndName)
{
    auto& center = QVSocketNotifyCenter::defaultCenter();
    const QString name = QStringLiteral("KSocketPtPbNotifyNamPrefix_84");
    QStringList calls;
    auto observer = std::make_unique<QObject>();
    EXPECT_TRUE(center.addObserver(observer.get(), [&](const QVNotification&) { calls << "first"; }, name));
    // A second handler for the same observer and name is refused, not swapped in, so the post
    // below reaches "first" alone.
    EXPECT_FALSE(center.addObserver(observer.get(), [&](const QVNotification&) { calls << "second"; }, name));
    EXPECT_FALSE(center.addObserver(nullptr, [&](const QVNotification&) {}, name));
    EXPECT_FALSE(center.addObserver(observer.get(), {}, name));
    center.postNotificationName(name);
    EXPECT_EQ(calls, QStringList{"first"});

    center.removeObserver(observer.get(), name);
    center.postNotificationName(name);
    EXPECT_EQ(calls.size(), 1);
    // Removing by name frees the pair, so the same observer may register again with a new handler.
    EXPECT_TRUE(center.addObserver(observer.get(), [&](const QVNotification&) { calls << "again"; }, name));
    center.postNotificationName(name);
    EXPECT_EQ(calls.last(), QStringLiteral("again"));

    // Remove-all and the observer's death both free its keys.
    center.removeObserver(observer.get());
    EXPECT_FALSE(center.isRegistered(observer.get(), name));
    EXPECT_TRUE(center.addObserver(observer.get(), [&](const QVNotification&) {}, name));
    // The count covers the whole shared center, so only the difference is checked: destroying the
    // observer must take away its one registration.
    const int before = center.registrationCount();
    observer.reset();
    EXPECT_EQ(center.registrationCount(), before - 1);
}

// Every post carries its own object, whether an observer keeps the notification, posts again
// while it is being delivered, or the next post has no object at all.
TEST(SocketNotifyCenter, EachPostCarriesItsOwnObject)
{
    auto& center = QVSocketNotifyCenter::defaultCenter();
    const QString name = QStringLiteral("KSocketHqPbPushNotifyNamPrefix_77");
    const QString inner = QStringLiteral("KSocketHqPbPushNotifyNamPrefix_78");
    QObject observer;
    QList<QVNotification> kept;
    QStringList innerSeen;
    // The copy is stored before anything else is posted, so kept.last() is still this delivery
    // after the nested post. That post goes out only for "outer" and under another name, so the
    // nesting ends after one level.
    center.addObserver(&observer, [&](const QVNotification& n) {
        kept.append(n);
        if (QVSocketNotifyCenter::objectOf(n).toString() == u"outer")
            center.postNotificationName(inner, QStringLiteral("nested"));
        // The nested post did not change what this delivery carries.
        EXPECT_EQ(QVSocketNotifyCenter::objectOf(n), kept.last().userInfo.value(QStringLiteral("object")));
    }, name);
    center.addObserver(&observer, [&](const QVNotification& n) {
        innerSeen << QVSocketNotifyCenter::objectOf(n).toString();
    }, inner);

    center.postNotificationName(name, QStringLiteral("outer"));
    center.postNotificationName(name, 42);
    // Without an object the notification must not inherit 42 from the post before it, so its
    // userInfo stays empty.
    center.postNotificationName(name);
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(QVSocketNotifyCenter::objectOf(kept[0]).toString(), QStringLiteral("outer"));
    EXPECT_EQ(QVSocketNotifyCenter::objectOf(kept[1]).toInt(), 42);
    EXPECT_FALSE(QVSocketNotifyCenter::objectOf(kept[2]).isValid());
    EXPECT_TRUE(kept[2].userInfo.isEmpty());
    EXPECT_EQ(innerSeen, QStringList{QStringLiteral("nested")});
}

// A pushed payload an observer keeps stays as it was received while later pushes arrive.
TEST_F(DispatchFixture, KeptPushPayloadsAreNotOverwrittenByLaterPushes)
{
    Recorder rec({hqPush(39)});
    // The deframer has to keep the bytes of an unfinished frame between calls, since a seven-byte
    // piece may end one frame and begin the next.
    QVSocketProtoBufSerialization& deframer = m.serialization(QVSocketManager::HqPush);
    QByteArray stream;
    // All three frames are joined into one stream before any is read; the prices tell them apart.
    for (const char* price : {"1.5", "2.5", "3.5"}) {
        StatisticsNotify stats;
        stats.set_stockcode("00700.HK");
        stats.set_lastprice(price);
        PBNotify n;
        n.set_notifymsgtype(static_cast<NotifyMsgType>(39));
        qv::QVAnyPacking::pack(stats, n.mutable_payload());
        stream += qv::socketframe::buildFrame(qv::socketframe::kPush, QByteArray::fromStdString(n.SerializeAsString()),
                                              true);
    }
    // Frame by frame, in pieces of seven bytes, as a slow socket delivers them.
    for (qsizetype at = 0; at < stream.size(); at += 7)
        deframer.readData(stream.mid(at, 7), -1, [&](bool ok, const std::shared_ptr<QVSocketPackage>& p) {
            // Only a complete, valid package is dispatched, with the type taken from the frame
            // itself.
            if (ok && p)
                m.recvDataDistributed(p->data, QVSocketManager::HqPush, 1, p->type);
        });
    ASSERT_EQ(rec.seen.size(), 3);
    QStringList prices;
    for (const auto& n : rec.seen) {
        // The payloads are read only after all three pushes have arrived. If a later push reused
        // the memory of an earlier one, a price would appear more than once.
        const auto back = qv::QVAnyPacking::unpackAs<StatisticsNotify>(*QVSocketNotifyCenter::payloadOf(n));
        ASSERT_TRUE(back);
        prices << QString::fromStdString(back->lastprice());
    }
    EXPECT_EQ(prices, (QStringList{"1.5", "2.5", "3.5"}));
}

// Pushes of changing types, from both connections and from inside a delivery, each reach the
// observers of their own name with their own payload; posts of other objects between them are
// unaffected; once delivered, nothing of a push stays held.
TEST_F(DispatchFixture, EveryPushCarriesItsOwnNameAndPayloadAndIsLetGoOfAfterwards)
{
    const auto stats = [](const char* price) {
        StatisticsNotify s;
        s.set_stockcode("00700.HK");
        s.set_lastprice(price);
        return s;
    };
    QObject observer;
    QStringList seen; // name: price
    // Weak pointers watch the payloads without keeping them alive. Recorder would not do here,
    // because its stored notifications would hold the payloads and the final check would fail.
    std::vector<std::weak_ptr<const google::protobuf::Any>> delivered;
    // The shared pointer lives only for this call. Each delivery is noted before it sends a nested
    // push, which fixes the order in seen and delivered.
    const auto note = [&](const QVNotification& n) {
        const auto any = QVSocketNotifyCenter::payloadOf(n);
        ASSERT_TRUE(any);
        delivered.push_back(any);
        const auto back = qv::QVAnyPacking::unpackAs<StatisticsNotify>(*any);
        ASSERT_TRUE(back);
        seen << n.name + QLatin1Char(':') + QString::fromStdString(back->lastprice());
    };
    auto& center = QVSocketNotifyCenter::defaultCenter();
    for (const QString& name : {hqPush(39), hqPush(40), ptPush(39)})
        center.addObserver(&observer, [&](const QVNotification& n) {
            note(n);
            // A push of another type dispatched from inside this delivery.
            if (n.name == hqPush(40)) {
                // The nested push has type 39, whose handler sends nothing further, so the nesting
                // stops after one level.
                const StatisticsNotify inner = stats("9.9");
                m.recvDataDistributed(push(39, &inner), QVSocketManager::HqPush, 1, 3);
                // The nested delivery appended its payload last, so the entry before it belongs to
                // n. It is still alive because n holds it, and payloadIn must still find it there.
                EXPECT_EQ(QVSocketNotifyCenter::payloadIn(n), delivered[delivered.size() - 2].lock().get());
            }
        }, name);
    const QString plain = QStringLiteral("plain");
    center.addObserver(&observer, [&](const QVNotification& n) { seen << QVSocketNotifyCenter::objectOf(n).toString(); },
                       plain);

    // Types and connections repeat, change and come back, so a name or payload left over from an
    // earlier push would show in seen.
    const struct {
        QVSocketManager::Connection connection;
        int type;
        const char* price;
    } pushes[] = {{QVSocketManager::HqPush, 39, "1.1"}, {QVSocketManager::HqPush, 39, "1.2"},
                  {QVSocketManager::HqPush, 40, "2.1"}, {QVSocketManager::Pt, 39, "3.1"},
                  {QVSocketManager::HqPush, 39, "1.3"}, {QVSocketManager::HqPush, 40, "2.2"}};
    for (const auto& p : pushes) {
        const StatisticsNotify s = stats(p.price);
        m.recvDataDistributed(push(p.type, &s), p.connection, 1, 3);
        if (p.connection == QVSocketManager::Pt)
            center.postNotificationName(plain, QStringLiteral("between"));
    }
    const auto at = [](const QString& name, const char* price) { return name + QLatin1Char(':') + QLatin1String(price); };
    // Six pushes, a nested 9.9 after each of the two type 40 pushes, and one plain post make nine
    // entries. Each 9.9 stands directly after its outer push because delivery is synchronous.
    EXPECT_EQ(seen, (QStringList{at(hqPush(39), "1.1"), at(hqPush(39), "1.2"), at(hqPush(40), "2.1"),
                                 at(hqPush(39), "9.9"), at(ptPush(39), "3.1"), QStringLiteral("between"),
                                 at(hqPush(39), "1.3"), at(hqPush(40), "2.2"), at(hqPush(39), "9.9")}));
    // Eight payloads were delivered; with the calls finished, neither the center nor the manager
    // may still own one.
    for (const auto& d : delivered)
        EXPECT_TRUE(d.expired());
}

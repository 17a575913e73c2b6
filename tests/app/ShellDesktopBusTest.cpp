// The desktop back ends over a private D-Bus session bus that the test starts itself: notices go
// to a stand-in notification service with their buttons as actions, its ActionInvoked signal
// comes back as a click, removal closes only this program's notices; the screen saver's
// ActiveChanged signal drives the screen-lock monitor. Skipped where dbus-daemon is missing.
#include "app/shell/QVScreenLockMonitor.h"
#include "app/shell/QVShellController.h"
#include "app/shell/QVTradePushHandler.h"
#include "app/shell/QVUserNotificationCenter.h"
#include "core/base/QVThreadHop.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

// A stand-in for the desktop's notification service.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Both values are atomic because the slots write them on the service thread while the test's
    // thread polls them.
    std::atomic<int> notifies{0};
    std::atomic<uint> lastClosed{0};
    QStringList lastActions; // read after the call returned
    QString lastSummary;
    QString lastBody;

public slots:
    // The texts are stored before the counter goes up, so a test that has seen the new count can
    // read them. The id returned is 100 plus the count: the first notice gets 101, which cannot be
    // mistaken for the count itself.
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int)
    {
        lastActions = actions;
        lastSummary = summary;
        lastBody = body;
        return uint(100 + ++notifies);
    }
    // Keeps the latest id only. It starts at 0, which no notice gets, so a match proves that a
    // close request arrived.
    void CloseNotification(uint id) { lastClosed = id; }
};

// Counts the signals a match rule of the test's own lets through.
class SignalProbe : public QObject {
    Q_OBJECT
public:
    int hits = 0;
public slots:
    // Taking the whole message lets the slot accept a signal whatever its arguments are.
    void hit(const QDBusMessage&) { ++hits; }
};

namespace {

class ShellDesktopBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        // Googletest still calls TearDown after a skip here, so TearDown has to cope with a bus,
        // connections and a thread that were never started.
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed: the desktop bus back ends are not tested here";
        // Without forking, the daemon stays this process's direct child and can be ended by
        // TearDown. It prints its address on standard output, where the next steps read it.
        bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.waitForStarted(qvtest::deadlineMs(10000)));
        // Waits for a complete line, since a partial read could cut the address short.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bus.canReadLine() || bus.waitForReadyRead(qvtest::deadlineMs(100)); }, qvtest::deadlineMs(10000)));
        address = QString::fromUtf8(bus.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
        // The connection names are Qt's keys for the two connections: TearDown must pass the same
        // names to close them, and the next test then opens them anew.
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("shell41-client")));
        service = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("shell41-service")));
        ASSERT_TRUE(client->isConnected() && service->isConnected());
    }
    void TearDown() override
    {
        if (serviceThread.isRunning()) {
            // The stand-in ends on its own thread, where the bus delivered its calls.
            qv::ThreadHop::runAndWait(fake.get(), [this] { fake.reset(); });
            serviceThread.quit();
            serviceThread.wait();
        }
        fake.reset();
        // Qt closes a named connection only when the last QDBusConnection object referring to it
        // is gone, so these copies are released before the names are disconnected.
        client.reset();
        service.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("shell41-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("shell41-service"));
        if (bus.state() != QProcess::NotRunning) {
            bus.terminate();
            bus.waitForFinished(qvtest::deadlineMs(5000));
        }
    }
    // Called by the tests rather than by SetUp, so that a test can first look at a bus without the
    // service. The object is registered before the well-known name: whoever sees the name can
    // already call the object.
    void offerNotifications()
    {
        fake = std::make_unique<FakeNotificationService>();
        fake->moveToThread(&serviceThread); // answers while the test's thread waits for them
        serviceThread.start();
        ASSERT_TRUE(service->registerObject(QStringLiteral("/org/freedesktop/Notifications"), fake.get(),
                                            QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service->registerService(QStringLiteral("org.freedesktop.Notifications")));
    }
    // Sends from the connection that owns the notification name once offerNotifications has run,
    // so receivers that filter by that sender accept it. Sending does not wait for delivery;
    // callers have to wait for the effect.
    void emitFromService(const QString& path, const QString& interface, const QString& name, const QVariantList& args)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
        signal.setArguments(args);
        ASSERT_TRUE(service->send(signal));
    }

    QProcess bus;
    QString address;
    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<QDBusConnection> service;
    QThread serviceThread;
    std::unique_ptr<FakeNotificationService> fake;
};

} // namespace

// Follows one notice through its life: delivery, a click on one of its buttons, a click on its
// body, and removal. Signals with ids the centre never received are mixed in to show that they are
// ignored.
TEST_F(ShellDesktopBus, NoticesGoToTheServiceAndItsClicksComeBack)
{
    EXPECT_FALSE(QVDBusNotificationCenter::serviceAvailable(*client));
    offerNotifications();
    ASSERT_TRUE(QVDBusNotificationCenter::serviceAvailable(*client));
    QVDBusNotificationCenter center(*client);
    QSignalSpy clicks(&center, &QVUserNotificationCenter::activated);
    // Match rules reach the bus asynchronously: once a rule the test adds after the centre's lets
    // a signal through, the centre's own rules are in force too.
    SignalProbe probe;
    // Same sender, path, interface and signal name as the clicks the centre waits for, on the same
    // connection.
    ASSERT_TRUE(client->connect(QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
                                QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"), &probe,
                                SLOT(hit(QDBusMessage))));
    // A signal sent before the rule is in force is lost, not queued, so every round sends a new
    // one and waits briefly for it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            emitFromService(QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
                            QStringLiteral("ActionInvoked"), {uint(7777), QStringLiteral("default")});
            return QTest::qWaitFor([&] { return probe.hits > 0; }, qvtest::deadlineMs(50));
        },
        qvtest::deadlineMs(5000)));
    EXPECT_EQ(clicks.size(), 0) << "another program's notice gives no click";

    QVUserNotice alert;
    alert.title = QStringLiteral("2026-03-02 09:30:15");
    alert.informativeText = QStringLiteral("股价突破10元");
    alert.userInfo = {{QStringLiteral("NotifType"), 1}};
    alert.hasActionButton = true;
    alert.actionButtonTitle = QStringLiteral("交易");
    alert.alternateActionTitles = {QStringLiteral("买入"), QStringLiteral("卖出")};
    alert.otherButtonTitle = QStringLiteral("关闭");
    const quint32 id = center.deliverNotification(alert);
    EXPECT_EQ(fake->notifies.load(), 1);
    EXPECT_EQ(fake->lastSummary, alert.title);
    // The list alternates keys and labels, so five actions make ten strings. The "default" key has
    // an empty label and stands for a click on the notice itself; the alternative titles are
    // numbered from 0.
    EXPECT_EQ(fake->lastActions, (QStringList{QStringLiteral("default"), QString(), QStringLiteral("action"),
                                              QStringLiteral("交易"), QStringLiteral("alt0"), QStringLiteral("买入"),
                                              QStringLiteral("alt1"), QStringLiteral("卖出"), QStringLiteral("other"),
                                              QStringLiteral("关闭")}));
    // The centre's own id and the id given by the service are separate; signals and close requests
    // on the bus carry the service's id.
    const quint32 serverId = center.serverId(id);
    ASSERT_EQ(serverId, 101u);

    // The key "alt1" must come back as index 1, the second alternative title.
    emitFromService(QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
                    QStringLiteral("ActionInvoked"), {serverId, QStringLiteral("alt1")});
    ASSERT_TRUE(clicks.wait(qvtest::deadlineMs(5000)));
    const auto activation = clicks.first().at(1).value<QVNoticeActivation>();
    EXPECT_EQ(activation.type, QVNoticeActivation::AdditionalActionClicked);
    EXPECT_EQ(activation.alternateActionIndex, 1);

    // Another program's notice id is not ours.
    emitFromService(QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
                    QStringLiteral("ActionInvoked"), {uint(999), QStringLiteral("default")});
    // D-Bus keeps the order of messages from one sender, so by the time this click arrives the
    // foreign id before it has been handled, and a wrong click would already be counted.
    emitFromService(QStringLiteral("/org/freedesktop/Notifications"), QStringLiteral("org.freedesktop.Notifications"),
                    QStringLiteral("ActionInvoked"), {serverId, QStringLiteral("default")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks.size() >= 2; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(clicks.size(), 2) << "the signal for another program's notice came first and gave no click";
    EXPECT_EQ(clicks.at(1).at(1).value<QVNoticeActivation>().type, QVNoticeActivation::ContentsClicked);

    // The close request is handled on the service's thread, so the test polls for the id instead
    // of reading it at once.
    center.removeAllDeliveredNotifications();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fake->lastClosed.load() == serverId; }, qvtest::deadlineMs(5000)));
    EXPECT_TRUE(center.deliveredNotifications().isEmpty());
}

TEST_F(ShellDesktopBus, AConditionOrderPushReachesTheServiceWithItsSentence)
{
    offerNotifications();
    UserModel::resetForTesting();
    UserModel::currentUser().setStatus(QStringLiteral("6"));
    // The account is fixed before the stored preference is removed, so a value left by an earlier
    // run cannot decide whether the push is shown.
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000023"); });
    QVPreferenceManager::removePreferenceValueByKey(QVTradePushHandler::kCondOrderPushStateKey);
    QVShellController::Options o;
    // Puts the shell's notices on the private bus instead of the desktop's.
    o.makeNotificationCenter = [this](QObject* parent) { return new QVDBusNotificationCenter(*client, parent); };
    o.makeScreenLockMonitor = [](QObject* parent) { return new QVScreenLockMonitor(parent); };
    {
        // The inner scope ends the shell while the client connection and the user state it works
        // with are still in place.
        QVShellController shell(o);
        shell.tradePushes().reqForOrderFundInfo();
        StockCondOrderNotify push;
        push.set_triggertype("3");
        push.set_condtype("10");
        push.set_stockcode("00700");
        push.set_exchangetype("K");
        push.set_securitynamechs("腾讯控股");
        auto any = std::make_shared<google::protobuf::Any>();
        qv::QVAnyPacking::pack(push, any.get());
        QVSocketNotifyCenter::defaultCenter().postNotificationName(
            QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, StockCondOrderMsgType),
            QVariant::fromValue(QVPBAnyPtr(any)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return fake->notifies.load() == 1; }, qvtest::deadlineMs(5000)));
        EXPECT_EQ(fake->lastSummary, QStringLiteral("条件单过期提醒"));
        EXPECT_EQ(fake->lastBody, QStringLiteral("腾讯控股 (00700) 网格条件单 已过期"));
        shell.tradePushes().reqUnorderOrderFunInfo();
    }
    // The provider and the user are shared by the process and would otherwise carry over into
    // later tests.
    QVPreferenceManager::setCurrentAccountProvider({});
    UserModel::resetForTesting();
}

TEST_F(ShellDesktopBus, TheScreenSaverSignalLocksAndUnlocksOnce)
{
    // The second argument names a connection that was never opened, so it is not connected and
    // only the private bus can drive the monitor.
    QVDBusScreenLockMonitor monitor(*client, QDBusConnection(QStringLiteral("no-system-bus")));
    ASSERT_TRUE(monitor.isListening());
    QSignalSpy locked(&monitor, &QVScreenLockMonitor::screenLocked);
    QSignalSpy unlocked(&monitor, &QVScreenLockMonitor::screenUnlocked);
    const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
    const QString iface = QStringLiteral("org.freedesktop.ScreenSaver");
    // Match rules reach the bus asynchronously: the signal is sent until it arrives; a state
    // reported again is passed on once.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Several of these may arrive before the wait ends; that does no harm, since a
            // repeated state must not be announced again.
            emitFromService(path, iface, QStringLiteral("ActiveChanged"), {true});
            return QTest::qWaitFor([&] { return !locked.isEmpty(); }, qvtest::deadlineMs(50));
        },
        qvtest::deadlineMs(5000)));
    // One certain repeat, for the case where the first signal already got through. It travels
    // ahead of the unlock on the same connection, so once the unlock is seen the repeat has been
    // handled and the lock count is final.
    emitFromService(path, iface, QStringLiteral("ActiveChanged"), {true});
    emitFromService(path, iface, QStringLiteral("ActiveChanged"), {false});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !unlocked.isEmpty(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(locked.size(), 1) << "a state reported twice is passed on once";
    EXPECT_EQ(unlocked.size(), 1);
    EXPECT_FALSE(monitor.isLocked());
}

#include "ShellDesktopBusTest.moc"

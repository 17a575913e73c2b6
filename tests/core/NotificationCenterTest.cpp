/*
 * Exercises the shared notification center: registering handlers, posting by name, filtering by
 * sender, and removing by token, by observer or by the observer's death. On the main thread a post
 * runs its handlers before it returns, so the counters can be read on the next line. A post from
 * another thread is queued and needs the main event loop to run. Several tests change the
 * registrations from inside a handler, which fixes the rule that a delivery covers the
 * registrations it began with, less those removed meanwhile.
 */
#include "core/base/QVNotificationCenter.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {
const QString kName = QStringLiteral("KTestNotification");
}

TEST(NotificationCenter, DeliversNameSenderAndUserInfoInRegistrationOrder)
{
    auto& center = QVNotificationCenter::defaultCenter();
    QObject a, b, poster;
    QStringList calls;
    // The handler copies the notification here so that its fields can be checked after the post
    // has returned.
    QVNotification seen;
    center.addObserver(&a, kName, [&](const QVNotification& n) { calls << QStringLiteral("a"); seen = n; });
    center.addObserver(&b, kName, [&](const QVNotification&) { calls << QStringLiteral("b"); });
    // A registration may have no observer object. It then has no lifetime to follow, and its token
    // is the way to remove it alone.
    center.addObserver(nullptr, kName, [&](const QVNotification&) { calls << QStringLiteral("c"); });
    center.postNotification(kName, &poster, {{QStringLiteral("code"), 7}});
    EXPECT_EQ(calls, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(seen.name, kName);
    EXPECT_EQ(seen.object(), &poster);
    EXPECT_EQ(seen.userInfo.value(QStringLiteral("code")).toInt(), 7);
}

TEST(NotificationCenter, SenderFilterAndRemovalPaths)
{
    auto& center = QVNotificationCenter::defaultCenter();
    QObject observer, wanted, other;
    int filtered = 0, byName = 0, byToken = 0;
    center.addObserver(&observer, kName, [&](const QVNotification&) { ++filtered; }, &wanted);
    center.addObserver(&observer, QStringLiteral("KOther"), [&](const QVNotification&) { ++byName; });
    const auto token = center.addObserver(nullptr, kName, [&](const QVNotification&) { ++byToken; });

    center.postNotification(kName, &other);
    center.postNotification(kName, &wanted);
    // Of the two posts only the one from the wanted sender passes the filter, while the unfiltered
    // registration sees both.
    EXPECT_EQ(filtered, 1);
    EXPECT_EQ(byToken, 2);

    center.removeObserver(token);
    // Removal by observer and name leaves the same observer's filtered registration on kName in
    // place, which is why the next post raises filtered to 2.
    center.removeObserver(&observer, QStringLiteral("KOther"));
    center.postNotification(kName, &wanted);
    center.postNotification(QStringLiteral("KOther"));
    EXPECT_EQ(filtered, 2);
    EXPECT_EQ(byToken, 2);
    EXPECT_EQ(byName, 0);

    // Without a name, every registration of this observer goes.
    center.removeObserver(&observer);
    center.postNotification(kName, &wanted);
    EXPECT_EQ(filtered, 2);
    EXPECT_EQ(center.observerCount(kName), 0);
}

TEST(NotificationCenter, DeadObserverIsRemovedAndDeadSenderFilterMatchesNothing)
{
    auto& center = QVNotificationCenter::defaultCenter();
    int calls = 0;
    {
        QObject observer;
        center.addObserver(&observer, kName, [&](const QVNotification&) { ++calls; });
        EXPECT_EQ(center.observerCount(kName), 1);
    }
    // The count drops as soon as the observer is destroyed; no post is needed to sweep it out.
    EXPECT_EQ(center.observerCount(kName), 0);
    center.postNotification(kName);
    EXPECT_EQ(calls, 0);

    QObject observer;
    auto sender = std::make_unique<QObject>();
    center.addObserver(&observer, kName, [&](const QVNotification&) { ++calls; }, sender.get());
    // The filter's sender dies while the registration stays. The filter must not turn into "any
    // sender", nor match the null sender of the next post.
    sender.reset();
    center.postNotification(kName, nullptr);
    EXPECT_EQ(calls, 0);
}

TEST(NotificationCenter, ObserverRemovedDuringDeliveryIsNotCalledAgain)
{
    auto& center = QVNotificationCenter::defaultCenter();
    auto second = std::make_unique<QObject>();
    QObject first;
    int secondCalls = 0, added = 0;
    center.addObserver(&first, kName, [&](const QVNotification&) {
        second.reset(); // the next registration dies while we are delivering
        center.addObserver(&first, kName, [&](const QVNotification&) { ++added; });
    });
    center.addObserver(second.get(), kName, [&](const QVNotification&) { ++secondCalls; });
    center.postNotification(kName);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(added, 0); // registered during delivery: from the next post on
    center.postNotification(kName);
    // The second post reaches the registration made during the first. The handler runs again and
    // registers another, which has to wait for a third post, so the count is 1 and not 2.
    EXPECT_EQ(added, 1);
}

// A handler that registers many observers (the name's list moves in memory) and removes others by
// token: the delivery carries on with the registrations it began with that are still there.
TEST(NotificationCenter, RegistrationsChangedByAHandlerAreFollowedByToken)
{
    auto& center = QVNotificationCenter::defaultCenter();
    QObject observer;
    QStringList calls;
    // The handler captures both tokens by reference, because they get their values only after the
    // lambda has been created.
    QVNotificationCenter::Token third = 0, self = 0;
    int added = 0;
    self = center.addObserver(&observer, kName, [&](const QVNotification&) {
        calls << QStringLiteral("first");
        // Forty additions make it likely that the list is reallocated during delivery, so a
        // position or reference held across the handler call would go stale.
        for (int i = 0; i < 40; ++i)
            center.addObserver(&observer, kName, [&](const QVNotification&) { ++added; });
        center.removeObserver(third);
        // The handler's own closure has to stay alive until it returns, although its registration
        // is already gone.
        center.removeObserver(self); // its own registration, while it runs
    });
    center.addObserver(&observer, kName, [&](const QVNotification&) { calls << QStringLiteral("second"); });
    third = center.addObserver(&observer, kName, [&](const QVNotification&) { calls << QStringLiteral("third"); });
    center.addObserver(&observer, kName, [&](const QVNotification&) { calls << QStringLiteral("fourth"); });
    center.postNotification(kName);
    EXPECT_EQ(calls, (QStringList{"first", "second", "fourth"}));
    EXPECT_EQ(added, 0);
    calls.clear();
    center.postNotification(kName);
    EXPECT_EQ(calls, (QStringList{"second", "fourth"}));
    // The first handler removed itself, so the forty registrations are called once each and no
    // further forty are added.
    EXPECT_EQ(added, 40);
    center.removeObserver(&observer);
}

// One name posted again and again, the same text each time, as pushes are: each post reaches the
// registrations as they are then, however the table changed in between.
TEST(NotificationCenter, ARepeatedNameReachesTheRegistrationsOfEachPost)
{
    auto& center = QVNotificationCenter::defaultCenter();
    QObject observer;
    const QString name = QStringLiteral("KRepeated_%1").arg(7);
    QStringList calls;
    center.addObserver(&observer, name, [&](const QVNotification&) { calls << QStringLiteral("a"); });
    center.postNotification(name);
    const auto b = center.addObserver(&observer, name, [&](const QVNotification&) { calls << QStringLiteral("b"); });
    center.postNotification(name);
    // Many other names: the table grows and its lists move.
    for (int i = 0; i < 300; ++i)
        center.addObserver(&observer, QStringLiteral("KOther_%1").arg(i), [](const QVNotification&) {});
    center.postNotification(name);
    center.removeObserver(b);
    center.postNotification(name);
    // An equal text of its own, then the name's last registration gone.
    center.postNotification(QString(name.constData(), name.size()));
    // With its last registration gone the name must reach nobody, and a later registration under
    // the same name must be found again.
    center.removeObserver(&observer, name);
    center.postNotification(name);
    center.addObserver(&observer, name, [&](const QVNotification&) { calls << QStringLiteral("c"); });
    center.postNotification(name);
    // By post: a; a b; a b; a once b is removed; a for the equal text; nothing while unregistered;
    // then c.
    EXPECT_EQ(calls, (QStringList{"a", "a", "b", "a", "b", "a", "a", "c"}));
    center.removeObserver(&observer);
}

TEST(NotificationCenter, PostFromAnotherThreadIsDeliveredOnTheMainThread)
{
    auto& center = QVNotificationCenter::defaultCenter();
    QObject observer;
    QThread* deliveredOn = nullptr;
    bool delivered = false;
    center.addObserver(&observer, kName, [&](const QVNotification& n) {
        deliveredOn = QThread::currentThread();
        delivered = n.userInfo.value(QStringLiteral("from")).toString() == u"worker";
    });
    // The lambda captures only the center. The flags are written by the handler on the main
    // thread, so they need no lock.
    std::unique_ptr<QThread> worker(QThread::create([&center] {
        center.postNotification(kName, nullptr, {{QStringLiteral("from"), QStringLiteral("worker")}});
    }));
    worker->start();
    worker->wait();
    // The main thread was blocked in wait() and ran no events, so a true value here would mean the
    // handler had run on the worker.
    EXPECT_FALSE(delivered); // not synchronously on the worker
    // The loop is bounded, so a lost notification fails the test instead of hanging it.
    for (int i = 0; i < 50 && !delivered; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
}

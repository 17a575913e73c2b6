// A relay calls its function on each emission while its context lives, goes with its sender, and
// can be disconnected from inside its own call.
#include "core/base/QVSignalRelay.h"

#include <QAction>
#include <QPointer>

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <memory>

TEST(SignalRelay, CallsWhileTheContextLivesAndGoesWithTheSender)
{
    auto sender = std::make_unique<QAction>();
    auto context = std::make_unique<QObject>();
    int calls = 0;
    QPointer<qv::SignalRelay> relay = qv::SignalRelay::connect(sender.get(), &QAction::changed, context.get(), [&] { ++calls; });
    ASSERT_TRUE(relay);
    EXPECT_EQ(relay->parent(), sender.get());
    sender->setText(QStringLiteral("a"));
    sender->setText(QStringLiteral("b"));
    EXPECT_EQ(calls, 2);
    context.reset();
    sender->setText(QStringLiteral("c"));
    EXPECT_EQ(calls, 2) << "no call once the context is gone";
    sender.reset();
    EXPECT_FALSE(relay) << "the relay goes with its sender";

    // Without a context the calls go on as long as the sender lives; without a sender nothing is made.
    QAction plain;
    qv::SignalRelay::connect(&plain, &QAction::changed, nullptr, [&] { ++calls; });
    plain.setText(QStringLiteral("d"));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(qv::SignalRelay::connect(static_cast<QAction*>(nullptr), &QAction::changed, nullptr, [] {}), nullptr);
}

TEST(SignalRelay, DisconnectingFromInsideTheCallStopsLaterCalls)
{
    QAction sender;
    int calls = 0;
    std::string seen;
    QPointer<qv::SignalRelay> relay;
    relay = qv::SignalRelay::connect(&sender, &QAction::changed, &sender, [&, text = std::string("kept")] {
        ++calls;
        relay->disconnect();
        seen = text; // the function's own captures are still there after the disconnect
    });
    sender.setText(QStringLiteral("a"));
    sender.setText(QStringLiteral("b"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "kept");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(relay) << "a disconnected relay is freed";
}

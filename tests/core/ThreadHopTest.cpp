#include "core/base/QVThreadHop.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// A thread running an event loop, stopped and joined at the end of the test.
struct LoopThread {
    QThread thread;
    LoopThread() { thread.start(); }
    ~LoopThread()
    {
        thread.quit();
        thread.wait();
    }
};

TEST(ThreadHop, PostedCallRunsOnTheTargetThreadAndSeesWhatWasWrittenBefore)
{
    LoopThread loop;
    auto data = std::make_shared<QList<int>>();
    data->append(7); // written here, read there
    std::atomic<QThread*> ranOn{nullptr};
    std::atomic<int> seen{0};
    qv::ThreadHop::post(&loop.thread, [data, &ranOn, &seen] {
        seen = data->value(0);
        ranOn = QThread::currentThread();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranOn.load() != nullptr; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(ranOn.load(), &loop.thread);
    EXPECT_EQ(seen.load(), 7);
}

TEST(ThreadHop, GuardedCallIsDroppedOnceItsObjectIsGone)
{
    // The main thread posts to itself; the guard's object dies before the loop runs the call.
    int ran = 0;
    auto* guard = new QObject;
    qv::ThreadHop::postGuarded(QThread::currentThread(), QPointer<QObject>(guard), [&ran] { ++ran; });
    delete guard;
    auto* kept = new QObject;
    bool keptRan = false;
    qv::ThreadHop::postGuarded(QThread::currentThread(), QPointer<QObject>(kept), [&keptRan] { keptRan = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return keptRan; }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(ran, 0);
    delete kept;
    // Already gone when posted: nothing is queued at all.
    qv::ThreadHop::postGuarded(QThread::currentThread(), QPointer<QObject>(), [&ran] { ++ran; });
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0);
}

TEST(ThreadHop, RunAndWaitRunsOnTheContextsThreadAndReturnsItsWrites)
{
    QObject context; // lives on the main thread
    QThread* ranOn = nullptr;
    QString written;
    bool ran = false;
    std::atomic<bool> finished{false};
    std::thread caller([&] {
        ran = qv::ThreadHop::runAndWait(&context, [&] {
            ranOn = QThread::currentThread();
            written = QStringLiteral("from the main thread");
        });
        // Read here, on the calling thread, after the wait.
        finished = !written.isEmpty();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.load(); }, qvtest::deadlineMs(5000)));
    caller.join();
    EXPECT_TRUE(ran);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    // On the context's own thread the call runs inline; without a context nothing runs.
    bool inlineRan = false;
    EXPECT_TRUE(qv::ThreadHop::runAndWait(&context, [&] { inlineRan = true; }));
    EXPECT_TRUE(inlineRan);
    EXPECT_FALSE(qv::ThreadHop::runAndWait(nullptr, [] {}));
}

} // namespace

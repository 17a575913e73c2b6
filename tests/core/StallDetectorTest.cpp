// The stall detector: a main thread that does not come back to its event loop is reported once
// per stall, with its stack on standard error; a turning loop is never reported.
#include "core/diagnostics/QVStallDetector.h"
#include "tests/support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include <signal.h>

namespace {

// Keeps the main thread away from its event loop until the detector reported (bounded).
void stallUntilReported(const QVStallDetector& detector, int reportsBefore)
{
    QElapsedTimer t;
    t.start();
    while (detector.stallsReported() == reportsBefore && t.elapsed() < qvtest::deadlineMs(10000)) {
    }
}

} // namespace

TEST(StallDetector, ReportsEachStallOnceWithTheStack)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the program installs the detector only in builds without ThreadSanitizer";
#endif
    QVStallDetector detector(100);
    detector.start();
    QTest::qWait(1);
    // A stall: one report, however long it lasts, with the main thread's stack.
    const int before = detector.stallsReported();
    testing::internal::CaptureStderr();
    stallUntilReported(detector, before);
    ASSERT_EQ(detector.stallsReported(), before + 1);
    EXPECT_GT(detector.lastStackDepth(), 2);
    QElapsedTimer longer;
    longer.start();
    while (longer.elapsed() < 300) {
    }
    EXPECT_EQ(detector.stallsReported(), before + 1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("stall: the main thread's event loop has not turned"), std::string::npos) << log;
    // The loop turns again; the next stall is a new one.
    QTest::qWait(50);
    const int again = detector.stallsReported();
    stallUntilReported(detector, again);
    EXPECT_EQ(detector.stallsReported(), again + 1);
    detector.stop();
}

// The stack is taken by a signal that interrupts the main thread wherever it is: busy, with errno
// holding a value its code still needs, or asleep in a system call. Neither the interrupted code
// nor the program notices, and a later signal nobody asked for does nothing.
TEST(StallDetector, InterruptsTheMainThreadWithoutHarm)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the program installs the detector only in builds without ThreadSanitizer";
#endif
    QVStallDetector detector(100);
    detector.start();
    QTest::qWait(1);
    testing::internal::CaptureStderr();
    int before = detector.stallsReported();
    errno = ERANGE;
    stallUntilReported(detector, before);
    EXPECT_EQ(errno, ERANGE);
    ASSERT_EQ(detector.stallsReported(), before + 1);

    // Asleep in a system call until the report comes.
    QTest::qWait(50);
    before = detector.stallsReported();
    QElapsedTimer t;
    t.start();
    while (detector.stallsReported() == before && t.elapsed() < qvtest::deadlineMs(10000))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(detector.stallsReported(), before + 1);
    EXPECT_GT(detector.lastStackDepth(), 2);
    detector.stop();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("did not give its stack"), std::string::npos) << log;

    // Stopped: the signal is back to what it was (ignored), nothing is written.
    testing::internal::CaptureStderr();
    ::raise(SIGURG);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The stall detector: a main thread that does not come back to its event loop is reported once
// per stall, with its stack on standard error; a turning loop is never reported.
#include "core/diagnostics/QVStallDetector.h"
#include "tests/support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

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

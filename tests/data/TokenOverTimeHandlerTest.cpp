#include "data/session/QVTokenOverTimeHandler.h"

#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

class ThrottleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_now = QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);
        m_handler.setClockForTesting([this] { return m_now; });
        m_handler.setReloginBlock([this] { m_attempts.append(m_now); });
    }
    void advance(qint64 ms) { m_now = m_now.addMSecs(ms); }
    // Moves the clock to the due time of a waiting attempt and lets it run.
    void runDelayed()
    {
        ASSERT_TRUE(m_handler.isDelaying());
        m_now = m_handler.delayedAttemptDue();
        m_handler.fireDelayedAttemptForTesting();
    }
    qint64 sinceStart(int i) const { return m_start.msecsTo(m_attempts.at(i)); }

    QDateTime m_now;
    QDateTime m_start = QDateTime(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);
    QVTokenOverTimeHandler m_handler;
    QList<QDateTime> m_attempts;
};

} // namespace

TEST_F(ThrottleFixture, BurstGivesTwoAttemptsNowAndOneFiveSecondsAfterTheSecond)
{
    // Ten time-outs within one second: the restarting attempt at once, the first spaced attempt at
    // once (the restarting one does not count for the spacing), one more 5 s after that, never closer.
    for (int i = 0; i < 10; ++i) {
        m_handler.tryRelogin();
        advance(100);
    }
    ASSERT_EQ(m_attempts.size(), 2);
    EXPECT_EQ(sinceStart(0), 0);
    EXPECT_EQ(sinceStart(1), 100);
    runDelayed();
    ASSERT_EQ(m_attempts.size(), 3);
    EXPECT_EQ(sinceStart(2), 5100);
    EXPECT_FALSE(m_handler.isDelaying());
    EXPECT_EQ(m_handler.tryAutoLoginTimes(), 3);
}

TEST_F(ThrottleFixture, AtMostSixInARowThenQuietFor180Seconds)
{
    // One time-out every 6 s: each makes an attempt at once, until six are made.
    for (int i = 0; i < 10; ++i) {
        m_handler.tryRelogin();
        if (m_handler.isDelaying())
            runDelayed();
        advance(6000);
    }
    ASSERT_EQ(m_attempts.size(), 6);
    for (int i = 1; i < 6; ++i)
        EXPECT_GE(m_attempts.at(i - 1).msecsTo(m_attempts.at(i)), 5000);
    const QDateTime sixth = m_attempts.last();

    // Still ignored 179.9 s after the sixth.
    m_now = sixth.addMSecs(179900);
    m_handler.tryRelogin();
    EXPECT_EQ(m_attempts.size(), 6);
    EXPECT_FALSE(m_handler.isDelaying());

    // At 180 s the count starts again: an attempt at once that counts as the first.
    m_now = sixth.addMSecs(180000);
    m_handler.tryRelogin();
    ASSERT_EQ(m_attempts.size(), 7);
    EXPECT_EQ(m_handler.tryAutoLoginTimes(), 1);
    EXPECT_EQ(m_handler.lastTryAutoLoginDate(), m_now);
    // ... and the one right after it is a spaced attempt, made at once; the next one waits 5 s.
    advance(10);
    m_handler.tryRelogin();
    EXPECT_EQ(m_attempts.size(), 8);
    advance(10);
    m_handler.tryRelogin();
    EXPECT_EQ(m_attempts.size(), 8);
    runDelayed();
    EXPECT_EQ(m_attempts.at(7).msecsTo(m_attempts.at(8)), 5000);
}

TEST_F(ThrottleFixture, CountsWithoutABlockAndResets)
{
    m_handler.setReloginBlock(nullptr);
    EXPECT_FALSE(m_handler.lastTryAutoLoginDate().isValid());
    m_handler.tryRelogin();
    EXPECT_EQ(m_handler.tryAutoLoginTimes(), 1);
    EXPECT_EQ(m_handler.lastTryAutoLoginDate(), m_now);
    m_handler.resetState();
    EXPECT_EQ(m_handler.tryAutoLoginTimes(), 0);
    EXPECT_FALSE(m_handler.lastTryAutoLoginDate().isValid());
}

TEST(TokenOverTimeHandler, DelayedAttemptFiresOnTheEventLoop)
{
    QVTokenOverTimeHandler handler;
    int attempts = 0;
    handler.setReloginBlock([&] { ++attempts; });
    QDateTime now = QDateTime::currentDateTimeUtc();
    // Real time for the timer, but a clock placed so that only 50 ms of spacing remain.
    handler.setClockForTesting([&] { return now; });
    handler.tryRelogin(); // restarts the count
    handler.tryRelogin(); // the first spaced attempt
    now = now.addMSecs(4950);
    handler.tryRelogin();
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return attempts == 3; }, qvtest::deadlineMs(2000)));
}

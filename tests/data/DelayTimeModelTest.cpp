// The delay helper: debounce on a fake clock, restarts to an earlier or later time, cancel and
// the throttle pattern of the push managers; one run on the real event loop.
#include "data/push/DelayTimeModel.h"

#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

class DelayTimeModelTest : public ::testing::Test {
protected:
    DelayTimeModelTest()
    {
        model.setClock([this] { return now; });
        model.setBackBlock([this](const std::shared_ptr<void>& entity) {
            ++runs;
            lastEntity = entity;
        });
    }
    void advance(qint64 ms) { now = now.addMSecs(ms); }

    QDateTime start = QDateTime(QDate(2026, 12, 17), QTime(9, 30), QTimeZone::utc());
    QDateTime now = start;
    int runs = 0;
    std::shared_ptr<void> lastEntity;
    DelayTimeModel model;
};

TEST_F(DelayTimeModelTest, RestartingMovesTheFireTimeAndRunsOnce)
{
    EXPECT_EQ(model.date(), DelayTimeModel::distantPast());
    EXPECT_FALSE(model.isDelaying());
    model.beginDelayAction(0.5);
    EXPECT_TRUE(model.isDelaying());
    EXPECT_EQ(model.fireDate(), start.addMSecs(500));
    advance(300);
    model.beginDelayAction(0.5);
    EXPECT_EQ(model.fireDate(), start.addMSecs(800)); // 0.8 s after the first start
    advance(100);
    model.beginDelayAction(0.1); // a shorter restart fires earlier
    EXPECT_EQ(model.fireDate(), start.addMSecs(500));
    advance(100);
    auto entity = std::make_shared<int>(7);
    model.setEntityModel(entity);
    model.delaySelector(); // the timer's action
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(lastEntity, entity);
    EXPECT_EQ(model.date(), start.addMSecs(500));
    EXPECT_FALSE(model.isDelaying());
    EXPECT_FALSE(model.delayTimer().isActive());
    // The next start makes a new timer.
    model.beginDelayAction(1);
    EXPECT_TRUE(model.delayTimer().isActive());
    EXPECT_TRUE(model.isDelaying());
}

TEST_F(DelayTimeModelTest, CancelAndFireWithoutAction)
{
    model.cancelDelayAction(); // nothing pending: only the flag
    EXPECT_FALSE(model.isDelaying());
    model.beginDelayAction(5);
    model.cancelDelayAction();
    EXPECT_FALSE(model.isDelaying());
    EXPECT_FALSE(model.delayTimer().isActive());
    EXPECT_FALSE(model.fireDate().isValid());

    model.setBackBlock({});
    model.beginDelayAction(5);
    advance(5000);
    model.delaySelector();
    EXPECT_EQ(model.date(), DelayTimeModel::distantPast()); // no action: the date stays
    EXPECT_FALSE(model.isDelaying());
}

TEST_F(DelayTimeModelTest, AnActionThatStartsAgainStaysDelaying)
{
    model.setBackBlock([this](const std::shared_ptr<void>&) {
        ++runs;
        if (runs == 1)
            model.beginDelayAction(1);
    });
    model.beginDelayAction(1);
    advance(1000);
    model.delaySelector();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(model.isDelaying());
    EXPECT_TRUE(model.delayTimer().isActive());
}

TEST_F(DelayTimeModelTest, ThrottleRunsTheFirstEventAtOnceAndFoldsTheRest)
{
    const double interval = 0.5;
    auto event = [&] {
        const double elapsed = double(model.date().msecsTo(model.now())) / 1000.0;
        if (elapsed >= interval) {
            model.cancelDelayAction();
            model.setDate(model.now());
            ++runs;
            return;
        }
        model.beginDelayAction(interval - elapsed);
    };
    event(); // the date starts in the distant past
    EXPECT_EQ(runs, 1);
    advance(100);
    event();
    advance(100);
    event();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(model.fireDate(), start.addMSecs(500)); // the last run plus the interval
}

TEST_F(DelayTimeModelTest, AWaitCountedFromTheFirstCallOfItsRound)
{
    // A hover card's close: the pointer leaves (the round begins), moves on (calls again), and
    // the card closes 0.5 s after it first left, at once when that time has passed.
    int closes = 0;
    model.setBackBlock([&](const std::shared_ptr<void>&) { ++closes; });
    EXPECT_FALSE(model.waitedSinceRoundBegan(0.5));
    EXPECT_EQ(model.fireDate(), start.addMSecs(500));
    advance(200);
    EXPECT_FALSE(model.waitedSinceRoundBegan(0.5));
    EXPECT_EQ(model.fireDate(), start.addMSecs(500)) << "counted from the round's first call";
    advance(400);
    EXPECT_TRUE(model.waitedSinceRoundBegan(0.5)) << "due: the caller acts now";
    EXPECT_FALSE(model.isDelaying());
    EXPECT_EQ(closes, 0);
    // The next call begins a new round.
    EXPECT_FALSE(model.waitedSinceRoundBegan(0.5));
    EXPECT_EQ(model.fireDate(), start.addMSecs(600 + 500));
}

TEST(DelayTimeModel, FiresOnTheEventLoop)
{
    DelayTimeModel model;
    int runs = 0;
    model.setBackBlock([&](const std::shared_ptr<void>&) { ++runs; });
    model.beginDelayAction(600); // a long delay, then a short restart: the short one wins
    model.beginDelayAction(0.01);
    QTRY_COMPARE(runs, 1);
    EXPECT_FALSE(model.isDelaying());
    EXPECT_NE(model.date(), DelayTimeModel::distantPast());
}

} // namespace

// The redraw tick two books share: after a quiet spell it draws at the end of the turn, within the
// longest interval of its members it draws once at the interval's end, only the books with news
// redraw, and a book that left is never called.
#include "quote/model/BookMomentTick.h"

#include <gtest/gtest.h>

TEST(BookMomentTick, TheLongestIntervalOneTickForEveryBookWithNews)
{
    BookMomentTick tick;
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    tick.setClock([&] { return now; });
    QStringList drawn;
    const int orders = tick.join([] { return 0.35; }, [&] { drawn << QStringLiteral("orders"); });
    const int depth = tick.join([] { return 0.3; }, [&] { drawn << QStringLiteral("depth"); });
    EXPECT_DOUBLE_EQ(tick.interval(), 0.35);
    DelayTimeModel& timer = tick.delayModel();

    // After a quiet spell: at the end of this turn, with whatever else this turn brought.
    tick.changed(orders);
    ASSERT_TRUE(timer.isDelaying());
    EXPECT_EQ(timer.fireDate(), now);
    tick.changed(depth);
    EXPECT_EQ(timer.fireDate(), now);
    timer.delaySelector();
    EXPECT_EQ(drawn, (QStringList{"orders", "depth"}));

    // 100 ms later the depth book's news waits for the order book's interval: 250 ms more; more
    // news meanwhile moves nothing.
    drawn.clear();
    now = now.addMSecs(100);
    tick.changed(depth);
    EXPECT_EQ(timer.fireDate(), now.addMSecs(250));
    now = now.addMSecs(200);
    tick.changed(depth);
    EXPECT_EQ(timer.fireDate(), now.addMSecs(50));
    EXPECT_TRUE(drawn.isEmpty());
    now = now.addMSecs(50);
    timer.delaySelector();
    EXPECT_EQ(drawn, (QStringList{"depth"})) << "a book without news does not redraw";
    EXPECT_FALSE(tick.isWaiting(depth));

    // A book that leaves is not called; alone, the depth book keeps its own interval.
    drawn.clear();
    tick.changed(orders);
    tick.leave(orders);
    EXPECT_FALSE(timer.isDelaying()) << "nothing is left waiting";
    EXPECT_FALSE(tick.hasMember(orders));
    EXPECT_DOUBLE_EQ(tick.interval(), 0.3);
    now = now.addMSecs(400);
    tick.changed(orders);
    EXPECT_FALSE(timer.isDelaying());
    tick.changed(depth);
    timer.delaySelector();
    EXPECT_EQ(drawn, (QStringList{"depth"}));
}

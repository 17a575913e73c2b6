// Prompts that open on their own come one at a time, in the order asked.
#include "tests/support/TestEnvironment.h"
#include "ui/windows/QVPromptQueue.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool shownSoon(const QWidget& w)
{
    return QTest::qWaitFor([&] { return w.isVisible(); }, qvtest::deadlineMs(5000));
}

} // namespace

TEST(PromptQueue, EachPromptWaitsForTheOneBeforeToClose)
{
    QVPromptQueue& queue = QVPromptQueue::shared();
    queue.clear();
    QWidget first, second, third;
    auto gone = std::make_unique<QWidget>();
    int secondShows = 0;
    queue.present(&first, [&] { first.show(); });
    queue.present(&second, [&] { ++secondShows; second.show(); });
    queue.present(gone.get(), [&] { gone->show(); });
    queue.present(&third, [&] { third.show(); });
    queue.present(&second, [&] { secondShows += 10; second.show(); }); // asked again: one place, the latest content
    EXPECT_TRUE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(queue.waiting(), 3);

    // The one on screen shown again with new content stays on screen.
    queue.present(&first, [&] { first.show(); });
    EXPECT_EQ(queue.current(), &first);

    first.close();
    ASSERT_TRUE(shownSoon(second));
    EXPECT_EQ(secondShows, 10);
    EXPECT_FALSE(third.isVisible());
    // A waiting prompt that goes away is skipped.
    gone.reset();
    EXPECT_EQ(queue.waiting(), 1);
    second.hide();
    ASSERT_TRUE(shownSoon(third));
    third.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !queue.current(); }, qvtest::deadlineMs(5000)));

    // A prompt whose show leaves it hidden lets the next one come at once.
    QWidget quiet, next;
    queue.present(&quiet, [] {});
    queue.present(&next, [&] { next.show(); });
    EXPECT_TRUE(next.isVisible());
    next.close();
}

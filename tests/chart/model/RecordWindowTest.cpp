// The visible-bars list kept from pass to pass: whatever it held and however the range moved, it
// must come out as exactly the records of the new range; a step that keeps most of the range
// keeps those entries where they are.
#include "chart/model/RecordWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Bar {
    int id = 0;
};
using Bars = std::vector<std::shared_ptr<Bar>>;
using Window = QList<std::shared_ptr<Bar>>;

Bars makeBars(int n, int firstId = 0)
{
    Bars out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::make_shared<Bar>(Bar{firstId + i}));
    return out;
}

void expectWindowIs(const Window& window, qsizetype from, const Bars& all, qsizetype wantFrom, qsizetype count)
{
    ASSERT_EQ(from, wantFrom);
    ASSERT_EQ(window.size(), count);
    for (qsizetype k = 0; k < count; ++k)
        EXPECT_EQ(window[k].get(), all[size_t(wantFrom + k)].get()) << "entry " << k;
}

} // namespace

TEST(RecordWindow, EveryMoveGivesTheNewRangesRecords)
{
    struct Case {
        const char* name;
        qsizetype from, count;       // the window before (from -1: none)
        qsizetype newFrom, newCount; // and the range asked
    };
    const Case cases[] = {
        {"first pass", -1, 0, 10, 20},        {"scroll right", 10, 20, 14, 20},
        {"scroll left", 10, 20, 6, 20},       {"jump clear of the old range", 10, 20, 60, 20},
        {"zoom in (narrower)", 10, 40, 20, 15}, {"zoom out (wider both ways)", 20, 15, 5, 50},
        {"to the end, clamped", 70, 20, 85, 40}, {"nothing visible", 10, 20, 30, 0},
        {"same range", 10, 20, 10, 20},
    };
    const Bars all = makeBars(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window window;
        qsizetype from = c.from;
        if (c.from >= 0)
            window = Window(all.begin() + c.from, all.begin() + c.from + c.count);
        qv::slideRecordWindow(window, from, std::span<const std::shared_ptr<Bar>>(all), c.newFrom, c.newCount);
        const qsizetype wantCount = std::min<qsizetype>(c.newCount, 100 - c.newFrom);
        expectWindowIs(window, from, all, c.newFrom, wantCount);
    }
}

TEST(RecordWindow, RecordsReplacedUnderTheWindowAreReplacedInIt)
{
    // The entity's bars changed between passes (the last bar replaced, the list reloaded), and a
    // window another holder still shares.
    Bars all = makeBars(50);
    Window window(all.begin() + 20, all.begin() + 40);
    qsizetype from = 20;
    const Window sharedCopy = window;
    all[30] = std::make_shared<Bar>(Bar{1030});
    all[21] = std::make_shared<Bar>(Bar{1021});
    qv::slideRecordWindow(window, from, std::span<const std::shared_ptr<Bar>>(all), 21, 20);
    expectWindowIs(window, from, all, 21, 20);
    EXPECT_EQ(sharedCopy[1]->id, 21) << "the other holder's list is left as it was";
    EXPECT_EQ(sharedCopy.size(), 20);

    const Bars reloaded = makeBars(50, 500);
    qv::slideRecordWindow(window, from, std::span<const std::shared_ptr<Bar>>(reloaded), 22, 20);
    expectWindowIs(window, from, reloaded, 22, 20);
}

TEST(RecordWindow, AStepKeepsTheEntriesItShares)
{
    const Bars all = makeBars(100);
    Window window(all.begin() + 10, all.begin() + 40);
    qsizetype from = 10;
    const std::shared_ptr<Bar>* kept = &window.constData()[5];
    qv::slideRecordWindow(window, from, std::span<const std::shared_ptr<Bar>>(all), 15, 25);
    expectWindowIs(window, from, all, 15, 25);
    // The bar at 15 was not copied into a new list: the list now starts where it stood.
    EXPECT_EQ(window.constData(), kept);
}

#pragma once

#include "data/push/DelayTimeModel.h"
#include "proto/order_book_tick.pb.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <memory>
#include <vector>

class OrderBookFullNotify;
class OrderBookItemNotify;

namespace qv {

// The two sides of the quote-module order book as the protocol's level records, with one timing
// entry per level (the level last compared for highlighting, the time of its last redraw and its
// pending trailing redraw), and the merge of pushes into them. Pushes replace levels in place by
// their level number; a side grows only when a push fills an empty side. The owner draws: it is
// told to reload a side or to redraw one row (at once, or by a trailing redraw at most once per
// interval). Main thread.
class FiveLevelBook {
public:
    struct Side {
        QList<HqLevelDataVO> levels;
        std::vector<std::unique_ptr<DelayTimeModel>> delays;
    };
    // Where the book is drawn: the vertical layout mirrors the ask table.
    struct Layout {
        qint64 marketType = 0;
        bool vertical = true;
        int showLevType = 0;
    };

    FiveLevelBook();
    ~FiveLevelBook();

    Side& side(bool isBuy) { return isBuy ? m_buy : m_sell; }
    const Side& side(bool isBuy) const { return isBuy ? m_buy : m_sell; }

    // A snapshot answer: both sides replaced, timing rebuilt with entries long past.
    void setSnapshot(const HqLevelListDataResponse& answer);
    // Empties both level lists (the timing entries stay until the next rebuild).
    void clearLevels();
    // Stops every pending redraw and drops the timing entries.
    void cancelDelays();

    // Merges one push of a side. `interval` in seconds.
    void applyPush(bool isBuy, const OrderBookFullNotify& push, const Layout& layout, double interval);
    // Merges one push of a side into a side that has levels, leaving the redraw to the owner (a
    // tick shared with other books): the rows of the levels it replaced. The levels' own pending
    // redraws are dropped.
    QList<int> mergePush(bool isBuy, const OrderBookFullNotify& push, const Layout& layout);

    // The table row a level number lands on (the vertical ask table counts from the bottom);
    // -1 when none.
    static int rowOfLevel(int level, bool isBuy, const Layout& layout);
    // The level index a table row shows (inverse of rowOfLevel).
    static int indexOfRow(int row, bool isBuy, const Layout& layout);
    // The item's non-empty fields over the existing level.
    static HqLevelDataVO mergedLevel(const HqLevelDataVO& existing, const OrderBookItemNotify& item);
    static HqLevelDataVO levelFrom(const OrderBookItemNotify& item);

    // Highlight of a changed level: -1 grew, +1 fell, 0 unchanged (or nothing to compare).
    struct Change {
        int numberDirection = 0;
        int quantityDirection = 0;
    };
    static Change change(const HqLevelDataVO* previous, const HqLevelDataVO& current, qint64 marketType);
    // The level last compared at an index (none when the timing list is shorter).
    const HqLevelDataVO* comparedLevel(bool isBuy, int index) const;
    void setComparedLevel(bool isBuy, int index, const HqLevelDataVO& level);

    // Redraw requests to the owner.
    std::function<void(bool isBuy)> reloadSide;
    // A push redraw of one row (-1: the level is not shown); the owner highlights it.
    std::function<void(bool isBuy, int row)> redrawRow;
    // The clock of the timing entries (tests inject one); the system clock by default.
    void setClock(DelayTimeModel::Clock clock) { m_clock = std::move(clock); }
    QDateTime now() const;

private:
    std::unique_ptr<DelayTimeModel> makeDelay(const HqLevelDataVO& level, const QDateTime& date);
    void rebuildDelays(Side& side, const QDateTime& date);

    Side m_buy;
    Side m_sell;
    DelayTimeModel::Clock m_clock;
    // A side's push that the other side's push of the same moment has not followed yet.
    enum class OpenSide { None, Buy, Sell };
    OpenSide m_openSide = OpenSide::None;
};

} // namespace qv

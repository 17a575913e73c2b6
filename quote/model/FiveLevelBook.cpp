/*
 * Merges pushes into the two sides' level lists and decides for each level whether its row is
 * redrawn at once or by a timer. setSnapshot, or a push to an empty side, creates one timing entry
 * per level; from then on level number minus one indexes both lists, so they must be replaced
 * together. applyPush remembers in m_openSide which side came last, so that the two halves of one
 * update are drawn together. mergePush updates the same data but leaves drawing to the caller.
 * Levels are stored before any redraw is requested.
 */
#include "quote/model/FiveLevelBook.h"

#include "core/common/TextNumber.h"
#include "models/quote/FiveLevRules.h"
#include "proto/push.pb.h"

#include <algorithm>

namespace qv {

namespace {

// The entry gets its own copy, so later merges into the level list do not alter the value that
// highlighting compares against.
std::shared_ptr<void> shared(const HqLevelDataVO& level)
{
    return std::make_shared<HqLevelDataVO>(level);
}

const HqLevelDataVO* levelOf(const DelayTimeModel& delay)
{
    // The cast holds because this class fills entity models through shared() only. The pointer is
    // borrowed and must not be kept past the next setComparedLevel or rebuild.
    return static_cast<const HqLevelDataVO*>(delay.entityModel().get());
}

int direction(double previous, double current)
{
    if (previous == current)
        return 0;
    return current > previous ? -1 : 1;
}

} // namespace

FiveLevelBook::FiveLevelBook() = default;

FiveLevelBook::~FiveLevelBook()
{
    // Pending redraw blocks capture this, so they must be stopped before the book goes away.
    cancelDelays();
}

QDateTime FiveLevelBook::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

std::unique_ptr<DelayTimeModel> FiveLevelBook::makeDelay(const HqLevelDataVO& level, const QDateTime& date)
{
    auto delay = std::make_unique<DelayTimeModel>();
    // The entry gets the book's clock so that both measure the same time. Entries made before a
    // setClock call keep the clock they had.
    if (m_clock)
        delay->setClock(m_clock);
    delay->setEntityModel(shared(level));
    delay->setDate(date);
    return delay;
}

void FiveLevelBook::rebuildDelays(Side& side, const QDateTime& date)
{
    // Pending redraws refer to levels by index and would otherwise fire for levels that have just
    // been replaced.
    for (auto& d : side.delays)
        d->cancelDelayAction();
    side.delays.clear();
    for (const HqLevelDataVO& level : std::as_const(side.levels))
        side.delays.push_back(makeDelay(level, date));
}

void FiveLevelBook::setSnapshot(const HqLevelListDataResponse& answer)
{
    // A snapshot replaces both sides, so the next push must not be paired with one from before it.
    m_openSide = OpenSide::None;
    m_sell.levels = QList<HqLevelDataVO>(answer.data().asklevellist().begin(), answer.data().asklevellist().end());
    m_buy.levels = QList<HqLevelDataVO>(answer.data().bidlevellist().begin(), answer.data().bidlevellist().end());
    // The long-past date makes the elapsed time exceed the interval, so the first push to each
    // level is drawn at once.
    rebuildDelays(m_sell, DelayTimeModel::distantPast());
    rebuildDelays(m_buy, DelayTimeModel::distantPast());
}

void FiveLevelBook::clearLevels()
{
    // The next push to a side emptied here takes the filling branch of applyPush, which cancels
    // and replaces the leftover entries. Redraws that fire before then find no level at their
    // index and do nothing.
    m_buy.levels.clear();
    m_sell.levels.clear();
}

void FiveLevelBook::cancelDelays()
{
    for (Side* s : {&m_buy, &m_sell}) {
        for (auto& d : s->delays)
            d->cancelDelayAction();
        s->delays.clear();
    }
}

int FiveLevelBook::rowOfLevel(int level, bool isBuy, const Layout& layout)
{
    if (isBuy || !layout.vertical)
        return level - 1;
    // With five levels, ask level 1 lands on row 4 and level 5 on row 0. Levels beyond the shown
    // count turn negative: level 6 gives -1, level 7 gives -2. The unmirrored case above has no
    // such limit.
    return (layout.showLevType == FiveLevRules::kTenLevels ? 10 : 5) - level;
}

int FiveLevelBook::indexOfRow(int row, bool isBuy, const Layout& layout)
{
    if (isBuy || !layout.vertical)
        return row;
    // With five levels, row 4 gives index 0, which is level 1.
    return (layout.showLevType == FiveLevRules::kTenLevels ? 10 : 5) - 1 - row;
}

HqLevelDataVO FiveLevelBook::levelFrom(const OrderBookItemNotify& item)
{
    HqLevelDataVO level;
    level.set_price(item.price());
    level.set_pricelevel(item.pricelevel());
    level.set_aggregatequantity(item.quantity());
    level.set_numberoforders(item.numberoforders());
    return level;
}

HqLevelDataVO FiveLevelBook::mergedLevel(const HqLevelDataVO& existing, const OrderBookItemNotify& item)
{
    // An empty field means the push did not carry it, so the old value stays. The text "0" is not
    // empty and does overwrite.
    HqLevelDataVO level = existing;
    if (!item.price().empty())
        level.set_price(item.price());
    if (!item.pricelevel().empty())
        level.set_pricelevel(item.pricelevel());
    if (!item.quantity().empty())
        level.set_aggregatequantity(item.quantity());
    if (!item.numberoforders().empty())
        level.set_numberoforders(item.numberoforders());
    return level;
}

void FiveLevelBook::applyPush(bool isBuy, const OrderBookFullNotify& push, const Layout& layout, double interval)
{
    Side& s = side(isBuy);
    // The server sends a book's two sides one after the other: a side's push that follows the
    // other side's is of the same moment, and each of its levels is drawn with the other side's
    // level of that number (at once when that one was, else when that one's redraw comes).
    const OpenSide self = isBuy ? OpenSide::Buy : OpenSide::Sell;
    // Buy then Sell makes Sell the partner and closes the pair; a further Buy opens a new one. Two
    // Buy pushes in a row leave Buy open.
    const bool partner = m_openSide != OpenSide::None && m_openSide != self;
    m_openSide = partner ? OpenSide::None : self;
    const Side& other = side(!isBuy);
    // Filling stores items in the push's order, while later merges go by level number, so the push
    // has to list levels from 1 upwards. Entries are dated now, which makes an unpaired push
    // within the interval wait.
    if (s.levels.isEmpty()) {
        const QDateTime at = now();
        for (auto& d : s.delays)
            d->cancelDelayAction();
        s.delays.clear();
        for (const OrderBookItemNotify& item : push.orderbookitemnotifylist()) {
            s.levels.append(levelFrom(item));
            s.delays.push_back(makeDelay(s.levels.last(), at));
        }
        if (reloadSide)
            reloadSide(isBuy);
        return;
    }
    // In markets 2 and 3 this merge applies only to a side holding exactly one level; with more,
    // its items are skipped.
    const bool oneSided = layout.marketType == 2 || layout.marketType == 3;
    for (const OrderBookItemNotify& item : push.orderbookitemnotifylist()) {
        const int level = textIntValue(QString::fromStdString(item.pricelevel()));
        const int index = level - 1;
        // Numbers below 1 or beyond the entries are skipped, so a push never lengthens a filled
        // side.
        if (index < 0 || index >= int(s.delays.size()))
            continue;
        if (index >= s.levels.size())
            continue;
        if (oneSided && s.levels.size() != 1)
            continue;
        const HqLevelDataVO merged = mergedLevel(s.levels[index], item);
        const int row = rowOfLevel(level, isBuy, layout);
        DelayTimeModel& delay = *s.delays[size_t(index)];
        const QDateTime at = now();
        const double elapsed = double(delay.date().msecsTo(at)) / 1000.0;
        const DelayTimeModel* beside = partner && index < int(other.delays.size()) ? other.delays[size_t(index)].get()
                                                                                   : nullptr;
        // The other side's level has no redraw pending, so this one is drawn now regardless of the
        // interval. Its own pending redraw is cancelled first, or the row would be drawn a second
        // time.
        if (beside && !beside->isDelaying()) {
            delay.cancelDelayAction();
            s.levels[index] = merged;
            if (redrawRow)
                redrawRow(isBuy, row);
            continue;
        }
        if (beside) {
            s.levels[index] = merged;
            // The side is looked up again when the block fires, because it may have been emptied
            // or refilled with fewer levels since.
            delay.setBackBlock([this, isBuy, index, row](const std::shared_ptr<void>&) {
                if (index < side(isBuy).levels.size() && redrawRow)
                    redrawRow(isBuy, row);
            });
            const QDateTime due = beside->fireDate();
            // The wait is aligned with the other side's redraw: if that is due in 0.2 s, this one
            // waits 0.2 s. A due time already past gives 0, and an invalid one falls back to the
            // interval.
            delay.beginDelayAction(due.isValid() ? std::max(0.0, double(at.msecsTo(due)) / 1000.0) : interval);
            continue;
        }
        // With an interval of 0.35, an entry dated 0.5 s ago draws now, while one dated 0.1 s ago
        // takes the delayed path below.
        if (elapsed >= interval) {
            delay.setDate(at);
            s.levels[index] = merged;
            if (redrawRow)
                redrawRow(isBuy, row);
            continue;
        }
        // The data is stored at once and only the drawing waits, so the late redraw shows the
        // newest of several pushes.
        s.levels[index] = merged;
        delay.setBackBlock([this, isBuy, index, row](const std::shared_ptr<void>&) {
            if (index < side(isBuy).levels.size() && redrawRow)
                redrawRow(isBuy, row);
        });
        delay.beginDelayAction(interval);
    }
}

QList<int> FiveLevelBook::mergePush(bool isBuy, const OrderBookFullNotify& push, const Layout& layout)
{
    Side& s = side(isBuy);
    // The caller draws these rows on its own tick, so this push must not pair with a later
    // applyPush.
    m_openSide = OpenSide::None;
    QList<int> rows;
    const bool oneSided = layout.marketType == 2 || layout.marketType == 3;
    const QDateTime at = now();
    for (const OrderBookItemNotify& item : push.orderbookitemnotifylist()) {
        const int level = textIntValue(QString::fromStdString(item.pricelevel()));
        const int index = level - 1;
        if (index < 0 || index >= int(s.delays.size()) || index >= s.levels.size())
            continue;
        if (oneSided && s.levels.size() != 1)
            continue;
        DelayTimeModel& delay = *s.delays[size_t(index)];
        // The caller is about to draw the row, so a pending redraw would repeat it. Dating the
        // entry now makes applyPush count its interval from this merge.
        delay.cancelDelayAction();
        delay.setDate(at);
        s.levels[index] = mergedLevel(s.levels[index], item);
        const int row = rowOfLevel(level, isBuy, layout);
        // Several items for one level give its row once. Rows can be negative for levels the
        // layout does not show.
        if (!rows.contains(row))
            rows << row;
    }
    return rows;
}

FiveLevelBook::Change FiveLevelBook::change(const HqLevelDataVO* previous, const HqLevelDataVO& current,
                                            qint64 marketType)
{
    Change c;
    if (!previous)
        return c;
    // Order counts are compared in market 0 only; elsewhere numberDirection stays 0.
    if (marketType == 0) {
        const double before = textDoubleValue(QString::fromStdString(previous->numberoforders()));
        const double now = textDoubleValue(QString::fromStdString(current.numberoforders()));
        if (before != 0)
            c.numberDirection = direction(before, now);
    }
    const double before = double(FiveLevRules::parseQuantity(QString::fromStdString(previous->aggregatequantity())));
    const double now = double(FiveLevRules::parseQuantity(QString::fromStdString(current.aggregatequantity())));
    // A previous quantity of zero gives no highlight. Going from 300 to 500 gives -1, from 500 to
    // 300 gives 1.
    if (before != 0)
        c.quantityDirection = direction(before, now);
    return c;
}

const HqLevelDataVO* FiveLevelBook::comparedLevel(bool isBuy, int index) const
{
    const Side& s = side(isBuy);
    if (index < 0 || index >= int(s.delays.size()))
        return nullptr;
    return levelOf(*s.delays[size_t(index)]);
}

void FiveLevelBook::setComparedLevel(bool isBuy, int index, const HqLevelDataVO& level)
{
    // To be called after change() has used the old value; otherwise the level would be compared
    // with itself. An index without an entry is ignored.
    Side& s = side(isBuy);
    if (index < 0 || index >= int(s.delays.size()))
        return;
    s.delays[size_t(index)]->setEntityModel(shared(level));
}

} // namespace qv

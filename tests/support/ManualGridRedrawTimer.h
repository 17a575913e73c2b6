#pragma once

#include "ui/grid/QVTableGridRedrawTimer.h"

#include <QDateTime>
#include <QTimeZone>

#include <functional>

namespace qvtest {

// A table grid's redraw clock and one-shot timer that a test moves by hand.
class ManualGridRedrawTimer : public qv::GridRedrawTimer {
public:
    QDateTime clock = QDateTime(QDate(2026, 1, 5), QTime(9, 30), QTimeZone::utc());
    QDateTime last = QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
    std::function<void()> pending;
    QDateTime pendingAt;
    int begun = 0;

    QDateTime now() const override { return clock; }
    QDateTime lastDraw() const override { return last; }
    void setLastDraw(const QDateTime& date) override { last = date; }
    bool isDelaying() const override { return bool(pending); }
    void begin(double seconds, std::function<void()> fire) override
    {
        ++begun;
        pending = std::move(fire);
        pendingAt = clock.addMSecs(qint64(seconds * 1000 + 0.5));
    }
    void cancel() override { pending = nullptr; }
    // Moves the clock; a pending draw that fell due fires. Answers whether one did.
    bool advanceTo(const QDateTime& t)
    {
        clock = t;
        if (!pending || pendingAt > clock)
            return false;
        auto fire = std::move(pending);
        pending = nullptr;
        fire();
        return true;
    }
    bool advance(qint64 ms) { return advanceTo(clock.addMSecs(ms)); }
};

} // namespace qvtest

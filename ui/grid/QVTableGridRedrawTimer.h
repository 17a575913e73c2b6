#pragma once

#include <QDateTime>
#include <QPointer>

#include <functional>

class DelayTimeModel;

// The clock and one-shot timer behind a table grid's limited redraw. The grid's own one runs on a
// DelayTimeModel and the wall clock; tests give one they advance by hand.
namespace qv {

class GridRedrawTimer {
public:
    virtual ~GridRedrawTimer() = default;
    virtual QDateTime now() const = 0;
    // Time of the last limited redraw; the distant past before the first.
    virtual QDateTime lastDraw() const = 0;
    virtual void setLastDraw(const QDateTime& date) = 0;
    virtual bool isDelaying() const = 0;
    // Runs fire once after seconds (replacing what was pending).
    virtual void begin(double seconds, std::function<void()> fire) = 0;
    virtual void cancel() = 0;
};

// What one limited-reload request does, for `elapsed` seconds since the last limited redraw.
struct GridReloadDecision {
    bool drawNow = false;          // draw at once (cancelling a pending trailing draw)
    bool scheduleTrailing = false; // start the one trailing draw
    double delay = 0;              // ... after this many seconds
    bool operator==(const GridReloadDecision&) const = default;
};
GridReloadDecision decideLimitedReload(double elapsed, double interval, bool delaying);

// The grid's default: a DelayTimeModel (its own, or one its owner gives) and the wall clock.
class DelayModelRedrawTimer : public GridRedrawTimer {
public:
    explicit DelayModelRedrawTimer(QObject* owner);
    ~DelayModelRedrawTimer() override;

    DelayTimeModel* delayModel();
    void setDelayModel(DelayTimeModel* model);

    QDateTime now() const override;
    QDateTime lastDraw() const override;
    void setLastDraw(const QDateTime& date) override;
    bool isDelaying() const override;
    void begin(double seconds, std::function<void()> fire) override;
    void cancel() override;

private:
    QObject* m_owner;
    QPointer<DelayTimeModel> m_model;
};

} // namespace qv

/*
 * Limits how often a grid redraws: a request draws at once, starts one trailing draw, or is
 * absorbed by a trailing draw already pending. The choice is a pure function of its arguments,
 * while the timer class takes clock, last-draw time and delay from one DelayTimeModel, created on
 * first use.
 */
#include "ui/grid/QVTableGridRedrawTimer.h"

#include "data/push/DelayTimeModel.h"

#include <algorithm>

namespace qv {

// With an interval of 1.0, elapsed 1.2 draws now and elapsed 0.3 schedules a draw after 0.7. If a
// draw is already pending, 0.3 returns the all-default decision, which means do nothing.
GridReloadDecision decideLimitedReload(double elapsed, double interval, bool delaying)
{
    GridReloadDecision d;
    if (elapsed >= interval) {
        d.drawNow = true;
        return d;
    }
    if (!delaying) {
        d.scheduleTrailing = true;
        // A clock set back makes elapsed negative: the trailing draw still comes within one
        // interval, never later.
        d.delay = std::clamp(interval - elapsed, 0.0, interval);
    }
    return d;
}

DelayModelRedrawTimer::DelayModelRedrawTimer(QObject* owner) : m_owner(owner) {}

DelayModelRedrawTimer::~DelayModelRedrawTimer()
{
    // The model is not deleted here and may outlive this timer, so its pending draw must be
    // cancelled.
    if (m_model)
        m_model->cancelDelayAction();
}

DelayTimeModel* DelayModelRedrawTimer::delayModel()
{
    if (!m_model) {
        m_model = new DelayTimeModel(m_owner);
        // Makes the first request look long overdue, so it draws without waiting.
        m_model->setDate(DelayTimeModel::distantPast());
    }
    return m_model;
}

void DelayModelRedrawTimer::setDelayModel(DelayTimeModel* model)
{
    // Setting the same model again keeps its pending draw. Null is accepted: the next use then
    // creates a new model.
    if (m_model && m_model != model)
        m_model->cancelDelayAction();
    m_model = model;
}

QDateTime DelayModelRedrawTimer::now() const
{
    // The model's own clock, which also stamps its delayed draws.
    return const_cast<DelayModelRedrawTimer*>(this)->delayModel()->now();
}

QDateTime DelayModelRedrawTimer::lastDraw() const
{
    return const_cast<DelayModelRedrawTimer*>(this)->delayModel()->date();
}

void DelayModelRedrawTimer::setLastDraw(const QDateTime& date)
{
    delayModel()->setDate(date);
}

bool DelayModelRedrawTimer::isDelaying() const
{
    return m_model && m_model->isDelaying();
}

void DelayModelRedrawTimer::begin(double seconds, std::function<void()> fire)
{
    DelayTimeModel* model = delayModel();
    model->setBackBlock([fire = std::move(fire)](const std::shared_ptr<void>&) {
        if (fire)
            fire();
    });
    model->beginDelayAction(seconds);
}

void DelayModelRedrawTimer::cancel()
{
    if (m_model)
        m_model->cancelDelayAction();
}

} // namespace qv

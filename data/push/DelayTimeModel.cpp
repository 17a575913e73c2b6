#include "data/push/DelayTimeModel.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

DelayTimeModel::DelayTimeModel(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DelayTimeModel::delaySelector);
}

DelayTimeModel::~DelayTimeModel()
{
    cancelDelayAction();
}

void DelayTimeModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QDateTime DelayTimeModel::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

void DelayTimeModel::beginDelayAction(double seconds)
{
    m_isDelaying = true;
    const double ms = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, 0.0, double(INT_MAX)) : 0.0;
    const int interval = int(std::lround(ms));
    // A pending timer is moved (QTimer::start restarts it), a fired one replaced: either way the
    // action runs once, the new delay from now.
    m_fireDate = now().addMSecs(interval);
    m_timer.start(interval);
}

void DelayTimeModel::cancelDelayAction()
{
    m_timer.stop();
    m_isDelaying = false;
}

bool DelayTimeModel::waitedSinceRoundBegan(double seconds)
{
    const QDateTime at = now();
    if (!m_isDelaying)
        m_date = at;
    const double elapsed = double(m_date.msecsTo(at)) / 1000.0;
    if (elapsed < seconds) {
        beginDelayAction(seconds - elapsed);
        return false;
    }
    cancelDelayAction();
    m_date = at;
    return true;
}

void DelayTimeModel::delaySelector()
{
    m_timer.stop();
    if (m_backBlock) {
        m_date = now();
        // The action may start a new delay or drop this model's owner; run a copy.
        const BackBlock block = m_backBlock;
        const std::shared_ptr<void> model = m_entityModel;
        m_isDelaying = false;
        block(model);
        return;
    }
    m_isDelaying = false;
}

QDateTime DelayTimeModel::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
}

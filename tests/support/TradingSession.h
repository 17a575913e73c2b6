#pragma once

// A fast market clock kept in Hong Kong trading for the steps that need the market's own trades
// (pushes, moving prices). The clock runs from where a case set it whatever the machine does, so
// a starved machine can spend a fast morning before the case reaches its pushes: asked before
// such a step, this moves the clock on to the afternoon's opening when less of the morning than
// `aheadMinutes` remains or the lunch break has come (the same trading day: nothing is replayed,
// the speed stays). Gives the market's moment afterwards (invalid when the back end did not say).
#include "tests/support/BackendProcess.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTimeZone>

namespace qvtest {

inline QDateTime marketNow(const BackendProcess& backend)
{
    return QDateTime::fromString(backend.control(QStringLiteral("/market/clock")).value(u"now").toString(), Qt::ISODateWithMs);
}

inline QDateTime keepHongKongTrading(const BackendProcess& backend, int aheadMinutes = 30)
{
    const QTimeZone hongKong("Asia/Hong_Kong");
    const QDateTime now = marketNow(backend);
    if (!now.isValid())
        return now;
    const QDateTime local = now.toTimeZone(hongKong);
    const QTime t = local.time();
    const QTime morningEnd(12, 0), afternoonOpen(13, 0);
    if (t < morningEnd.addSecs(-60 * aheadMinutes) || t >= afternoonOpen)
        return now;
    const QDateTime afternoon(local.date(), afternoonOpen.addSecs(60), hongKong);
    backend.control(QStringLiteral("/market/clock"), {{QStringLiteral("time"), afternoon.toString(Qt::ISODate)}});
    return marketNow(backend);
}

// For the polling waits on what the market's trades bring: each call keeps the market trading as
// above, asking the back end at most once a second of the wait (a starved wait may see the
// lunch break come between two polls; the next one moves the clock on).
class HongKongTradingKept {
public:
    explicit HongKongTradingKept(const BackendProcess& backend, int aheadMinutes = 5)
        : m_backend(backend), m_ahead(aheadMinutes)
    {
    }
    void operator()()
    {
        if (m_asked.isValid() && m_asked.elapsed() < 1000)
            return;
        keepHongKongTrading(m_backend, m_ahead);
        m_asked.start();
    }

private:
    const BackendProcess& m_backend;
    int m_ahead;
    QElapsedTimer m_asked;
};

} // namespace qvtest

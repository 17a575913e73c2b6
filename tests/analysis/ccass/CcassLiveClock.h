#pragma once

// The CCASS hub's server clock in the live tests: the back end's market clock (the machine's may
// be another day), read in Hong Kong as the status bar's is.

#include "tests/support/BackendProcess.h"

#include <QDateTime>
#include <QJsonObject>
#include <QTimeZone>

#include <functional>

namespace ccasstest {

// The back end's market moment now; invalid when it does not say.
inline QDateTime backendMarketNow(qvtest::BackendProcess& backend)
{
    return QDateTime::fromString(backend.control(QStringLiteral("/market/clock"), QJsonObject{}).value(u"now").toString(),
                                 Qt::ISODate);
}

// A clock that runs on from that moment, in Hong Kong time.
inline std::function<QDateTime()> hongKongClockFrom(const QDateTime& marketNow)
{
    const qint64 offsetMs = marketNow.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
    return [offsetMs] {
        return QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() + offsetMs).toTimeZone(QTimeZone("Asia/Hong_Kong"));
    };
}

} // namespace ccasstest

#pragma once

// The terminal's one server clock pinned to a moment, as the shell runs it: the shared
// timestamper answered with the moment (then with it moved on at the steady clock's pace, at each
// of its resyncs) and its reading the server clock the shared helpers read. The screens that read
// the timestamper itself (a chart's trading phase) and those that read the shared helpers see one
// moment, whatever the machine's time of day. Ticks are the test's own (no automatic timer).
#include "core/common/CommonToolsContext.h"
#include "data/clock/QVTimestamper.h"

#include <QDateTime>

#include <functional>

namespace qvtest {

class PinnedServerClock {
public:
    explicit PinnedServerClock(const QDateTime& at)
    {
        const qint64 offsetMs = at.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
        QVTimestamper::resetForTesting();
        QVTimestamper& clock = QVTimestamper::shareTimestamper();
        clock.setAutomaticTimer(false);
        clock.setTimeFetcher([offsetMs](std::function<void(QVTimestamper::TimeAnswer)> done) {
            done({true, QDateTime::currentMSecsSinceEpoch() + offsetMs});
        });
        clock.reqForSystemTime();
        qv::setServerClockProvider([] { return QVTimestamper::shareTimestamper().serverClockReading(); });
    }
    ~PinnedServerClock()
    {
        qv::setServerClockProvider({});
        QVTimestamper::resetForTesting();
    }
    PinnedServerClock(const PinnedServerClock&) = delete;
    PinnedServerClock& operator=(const PinnedServerClock&) = delete;
};

} // namespace qvtest

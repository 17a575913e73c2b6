#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// One latency measurement of one server: a run result is [minimum, average, maximum, deviation,
// loss] as texts (times in milliseconds, loss in percent without "%"), or an empty list when the
// run failed. Implementations are called from worker threads, several at a time.
class NodeProber {
public:
    virtual ~NodeProber() = default;
    // One run of one echo to host (port: the server's port, for probes that connect to it).
    virtual QStringList probe(const QString& host, quint16 port, double timeoutSeconds) = 0;
};

} // namespace qv

#pragma once

// The process's resident size, for the benchmarks that report memory over a market's run.
#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

namespace qv::bench {

// Resident megabytes from /proc/self/statm (0 where it cannot be read).
inline double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

} // namespace qv::bench

#pragma once

// The process's resident size and its heap in use, for the benchmarks that report memory.
#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// The heap's bytes in use (not what it keeps free for reuse; the blocks the allocator maps on
// their own included), in MB (0 without the GNU C library).
inline double heapInUseMb()
{
#ifdef __GLIBC__
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

} // namespace qv::bench

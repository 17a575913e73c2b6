/*
 * Appends comma-terminated records to one process-wide file. The mutex guards the shared handle,
 * so threads may write while another reopens or closes it; with no file open, records are dropped.
 */
#include "core/diagnostics/QVLogger.h"

#include <QFile>
#include <QMutex>

#include <cstdio>

namespace {
QMutex g_mutex;
std::FILE* g_file = nullptr;
} // namespace

bool QVLogger::setLogFilepath(const QString& path)
{
    QMutexLocker lock(&g_mutex);
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
    g_file = std::fopen(QFile::encodeName(path).constData(), "ae");
    if (!g_file)
        return false;
    // Must come before the first write, as setvbuf() is only valid on an untouched stream.
    std::setvbuf(g_file, nullptr, _IONBF, 0);
    return true;
}

void QVLogger::writeLog(const QString& text)
{
    QMutexLocker lock(&g_mutex);
    if (!g_file)
        return;
    const QByteArray bytes = text.toUtf8() + ",\n";
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), g_file);
}

void QVLogger::close()
{
    QMutexLocker lock(&g_mutex);
    if (g_file) {
        std::fclose(g_file);
        g_file = nullptr;
    }
}

#pragma once
// Shared set-up of the fuzz targets: silence, one application object and a scratch folder.
//
// A parser that rejects an input logs why; under a fuzzer nearly every input is rejected, and
// formatting and writing those lines costs far more than the parsing itself. quiet() turns every
// Qt logging category off and drops whatever is still sent to the message handler, and stops
// the protocol-buffer library's own log.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <google/protobuf/stubs/logging.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace qvfuzz {

inline void quiet()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    google::protobuf::SetLogHandler(nullptr);
}

// A scratch folder that lives as long as the process, in memory where the machine offers it.
inline const QString& scratch()
{
    static QTemporaryDir* dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        auto* d = QDir(shm).exists() ? new QTemporaryDir(shm + QStringLiteral("/qvfuzz-XXXXXX")) : new QTemporaryDir();
        return d;
    }();
    static const QString path = dir->path();
    return path;
}

// Called once per process: silence, a core application (settings and paths need one) and a
// private home, so that nothing a target stores lands in the user's own folders.
inline void setUp()
{
    static const bool done = [] {
        quiet();
        qputenv("HOME", QFile::encodeName(scratch() + QStringLiteral("/home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch() + QStringLiteral("/home/.config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(scratch() + QStringLiteral("/home/.local/share")));
        QDir().mkpath(scratch() + QStringLiteral("/home"));
        QStandardPaths::setTestModeEnabled(true);
        static int argc = 1;
        static char name[] = "qvfuzz";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        return true;
    }();
    (void)done;
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The part of an input that starts at *at with a two-byte big-endian length (shorter when the
// input ends first; empty when no length is left); *at moves past it.
inline QByteArray lengthPrefixedPart(const QByteArray& input, qsizetype* at)
{
    if (*at + 2 > input.size())
        return {};
    const int n = (quint8(input.at(*at)) << 8) | quint8(input.at(*at + 1));
    *at += 2;
    const QByteArray part = input.mid(*at, n);
    *at += part.size();
    return part;
}

// Writes a file of the scratch folder (replacing it) and returns its path.
inline QString writeScratchFile(const QString& name, const QByteArray& content)
{
    const QString path = scratch() + u'/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        std::abort(); // the scratch folder must be writable
    return path;
}

} // namespace qvfuzz

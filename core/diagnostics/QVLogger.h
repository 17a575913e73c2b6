#pragma once

#include <QString>

// The collector's log writer: one file opened for appending, unbuffered, so that a record
// written just before a crash is on disk.
class QVLogger {
public:
    QVLogger() = delete;

    // Opens (or reopens) the file for appending; an earlier file is closed.
    static bool setLogFilepath(const QString& path);
    // Writes the text's UTF-8 bytes followed by "," and a line break.
    static void writeLog(const QString& text);
    static void close();
};

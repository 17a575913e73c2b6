#pragma once

#include <QString>

// The folders and files of the crash and log collector, under "QVAnalysis" in the
// application-support folder (percent-encoded like every diagnostics root).
class QVAnalysisPath {
public:
    QVAnalysisPath() = delete;

    static QString rootPath(); // each of the three folder paths creates its folder
    static QString bakPath();
    static QString tmpPath();
    static QString logPath();  // "analysis.log"
    static QString jsonPath(); // tmp/"analysis.json"
    static QString zipPath();  // "qv-analysis.zip"
    static bool existLogFile();
    static void deleteAllFile();
    static void createDirectory(const QString& path);
};

/*
 * Maps the collector's storage to paths under one root. Log and archive sit directly in the root,
 * outside tmp, so that emptying tmp spares the log and the archive is not written into the folder
 * it packs.
 */
#include "core/diagnostics/QVAnalysisPath.h"

#include "core/diagnostics/QVDiagnosticsPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString QVAnalysisPath::rootPath()
{
    return qv::diagnosticsRootFolder(QStringLiteral("QVAnalysis"));
}

QString QVAnalysisPath::bakPath()
{
    const QString p = rootPath() + QStringLiteral("/bak");
    createDirectory(p);
    return p;
}

QString QVAnalysisPath::tmpPath()
{
    const QString p = rootPath() + QStringLiteral("/tmp");
    createDirectory(p);
    return p;
}

QString QVAnalysisPath::logPath()
{
    return rootPath() + QStringLiteral("/analysis.log");
}

QString QVAnalysisPath::jsonPath()
{
    // Going through tmpPath() ensures that the folder exists before the file is written.
    return tmpPath() + QStringLiteral("/analysis.json");
}

QString QVAnalysisPath::zipPath()
{
    return rootPath() + QStringLiteral("/qv-analysis.zip");
}

bool QVAnalysisPath::existLogFile()
{
    return QFileInfo::exists(logPath());
}

void QVAnalysisPath::deleteAllFile()
{
    // Takes the root from diagnosticsRootPath() instead of rootPath(), which creates the folder
    // about to be deleted.
    const QString root = qv::diagnosticsRootPath(QStringLiteral("QVAnalysis"));
    QFile::remove(root + QStringLiteral("/qv-analysis.zip"));
    QDir(root).removeRecursively();
}

void QVAnalysisPath::createDirectory(const QString& path)
{
    qv::createDiagnosticsFolder(path);
}

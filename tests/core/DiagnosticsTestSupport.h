#pragma once

#include "tests/support/TestEnvironment.h"
#include "core/diagnostics/QVAnalysisExtraData.h"
#include "core/diagnostics/QVAnalysisPath.h"
#include "core/diagnostics/QVAvoidCrash.h"
#include "core/diagnostics/QVCrashGuard.h"
#include "core/diagnostics/QVDiagnosticsPaths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>

#include <functional>

namespace qvtest {

// Every diagnostics folder of the test home, emptied.
inline void clearDiagnosticsFolders()
{
    QDir(qv::diagnosticsRootPath(QStringLiteral("QVAvoidCrash"))).removeRecursively();
    QDir(qv::diagnosticsRootPath(QStringLiteral("QVAnalysis"))).removeRecursively();
    QDir(QVCrashGuard::crashFolder()).removeRecursively();
}

// Runs the event loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()>& condition, int ms = 10000)
{
    QDeadlineTimer deadline(qvtest::deadlineMs(ms));
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Extra-data sources with a fixed clock and a logged-in user whose session id must never
// appear in a report.
inline void installTestSources(const QDateTime& now, bool loggedIn = true)
{
    QVAnalysisExtraData::Sources s;
    s.hardwareModel = [] { return QStringLiteral("TestModel1,1"); };
    s.systemVersion = [] { return QStringLiteral("14.1"); };
    s.macAddress = [] { return QStringLiteral("00:11:22:33:44:55"); };
    s.agentID = [] { return QStringLiteral("1110126"); };
    s.ipAddress = [] { return QStringLiteral("10.0.0.8"); };
    s.imei = [] { return QStringLiteral("D"); };
    s.session = [loggedIn] {
        QVAnalysisSessionInfo info;
        if (loggedIn) {
            info.memberId = QStringLiteral("M100");
            info.qvNo = QStringLiteral("Q200");
            info.hasLogin = true;
        }
        return info;
    };
    s.now = [now] { return now; };
    QVAnalysisExtraData::setSources(s);
}

inline const char* kSecretSid = "SID-must-not-leak-42";

} // namespace qvtest

namespace qvtest {
// A crash folder of this test home (not the default, so tests never read real reports).
inline QString testCrashFolder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                         + QStringLiteral("/test-crash-reports");
    QDir().mkpath(path);
    return path;
}
} // namespace qvtest

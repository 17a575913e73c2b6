/*
 * Connects the diagnostics parts at start and quit. Both start steps hand their reporter a
 * callback taking a zip path and a completion, which forwards to QVReportUploader. The address
 * comes in as a function and is called late, when an upload is about to run, so a value that
 * becomes known after start is still picked up. At quit the caught-exception records are saved if
 * their singleton exists.
 */
#include "core/diagnostics/QVDiagnosticsStartup.h"

#include "core/diagnostics/QVAnalysis.h"
#include "core/diagnostics/QVAnalysisExtraData.h"
#include "core/diagnostics/QVAvoidCrash.h"
#include "core/diagnostics/QVCrashGuard.h"
#include "core/base/QVLogging.h"
#include "core/diagnostics/QVReportUploader.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVUserDefaults.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QTimer>

#include <stdexcept>

void QVDiagnosticsStartup::qv_enableAvoudCrash(const AddressSource& exceptionRepUrl)
{
    QVAvoidCrash& avoid = QVAvoidCrash::shareAvoidCrash();
    avoid.qv_enableAvoudCrash();
    avoid.uploadReport([exceptionRepUrl](const QString& zipPath, QVAvoidCrash::Completion completion) {
        // An empty AddressSource yields an empty address, since calling an empty std::function
        // would throw std::bad_function_call.
        QVReportUploader::uploadWithCompletion(exceptionRepUrl ? exceptionRepUrl() : QString(), zipPath,
                                               std::move(completion));
    });
}

bool QVDiagnosticsStartup::shouldEnableQVAnalysis(bool isOpenEnv)
{
    return isOpenEnv && QVUserDefaults::standardUserDefaults().integerForKey(QStringLiteral("DisableCrashLog")) != 1;
}

void QVDiagnosticsStartup::qv_enableQVAnalysis(const AddressSource& exceptionRepUrl, int delayMs)
{
    QVAnalysis::enableAnalysis();
    QVAnalysis::setExtraDataCallback([] { return QVAnalysisExtraData::qv_analysisExtraData(); });
    // Gathers the data once on a pool thread; the result is dropped here and the callback above
    // asks again.
    QThreadPool::globalInstance()->start([] { QVAnalysisExtraData::qv_analysisExtraData(); });
    // With the application object as context, the lambda runs in that object's thread and is
    // dropped if the object is destroyed first, so the application must exist before this call.
    QTimer::singleShot(delayMs, QCoreApplication::instance(), [exceptionRepUrl] {
        startUploadAnalysis(exceptionRepUrl ? exceptionRepUrl() : QString());
    });
}

void QVDiagnosticsStartup::startUploadAnalysis(const QString& exceptionRepUrl)
{
    if (exceptionRepUrl.isEmpty()) {
        qCInfo(lcCore) << "no crash-report address; collected reports wait";
        return;
    }
    QVAnalysis::uploadReport([exceptionRepUrl](const QString& zipPath, QVAnalysis::Completion completion) {
        if (zipPath.isEmpty()) {
            // Nothing to send: this only clears tmp and the archive.
            if (completion)
                completion(true);
            return;
        }
        // A failed upload completes without success: the files stay for the next start.
        QVReportUploader::uploadWithCompletion(exceptionRepUrl, zipPath, std::move(completion));
    });
}

void QVDiagnosticsStartup::applicationWillTerminate()
{
    // Quitting does not call shareAvoidCrash() when no instance was ever made.
    if (qv::Singleton<QVAvoidCrash>::exists())
        QVAvoidCrash::shareAvoidCrash().savedCacheErrorInfo();
}

void QVDiagnosticsStartup::qv_testApiError()
{
    auto record = QVAnalysisApiError::error();
    record->errDesc = QStringLiteral("测试登录接口发生错误");
    record->api = QStringLiteral("/api/test");
    record->request = QStringLiteral("测试请求参数");
    record->response = QStringLiteral("测试返回结果");
    QVAnalysis::writeLog(record);
}

void QVDiagnosticsStartup::qv_testCrashError()
{
    QTimer::singleShot(15000, QCoreApplication::instance(), [] {
        const QStringList two{QStringLiteral("a"), QStringLiteral("b")};
        for (int i = 0; i <= 4; ++i) {
            if (i < two.size()) {
                qCInfo(lcCore) << two.at(i);
            } else {
                // Built and reported without being thrown, so the loop goes on: indexes 0 and 1
                // are logged, while 2, 3 and 4 each report, the first as "index 2 beyond bounds [0
                // .. 1]".
                const std::out_of_range e("index " + std::to_string(i) + " beyond bounds [0 .. 1]");
                QVCrashGuard::reportCaughtException(e, QStringLiteral("返回空值,程序继续运行"));
            }
        }
    });
}

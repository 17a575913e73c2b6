#pragma once

#include <QString>

#include <functional>

// The start and quit steps of the diagnostics, as the application delegate runs them: the
// crash guard with the caught-exception report, the crash and log collector with its pending
// upload, and the report saved at quit. The crash-report address comes from the environment
// settings (the client configuration's debuger), handed in by the delegate.
class QVDiagnosticsStartup {
public:
    QVDiagnosticsStartup() = delete;

    using AddressSource = std::function<QString()>;

    // Crash guard on, then the caught-exception report sent at once.
    static void qv_enableAvoudCrash(const AddressSource& exceptionRepUrl);
    // Whether the collector is switched on: production, and the user default "DisableCrashLog"
    // is not 1.
    static bool shouldEnableQVAnalysis(bool isOpenEnv);
    // Collector on, extra data as its callback, and the upload `delayMs` later on the main thread.
    static void qv_enableQVAnalysis(const AddressSource& exceptionRepUrl, int delayMs = 2000);
    // Starts the collector's upload when an address is known; otherwise the files wait.
    static void startUploadAnalysis(const QString& exceptionRepUrl);
    // At quit: the caught-exception records are saved for the next start.
    static void applicationWillTerminate();

    // Samples for trying the pipeline by hand.
    static void qv_testApiError();
    static void qv_testCrashError();
};

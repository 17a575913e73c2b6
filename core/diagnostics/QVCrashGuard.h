#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <typeinfo>

class QObject;
class QEvent;

// The program's crash guard and crash reporter.
//
// Guards: code that catches a fault it can carry on from (a JSON parse that failed, an event
// handler that threw) calls reportCaughtError(); the guard builds the caught-exception notice
// and hands it, on the main thread, to the listener (the caught-exception report).
//
// Crash reporter: installCrashHandler() catches fatal signals (on an alternate stack) and
// uncaught C++ exceptions (std::set_terminate). At crash time the handler writes one report file
// into the crash folder using only async-signal-safe calls (a folder opened beforehand, texts
// prepared beforehand, write(2)); the next start reads the stored reports, renders them as crash
// texts and deletes them.
class QVCrashGuard {
public:
    QVCrashGuard() = delete;

    using NoticeListener = std::function<void(const QVariantMap& notice)>;

    // ---- Guards ----
    static void setNoticeListener(NoticeListener listener);
    static bool hasNoticeListener();
    // Builds the notice ("Hardware Model", "OS Version", "Identifier", "App Version", "CrashTime",
    // "errorName", "errorReason", "errorPlace", "defaultToDo", "exception", "callStackSymbols") and
    // delivers it asynchronously on the main thread. Safe from any thread.
    static void reportCaughtError(const QString& name, const QString& reason, const QString& defaultToDo);
    static void reportCaughtException(const std::exception& e, const QString& defaultToDo);
    // "Error Place:" and the first routine of the program's own code on the call stack, counted
    // from the third frame of `frames`; the fixed failure text when there is none.
    static QString errorPlace(const QStringList& frames);
    static QStringList callStackSymbols();
    static QVariantMap makeNotice(const QString& name, const QString& reason, const QString& defaultToDo);

    // Runs an event dispatch; an exception escaping it is reported and the event counts as not
    // handled. Use from an application's notify() (see QVGuardedApplication).
    template <class F>
    static bool guardedNotify(F&& dispatch)
    {
        try {
            return dispatch();
        } catch (const std::exception& e) {
            reportCaughtException(e, QStringLiteral("该事件未处理,程序继续运行"));
        } catch (...) {
            reportCaughtError(QStringLiteral("UnknownException"), QStringLiteral("a non-standard exception"),
                              QStringLiteral("该事件未处理,程序继续运行"));
        }
        return false;
    }

    // ---- Crash reporter ----
    // The folder of stored crash reports (default: "QVCrashReports" in the application-support
    // folder); set before installing.
    static void setCrashFolder(const QString& folder);
    static QString crashFolder();
    // Installs the fatal-signal handlers (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP) and the
    // terminate handler, and gives the main thread an alternate signal stack if it has none (at
    // once on the main thread, else through its event loop). The handlers serve every thread.
    // Idempotent. False when the folder is unusable.
    static bool installCrashHandler();
    static bool isInstalled();
    // Alternate signal stacks, per thread, for threads that may run out of stack: a thread that
    // already has one keeps it (the handler runs on it); one without gets the reporter's own,
    // which is handed back (the previous state restored, the memory freed) when the thread ends
    // or on release. True when the thread has an alternate stack afterwards.
    static bool useAlternateStackOnThisThread();
    static void releaseAlternateStackOfThisThread();
    // Whether the thread's alternate stack is the reporter's own.
    static bool ownsAlternateStackOfThisThread();
    // The text fields written into the user section of a crash report; prepared now, written at
    // crash time without further work.
    static void setCrashUserSection(const QVariantMap& fields);

    // Stored reports: ids, one report as a dictionary ("signal", "signalName", "exceptionName",
    // "exceptionReason", "machineException", "time", "pid", "processName", "user" (map),
    // "backtrace" (list)), its crash text, and deleting them all.
    static QStringList storedReportIds();
    static QVariantMap storedReport(const QString& id);
    static QString crashReportText(const QVariantMap& report);
    static void purgeStoredReports();

    static void resetForTesting();
};

// An application type whose event dispatch cannot be ended by an exception escaping an event
// handler: `QVGuardedApplication<QApplication> app(argc, argv);`
template <class Base>
class QVGuardedApplication : public Base {
public:
    using Base::Base;
    bool notify(QObject* receiver, QEvent* event) override
    {
        return QVCrashGuard::guardedNotify([&] { return Base::notify(receiver, event); });
    }
};

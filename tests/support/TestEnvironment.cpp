/*
 * Gives the test process a throwaway home, each test fresh state, and waits scaled to the
 * machine's load. The folder made by isolateUserFolders() is held in one function-local static,
 * used by the per-test reset through testHome() and removed by endTestProgram(). The listener
 * resets the state before each test and drops the singletons again after it. Deadlines combine the
 * build factor with a stretch from the load average and processor count.
 */
#include "tests/support/TestEnvironment.h"

#include "tests/support/BuildPaths.h"
#include "core/base/QVLaunchSettings.h"

#include "core/base/QVNotificationCenter.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVUserDefaults.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <sched.h>

namespace qvtest {

void runWebEngineWithoutSandbox()
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    // Flags already in the environment are kept, and a second call appends nothing.
    if (!flags.contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --no-sandbox");
}

namespace {
std::unique_ptr<QTemporaryDir>& home()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
int g_testIndex = 0;

class ResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { resetPerTestState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { qv::SingletonRegistry::resetAll(); }
};
} // namespace

void isolateUserFolders()
{
    home() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qvtest-XXXXXX"));
    const QString h = home()->path();
    for (const char* sub : {"config", "data", "cache", "state", "runtime"})
        QDir().mkpath(h + u'/' + QLatin1String(sub));
    qputenv("HOME", h.toUtf8());
    qputenv("XDG_CONFIG_HOME", (h + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (h + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (h + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_STATE_HOME", (h + QStringLiteral("/state")).toUtf8());
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(h + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (h + QStringLiteral("/runtime")).toUtf8());
}

void endTestProgram(int rc)
{
    // _Exit runs no static destructors and need not flush stdio, so the folder is removed and both
    // streams are flushed by hand first.
    home().reset();
    std::fflush(stdout);
    std::fflush(stderr);
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    std::exit(rc);
#else
    std::_Exit(rc);
#endif
}

QString testHome()
{
    return home() ? home()->path() : QDir::tempPath();
}

void resetPerTestState()
{
    qv::SingletonRegistry::resetAll();
    ++g_testIndex;
    // The index is raised first, so the first test gets UserDefaults-1.ini and no test reads
    // values an earlier one stored.
    QVUserDefaults::setStorageFileForTesting(
        testHome() + QStringLiteral("/config/UserDefaults-%1.ini").arg(g_testIndex));
    // The local back end speaks TLS on every port: its test CA is trusted unless a test says
    // otherwise (verification itself is never switched off).
    if (QVLaunchSettings::current().caFile.isEmpty())
        QVLaunchSettings::current().caFile = tlsDir() + QStringLiteral("/ca.pem");
}

void installPerTestReset()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
}

namespace {
int usableProcessors()
{
    // The affinity mask counts, not the machine's total: a process bound to 2 of 64 processors
    // divides the load by 2. The result is at least 1, so loadStretch() never divides by zero.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return 1;
}

double readLoadAverage()
{
    // An unreadable load counts as 0, which leaves the stretch at its floor of 1.5.
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1)
            load = 0;
        std::fclose(f);
    }
    return load;
}
} // namespace

double loadStretch()
{
    // Read once per process; an unset or non-numeric value converts to 0 and leaves the measured
    // load in charge.
    static const double fixed = qEnvironmentVariable("QV_TEST_DEADLINE_FACTOR").toDouble();
    if (fixed > 0)
        return fixed;
    // Read at most once a second: some callers ask inside a polling loop.
    static std::atomic<long long> readAtMs{-1};
    static std::atomic<double> stretch{1.5};
    const long long nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    const long long last = readAtMs.load(std::memory_order_relaxed);
    if (last < 0 || nowMs - last >= 1000) {
        static const int processors = usableProcessors();
        // A load of 8 on 4 processors gives 1.5 + 2 * 8 / 4 = 5.5; a load of 24 gives 13.5, cut to
        // 12.
        const double s = 1.5 + 2.0 * readLoadAverage() / processors;
        stretch.store(std::clamp(s, 1.5, 12.0), std::memory_order_relaxed);
        readAtMs.store(nowMs, std::memory_order_relaxed);
    }
    return stretch.load(std::memory_order_relaxed);
}

QString sanitizerReportIn(const QByteArray& log)
{
    // The first mark in this list's order wins, not the earliest in the log.
    for (const char* report : {"ERROR: AddressSanitizer", "WARNING: ThreadSanitizer", "runtime error:", "ERROR: LeakSanitizer"})
        if (log.contains(report))
            return QString::fromLatin1(report);
    return {};
}

int deadlineMs(int ms)
{
    // In a plain build, 8000 ms at a stretch of 5.5 becomes 44000 ms.
    return int(double(ms) * kSlowBuildFactor * loadStretch());
}

} // namespace qvtest

#include "tests/core/DiagnosticsTestSupport.h"
#include "tests/support/BuildPaths.h"

#include "tests/support/BackendProcess.h"
#include "core/diagnostics/QVAnalysis.h"
#include "core/diagnostics/QVDiagnosticsStartup.h"
#include "core/base/QVLaunchSettings.h"
#include "core/diagnostics/QVReportSettings.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonObject>

#include <csignal>
#include <pthread.h>
#include <stdexcept>
#include <sys/mman.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

class CrashGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's crash folder first, so that the clearing empties it too.
        QVCrashGuard::setCrashFolder(qvtest::testCrashFolder());
        qvtest::clearDiagnosticsFolders();
        qvtest::installTestSources(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
        // The crash-time fields are prepared in this process before the child is made, as the
        // collector prepares them before any crash.
        QVAnalysis::setExtraDataCallback([] {
            QVariantMap extra = QVAnalysisExtraData::qv_analysisExtraData();
            extra.insert(QStringLiteral("sid"), QLatin1String(qvtest::kSecretSid));
            return extra;
        });
    }
    void TearDown() override
    {
        QVAnalysis::resetForTesting();
        QVCrashGuard::resetForTesting();
        QVAnalysisExtraData::resetForTesting();
        QVReportSettings::resetForTesting();
        qvtest::clearDiagnosticsFolders();
    }
};

// A real invalid memory access that no sanitizer check turns into a report of its own first (a
// null store would be caught by the undefined-behaviour checks): a store to a page mapped
// without any access.
void storeToAForbiddenPage()
{
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    *static_cast<volatile int*>(page) = 42;
}

// The child: crash handler installed, then a real invalid memory access.
[[noreturn]] void crashWithSegmentationFault()
{
    QVCrashGuard::installCrashHandler();
    storeToAForbiddenPage();
    std::abort(); // not reached
}

// The same on a worker thread: the handlers serve every thread, whatever its stack. The worker
// runs on a stack mapped here: a thread made in a forked child may otherwise get the cached stack,
// and so the identity, of one of the parent's threads, which the thread sanitizer's copy of the
// parent's thread table still lists as running (it then stops the child).
[[noreturn]] void crashWithSegmentationFaultOnAWorkerThread()
{
    QVCrashGuard::installCrashHandler();
    constexpr size_t kStackSize = 1 << 20;
    void* stack = ::mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (stack == MAP_FAILED)
        std::abort();
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstack(&attributes, stack, kStackSize);
    pthread_t worker;
    if (pthread_create(&worker, &attributes, [](void*) -> void* {
            storeToAForbiddenPage();
            return nullptr;
        }, nullptr) != 0)
        std::abort();
    pthread_join(worker, nullptr);
    std::abort(); // not reached
}

// A runaway recursion on the main thread: the handler runs on the thread's alternate stack, as
// nothing is left of the normal one.
int recurseWithoutEnd(volatile char* previous, long depth)
{
    volatile char frame[2048];
    frame[0] = static_cast<char>(depth);
    if (depth > (1L << 40)) // never: only keeps the compiler from calling the recursion endless
        return previous[0];
    return recurseWithoutEnd(frame, depth + 1) + frame[0];
}

[[noreturn]] void crashWithStackOverflow()
{
    QVCrashGuard::installCrashHandler();
    volatile char start[1] = {0};
    recurseWithoutEnd(start, 0);
    std::abort(); // not reached
}

#pragma GCC diagnostic push
#if defined(__clang__)
#pragma GCC diagnostic ignored "-Wexceptions"
#else
#pragma GCC diagnostic ignored "-Wterminate"
#endif
void throwThroughNoexcept() noexcept
{
    throw std::runtime_error("order book out of step");
}
#pragma GCC diagnostic pop

[[noreturn]] void crashWithUncaughtException()
{
    QVCrashGuard::installCrashHandler();
    throwThroughNoexcept();
    std::abort(); // not reached
}

QStringList filesUnder(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out.append(QDir(folder).relativeFilePath(it.next()));
    out.sort();
    return out;
}

// After a child crashed with SIGSEGV: its stored report reaches the back end on the next start.
void expectSegmentationFaultReportReachesTheBackEnd()
{
    // The child's report is stored.
    const QStringList ids = QVCrashGuard::storedReportIds();
    ASSERT_EQ(ids.size(), 1);
    const QVariantMap stored = QVCrashGuard::storedReport(ids.first());
    EXPECT_EQ(stored.value(QStringLiteral("signalName")).toString(), QStringLiteral("SIGSEGV"));
    EXPECT_EQ(stored.value(QStringLiteral("user")).toMap().value(QStringLiteral("memberId")).toString(),
              QStringLiteral("M100"));
    EXPECT_FALSE(stored.value(QStringLiteral("backtrace")).toStringList().isEmpty());

    // The next start: the collector sends it to the back end.
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    QVReportSettings settings;
    ASSERT_TRUE(settings.loadFile(qvtest::sourceDir() + QStringLiteral("/backend/data/channel.ini")));
    QVReportSettings::setCurrentForTesting(settings);
    const QString savedCa = QVLaunchSettings::current().caFile;
    QVLaunchSettings::current().caFile = qvtest::BackendProcess::caFile();

    QVAnalysis::enableAnalysis();
    QVDiagnosticsStartup::startUploadAnalysis(backend.httpsBaseUrl());
    QJsonObject received;
    ASSERT_TRUE(qvtest::waitFor([&] {
        received = backend.controlGet(QStringLiteral("/report/received"));
        return !received.value(u"reports").toArray().isEmpty();
    }, 20000)) << backend.log().toStdString();
    QVLaunchSettings::current().caFile = savedCa;

    const QJsonObject report = received.value(u"reports").toArray().first().toObject();
    EXPECT_EQ(report.value(u"client").toString(), QStringLiteral("8"));
    const QString folder = report.value(u"folder").toString();
    const QStringList files = filesUnder(folder);
    ASSERT_EQ(files.size(), 2) << files.join(u',').toStdString();
    ASSERT_TRUE(files.contains(QStringLiteral("analysis.json")));
    const QString crashFile = files.at(files.at(0) == u"analysis.json" ? 1 : 0);
    EXPECT_TRUE(crashFile.endsWith(u".crash"));
    const QByteArray crashText = qvtest::readFile(folder + u'/' + crashFile);
    EXPECT_TRUE(crashText.contains("Exception Type:        0 (SIGSEGV)"));
    const QJsonArray recordsSent = QJsonDocument::fromJson(qvtest::readFile(folder + QStringLiteral("/analysis.json"))).array();
    ASSERT_EQ(recordsSent.size(), 1);
    const QJsonObject crash = recordsSent.first().toObject();
    EXPECT_EQ(crash.value(u"errType").toString(), QStringLiteral("1"));
    EXPECT_EQ(crash.value(u"errDesc").toString(), QStringLiteral("Exception Type:  0 (SIGSEGV)"));
    EXPECT_EQ(crash.value(u"fileName").toString(), crashFile);
    EXPECT_EQ(crash.value(u"memberId").toString(), QStringLiteral("M100"));
    EXPECT_FALSE(crash.contains(u"errorReportType"));
    // No produced file carries the session id.
    for (const QString& f : files)
        EXPECT_FALSE(qvtest::readFile(folder + u'/' + f).contains(qvtest::kSecretSid)) << f.toStdString();

    // Sent: the stored report is gone and the upload data is cleared.
    EXPECT_TRUE(QVCrashGuard::storedReportIds().isEmpty());
    EXPECT_TRUE(qvtest::waitFor([] { return !QFile::exists(QVAnalysisPath::zipPath()); }));
}

TEST_F(CrashGuardTest, SegmentationFaultLeavesAReportThatReachesTheBackEndOnTheNextStart)
{
    EXPECT_EXIT(crashWithSegmentationFault(), ::testing::KilledBySignal(SIGSEGV), "");
    expectSegmentationFaultReportReachesTheBackEnd();
}

TEST_F(CrashGuardTest, SegmentationFaultOnAWorkerThreadLeavesAReportThatReachesTheBackEnd)
{
    EXPECT_EXIT(crashWithSegmentationFaultOnAWorkerThread(), ::testing::KilledBySignal(SIGSEGV), "");
    expectSegmentationFaultReportReachesTheBackEnd();
}

TEST_F(CrashGuardTest, StackOverflowOnTheMainThreadLeavesAReport)
{
    EXPECT_EXIT(crashWithStackOverflow(), ::testing::KilledBySignal(SIGSEGV), "");
    const QStringList ids = QVCrashGuard::storedReportIds();
    ASSERT_EQ(ids.size(), 1);
    const QVariantMap stored = QVCrashGuard::storedReport(ids.first());
    EXPECT_EQ(stored.value(QStringLiteral("signalName")).toString(), QStringLiteral("SIGSEGV"));
    EXPECT_FALSE(stored.value(QStringLiteral("backtrace")).toStringList().isEmpty());
}

// Alternate signal stacks: a thread that has one keeps it; one that has none gets the reporter's
// own and, on release, is left as it was. Each case runs on a thread of its own.
stack_t currentAltStack()
{
    stack_t s = {};
    EXPECT_EQ(::sigaltstack(nullptr, &s), 0);
    return s;
}

TEST(CrashGuardAltStack, AThreadsOwnStackIsKeptAndAThreadWithoutOneGetsOneBackAsItWas)
{
    // A thread with a stack of its own (the sanitizer runtime gives every thread one; elsewhere
    // the test sets one up): the reporter uses it and never replaces it.
    std::thread([] {
        std::vector<char> mine(128 * 1024);
        const stack_t before = currentAltStack();
        const bool hadOne = !(before.ss_flags & SS_DISABLE);
        if (!hadOne) {
            stack_t s = {};
            s.ss_sp = mine.data();
            s.ss_size = mine.size();
            ASSERT_EQ(::sigaltstack(&s, nullptr), 0);
        }
        const void* own = hadOne ? before.ss_sp : mine.data();
        EXPECT_TRUE(QVCrashGuard::useAlternateStackOnThisThread());
        EXPECT_FALSE(QVCrashGuard::ownsAlternateStackOfThisThread());
        EXPECT_EQ(currentAltStack().ss_sp, own);
        QVCrashGuard::releaseAlternateStackOfThisThread();
        EXPECT_EQ(currentAltStack().ss_sp, own);
        EXPECT_FALSE(currentAltStack().ss_flags & SS_DISABLE);
        if (!hadOne) {
            stack_t off = {};
            off.ss_flags = SS_DISABLE;
            ::sigaltstack(&off, nullptr);
        }
    }).join();

    // A thread without one (the test takes away the runtime's and hands it back at the end).
    std::thread([] {
        stack_t saved = {};
        stack_t off = {};
        off.ss_flags = SS_DISABLE;
        ASSERT_EQ(::sigaltstack(&off, &saved), 0);
        EXPECT_TRUE(QVCrashGuard::useAlternateStackOnThisThread());
        EXPECT_TRUE(QVCrashGuard::ownsAlternateStackOfThisThread());
        const stack_t ours = currentAltStack();
        EXPECT_FALSE(ours.ss_flags & SS_DISABLE);
        EXPECT_GE(ours.ss_size, size_t(32 * 1024));
        EXPECT_TRUE(QVCrashGuard::useAlternateStackOnThisThread()); // idempotent
        EXPECT_EQ(currentAltStack().ss_sp, ours.ss_sp);
        QVCrashGuard::releaseAlternateStackOfThisThread();
        EXPECT_FALSE(QVCrashGuard::ownsAlternateStackOfThisThread());
        EXPECT_TRUE(currentAltStack().ss_flags & SS_DISABLE);

        // Ours replaced by someone else's: theirs stays in force on release.
        std::vector<char> theirs(128 * 1024);
        EXPECT_TRUE(QVCrashGuard::useAlternateStackOnThisThread());
        stack_t s = {};
        s.ss_sp = theirs.data();
        s.ss_size = theirs.size();
        ASSERT_EQ(::sigaltstack(&s, nullptr), 0);
        QVCrashGuard::releaseAlternateStackOfThisThread();
        EXPECT_EQ(currentAltStack().ss_sp, theirs.data());
        ::sigaltstack(&saved, nullptr); // the runtime's stack (or none) back
    }).join();
}

// A thread that installs the reporter ends cleanly: the reporter leaves it no stack of its own
// (the main thread gets one, through its event loop).
TEST_F(CrashGuardTest, InstallingFromAWorkerThreadLeavesThatThreadAsItWas)
{
    std::thread([] {
        const stack_t before = currentAltStack();
        ASSERT_TRUE(QVCrashGuard::installCrashHandler());
        EXPECT_FALSE(QVCrashGuard::ownsAlternateStackOfThisThread());
        const stack_t after = currentAltStack();
        EXPECT_EQ(after.ss_flags & SS_DISABLE, before.ss_flags & SS_DISABLE);
        EXPECT_EQ(after.ss_sp, before.ss_sp);
    }).join();
}

TEST_F(CrashGuardTest, UncaughtExceptionIsDescribedByItsTypeAndReason)
{
    EXPECT_EXIT(crashWithUncaughtException(), ::testing::KilledBySignal(SIGABRT), "");
    ASSERT_EQ(QVCrashGuard::storedReportIds().size(), 1);

    QVAnalysis::enableAnalysis();
    QVAnalysis::saveCrashReport();
    QVAnalysis::analysis().waitUntilIdle();
    const QByteArray log = qvtest::readFile(QVAnalysisPath::logPath());
    EXPECT_TRUE(log.contains(
        "\"errDesc\" : \"Terminating app due to uncaught exception 'std::runtime_error', reason: 'order book out of step'\""))
        << log.toStdString();
    EXPECT_FALSE(log.contains(qvtest::kSecretSid));
    EXPECT_TRUE(QVCrashGuard::storedReportIds().isEmpty());
}

TEST_F(CrashGuardTest, FailedUploadToTheBackEndKeepsTheCollectedFiles)
{
    EXPECT_EXIT(crashWithSegmentationFault(), ::testing::KilledBySignal(SIGSEGV), "");
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    QVReportSettings settings;
    settings.signingKey = QStringLiteral("not-the-back-end-key-0000000"); // refused: bad signature
    QVReportSettings::setCurrentForTesting(settings);
    const QString savedCa = QVLaunchSettings::current().caFile;
    QVLaunchSettings::current().caFile = qvtest::BackendProcess::caFile();

    QVAnalysis::enableAnalysis();
    QVDiagnosticsStartup::startUploadAnalysis(backend.httpsBaseUrl());
    ASSERT_TRUE(qvtest::waitFor([&] {
        return !backend.controlGet(QStringLiteral("/report/received")).value(u"rejected").toArray().isEmpty();
    }, 20000));
    QVLaunchSettings::current().caFile = savedCa;
    // Give the completion its turn, then look: nothing was discarded.
    qvtest::waitFor([] { return false; }, 300);
    QVAnalysis::analysis().waitUntilIdle();
    EXPECT_TRUE(QFile::exists(QVAnalysisPath::zipPath()));
    const QJsonArray kept = QJsonDocument::fromJson(qvtest::readFile(QVAnalysisPath::jsonPath())).array();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(QFile::exists(QVAnalysisPath::tmpPath() + u'/' + kept.first().toObject().value(u"fileName").toString()));
}

} // namespace

#include "tests/core/DiagnosticsTestSupport.h"

#include "tests/support/BackendProcess.h"
#include "core/diagnostics/QVAnalysis.h"
#include "core/diagnostics/QVDiagnosticsStartup.h"
#include "core/base/QVLaunchSettings.h"
#include "core/diagnostics/QVReportSettings.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonObject>

#include <csignal>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

class CrashGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::clearDiagnosticsFolders();
        QVCrashGuard::setCrashFolder(qvtest::testCrashFolder());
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

// The child: crash handler installed, then a real invalid memory access.
[[noreturn]] void crashWithSegmentationFault()
{
    QVCrashGuard::installCrashHandler();
    volatile int* nowhere = nullptr;
    *nowhere = 42;
    std::abort(); // not reached
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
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

TEST_F(CrashGuardTest, SegmentationFaultLeavesAReportThatReachesTheBackEndOnTheNextStart)
{
    EXPECT_EXIT(crashWithSegmentationFault(), ::testing::KilledBySignal(SIGSEGV), "");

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
    ASSERT_TRUE(settings.loadFile(QStringLiteral(QV_SOURCE_DIR "/backend/data/channel.ini")));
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

#include "tests/core/DiagnosticsTestSupport.h"

#include "core/diagnostics/QVAnalysis.h"
#include "core/diagnostics/QVLogger.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSaveFile>

#include <gtest/gtest.h>

namespace {

class AnalysisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::clearDiagnosticsFolders();
        QVCrashGuard::setCrashFolder(qvtest::testCrashFolder());
        qvtest::installTestSources(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
    }
    void TearDown() override
    {
        QVAnalysis::resetForTesting();
        QVCrashGuard::resetForTesting();
        QVAnalysisExtraData::resetForTesting();
        qvtest::clearDiagnosticsFolders();
    }

    static void writeFile(const QString& path, const QByteArray& data)
    {
        QSaveFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        ASSERT_TRUE(f.commit());
    }

    static QJsonArray records()
    {
        return QJsonDocument::fromJson(qvtest::readFile(QVAnalysisPath::jsonPath())).array();
    }

    // Runs the upload preparation; the upload answers `success`. Returns the path it received.
    static QString runUpload(bool success, int* calls = nullptr)
    {
        QString received = QStringLiteral("<not called>");
        int n = 0;
        QVAnalysis::uploadReport([&](const QString& zip, QVAnalysis::Completion done) {
            received = zip;
            ++n;
            done(success);
        });
        QVAnalysis::analysis().waitUntilIdle();
        qvtest::waitFor([&] { return n > 0; });
        QVAnalysis::analysis().waitUntilIdle();
        if (calls)
            *calls = n;
        return received;
    }
};

TEST_F(AnalysisTest, PruningKeepsTheFiveNewestCrashesAndEveryOtherRecord)
{
    const QString tmp = QVAnalysisPath::tmpPath();
    QJsonArray all;
    // Order: c1 a1 c2 c3 a2 c4 c5 c6 a3 c7
    const QStringList order{"c1", "a1", "c2", "c3", "a2", "c4", "c5", "c6", "a3", "c7"};
    for (const QString& id : order) {
        if (id.startsWith(u'c')) {
            writeFile(tmp + u'/' + id + QStringLiteral(".crash"), "crash text");
            all.append(QJsonObject{{QStringLiteral("errType"), QStringLiteral("1")},
                                   {QStringLiteral("fileName"), id + QStringLiteral(".crash")}});
        } else {
            all.append(QJsonObject{{QStringLiteral("errType"), QStringLiteral("2")}, {QStringLiteral("api"), id}});
        }
    }
    writeFile(QVAnalysisPath::jsonPath(), QJsonDocument(all).toJson());

    QVAnalysis::removeBeyondMaxCountCrashFiles();

    QStringList kept;
    for (const QJsonValue& v : records()) {
        const QJsonObject o = v.toObject();
        kept.append(o.contains(u"api") ? o.value(u"api").toString() : o.value(u"fileName").toString().chopped(6));
    }
    EXPECT_EQ(kept, (QStringList{"a1", "c3", "a2", "c4", "c5", "c6", "a3", "c7"}));
    for (const char* gone : {"c1", "c2"})
        EXPECT_FALSE(QFile::exists(tmp + u'/' + QLatin1String(gone) + QStringLiteral(".crash"))) << gone;
    for (const char* stays : {"c3", "c7"})
        EXPECT_TRUE(QFile::exists(tmp + u'/' + QLatin1String(stays) + QStringLiteral(".crash"))) << stays;
    // The file is written in the indented layout.
    EXPECT_TRUE(qvtest::readFile(QVAnalysisPath::jsonPath()).contains("\"errType\" : \"2\""));
}

TEST_F(AnalysisTest, UnreadableRecordArrayIsRewrittenEmpty)
{
    writeFile(QVAnalysisPath::jsonPath(), "[{broken");
    QVAnalysis::removeBeyondMaxCountCrashFiles();
    const QJsonDocument doc = QJsonDocument::fromJson(qvtest::readFile(QVAnalysisPath::jsonPath()));
    EXPECT_TRUE(doc.isArray());
    EXPECT_TRUE(doc.array().isEmpty());
}

TEST_F(AnalysisTest, NothingPendingMakesNoArchiveAndClearsTmp)
{
    QVAnalysis::enableAnalysis();
    writeFile(QVAnalysisPath::tmpPath() + QStringLiteral("/left-over.txt"), "x");
    EXPECT_EQ(runUpload(true), QString());
    EXPECT_FALSE(QFile::exists(QVAnalysisPath::zipPath()));
    EXPECT_FALSE(QFileInfo::exists(QVAnalysisPath::rootPath() + QStringLiteral("/tmp/left-over.txt")));
}

TEST_F(AnalysisTest, RecordsGoThroughTheLogIntoTheArchiveAndAFailedUploadKeepsThem)
{
    QVAnalysis::enableAnalysis();
    QVAnalysis::analysis().waitUntilIdle();

    // Without an extra-data callback: no "errorReportType", no extra fields; bodies redacted.
    auto api = QVAnalysisApiError::error();
    api->api = QStringLiteral("/passport/login");
    api->request = QStringLiteral("account=a&password=p4ss");
    api->response = QStringLiteral("{\"sid\":\"%1\"}").arg(QLatin1String(qvtest::kSecretSid));
    QVAnalysis::writeLog(api);
    QVAnalysis::analysis().waitUntilIdle();
    const QByteArray log = qvtest::readFile(QVAnalysisPath::logPath());
    EXPECT_TRUE(log.endsWith("},\n"));
    EXPECT_TRUE(log.contains("\"errType\" : \"2\""));
    EXPECT_FALSE(log.contains("errorReportType"));
    EXPECT_FALSE(log.contains("p4ss"));
    EXPECT_FALSE(log.contains(qvtest::kSecretSid));

    // With the callback: extra data and "errorReportType" "crash"; an attachment goes to bak.
    QVAnalysis::setExtraDataCallback([] {
        QVariantMap extra = QVAnalysisExtraData::qv_analysisExtraData();
        extra.insert(QStringLiteral("sid"), QLatin1String(qvtest::kSecretSid)); // must be dropped
        return extra;
    });
    const QString dbFile = qvtest::testCrashFolder() + QStringLiteral("/../stock.db");
    writeFile(dbFile, "database");
    auto sql = QVAnalysisSQLError::error();
    sql->key = QStringLiteral("00700");
    sql->sql = QStringLiteral("SELECT 1");
    sql->file = dbFile;
    QVAnalysis::writeLog(sql);
    QVAnalysis::analysis().waitUntilIdle();
    EXPECT_EQ(QDir(QVAnalysisPath::bakPath()).entryList(QDir::Files).size(), 1);

    EXPECT_EQ(runUpload(false), QVAnalysisPath::zipPath());
    // Failure: the archive and tmp stay; the log was moved into the record array.
    EXPECT_TRUE(QFile::exists(QVAnalysisPath::zipPath()));
    EXPECT_EQ(qvtest::readFile(QVAnalysisPath::logPath()), QByteArray());
    QJsonArray kept = records();
    ASSERT_EQ(kept.size(), 2);
    const QJsonObject first = kept.at(0).toObject(), second = kept.at(1).toObject();
    EXPECT_EQ(first.value(u"errType").toString(), QStringLiteral("2"));
    EXPECT_EQ(first.value(u"request").toString(), QStringLiteral("<redacted, 23 characters>"));
    EXPECT_EQ(second.value(u"errType").toString(), QStringLiteral("3"));
    EXPECT_EQ(second.value(u"errorReportType").toString(), QStringLiteral("crash"));
    EXPECT_EQ(second.value(u"memberId").toString(), QStringLiteral("M100"));
    EXPECT_FALSE(second.contains(u"sid"));
    EXPECT_TRUE(second.value(u"response").toString().endsWith(u"-stock.db"));
    EXPECT_TRUE(QFile::exists(QVAnalysisPath::tmpPath() + u'/' + second.value(u"response").toString()));

    // Next start: a new record joins the kept ones; success clears tmp and the archive.
    QVAnalysis::resetForTesting();
    QVAnalysis::enableAnalysis();
    auto again = QVAnalysisApiError::error();
    again->api = QStringLiteral("/again");
    QVAnalysis::writeLog(again);
    QVAnalysis::analysis().waitUntilIdle();
    QVAnalysis::analysis().setUploadCompletion([](bool) {}); // look before clearing
    runUpload(true);
    kept = records();
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept.at(2).toObject().value(u"api").toString(), QStringLiteral("/again"));
    QVAnalysis::cleanUploadData();
    EXPECT_FALSE(QFile::exists(QVAnalysisPath::zipPath()));
    EXPECT_FALSE(QFileInfo::exists(QVAnalysisPath::rootPath() + QStringLiteral("/tmp")));
}

TEST_F(AnalysisTest, CrashDescriptionAndType)
{
    EXPECT_EQ(QVAnalysis::catchCrashDesc(QStringLiteral(
                  "x\n*** Terminating app due to uncaught exception 'E', reason: 'r'\nThread 0\n")),
              QStringLiteral("Terminating app due to uncaught exception 'E', reason: 'r'"));
    EXPECT_EQ(QVAnalysis::catchCrashDesc(QStringLiteral("Exception Type: SIGSEGV\n")), QString());
    EXPECT_EQ(QVAnalysis::catchCrashType({{QStringLiteral("signalName"), QStringLiteral("SIGSEGV")}}),
              QStringLiteral("Exception Type:  0 (SIGSEGV)"));
    EXPECT_EQ(QVAnalysis::catchCrashType({{QStringLiteral("signal"), QStringLiteral("11")},
                                          {QStringLiteral("machineException"), QStringLiteral("EXC_BAD_ACCESS")}}),
              QStringLiteral("Exception Type:  EXC_BAD_ACCESS (11)"));
}

TEST_F(AnalysisTest, EmptyLogAddsNoRecords)
{
    writeFile(QVAnalysisPath::logPath(), "");
    QVAnalysis::logWriteToAnalysisJSONFile();
    EXPECT_FALSE(QFile::exists(QVAnalysisPath::jsonPath()));
    EXPECT_FALSE(QVAnalysis::needArchiveAllFiles());
}

} // namespace

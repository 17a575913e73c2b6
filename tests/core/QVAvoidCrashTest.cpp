/*
 * Follows a caught error from the notice that describes it, through the in-memory cache and the
 * report files on disk, to an upload whose outcome the test chooses. Records and settings live in
 * process-wide objects, so the fixture starts from empty folders and a fixed clock and resets
 * those objects after each test. Resetting the cache object in the middle of a test plays the part
 * of a program restart: what is found afterwards must have come from disk. Report work is waited
 * for before files or records are checked.
 */
#include "tests/core/DiagnosticsTestSupport.h"

#include "core/diagnostics/QVReportSettings.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class AvoidCrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Files left by an earlier run would otherwise count as that run's unsent errors and be
        // picked up by the report.
        qvtest::clearDiagnosticsFolders();
        // The fixed time makes file names and error times exact, so that tests can compare them as
        // whole texts.
        qvtest::installTestSources(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
    }
    void TearDown() override
    {
        QVAvoidCrash::resetForTesting();
        QVCrashGuard::resetForTesting();
        QVAnalysisExtraData::resetForTesting();
        qvtest::clearDiagnosticsFolders();
    }

    // Builds a complete notice. Name and place together identify a record; the reason is only
    // carried along, so tests vary it to see which notice was kept last.
    static QVariantMap notice(const QString& name, const QString& place, const QString& reason)
    {
        return {{QStringLiteral("errorName"), name},
                {QStringLiteral("errorPlace"), place},
                {QStringLiteral("errorReason"), reason},
                {QStringLiteral("defaultToDo"), QStringLiteral("returned nothing")}};
    }

    // Runs the report with an upload that answers `success`; returns how often it was called.
    static int runReport(bool success, QString* zip = nullptr)
    {
        int calls = 0;
        QVAvoidCrash& avoid = QVAvoidCrash::shareAvoidCrash();
        avoid.uploadReport([&](const QString& path, QVAvoidCrash::Completion done) {
            ++calls;
            if (zip)
                *zip = path;
            // Answers from inside the upload call itself, so the outcome is known before that call
            // returns.
            done(success);
        });
        // The first wait lets the report be prepared, the poll gives the upload up to 500 ms to be
        // called, and the second wait lets the handling of its answer finish. When there is
        // nothing to send, the poll runs its full time and the result is 0.
        avoid.waitUntilIdle();
        qvtest::waitFor([&] { return calls > 0; }, 500);
        avoid.waitUntilIdle();
        return calls;
    }
};

TEST_F(AvoidCrashTest, SameErrorAtSamePlaceKeepsOneRecordWithItsCount)
{
    QVAvoidCrash& avoid = QVAvoidCrash::shareAvoidCrash();
    // Three notices with one name and place fold into one record: the count becomes "3", held as
    // text, and the reason is that of the last notice, "reason 3".
    for (int i = 1; i <= 3; ++i)
        avoid.cacheErrorInfo(notice(QStringLiteral("NSRangeException"), QStringLiteral("Error Place:f"),
                                    QStringLiteral("reason %1").arg(i)));
    avoid.cacheErrorInfo(notice(QStringLiteral("NSRangeException"), QStringLiteral("Error Place:g"), QStringLiteral("x")));
    // Not recorded: no name, no place, or not texts.
    avoid.cacheErrorInfo(notice(QString(), QStringLiteral("Error Place:f"), QStringLiteral("x")));
    avoid.cacheErrorInfo(notice(QStringLiteral("E"), QString(), QStringLiteral("x")));
    avoid.cacheErrorInfo({{QStringLiteral("errorName"), 5}, {QStringLiteral("errorPlace"), QStringLiteral("p")}});

    const auto records = avoid.cachedRecords();
    ASSERT_EQ(records.size(), 2);
    // The key is the name and the place joined by an underscore.
    const QVariantMap r = records.value(QStringLiteral("NSRangeException_Error Place:f"));
    EXPECT_EQ(r.value(QStringLiteral("errorCount")).toString(), QStringLiteral("3"));
    EXPECT_EQ(r.value(QStringLiteral("errorReason")).toString(), QStringLiteral("reason 3"));
    EXPECT_EQ(r.value(QStringLiteral("memberId")).toString(), QStringLiteral("M100"));
    EXPECT_EQ(r.value(QStringLiteral("mobileModel")).toString(), QStringLiteral("TestModel1,1"));
    EXPECT_FALSE(r.contains(QStringLiteral("sid")));
}

TEST_F(AvoidCrashTest, ExtraDataWithoutLoginHasNoMemberAndEmptyNumber)
{
    // Replaces the sources that SetUp installed with ones that have no login, at the same fixed
    // time.
    qvtest::installTestSources(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)), false);
    const QVariantMap extra = QVAnalysisExtraData::qv_analysisExtraData();
    EXPECT_FALSE(extra.contains(QStringLiteral("memberId")));
    EXPECT_FALSE(extra.contains(QStringLiteral("sid")));
    EXPECT_EQ(extra.value(QStringLiteral("qvNo")).toString(), QString());
    EXPECT_EQ(extra.value(QStringLiteral("errTime")).toString(), QStringLiteral("2026-03-04 10:20:30"));
    EXPECT_EQ(extra.value(QStringLiteral("agentID")).toString(), QStringLiteral("1110126"));
}

TEST_F(AvoidCrashTest, UploadParametersAreSignedWithTheConfiguredKey)
{
    // The timestamp is part of the parameters, so the clock must stand still for the two maps
    // compared below to be equal.
    qvtest::installTestSources(QDateTime::fromMSecsSinceEpoch(1700000000000LL));
    const QVariantMap p = QVAnalysisExtraData::qv_generateUploadParameters(QStringLiteral("bG9jYWwtdGVzdC1yZXBvcnQtazE="));
    EXPECT_EQ(p.value(QStringLiteral("timestamp")).toString(), QStringLiteral("1700000000000"));
    EXPECT_EQ(p.value(QStringLiteral("imei")).toString(), QStringLiteral("D"));
    EXPECT_EQ(p.value(QStringLiteral("client")).toString(), QStringLiteral("8"));
    EXPECT_EQ(p.value(QStringLiteral("sign")).toString(), QStringLiteral("8IRSPe0MAVdJpvjB8WZbVVPCRqY="));

    QVReportSettings settings;
    settings.signingKey = QStringLiteral("bG9jYWwtdGVzdC1yZXBvcnQtazE=");
    QVReportSettings::setCurrentForTesting(settings);
    // Called without a key, the function takes the one from the report settings and must give the
    // very same map, signature included.
    EXPECT_EQ(QVAnalysisExtraData::qv_generateUploadParameters(), p);
    // The fixture's TearDown does not reset the report settings, so without this the key would
    // stay set for later tests.
    QVReportSettings::resetForTesting();
}

TEST_F(AvoidCrashTest, FirstStartWithNothingCaughtSendsNothing)
{
    // The upload would succeed if it were called; 0 shows that an empty cache stops the report
    // before that, and no zip or summary is left behind.
    EXPECT_EQ(runReport(true), 0);
    EXPECT_FALSE(QFile::exists(QVAvoidCrash::zipPath()));
    EXPECT_FALSE(QFile::exists(QVAvoidCrash::jsonPath()));
}

TEST_F(AvoidCrashTest, FailedUploadKeepsEverythingAndTheNextStartSendsItAgain)
{
    {
        QVAvoidCrash& avoid = QVAvoidCrash::shareAvoidCrash();
        // Braces, a comma and quotes in the reason would break a record file written without
        // proper JSON escaping; the session id at the end must come out redacted.
        avoid.cacheErrorInfo(notice(QStringLiteral("NSInvalidArgumentException"), QStringLiteral("Error Place:a"),
                                    QStringLiteral("bad {arg}, \"quoted\" sid=%1").arg(QLatin1String(qvtest::kSecretSid))));
        avoid.cacheErrorInfo(notice(QStringLiteral("NSRangeException"), QStringLiteral("Error Place:b"), QStringLiteral("r")));
        QString zip;
        // One refused attempt is not repeated within the same run, and the zip and both records
        // stay for the next one.
        EXPECT_EQ(runReport(false, &zip), 1);
        EXPECT_EQ(zip, QVAvoidCrash::zipPath());
        EXPECT_TRUE(QFile::exists(QVAvoidCrash::zipPath()));
        EXPECT_EQ(avoid.cachedRecords().size(), 2);
        // Writes the cached records to the log file, which has to happen before the reset below
        // drops the object that holds them.
        avoid.savedCacheErrorInfo(); // quit
    }
    // Stands for the end of the process. The reference taken above went out of scope with its
    // block, and the object is fetched anew further down.
    QVAvoidCrash::resetForTesting();
    EXPECT_TRUE(QFile::exists(QVAvoidCrash::logPath()));

    // The files of the report: two records of the same second under distinct names, a summary.
    const QDir tmp(QVAvoidCrash::tmpDirPath());
    const QStringList crashes = tmp.entryList({QStringLiteral("*.crash")}, QDir::Files);
    // Both errors fall in the same second, so the second file gets "_2"; with equal names one
    // would overwrite the other. The listing is sorted by name, where "." comes before "_".
    EXPECT_EQ(crashes, (QStringList{QStringLiteral("2026-03-04 10:20:30_14.1.crash"),
                                    QStringLiteral("2026-03-04 10:20:30_14.1_2.crash")}));
    const QJsonDocument summary = QJsonDocument::fromJson(qvtest::readFile(QVAvoidCrash::jsonPath()));
    ASSERT_TRUE(summary.isArray());
    ASSERT_EQ(summary.array().size(), 2);
    for (const QJsonValue& v : summary.array()) {
        const QJsonObject e = v.toObject();
        EXPECT_EQ(e.value(u"errType").toString(), QStringLiteral("1"));
        EXPECT_EQ(e.value(u"errorReportType").toString(), QStringLiteral("error"));
        // Which record got which file is left open; the summary only has to name files that exist.
        EXPECT_TRUE(crashes.contains(e.value(u"fileName").toString()));
        EXPECT_FALSE(e.contains(u"sid"));
    }
    // Record files are valid JSON whose reason text is unchanged apart from the redacted secret.
    bool sawReason = false;
    for (const QString& name : crashes) {
        const QJsonObject r = QJsonDocument::fromJson(qvtest::readFile(tmp.filePath(name))).object();
        ASSERT_FALSE(r.isEmpty()) << name.toStdString();
        EXPECT_EQ(r.value(u"fileName").toString(), name);
        if (r.value(u"errorName").toString() == u"NSInvalidArgumentException") {
            EXPECT_EQ(r.value(u"errorReason").toString(), QStringLiteral("bad {arg}, \"quoted\" sid=<redacted>"));
            sawReason = true;
        }
    }
    // Without this the loop would also pass if neither file held the record with the special
    // characters.
    EXPECT_TRUE(sawReason);

    // Next start: the log is merged and sent again; success clears everything.
    QVAvoidCrash& again = QVAvoidCrash::shareAvoidCrash();
    // The new object has cached nothing itself, so this one upload must come from what the earlier
    // run left on disk.
    EXPECT_EQ(runReport(true), 1);
    EXPECT_TRUE(again.cachedRecords().isEmpty());
    EXPECT_FALSE(QFile::exists(QVAvoidCrash::logPath()));
    EXPECT_FALSE(QFile::exists(QVAvoidCrash::zipPath()));
    EXPECT_FALSE(QFileInfo::exists(QVAvoidCrash::qvAvoidCrashRootDir() + QStringLiteral("/tmp/avoidCrash.json")));
}

TEST_F(AvoidCrashTest, UnreadableLogAddsNothing)
{
    QFile log(QVAvoidCrash::logPath());
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("{not json");
    // Closing flushes the text to disk, so that the report reads the broken log and not an empty
    // file.
    log.close();
    EXPECT_EQ(runReport(true), 0);
}

TEST_F(AvoidCrashTest, GuardReportsReachTheCacheOnTheMainThread)
{
    QVAvoidCrash& avoid = QVAvoidCrash::shareAvoidCrash();
    avoid.qv_enableAvoudCrash();
    QVCrashGuard::reportCaughtError(QStringLiteral("JSONParseException"), QStringLiteral("absent data"),
                                    QStringLiteral("the parse returned nothing"));
    // The guard's report need not be in the cache when the call returns, so the test waits for it
    // to appear.
    ASSERT_TRUE(qvtest::waitFor([&] { return !avoid.cachedRecords().isEmpty(); }));
    const QVariantMap r = avoid.cachedRecords().first();
    EXPECT_EQ(r.value(QStringLiteral("errorName")).toString(), QStringLiteral("JSONParseException"));
    EXPECT_TRUE(r.value(QStringLiteral("errorPlace")).toString().startsWith(u"Error Place:"));
    EXPECT_FALSE(r.value(QStringLiteral("callStackSymbols")).toStringList().isEmpty());
    EXPECT_EQ(r.value(QStringLiteral("defaultToDo")).toString(), QStringLiteral("the parse returned nothing"));
}

TEST_F(AvoidCrashTest, EventDispatchCatchAllReportsAndCarriesOn)
{
    QVAvoidCrash& avoid = QVAvoidCrash::shareAvoidCrash();
    avoid.qv_enableAvoudCrash();
    // The exception is caught inside guardedNotify, which then returns false; the text given to
    // runtime_error becomes the reason of the record.
    const bool handled = QVCrashGuard::guardedNotify([]() -> bool { throw std::runtime_error("handler failed"); });
    EXPECT_FALSE(handled);
    ASSERT_TRUE(qvtest::waitFor([&] { return !avoid.cachedRecords().isEmpty(); }));
    EXPECT_EQ(avoid.cachedRecords().first().value(QStringLiteral("errorReason")).toString(),
              QStringLiteral("handler failed"));
    // Without an exception the handler's own result is passed on.
    EXPECT_TRUE(QVCrashGuard::guardedNotify([] { return true; }));
}

} // namespace

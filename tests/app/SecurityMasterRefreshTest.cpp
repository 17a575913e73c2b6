// The security master and search-weight refresh after a configuration answer: what is downloaded
// by version and by day, the single rebuild after both downloads, and the two mends (a missing
// address ends its download as failed; the change check never runs against the old record while
// a rebuild is pending).
#include "app/QVSecurityMasterRefresh.h"
#include "core/base/QVUserDefaults.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kMasterPath = QStringLiteral("/hq/stockDefinition/v3/CDefaultNetworkingFile.json");
const QString kWeightPath = QStringLiteral("/hq/stockDefinition/keyboardGeniusWeight.json");
const QDateTime kNow(QDate(2026, 12, 16), QTime(9, 30));

QVUserDefaults& defaults()
{
    return QVUserDefaults::standardUserDefaults();
}

// Counts what the refresh asks for; downloads are held until the test ends them.
struct Recorder {
    explicit Recorder(QVSecurityMasterRefresh& refresh)
    {
        QVSecurityMasterRefresh::Services& s = refresh.services();
        s.download = [this](const QString& url, const QString& path, std::function<void(bool)> finish) {
            urls << url;
            if (path.endsWith(QStringLiteral("CDefaultNetworkingFile.json")))
                masterFinish = std::move(finish);
            else
                weightFinish = std::move(finish);
        };
        s.loadJsonStockData = [this] { ++loads; };
        s.checkHttpStockFileVersion = [this] {
            ++checks;
            recordedAtCheck = defaults().stringForKey(QVSecurityMasterRefresh::kNetworkingVersionKey);
        };
        s.reloadStocksJsonDataToDB = [this](QObject*, std::function<void(bool)> done) {
            ++rebuilds;
            done(rebuildSucceeds);
        };
        s.reloadStocksSearchWeightFileToDB = [this] {
            ++weightReloads;
            return true;
        };
        s.now = [] { return kNow; };
        // Files of this case only (downloads made by other tests may lie in the data folder).
        s.masterFilePath = [this] { return dir.filePath(QStringLiteral("CDefaultNetworkingFile.json")); };
        s.weightFilePath = [this] { return dir.filePath(QStringLiteral("keyboardGeniusWeight.json")); };
    }
    QTemporaryDir dir;
    QStringList urls;
    std::function<void(bool)> masterFinish, weightFinish;
    int loads = 0, checks = 0, rebuilds = 0, weightReloads = 0;
    bool rebuildSucceeds = true;
    QString recordedAtCheck;
};

} // namespace

TEST(SecurityMasterRefresh, TheMasterAddressCarriesItsVersion)
{
    const struct {
        const char* url;
        const char* expected;
    } cases[] = {
        {"https://h/m.json", "https://h/m.json?_version=7"},
        {"https://h/m.json?a=1&", "https://h/m.json?a=1&_version=7"},
        {"https://h/m.json?a=1", "https://h/m.json?a=1_version=7"}, // appended right after, as the servers expect
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVSecurityMasterRefresh::masterDownloadUrl(QString::fromLatin1(c.url), QStringLiteral("7")),
                  QString::fromLatin1(c.expected));
}

TEST(SecurityMasterRefresh, AMasterThatArrivesWhileTheWeightsDownloadWaitsForTheRebuild)
{
    struct Case {
        const char* what;
        bool masterOk;
        bool rebuildOk;
        int checksAfterMaster;
        int checksAtEnd;
        const char* recorded;
    };
    const Case cases[] = {
        // Rebuilt from the new master: its version is recorded and no change check is needed.
        {"new master, rebuild succeeds", true, true, 0, 0, "V2"},
        // The rebuild failed: the check runs once the reload has been tried, never before.
        {"new master, rebuild fails", true, false, 0, 1, "V1"},
        // No new master: the old one stays in use and is checked for changes at once.
        {"master download failed", false, true, 1, 1, "V1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        defaults().setObjectForKey(QStringLiteral("V1"), QVSecurityMasterRefresh::kNetworkingVersionKey);
        QVSecurityMasterRefresh refresh;
        Recorder r(refresh);
        r.rebuildSucceeds = c.rebuildOk;
        QSignalSpy finished(&refresh, &QVSecurityMasterRefresh::finished);
        refresh.run(QStringLiteral("V2"), QStringLiteral("https://h/master.json"), QStringLiteral("https://h/weight.json"));
        ASSERT_TRUE(r.masterFinish && r.weightFinish) << "both files are due";

        r.masterFinish(c.masterOk);
        EXPECT_EQ(r.checks, c.checksAfterMaster);
        EXPECT_EQ(r.rebuilds, 0) << "the weights are still downloading";
        EXPECT_EQ(finished.count(), 0);

        r.weightFinish(true);
        EXPECT_EQ(r.checks, c.checksAtEnd);
        EXPECT_EQ(r.rebuilds + r.weightReloads, 1) << "one reload after the last download";
        EXPECT_EQ(r.rebuilds, c.masterOk ? 1 : 0);
        EXPECT_EQ(defaults().stringForKey(QVSecurityMasterRefresh::kNetworkingVersionKey), QString::fromLatin1(c.recorded));
        if (r.checks > 0)
            EXPECT_EQ(r.recordedAtCheck, QStringLiteral("V1"));
        EXPECT_EQ(finished.count(), 1);
    }
}

TEST(SecurityMasterRefresh, AMissingAddressEndsItsDownloadAsFailed)
{
    // The real download service: an address under 6 characters starts nothing.
    QVSecurityMasterRefresh refresh;
    Recorder r(refresh);
    refresh.services().download = QVSecurityMasterRefresh::Services::defaults().download;
    QSignalSpy finished(&refresh, &QVSecurityMasterRefresh::finished);
    refresh.run(QStringLiteral("V2"), QStringLiteral("https://127.0.0.1:1/master.json"), QStringLiteral("x"));
    ASSERT_TRUE(finished.wait(qvtest::deadlineMs(20000))) << "both downloads end, so the refresh ends";
    EXPECT_EQ(r.rebuilds + r.weightReloads, 0);
    EXPECT_EQ(r.loads, 1) << "nothing new: the table is loaded from the file in place";
    EXPECT_EQ(r.checks, 1);
    EXPECT_TRUE(defaults().objectForKey(QVSecurityMasterRefresh::kWeightVersionDateKey).isNull());
}

class SecurityMasterRefreshLive : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
    }
    int downloads(const char* which) const { return backend.controlGet(QStringLiteral("/startup/downloads")).value(QLatin1String(which)).toInt(); }
    // One run against the back end's files, with the real downloads and search table.
    void runAndWait(QVSecurityMasterRefresh& refresh, const QString& version)
    {
        QSignalSpy finished(&refresh, &QVSecurityMasterRefresh::finished);
        refresh.run(version, backend.httpsBaseUrl() + kMasterPath, backend.httpsBaseUrl() + kWeightPath);
        if (finished.isEmpty())
            ASSERT_TRUE(finished.wait(qvtest::deadlineMs(30000)));
    }

    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
};

TEST_F(SecurityMasterRefreshLive, DownloadsByVersionAndByDayAndRebuildsOnceAfterBoth)
{
    QVSecurityMasterRefresh refresh;
    int rebuilds = 0, weightReloads = 0, checks = 0;
    QDateTime now = kNow;
    auto& s = refresh.services();
    const auto realRebuild = s.reloadStocksJsonDataToDB;
    const auto realWeights = s.reloadStocksSearchWeightFileToDB;
    s.reloadStocksJsonDataToDB = [&](QObject* receiver, std::function<void(bool)> done) {
        ++rebuilds;
        realRebuild(receiver, std::move(done));
    };
    s.reloadStocksSearchWeightFileToDB = [&] {
        ++weightReloads;
        return realWeights();
    };
    s.checkHttpStockFileVersion = [&] { ++checks; };
    s.now = [&] { return now; };

    // Nothing on disk: both files are due; one rebuild from the master after both arrived.
    runAndWait(refresh, QStringLiteral("V1"));
    EXPECT_EQ(downloads("master"), 1);
    EXPECT_EQ(downloads("weight"), 1);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(weightReloads, 0);
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(QFile::exists(s.masterFilePath()));
    EXPECT_EQ(defaults().stringForKey(QVSecurityMasterRefresh::kNetworkingVersionKey), QStringLiteral("V1"));
    EXPECT_EQ(defaults().objectForKey(QVSecurityMasterRefresh::kWeightVersionDateKey).toDateTime(), now);

    // Same version, same day: nothing is downloaded; the file in place is checked for changes.
    now = now.addSecs(3600);
    runAndWait(refresh, QStringLiteral("V1"));
    EXPECT_EQ(downloads("master"), 1);
    EXPECT_EQ(downloads("weight"), 1);
    EXPECT_EQ(checks, 1);

    // A new version: the master only.
    runAndWait(refresh, QStringLiteral("V2"));
    EXPECT_EQ(downloads("master"), 2);
    EXPECT_EQ(downloads("weight"), 1);
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(defaults().stringForKey(QVSecurityMasterRefresh::kNetworkingVersionKey), QStringLiteral("V2"));

    // The next day: the weights only, which update the weight column.
    now = now.addDays(1);
    runAndWait(refresh, QStringLiteral("V2"));
    EXPECT_EQ(downloads("master"), 2);
    EXPECT_EQ(downloads("weight"), 2);
    EXPECT_EQ(weightReloads, 1);
    EXPECT_EQ(defaults().objectForKey(QVSecurityMasterRefresh::kWeightVersionDateKey).toDateTime(), now);
}

TEST_F(SecurityMasterRefreshLive, AFailedDownloadKeepsTheRecordsSoTheNextAnswerTriesAgain)
{
    QVSecurityMasterRefresh refresh;
    refresh.services().checkHttpStockFileVersion = [] {};
    refresh.services().now = [] { return kNow; };
    backend.control(QStringLiteral("/http/fault"), {{QStringLiteral("path"), kMasterPath}, {QStringLiteral("status"), 500}});
    runAndWait(refresh, QStringLiteral("V1"));
    EXPECT_EQ(downloads("master"), 1);
    EXPECT_TRUE(defaults().objectForKey(QVSecurityMasterRefresh::kNetworkingVersionKey).isNull());
    EXPECT_TRUE(refresh.masterDue(QStringLiteral("V1")));
    EXPECT_FALSE(refresh.weightDue()) << "the weights arrived and were reloaded";
}

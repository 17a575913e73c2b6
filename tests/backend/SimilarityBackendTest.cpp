// The K-line similarity searches of the back end: the matcher against a plain correlation, a copied
// stretch found again, and the two signed endpoints over the simulated market's history.
#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/https/HttpsService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/similar/SimilarityMatcher.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace backend;

namespace {

QList<double> walk(quint32 seed, int n, double start = 50)
{
    QRandomGenerator rng(seed);
    QList<double> out;
    double p = start;
    for (int i = 0; i < n; ++i) {
        p *= 1 + (rng.generateDouble() - 0.5) * 0.06;
        out.append(p);
    }
    return out;
}

// The textbook formula, computed apart from the matcher's own.
double textbookDegree(const QList<double>& a, const QList<double>& b, int offset)
{
    // The window length comes from a; b must hold at least offset + n prices. Neither stretch may
    // be flat, since the divisor below would be zero.
    const int n = int(a.size());
    double sa = 0, sb = 0, sab = 0, saa = 0, sbb = 0;
    for (int i = 0; i < n; ++i) {
        const double x = a[i], y = b[offset + i];
        sa += x, sb += y, sab += x * y, saa += x * x, sbb += y * y;
    }
    const double r = (n * sab - sa * sb) / std::sqrt((n * saa - sa * sa) * (n * sbb - sb * sb));
    // An opposite movement gives a negative correlation, which counts as 0; the rest is scaled to
    // 100.
    return std::max(0.0, r) * 100;
}

} // namespace

TEST(SimilarityMatcher, RollingScoresEqualThePlainCorrelationOfEveryWindow)
{
    for (int n : {30, 60, 120}) {
        const QList<double> source = walk(7, n);
        const QList<double> other = walk(11 + n, 400, 3000);
        const int later = 20;
        double best = -1;
        int bestStart = -1;
        // A window counts only if 20 more bars follow it, because bestMatches needs them for the
        // later gain. With n = 60 and 400 bars the starts run from 0 to 320.
        for (int start = 0; start + n + later <= other.size(); ++start) {
            const double d = textbookDegree(source, other, start);
            // degreeAt is given the index of the window's last bar, not its first, hence start + n
            // - 1.
            EXPECT_NEAR(similar::degreeAt(source, other, start + n - 1), d, 1e-9) << n << " at " << start;
            if (d > best)
                best = d, bestStart = start;
        }
        // Five matches are allowed, yet one series yields one match: its best window.
        const QList<similar::SeriesMatch> m = similar::bestMatches(source, {&other}, later, 5);
        ASSERT_EQ(m.size(), 1);
        // A price level of 3,000 makes the rolling sums large: the winner must still be the true one.
        EXPECT_NEAR(m[0].degree, best, 1e-6) << n;
        EXPECT_EQ(m[0].start, bestStart) << n;
    }
}

TEST(SimilarityMatcher, CopiedStretchIsFoundNearOneHundredWithItsLaterGain)
{
    const QList<double> source = walk(3, 260);
    const QList<double> shape = source.mid(200, 60);
    QList<double> host = walk(99, 250, 12);
    // Bars 100..159 of the host repeat the shape at a fifth of its price; 20 days later it stands 8 % higher.
    for (int i = 0; i < 60; ++i)
        host[100 + i] = shape[i] / 5;
    // Bar 179 is 20 bars after the copy's last bar, 159. The bars between stay random, as the gain
    // depends on the two end points alone.
    host[179] = host[159] * 1.08;
    const QList<double> noise1 = walk(5, 250), noise2 = walk(6, 250);
    // A window of 60 plus 20 later bars needs 80, so this series of 70 can't supply a match.
    const QList<double> tooShort = walk(8, 70);
    const QList<similar::SeriesMatch> m = similar::bestMatches(shape, {&noise1, &host, &tooShort, &noise2}, 20, 2);
    ASSERT_EQ(m.size(), 2);
    // The series number is the position in the list passed in, so 1 is the host.
    EXPECT_EQ(m[0].series, 1);
    EXPECT_EQ(m[0].start, 100);
    // Dividing all prices by five doesn't change a correlation; only rounding keeps the degree
    // from being exactly 100.
    EXPECT_GT(m[0].degree, 99.999);
    EXPECT_NEAR(m[0].gain, 8.0, 1e-9);
    EXPECT_LT(m[1].degree, m[0].degree);
}

TEST(SimilarityMatcher, FlatAndShortInputsScoreNothing)
{
    const QList<double> flat(30, 10.0);
    const QList<double> moving = walk(1, 100);
    // A flat stretch has no variance, so the formula would divide zero by zero. The score must be
    // 0 whichever side is flat.
    EXPECT_EQ(similar::degreeAt(flat, moving, 40), 0);
    EXPECT_EQ(similar::degreeAt(moving.mid(0, 30), flat, 29), 0);
    // A score of -1 marks a window that doesn't fit, as distinct from 0 for no likeness. Thirty
    // bars ending at index 10 would have to begin at -19.
    EXPECT_EQ(similar::degreeAt(moving.mid(0, 30), moving, 10), -1); // window before the first bar
    EXPECT_EQ(similar::degreeAt(moving.mid(0, 30), moving, 100), -1); // past the last bar
    // Falling against a rise is no likeness at all.
    QList<double> down;
    for (double v : moving.mid(0, 30))
        down.prepend(v);
    QList<double> up = moving.mid(0, 30);
    // Sorting makes a series that never falls, and its reverse never rises, so their correlation
    // is negative and must be clamped to 0.
    std::sort(up.begin(), up.end());
    QList<double> fall = up;
    std::reverse(fall.begin(), fall.end());
    EXPECT_EQ(similar::degreeAt(up, fall, 29), 0);
    EXPECT_TRUE(similar::bestMatches({1.0}, {&moving}, 20, 5).isEmpty());
}

namespace {

// Starts a server for each test and drops it afterwards, so a test begins with its own market. The
// helpers read the same server's state directly, which lets a test work out the expected figures
// from the bars and compare them with the answers.
class SimilarityBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // The clock is set before the market first moves, so that the days before are walked the same
        // way whatever the real time.
        ASSERT_NO_FATAL_FAILURE(
            startServerAt(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc()),
                          1, QStringLiteral("00700.HK")));
    }
    void TearDown() override { server.reset(); }

    // Posts the mode as plain JSON to the control port, not through the signed endpoints. The
    // result is false if no reply comes in time or the reply is an error, which is how a refused
    // mode shows.
    bool setMode(const char* mode)
    {
        QNetworkAccessManager nam;
        QNetworkRequest req(QUrl(QStringLiteral("http://127.0.0.1:%1/similar/pattern/mode").arg(server->ports().control)));
        req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = nam.post(req, QJsonDocument(QJsonObject{{"mode", mode}}).toJson());
        // The wait keeps the event loop running, without which the request would never finish. On
        // a timeout the reply is freed together with nam, its parent.
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, qvtest::deadlineMs(10000)))
            return false;
        const bool ok = reply->error() == QNetworkReply::NoError;
        reply->deleteLater();
        return ok;
    }
    static QString code(const QJsonObject& answer) { return answer.value(u"ro").toObject().value(u"respCode").toString(); }

    // The code must be one the market knows, because the result of find is dereferenced here.
    QList<HistoryBar> dayBars(const QString& c)
    {
        PriceHistory h(*live(), tradequotes::entitlementsOf(*server));
        return h.dayBars(*server->market().find(c));
    }
};

const QString kForecast = QStringLiteral("/selectionStock/forecastSimilarLine");
const QString kPattern = QStringLiteral("/ccass/formchangestock/queryFormSimilarStock");

} // namespace

TEST_F(SimilarityBackend, ForecastRanksMatchesOfTheMarketWithTheirLaterGain)
{
    const QJsonObject a = post(kForecast, {{"stockCode", "00700.HK"}, {"dataType", "10000"}, {"analysisCycle", "60"},
                                           {"analysisRange", "1"}, {"forecastCycle", "20"}});
    ASSERT_EQ(code(a), "0000");
    const QJsonArray rows = a.value(u"data").toArray();
    ASSERT_FALSE(rows.isEmpty());
    // Starts above the highest possible degree of 100 so that the first row passes the descending
    // check.
    double previous = 101;
    for (const QJsonValue& v : rows) {
        const QJsonObject row = v.toObject();
        const SimSecurity* s = server->market().find(row.value(u"stockCode").toString());
        ASSERT_TRUE(s);
        EXPECT_EQ(s->market, 0);
        EXPECT_EQ(row.value(u"stockName").toString(), s->nameCn);
        const double degree = row.value(u"matchingDegree").toString().toDouble();
        EXPECT_LE(degree, previous);
        previous = degree;
        // The stretch is 60 trading days and the forecast end 20 days after it; the gain is over those.
        const QList<HistoryBar> b = dayBars(s->code);
        // The dates are turned into bar positions so that distances are counted in trading days,
        // not calendar days. A date that matches no bar leaves its position at -1.
        qsizetype first = -1, last = -1, fore = -1;
        for (qsizetype i = 0; i < b.size(); ++i) {
            const QString d = b[i].date.toString(QStringLiteral("yyyyMMdd"));
            if (d == row.value(u"startDate").toString()) first = i;
            if (d == row.value(u"endDate").toString()) last = i;
            if (d == row.value(u"forecastEndDate").toString()) fore = i;
        }
        ASSERT_GE(first, 0);
        // Both end dates belong to the stretch, so 60 bars lie 59 positions apart.
        EXPECT_EQ(last - first, 59);
        EXPECT_EQ(fore - last, 20);
        // The gain is in percent and measured from the close of the stretch's last bar. The
        // tolerance admits a text rounded to two decimals, which can be off by 0.005.
        EXPECT_NEAR(row.value(u"forecastPercentageGain").toString().toDouble(),
                    (b[fore].close - b[last].close) / b[last].close * 100, 0.006);
    }
    // Only the cycle differs from the first request: 45 is refused where 60 was accepted.
    const QJsonObject bad = post(kForecast, {{"stockCode", "00700.HK"}, {"dataType", "10000"}, {"analysisCycle", "45"},
                                             {"analysisRange", "1"}, {"forecastCycle", "20"}});
    EXPECT_NE(code(bad), "0000");
    EXPECT_NE(code(post(kForecast, {{"stockCode", "NOSUCH"}, {"analysisCycle", "60"}, {"analysisRange", "1"},
                                    {"forecastCycle", "20"}})),
              "0000");
    // The industry range answers members of the stock's own industry board, or the stock alone.
    const QJsonObject industry = post(kForecast, {{"stockCode", "00700.HK"}, {"dataType", "10000"},
                                                  {"analysisCycle", "30"}, {"analysisRange", "0"}, {"forecastCycle", "60"}});
    ASSERT_EQ(code(industry), "0000");
    EXPECT_FALSE(industry.value(u"data").toArray().isEmpty());
}

TEST_F(SimilarityBackend, PatternJobRisesThroughItsStepsAndHangsOrFailsOnRequest)
{
    const QList<HistoryBar> b = dayBars(QStringLiteral("00700.HK"));
    ASSERT_GT(b.size(), 40);
    // Positions size - 30 to size - 11 span 20 bars. The last bar is at size - 1, so the pattern
    // ends ten bars before it, matching the selecteDay of 10.
    const QString start = b[b.size() - 30].date.toString(QStringLiteral("yyyyMMdd"));
    const QString end = b[b.size() - 11].date.toString(QStringLiteral("yyyyMMdd"));
    const QJsonObject pick{{"stockCode", "00700.HK"}, {"dataType", "10000"}, {"correspondMarket", "STOCK"},
                           {"selecteDay", "10"}, {"startDate", start}, {"endDate", end}, {"resultNum", "100"}};
    QList<double> steps;
    QJsonObject last;
    // Repeating the same request polls one job, and each poll moves it a step. The fourth reaches
    // 100, and the fifth shows that a finished job stays there with its result.
    for (int i = 0; i < 5; ++i) {
        last = post(kPattern, pick);
        ASSERT_EQ(code(last), "0000");
        steps << last.value(u"data").toObject().value(u"progressBar").toDouble();
    }
    EXPECT_EQ(steps, (QList<double>{0, 37.5, 75, 100, 100}));
    const QJsonArray rows = last.value(u"data").toObject().value(u"similarStockList").toArray();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_LE(rows.size(), 100);
    // As of ten days ago the stock's own last 20 bars are the pattern itself: it leads at 1.
    EXPECT_EQ(rows[0].toObject().value(u"stockCode").toString(), "00700.HK");
    // This endpoint gives a perfect match as 1, whereas the matcher's own degree runs to 100.
    EXPECT_NEAR(rows[0].toObject().value(u"matchingDegree").toString().toDouble(), 1.0, 1e-4);
    for (const QJsonValue& v : rows) {
        const QJsonObject row = v.toObject();
        EXPECT_EQ(server->market().find(row.value(u"stockCode").toString())->market, 0);
        for (const char* k : {"stockName", "stockNameTc", "stockNameEn", "dataType", "hasAdded", "higlow", "maxHighLow"})
            EXPECT_TRUE(row.contains(QLatin1String(k))) << k;
        // The highest change since the chosen day can't be below the change at the end; the small
        // allowance covers rounding in the two texts.
        EXPECT_GE(row.value(u"maxHighLow").toString().toDouble(), row.value(u"higlow").toString().toDouble() - 1e-4);
    }
    // The change runs from the pattern's last bar to the newest one and is a fraction, not a
    // percentage: a close going from 100 to 105 gives 0.05.
    const double own = (b.last().close - b[b.size() - 11].close) / b[b.size() - 11].close;
    EXPECT_NEAR(rows[0].toObject().value(u"higlow").toString().toDouble(), own, 1e-4);

    // Another scope is a new job that starts again at 0.
    QJsonObject all = pick;
    all.insert("correspondMarket", "ALL");
    // The first job already stands at 100, so an answer of 0 proves that the scope is part of what
    // identifies a job.
    EXPECT_EQ(post(kPattern, all).value(u"data").toObject().value(u"progressBar").toDouble(), 0);

    // A stock without bars in the dates.
    QJsonObject future = pick;
    // Both dates lie years after the clock set in SetUp, so the history can't have bars for them.
    future.insert("startDate", "20300101");
    future.insert("endDate", "20300301");
    EXPECT_NE(code(post(kPattern, future)), "0000");

    // The control endpoint: a hanging job stays at 75, a failing one answers an error.
    ASSERT_TRUE(setMode("hang"));
    QJsonObject hk = pick;
    hk.insert("correspondMarket", "HK");
    // The HK scope opens a new job at 0. Its third poll reaches 75 and the other three must not
    // move it, although four polls were enough to finish a normal job.
    for (int i = 0; i < 6; ++i)
        last = post(kPattern, hk);
    EXPECT_EQ(last.value(u"data").toObject().value(u"progressBar").toDouble(), 75);
    EXPECT_FALSE(last.value(u"data").toObject().contains(u"similarStockList"));
    ASSERT_TRUE(setMode("fail"));
    // The failure hits a job that is already under way, not just a new one.
    EXPECT_NE(code(post(kPattern, hk)), "0000");
    ASSERT_TRUE(setMode("normal"));
    // An unknown mode must be refused and leave the normal mode in force, which the next poll
    // relies on.
    EXPECT_FALSE(setMode("sometimes"));
    // The hanging job was kept at 75 through both mode changes, so one normal poll completes it. A
    // job started afresh would answer 0 here.
    EXPECT_EQ(post(kPattern, hk).value(u"data").toObject().value(u"progressBar").toDouble(), 100);
}

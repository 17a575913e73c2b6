// The past does not depend on when the back end started: markets of one seed started at
// different moments of one Hong Kong trading day (after midnight, just before the pre-opening
// session, in it, after the open) and walked on to a moment after the open show the same previous
// close of every Hong Kong and A-share security, and the same bars of the days before.
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

using namespace backend;

namespace {

QDateTime hk(int hour, int minute)
{
    return QDateTime(QDate(2026, 12, 30), QTime(hour, minute), QTimeZone("Asia/Hong_Kong"));
}

QString barText(const HistoryBar& b)
{
    return QStringLiteral("%1 pre %2 o %3 h %4 l %5 c %6 v %7")
        .arg(b.date.toString(Qt::ISODate))
        .arg(b.preClose, 0, 'f', 3)
        .arg(b.open, 0, 'f', 3)
        .arg(b.high, 0, 'f', 3)
        .arg(b.low, 0, 'f', 3)
        .arg(b.close, 0, 'f', 3)
        .arg(b.volume);
}

struct Started {
    QDateTime at;
    std::unique_ptr<LiveMarket> live;
    std::unique_ptr<PriceHistory> history;
};

} // namespace

TEST(PreviousCloseAtAnyStart, StartsOnOneDayAgreeOnThePreviousCloseAndThePastDays)
{
    SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    // Every start walked on to a minute after both markets opened.
    const QDateTime walkedTo = hk(9, 31);
    std::vector<Started> starts;
    for (const QDateTime& at : {hk(0, 30), hk(8, 59), hk(9, 10), hk(9, 25), walkedTo}) {
        Started s{at, std::make_unique<LiveMarket>(market), nullptr};
        s.live->setSeed(20261230);
        s.live->setSpeed(1e-6);
        s.live->setTime(at);
        s.live->start(false);
        s.live->walkTo(walkedTo);
        s.history = std::make_unique<PriceHistory>(*s.live, nullptr);
        starts.push_back(std::move(s));
    }
    const Started& first = starts.front();
    const std::vector<const char*> pastOf = {"00700.HK", "HSI.HK", "02800.HK", "600519.SH", "000001.SH"};
    for (const Started& s : starts) {
        SCOPED_TRACE("started " + s.at.toString(Qt::ISODate).toStdString());
        for (int m : {0, 1})
            ASSERT_EQ(s.live->tradingDay(m), QDate(2026, 12, 30)) << "market " << m;
        int compared = 0;
        for (const SimSecurity& sec : market.securities()) {
            if (sec.market > 1 || sec.coming)
                continue;
            const LiveQuote* a = first.live->quote(sec.code);
            const LiveQuote* b = s.live->quote(sec.code);
            ASSERT_TRUE(a && b) << sec.code.toStdString();
            if (a->clock != sec.market)
                continue; // the futures keep a day of their own
            ++compared;
            EXPECT_DOUBLE_EQ(b->preClose, a->preClose) << sec.code.toStdString();
        }
        EXPECT_GT(compared, 200);
        EXPECT_DOUBLE_EQ(s.live->quote(QStringLiteral("00700.HK"))->preClose, market.find(QStringLiteral("00700.HK"))->lastClose);
        for (const char* code : pastOf) {
            const SimSecurity* sec = market.find(QString::fromLatin1(code));
            ASSERT_TRUE(sec) << code;
            auto pastDays = [&](const PriceHistory& h) {
                std::vector<std::string> days;
                for (const HistoryBar& b : h.dayBars(*sec))
                    if (b.date < QDate(2026, 12, 30))
                        days.push_back(barText(b).toStdString());
                return days;
            };
            const std::vector<std::string> want = pastDays(*first.history), got = pastDays(*s.history);
            ASSERT_GE(want.size(), 5u) << code;
            ASSERT_GE(got.size(), 5u) << code;
            EXPECT_EQ(std::vector<std::string>(got.end() - 5, got.end()), std::vector<std::string>(want.end() - 5, want.end()))
                << code;
            // The day before closed at the day's previous close.
            const QString close = QStringLiteral(" c %1 ").arg(s.live->quote(sec->code)->preClose, 0, 'f', 3);
            EXPECT_NE(got.back().find(close.toStdString()), std::string::npos) << code << ": " << got.back();
        }
    }
}

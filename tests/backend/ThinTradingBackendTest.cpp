// The pace of thin securities: every listed security that is not stopped trades in each session,
// however small its daily volume; a coming listing deals only in its grey market.
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/UniverseGenerator.h"
#include "tests/support/BuildPaths.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

QDateTime thinAt(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// Shares, funds, warrants and CBBC of the markets' cash calendars (no indices, which follow their
// members, and no futures or options).
bool tradesOnItsOwn(const backend::SimSecurity& s)
{
    static const QStringList kTypes{QStringLiteral("10000"), QStringLiteral("10002"), QStringLiteral("10003"),
                                    QStringLiteral("10004"), QStringLiteral("10006"), QStringLiteral("10007"),
                                    QStringLiteral("20000"), QStringLiteral("20002"), QStringLiteral("30000")};
    return kTypes.contains(s.dataType);
}

QStringList silentIn(backend::SimulatedMarket& market, const char* at, int marketType)
{
    backend::LiveMarket live(market);
    live.setTime(thinAt(at));
    live.start(); // replays the day's session up to the moment set
    QStringList silent;
    for (const backend::SimSecurity& s : market.securities()) {
        if (s.market != marketType || s.coming || !tradesOnItsOwn(s))
            continue;
        const backend::LiveQuote* q = live.quote(s.code);
        if (q && q->clock == marketType && q->trades == 0)
            silent << s.code;
    }
    return silent;
}

} // namespace

TEST(ThinTrading, EveryListedSecurityTradesInAMorning)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error))
        << error.toStdString();
    // The thinnest row a universe can hold: one board lot a day.
    backend::SimSecurity thin = *market.find(QStringLiteral("00700.HK"));
    thin.code = QStringLiteral("08999.HK");
    thin.avgVolume = thin.lotSize > 0 ? thin.lotSize : 100;
    thin.avgTurnover = double(thin.avgVolume) * thin.lastClose;
    thin.sharesIssued = 0;
    thin.follows.clear();
    ASSERT_TRUE(market.addSecurities({thin}, QStringLiteral("-thin"), &error)) << error.toStdString();
    ASSERT_TRUE(backend::growToFullUniverse(market, &error)) << error.toStdString();

    // A Tuesday: the mornings of Hong Kong (09:30-12:00) and Shanghai (09:30-11:30), and New
    // York's first three hours.
    const QStringList hk = silentIn(market, "2026-12-29T11:59:00+08:00", 0);
    EXPECT_TRUE(hk.isEmpty()) << hk.size() << ": " << hk.mid(0, 20).join(u' ').toStdString();
    const QStringList a = silentIn(market, "2026-12-29T11:29:00+08:00", 1);
    EXPECT_TRUE(a.isEmpty()) << a.size() << ": " << a.mid(0, 20).join(u' ').toStdString();
    const QStringList us = silentIn(market, "2026-12-29T12:30:00-05:00", 2);
    EXPECT_TRUE(us.isEmpty()) << us.size() << ": " << us.mid(0, 20).join(u' ').toStdString();
}

TEST(ThinTrading, AComingListingDealsOnlyInItsGreyMarket)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error))
        << error.toStdString();
    const backend::SimSecurity* coming = market.find(QStringLiteral("02633.HK"));
    ASSERT_NE(coming, nullptr);
    ASSERT_TRUE(coming->coming) << "its listing day lies ahead of the clock's today";
    backend::LiveMarket live(market);
    live.setTime(thinAt("2026-12-29T11:59:00+08:00"));
    live.start();
    const backend::LiveQuote* q = live.quote(coming->code);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->clock, backend::LiveMarket::kHkGreyMarket);
    EXPECT_EQ(q->trades, 0);
}

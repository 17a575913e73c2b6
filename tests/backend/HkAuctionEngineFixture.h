#pragma once
// A Hong Kong share's order engine on the live market, the evening before the auctions being
// looked at: the data universe loaded, the clock at 2026-12-15 16:30 and 00700.HK's day closed
// at 370.000 (on the 0.20 steps from 200 to 500), the next day's previous close. Suites derive
// from it and move the clock on to the session they check.
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BuildPaths.h"

#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace qvtest {

// A local time written with its offset ("2026-12-16T09:10:00+08:00"), in the Hong Kong market's zone.
inline QDateTime hkMarketTime(const char* local)
{
    return QDateTime::fromString(QString::fromLatin1(local), Qt::ISODate)
        .toTimeZone(backend::LiveMarket::zoneOf(0));
}

inline const QString kHkAuctionCode = QStringLiteral("00700.HK");
// A cash account in Hong Kong (500,000 HKD), margin in the US.
inline const QString kHkAuctionMember = QStringLiteral("80000001");

class HkAuctionEngineFixture : public ::testing::Test {
protected:
    backend::SimulatedMarket market;
    backend::AccountStore accounts;
    std::unique_ptr<backend::LiveMarket> live;
    std::unique_ptr<backend::OrderEngine> engine;

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(market.load(backendDataDir() + QStringLiteral("/securities.json"), &error))
            << error.toStdString();
        ASSERT_TRUE(accounts.load(backendDataDir() + QStringLiteral("/accounts.json"), &error))
            << error.toStdString();
        live = std::make_unique<backend::LiveMarket>(market);
        live->setSpeed(0.0001);
        live->setTime(hkMarketTime("2026-12-15T16:30:00+08:00"));
        live->start();
        ASSERT_TRUE(live->tradeAt(kHkAuctionCode, 370.0));
        engine = std::make_unique<backend::OrderEngine>(accounts, market);
        engine->setLiveMarket(live.get());
    }
};

} // namespace qvtest

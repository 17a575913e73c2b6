#pragma once
// A back end on the small universe standing nearly still at Wednesday 2026-12-16 14:00 in Hong
// Kong (the grey market, 16:15, not open yet), with a look-up of its securities.
#include "backend/BackendServer.h"
#include "backend/market/SimulatedMarket.h"
#include "tests/support/BackendServerFixture.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace qvtest {

class HongKongAfternoonFixture : public BackendServerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        standClockAt(QDateTime(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong")));
    }

    const backend::SimSecurity& sec(const char* code)
    {
        const backend::SimSecurity* s = server->market().find(QString::fromLatin1(code));
        EXPECT_TRUE(s) << code;
        return *s;
    }
};

} // namespace qvtest

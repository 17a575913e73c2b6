// The expiry test of saved US option plans: the expiry day in either of its written forms against
// today's US Eastern day, valid on the day itself, unknown when either day cannot be read.
#include "strategy/model/OptionPlanExpiry.h"

#include <gtest/gtest.h>

TEST(OptionPlanExpiry, ExpiredOnlyAfterItsDayAndUnknownWithoutBothDays)
{
    const QDate today(2026, 12, 12);
    struct Case {
        const char* expiry;
        QDate today;
        std::optional<bool> expired;
    } cases[] = {
        {"2026/12/12", today, false},  // the expiry day itself is still valid
        {"2026/12/11", today, true},
        {"2026/12/13", today, false},
        {"2026-12-11", today, true},   // as the chain writes it
        {"2026-12-12", today, false},
        {" 2026/01/05 ", today, true}, // an earlier year, padded
        {"2027/01/01", today, false},
        {"", today, std::nullopt},
        {"2026/13/01", today, std::nullopt},
        {"12/11/2026", today, std::nullopt},
        {"20261211", today, std::nullopt},
        {"2026/12/11", QDate(), std::nullopt}, // no server day
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::optionPlanExpired(QString::fromLatin1(c.expiry), c.today), c.expired) << c.expiry;
    EXPECT_EQ(qv::optionPlanExpiryDate(QStringLiteral("2026-02-28")), QDate(2026, 2, 28));
    EXPECT_FALSE(qv::optionPlanExpiryDate(QStringLiteral("2026/02/30")));
}

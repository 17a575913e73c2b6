// The expiry list the volatility panes share: one entry per day, the first two days chosen,
// whatever series the chain lists on a day.
#include "analysis/model/volatility/QVVolAnalyzePageModel.h"
#include "analysis/model/volatility/QVVolatiSkeCurveModels.h"
#include "proto/us_option.pb.h"

#include <gtest/gtest.h>

using qv::volanalyze::expireDatesFromFrame;

TEST(VolatilityExpiryList, ASecondSeriesOnOneDayIsOneExpiry)
{
    // The chain lists the monthly and the weekly of 12-18 and of 12-31 apart.
    UsOptionChainBaseFrameVOV2 frame;
    for (const char* d : {"2026-12-18", "2026-12-18", "2026-12-24", "2026-12-31", "2026-12-31", "2027-01-08"}) {
        frame.add_expiredatelist()->set_expiredate(d);
    }
    for (int days : {2, 2, 8, 15, 15, 23})
        frame.add_remaindayslist(days);
    const auto dates = expireDatesFromFrame(frame);
    ASSERT_EQ(dates.size(), 4);
    QStringList texts;
    for (const auto& m : dates)
        texts << m->expireDate;
    EXPECT_EQ(texts, (QStringList{"2026-12-18", "2026-12-24", "2026-12-31", "2027-01-08"}));
    // Days left stay those of the day's own entry.
    EXPECT_EQ(dates[1]->leftDays, 8);
    EXPECT_EQ(dates[3]->leftDays, 23);
    // Two different days come chosen, not one day twice.
    EXPECT_TRUE(dates[0]->selected);
    EXPECT_TRUE(dates[1]->selected);
    EXPECT_FALSE(dates[2]->selected);
}

TEST(VolatilityExpiryList, TheDaysAreAskedForAsTheChainNamesThem)
{
    // The chain's own form must reach the request: an empty list asks for every expiry.
    const struct {
        const char* shown;
        const char* asked;
    } cases[] = {
        {"2026-12-18", "2026-12-18"},
        {"2026/12/18", "2026-12-18"},
        {"2027/1/8", ""},
        {"2026-02-30", ""},
        {"18.12.2026", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVVolatiSkeCurves::requestDateOf(QString::fromLatin1(c.shown)), QString::fromLatin1(c.asked)) << c.shown;
}

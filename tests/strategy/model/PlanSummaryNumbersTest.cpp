// The numbers of the saved-plan summaries as the server may hand them back: bounds and period
// codes read by their leading number, whether stored as text or as a JSON number.
#include "strategy/model/QVMyStrategySummary.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

TEST(PlanSummaryNumbers, BoundsAndCodesReadByTheirLeadingNumber)
{
    using namespace qv::plansummary;
    EXPECT_EQ(rangeText(QStringLiteral("1"), QStringLiteral("5.5")), QStringLiteral(">=1.00、<=5.50"));
    EXPECT_EQ(rangeText(QStringLiteral("2.5%"), QString()), QStringLiteral(">=2.50"));
    EXPECT_EQ(rangeText(QString(), QStringLiteral("abc")), QStringLiteral("<=0.00"));

    const struct {
        const char* what;
        QJsonObject dict;
        const char* expiry;
        const char* listing;
    } cases[] = {
        {"texts", QJsonObject{{"DQR", "3"}, {"SSRQ", "2"}}, "1周-1个月", "今天上市"},
        {"numbers", QJsonObject{{"DQR", 7}, {"SSRQ", 4.0}}, "12个月以上", "过去1月"},
        {"texts with a tail", QJsonObject{{"DQR", "5 "}, {"SSRQ", "3.0"}}, "3-6个月", "过去1周"},
        {"out of range", QJsonObject{{"DQR", "9"}, {"SSRQ", QJsonArray{}}}, "全部", "全部"},
    };
    for (const auto& c : cases) {
        const QString text = warrantSummary(c.dict);
        EXPECT_TRUE(text.contains(QStringLiteral("到期日:") + QString::fromUtf8(c.expiry) + u','))
            << c.what << ": " << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("上市日期:") + QString::fromUtf8(c.listing))) << c.what << ": " << text.toStdString();
    }
    // An option plan's list type and sides stored as texts with a tail.
    EXPECT_EQ(usOptionSummary(QJsonObject{{"usListType", "0"}, {"callType", "2 "}, {"usOptionDQR", "2026/12/18"}, {"priceType", "1"}}),
              QStringLiteral("类型:看跌期权,\n到期日:2026/12/18,价内/外:价内,"));
}

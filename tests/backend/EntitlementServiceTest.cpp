// The back end's trading calendars and per-member entitlement records.
#include "backend/entitlement/EntitlementService.h"
#include "tests/support/BuildPaths.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

TEST(EntitlementService, CalendarHalvesAroundADate)
{
    backend::EntitlementService s;
    QString error;
    ASSERT_TRUE(s.load(qvtest::backendDataDir(), &error)) << error.toStdString();

    QList<QPair<QString, QString>> days;
    // Saturday 4 July 2026: the three trading days before it (Independence Day kept on the
    // Friday).
    ASSERT_TRUE(s.tradeDays(QStringLiteral("20000"), QDate(2026, 7, 4), -3, &days));
    EXPECT_EQ(days, (QList<QPair<QString, QString>>{{QStringLiteral("20260630"), QStringLiteral("1")},
                                                    {QStringLiteral("20260701"), QStringLiteral("1")},
                                                    {QStringLiteral("20260702"), QStringLiteral("1")}}));
    ASSERT_TRUE(s.tradeDays(QStringLiteral("20000"), QDate(2026, 7, 4), 2, &days));
    EXPECT_EQ(days, (QList<QPair<QString, QString>>{{QStringLiteral("20260706"), QStringLiteral("1")},
                                                    {QStringLiteral("20260707"), QStringLiteral("1")}}));
    // The day after Thanksgiving is a half day.
    ASSERT_TRUE(s.tradeDays(QStringLiteral("20000"), QDate(2026, 11, 26), 1, &days));
    EXPECT_EQ(days, (QList<QPair<QString, QString>>{{QStringLiteral("20261127"), QStringLiteral("0")}}));
    // Hong Kong over Easter 2027 (Good Friday and Easter Monday) and the Lunar New Year 2026;
    // the US exchanges close on Good Friday only.
    ASSERT_TRUE(s.tradeDays(QStringLiteral("10000"), QDate(2027, 3, 25), 3, &days));
    EXPECT_EQ(days, (QList<QPair<QString, QString>>{{QStringLiteral("20270325"), QStringLiteral("1")},
                                                    {QStringLiteral("20270330"), QStringLiteral("1")},
                                                    {QStringLiteral("20270331"), QStringLiteral("1")}}));
    ASSERT_TRUE(s.tradeDays(QStringLiteral("10010"), QDate(2026, 2, 16), 2, &days));
    EXPECT_EQ(days, (QList<QPair<QString, QString>>{{QStringLiteral("20260216"), QStringLiteral("0")},
                                                    {QStringLiteral("20260220"), QStringLiteral("1")}}));
    ASSERT_TRUE(s.tradeDays(QStringLiteral("21000"), QDate(2027, 3, 25), 2, &days));
    EXPECT_EQ(days, (QList<QPair<QString, QString>>{{QStringLiteral("20270325"), QStringLiteral("1")},
                                                    {QStringLiteral("20270329"), QStringLiteral("1")}}));
    // Before the first day there is nothing; unknown data types are refused.
    ASSERT_TRUE(s.tradeDays(QStringLiteral("10000"), QDate(2023, 1, 3), -60, &days));
    EXPECT_TRUE(days.isEmpty());
    EXPECT_FALSE(s.tradeDays(QStringLiteral("99999"), QDate(2026, 1, 5), 5, &days));

    EXPECT_TRUE(s.isTradingDay(QStringLiteral("30000"), QDate(2026, 3, 16)));
    EXPECT_FALSE(s.isTradingDay(QStringLiteral("30000"), QDate(2026, 10, 1)));  // national day
    EXPECT_FALSE(s.isTradingDay(QStringLiteral("10000"), QDate(2026, 3, 15)));  // Sunday
    EXPECT_FALSE(s.isTradingDay(QStringLiteral("20000"), QDate(2026, 11, 26))); // Thanksgiving

    // "Today" is the server clock's date in the market's own zone.
    s.setFixedNow(QDateTime(QDate(2026, 3, 16), QTime(10, 0), QTimeZone("Asia/Hong_Kong")).toMSecsSinceEpoch());
    EXPECT_EQ(s.today(QStringLiteral("10000")), QDate(2026, 3, 16));
    EXPECT_EQ(s.today(QStringLiteral("21000")), QDate(2026, 3, 15));
}

TEST(EntitlementService, RecordsPerBoundMemberWithTheDefaultForStrangers)
{
    backend::EntitlementService s;
    QString error;
    ASSERT_TRUE(s.load(qvtest::backendDataDir(), &error)) << error.toStdString();
    const QString defaultLevel =
        s.recordForSid(QStringLiteral("nobody")).value(u"real").toObject().value(u"newHKPermission").toString();
    EXPECT_EQ(defaultLevel, QStringLiteral("BMP"));
    s.bindSession(QStringLiteral("s1"), QStringLiteral("80000001"));
    EXPECT_EQ(s.recordForSid(QStringLiteral("s1")).value(u"real").toObject().value(u"newHKPermission").toString(),
              QStringLiteral("LV2"));
    s.updateMember(QStringLiteral("90000009"), {{QStringLiteral("whiteList"), QJsonObject{{QStringLiteral("16"), 1}}}});
    s.bindSession(QStringLiteral("s2"), QStringLiteral("90000009"));
    const QJsonObject rec = s.recordForSid(QStringLiteral("s2"));
    EXPECT_EQ(rec.value(u"whiteList").toObject().value(u"16").toInt(), 1);
    EXPECT_EQ(rec.value(u"real").toObject().value(u"newHKPermission").toString(), QStringLiteral("BMP")); // from the default
}

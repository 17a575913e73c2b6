// The positions list's reminders without widgets: which derivatives fall due and how they are
// listed, the last-trading-day alert of AM-settled options, and the Stock Connect notice.
#include "trade/model/accounts/QVPositionReminders.h"
#include "tests/support/NamedSecurities.h"


#include <gtest/gtest.h>

namespace {

using namespace qv::reminders;

QVPositionModel dueRow(const QVariantMap& fields)
{
    QVPositionModel r;
    r.setValuesForKeysWithDictionary(fields);
    return r;
}

// A calendar of upcoming days from a first day: 20260112, 20260113 ... (weekdays only).
QStringList daysFrom(const QDate& first, int n)
{
    QStringList out;
    for (QDate d = first; out.size() < n; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            out << d.toString("yyyyMMdd");
    return out;
}

ExpiryContext context(int tradeType, int days)
{
    ExpiryContext c;
    c.tradeType = tradeType;
    c.reminderDays = days;
    c.usDays = daysFrom(QDate(2026, 1, 12), 30);
    c.hkDays = daysFrom(QDate(2026, 1, 12), 30);
    c.cacheDataType = [](const QString& code) { return code.startsWith("1") ? QStringLiteral("10004") : QString(); };
    c.masterSubType = [](const QString& code) { return code == "WARRANT" ? QStringLiteral("20") : QString(); };
    return c;
}

} // namespace

TEST(PositionReminders, DatesAndNames)
{
    EXPECT_EQ(dateStringInvert("20260116"), QStringLiteral("16/01/2026"));
    EXPECT_EQ(dateStringInvert("2026011"), QStringLiteral("2026011"));
    EXPECT_EQ(readDay("2026/01/16 09:30:00"), QDate(2026, 1, 16));
    EXPECT_FALSE(readDay("").isValid());
    EXPECT_EQ(codeWithoutSuffix("00700.HK"), QStringLiteral("00700"));
    EXPECT_EQ(endDateKey(0), QStringLiteral("QVHKEndDateKey"));
    EXPECT_EQ(endDateKey(2), QStringLiteral("USOptionEndDateKey"));
}

TEST(PositionReminders, DerivativesFallDueWithinTheReminderWindow)
{
    // A US option without expireDate takes "20" + its name's second word.
    const QVPositionModel option = dueRow({{"stockCode", "AAPL260116C185000"}, {"stockName", "AAPL 260116 C185"},
                                        {"dataType", "20003"}});
    EXPECT_EQ(optionExpiryText(option), QStringLiteral("20260116"));
    ExpiryContext us = context(2, 5); // limit day: the fifth upcoming day, 20260116
    EXPECT_EQ(judgeUnitedBuyPower(option, us, true), QStringLiteral("AAPL260116C185000"));
    us.reminderDays = 4; // limit 20260115, before the expiry
    EXPECT_EQ(judgeUnitedBuyPower(option, us, true), QString());
    us.reminderDays = 0;
    EXPECT_EQ(judgeUnitedBuyPower(option, us, true), QString()) << "no reminder days: no reminder";
    us.reminderDays = 5;
    us.namedCodes = {"AAPL260116C185000"};
    EXPECT_EQ(judgeUnitedBuyPower(option, us, true), QString()) << "named before";
    EXPECT_EQ(judgeUnitedBuyPower(option, us, false), QStringLiteral("AAPL260116C185000"));

    // A Hong Kong warrant only with status "0".
    ExpiryContext hk = context(0, 5);
    QVPositionModel cbbc = dueRow({{"stockCode", "13500.HK"}, {"stockName", "CBBC"}, {"expireDate", "20260114"}, {"status", "0"}});
    EXPECT_EQ(judgeUnitedBuyPower(cbbc, hk, true), QStringLiteral("13500.HK"));
    cbbc.setStatus("1");
    EXPECT_EQ(judgeUnitedBuyPower(cbbc, hk, true), QString());
    // A plain stock never.
    EXPECT_EQ(judgeUnitedBuyPower(dueRow({{"stockCode", "00700.HK"}, {"stockName", "x"}, {"expireDate", "20260114"},
                                       {"status", "0"}}),
                                  hk, true),
              QString());
}

TEST(PositionReminders, TheUsReminderFollowsItsTwoSwitches)
{
    const ExpiryContext us = context(2, 5);
    const QList<QVPositionModel> optionsOnly{
        dueRow({{"stockCode", "AAPL260116C185000"}, {"stockName", "AAPL 260116 C185"}, {"dataType", "20003"}})};
    // Warrant reminder on, option reminder off: due options alone show nothing.
    ExpiryReminder r = currentStockHasArriveEndTime(optionsOnly, us, true, false);
    EXPECT_TRUE(r.text.isEmpty());
    EXPECT_FALSE(r.showUSWarrant);
    // With a due warrant too: the warrant and its note; the options' codes are recorded as well.
    QList<QVPositionModel> both = optionsOnly;
    both << dueRow({{"stockCode", "WARRANT"}, {"stockName", "W1"}, {"expireDate", "20260114"}});
    r = currentStockHasArriveEndTime(both, us, true, false);
    EXPECT_EQ(r.text, QStringLiteral("WARRANT W1 (14/01/2026)\n"));
    EXPECT_TRUE(r.showUSWarrant);
    EXPECT_EQ(r.codes, (QStringList{"AAPL260116C185000", "WARRANT"}));
    EXPECT_FALSE(reminderNote(2, true, true, false).isEmpty());
    // Option reminder on: the option by its name only.
    r = currentStockHasArriveEndTime(optionsOnly, us, false, true);
    EXPECT_EQ(r.text, QStringLiteral("AAPL 260116 C185\n"));
    EXPECT_EQ(reminderNote(2, false, false, true), reminderNote(2, false, true, true));
    EXPECT_TRUE(reminderNote(0, false, true, true).isEmpty());

    // The Hong Kong text: name, code without suffix and expiry, latest expiry first.
    const QList<QVPositionModel> hkRows{
        dueRow({{"stockCode", "13500.HK"}, {"stockName", "CBBC A"}, {"expireDate", "20260113"}, {"status", "0"}}),
        dueRow({{"stockCode", "15500.HK"}, {"stockName", "CBBC B"}, {"expireDate", "20260115"}, {"status", "0"}})};
    r = currentStockHasArriveEndTime(hkRows, context(0, 5), true, false);
    EXPECT_EQ(r.text, QStringLiteral("CBBC B (15500) (15/01/2026)\nCBBC A (13500) (13/01/2026)\n"));
}

TEST(PositionReminders, LastTradingDayAndStockConnect)
{
    QVPositionModel am = dueRow({{"stockCode", "AAPL260116C185000"}, {"stockName", "AAPL 260116 C185"},
                              {"dataType", "20003"}, {"lastTradeDate", "20260116"}, {"settlementDateType", "Y"}});
    LastTradingDay d = optionTradeDateEndTime({am}, {}, QStringLiteral("2026/01/16 10:00:00"));
    EXPECT_EQ(d.names, QStringLiteral("AAPL 260116 C185\n"));
    EXPECT_EQ(d.codes, QStringList{"AAPL260116C185000"});
    EXPECT_TRUE(optionTradeDateEndTime({am}, d.codes, QStringLiteral("2026/01/16 10:00:00")).names.isEmpty());
    EXPECT_TRUE(optionTradeDateEndTime({am}, {}, QStringLiteral("2026/01/15 10:00:00")).names.isEmpty());
    am.setSettlementDateType("N");
    EXPECT_TRUE(optionTradeDateEndTime({am}, {}, QStringLiteral("2026/01/16 10:00:00")).names.isEmpty()) << "PM-settled";

    // Connect: "1" and "3" stay quiet; anything else is named once, again only after a sale.
    QList<QVPositionModel> held{dueRow({{"stockCode", "600519.SH"}, {"stockName", "A"}, {"hsgtFlag", "3"}}),
                                dueRow({{"stockCode", "600900.SH"}, {"stockName", "B"}, {"hsgtFlag", "0"}}),
                                dueRow({{"stockCode", "000001.SZ"}, {"stockName", "C"}})};
    QStringList named;
    EXPECT_EQ(hsgtFlagPopTip(named, held), QStringLiteral("B(600900)\nC(000001)\n"));
    EXPECT_EQ(named, (QStringList{"600900.SH", "000001.SZ"}));
    EXPECT_TRUE(hsgtFlagPopTip(named, held).isEmpty());
    held.removeAt(1);
    judgeCurrentPositionRemove(named, held);
    EXPECT_EQ(named, QStringList{"000001.SZ"});
    held << dueRow({{"stockCode", "600900.SH"}, {"stockName", "B"}, {"hsgtFlag", "4"}});
    EXPECT_EQ(hsgtFlagPopTip(named, held), QStringLiteral("B(600900)\n"));
    EXPECT_NE(reminderWindowTitle(1), reminderWindowTitle(2));
    EXPECT_NE(reminderHeading(1), reminderHeading(0));
}

// The reminders name a holding as the positions list does, in the interface language (the
// holdings answer names it in simplified Chinese): the Stock Connect notice, the expiry reminder
// and the last-trading-day alert alike.
TEST(PositionReminders, HoldingsAreNamedInTheInterfaceLanguage)
{
    int language = 1;
    const qvtest::NamedSecurities names({{"600900.SH", "翕屹电力", "翕屹電力", "XIYI POWER"},
                                         {"13500.HK", "晔棹澄岚三月购A", "曄棹澄嵐三月購A", "YEZHAO CL MAR CALL A"}},
                                        [&] { return language; });

    const QVPositionModel connect = dueRow({{"stockCode", "600900"}, {"exchangeType", "t"}, {"stockName", "翕屹电力"}, {"hsgtFlag", "0"}});
    const QVPositionModel warrant = dueRow({{"stockCode", "13500.HK"}, {"stockName", "晔棹澄岚三月购A"},
                                            {"expireDate", "20260114"}, {"status", "0"}});
    const struct {
        int language;
        const char* connectText;
        const char* warrantName;
    } cases[] = {
        {1, "翕屹電力(600900)\n", "曄棹澄嵐三月購A"},
        {2, "XIYI POWER(600900)\n", "YEZHAO CL MAR CALL A"},
        {0, "翕屹电力(600900)\n", "晔棹澄岚三月购A"},
    };
    for (const auto& c : cases) {
        language = c.language;
        QStringList named;
        EXPECT_EQ(hsgtFlagPopTip(named, {connect}), QString::fromUtf8(c.connectText)) << c.language;
        const ExpiryReminder due = currentStockHasArriveEndTime({warrant}, context(0, 5), true, true);
        EXPECT_TRUE(due.text.startsWith(QString::fromUtf8(c.warrantName) + u' ')) << c.language << " " << due.text.toStdString();
    }
}

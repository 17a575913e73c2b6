// Dates and times of condition orders: the validity and trigger-date menus built from the trading
// days, the session bounds a trigger time must fall in (both ends for stocks, the end minute
// outside for futures), default and remembered trigger times, and the request's date texts.
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "tests/support/FastServerClock.h"
#include "trade/model/condorder/CondOrderTimeRules.h"

#include <QDate>
#include <QTimeZone>
#include <QJsonDocument>

#include "proto/basic_data.pb.h"

#include <gtest/gtest.h>

namespace condtime_test {

// Small fixed calendars and session tables feed a CondOrderTimeRules object, and the tests read
// back its menus, field texts, time checks and request dates. hkRules joins the pieces into a
// ready form; a test then changes a few fields and, where the date fields must be refilled, calls
// resetDateInfoWithType again. The clock is a replaceable function, set to 10:00 on the first
// listed day unless a test changes it. Days travel as texts such as 2026/03/02周一, while the form
// fields hold the part after the year. This table starts with Monday because dayOfWeek() returns 1
// for Monday.
const char* const kWeekdays[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};

// Needs a valid date: QDate gives weekday 0 for an invalid one, and the index would become -1. 2
// March 2026 gives 2026/03/02周一, the form in which the calendars below store their days.
QString dayText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy/MM/dd")) + QString::fromUtf8(kWeekdays[d.dayOfWeek() - 1]);
}

QString label(const QDate& d)
{
    // Cuts the year and its slash, five characters, so 2026/03/02周一 becomes 03/02周一, the text the
    // date fields and menu titles show.
    return dayText(d).mid(5);
}

// n trading days from Monday 2 March 2026, weekends skipped; halfDays lists 0-based indexes.
QList<QDate> tradingDays(int n)
{
    QList<QDate> out;
    // The loop ends on the number of days kept, not on days visited, so a weekend never shortens
    // the list. With n = 12 the indexes 0 to 4 are 2 to 6 March, index 9 is Friday 13 March and
    // index 11 is Tuesday 17 March. Public holidays are not left out.
    for (QDate d(2026, 3, 2); out.size() < n; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            out << d;
    return out;
}

// Gives the stock markets' day list, one map per day with the day text and a flag text, "1" for a
// full day and "0" for a half day. An index in halfDays beyond the list has no effect.
QVariantList calendar(int n, QList<int> halfDays = {})
{
    QVariantList list;
    const QList<QDate> days = tradingDays(n);
    for (int i = 0; i < days.size(); ++i)
        list << QVariantMap{{QVTimestamper::kTradeDayKey, dayText(days.at(i))},
                            {QVTimestamper::kTradeAllDayKey, halfDays.contains(i) ? QStringLiteral("0") : QStringLiteral("1")}};
    return list;
}

// The futures counterpart of calendar: each day carries its own sessions as JSON text, the same
// for the whole list. The text goes to fromTexts unchecked, so a test can also pass sessions that
// are incomplete or not JSON.
QList<QVSpDealDateModel> futuresDates(int n, const char* sessions = R"([["09:15","12:00","1"],["13:00","16:30","1"]])")
{
    QList<QVSpDealDateModel> out;
    for (const QDate& d : tradingDays(n))
        out << QVSpDealDateModel::fromTexts(dayText(d), QString::fromUtf8(sessions));
    return out;
}

// Session bounds by the key that sessionKey returns. There is no half-day entry for A, so an
// A-share half day has to resolve to plain A or it would find no bounds.
QJsonObject bounds()
{
    return QJsonDocument::fromJson(R"({
        "HK": {"startTime": "09:30:00", "endTime": "16:00:00"},
        "HK_HALF": {"startTime": "09:30:00", "endTime": "12:00:00"},
        "GRAY": {"startTime": "16:15:00", "endTime": "18:30:00"},
        "GRAY_HALF": {"startTime": "16:15:00", "endTime": "17:00:00"},
        "A": {"startTime": "09:30:00", "endTime": "15:00:00"},
        "US": {"startTime": "09:30:00", "endTime": "16:00:00"},
        "US_HALF": {"startTime": "09:30:00", "endTime": "13:00:00"},
        "US_PRE_POST": {"startTime": "04:00:00", "endTime": "20:00:00"},
        "US_PRE_POST_HALF": {"startTime": "04:00:00", "endTime": "17:00:00"}
    })").object();
}

// A Hong Kong stock form with a 15:00:00 trigger on Monday 2 March, five hours after its clock. A
// test that switches tradeType or greyMarket afterwards starts from fields filled for an ordinary
// Hong Kong stock.
CondOrderTimeRules hkRules(int days = 12, qint64 type = 1)
{
    CondOrderTimeRules r;
    r.tradeType = 0;
    r.orderType = type;
    r.stockItem = QVStockItem(QStringLiteral("00700"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    r.tradeDayList = calendar(days);
    r.limitTimeDict = bounds();
    r.now = [] { return QStringLiteral("2026/03/02 10:00:00"); };
    r.timeStr = QStringLiteral("15:00:00");
    // Comes after the day list because it fills the trigger and validity texts from the first
    // listed day. The time set just above survives the call.
    r.resetDateInfoWithType(0);
    return r;
}

QStringList titles(const QList<CondOrderTimeRules::MenuItem>& items)
{
    QStringList out;
    for (const auto& i : items)
        out << i.title;
    return out;
}

// The remembered trigger times live in the preferences, outside the rules object, so a value saved
// by one test could show up as the default time of the next. Clearing the seven keys before each
// test prevents that.
class CondOrderTimeRulesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before the removals below, so that clearing, saving and reading run under the same
        // account.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000113"); });
        for (const char* key : {"kGreyTimeCodeArriveKey", "kHKTimeCodeArriveKey", "kHSTimeCodeArriveKey",
                                "kUSTimeCodeArriveKey", "kUSBfTimeCodeArriveKey", "kUSAfTimeCodeArriveKey",
                                "kSPTimeCodeArriveKey"})
            QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(key));
    }
    void TearDown() override { QVPreferenceManager::setCurrentAccountProvider({}); }
};


TEST_F(CondOrderTimeRulesTest, ValidityMenuOfTwelveDaysHasSixItems)
{
    // Order type 0 has no trigger date of its own, so the validity menu is not limited by one.
    // Twelve days reach the positions 1 to 5 and 10 but not 20, which leaves six items.
    CondOrderTimeRules r = hkRules(12, 0);
    const QList<QDate> days = tradingDays(12);
    const auto items = r.expDateMenu();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(titles(items), (QStringList{label(days[0]), label(days[1]), label(days[2]), label(days[3]), label(days[4]),
                                          label(days[9]) + QStringLiteral("(10日)")}));
    // The chosen item's title ends in (10日), but the field takes the bare label. The end date is
    // then found by that label: 03/13周五 leads to 2026/03/13, without the weekday.
    r.chooseValidity(items[5]);
    EXPECT_EQ(r.expDateText, label(days[9]));
    EXPECT_EQ(r.getCurrentEndTime(), days[9].toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(r.getEndTime(), r.getCurrentEndTime());
    // The trigger menu stops at five dates although twelve days are listed. Five is also the
    // minimum, so four days give an empty menu rather than a shorter one.
    EXPECT_EQ(r.timeArriMenu().size(), 5);
    EXPECT_TRUE(hkRules(4).timeArriMenu().isEmpty()) << "fewer than five days: no trigger dates";
}

TEST_F(CondOrderTimeRulesTest, FuturesValidityItemsAreTheOffsetDates)
{
    CondOrderTimeRules r;
    r.tradeType = 3;
    r.now = [] { return QStringLiteral("2026/03/02 10:00:00"); };
    // For a new order the call both fills the date fields and returns a trigger time: the last
    // session ends at 16:30, and one second earlier is 16:29:59.
    const auto next = r.spCondOrderDealDateList(futuresDates(60));
    EXPECT_EQ(next, QStringLiteral("16:29:59")) << "a new order takes the last session's end";
    const QList<QDate> days = tradingDays(60);
    const auto items = r.expDateMenu();
    ASSERT_EQ(items.size(), 8);
    // Positions count from 1, hence the minus one below. The list has exactly 60 days, the least
    // that fills the last position.
    const int positions[] = {1, 2, 3, 4, 5, 10, 20, 60};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(items[i].title.startsWith(label(days[positions[i] - 1]))) << i;
    EXPECT_EQ(items[5].title, label(days[9]) + QStringLiteral("(10日)"));
    EXPECT_EQ(items[7].title, label(days[59]) + QStringLiteral("(60日)"));
    EXPECT_EQ(r.expDateText, label(days[0]));
    EXPECT_EQ(r.timeDateText, label(days[0]));
    // A copy resets only the trigger date; a modification changes neither field.
    r.palceOrderType = 2;
    // Marker texts that no day has, so a field the call writes can be told from one it leaves
    // alone.
    r.expDateText = QStringLiteral("x");
    r.timeDateText = QStringLiteral("y");
    // A copied order gets no trigger time back, even though its trigger date is written again.
    EXPECT_FALSE(r.spCondOrderDealDateList(futuresDates(60)));
    EXPECT_EQ(r.expDateText, QStringLiteral("x"));
    EXPECT_EQ(r.timeDateText, label(days[0]));
    r.palceOrderType = 1;
    r.timeDateText = QStringLiteral("y");
    r.spCondOrderDealDateList(futuresDates(60));
    EXPECT_EQ(r.timeDateText, QStringLiteral("y"));
}

TEST_F(CondOrderTimeRulesTest, ValidityBeforeTheTriggerDateIsDisabledAndFollowsIt)
{
    CondOrderTimeRules r = hkRules(12, 1);
    const QList<QDate> days = tradingDays(12);
    auto triggers = r.timeArriMenu();
    // The validity becomes 3 March and the trigger date 4 March, one day later. A condition order
    // can't expire before it may trigger, so the two earlier validity items are disabled and the
    // validity text moves up to 4 March.
    r.chooseValidity(r.expDateMenu()[1]);
    r.chooseTriggerDate(triggers[2]);
    const auto items = r.expDateMenu();
    EXPECT_FALSE(items[0].enabled);
    EXPECT_FALSE(items[1].enabled);
    EXPECT_TRUE(items[2].enabled);
    EXPECT_EQ(r.expDateText, label(days[2])) << "the trigger date passed the validity";
    // A second move, from 4 to 5 March, shows that the validity follows again and not just the
    // first time.
    r.chooseTriggerDate(triggers[3]);
    EXPECT_EQ(r.expDateText, label(days[3]));
    // From here the index and the text name different days: the index still points at 3 March
    // while the text says 5 March. The end date below comes from the text, so code that needs the
    // expiry must not go by the index.
    EXPECT_EQ(r.expDateIndex, QStringLiteral("1")) << "the validity menu keeps its choice";
    EXPECT_EQ(r.getEndTime(), days[3].toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(r.screenToDate(), days[3].toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(r.getArriveTime(), days[3].toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 15:00:00"));
    // Another type keeps its validity.
    r.orderType = 0;
    // With type 0 the trigger date chosen earlier is still in the form, but it no longer disables
    // a validity item.
    EXPECT_TRUE(r.expDateMenu()[0].enabled);
    // A form cleared (another security) shows the first trigger date again: it is the chosen one,
    // and no validity day is shut out by the earlier choice.
    r.orderType = 1;
    r.resetDateInfoWithType(0);
    // Index and text have to go back together. If the old index stayed, the menu would go on
    // disabling the days before a trigger date that is no longer shown.
    EXPECT_EQ(r.timeArriIndex, QStringLiteral("0"));
    EXPECT_TRUE(r.expDateMenu()[0].enabled);
    EXPECT_EQ(r.timeDateText, label(days[0]));
}

TEST_F(CondOrderTimeRulesTest, GreyMarketFirstDayCarriesTheMark)
{
    CondOrderTimeRules r = hkRules(12, 1);
    r.greyMarket = true;
    r.supportAfBf = true;
    // hkRules filled the fields before the grey-market flag was set, so they are filled again to
    // get the mark.
    r.resetDateInfoWithType(0);
    const QList<QDate> days = tradingDays(12);
    EXPECT_EQ(r.timeDateText, label(days[0]) + QStringLiteral("(暗盘)"));
    // The mark belongs to the trigger date alone. The validity shows the same day without it, and
    // the request date below must not carry it either.
    EXPECT_EQ(r.expDateText, label(days[0]));
    EXPECT_EQ(r.timeArriMenu()[0].title, label(days[0]) + QStringLiteral("(暗盘)"));
    EXPECT_EQ(r.screenToDate(), days[0].toString(QStringLiteral("yyyy/MM/dd")));
    // While the field carries the mark the grey-market bounds hold.
    EXPECT_TRUE(r.datePickerTimeStrJudge(QStringLiteral("18:30:00"), false).ok);
    // 15:00:00 lies inside the ordinary 09:30 to 16:00 but before the grey-market start of 16:15,
    // so this fails only if the grey bounds are in use.
    EXPECT_FALSE(r.datePickerTimeStrJudge(QStringLiteral("15:00:00"), false).ok);
    EXPECT_EQ(r.screenPickerTime(0), QStringLiteral("18:30:00"));
    // The second day has no mark, and the same 15:00:00 that failed a moment ago passes under the
    // ordinary bounds, though greyMarket is still set.
    r.chooseTriggerDate(r.timeArriMenu()[1]);
    EXPECT_TRUE(r.datePickerTimeStrJudge(QStringLiteral("15:00:00"), false).ok);
}

TEST_F(CondOrderTimeRulesTest, TriggerTimesAgainstTheSessions)
{
    struct Case {
        const char* what;
        int tradeType;
        bool halfDay;
        const char* sessions;
        const char* time;
        bool ok;
    };
    // Pairs one second apart fix each bound. A stock may trigger at 16:00:00 itself, while a
    // futures session up to 12:00 ends at 11:59:59. An end of 00:00 means the midnight that closes
    // the day, so 23:59:59 is inside. A session without its third element is not used, and a time
    // text that cannot be read has no session at all. The sessions column is read for trade type 3
    // alone.
    const Case cases[] = {
        {"stock end included", 0, false, "", "16:00:00", true},
        {"stock one second late", 0, false, "", "16:00:01", false},
        {"stock start included", 0, false, "", "09:30:00", true},
        {"stock one second early", 0, false, "", "09:29:59", false},
        {"half day ends at noon", 0, true, "", "12:00:01", false},
        {"A-share half day keeps A", 1, true, "", "14:59:59", true},
        {"futures before the end minute", 3, false, R"([["09:15","12:00","1"]])", "11:59:59", true},
        {"futures end minute outside", 3, false, R"([["09:15","12:00","1"]])", "12:00:00", false},
        {"futures start minute inside", 3, false, R"([["09:15","12:00","1"]])", "09:15:00", true},
        {"futures midnight end", 3, false, R"([["17:15","00:00","1"]])", "23:59:59", true},
        {"futures session without its third element", 3, false, R"([["09:15","12:00"]])", "10:00:00", false},
        {"futures time text not JSON", 3, false, "09:15-12:00", "10:00:00", false},
        {"short time text", 0, false, "", "16:00", false},
    };
    for (const Case& c : cases) {
        CondOrderTimeRules r = hkRules(12, 1);
        r.tradeType = c.tradeType;
        // Futures take their days from spDealDateArray and stocks from tradeDayList, so each case
        // fills the list its market reads. The reset after this must see both the new market and
        // the new list.
        if (c.tradeType == 3) {
            r.spDealDateArray = futuresDates(12, c.sessions);
        } else {
            r.tradeDayList = calendar(12, c.halfDay ? QList<int>{0} : QList<int>{});
        }
        r.resetDateInfoWithType(0);
        const auto check = r.datePickerTimeStrJudge(QString::fromLatin1(c.time), true);
        EXPECT_EQ(check.ok, c.ok) << c.what;
        // A warning goes with a failed check of a full hh:mm:ss text. The five characters of 16:00
        // fail silently, so a half-typed time brings up no tip.
        EXPECT_EQ(check.warned, !c.ok && std::string(c.time).size() >= 8) << c.what;
    }
    // A failed check warns and puts the session end back (stocks) or the default (futures).
    CondOrderTimeRules r = hkRules(12, 1);
    auto check = r.datePickerTimeStrJudge(QStringLiteral("16:00:01"), true);
    EXPECT_TRUE(check.warned);
    EXPECT_EQ(check.tip, QStringLiteral("触发时间需在交易时间段"));
    EXPECT_EQ(check.resetTime, QStringLiteral("16:00:00"));
    // The second argument decides about the warning: with false the same late time raises none.
    EXPECT_FALSE(r.datePickerTimeStrJudge(QStringLiteral("16:00:01"), false).warned);
    // A trigger date that no day has: no, without a tip.
    r.timeDateText = QStringLiteral("12/31周四");
    check = r.datePickerTimeStrJudge(QStringLiteral("10:00:00"), true);
    EXPECT_FALSE(check.ok);
    EXPECT_FALSE(check.warned);
    EXPECT_TRUE(check.tip.isEmpty());
    // A missing bound fails every time.
    r = hkRules(12, 1);
    r.limitTimeDict = {};
    EXPECT_FALSE(r.datePickerTimeStrJudge(QStringLiteral("10:00:00"), false).ok);
    // Without bounds there is no session end to offer either, so the default time is empty instead
    // of a guess.
    EXPECT_FALSE(r.setArriveTime());
}

TEST_F(CondOrderTimeRulesTest, DefaultTriggerTimes)
{
    // The default is one second before the end of the last usable session, since a futures end
    // minute lies outside. 03:00 gives 02:59:59, and 00:00 wraps back to 23:59:59. With no session
    // the result is 23:59:59 too. In the last row the afternoon session lacks its third element,
    // so the morning's 12:00 counts and gives 11:59:59.
    const std::pair<const char*, const char*> futures[] = {
        {R"([["09:15","12:00","1"],["13:00","16:30","1"]])", "16:29:59"},
        {R"([["17:15","02:30","1"]])", "02:29:59"},
        {R"([["17:15","03:00","1"]])", "02:59:59"},
        {R"([["17:15","00:00","1"]])", "23:59:59"},
        {R"([])", "23:59:59"},
        {R"([["09:15","12:00","1"],["13:00","16:30"]])", "11:59:59"},
    };
    for (const auto& [sessions, time] : futures) {
        const QVSpDealDateModel d = QVSpDealDateModel::fromTexts(QStringLiteral("2026/03/02周一"), QString::fromLatin1(sessions));
        EXPECT_EQ(CondOrderTimeRules::spArriveTimeOf(&d), QString::fromLatin1(time)) << sessions;
    }
    // A missing day is allowed and gives the same 23:59:59 as a day without sessions.
    EXPECT_EQ(CondOrderTimeRules::spArriveTimeOf(nullptr), QStringLiteral("23:59:59"));
    // The answer's day may come compactly: it is written out with its weekday.
    HqTradeTimeVO vo;
    vo.set_date("20261216");
    vo.set_time(R"([["09:15","12:00","1"],["13:00","16:30","1"]])");
    const QVSpDealDateModel compact = QVSpDealDateModel::fromVO(vo);
    EXPECT_EQ(compact.date, QString::fromUtf8("2026/12/16周三"));
    EXPECT_EQ(compact.usableSessions().size(), 2);
    // A night session past midnight holds its evening and its small hours, not the afternoon.
    EXPECT_TRUE(CondOrderTimeRules::comperDealTime(QStringLiteral("17:15"), QStringLiteral("03:00"), QStringLiteral("02:59:59"), true));
    EXPECT_TRUE(CondOrderTimeRules::comperDealTime(QStringLiteral("17:15"), QStringLiteral("03:00"), QStringLiteral("17:15:00"), true));
    // The end is outside for a session past midnight as well: 02:59:59 is the last second that
    // fits, and the gap from 03:00:00 to 17:14:59 belongs to no part of it.
    EXPECT_FALSE(CondOrderTimeRules::comperDealTime(QStringLiteral("17:15"), QStringLiteral("03:00"), QStringLiteral("03:00:00"), true));
    EXPECT_FALSE(CondOrderTimeRules::comperDealTime(QStringLiteral("17:15"), QStringLiteral("03:00"), QStringLiteral("16:59:59"), true));

    struct Stock {
        int tradeType;
        bool half;
        bool grey;
        bool afbf;
        const char* key;
        const char* time;
    };
    // Each row pairs the flags with the key and that key's end time from bounds(). A-shares keep
    // the key A on a half day; the other rows switch to a _HALF entry.
    const Stock stocks[] = {
        {0, false, false, false, "HK", "16:00:00"},     {0, true, false, false, "HK_HALF", "12:00:00"},
        {0, false, true, false, "GRAY", "18:30:00"},    {0, true, true, false, "GRAY_HALF", "17:00:00"},
        {1, false, false, false, "A", "15:00:00"},      {1, true, false, false, "A", "15:00:00"},
        {2, false, false, false, "US", "16:00:00"},     {2, true, false, false, "US_HALF", "13:00:00"},
        {2, false, false, true, "US_PRE_POST", "20:00:00"}, {2, true, false, true, "US_PRE_POST_HALF", "17:00:00"},
    };
    for (const Stock& s : stocks) {
        // Order type 0 remembers no trigger time, so setArriveTime returns the market's default
        // here. The replaced calendar has the same days, so the day chosen in hkRules stays valid
        // and just its half-day flag can differ.
        CondOrderTimeRules r = hkRules(12, 0);
        r.tradeType = s.tradeType;
        r.greyMarket = s.grey;
        r.supportAfBf = s.afbf;
        r.tradeDayList = calendar(12, s.half ? QList<int>{0} : QList<int>{});
        EXPECT_EQ(r.sessionKey(s.half, s.grey && s.tradeType == 0), QString::fromLatin1(s.key));
        EXPECT_EQ(r.setArriveTime(), QString::fromLatin1(s.time)) << s.key;
    }
    CondOrderTimeRules option = hkRules(12, 0);
    option.tradeType = 2;
    option.stockItem = QVStockItem(QStringLiteral("AAPL260320C200000"), QStringLiteral("苹果购"), QStringLiteral("20010"));
    // An option is looked up by its own type text instead of the US key, with the half-day ending
    // added in the same way.
    EXPECT_EQ(option.sessionKey(true, false), QStringLiteral("20010_HALF"));
}

TEST_F(CondOrderTimeRulesTest, RememberedTriggerTimes)
{
    CondOrderTimeRules r = hkRules(12, 1);
    EXPECT_EQ(r.arriveTimePreferenceKey(), QStringLiteral("kGreyTimeCodeArriveKey"));
    r.timeStr = QStringLiteral("14:00:00");
    r.saveArriveTime();
    // 14:00:00 is offered because it passes both conditions: it is later than the clock's 10:00:00
    // and inside 09:30 to 16:00. The steps below break one condition at a time.
    EXPECT_EQ(r.prefArriveTimeFill(), QStringLiteral("14:00:00"));
    EXPECT_EQ(r.setArriveTime(), QStringLiteral("14:00:00")) << "a new order offers the remembered time";
    r.palceOrderType = 2;
    // The saved 14:00:00 is still there; the order being a copy is what keeps it from being used.
    EXPECT_EQ(r.setArriveTime(), QStringLiteral("16:00:00")) << "a copy shows the default";
    r.palceOrderType = 0;
    // Past on the chosen day: not offered.
    r.now = [] { return QStringLiteral("2026/03/02 14:00:01"); };
    // One second past the saved time is enough to drop it, and the default then takes its place
    // instead of an empty field.
    EXPECT_EQ(r.prefArriveTimeFill(), QString());
    EXPECT_EQ(r.setArriveTime(), QStringLiteral("16:00:00"));
    // Outside the day's sessions: not offered.
    r.now = [] { return QStringLiteral("2026/03/02 10:00:00"); };
    // The clock is back at 10:00, so 17:00:00 is still to come and the session end of 16:00 is the
    // one thing that can refuse it. Saving does not check the time; reading does.
    r.timeStr = QStringLiteral("17:00:00");
    r.saveArriveTime();
    EXPECT_EQ(r.prefArriveTimeFill(), QString());
    // Keys per market and US session; only the time condition remembers.
    const std::tuple<int, bool, qint64, const char*> keys[] = {
        {0, true, 1, "kHKTimeCodeArriveKey"}, {1, false, 1, "kHSTimeCodeArriveKey"},
        {2, false, 1, "kUSTimeCodeArriveKey"}, {2, false, -1, "kUSBfTimeCodeArriveKey"},
        {2, false, 2, "kUSAfTimeCodeArriveKey"}, {3, false, 1, "kSPTimeCodeArriveKey"}};
    // The grey flag matters for Hong Kong and befAfterMarketType for the US, so each time is
    // remembered apart from the others. An A-share or futures form has a single key.
    for (const auto& [market, grey, session, key] : keys) {
        r.tradeType = market;
        r.greyMarket = grey;
        r.befAfterMarketType = session;
        EXPECT_EQ(r.arriveTimePreferenceKey(), QString::fromLatin1(key));
    }
    r.orderType = 0;
    // An empty key means that nothing is remembered for this order type.
    EXPECT_EQ(r.arriveTimePreferenceKey(), QString());
}

TEST_F(CondOrderTimeRulesTest, RequestDatesAndSubmissionStops)
{
    CondOrderTimeRules r = hkRules(12, 1);
    const QList<QDate> days = tradingDays(12);
    // The starting form has a validity on the list and a trigger five hours ahead, so the stops
    // below come from the one field each step changes.
    EXPECT_EQ(r.submissionTip(), std::nullopt);
    // The validity text no longer matches a listed day (the list moved on): the submission stops
    // instead of moving the expiry to the last listed day.
    r.expDateText = QStringLiteral("02/27周五");
    EXPECT_EQ(r.getCurrentEndTime(), QString());
    EXPECT_EQ(r.submissionTip(), QStringLiteral("有效日期已经过期，请选择下一日或更长的日期！"));
    r.tradeDayList.clear();
    // An empty day list ends the same way as a text that matches no day: an empty date, not a
    // failure on the missing first or last entry.
    EXPECT_EQ(r.getCurrentEndTime(), QString());
    // A trigger moment already past.
    r = hkRules(12, 1);
    // The clock stands at 10:00:00, so this is past by a single second.
    r.timeStr = QStringLiteral("09:59:59");
    EXPECT_EQ(r.submissionTip(), QStringLiteral("到达时间过期或超出限制。"));
    r.timeStr = QStringLiteral("10:00:00");
    EXPECT_EQ(r.submissionTip(), std::nullopt) << "the current second itself has not passed";
    // A copied order without a matching trigger day takes its stored day; a modification its stored expiry.
    CondOrder stored;
    // The stored texts use dashes where the form uses slashes, which makes it visible below which
    // of the two a result came from.
    stored.set_cond1value("2026-03-09 11:00:00");
    stored.set_endtime("2026-03-13");
    r.condOrderModel = stored;
    r.timeDateText = QStringLiteral("nothing");
    r.palceOrderType = 2;
    // The day comes from the stored order but the time from the form, where it is 10:00:00 by now;
    // the stored 11:00:00 is not used. The dashes are passed on unchanged.
    EXPECT_EQ(r.getArriveTime(), QStringLiteral("2026-03-09 10:00:00"));
    r.palceOrderType = 1;
    r.expDateText = QStringLiteral("nothing");
    r.timeArriIndex = QStringLiteral("0");
    EXPECT_EQ(r.getEndTime(), QStringLiteral("2026-03-13"));
    EXPECT_EQ(r.getArriveTime(), QStringLiteral(" 10:00:00"));
    EXPECT_EQ(days.size(), 12);
}

// On a server clock 20 times as fast, a trigger moment the shown time has passed is past, though
// the tick-counted fields are still before it: Hong Kong on its own clock, the US on New York's.
TEST_F(CondOrderTimeRulesTest, ATriggerPastTheShownTimeOfAFastServerIsPast)
{
    struct Case {
        int tradeType;
        const char* zone;
    };
    // Both zones are run because the time shown has to be read on the clock of the order's market.
    // Read on another zone's clock, the 10:00:00 trigger would be hours away from the moment
    // meant.
    for (const Case c : {Case{0, "Asia/Hong_Kong"}, Case{2, "America/New_York"}}) {
        SCOPED_TRACE(c.zone);
        qvtest::FastServerClock server;
        // Shown 10:03:20 on the first trading day, the fields at 09:44:20.
        ASSERT_TRUE(server.run(QDateTime(QDate(2026, 3, 2), QTime(9, 20), QTimeZone(c.zone)), 60));
        CondOrderTimeRules r = hkRules(12, 1);
        r.tradeType = c.tradeType;
        // Without a replacement clock the rules take the server's time. Shown 10:03:20, a 10:00:00
        // trigger is past, while the tick-counted 09:44:20 would still let it through.
        r.now = {};
        r.timeStr = QStringLiteral("10:00:00");
        EXPECT_EQ(r.getArriveTime(), QStringLiteral("2026/03/02 10:00:00"));
        EXPECT_TRUE(r.arriveTimeIsExpirationTime());
        EXPECT_EQ(r.submissionTip(), QStringLiteral("到达时间过期或超出限制。"));
        // 40 seconds after the shown time, so it is accepted; the check does not simply refuse on
        // a fast clock.
        r.timeStr = QStringLiteral("10:04:00");
        EXPECT_EQ(r.submissionTip(), std::nullopt);
    }
}

TEST_F(CondOrderTimeRulesTest, ANightSessionsSmallHoursLieOnTheNextCalendarDay)
{
    // A Hong Kong contract with a night session (17:15-03:00): the default trigger time of the
    // first date is 02:59:59, the end of that date's night, on the next calendar morning. At 10:00
    // on the first date it is still to come; the evening and the day sessions are that date's.
    CondOrderTimeRules r = hkRules(12, 1);
    r.tradeType = 3;
    r.spDealDateArray = futuresDates(12, R"([["09:15","12:00","1"],["13:00","16:30","1"],["17:15","03:00","1"]])");
    // Needed after the switch to futures, since hkRules filled the fields from the stock calendar.
    r.resetDateInfoWithType(0);
    ASSERT_EQ(r.getSpArriveTime(0), QStringLiteral("02:59:59"));
    struct Case {
        const char* time;
        const char* moment;
        bool past;
    } cases[] = {{"02:59:59", "2026/03/03 02:59:59", false},
                 {"00:30:00", "2026/03/03 00:30:00", false},
                 {"17:30:00", "2026/03/02 17:30:00", false},
                 {"09:30:00", "2026/03/02 09:30:00", true}};
    // The text sent and the moment compared are two different things. For 02:59:59 the request
    // says 2026/03/02, but the moment is 2026/03/03. Compared by the sent text, that time would be
    // seven hours before the clock's 10:00 and the default would be refused as past.
    for (const Case& c : cases) {
        r.timeStr = QString::fromLatin1(c.time);
        EXPECT_EQ(r.getArriveTime(), QStringLiteral("2026/03/02 ") + QString::fromLatin1(c.time)) << "sent as the date shows";
        EXPECT_EQ(r.arriveMoment(), QString::fromLatin1(c.moment)) << c.time;
        EXPECT_EQ(r.arriveTimeIsExpirationTime(), c.past) << c.time;
    }
    r.timeStr = QStringLiteral("02:59:59");
    EXPECT_EQ(r.submissionTip(), std::nullopt) << "the default time is taken at once";
}

} // namespace condtime_test

// Calendar days may arrive as eight digits, and the menus need the long form with its weekday. The
// conversion leaves alone what it cannot read: a text already written out, eight characters with a
// letter among them, or an empty text. It can therefore be applied twice without harm.
TEST(CondOrderTimeRulesDays, CompactCalendarDaysAreWrittenOutForTheMenus)
{
    EXPECT_EQ(CondOrderTimeRules::dayTextOf(QStringLiteral("20261218")), QString::fromUtf8("2026/12/18周五"));
    EXPECT_EQ(CondOrderTimeRules::labelOf(CondOrderTimeRules::dayTextOf(QStringLiteral("20261221"))),
              QString::fromUtf8("12/21周一"));
    EXPECT_EQ(CondOrderTimeRules::dayTextOf(QString::fromUtf8("2026/12/18周五")), QString::fromUtf8("2026/12/18周五"));
    EXPECT_EQ(CondOrderTimeRules::dayTextOf(QStringLiteral("2026x218")), QStringLiteral("2026x218"));
    EXPECT_EQ(CondOrderTimeRules::dayTextOf(QString()), QString());
}

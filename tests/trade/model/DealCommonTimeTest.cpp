// Time, session and account tests on a fake server clock (its fields are Beijing wall-clock time).
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Moves the one shared server clock that the time rules under test read, so a test jumps from one
// moment to another without waiting. The fields stay in force until the next call, and an
// expectation therefore has to follow the clock it relies on. The other state the tests work with,
// such as the client config and the current user, is shared in the same way.
void setServerClock(int year, int month, int day, int hour, int minute, int second)
{
    QVTimestamper::shareTimestamper().setClockFields(year, month, day, hour, minute, second);
}

// The server clock set to a New York wall-clock time.
void setNewYorkClock(const QDate& date, const QTime& time)
{
    // The zone rules choose the offset for the given date, so callers need no summer or winter
    // case. 09:30 on 2024-07-16 becomes 21:30 in Beijing, while 09:30 on 2024-01-16 becomes 22:30.
    // The date must come from the converted value as well, because 20:00 on 16 January is already
    // 09:00 on the 17th in Beijing.
    const QDateTime beijing = QDateTime(date, time, QVTimestamper::newYorkZone()).toTimeZone(QVTimestamper::beijingZone());
    setServerClock(beijing.date().year(), beijing.date().month(), beijing.date().day(), beijing.time().hour(),
                   beijing.time().minute(), beijing.time().second());
}

TEST(DealCommonTime, FuturesNightSessionRunsPastMidnight)
{
    struct Case {
        int hour, minute, second;
        bool night;
    };
    // The session is half open: 17:15:00 belongs to it and 03:00:00 does not. A plain "begin <=
    // time < end" test would fail here because the begin is later than the end, so both sides of
    // midnight are listed.
    const Case cases[] = {
        {17, 14, 59, false}, {17, 15, 0, true}, {17, 15, 1, true}, {23, 59, 59, true}, {0, 0, 0, true},
        {1, 0, 0, true},     {2, 59, 59, true}, {3, 0, 0, false},  {9, 30, 0, false},  {12, 0, 0, false},
    };
    for (const Case& c : cases) {
        setServerClock(2024, 6, 3, c.hour, c.minute, c.second);
        EXPECT_EQ(QVDealCommon::judgeTradeTimeIsNightDeal(), c.night) << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST(DealCommonTime, ClockTextsAndZones)
{
    setServerClock(2024, 7, 1, 9, 5, 7);
    // Month, day and hour keep their leading zeros. Both US texts below come from this same
    // instant, and the date moves back with the hour.
    EXPECT_EQ(QVDealCommon::getCurrentTime(), u"2024/07/01 09:05:07");
    EXPECT_EQ(QVDealCommon::currentSysTimesToUSTime(), u"2024/06/30 21:05:07"); // summer: 12 hours behind
    EXPECT_EQ(QVDealCommon::getCurrentUSTime(), u"2024/06/30 21:05:07");
    setServerClock(2024, 1, 15, 9, 0, 0);
    EXPECT_EQ(QVDealCommon::getCurrentUSTime(), u"2024/01/14 20:00:00"); // winter: 13 hours

    // These two instants are one second apart, on either side of the spring change in New York.
    // 15:00:00 in Beijing is 07:00 UTC, when the clock there jumps from 02:00 to 03:00, so the
    // texts go from 01:59:59 straight to 03:00:00. A fixed offset would get one of them wrong.
    EXPECT_EQ(QVDealCommon::getDateFormateUTCDate(QStringLiteral("2024/03/10 15:00:00"), QStringLiteral("America/New_York")),
              u"2024/03/10 03:00:00");
    EXPECT_EQ(QVDealCommon::getDateFormateUTCDate(QStringLiteral("2024/03/10 14:59:59"), QStringLiteral("America/New_York")),
              u"2024/03/10 01:59:59");
    EXPECT_EQ(QVDealCommon::getDateFormateUTCDate(QStringLiteral("2024/07/01 08:00:00"), QStringLiteral("UTC")),
              u"2024/07/01 00:00:00");
    // The check is isNull, which is stricter than comparing with QString(), since an empty string
    // that is not null also equals QString(). An unreadable time and an unknown zone both have to
    // give a null string.
    EXPECT_TRUE(QVDealCommon::getDateFormateUTCDate(QStringLiteral("yesterday"), QStringLiteral("UTC")).isNull());
    EXPECT_TRUE(QVDealCommon::getDateFormateUTCDate(QStringLiteral("2024/07/01 08:00:00"), QStringLiteral("Nowhere/City")).isNull());
}

TEST(DealCommonTime, SameDayReadsTheServerClockInTheNamedZone)
{
    // 08:30 in Beijing on 2 July is still 1 July in New York.
    setServerClock(2024, 7, 2, 8, 30, 0);
    // The flag picks the zone in which the clock's date is taken: true for Beijing, 2 July here,
    // and false for New York, 1 July.
    EXPECT_TRUE(QVDealCommon::isSameDay(QStringLiteral("2024/07/02 00:01:00"), true));
    EXPECT_FALSE(QVDealCommon::isSameDay(QStringLiteral("2024/07/01 23:59:00"), true));
    EXPECT_TRUE(QVDealCommon::isSameDay(QStringLiteral("2024/07/01 20:00:00"), false));
    // The text is already taken as a time in the chosen zone and is not converted. Had it been
    // read as Beijing time, 08:00 on 2 July would be 20:00 on 1 July in New York and the answer
    // would be true.
    EXPECT_FALSE(QVDealCommon::isSameDay(QStringLiteral("2024/07/02 08:00:00"), false));
    // An empty or incomplete text counts as the same day, whichever zone is asked for.
    EXPECT_TRUE(QVDealCommon::isSameDay(QString(), true));
    EXPECT_TRUE(QVDealCommon::isSameDay(QStringLiteral("2024/07"), false));

    setServerClock(2024, 3, 1, 10, 0, 0);
    // Calendar days are counted from the clock's Beijing date. 2024 is a leap year, so one day
    // before 1 March is 29 February, and 31 days after it is 1 April.
    EXPECT_EQ(QVDealCommon::getCurrentDateNumberOfDays(-1), QDate(2024, 2, 29));
    EXPECT_EQ(QVDealCommon::getCurrentDateNumberOfDays(31), QDate(2024, 4, 1));
    const QDateTime start(QDate(2024, 1, 1), QTime(10, 0, 0), QVTimestamper::beijingZone());
    // The result is the second time minus the first in whole seconds, so its sign shows the order
    // of the arguments.
    EXPECT_EQ(QVDealCommon::pleaseInsertStarTime(start, start.addSecs(3)), 3);
    EXPECT_EQ(QVDealCommon::pleaseInsertStarTime(start.addSecs(3), start), -3);
}

// Builds a window that repeats every day: timeType "1" goes with bounds that hold a time of day
// only, where the absolute window further down has "0" and full dates. The notice is given in
// simplified and traditional Chinese but not in English, which the language test relies on.
QVariantMap dailyWindow(const char* begin, const char* end)
{
    return {{QStringLiteral("timeType"), QStringLiteral("1")},
            {QStringLiteral("beginDate"), QLatin1String(begin)},
            {QStringLiteral("endDate"), QLatin1String(end)},
            {QStringLiteral("tip"), QStringLiteral("系统维护中")},
            {QStringLiteral("tipTc"), QStringLiteral("系統維護中")}};
}

TEST(DealCommonTime, MaintenanceWindowsAreInclusiveAtBothEnds)
{
    const QVariantMap window = dailyWindow("09:00:00", "09:30:00");
    struct Case {
        int hour, minute, second;
        bool active;
    };
    const Case cases[] = {{8, 59, 59, false}, {9, 0, 0, true}, {9, 15, 0, true}, {9, 30, 0, true}, {9, 30, 1, false}};
    for (const Case& c : cases) {
        setServerClock(2024, 5, 6, c.hour, c.minute, c.second);
        // An inactive window answers with an empty text, so the text alone tells a caller whether
        // trading is suspended.
        EXPECT_EQ(QVDealCommon::getCurrentSuspendTips(window, 0, false), c.active ? QStringLiteral("系统维护中") : QString())
            << c.hour << ":" << c.minute << ":" << c.second;
    }
    // An absolute window.
    const QVariantMap absolute{{QStringLiteral("timeType"), QStringLiteral("0")},
                               {QStringLiteral("beginDate"), QStringLiteral("2024/05/06 22:00:00")},
                               {QStringLiteral("endDate"), QStringLiteral("2024/05/07 02:00:00")},
                               {QStringLiteral("tip"), QStringLiteral("升级")}};
    // The absolute window crosses midnight. 01:00 on the 7th is earlier in the day than the 22:00
    // begin, so it is active only when whole date-times are compared.
    setServerClock(2024, 5, 7, 1, 0, 0);
    EXPECT_EQ(QVDealCommon::getCurrentSuspendTips(absolute, 1, false), u"升级");
    setServerClock(2024, 5, 7, 2, 0, 1);
    EXPECT_EQ(QVDealCommon::getCurrentSuspendTips(absolute, 1, false), QString());
    // No window, or bounds that cannot be read: nothing is suspended.
    EXPECT_EQ(QVDealCommon::getCurrentSuspendTips({}, 0, false), QString());
    // The clock goes back inside 09:00 to 09:30, so the empty answers below come from the
    // unreadable bounds and not from the hour.
    setServerClock(2024, 5, 6, 9, 15, 0);
    EXPECT_EQ(QVDealCommon::getCurrentSuspendTips(dailyWindow("", "09:30:00"), 0, false), QString());
    EXPECT_EQ(QVDealCommon::getCurrentSuspendTips(dailyWindow("soon", "later"), 0, false), QString());
}

// It has to be global because qInstallMessageHandler takes a plain function pointer, and a lambda
// with captures cannot be turned into one.
QStringList g_warnings;

// While this handler is installed it replaces the previous one: warnings are kept for counting and
// messages of other levels are dropped.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

// The rules ask at every tick of the trade timer: a window they cannot read is reported once, and
// again only when another unreadable window comes.
TEST(DealCommonTime, AnUnreadableWindowIsReportedOnce)
{
    setServerClock(2024, 5, 6, 9, 15, 0);
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    // The map has neither timeType nor beginDate and endDate, the keys the other windows use, so
    // no bounds can be read from it.
    const QVariantMap unreadable{{QStringLiteral("startTime"), QStringLiteral("2026-01-01 00:00:00")},
                                 {QStringLiteral("endTime"), QStringLiteral("2026-01-01 06:00:00")}};
    for (int tick = 0; tick < 5; ++tick)
        EXPECT_EQ(QVDealCommon::getCurrentSuspendTips(unreadable, 0, false), QString());
    // The count is saved before the second unreadable window adds its own warning. The expected
    // totals are 1 after five ticks with the first window and 2 after two more calls with the
    // other.
    const qsizetype afterOneWindow = g_warnings.size();
    EXPECT_EQ(QVDealCommon::getCurrentSuspendTips(dailyWindow("noon", "09:30:00"), 0, false), QString());
    EXPECT_EQ(QVDealCommon::getCurrentSuspendTips(dailyWindow("noon", "09:30:00"), 0, false), QString());
    // The earlier handler is put back before the counts are checked, so messages from later tests
    // do not end up in the list.
    qInstallMessageHandler(previous);
    EXPECT_EQ(afterOneWindow, 1) << g_warnings.join(u'\n').toStdString();
    EXPECT_EQ(g_warnings.size(), 2) << g_warnings.join(u'\n').toStdString();
}

TEST(DealCommonTime, NoticeFollowsTheInterfaceLanguage)
{
    setServerClock(2024, 5, 6, 9, 15, 0);
    const QVariantMap window = dailyWindow("09:00:00", "09:30:00");
    // Type 1 selects the "tipTc" text. The window and the clock stay the same through the test, so
    // only the language changes the answer.
    QVClientConfig::shareClientConfig().setLocalizedType(1);
    EXPECT_EQ(QVDealCommon::getCurrentSuspendTips(window, 0, false), u"系統維護中");
    // English without "tipUs": empty although the window is active.
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    EXPECT_EQ(QVDealCommon::getCurrentSuspendTips(window, 0, false), QString());
}

TEST(DealCommonTime, FuturesWindowsReadUSEasternTimeAcrossDaylightSaving)
{
    // A daily futures window from 03:00 to 04:00 New York time, on the days the clocks change.
    const QVariantMap window = dailyWindow("03:00:00", "04:00:00");
    struct Case {
        QDate date;
        QTime newYork;
        bool active;
    };
    // On 10 March the second after 01:59:59 is 03:00:00, so the window opens right at the jump,
    // which is 15:00 in Beijing. On 3 November the clocks have already gone back and the same
    // 03:00 is 16:00 in Beijing. The bounds hold on both days only if they are compared in New
    // York time.
    const Case cases[] = {
        {QDate(2024, 3, 10), QTime(1, 59, 59), false}, {QDate(2024, 3, 10), QTime(3, 0, 0), true},
        {QDate(2024, 3, 10), QTime(4, 0, 0), true},    {QDate(2024, 3, 10), QTime(4, 0, 1), false},
        {QDate(2024, 11, 3), QTime(2, 59, 59), false}, {QDate(2024, 11, 3), QTime(3, 0, 0), true},
        {QDate(2024, 11, 3), QTime(4, 0, 0), true},    {QDate(2024, 11, 3), QTime(4, 0, 1), false},
    };
    for (const Case& c : cases) {
        setNewYorkClock(c.date, c.newYork);
        EXPECT_EQ(!QVDealCommon::getCurrentSuspendTips(window, 3, false).isEmpty(), c.active)
            << c.date.toString(Qt::ISODate).toStdString() << " " << c.newYork.toString().toStdString();
        // The login window of the same bounds is read in server time, where it is not active.
        EXPECT_TRUE(QVDealCommon::getCurrentSuspendTips(window, 3, true).isEmpty());
    }
}

TEST(DealCommonTime, MaintenanceNoticeChecksTheLoginWindowFirst)
{
    UserModel& user = UserModel::currentUser();
    setServerClock(2024, 5, 6, 9, 15, 0);
    QVariantMap login = dailyWindow("09:00:00", "09:30:00");
    login[QStringLiteral("tip")] = QStringLiteral("登录维护");
    QVariantMap stock = dailyWindow("09:10:00", "09:20:00");
    stock[QStringLiteral("tip")] = QStringLiteral("股票维护");
    // Futures bounds are read in New York time, where 09:15 in Beijing is 21:15 of the day before.
    // Covering the whole day keeps this window active in either zone.
    QVariantMap futures = dailyWindow("00:00:00", "23:59:59");
    futures[QStringLiteral("tip")] = QStringLiteral("期货维护");
    user.setStockTradeSuspendDict(stock);
    user.setFutureTradeSuspendDict(futures);
    EXPECT_EQ(QVDealCommon::jumdgeCurrentSysMaintenanceTimeWithTradeType(0), u"股票维护");
    EXPECT_EQ(QVDealCommon::jumdgeCurrentSysMaintenanceTimeWithTradeType(2), u"股票维护");
    EXPECT_EQ(QVDealCommon::jumdgeCurrentSysMaintenanceTimeWithTradeType(3), u"期货维护");
    // Trade type 7 has no window of its own, so nothing is reported until a login window is set.
    EXPECT_EQ(QVDealCommon::jumdgeCurrentSysMaintenanceTimeWithTradeType(7), QString());
    // The login window is added last. Its notice then replaces the stock and futures notices,
    // although their windows are still active, and also reaches type 7.
    user.setTradeLoginSuspendDict(login);
    for (int tradeType : {0, 1, 2, 3, 7})
        EXPECT_EQ(QVDealCommon::jumdgeCurrentSysMaintenanceTimeWithTradeType(tradeType), u"登录维护") << tradeType;
}

TEST(DealCommonTime, ConfiguredFuturesSuspension)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.setValueForKey(QStringLiteral(R"({"startTime":"12:00","endTime":"13:00"})"), QStringLiteral("futureTradeSuspend"));
    ASSERT_TRUE(config.futureTradeSuspendDict().has_value());
    // The clock is set to second 30 of each minute. 12:00:30 is not suspended although it lies
    // after 12:00:00, so the comparison works on whole minutes and leaves out both the first and
    // the last one.
    const std::pair<QTime, bool> cases[] = {
        {QTime(12, 0), false}, {QTime(12, 1), true}, {QTime(12, 59), true}, {QTime(13, 0), false}, {QTime(8, 0), false}};
    for (const auto& [time, suspended] : cases) {
        setServerClock(2024, 5, 6, time.hour(), time.minute(), 30);
        EXPECT_EQ(QVDealCommon::jumdgeCurrentFutureTradeSuspendTime(), suspended) << time.toString().toStdString();
    }
    // 12:30 would fall inside the former window, so the false answer shows that an unreadable
    // start turns the suspension off.
    config.setValueForKey(QStringLiteral(R"({"startTime":"noon","endTime":"13:00"})"), QStringLiteral("futureTradeSuspend"));
    setServerClock(2024, 5, 6, 12, 30, 0);
    EXPECT_FALSE(QVDealCommon::jumdgeCurrentFutureTradeSuspendTime());
}

TEST(DealCommonTime, USSessionByTheClock)
{
    // Each boundary second belongs to the session it opens: 0 from 04:00, 1 from 09:30, 2 from
    // 16:00 and 3 from 20:00, which runs over midnight until 04:00.
    const std::pair<QTime, int> cases[] = {
        {QTime(3, 59, 59), 3}, {QTime(4, 0, 0), 0},   {QTime(9, 29, 59), 0}, {QTime(9, 30, 0), 1},
        {QTime(15, 59, 59), 1}, {QTime(16, 0, 0), 2}, {QTime(19, 59, 59), 2}, {QTime(20, 0, 0), 3},
        {QTime(0, 0, 0), 3},
    };
    // One winter day and one summer day, so the same New York times are reached from Beijing
    // clocks an hour apart.
    for (const QDate& day : {QDate(2024, 1, 16), QDate(2024, 7, 16)}) {
        for (const auto& [time, session] : cases) {
            setNewYorkClock(day, time);
            EXPECT_EQ(QVDealCommon::judgeCurrentTimeAfBfMarketType(), session) << time.toString().toStdString();
        }
    }
}

TEST(DealCommonTime, AccountDataNeedsTheNewDeviceCheckAndALogin)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("880001"); });
    UserModel& user = UserModel::currentUser();
    // The login is set before the first question, so the refusal below can come only from the
    // pending device check.
    user.setHasLoginStockAccount(true);
    // A fresh account: the new-device check is pending.
    EXPECT_FALSE(QVDealCommon::currentDealStateAllowShowData(0));
    QVPreferenceManager::setPreferenceValue(false, QStringLiteral("SSHNewDevicesLoginKey"));
    EXPECT_TRUE(QVDealCommon::currentDealStateAllowShowData(0));
    // Trade type 3 looks at a login flag of its own, and the stock login does not open it.
    EXPECT_FALSE(QVDealCommon::currentDealStateAllowShowData(3));
    user.setHasLoginStockSpAccount(true);
    EXPECT_TRUE(QVDealCommon::currentDealStateAllowShowData(3));
    user.setHasLoginStockAccount(false);
    user.setHasLoginStockSpAccount(false);
    EXPECT_FALSE(QVDealCommon::currentDealStateAllowShowData(1));
    // With both login flags off, this setting alone lets the data be shown.
    user.setAvoidSecretLogin(true);
    EXPECT_TRUE(QVDealCommon::currentDealStateAllowShowData(1));
}

TEST(DealCommonTime, OvernightTradingNeedsTheListTheSwitchAndThePermission)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QVStockItem listed = QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("n"), QStringLiteral("20000"));
    const QVStockItem other = QVStockItem::itemWithCode(QStringLiteral("MSFT"), QStringLiteral("n"), QStringLiteral("20000"));
    // Being a key of the list is what counts here, since the model stored under it is left at its
    // defaults.
    config.setUsNightStockDict({{QStringLiteral("AAPL"), std::make_shared<const QVStockModel>()}});
    config.setOvernightTradeSwitch(1);
    UserModel::currentUser().marketPermission().usNightPermission = true;
    EXPECT_TRUE(QVDealCommon::supportOverNightDeal(&listed));
    EXPECT_FALSE(QVDealCommon::supportOverNightDeal(&other));
    EXPECT_FALSE(QVDealCommon::supportOverNightDeal(nullptr));
    // The 24-hour display also needs this market type to be -3; with 1 it is refused even for a
    // listed stock.
    config.setBefAfterMarketType(-3);
    EXPECT_TRUE(QVDealCommon::supportShow24H(&listed));
    EXPECT_FALSE(QVDealCommon::supportShow24H(&other));
    config.setBefAfterMarketType(1);
    EXPECT_FALSE(QVDealCommon::supportShow24H(&listed));
    // The market type returns to -3 first, so that only the switch can explain the two refusals
    // that follow.
    config.setBefAfterMarketType(-3);
    config.setOvernightTradeSwitch(0);
    EXPECT_FALSE(QVDealCommon::supportShow24H(&listed));
    EXPECT_FALSE(QVDealCommon::supportOverNightDeal(&listed));
}

TEST(DealCommonTime, OptionExpiryReminder)
{
    setServerClock(2025, 1, 10, 10, 0, 0);
    QVClientConfig::shareClientConfig().setValueForKey(QStringLiteral("7"), QStringLiteral("OptionExpiryReminderDays"));
    ASSERT_EQ(QVClientConfig::shareClientConfig().OptionExpiryReminderDays(), u"7");
    EXPECT_EQ(QVDealCommon::optionExpireReminderDateExchange(QStringLiteral("250117")), u"2025-01-17");
    // The text is read as year, month and day with two digits each, and month 13 makes it no date
    // at all.
    EXPECT_EQ(QVDealCommon::optionExpireReminderDateExchange(QStringLiteral("251345")), QString());
    // Days are counted from the clock's date, 10 January, and are negative for a past date. Text
    // that is no date gives -1.
    EXPECT_EQ(QVDealCommon::daysBetweenTwoDates(QStringLiteral("2025-01-17")), 7);
    EXPECT_EQ(QVDealCommon::daysBetweenTwoDates(QStringLiteral("2025-01-08")), -2);
    EXPECT_EQ(QVDealCommon::daysBetweenTwoDates(QStringLiteral("soon")), -1);
    // The limit itself is left out: with 7 days configured, an expiry 6 days ahead is reminded of
    // and one exactly 7 days ahead is not. A name without a date part gives no reminder.
    EXPECT_TRUE(QVDealCommon::currentOptionExpireReminder(QStringLiteral("AAPL 250116 200.0 Call")));
    EXPECT_FALSE(QVDealCommon::currentOptionExpireReminder(QStringLiteral("AAPL 250117 200.0 Call")));
    EXPECT_FALSE(QVDealCommon::currentOptionExpireReminder(QStringLiteral("AAPL")));
}

} // namespace

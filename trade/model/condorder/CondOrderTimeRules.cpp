/*
 * Turns trading calendars and session tables into the date menus, default trigger times and
 * request dates of a condition order. Stock days come in through loadCalendar and futures days
 * through spCondOrderDealDateList; both are brought into one list of days, from which up to eight
 * offsets are offered. A choice is kept twice, as a position in those offsets and as the label
 * text, and the request values find the day again by that text. The label format and the
 * grey-market suffix must therefore stay the same between the menus and the lookups. A remembered
 * trigger time is used only after it passes the session check for the chosen day.
 */
#include "trade/model/condorder/CondOrderTimeRules.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QDate>

namespace {

// Positions (1-based) of the offset list.
constexpr int kOffsets[] = {1, 2, 3, 4, 5, 10, 20, 60};

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Makes clock texts comparable as numbers: "09:30" becomes 930 and "09:30:00" becomes 93000. Both
// sides of a comparison need the same number of fields. The text is taken by value because the
// colons are removed from it.
int clockDigits(QString text)
{
    text.remove(u':');
    return qv::textIntValue(text);
}

} // namespace

// ---- Calendars ----

QVariantList CondOrderTimeRules::calendarDays(int tradeType, bool greyMarket)
{
    const QVTimestamper& clock = QVTimestamper::shareTimestamper();
    QVariantMap calendar;
    switch (tradeType) {
    case 0: calendar = greyMarket ? clock.hkPreIpoTradeDayList() : clock.hkTradeDayList(); break;
    case 1: calendar = clock.hsTradeDayList(); break;
    case 2: calendar = clock.usTradeDayList(); break;
    default: return {};
    }
    // A calendar without this key gives an empty list, which the callers treat as "no days known".
    QVariantList days = calendar.value(QVTimestamper::kAft60Key).toList();
    for (QVariant& day : days) {
        QVariantMap entry = day.toMap();
        entry.insert(QVTimestamper::kTradeDayKey, dayTextOf(entry.value(QVTimestamper::kTradeDayKey).toString()));
        // toMap() returned a copy, so the changed entry has to be written back into the list.
        day = entry;
    }
    return days;
}

// Turns "20240102" into "2024/01/02周二". Text of another length, or eight characters that are no
// date, comes back unchanged. The weekday stays in Chinese here because tradeDateLocal later uses
// it as the key for the translation.
QString CondOrderTimeRules::dayTextOf(const QString& text)
{
    static const char* weekdays[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    if (text.size() != 8)
        return text;
    const QDate day = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        return text;
    return day.toString(QStringLiteral("yyyy/MM/dd")) + QString::fromUtf8(weekdays[day.dayOfWeek() - 1]);
}

void CondOrderTimeRules::loadCalendar()
{
    // The market and grey-market fields must be set before this call, since they choose the
    // calendar.
    tradeDayList = calendarDays(tradeType, hkGrey());
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    // A missing session table becomes an empty object; every lookup in it then yields no time, and
    // the stock session check fails.
    limitTimeDict = config.condOrderLimitTimeDict().value_or(QJsonObject());
    befAfterMarketType = config.befAfterMarketType();
}

QString CondOrderTimeRules::currentNow() const
{
    if (now)
        return now();
    return tradeType == 2 ? QVDealCommon::currentSysTimesToUSTime() : QVDealCommon::getCurrentTime();
}

QString CondOrderTimeRules::tradeDateLocal(const QString& dayText)
{
    if (dayText.size() <= 10)
        return dayText;
    // The first ten characters are the date and stay as they are; only the weekday behind them is
    // translated.
    return dayText.left(10) + QVLocalizedString(dayText.mid(10));
}

QList<CondOrderTimeRules::Day> CondOrderTimeRules::getCurrent60TradeDay() const
{
    QList<Day> days;
    if (isFutures()) {
        // Futures days are marked as full days because their hours come from their own sessions,
        // not from the half-day tables.
        for (const QVSpDealDateModel& d : spDealDateArray)
            days << Day{tradeDateLocal(d.date), true, d.usableSessions()};
        return days;
    }
    if (tradeType < 0 || tradeType > 2)
        return days;
    for (const QVariant& v : tradeDayList) {
        const QVariantMap entry = v.toMap();
        // Anything but "1" counts as a half day, a missing flag included.
        days << Day{tradeDateLocal(entry.value(QVTimestamper::kTradeDayKey).toString()),
                    entry.value(QVTimestamper::kTradeAllDayKey).toString() == u"1",
                    {}};
    }
    return days;
}

QList<CondOrderTimeRules::Day> CondOrderTimeRules::getCurrentStockTradeDayList() const
{
    const QList<Day> all = getCurrent60TradeDay();
    QList<Day> out;
    // Positions count from 1, hence n - 1. A calendar of 12 days gives days 1 to 5 and day 10, so
    // six entries. From index 5 on, an entry's index is no longer its distance in days: index 5 is
    // the 10th day, 6 the 20th and 7 the 60th.
    for (int n : kOffsets)
        if (all.size() >= n)
            out << all.at(n - 1);
    return out;
}

QString CondOrderTimeRules::labelOf(const QString& dayText)
{
    // Drops the year and its slash: "2024/01/02周二" becomes "01/02周二". This short form is what the
    // menus show and what the lookups compare.
    return dayText.size() < 6 ? QString() : dayText.mid(5);
}

QString CondOrderTimeRules::todayText() const
{
    return CommonTools::getCurrentWeekDayNode(currentNow());
}

QString CondOrderTimeRules::getSpDateTime(int k) const
{
    if (k < 0 || k >= spDealDateArray.size())
        return todayText();
    const QVSpDealDateModel& d = spDealDateArray.at(k);
    return labelOf(d.usableSessions().isEmpty() ? todayText() : tradeDateLocal(d.date));
}

// The index must lie within the offsets. A futures day without usable sessions is labelled with
// today instead of its own date.
QString CondOrderTimeRules::entryLabel(const QList<Day>& offsets, int index) const
{
    const Day& day = offsets.at(index);
    if (isFutures() && day.sessions.isEmpty())
        return labelOf(todayText());
    return labelOf(day.text);
}

// ---- Menus ----

QList<CondOrderTimeRules::MenuItem> CondOrderTimeRules::expDateMenu() const
{
    const QList<Day> offsets = getCurrentStockTradeDayList();
    // Belongs to indexes 5, 6 and 7 of the offsets. A longer offset list needs more entries here,
    // or the lookup by i - 5 reads past the end.
    static const char* const counts[] = {"10", "20", "60"};
    const int trigger = qv::textIntValue(timeArriIndex);
    QList<MenuItem> items;
    for (int i = 0; i < offsets.size(); ++i) {
        MenuItem item{entryLabel(offsets, i), i, true};
        if (i >= 5)
            item.title += QStringLiteral("(%1%2)").arg(QLatin1String(counts[i - 5]), QVLocalizedString("日"));
        // A time-condition order cannot expire before its trigger day: with trigger index 3,
        // entries 0 to 2 are disabled and 3 stays open.
        if (orderType == 1 && i < trigger)
            item.enabled = false;
        items << item;
    }
    return items;
}

QList<CondOrderTimeRules::MenuItem> CondOrderTimeRules::timeArriMenu() const
{
    const QList<Day> offsets = getCurrentStockTradeDayList();
    QList<MenuItem> items;
    // With fewer than five offsets the menu is empty, not shortened.
    if (offsets.size() < 5)
        return items;
    for (int i = 0; i < 5; ++i) {
        MenuItem item{isFutures() ? getSpDateTime(i) : labelOf(offsets.at(i).text), i, true};
        // Only the first day can be a grey-market day. triggerDayIndex later recognises the choice
        // by this suffix.
        if (i == 0 && hkGrey())
            item.title += QVLocalizedString("(暗盘)");
        items << item;
    }
    return items;
}

QString CondOrderTimeRules::chooseTriggerDate(const MenuItem& item)
{
    // The index and text are stored first because the check of the remembered time below reads the
    // chosen day from them. The return value is the time the picker should show.
    timeArriIndex = QString::number(item.tag);
    timeDateText = item.title;
    QString remembered = item.title;
    // Keeps "01/02周二" out of "01/02周二(暗盘)", so that the text can also serve as a validity label,
    // which carries no suffix.
    if (item.tag == 0 && (greyMarket || supportAfBf) && remembered.size() >= 8)
        remembered = remembered.left(7);
    // A trigger day behind the validity pulls the validity text along. The validity index stays as
    // it was, and getEndTime makes the same comparison to send the trigger date.
    if (orderType == 1 && item.tag > qv::textIntValue(expDateIndex))
        expDateText = remembered;
    const QString stored = prefArriveTimeFill();
    if (!stored.isEmpty())
        return stored;
    return screenPickerTime(item.tag).value_or(timeStr);
}

void CondOrderTimeRules::chooseValidity(const MenuItem& item)
{
    expDateIndex = QString::number(item.tag);
    // Cuts the day count, as in "(10日)", because getCurrentEndTime compares the text with the bare
    // day label.
    const qsizetype cut = item.title.indexOf(u'(');
    expDateText = cut < 0 ? item.title : item.title.left(cut);
}

// Type 1 resets the trigger date, type 2 the validity, and type 0 both.
void CondOrderTimeRules::resetDateInfoWithType(int type)
{
    QString validity;
    bool found = false;
    if (isFutures()) {
        if (!spDealDateArray.isEmpty() && spDealDateArray.first().date.size() >= 6) {
            validity = getSpDateTime(0);
            found = true;
        }
    } else {
        const QList<Day> offsets = getCurrentStockTradeDayList();
        if (!offsets.isEmpty()) {
            // Order type 6 starts with the longest validity on offer, the others with the first
            // day.
            validity = labelOf((orderType == 6 ? offsets.last() : offsets.first()).text);
            found = true;
        } else {
            validity = todayText();
        }
    }
    QString trigger = validity;
    if (found && hkGrey())
        trigger += QVLocalizedString("(暗盘)");
    // The trigger-date field shows the first day again: that is the chosen item from now on.
    if (type == 0 || type == 1) {
        timeDateText = trigger;
        timeArriIndex = QStringLiteral("0");
    }
    if (type == 0 || type == 2)
        expDateText = validity;
}

std::optional<QString> CondOrderTimeRules::spCondOrderDealDateList(const QList<QVSpDealDateModel>& dates)
{
    spDealDateArray = dates;
    if (palceOrderType == 0) {
        // The dates are reset before the time is worked out, because a remembered time is checked
        // against the trigger day on screen. No return value means that no new trigger time is
        // offered.
        resetDateInfoWithType(0);
        return setArriveTime();
    }
    if (palceOrderType == 2)
        resetDateInfoWithType(1);
    return std::nullopt;
}

// ---- Sessions and trigger times ----

QString CondOrderTimeRules::sessionKey(bool halfDay, bool grey) const
{
    // Builds the key into the session table, for example "US_PRE_POST_HALF". Grey-market hours
    // take precedence over the market's own.
    const QString half = halfDay ? QStringLiteral("_HALF") : QString();
    if (grey)
        return QStringLiteral("GRAY") + half;
    // This market has one key for all days, so the half-day flag has no effect on it.
    if (tradeType == 1)
        return QStringLiteral("A");
    if (tradeType == 2) {
        if (CommonTools::isUSOptionTypeStockType(int(stockItem.marketType()), int(stockItem.stockType()))) {
            const QString dataType = stockItem.dataType();
            return (dataType.isEmpty() ? QStringLiteral("US") : dataType) + half;
        }
        return (supportAfBf ? QStringLiteral("US_PRE_POST") : QStringLiteral("US")) + half;
    }
    return QStringLiteral("HK") + half;
}

// No value means that the table lacks the entry or the time is not a string; callers must not take
// it for midnight.
std::optional<QString> CondOrderTimeRules::getStockDealTimeWithIsHalfDay(bool halfDay, bool wantStart, bool grey) const
{
    const QJsonValue entry = limitTimeDict.value(sessionKey(halfDay, grey));
    if (!entry.isObject())
        return std::nullopt;
    const QJsonValue v = entry.toObject().value(wantStart ? QLatin1String("startTime") : QLatin1String("endTime"));
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

// Gives the last second before the final session ends: "16:30" becomes 16:29:59, "16:00" becomes
// 15:59:59 and "00:00" becomes 23:59:59. The session check excludes the end minute, so the end
// itself would be refused. Without a usable session the result is 23:59:59.
QString CondOrderTimeRules::spArriveTimeOf(const QVSpDealDateModel* date)
{
    const QString fallback = QStringLiteral("23:59:59");
    if (!date)
        return fallback;
    const QList<QStringList> sessions = date->usableSessions();
    if (sessions.isEmpty())
        return fallback;
    const QString end = sessions.last().at(1);
    if (end.size() < 5)
        return fallback;
    const QString hourText = end.left(2), minuteText = end.mid(3, 2);
    const int hour = qv::textIntValue(hourText), minute = qv::textIntValue(minuteText);
    QString h;
    if (hourText == u"00")
        h = QStringLiteral("23");
    else if (minuteText == u"00")
        h = twoDigits(hour - 1);
    else
        h = twoDigits(hour);
    const QString m = minuteText == u"00" ? QStringLiteral("59") : twoDigits(minute - 1);
    return h + u':' + m + QStringLiteral(":59");
}

QString CondOrderTimeRules::getSpArriveTime(int index) const
{
    // An index outside the list is passed on as null and gives the fallback time.
    return spArriveTimeOf(index >= 0 && index < spDealDateArray.size() ? &spDealDateArray.at(index) : nullptr);
}

std::optional<QString> CondOrderTimeRules::setArriveTime() const
{
    std::optional<QString> time;
    if (isFutures()) {
        time = getSpArriveTime(0);
    } else {
        const QList<Day> offsets = getCurrentStockTradeDayList();
        // An empty calendar counts as a full day.
        const bool half = !offsets.isEmpty() && !offsets.first().fullDay;
        time = getStockDealTimeWithIsHalfDay(half, false, hkGrey());
    }
    // Only this placing mode prefers the remembered time to the session end.
    if (palceOrderType == 0) {
        const QString stored = prefArriveTimeFill();
        if (!stored.isEmpty())
            return stored;
    }
    return time;
}

std::optional<QString> CondOrderTimeRules::screenPickerTime(int index) const
{
    if (isFutures())
        return getSpArriveTime(index);
    const QList<Day> offsets = getCurrentStockTradeDayList();
    const bool half = index >= 0 && index < offsets.size() && !offsets.at(index).fullDay;
    const bool grey = index == 0 && hkGrey() && supportAfBf;
    return getStockDealTimeWithIsHalfDay(half, false, grey);
}

QString CondOrderTimeRules::arriveTimePreferenceKey() const
{
    // Trigger times are remembered for order type 1 alone; the empty key makes saving do nothing
    // and reading return nothing.
    if (orderType != 1)
        return QString();
    switch (tradeType) {
    case 0: return greyMarket ? QStringLiteral("kHKTimeCodeArriveKey") : QStringLiteral("kGreyTimeCodeArriveKey");
    case 1: return QStringLiteral("kHSTimeCodeArriveKey");
    case 2:
        // Each setting of befAfterMarketType has its own key, so a time kept for one does not
        // replace that of another.
        if (befAfterMarketType == 1)
            return QStringLiteral("kUSTimeCodeArriveKey");
        return befAfterMarketType == -1 ? QStringLiteral("kUSBfTimeCodeArriveKey") : QStringLiteral("kUSAfTimeCodeArriveKey");
    case 3: return QStringLiteral("kSPTimeCodeArriveKey");
    default: return QString();
    }
}

void CondOrderTimeRules::saveArriveTime() const
{
    const QString key = arriveTimePreferenceKey();
    if (!key.isEmpty())
        QVPreferenceManager::setPreferenceValue(timeStr, key);
}

QString CondOrderTimeRules::storedArriveTime() const
{
    const QString key = arriveTimePreferenceKey();
    return key.isEmpty() ? QString() : QVPreferenceManager::getPreferenceValueByKey(key).toString();
}

QString CondOrderTimeRules::prefArriveTimeFill() const
{
    const QString stored = storedArriveTime();
    // The check must run without its warning: with the warning on it calls this method for the
    // reset time, and the two would call each other without end.
    if (stored.isEmpty() || !datePickerTimeStrJudge(stored, false).ok)
        return QString();
    // The remembered time is placed on the chosen trigger day and dropped if that moment has
    // already passed.
    const QString moment = getArriveTime().left(10) + u' ' + stored;
    if (CommonTools::compareDateWithDate(currentNow(), moment) == 1)
        return QString();
    return stored;
}

// Stock sessions include both ends and compare all fields. Futures compare hours and minutes only
// and exclude the end: for 09:15-12:00, 11:59:59 passes as 1159 and 12:00:00 is refused.
bool CondOrderTimeRules::comperDealTime(const QString& start, const QString& end, const QString& t, bool futures)
{
    const int s = clockDigits(start), e = clockDigits(end);
    if (!futures)
        return s <= clockDigits(t) && clockDigits(t) <= e;
    QString digits = t;
    digits.remove(u':');
    // The four digits are cut before the conversion, while the leading zero is still there:
    // "02:59:59" gives "0259" and so 259.
    const int time = qv::textIntValue(digits.left(4));
    // A night session that runs past midnight (17:15-03:00) holds the evening and the small hours.
    if (e < s)
        return s <= time || time < e;
    return s <= time && time < e;
}

// Finds the chosen trigger day by its text and returns its place in the offsets, or nothing if no
// offered day matches. The cut text and the grey flag are set in either case.
std::optional<int> CondOrderTimeRules::triggerDayIndex(QString* cutText, bool* grey) const
{
    QString text = timeDateText;
    *grey = false;
    if (text.contains(QVLocalizedString("(暗盘)")) && text.size() >= 8) {
        text = text.left(7);
        *grey = true;
    }
    *cutText = text;
    const QList<Day> offsets = getCurrentStockTradeDayList();
    for (int i = 0; i < offsets.size(); ++i) {
        if (isFutures() ? offsets.at(i).text.endsWith(text) : labelOf(offsets.at(i).text) == text)
            return i;
    }
    return std::nullopt;
}

CondOrderTimeRules::TimeCheck CondOrderTimeRules::datePickerTimeStrJudge(const QString& time, bool needPopWaring) const
{
    TimeCheck check;
    // A time shorter than "HH:mm:ss", or a day not found below, fails without a warning, so a
    // caller can see ok and warned both false.
    if (time.size() < 8)
        return check;
    QString text;
    bool grey = false;
    const auto index = triggerDayIndex(&text, &grey);
    if (!index)
        return check;
    const Day day = getCurrentStockTradeDayList().at(*index);
    QString resetTo;
    if (!isFutures()) {
        const auto start = getStockDealTimeWithIsHalfDay(!day.fullDay, true, grey);
        const auto end = getStockDealTimeWithIsHalfDay(!day.fullDay, false, grey);
        // Missing session times count as a failed check, not as an open day.
        check.ok = start && end && comperDealTime(*start, *end, time, false);
        resetTo = end.value_or(QString());
    } else {
        for (const QStringList& s : day.sessions) {
            // An end at midnight becomes 2400, so the session is compared as a plain range;
            // 00:00-00:00 would otherwise contain no time at all.
            const QString end = s.at(1) == u"00:00" ? QStringLiteral("24:00") : s.at(1);
            if (comperDealTime(s.at(0), end, time, true)) {
                check.ok = true;
                break;
            }
        }
        // The day is wrapped in a model again so that the reset time follows the same end rule as
        // the default time.
        QVSpDealDateModel model{day.text, day.sessions};
        resetTo = spArriveTimeOf(&model);
    }
    if (!check.ok && needPopWaring) {
        check.warned = true;
        check.tip = QVLocalizedString("触发时间需在交易时间段");
        // A remembered time that is still valid is preferred to the end of the session.
        const QString stored = prefArriveTimeFill();
        check.resetTime = stored.isEmpty() ? resetTo : stored;
    }
    return check;
}

// ---- Request values ----

QString CondOrderTimeRules::screenToDate() const
{
    QString text = timeDateText;
    if (text.endsWith(QVLocalizedString("(暗盘)")) && text.size() >= 8)
        text = text.left(7);
    // Requires a weekday behind the ten-character date. The result is empty when the text matches
    // none of the offered days.
    for (const Day& day : getCurrentStockTradeDayList())
        if (day.text.size() >= 11 && labelOf(day.text) == text)
            return day.text.left(10);
    return QString();
}

QString CondOrderTimeRules::storedTriggerDate() const
{
    // The trigger date of an existing order serves as a fallback in the other placing modes only.
    if (palceOrderType == 1 || !condOrderModel)
        return QString();
    const QString value = QString::fromStdString(condOrderModel->cond1value());
    return value.size() >= 11 ? value.left(10) : QString();
}

QString CondOrderTimeRules::getArriveTime() const
{
    QString date = screenToDate();
    if (date.isEmpty())
        date = storedTriggerDate();
    // Without a day list the result is the bare date, or empty, with no time behind it. Callers
    // that need a full moment check the length.
    if (getCurrentStockTradeDayList().isEmpty())
        return date;
    return date + u' ' + timeStr;
}

// Searches the whole calendar, not just the eight offsets, so a chosen day is still found after
// its position has moved.
QString CondOrderTimeRules::getCurrentEndTime() const
{
    // Only a listed day counts: a validity text that no longer matches one (the list moved on
    // since it was chosen) gives no date, and the submission asks for a new choice instead of
    // moving the expiry to another day.
    for (const Day& day : getCurrent60TradeDay())
        if (labelOf(day.text) == expDateText)
            return day.text.left(10);
    return QString();
}

QString CondOrderTimeRules::getEndTime() const
{
    QString date = getCurrentEndTime();
    // In this placing mode the order's own end date stands in when the validity text matches no
    // listed day.
    if (date.isEmpty() && palceOrderType == 1 && condOrderModel)
        date = QString::fromStdString(condOrderModel->endtime());
    // The order must not end before it can trigger: with trigger index 3 and validity index 1, the
    // trigger date is sent as the end date.
    if (orderType == 1 && qv::textIntValue(timeArriIndex) > qv::textIntValue(expDateIndex)) {
        QString trigger = screenToDate();
        if (trigger.isEmpty())
            trigger = storedTriggerDate();
        date = trigger;
    }
    return date;
}

// Gives the calendar moment of the trigger. In a futures session of 17:15-03:00 listed under
// 2024/01/02, 02:30:00 falls on 2024/01/03, while 18:00:00 stays on the listed date.
QString CondOrderTimeRules::arriveMoment() const
{
    const QString arrive = getArriveTime();
    // A full "yyyy/MM/dd HH:mm:ss" has 19 characters; anything shorter lacks a part and is
    // returned as it is.
    if (!isFutures() || arrive.size() < 19)
        return arrive;
    QString text;
    bool grey = false;
    const auto index = triggerDayIndex(&text, &grey);
    if (!index)
        return arrive;
    // Only hours and minutes are taken, to match the form of the session times.
    const int time = clockDigits(timeStr.left(5));
    // The list is held here: a range-for over a member of the returned temporary would walk a
    // list already freed (the temporary ends before the loop's first step).
    const QList<Day> days = getCurrentStockTradeDayList();
    for (const QStringList& session : days.at(*index).sessions) {
        if (session.size() < 2)
            continue;
        const int start = clockDigits(session.at(0)), end = clockDigits(session.at(1));
        // An end below the start marks a session past midnight; only a time before that end
        // belongs to the next calendar day.
        if (end < start && time < end) {
            // The date can come from a stored order, so its own separator is kept for both reading
            // and writing.
            const QString format = arrive.at(4) == u'-' ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy/MM/dd");
            const QDate next = QDate::fromString(arrive.left(10), format).addDays(1);
            return next.isValid() ? next.toString(format) + arrive.mid(10) : arrive;
        }
    }
    return arrive;
}

bool CondOrderTimeRules::arriveTimeIsExpirationTime() const
{
    const QString arrive = arriveMoment();
    // Without a trigger moment nothing counts as expired. The comparison uses arriveMoment, so the
    // small hours of a night session are not taken for a time already past.
    return !arrive.isEmpty() && CommonTools::compareDateWithDate(currentNow(), arrive) == 1;
}

// The trigger time is checked first and for order type 1 only, the validity for every type. No
// value means that neither check objects.
std::optional<QString> CondOrderTimeRules::submissionTip() const
{
    if (orderType == 1 && arriveTimeIsExpirationTime())
        return QVLocalizedString("到达时间过期或超出限制。");
    if (getCurrentEndTime().isEmpty())
        return QVLocalizedString("有效日期已经过期，请选择下一日或更长的日期！");
    return std::nullopt;
}

/*
 * Holds a clock time as three two-digit texts and changes it by whole assignment, by typing or by
 * stepping. Typing and stepping act on the component that select() made current. For trade type 3
 * stepping walks hoursArray and minsArray, which screenShowTimeData() rebuilds from the sessions
 * of the chosen date after the dates, the date index or a stepped hour change. That rebuild can
 * also move the minute, so callers should read the time again afterwards.
 */
#include "trade/model/condorder/DatePickerModel.h"

namespace {

// Pads to two places, 7 becoming "07". The lists and the shown components are compared as text, so
// both must be written this way.
QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

int valueOf(const QString& text)
{
    return text.toInt();
}

} // namespace

QString DatePickerModel::timeStr() const
{
    return hour + u':' + minute + u':' + second;
}

QString DatePickerModel::reportText() const
{
    return hour + minute + second;
}

// Reads fixed positions, so "09:30" sets hour and minute and keeps the second. The separators are
// skipped without being looked at, and the values are not range-checked.
void DatePickerModel::setTimeStr(const QString& text)
{
    if (text.size() < 3)
        return;
    hour = text.mid(0, 2);
    if (text.size() >= 6)
        minute = text.mid(3, 2);
    if (text.size() >= 8)
        second = text.mid(6, 2);
}

void DatePickerModel::setSpDealTimeArray(const QList<QVSpDealDateModel>& dates)
{
    spDealTimeArray = dates;
    screenShowTimeData();
}

void DatePickerModel::setSpDateIndex(int index)
{
    spDateIndex = index;
    screenShowTimeData();
}

QString& DatePickerModel::component(int index)
{
    return index == Hour ? hour : index == Minute ? minute : second;
}

const QString& DatePickerModel::component(int index) const
{
    return index == Hour ? hour : index == Minute ? minute : second;
}

void DatePickerModel::select(int index)
{
    typed.clear();
    currentIndex = index == Hour ? Hour : index == Minute ? Minute : Second;
}

// With the hour selected, "2" shows "02" and the field keeps "2"; a following "3" makes "23",
// shows it and empties the field. "25" instead leaves "02" standing and empties the field.
QString DatePickerModel::type(const QString& fieldText)
{
    QString digits;
    // isDigit() also accepts digits of other scripts, hence the extra ASCII test.
    for (QChar c : fieldText)
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    if (digits.isEmpty()) {
        typed.clear();
        return typed;
    }
    // Only the last two digits can make a value; longer runs cannot be within a limit.
    const int v = digits.size() > 2 ? 100 : digits.toInt();
    const bool within = currentIndex == Hour ? v < 24 : v <= 59;
    if (within && v < 10) {
        component(currentIndex) = twoDigits(v);
        typed = digits;
    } else if (within) {
        component(currentIndex) = twoDigits(v);
        typed.clear();
    } else {
        // Beyond the limit: the component keeps its previous value.
        typed.clear();
    }
    return typed;
}

QStringList DatePickerModel::secsArray()
{
    static const QStringList secs = [] {
        QStringList out;
        for (int i = 0; i < 60; ++i)
            out << twoDigits(i);
        return out;
    }();
    return secs;
}

bool DatePickerModel::step(bool up)
{
    if (currentIndex == Hour)
        select(Hour);
    QString& shown = component(currentIndex);
    const int v = valueOf(shown);
    QString next;
    if (tradeType != 3) {
        const int top = currentIndex == Hour ? 23 : 59;
        int n = up ? v + 1 : v - 1;
        if (n > top)
            n = 0;
        if (n < 0)
            n = top;
        next = twoDigits(n);
    } else {
        const QStringList list = currentIndex == Hour ? hoursArray : currentIndex == Minute ? minsArray : secsArray();
        // A futures value that is not in its list cannot be stepped from: the component stays as
        // it is and the answer is false.
        const qsizetype at = list.indexOf(twoDigits(v));
        if (list.isEmpty() || at < 0)
            return false;
        const qsizetype n = up ? (at + 1) % list.size() : (at == 0 ? list.size() - 1 : at - 1);
        next = list.at(n);
    }
    const bool changed = next != shown;
    shown = next;
    // The allowed minutes depend on the hour, so they are rebuilt once the new hour is stored.
    if (tradeType == 3 && currentIndex == Hour)
        screenShowTimeData();
    return changed;
}

void DatePickerModel::screenShowTimeData()
{
    hoursArray.clear();
    minsArray.clear();
    // The lists are already cleared here, so an index without a date leaves no hours or minutes to
    // step through.
    if (spDateIndex < 0 || spDateIndex >= spDealTimeArray.size())
        return;
    const int h = valueOf(hour);
    const QString shownMinute = minute;
    for (const QStringList& session : spDealTimeArray.at(spDateIndex).timeArray) {
        if (session.size() < 3 || session.at(0).size() < 5 || session.at(1).size() < 5)
            continue;
        const QString& start = session.at(0);
        const QString& end = session.at(1);
        const int startHour = valueOf(start.mid(0, 2));
        const int startMin = valueOf(start.mid(3, 2));
        const QString endHourText = end.mid(0, 2);
        const QString endMinText = end.mid(3, 2);
        const int endHour = valueOf(endHourText);
        const int endMin = valueOf(endMinText);
        // A session's end is exclusive. One ending at "12:00" lists hours up to 11, one ending at
        // "16:30" lists 16 as well, and "00:00" counts as midnight, giving 23.
        const int lastHour = endHourText == u"00" ? 23 : endMinText == u"00" ? endHour - 1 : endHour;
        bool holdsHour = false;
        for (int hh = startHour; hh <= lastHour; ++hh) {
            hoursArray << twoDigits(hh);
            holdsHour = holdsHour || hh == h;
        }
        if (!holdsHour)
            continue;
        // For a session from "09:15" to "16:30", hour 9 offers 15 to 59, hour 16 offers 00 to 29,
        // and the hours between offer all sixty minutes.
        const int lastMin = endMinText == u"00" ? 59 : h >= lastHour ? endMin - 1 : 59;
        const int firstMin = h == startHour ? startMin : 0;
        QStringList sessionMins;
        for (int mm = firstMin; mm <= lastMin; ++mm)
            sessionMins << twoDigits(mm);
        minsArray << sessionMins;
        if (!sessionMins.contains(shownMinute) && !minsArray.isEmpty())
            minute = minsArray.last();
    }
}

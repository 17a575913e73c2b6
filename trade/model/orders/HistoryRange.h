#pragma once

#include <QDate>
#include <QString>

namespace qv {

// The query range of the history lists: a start and an end day, both inclusive, shown as
// "yyyy/MM/dd" and sent as "yyyyMMdd". A picked day is never later than yesterday, a picked
// range spans at most 90 days, and the calendar's shortcuts give this week or this month up to
// yesterday. "today" is the server clock's day (Beijing time), passed in by the caller.
class HistoryRange {
public:
    enum class Field { None = 0, Start = 1, End = 2 };
    static constexpr int kMaxSpanDays = 90;

    // The range a page opens with: a week ago to yesterday.
    static HistoryRange defaultRange(const QDate& today);

    QString prevText() const { return m_prevText; }
    QString nextText() const { return m_nextText; }
    void setTexts(const QString& prevText, const QString& nextText);
    // The sent forms, updated by dateSelection (a field with empty text keeps its sent form).
    QString prevTime() const { return m_prevTime; }
    QString nextTime() const { return m_nextTime; }
    void dateSelection();

    // A day picked in the start or end calendar (a day of today or later counts as yesterday);
    // a start after the end drags the other day along, a span of 90 days or more is cut to
    // exactly 90 days by moving the other day.
    void pickDay(Field field, const QDate& picked, const QDate& today);
    // The calendar's shortcuts "week" and "month"; any other identifier changes nothing.
    void shortcut(const QString& identifier, const QDate& today);

    QDate startDate() const;
    QDate endDate() const;
    // Days between start and end (end minus start).
    qint64 spanDays() const;

    static QString shownText(const QDate& day);

private:
    QString m_prevText;
    QString m_nextText;
    QString m_prevTime;
    QString m_nextTime;
};

} // namespace qv

/*
 * Holds the two days of a range as editable texts and turns them into the form without separators
 * that queries send. setTexts changes only the texts, so dateSelection must follow before the sent
 * forms show the change; picking a day or using a shortcut does that itself.
 */
#include "trade/model/orders/HistoryRange.h"

namespace qv {

namespace {
const QString kShown = QStringLiteral("yyyy/MM/dd");

QDate parseShown(const QString& text)
{
    return QDate::fromString(text, kShown);
}

// Characters 1-4, 6-7 and 9-10 of a shown text: the separators may be anything.
QString sentOf(const QString& text)
{
    return text.mid(0, 4) + text.mid(5, 2) + text.mid(8, 2);
}
} // namespace

QString HistoryRange::shownText(const QDate& day)
{
    return day.toString(kShown);
}

HistoryRange HistoryRange::defaultRange(const QDate& today)
{
    HistoryRange r;
    r.setTexts(shownText(today.addDays(-7)), shownText(today.addDays(-1)));
    r.dateSelection();
    return r;
}

void HistoryRange::setTexts(const QString& prevText, const QString& nextText)
{
    m_prevText = prevText;
    m_nextText = nextText;
}

void HistoryRange::dateSelection()
{
    if (!m_prevText.isEmpty())
        m_prevTime = sentOf(m_prevText);
    if (!m_nextText.isEmpty())
        m_nextTime = sentOf(m_nextText);
}

QDate HistoryRange::startDate() const
{
    return parseShown(m_prevText);
}

QDate HistoryRange::endDate() const
{
    return parseShown(m_nextText);
}

// A day that cannot be parsed gives 0, so pickDay then leaves the span as it is.
qint64 HistoryRange::spanDays() const
{
    const QDate s = startDate();
    const QDate e = endDate();
    return s.isValid() && e.isValid() ? s.daysTo(e) : 0;
}

void HistoryRange::pickDay(Field field, const QDate& picked, const QDate& today)
{
    const QDate used = picked >= today ? today.addDays(-1) : picked;
    if (field == Field::End)
        m_nextText = shownText(used);
    else if (field == Field::Start)
        m_prevText = shownText(used);
    else
        return;
    const QDate start = startDate();
    const QDate end = endDate();
    // Done before the span is measured, as a reversed range would give a negative span and slip
    // past the limit.
    if (start.isValid() && end.isValid() && start > end) {
        if (field == Field::Start)
            m_nextText = m_prevText;
        else
            m_prevText = m_nextText;
    }
    // The picked day stays and the other one moves: a start picked 120 days before the end pulls
    // the end back to 90 days after that start.
    if (spanDays() >= kMaxSpanDays) {
        if (field == Field::Start)
            m_nextText = shownText(used.addDays(kMaxSpanDays));
        else
            m_prevText = shownText(used.addDays(-kMaxSpanDays));
    }
    dateSelection();
}

void HistoryRange::shortcut(const QString& identifier, const QDate& today)
{
    const QDate d = today.addDays(-1);
    if (identifier == u"week") {
        // Monday of d's week; a Sunday belongs to the week that began the Monday before.
        const int fromMonday = d.dayOfWeek() - 1; // Qt: Monday 1 .. Sunday 7
        // For a Thursday, day 4, this goes back 3 days.
        m_prevText = shownText(d.addDays(-fromMonday));
        m_nextText = shownText(d);
    } else if (identifier == u"month") {
        m_nextText = shownText(d);
        // The first 8 characters are the year and month with their separators, so adding "01"
        // gives the first of the month.
        m_prevText = m_nextText.left(8) + QStringLiteral("01");
    } else {
        return;
    }
    dateSelection();
}

} // namespace qv

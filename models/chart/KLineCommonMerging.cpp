// Increments merged into the records a chart holds: time-sharing minutes, five-day days and their
// minutes, and K-line bars of every period. Every search runs backwards from the newest held
// record, so an increment that overlaps the end is placed after a few comparisons, and the
// running values are recomputed from the first changed record only.
#include "models/chart/KLineCommon.h"

#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommonText.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/TextNumber.h"

#include <QDate>
#include <QStringList>

namespace {

int sign(qint64 a, qint64 b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

TimeChartRecordEntity* timeRecord(const std::shared_ptr<QVChartRecord>& r)
{
    return dynamic_cast<TimeChartRecordEntity*>(r.get());
}
TimeChartRecordEntity* timeRecord(const std::shared_ptr<TimeChartRecordEntity>& r)
{
    return r.get();
}

// Rewrites the running fields of records[location ...], continuing from the record before.
template <class List>
void recomputeTimeRecords(const List& records, qsizetype location, qsizetype length, const QString& yClose)
{
    if (location < 0 || location >= records.size() || length < 0 || location + length > records.size())
        return;
    double sumPV = 0;
    double sumAmt = 0;
    qint64 cumVol = 0;
    QString prevPrice = yClose;
    if (location > 0) {
        if (const TimeChartRecordEntity* prev = timeRecord(records[location - 1])) {
            sumPV = qv::textDoubleValue(prev->sumAvg);
            sumAmt = qv::textDoubleValue(prev->sumAmount);
            cumVol = qv::textLongLongValue(prev->sumVol);
            prevPrice = prev->price;
        }
    }
    const float ycF = float(qv::textDoubleValue(yClose));
    for (qsizetype i = location; i < records.size(); ++i) {
        TimeChartRecordEntity* r = timeRecord(records[i]);
        if (!r)
            continue;
        const qint64 quantity = std::max<qint64>(0, qv::textLongLongValue(r->volume));
        const double amount = qv::textDoubleValue(r->amount);
        const float p = float(qv::textDoubleValue(r->price));
        cumVol += quantity;
        sumPV += double(p) * double(quantity);
        if (!r->serverAvgPrice)
            r->avgPrice = qv::fixedText(cumVol != 0 ? sumPV / double(cumVol) : double(ycF), 4);
        sumAmt += amount;
        r->sumVol = QString::number(cumVol);
        r->sumAmount = qv::numberText(sumAmt);
        r->sumAvg = qv::numberText(sumPV);
        r->yClose = prevPrice;
        prevPrice = r->price;
    }
}

// Days taken whole from an answer: each minute's previous price (the day's previous close for
// its first), which the volume columns are coloured by; the other running fields stay as parsed.
void chainMinuteCloses(const KLineCommon::FiveDays& days, qsizetype from = 0)
{
    for (qsizetype d = std::max<qsizetype>(0, from); d < days.size(); ++d) {
        if (!days[d])
            continue;
        QString prevPrice = days[d]->yClose;
        for (const auto& record : days[d]->records) {
            TimeChartRecordEntity* r = timeRecord(record);
            if (!r)
                continue;
            if (r->yClose.isNull())
                r->yClose = prevPrice;
            prevPrice = r->price;
        }
    }
}

// Merges new minutes into held minutes (both oldest first); the held list is changed in place or
// replaced by the new one.
template <class Held, class New>
void mergeMinutes(Held& held, const New& increase, const QString& yClose, bool* replaced)
{
    *replaced = false;
    const qsizetype n = held.size();
    if (n == 0 || increase.isEmpty()) {
        *replaced = true;
        return;
    }
    const QString& first = increase.first()->timestamp;
    for (qsizetype i = n - 1; i >= 0; --i) {
        const int c = KLineCommon::compareIsSameMinuteForTimestamp(first, held[i]->timestamp);
        if (c == 1) {
            for (const auto& r : increase)
                held.append(r);
            recomputeTimeRecords(held, n, increase.size(), yClose);
            return;
        }
        if (c == 0) {
            held.remove(i, n - i);
            for (const auto& r : increase)
                held.append(r);
            if (i > 0)
                recomputeTimeRecords(held, i, increase.size(), yClose);
            return;
        }
    }
    *replaced = true;
}

// year, month, day of a "yyyyMMdd" text (characters 0-3, 4-5, 6-7).
struct Ymd {
    qint64 year, month, day;
};
Ymd ymdOf(const QString& d)
{
    return {qv::textLongLongValue(QStringView(d).mid(0, 4)), qv::textLongLongValue(QStringView(d).mid(4, 2)),
            qv::textLongLongValue(QStringView(d).mid(6, 2))};
}


// A page is parsed on its own, so its first bar opens a year (day charts) or a month (minute
// charts) whatever came before it. Once the page meets held bars, the bar after the seam takes its
// separator from the bar before it; the bars after it already had their own predecessor.
QString minuteSeparatorText(const QString& date)
{
    // "yyyy-MM-dd HH:mm" as the minute classifier reads it: "MM-dd HH:mm yyyy".
    const QStringList fields = date.split(u' ');
    const QStringList ymd = fields.value(0).split(u'-');
    if (fields.size() != 2 || ymd.size() != 3)
        return date;
    return ymd[1] + u'-' + ymd[2] + u' ' + fields[1] + u' ' + ymd[0];
}

void continueSeparatorAt(const KLineCommon::ChartRecords& records, const KLineChartEntity* entity, qsizetype at)
{
    if (!entity || at <= 0 || at >= records.size())
        return;
    auto* prev = dynamic_cast<KLineChartRecordEntity*>(records[at - 1].get());
    auto* bar = dynamic_cast<KLineChartRecordEntity*>(records[at].get());
    if (!prev || !bar)
        return;
    const qint64 chartType = entity->entityType;
    if (chartType >= 5 && chartType <= 10) {
        QString hour, day, month;
        KLineCommon::_sepTypeMinuteKlineWithData(minuteSeparatorText(prev->date), &hour, &day, &month, chartType, 0);
        bar->sepType = KLineCommon::_sepTypeMinuteKlineWithData(minuteSeparatorText(bar->date), &hour, &day, &month,
                                                               chartType, 0);
    } else if (chartType == 2 || chartType == 3 || chartType == 4) {
        const QStringList parts = prev->date.split(u'-');
        if (parts.size() != 3)
            return;
        QString month = parts[1], year = parts[0];
        bar->sepType = KLineCommon::_sepTypeWithData(bar->date, &month, &year, chartType);
    }
}

} // namespace

void KLineCommon::_reCalculateForTimeChartIncreaseData(const ChartRecords& records, qsizetype location,
                                                       qsizetype length, const QString& yClose)
{
    recomputeTimeRecords(records, location, length, yClose);
}

void KLineCommon::_reCalculateForTimeChartIncreaseData(const TimeRecords& records, qsizetype location,
                                                       qsizetype length, const QString& yClose)
{
    recomputeTimeRecords(records, location, length, yClose);
}

void KLineCommon::reCalculateTimeChartIncreaseData(const TimeRecords& records, KLineChartEntity* entity,
                                                   const QString& yClose)
{
    if (!entity)
        return;
    bool replaced = false;
    mergeMinutes(entity->records, records, yClose, &replaced);
    if (replaced) {
        entity->records.clear();
        entity->records.reserve(records.size());
        for (const auto& r : records)
            entity->records.append(r);
    }
}

void KLineCommon::reCalculatefiveTimeChartIncreaseData(const FiveDays& days, KLineChartEntity* entity)
{
    if (!entity)
        return;
    qsizetype firstIndex = -1;
    for (qsizetype i = 0; i < days.size(); ++i) {
        if (days[i] && !days[i]->records.isEmpty()) {
            firstIndex = i;
            break;
        }
    }
    if (firstIndex < 0)
        return;
    const std::shared_ptr<FiveDayTimeChartRecordEntity>& first = days[firstIndex];
    chainMinuteCloses(days);
    FiveDays& held = entity->fiveDayRecords;
    if (held.isEmpty()) {
        held = days;
        return;
    }
    qsizetype found = -1;
    for (qsizetype i = held.size() - 1; i >= 0; --i) {
        if (!held[i]->date.isEmpty() && held[i]->date <= first->date) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        held = days;
        return;
    }
    // A first day newer than every held day is a new day: it is appended (with the days after it)
    // and the oldest days leave so that the chart keeps as many days as before.
    if (found == held.size() - 1 && held[found]->date < first->date) {
        const qsizetype keep = held.size();
        for (qsizetype i = firstIndex; i < days.size(); ++i)
            held.append(days[i]);
        if (held.size() > keep)
            held.remove(0, held.size() - keep);
        return;
    }
    if (found != held.size() - 1 && days.size() >= 2) {
        held.remove(found + 1, held.size() - found - 1);
        for (qsizetype i = 1; i < days.size(); ++i)
            held.append(days[i]);
    }
    FiveDayTimeChartRecordEntity& day = *held[found];
    bool replaced = false;
    mergeMinutes(day.records, first->records, first->yClose, &replaced);
    if (replaced)
        day.records = first->records;
}

QString KLineCommon::klineUnitForChartType(qint64 chartType)
{
    switch (chartType) {
    case 2: return QStringLiteral("day");
    case 3: return QStringLiteral("week");
    case 4: return QStringLiteral("month");
    case 9: return QStringLiteral("hour");
    case 11: return QStringLiteral("quarter");
    case 12: return QStringLiteral("year");
    default: return QStringLiteral("minute");
    }
}

KLineCommon::ChartRecords KLineCommon::reCalculateKlineIncreaseData(const ChartRecords& increase,
                                                                    ChartRecords& current,
                                                                    const KLineChartEntity* entity)
{
    if (increase.isEmpty())
        return current;
    if (current.isEmpty())
        return increase;
    const QString unit = klineUnitForChartType(entity ? entity->entityType : 0);
    // An older page goes in front.
    if (compareIsSameTime(unit, increase.last()->timestamp, current.first()->timestamp) == -1) {
        ChartRecords merged;
        merged.reserve(increase.size() + current.size());
        merged.append(increase);
        merged.append(current);
        continueSeparatorAt(merged, entity, increase.size());
        _reCalculateForKLineIncreaseData(merged, entity);
        return merged;
    }
    const int c = compareIsSameTime(unit, current.last()->timestamp, increase.first()->timestamp);
    if (c <= 0) {
        if (c == 0)
            current.removeLast();
        const qsizetype from = current.size();
        current.append(increase);
        continueSeparatorAt(current, entity, from);
        _reCalculateForKLineIncreaseData(current, entity, from);
        return current;
    }
    if (compareIsSameTime(unit, current.last()->timestamp, increase.last()->timestamp) == 1)
        return current;
    for (qsizetype k = increase.size() - 1; k >= 0; --k) {
        if (compareIsSameTime(unit, increase[k]->timestamp, current.last()->timestamp) == 0) {
            current.removeLast();
            const qsizetype from = current.size();
            current.append(increase.mid(k));
            continueSeparatorAt(current, entity, from);
            _reCalculateForKLineIncreaseData(current, entity, from);
            return current;
        }
    }
    return current;
}

int KLineCommon::compareIsSameTime(const QString& unitText, const QString& timestampA, const QString& timestampB)
{
    const QString unit = unitText.isEmpty() ? QStringLiteral("minute") : unitText;
    auto parts = [](const QString& ts) {
        DateParts p;
        if (const auto d = cTimeStruct(ts))
            p = *d;
        else
            return p;
        // A time inside a minute belongs to the minute that ends after it.
        if (p.second > 0) {
            const auto next = cTimeStruct(qv::textLongLongValue(ts) - p.second * 1000 + 60000);
            if (next)
                p = *next;
        }
        return p;
    };
    const DateParts a = parts(timestampA);
    const DateParts b = parts(timestampB);
    if (unit == u"week")
        return _compareIsSameWeek(QString::number(a.year) + _twoBitNumString(a.month) + _twoBitNumString(a.day),
                                  QString::number(b.year) + _twoBitNumString(b.month) + _twoBitNumString(b.day));
    if (const int c = sign(a.year, b.year); c != 0 || unit == u"year")
        return c;
    if (unit == u"quarter")
        return sign((a.month + 2) / 3, (b.month + 2) / 3);
    if (const int c = sign(a.month, b.month); c != 0 || unit == u"month")
        return c;
    if (const int c = sign(a.day, b.day); c != 0 || unit == u"day")
        return c;
    if (const int c = sign(a.hour, b.hour); c != 0 || unit == u"hour")
        return c;
    return sign(a.minute, b.minute);
}

int KLineCommon::_compareIsSameWeek(const QString& a, const QString& b)
{
    const QDate da = QDate::fromString(a, yyyyMMddInputFormatter());
    const QDate db = QDate::fromString(b, yyyyMMddInputFormatter());
    if (!da.isValid() || !db.isValid())
        return 1;
    const Ymd yb = ymdOf(b);
    const int w = getWeekBy(yb.year, yb.month, yb.day);
    const QDate start = db.addDays(1 - w);
    const QDate end = db.addDays(7 - w);
    return da < start ? -1 : da > end ? 1 : 0;
}

int KLineCommon::_compareIsSameDay(const QString& a, const QString& b)
{
    const Ymd x = ymdOf(a), y = ymdOf(b);
    if (const int c = sign(x.year, y.year))
        return c;
    if (const int c = sign(x.month, y.month))
        return c;
    return sign(x.day, y.day);
}

int KLineCommon::_compareIsSameMonth(const QString& a, const QString& b)
{
    const Ymd x = ymdOf(a), y = ymdOf(b);
    if (const int c = sign(x.year, y.year))
        return c;
    return sign(x.month, y.month);
}

int KLineCommon::_compareIsSameQuarter(const QString& a, const QString& b)
{
    const Ymd x = ymdOf(a), y = ymdOf(b);
    if (const int c = sign(x.year, y.year))
        return c;
    return sign((x.month + 2) / 3, (y.month + 2) / 3);
}

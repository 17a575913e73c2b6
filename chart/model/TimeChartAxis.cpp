/*
 * Lays out the time axis of an intraday chart and fits minute records to it. timeTags picks the
 * slot count and the fixed label texts, and timeAxisLayout places labels and rules; for night
 * futures both work from the same width bands, so they need the same xWidth. Session-based markets
 * get their texts from a walk over the trading periods instead. alignMinutesToSlots gives one
 * entry per trading minute by way of slotOfMinute and minuteOfSlot. hideCrowdedTimeLabels is a
 * separate pass over labels already placed. The functions keep no state between calls.
 */
#include "chart/model/TimeChartAxis.h"

#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"

#include <QDateTime>
#include <map>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace qv {

namespace {

QStringList list(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}

bool isNightWide(qint64 stockType) { return stockType == 1204; }

// The width band of a night-futures axis: 0 narrow, 1 medium, 2 wide, 3 widest.
int nightBand(qint64 stockType, double w)
{
    // Only the upper limit of the wide band depends on the type: at a width of 800, type 1204 is
    // still in band 2 while the others are in band 3.
    if (w < 266)
        return 0;
    if (w < 434)
        return 1;
    if (w <= (isNightWide(stockType) ? 1180 : 596))
        return 2;
    return 3;
}

QStringList nightTips(qint64 stockType, double w, const QString& d1, const QString& d2)
{
    // The texts pair by index with the positions in nightLabelHours, so both tables need equal
    // counts for a given type and band: 3, 5, 9 and 16 entries, or 3, 5, 10 and 18 for type 1204.
    const int band = nightBand(stockType, w);
    QStringList t;
    if (!isNightWide(stockType)) {
        switch (band) {
        case 0: t = {d1, d2, QStringLiteral("16:30")}; break;
        case 1: t = QStringList{d1} + list({"21:00"}) + QStringList{d2} + list({"13:00", "16:30"}); break;
        case 2:
            t = QStringList{d1} + list({"20:00", "22:00"}) + QStringList{d2}
                + list({"02:00", "10:00", "13:00", "15:00", "16:30"});
            break;
        default:
            t = QStringList{d1} + list({"19:00", "20:00", "21:00", "22:00", "23:00"}) + QStringList{d2}
                + list({"01:00", "02:00", "09:15", "10:00", "11:00", "13:00", "14:00", "15:00", "16:30"});
            break;
        }
    } else {
        switch (band) {
        case 0: t = {d1, d2, QStringLiteral("16:30")}; break;
        case 1: t = QStringList{d1} + list({"21:00"}) + QStringList{d2} + list({"12:00", "16:30"}); break;
        case 2:
            t = QStringList{d1} + list({"20:00", "22:00"}) + QStringList{d2}
                + list({"02:00", "09:00", "11:00", "13:00", "15:00", "16:30"});
            break;
        default:
            t = QStringList{d1} + list({"19:00", "20:00", "21:00", "22:00", "23:00"}) + QStringList{d2}
                + list({"01:00", "02:00", "08:30", "09:00", "10:00", "11:00", "12:00", "13:00", "14:00", "15:00",
                        "16:30"});
            break;
        }
    }
    return t;
}

// Label positions of a night-futures axis, in hours after 17:15.
std::vector<double> nightLabelHours(qint64 stockType, double w)
{
    // These are trading hours, so closed time takes no width. In the widest band 09:15 stands at
    // 9.75, where 03:00 would come, and 10:00 follows 0.75 later at 10.5. The second date stands
    // at 6.75, which is midnight.
    const int band = nightBand(stockType, w);
    if (!isNightWide(stockType)) {
        switch (band) {
        case 0: return {0, 6.75, 15.5};
        case 1: return {0, 3.75, 6.75, 12.5, 16};
        case 2: return {0, 2.75, 4.75, 6.75, 8.75, 10.5, 12.5, 14.5, 15.5};
        default: return {0, 1.75, 2.75, 3.75, 4.75, 5.75, 6.75, 7.75, 8.75, 9.75, 10.5, 11.5, 12.5, 13.5, 14.5, 16};
        }
    }
    switch (band) {
    case 0: return {0, 6.75, 17.75};
    case 1: return {0, 3.75, 6.75, 13.25, 17.75};
    case 2: return {0, 2.75, 4.75, 6.75, 8.75, 10.25, 12.25, 14.25, 16.25, 17.75};
    default:
        return {0, 1.75, 2.75, 3.75, 4.75, 5.75, 6.75, 7.75, 8.75, 9.75, 10.25, 11.25, 12.25, 13.25, 14.25, 15.25, 16.25,
                17.75};
    }
}

// Rule positions of a night-futures axis, in hours after 17:15.
std::vector<double> nightRuleHours(qint64 stockType, double w)
{
    // The rules are not paired with the labels: in the narrowest band type 1204 has three labels
    // but a single rule, at midnight.
    const int band = nightBand(stockType, w);
    if (!isNightWide(stockType)) {
        switch (band) {
        case 0: return {2.75, 6.75, 12.5};
        case 1: return {3.75, 6.75, 12.5, 16};
        case 2: return {0.75, 2.75, 4.75, 6.75, 8.75, 10.5, 12.5, 14.5, 15.5};
        default: return {0.75, 1.75, 2.75, 3.75, 4.75, 5.75, 6.75, 7.75, 8.75, 9.75, 10.5, 11.5, 12.5, 13.5, 14.5, 15.5};
        }
    }
    switch (band) {
    case 0: return {6.75};
    case 1: return {3.75, 6.75, 13.25};
    case 2: return {2.75, 4.75, 6.75, 8.75, 10.25, 12.25, 14.25, 16.25};
    default:
        return {1.75, 2.75, 3.75, 4.75, 5.75, 6.75, 7.75, 8.75, 9.75, 10.25, 11.25, 12.25, 13.25, 14.25, 15.25, 16.25};
    }
}

QRectF whole(double x, double y, double w, double h)
{
    // Cuts the fractions towards zero, so frames lie on whole coordinates; 12.9 becomes 12.
    return QRectF(std::trunc(x), std::trunc(y), std::trunc(w), std::trunc(h));
}

// Centres a label 14 high in the gap: a gap of 20 gives 3.
double labelY(double bottomGap) { return (bottomGap - 14) / 2; }

QString clockText(int hour, int minute)
{
    // Takes off one day only, which is enough for periods that run past midnight once: 25:30 is
    // written as 01:30.
    if (hour >= 24)
        hour -= 24;
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

// Fixed day axes: labels 46 wide, the first at the left edge, the last ending at the right.
void dayMarketLabels(const TimeAxisInput& in, TimeAxisLayout& out)
{
    const double w = in.volumeFrame.width();
    const double bx = in.bottomFrame.x();
    const double y = labelY(in.bottomGap);
    const qsizetype n = in.tips.size();
    // The width stands for this many trading hours. The shift corrects for a first label that lies
    // less than an hour before the second: from 09:30 to 10:00 is half an hour, so label 1 belongs
    // at 1 - 0.5.
    double hours = 4.0, shift = 0;
    if (in.marketType == 0) {
        shift = (in.stockType == 1200 || in.stockType == 1202) ? 0.25 : 0.5;
        hours = (in.stockType == 1200 || in.stockType == 1202) ? 6.25 : in.stockType == 1203 ? 6.0 : 5.5;
    } else {
        hours = in.isKcbCyb ? 4.5 : 4.0;
    }
    for (qsizetype i = 0; i < n; ++i) {
        // Narrow axes thin out by index: below 350 the seven texts of market 0 keep the first,
        // middle and last, and from there up to 460 only the first gives way. Hidden labels are
        // still added, so label i always carries text i.
        bool shown = true;
        if (in.marketType == 0 && w < 350)
            shown = i == 0 || i == 3 || i == 6;
        else if (in.marketType == 0 && w < 460)
            shown = i != 0;
        else if (in.marketType == 1 && w < 350)
            shown = i == 0 || i == 2 || i == 4;
        TimeAxisLabel label;
        label.text = in.tips.at(i);
        label.visible = shown;
        if (i == 0) {
            label.frame = whole(bx - 4, y, 46, 14);
            label.alignment = Qt::AlignLeft;
        } else if (i == n - 1) {
            label.frame = whole(bx + in.bottomFrame.width() - 46, y, 46, 14);
            label.alignment = Qt::AlignRight;
        } else {
            // For an axis of 5.5 hours that is 550 wide, label 3 (13:00) lands at (3 - 0.5) * 100
            // = 250, the place where the morning ends, since the midday break takes no width.
            const double at = in.marketType == 0 ? (double(i) - shift) * w / hours : double(i) * w / hours;
            label.frame = whole(bx + at - 23, y, 46, 14);
            label.alignment = Qt::AlignHCenter;
        }
        out.labels.push_back(label);
    }
}

void greyMarketLabels(const TimeAxisInput& in, TimeAxisLayout& out)
{
    const double w = in.volumeFrame.width();
    // One unit is half an hour of the 135 minutes. From 16:15 to 17:00 is 1.5 units and to 18:00
    // is 3.5, which gives the two inner labels; the early-close times have the same spacing.
    const double s = w / 4.5;
    const double bx = in.bottomFrame.x();
    const double y = labelY(in.bottomGap);
    for (qsizetype i = 0; i < std::min<qsizetype>(4, in.tips.size()); ++i) {
        TimeAxisLabel label;
        label.text = in.tips.at(i);
        switch (i) {
        case 0:
            label.frame = whole(bx - 4, y, 46, 14);
            label.alignment = Qt::AlignLeft;
            break;
        case 1: label.frame = whole(bx + 1.5 * s - 23, y, 46, 14); break;
        case 2:
            label.frame = whole(bx + 3.5 * s - 23, y, 46, 14);
            // On an axis narrower than 250 the third label is hidden.
            label.visible = w >= 250;
            break;
        default:
            label.frame = whole(bx + in.bottomFrame.width() - 46, y, 46, 14);
            label.alignment = Qt::AlignRight;
            break;
        }
        out.labels.push_back(label);
    }
}

// The divisors are the slot counts of timeTags in hours: 1065 / 60 = 17.75 and 960 / 60 = 16.
double nightHourWidth(qint64 stockType, double xWidth) { return xWidth / (isNightWide(stockType) ? 17.75 : 16.0); }

void nightFuturesLabels(const TimeAxisInput& in, TimeAxisLayout& out)
{
    const std::vector<double> hours = nightLabelHours(in.stockType, in.xWidth);
    const double u = nightHourWidth(in.stockType, in.xWidth);
    const double bx = in.bottomFrame.x();
    const double y = labelY(in.bottomGap);
    for (size_t i = 0; i < hours.size(); ++i) {
        TimeAxisLabel label;
        // The positions lead and the texts follow; if tips were built for a narrower band and run
        // out, the remaining labels are empty.
        label.text = qsizetype(i) < in.tips.size() ? in.tips.at(qsizetype(i)) : QString();
        if (i == 0) {
            label.frame = whole(bx + hours[i] * u - 2, y, 56, 14);
            label.alignment = Qt::AlignLeft;
        } else {
            label.frame = whole(bx + hours[i] * u - 28, y, 56, 14);
            label.alignment = i + 1 == hours.size() ? Qt::AlignRight : Qt::AlignHCenter;
        }
        out.labels.push_back(label);
    }
}

void sessionLabels(const TimeAxisInput& in, TimeAxisLayout& out)
{
    out.sessionRules = true;
    // Without periods or a slot count there is nothing to walk and no width per minute to divide
    // out. No labels are added, and keepPrevious tells the caller so.
    if (!in.periods || in.periods->count == 0 || in.maxCount <= 0) {
        out.keepPrevious = true;
        return;
    }
    // Width of one minute. At 600 wide and 300 slots it is 2, an hour is 120, and the label step
    // is 30 minutes.
    const double m = in.priceFrame.width() / double(in.maxCount);
    const int step = sessionLabelStep(60 * m);
    const double y = labelY(in.bottomGap);
    const auto label = [&](double x, int hour, int minute, bool visible) {
        TimeAxisLabel l;
        l.text = clockText(hour, minute);
        l.frame = whole(x - 19, y, 38, 14);
        l.alignment = Qt::AlignHCenter;
        l.visible = visible;
        out.labels.push_back(l);
    };
    // Rules are measured from the volume frame, while labels use the coordinates of the price
    // frame.
    const auto rule = [&](double x) { out.ruleOffsets.push_back(x - 1 - in.volumeFrame.x()); };

    double x = in.priceFrame.x();
    for (int k = 0; k < in.periods->count; ++k) {
        const KLineCommon::TradingSession& p = (*in.periods)[k];
        const int sh = p.startHour, sm = p.startMinute, em = p.endMinute;
        // A start hour later than the end hour means the period runs past midnight: 17:15 to 03:00
        // becomes minutes 1035 to 1620, a length of 585.
        const int eh = sh > p.endHour ? p.endHour + 24 : p.endHour;
        const int start = sh * 60 + sm;
        const int end = eh * 60 + em;
        const int length = end - start;
        const double periodX = x;
        // periodX is a copy because x moves on to the next period at the end of the loop body.
        const auto at = [&](int t) { return periodX + double(t - start) * m; };

        // A period shorter than one step gets its opening label hidden, which leaves the room to
        // its neighbours.
        label(x, sh, sm, step <= length);
        // The first period begins at the frame's edge and needs no rule; later ones mark the join
        // with the period before.
        if (k > 0)
            rule(x);
        int walkFrom = start;
        if (sm != 0) {
            // Hours are kept past 24 for the walk; only the label text wraps.
            const int nextHour = (sh + 1) * 60;
            // An odd start is first brought to the full hour. From 09:15 with a step of 30, 10:00
            // is 45 minutes away and gets a label; with a step of 60 it is too close and is
            // skipped, but the walk still counts from 10:00.
            if (60 - sm >= step && nextHour < end) {
                rule(at(nextHour));
                label(at(nextHour), sh + 1, 0, true);
            }
            walkFrom = nextHour;
        }
        for (int c = walkFrom + step; c < end; c += step) {
            // A time needs a whole step before the period's end, so that it does not crowd the
            // label there. For 09:15 to 12:00 with a step of 60, 11:00 is labelled since 11:00 +
            // 60 reaches exactly 12:00.
            if (c + step <= end) {
                rule(at(c));
                label(at(c), c / 60, c % 60, true);
            }
        }
        // The next period starts where this one ends, so closed hours take no width.
        x = at(end);
        // Only the last period labels its end, at the frame's right edge; an earlier end falls on
        // the start of the next period.
        if (k + 1 == in.periods->count)
            label(in.priceFrame.x() + in.priceFrame.width(), eh, em, true);
    }
}

void fixedDayRules(const TimeAxisInput& in, TimeAxisLayout& out)
{
    const double w = in.priceFrame.width();
    // In trading hours: the length of the day, the first rule, and the midday break. A start at
    // 09:30 puts 10:00 at 0.5 and the break at 2.5; a start at 09:15 moves both by a quarter of an
    // hour.
    double hours = 5.5, first = 0.5, separator = 2.5;
    if (in.marketType == 0) {
        if (in.stockType == 1200 || in.stockType == 1202) {
            hours = 6.25;
            first = 0.75;
            separator = 2.75;
        } else if (in.stockType == 1203) {
            hours = 6.0;
        }
    } else {
        hours = in.isKcbCyb ? 4.5 : 4.0;
        first = 1;
        separator = 2.0;
    }
    const double u = w / hours;
    // The first rule is added before the test. With 5.5 hours the loop gives 0.5, 1.5, 2.5, 3.5
    // and 4.5; with 4 hours it gives 1, 2 and 3, so no rule falls on the right edge.
    for (int i = 0;; ++i) {
        out.ruleOffsets.push_back((first + i) * u);
        if (!(i + 2 < hours))
            break;
    }
    // The separator is an offset from the frame's left edge, while coordMidDateX includes the
    // frame's own x.
    out.separatorOffset = separator * u;
    out.coordMidDateX = in.priceFrame.x() + separator * u;
}

void greyMarketRules(const TimeAxisInput& in, TimeAxisLayout& out)
{
    const double s = in.priceFrame.width() / 4.5;
    // The same 1.5 and 3.5 units as the labels, moved left by one volume bar.
    out.ruleOffsets = {1.5 * s - in.volBarWidth, 3.5 * s - in.volBarWidth};
    out.coordMidDateX = in.priceFrame.x() + in.priceFrame.width() / 2;
}

void nightFuturesRules(const TimeAxisInput& in, TimeAxisLayout& out)
{
    const double u = nightHourWidth(in.stockType, in.xWidth);
    for (double h : nightRuleHours(in.stockType, in.xWidth))
        out.ruleOffsets.push_back(h * u);
    // 6.75 hours after 17:15 is midnight, where the second date begins.
    out.separatorOffset = 6.75 * u;
    out.coordMidDateX = in.priceFrame.x() + 6.75 * u;
}

} // namespace

TimeTags timeTags(const TimeTagsInput& in)
{
    TimeTags t;
    // Takes the slot count from the period table and leaves the tips empty, since sessionLabels
    // writes its texts from the periods.
    const auto fromPeriods = [&] {
        if (in.periods)
            t.maxCount = in.periods->minuteCount;
    };
    // Tested before the market, so this case wins over each market's own axis. 135 minutes cover
    // 16:15 to 18:30, or 14:15 to 16:30 on an early close.
    if (in.isPreIpo) {
        t.maxCount = 135;
        t.tips = in.isEarlyClose ? list({"14:15", "15:00", "16:00", "16:30"}) : list({"16:15", "17:00", "18:00", "18:30"});
        return t;
    }
    const qint64 type = in.stockType;
    if (in.marketType == 0) {
        if (isNewHKFuturesType(type)) {
            fromPeriods();
        } else if (!CommonTools::isFuturesType(int(type)) || type == 1001) {
            // 5.5 hours are 330 minutes, and one more slot holds the closing point. The counts
            // 376, 361, 271 and 241 are built the same way, while the night counts below have no
            // extra slot.
            t.maxCount = 331;
            t.tips = list({"09:30", "10:00", "11:00", "13:00", "14:00", "15:00", "16:00"});
        } else if (type == 1200 || type == 1202) {
            t.maxCount = 376;
            t.tips = list({"09:15", "10:00", "11:00", "13:00", "14:00", "15:00", "16:30"});
        } else if (type == 1203) {
            t.maxCount = 361;
            t.tips = list({"09:30", "10:00", "11:00", "13:00", "14:00", "15:00", "16:30"});
        } else if (type == 1000 || type == 1002 || type == 1204) {
            // Of these types only 1204 has the longer day of 17.75 hours. The texts depend on the
            // width, so they have to be rebuilt when xWidth changes.
            t.maxCount = type == 1204 ? 1065 : 960;
            const auto [d1, d2] = nightFuturesDates(in.scaleDates, in.today, in.time);
            t.tips = nightTips(type, in.xWidth, d1, d2);
        }
        return t;
    }
    if (in.marketType == 1) {
        if (in.isKcbCyb) {
            t.maxCount = 271;
            t.tips = list({"09:30", "10:30", "13:00", "14:00", "15:00", "15:30"});
        } else {
            t.maxCount = 241;
            t.tips = list({"09:30", "10:30", "13:00", "14:00", "15:00"});
        }
        return t;
    }
    fromPeriods();
    return t;
}

QString scaleDateLabel(const QString& date)
{
    QString d = date;
    // Eight characters lose the leading four, and four get a slash in the middle, so 0315 becomes
    // 03/15. Text of another length is returned unchanged.
    if (d.size() == 8)
        d = d.right(4);
    if (d.size() == 4)
        d.insert(2, QLatin1Char('/'));
    return d;
}

std::pair<QString, QString> nightFuturesDates(const QStringList& scaleDates, const QDate& today, const QTime& time)
{
    if (scaleDates.isEmpty()) {
        const auto text = [](const QDate& d) {
            return QStringLiteral("%1/%2").arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.day(), 2, 10, QLatin1Char('0'));
        };
        // Without dates from the chart, they are worked out from the clock. An invalid time skips
        // the correction and takes today as the evening.
        QDate evening = today;
        if (time.isValid() && (today.dayOfWeek() > 5 || time < QTime(17, 15))) {
            // Before the evening's night session (or on a weekend) the chart shows the trading day
            // whose night session opened on the weekday before.
            evening = today.addDays(-1);
            // On a Monday morning the step back lands on Sunday and the loop goes on to Friday.
            // The second date is then the calendar day after it, Saturday, because the session
            // runs past midnight.
            while (evening.dayOfWeek() > 5)
                evening = evening.addDays(-1);
        }
        return {text(evening), text(evening.addDays(1))};
    }
    // With four or more dates the fourth is the second day's label; a shorter list gives its last
    // one, which for a single entry repeats the first.
    const QString second = scaleDates.size() >= 4 ? scaleDates.at(3) : scaleDates.last();
    return {scaleDateLabel(scaleDates.first()), scaleDateLabel(second)};
}

int sessionLabelStep(double hourWidth)
{
    // Answers in minutes. At an hour width of 76, half an hour is 38 wide, which is the label
    // width in sessionLabels; at 38 a full hour is needed for the same room.
    if (hourWidth >= 76)
        return 30;
    if (hourWidth >= 38)
        return 60;
    if (hourWidth >= 24)
        return 90;
    if (hourWidth >= 18)
        return 120;
    if (hourWidth >= 15)
        return 150;
    if (hourWidth >= 7)
        return 240;
    return 270;
}

TimeAxisLayout timeAxisLayout(const TimeAxisInput& in)
{
    TimeAxisLayout out;
    // The order of the tests matters: night futures come before the pre-IPO axis, and both come
    // before the session walk, even if more than one condition holds.
    const bool night = isNightSessionFutures(in.marketType, in.stockType);
    const bool walked = isNewHKFuturesType(in.stockType) || in.marketType == 2 || in.marketType == 3;
    if (night)
        nightFuturesLabels(in, out);
    else if (in.isPreIpo)
        greyMarketLabels(in, out);
    else if (walked)
        sessionLabels(in, out);
    else
        dayMarketLabels(in, out);

    // sessionLabels has already filled the rules while walking, so they must not be cleared after
    // it. In the other branch the rules come from a function of their own, chosen in the same
    // order as the labels.
    if (in.marketType >= 2 || isNewHKFuturesType(in.stockType)) {
        out.sessionRules = true;
        if (!walked || night || in.isPreIpo)
            out.ruleOffsets.clear(); // only a walked pass gives these rules
    } else {
        out.ruleOffsets.clear();
        if (night)
            nightFuturesRules(in, out);
        else if (in.isPreIpo)
            greyMarketRules(in, out);
        else
            fixedDayRules(in, out);
    }
    return out;
}

std::optional<qint64> slotOfMinute(const KLineCommon::TradingDay& day, int hour, int minute)
{
    // Counts the minutes of the sessions already passed, so slots run on across closed hours.
    qint64 before = 0;
    const int t = hour * 60 + minute;
    for (const KLineCommon::TradingSession& s : day) {
        const int start = s.startHour * 60 + s.startMinute;
        int end = s.endHour * 60 + s.endMinute;
        // An end at or before the start lies on the next day; so does a time before the start,
        // which is tried as a minute after midnight.
        if (end <= start)
            end += 24 * 60;
        int at = t;
        if (at < start)
            at += 24 * 60;
        // The end is exclusive. With sessions 17:15 to 03:00 and 09:15 to 12:00, 01:00 gives 1500
        // - 1035 = 465 and 09:15 gives 585 + 0, while 03:00 belongs to neither and gives no slot.
        if (at >= start && at < end)
            return before + (at - start);
        before += end - start;
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> minuteOfSlot(const KLineCommon::TradingDay& day, qint64 slot)
{
    qint64 before = 0;
    for (const KLineCommon::TradingSession& s : day) {
        const int start = s.startHour * 60 + s.startMinute;
        int end = s.endHour * 60 + s.endMinute;
        if (end <= start)
            end += 24 * 60;
        if (slot < before + (end - start)) {
            // The reverse of slotOfMinute: slot 465 of the same day gives (1035 + 465) % 1440 =
            // 60, which is 01:00. A slot beyond the last session falls out of the loop and gives
            // nothing.
            const int t = (start + int(slot - before)) % (24 * 60);
            return std::pair<int, int>(t / 60, t % 60);
        }
        before += end - start;
    }
    return std::nullopt;
}

QList<std::shared_ptr<QVChartRecord>> alignMinutesToSlots(const QList<std::shared_ptr<QVChartRecord>>& records,
                                                         const KLineCommon::TradingDay& day, const QTimeZone& zone)
{
    // Slots follow the clock through the day. A day whose first session opens in the evening and
    // runs past midnight (a T+1 session) begins before the calendar day of its later sessions: a
    // minute that lands in that first session after a minute traded later in the day lies on the
    // next trading day, so the chart starts that day afresh instead of carrying the last price
    // across the closed hours between them.
    const KLineCommon::TradingSession& first = day.sessions[0];
    const bool eveningFirst = day.count > 1
                              && first.endHour * 60 + first.endMinute <= first.startHour * 60 + first.startMinute;
    qint64 firstLength = 0;
    // The part before midnight plus the part after it: for 17:15 to 03:00 that is 405 + 180 = 585
    // slots.
    if (eveningFirst)
        firstLength = 24 * 60 - (first.startHour * 60 + first.startMinute) + first.endHour * 60 + first.endMinute;
    std::vector<std::pair<qint64, std::shared_ptr<QVChartRecord>>> stamped;
    stamped.reserve(size_t(records.size()));
    for (const auto& r : records)
        if (r)
            stamped.emplace_back(textLongLongValue(r->timestamp), r);
    // Records may arrive in any order, but the day change below relies on rising time. The stable
    // sort keeps equal timestamps in arrival order, so the one that came later wins its slot.
    std::stable_sort(stamped.begin(), stamped.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::map<qint64, std::shared_ptr<QVChartRecord>> bySlot;
    std::optional<qint64> lastSlot;
    for (const auto& [ms, r] : stamped) {
        std::optional<qint64> slot;
        if (ms > 0) {
            // A timestamp marks the end of its minute: a record stamped 09:31 covers the minute
            // from 09:30 and goes into that slot. The clock is read in the given zone, which has
            // to be that of the sessions.
            const QDateTime begun = QDateTime::fromMSecsSinceEpoch(ms, zone).addSecs(-60);
            slot = slotOfMinute(day, begun.time().hour(), begun.time().minute());
        }
        // Records without a usable timestamp and minutes outside the sessions are left out.
        if (!slot)
            continue;
        // With a first session of 585 slots, slot 3 after slot 700 means a new evening has begun,
        // and what was gathered so far belongs to the day before.
        if (eveningFirst && lastSlot && *slot < *lastSlot && *slot < firstLength && *lastSlot >= firstLength)
            bySlot.clear();
        lastSlot = slot;
        bySlot[*slot] = r; // a later record of the same minute replaces an earlier one
    }
    QList<std::shared_ptr<QVChartRecord>> out;
    if (bySlot.empty())
        return out;
    // The map is ordered by slot, so its last key is the latest minute known. The result ends
    // there and its index equals the slot; nothing is filled in for the time still to come.
    const qint64 endSlot = bySlot.rbegin()->first;
    out.reserve(endSlot + 1);
    std::shared_ptr<QVChartRecord> previous;
    for (qint64 slot = 0; slot <= endSlot; ++slot) {
        const auto it = bySlot.find(slot);
        if (it != bySlot.end()) {
            out << it->second;
            previous = it->second;
            continue;
        }
        auto carried = std::make_shared<TimeChartRecordEntity>();
        const auto minute = minuteOfSlot(day, slot);
        if (minute) {
            // A filled entry is labelled with the end of its minute, like a real record: the slot
            // that begins at 09:30 is written as 09:31.
            const int end = (minute->first * 60 + minute->second + 1) % (24 * 60);
            carried->date = QStringLiteral("%1:%2").arg(end / 60, 2, 10, QLatin1Char('0')).arg(end % 60, 2, 10,
                                                                                              QLatin1Char('0'));
        }
        // Before the first real record there is no price to carry. previous stays null, so each
        // leading slot becomes an empty record.
        if (!previous) {
            carried->emptyRecord = true;
        } else {
            carried->price = previous->price;
            carried->avgPrice = previous->avgPrice;
            // Open reference, high and low equal the carried price, which makes the filled minute
            // flat; its volume and amount are 0.
            carried->yClose = previous->price;
            carried->high = previous->price;
            carried->low = previous->price;
            carried->volume = QStringLiteral("0");
            carried->amount = QStringLiteral("0");
            // The running totals exist only in the derived type, so they are carried just when the
            // previous entry has them.
            if (const auto* p = dynamic_cast<const TimeChartRecordEntity*>(previous.get())) {
                carried->sumVol = p->sumVol;
                carried->sumAmount = p->sumAmount;
                carried->sumAvg = p->sumAvg;
            }
            const qint64 ms = textLongLongValue(previous->timestamp);
            if (ms > 0)
                carried->timestamp = QString::number(ms + 60000);
            // The filled entry becomes the source for the next gap, so timestamps go on rising by
            // 60000 ms for each missing minute.
            previous = carried;
        }
        out << carried;
    }
    return out;
}

void hideCrowdedTimeLabels(std::vector<TimeAxisLabel>& labels, const std::vector<double>& textWidths, double gap)
{
    // Gives the span of the text itself, not of its frame: a text 30 wide centred in a frame from
    // 100 to 146 covers 108 to 138. A missing width counts as 0.
    const auto ink = [&](size_t i) {
        const TimeAxisLabel& l = labels[i];
        const double w = i < textWidths.size() ? textWidths[i] : 0;
        double x = l.frame.x();
        if (l.alignment & Qt::AlignRight)
            x = l.frame.right() - w;
        else if (l.alignment & Qt::AlignHCenter)
            x = l.frame.x() + (l.frame.width() - w) / 2;
        return std::pair<double, double>(x, x + w);
    };
    // The last visible label is found before the pass begins, because the pass has to recognise it
    // when it gets there.
    std::optional<size_t> last;
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i].visible)
            last = i;
    std::optional<size_t> kept;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i].visible)
            continue;
        // Compares with the last label still shown, not with the direct neighbour, and expects the
        // labels in order from left to right. If one ends at 138 and the gap is 4, the next may
        // start at 142 or later.
        if (kept && ink(i).first < ink(*kept).second + gap) {
            // The last label stays: the one before it gives way (unless that is the first).
            if (i == *last && *kept != 0) {
                labels[*kept].visible = false;
                // Only one label gives way to the last; those before it are not compared again.
                kept = i;
            } else {
                labels[i].visible = false;
            }
            continue;
        }
        kept = i;
    }
}

} // namespace qv

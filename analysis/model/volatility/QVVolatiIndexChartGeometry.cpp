/*
 * Turns volatility records and a window description into scales, points and grid lines in
 * bottom-up view coordinates. compute picks the visible records first, takes the scales from those
 * alone and then maps each value through mapValue. snap and zoomOffset use the same slot step, so
 * pointer, scrolling and drawing agree on where a record lies. timeGrid works separately, placing
 * wall-clock times by minutes of trading. Apart from the dates compute rewrites in the shared
 * records, the functions keep no state between calls.
 */
#include "analysis/model/volatility/QVVolatiIndexChartGeometry.h"

#include "core/common/TextNumber.h"

#include <cmath>
#include <limits>

namespace qv::vixchart {

namespace {

// A figure beyond single precision is no usable figure: it reads as 0, like a text without one.
float valueOf(const QString& text)
{
    const float v = float(qv::textDoubleValue(text));
    return std::isfinite(v) ? v : 0.0f;
}

// Maps bottom to y = 20 and top to height - 20. With height 240 and a scale of 0 to 100, the value
// 25 gives 200 * 25 / 100 + 20 = 70. An empty scale gives NaN instead of dividing by zero, so
// readers of the points must expect it.
double mapValue(double value, double bottom, double top, double height)
{
    if (top == bottom)
        return std::numeric_limits<double>::quiet_NaN();
    return (height - kTopMargin - kBottomMargin) * (value - bottom) / (top - bottom) + kBottomMargin;
}

} // namespace

double documentWidth(qsizetype count, const Window& window)
{
    const double w = window.step() * double(count) + kRightMargin;
    return window.isFs ? window.viewWidth : std::max(w, window.viewWidth);
}

Frame compute(const QVOptionModelList& records, const Window& window)
{
    Frame f;
    const double step = window.step();
    const qint64 count = records.size();
    qint64 first = step > 0 ? qint64(std::trunc((window.offset + window.slotWidth / 2) / step + 1)) : 0;
    const qint64 n = step > 0 ? qint64(std::trunc((window.viewWidth - kRightMargin) / step)) : 0;
    // Moves the window back so that it ends at the last record. With step 6, slot 5, view width
    // 650, 300 records and offset 1200, first comes out as 201 and n as 100; only 99 records would
    // remain, so first becomes 200.
    if (count - first < n)
        first = count - n;
    f.first = first;
    f.length = n;
    f.visible = records;
    if (!window.isFs && count > n && first >= 0 && first <= count)
        f.visible = records.mid(first, n);

    // Minute records made by fromMinute carry no close price, so the price scale exists in day
    // mode only.
    const bool price = window.switches[4] && !window.isFs;
    // Because top starts at 0, the upper end of the scale is never negative, even when every value
    // is. kNoBottom marks a bottom that no value has set yet.
    double top = 0, bottom = kNoBottom, priTop = 0, priBottom = kNoBottom;
    for (const QVOptionModelPtr& r : f.visible) {
        const float values[4] = {valueOf(r->vix), valueOf(r->vix20), valueOf(r->vix30), valueOf(r->skewIndex)};
        for (int k = 0; k < 4; ++k) {
            if (!window.switches[size_t(k)])
                continue;
            top = std::max(top, double(values[k]));
            bottom = std::min(bottom, double(values[k]));
        }
        if (price) {
            const double c = valueOf(r->closePrice);
            priTop = std::max(priTop, c);
            priBottom = std::min(priBottom, c);
        }
    }
    if (f.visible.isEmpty()) {
        bottom = 0;
        priBottom = 0;
    }
    if (bottom == kNoBottom) {
        // No percent series on (only the close price): a neutral 0 to 100 % scale.
        bottom = 0;
        top = 100;
    }
    if (price && priBottom == kNoBottom)
        priBottom = 0;
    // Widens the percent scale to whole numbers: values from 12.3 to 18.7 give 12 to 19. The price
    // scale keeps its exact ends.
    top = std::ceil(float(top));
    bottom = std::floor(float(bottom));
    f.startScale = bottom;
    f.endScale = top;
    // With the price line off both ends are 0, so point4 gets a NaN height in day mode.
    f.priStartScale = price ? priBottom : 0;
    f.priEndScale = price ? priTop : 0;

    const double h = window.viewHeight;
    for (qsizetype i = 0; i < f.visible.size(); ++i) {
        QVOptionModel& r = *f.visible[i];
        r.klineDate.replace(u'-', u'/');
        QVOptionKLineChartModel m;
        m.dateTime = r.klineDate;
        // The centre of the slot, counted from the first visible record and not from the start of
        // the document.
        const double x = double(i) * step + window.slotWidth / 2;
        // All the percent series are mapped whatever their switches say, but only switched-on ones
        // shaped the scale, so a hidden series can lie outside the plot.
        m.point = QPointF(x, mapValue(valueOf(r.vix), bottom, top, h));
        m.point1 = QPointF(x, mapValue(valueOf(r.vix20), bottom, top, h));
        m.point2 = QPointF(x, mapValue(valueOf(r.vix30), bottom, top, h));
        m.point3 = QPointF(x, mapValue(valueOf(r.skewIndex), bottom, top, h));
        if (!window.isFs)
            m.point4 = QPointF(x, mapValue(valueOf(r.closePrice), f.priStartScale, f.priEndScale, h));
        f.points << m;
    }
    return f;
}

Snap snap(double mouseX, const Window& window, qsizetype visibleCount)
{
    const double half = window.slotWidth / 2;
    const double step = window.step();
    Snap s;
    s.x = half;
    if (mouseX > half && step > 0 && visibleCount > 0) {
        // With slot 5 and step 6, x = 20 gives trunc(17.5 / 6) = 2 and a snapped x of 14.5. Past
        // the last record the index stays on the last one; at or left of the first centre it stays
        // 0.
        s.index = std::min<qsizetype>(qsizetype(std::trunc((mouseX - half) / step)), visibleCount - 1);
        s.x = half + double(s.index) * step;
    }
    return s;
}

ZoomOffset zoomOffset(qint64 oldFirst, qint64 oldLength, qsizetype count, const Window& window)
{
    ZoomOffset z;
    z.first = oldFirst;
    z.length = oldLength;
    const double step = window.step();
    if (step <= 0)
        return z;
    const qint64 n = qint64(std::trunc((window.viewWidth - kRightMargin) / step));
    const qint64 oldRight = oldFirst + oldLength;
    // When the whole list fits, the old window is returned unchanged. Otherwise the right end
    // stays put: a window of 200 to 300 with room for 50 records at step 12 becomes 250 to 300,
    // and a view width of 650 gives the offset 3600 - 650 + 50 = 3000.
    if (count > n) {
        z.first = oldRight - n;
        z.length = n;
    }
    const qint64 right = std::min<qint64>(oldRight, count);
    const double offset = step * double(right) - window.viewWidth + kRightMargin;
    if (offset > 0)
        z.offset = offset;
    return z;
}

namespace {

QString twoDigits(int v)
{
    return v <= 9 ? QStringLiteral("0%1").arg(v) : QString::number(v);
}

struct GridBuilder {
    double top;
    QList<QVOptLineChartTimeEntry> out;
    void add(int hour, int minute, bool labelled, double x)
    {
        QVOptLineChartTimeEntry e;
        e.start = QPointF(x, kBottomMargin);
        e.end = QPointF(x, top);
        if (labelled)
            e.label = twoDigits(hour) + u':' + twoDigits(minute);
        out << e;
    }
};

} // namespace

QList<QVOptLineChartTimeEntry> timeGrid(const QList<Session>& sessions, qint64 minuteCount, double viewWidth,
                                        double viewHeight)
{
    const double plot = viewWidth - kRightMargin;
    if (sessions.isEmpty() || minuteCount <= 0)
        return {};
    // Pixels per trading minute. Time between sessions takes no width, since x advances only by
    // minutes inside them.
    const double m = plot / double(minuteCount);
    const double hourWidth = 60 * m;
    int interval = 270;
    // Tested from the widest hour down, so the first match gives the finest interval that fits;
    // below 7 pixels an hour the 270 minutes stay.
    if (hourWidth >= 76)
        interval = 30;
    else if (hourWidth >= 38)
        interval = 60;
    else if (hourWidth >= 24)
        interval = 90;
    else if (hourWidth >= 18)
        interval = 120;
    else if (hourWidth >= 15)
        interval = 150;
    else if (hourWidth >= 7)
        interval = 240;
    const double d = m * interval;
    const int stepHours = hourWidth >= 76 ? 0 : interval / 60;
    const int stepMinutes = hourWidth >= 76 ? interval : interval % 60;

    GridBuilder g{viewHeight - kTopMargin, {}};
    double x = 0;
    int lastEndHour = 0, lastEndMinute = 0;
    for (const Session& s : sessions) {
        const int sh = s.startHour, sm = s.startMinute;
        int eh = s.endHour;
        const int em = s.endMinute;
        // A session past midnight gets an end hour above 24, so 21:30 to 04:00 ends at 28:00 and
        // the cursor can keep rising; labels are taken modulo 24.
        if (sh > eh)
            eh += 24;
        g.add(sh, sm, true, x);
        int h = sh;
        double xh = x;
        if (sm != 0) {
            h = sh >= 23 ? sh - 23 : sh + 1;
            xh = x + m * (60 - sm);
            // The full hour after an uneven start is marked only if it lies at least one interval
            // away. For 09:30 to 16:00 at one pixel a minute the interval is 60, so 10:00 is left
            // out and the next mark is 11:00 at x = 90.
            if (60 - sm >= interval) {
                g.add(h, 0, true, xh);
                x = xh;
            }
        }
        // The cursor in minutes of the (possibly extended) day.
        int cursor = (h + stepHours) * 60 + stepMinutes;
        const int end = eh * 60 + em;
        double xc = xh + d;
        while (cursor < end) {
            const int next = cursor + interval;
            if (next > end) {
                // No mark is set when less than a full interval remains, but x still advances to
                // the session's end so that the next session starts in the right place.
                xc += m * (end - cursor);
                cursor = next;
                break;
            }
            const int hh = (cursor / 60) % 24, mm = cursor % 60;
            // Each inner time gives two entries at the same x, one without a label and one with
            // it, so the result's size is not the number of times.
            g.add(hh, mm, false, xc);
            g.add(hh, mm, true, xc);
            xc += d;
            cursor = next;
        }
        x = xc;
        lastEndHour = eh;
        lastEndMinute = em;
    }
    // Only the last session's end is marked, and at the plot's right edge rather than at the
    // summed x.
    g.add(lastEndHour % 24, lastEndMinute, true, plot);
    return g.out;
}

} // namespace qv::vixchart

/*
 * Turns a list of holding records into the scales, points and texts that a scrolling bar and line
 * chart draws. The records and the size are set first; documentWidth and offsetAfterRebuild then
 * place the view, and layoutVisible picks the slots in view, fits the scales and stores one point
 * per record. The bars, the two lines and the crosshair read those stored points and scales, so a
 * change of data, size or scroll position needs a new layoutVisible before they are asked. Slot
 * rectangles include the left margin in their x, while stored points do not.
 */
#include "analysis/model/ccass/QVHoldingHistoryChartModel.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcHoldingHistoryChart, "qv.ccass.holdinghistory.chart")

namespace {

QString chartText(const std::string& s) { return QString::fromStdString(s); }
// The records carry their figures as text. They are compared as float here, which is why
// chartHeightOn narrows the scale bounds to float too.
float chartFloat(const std::string& s) { return float(qv::textDoubleValue(chartText(s))); }
qint64 chartChange(const Shareholding& r) { return qv::textLongLongValue(chartText(r.change())); }

// The scale of a series with a tenth of its spread above and below, never below 0.
void chartFitScale(double largest, double smallest, double& top, double& bottom)
{
    // Closes from 10 to 12 have a spread of 2 and give a scale from 9.8 to 12.2. Equal values give
    // a spread of 0, so top and bottom coincide and chartHeightOn has to handle that.
    const double spread = largest - smallest;
    top = largest + 0.1 * spread;
    bottom = smallest - 0.1 * spread;
    if (bottom < 0)
        bottom = 0;
}

double chartHeightOn(float value, double bottom, double top, double span)
{
    // A flat scale would divide by zero; its points lie on the bottom of the box instead.
    // Otherwise 11 on a scale from 9.8 to 12.2 lands at half the span.
    if (top == bottom)
        return 0;
    return double((value - float(bottom)) / float(top - bottom)) * span;
}

} // namespace

QVHoldingHistoryChartModel::QVHoldingHistoryChartModel()
    : m_changeUnitText(QVLocalizedString("万股"))
{
    // layoutVisible overwrites these entries by index, so both lists must have their full length
    // of 6 and 5 from the start.
    for (int i = 0; i < 6; ++i)
        m_ratioTexts << QStringLiteral("--");
    for (int j = 0; j < 5; ++j)
        m_closeTexts << QStringLiteral("--");
}

bool QVHoldingHistoryChartModel::hasUsableClose(const Shareholding& record)
{
    const QString close = chartText(record.closeprice());
    return !close.isEmpty() && qv::textDoubleValue(close) != 0;
}

QList<Shareholding> QVHoldingHistoryChartModel::sortedByDate(QList<Shareholding> records)
{
    // Text order equals calendar order only while dates are written year first with fixed widths,
    // such as 2024-01-31. Records of the same date keep the order they came in.
    std::stable_sort(records.begin(), records.end(),
                     [](const Shareholding& a, const Shareholding& b) { return a.holdingdate() < b.holdingdate(); });
    return records;
}

// Does not sort: the caller passes the records oldest first, because lastRecord, the date texts
// and the slot positions all rely on that order. The points of the previous layout stay until
// layoutVisible runs again.
void QVHoldingHistoryChartModel::setHoldingList(const QList<Shareholding>& records)
{
    m_records.clear();
    for (const Shareholding& r : records)
        if (hasUsableClose(r))
            m_records.append(r);
    if (m_records.size() >= 2) {
        m_startDate = chartText(m_records.first().holdingdate());
        m_endDate = chartText(m_records.last().holdingdate());
    }
}

void QVHoldingHistoryChartModel::setChartSize(double width, double height)
{
    m_width = width;
    m_height = height;
}

double QVHoldingHistoryChartModel::documentWidth() const
{
    // 100 records need 58 + 800 + 2.5 + 3 + 50 = 913.5.
    const double content = kLeftMargin + kStep * double(m_records.size()) + kBarWidth / 2 + kBarGap + kRightMargin;
    return std::max(m_width, content);
}

// Must run after setHoldingList, with the document width taken before it. With a chart 600 wide,
// growing from 100 to 200 records widens the document from 913.5 to 1713.5, so an offset of 0
// becomes 858. An offset of 300 would become 1158, past the end, and is pulled back to 1113.5.
double QVHoldingHistoryChartModel::offsetAfterRebuild(double currentOffset, double previousDocumentWidth) const
{
    const double document = documentWidth();
    const double shift = document > previousDocumentWidth ? document - previousDocumentWidth + kLeftMargin : 0;
    double x = currentOffset + shift;
    if (x + m_width >= document)
        x = std::max(document - m_width, 0.0);
    return x;
}

QVHoldingHistoryChartModel::Range QVHoldingHistoryChartModel::visibleRange(double visibleX, double visibleWidth) const
{
    const qsizetype count = m_records.size();
    if (count == 0)
        return {};
    // Insertion index of the visible stretch among the slots, by their left edges.
    qsizetype lo = 0, hi = count;
    // Finds the first slot whose left edge is at or right of visibleX. For visibleX 100 that is
    // slot 6 at 106, since slot 5 starts at 98.
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (slotRect(mid).x() < visibleX)
            lo = mid + 1;
        else
            hi = mid;
    }
    const qsizetype index = lo;
    // Steps back one slot, because the slot left of the insertion index can still reach into view:
    // slot 5 covers 98 to 103.
    const qsizetype start = index >= 2 ? index - 1 : 0;
    // The clamp keeps j a valid index when the view lies beyond the last slot or there is a single
    // record.
    qsizetype j = std::min(std::max<qsizetype>(index, 1), count - 1);
    const auto overlaps = [&](qsizetype i) {
        const QRectF s = slotRect(i);
        return s.x() < visibleX + visibleWidth && s.x() + s.width() > visibleX;
    };
    // With a visible width of 40 the scan from slot 6 stops at slot 11, which starts at 146, so
    // slots 5 to 10 are returned. If nothing overlaps past the end, the length is 0 and found() is
    // false.
    while (j < count && overlaps(j))
        ++j;
    return {start, j - start};
}

bool QVHoldingHistoryChartModel::layoutVisible(double visibleX, double visibleWidth)
{
    if (m_records.isEmpty())
        return false;
    const Range range = visibleRange(visibleX, visibleWidth);
    // The range is stored before it is checked, so loadMoreAtScrollEnd sees the newest range even
    // when the points, scales and texts below keep their last values.
    m_range = range;
    if (!range.found() || range.location + range.length > m_records.size()) {
        qCDebug(lcHoldingHistoryChart) << "no records in view:" << range.location << range.length << "of"
                                       << m_records.size();
        return false;
    }
    const Shareholding& first = m_records.at(range.location);
    qint64 maxChange = 0;
    float maxClose = 0, maxRatio = 0;
    // The minima start from a real record; starting at 0 like the maxima would pin them to 0.
    float minClose = chartFloat(first.closeprice()), minRatio = chartFloat(first.holdingpercent());
    for (qsizetype i = range.location; i < range.location + range.length; ++i) {
        const Shareholding& r = m_records.at(i);
        // The largest change by size, so that increases and decreases share one scale around the
        // zero line.
        maxChange = std::max(maxChange, std::abs(chartChange(r)));
        const float close = chartFloat(r.closeprice()), ratio = chartFloat(r.holdingpercent());
        maxClose = std::max(maxClose, close);
        maxRatio = std::max(maxRatio, ratio);
        minClose = std::min(minClose, close);
        minRatio = std::min(minRatio, ratio);
    }
    chartFitScale(maxClose, minClose, m_maxClose, m_minClose);
    chartFitScale(maxRatio, minRatio, m_maxRatio, m_minRatio);
    m_maxChange = maxChange;

    // A largest change of 25000 is written as 2.50 in units of ten thousand shares; 9999 is
    // written as it is, in single shares.
    if (maxChange >= 10000) {
        m_changeUnitText = QVLocalizedString("万股");
        m_maxChangeText = QString::asprintf("%.2f", double(maxChange) / 10000.0);
    } else {
        m_changeUnitText = QVLocalizedString("股");
        m_maxChangeText = QString::number(maxChange);
    }
    m_minChangeText = u'-' + m_maxChangeText;

    const double span = yHeight();
    QList<Point> points;
    points.reserve(range.length);
    for (qsizetype i = range.location; i < range.location + range.length; ++i) {
        const Shareholding& r = m_records.at(i);
        Point p;
        p.index = i;
        p.x = plotX(i);
        const qint64 change = chartChange(r);
        // The height is signed and at most kHalfChange either way: -5000 against a largest change
        // of 20000 gives -9.625.
        p.barHeight = change == 0 || maxChange == 0 ? 0 : double(change) / double(maxChange) * kHalfChange;
        p.closeY = chartHeightOn(chartFloat(r.closeprice()), m_minClose, m_maxClose, span);
        p.ratioY = chartHeightOn(chartFloat(r.holdingpercent()), m_minRatio, m_maxRatio, span);
        points.append(p);
    }
    m_points = points;

    for (int i = 0; i < 6; ++i)
        m_ratioTexts[i] = ratioText(std::max(0.0, m_minRatio + i * (m_maxRatio - m_minRatio) / 5));
    // Starts one fifth up, as the price axis has no label at the bottom. On a scale from 9.8 to
    // 12.2 the texts run from 10.280 to 12.200.
    for (int j = 0; j < 5; ++j)
        m_closeTexts[j] = priceText(std::max(0.0, m_minClose + (j + 1) * (m_maxClose - m_minClose) / 5));
    return true;
}

QRectF QVHoldingHistoryChartModel::ratioLabelFrame(int i) const
{
    // Labels are centred on their grid line, except the top one, which hangs below its line to
    // stay inside the box. With a main box 200 high, label 0 starts at 101 and label 5 at 295.
    const double y = kMainBottom + i * yHeight() / 5 - (i == 5 ? kLabelHeight : kLabelHeight / 2);
    return {kLeftMargin + xWidth(), y, 44, kLabelHeight};
}

QRectF QVHoldingHistoryChartModel::closeLabelFrame(int j) const
{
    const int k = j + 1;
    const double y = kMainBottom + k * yHeight() / 5 - (k == 5 ? kLabelHeight : kLabelHeight / 2);
    return {0, y, kLeftMargin, kLabelHeight};
}

QList<QLineF> QVHoldingHistoryChartModel::gridLines() const
{
    const double left = kLeftMargin, right = kLeftMargin + xWidth();
    QList<QLineF> lines;
    for (double y : {kBottomMargin, kBottomMargin + kHalfChange, kMainBottom})
        lines << QLineF(left, y, right, y);
    // Starts at 1 because the line at kMainBottom, shared by both boxes, is already in the list.
    for (int k = 1; k <= 5; ++k) {
        const double y = kMainBottom + k * yHeight() / 5;
        lines << QLineF(left, y, right, y);
    }
    const double top = kMainBottom + yHeight();
    lines << QLineF(left, kBottomMargin, left, top) << QLineF(right, kBottomMargin, right, top);
    return lines;
}

QList<QLineF> QVHoldingHistoryChartModel::bars(double visibleX, double visibleWidth) const
{
    QList<QLineF> out;
    for (const Point& p : m_points) {
        // Stored x values leave out the left margin, so subtracting visibleX gives the place
        // inside the plot. The layout can hold slots just outside the plot, and these are skipped.
        if (p.x < visibleX || p.x > visibleX + visibleWidth)
            continue;
        const double x = p.x - visibleX;
        if (p.barHeight >= 0)
            out << QLineF(x, kHalfChange, x, kHalfChange + p.barHeight);
        else
            out << QLineF(x, kHalfChange + p.barHeight, x, kHalfChange);
    }
    return out;
}

QList<QPointF> QVHoldingHistoryChartModel::closeLine(double visibleX, double visibleWidth) const
{
    QList<QPointF> out;
    for (const Point& p : m_points)
        if (p.x >= visibleX && p.x <= visibleX + visibleWidth)
            out << QPointF(p.x - visibleX, p.closeY);
    return out;
}

QList<QPointF> QVHoldingHistoryChartModel::ratioLine(double visibleX, double visibleWidth) const
{
    QList<QPointF> out;
    for (const Point& p : m_points)
        if (p.x >= visibleX && p.x <= visibleX + visibleWidth)
            out << QPointF(p.x - visibleX, p.ratioY);
    return out;
}

// Reads a value back from a height, the inverse of chartHeightOn. In a main box 200 high, pointerY
// 177 gives a line at 207, halfway up, which reads 11.000 on a scale from 9.8 to 12.2.
std::optional<QVHoldingHistoryChartModel::Level> QVHoldingHistoryChartModel::levelAt(double pointerY) const
{
    const double span = yHeight();
    if (pointerY < kChangeViewH || pointerY > kChangeViewH + span)
        return std::nullopt;
    Level level;
    const double yy = pointerY + kBottomMargin;
    const double top = kMainBottom + span;
    level.lineY = yy;
    // The tip is centred on the line but may not rise above the main box: with the top at 307, a
    // line at 307 puts the tip at 295.
    if (yy - 6 < 0)
        level.tipY = 0;
    else if (yy + 6 > top)
        level.tipY = top - kLabelHeight;
    else
        level.tipY = yy - 6;
    if (m_maxClose != m_minClose && span != 0)
        level.closeText = priceText(std::max(0.0, m_minClose + (yy - kMainBottom) * (m_maxClose - m_minClose) / span));
    if (m_maxRatio != m_minRatio && span != 0)
        level.ratioText = ratioText(std::max(0.0, m_minRatio + (yy - kMainBottom) * (m_maxRatio - m_minRatio) / span));
    return level;
}

std::optional<QVHoldingHistoryChartModel::Snap> QVHoldingHistoryChartModel::snapAt(double pointerDocumentX,
                                                                                     double visibleX) const
{
    for (const Point& p : m_points) {
        // Points are 8 apart and the tolerance is 4, so a pointer between two neighbours always
        // finds one; exactly halfway, the earlier record wins.
        if (std::fabs(double(float(p.x)) - pointerDocumentX) > kStep / 2)
            continue;
        // Points outlive a setHoldingList until the next layout, so an index may lie beyond a list
        // that became shorter.
        if (p.index < 0 || p.index >= m_records.size())
            return std::nullopt;
        Snap s;
        s.index = p.index;
        s.x = p.x - visibleX;
        s.closeCentre = QPointF(s.x, p.closeY);
        s.ratioCentre = QPointF(s.x, p.ratioY);
        const double w = xWidth();
        // The date tip is 76 wide, centred on the record and held inside the plot. In a plot 492
        // wide, a record at 480 gives 416, so the tip ends at the plot's right edge.
        double d = s.x - 38;
        if (s.x < 38)
            d = 0;
        else if (s.x + 38 > w)
            d = w - 76;
        s.dateTipFrame = QRectF(kLeftMargin + d, 18, 76, kLabelHeight);
        s.date = chartText(m_records.at(p.index).holdingdate());
        return s;
    }
    return std::nullopt;
}

QString QVHoldingHistoryChartModel::priceText(double v) { return QString::asprintf("%.3f", v); }

// The value is already a percentage and is not multiplied: 5.25 becomes 5.25%.
QString QVHoldingHistoryChartModel::ratioText(double v) { return QString::asprintf("%.2f", v) + u'%'; }

/*
 * Maps the lines and trade dates it is given onto chart coordinates, and maps a pointer position
 * back to a date slot and a value. Both reloadDataWithModelArr, when given lines and dates, and
 * setSize on a real change end in caculateCoordinateValues, which derives the value range and the
 * two scale factors and writes the points into the lines. Labels, grid, month marks and pointer
 * methods read that shared state, so they are meaningful only once both data and a size have been
 * set.
 */
#include "analysis/model/ccass/QVParticipantHistoryChartLayout.h"

#include "core/common/CountString.h"
#include "core/common/TextNumber.h"

#include <cfloat>
#include <cmath>

namespace {
QDate historyDay(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }
QDate historyMonth(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-MM")); }
} // namespace

double QVParticipantHistoryChartLayout::textWidth(const QString& text, double fontSize, double maxHeight)
{
    return qv::CountString::widthWithTextFontSizeMaxHeight(text, fontSize, maxHeight);
}

QString QVParticipantHistoryChartLayout::valueText(double value) const
{
    const QString text = QString::asprintf("%.2f", value);
    return m_drawType == 2 ? text : text + u'%';
}

void QVParticipantHistoryChartLayout::reloadDataWithModelArr(const QList<QVHistoryStockItemModel*>& lines,
                                                             const QStringList& dates)
{
    m_lines = lines;
    m_dates = dates;
    m_monthInfo.clear();
    m_monthArr.clear();
    if (lines.isEmpty() || dates.isEmpty()) {
        m_startDate = QDate();
        m_endDate = QDate();
        m_totalDateCount = 0;
        return;
    }
    m_startDate = historyDay(dates.first());
    m_endDate = historyDay(dates.last());
    // This counts the gaps between slots, not the dates: with 250 dates it is 249, so the last
    // slot falls exactly at width - 0.5.
    m_totalDateCount = dates.size() - 1;
    QString month = m_startDate.toString(QStringLiteral("yyyy-MM"));
    QStringList current;
    // Relies on ascending dates: a month's group is stored when the next month begins, so a month
    // that came up again later would replace its earlier group.
    for (const QString& date : dates) {
        if (date.size() < 8)
            continue;
        const QString m = date.left(7);
        if (m == month) {
            current.append(date);
            continue;
        }
        m_monthInfo.insert(month, current);
        month = m;
        current = {date};
    }
    // No later month closes the last group, so it is stored here.
    m_monthInfo.insert(month, current);
    m_monthArr = m_monthInfo.keys();
    // QHash returns its keys in no fixed order, while monthMarks walks the months in time order.
    std::sort(m_monthArr.begin(), m_monthArr.end(),
              [](const QString& a, const QString& b) { return historyMonth(a) < historyMonth(b); });
    caculateCoordinateValues();
}

void QVParticipantHistoryChartLayout::setSize(const QSizeF& size)
{
    if (size == m_size)
        return;
    m_size = size;
    caculateCoordinateValues();
}

void QVParticipantHistoryChartLayout::caculateCoordinateValues()
{
    double lo = double(FLT_MAX);
    double hi = -double(FLT_MAX);
    for (const QVHistoryStockItemModel* line : m_lines) {
        if (!line)
            continue;
        lo = std::min(lo, qv::textDoubleValue(line->minHoldingPercent()));
        hi = std::max(hi, qv::textDoubleValue(line->maxHoldingPercent()));
    }
    m_minPercent = lo;
    m_maxPercent = hi;
    const double W = m_size.width();
    const double H = m_size.height();
    // With height 219 the plot is 180 high, so a range of 2 to 8 gives 30 per unit and the value 5
    // lands at y = 3 * 30 + 19.5 = 109.5. A flat range or a single date makes a divisor zero; the
    // resulting points are not finite and isDrawable rejects the line.
    m_yPerPercentHeight = (H - 2 * kPlotBottom) / (m_maxPercent - m_minPercent);
    m_xPerDayWidth = (W - 1) / double(m_totalDateCount);
    for (QVHistoryStockItemModel* line : m_lines) {
        if (!line)
            continue;
        // Empty entries get a point too, so index i means the same date in dataArray and
        // pointArray; isRecorded tells which points to show. A line without data gets an empty
        // list.
        auto points = std::make_shared<QList<QPointF>>();
        if (const auto data = line->dataArray()) {
            points->reserve(data->size());
            for (qsizetype i = 0; i < data->size(); ++i)
                points->append(QPointF(xForIndex(i), yForValue(qv::textDoubleValue(data->at(i).holdPercent()))));
        }
        line->setPointArray(points);
    }
}

QList<QVParticipantHistoryChartLayout::Label> QVParticipantHistoryChartLayout::valueLabels() const
{
    QList<Label> out;
    if (m_lines.isEmpty())
        return out;
    const double step = (m_maxPercent - m_minPercent) / kBands;
    for (int i = 0; i <= kBands; ++i) {
        Label l;
        l.text = valueText(m_minPercent + step * i);
        l.x = m_size.width() - kEdge - textWidth(l.text, kLabelFontSize, 20) - kLabelInset;
        l.y = kPlotBottom + step * i * m_yPerPercentHeight;
        out.append(l);
    }
    return out;
}

QList<double> QVParticipantHistoryChartLayout::gridLineYs() const
{
    QList<double> out;
    // The loop leaves out the plot's bottom and top. Height 219 gives bands of 36 and lines at
    // 55.5, 91.5, 127.5 and 163.5.
    for (int i = 1; i < kBands; ++i)
        out.append(kPlotBottom + i * bandHeight());
    return out;
}

QList<QVParticipantHistoryChartLayout::MonthMark> QVParticipantHistoryChartLayout::monthMarks() const
{
    QList<MonthMark> out;
    if (!m_startDate.isValid() || !m_endDate.isValid() || m_monthArr.isEmpty())
        return out;
    QString year = m_monthArr.first().left(4);
    double lastX = kEdge;
    qsizetype counter = 0;
    // Each even k marks the start of month k + 1, and the counter gathers the dates passed since
    // the previous mark. Months of 10, 20 and 21 dates put marks at slots 10 and 51. The last
    // month has no successor and so ends the loop.
    for (qsizetype k = 0; k + 1 < m_monthArr.size(); ++k) {
        counter += m_monthInfo.value(m_monthArr.at(k)).size();
        if (k % 2 == 1)
            continue;
        const QString next = m_monthArr.at(k + 1);
        const double x = lastX + double(counter) * m_xPerDayWidth;
        MonthMark mark;
        mark.x = x;
        // The year appears only where it differs from the one before: after "2023-11", the marks
        // for "2023-12" and "2024-02" read "12" and "2024-02".
        if (next.left(4) == year) {
            mark.text = next.mid(5);
        } else {
            mark.text = next;
            year = next.left(4);
        }
        out.append(mark);
        lastX = x;
        counter = 0;
    }
    return out;
}

bool QVParticipantHistoryChartLayout::isDrawable(const QVHistoryStockItemModel& line)
{
    if (!line.isSelect() || !line.pointArray() || line.pointArray()->isEmpty())
        return false;
    for (const QPointF& p : *line.pointArray())
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    return true;
}

bool QVParticipantHistoryChartLayout::isRecorded(const QVHistoryStockItemModel& line, qsizetype i)
{
    const auto data = line.dataArray();
    if (!data || i < 0 || i >= data->size())
        return false;
    const QVHistoryStockLineChartModel& p = data->at(i);
    return !p.tradeDate().isEmpty() || !p.holdPercent().isEmpty();
}

double QVParticipantHistoryChartLayout::clampedX(double px) const
{
    // std::clamp needs a lower bound no greater than the upper one; the inner max ensures this
    // while the size is still zero.
    return std::clamp(px, kEdge, std::max(kEdge, m_size.width() - kEdge));
}

double QVParticipantHistoryChartLayout::clampedY(double py) const
{
    return std::clamp(py, kPlotBottom, std::max(kPlotBottom, plotTop()));
}

qsizetype QVParticipantHistoryChartLayout::dateIndexForX(double x) const
{
    // With 4 per slot, x = 10.5 gives 2.5 and slot 2, while x = 11 gives 2.625 and slot 3. The
    // result has no upper limit here; applyHoverValues checks it against each line.
    const double t = (x - kEdge) / m_xPerDayWidth;
    if (!std::isfinite(t) || t < 0)
        return 0;
    const double whole = std::floor(t);
    return qsizetype(whole) + (t - whole > 0.5 ? 1 : 0);
}

QRectF QVParticipantHistoryChartLayout::dateLabelFrame(double textWidth, double x) const
{
    const double W = m_size.width();
    double left = x - textWidth / 2;
    // For width 300 and text 60, x = 10 gives left 0, x = 150 gives 120 and x = 290 gives 240.
    if (textWidth / 2 > x)
        left = 0;
    else if (textWidth / 2 > W - x)
        left = W - textWidth;
    return QRectF(left, kMonthLabelY, textWidth, 15);
}

QString QVParticipantHistoryChartLayout::valueTipText(double y) const { return valueText(valueForY(y)); }

// Overwrites the lines' current values, which QVParticipantHistoryModel::recoverHoldingPercent
// later sets back. A line without that slot keeps what it has.
void QVParticipantHistoryChartLayout::applyHoverValues(qsizetype index)
{
    for (QVHistoryStockItemModel* line : m_lines) {
        if (!line || !line->dataArray() || index < 0 || index >= line->dataArray()->size())
            continue;
        const QString value = line->dataArray()->at(index).holdPercent();
        line->setHoldingPercent(value);
        // A date without a record shows "--" rather than a lone "%".
        line->setHoldingPercentShow(value.isEmpty() || m_drawType == 2 ? value : value + u'%');
    }
}

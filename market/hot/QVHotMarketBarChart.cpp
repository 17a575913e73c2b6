/*
 * Paints the bars with their counts, captions and value axis, and turns pointer positions into
 * bands. The owner hands over the models, writes the counts with setCount and then reloads; a
 * reload only schedules a repaint, and the paint event lays the chart out afresh from the current
 * size, counts and maximum. That layout also stores the hit frames in the models, so hover and
 * click work with the geometry of the last draw. A click on a band ends at the delegate, which
 * receives that band's model.
 */
#include "market/hot/QVHotMarketBarChart.h"

#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The font, at most `base`, in which every text fits the room beside it: half a point smaller at a
// time, never below 5 points.
QFont fittedFont(const QFont& base, const QStringList& texts, const QList<double>& room)
{
    QFont f = base;
    // Measuring stops at 5, so a text may still be wider than its room in the font returned. From
    // a base of 10 the sizes tried are 10, 9.5, 9 and so on down to 5.5, then 5 is taken
    // unmeasured. Texts without a matching entry in the room list are not measured.
    while (qv::fontPixels(f) > 5) {
        const QFontMetricsF metrics(f);
        bool fits = true;
        for (int i = 0; i < texts.size() && i < room.size() && fits; ++i)
            fits = metrics.horizontalAdvance(texts[i]) <= room[i];
        if (fits)
            break;
        qv::setFontPixels(f, qv::fontPixels(f) - 0.5);
    }
    return f;
}

} // namespace

QVHotMarketBarChart::QVHotMarketBarChart(qint64 stockType, qint64 markLabelCount, QWidget* parent)
    : QWidget(parent), m_marketType(stockType), m_markLabelCount(markLabelCount)
{
    // Taken once: the chart does not follow a later skin change.
    m_lineColor = qv::skinColor(QStringLiteral("kTheme_l_kgrid_split"));
    m_labelColor = qv::skinColor(QStringLiteral("kTheme_t_ksidebar_value"));
    // Without tracking, Qt reports moves only while a button is held, so the hand cursor would not
    // follow a plain hover. The markets named here are the ones mouseMovedTo handles.
    setMouseTracking(m_marketType == 0 || m_marketType == 1);
}

QVHotMarketBarChart::~QVHotMarketBarChart() = default;

// Changes only the stored text and asks for no repaint; a reload has to follow. A band outside the
// models is ignored.
void QVHotMarketBarChart::setCount(int band, const QString& count)
{
    if (band >= 0 && band < m_models.size())
        m_models[band].yCountStr = count;
}

void QVHotMarketBarChart::reloadDataWithRealMaxValue(qint64 realMaxValue)
{
    // Zero doubles as "no maximum yet" in reloadData and paintEvent, so it is not stored here.
    if (realMaxValue == 0)
        return;
    m_realMaxValue = realMaxValue;
    reloadData();
}

void QVHotMarketBarChart::reloadData()
{
    if (!m_models.isEmpty() && m_realMaxValue != 0)
        update();
}

void QVHotMarketBarChart::layoutForDraw()
{
    QStringList counts;
    for (const QVHotMarketChartModel& m : m_models)
        counts << m.yCountStr;
    m_layout = qv::hotmarket::layoutBarChart(width(), height(), counts, m_markLabelCount, m_realMaxValue);
    // bandAt searches these frames. Models handed over later carry their own frames until the next
    // draw fills them again.
    for (int i = 0; i < m_models.size() && i < m_layout.hitFrames.size(); ++i)
        m_models[i].frame = m_layout.hitFrames[i];
    // Captions are made again only on a reset; otherwise they keep their texts.
    if (m_shouldResetLabels || m_captions.size() != m_models.size()) {
        m_captions.clear();
        for (const QVHotMarketChartModel& m : m_models)
            m_captions << m.xTitle;
    }
    // A request to reset holds for one draw; the owner sets the flag again when new titles have to
    // show.
    m_shouldResetLabels = false;
    QFont base = font();
    qv::setFontPixels(base, 10);
    // An axis label is right-aligned to x 29 and its frame starts left of the chart: only the
    // part from x 0 shows.
    QList<double> axisRoom;
    // A frame running from -11 to 29 gives 29 points of room, not its full width of 40.
    for (const QRectF& r : std::as_const(m_layout.axisFrames))
        axisRoom << r.right() - std::max(0.0, r.left());
    QList<double> captionRoom, countRoom;
    for (const QRectF& r : std::as_const(m_layout.captionFrames))
        captionRoom << r.width();
    for (int i = 0; i < m_models.size() && i < m_layout.countFrames.size(); ++i)
        countRoom << m_layout.countFrames[i].width();
    // Each group shares one font, so its widest text relative to its room sets the size for the
    // whole group.
    m_axisFont = fittedFont(base, m_layout.axisTexts, axisRoom);
    m_captionFont = fittedFont(base, m_captions.mid(0, captionRoom.size()), captionRoom);
    m_countFont = fittedFont(base, counts, countRoom);
    ++m_draws;
}

void QVHotMarketBarChart::paintEvent(QPaintEvent*)
{
    if (m_models.isEmpty() || m_realMaxValue == 0)
        return;
    layoutForDraw();
    QPainter p(this);
    const qv::hotmarket::BarChartLayout& l = m_layout;
    // Axis frame and grid.
    p.setPen(QPen(m_lineColor, 1));
    p.setBrush(Qt::NoBrush);
    // The plot starts at x 31, just right of the axis labels, which end at 29.
    p.drawRect(QRectF(31, 0, l.lineWidth, l.lineHeight));
    for (double y : l.gridLines)
        p.drawLine(QPointF(31, y), QPointF(31 + l.lineWidth, y));
    // Bars, from the zero line up to their tops.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_models.size() && i < l.barCentres.size(); ++i) {
        p.setBrush(m_models[i].showColor);
        // Y grows downward and lineHeight is the zero line: with a line height of 100 and a top of
        // 40 the bar is 60 tall.
        p.drawRect(QRectF(l.barCentres[i] - l.barWidth / 2, l.barTops[i], l.barWidth, l.lineHeight - l.barTops[i]));
    }
    // Texts in the label colour.
    p.setPen(m_labelColor);
    p.setFont(m_axisFont);
    for (int i = 0; i < l.axisTexts.size(); ++i)
        p.drawText(l.axisFrames[i], Qt::AlignRight | Qt::AlignVCenter, l.axisTexts[i]);
    p.setFont(m_captionFont);
    for (int i = 0; i < m_captions.size() && i < l.captionFrames.size(); ++i)
        p.drawText(l.captionFrames[i], Qt::AlignCenter, m_captions[i]);
    p.setFont(m_countFont);
    for (int i = 0; i < m_models.size() && i < l.countFrames.size(); ++i)
        p.drawText(l.countFrames[i], Qt::AlignCenter, m_models[i].yCountStr);
}

// The first frame containing the point wins; -1 means no band.
int QVHotMarketBarChart::bandAt(const QPointF& point) const
{
    for (int i = 0; i < m_models.size(); ++i)
        if (m_models[i].frame.contains(point))
            return i;
    return -1;
}

void QVHotMarketBarChart::mouseMovedTo(const QPointF& point)
{
    // A US chart shows no hand cursor.
    if (m_marketType != 0 && m_marketType != 1)
        return;
    m_isHandCursor = bandAt(point) >= 0;
    setCursor(m_isHandCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void QVHotMarketBarChart::clickAt(const QPointF& point, int clickCount)
{
    // The check sits here because the delegate call below carries no permission information.
    if (m_marketType == 2 && !UserModel::currentUser().marketPermission().displayUSMarket)
        return;
    if (clickCount > 1)
        return;
    const int band = bandAt(point);
    if (band < 0)
        return;
    if (QVHotMarketBarChartDelegate* d = m_delegate.get())
        d->chartViewDidClickWithClickModel(m_models[band]);
}

void QVHotMarketBarChart::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    mouseMovedTo(event->position());
}

void QVHotMarketBarChart::mousePressEvent(QMouseEvent* event)
{
    // QWidget's handler ignores the event, so Qt also offers the press to the parent widget.
    QWidget::mousePressEvent(event);
    clickAt(event->position(), 1);
}

// QWidget's default handler would call mousePressEvent and so report a second click; this override
// passes a count of 2, which clickAt drops.
void QVHotMarketBarChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is not a click.
    clickAt(event->position(), 2);
}

void QVHotMarketBarChart::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_marketType == 0 || m_marketType == 1)
        setCursor(Qt::ArrowCursor);
}

void QVHotMarketBarChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() != m_currentViewSize) {
        m_currentViewSize = size();
        update();
    }
}

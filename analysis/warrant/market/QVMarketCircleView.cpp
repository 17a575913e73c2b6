/*
 * Draws a ring of coloured slices with a title and a value in its middle, and reports the slice
 * under the pointer or clicked. The percentages are pulled from the owner's function on a reload
 * and on each resize, and the pie model turns them into slices with angles. Painting and hit
 * testing both use that model, the latter after the pointer position is converted to coordinates
 * around the centre.
 */
#include "analysis/warrant/market/QVMarketCircleView.h"

#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

using qv::skinColor;

QVMarketCircleView::QVMarketCircleView(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would
    // report nothing.
    setMouseTracking(true);
}

void QVMarketCircleView::reloadData()
{
    // An unset source counts as an empty list.
    const QStringList offered = percentOfTheCircle ? percentOfTheCircle() : QStringList{};
    if (m_model.reload(offered))
        update();
}

void QVMarketCircleView::setFundFlowTit(const QString& t)
{
    m_title = t;
    update();
}

void QVMarketCircleView::setFundFlowTxt(const QString& t)
{
    // A value set between draws shows as given; the next draw writes it with four figures.
    m_value = t;
    // Holds for one draw only: paintEvent() sets the flag back to true.
    m_reformatValue = false;
    update();
}

QPointF QVMarketCircleView::centre() const { return QPointF(width() / 2.0, height() / 2.0); }

// Moves the origin to the centre and turns y upwards, so angles grow anticlockwise as they do in
// arcTo(). In a 200 by 200 widget the point (150, 60) becomes (50, 40).
QPointF QVMarketCircleView::toRing(QPointF p) const
{
    const QPointF c = centre();
    return QPointF(p.x() - c.x(), c.y() - p.y());
}

void QVMarketCircleView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = centre();
    const double r = QVRoundLotPieModel::kRadius;
    // Whatever was taken is drawn: reloadData() only holds back the immediate redraw of
    // percentages that do not add up to 100.
    for (const auto& s : m_model.slices()) {
        // The path starts at the centre, so arcTo() adds a line out to the arc and closing it
        // gives a wedge.
        QPainterPath path(c);
        // The model's angles are in radians and arcTo() wants degrees: a slice from 0 to pi/2
        // starts at three o'clock and sweeps 90 degrees up to twelve.
        const double startDeg = s.start * 180.0 / std::numbers::pi;
        const double sweepDeg = (s.end - s.start) * 180.0 / std::numbers::pi;
        path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), startDeg, sweepDeg);
        path.closeSubpath();
        p.fillPath(path, QColor(s.colour));
    }
    // The hole is a disc in the background colour, so it must be painted after the slices and
    // before the texts.
    p.setPen(Qt::NoPen);
    p.setBrush(skinColor(QStringLiteral("kTheme_kmain_bg")));
    p.drawEllipse(c, QVRoundLotPieModel::kHole, QVRoundLotPieModel::kHole);

    // Rewrites the stored value itself, so fundFlowTxt() returns the formatted text afterwards.
    // Empty values and the dash placeholders stay as they are.
    if (m_reformatValue && !m_value.isEmpty() && m_value != u"--" && m_value != u"----")
        m_value = QVRoundLotPieModel::centreValue(m_value);
    m_reformatValue = true;
    QFont f = font();
    qv::setFontPixels(f, 9);
    p.setFont(f);
    p.setPen(skinColor(QStringLiteral("kTheme_t_secondary")));
    const int x = int(width() / 2.0 - 50);
    p.drawText(QRect(x, int(height() / 2.0) - 15, 100, 20), Qt::AlignCenter, m_title);
    f.setBold(true);
    p.setFont(f);
    p.setPen(skinColor(QStringLiteral("kTheme_t_main")));
    p.drawText(QRect(x, int(height() / 2.0), 100, 20), Qt::AlignCenter, m_value);
}

void QVMarketCircleView::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    const QPointF q = toRing(e->position());
    const double d = std::hypot(q.x(), q.y());
    const int slices = int(m_model.slices().size());
    if (d <= QVRoundLotPieModel::kRadius - QVRoundLotPieModel::kHole || d > QVRoundLotPieModel::kRadius) {
        // In the hole or outside the ring: one exit for every drawn slice.
        for (int i = 0; i < slices && didMouseExitedCircleView; ++i)
            didMouseExitedCircleView();
        return;
    }
    const int index = m_model.hoverIndex(q);
    // A negative index means no slice and is not reported.
    if (index >= 0 && didMouseMoveCircleViewAtIndex)
        didMouseMoveCircleViewAtIndex(index);
}

// Only offers the percentages and asks for no redraw, since the resize brings its own paint event.
void QVMarketCircleView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Every layout takes the data source's percentages again.
    if (percentOfTheCircle)
        m_model.offer(percentOfTheCircle());
}

// A click counts on release, and clickIndex() alone decides whether the point belongs to a slice.
void QVMarketCircleView::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    const int index = m_model.clickIndex(toRing(e->position()));
    if (index >= 0 && didSelectCircleViewAtIndex)
        didSelectCircleViewAtIndex(index);
}

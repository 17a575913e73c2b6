/*
 * Turns the model's geometry into a picture and the pointer into a crosshair. The model and
 * m_pressPoint measure y upwards from the bottom edge, so viewY converts on the way to the painter
 * and updatePressPoint on the way in. Pointer events store the position and run mouseMoveHandle,
 * which shows or hides the crosshair layer as the pointer crosses the plot's edge and has
 * updateLongPressTips set its lines and tags and call the hover block.
 */
#include "market/correlation/QVRelevanceChart.h"

#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The crosshair's percentage tag is as wide as the margin and insets its text by 2 on either side,
// which leaves the margin less 4.
constexpr int kRelevanceTagWidthLimit = int(QVRelevanceChartModel::kRMargin) - 4;
} // namespace

// The crosshair: two dashed lines and two tags, drawn over the chart and moved in place.
class RelevanceCrosshairLayer : public QWidget {
public:
    explicit RelevanceCrosshairLayer(QWidget* parent) : QWidget(parent)
    {
        // The layer covers the whole chart; if it took mouse events, the chart would stop
        // receiving the moves that drive the crosshair.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFont(parent->font());
    }
    QColor lineColor, tipsBg, tipsText;
    // View coordinates.
    double vx = -1;
    double vTop = 0, vBottom = 0;
    double hy = -1, hLeft = 0, hRight = 0;
    QRectF percentRect, dateRect;
    QString percentText = QStringLiteral("0.00%"), dateText = QStringLiteral("--");

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPen pen(lineColor, 1);
        pen.setDashPattern({6, 6});
        pen.setDashOffset(0);
        p.setPen(pen);
        if (vx >= 0)
            p.drawLine(QPointF(vx, vTop), QPointF(vx, vBottom));
        if (hy >= 0)
            p.drawLine(QPointF(hLeft, hy), QPointF(hRight, hy));
        p.fillRect(percentRect, tipsBg);
        p.setPen(tipsText);
        p.drawText(percentRect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, percentText);
        if (vx >= 0) {
            p.fillRect(dateRect, tipsBg);
            p.drawText(dateRect, Qt::AlignCenter, dateText);
        }
    }
};

QVRelevanceChart::QVRelevanceChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVRelevanceChart"));
    // Without tracking Qt reports moves only while a button is held down.
    setMouseTracking(true);
    m_lineColor = qv::skinColor(QStringLiteral("kTheme_l_kgrid_split"));
    m_textColor = qv::skinColor(QStringLiteral("kTheme_t_ksidebar_value"));
    m_priceColor1 = QColor(kPriceColor1);
    m_priceColor2 = QColor(kPriceColor2);
    // Size 10, smaller where the screen's font would not fit a tag like "-88.88%" into the margin.
    QFont f = font();
    qv::setFontPixels(f, 10);
    // Steps down by half a pixel until the sample fits, and stops at 6 even if it is still too
    // wide.
    while (qv::fontPixels(f) > 6 && QFontMetrics(f).horizontalAdvance(QStringLiteral("-88.88%")) > kRelevanceTagWidthLimit)
        qv::setFontPixels(f, qv::fontPixels(f) - 0.5);
    setFont(f);
}

QVRelevanceChart::~QVRelevanceChart() = default;

void QVRelevanceChart::refreshData(const QVRelevanceChartModel::EntityList& entities)
{
    m_model.refreshData(entities);
    m_model.setViewSize(size());
    update();
    // The tags still show values of the former data, so they are computed anew without waiting for
    // a move.
    if (m_isMouseEnter)
        updateLongPressTips();
}

void QVRelevanceChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_model.setViewSize(size()))
        update();
    if (m_crosshair)
        m_crosshair->setGeometry(rect());
}

void QVRelevanceChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF plot = m_model.priceFrame();
    // Grid: the plot's outline and the lines every 28 points from its bottom edge.
    p.setPen(QPen(m_lineColor, 1));
    // In upward coordinates plot.y() is the lower edge, so the view's top comes from y plus
    // height: in a view 200 high, a plot at y 20 and 160 high starts at 200 - 180 = 20.
    p.drawRect(QRectF(plot.x(), viewY(plot.y() + plot.height()), plot.width(), plot.height()));
    for (double y : m_model.gridLineYs())
        p.drawLine(QPointF(plot.left(), viewY(y)), QPointF(plot.right(), viewY(y)));
    // Lines: a placeholder record breaks the line.
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < m_model.series().size(); ++i) {
        QPainterPath path;
        bool open = false;
        for (const auto& pt : m_model.series().at(i).points) {
            // For points 1, 2, empty, 4, 5 the path gets two pieces, 1-2 and 4-5; a single point
            // between two gaps is only a moveTo and leaves no mark.
            if (pt.empty) {
                open = false;
                continue;
            }
            const QPointF v(pt.point.x(), viewY(pt.point.y()));
            if (open)
                path.lineTo(v);
            else
                path.moveTo(v);
            open = true;
        }
        p.setPen(QPen(i == 0 ? m_priceColor1 : m_priceColor2, 1));
        p.drawPath(path);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // Tags right of the plot and the two dates under it.
    p.setPen(m_textColor);
    // Each tag box is 16 high and centred on its height: with a view of 200 and tag.y = 100 it
    // runs from 92 to 108.
    for (const auto& tag : m_model.tags())
        p.drawText(QRectF(plot.right(), viewY(tag.y - 8 + 16), QVRelevanceChartModel::kRMargin, 16),
                   Qt::AlignVCenter | Qt::AlignLeft, tag.text);
    // The date labels are 65 wide unless the font needs more (a date is never cut).
    const double dateTop = viewY(plot.y() - 16 + 14);
    const QString begin = m_model.beginDateText(), end = m_model.endDateText();
    const double beginWidth = std::max(65, p.fontMetrics().horizontalAdvance(begin) + 2);
    const double endWidth = std::max(65, p.fontMetrics().horizontalAdvance(end) + 2);
    p.drawText(QRectF(plot.left(), dateTop, beginWidth, 14), Qt::AlignVCenter | Qt::AlignLeft, begin);
    p.drawText(QRectF(plot.right() - endWidth, dateTop, endWidth, 14), Qt::AlignVCenter | Qt::AlignRight, end);
}

void QVRelevanceChart::updatePressPoint(const QPointF& viewPoint)
{
    m_pressPoint = QPointF(viewPoint.x(), height() - viewPoint.y());
}

void QVRelevanceChart::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    updatePressPoint(event->position());
    mouseMoveHandle();
}

void QVRelevanceChart::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    updatePressPoint(event->position());
    mouseMoveHandle();
}

void QVRelevanceChart::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // The flip turns this into x = -1 and y = height + 1, outside the plot, so the handler below
    // hides the crosshair.
    updatePressPoint(QPointF(-1, -1));
    mouseMoveHandle();
}

void QVRelevanceChart::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void QVRelevanceChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    showHoverLineViewes(!m_showHoverLines);
}

void QVRelevanceChart::showHoverLineViewes(bool show)
{
    // Hiding leaves the enter and exit flags alone, so moves inside the plot do not bring the
    // crosshair back; entering the plot anew or another double-click does.
    m_showHoverLines = show;
    if (!show) {
        hideHoverViewes(true);
        return;
    }
    initHoverViewes();
    mouseMoveHandle();
}

void QVRelevanceChart::mouseMoveHandle()
{
    const bool inside = m_model.priceFrame().contains(m_pressPoint);
    // The two flags make showing and hiding happen once per crossing. The layer has to exist
    // before updateLongPressTips, which returns at once without it.
    if (inside && !m_isMouseEnter) {
        m_isMouseEnter = true;
        m_isMouseExit = false;
        initHoverViewes();
    }
    if (m_isMouseEnter && inside)
        updateLongPressTips();
    if (!inside && !m_isMouseExit) {
        m_isMouseEnter = false;
        m_isMouseExit = true;
        hideHoverViewes(true);
    }
}

void QVRelevanceChart::initHoverViewes()
{
    if (!m_crosshair) {
        m_crosshair = new RelevanceCrosshairLayer(this);
        m_crosshair->lineColor = qv::skinColor(QStringLiteral("kTheme_l_cross"));
        m_crosshair->tipsBg = qv::skinColor(QStringLiteral("kTheme_kline_cross_bg"));
        // The skin's date grey where it reads on the tag, else white (the white skin's grey on its
        // slate tag stands at 1.2:1).
        m_crosshair->tipsText = qv::readableTextColor(m_crosshair->tipsBg, qv::skinColor(QStringLiteral("kTheme_t_kline_date")),
                                                      QColor(Qt::white));
        m_crosshair->setGeometry(rect());
    }
    hideHoverViewes(false);
}

void QVRelevanceChart::hideHoverViewes(bool hidden)
{
    if (m_crosshair)
        m_crosshair->setVisible(!hidden);
}

void QVRelevanceChart::updateLongPressTips()
{
    if (!m_crosshair)
        return;
    const QRectF plot = m_model.priceFrame();
    // The plot may have changed since the last move, so x is brought back into it. The inner max
    // keeps the upper bound from falling below the lower, which std::clamp does not allow.
    m_pressPoint.setX(std::clamp(m_pressPoint.x(), plot.left(), std::max(plot.left(), plot.right())));
    RelevanceCrosshairLayer& c = *m_crosshair;
    // The horizontal line and the percentage tag follow the pointer's height.
    c.hy = viewY(m_pressPoint.y());
    c.hLeft = plot.left();
    c.hRight = plot.right();
    c.percentText = m_model.percentTextAt(m_pressPoint.y());
    c.percentRect = QRectF(plot.right(), c.hy - 8, QVRelevanceChartModel::kRMargin, 16);
    // Without a pick the vertical line and date keep their last values and the hover block is not
    // called. With one, the line snaps to the record's x, not the pointer's.
    if (const auto pick = m_model.pickAt(m_pressPoint.x())) {
        c.vx = pick->point.x();
        c.vTop = viewY(plot.y() + plot.height());
        c.vBottom = viewY(plot.y());
        c.dateText = pick->date.isEmpty() ? QStringLiteral("--") : pick->date;
        // The tag is 80 wide, centred on the line and held inside the plot: with the plot from 0
        // to 300, a line at 290 gives 250, cut to 220.
        const double x = std::clamp(pick->point.x() - 40, plot.left(), std::max(plot.left(), plot.right() - 80));
        // Just above the first-date label's lower edge (plot y - 16 + 2), as high as that label.
        c.dateRect = QRectF(x, viewY(plot.y() - 16 + 2 + 14), 80, 14);
        if (m_hover) {
            const int last = int(m_model.series().size()) - 1;
            m_hover(m_model.series().first().obj->chartEntity, m_model.recordAt(0, pick->index),
                    m_model.series().at(last).obj->chartEntity, m_model.recordAt(last, pick->index));
        }
    }
    c.update();
}

bool QVRelevanceChart::isCrosshairShown() const
{
    // isVisible is also false while the chart itself is not on show.
    return m_crosshair && m_crosshair->isVisible();
}

QString QVRelevanceChart::crosshairPercentText() const
{
    // This fallback equals the layer's own starting text, so callers see no difference before the
    // layer is made.
    return m_crosshair ? m_crosshair->percentText : QStringLiteral("0.00%");
}

QString QVRelevanceChart::crosshairDateText() const
{
    return m_crosshair ? m_crosshair->dateText : QStringLiteral("--");
}

double QVRelevanceChart::crosshairX() const
{
    return m_crosshair ? m_crosshair->vx : -1;
}

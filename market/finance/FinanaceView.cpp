/*
 * Draws one financial statement as bars or lines over its periods and runs the floating tip for
 * the period under the pointer. setDataArray derives the scale and axis labels from the finance
 * type, so the type has to be set before the data; paintEvent then places everything from that
 * scale. The chart geometry counts y upwards from the bottom edge, and toWidget flips it for the
 * painter. Pointer moves over the chart and over the tip both end in mouseMovedShowTips, which
 * sets the hovered slot and the cross line and opens or closes the tip window.
 */
#include "market/finance/FinanaceView.h"

#include "core/config/QVClientConfig.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QCursor>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace qv::FinanceChartModel;

namespace {

// The bar gradients, bottom to top.
const QColor kBarColors[2][2] = {{QColor(0x60, 0xB4, 0xF9), QColor(0x99, 0xDB, 0xFD)},
                                 {QColor(0xFA, 0xB8, 0x43), QColor(0xFD, 0xDD, 0x78)}};

QFont financeFont()
{
    QFont f;
    qv::setFontPixels(f, 10);
    return f;
}

} // namespace

FinanaceView* FinanaceView::initWithType(int financeType, QWidget* parent)
{
    auto* v = new FinanaceView(parent);
    v->setFinanceType(financeType);
    return v;
}

FinanaceView::FinanaceView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FinanaceView"));
    setMouseTracking(true);
    qv::followTheme(this);
}

FinanaceView::~FinanaceView()
{
    // The tip stops reporting to this view first: it goes with its window, and the events it sends
    // on its way out (it leaves, it hides) would reach the filter with the tip half destroyed.
    if (m_tip)
        m_tip->removeEventFilter(this);
    delete m_popWindow;
    // m_tip is a QPointer: if deleting the window destroyed the tip as its child, it is null by
    // now and this delete does nothing.
    delete m_tip.data(); // when it never went into the window
}

void FinanaceView::setDataArray(const QList<Period>& periods)
{
    m_dataArray = periods;
    m_scale = scaleOf(m_financeType, m_dataArray);
    // Axis labels keep their texts while there are no periods.
    if (!m_dataArray.isEmpty()) {
        m_leftTexts = leftLabels(m_financeType, m_scale, m_dataArray);
        // An empty result leaves the previous right labels in place; paintEvent draws them for the
        // balance sheet only.
        const QStringList right = rightLabels(m_financeType, m_scale, m_dataArray);
        if (!right.isEmpty())
            m_rightTexts = right;
    }
    update();
}

// Creates the tip on first use and keeps it. This view becomes both its delegate, for moves over
// the tip, and its event filter, for the pointer leaving it.
QVFinanceTipVC* FinanaceView::financeTipVC()
{
    if (!m_tip) {
        m_tip = QVFinanceTipVC::createFinanceTipWindowWithMarketType(m_marketType);
        m_tip->setDelegate(this);
        m_tip->installEventFilter(this);
    }
    return m_tip;
}

void FinanaceView::mouseMovedShowTips(const QPointF& at)
{
    // The hit test wants y counted upwards: in a view 200 high, a pointer at widget y 30 is passed
    // as 170.
    const QPointF up(at.x(), height() - at.y());
    const int index = hitSlot(up, width(), height(), int(m_dataArray.size()));
    if (index >= 0) {
        m_hovered = index;
        // The 12 puts the line at the centre of the period label, whose 50-wide box starts at
        // slotX - 13. The y of 25 also keeps the point different from QPointF(), which paintEvent
        // reads as "no cross line".
        m_linePoint = QPointF(slotX(index, width()) + 12, 25);
        update();
        showTip(at, index);
        return;
    }
    m_hovered = -1;
    m_linePoint = QPointF();
    update();
    // The window is only popped down, not deleted, so the next hit re-uses it.
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

// The tip can cover part of the chart, so its moves are mapped back into chart coordinates and
// hit-tested as if the tip were not there. The hovered period can thus change while the pointer is
// on the tip.
void FinanaceView::financeTipMouseMoved(const QPointF& globalPos)
{
    mouseMovedShowTips(mapFromGlobal(globalPos));
}

void FinanaceView::showTip(const QPointF& at, int index)
{
    const bool english = QVClientConfig::shareClientConfig().localizedType() == 2;
    const QSizeF size = tipSize(m_financeType, m_marketType, english);
    QVFinanceTipVC* tip = financeTipVC();
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(QRect(QPoint(0, 0), size.toSize()));
        m_popWindow->setPopDelegate(this);
        m_popWindow->setNeedCornerRadius(true);
    }
    // The tip's top 5 points below the pointer, right of the cross line (left from the fourth slot).
    QPoint anchor = mapToGlobal(QPoint(int(m_linePoint.x() + 1), int(at.y() + 5)));
    // With the cross line at x 300 the anchor is x 301; a tip 160 wide that opens left starts at
    // 141, so its right edge ends at the line.
    if (tipOpensLeft(index))
        anchor.rx() -= int(size.width());
    m_tipOrigin = anchor;
    tip->resize(size.toSize());
    tip->setMarketType(m_marketType);
    tip->setFinanceType(m_financeType);
    tip->setDataArray(m_dataArray);
    // The index goes last because setIndex builds the title and rows from the type and periods set
    // just before.
    tip->setIndex(index);
    m_popWindow->setContentView(tip);
    m_popWindow->resize(size.toSize());
    m_popWindow->setFrameTopLeftPoint(anchor);
    m_popWindow->popUpWindow();
}

void FinanaceView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    mouseMovedShowTips(event->position());
}

void FinanaceView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A pointer that jumps off the chart is never seen over its margins, which would close the tip.
    closeTipUnlessPointerOver();
}

bool FinanaceView::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches for the leave event; the event itself still reaches the tip.
    if (watched == m_tip.data() && event->type() == QEvent::Leave)
        closeTipUnlessPointerOver();
    return QWidget::eventFilter(watched, event);
}

void FinanaceView::closeTipUnlessPointerOver()
{
    if (!m_popWindow || !m_popWindow->isVisible())
        return;
    const QPoint pointer = QCursor::pos();
    // Onto the tip it stays; back over the chart the next move decides.
    if (m_popWindow->geometry().contains(pointer) || rect().contains(mapFromGlobal(pointer)))
        return;
    m_hovered = -1;
    m_linePoint = QPointF();
    update();
    m_popWindow->popDownWindow();
}

void FinanaceView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double w = width(), h = height();
    // Margins of 25 above and below leave the plot, split into five bands by six lines. With a
    // height of 250, hc is 200 and cell 40; line k = 2 lies at 25 + 80 = 105 from the bottom,
    // which is widget y 145.
    const double hc = h - 50, cell = hc / 5;
    const QColor grid = qv::skinColor(QStringLiteral("kTheme_l_kgrid_split"));
    p.setPen(QPen(grid, 0.5));
    p.drawLine(QPointF(10, toWidget(25)), QPointF(10, toWidget(h - 25)));
    p.drawLine(QPointF(w - 10, toWidget(25)), QPointF(w - 10, toWidget(h - 25)));
    p.setFont(financeFont());
    const QColor secondary = qv::skinColor(QStringLiteral("kTheme_t_secondary"));
    for (int k = 0; k <= 5; ++k) {
        const double y = 25 + k * cell;
        p.setPen(QPen(grid, 0.5));
        p.drawLine(QPointF(10, toWidget(y)), QPointF(w - 10, toWidget(y)));
        p.setPen(secondary);
        // The label box reaches from labelY to labelY + 17 above the bottom edge: for k = 0 that
        // is 20 to 37, around the grid line at 25.
        const double labelY = std::floor(20 + k * cell);
        if (k < m_leftTexts.size())
            p.drawText(QRectF(10, toWidget(labelY + 17), 50, 17), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                       m_leftTexts[k]);
        if (m_financeType == Balance && k < m_rightTexts.size())
            p.drawText(QRectF(w - 55, toWidget(labelY + 17), 45, 17), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                       m_rightTexts[k]);
    }
    for (const Bar& b : bars(m_financeType, m_dataArray, m_scale, w, h)) {
        // A bar's y is its lower edge, while QRectF wants the top, hence y + height before the
        // flip. At height 250, a bar at y 25 and 80 high gets widget top 145 and bottom 225.
        // b.series indexes kBarColors and must be 0 or 1.
        const QRectF r(b.rect.x(), toWidget(b.rect.y() + b.rect.height()), b.rect.width(), b.rect.height());
        QLinearGradient g(r.bottomLeft(), r.topLeft());
        g.setColorAt(0, kBarColors[b.series][0]);
        g.setColorAt(1, kBarColors[b.series][1]);
        p.fillRect(r, g);
    }
    p.setPen(secondary);
    for (int i = 0; i < m_dataArray.size(); ++i)
        p.drawText(QRectF(std::trunc(slotX(i, w) - 13), toWidget(1 + 20), 50, 20), Qt::AlignCenter | Qt::TextDontClip,
                   periodLabel(m_dataArray[i]));
    p.setRenderHint(QPainter::Antialiasing);
    for (const Line& l : lines(m_financeType, m_dataArray, m_scale, w, h)) {
        QPainterPath path;
        bool started = false;
        p.setPen(Qt::NoPen);
        p.setBrush(l.color);
        for (const QPointF& pt : l.points) {
            const QPointF at(pt.x(), toWidget(pt.y()));
            p.drawEllipse(at, 2, 2);
            // A point outside the view keeps its dot but is left out of the path, so its
            // neighbours are joined directly. The upper bound compares whole numbers: at height
            // 250, a y of 250.7 still counts as inside.
            if (pt.y() < 0 || int(pt.y()) > int(h))
                continue;
            // The path starts at the first point that was kept, which need not be the first
            // period.
            if (!started)
                path.moveTo(at);
            else
                path.lineTo(at);
            started = true;
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(l.color, 1.0));
        p.drawPath(path);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    if (m_linePoint != QPointF()) {
        QPen dash(qv::skinColor(QStringLiteral("kTheme_l_cross")), 1.0);
        dash.setDashPattern({3, 5});
        p.setPen(dash);
        p.drawLine(QPointF(m_linePoint.x(), toWidget(25)), QPointF(m_linePoint.x(), toWidget(h - 25)));
    }
}

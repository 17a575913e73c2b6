/*
 * Keeps the records, zoom widths and pointer state of a put/call chart and turns them into a frame
 * for its drawing view. Data, zoom, scroll, resize and pointer changes all lead to reloadData,
 * which sizes the document, computes the frame from params() and stores the visible range. The
 * next zoom step starts from that stored range. Types other than 2 scroll and zoom, while type 2
 * fits its bars to the viewport and refuses wheel, drag and zoom.
 */
#include "analysis/volatility/QVDealHoldAnalyseView.h"

#include "analysis/model/volatility/QVVolatiIndexRecords.h"
#include "analysis/volatility/QVDealHoldChartView.h"
#include "analysis/volatility/QVDayChartScrolling.h"
#include "ui/controls/QVThemeColor.h"

#include <QResizeEvent>
#include <QWheelEvent>

QVDealHoldAnalyseView::QVDealHoldAnalyseView(QWidget* parent) : QVScrollView(parent)
{
    setDelegate(this);
    qv::styleDayChartScroller(this);
    // Created before the document is sized or scrolled, because a reported scroll runs reloadData,
    // which uses this pointer.
    m_chartView = new QVDealHoldChartView(this);
    m_chartView->setChartType(0);
    setDocumentSize(QSize(2000, std::max(1, height())));
    scrollToRight();
}

QVDealHoldAnalyseView::~QVDealHoldAnalyseView() = default;

const qv::pcrchart::Frame& QVDealHoldAnalyseView::lastFrame() const
{
    return m_chartView->frame();
}

qv::pcrchart::Params QVDealHoldAnalyseView::params() const
{
    qv::pcrchart::Params p;
    p.chartType = m_chartType;
    p.slotWidth = m_kLineWidth;
    p.padding = m_kLinePadding;
    p.barWidth = m_barChartWidth;
    p.viewWidth = viewport()->width();
    p.viewHeight = viewport()->height();
    p.offset = contentOffset().x();
    // A missing, null or unselected entry counts as switched off, so the list may hold fewer than
    // three items.
    for (int k = 0; k < 3; ++k)
        p.switches[size_t(k)] = k < m_needDrawArray.size() && m_needDrawArray[k] && m_needDrawArray[k]->selected();
    p.mouse = m_mousePoint;
    return p;
}

void QVDealHoldAnalyseView::setDocumentViewWidth()
{
    const double w = qv::pcrchart::documentWidth(m_dataArray.size(), params());
    setDocumentSize(QSize(int(std::ceil(w)), std::max(1, viewport()->height())));
    // The drawing view is laid over the viewport and does not move with the content; scrolling
    // shows only through the offset in the computed frame.
    m_chartView->setGeometry(viewport()->geometry());
}

void QVDealHoldAnalyseView::changeMarginWidth()
{
    // Only type 2 derives its widths from the record count and viewport; with no records the
    // previous widths stay.
    if (m_chartType == 2 && !m_dataArray.isEmpty()) {
        const auto b = qv::pcrchart::barChartWidths(m_dataArray.size(), viewport()->width());
        m_barChartWidth = b.barWidth;
        m_kLineWidth = b.slotWidth;
        m_kLinePadding = b.padding;
    }
    setDocumentViewWidth();
}

void QVDealHoldAnalyseView::setDataArray(const QVPCRatioModelList& records)
{
    m_dataArray = records;
    changeMarginWidth();
    reloadData();
    scrollToRight();
    // The frame depends on the offset, so it is computed again at the right end.
    reloadData();
}

void QVDealHoldAnalyseView::prependRecords(const QVPCRatioModelList& older)
{
    if (older.isEmpty())
        return;
    const int offset = contentOffset().x();
    m_dataArray = older + m_dataArray;
    setDocumentViewWidth();
    // Shifting by the width of the added records keeps the same days in place: 20 older records at
    // step 5 + 1 move offset 30 to 150. The document is widened first to make room for that
    // offset.
    setContentOffset(QPoint(int(std::lround(offset + (m_kLineWidth + m_kLinePadding) * double(older.size()))), 0));
    reloadData();
}

void QVDealHoldAnalyseView::clickChangeChartType(int type)
{
    m_chartType = type;
    m_kLineLvl = 4;
    m_kLineWidth = 5;
    m_kLinePadding = 1;
    m_chartView->setChartType(type);
    // Bar widths for type 2 come from changeMarginWidth, which setDataArray and resizeEvent run.
    setDocumentViewWidth();
}

void QVDealHoldAnalyseView::chartExpandOrShrinkKline(bool expand)
{
    if (m_chartType == 2)
        return;
    if (!qv::stepKlineLevel(m_kLineLvl, expand))
        return;
    QVOptionModel::updateKlineWidth(&m_kLineWidth, &m_kLinePadding, m_kLineLvl);
    // Must come before reloadData, which overwrites the visible range that the zoom starts from.
    setVisibleOffset();
    reloadData();
}

void QVDealHoldAnalyseView::setVisibleOffset()
{
    // Combines the range of the last frame with the new widths, already set by the caller. The
    // document takes its new width before the offset is applied.
    const auto z = qv::pcrchart::zoomOffset(m_visibleStart, m_visibleLength, m_dataArray.size(), params());
    m_visibleStart = z.start;
    m_visibleLength = z.length;
    setDocumentViewWidth();
    if (z.offset)
        setContentOffset(QPoint(int(std::lround(*z.offset)), 0));
}

void QVDealHoldAnalyseView::reloadData()
{
    setDocumentViewWidth();
    // Read after the document is sized, so the frame uses the offset that holds then.
    const qv::pcrchart::Params p = params();
    const qv::pcrchart::Frame f = qv::pcrchart::compute(m_dataArray, p);
    m_visibleStart = f.start;
    m_visibleLength = f.length;
    m_chartView->setMouseEnter(m_isMouseEnter);
    m_chartView->setMousePoint(m_mousePoint);
    m_chartView->setFrame(f, p);
}

void QVDealHoldAnalyseView::scrollViewDidScroll(QVScrollView*)
{
    const double x = contentOffset().x();
    // A delegate may delete this view during its call, so the pointer is checked after each one
    // before any member is touched.
    QPointer<QVDealHoldAnalyseView> self(this);
    const double step = m_kLineWidth + m_kLinePadding;
    // At the default step of 6 the limit is min(900, 200) = 200; only steps below about 1.33 bring
    // it lower.
    if (m_isMouseEnter && x <= std::min(step * 150, 200.0))
        if (QVDealHoldAnalyseDelegate* d = m_scrollViewDelegate.get())
            d->kLineChartDidScrollToLeft(this);
    if (!self)
        return;
    if (x + viewport()->width() == documentSize().width())
        if (QVDealHoldAnalyseDelegate* d = m_scrollViewDelegate.get())
            d->kLineChartDidScrollToRight(this);
    if (!self)
        return;
    reloadData();
}

void QVDealHoldAnalyseView::pointerMoved(const QPointF& viewPoint)
{
    const QPointF inViewport = viewPoint - QPointF(viewport()->geometry().topLeft());
    const double left = qv::pcrchart::leftMarginOf(m_chartType);
    // Leaves out the axis margins, so a pointer over the labels counts as outside the chart.
    const QRectF tracking(left, 0, viewport()->width() - left - qv::pcrchart::kRightMargin,
                          viewport()->height() - qv::pcrchart::kBottomMargin);
    const bool inside = tracking.contains(inViewport);
    if (!inside) {
        // Reloads once on the way out, not on every further move outside.
        if (m_isMouseEnter)
            pointerExited();
        return;
    }
    m_isMouseEnter = true;
    // The frame takes y measured from the bottom: in a viewport 200 high, a pointer 30 below the
    // top becomes 170.
    m_mousePoint = QPointF(inViewport.x(), viewport()->height() - inViewport.y());
    reloadData();
}

void QVDealHoldAnalyseView::pointerExited()
{
    m_isMouseEnter = false;
    reloadData();
}

bool QVDealHoldAnalyseView::viewportEvent(QEvent* event)
{
    const bool taken = m_drag.handle(
        this, event, m_chartType != 2, [this](const QPointF& at) { pointerMoved(at); },
        [this] {
            if (m_isMouseEnter)
                pointerExited();
        });
    // Events the drag takes never reach the base class; a leave does, after the hover has been
    // cleared.
    return taken || QVScrollView::viewportEvent(event);
}

void QVDealHoldAnalyseView::resizeEvent(QResizeEvent* event)
{
    QVScrollView::resizeEvent(event);
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    setDocumentViewWidth();
    // Type 2 widths depend on the viewport width, so they are refitted before the frame is
    // computed.
    changeMarginWidth();
    reloadData();
}

void QVDealHoldAnalyseView::wheelEvent(QWheelEvent* event)
{
    if (m_chartType == 2) {
        // Ignoring the event lets Qt offer it to the parent widget.
        event->ignore();
        return;
    }
    qv::scrollDaysByWheel(this, event);
}

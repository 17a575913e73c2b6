/*
 * Turns a list of option records and a scroll position into the visible chart and hands it to the
 * QVOptionKLine surface. reloadData is the centre: data, zoom, scroll and size changes all end
 * there, after slot width and offset have been brought up to date. Pointer events enter through
 * viewportEvent, are snapped to a record in drawLine, and reach the delegate as values through
 * refreshTabVixInfo. Day mode scrolls and zooms; intraday mode fits the whole session into the
 * view.
 */
#include "analysis/volatility/QVOptionVIXView.h"

#include "analysis/volatility/QVOptionKLine.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "ui/controls/QVLabel.h"
#include "analysis/volatility/QVDayChartScrolling.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QWheelEvent>

using qv::vixchart::kBottomMargin;
using qv::vixchart::kRightMargin;
using qv::vixchart::kTopMargin;

QVOptionVIXView::QVOptionVIXView(QWidget* parent) : QVScrollView(parent)
{
    // The view is its own scroll delegate, so scrolling comes back to scrollViewDidScroll. That
    // uses the surface and the date tag, which therefore have to exist before the scrollToRight
    // below.
    setDelegate(this);
    qv::styleDayChartScroller(this);
    // A child of the scroll view and not of its document: it stays in place while the document
    // scrolls, and is redrawn for the new offset.
    m_kLine = new QVOptionKLine(this);
    m_dateLab = new QVLabel(QStringLiteral("--"), this);
    m_dateLab->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dateLab->setAlignment(Qt::AlignCenter);
    QFont font = QGuiApplication::font();
    qv::setFontPixels(font, 10);
    m_dateLab->setFont(font);
    m_dateLab->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_ksidebar_value")));
    // The tag paints its own ground (in the skin of the moment), so moving it leaves nothing of
    // its last text behind.
    m_dateLab->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_cross_bg")));
    m_dateLab->hide();
    setOptionDataType(QStringLiteral("20003"));
    setDocumentSize(QSize(2000, std::max(1, height())));
    scrollToRight();
}

QVOptionVIXView::~QVOptionVIXView() = default;

// Snapshot of the geometry the chart calculations work on. It has to be taken again after a change
// of slot width, offset or viewport size.
qv::vixchart::Window QVOptionVIXView::window() const
{
    qv::vixchart::Window w;
    w.slotWidth = m_kLineWidth;
    w.padding = m_kLinePadding;
    w.viewWidth = viewport()->width();
    w.viewHeight = viewport()->height();
    w.offset = m_contentOffset;
    w.isFs = m_isFsView;
    // A series is on when its item exists and is selected; a short or partly null list leaves the
    // rest off. The fifth, the close price, is also off in intraday mode.
    for (int k = 0; k < 5; ++k)
        w.switches[size_t(k)] = k < m_needDrawArray.size() && m_needDrawArray[k] && m_needDrawArray[k]->selected()
                                && (k < 4 || !m_isFsView);
    return w;
}

QRectF QVOptionVIXView::trackingRect() const
{
    const double w = viewport()->width(), h = viewport()->height();
    return QRectF(0, kTopMargin, w - kRightMargin, h - kTopMargin - kBottomMargin);
}

// Drops the records of the old mode, so the chart stays empty until setDataArray brings new ones.
// The zoom level goes back to 4, and the slot width is set before the document is measured with
// it.
void QVOptionVIXView::selectChangeDrawCharType(bool isFs)
{
    m_isFsView = isFs;
    m_kLine->setIsFsView(isFs);
    m_kLineLvl = 4;
    if (isFs)
        updateFsTradeTimeRules();
    else
        updateKlineTradeTimeRules();
    m_dataArray.clear();
    setDocumentViewWidth();
    reloadData();
    scrollToRight();
}

void QVOptionVIXView::setOptionDataType(const QString& dataType)
{
    if (dataType == m_optionDataType && !dataType.isEmpty())
        return;
    // An empty code stands for "20003", so passing one while that is current changes nothing.
    const QString next = dataType.isEmpty() ? QStringLiteral("20003") : dataType;
    if (next == m_optionDataType)
        return;
    m_optionDataType = next;
    int market = 0, stock = 0;
    CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stock, m_optionDataType, QString());
    m_marketType = market;
    m_stockType = stock;
    // Updates the slot width without redrawing; the next reload applies it.
    if (m_isFsView)
        updateFsTradeTimeRules();
    else
        updateKlineTradeTimeRules();
}

void QVOptionVIXView::updateKlineTradeTimeRules()
{
    QVOptionModel::updateKlineWidth(&m_kLineWidth, &m_kLinePadding, m_kLineLvl);
}

namespace {

// The regular US session of the data type's market, and its minute count (390 when unknown).
std::pair<QList<qv::vixchart::Session>, qint64> regularSessions(qint64 market, qint64 stock)
{
    KLineCommon::SessionRules rules;
    rules.usTimeType = 1;
    rules.supportBeforeAfter = false;
    const auto day = KLineCommon::tradingDay(market, stock, rules);
    QList<qv::vixchart::Session> out;
    qint64 count = 0;
    if (day) {
        for (const auto& s : *day)
            out << qv::vixchart::Session{s.startHour, s.startMinute, s.endHour, s.endMinute};
        count = day->minuteCount;
    }
    // 9:30 to 16:00 is 390 minutes, which agrees with the count used below when none is known. The
    // two fallbacks are tested separately.
    if (out.isEmpty())
        out << qv::vixchart::Session{9, 30, 16, 0};
    return {out, count > 0 ? count : 390};
}

} // namespace

void QVOptionVIXView::updateFsTradeTimeRules()
{
    const qint64 count = regularSessions(m_marketType, m_stockType).second;
    // One slot per session minute: 780 pixels left of the margin give 2 per minute over 390
    // minutes. A viewport narrower than the margin gives 0, not a negative width.
    m_kLineWidth = std::max(0.0, (viewport()->width() - kRightMargin) / double(count));
    m_kLinePadding = 0;
}

void QVOptionVIXView::setDocumentViewWidth()
{
    const double w = qv::vixchart::documentWidth(m_dataArray.size(), window());
    // Rounded up so that a fraction of the last slot is not cut off: 1000.2 becomes 1001.
    setDocumentSize(QSize(int(std::ceil(w)), std::max(1, viewport()->height())));
    m_kLine->setGeometry(viewport()->geometry());
}

void QVOptionVIXView::setDataArray(const QVOptionModelList& records)
{
    m_dataArray = records;
    // The first pass sizes the document, without which there is no range to scroll through. The
    // second draws at the right end, with the offset read back explicitly because
    // scrollViewDidScroll ignores intraday mode.
    reloadData();
    scrollToRight();
    m_contentOffset = contentOffset().x();
    reloadData();
    // Shows the newest visible record's values; with no records the index is -1 and the delegate
    // is not called.
    refreshTabVixInfo(m_visibleDataArray.size() - 1);
}

void QVOptionVIXView::prependRecords(const QVOptionModelList& older)
{
    if (older.isEmpty())
        return;
    m_dataArray = older + m_dataArray;
    setDocumentViewWidth();
    // Moves the offset by the width of the added records so that the same ones stay in view: with
    // a step of 8, 100 older records turn 50 into 850. The document must be widened first for that
    // offset to exist.
    setContentOffset(QPoint(int(std::lround(m_contentOffset + step() * double(older.size()))), 0));
    m_contentOffset = contentOffset().x();
    reloadData();
}

void QVOptionVIXView::reloadData()
{
    setDocumentViewWidth();
    const qv::vixchart::Frame f = qv::vixchart::compute(m_dataArray, window());
    // Kept for the next zoom or resize, which needs the range shown before the slot width changed.
    m_visibleFirst = f.first;
    m_visibleLength = f.length;
    m_visibleDataArray = f.visible;
    const auto w = window();
    m_kLine->setStartScale(f.startScale);
    m_kLine->setEndScale(f.endScale);
    m_kLine->setPriStartScale(f.priStartScale);
    m_kLine->setPriEndScale(f.priEndScale);
    if (m_isFsView) {
        const auto [sessions, count] = regularSessions(m_marketType, m_stockType);
        m_kLine->setFsVLinePoints(qv::vixchart::timeGrid(sessions, count, viewport()->width(), viewport()->height()));
    }
    m_kLine->setNeedDrawVix(w.switches[0]);
    m_kLine->setNeedDrawVix20(w.switches[1]);
    m_kLine->setNeedDrawVix30(w.switches[2]);
    m_kLine->setNeedAngle(w.switches[3]);
    m_kLine->setNeedPrice(w.switches[4]);
    // Has to come last: it triggers the repaint, which reads the scales and switches set above.
    m_kLine->setVLinePoints(f.points);
}

void QVOptionVIXView::klineScalingAction(bool zoomIn)
{
    if (m_isFsView)
        return;
    // When the level cannot move further, widths and scroll position stay untouched.
    if (!qv::stepKlineLevel(m_kLineLvl, zoomIn))
        return;
    updateKlineTradeTimeRules();
    // Works from the visible range of the last reload but the new slot width, so it belongs
    // between the width update and the next reload.
    setVisibleOffset();
    reloadData();
}

void QVOptionVIXView::setVisibleOffset()
{
    const auto z = qv::vixchart::zoomOffset(m_visibleFirst, m_visibleLength, m_dataArray.size(), window());
    m_visibleFirst = z.first;
    m_visibleLength = z.length;
    setDocumentViewWidth();
    // Without a proposed offset the scroll position is left alone. Otherwise it is read back,
    // since the scroll view holds whole pixels.
    if (z.offset) {
        setContentOffset(QPoint(int(std::lround(*z.offset)), 0));
        m_contentOffset = contentOffset().x();
    }
}

void QVOptionVIXView::scrollViewDidScroll(QVScrollView*)
{
    if (m_isFsView)
        return;
    m_contentOffset = contentOffset().x();
    // A delegate call may delete this view, so the pointer is tested after each one before a
    // member is touched.
    QPointer<QVOptionVIXView> self(this);
    // Older data is asked for before the left end is reached, and while the pointer is inside:
    // within 150 pixels at a step of 1, within 200 at a step of 8.
    if (m_isMouseEnter && std::min(150 * step(), 200.0) >= m_contentOffset)
        if (QVVIXViewDelegate* d = m_scrollViewDelegate.get())
            d->kLineChartDidScrollToLeft(this);
    if (!self)
        return;
    // True exactly at the right end, such as offset 1400 with a viewport of 600 in a document of
    // 2000.
    if (m_contentOffset + viewport()->width() == documentSize().width())
        if (QVVIXViewDelegate* d = m_scrollViewDelegate.get())
            d->kLineChartDidScrollToRight(this);
    if (!self)
        return;
    m_kLine->setGeometry(viewport()->geometry());
    drawLine();
}

void QVOptionVIXView::drawLine()
{
    reloadData();
    if (!m_isMouseEnter)
        return;
    const qv::vixchart::Snap s = qv::vixchart::snap(m_mousePoint.x(), window(), m_visibleDataArray.size());
    // The x is the snapped record's, so the vertical line stands on a data point; the y stays the
    // pointer's.
    m_kLine->setMousePoint(QPointF(s.x, m_mousePoint.y()));
    m_kLine->setMouseEnter(!m_dataArray.isEmpty());
    // The reload above ran with the old pointer position. Setting the same records again renews
    // the hovered index and repaints.
    m_kLine->setVLinePoints(m_kLine->vLinePoints());
    const double tagWidth = m_isFsView ? 40 : 75;
    const QRect vp = viewport()->geometry();
    // Centred on the record but kept from leaving at the left: x 20 with a 75-wide tag gives 0
    // instead of -17.5. QRect's bottom is one less than the edge, hence the +1; the tag ends 3
    // pixels above that edge.
    m_dateLab->setGeometry(int(vp.x() + std::max(0.0, s.x - tagWidth / 2)), vp.bottom() + 1 - 3 - 15, int(tagWidth),
                           15);
    // One call does both jobs: it returns the tag's text and sends the record's values to the
    // delegate.
    m_dateLab->setText(refreshTabVixInfo(s.index));
    m_dateLab->raise();
}

QString QVOptionVIXView::refreshTabVixInfo(qsizetype index)
{
    QString date = QStringLiteral("----");
    QList<QVIndicatorModelPtr> collected;
    if (index >= 0 && index < m_visibleDataArray.size()) {
        QVOptionModel& r = *m_visibleDataArray[index];
        // Changes the record itself through its shared pointer, not a copy.
        r.klineDate.replace(u'-', u'/');
        if (!r.klineDate.isEmpty())
            date = r.klineDate;
        // The order must match m_needDrawArray, whose items are filled by position.
        const QString values[5] = {r.vix, r.vix20, r.vix30, r.skewIndex, r.closePrice};
        for (qsizetype k = 0; k < m_needDrawArray.size(); ++k) {
            const QVIndicatorModelPtr& item = m_needDrawArray[k];
            if (!item)
                continue;
            // A missing value reads "0.00". The first four get a percent sign, while the price
            // item keeps its previous text in intraday mode but is still passed on.
            const QString v = k < 5 && !values[k].isEmpty() ? values[k] : QStringLiteral("0.00");
            if (k < 4)
                item->setValueStr(v + u'%');
            else if (k == 4 && !m_isFsView)
                item->setValueStr(v);
            collected << item;
        }
    }
    if (!collected.isEmpty())
        if (QVVIXViewDelegate* d = m_scrollViewDelegate.get())
            d->upDateMouseHoverVixInfo(collected);
    // Intraday texts get a colon after the hour: "0930" becomes "09:30", and the placeholder
    // "--:--".
    if (m_isFsView && date.size() >= 2)
        date.insert(2, u':');
    return date;
}

void QVOptionVIXView::pointerEntered()
{
    m_isMouseEnter = true;
    if (!m_dataArray.isEmpty()) {
        m_kLine->setMouseEnter(true);
        m_dateLab->show();
    }
}

void QVOptionVIXView::pointerMoved(const QPointF& viewPoint)
{
    // Entering and leaving are decided by the plot area, not by the widget's edges, so moving into
    // a margin ends the hover.
    const QPointF inViewport = viewPoint - QPointF(viewport()->geometry().topLeft());
    const bool inside = trackingRect().contains(inViewport);
    if (inside && !m_isMouseEnter)
        pointerEntered();
    else if (!inside && m_isMouseEnter) {
        pointerExited();
        return;
    }
    if (!inside)
        return;
    // Into the surface's bottom-up coordinates.
    m_mousePoint = QPointF(inViewport.x(), viewport()->height() - inViewport.y());
    if (!m_dataArray.isEmpty())
        drawLine();
}

void QVOptionVIXView::pointerExited()
{
    // Cleared before drawLine, which then reloads without placing the crosshair. The values return
    // from the hovered record to the last visible one.
    m_isMouseEnter = false;
    m_kLine->setMouseEnter(false);
    m_dateLab->hide();
    if (!m_dataArray.isEmpty()) {
        drawLine();
        refreshTabVixInfo(m_visibleDataArray.size() - 1);
    }
}

bool QVOptionVIXView::viewportEvent(QEvent* event)
{
    const bool taken = m_drag.handle(
        this, event, !m_isFsView, [this](const QPointF& at) { pointerMoved(at); },
        [this] {
            if (m_isMouseEnter)
                pointerExited();
        });
    // Events the drag helper does not take still go to the scroll view, which needs them for its
    // own work.
    return taken || QVScrollView::viewportEvent(event);
}

void QVOptionVIXView::resizeEvent(QResizeEvent* event)
{
    QVScrollView::resizeEvent(event);
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    layoutUi();
}

void QVOptionVIXView::layoutUi()
{
    m_kLine->setGeometry(viewport()->geometry());
    // Intraday slots depend on the viewport's width and are measured again. Day slots depend on
    // the zoom level, so there the offset is adapted to the new width instead.
    if (m_isFsView) {
        updateFsTradeTimeRules();
    } else {
        updateKlineTradeTimeRules();
        setVisibleOffset();
    }
    reloadData();
}

void QVOptionVIXView::wheelEvent(QWheelEvent* event)
{
    if (m_isFsView) {
        // Intraday has nothing to scroll, so the ignored event can pass on to the parent widget.
        event->ignore();
        return;
    }
    qv::scrollDaysByWheel(this, event);
}

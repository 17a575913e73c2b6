#include "chart/kline/QVKlineChart.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVSerialWorker.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "models/indicator/KLineMainOverlays.h"
#include "models/indicator/QVTechIdxRequestHandler.h"
#include "indicator/painter/kLine.h"
#include "indicator/painter/kLineRaster.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVNumberFit.h"
#include "core/theme/QVAppFont.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QVarLengthArray>
#include <QPainter>
#include <QResizeEvent>
#include <QStaticText>

#include <algorithm>
#include <cmath>

namespace {

QColor themed(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

// Painting in parallel pays from this many visible bars on (below, handing work to another
// thread costs more than it saves).
constexpr quint64 kBarsWorthAnotherThread = 200;
// Where the price area splits between this thread (left of it) and the chart's worker, as a share
// of its width: moved by a step after each paint towards the side that finished first.
constexpr double kSeriesSplitStep = 0.01;
constexpr double kSeriesSplitMin = 0.25;
constexpr double kSeriesSplitMax = 0.85;

// The candles' point elements: a placeholder's holds only its x. The painter reads the four
// points and the two integers; the date and price slots between them (texts in the general
// layout) are kept as zeros, which costs no string per bar.
qv::PointElements candleElements(const std::vector<qv::KLinePointEntry>& points)
{
    qv::PointElements out;
    out.reserve(qsizetype(points.size()), 8);
    for (const qv::KLinePointEntry& e : points) {
        out.beginElement();
        if (e.empty) {
            out.appendPoint(QPointF(e.high.x(), 0));
            continue;
        }
        for (const QPointF& pt : {e.high, e.low, e.open, e.close})
            out.appendPoint(pt);
        out.appendInteger(0);
        out.appendInteger(0);
        out.appendInteger(qint64(e.index));
        out.appendInteger(e.sepType);
    }
    return out;
}

} // namespace

QVKlineChart::QVKlineChart(bool needVolume, QWidget* parent)
    : QVScrollView(parent),
      m_needVol(needVolume),
      m_reloadThrottle(qv::KLineChartThrottle::kReloadInterval, true, [this] { reloadLimitData(); }),
      m_layoutThrottle(qv::KLineChartThrottle::kLayoutInterval, false, [this] { reloadLimitData(); })
{
    setDelegate(this);
    setAlwaysAutoHideScrollBar(true);
    setVerticalScrollerHidden(true);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport itself: no background from Qt under it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_entity = std::make_shared<KLineChartEntity>();

    // The newest bar: pushes fold into it; its redraws keep the geometry.
    m_live.hooks.reDrawView = [this] {
        if (m_fullScreenRequesting)
            return;
        computeVisibleState();
        // The bar under the crosshair may be the one the push changed: the tips box, the value
        // label and the panes read it again (the crosshair stays where it is).
        if (m_ix.showLines && m_ix.mouseEnter && m_ix.crossVisible)
            ixMovedToVisibleTipsIdx();
        viewport()->update();
    };
    m_live.hooks.lastVisibleIdxIsLastPoint = [this] {
        return m_document.count > 0 && m_lastVisibleIndex == m_document.count - 1;
    };
    m_live.hooks.klineChartStepOverMinute = [this] {
        if (auto* d = m_delegate.get())
            d->klineChartStepOverMinute(this);
    };
    m_live.hooks.klineChart4SecCallbackInTrading = [this] {
        if (auto* d = m_delegate.get())
            d->klineChart4SecCallbackInTrading(this);
    };
    m_live.hooks.didReceivedStockBaseInfo = [this](const QString& code) {
        if (auto* d = m_delegate.get())
            d->klineChartDidReceivedStockBaseInfo(this, code);
    };
    m_live.hooks.onScreen = [this] { return isVisible(); };
    m_live.isAppeared = true;
    m_live.setupKlinePush();
}

QVKlineChart::~QVKlineChart()
{
    m_live.cancelPushLogic();
}

double QVKlineChart::chartHeight() const
{
    return viewport()->height();
}

void QVKlineChart::drawKLineChart(const std::shared_ptr<KLineChartEntity>& entity, bool needVol)
{
    if (!entity)
        return;
    const QVStockModel* model = entity->stockModel.get();
    const QString code = model ? model->securityCode() : QString();
    m_codeChanged = code != m_stockCode || m_stockCode.isNull();
    if (m_codeChanged) {
        m_firstLoad = true;
        m_hadTipsLogNegative = false;
        // Another security: the old one's tips record does not carry over.
        m_ix.tipsRecord.reset();
        m_stockCode = code.isNull() ? QStringLiteral("") : code;
    }
    m_entity = entity;
    m_needVol = needVol;
    m_marketType = model ? model->marketType() : 0;
    m_stockType = model ? model->stockType() : 0;
    m_live.kLineEntity = entity;
    m_live.marketType = m_marketType;
    m_live.stockType = m_stockType;
    if (m_codeChanged && model) {
        m_live.stockItem = QVStockItem::itemWithCode<QVStockItem>(model->securityCode(), model->name(), model->dataType());
        m_live.isPreIpo = KLineCommon::isGreyMarketStock(model->securityCode());
    }
    // Bar charts (every type but time-sharing and five-day) follow the market.
    if (entity->entityType >= 2)
        m_live.handlePushLogic(m_codeChanged);
    // Bars without a high never reach the chart.
    entity->records.erase(std::remove_if(entity->records.begin(), entity->records.end(),
                                         [](const std::shared_ptr<QVChartRecord>& r) {
                                             return !r || r->highNumber() == 0;
                                         }),
                          entity->records.end());
    reloadData();
}

QVTechIdxRequestHandler* QVKlineChart::idxReqHandler()
{
    if (!m_idxReqHandler)
        m_idxReqHandler = new QVTechIdxRequestHandler(this);
    return m_idxReqHandler;
}

void QVKlineChart::reloadData()
{
    if (m_fullScreenRequesting)
        return;
    m_reloadThrottle.request();
}

void QVKlineChart::reloadLimitData()
{
    ++m_reloadCount;
    const qsizetype n = m_entity ? m_entity->records.size() : 0;
    const bool setChanged = m_codeChanged || m_recordsCount != n;
    // The pointer resting on the chart while another security (or its first bars) comes: the
    // crosshair takes the bar now under it, the tips box never keeps the bar of the one before.
    const bool pointerResting = m_ix.showLines && m_ix.mouseEnter && m_ix.hasMousePoint;
    const bool retakeHover = pointerResting && (m_codeChanged || (setChanged && m_ix.visibleTipsIdx < 0));
    if (setChanged) {
        m_recordsCount = n;
        if (m_codeChanged) {
            m_ix.visibleTipsIdx = -1;
            m_ix.hoverRecordIdx = -1;
            m_ix.hoverRecordDate.clear();
        } else if (m_ix.visibleTipsIdx >= 0 || m_ix.hoverRecordIdx >= 0) {
            // Older bars came in at the left or bars were replaced: the hovered bar is found again
            // by its date (none when it is gone), so that the crosshair stays on it.
            const auto& records = m_entity->records;
            const auto it = std::find_if(records.begin(), records.end(), [&](const std::shared_ptr<QVChartRecord>& r) {
                return r->date == m_ix.hoverRecordDate;
            });
            m_ix.hoverRecordIdx = it == records.end() || m_ix.hoverRecordDate.isEmpty() ? -1 : qsizetype(it - records.begin());
        }
    }
    m_isReloading = true;

    qv::KLineReloadInput in;
    in.recordCount = n;
    in.document.count = n;
    in.document.bars = m_bars;
    in.document.leftMargin = 0;
    in.document.rightMargin =
        qv::kLineRightMargin(m_scaleTagsType, CommonTools::isUSTreasuryBondFutures(int(m_stockType)));
    m_leftChartWidth = viewport()->width();
    in.leftChartWidth = m_leftChartWidth;
    in.visibleWidth = viewport()->width();
    in.oldDocumentWidth = documentSize().width();
    in.oldOffset = contentOffset();
    in.oldFrameCount = m_document.count;
    in.firstLoad = m_firstLoad;
    in.setChanged = setChanged;
    in.lastWasVisible = m_document.count > 0 && m_lastVisibleIndex == m_document.count - 1;
    in.lastVisibleIndex = m_lastVisibleIndex;
    in.visibleRange = m_visibleRange;
    // After a zoom with the crosshair on a bar, that bar stays under the crosshair.
    if (m_reloadByExpansion && m_ix.showLines && !m_ix.crossFree && m_ix.visibleTipsIdx >= 0 &&
        m_ix.visibleTipsIdx < qsizetype(m_visibleRange.length) && m_ix.hoverRecordIdx >= 0 && m_ix.hoverRecordIdx < n) {
        const QRectF priceArea(contentOffset().x() + in.document.leftMargin, 0,
                               viewport()->width() - in.document.leftMargin - in.document.rightMargin, chartHeight());
        in.crosshairOffsetX = qv::kLineCrosshairKeepingOffset(
            priceArea, m_ix.crossPoint.x(), in.document.barFrame(m_ix.hoverRecordIdx, chartHeight()), m_bars.width);
    }
    const qv::KLineReloadPlacement place = qv::kLineReloadPlacement(in);

    m_document = in.document;
    m_documentWidth = place.documentWidth;
    m_lastVisibleIndex = place.lastVisibleIndex;
    setDocumentSize(QSize(int(std::ceil(m_documentWidth)), std::max(1, int(chartHeight()))));
    setContentOffset(QPoint(int(std::lround(place.offset.x())), 0));

    m_reloadByExpansion = false;
    m_firstLoad = n == 0;
    computeVisibleState();
    m_isReloading = false;
    m_codeChanged = false;
    ixAfterReload();
    if (retakeHover)
        ixRetakeHoverAfterReload();
    viewport()->update();
}

bool QVKlineChart::couldFullChart(qsizetype barCount) const
{
    return qv::kLineCouldFullChart(barCount, viewport()->width(), m_bars, m_document.leftMargin, m_document.rightMargin);
}

void QVKlineChart::setKLineLvl(double level)
{
    m_level = qv::normaliseKLineLevel(level);
    m_bars = qv::kLineBarGeometry(m_level);
}

void QVKlineChart::levelDidChange(double level)
{
    m_reloadByExpansion = true;
    setKLineLvl(level);
    if (auto* d = m_delegate.get())
        d->kLineChartKlineLvlDidChanged(this, m_level);
}

void QVKlineChart::expandKline()
{
    const auto next = qv::kLineZoomInLevel(m_level, m_entity ? m_entity->records.size() : 0);
    if (!next)
        return;
    levelDidChange(*next);
    reloadData();
}

void QVKlineChart::shrinkKline()
{
    const qsizetype n = m_entity ? m_entity->records.size() : 0;
    const auto next = qv::kLineZoomOutLevel(m_level, n, m_document.width(), viewport()->width());
    if (!next)
        return;
    levelDidChange(*next);
    reloadData();
    qv::KLineDocument after = m_document;
    after.bars = m_bars;
    // A superimposed security whose own records no longer fill the view wants older ones too.
    std::vector<qsizetype> superimposed;
    for (const auto& s : std::as_const(m_ix.arrSuperimpose))
        if (s)
            superimposed.push_back(s->originRecordDatas.size());
    if (qv::kLineZoomOutWantsOlderData(viewport()->width(), after.width(), m_bars, after.leftMargin,
                                       after.rightMargin, superimposed))
        if (auto* d = m_delegate.get())
            d->kLineChartDidScrollToLeftTop(this);
}

void QVKlineChart::setCoordsType(qint64 type)
{
    m_coordsType = type;
    if (type == 1)
        m_hadTipsLogNegative = false;
    computeVisibleState();
    viewport()->update();
}

void QVKlineChart::setIsMarketKline(bool on)
{
    m_isMarketKline = on;
    reloadData();
}

void QVKlineChart::setScaleTagsType(qint64 type)
{
    m_scaleTagsType = type;
    reloadData();
}

void QVKlineChart::setKDrawType(qint64 type)
{
    m_kDrawType = type;
    viewport()->update();
}

void QVKlineChart::computeVisibleState()
{
    // The paint that follows hands parts of its work to the series and pane threads: they get
    // ready while the visible state is worked out.
    if (m_seriesWorker && isVisible())
        m_seriesWorker->expect();
    for (QVKlineTechIdxView* pane : volChartViews())
        pane->expectWork();
    const double h = chartHeight();
    const QRectF visible(contentOffset().x(), 0, viewport()->width(), h);
    const qsizetype panes = m_needVol && m_entity ? m_entity->volCharts.size() : 0;
    const double paneHeight = qv::kLinePaneHeight(h, m_isMarketKline, m_needVol, panes);
    const auto frames = qv::kLineAreaFrames(h, panes, paneHeight, visible, m_document.leftMargin,
                                            m_document.rightMargin, m_leftChartWidth);
    if (!frames)
        return;
    // The delegate places what stands on the price area (the chip histogram) from the frames
    // it reads back: they are the new ones by then.
    const bool priceFrameMoved = frames->priceFrame != m_frames.priceFrame;
    m_frames = *frames;
    if (priceFrameMoved)
        if (auto* d = m_delegate.get())
            d->klineChartPriceFrameDidChanged(this, m_frames.priceFrame);

    // The visible bars: the search rectangle is the visible rectangle narrowed to the price area.
    const QRectF search(m_frames.priceFrame.x(), visible.y(), m_frames.priceFrame.width(), visible.height());
    m_visibleRange = m_document.visibleBars(search, h);
    // Resized and not laid out yet (the frames keep the old width): the scroll that clamps the
    // offset to the new width must not move the bar the coming layout keeps at the right edge.
    const bool layoutPending = viewport()->width() != int(m_leftChartWidth);
    if (m_visibleRange.found() && m_visibleRange.length > 0 && !layoutPending)
        m_lastVisibleIndex = qsizetype(m_visibleRange.location + m_visibleRange.length) - 1;
    const std::span<const std::shared_ptr<QVChartRecord>> visibleRecords = ixVisibleRecords();

    // The price range, widened by the shown overlays, and the axis step.
    m_priceRange = qv::kLineVisibleRange(visibleRecords, m_scaleTagsType == 2);
    if (m_entity)
        qv::widenKLineRangeWithMainOverlays(m_priceRange, visibleRecords, m_entity->mainCharts, m_coordsType == 1,
                                            &m_mainTechMax, &m_mainTechMin);
    ixAfterVisibleRecords();
    if (qv::kLineLogNegativeNoticeDue(m_coordsType, m_hadTipsLogNegative, m_priceRange.minValue,
                                      ixSuperimposedMinimums()))
        if (auto* d = m_delegate.get()) {
            d->kLineLogCoordsValueNegative(this);
            m_hadTipsLogNegative = true;
        }
    const QVStockModel* model = m_entity ? m_entity->stockModel.get() : nullptr;
    qv::KLineAxisInput axisIn;
    axisIn.marketType = m_marketType;
    axisIn.coordsType = m_coordsType;
    axisIn.scaleTagsType = m_scaleTagsType;
    axisIn.spreadCode = model ? model->spreadCode() : QString();
    axisIn.drawableHeight = m_frames.priceFrame.height() - qv::kKLinePriceTopGap - qv::kKLinePriceBottomGap;
    axisIn.percentageBase = qv::kLineFirstVisibleYClose(visibleRecords);
    qv::kLineAxisStep(axisIn, m_priceRange, m_step);

    qv::KLineAxisSpec spec;
    spec.coordsType = m_coordsType;
    spec.scaleTagsType = m_scaleTagsType;
    spec.maxValue = m_priceRange.maxValue;
    spec.minValue = m_priceRange.minValue;
    spec.step = m_step;
    spec.priceFrame = m_frames.priceFrame;
    spec.rightMargin = m_document.rightMargin;
    spec.percentageBase = axisIn.percentageBase;
    spec.marketType = m_marketType;
    spec.stockType = m_stockType;
    spec.stockCode = m_stockCode;
    m_axis = qv::kLineAxisLayout(spec);
    // Without a bar in view the range is only a placeholder around nothing: its grid stays, its
    // figures are not shown.
    if (visibleRecords.empty())
        m_axis.tags.clear();
    // The overlays' lines of the coming paint in two parts: worked out on the chart's worker while
    // the panes are fed, and waited for before this returns (nothing of the records may change
    // under the worker once this thread has gone on).
    m_earlyOverlays.reset();
    if (seriesLikelyInParts()) {
        OverlayInput in = overlayInput();
        OverlayLines lines = startOverlayLines(in, true);
        m_earlyOverlays = EarlyOverlays{std::move(in), std::move(lines)};
    }
    // Step 7 of the redraw: the indicator panes.
    _drawVolTechIdxView();
    if (m_earlyOverlays) {
        m_seriesWorker->wait();
        m_earlyOverlays->lines.aside = false;
    }
    // Step 8: the overlay bar shows the newest visible bar. With the crosshair on and the pointer
    // inside, the crosshair reports the hovered bar after the redraw instead (ixPaint), which is
    // what the bar then shows; with the crosshair off nothing else reports.
    if (!(m_ix.mouseEnter && m_ix.showLines) && !visibleRecords.empty())
        if (auto* d = m_delegate.get())
            d->fsKChartUpdateMaValue(this, visibleRecords.back());
}

QPointF QVKlineChart::toViewport(const QPointF& documentPoint) const
{
    return {documentPoint.x() - contentOffset().x(), chartHeight() - documentPoint.y()};
}

QRectF QVKlineChart::toViewport(const QRectF& r) const
{
    return QRectF(r.x() - contentOffset().x(), chartHeight() - r.y() - r.height(), r.width(), r.height());
}

QPointF QVKlineChart::viewportPointOfPriceArea(const QPointF& p) const
{
    return toViewport(QPointF(m_frames.priceFrame.x() + p.x(), m_frames.priceFrame.y() + p.y()));
}

std::optional<double> QVKlineChart::viewportXOfBar(qsizetype index) const
{
    if (!m_visibleRange.found() || index < qsizetype(m_visibleRange.location) ||
        index >= qsizetype(m_visibleRange.location + m_visibleRange.length))
        return std::nullopt;
    const double x = m_bars.width / 2 + double(index - qsizetype(m_visibleRange.location)) * m_bars.pitch();
    return viewportPointOfPriceArea(QPointF(x, 0)).x();
}

void QVKlineChart::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QColor background = themed("kTheme_kmain_bg");
    if (m_fullScreenRequesting || m_frames.priceFrame.isEmpty()) {
        p.fillRect(viewport()->rect(), background);
        return;
    }
    // The indicator panes (children painted right after this) paint their drawing areas on
    // their own threads meanwhile, straight into this picture, and the right-hand part of a
    // large price area is painted on the chart's worker (see paintChart): each clears its own
    // part of the background, the chart the rest. The chart paints nothing in the panes' parts before its
    // crosshair; each pane is joined before that, so nothing of a pane runs past this paint.
    QRegion own(viewport()->rect());
    // The overlays' lines: the ones the redraw worked out, when nothing they come from has changed
    // since; else, for a paint in two parts, worked out on the chart's worker from the start (it
    // has the longest to wake up while this thread clears and works out the candles).
    const QRect rightPart = seriesRightPart(p);
    OverlayInput in = overlayInput();
    OverlayLines overlays = m_earlyOverlays && m_earlyOverlays->input.sameAs(in)
        ? std::move(m_earlyOverlays->lines)
        : startOverlayLines(std::move(in), !rightPart.isEmpty());
    m_earlyOverlays.reset();
    QVarLengthArray<QVKlineTechIdxView*, 8> ahead;
    startPanesPaintAhead(p, ahead, background, own);
    own -= rightPart;
    paintChart(p, rightPart, background, overlays, own);
    paintDrawings(p);
    for (QVKlineTechIdxView* pane : ahead)
        pane->finishPaintAhead();
    ixPaint(p);
}

void QVKlineChart::startPanesPaintAhead(QPainter& p, QVarLengthArray<QVKlineTechIdxView*, 8>& ahead,
                                        const QColor& background, QRegion& own)
{
    // A few bars cost the panes less to paint than handing them to another thread.
    if (!m_panesPaintAhead || !m_visibleRange.found() || m_visibleRange.length < kBarsWorthAnotherThread)
        return;
    const QRect view = viewport()->rect();
    // What the chart paints before joining the panes: the price area with its tag column, and
    // the date band.
    const QRectF price = toViewport(m_frames.priceFrame).adjusted(-1, -1, 1, 1);
    const QRectF band = toViewport(m_frames.bottomFrame);
    const QObjectList& siblings = viewport()->children();
    for (QVKlineTechIdxView* pane : volChartViews()) {
        if (!pane || pane->parentWidget() != viewport() || !pane->isVisibleTo(viewport()))
            continue;
        const QRectF content = pane->contentRect().translated(pane->pos());
        const QRectF visible = content & QRectF(view);
        if (visible.isEmpty() || visible.intersects(price) || visible.intersects(band))
            continue;
        // A widget under the pane (painted after the chart, before the pane) would be painted
        // over by the pane's own paint, not under it: such a pane paints as usual.
        bool covered = false;
        for (QObject* o : siblings) {
            if (o == pane)
                break;
            auto* w = qobject_cast<QWidget*>(o);
            if (w && w->isVisibleTo(viewport()) && QRectF(w->geometry()).intersects(visible)) {
                covered = true;
                break;
            }
        }
        if (covered)
            continue;
        QImage picture = qv::kline::RasterTarget::pictureFor(p, visible);
        if (picture.isNull())
            continue;
        // The pane's origin in the picture's logical coordinates: its place in the viewport
        // moved by the device offset, as the pane's own painter would have it.
        const qreal dpr = picture.devicePixelRatio();
        const QPointF offset = p.deviceTransform().map(QPointF(pane->pos())) / dpr;
        if (pane->startPaintAhead(std::move(picture), offset, visible.translated(-QPointF(pane->pos())), background)) {
            ahead.append(pane);
            own -= visible.toRect();
        }
    }
}

bool QVKlineChart::seriesLikelyInParts() const
{
    // Worth two parts: no superimposed security (painted under the candles, in one pass), many
    // bars and a wide area (and a picture the worker can paint into, known at the paint).
    const bool superimposed = m_scaleTagsType == 2 && !m_ix.arrSuperimpose.isEmpty();
    if (!m_seriesInBands || superimposed || !m_entity || !m_visibleRange.found() ||
        m_visibleRange.length < kBarsWorthAnotherThread)
        return false;
    const QRect area = toViewport(m_frames.priceFrame).toAlignedRect() & viewport()->rect();
    return area.width() >= 200 && area.height() >= 20;
}

QRect QVKlineChart::seriesRightPart(QPainter& p) const
{
    if (!seriesLikelyInParts())
        return {};
    const QRect area = toViewport(m_frames.priceFrame).toAlignedRect() & viewport()->rect();
    // The rows of the price area from a whole column to the viewport's right edge: the price
    // box's border and the tag column's rows there go with it. Side by side, each part walks only
    // its own bars; the column follows the side that finished first in the last paint.
    const int split = area.left() + int(std::lround(area.width() * m_seriesSplit));
    const QRect right(split, area.top(), viewport()->width() - split, area.height());
    return qv::kline::RasterTarget::pictureFor(p, QRectF(right)).isNull() ? QRect() : right;
}

bool QVKlineChart::OverlayInput::sameAs(const OverlayInput& other) const
{
    const qv::KLinePriceMap& a = place.map;
    const qv::KLinePriceMap& b = other.place.map;
    return records.data() == other.records.data() && records.size() == other.records.size() &&
        a.maxValue == b.maxValue && a.minValue == b.minValue && a.drawableHeight == b.drawableHeight &&
        a.bottomGap == b.bottomGap && a.logarithmic == b.logarithmic && place.bars == other.place.bars &&
        place.level == other.place.level && place.mainTechMinValue == other.place.mainTechMinValue &&
        charts == other.charts && models == other.models;
}

QVKlineChart::OverlayInput QVKlineChart::overlayInput() const
{
    OverlayInput in;
    in.records = ixVisibleRecords();
    if (in.records.empty() || !m_entity)
        return in;
    in.place.map = ixPriceMap();
    in.place.bars = m_bars;
    in.place.level = m_level;
    in.place.mainTechMinValue = m_mainTechMin;
    // The settings are looked up here: the store belongs to this thread.
    for (const qint64 type : std::as_const(m_entity->mainCharts))
        in.models.emplace_back(type, qv::storedOverlayModel(type));
    in.charts.assign(m_entity->mainCharts.begin(), m_entity->mainCharts.end());
    return in;
}

QVKlineChart::OverlayLines QVKlineChart::startOverlayLines(OverlayInput in, bool aside)
{
    OverlayLines out;
    out.lines = std::make_shared<std::vector<OverlayLine>>();
    if (in.records.empty() || !m_entity)
        return out;
    // The painters take polylines, and the SAR dots as variants.
    auto work = [lines = out.lines, visibleRecords = in.records, charts = std::move(in.charts), place = in.place,
                 models = std::move(in.models)](bool) {
        const auto lookup = [&models](qint64 type) -> std::shared_ptr<QVTechIndexBaseModel> {
            for (const auto& [t, model] : models)
                if (t == type)
                    return model;
            return nullptr;
        };
        for (qv::MainOverlay& overlay : qv::kLineMainOverlays(visibleRecords, charts, place, lookup)) {
            for (const qv::OverlayPainter& op : overlay.painters) {
                OverlayLine& l = lines->emplace_back();
                l.drawingType = op.drawingType;
                l.color = op.color;
                l.lineWidth = op.lineWidth;
                if (op.drawingType == kLine::kSAR) {
                    l.dots.reserve(qsizetype(op.points.size()));
                    for (size_t i = 0; i < op.points.size(); ++i)
                        l.dots.append(QVariant(QVariantList{QVariant(op.points[i]), QVariant(op.trends[i])}));
                } else {
                    l.line = QPolygonF(op.points.begin(), op.points.end());
                }
            }
        }
    };
    if (aside) {
        if (!m_seriesWorker)
            m_seriesWorker = std::make_unique<qv::SerialWorker>();
        m_seriesWorker->run(std::move(work));
        out.aside = true;
    } else {
        work(false);
    }
    return out;
}

void QVKlineChart::paintChart(QPainter& p, const QRect& rightPart, const QColor& background,
                              const OverlayLines& overlays, const QRegion& own)
{
    const QRectF priceView = toViewport(m_frames.priceFrame);
    const QColor grid = themed("kTheme_l_kgrid_split");
    const QColor text = themed("kTheme_t_ksidebar_value");

    // Grid lines of the axis, then the price box's border, within clip. The lines are aliased
    // one-pixel strokes straight across: written into the picture where it takes them as QPainter
    // would.
    const std::vector<double> axisLines(m_axis.lines.begin(), m_axis.lines.end());
    const auto paintGrid = [axisLines, priceView, grid](QPainter& painter, const QRectF& clip) {
        painter.setPen(QPen(grid, 1));
        const auto raster = qv::kline::RasterTarget::of(painter, clip);
        for (double y : axisLines) {
            const double vy = priceView.bottom() - y;
            if (!raster || !raster->hairlineAcross(vy, priceView.left(), priceView.right(), grid))
                painter.drawLine(QPointF(priceView.left(), vy), QPointF(priceView.right(), vy));
        }
        painter.setPen(QPen(grid, 0.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(priceView);
    };
    // The picture for the worker is taken before any clip is set; a part it cannot have is
    // cleared here and painted in one pass with the rest.
    QImage picture = rightPart.isEmpty() || m_bars.pitch() <= 0
        ? QImage()
        : qv::kline::RasterTarget::pictureFor(p, QRectF(rightPart));
    // This thread's share of the background: cleared once the worker has its part (else with it,
    // the part being painted here).
    // (Decided now: the picture is handed to the worker before this thread clears.)
    const bool clearsRightPart = !rightPart.isEmpty() && picture.isNull();
    const auto clearOwn = [&] {
        for (const QRect& r : own)
            p.fillRect(r, background);
        if (clearsRightPart)
            p.fillRect(rightPart, background);
    };
    const QRectF view(viewport()->rect());
    // This thread's share of the viewport apart from the worker's part: left of it, and above and
    // below it.
    std::vector<QRectF> ownShare;
    if (picture.isNull()) {
        ownShare.push_back(view);
    } else {
        const QRectF part(rightPart);
        ownShare.emplace_back(view.left(), view.top(), part.left() - view.left(), view.height());
        ownShare.emplace_back(part.left(), view.top(), view.right() + 1 - part.left(), part.top() - view.top());
        ownShare.emplace_back(part.left(), part.bottom() + 1, view.right() + 1 - part.left(),
                              view.bottom() - part.bottom());
    }
    const auto paintOwnGrid = [&] {
        for (const QRectF& r : ownShare) {
            if (r.isEmpty())
                continue;
            p.save();
            p.setClipRect(r);
            paintGrid(p, ownShare.size() == 1 ? view : r);
            p.restore();
        }
    };
    if (picture.isNull()) {
        clearOwn();
        paintOwnGrid();
    }

    // Candles of the visible bars.
    const std::span<const std::shared_ptr<QVChartRecord>> visibleRecords = ixVisibleRecords();
    const qv::KLinePriceMap map = ixPriceMap();
    // The candles and the overlays over them. An area of many bars is painted in two parts at
    // once, side by side, the right one on the chart's worker thread into the same picture: each
    // part by painters of its own, clipped to it and told its span, from the candle entries of its
    // own bars and a few beyond the split (the same pixels as one pass).
    const bool inParts = !picture.isNull();
    const size_t barCount = visibleRecords.size();
    const double splitX = inParts ? rightPart.left() - priceView.left() : 0;
    size_t leftEnd = barCount, rightBegin = barCount;
    if (inParts) {
        const double reach = m_bars.width + 8;
        leftEnd = std::min(barCount, size_t(std::max(0.0, std::ceil((splitX + reach) / m_bars.pitch()))) + 2);
        rightBegin = std::min(barCount, size_t(std::max(0.0, std::floor((splitX - reach) / m_bars.pitch()) - 2)));
        // The worker's walk only reads the records' numbers: read here first (see QVChartRecord).
        qv::kLineReadPointNumbers(visibleRecords.subspan(rightBegin));
    }
    // The overlays' lines, when they are worked out aside: ready once the worker is done.
    if (overlays.aside)
        m_seriesWorker->wait();
    const std::vector<OverlayLine>& overlayLines = *overlays.lines;
    const auto seriesPainters = [&](std::shared_ptr<const qv::PointElements> elements) {
        std::vector<std::unique_ptr<kLine>> out;
        auto candles = std::make_unique<kLine>();
        candles->setFrame(priceView);
        candles->setDrawingType(kLine::kPriceBars);
        candles->setKDrawType(m_kDrawType);
        candles->setKlineLvl(m_level);
        candles->setChartType(m_entity ? m_entity->entityType : 0);
        candles->setLineWidth(m_kDrawType == kLine::kOHLCBars ? 2 : m_bars.width);
        candles->setColor(themed("kTheme_btnc_h"));
        if (elements)
            candles->setSharedElements(std::move(elements));
        out.push_back(std::move(candles));
        for (const OverlayLine& l : overlayLines) {
            auto line = std::make_unique<kLine>();
            line->setFrame(priceView);
            line->setDrawingType(l.drawingType);
            line->setLineWidth(l.lineWidth);
            line->setKlineLvl(m_level);
            line->setColor(l.drawingType == kLine::kSAR ? themed("kTheme_main_stop") : l.color);
            if (l.drawingType == kLine::kSAR)
                line->setPoints(l.dots);
            else
                line->setLinePoints(l.line);
            out.push_back(std::move(line));
        }
        return out;
    };
    const auto paintSeries = [](QPainter& painter, const std::vector<std::unique_ptr<kLine>>& painters) {
        for (const auto& k : painters)
            k->paint(painter);
    };
    // The right-hand part: cleared, its candle entries worked out, its grid and its series
    // painted on the chart's worker, while this thread works out and paints the left one. It is
    // handed over before this thread's own entries, so that the worker starts at once.
    m_lastPaintInBands = false;
    auto rightPoints = std::make_shared<qv::KLinePoints>();
    constexpr double kFar = 1e9;
    if (inParts) {
        const qreal dpr = picture.devicePixelRatio();
        const QPointF offset = p.deviceTransform().map(QPointF(0, 0)) / dpr;
        const QRectF part(rightPart);
        auto rightPainters = std::make_shared<std::vector<std::unique_ptr<kLine>>>(seriesPainters(nullptr));
        for (const auto& k : *rightPainters)
            k->setPaintedXSpan(splitX, kFar);
        if (!m_seriesWorker)
            m_seriesWorker = std::make_unique<qv::SerialWorker>();
        // Moved, not copied: a shared picture would be copied by the painter before painting.
        m_seriesWorker->run([picture = std::move(picture), offset, part, priceView, background, rightPainters,
                             paintGrid, paintSeries, visibleRecords, bars = m_bars, map,
                             priceFrame = m_frames.priceFrame, rightBegin, barCount, rightPoints](bool) mutable {
            *rightPoints = qv::kLinePoints(visibleRecords, bars, map, true, false, priceFrame, false, rightBegin,
                                           barCount);
            rightPainters->front()->setSharedElements(
                std::make_shared<const qv::PointElements>(candleElements(rightPoints->points)));
            QPainter q(&picture);
            q.translate(offset);
            q.fillRect(part, background);
            q.setClipRect(part);
            paintGrid(q, part);
            q.setClipRect(priceView, Qt::IntersectClip);
            paintSeries(q, *rightPainters);
        });
        // This thread's share, while the worker paints its part.
        clearOwn();
        paintOwnGrid();
    }
    const qv::KLinePoints points =
        qv::kLinePoints(visibleRecords, m_bars, map, true, false, m_frames.priceFrame, false, 0, leftEnd);
    const auto candleEls = std::make_shared<const qv::PointElements>(candleElements(points.points));
    p.save();
    p.setClipRect(priceView);
    ixPaintUnderCandles(p);
    if (inParts) {
        const std::vector<std::unique_ptr<kLine>> leftPainters = seriesPainters(candleEls);
        for (const auto& k : leftPainters)
            k->setPaintedXSpan(-kFar, splitX);
        p.setClipRect(QRectF(priceView.left(), priceView.top(), splitX, priceView.height()), Qt::IntersectClip);
        paintSeries(p, leftPainters);
        // This thread waited for the worker: it takes more of the next paint, else less (the
        // pixels are the same wherever the split lies).
        const bool waited = m_seriesWorker->wait();
        m_seriesSplit = std::clamp(m_seriesSplit + (waited ? kSeriesSplitStep : -kSeriesSplitStep),
                                   kSeriesSplitMin, kSeriesSplitMax);
        m_lastPaintInBands = true;
    } else {
        paintSeries(p, seriesPainters(candleEls));
    }
    p.restore();
    // The candle entry of a visible bar: in the left part's entries or the right part's.
    const auto entryAt = [&](qsizetype i) -> const qv::KLinePointEntry* {
        if (i >= 0 && size_t(i) < points.points.size())
            return &points.points[size_t(i)];
        if (i >= 0 && size_t(i) >= rightBegin && size_t(i) - rightBegin < rightPoints->points.size())
            return &rightPoints->points[size_t(i) - rightBegin];
        return nullptr;
    };
    paintHighLowLabels(p, entryAt(m_priceRange.maxValueIndex), entryAt(m_priceRange.minValueIndex));
    const QString& startDate = points.startDate.isEmpty() ? rightPoints->startDate : points.startDate;
    const QString& endDate = rightPoints->endDate.isEmpty() ? points.endDate : rightPoints->endDate;

    // Axis tags in the column right of the price area, and the two dates in the date band.
    QFont f = font();
    qv::setFontPixels(f, 10);
    p.setFont(f);
    p.setPen(text);
    // Laid-out texts are kept from paint to paint (scrolling brings the same tags back).
    if (m_axisTexts.size() > 256 || m_axisTextsFont != f) {
        m_axisTexts.clear();
        m_axisTextsFont = f;
    }
    const auto drawIn = [&](const QRectF& r, Qt::Alignment align, const QString& s) {
        auto it = m_axisTexts.find(s);
        if (it == m_axisTexts.end()) {
            QStaticText laidOut(s);
            laidOut.setTextFormat(Qt::PlainText);
            laidOut.prepare(QTransform(), f);
            it = m_axisTexts.insert(s, laidOut);
        }
        const QSizeF size = it->size();
        const double x = (align & Qt::AlignRight) ? r.right() - size.width() : r.left();
        p.drawStaticText(QPointF(x, r.top() + (r.height() - size.height()) / 2), *it);
    };
    for (const qv::KLineAxisTag& tag : m_axis.tags)
        if (!tag.hidden)
            drawIn(toViewport(tag.frame), Qt::AlignLeft, tag.text);
    const QRectF band = toViewport(m_frames.bottomFrame);
    p.setPen(themed("kTheme_t_ksidebar_value"));
    drawIn(QRectF(band.left(), band.top(), 97, 14), Qt::AlignLeft, startDate);
    drawIn(QRectF(band.right() - 92, band.top(), 97, 14), Qt::AlignRight, endDate);
}

void QVKlineChart::paintHighLowLabels(QPainter& p, const qv::KLinePointEntry* highest,
                                      const qv::KLinePointEntry* lowest)
{
    m_highLabel = m_lowLabel = QRectF();
    if (!m_entity || !m_visibleRange.found() || m_priceRange.maxValueIndex < 0 || m_priceRange.minValueIndex < 0 ||
        !highest || !lowest)
        return;
    const qsizetype base = qsizetype(m_visibleRange.location);
    const qsizetype count = m_entity->records.size();
    if (base + m_priceRange.maxValueIndex >= count || base + m_priceRange.minValueIndex >= count)
        return;
    auto priceText = [&](const QString& value) {
        return KLineCommon::floatPriceToString(float(qv::textDoubleValue(value)), m_marketType, m_stockType,
                                               m_stockCode);
    };
    // The labels read the bars' own high and low, not the range widened by overlays.
    const QString high = priceText(m_entity->records[base + m_priceRange.maxValueIndex]->high);
    const QString low = priceText(m_entity->records[base + m_priceRange.minValueIndex]->low);
    QFont f = font();
    qv::setFontPixels(f, 10);
    // The same two prices come back from step to step while scrolling: measured once.
    const qv::KLineExtremeLabels labels =
        qv::kLineExtremeLabels(highest->high, lowest->low, qv::cachedTextAdvance(f, high),
                               qv::cachedTextAdvance(f, low), m_frames.priceFrame.width());
    const QColor colour = themed("kTheme_t_ksidebar_value");
    p.setFont(f);
    auto draw = [&](const qv::KLineExtremeLabel& l, const QString& text) {
        // Price-box rectangles are y-up from the box's bottom-left corner.
        const QPointF topLeft = viewportPointOfPriceArea(QPointF(l.label.x(), l.label.y() + l.label.height()));
        const QRectF label(topLeft, l.label.size());
        const QPointF lineStart = viewportPointOfPriceArea(QPointF(l.line.x(), l.line.y()));
        p.fillRect(QRectF(lineStart.x(), lineStart.y() - 1, l.line.width(), 1), colour);
        p.setPen(colour);
        qv::drawLineText(p, label, Qt::AlignCenter, text);
        return label;
    };
    std::optional<qv::KLineExtremeLabel> highLabel = labels.high;
    if (highLabel && m_coveringView && m_coveringView->isVisible()) {
        // Under the overlay bar's rows a label would read as faint as the candles there: it is
        // put just below the bar, with a tick down from its line.
        const QWidget* top = window();
        const QRect cover(viewport()->mapFrom(top, m_coveringView->mapTo(top, QPoint(0, 0))), m_coveringView->size());
        const QPointF topLeft =
            viewportPointOfPriceArea(QPointF(highLabel->label.x(), highLabel->label.y() + highLabel->label.height()));
        const QRectF at(topLeft, highLabel->label.size());
        if (QRectF(cover).intersects(at)) {
            const double down = cover.bottom() + 1 - at.top();
            highLabel->label.translate(0, -down);
            const QPointF lineStart = viewportPointOfPriceArea(QPointF(highLabel->line.x(), highLabel->line.y()));
            const double tickX = at.left() >= lineStart.x() + highLabel->line.width() - 1
                ? lineStart.x() + highLabel->line.width() - 1
                : lineStart.x();
            p.fillRect(QRectF(tickX, lineStart.y() - 1, 1, cover.bottom() + 1 + at.height() / 2 - lineStart.y() + 1), colour);
        }
    }
    if (highLabel)
        m_highLabel = draw(*highLabel, high);
    if (labels.low)
        m_lowLabel = draw(*labels.low, low);
}

void QVKlineChart::resizeEvent(QResizeEvent* event)
{
    QVScrollView::resizeEvent(event);
    if (event->size() == m_currentViewSize)
        return;
    m_currentViewSize = event->size();
    m_layoutThrottle.request();
}

void QVKlineChart::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        expandKline();
        return;
    case Qt::Key_Down:
        shrinkKline();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (ixArrowKey(event->key() == Qt::Key_Left))
            return;
        QVScrollView::keyPressEvent(event);
        return;
    default:
        QVScrollView::keyPressEvent(event);
    }
}

void QVKlineChart::enterEvent(QEnterEvent* event)
{
    m_mouseInside = true;
    QVScrollView::enterEvent(event);
    // Back over the chart: the crosshair's tips box and tags that leaving took away are made
    // again, to follow the pointer with the lines.
    m_ix.mousePoint = viewport()->mapFromGlobal(event->globalPosition());
    m_ix.hasMousePoint = true;
    ixUpdateLongPressTipsState();
}

void QVKlineChart::leaveEvent(QEvent* event)
{
    m_mouseInside = false;
    QVScrollView::leaveEvent(event);
    ixLeave();
}

void QVKlineChart::scrollViewDidScroll(QVScrollView*)
{
    if (m_reloadByExpansion || m_isReloading)
        return;
    if (m_mouseInside && qv::kLineScrollWantsOlderData(contentOffset().x(), m_bars))
        if (auto* d = m_delegate.get())
            d->kLineChartDidScrollToLeftTop(this);
    if (m_frames.priceFrame.width() > 0) {
        computeVisibleState();
        viewport()->update();
    }
}

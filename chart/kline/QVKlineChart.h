#pragma once

// The scrollable candlestick chart of one security and one bar period. The whole history is one
// painted document as wide as all bars (no widget per bar or per series): a bar's frame follows
// from its index and the pitch, so reloading, zooming and scrolling cost what the visible bars
// cost. The chart paints the price area with its grid, candles, overlays and highest and lowest
// labels, the axis column on the right and the date band, keeps the user's place when data come
// in, zooms by levels and asks its owner for older bars near the left end.

#include "chart/model/KLineChartAxis.h"
#include "models/chart/KLineChartGeometry.h"
#include "chart/model/KLineChartThrottle.h"
#include "chart/model/KlineLiveBar.h"
#include "chart/kline/QVKlineChartInteraction.h"
#include "models/indicator/KLineMainOverlays.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVScrollView.h"

#include <QHash>
#include <QStaticText>
#include <QFont>
#include <QRegion>
#include <QVarLengthArray>
#include <QPointer>
#include <QPolygonF>
#include <QVariantList>

#include <memory>
#include <optional>
#include <span>
#include <vector>

class KLineChartEntity;
class QVChartRecord;
class QVTechIdxRequestHandler;
class QVKlineChart;
class KTimeTradeInfoObj;
class QVKlineTechIdxView;
namespace qv {
class SerialWorker;
}
class QVTechIdxPaneStack;
class QVFsKlineTechIdxDelegate;
class QVDrawLayer;

// What the chart tells its owner (the chart module); every callback is optional.
class QVKlineChartProtocol {
public:
    virtual ~QVKlineChartProtocol() = default;
    // The view came near the left end (pointer inside) or a zoom out left room: older bars wanted.
    virtual void kLineChartDidScrollToLeftTop(QVKlineChart*) {}
    virtual void kLineChartKlineLvlDidChanged(QVKlineChart*, double level) { Q_UNUSED(level); }
    // Logarithmic coordinates met a price of 0 or below (once per switch to them).
    virtual void kLineLogCoordsValueNegative(QVKlineChart*) {}
    virtual void klineChartPriceFrameDidChanged(QVKlineChart*, const QRectF& frame) { Q_UNUSED(frame); }
    // Timer ticks while the market trades: a minute chart's next bar, and the 4-second refresh.
    virtual void klineChartStepOverMinute(QVKlineChart*) {}
    virtual void klineChart4SecCallbackInTrading(QVKlineChart*) {}
    virtual void klineChartDidReceivedStockBaseInfo(QVKlineChart*, const QString& code) { Q_UNUSED(code); }

    // ---- Interaction: crosshair, range selection, event icons, trade tags ----
    // The crosshair appears, settles on a bar (also for the tips row of the overlays) and goes away.
    virtual void kLineChartBeginLongPressed(QVKlineChart*) {}
    virtual void kLineChartEndLongPressed(QVKlineChart*) {}
    virtual void kLineChartLongPressedChanged(QVKlineChart*, const std::shared_ptr<QVChartRecord>& record)
    {
        Q_UNUSED(record);
    }
    virtual void fsKChartUpdateMaValue(QVKlineChart*, const std::shared_ptr<QVChartRecord>& record) { Q_UNUSED(record); }
    // A double click on the selected bar; true when taken (else it goes on to the chart's parent).
    virtual bool klineChartDidDoubleClickAtRecord(QVKlineChart*, const std::shared_ptr<QVChartRecord>& record)
    {
        Q_UNUSED(record);
        return false;
    }
    // The selection changed (range statistics), and the mask was closed (by the user: handClose).
    virtual void klineChartDidChooseExtent(QVKlineChart*, const qv::Range& range) { Q_UNUSED(range); }
    virtual void klineChartDidCloseExctent(QVKlineChart*, bool handClose) { Q_UNUSED(handClose); }
    // The pointer rests on an event icon (anchor in global coordinates) or left the icons; a click on
    // the selected bar's bulletin icon (true when taken).
    virtual void klineChartDidHoverIntoInfoMines(QVKlineChart*, const std::shared_ptr<QVChartRecord>& record,
                                                 qint64 kind, const QPoint& globalAnchor)
    {
        Q_UNUSED(record);
        Q_UNUSED(kind);
        Q_UNUSED(globalAnchor);
    }
    virtual void klineChartDidHoverOutInfoMines(QVKlineChart*) {}
    virtual bool klineChartClickInfoMines(QVKlineChart*, const std::shared_ptr<QVChartRecord>& record, qint64 kind)
    {
        Q_UNUSED(record);
        Q_UNUSED(kind);
        return false;
    }
    // The pointer entered or left a trade tag (its trade, its marker in global coordinates).
    virtual void klineChartHoverInEntrustTag(QVKlineChart*, const std::shared_ptr<KTimeTradeInfoObj>& trade,
                                             const QRect& globalFrame)
    {
        Q_UNUSED(trade);
        Q_UNUSED(globalFrame);
    }
    virtual void klineChartHoverOutEntrustTag(QVKlineChart*, const std::shared_ptr<KTimeTradeInfoObj>& trade)
    {
        Q_UNUSED(trade);
    }
};

class QVKlineChart : public QVScrollView, private QVScrollViewDelegate {
    Q_OBJECT
public:
    explicit QVKlineChart(bool needVolume = false, QWidget* parent = nullptr);
    ~QVKlineChart() override;

    void setChartDelegate(QVKlineChartProtocol* delegate) { m_delegate.set(delegate); }

    // New data: bars without a high are dropped; a throttled reload follows.
    // The next set of bars is a new one (another price adjustment or period): it opens on its
    // newest bar at the right edge, wherever the old set was scrolled to.
    void showNewestOnNextReload() { m_firstLoad = true; }
    void drawKLineChart(const std::shared_ptr<KLineChartEntity>& entity, bool needVol);
    const std::shared_ptr<KLineChartEntity>& kLineEntity() const { return m_entity; }

    // At most one reload every 0.25 s (a burst: one at once, one at the end).
    void reloadData();
    // The reload itself.
    void reloadLimitData();

    // ---- Zoom ----
    double kLineLvl() const { return m_level; }
    void setKLineLvl(double level);
    void expandKline();
    void shrinkKline();
    const qv::KLineBarGeometry& barGeometry() const { return m_bars; }
    bool couldFullChart(qsizetype barCount) const;

    // ---- Axis mode ----
    qint64 coordsType() const { return m_coordsType; }
    void setCoordsType(qint64 type);
    qint64 scaleTagsType() const { return m_scaleTagsType; }
    void setScaleTagsType(qint64 type);
    // Candles hollow (0), solid (1), OHLC bars (2) or the close line (3).
    qint64 kDrawType() const { return m_kDrawType; }
    void setKDrawType(qint64 type);
    // A market page's chart: its panes take a fixed share of the chart and have no top bar.
    void setIsMarketKline(bool on);
    bool isMarketKline() const { return m_isMarketKline; }
    // The host shows or hides the chart; hidden, the newest bar stops redrawing.
    void setIsAppeared(bool appeared) { m_live.isAppeared = appeared; }
    bool isAppeared() const { return m_live.isAppeared && isVisible(); }
    // The chart's own indicator request handler (volume forecast, IV inputs), made on first use.
    QVTechIdxRequestHandler* idxReqHandler();
    // The newest bar following the market (its port and clock can be replaced by tests).
    qv::KlineLiveBar& liveBar() { return m_live; }
    // The fetch that fills the view is running: no reload and no redraw meanwhile.
    void setIsFullScreenKlineRequesting(bool on) { m_fullScreenRequesting = on; }

    // ---- State after the last reload and paint (for the owner and for checks) ----
    double documentWidth() const { return m_documentWidth; }
    double orgDocumentWidth() const { return m_document.width(); }
    double rightMargin() const { return m_document.rightMargin; }
    const qv::Range& visibleBarFramesRange() const { return m_visibleRange; }
    const qv::KLineVisibleRange& visiblePriceRange() const { return m_priceRange; }
    const qv::KLineAreaFrames& areaFrames() const { return m_frames; }
    const qv::KLineAxisLayout& axisLayout() const { return m_axis; }
    int reloadCount() const { return m_reloadCount; }
    // The highest and lowest labels of the last paint, in the viewport (empty when not drawn).
    QRectF highestLabelRect() const { return m_highLabel; }
    QRectF lowestLabelRect() const { return m_lowLabel; }
    // A sibling laid over the top of the price area (the indicator overlay bar): the highest
    // label steps out from under it, so that the price stays readable.
    void setCoveringView(QWidget* view) { m_coveringView = view; }
    // A point of the price area (y-up, relative to its bottom-left corner) in the viewport.
    QPointF viewportPointOfPriceArea(const QPointF& p) const;
    // Bar i's centre in the viewport, when visible.
    std::optional<double> viewportXOfBar(qsizetype index) const;

    // ======== Interaction (QVKlineChartInteraction.cpp): crosshair, range, marks, tags, superimposed ========
    // Crosshair mode.
    void updateTipsLine(bool on);
    bool tipsLineVisible() const { return m_ix.showLines; }
    // Takes the crosshair, its labels and tips box off the chart (Escape); true when one was shown.
    bool dismissCrosshair();
    bool crosshairShown() const { return m_ix.crossVisible; }
    const std::shared_ptr<QVChartRecord>& tipsRecord() const { return m_ix.tipsRecord; }
    qsizetype visibleTipsIdx() const { return m_ix.visibleTipsIdx; }
    qsizetype hoverRecordIdx() const { return m_ix.hoverRecordIdx; }
    // The crosshair's point in the viewport and whether it is free (right of the last bar).
    QPointF crosshairViewportPoint() const;
    bool crosshairFree() const { return m_ix.crossFree; }
    QVKLineTipsView* tipsView() const { return m_ix.tipsView; }
    QVLabel* crosshairDateLabel() const { return m_ix.dateLabel; }
    QVKLineTimeTipsLabel* crosshairValueLabel() const { return m_ix.valueLabel; }
    // Range zoom and range statistics (rectangles in the viewport).
    void extentZoomWithRect(const QRectF& viewportRect);
    void extentStatWithRect(const QRectF& viewportRect);
    void extentStatWithKCount(qsizetype count);
    void cleanExtentMaskState(bool handClose);
    QVExtentMaskView* extentMaskView();
    QVExtentMaskView* shownExtentMask() const { return m_ix.mask; }
    const qv::Range& extentRange() const { return m_ix.extentRange; }
    bool isExtenting() const { return m_ix.isExtenting; }
    qint64 klineExtentState() const { return m_ix.klineExtentState; }
    void setKlineExtentState(qint64 state) { m_ix.klineExtentState = state; }
    void setOrgBeginMatchingDate(const QString& date) { m_ix.orgBeginMatchingDate = date; }
    void setPreSelTime(const QString& bars) { m_ix.preSelTime = bars; }
    // Corporate-event icons and trade tags.
    void setSupportInfoMines(bool on) { m_ix.supportInfoMines = on; viewport()->update(); }
    bool supportInfoMines() const { return m_ix.supportInfoMines; }
    void setFinreportSwitch(bool on) { m_ix.switches.finreport = on; viewport()->update(); }
    void setDividendSwitch(bool on) { m_ix.switches.dividend = on; viewport()->update(); }
    void setSplitSwitch(bool on) { m_ix.switches.split = on; viewport()->update(); }
    void setRepurchaseSwitch(bool on) { m_ix.switches.repurchase = on; viewport()->update(); }
    const std::vector<std::unique_ptr<QVKInfoMinesImgView>>& infoMineViews() const { return m_ix.infoMineViews; }
    void setSupportTradeTag(bool on) { m_ix.supportTradeTag = on; viewport()->update(); }
    bool supportTradeTag() const { return m_ix.supportTradeTag; }
    double tradeTagHeight() const { return m_bars.tagSize; }
    const std::vector<qv::KLineTradeTagEntry>& tradeTags() const { return m_ix.tradeTags; }
    // The markers of the last paint in the viewport, one per entry of tradeTags().
    const std::vector<QRectF>& tradeTagFrames() const { return m_ix.tradeTagFrames; }
    // Superimposed securities (up to three are drawn, only in the percentage scale).
    const QList<std::shared_ptr<QVKlineTimeDrawObj>>& arrSuperimpose() const { return m_ix.arrSuperimpose; }
    void setArrSuperimpose(const QList<std::shared_ptr<QVKlineTimeDrawObj>>& list);
    QColor priceLineColorForIndex(qsizetype i) const;
    void setSuperimposeColor(qsizetype i, const QColor& c);
    const QList<QVKLineTipsView*>& superimposeTipsViewArr() const { return m_ix.superimposeTipsViewArr; }
    const std::vector<std::vector<qv::KLinePointEntry>>& superimposePoints() const { return m_ix.superimposePoints; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    // The pointer's moves over a pane's title bar, which keeps them for its buttons.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A vertical wheel scrolls the bars sideways as a horizontal wheel does: most mice have only
    // the vertical one.
    void wheelEvent(QWheelEvent* event) override;

private:
    // Hooks for the chart's own code.
    void ixAfterVisibleRecords();                       // superimposed alignment and range
    std::vector<double> ixSuperimposedMinimums() const; // for the negative-price notice
    void ixAfterReload();
    // After a reload that changed the security or brought the first bars under a resting pointer.
    void ixRetakeHoverAfterReload();
    void ixPaint(QPainter& p);
    void ixPaintUnderCandles(QPainter& p);
    void ixLeave();
    void ixEndHover();
    bool ixArrowKey(bool left);
    // Helpers.
    std::span<const std::shared_ptr<QVChartRecord>> ixVisibleRecords() const;
    qv::KLinePriceMap ixPriceMap() const;
    qv::KLinePoints ixPoints() const;
    QPointF ixToDocument(const QPointF& viewportPoint) const;
    QPointF ixPriceAreaPoint(const QPointF& viewportPoint) const;
    void ixMouseMoveHandle();
    void ixUpdateLongPressTipsState();
    void ixUpdateTipsHidden();
    void ixDropCrosshairElements();
    void ixSnapToPointer();
    void ixMovedToVisibleTipsIdx();
    void ixPlaceElements(const QPointF& docPoint);
    void ixUpdateKTips(const std::shared_ptr<QVChartRecord>& record);
    bool ixPointInInfoMines(const QPointF& docPoint);
    bool ixClickedInfoMines(const QPointF& priceAreaPoint);
    bool ixDoubleClickedRecord(const QPointF& priceAreaPoint);
    void ixHoverTradeTags(const QPointF& viewportPoint);
    void ixSuperimposeTips(const QPointF& docPoint);
    void ixDismissSuperimposeTips();
    void ixRefreshDragExtent();
    void ixPlaceMask(const qv::KLinePoints& points);
    QVKlineChartInteraction m_ix;
    // ======== end of interaction ========

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void scrollViewDidScroll(QVScrollView* scrollView) override;

    void levelDidChange(double level);
    void computeVisibleState();
    // An overlay's line as its painter takes it (SAR dots as variants).
    struct OverlayLine {
        int drawingType = 0;
        QColor color;
        double lineWidth = 1;
        QPolygonF line;
        QVariantList dots;
    };
    // The overlays' lines of a paint: worked out at once, or on the chart's worker (aside), ready
    // once it is done.
    struct OverlayLines {
        std::shared_ptr<std::vector<OverlayLine>> lines;
        bool aside = false;
    };
    // What the overlays' lines are worked out from (read on this thread: the settings store
    // belongs to it).
    struct OverlayInput {
        std::span<const std::shared_ptr<QVChartRecord>> records;
        qv::OverlayPlacement place;
        std::vector<qint64> charts;
        std::vector<std::pair<qint64, std::shared_ptr<QVTechIndexBaseModel>>> models;
        bool sameAs(const OverlayInput& other) const;
    };
    OverlayInput overlayInput() const;
    OverlayLines startOverlayLines(OverlayInput in, bool aside);
    // Whether a paint is likely to be in two parts (seriesRightPart without the picture).
    bool seriesLikelyInParts() const;
    // The overlays' lines the redraw worked out on the chart's worker for the paint that follows,
    // with their input: the paint takes them when its input is the same.
    struct EarlyOverlays {
        OverlayInput input;
        OverlayLines lines;
    };
    std::optional<EarlyOverlays> m_earlyOverlays;
    // rightPart (viewport pixels, may be empty): left uncleared, cleared and painted on the worker.
    // own: what this thread clears (after handing the right part over).
    void paintChart(QPainter& p, const QRect& rightPart, const QColor& background, const OverlayLines& overlays,
                    const QRegion& own);
    // The right-hand part of the price area's rows to paint on the chart's worker, or empty.
    QRect seriesRightPart(QPainter& p) const;
    // Starts the panes that can paint their drawing areas into p's picture on their own threads.
    // Each pane started clears its part of the background: that part leaves own.
    void startPanesPaintAhead(QPainter& p, QVarLengthArray<QVKlineTechIdxView*, 8>& ahead, const QColor& background,
                              QRegion& own);
    void paintDrawings(QPainter& p);
    // The highest and lowest labels at the entries of the highest and lowest visible bars.
    void paintHighLowLabels(QPainter& p, const qv::KLinePointEntry* highest, const qv::KLinePointEntry* lowest);
    QPointF toViewport(const QPointF& documentPoint) const;
    QRectF toViewport(const QRectF& documentRect) const;
    double chartHeight() const;

    qv::WeakDelegate<QVKlineChartProtocol> m_delegate;
    std::shared_ptr<KLineChartEntity> m_entity;
    QString m_stockCode;
    bool m_codeChanged = false;
    bool m_needVol = false;
    bool m_isMarketKline = false;
    bool m_firstLoad = true;
    bool m_isReloading = false;
    bool m_reloadByExpansion = false;
    bool m_fullScreenRequesting = false;
    bool m_hadTipsLogNegative = false;
    bool m_mouseInside = false;
    qsizetype m_recordsCount = 0;

    double m_level = qv::kKLineDefaultLevel;
    qv::KLineBarGeometry m_bars = qv::kLineBarGeometry(qv::kKLineDefaultLevel);
    qint64 m_coordsType = 0;
    qint64 m_scaleTagsType = 0;
    qint64 m_kDrawType = 0; // hollow rising bodies until a style is set
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;

    qv::KLineDocument m_document;
    double m_documentWidth = 0;
    double m_leftChartWidth = 0;
    qsizetype m_lastVisibleIndex = -1;
    qv::Range m_visibleRange;
    // The panes' visible bars: the entity's records from m_paneRecordsFrom on.
    QList<std::shared_ptr<QVChartRecord>> m_paneRecords;
    qsizetype m_paneRecordsFrom = -1;
    qv::KLineVisibleRange m_priceRange;
    qv::KLineAxisStep m_step;
    qv::KLineAreaFrames m_frames;
    qv::KLineAxisLayout m_axis;
    double m_mainTechMax = 0;
    double m_mainTechMin = 0;
    QRectF m_highLabel, m_lowLabel;
    QPointer<QWidget> m_coveringView;
    int m_reloadCount = 0;

    qv::KlineLiveBar m_live;
    QVTechIdxRequestHandler* m_idxReqHandler = nullptr;
    qv::KLineChartThrottle m_reloadThrottle;
    // A live resize updates the document at most every 80 ms, with a trailing update.
    qv::KLineChartThrottle m_layoutThrottle;
    QSize m_currentViewSize;

    // ---- Drawings over the price area (QVKlineChartDrawing.cpp) ----
public:
    // The chart's drawings, made on first use: views laid out and painted in each paint pass
    // (after the bars, before event icons and trade tags), the mouse offered to them first.
    QVDrawLayer* drawLayer();
    QVDrawLayer* existingDrawLayer() const { return m_drawLayer; }
    // Without drawing support the chart builds no drawing views.
    bool supportKDraw() const { return m_supportKDraw; }
    void setSupportKDraw(bool on);
    // The bar layout of the last reload (document coordinates).
    const qv::KLineDocument& barDocument() const { return m_document; }
    // The price area in the viewport.
    QRectF priceAreaInViewport() const { return toViewport(m_frames.priceFrame); }

private:
    QVDrawLayer* m_drawLayer = nullptr; // a child of the viewport
    bool m_supportKDraw = false;

    // ---- Indicator panes under the price area (QVKlineChartPanes.cpp) ----
public:
    // The host hears of switched, closed and settings-clicked panes.
    void setTechIdxDelegate(QVFsKlineTechIdxDelegate* delegate);
    // Brings the panes in line with the entity's volCharts and redraws them with the visible bars.
    void _drawVolTechIdxView();
    // Hands type, geometry, chart type and visible bars to a pane.
    void configTechIdxView(QVKlineTechIdxView* pane, qint64 type);
    void configTechIdxView(QVKlineTechIdxView* pane, qint64 type, const QList<std::shared_ptr<QVChartRecord>>& visible);
    // The visible bars as the panes take them: one list kept from pass to pass and moved along
    // with the visible range (a scroll step changes only the bars it scrolls in and out, unless a
    // pane still shares it).
    const QList<std::shared_ptr<QVChartRecord>>& visiblePaneRecords();
    // Every pane's settings button hides, also in panes made later.
    void hideTechIdxConfigButton();
    // The panes, top first (position i shows volCharts[i]).
    QList<QVKlineTechIdxView*> volChartViews() const;
    // Whether the panes paint their drawing areas on their own threads during the chart's paint
    // (on by default; off, each pane paints in its own turn).
    void setPanesPaintAhead(bool on) { m_panesPaintAhead = on; }
    bool panesPaintAhead() const { return m_panesPaintAhead; }
    // Whether a price area of many bars paints its series in two parts at once, side by side (on
    // by default).
    void setSeriesInBands(bool on) { m_seriesInBands = on; }
    // Whether the last paint painted its series in two parts.
    bool lastPaintInBands() const { return m_lastPaintInBands; }
    QVTechIdxPaneStack& techIdxPanes();
    // Height of one pane (0 while panes are off).
    double volumeBoxHeight() const;
    // The value text of the pane under a viewport point (HV and IV above 0 with "%"); nothing
    // outside every pane.
    std::optional<QString> techIdxValueTextAt(const QPointF& viewportPoint) const;

private:
    struct TechIdxPanesDeleter {
        void operator()(QVTechIdxPaneStack* stack) const;
    };
    std::unique_ptr<QVTechIdxPaneStack, TechIdxPanesDeleter> m_techIdxPanes;
    bool m_panesPaintAhead = true;
    // The right-hand part of the price area's series, painted at once with the left one.
    std::unique_ptr<qv::SerialWorker> m_seriesWorker;
    bool m_seriesInBands = true;
    bool m_lastPaintInBands = false;
    // The share of the price area's width painted here, left of the worker's part.
    double m_seriesSplit = 0.5;
    // The axis tags' and dates' laid-out texts, kept from paint to paint.
    QHash<QString, QStaticText> m_axisTexts;
    QFont m_axisTextsFont;
};

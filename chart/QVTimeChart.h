#pragma once

// The time-sharing chart: one security's minutes of a trading day drawn as a price line over a
// shaded area with the average-price line, volume bars below, a time axis of the security's
// market, price and percentage tags beside the grid rows and a pulsing marker on the latest
// minute. A host (the chart module, or QVTimeChartHost until that exists) configures it, hands it
// each data arrival with drawTimeChart and answers its callbacks (QVTimeChartProtocol).
//
// Everything the chart draws is computed by reloadData from its state (frames, range, points,
// axis, tags, grid); paintEvent only strokes what was computed. Main thread only.

#include "chart/QVTimeChartProtocol.h"
#include "models/chart/KLineCommon.h"
#include "chart/model/TimeChartAxis.h"
#include "chart/model/TimeChartDepth.h"
#include "chart/model/TimeChartTags.h"
#include "chart/model/TimeChartLayout.h"
#include "chart/model/TimeChartScales.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"
#include "data/security/QVStockItem.h"
#include "models/quote/BookMomentTick.h"
#include "models/quote/FiveLevModel.h"
#include "models/quote/FiveLevRules.h"

#include <QDateTime>
#include <QHash>
#include <QLineF>
#include <QPointer>
#include <QRegion>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DelayTimeModel;
class QTimer;
class FiveLevModel;
class KTimeTradeInfoView;
class QVTimeChartTipsView;
class QVTechIdxRequestHandler;
struct QVNotification;
class KLineChartEntity;
class QVChartRecord;
class QVKlineTimeDrawObj;
class QVLabel;
class QVStockItem;
class QVTimeChartMarker;
class QVKlineTechIdxView;
class QVTechIdxPaneStack;

class QVTimeChart : public QVBaseView {
    Q_OBJECT
public:
    explicit QVTimeChart(QWidget* parent = nullptr);
    ~QVTimeChart() override;

    // ---- Host ----
    void setDelegate(QVTimeChartProtocol* delegate) { m_delegate = delegate; }
    QVTimeChartProtocol* delegate() const { return m_delegate.get(); }
    // The host of the indicator panes (QVTimeChartPanes.cpp).
    void setTechIdxDelegate(QVFsKlineTechIdxDelegate* delegate);

    // Hands the chart a new or updated day and redraws; a null entity is ignored.
    // needAveragePrice and isFullScreen are accepted for the hosts' sake and not used.
    void drawTimeChart(const std::shared_ptr<KLineChartEntity>& entity, bool needVol, bool needAveragePrice,
                       bool isFullScreen);
    void drawTimeChart(const std::shared_ptr<KLineChartEntity>& entity, bool needVol, bool isFullScreen)
    {
        drawTimeChart(entity, needVol, false, isFullScreen);
    }
    // Recomputes frames, range, points, axis and tags from the current entity and repaints.
    void reloadData();
    // Prepares the chart after its configuration (creation runs it too).
    void setUp();
    // ---- Live updates ----
    // The subscription run: (re)subscribes the chart's own and superimposed securities' quote
    // feeds and the depth feed, asks for the extended-session snapshots and resumes the minute
    // timer; with force (or nothing subscribed yet) everything is cancelled first. When live
    // updates do not apply to the chart, everything is cancelled instead.
    void handlePushLogic(bool force);
    // Cancels the depth feed and every quote feed and pauses the minute timer.
    void cancelPushLogic();
    void subscribeTimeSuperimposeStocks();
    void unSubscribeTimeSuperimposeStocks();
    bool _supportPush() const;
    bool isTrading() const;
    // Asks for a throttled reload: now after a quiet spell, else one trailing reload per interval.
    void beginDelayAction();
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }
    const QList<QVStockItem>& arrOrderedItems() const { return m_arrOrderedItems; }
    bool isMinuteTimerRunning() const;
    // What the minute timer reads of the server clock; tests inject their own.
    struct ServerTick {
        bool trading = false;
        bool tradingDay = false;
        qint64 second = 0;
    };
    void setServerTickSource(std::function<ServerTick()> source) { m_serverTick = std::move(source); }
    void timerHandler();

    // ---- Crosshair and tips ----
    void updateTipsLine(bool show);
    bool showLines() const { return m_showLines; }
    // Takes the tips panel down (the crosshair mode stays as it is).
    void dismissTipsWin();
    void leftKeyDown();
    void rightKeyDown();
    // The pointer at a point in the chart's own coordinates (bottom-left origin); what a pointer
    // move does.
    void pointerMovedTo(const QPointF& chartPoint);
    void pointerExited();
    QPointF pressPoint() const { return m_pressPoint; }
    bool isMouseEnter() const { return m_isMouseEnter; }
    QVTimeChartTipsView* tipsView() const;
    // The chart's own indicator request handler (volume forecast), made on first use.
    QVTechIdxRequestHandler* idxReqHandler();
    QVLabel* crossLeftTag() const;
    QVLabel* crossRightTag() const;
    QVLabel* crossDateTag() const;
    // The crosshair's lines and circles in chart coordinates (empty while none shows).
    struct Crosshair {
        bool visible = false;
        QLineF vertical, horizontal;
        QPointF priceCircle, averageCircle;
        qsizetype index = -1;
    };
    const Crosshair& crosshair() const { return m_cross; }

    // ---- Order and trade tags ----
    const std::vector<qv::TimeChartTagEntry>& pEntrustInfoArr() const { return m_tagEntries; }
    QList<KTimeTradeInfoView*> entrustTagViews() const;
    bool isInEntrustTagArea() const { return m_isInEntrustTagArea; }

    // ---- Depth map ----
    bool _supportFSDepthMap() const;
    const QList<FiveLevModel>& buyLvlArray() const { return m_buyLvl; }
    const QList<FiveLevModel>& sellLvlArray() const { return m_sellLvl; }
    void setLevels(const QList<FiveLevModel>& buy, const QList<FiveLevModel>& sell);
    // While its depth feed runs, the map draws what it is told at the redraw tick its security's
    // books on screen share, so it shows the moment their lists show; none without the feed.
    BookMomentTick* bookMoment() const { return m_moment.tick(); }
    const std::vector<qv::DepthBar>& buyLvlPoints() const { return m_buyBars; }
    const std::vector<qv::DepthBar>& sellLvlPoints() const { return m_sellBars; }
    double depthDistance() const;

    // ---- Configuration ----
    // 0 market cards and single charts, 1 the stock page, 2 the mini chart of option lists.
    qint64 timeChartType() const { return m_timeChartType; }
    void setTimeChartType(qint64 type);
    // US session shown: 0 pre-market, 1 regular, 2 after-hours, 3 overnight, 4 all day; -1 none.
    qint64 timeTradeType() const { return m_timeTradeType; }
    void setTimeTradeType(qint64 type);
    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 type);
    qint64 stockType() const { return m_stockType; }
    void setStockType(qint64 type) { m_stockType = type; }
    bool isFullCoordinate() const { return m_isFullCoordinate; }
    void setIsFullCoordinate(bool full);
    bool timeReverse() const { return m_timeReverse; }
    void setTimeReverse(bool reverse);
    bool isPreIpo() const { return m_isPreIpo; }
    void setIsPreIpo(bool preIpo);
    bool isIndexPage() const { return m_isIndexPage; }
    void setIsIndexPage(bool index) { m_isIndexPage = index; }
    bool needVol() const { return m_needVol; }
    bool supportKDraw() const { return m_supportKDraw; }
    void setSupportKDraw(bool v) { m_supportKDraw = v; }
    bool supportTradeTag() const { return m_supportTradeTag; }
    void setSupportTradeTag(bool v) { m_supportTradeTag = v; }
    bool supportEntrustTag() const { return m_supportEntrustTag; }
    void setSupportEntrustTag(bool v) { m_supportEntrustTag = v; }
    bool isTodayListing() const { return m_isTodayListing; }
    void setIsTodayListing(bool v) { m_isTodayListing = v; }
    // "2" marks an early-close day.
    QString tradeDateStatus() const { return m_tradeDateStatus; }
    void setTradeDateStatus(const QString& status) { m_tradeDateStatus = status; }
    bool showDepth() const { return m_showDepth; }
    void setShowDepth(bool show);
    bool allowPushLogic() const { return m_allowPushLogic; }
    // Switching live updates off cancels every feed; on, subscribes afresh.
    void setAllowPushLogic(bool allow);
    bool drawSuperimposeTags() const { return m_drawSuperimposeTags; }
    void setDrawSuperimposeTags(bool draw);
    const QList<std::shared_ptr<QVKlineTimeDrawObj>>& arrSuperimpose() const { return m_arrSuperimpose; }
    void setArrSuperimpose(const QList<std::shared_ptr<QVKlineTimeDrawObj>>& series);
    double leftMargin() const { return m_leftMargin; }
    double rightMargin() const { return m_rightMargin; }
    void setLeftMargin(double v) { m_leftMargin = v; }
    void setRightMargin(double v) { m_rightMargin = v; }
    bool isAppeared() const;
    void setIsAppeared(bool appeared);

    // ---- What the chart computed (read by the chart's other parts and by tests) ----
    const std::shared_ptr<KLineChartEntity>& timeChartEntity() const { return m_entity; }
    double bottomGap() const { return m_timeChartType == 2 ? 0 : 16; }
    double priceTopGap() const { return m_timeChartType == 2 ? 0 : 18; }
    const qv::TimeChartFrames& frames() const { return m_frames; }
    const qv::TimeChartRange& range() const { return m_range; }
    double yCloseValue() const { return m_range.yCloseValue; }
    double maxValue() const { return m_range.maxValue; }
    double minValue() const { return m_range.minValue; }
    qint64 maxVolume() const { return m_range.maxVolume; }
    qint64 maxCount() const { return m_maxCount; }
    double volBarWidth() const { return m_volBarWidth; }
    const qv::TimeChartPoints& pointArray() const { return m_points; }
    const QStringList& timeTips() const { return m_timeTips; }
    const std::vector<double>& verticalSepLinesX() const { return m_axis.ruleOffsets; }
    double coordMidDateX() const { return m_coordMidDateX; }
    const std::vector<qv::GridRule>& gridRules() const { return m_gridRules; }
    // The time labels, reused by index (hidden ones included).
    QList<QVLabel*> timeTipsLabels() const;
    // The scale labels at the left and right, by key.
    QVLabel* leftTag(qint64 key) const { return m_leftTags.value(key); }
    QVLabel* rightTag(qint64 key) const { return m_rightTags.value(key); }
    QVTimeChartMarker* marker() const { return m_marker; }
    // How many scale and time labels the last paint showed cut, outside the view or over a
    // neighbour: 0 is the norm.
    int elidedNumbersInLastPaint() const;
    // The same, counted now.
    int clippedScaleLabels() const;

    // The day's trading periods where the axis follows them (sets maxCount).
    std::optional<KLineCommon::TradingDay> _tradingTimePeriod();
    bool supportBfAft() const;
    bool supportUSOverNight() const;
    bool _isEarlyClose() const { return m_tradeDateStatus == QLatin1String("2"); }
    static int _compareTimeStamp(const QString& a, const QString& b);

    // The layout debouncer and the push-redraw throttle; their clock drives the debounce.
    DelayTimeModel& layoutDelayer() { return *m_layoutDelayer; }
    DelayTimeModel& delayModel() { return *m_delayModel; }
    // The clock of the once-per-600-seconds report of too many records (system clock unless set).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // ---- Drawings ----
    // Paints the chart's drawings over everything else at the end of each paint pass.
    void setDrawingPainter(std::function<void(QPainter&)> painter) { m_drawingPainter = std::move(painter); }

signals:
    // After every reloadData.
    void reloaded();

protected:
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The panes' title bars keep the pointer's moves: watched, so that the crosshair hides there.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // What a reload hands to the painting, kept from one reload to the next: when a push moved
    // only the newest minutes (the range, the frames and the rules as they were), the chart draws
    // again only the columns from the first minute that changed, and the depth bars that moved.
    struct PaintInputs {
        QSize size;
        bool wholeOnly = true; // a state the comparison does not follow: draw it all
        qv::TimeChartFrames frames;
        qv::TimeChartRange range;
        qint64 maxCount = 0;
        double volBarWidth = 0, leftMargin = 0, rightMargin = 0;
        QString priceFillName;
        std::vector<qv::GridRule> gridRules;
        std::vector<double> ruleOffsets;
        std::optional<double> separatorOffset, coordMidDateX;
        bool sessionRules = false;
        qv::TimeChartPoints points;
        std::vector<qv::DepthBar> buyBars, sellBars;
    };
    PaintInputs paintInputs() const;
    // The part of the view to draw again after a reload from `before` to `now` (empty: nothing
    // changed); nullopt when all of it is to be drawn.
    std::optional<QRegion> redrawRegion(const PaintInputs& before, const PaintInputs& now) const;
    PaintInputs m_painted;

private:
    // Live updates.
    void setupTimeChartPush();
    void observeNotifications();
    // The US session changes, observed by the stock-page chart (type 1) once it is set up.
    void observeUsSessionChanges();
    void _orderAllStockInfo(const QString& code, const QString& dataType, const QString& name);
    void unSubscribeStockInfo();
    void cancelFeeds(const QString& code, const QString& dataType);
    void reqBaseStockInfo(const QString& code, const QString& dataType);
    void snapshotCallback(const QVNotification& n, int requestType);
    void _handlePushCallBack(const QVNotification& n, int feed);
    std::shared_ptr<KLineChartEntity> targetEntity(const QString& code) const;
    void pauseTimer();
    void resumeTimer();
    // Depth feed.
    void reqOrderTradeLvlData(const QString& code, const QString& dataType);
    void unSubscribeTradeLvlData();
    void reqForLevelData();
    void levDataCallBack(const QVNotification& n);
    void fullNotifyPushCallback(const QVNotification& n);
    // Joins the shared tick of the security (empty: leaves the one it is in).
    void followSharedMoment(const QString& code);
    void redrawAtMoment();
    void _changedLevDataFroMaxPrice(double maxPrice, double minPrice);
    qv::DepthSpan depthSpan() const;
    void drawLvlDeptMap(QPainter& p) const;
    // Superimposed series.
    void _completedAllSuperImposeDatas();
    void reloadSuperimposeDataMaxMinValue();
    void mapSuperimposePoints();
    void drawSuperimposeTimeChart(QPainter& p) const;
public:
    // Line colour of a series: 0 the chart's own, 1 to 3 the superimposed ones, then orange.
    QColor priceLineColorForIndex(qsizetype index) const;
private:
    // Crosshair.
    void _mouseMoveHandle();
    void _mouseExitHandle();
    void _initLongPressTips();
    void _updateLongPressTips();
    void _updateVLineTipsWithPoint(qsizetype index);
    void drawCrosshair(QPainter& p) const;
    // Tags.
    void buildTagEntries();
    void drawEntrustTradeInfo(QPainter& p) const;
    void layoutTagViews();
    void mouseMoveWithEntrust();

    void _reloadTimeTags();
    void _chanageMaxMinValue();
    void _delayRefreshLayout();
    void _updateCycleImage();
    void layoutTimeLabels();
    void layoutScaleTags();
    void placeMarker();
    void startPulse();
    void endPulse();
    QVLabel* tagLabel(const QRectF& frame, Qt::Alignment alignment);
    QRect toView(const QRectF& frame) const;
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTimeUtc(); }
    QString securityCode() const;

    void drawHorizontalGrid(QPainter& p) const;
    void drawVerticalRules(QPainter& p) const;
    void drawAveragePriceLine(QPainter& p) const;
    void drawTimeChartLayer(QPainter& p) const;
    // The scale labels' font, and the label gutters widened to the widest label of the range.
    QFont scaleLabelFont() const;
    void fitScaleGutters();

    qv::WeakDelegate<QVTimeChartProtocol> m_delegate;
    qv::WeakDelegate<QVFsKlineTechIdxDelegate> m_techDelegate;

    qint64 m_timeChartType = 0;
    qint64 m_timeTradeType = 1;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    bool m_isFullCoordinate = false;
    bool m_timeReverse = false;
    bool m_isPreIpo = false;
    bool m_isIndexPage = false;
    bool m_needVol = true;
    bool m_supportKDraw = false;
    bool m_supportTradeTag = false;
    bool m_supportEntrustTag = false;
    bool m_isTodayListing = false;
    QString m_tradeDateStatus;
    bool m_showDepth = false;
    bool m_allowPushLogic = true;
    bool m_drawSuperimposeTags = false;
    bool m_isAppeared = false;
    bool m_showLines = false;
    QList<std::shared_ptr<QVKlineTimeDrawObj>> m_arrSuperimpose;
    double m_leftMargin = 54;
    double m_rightMargin = 54;

    std::shared_ptr<KLineChartEntity> m_entity;
    std::unique_ptr<QVStockItem> m_stockItem;
    std::shared_ptr<QVChartRecord> m_preLastRecord;
    QDateTime m_forceCleanDate;

    qv::TimeChartFrames m_frames;
    qv::TimeChartRange m_range;
    qint64 m_maxCount = 0;
    double m_volBarWidth = 0;
    qv::TimeChartPoints m_points;
    QStringList m_timeTips;
    qv::TimeAxisLayout m_axis;
    double m_coordMidDateX = 0;
    std::vector<qv::GridRule> m_gridRules;
    bool m_shouldResetTimeTags = true;
    // The marks' dates the time labels were made from.
    QStringList m_timeTagScaleDates;
    bool m_shouldResestPriceTags = true;
    QSize m_currentViewSize;

    std::vector<QPointer<QVLabel>> m_timeTipsLbl;
    QHash<qint64, QVLabel*> m_leftTags;
    QHash<qint64, QVLabel*> m_rightTags;
    QVTimeChartMarker* m_marker = nullptr;

    // Colours by skin name; the type-2 chart replaces the line and fill colours.
    qv::ThemeColor m_lineColor, m_closeLineColor, m_boldLineColor, m_textColor, m_priceLineColor, m_avgPriceColor,
        m_increaseColor, m_decreaseColor, m_sameColor, m_volumeEdgeColor;
    QString m_priceFillName; // the fill is this colour at alpha 0.1

    // Live updates.
    std::optional<QVStockItem> m_orderedItem;
    QList<QVStockItem> m_arrOrderedItems;
    std::optional<QVStockItem> m_depthItem;
    QTimer* m_timer = nullptr;
    bool m_observing = false;
    bool m_observingUsSession = false;
    std::function<ServerTick()> m_serverTick;
    QList<FiveLevModel> m_buyLvl, m_sellLvl;
    // The shared tick, the levels told since it last drew (bids, asks) and which of them wait.
    SharedBookMoment m_moment;
    QList<FiveLevModel> m_toldLvl[2];
    bool m_lvlWaiting[2] = {false, false};
    // The depth snapshot asked after a push emptied a side of the map.
    qv::EmptiedSideRefresh m_emptiedSides;
    std::vector<qv::DepthBar> m_buyBars, m_sellBars;
    double m_lastDepthDis = 0;

    // Crosshair.
    QPointF m_pressPoint;
    bool m_isMouseEnter = false;
    bool m_isMouseExit = true;
    Crosshair m_cross;
    QPointer<QVTimeChartTipsView> m_tipsView;
    QVTechIdxRequestHandler* m_idxReqHandler = nullptr;
    QPointer<QVLabel> m_crossLeftTag, m_crossRightTag, m_crossDateTag;

    // Tags.
    std::vector<qv::TimeChartTagEntry> m_tagEntries;
    QList<QPointer<KTimeTradeInfoView>> m_tagViews;
    bool m_isInEntrustTagArea = false;

    std::unique_ptr<DelayTimeModel> m_layoutDelayer;
    std::unique_ptr<DelayTimeModel> m_delayModel;
    std::function<QDateTime()> m_clock;

    // Drawings.
    std::function<void(QPainter&)> m_drawingPainter;
    // ---- Indicator panes in the pane slots (QVTimeChartPanes.cpp) ----
public:
    // Brings the panes in line with the entity's volCharts (types 0 to 3 are drawn) and feeds them
    // every record of the day.
    void _drawTechIdxView();
    void configTechIdxView(QVKlineTechIdxView* pane, qint64 type);
    void hideTechIdxConfigButton();
    // The panes, top first.
    QList<QVKlineTechIdxView*> volChartViews() const;
    QVTechIdxPaneStack& techIdxPanes();

private:
    struct TechIdxPanesDeleter {
        void operator()(QVTechIdxPaneStack* stack) const;
    };
    std::unique_ptr<QVTechIdxPaneStack, TechIdxPanesDeleter> m_techIdxPanes;
};

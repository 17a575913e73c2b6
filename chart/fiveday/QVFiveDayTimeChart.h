#pragma once

// The five-day chart: the minutes of one security's last five trading days side by side, five
// columns of equal width (oldest on the left), each day's price line over a shaded area, the
// average-price line, volume bars, a grid, price and percent tags at both sides, volume tags and
// the date under each column. Superimposed securities draw their own lines on a shared percentage
// scale (or one of them on its own scale); the last minute follows the quote pushes; a crosshair
// with a tips panel follows the pointer; the user's trades show as markers on their minutes.
//
// Everything the chart draws is computed by reloadData (frames, range, points, tags); paintContent
// only strokes it. A host (the chart module) hands it each five-day answer with
// drawFiveDayTimeChart and answers its callbacks (QVFiveDayTimeChartProtocol). Main thread only.

#include "chart/QVTimeChartProtocol.h"
#include "chart/fiveday/QVFiveDayTimeChartProtocol.h"
#include "chart/model/FiveDayArea.h"
#include "chart/model/FiveDayChart.h"
#include "chart/model/TimeChartLayout.h"
#include "data/security/QVStockItem.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QSet>
#include <QImage>
#include <QLineF>
#include <QLinearGradient>
#include <QPointer>
#include <QPolygonF>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DelayTimeModel;
class StatisticsNotify;
class KLineChartEntity;
class QTimer;
class QVKlineTechIdxView;
class QVKlineTimeDrawObj;
class QVLabel;
class QVTechIdxPaneStack;
class QVTimeChartTipsView;
struct QVNotification;
namespace qv::kline {
class RasterTarget;
}

class QVFiveDayTimeChart : public QVBaseView {
    Q_OBJECT
public:
    explicit QVFiveDayTimeChart(QWidget* parent = nullptr);
    ~QVFiveDayTimeChart() override;

    void setDelegate(QVFiveDayTimeChartProtocol* delegate) { m_delegate = delegate; }
    QVFiveDayTimeChartProtocol* delegate() const { return m_delegate.get(); }
    void setTechIdxDelegate(QVFsKlineTechIdxDelegate* delegate);

    // Hands the chart new or updated days and redraws; a null entity is ignored. A new security
    // rebuilds the price tags (and the dates on a change of market) and subscribes afresh.
    void drawFiveDayTimeChart(const std::shared_ptr<KLineChartEntity>& entity, bool needVol, bool isFullScreen);
    void reloadData();
    void setUp();

    // ---- Configuration ----
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }
    bool isIndexPage() const { return m_isIndexPage; }
    void setIsIndexPage(bool v) { m_isIndexPage = v; }
    bool isFullCoordinate() const { return m_isFullCoordinate; }
    void setIsFullCoordinate(bool full);
    bool timeReverse() const { return m_timeReverse; }
    void setTimeReverse(bool reverse);
    bool isFullScreen() const { return m_isFullScreen; }
    void setIsFullScreen(bool v) { m_isFullScreen = v; }
    bool needVol() const { return m_needVol; }
    bool supportTradeTag() const { return m_supportTradeTag; }
    void setSupportTradeTag(bool v);
    // The host has asked for the user's trades of these five days (it asks once per security).
    bool tradeTagsAsked() const { return m_tradeTagsAsked; }
    void setTradeTagsAsked(bool asked) { m_tradeTagsAsked = asked; }
    bool allowPushLogic() const { return m_allowPushLogic; }
    void setAllowPushLogic(bool allow);
    bool drawSuperimposeTags() const { return m_drawSuperimposeTags; }
    void setDrawSuperimposeTags(bool draw);
    const QList<std::shared_ptr<QVKlineTimeDrawObj>>& arrSuperimpose() const { return m_arrSuperimpose; }
    void setArrSuperimpose(const QList<std::shared_ptr<QVKlineTimeDrawObj>>& list);
    // The list as the host last handed it over (the chart's own copy is cleaned at every reload).
    const QList<std::shared_ptr<QVKlineTimeDrawObj>>& givenSuperimpose() const { return m_givenSuperimpose; }
    bool isAppeared() const;
    void setIsAppeared(bool appeared);

    // ---- What reloadData computed (chart coordinates, bottom-left origin) ----
    const std::shared_ptr<KLineChartEntity>& timeChartEntity() const { return m_entity; }
    static constexpr double bottomGap() { return qv::kFiveDayBottomGap; }
    static constexpr double priceTopGap() { return qv::kFiveDayPriceTopGap; }
    double leftMargin() const { return m_leftMargin; }
    double rightMargin() const { return m_rightMargin; }
    const qv::TimeChartFrames& frames() const { return m_frames; }
    double yCloseValue() const { return m_range.yCloseValue; }
    double maxValue() const { return m_range.maxValue; }
    double minValue() const { return m_range.minValue; }
    qint64 maxVolume() const { return m_range.maxVolume; }
    qint64 pointCount() const { return m_pointCount; }
    double volBarWidth() const { return m_volBarWidth; }
    const qv::FiveDayPoints& pointArray() const { return m_points; }
    // The points of the superimposed securities, in list order.
    const std::vector<qv::FiveDayPoints>& superimposePoints() const { return m_superPoints; }
    const std::vector<qv::FiveDayTradeTag>& pTradeInfoArr() const { return m_tradeTags; }
    qsizetype tradeInfoTagCount() const { return qsizetype(m_tradeTags.size()); }
    // The markers drawn by the last paint (widget coordinates), in tag order.
    const std::vector<QRectF>& tradeTagFrames() const { return m_tradeTagFrames; }
    QVLabel* leftTag(qint64 key) const { return m_leftTags.value(key); }
    QVLabel* rightTag(qint64 key) const { return m_rightTags.value(key); }
    const QHash<qint64, QVLabel*>& leftTags() const { return m_leftTags; }
    const QHash<qint64, QVLabel*>& rightTags() const { return m_rightTags; }
    QList<QVLabel*> timeTipsLabels() const;
    // Line colour of a series: 0 the chart's own, 1 to 3 the superimposed ones, then orange.
    QColor priceLineColorForIndex(qsizetype index) const;
    // How many reloads rebuilt the price tags (tests watch a redraw of the same security).
    int priceTagRebuilds() const { return m_priceTagRebuilds; }
    // The first pixel column the last rebuild of the picture drew again (0: all of it; the width:
    // none), which tests watch.
    int pictureRedrawnFrom() const { return m_paint.redrawnFrom; }
    // How many paints composed the picture straight into their target rather than drawing the
    // kept one (tests watch which way a paint took).
    int directPaintCount() const { return m_directPaintCount; }

    // ---- Price and time mapping (widget coordinates, y down), for drawings ----
    // The point of a price on minute `minute` of day `day` (0 the oldest); none outside the days.
    std::optional<QPointF> pointForMinute(qsizetype day, qsizetype minute, double price) const;
    // The same for a minute's millisecond timestamp (the minute that holds it).
    std::optional<QPointF> pointForTime(const QString& timestampMs, double price) const;
    struct MinutePrice {
        qsizetype day = -1;
        qsizetype minute = -1;
        double price = 0;
        std::shared_ptr<QVChartRecord> record; // null for a slot without a minute yet
    };
    // The minute slot and price under a point; none outside the price area.
    std::optional<MinutePrice> minutePriceAt(const QPointF& widgetPoint) const;
    // Paints the chart's drawings over everything else at the end of each paint pass.
    void setDrawingPainter(std::function<void(QPainter&)> painter) { m_drawingPainter = std::move(painter); }

    // ---- Live updates ----
    void handlePushLogic(bool force);
    void cancelPushLogic();
    void subscribeFiveDaySuperimposeStocks();
    void unSubscribeFiveDaySuperimposeStocks();
    bool _supportPush() const;
    bool isTrading() const;
    void beginDelayAction();
    void timerHandler();
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }
    const QList<QVStockItem>& arrOrderedItems() const { return m_arrOrderedItems; }
    bool isTimerRunning() const;
    DelayTimeModel& delayModel() { return *m_delayModel; }
    // What the timer reads of the server clock; tests inject their own.
    struct ServerTick {
        bool trading = false;
        qint64 second = 0;
    };
    void setServerTickSource(std::function<ServerTick()> source) { m_serverTick = std::move(source); }
    // The push time (hour, minute) when a push carries no timestamp; tests inject their own.
    void setPushClock(std::function<std::pair<int, int>()> clock) { m_pushClock = std::move(clock); }
    // Applies one statistics push (the payload of topic "11").
    void applyPush(const QString& stockCode, const StatisticsNotify& push);

    // ---- Crosshair ----
    void updateTipsLine(bool show);
    bool showLines() const { return m_showLines; }
    void leftKeyDown();
    void rightKeyDown();
    void dismissTipsWin();
    // The pointer at a point in chart coordinates.
    void pointerMovedTo(const QPointF& chartPoint);
    void pointerExited();
    QPointF pressPoint() const { return m_pressPoint; }
    bool isMouseEnter() const { return m_isMouseEnter; }
    struct Crosshair {
        bool visible = false;
        bool minute = false; // a minute was chosen (vertical line and dots)
        QLineF vertical, horizontal;
        QPointF priceDot, averageDot;
        qsizetype day = -1, index = -1;
    };
    const Crosshair& crosshair() const { return m_cross; }
    QVLabel* crossLeftTag() const;
    QVLabel* crossRightTag() const;
    QVLabel* crossDateTag() const;
    QVTimeChartTipsView* tipsView() const;

    // ---- Indicator panes ----
    QList<QVKlineTechIdxView*> volChartViews() const;
    QVTechIdxPaneStack& techIdxPanes();

signals:
    void reloaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintContent(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString securityCode() const;
    void reloadSuperimposeData();
    qv::FiveDayPoints mapEntity(const KLineChartEntity& entity, double max, double min, qint64 maxVol,
                                qint64 minVol, qv::FiveDayRecordLists* lists);
    // The chart's own days mapped as qv::mapFiveDayPoints maps them; a day whose minutes read as
    // at the last reload (same records, same texts) keeps its points from then (m_points) on the
    // same mapping, and on another one (a new price scale) is mapped from the numbers read then:
    // a push changes the newest minute only, and reading thousands of texts as numbers is most
    // of a reload.
    qv::FiveDayPoints mapOwnDays(const qv::FiveDayRecordLists& days, const qv::TimeChartMapping& m,
                                 double columnWidth);
    void layoutTags();
    // Widens the side gutters to the widest scale label of the range just computed.
    void fitScaleGutters();
    // The scale labels' widths measured so far, in the font they were measured in.
    QHash<QString, double> m_labelWidths;
    QFont m_labelWidthFont;
    // The price tags' input of series index (0 the chart, 1 its superimposed stock) for a range.
    qv::PriceTagInput priceTagInput(int index, double max, double min, double ref, bool mirrored) const;
    void layoutPriceTags(int index, double max, double min, double yClose, bool mirrored);
    void layoutVolumeTags();
    void layoutDates();
    void drawTechIdxViews();
    QVLabel* tagLabel(const QRectF& chartFrame, Qt::Alignment alignment);
    QRect toView(const QRectF& chartFrame) const;
    QPointF toWidget(const QPointF& chartPoint) const { return QPointF(chartPoint.x(), height() - chartPoint.y()); }

    // What the paint strokes, in widget coordinates, built once per reload (lines thinned to the
    // pixel columns, bars merged per column).
    struct PaintGeometry {
        std::vector<QPolygonF> priceLines, averageLines;
        QPolygonF area;
        // Per pixel column, the top row of the tallest rising and falling bar (barsBase: none);
        // the volume area starts at row barsTop.
        std::vector<int> riseTop, fallTop;
        int barsTop = 0, barsBase = 0;
        std::vector<std::vector<QPolygonF>> superimposeLines;
        // What the picture's fixed parts (grid, colours, background) were drawn from: while it
        // holds, a rebuild redraws only the columns from the first one the new geometry changes.
        struct Key {
            QSize size;
            qreal ratio = 1;
            QRgb background = 0, line = 0, separator = 0, rise = 0, fall = 0, price = 0, average = 0;
            QRectF priceFrame, volumeFrame;
            double pricePad = 0, volPad = 0;
            int pricePadCount = 0;
            bool needVol = false;
            bool operator==(const Key&) const = default;
        } key;
        // What does not move with the price scale: the background, the grid and the volume bars.
        QImage base;
        // The base with the area and the lines over it, rendered once per reload (on the view's
        // background when that is opaque); a paint draws it and adds the markers, the crosshair
        // and the drawings.
        QImage layer;
        // The picture's rows [priceTop, priceBottom) hold everything drawn over the base (with a
        // margin for the pens); the other rows of the layer are the base's.
        int priceTop = 0, priceBottom = 0;
        // Per block of 16 columns, the first of those rows the area and the lines reach there.
        std::vector<int> blockTop;
        bool opaque = false;
        int redrawnFrom = 0;
        // At a ratio of 1 the area is not filled through the painter: its pixels are those of
        // `filled` (the base with the area's fill over the rows [filledTop, filledEnd)), the
        // others those of the base, per column as areaColumns tells.
        bool composed = false;
        qv::FiveDayAreaColumns areaColumns;
        QImage filled;
        int filledTop = 0, filledEnd = 0;
        // Per row of the base and of `filled`, whether it is the same as the row above (a
        // composition reads a run of such rows from its first, which the caches then hold).
        std::vector<char> baseSame, filledSame;
        // The grid as runs of pixels, when every line is one (gridDirect), in drawing order.
        struct GridRun {
            bool vertical = false;
            int at = 0, first = 0, last = -1; // the row (column) and the columns (rows) it covers
            QRgb colour = 0;
        };
        std::vector<GridRun> gridRuns;
        bool gridDirect = false;
        // Per row of the filled rows, the area's shade there (the gradient's colour,
        // premultiplied): a pixel of `filled` is the base's with it laid over.
        std::vector<QRgb> shades;
        // After a rebuild of the whole base, the base and `filled` are drawn only when something
        // reads them (the layer, a rebuild keeping them): the first paint writes the rows of the
        // picture straight from the grid, the bars, the area's shade and the lines, so that a
        // run of rebuilds (each changing the scale) never draws pictures it does not show.
        bool picturesPending = false;
        // Whether the layer holds this geometry. A rebuild that changes much of it leaves the
        // layer to the paints: the first one composes the picture straight into its target and
        // has the layer drawn once the event loop is idle; a paint before that (nothing having
        // changed) draws the layer itself and then paints it.
        bool layerValid = false;
        int directPaints = 0;
    };
    void buildPaintGeometry();
    // The first pixel column whose bars, or whose area and lines, differ between two geometries
    // of one key (the picture's width when none does).
    static int firstChangedBarColumn(const PaintGeometry& before, const PaintGeometry& after, int width);
    static int firstChangedLineColumn(const PaintGeometry& before, const PaintGeometry& after, int width);
    // The grid's lines in the order drawn (widget coordinates), the separator under the volume
    // area drawn in its own colour.
    struct GridLine {
        QPointF from, to;
        bool separator = false;
    };
    std::vector<GridLine> gridLines() const;
    void drawGrid(QPainter& p, const QColor& lineColour, const QColor& separatorColour) const;
    // The base from pixel column fromX on: background, grid and bars (into the picture's pixels
    // when `direct`, else through a painter).
    void drawBase(QImage& base, int fromX, bool direct) const;
    void drawBars(QPainter& p) const;
    // The grid line as a run of pixels, as the raster engine draws it; false where that rule is
    // not known to hold.
    static bool gridRunOf(const GridLine& line, int columns, int rows, PaintGeometry::GridRun& run);
    // Row y of the base from column x0 to x1 (the grid as runs, bars direct) into `line`.
    void writeBaseRow(QRgb* line, int y, int x0, int x1) const;
    // The same row with the area's shade laid over it, as the composition of the base and
    // `filled` gives it.
    void writeShadedRow(QRgb* line, int y, int x0, int x1) const;
    // The base and `filled` of a rebuild that left them to be drawn (see picturesPending).
    void drawPendingPictures();
    // Rows [r0, r1) of `filled` from column `from` on: the base's pixels with the area's gradient
    // filled over them.
    void fillArea(QImage& filled, const QImage& base, int r0, int r1, int from) const;
    // The picture of the chart into the paint: the layer, or the composition straight into the
    // target.
    void paintPicture(QPainter& p);
    // Rows [y0, y1) and columns [x0, x1) of the composition (the base, the area's pixels from the
    // filled picture) into a picture whose pixel (x, y) is origin[y * stride + x].
    void composeRows(QRgb* origin, qsizetype stride, int y0, int y1, int x0, int x1) const;
    // The whole layer: the composition and the lines over it.
    void buildLayer();
    // The lines' colours.
    struct LinePens {
        QColor price, average;
        std::vector<QColor> superimpose;
    };
    LinePens linePens() const;
    // The price, superimposed and average lines, from pixel column fromX on, straight into a
    // picture's pixels; what a pixel gets does not depend on the target's clip.
    void strokeLines(const qv::kline::RasterTarget& target, const LinePens& pens, int fromX) const;
    // The composition (or, with the pictures pending, the rows written straight) and the lines
    // over it into the part `region` (widget coordinates) of a picture of 32-bit pixels where
    // the widget lies at `offset`.
    void paintComposed(uchar* bits, qsizetype bytesPerLine, QPoint offset, const QRegion& region) const;
    QLinearGradient areaGradient() const;
    // The area filled through the painter (a scaled picture).
    void drawPriceArea(QPainter& p) const;
    // The lines through a painter, from pixel column fromX on (the painter clipped there), on a
    // scaled picture.
    void drawPriceLines(QPainter& p, int fromX) const;
    void drawSuperimposeLines(QPainter& p, int fromX) const;
    void drawAverageLines(QPainter& p, int fromX) const;
    void drawTradeTags(QPainter& p);
    void drawCrosshair(QPainter& p) const;
    void hoverTradeTags(const QPointF& widgetPoint);

    // Live.
    void observeNotifications();
    void orderStock(const QString& code, const QString& dataType, const QString& name);
    void cancelStock(const QString& code, const QString& dataType);
    void unSubscribeStockInfo();
    void pushCallback(const QVNotification& n);
    std::shared_ptr<KLineChartEntity> targetEntity(const QString& code) const;
    void pauseTimer();
    void resumeTimer();

    // Crosshair.
    void mouseMoveHandle();
    void mouseExitHandle();
    void initLongPressTips();
    void updateLongPressTips();
    void placeOnMinute(qsizetype day, qsizetype index);
    // Hides the days' dates that the crosshair's time covers, and shows the others.
    void hideDatesUnderCrossTime();

    qv::WeakDelegate<QVFiveDayTimeChartProtocol> m_delegate;
    qv::WeakDelegate<QVFsKlineTechIdxDelegate> m_techDelegate;

    std::shared_ptr<KLineChartEntity> m_entity;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    bool m_isIndexPage = false;
    bool m_isFullCoordinate = false;
    bool m_timeReverse = false;
    bool m_isFullScreen = false;
    bool m_needVol = true;
    bool m_supportTradeTag = false;
    bool m_tradeTagsAsked = false;
    bool m_allowPushLogic = true;
    bool m_drawSuperimposeTags = false;
    bool m_isAppeared = false;
    QList<std::shared_ptr<QVKlineTimeDrawObj>> m_arrSuperimpose;
    QList<std::shared_ptr<QVKlineTimeDrawObj>> m_givenSuperimpose;
    double m_leftMargin = 54;
    double m_rightMargin = 54;

    qv::TimeChartFrames m_frames;
    qv::TimeChartRange m_range;
    qint64 m_pointCount = 241;
    double m_volBarWidth = 0;
    qv::FiveDayRecordLists m_lists;
    qv::FiveDayPoints m_points;
    struct MappedDay {
        struct Minute {
            const QVChartRecord* record = nullptr;
            bool empty = true;
            QString price, average, volume, date;
            double priceValue = 0, averageValue = 0, volumeValue = 0; // the texts as numbers
        };
        std::vector<Minute> minutes;
        qv::FiveDayExtremes extremes;
    };
    // Which of the chart's own days read as when they were last mapped (same records, same
    // texts), found by ownDayExtremes for mapOwnDays, and the extremes of every day.
    std::vector<qv::FiveDayExtremes> ownDayExtremes(const qv::FiveDays& days);
    std::vector<char> m_daysUnchanged;
    std::vector<qv::FiveDayExtremes> m_ownExtremes;
    // What mapOwnDays mapped last (into m_points): a day whose texts did not change keeps its
    // points on the same mapping and is mapped again from these numbers on another one.
    std::vector<MappedDay> m_mappedDays;
    qv::TimeChartMapping m_mappedWith;
    double m_mappedColumnWidth = -1;
    std::vector<qv::FiveDayPoints> m_superPoints;
    std::vector<qv::FiveDayTradeTag> m_tradeTags;
    std::vector<QRectF> m_tradeTagFrames;
    PaintGeometry m_paint;
    bool m_paintDirty = true;
    bool m_layerStale = true; // the next build redraws the whole picture
    int m_directPaintCount = 0;
    bool m_layerBuildQueued = false;
    qsizetype m_hoverTag = -1;
    bool m_shouldResetTimeTags = true;
    bool m_shouldResetPriceTags = true;
    int m_priceTagRebuilds = 0;
    QSize m_currentViewSize;

    QHash<qint64, QVLabel*> m_leftTags, m_rightTags;
    QSet<qint64> m_placedTags; // keys laid out by the last layoutTags
    std::vector<QPointer<QVLabel>> m_dateLabels;

    qv::ThemeColor m_lineColor, m_textColor, m_priceLineColor, m_avgColor, m_increaseColor, m_decreaseColor,
        m_sameColor, m_separatorColor;

    // Live.
    std::optional<QVStockItem> m_orderedItem;
    QList<QVStockItem> m_arrOrderedItems;
    QTimer* m_timer = nullptr;
    bool m_observing = false;
    bool m_observingPush = false;
    std::unique_ptr<DelayTimeModel> m_delayModel;
    std::function<ServerTick()> m_serverTick;
    std::function<std::pair<int, int>()> m_pushClock;

    // Crosshair.
    bool m_showLines = false;
    QPointF m_pressPoint;
    bool m_isMouseEnter = false;
    bool m_isMouseExit = true;
    Crosshair m_cross;
    QPointer<QVLabel> m_crossLeft, m_crossRight, m_crossDate;
    QPointer<QVTimeChartTipsView> m_tipsView;

    std::function<void(QPainter&)> m_drawingPainter;

    struct PanesDeleter {
        void operator()(QVTechIdxPaneStack* stack) const;
    };
    std::unique_ptr<QVTechIdxPaneStack, PanesDeleter> m_panes;
};

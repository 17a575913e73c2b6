/*
 * Lays out a time-sharing chart from an entity's minute records and decides how much of it must be
 * repainted. drawTimeChart takes the entity, settles market and trading day, and ends in
 * reloadData, which derives frames, value range, points, grid, labels and marker in that order,
 * since each step reads the results of earlier ones. Several setters do no layout themselves: they
 * raise a reset flag for the time or price tags, which a later reloadData acts on. Chart geometry
 * counts y upwards from the bottom edge, so it is flipped wherever it meets widget coordinates.
 */
#include "chart/QVTimeChart.h"

#include "models/indicator/QVTechIdxRequestHandler.h"

#include "chart/QVTimeChartMarker.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/QVChartRecord.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "chart/model/TimeChartShared.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/clock/QVTimestamper.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVLabel.h"
#include "ui/grid/QVNumberFit.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

qv::ThemeColor named(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

// The shortest gap between two layouts while the view is being resized.
constexpr double kLayoutDebounceSeconds = 0.15;
// The host is asked to clean the data at most once in this span for the same security.
constexpr qint64 kForceCleanIntervalSeconds = 600;

} // namespace

QVTimeChart::QVTimeChart(QWidget* parent)
    : QVBaseView(parent), m_layoutDelayer(std::make_unique<DelayTimeModel>()),
      m_delayModel(std::make_unique<DelayTimeModel>())
{
    // The colours come before setUp, whose first reloadData may already create labels with
    // m_textColor.
    m_closeLineColor = named("kTheme_l_kline_close");
    m_boldLineColor = named("kTheme_l_kmins_grid_v");
    m_textColor = named("kTheme_t_ksidebar_value");
    m_increaseColor = named("kTheme_main_rise");
    m_decreaseColor = named("kTheme_main_fall");
    m_sameColor = named("kTheme_main_stop");
    m_priceLineColor = named("kTheme_l_kline_price");
    m_avgPriceColor = named("kTheme_l_kline_average_price");
    m_lineColor = named("kTheme_l_kgrid_split");
    m_volumeEdgeColor = named("kTheme_f_main");
    m_priceFillName = QStringLiteral("kTheme_l_kline_price");
    setBackgroundColor(named("kTheme_kmain_bg"));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setUp();
    setupTimeChartPush();
}

QVTimeChart::~QVTimeChart()
{
    // The pulse and the pushes stop first, while the members they use still exist.
    endPulse();
    cancelPushLogic();
}

// ---------------------------------------------------------------- configuration

void QVTimeChart::setTimeChartType(qint64 type)
{
    if (type == m_timeChartType)
        return;
    m_timeChartType = type;
    // Type 2 is the mini chart: full coordinates and a see-through background. The layout itself
    // changes at the next reloadData, which reads the type again.
    if (type == 2) {
        m_isFullCoordinate = true;
        setBackgroundColor(QColor(Qt::transparent));
    } else {
        setBackgroundColor(named("kTheme_kmain_bg"));
    }
}

void QVTimeChart::setTimeTradeType(qint64 type)
{
    // Taken before the assignment, as the push logic needs to know whether the type really
    // changed. It is called even when the type is the same.
    const bool changed = type != m_timeTradeType;
    m_timeTradeType = type;
    handlePushLogic(changed);
}

void QVTimeChart::setMarketType(qint64 type)
{
    // The time axis depends on the market, so its labels are due again, but no layout starts here:
    // drawTimeChart calls this shortly before its own reloadData.
    if (type != m_marketType)
        m_shouldResetTimeTags = true;
    m_marketType = type;
}

void QVTimeChart::setIsFullCoordinate(bool full)
{
    const bool old = m_isFullCoordinate;
    // The mini chart stays in full coordinates whatever is passed.
    m_isFullCoordinate = m_timeChartType == 2 ? true : full;
    if (full != old)
        reloadData();
}

void QVTimeChart::setTimeReverse(bool reverse)
{
    // The flag mirrors the superimposed series' tags in layoutScaleTags. The new setting reaches
    // them at the next reloadData.
    if (reverse != m_timeReverse)
        m_shouldResestPriceTags = true;
    m_timeReverse = reverse;
}

void QVTimeChart::setIsPreIpo(bool preIpo)
{
    if (preIpo != m_isPreIpo) {
        m_shouldResestPriceTags = true;
        m_shouldResetTimeTags = true;
    }
    m_isPreIpo = preIpo;
}

void QVTimeChart::setDrawSuperimposeTags(bool draw)
{
    m_drawSuperimposeTags = draw;
    m_shouldResestPriceTags = true;
    update();
}

void QVTimeChart::setShowDepth(bool show)
{
    if (show == m_showDepth)
        return;
    m_showDepth = show;
    // While the chart's feeds run the depth feed follows the option at once: the map fills from
    // its snapshot and pushes, or goes with the feed (nothing stale is drawn when it is back).
    if (show) {
        // Without an ordered item there is no running feed to join, so just the option is kept. An
        // existing depth item means the feed has been asked for already and must not be asked
        // twice.
        if (m_orderedItem && !m_depthItem)
            reqOrderTradeLvlData(m_orderedItem->securityCode(), m_orderedItem->dataType());
    } else {
        unSubscribeTradeLvlData();
        m_buyLvl.clear();
        m_sellLvl.clear();
        m_buyBars.clear();
        m_sellBars.clear();
    }
    update();
}

void QVTimeChart::setArrSuperimpose(const QList<std::shared_ptr<QVKlineTimeDrawObj>>& series)
{
    // Replacing nothing with nothing is common and must not cost a repaint or new tags. In the
    // other cases the second set of price tags may appear, change or go.
    const bool bothEmpty = m_arrSuperimpose.isEmpty() && series.isEmpty();
    m_arrSuperimpose = series;
    if (!bothEmpty) {
        m_shouldResestPriceTags = true;
        update();
    }
}

// Both conditions count: the view has been shown, and the window around it is visible.
bool QVTimeChart::isAppeared() const { return m_isAppeared && window() && window()->isVisible(); }

void QVTimeChart::setIsAppeared(bool appeared)
{
    m_isAppeared = appeared;
    if (!appeared)
        dismissTipsWin();
}

void QVTimeChart::showEvent(QShowEvent* event)
{
    QVBaseView::showEvent(event);
    setIsAppeared(true);
}

void QVTimeChart::hideEvent(QHideEvent* event)
{
    QVBaseView::hideEvent(event);
    setIsAppeared(false);
}

void QVTimeChart::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys move the crosshair just while it is shown; otherwise they pass to the base
    // class like other keys.
    if (event->key() == Qt::Key_Left && m_showLines) {
        leftKeyDown();
        return;
    }
    if (event->key() == Qt::Key_Right && m_showLines) {
        rightKeyDown();
        return;
    }
    QVBaseView::keyPressEvent(event);
}

void QVTimeChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    QVBaseView::mouseDoubleClickEvent(event);
    const QPointF p = event->position();
    // Stored in chart coordinates, with y upwards: in a view 300 high, a click at y 40 is kept as
    // 260.
    m_pressPoint = QPointF(p.x(), height() - p.y());
    updateTipsLine(!m_showLines);
}

void QVTimeChart::setUp()
{
    // The marker must exist before reloadData, which places it. The guard below keeps a second
    // call from creating another one.
    m_needVol = m_timeChartType != 2;
    if (!m_marker)
        m_marker = new QVTimeChartMarker(this);
    observeUsSessionChanges();
    reloadData();
    startPulse();
}

// ---------------------------------------------------------------- data

void QVTimeChart::drawTimeChart(const std::shared_ptr<KLineChartEntity>& entity, bool needVol, bool, bool)
{
    // A null entity leaves the chart as it is, with its old data.
    if (!entity)
        return;
    const QVStockModel* model = entity->stockModel.get();
    const QString code = model ? model->securityCode() : QString();
    const QString dataType = model ? model->dataType() : QString();
    // These comparisons, and the old board type below, must be read before m_stockItem and
    // m_entity are replaced.
    const bool sameCode = m_stockItem && m_stockItem->securityCode() == code;
    const bool sameType = m_stockItem && m_stockItem->dataType() == dataType;
    const qint64 oldBoard = m_entity && m_entity->stockModel ? m_entity->stockModel->aBlockType() : 0;
    const qint64 newBoard = model ? model->aBlockType() : 0;
    if (!sameCode) {
        // State tied to the previous security goes: the clean-up timer may fire again at once, the
        // marker starts without a price to compare with, and the price tags are made anew.
        m_forceCleanDate = QDateTime();
        m_preLastRecord.reset();
        m_shouldResestPriceTags = true;
        setIsPreIpo(KLineCommon::isGreyMarketStock(code));
        m_isIndexPage = model && CommonTools::isIndexType(int(model->stockType()));
        m_stockItem = std::make_unique<QVStockItem>(code, model ? model->name() : QString(), dataType);
    }
    m_entity = entity;
    if (model) {
        setMarketType(model->marketType());
        m_stockType = model->stockType();
    }
    // Written into the shared entity, so whoever else holds it sees the new count too.
    m_entity->count = m_entity->records.size();
    // A night-session axis names the dates of the server's marks: new marks (the first answer's,
    // a new trading day's) relabel it.
    if (qv::isNightSessionFutures(m_marketType, m_stockType)) {
        QStringList dates;
        for (const KLineChartEntity::Scale& s : m_entity->scales)
            dates << s.date;
        if (dates != m_timeTagScaleDates)
            m_shouldResetTimeTags = true;
    }
    m_needVol = m_timeChartType == 2 ? false : needVol;
    // Belongs here rather than in reloadData: it compares the newest record with the one seen at
    // the previous call, and a mere resize must not count as a new price.
    _updateCycleImage();
    // Another data type always means another trading day; a changed board counts just in market 1
    // and together with a new code. The call below is made for its side effect on m_maxCount, and
    // its result is dropped.
    if (!sameType || (!sameCode && m_marketType == 1 && oldBoard != newBoard)) {
        m_shouldResetTimeTags = true;
        _tradingTimePeriod();
    }
    // Runs before the reload; a new code is reported as a change, while fresh data for the same
    // code is not.
    handlePushLogic(!sameCode);
    reloadData();
}

std::optional<KLineCommon::TradingDay> QVTimeChart::_tradingTimePeriod()
{
    const qint64 board = m_entity && m_entity->stockModel ? m_entity->stockModel->aBlockType() : 0;
    qint64 count = 0;
    auto day = KLineCommon::timeChartTradingTimePeriod(m_marketType, m_stockType, m_timeTradeType, qv::isKcbCyb(board),
                                                       supportBfAft(), supportUSOverNight(), &count);
    // The number of minutes on the axis is stored as a side effect. When no trading day is found,
    // the previous m_maxCount stays in force.
    if (day)
        m_maxCount = count;
    return day;
}

bool QVTimeChart::supportBfAft() const
{
    // Extended hours need chart type 1 and a trade type other than -1 and 1, and on top of that a
    // market and security type that have them.
    return m_timeChartType == 1 && m_timeTradeType != -1 && m_timeTradeType != 1
        && KLineCommon::supportBeforeAfter(m_marketType, m_stockType);
}

bool QVTimeChart::supportUSOverNight() const
{
    // Same chart and trade types as supportBfAft, but the last word is with the stock model, so
    // without one the answer is false.
    return m_timeChartType == 1 && m_timeTradeType != -1 && m_timeTradeType != 1 && m_entity && m_entity->stockModel
        && KLineCommon::isUSOverNightStock(*m_entity->stockModel);
}

int QVTimeChart::_compareTimeStamp(const QString& a, const QString& b)
{
    return KLineCommon::compareIsSameMinuteForTimestamp(a, b);
}

QString QVTimeChart::securityCode() const
{
    return m_entity && m_entity->stockModel ? m_entity->stockModel->securityCode() : QString();
}

void QVTimeChart::_reloadTimeTags()
{
    // Computes the time texts and, where the rules give one, the axis length. It does not clear
    // m_shouldResetTimeTags: layoutTimeLabels does so once the labels are really placed.
    qv::TimeTagsInput in;
    in.marketType = m_marketType;
    in.stockType = m_stockType;
    in.isPreIpo = m_isPreIpo;
    in.isEarlyClose = _isEarlyClose();
    in.isKcbCyb = m_entity && m_entity->stockModel && qv::isKcbCyb(m_entity->stockModel->aBlockType());
    in.xWidth = m_frames.xWidth;
    if (m_entity)
        for (const KLineChartEntity::Scale& s : m_entity->scales)
            in.scaleDates << s.date;
    // The server's day now (the device's day in Hong Kong before the clock's first reading), and
    // its time of day once the clock has one.
    const QVTimestamper& clock = QVTimestamper::shareTimestamper();
    in.today = clock.serverDate();
    // The time of day is passed on only when it belongs to the same date as today; otherwise
    // in.time stays unset, so a time from another day is not paired with this date.
    if (const QDateTime shown = clock.displayedTime(); shown.isValid() && shown.date() == in.today)
        in.time = shown.time();
    m_timeTagScaleDates = in.scaleDates;
    // Just these markets get their trading periods passed in: market 2 and above with any type,
    // market 0 with the new futures types, and none before listing. Market 1, for instance, is
    // never walked.
    const bool walked = !m_isPreIpo
        && ((m_marketType == 0 && qv::isNewHKFuturesType(m_stockType)) || m_marketType >= 2);
    if (walked)
        in.periods = _tradingTimePeriod();
    // Both results are optional, and a missing one keeps the value already held.
    const qv::TimeTags tags = qv::timeTags(in);
    if (tags.maxCount)
        m_maxCount = *tags.maxCount;
    if (tags.tips)
        m_timeTips = *tags.tips;
}

void QVTimeChart::_chanageMaxMinValue()
{
    const QVStockModel* model = m_entity ? m_entity->stockModel.get() : nullptr;
    qv::TimeChartRangeInput in;
    if (model) {
        // The reference price that changes and colours are measured against. With previous close
        // and open both 0 and record prices of 0 and then 12.5, the reference becomes 12.5. If no
        // source has a price it stays 0.
        in.yCloseValue = qv::textDoubleValue(model->preClosePrice());
        if (in.yCloseValue == 0)
            in.yCloseValue = qv::textDoubleValue(model->openPrice());
        // Neither yet (a listing whose quote has not told its open): its first trade of the day.
        if (in.yCloseValue == 0 && m_entity)
            for (const auto& record : std::as_const(m_entity->records))
                if (record && !record->emptyRecord && record->priceNumber() > 0) {
                    in.yCloseValue = record->priceNumber();
                    break;
                }
        // The price step depends on the price level, so it is looked up after the reference price
        // has been settled.
        in.tick = qv::textDoubleValue(CommonTools::minimumPriSpreadsCodeMarketTypeStockType(
            in.yCloseValue, model->spreadCode(), int(model->marketType()), int(model->stockType())));
    }
    in.isFullCoordinate = m_isFullCoordinate;
    in.usableHeight = m_frames.yHeight - bottomGap();
    in.pricePad = m_frames.pricePad;
    // A lasting empty list lets the expression below yield a reference in both cases, so the
    // records are not copied.
    static const QList<std::shared_ptr<QVChartRecord>> none;
    m_range = qv::timeChartRange(m_entity ? m_entity->records : none, in);
    // The superimposed series come after the main range, because the shared scale is worked out
    // from both.
    reloadSuperimposeDataMaxMinValue();
    qv::shareSuperimposeScale(m_range, m_arrSuperimpose, m_drawSuperimposeTags);
}

void QVTimeChart::reloadData()
{
    // The order below matters: margins give the frames, the time tags may change m_maxCount, the
    // range decides the gutters, and only then is the final width known for points and labels. The
    // mini chart skips the gutters, scale tags, tips and indicator panes.
    const bool mini = m_timeChartType == 2;
    if (mini) {
        m_leftMargin = 0;
        m_rightMargin = 0;
        m_needVol = false;
        m_showLines = false;
    } else {
        // Each pass starts again from the fixed widths, 78 or 54, so gutters fitted for an earlier
        // range do not carry over. fitScaleGutters adjusts them below.
        m_leftMargin = CommonTools::isUSTreasuryBondFutures(int(m_stockType)) ? 78 : 54;
        m_rightMargin = 54;
    }
    const qsizetype panes = m_entity ? m_entity->volCharts.size() : 0;
    m_frames = qv::timeChartFrames(width(), height(), panes, m_needVol, m_leftMargin, m_rightMargin, bottomGap());
    // Has to precede the minute width and the points, since it may replace m_maxCount.
    if (m_shouldResetTimeTags)
        _reloadTimeTags();

    // One record more than the axis has minutes is normal. With m_maxCount 330, 331 records pass
    // and 332 make the chart ask its host for a clean-up, at once the first time and then again
    // after more than 600 seconds. Layout goes on with the records at hand.
    if (m_entity && m_entity->records.size() > m_maxCount + 1) {
        const QDateTime t = now();
        if (!m_forceCleanDate.isValid() || m_forceCleanDate.secsTo(t) > kForceCleanIntervalSeconds) {
            m_forceCleanDate = t;
            if (auto* d = m_delegate.get())
                d->timeChartForceCleanData(this);
        }
    }

    _completedAllSuperImposeDatas();
    _chanageMaxMinValue();
    // Needs the range just computed, and must come before the points because it can change the
    // width of the price frame.
    if (!mini)
        fitScaleGutters();

    if (mini) {
        // The mini chart shows direction by colour alone: the last price against the reference
        // price. A missing last record counts as 0.
        const double last = m_entity && !m_entity->records.isEmpty() && m_entity->records.constLast()
            ? qv::textDoubleValue(m_entity->records.constLast()->price)
            : 0;
        const double ref = m_range.yCloseValue;
        // A warrant listed today gets a neutral line, while its fill still follows the direction:
        // at 1.2 against a reference of 1.0 the line takes the stop colour and the fill the rise
        // colour.
        const bool warrantToday = m_isTodayListing && m_marketType == 0 && CommonTools::isWarrantType(int(m_stockType));
        const char* lineName = warrantToday ? "kTheme_main_stop"
            : last > ref                    ? "kTheme_main_rise"
            : last == ref                   ? "kTheme_main_stop"
                                            : "kTheme_main_fall";
        m_lineColor = named(lineName);
        m_priceLineColor = named(lineName);
        m_priceFillName = QString::fromLatin1(last > ref ? "kTheme_main_rise" : last == ref ? "kTheme_main_stop"
                                                                                          : "kTheme_main_fall");
    }

    // The width of one minute: a frame 660 wide with 330 minutes gives 2. An axis of no minutes
    // gives 0 instead of a division by zero.
    m_volBarWidth = m_maxCount > 0 ? m_frames.priceFrame.width() / double(m_maxCount) : 0;
    qv::TimeChartMapping mapping;
    mapping.maxValue = m_range.maxValue;
    mapping.minValue = m_range.minValue;
    mapping.maxVolume = m_range.maxVolume;
    mapping.minVolume = m_range.minVolume;
    mapping.priceTopGap = priceTopGap();
    mapping.volBarWidth = m_volBarWidth;
    mapping.priceHeight = m_frames.priceFrame.height();
    mapping.volumeHeight = m_frames.volumeFrame.height();
    static const QList<std::shared_ptr<QVChartRecord>> none;
    m_points = qv::mapTimeChartPoints(m_entity ? m_entity->records : none, mapping);
    setProperty(qv::kDrawnPointsProperty, qlonglong(m_points.size()));
    mapSuperimposePoints();

    qv::GridInput grid;
    grid.priceFrame = m_frames.priceFrame;
    grid.volumeFrame = m_frames.volumeFrame;
    grid.priceTopGap = priceTopGap();
    grid.pricePad = m_frames.pricePad;
    grid.pricePadCount = m_frames.pricePadCount;
    grid.volPad = m_frames.volPad;
    grid.needVol = m_needVol;
    grid.isFullCoordinate = m_isFullCoordinate;
    grid.miniChart = mini;
    grid.maxValue = m_range.maxValue;
    grid.minValue = m_range.minValue;
    grid.yClose = m_range.yCloseValue;
    m_gridRules = qv::horizontalGrid(grid);

    if (!mini) {
        layoutScaleTags();
        layoutTimeLabels();
    } else {
        // Labels are hidden, not deleted, so that they can be used again if the type changes back.
        // Emptying m_axis takes the session rules away with them.
        for (const auto& l : m_timeTipsLbl)
            if (l)
                l->hide();
        for (QVLabel* l : std::as_const(m_leftTags))
            l->hide();
        for (QVLabel* l : std::as_const(m_rightTags))
            l->hide();
        m_axis = {};
    }
    buildTagEntries();
    if (!mini)
        layoutTagViews();
    // Depth bars are placed by price, so they are recomputed after the range. Without a depth map
    // old bars must not linger.
    if (_supportFSDepthMap()) {
        _changedLevDataFroMaxPrice(m_range.maxValue, m_range.minValue);
    } else {
        m_buyBars.clear();
        m_sellBars.clear();
    }
    placeMarker();
    if (!mini)
        _drawTechIdxView();
    // The data under a resting pointer may have changed without any mouse movement, so the tips
    // are renewed here.
    if (m_isMouseEnter && !mini)
        _updateLongPressTips();
    // The new inputs are compared with those of the previous pass before they replace them. No
    // value means repaint everything, an empty region means nothing visible changed, and anything
    // else is repainted alone.
    PaintInputs painted = paintInputs();
    const std::optional<QRegion> redraw = redrawRegion(m_painted, painted);
    m_painted = std::move(painted);
    if (!redraw)
        update();
    else if (!redraw->isEmpty())
        update(*redraw);
    // Sent after each pass, even when no repaint was needed.
    emit reloaded();
}

namespace {

// NaN is unequal to itself in C++. Without the second half, a point holding NaN would look changed
// on each pass and be repainted for nothing.
bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
bool samePoint(const QPointF& a, const QPointF& b) { return sameNumber(a.x(), b.x()) && sameNumber(a.y(), b.y()); }
bool sameRect(const QRectF& a, const QRectF& b)
{
    return sameNumber(a.x(), b.x()) && sameNumber(a.y(), b.y()) && sameNumber(a.width(), b.width())
        && sameNumber(a.height(), b.height());
}

bool sameFrames(const qv::TimeChartFrames& a, const qv::TimeChartFrames& b)
{
    // Frames are compared field by field. A field that affects drawing but is absent here could
    // change without a full repaint, so a new one belongs in this list.
    return a.techIdxHeight == b.techIdxHeight && a.drawHeight == b.drawHeight && a.pricePad == b.pricePad
        && a.pricePadCount == b.pricePadCount && a.volPad == b.volPad && a.volPadCount == b.volPadCount
        && a.residual == b.residual && a.xWidth == b.xWidth && a.yHeight == b.yHeight
        && sameRect(a.bottomFrame, b.bottomFrame) && sameRect(a.techIdxFrame, b.techIdxFrame)
        && sameRect(a.volumeFrame, b.volumeFrame) && sameRect(a.middleGapFrame, b.middleGapFrame)
        && sameRect(a.priceFrame, b.priceFrame);
}

bool sameRules(const std::vector<qv::GridRule>& a, const std::vector<qv::GridRule>& b)
{
    // The form of std::equal with both end iterators also returns false for lists of different
    // length, so a rule added or removed is noticed.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const qv::GridRule& x, const qv::GridRule& y) {
        return x.y == y.y && x.x0 == y.x0 && x.x1 == y.x1 && x.kind == y.kind && x.width == y.width;
    });
}

bool sameMinute(const qv::TimeChartPoint& a, const qv::TimeChartPoint& b)
{
    return a.empty == b.empty && samePoint(a.price, b.price) && samePoint(a.volume, b.volume)
        && samePoint(a.average, b.average);
}

bool sameBars(const std::vector<qv::DepthBar>& a, const std::vector<qv::DepthBar>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const qv::DepthBar& x, const qv::DepthBar& y) {
        return samePoint(x.start, y.start) && samePoint(x.end, y.end);
    });
}

} // namespace

QVTimeChart::PaintInputs QVTimeChart::paintInputs() const
{
    PaintInputs in;
    in.size = size();
    // The mini chart, the crosshair, superimposed series and order tags are drawn whole.
    in.wholeOnly = m_timeChartType == 2 || m_isMouseEnter || m_cross.visible || !m_arrSuperimpose.isEmpty()
        || (m_supportEntrustTag && !m_tagEntries.empty()) || m_axis.keepPrevious;
    // The remaining fields stay at their defaults, which saves copying the points. redrawRegion
    // never reads them, because it gives up as soon as either side is marked.
    if (in.wholeOnly)
        return in;
    in.frames = m_frames;
    in.range = m_range;
    in.maxCount = m_maxCount;
    in.volBarWidth = m_volBarWidth;
    in.leftMargin = m_leftMargin;
    in.rightMargin = m_rightMargin;
    in.priceFillName = m_priceFillName;
    in.gridRules = m_gridRules;
    in.ruleOffsets = m_axis.ruleOffsets;
    in.separatorOffset = m_axis.separatorOffset;
    in.coordMidDateX = m_axis.coordMidDateX;
    in.sessionRules = m_axis.sessionRules;
    in.points = m_points;
    in.buyBars = m_buyBars;
    in.sellBars = m_sellBars;
    return in;
}

std::optional<QRegion> QVTimeChart::redrawRegion(const PaintInputs& before, const PaintInputs& now) const
{
    // The earlier state counts as well: when the crosshair has just gone, the new inputs allow a
    // partial repaint, but the old lines must still be wiped from the whole view.
    if (before.wholeOnly || now.wholeOnly)
        return std::nullopt;
    // Any difference here shifts or rescales the whole picture, so comparing single minutes would
    // be of no use.
    if (before.size != now.size || !sameFrames(before.frames, now.frames) || before.range.maxValue != now.range.maxValue
        || before.range.minValue != now.range.minValue || before.range.yCloseValue != now.range.yCloseValue
        || before.range.maxVolume != now.range.maxVolume || before.range.minVolume != now.range.minVolume
        || before.maxCount != now.maxCount || before.volBarWidth != now.volBarWidth
        || before.leftMargin != now.leftMargin || before.rightMargin != now.rightMargin
        || before.priceFillName != now.priceFillName || !sameRules(before.gridRules, now.gridRules)
        || before.ruleOffsets != now.ruleOffsets || before.separatorOffset != now.separatorOffset
        || before.coordMidDateX != now.coordMidDateX || before.sessionRules != now.sessionRules)
        return std::nullopt;
    QRegion region;
    const double h = height();
    const QRectF& pf = now.frames.priceFrame;
    // The first minute that changed, and every one after it: a minute's segment reaches back to
    // the minute before it, and its volume bar's colour is read against that minute too.
    const size_t common = std::min(before.points.size(), now.points.size());
    // Minutes are added or altered mostly at the end. If the first 100 points are the same and one
    // is new, first is 100 and the span starts from point 99, whose segment leads to the new one.
    size_t first = 0;
    while (first < common && sameMinute(before.points[first], now.points[first]))
        ++first;
    if (first < before.points.size() || first < now.points.size()) {
        // Started the wrong way round, left at the right edge and right at the left edge, so that
        // the first point reached sets both.
        double left = pf.right(), right = pf.x();
        const auto reach = [&](const qv::TimeChartPoints& points, size_t from) {
            for (size_t i = from; i < points.size(); ++i) {
                if (points[i].empty)
                    continue;
                // Volume points count x from their own frame. This brings them to the price
                // frame's origin so that the three values can be compared.
                const double vx = now.frames.volumeFrame.x() - pf.x() + points[i].volume.x();
                left = std::min(left, pf.x() + std::min({points[i].price.x(), points[i].average.x(), vx}));
                right = std::max(right, pf.x() + std::max({points[i].price.x(), points[i].average.x(), vx}));
            }
        };
        const size_t from = first > 0 ? first - 1 : 0;
        // The old points are measured too, so that minutes which moved or vanished are wiped where
        // they used to be.
        reach(before.points, from);
        reach(now.points, from);
        // The bars are as wide as a minute around their centre, and the last minute's point is
        // drawn a minute to the right; the lines are antialiased a pixel either side.
        const double pad = now.volBarWidth + 3;
        const int x0 = int(std::floor(std::max(0.0, left - pad)));
        const int x1 = int(std::ceil(std::min(double(width()), right + now.volBarWidth + pad)));
        const QRectF& vf = now.frames.volumeFrame;
        // The flip to widget coordinates swaps the edges. With h 400, a price frame from 100 to
        // 380 and a volume frame starting at 40, top is 18 and bottom 362, two pixels of slack
        // included.
        const int top = int(std::floor(std::max(0.0, h - (pf.y() + pf.height()) - 2)));
        const int bottom = int(std::ceil(std::min(h, h - std::min(vf.y(), pf.y()) + 2)));
        if (x1 > x0 && bottom > top)
            region += QRect(x0, top, x1 - x0, bottom - top);
    }
    // Depth bars that moved: where they were and where they are.
    const auto barRegion = [h](const std::vector<qv::DepthBar>& bars) {
        QRegion r;
        for (const qv::DepthBar& b : bars) {
            // A bar is a horizontal line that may run either way, hence the min and the abs. A bar
            // at height 150 in a view 400 high covers y 248 to 252.
            const double x = std::min(b.start.x(), b.end.x());
            r += QRectF(x - 1, h - b.start.y() - 2, std::abs(b.start.x() - b.end.x()) + 2, 4).toAlignedRect();
        }
        return r;
    };
    // A change on one side repaints both, at their old and new places.
    if (!sameBars(before.buyBars, now.buyBars) || !sameBars(before.sellBars, now.sellBars)) {
        region += barRegion(before.buyBars) + barRegion(before.sellBars);
        region += barRegion(now.buyBars) + barRegion(now.sellBars);
    }
    // Clipped to the view, so changes that lie outside it leave the region empty and cost no
    // repaint.
    return region & rect();
}

// ---------------------------------------------------------------- labels

QRect QVTimeChart::toView(const QRectF& frame) const
{
    return qv::chartFrameToView(frame, height());
}

QFont QVTimeChart::scaleLabelFont() const
{
    // Used for measuring the texts as well as for drawing the scale tags. If the two differed,
    // fitted gutters could be too narrow for their labels.
    QFont f = font();
    qv::setFontPixels(f, 10.0);
    return f;
}

void QVTimeChart::fitScaleGutters()
{
    // The widest label of each side for the range just computed: the price tags at the left,
    // the percentages at the right, the volume rows and their unit on both.
    const QFontMetricsF metrics(scaleLabelFont());
    const qv::PriceTagPlacement placement{&m_frames,      priceTopGap(),   m_isFullCoordinate,
                                          m_leftMargin,   m_rightMargin,   double(width()),
                                          CommonTools::isFuturesType(int(m_stockType))};
    const qv::PriceTagInput in =
        qv::priceTagInput(placement, 0, m_range.maxValue, m_range.minValue, m_range.yCloseValue, false);
    const QString code = securityCode();
    std::optional<qv::VolumeScale> volume;
    // Without volume rows or without a row height there is nothing to measure, and the gutters are
    // fitted to prices and percentages alone.
    if (m_needVol && m_frames.volPad > 0)
        volume = qv::volumeScale(m_range.maxVolume, m_frames.volumeFrame, m_frames.volPad);
    // The same base widths as in reloadData are passed again, along with a way to format and a way
    // to measure each text.
    const double baseLeft = CommonTools::isUSTreasuryBondFutures(int(m_stockType)) ? 78 : 54;
    const qv::ScaleGutters gutters = qv::fittedScaleGutters(
        in, [&](double price) { return KLineCommon::floatPriceToString(price, m_marketType, m_stockType, code); },
        volume ? &*volume : nullptr, volume ? volume->unit + QVLocalizedString(qv::volumeWordKey(m_marketType, m_isIndexPage, m_stockType)) : QString(),
        [&](const QString& text) { return metrics.horizontalAdvance(text); }, baseLeft, 54);
    // Usually nothing changes, and the frames can stay.
    if (gutters.left == m_leftMargin && gutters.right == m_rightMargin)
        return;
    m_leftMargin = gutters.left;
    m_rightMargin = gutters.right;
    // The heights, and so the range, stay as they were.
    const qsizetype panes = m_entity ? m_entity->volCharts.size() : 0;
    m_frames = qv::timeChartFrames(width(), height(), panes, m_needVol, m_leftMargin, m_rightMargin, bottomGap());
}

int QVTimeChart::clippedScaleLabels() const
{
    int clipped = 0;
    const QRect view = rect();
    const auto check = [&](const QVLabel* l) {
        if (!l || !l->isVisible() || l->text().isEmpty())
            return;
        // Half a pixel of tolerance absorbs rounding between fractional text widths and
        // whole-pixel boxes. A label is also counted when its box reaches outside the view.
        const double room = l->contentsRect().width();
        if (QFontMetricsF(l->font()).horizontalAdvance(l->text()) > room + 0.5 || !view.contains(l->geometry()))
            ++clipped;
    };
    for (const QVLabel* l : std::as_const(m_leftTags))
        check(l);
    for (const QVLabel* l : std::as_const(m_rightTags))
        check(l);
    // Time labels: whole, and none over its neighbour.
    QList<QRectF> inked;
    for (const auto& l : m_timeTipsLbl) {
        check(l);
        if (!l || !l->isVisible() || l->text().isEmpty())
            continue;
        const double w = QFontMetricsF(l->font()).horizontalAdvance(l->text());
        const QRect g = l->geometry();
        // Overlap is judged by the text itself, not by its label's box, which may be much wider. A
        // text 40 wide centred in a box 60 wide at x 100 begins at 110. QRect::right() is one less
        // than the real edge, hence the + 1.
        double x = g.x();
        if (l->alignment() & Qt::AlignRight)
            x = g.right() + 1 - w;
        else if (l->alignment() & Qt::AlignHCenter)
            x = g.x() + (g.width() - w) / 2;
        const QRectF ink(x, g.y(), w, g.height());
        // Each overlap with an earlier label adds one, so a single label can be counted more than
        // once.
        for (const QRectF& other : std::as_const(inked))
            if (other.intersects(ink))
                ++clipped;
        inked << ink;
    }
    return clipped;
}

int QVTimeChart::elidedNumbersInLastPaint() const
{
    // The qv:: prefix is needed: without it the method would hide the free function of the same
    // name.
    return qv::elidedNumbersInLastPaint(this);
}

QVLabel* QVTimeChart::tagLabel(const QRectF& frame, Qt::Alignment alignment)
{
    // The label is a child of the chart and goes with it, unless layoutScaleTags deletes it
    // earlier.
    auto* label = new QVLabel(this);
    label->setTextColor(m_textColor);
    label->setFont(scaleLabelFont());
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setGeometry(toView(frame));
    // Placed below its siblings, so the marker and other child widgets stay on top of it.
    label->lower();
    label->show();
    return label;
}

QList<QVLabel*> QVTimeChart::timeTipsLabels() const
{
    QList<QVLabel*> out;
    // Entries can be null where a label was destroyed elsewhere, so callers must check them.
    for (const auto& l : m_timeTipsLbl)
        out << l.data();
    return out;
}

void QVTimeChart::layoutTimeLabels()
{
    qv::TimeAxisInput in;
    in.marketType = m_marketType;
    in.stockType = m_stockType;
    in.isPreIpo = m_isPreIpo;
    in.isKcbCyb = m_entity && m_entity->stockModel && qv::isKcbCyb(m_entity->stockModel->aBlockType());
    in.tips = m_timeTips;
    if (m_marketType >= 2 || qv::isNewHKFuturesType(m_stockType))
        in.periods = _tradingTimePeriod();
    // Read after _tradingTimePeriod, which may just have replaced m_maxCount.
    in.maxCount = m_maxCount;
    in.xWidth = m_frames.xWidth;
    in.volBarWidth = m_volBarWidth;
    in.bottomGap = bottomGap();
    in.priceFrame = m_frames.priceFrame;
    in.volumeFrame = m_frames.volumeFrame;
    in.bottomFrame = m_frames.bottomFrame;
    qv::TimeAxisLayout axis = qv::timeAxisLayout(in);
    // Returning here leaves the labels, m_axis and the reset flag as they are, so the time texts
    // are computed again at the next reloadData.
    if (axis.keepPrevious)
        return;
    // A narrow chart shows fewer times rather than times over one another.
    {
        const QFontMetricsF metrics(scaleLabelFont());
        // One width per label in the same order, since the two lists are matched by position.
        std::vector<double> widths;
        for (const qv::TimeAxisLabel& l : axis.labels)
            widths.push_back(metrics.horizontalAdvance(l.text));
        qv::hideCrowdedTimeLabels(axis.labels, widths);
    }
    if (axis.coordMidDateX)
        m_coordMidDateX = *axis.coordMidDateX;
    size_t i = 0;
    for (; i < axis.labels.size(); ++i) {
        const qv::TimeAxisLabel& spec = axis.labels[i];
        // Labels are reused by position. The list grows as needed, and a slot whose label has been
        // destroyed gets a new one.
        if (i >= m_timeTipsLbl.size())
            m_timeTipsLbl.push_back(nullptr);
        QPointer<QVLabel>& label = m_timeTipsLbl[i];
        if (!label) {
            label = new QVLabel(this);
            label->setTextColor(m_textColor);
            QFont font = label->font();
            qv::setFontPixels(font, 10.0);
            label->setFont(font);
        }
        label->setAlignment(spec.alignment | Qt::AlignVCenter);
        if (spec.visible) {
            label->setText(spec.text);
            label->setGeometry(toView(spec.frame));
        }
        label->setVisible(spec.visible);
    }
    // A shorter axis leaves labels over: with seven before and five now, the last two are hidden
    // and kept for later.
    for (; i < m_timeTipsLbl.size(); ++i)
        if (m_timeTipsLbl[i])
            m_timeTipsLbl[i]->hide();
    m_axis = std::move(axis);
    // Cleared only after the labels are in place, not when the texts were computed.
    m_shouldResetTimeTags = false;
}

void QVTimeChart::layoutScaleTags()
{
    // Leaves before the reset flag is handled, so a pending rebuild of the price tags waits for a
    // pass that has a volume row height.
    if (m_frames.volPad == 0)
        return;
    // The labels have to be deleted rather than updated: alignment is set when a label is created
    // and not touched afterwards, so a new coordinate mode or side needs new ones.
    if (m_shouldResestPriceTags) {
        for (QVLabel* l : std::as_const(m_leftTags))
            delete l;
        for (QVLabel* l : std::as_const(m_rightTags))
            delete l;
        m_leftTags.clear();
        m_rightTags.clear();
    }
    // The keys used in this pass. What is left in the maps from an earlier pass is hidden at the
    // end.
    QSet<qint64> placed;
    const auto pair = [&](qint64 key, const QRectF& left, Qt::Alignment la, const QRectF& right, Qt::Alignment ra,
                          const QString& leftText, const qv::ThemeColor& leftColor, const QString& rightText,
                          const qv::ThemeColor& rightColor, bool visible) {
        // Indexing adds a null entry for an unknown key, and the reference lets the new label be
        // stored straight into the map. Left and right labels are always entered under the same
        // key.
        QVLabel*& l = m_leftTags[key];
        QVLabel*& r = m_rightTags[key];
        if (!l)
            l = tagLabel(left, la);
        if (!r)
            r = tagLabel(right, ra);
        l->setGeometry(toView(left));
        r->setGeometry(toView(right));
        l->setText(leftText);
        r->setText(rightText);
        l->setTextColor(leftColor);
        r->setTextColor(rightColor);
        l->setVisible(visible);
        r->setVisible(visible);
        placed.insert(key);
    };

    const qint64 market = m_marketType, type = m_stockType;
    const QString code = securityCode();
    const qv::PriceTagPlacement placement{&m_frames,      priceTopGap(),   m_isFullCoordinate,
                                          m_leftMargin,   m_rightMargin,   double(width()),
                                          CommonTools::isFuturesType(int(m_stockType))};
    // Places one scale's tags: prices on one side, percentages on the other, coloured by their
    // relation to ref. Index 0 is the chart's own scale and 1 the superimposed one.
    const auto tagSet = [&](int index, double max, double min, double ref, bool mirrored) {
        const qv::PriceTagInput in = qv::priceTagInput(placement, index, max, min, ref, mirrored);
        const qv::PriceTagColumns columns = qv::priceTagColumns(in);
        for (const qv::PriceTag& t : qv::priceTags(in)) {
            QRectF left = columns.left, right = columns.right;
            left.moveTop(t.y);
            right.moveTop(t.y);
            pair(t.key, left, columns.leftAlignment, right, columns.rightAlignment,
                 KLineCommon::floatPriceToString(t.price, market, type, code),
                 qv::ThemeColor::named(qv::riseFallColorName(t.price, ref)), qv::percentTagText(t.percent),
                 qv::ThemeColor::named(qv::riseFallColorName(t.percent, 0)), t.visible);
        }
    };
    tagSet(0, m_range.maxValue, m_range.minValue, m_range.yCloseValue, false);
    // A second scale is labelled only with exactly one superimposed series. With two or more there
    // is no single price scale to show.
    if (m_drawSuperimposeTags && m_arrSuperimpose.size() == 1 && m_arrSuperimpose.first()) {
        const auto& s = m_arrSuperimpose.first();
        tagSet(1, s->maxValue, s->minValue, s->yClose, m_timeReverse);
    }

    if (m_needVol) {
        const qv::VolumeScale scale = qv::volumeScale(m_range.maxVolume, m_frames.volumeFrame, m_frames.volPad,
                                                      m_frames.techIdxFrame.height() > 0);
        // Rows are 15 high and keep 2 pixels away from the plot. In a view 800 wide with margins
        // of 54, the right box starts at 748 and is 52 wide, ending at the view's edge.
        const QRectF left(0, 0, m_leftMargin - 2, 15);
        const QRectF right(std::trunc(width() - m_rightMargin + 2), 0, m_rightMargin - 2, 15);
        for (const qv::VolumeRow& row : scale.rows) {
            QRectF l = left, r = right;
            l.moveTop(row.y);
            r.moveTop(row.y);
            pair(row.key, l, Qt::AlignRight, r, Qt::AlignLeft, row.text, m_textColor, row.text, m_textColor, true);
        }
        // The unit, such as a factor with the volume word, gets a row of its own under a fixed
        // key, so it is updated in place like the others.
        QRectF l = left, r = right;
        l.moveTop(std::trunc(scale.unitY));
        r.moveTop(std::trunc(scale.unitY));
        const QString unitText = scale.unit + QVLocalizedString(qv::volumeWordKey(m_marketType, m_isIndexPage, m_stockType));
        pair(qv::kVolumeUnitKey, l, Qt::AlignRight, r, Qt::AlignLeft, unitText, m_textColor, unitText, m_textColor,
             true);
    }
    // Going through the left map is enough, as both maps share their keys. Unused labels are kept
    // hidden for a later pass.
    for (auto it = m_leftTags.cbegin(); it != m_leftTags.cend(); ++it)
        if (!placed.contains(it.key())) {
            it.value()->hide();
            if (QVLabel* r = m_rightTags.value(it.key()))
                r->hide();
        }
    m_shouldResestPriceTags = false;
}

// ---------------------------------------------------------------- marker

void QVTimeChart::_updateCycleImage()
{
    if (!m_marker || !m_entity)
        return;
    // A missing last record changes neither the image nor the remembered price.
    const std::shared_ptr<QVChartRecord> last = m_entity->records.isEmpty() ? nullptr : m_entity->records.constLast();
    if (!last)
        return;
    const double now = qv::textDoubleValue(last->price);
    // Blue for the first price or an unchanged one, red for a rise, green for a fall: 10.2 after
    // 10.1 gives red. The texts are compared as numbers, so 10.1 and 10.10 count as equal.
    if (!m_preLastRecord || now == qv::textDoubleValue(m_preLastRecord->price))
        m_marker->setImageName(QVTimeChartMarker::kBlue);
    else if (now > qv::textDoubleValue(m_preLastRecord->price))
        m_marker->setImageName(QVTimeChartMarker::kRed);
    else
        m_marker->setImageName(QVTimeChartMarker::kGreen);
    m_preLastRecord = last;
}

void QVTimeChart::startPulse()
{
    if (m_marker)
        m_marker->startPulse();
    // Placed after the pulse has started, so that a chart without points ends it again at once.
    placeMarker();
}

void QVTimeChart::endPulse()
{
    if (m_marker)
        m_marker->endPulse();
}

void QVTimeChart::placeMarker()
{
    if (!m_marker)
        return;
    // Without points, or in the mini chart, there is nothing to mark. The same exit is taken below
    // when each point is empty or the place is not visible.
    if (m_points.empty() || m_timeChartType == 2) {
        endPulse();
        return;
    }
    const qv::TimeChartPoint* last = nullptr;
    // Searched from the end because the newest minutes can be empty; the marker then takes the
    // price of the last minute that has one.
    for (auto it = m_points.rbegin(); it != m_points.rend(); ++it)
        if (!it->empty) {
            last = &*it;
            break;
        }
    if (!last) {
        endPulse();
        return;
    }
    const qv::MarkerPlace place = qv::timeChartMarkerPlace(m_frames.priceFrame, qsizetype(m_points.size()), m_maxCount,
                                                           m_volBarWidth, last->price);
    if (!place.visible) {
        endPulse();
        return;
    }
    m_marker->raise();
    const QSize s = m_marker->size();
    // The place is a centre with y upwards, while move wants the top left corner. With a view 400
    // high, centre 300, 150 and a marker of 10 by 10, it moves to 295, 245.
    m_marker->move(int(std::lround(place.center.x() - s.width() / 2.0)),
                   int(std::lround(height() - place.center.y() - s.height() / 2.0)));
    m_marker->show();
}

// ---------------------------------------------------------------- layout

void QVTimeChart::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // A resize event that brings the size already laid out is ignored.
    if (size() != m_currentViewSize) {
        _delayRefreshLayout();
        m_currentViewSize = size();
    }
}

void QVTimeChart::_delayRefreshLayout()
{
    // Label positions and the number of times that fit depend on the width, so the time axis is
    // due again.
    m_shouldResetTimeTags = true;
    DelayTimeModel& delayer = *m_layoutDelayer;
    const QDateTime t = delayer.now();
    const double elapsed = double(delayer.date().msecsTo(t)) / 1000.0;
    // After a quiet spell the first resize is laid out at once, and a waiting timer is dropped
    // since its work is done here.
    if (elapsed >= kLayoutDebounceSeconds) {
        if (delayer.isDelaying())
            delayer.cancelDelayAction();
        reloadData();
        delayer.setDate(t);
        return;
    }
    // The timer can outlive the chart, so the block holds a weak pointer and does nothing once the
    // chart is gone.
    QPointer<QVTimeChart> self(this);
    delayer.setBackBlock([self](const std::shared_ptr<void>&) {
        if (!self)
            return;
        self->m_delayModel->setDate(self->m_delayModel->now());
        self->reloadData();
    });
    // A running timer is not restarted, so a long drag still gets laid out while it goes on. If
    // the last layout was 0.05 seconds ago, the timer is set to 0.10 seconds and the layout then
    // uses whatever size the view has by that time.
    if (!delayer.isDelaying()) {
        delayer.beginDelayAction(kLayoutDebounceSeconds - elapsed);
    }
}

QVTechIdxRequestHandler* QVTimeChart::idxReqHandler()
{
    // Created at the first request, so a chart that never needs indicator data does without it;
    // later calls get the same one.
    if (!m_idxReqHandler)
        m_idxReqHandler = new QVTechIdxRequestHandler(this);
    return m_idxReqHandler;
}

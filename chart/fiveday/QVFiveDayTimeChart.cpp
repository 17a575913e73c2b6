/*
 * Draws the minutes of one security over five day columns, with price and volume tags at both
 * sides, date labels below, other securities laid over it and a stack of indicator panes. A new
 * entity, size or coordinate mode ends in reloadData, which computes frames, range, gutters,
 * minute width, points, tags, panes and paint geometry in that order, since each step reads what
 * the earlier ones stored in the members. Days whose records did not change keep their extremes
 * and points from the last reload, which ownDayExtremes decides and mapOwnDays uses. The frames
 * count y upward from the bottom of the chart, so pointer positions and widget rectangles are
 * flipped on the way in and out.
 */
#include "chart/fiveday/QVFiveDayTimeChart.h"

#include "chart/QVTechIdxPaneStack.h"
#include "chart/QVTimeChartTipsView.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "chart/model/TimeChartScales.h"
#include "chart/model/TimeChartShared.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>

#include <cmath>
#include <optional>

namespace {

qv::ThemeColor fdNamed(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

// Whether a text is the one kept from before: a text not set since shares the kept copy's
// characters, which spares comparing them.
bool fdSameText(const QString& now, const QString& kept)
{
    return (now.constData() == kept.constData() && now.size() == kept.size()) || now == kept;
}

} // namespace

// There is no entity yet when setUp runs here, so the first reload lays out an empty chart; the
// code it reaches has to cope with a null m_entity. The colours are set before it because the tag
// labels take theirs from m_textColor when they are made.
QVFiveDayTimeChart::QVFiveDayTimeChart(QWidget* parent)
    : QVBaseView(parent), m_delayModel(std::make_unique<DelayTimeModel>())
{
    m_lineColor = fdNamed("kTheme_l_kgrid_split");
    m_textColor = fdNamed("kTheme_t_ksidebar_value");
    m_priceLineColor = fdNamed("kTheme_l_kline_price");
    m_avgColor = fdNamed("kTheme_l_kline_average_price");
    m_increaseColor = fdNamed("kTheme_main_rise");
    m_decreaseColor = fdNamed("kTheme_main_fall");
    m_sameColor = fdNamed("kTheme_main_stop");
    m_separatorColor = fdNamed("kTheme_f_main");
    setBackgroundColor(fdNamed("kTheme_kmain_bg"));
    // Without tracking, Qt sends moves only while a button is held, and the cross lines and trade
    // tags could not follow a hovering pointer. The click focus below is what brings the arrow
    // keys to keyPressEvent.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // A new skin redraws the picture of the chart with its colours.
    qv::followTheme(this, [this] {
        m_paintDirty = true;
        m_layerStale = true;
    });
    observeNotifications();
    resumeTimer();
    setUp();
}

QVFiveDayTimeChart::~QVFiveDayTimeChart()
{
    cancelPushLogic();
    // The tips panel lives in the window, not in the chart.
    delete m_tipsView.data();
}

// Defined out of line because deleting needs the complete type, which is included here; the owning
// pointer can then be declared where the stack is only a forward declaration.
void QVFiveDayTimeChart::PanesDeleter::operator()(QVTechIdxPaneStack* stack) const { delete stack; }

// ---------------------------------------------------------------- configuration

void QVFiveDayTimeChart::setUp()
{
    m_needVol = true;
    reloadData();
}

void QVFiveDayTimeChart::setIsFullCoordinate(bool full)
{
    if (full == m_isFullCoordinate)
        return;
    m_isFullCoordinate = full;
    reloadData();
}

void QVFiveDayTimeChart::setTimeReverse(bool reverse)
{
    // tagLabel sets an alignment only when it makes a label, so a change of side has to discard
    // the kept labels. This only marks the work: the next layoutTags rebuilds them and reads the
    // new m_timeReverse.
    if (reverse != m_timeReverse) {
        m_shouldResetPriceTags = true;
        m_paintDirty = true;
    }
    m_timeReverse = reverse;
}

void QVFiveDayTimeChart::setSupportTradeTag(bool v)
{
    m_supportTradeTag = v;
    update();
}

void QVFiveDayTimeChart::setDrawSuperimposeTags(bool draw)
{
    m_drawSuperimposeTags = draw;
    m_shouldResetPriceTags = true;
    m_paintDirty = true;
    update();
}

void QVFiveDayTimeChart::setArrSuperimpose(const QList<std::shared_ptr<QVKlineTimeDrawObj>>& list)
{
    // Reloads hand m_arrSuperimpose to qv::cleanFiveDaySuperimpose, while m_givenSuperimpose keeps
    // the list as it was passed in. Both lists point to the same draw objects, so a change to an
    // object shows through either.
    m_arrSuperimpose = list;
    m_givenSuperimpose = list;
    m_shouldResetPriceTags = true;
    m_paintDirty = true;
    update();
}

bool QVFiveDayTimeChart::isAppeared() const { return m_isAppeared && window() && window()->isVisible(); }

void QVFiveDayTimeChart::setIsAppeared(bool appeared)
{
    m_isAppeared = appeared;
    // Hiding the chart does not hide the tips panel, because the panel is not its child; it has to
    // be dismissed by hand.
    if (!appeared)
        dismissTipsWin();
}

void QVFiveDayTimeChart::showEvent(QShowEvent* event)
{
    QVBaseView::showEvent(event);
    setIsAppeared(true);
}

void QVFiveDayTimeChart::hideEvent(QHideEvent* event)
{
    QVBaseView::hideEvent(event);
    setIsAppeared(false);
}

void QVFiveDayTimeChart::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // A resize event with the size already laid out would cost a whole reload for the same result.
    if (size() == m_currentViewSize)
        return;
    m_currentViewSize = size();
    setUp();
}

QString QVFiveDayTimeChart::securityCode() const
{
    return m_entity && m_entity->stockModel ? m_entity->stockModel->securityCode() : QString();
}

// ---------------------------------------------------------------- data

void QVFiveDayTimeChart::drawFiveDayTimeChart(const std::shared_ptr<KLineChartEntity>& entity, bool needVol, bool)
{
    // A null entity is ignored and the last drawing stays. Otherwise the entity is shared with the
    // caller, not copied, and the code compares it with the one held until now before anything is
    // overwritten.
    if (!entity)
        return;
    const QVStockModel* model = entity->stockModel.get();
    const QString code = model ? model->securityCode() : QString();
    // Only the codes are compared. Two entities without a stock model both give an empty code and
    // so count as the same security.
    const bool same = m_entity && securityCode() == code;
    const qint64 market = model ? model->marketType() : 0;
    const qint64 type = model ? model->stockType() : 0;
    if (!same) {
        m_shouldResetPriceTags = true;
        m_tradeTagsAsked = false;
        // The previous close kept for a drawing without days is the security's it was kept for.
        m_range.yCloseValue = 0;
        // Must run before m_marketType and m_stockType take the new values below. Within one
        // market the date labels are rebuilt only when the type changes to 1000 or 1002: going
        // from 1 to 1000 rebuilds them, going from 1000 to 1 keeps them.
        if (market != m_marketType || (type != m_stockType && (type == 1000 || type == 1002)))
            m_shouldResetTimeTags = true;
    }
    m_isIndexPage = CommonTools::isExchangeIndexType(int(type));
    m_entity = entity;
    // Writes into the caller's entity: count becomes the number of days, not of minutes.
    m_entity->count = m_entity->fiveDayRecords.size();
    m_needVol = needVol;
    m_marketType = market;
    m_stockType = type;
    handlePushLogic(!same);
    reloadData();
}

void QVFiveDayTimeChart::reloadSuperimposeData()
{
    if (m_arrSuperimpose.isEmpty())
        return;
    // Reads m_frames, so reloadData must have computed the frames for the present size first. The
    // later fitting of the gutters changes widths only, which is why these heights remain valid.
    qv::SuperimposeRangeInput in;
    in.priceHeight = m_frames.priceFrame.height();
    in.priceTopGap = priceTopGap();
    in.bottomGap = bottomGap();
    in.isFullCoordinate = m_isFullCoordinate;
    qv::cleanFiveDaySuperimpose(m_arrSuperimpose, securityCode(), m_marketType, in);
}

// Gives one list of points per day, in chart coordinates relative to the price frame. The result
// is empty when either this entity or the chart's own has no days, when the two markets cannot be
// laid over each other, or when the days cannot be aligned. The chart's own entity is recognised
// by its address and takes the path that reuses earlier points; a superimposed one is mapped in
// full each time.
qv::FiveDayPoints QVFiveDayTimeChart::mapEntity(const KLineChartEntity& e, double max, double min, qint64 maxVol,
                                                qint64 minVol, qv::FiveDayRecordLists* lists)
{
    if (e.fiveDayRecords.isEmpty() || !m_entity || m_entity->fiveDayRecords.isEmpty())
        return {};
    // An entity without a stock model is treated as if it had the market and type of the chart.
    const qint64 market = e.stockModel ? e.stockModel->marketType() : m_marketType;
    const qint64 type = e.stockModel ? e.stockModel->stockType() : m_stockType;
    if (!qv::fiveDayCanSuperimpose(m_marketType, market))
        return {};
    qv::FiveDayRecordLists days;
    if (&e != m_entity.get() && qv::fiveDayNeedsAlignment(m_marketType, m_stockType, market, type)) {
        auto aligned = qv::alignFiveDaySuperimposed(m_entity->fiveDayRecords, e.fiveDayRecords);
        if (!aligned)
            return {};
        days = std::move(*aligned);
    } else {
        days = qv::fiveDayRecordLists(e.fiveDayRecords);
    }
    qv::TimeChartMapping m;
    m.maxValue = max;
    m.minValue = min;
    m.maxVolume = maxVol;
    m.minVolume = minVol;
    m.priceTopGap = priceTopGap();
    m.volBarWidth = m_volBarWidth;
    m.priceHeight = m_frames.priceFrame.height();
    m.volumeHeight = m_frames.volumeFrame.height();
    const double column = m_frames.priceFrame.width() / qv::kFiveDayColumns;
    qv::FiveDayPoints points =
        &e == m_entity.get() ? mapOwnDays(days, m, column) : qv::mapFiveDayPoints(days, m, column);
    // Moved out last, because the mapping above still reads the days. On the early returns lists
    // is left untouched, so the caller has to clear it beforehand.
    if (lists)
        *lists = std::move(days);
    return points;
}

// Treats each day in one of three ways: unchanged records under an unchanged mapping give back the
// old points, unchanged records under a new scale or width are only rescaled, and other days are
// mapped anew and remembered. It relies on ownDayExtremes having run in the same reload, and on
// m_points still holding the points of the last one, which it moves out of there.
qv::FiveDayPoints QVFiveDayTimeChart::mapOwnDays(const qv::FiveDayRecordLists& days, const qv::TimeChartMapping& m,
                                                 double columnWidth)
{
    const auto sameMapping = [](const qv::TimeChartMapping& a, const qv::TimeChartMapping& b) {
        return a.maxValue == b.maxValue && a.minValue == b.minValue && a.maxVolume == b.maxVolume &&
               a.minVolume == b.minVolume && a.priceTopGap == b.priceTopGap && a.volBarWidth == b.volBarWidth &&
               a.priceHeight == b.priceHeight && a.volumeHeight == b.volumeHeight;
    };
    // Compared before the two members are overwritten below; the other way round, a new scale
    // would never be noticed.
    const bool remap = !sameMapping(m, m_mappedWith) || columnWidth != m_mappedColumnWidth;
    m_mappedWith = m;
    m_mappedColumnWidth = columnWidth;
    // The flags and extremes are matched to the days by index, so they count only when there is
    // one of each per day. Otherwise every day is mapped anew.
    const bool checked = m_daysUnchanged.size() == days.size() && m_ownExtremes.size() == days.size();
    m_mappedDays.resize(days.size());
    qv::FiveDayPoints out;
    out.reserve(days.size());
    for (size_t d = 0; d < days.size(); ++d) {
        const qv::ChartRecordList& records = days[d];
        MappedDay& mapped = m_mappedDays[d];
        // The point count is checked besides the flag because m_points may have been emptied since
        // the minutes were remembered, for instance by a reload without days.
        const bool same = checked && m_daysUnchanged[d] && d < m_points.size() &&
                          qsizetype(m_points[d].size()) == records.size() &&
                          qsizetype(mapped.minutes.size()) == records.size();
        if (same && !remap) {
            out.push_back(std::move(m_points[d]));
            continue;
        }
        // Points are computed as if the day stood in the first column and then moved right. With
        // columns 120 wide, the third day (d = 2) moves by 240, so its minute 10 at 0.5 per minute
        // lies at 5 + 240 = 245.
        const double shift = double(d) * columnWidth;
        if (same) {
            // qv::mapTimeChartPoints's scale on the numbers it read then, so that the points are
            // the ones it gives.
            qv::TimeChartPoints points = std::move(m_points[d]);
            const qv::TimeChartScale scale(m);
            const double w = m.volBarWidth;
            double x = 0;
            for (size_t i = 0; i < points.size(); ++i) {
                const MappedDay::Minute& was = mapped.minutes[i];
                qv::TimeChartPoint& point = points[i];
                if (!point.empty) {
                    const double price = was.priceValue;
                    double avg = was.averageValue;
                    // A minute without an average takes its price, so the average line meets the
                    // price line there instead of plunging towards zero.
                    if (avg == 0)
                        avg = price;
                    const double yP = scale.priceY(price);
                    const double yA = scale.priceY(avg);
                    const double yV = scale.volumeY(was.volumeValue);
                    const double at = x + shift;
                    point.price = QPointF(at, yP);
                    point.volume = QPointF(at, yV);
                    point.average = QPointF(at, yA);
                }
                // Advances for empty minutes too; skipping them would pull every later minute of
                // the day to the left.
                x += w;
            }
            out.push_back(std::move(points));
            continue;
        }
        // Mapped alone, the day comes back in the first column, hence the shift that follows. If
        // nothing comes back for a day with records, the differing sizes make the next reload map
        // it again.
        qv::FiveDayPoints one = qv::mapFiveDayPoints({records}, m, columnWidth);
        qv::TimeChartPoints points = one.empty() ? qv::TimeChartPoints{} : std::move(one.front());
        for (qv::TimeChartPoint& p : points) {
            p.price.rx() += shift;
            p.volume.rx() += shift;
            p.average.rx() += shift;
        }
        out.push_back(std::move(points));
        mapped.extremes = checked ? m_ownExtremes[d] : qv::FiveDayExtremes{};
        mapped.minutes.clear();
        mapped.minutes.reserve(size_t(records.size()));
        for (const auto& r : records) {
            // A null record still gets its placeholder, so that minutes, points and records share
            // one index.
            if (!r) {
                mapped.minutes.push_back(MappedDay::Minute{});
                continue;
            }
            // The record's address is kept for comparison only and is never dereferenced later, as
            // the record may be gone by then. Keeping the texts shares their characters with the
            // record, which lets fdSameText answer without reading them as long as they are not
            // set again.
            MappedDay::Minute minute{r.get(), r->emptyRecord, r->price, r->avgPrice, r->volume, r->date};
            minute.priceValue = r->priceNumber();
            minute.averageValue = r->avgPriceNumber();
            minute.volumeValue = r->volumeNumber();
            mapped.minutes.push_back(std::move(minute));
        }
    }
    return out;
}

// Compares each day with what mapOwnDays remembered at the last reload, and computes extremes only
// for days that differ. If the last day grows from 120 to 121 minutes, its count differs and it is
// scanned, while the days before it reuse their extremes. Must run before mapOwnDays, which reads
// the flags set here and then overwrites the remembered minutes.
std::vector<qv::FiveDayExtremes> QVFiveDayTimeChart::ownDayExtremes(const qv::FiveDays& days)
{
    m_daysUnchanged.assign(size_t(days.size()), 0);
    m_ownExtremes.clear();
    m_ownExtremes.reserve(size_t(days.size()));
    for (qsizetype d = 0; d < days.size(); ++d) {
        const FiveDayTimeChartRecordEntity* day = days[d].get();
        const qsizetype count = day ? day->records.size() : 0;
        bool same = size_t(d) < m_mappedDays.size() && qsizetype(m_mappedDays[size_t(d)].minutes.size()) == count;
        for (qsizetype i = 0; same && i < count; ++i) {
            const QVChartRecord* r = day->records.at(i).get();
            const MappedDay::Minute& was = m_mappedDays[size_t(d)].minutes[size_t(i)];
            // The same address is not enough: a record can be changed in place, so its texts and
            // its empty flag are compared as well. Two null records are equal, and the test of r
            // keeps a null one from being dereferenced.
            same = r == was.record && (!r || (r->emptyRecord == was.empty && fdSameText(r->price, was.price) &&
                                              fdSameText(r->avgPrice, was.average) &&
                                              fdSameText(r->volume, was.volume) && fdSameText(r->date, was.date)));
        }
        m_daysUnchanged[size_t(d)] = same;
        m_ownExtremes.push_back(same ? m_mappedDays[size_t(d)].extremes : qv::fiveDayExtremes(day));
    }
    return m_ownExtremes;
}

// Safe to call with no entity: the day list is then empty and the points come out empty. The order
// of the steps matters, as the notes on them tell.
void QVFiveDayTimeChart::reloadData()
{
    // Each reload starts again from the basic margins. fitScaleGutters may have widened them for
    // longer labels, and without this reset they would stay wide after the labels got shorter.
    m_leftMargin = CommonTools::isUSTreasuryBondFutures(int(m_stockType)) ? 78 : 54;
    m_rightMargin = 54;
    const qsizetype panes = m_entity ? m_entity->volCharts.size() : 0;
    m_frames = qv::timeChartFrames(width(), height(), panes, m_needVol, m_leftMargin, m_rightMargin, bottomGap());
    static const qv::FiveDays none;
    const qv::FiveDays& days = m_entity ? m_entity->fiveDayRecords : none;
    m_pointCount = qv::fiveDayPointCount(m_marketType, m_stockType, days);

    const QVStockModel* model = m_entity ? m_entity->stockModel.get() : nullptr;
    qv::FiveDayRangeInput in;
    // Carries over the previous close of the last range, for a drawing whose days have not come.
    // drawFiveDayTimeChart sets it to 0 for another security, which lets the fallbacks below fill
    // it from the quote.
    in.keptYClose = m_range.yCloseValue;
    if (model) {
        in.highPrice = qv::textDoubleValue(model->highPrice());
        in.lowPrice = qv::textDoubleValue(model->lowPrice());
        // None kept for this security (its first drawing, a coming listing without days): the
        // quote's previous close, its open where that is 0, as the time-sharing chart's scale.
        if (in.keptYClose == 0)
            in.keptYClose = qv::textDoubleValue(model->preClosePrice());
        if (in.keptYClose == 0)
            in.keptYClose = qv::textDoubleValue(model->openPrice());
    }
    // Serves only to look up the price step; the range itself gets the days and the kept close
    // separately.
    const double yc = days.isEmpty() || !days.first() ? in.keptYClose : qv::textDoubleValue(days.first()->yClose);
    if (model)
        in.tick = qv::textDoubleValue(CommonTools::minimumPriSpreadsCodeMarketTypeStockType(
            yc, model->spreadCode(), int(m_marketType), int(m_stockType)));
    in.yHeight = m_frames.yHeight;
    in.pricePad = m_frames.pricePad;
    in.isFullCoordinate = m_isFullCoordinate;
    m_range = qv::fiveDayRange(days, in, ownDayExtremes(days));

    reloadSuperimposeData();
    qv::shareSuperimposeScale(m_range, m_arrSuperimpose, m_drawSuperimposeTags);

    // Needs the final range, since its labels are the ones measured, and has to come before the
    // minute width, since wider gutters leave a narrower price frame.
    fitScaleGutters();
    // One minute's share of the width. With five columns of 240 minutes on a frame of 600, it is
    // 600 / 1200 = 0.5.
    m_volBarWidth = m_frames.priceFrame.width() / double(qv::kFiveDayColumns * m_pointCount);

    // Cleared because mapEntity may return without filling it. m_points is not cleared here on
    // purpose: mapOwnDays takes the points of unchanged days from it.
    m_lists.clear();
    m_points = m_entity ? mapEntity(*m_entity, m_range.maxValue, m_range.minValue, m_range.maxVolume,
                                    m_range.minVolume, &m_lists)
                        : qv::FiveDayPoints{};
    m_superPoints.clear();
    // One entry per superimposed security, empty where it has no entity, so that the index in
    // m_superPoints matches the one in m_arrSuperimpose.
    for (const auto& s : m_arrSuperimpose)
        m_superPoints.push_back(s->chartEntity ? mapEntity(*s->chartEntity, s->maxValue, s->minValue, s->maxVolume,
                                                           s->minVolume, nullptr)
                                               : qv::FiveDayPoints{});
    m_tradeTags = m_supportTradeTag ? qv::fiveDayTradeTags(m_lists, m_points, m_frames.priceFrame.topLeft())
                                    : std::vector<qv::FiveDayTradeTag>{};
    layoutTags();
    drawTechIdxViews();
    buildPaintGeometry();
    // The minute under a resting pointer may have new values or a new place, and no mouse event
    // would come to refresh the tips.
    if (m_isMouseEnter)
        updateLongPressTips();
    update();
    // Emitted last, so that a listener finds ranges, points and panes already renewed.
    emit reloaded();
}

// ---------------------------------------------------------------- tags

qv::PriceTagInput QVFiveDayTimeChart::priceTagInput(int index, double max, double min, double ref,
                                                    bool mirrored) const
{
    // Used both for measuring the labels in fitScaleGutters and for placing them in
    // layoutPriceTags, so both work from the same rules.
    const qv::PriceTagPlacement placement{&m_frames,      priceTopGap(),   m_isFullCoordinate,
                                          m_leftMargin,   m_rightMargin,   double(width()),
                                          CommonTools::isFuturesType(int(m_stockType))};
    return qv::priceTagInput(placement, index, max, min, ref, mirrored);
}

void QVFiveDayTimeChart::fitScaleGutters()
{
    // The widest label of each side for the range just computed (the price tags at the left,
    // the percentages at the right, the volume rows and their unit on both): a gutter too
    // narrow for it grows, so that no number is cut. The heights, and so the range, stay.
    QFont font = this->font();
    // The same 10 pixels as in tagLabel; another size here would fit the gutters to widths the
    // labels do not have.
    qv::setFontPixels(font, 10.0);
    // The labels' widths are kept per text: a reload measures the same dozen or so labels
    // again, and shaping each costs more than the rest of the fit.
    if (font != m_labelWidthFont || m_labelWidths.size() > 512) {
        m_labelWidths.clear();
        m_labelWidthFont = font;
    }
    std::optional<QFontMetricsF> metrics;
    const auto labelWidth = [&](const QString& text) {
        if (const auto it = m_labelWidths.constFind(text); it != m_labelWidths.cend())
            return *it;
        // Built at the first text not in the table, so a reload whose labels are all known builds
        // no metrics.
        if (!metrics)
            metrics.emplace(font);
        const double w = metrics->horizontalAdvance(text);
        m_labelWidths.insert(text, w);
        return w;
    };
    const qv::PriceTagInput in = priceTagInput(0, m_range.maxValue, m_range.minValue, m_range.yCloseValue, false);
    const QString code = securityCode();
    std::optional<qv::VolumeScale> volume;
    if (m_needVol && m_frames.volPad > 0)
        volume = qv::fiveDayVolumeScale(m_range.maxVolume, m_frames.volumeFrame, m_frames.volPad);
    const qv::ScaleGutters gutters = qv::fittedScaleGutters(
        in, [&](double price) { return KLineCommon::floatPriceToString(price, m_marketType, m_stockType, code); },
        volume ? &*volume : nullptr, volume ? volume->unit + QVLocalizedString(qv::volumeWordKey(m_marketType, m_isIndexPage, m_stockType)) : QString(),
        labelWidth, m_leftMargin, m_rightMargin);
    if (gutters.left == m_leftMargin && gutters.right == m_rightMargin)
        return;
    m_leftMargin = gutters.left;
    m_rightMargin = gutters.right;
    const qsizetype panes = m_entity ? m_entity->volCharts.size() : 0;
    m_frames = qv::timeChartFrames(width(), height(), panes, m_needVol, m_leftMargin, m_rightMargin, bottomGap());
}

QRect QVFiveDayTimeChart::toView(const QRectF& f) const
{
    return qv::chartFrameToView(f, height());
}

QVLabel* QVFiveDayTimeChart::tagLabel(const QRectF& frame, Qt::Alignment alignment)
{
    auto* label = new QVLabel(this);
    label->setTextColor(m_textColor);
    QFont f = label->font();
    qv::setFontPixels(f, 10.0);
    label->setFont(f);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // Lets moves and clicks over a label reach the chart, so that the cross lines do not stop at
    // the tags.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setGeometry(toView(frame));
    // Puts a new tag beneath the chart's other children, so it cannot cover the labels of the
    // cross lines or a pane.
    label->lower();
    label->show();
    return label;
}

QList<QVLabel*> QVFiveDayTimeChart::timeTipsLabels() const
{
    QList<QVLabel*> out;
    for (const auto& l : m_dateLabels)
        out << l.data();
    return out;
}

void QVFiveDayTimeChart::layoutTags()
{
    if (m_frames.volPad == 0) {
        // Too small for rows: the tags of a larger size must not stay behind.
        for (QVLabel* l : std::as_const(m_leftTags))
            l->hide();
        for (QVLabel* l : std::as_const(m_rightTags))
            l->hide();
        return;
    }
    if (m_shouldResetPriceTags) {
        qDeleteAll(m_leftTags);
        qDeleteAll(m_rightTags);
        m_leftTags.clear();
        m_rightTags.clear();
        ++m_priceTagRebuilds;
    }
    // Collects the keys placed in this pass. It has to be empty before the first placement, or
    // rows of the last pass would escape the hiding below.
    m_placedTags.clear();
    layoutPriceTags(0, m_range.maxValue, m_range.minValue, m_range.yCloseValue, false);
    // A security whose days have not come (or whose request failed) has no range yet: its
    // labels would all read 0, so it gets none until its days arrive.
    if (m_drawSuperimposeTags && m_arrSuperimpose.size() == 1) {
        // Just one superimposed security gets its own price tags; with two or more, the tags show
        // the chart's own scale alone.
        const auto& s = m_arrSuperimpose.first();
        if (s->chartEntity && !s->chartEntity->fiveDayRecords.isEmpty())
            layoutPriceTags(1, s->maxValue, s->minValue, s->yClose, m_timeReverse);
    }
    if (m_needVol)
        layoutVolumeTags();
    // Every label not placed by this pass hides (rows of an earlier, taller layout); the placed
    // ones stay up rather than being hidden and shown again on every reload.
    for (auto it = m_leftTags.cbegin(); it != m_leftTags.cend(); ++it)
        if (!m_placedTags.contains(it.key()))
            it.value()->hide();
    for (auto it = m_rightTags.cbegin(); it != m_rightTags.cend(); ++it)
        if (!m_placedTags.contains(it.key()))
            it.value()->hide();
    if (m_crossLeft && m_crossLeft->isVisible())
        m_crossLeft->raise();
    if (m_crossRight && m_crossRight->isVisible())
        m_crossRight->raise();
    // Cleared only after a full pass. When the chart is too small and the method returns early,
    // the request stays and the rebuild happens at the next size with rows.
    m_shouldResetPriceTags = false;
    layoutDates();
}

void QVFiveDayTimeChart::layoutPriceTags(int index, double max, double min, double ref, bool mirrored)
{
    const qv::PriceTagInput in = priceTagInput(index, max, min, ref, mirrored);
    const qv::PriceTagColumns columns = qv::priceTagColumns(in);
    const QString code = securityCode();
    for (const qv::PriceTag& t : qv::priceTags(in)) {
        QRectF lf = columns.left, rf = columns.right;
        lf.moveTop(t.y);
        rf.moveTop(t.y);
        m_placedTags.insert(t.key);
        // A reference into the map: a missing key is inserted as null, and the label made below is
        // stored through it. The two sides use separate maps, so inserting the right one cannot
        // invalidate the left reference.
        QVLabel*& l = m_leftTags[t.key];
        QVLabel*& r = m_rightTags[t.key];
        if (!l)
            l = tagLabel(lf, columns.leftAlignment);
        if (!r)
            r = tagLabel(rf, columns.rightAlignment);
        l->setGeometry(toView(lf));
        r->setGeometry(toView(rf));
        l->setText(KLineCommon::floatPriceToString(t.price, m_marketType, m_stockType, code));
        r->setText(qv::percentTagText(t.percent));
        l->setTextColor(qv::ThemeColor::named(qv::riseFallColorName(t.price, ref)));
        r->setTextColor(qv::ThemeColor::named(qv::riseFallColorName(t.percent, 0)));
        // A placed tag may still be hidden by its own flag. Its key is in m_placedTags all the
        // same, so the closing sweep in layoutTags leaves this decision alone.
        l->setVisible(t.visible);
        r->setVisible(t.visible);
    }
}

void QVFiveDayTimeChart::layoutVolumeTags()
{
    const qv::VolumeScale scale = qv::fiveDayVolumeScale(m_range.maxVolume, m_frames.volumeFrame, m_frames.volPad,
                                                         m_frames.techIdxFrame.height() > 0);
    // Both columns keep 2 pixels away from the plot. With margins of 54 and a width of 600, the
    // left one spans 0 to 52 and the right one starts at 548 and is 52 wide.
    const QRectF left(0, 0, m_leftMargin - 2, 15);
    const QRectF right(std::trunc(width() - m_rightMargin + 2), 0, m_rightMargin - 2, 15);
    const auto pair = [&](qint64 key, double y, const QString& text) {
        QRectF lf = left, rf = right;
        lf.moveTop(y);
        rf.moveTop(y);
        m_placedTags.insert(key);
        QVLabel*& l = m_leftTags[key];
        QVLabel*& r = m_rightTags[key];
        if (!l)
            l = tagLabel(lf, Qt::AlignRight);
        if (!r)
            r = tagLabel(rf, Qt::AlignLeft);
        l->setGeometry(toView(lf));
        r->setGeometry(toView(rf));
        // Volume rows carry the same text on both sides, unlike the price tags with their price at
        // one side and percentage at the other.
        for (QVLabel* x : {l, r}) {
            x->setText(text);
            x->setTextColor(m_textColor);
            x->show();
        }
    };
    for (const qv::VolumeRow& row : scale.rows)
        pair(row.key, row.y, row.text);
    pair(qv::kVolumeUnitKey, std::trunc(scale.unitY),
         scale.unit + QVLocalizedString(qv::volumeWordKey(m_marketType, m_isIndexPage, m_stockType)));
}

void QVFiveDayTimeChart::layoutDates()
{
    if (m_shouldResetTimeTags) {
        for (const auto& l : m_dateLabels)
            delete l.data();
        m_dateLabels.clear();
        for (int i = 0; i < qv::kFiveDayColumns; ++i) {
            auto* l = new QVLabel(this);
            l->setTextColor(m_textColor);
            QFont f = l->font();
            qv::setFontPixels(f, 10.0);
            l->setFont(f);
            l->setAlignment(Qt::AlignCenter);
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->show();
            m_dateLabels.push_back(l);
        }
        m_shouldResetTimeTags = false;
    }
    for (int i = 0; i < qv::kFiveDayColumns && size_t(i) < m_dateLabels.size(); ++i) {
        QVLabel* l = m_dateLabels[size_t(i)];
        if (!l)
            continue;
        l->setGeometry(toView(QRectF(qv::fiveDayDateLabelX(m_leftMargin, m_frames.priceFrame.width(), i), 2, 48, 12)));
        if (m_entity && i < m_entity->fiveDayRecords.size() && m_entity->fiveDayRecords[i])
            l->setText(KLineCommon::convertDatestringMonthDay(m_entity->fiveDayRecords[i]->date));
    }
}

QColor QVFiveDayTimeChart::priceLineColorForIndex(qsizetype index) const
{
    // Index 0 is the chart's own line and follows the theme; the colours of the superimposed lines
    // are fixed and stay the same in every skin. From index 4 on, all lines share the last colour.
    switch (index) {
    case 0: return m_priceLineColor.color();
    case 1: return QColor(0xF2, 0x4B, 0xEF);
    case 2: return QColor(0xAD, 0xAD, 0xAD);
    case 3: return QColor(0xFF, 0x54, 0x54);
    default: return QColor(0xFF, 0x80, 0x00);
    }
}

// ---------------------------------------------------------------- mapping for drawings

std::optional<QPointF> QVFiveDayTimeChart::pointForMinute(qsizetype day, qsizetype minute, double price) const
{
    // Day or minute outside the grid gives no point, but the price is not limited: one outside the
    // range lands above or below the plotted band.
    if (day < 0 || day >= qv::kFiveDayColumns || minute < 0 || minute >= m_pointCount)
        return std::nullopt;
    const QRectF& pf = m_frames.priceFrame;
    const double span = m_range.maxValue - m_range.minValue;
    const double usable = pf.height() - 2 * priceTopGap();
    // A flat range has no scale to divide by, so the point goes to the middle. Otherwise, with a
    // frame 220 high, gaps of 10 and a range of 9 to 11, the price 10.5 lies at 10 + 200 * 1.5 / 2
    // = 160 above the frame's lower edge.
    const double y = span == 0 ? priceTopGap() + usable / 2 : priceTopGap() + usable * (price - m_range.minValue) / span;
    const double x = pf.x() + double(day) * pf.width() / qv::kFiveDayColumns + double(minute) * m_volBarWidth;
    return toWidget(QPointF(x, pf.y() + y));
}

std::optional<QPointF> QVFiveDayTimeChart::pointForTime(const QString& timestampMs, double price) const
{
    // Searches the days from the first one and stops at the first filled minute with the same
    // time. Empty slots are passed over, and a time not on the chart gives no point.
    for (size_t d = 0; d < m_lists.size(); ++d)
        for (qsizetype i = 0; i < m_lists[d].size(); ++i)
            if (m_lists[d][i] && !m_lists[d][i]->emptyRecord
                && KLineCommon::compareIsSameMinuteForTimestamp(m_lists[d][i]->timestamp, timestampMs) == 0)
                return pointForMinute(qsizetype(d), i, price);
    return std::nullopt;
}

std::optional<QVFiveDayTimeChart::MinutePrice> QVFiveDayTimeChart::minutePriceAt(const QPointF& w) const
{
    // The inverse of pointForMinute, so the widget's y is first turned to count from the bottom.
    const QPointF c(w.x(), height() - w.y());
    const QRectF& pf = m_frames.priceFrame;
    if (!pf.contains(c) || m_volBarWidth <= 0)
        return std::nullopt;
    const double column = pf.width() / qv::kFiveDayColumns;
    MinutePrice out;
    // The frame also contains its right edge, where the division would give one day too many,
    // hence the limit. With a frame at 54, columns of 120 and minutes of 0.5, x = 300 is 246 into
    // the frame: day 2, then minute (246 - 240) / 0.5 = 12.
    out.day = std::min<qsizetype>(qv::kFiveDayColumns - 1, qsizetype((c.x() - pf.x()) / column));
    out.minute = std::min<qsizetype>(m_pointCount - 1,
                                     qsizetype((c.x() - pf.x() - double(out.day) * column) / m_volBarWidth));
    const double usable = pf.height() - 2 * priceTopGap();
    const double span = m_range.maxValue - m_range.minValue;
    // In the gaps above and below the band the price runs on beyond the range instead of stopping
    // at its ends.
    out.price = usable == 0 ? m_range.minValue
                            : m_range.minValue + span * (c.y() - pf.y() - priceTopGap()) / usable;
    // A day may hold fewer minutes than its column has slots; over those the position and price
    // are still given, but without a record.
    if (size_t(out.day) < m_lists.size() && out.minute < m_lists[size_t(out.day)].size())
        out.record = m_lists[size_t(out.day)][out.minute];
    return out;
}

// ---------------------------------------------------------------- panes

QVTechIdxPaneStack& QVFiveDayTimeChart::techIdxPanes()
{
    if (!m_panes) {
        // Made at first use. The function reads m_entity whenever it is called, so the stack gets
        // the current entity after a change of security without being told.
        m_panes.reset(new QVTechIdxPaneStack(this, true, [this] { return m_entity; }));
        m_panes->setDelegate(m_techDelegate.get());
    }
    return *m_panes;
}

void QVFiveDayTimeChart::setTechIdxDelegate(QVFsKlineTechIdxDelegate* delegate)
{
    m_techDelegate = delegate;
    techIdxPanes().setDelegate(delegate);
}

QList<QVKlineTechIdxView*> QVFiveDayTimeChart::volChartViews() const
{
    QList<QVKlineTechIdxView*> out;
    // Reads the stack directly, because techIdxPanes() would create one just to list nothing.
    if (m_panes)
        for (const auto& pane : m_panes->panes())
            if (pane)
                out.append(pane);
    return out;
}

void QVFiveDayTimeChart::drawTechIdxViews()
{
    const QList<qint64> types = m_entity ? m_entity->volCharts : QList<qint64>();
    // An empty list ends here only if no stack was ever made; an existing one still has to learn
    // that no types are left.
    if (types.isEmpty() && !m_panes)
        return;
    // The panes run over the five days' minutes a slot each, with the day borders as their
    // vertical rules. Each day fills its whole column as on the price chart: the slots a short day
    // (a half day) leaves empty stay empty records, so every later minute lies under its own.
    QList<std::shared_ptr<QVChartRecord>> records;
    for (size_t d = 0; d < m_lists.size(); ++d) {
        records += m_lists[d];
        // With 240 slots a column, a day of 120 minutes gets 120 null entries, so the next day
        // begins at slot 240. The last day needs none, as nothing follows it.
        if (d + 1 < m_lists.size())
            for (qsizetype k = m_lists[d].size(); k < m_pointCount; ++k)
                records.append(nullptr);
    }
    QList<double> rules;
    for (int k = 1; k < qv::kFiveDayColumns; ++k)
        rules << k * m_frames.priceFrame.width() / qv::kFiveDayColumns;
    const qsizetype n = types.size();
    const double paneHeight = m_frames.techIdxHeight;
    techIdxPanes().sync(types, this, [&](QVKlineTechIdxView* pane, qint64 type, qsizetype i) {
        pane->setMarketType(m_marketType);
        pane->setStockType(m_stockType);
        pane->setVolChartType(type);
        pane->setLeftMargin(m_leftMargin);
        pane->setRightMargin(m_rightMargin);
        // The width of a minute on the price chart with no padding, so that a minute in a pane
        // lies exactly below its price.
        pane->setKLineWidth(m_volBarWidth);
        pane->setKLinePadding(0);
        pane->setChartType(1);
        pane->setVerticalSepLinesX(rules);
        pane->redrawChartWithData(records);
        // The first type goes on top. With two panes of 60, a bottom gap of 20 and a height of
        // 400, the first gets y = 80 and a widget top of 400 - 80 - 60 = 260, the second y = 20
        // and a top of 320.
        const double y = std::trunc(bottomGap() + paneHeight * double(n - 1 - i));
        const double h = std::trunc(paneHeight);
        pane->setFrame(QRect(0, int(height() - y - h), width(), int(h)));
        pane->setVisible(h > 0);
        pane->setIsMarketKline(false);
    });
}

// ---------------------------------------------------------------- input

void QVFiveDayTimeChart::keyPressEvent(QKeyEvent* event)
{
    // The arrows move the cross lines only while these are shown. Otherwise the event goes on to
    // the base class, so that the keys stay free for others.
    if (m_showLines && event->key() == Qt::Key_Left) {
        leftKeyDown();
        return;
    }
    if (m_showLines && event->key() == Qt::Key_Right) {
        rightKeyDown();
        return;
    }
    QVBaseView::keyPressEvent(event);
}

void QVFiveDayTimeChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    QVBaseView::mouseDoubleClickEvent(event);
    const QPointF p = event->position();
    // Stored before the lines are toggled, flipped to count from the bottom like the point that
    // mouseMoveEvent passes on.
    m_pressPoint = QPointF(p.x(), height() - p.y());
    updateTipsLine(!m_showLines);
}

void QVFiveDayTimeChart::mouseMoveEvent(QMouseEvent* event)
{
    QVBaseView::mouseMoveEvent(event);
    const QPointF p = event->position();
    pointerMovedTo(QPointF(p.x(), height() - p.y()));
    // Takes the unflipped widget position, unlike pointerMovedTo above.
    hoverTradeTags(p);
}

void QVFiveDayTimeChart::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    pointerExited();
    // A point far outside the chart, so that no trade tag stays hovered after the pointer has
    // left.
    hoverTradeTags(QPointF(-1e9, -1e9));
}

// What the time-sharing chart lays over its own day: the superimposed securities' lines on one
// percentage scale, the user's order and fill tags with the working orders' price lines, and the
// depth map's level bars.
#include "chart/QVTimeChart.h"

#include "chart/KTimeTradeInfoView.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "chart/model/TimeChartSuperimpose.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

qv::ThemeColor overlayColor(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

} // namespace

// ---------------------------------------------------------------- superimposed securities

QColor QVTimeChart::priceLineColorForIndex(qsizetype index) const
{
    // Index 0 is the chart's own line, so superimposed item i asks for i + 1. Items 0 to 2 get
    // colours of their own; from the fourth item on they share the default orange.
    switch (index) {
    case 0: return m_priceLineColor.color();
    case 1: return QColor(0xF2, 0x4B, 0xEF);
    case 2: return QColor(0xAD, 0xAD, 0xAD);
    case 3: return QColor(0xFF, 0x54, 0x54);
    default: return QColor(255, 149, 0);
    }
}

// Chooses the minutes each superimposed security shows, before reloadSuperimposeDataMaxMinValue
// and mapSuperimposePoints read them from visibleDatas. An item skipped here keeps the
// visibleDatas it already had.
void QVTimeChart::_completedAllSuperImposeDatas()
{
    if (!m_entity || m_entity->records.isEmpty())
        return;
    for (const auto& item : std::as_const(m_arrSuperimpose)) {
        if (!item || !item->chartEntity || item->chartEntity->records.isEmpty() || !item->chartEntity->stockModel)
            continue;
        const KLineChartEntity& e = *item->chartEntity;
        const qint64 market = e.stockModel->marketType(), type = e.stockModel->stockType();
        const bool otherMarket = market != m_marketType;
        // Market 2 is not mixed with any other market: a pair with just one side in it is left
        // unaligned, and reloadSuperimposeDataMaxMinValue drops such an item if it holds minutes.
        if (otherMarket && (m_marketType == 2 || market == 2))
            continue;
        if (m_marketType == 2 && supportBfAft() && !KLineCommon::supportBeforeAfter(market, type))
            continue;
        const bool futures = type != m_stockType
            && (CommonTools::isFuturesType(int(type)) || CommonTools::isFuturesType(int(m_stockType)));
        // Minutes are matched to the chart's own records when the markets differ, or when the
        // types differ and one of them is a futures type. Otherwise the records are taken as they
        // are, index for index. A failed alignment leaves an empty list, so no line is drawn from
        // stale minutes.
        if (item->chartEntity != m_entity && (otherMarket || futures)) {
            const auto aligned = qv::alignSuperimposedMinutes(m_entity->records, e.records);
            item->visibleDatas = aligned ? *aligned : QList<std::shared_ptr<QVChartRecord>>{};
        } else {
            item->visibleDatas = e.records;
        }
    }
}

// Prunes the list of superimposed items and passes those with minutes to superimposeOwnRange. Run
// it before mapSuperimposePoints, which maps with the range held in each item.
void QVTimeChart::reloadSuperimposeDataMaxMinValue()
{
    if (m_arrSuperimpose.isEmpty())
        return;
    const QString own = securityCode();
    // Removal is only marked during the loop and done at the end, so i and j keep pointing at the
    // same items throughout.
    std::vector<bool> drop(size_t(m_arrSuperimpose.size()), false);
    qv::SuperimposeRangeInput in;
    in.priceHeight = m_frames.priceFrame.height();
    in.priceTopGap = priceTopGap();
    in.bottomGap = bottomGap();
    in.isFullCoordinate = m_isFullCoordinate;
    const auto codeOf = [](const std::shared_ptr<QVKlineTimeDrawObj>& item) {
        return item && item->chartEntity && item->chartEntity->stockModel
            ? item->chartEntity->stockModel->securityCode()
            : QString();
    };
    for (qsizetype i = 0; i < m_arrSuperimpose.size(); ++i) {
        const auto& item = m_arrSuperimpose[i];
        const QString code = codeOf(item);
        // codeOf gives an empty string when the item, its entity or its stock model is missing, so
        // this one test removes incomplete items as well as the chart's own security. The code
        // below may then dereference the model freely.
        if (!item || code.isEmpty() || code == own) {
            drop[size_t(i)] = true;
            continue;
        }
        // An item without minutes has no range to compute, but it stays in the list.
        if (item->visibleDatas.isEmpty())
            continue;
        const bool us = item->chartEntity->stockModel->marketType() == 2;
        if (us != (m_marketType == 2)) {
            drop[size_t(i)] = true;
            continue;
        }
        // Of two items with the same code the later one wins: A, B, A becomes B, A.
        for (qsizetype j = i + 1; j < m_arrSuperimpose.size(); ++j)
            if (codeOf(m_arrSuperimpose[j]) == code)
                drop[size_t(i)] = true;
        qv::superimposeOwnRange(*item, in);
    }
    QList<std::shared_ptr<QVKlineTimeDrawObj>> kept;
    for (qsizetype i = 0; i < m_arrSuperimpose.size(); ++i)
        if (!drop[size_t(i)])
            kept << m_arrSuperimpose[i];
    m_arrSuperimpose = kept;
}

// Turns each item's minutes into points relative to the price frame, using the item's own range
// but the chart's shared frame heights, top gap and bar width.
void QVTimeChart::mapSuperimposePoints()
{
    for (const auto& item : std::as_const(m_arrSuperimpose)) {
        if (!item)
            continue;
        qv::TimeChartMapping mapping;
        mapping.maxValue = item->maxValue;
        mapping.minValue = item->minValue;
        mapping.maxVolume = item->maxVolume;
        mapping.minVolume = item->minVolume;
        mapping.priceTopGap = priceTopGap();
        mapping.volBarWidth = m_volBarWidth;
        mapping.priceHeight = m_frames.priceFrame.height();
        mapping.volumeHeight = m_frames.volumeFrame.height();
        const qv::TimeChartPoints points = qv::mapTimeChartPoints(item->visibleDatas, mapping);
        item->pointArray.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            // A minute without data becomes a NaN point instead of being left out, so that a
            // point's index remains its minute's index; drawSuperimposeTimeChart relies on this to
            // recognise the last minute.
            const bool hole = points[i].empty || (item->visibleDatas[qsizetype(i)] && item->visibleDatas[qsizetype(i)]->emptyRecord);
            item->pointArray << (hole ? QPointF(qQNaN(), qQNaN()) : points[i].price);
        }
    }
}

void QVTimeChart::drawSuperimposeTimeChart(QPainter& p) const
{
    const double h = height();
    const QRectF& pf = m_frames.priceFrame;
    // The upside-down view applies to superimposed lines only when exactly one item is present and
    // both flags are set.
    const bool reversed = m_timeReverse && m_drawSuperimposeTags && m_arrSuperimpose.size() == 1;
    for (qsizetype i = 0; i < m_arrSuperimpose.size(); ++i) {
        const auto& item = m_arrSuperimpose[i];
        if (!item)
            continue;
        QPainterPath path;
        bool started = false;
        for (qsizetype j = 0; j < item->pointArray.size(); ++j) {
            QPointF pt = item->pointArray[j];
            // Skipping a hole does not end the path, so the line runs straight from the minute
            // before it to the minute after.
            if (std::isnan(pt.x()))
                continue;
            // The day's final minute is moved right by one bar width.
            if (j == m_maxCount - 1)
                pt.rx() += m_volBarWidth;
            double y = pt.y();
            if (reversed)
                y = pf.height() - y;
            // Frames and points measure y upwards from the widget's bottom, while the painter
            // measures downwards. With h 300, pf.y() 100 and y 50 the point lands at 150; reversed
            // in a frame 180 high, y becomes 130 and it lands at 70.
            const QPointF at(pf.x() + pt.x(), h - (pf.y() + y));
            if (!started) {
                path.moveTo(at);
                started = true;
            } else {
                path.lineTo(at);
            }
        }
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(priceLineColorForIndex(i + 1), 1.0));
        p.drawPath(path);
    }
}

// ---------------------------------------------------------------- order and fill tags

QList<KTimeTradeInfoView*> QVTimeChart::entrustTagViews() const
{
    // Null entries are passed on in place, so callers must test each pointer.
    QList<KTimeTradeInfoView*> out;
    for (const auto& v : m_tagViews)
        out << v.data();
    return out;
}

void QVTimeChart::buildTagEntries()
{
    // Clearing comes first so that a chart without an entity ends up with no tags rather than
    // those of the previous one. The entries depend on m_points, m_range and the price frame,
    // which must be current by now.
    m_tagEntries.clear();
    if (!m_entity)
        return;
    qv::TagBuildInput in;
    in.priceFrame = m_frames.priceFrame;
    in.priceTopGap = priceTopGap();
    in.minValue = m_range.minValue;
    in.maxValue = m_range.maxValue;
    in.supportTradeTag = m_supportTradeTag;
    in.supportEntrustTag = m_supportEntrustTag;
    m_tagEntries = qv::buildTimeChartTags(*m_entity, m_points, in);
}

void QVTimeChart::layoutTagViews()
{
    const qsizetype n = qsizetype(m_tagEntries.size());
    // Views left over from a longer list are hidden, not deleted, and can serve again when the
    // list grows.
    for (qsizetype i = n; i < m_tagViews.size(); ++i)
        if (m_tagViews[i])
            m_tagViews[i]->hide();
    if (!m_supportTradeTag && !m_supportEntrustTag) {
        for (const auto& v : std::as_const(m_tagViews))
            if (v)
                v->hide();
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const qv::TimeChartTagEntry& e = m_tagEntries[size_t(i)];
        if (!e.order)
            continue;
        if (!qv::tagShownInSession(m_marketType, m_timeTradeType, *e.order)) {
            if (i < m_tagViews.size() && m_tagViews[i])
                m_tagViews[i]->hide();
            continue;
        }
        if (i >= m_tagViews.size() || !m_tagViews[i]) {
            auto* v = new KTimeTradeInfoView(this);
            // The callbacks hold a guarded pointer, so a hover event arriving after the chart is
            // gone does nothing. The false passed on entry marks a hover over the tag itself;
            // mouseMoveWithEntrust passes true for a hover found from the mouse position.
            QPointer<QVTimeChart> self(this);
            v->hoverEnter = [self](KTimeTradeInfoView* view) {
                if (self)
                    if (auto* d = self->m_delegate.get())
                        d->timeCharHoverInEntrustTag(self, view, false);
            };
            v->hoverExit = [self](KTimeTradeInfoView* view) {
                if (self)
                    if (auto* d = self->m_delegate.get())
                        d->timeCharHoverOutEntrustTag(self, view->obj());
            };
            if (i < m_tagViews.size())
                m_tagViews[i] = v;
            else
                m_tagViews << v;
        }
        KTimeTradeInfoView* view = m_tagViews[i];
        const bool working = qv::isEntrustTagType(e.kind);
        // Working orders and fills have separate switches, and a tag is hidden when the switch for
        // its own kind is off, even if the other is on.
        if ((working && !m_supportEntrustTag) || (!working && !m_supportTradeTag)) {
            view->hide();
            continue;
        }
        view->setTradeType(e.kind);
        // Matches by pointer identity. e.order is known to be non-null here, so an entity lacking
        // either order never matches. In market 2 these tags are hidden, though
        // drawEntrustTradeInfo does not make this test for the price line.
        const bool beforeFirst = e.order == m_entity->preBuyEntrustObj || e.order == m_entity->preSellEntrustObj;
        if (m_marketType == 2 && beforeFirst) {
            view->hide();
            continue;
        }
        view->setGeometry(toView(qv::tagViewFrame(e)));
        view->setObj(e.order);
        view->setRecordIdx(e.recordIndex);
        view->show();
        view->raise();
        view->update();
    }
}

void QVTimeChart::drawEntrustTradeInfo(QPainter& p) const
{
    if (!m_supportEntrustTag)
        return;
    const double h = height();
    const QRectF& pf = m_frames.priceFrame;
    for (const qv::TimeChartTagEntry& e : m_tagEntries) {
        // Lines belong to working orders only; fills have a tag but no line. The session test is
        // the same one layoutTagViews uses, so a session that hides the tag hides its line too.
        if (!e.order || !qv::isEntrustTagType(e.kind) || !qv::tagShownInSession(m_marketType, m_timeTradeType, *e.order))
            continue;
        const char* name = qv::isBuyTagKind(e.kind) ? "kTheme_Deal_buyBg" : "kTheme_Deal_sellBg";
        QPen pen(overlayColor(name).color(), 1.0);
        pen.setDashPattern({3, 3});
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pen);
        // Rounding down and adding a half centres the one-pixel line on a pixel row: with h 300
        // and a point at 120.3, 179.7 becomes 179.5. The point's y is already measured from the
        // widget's bottom, so pf.y() is not added.
        const double y = std::floor(h - e.point.y()) + 0.5;
        p.drawLine(QPointF(pf.x(), y), QPointF(pf.x() + pf.width(), y));
    }
}

// Reports hovering by position, working from m_pressPoint, which must be set beforehand. The
// delegate hears only of a change between inside and outside, not of every mouse move.
void QVTimeChart::mouseMoveWithEntrust()
{
    qsizetype hovered = -1;
    if (m_supportTradeTag || m_supportEntrustTag)
        hovered = qv::entrustLineAt(m_tagEntries, m_pressPoint, m_frames.priceFrame, m_supportTradeTag,
                                    m_supportEntrustTag);
    const bool in = hovered >= 0;
    if (in == m_isInEntrustTagArea)
        return;
    // Stored before the delegate is looked up, so the state follows the mouse even while no
    // delegate is set.
    m_isInEntrustTagArea = in;
    auto* d = m_delegate.get();
    if (!d)
        return;
    if (in)
        d->timeCharHoverInEntrustTag(this, hovered < m_tagViews.size() ? m_tagViews[hovered].data() : nullptr, true);
    else
        d->timeCharHoverOutEntrustTag(this, nullptr);
}

// ---------------------------------------------------------------- depth map

qv::DepthSpan QVTimeChart::depthSpan() const
{
    const QRectF& pf = m_frames.priceFrame;
    const double middle = m_coordMidDateX;
    double lastX = 0;
    // A last point without data counts as no last point, and depthSpan then receives null instead
    // of a misleading x of 0.
    const bool hasLast = !m_points.empty() && !m_points.back().empty;
    if (hasLast)
        lastX = pf.x() + m_points.back().price.x();
    return qv::depthSpan(pf.x(), pf.x() + pf.width(), middle, hasLast ? &lastX : nullptr, m_isPreIpo);
}

double QVTimeChart::depthDistance() const { return depthSpan().distance(); }

// Recomputes both sides' bars for the given price range. The bars are stored, so drawLvlDeptMap
// only paints them; a change in levels, frame or span shows up after another call.
void QVTimeChart::_changedLevDataFroMaxPrice(double maxPrice, double minPrice)
{
    const qv::DepthSpan span = depthSpan();
    qv::DepthInput in;
    in.maxPrice = maxPrice;
    in.minPrice = minPrice;
    // The frame's y is its lower edge, because y counts upwards here.
    in.priceBottom = m_frames.priceFrame.y();
    in.priceHeight = m_frames.priceFrame.height();
    in.priceTopGap = priceTopGap();
    qv::depthBars(m_buyLvl, m_sellLvl, span, in, &m_buyBars, &m_sellBars);
    // The width these bars were laid out for; depthDistance() gives the present one.
    m_lastDepthDis = span.distance();
}

void QVTimeChart::drawLvlDeptMap(QPainter& p) const
{
    const double h = height();
    const auto side = [&](const std::vector<qv::DepthBar>& bars, const QColor& color) {
        if (bars.empty())
            return;
        QPainterPath path;
        for (const qv::DepthBar& b : bars) {
            const double x = std::min(b.start.x(), b.end.x());
            // Bars may run either way from their start, so the left edge is the smaller x and the
            // width an absolute difference. Each is two pixels high and centred on its level: with
            // h 300 and y 120 it covers 179 to 181.
            path.addRect(QRectF(x, h - b.start.y() - 1.0, std::abs(b.start.x() - b.end.x()), 2.0));
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(path);
    };
    side(m_buyBars, overlayColor("kTheme_Depth_map_buybg").color());
    side(m_sellBars, overlayColor("kTheme_Depth_map_sellbg").color());
}

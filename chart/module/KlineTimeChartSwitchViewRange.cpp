// The chart module's range tools: range zoom, range statistics and pattern picking over a span
// of bars picked by a drag on the K-line chart.

#include "chart/module/KlineTimeChartSwitchView.h"

#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/KLineChartEntity.h"
#include "chart/model/KLineStatisticsItem.h"
#include "models/chart/QVChartRecord.h"
#include "chart/overlays/KLineStatisticsVC.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockModel.h"
#include "ui/common/CommonToolsUI.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Upper bound for a pattern pick. A longer selection is not refused: klineChartDidChooseExtent
// warns and keeps its first 120 bars.
constexpr qsizetype kPatternMaxBars = 120;

// Removes every dash, so "2024-03-15" becomes "20240315". A key without dashes comes back
// unchanged, and an empty one stays empty.
QString rangeDateKey(const QString& date)
{
    QString d = date;
    return d.remove(QLatin1Char('-'));
}

// Fallback for rangeAlert, installed by _setUpRangeTools when no handler is set. It blocks in
// exec() until the user closes the box, so code after a rangeAlert call runs only then.
void rangeDefaultAlert(const QString& text)
{
    std::unique_ptr<QMessageBox> box = CommonToolsUI::alertWithMessage(QVLocalizedString("提示"), text);
    if (!box)
        return;
    box->addButton(QVLocalizedString("确定"), QMessageBox::AcceptRole);
    box->exec();
}

} // namespace

// Arms one range tool and shows the mask that takes the drag. Nothing is measured here: the work
// starts in dragMaskViewDidDraggedFinish once the drag ends. Without a K-line chart, or with a
// tool outside the known span, the call changes nothing.
void KlineTimeChartSwitchView::beginRangeTool(qint64 tool)
{
    QVKlineChart* k = currentKlineView();
    if (!k || tool < kRangeZoom || tool > kRangePattern)
        return;
    // Pattern picking works on the day chart only.
    if (tool == kRangePattern && m_chartViewType != 2)
        return;
    // Stored one above the tool's own number, which leaves 0 free to mean that no tool is armed.
    m_klineState = tool + 1;
    QVDragMaskView* mask = dragMaskView();
    mask->clearn();
    mask->show();
    mask->raise();
}

// Creates the mask hidden on first use and then hands out the same one. Each call also refits it
// to the current chart, so callers use it both to get the mask and to realign it. Without a chart
// the frame is an empty rectangle.
QVDragMaskView* KlineTimeChartSwitchView::dragMaskView()
{
    QVKlineChart* k = currentKlineView();
    const QRect frame = k ? k->geometry() : QRect();
    if (!m_dragMaskView) {
        m_dragMaskView = new QVDragMaskView(frame, this);
        m_dragMaskView->setDelegate(this);
        m_dragMaskView->hide();
    }
    m_dragMaskView->setGeometry(frame);
    return m_dragMaskView;
}

QVDragMaskView* KlineTimeChartSwitchView::shownDragMask() const
{
    // isHidden() is true only for a widget that was itself hidden, so a mask inside a window that
    // is not on screen still counts as shown.
    return m_dragMaskView && !m_dragMaskView->isHidden() ? m_dragMaskView.data() : nullptr;
}

void KlineTimeChartSwitchView::_updateDragMaskView()
{
    const bool armed = m_klineState >= 1 && m_klineState <= 3 && m_chartViewType >= 2 && currentKlineView();
    if (armed && m_dragMaskView && !m_dragMaskView->isHidden()) {
        // Called for its side effect as well: dragMaskView() moves the mask to the chart's present
        // geometry before it is raised.
        dragMaskView()->raise();
        return;
    }
    if (m_dragMaskView && (!armed || m_chartViewType < 2)) {
        m_dragMaskView->clearn();
        m_dragMaskView->hide();
    }
}

// Ends the drag: turns the rectangle into chart coordinates, runs the armed tool on it, then
// clears the mask and disarms. The last steps run even when there is no chart, so the mask never
// stays up after a drag.
void KlineTimeChartSwitchView::dragMaskViewDidDraggedFinish(QVDragMaskView* mask, const QRect& rect)
{
    QVKlineChart* k = currentKlineView();
    const qint64 state = m_klineState;
    if (k) {
        // From the mask to the chart's viewport.
        const QPoint topLeft = k->viewport()->mapFromGlobal(mask->mapToGlobal(rect.topLeft()));
        const QRectF r(topLeft, QSizeF(rect.size()));
        if (state == 1) {
            k->extentZoomWithRect(r);
        } else if (state == 2 || state == 3) {
            // The state goes onto the chart before the statistics call, because
            // klineChartDidChooseExtent reads it back from the chart to tell statistics (2) from
            // pattern picking (3).
            k->setKlineExtentState(state);
            k->extentStatWithRect(r);
        }
    }
    mask->clearn();
    mask->hide();
    m_klineState = 0;
}

// Remembers the selection length for the day chart only. On another view type, or with a negative
// count, the earlier value stays.
void KlineTimeChartSwitchView::setExtentKCount(qint64 count)
{
    if (count >= 0 && m_chartViewType == 2)
        m_extentKCount = count;
}

// Receives the picked span as a range of bar indexes, stores what is needed to repeat it, and
// branches on the chart's extent state: 3 hands the bars to the pattern service, 2 opens the
// statistics panel, and other states only store the selection.
void KlineTimeChartSwitchView::klineChartDidChooseExtent(QVKlineChart* chart, const qv::Range& range)
{
    const std::shared_ptr<KLineChartEntity> entity = currentChartEntity();
    if (!chart || !entity || !range.found())
        return;
    const auto& all = entity->records;
    // A range past the last bar is dropped whole, not clipped. With 200 bars, location 190 and
    // length 10 passes, while length 11 gives 201 and is refused.
    if (range.location + range.length > quint64(all.size()))
        return;
    QList<std::shared_ptr<QVChartRecord>> records = all.mid(qsizetype(range.location), qsizetype(range.length));
    // An empty selection or a null first record gives an empty key instead of a null dereference.
    QString begin = records.isEmpty() || !records.front() ? QString() : rangeDateKey(records.front()->date);
    QString end = records.isEmpty() || !records.back() ? QString() : rangeDateKey(records.back()->date);
    const qint64 state = chart->klineExtentState();
    setExtentKCount(records.size());
    m_orgBeginMatchingDate = begin;
    m_preSelTime = QStringLiteral("0");

    if (state == 3) {
        // One bar cannot form a pattern, so the selection is removed from the chart and the extent
        // state goes back to 0.
        if (records.size() <= 1) {
            if (rangeAlert)
                rangeAlert(QVLocalizedString("最少需要选择2根以上k线"));
            chart->cleanExtentMaskState(false);
            chart->setKlineExtentState(0);
            return;
        }
        if (records.size() > kPatternMaxBars) {
            if (rangeAlert)
                rangeAlert(QVLocalizedString("最多只能选择120根K线"));
            chart->setOrgBeginMatchingDate(begin);
            chart->setPreSelTime(m_preSelTime);
            // The chart's own selection has to shrink together with the records, otherwise the
            // marked span and the bars handed on would differ.
            chart->extentStatWithKCount(kPatternMaxBars);
            records = records.mid(0, kPatternMaxBars);
            // The cut keeps the front bars, so begin still holds and only end is taken again: of
            // 150 bars, it moves from the 150th to the 120th.
            end = rangeDateKey(records.back()->date);
        }
        const auto& hand = qv::ChartModuleServices::current().beginSimilarFormatK;
        if (!hand)
            return;
        // The callback may run after this widget is gone, so it holds a guarded pointer and not a
        // plain this.
        QPointer<KlineTimeChartSwitchView> self(this);
        hand(m_stockItem, begin, end, records, [self] {
            if (!self)
                return;
            QVKlineChart* k = self->currentKlineView();
            // By the time the callback runs, the chart may have left pattern picking; the
            // selection then there is left alone.
            if (!k || k->klineExtentState() != 3)
                return;
            k->cleanExtentMaskState(false);
            self->m_extentKCount = 0;
            self->m_orgBeginMatchingDate.clear();
            self->m_preSelTime = QStringLiteral("0");
        });
        return;
    }
    if (state == 2)
        openKlineStatistics(records);
}

// Sums up the bars in the shared statistics panel. The data type of the loaded chart entity wins
// over that of m_stockItem, which serves when the entity has none.
void KlineTimeChartSwitchView::openKlineStatistics(std::span<const std::shared_ptr<QVChartRecord>> records)
{
    const std::shared_ptr<KLineChartEntity> entity = currentChartEntity();
    QString dataType = m_stockItem.dataType();
    if (entity && entity->stockModel && !entity->stockModel->dataType().isEmpty())
        dataType = entity->stockModel->dataType();
    const KLineStatisticsItem item = KLineStatisticsItem::fromRecords(records, m_stockItem.securityCode(), dataType);
    KLineStatisticsVC* panel = statisticsView();
    panel->refreshData(item);
    panel->showStatisticsView();
}

// Creates the panel on first use and reuses it. Its close callback takes the selection off the
// chart and forgets the stored length and dates, so closing the panel also ends the selection.
KLineStatisticsVC* KlineTimeChartSwitchView::statisticsView()
{
    if (!m_statisticsView) {
        m_statisticsView = std::make_unique<KLineStatisticsVC>(window());
        QPointer<KlineTimeChartSwitchView> self(this);
        m_statisticsView->closeActionCallback = [self] {
            if (!self)
                return;
            if (QVKlineChart* k = self->currentKlineView())
                k->cleanExtentMaskState(false);
            self->m_extentKCount = 0;
            self->m_orgBeginMatchingDate.clear();
            self->m_preSelTime = QStringLiteral("0");
        };
    }
    return m_statisticsView.get();
}

void KlineTimeChartSwitchView::klineChartDidCloseExctent(QVKlineChart* chart, bool handClose)
{
    if (!chart)
        return;
    // Read before the reset below, since both branches depend on the state the chart was in.
    const qint64 state = chart->klineExtentState();
    // Back to 0 first: closing the panel runs its callback, which finds no mask left.
    chart->setKlineExtentState(0);
    if (state == 2 && m_statisticsView)
        m_statisticsView->closeStatisticsView();
    else if (state == 3 && handClose)
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVSimilarKlineWinCloseNotify"));
}

// Tries all three steps without stopping at the first hit, and returns true if at least one of
// them had something to close.
bool KlineTimeChartSwitchView::cancelRangeTools()
{
    bool done = false;
    if (QVDragMaskView* mask = shownDragMask()) {
        mask->clearn();
        mask->hide();
        m_klineState = 0;
        done = true;
    }
    if (m_statisticsView && m_statisticsView->isShown()) {
        m_statisticsView->closeStatisticsView();
        done = true;
    }
    if (QVKlineChart* k = currentKlineView()) {
        // Checked after the panel is closed, because the panel's callback may already have removed
        // this mask.
        if (k->shownExtentMask()) {
            k->cleanExtentMaskState(true);
            done = true;
        }
    }
    return done;
}

void KlineTimeChartSwitchView::_setUpRangeTools()
{
    // A handler set before this call is kept.
    if (!rangeAlert)
        rangeAlert = rangeDefaultAlert;
    // A pattern result opened again: fresh day bars take the same selection.
    m_driver->hooks.reapplyRangeStatistic = [this] {
        QVKlineChart* k = m_chartViewType == 2 ? currentKlineView() : nullptr;
        if (!k || m_klineState != 3 || m_extentKCount <= 0)
            return;
        // State, begin date and time are set first, because extentStatWithKCount starts the
        // selection that relies on them.
        k->setKlineExtentState(3);
        k->setOrgBeginMatchingDate(m_orgBeginMatchingDate);
        k->setPreSelTime(m_preSelTime);
        k->extentStatWithKCount(m_extentKCount);
    };
}

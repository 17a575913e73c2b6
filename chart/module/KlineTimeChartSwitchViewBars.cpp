// The chart module as the host of the parts around its chart: the indicator selector bar and the
// overlay bar (their selections reach the charts at once), the indicator panes, the chip panel,
// the event-icon switches, the long press and the past-day minute window.

#include "chart/module/KlineTimeChartSwitchView.h"

#include "chart/QVHistoryMinutesWC.h"
#include "chart/QVTimeChart.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/kline/QVKLineTipsView.h"
#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "chart/overlays/QVStockChipChart.h"
#include "chart/overlays/QVStockChipVC.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "indicator/settings/QVTechConfigView.h"

namespace {

// A preference that was never stored comes back as an invalid QVariant, and then the caller's
// default decides. A stored false is valid, so it wins over a default of true.
bool barsPrefOn(const char* key, bool absent)
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key));
    return v.isValid() ? v.toBool() : absent;
}

// Name of the dynamic property on the tips box that holds the frame kLineChartLongPressedChanged
// gave it last, in the module's coordinates. Comparing it with the current geometry tells whether
// the chart has placed the box again since.
const char* const kLiftedTipsFrame = "qvLiftedFrame";

} // namespace

QVTechIdxMenuView* KlineTimeChartSwitchView::techMenu() const
{
    // The cast gives null when there is no selector bar or the widget is of another class, so
    // callers test the result before use.
    return qobject_cast<QVTechIdxMenuView*>(m_selectorBar);
}

QVTechIdxOverlayBar* KlineTimeChartSwitchView::techIdxOverBar() const
{
    return qobject_cast<QVTechIdxOverlayBar*>(m_overlayBar);
}

const QList<qint64>& KlineTimeChartSwitchView::mainCharts() const
{
    // This is a reference to the driver's own list, not a snapshot: it changes with the next
    // selection, so copy it to keep the old state.
    return m_driver->mainCharts;
}

const QList<qint64>& KlineTimeChartSwitchView::volCharts() const
{
    return m_driver->volCharts;
}

// ---------------------------------------------------------------- set-up

void KlineTimeChartSwitchView::_setUpBars()
{
    // Set-up may run again; the flag keeps the observers and the range tools from being added a
    // second time.
    if (!m_barsObserved) {
        m_barsObserved = true;
        _setUpRangeTools();
        QVNotificationCenter& center = QVNotificationCenter::defaultCenter();
        center.addObserver(this, QStringLiteral("KQVNotificationChangeTechPerfer"), [this](const QVNotification& n) {
            const qint64 type = QVTechConfigView::changedTechType(n);
            // A negative type names no indicator to recompute, so such a notification is dropped.
            if (type >= 0)
                techIdxPreferencesChange(type);
        });
        center.addObserver(this, QStringLiteral("QVKineInfominesSwitchNoty"),
                           [this](const QVNotification&) { _klineInfoMinesSwitchStateUpdate(true); });
    }
    const qint64 type = m_chartViewType;
    // The selector bar of this chart type (none on the five-day chart).
    if (QVTechIdxMenuView* menu = techMenu()) {
        if (menu->delegate() != this)
            menu->setDelegate(this);
        menu->setVisible(type != 1);
        // On the five-day chart the driver's lists are not read from the bar and stay as they
        // were.
        if (type != 1) {
            m_driver->mainCharts = menu->mainCharts();
            m_driver->volCharts = menu->volCharts();
        }
    }
    if (QVTechIdxOverlayBar* bar = techIdxOverBar()) {
        if (bar->delegate() != this)
            bar->setDelegate(this);
        // Its menus offer the main indicators the selector bar offers, in the fixed order, then
        // "关闭全部".
        QPointer<KlineTimeChartSwitchView> self(this);
        // The bar keeps this function and may call it later, hence the guarded pointer instead of
        // a bare this. The list is built anew on each call, so it follows the selector bar's valid
        // types at that moment.
        bar->setGetAllTechTypes([self] {
            QList<qint64> types = KLineCommon::allMainIndexTypes();
            if (QVTechIdxMenuView* menu = self ? self->techMenu() : nullptr) {
                const QList<qint64>& valid = menu->validMainTechIdxTypes();
                // The -1 entry stands for closing all and is no indicator, so it survives the
                // filter: types 1, 2, -1 with only 2 valid leave 2, -1. Without a selector bar the
                // full list is offered.
                types.removeIf([&valid](qint64 t) { return t != -1 && !valid.contains(t); });
            }
            return types;
        });
        bar->setChartViewType(type);
        bar->selectTechTypes(m_driver->mainCharts, false);
    }
    // The entity holds its own copies of the lists, so the driver's lists must be written into it
    // as well.
    if (type >= 2) {
        if (const auto entity = currentChartEntity()) {
            entity->mainCharts = m_driver->mainCharts;
            entity->volCharts = m_driver->volCharts;
        }
    }
    // The panes report to the module.
    if (QVKlineChart* k = currentKlineView())
        k->setTechIdxDelegate(this);
    if (m_timeChartView && type == 0)
        m_timeChartView->setTechIdxDelegate(this);
    // The five-day chart's panes too: a pane switched from its name menu is kept in the lists.
    if (auto* five = type == 1 ? qobject_cast<QVFiveDayTimeChart*>(m_fiveDayView) : nullptr)
        five->setTechIdxDelegate(this);
    // Set-up passes the switch states without asking for a redraw; the notification observer
    // passes true instead.
    _klineInfoMinesSwitchStateUpdate(false);
    // The chip panel goes with the K-line types.
    if (type < 2) {
        // deleteLater keeps the panel alive until control is back in the event loop, so both
        // pointers are cleared now. From here hasStockChipShowed is false, and kStockChipVc makes
        // a new panel when a K-line type needs one.
        if (m_stockChipVc) {
            if (m_chipView == m_stockChipVc)
                m_chipView = nullptr;
            m_stockChipVc->hide();
            m_stockChipVc->deleteLater();
            m_stockChipVc = nullptr;
        }
    } else if (showStockChip()) {
        _showStockChipChart();
    }
    _updateDragMaskView();
}

// ---------------------------------------------------------------- selector bar

void KlineTimeChartSwitchView::techIdxMenuDidSelType(QVTechIdxMenuView* menu, qint64 type, bool isMainTech)
{
    // The driver's list must be updated before _recalculateMainTechIdxType runs, because that
    // method copies it into the entity and the overlay bar.
    if (isMainTech) {
        m_driver->mainCharts = menu->mainCharts();
        _recalculateMainTechIdxType(type);
        return;
    }
    m_driver->volCharts = menu->volCharts();
    if (const auto entity = currentChartEntity()) {
        entity->volCharts = m_driver->volCharts;
        // A negative type has nothing to calculate; the changed list alone is then shown.
        if (type >= 0) {
            QPointer<KlineTimeChartSwitchView> self(this);
            m_driver->calculateTechIdx(type, entity.get(), false, [self] {
                if (self)
                    self->_updateChartViews();
            });
        }
    }
    // This redraw does not wait for the calculation: it shows the new set of panes, and the
    // callback above draws once more when the values are there.
    _updateChartViews();
}

// Taking an indicator away needs no calculation. The shorter list goes to the driver, the entity
// and, for main indicators, the overlay bar, and one redraw follows.
void KlineTimeChartSwitchView::techIdxMenuDidDeSelType(QVTechIdxMenuView* menu, qint64, bool isMainTech)
{
    const auto entity = currentChartEntity();
    if (isMainTech) {
        m_driver->mainCharts = menu->mainCharts();
        if (entity)
            entity->mainCharts = m_driver->mainCharts;
        if (QVTechIdxOverlayBar* bar = techIdxOverBar(); bar && bar->isVisibleTo(this))
            bar->selectTechTypes(m_driver->mainCharts, false);
    } else {
        m_driver->volCharts = menu->volCharts();
        if (entity)
            entity->volCharts = m_driver->volCharts;
    }
    _updateChartViews();
}

void KlineTimeChartSwitchView::techIdxMenuDidReloadMainTypes(QVTechIdxMenuView*, const QList<qint64>& mainTypes,
                                                             const QList<qint64>& volTypes)
{
    // The driver takes both lists before the entity is looked up, so the selection is kept even
    // when no chart data is there yet.
    m_driver->mainCharts = mainTypes;
    m_driver->volCharts = volTypes;
    const auto entity = currentChartEntity();
    if (!entity)
        return;
    entity->volCharts = volTypes;
    QPointer<KlineTimeChartSwitchView> self(this);
    const auto redraw = [self] {
        if (self)
            self->_updateChartViews();
    };
    for (qint64 t : volTypes)
        m_driver->calculateTechIdx(t, entity.get(), false, redraw);
    // The call copies the whole main list into the entity each time, so after the first round the
    // entity already has the complete list and later rounds add the values of the other types.
    for (qint64 t : mainTypes)
        _recalculateMainTechIdxType(t);
    // With an empty list the loop above does nothing, so the entity and the overlay bar would go
    // on holding the old main indicators if they were not emptied here.
    if (mainTypes.isEmpty()) {
        entity->mainCharts = mainTypes;
        if (QVTechIdxOverlayBar* bar = techIdxOverBar(); bar && bar->isVisibleTo(this))
            bar->selectTechTypes(mainTypes, false);
    }
    _updateChartViews();
}

void KlineTimeChartSwitchView::techIdxMenuDidSelChip(QVTechIdxMenuView*, bool selected)
{
    if (selected)
        _showStockChipChart();
    else
        _closeStockChipChart();
}

// Expects m_driver->mainCharts to hold the new selection already. It brings the entity and the
// overlay bar in line with it, then asks for the values of the one given type; a negative type
// brings the lists in line and redraws, nothing more.
void KlineTimeChartSwitchView::_recalculateMainTechIdxType(qint64 type)
{
    const auto entity = currentChartEntity();
    if (!entity)
        return;
    entity->mainCharts = m_driver->mainCharts;
    // isVisibleTo(this) asks whether the bar would show if the module did, so a bar in a module
    // that is itself hidden for the moment is still kept up to date.
    if (QVTechIdxOverlayBar* bar = techIdxOverBar(); bar && bar->isVisibleTo(this))
        bar->selectTechTypes(m_driver->mainCharts, false);
    if (type >= 0) {
        QPointer<KlineTimeChartSwitchView> self(this);
        m_driver->calculateTechIdx(type, entity.get(), false, [self] {
            if (self)
                self->_updateChartViews();
        });
    }
    _updateChartViews();
}

// The lists stay as they are; the changed settings affect only the values. The calculation is
// called with true where the selection paths pass false, as it is in
// fsKChartSelectPreVolTypeToNewType, whose older values do not serve either.
void KlineTimeChartSwitchView::techIdxPreferencesChange(qint64 type)
{
    const auto entity = currentChartEntity();
    if (!entity)
        return;
    QPointer<KlineTimeChartSwitchView> self(this);
    m_driver->calculateTechIdx(type, entity.get(), true, [self] {
        if (self)
            self->_updateChartViews();
    });
    _updateChartViews();
}

// ---------------------------------------------------------------- overlay bar

void KlineTimeChartSwitchView::techIdxBarSelMainTypes(QVTechIdxOverlayBar*, const QList<qint64>& types)
{
    // The module's lists are not written here. The selection goes to the selector bar, and the
    // techIdxMenu callbacks read the lists from that bar, which keeps a single source for both
    // bars.
    if (QVTechIdxMenuView* menu = techMenu())
        menu->selectMainTechIdxTypes(types);
}

void KlineTimeChartSwitchView::techIdxBarForTypeIsReveal(QVTechIdxOverlayBar*, qint64, bool)
{
    _updateChartViews();
}

void KlineTimeChartSwitchView::techIdxBarDidClickConfig(QVTechIdxOverlayBar*, qint64 type)
{
    // Takes the same route as the settings button of a pane, so the service is tried first and the
    // selector bar second.
    fsKChartDidClickConfigVol(currentChartView(), type);
}

// ---------------------------------------------------------------- panes

void KlineTimeChartSwitchView::fsKChartSelectPreVolTypeToNewType(QWidget*, qint64 oldType, qint64 newType)
{
    const auto entity = currentChartEntity();
    if (!entity)
        return;
    // The pane changed the list of the entity its chart draws, which may be a copy of the
    // module's: the module's list takes the same change (once: a list that has it already stays).
    QList<qint64> list = entity->volCharts;
    // With the list 5, 7, switching 5 to 9 gives 9, 7 and keeps the pane's place; a new type of -1
    // gives 7. If the old type is missing or the new one is already listed, the list stays, so no
    // indicator appears twice.
    if (const qsizetype at = list.indexOf(oldType); at >= 0 && !list.contains(newType)) {
        if (newType >= 0)
            list[at] = newType;
        else
            list.removeAt(at);
        entity->volCharts = list;
    }
    // Outside the branch on purpose of order: whether the list changed just now or the pane had
    // changed it before, the driver ends up with the entity's list.
    m_driver->volCharts = entity->volCharts;
    // The new indicator's values come now, before the pane shows it: the selector bar computes
    // only the last of its types, which the switched pane need not be, and values made while the
    // type was shown before lack the bars that came since.
    if (newType >= 0 && !entity->fiveDayRecords.isEmpty()) {
        // Five-day data has a calculation of its own that takes no callback, so the redraw follows
        // directly.
        m_driver->calculateFiveDayTechIndex(entity.get());
        _updateChartViews();
    } else if (newType >= 0) {
        QPointer<KlineTimeChartSwitchView> self(this);
        m_driver->calculateTechIdx(newType, entity.get(), true, [self] {
            if (self)
                self->_updateChartViews();
        });
    }
    // The selector bar is told last, when the driver and the entity already agree on the list.
    // Without a bar the redraw has to be asked for here, which also covers a closed pane, for
    // which nothing was calculated.
    if (QVTechIdxMenuView* menu = techMenu())
        menu->selectVolTechIdxType(entity->volCharts);
    else
        _updateChartViews();
}

void KlineTimeChartSwitchView::fsKChartWillCloseVol(QWidget* chart, qint64 type)
{
    // Closing is a switch to the type -1, which takes the entry out of the lists.
    fsKChartSelectPreVolTypeToNewType(chart, type, -1);
}

void KlineTimeChartSwitchView::fsKChartDidClickConfigVol(QWidget*, qint64 type)
{
    // A settings function supplied by the services takes precedence; the selector bar's own
    // settings are the fallback. The chart argument plays no part in either.
    if (const auto& open = qv::ChartModuleServices::current().showTechIdxSettings)
        open(type);
    else if (QVTechIdxMenuView* menu = techMenu())
        menu->showConfigWithType(type);
}

void KlineTimeChartSwitchView::fsKChartUpdateMaValue(QVKlineChart*, const std::shared_ptr<QVChartRecord>& record)
{
    // The cast gives null for a null record or one of another class, and that null is passed on to
    // the bar. The host below gets the record as it came, whether or not the overlay bar is
    // showing.
    if (QVTechIdxOverlayBar* bar = techIdxOverBar(); bar && bar->isVisibleTo(this))
        bar->updateValue(std::dynamic_pointer_cast<KLineChartRecordEntity>(record));
    if (auto* host = m_delegate.get())
        host->klineTimeChartSwitchViewUpdateMaValue(this, record);
}

// ---------------------------------------------------------------- K-line chart calls

void KlineTimeChartSwitchView::kLineChartKlineLvlDidChanged(QVKlineChart*, double level)
{
    m_klineLvl = level;
}

void KlineTimeChartSwitchView::klineChartPriceFrameDidChanged(QVKlineChart* chart, const QRectF& frame)
{
    if (!chart || !showStockChip() || !hasStockChipShowed())
        return;
    // The histogram stands on the K-line's price area: same top, same height.
    const QPointF topLeft = chart->viewportPointOfPriceArea(QPointF(0, frame.height()));
    // The point at the frame's full height is taken as the top edge of the price area. It is
    // mapped into the module, and the panel's own y is subtracted to get an offset inside the
    // panel: 120 in the module with the panel at 40 gives 80.
    const QPoint inModule = chart->viewport()->mapTo(this, topLeft.toPoint());
    m_stockChipVc->setChartAreaTop(inModule.y() - m_stockChipVc->y());
    m_stockChipVc->setMainChipChartHeight(frame.height());
    _updateStockChipChartData();
}

void KlineTimeChartSwitchView::kLineChartLongPressedChanged(QVKlineChart* chart, const std::shared_ptr<QVChartRecord>&)
{
    // The chip data is refreshed before the tips box is looked at, so it follows the crosshair
    // even when there is no box to lift. The refresh asks the chart for the record itself.
    _updateStockChipChartData();
    QWidget* tips = chart ? chart->tipsView() : nullptr;
    if (!tips || !tips->parentWidget())
        return;
    // The tips box rises above the overlay bar: into the module's view, in its coordinates. The
    // chart keeps placing it in its viewport's coordinates; a frame that is not the one lifted
    // last time is such a placement.
    QRect frame;
    // The frame must be worked out before setParent, while the geometry still refers to the old
    // parent. setParent also hides a widget, which is why show is called at the end.
    if (tips->parentWidget() != this) {
        frame = QRect(tips->parentWidget()->mapTo(this, tips->geometry().topLeft()), tips->size());
        tips->setParent(this);
    } else if (tips->geometry() == tips->property(kLiftedTipsFrame).toRect()) {
        // The box already stands in module coordinates. With the viewport at 50, 30, a placement
        // at 10, 20 is lifted to 60, 50; translating it again on the next call would push it to
        // 110, 80.
        frame = tips->geometry();
    } else {
        frame = tips->geometry().translated(chart->viewport()->mapTo(this, QPoint(0, 0)));
    }
    tips->setGeometry(frame);
    // The stored frame has to be the one just set, or the next call would take the module's own
    // placement for one made by the chart.
    tips->setProperty(kLiftedTipsFrame, frame);
    tips->show();
    tips->raise();
}

void KlineTimeChartSwitchView::kLineChartEndLongPressed(QVKlineChart*)
{
    // Once the crosshair is gone, the refresh falls back to the latest record of the day chart.
    _updateStockChipChartData();
}

bool KlineTimeChartSwitchView::klineChartDidDoubleClickAtRecord(QVKlineChart*, const std::shared_ptr<QVChartRecord>& record)
{
    // The chart type alone decides the answer; the record is tested in _showHistoryMinuteWin,
    // which opens nothing for null.
    if (m_chartViewType != 2)
        return false;
    _showHistoryMinuteWin(std::dynamic_pointer_cast<KLineChartRecordEntity>(record));
    return true;
}

// ---------------------------------------------------------------- past-day minutes

void KlineTimeChartSwitchView::_showHistoryMinuteWin(const std::shared_ptr<KLineChartRecordEntity>& record)
{
    // Without a day there is nothing to show.
    if (m_chartViewType != 2 || !record)
        return;
    if (!m_historyWin) {
        // Made without a day: the day below takes it there, with its placeholder minutes and its
        // request, as every later day does.
        m_historyWin = new QVHistoryMinutesWC(m_stockItem, nullptr, window());
        m_historyWin->setObjectName(QStringLiteral("historyMinuteWin"));
        // Qt destroys the window when it is closed. The test above relies on m_historyWin reading
        // null afterwards, so that the next double click makes a new window.
        m_historyWin->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_historyWin->show();
    m_historyWin->refreshStock(m_stockItem, record);
    // Right and bottom edges at the module window's right and bottom edges (frames included; a
    // window's move places its frame).
    const QRect w = window()->frameGeometry();
    // The frame size is read after show, since the window system's borders are not known before a
    // window is shown.
    const QSize s = m_historyWin->frameGeometry().size();
    // QRect::right() is left plus width minus 1, hence the + 1. A module window at 100 and 800
    // wide has right() 899; a history window 300 wide goes to 900 - 300 = 600 and ends at the same
    // edge.
    m_historyWin->move(w.right() + 1 - s.width(), w.bottom() + 1 - s.height());
    m_historyWin->raise();
    m_historyWin->activateWindow();
}

// ---------------------------------------------------------------- chip panel

bool KlineTimeChartSwitchView::showStockChip() const
{
    const QVTechIdxMenuView* menu = techMenu();
    // This tells whether the panel is wanted, while hasStockChipShowed tells whether it is there.
    // Page type 1 and a missing selector bar both mean no.
    return m_chartViewType >= 2 && m_pageType != 1 && menu && menu->stockChipSelected();
}

bool KlineTimeChartSwitchView::hasStockChipShowed() const
{
    // isHidden is about the panel itself, not its parents, so a panel inside a module that is not
    // on screen still counts as shown.
    return m_stockChipVc && m_chipView == m_stockChipVc && !m_stockChipVc->isHidden();
}

QVStockChipVC* KlineTimeChartSwitchView::kStockChipVc()
{
    if (!m_stockChipVc) {
        m_stockChipVc = QVStockChipVC::stockChipVc(this);
        m_stockChipVc->hide();
        QPointer<KlineTimeChartSwitchView> self(this);
        // With a selector bar the callback clears the bar's chip selection and leaves the closing
        // to techIdxMenuDidSelChip, so the bar and the panel do not disagree. Without a bar it
        // closes the panel directly.
        m_stockChipVc->closeChipBlock = [self] {
            if (!self)
                return;
            if (QVTechIdxMenuView* menu = self->techMenu())
                menu->setStockChipSelected(false);
            else
                self->_closeStockChipChart();
        };
    }
    return m_stockChipVc;
}

void KlineTimeChartSwitchView::_showStockChipChart()
{
    if (m_chartViewType < 2)
        return;
    if (!hasStockChipShowed()) {
        QVStockChipVC* chip = kStockChipVc();
        chip->chipChart()->setPriceTopGap(18);
        chip->chipChart()->setPriceBtmGap(18);
        setStockChipView(chip);
        // The panel must be in place first: klineChartPriceFrameDidChanged returns early unless
        // hasStockChipShowed is true. A new panel needs this call because the chart's frame may
        // not change again soon.
        if (QVKlineChart* k = currentKlineView())
            klineChartPriceFrameDidChanged(k, k->areaFrames().priceFrame);
    }
    // Also runs when the panel was already showing, so a repeated call refreshes its data.
    _updateStockChipChartData();
}

void KlineTimeChartSwitchView::_closeStockChipChart()
{
    if (!hasStockChipShowed())
        return;
    setStockChipView(nullptr);
}

void KlineTimeChartSwitchView::_updateStockChipChartData()
{
    if (!showStockChip() || m_chartViewType < 2 || !hasStockChipShowed())
        return;
    QVKlineChart* k = currentKlineView();
    if (!k)
        return;
    QVStockChipVC* chip = m_stockChipVc;
    chip->setKFqType(m_klineFqType);
    chip->setKChartType(m_chartViewType);
    QVStockChipChart* chart = chip->chipChart();
    // The panel takes the chart's visible price limits and coordinate type, so that a price stands
    // at the same height in both.
    chart->setKlineMaxPrice(k->visiblePriceRange().maxValue);
    chart->setKlineMinPrice(k->visiblePriceRange().minValue);
    chart->setKCoordsType(k->coordsType());
    if (m_chartViewType == 2) {
        // While the crosshair is shown its record sets the day; otherwise, or if it has no record,
        // the last loaded one does. This is done for chart type 2; other K-line types take over
        // the range and the coordinates without a new date.
        std::shared_ptr<QVChartRecord> record = k->crosshairShown() ? k->tipsRecord() : nullptr;
        if (!record) {
            const auto entity = currentChartEntity();
            if (entity && !entity->records.isEmpty())
                record = entity->records.last();
        }
        if (record) {
            chart->setLastKPrice(record->price);
            chip->updateWithStock(m_stockItem, record->date);
        }
    }
    // Reloading comes last, after the range, the coordinates and the day have been set.
    chart->reloadData();
}

// ---------------------------------------------------------------- event icons

bool KlineTimeChartSwitchView::klineInfoMinePreferenceSwitch(qint64 type)
{
    // Split, dividend and financial report icons are on until switched off, repurchase icons are
    // off until switched on, and a type without a preference of its own counts as on.
    switch (type) {
    case 4096: return barsPrefOn(QVPreferenceManager::kInfoMineSplitSwitchState, true);
    case 256: return barsPrefOn(QVPreferenceManager::kInfomineDividendSwitchState, true);
    case 16: return barsPrefOn(QVPreferenceManager::kInfomineFinreportSwitchState, true);
    case 65536: return barsPrefOn(QVPreferenceManager::kInfomineRepurchaseSwitchState, false);
    default: return true;
    }
}

void KlineTimeChartSwitchView::_klineInfoMinesSwitchStateUpdate(bool redraw)
{
    QVKlineChart* k = currentKlineView();
    // Leaves before the redraw too: a chart without event icons has nothing that these switches
    // could change.
    if (!k || !k->supportInfoMines())
        return;
    k->setSplitSwitch(klineInfoMinePreferenceSwitch(4096));
    k->setDividendSwitch(klineInfoMinePreferenceSwitch(256));
    k->setFinreportSwitch(klineInfoMinePreferenceSwitch(16));
    k->setRepurchaseSwitch(klineInfoMinePreferenceSwitch(65536));
    if (redraw)
        _updateChartViews();
}

QVStockChipVC* KlineTimeChartSwitchView::stockChipIfMade() const
{
    // Unlike kStockChipVc this never makes the panel, so the result may be null.
    return m_stockChipVc;
}

void KlineTimeChartSwitchView::_followChartPriceRange()
{
    QVKlineChart* k = currentKlineView();
    if (!k || !hasStockChipShowed())
        return;
    const QVStockChipChart* chart = m_stockChipVc->chipChart();
    const auto& range = k->visiblePriceRange();
    // The work is done only when the range or the height differs. The prices can be compared
    // exactly because _updateStockChipChartData copies them from this same range; the height is
    // cut to whole pixels first, so 312.6 counts as 312.
    if (chart->klineMaxPrice() != range.maxValue || chart->klineMinPrice() != range.minValue ||
        m_stockChipVc->chartBgHeight() != int(k->areaFrames().priceFrame.height()))
        klineChartPriceFrameDidChanged(k, k->areaFrames().priceFrame);
}

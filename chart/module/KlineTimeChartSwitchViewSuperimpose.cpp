// The chart module's superimposed securities: the automatic switches and their preference, the
// specified lists stored per security, the picker hand-off, the rebuild of the superimposed draw
// objects on the chart and the legends, deletion from the legends, the coordinate flip and the
// percentage scale that K-line superimposition needs.

#include "chart/module/KlineTimeChartSwitchView.h"

#include "chart/QVTimeChart.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/QVKlineTimeDrawObj.h"
#include "chart/overlays/QVStockSuperImposeWC.h"
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "indicator/settings/QVTechIdxOverlayBar.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Two preference entries, one for view types 0 and 1 and one for the K-line types. Each holds a
// dictionary with the three state keys below, so the switches of the two groups are independent.
const QString kFsSuperimposeKey = QStringLiteral("QVFSSuperImposeType");
const QString kKlineSuperimposeKey = QStringLiteral("QVKlineSuperimposeType");
const QString kIndexState = QStringLiteral("IndexSuperimposeState");
const QString kIndustryState = QStringLiteral("IndustrySuperimposeState");
const QString kRelatedState = QStringLiteral("RelatedStockSuperimposeState");

// Gives null for a null widget or one of another class, so callers can test the result directly.
QVFiveDayTimeChart* fiveDayOf(QWidget* view)
{
    return qobject_cast<QVFiveDayTimeChart*>(view);
}

// Splits the view types into two groups that differ in preference key, storage slot and legend
// bar: 0 (time chart) and 1 (five-day chart) against everything else, which is handled as K-line.
bool superimposeIsFs(qint64 type)
{
    return type == 0 || type == 1;
}

// A stored switch dictionary; anything else (or nothing) reads as empty.
QVariantMap storedSwitches(const QString& key)
{
    // The type is checked exactly, so a value stored in another form yields an empty dictionary,
    // and with it three switches that are off.
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

// A missing key gives an invalid variant and reads as off. Numbers and strings are accepted too
// when they convert, so a stored 1 is on and the text "false" is off.
bool switchOn(const QVariantMap& m, const QString& key)
{
    const QVariant v = m.value(key);
    return v.typeId() == QMetaType::Bool || v.canConvert<bool>() ? v.toBool() : false;
}

// Returns an empty string when any link of the chain is null, which lets callers compare codes
// without testing the object first.
QString codeOfObj(const std::shared_ptr<QVKlineTimeDrawObj>& obj)
{
    return obj && obj->chartEntity && obj->chartEntity->stockModel ? obj->chartEntity->stockModel->securityCode()
                                                                    : QString();
}

// Returns a default item for an incomplete object; callers recognise it by its empty security code
// and skip it.
QVStockItem itemOfObj(const std::shared_ptr<QVKlineTimeDrawObj>& obj)
{
    if (!obj || !obj->chartEntity || !obj->chartEntity->stockModel)
        return QVStockItem();
    const QVStockModel& m = *obj->chartEntity->stockModel;
    return QVStockItem::itemWithCode(m.securityCode(), m.name(), m.dataType());
}

// Turns draw objects into the dictionaries the database takes. The three keys must match those
// written in superimposeStocksChanged, as both feed updateSuperImpose. Objects without a code are
// left out, so the result can be shorter than the input.
QVariantList dictsOfObjs(const qv::ChartDataDriver::DrawObjs& list)
{
    QVariantList out;
    for (const auto& obj : list) {
        const QVStockItem item = itemOfObj(obj);
        if (item.securityCode().isEmpty())
            continue;
        out << QVariantMap{{QStringLiteral("stockCode"), item.securityCode()},
                           {QStringLiteral("stockName"), item.name()},
                           {QStringLiteral("dataType"), item.dataType()}};
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- switches

bool KlineTimeChartSwitchView::indexSuperimposeState() const { return m_driver->indexSuperimposeState; }
bool KlineTimeChartSwitchView::industrySuperimposeState() const { return m_driver->industrySuperimposeState; }
bool KlineTimeChartSwitchView::relatedStockSuperimposeState() const { return m_driver->relatedStockSuperimposeState; }

// Reads both dictionaries, but the driver has a single set of switches, so only the group of the
// current view type is applied. It has to run again when the view type moves from one group to the
// other.
void KlineTimeChartSwitchView::_updateSuperimposePreference()
{
    m_preFsSuperimpose = storedSwitches(kFsSuperimposeKey);
    m_preKlineSuperimpose = storedSwitches(kKlineSuperimposeKey);
    const QVariantMap& m = superimposeIsFs(m_chartViewType) ? m_preFsSuperimpose : m_preKlineSuperimpose;
    m_driver->indexSuperimposeState = switchOn(m, kIndexState);
    m_driver->industrySuperimposeState = switchOn(m, kIndustryState);
    m_driver->relatedStockSuperimposeState = switchOn(m, kRelatedState);
}

// Counterpart of _updateSuperimposePreference: writes the driver's switches to the current group's
// entry and leaves the other group's entry as it is.
void KlineTimeChartSwitchView::saveSuperimposePreference()
{
    const QVariantMap m{{kIndexState, m_driver->indexSuperimposeState},
                        {kIndustryState, m_driver->industrySuperimposeState},
                        {kRelatedState, m_driver->relatedStockSuperimposeState}};
    if (superimposeIsFs(m_chartViewType)) {
        m_preFsSuperimpose = m;
        QVPreferenceManager::setPreferenceValue(m, kFsSuperimposeKey);
    } else {
        m_preKlineSuperimpose = m;
        QVPreferenceManager::setPreferenceValue(m, kKlineSuperimposeKey);
    }
}

// ---------------------------------------------------------------- submenus

void KlineTimeChartSwitchView::_handleFSStockSuperimpose(qint64 index)
{
    // Handles the submenu for types 0 and 1: index 0 opens the picker, 1 to 3 toggle the index,
    // industry and related switch, 4 turns everything off. Automatic switches and specified lists
    // exclude each other, so choosing one side clears the other, after a question if something
    // would be lost. Count is taken once, before anything is deleted.
    QVUserDataDBManager& db = QVUserDataDBManager::userDBManager();
    const int count = db.selectTimeSuperimpose();
    qv::ChartDataDriver& d = *m_driver;
    const bool anyAuto = d.indexSuperimposeState || d.industrySuperimposeState || d.relatedStockSuperimposeState;
    if (index == 0) {
        // The question appears only when a switch is on and no list is stored. A reply of 1001
        // leaves switches, storage and chart untouched.
        if (anyAuto && count == 0
            && alertWithTitle(QVLocalizedString("品种叠加"),
                              QVLocalizedString("选择自定义叠加选项，需要删除自动叠加的品种，确定继续？"),
                              QVLocalizedString("继续"), QVLocalizedString("取消"))
                   == 1001)
            return;
        d.indexSuperimposeState = d.industrySuperimposeState = d.relatedStockSuperimposeState = false;
        _showSuperImposeWindow();
    } else if (index >= 1 && index <= 3) {
        // Here the stored lists are what would be lost, so the question depends on count and not
        // on the switches.
        if (count > 0
            && alertWithTitle(QVLocalizedString("品种叠加"),
                              QVLocalizedString("选择自动叠加选项，需要删除当前股票和其他股票所有指定叠加的品种，确定继续？"),
                              QVLocalizedString("继续"), QVLocalizedString("取消"))
                   == 1001)
            return;
        // A reference to the chosen switch, so the flip below writes straight into the driver. The
        // other two keep their values, and several can be on together.
        bool& state = index == 1 ? d.indexSuperimposeState
                                 : index == 2 ? d.industrySuperimposeState : d.relatedStockSuperimposeState;
        state = !state;
        _closeStockSuperimposeWindow();
        if (count > 0)
            db.deleteTimeSuperImpose(QString());
    } else if (index == 4) {
        d.indexSuperimposeState = d.industrySuperimposeState = d.relatedStockSuperimposeState = false;
        _closeStockSuperimposeWindow();
        if (count > 0)
            db.deleteTimeSuperImpose(QString());
    } else {
        // An unknown index leaves before the save and the rebuild.
        return;
    }
    saveSuperimposePreference();
    // Unsubscribing comes before the rebuild, which gives the time chart its new list, and
    // subscribing comes after it. In another order the chart would drop or add subscriptions for
    // the wrong list.
    unsubscribeSuperimposeStocks();
    _updateStockSuperimpose(true);
    subscribeSuperimposeStocks();
}

// The K-line submenu has only two entries: 0 opens the picker and 1 removes the superimposed
// securities. There are no automatic switches to toggle here.
void KlineTimeChartSwitchView::_handleKlineStockSuperimpose(qint64 index)
{
    if (index == 0) {
        _showSuperImposeWindow();
        return;
    }
    if (index != 1)
        return;
    _closeStockSuperimposeWindow();
    QVUserDataDBManager& db = QVUserDataDBManager::userDBManager();
    // With nothing stored the method ends here, so the scale and the chart stay as they are.
    if (db.selectKlineSuperimpose() <= 0)
        return;
    // Every K-line type of every security (the manager takes any type of 2 or above for "all").
    db.deleteKlineSuperImpose(QString(), 2);
    // Goes back to the scale that was in force before superimposing; -1 means none was remembered.
    if (m_prekLinescaleTagsType != -1)
        setKLinescaleTagsType(m_prekLinescaleTagsType);
    saveSuperimposePreference();
    unsubscribeSuperimposeStocks();
    _updateStockSuperimpose(false);
    subscribeSuperimposeStocks();
}

// ---------------------------------------------------------------- picker

QVStockSuperImposeWC* KlineTimeChartSwitchView::stockSuperimposeWc()
{
    // One picker is created and kept. Delete-on-close is turned off so that closing only hides it
    // and the next opening finds the same window.
    if (!m_stockSuperimposeWc) {
        auto* wc = new QVStockSuperImposeWC(window());
        wc->setAttribute(Qt::WA_DeleteOnClose, false);
        wc->setMarketType(m_stockItem.marketType());
        wc->setChartType(m_chartViewType);
        wc->setCurrentStockCode(m_stockItem.securityCode());
        // The picker belongs to the top window and not to this widget, so its callback goes
        // through a guarded pointer.
        QPointer<KlineTimeChartSwitchView> self(this);
        wc->setStocksChangedBlock([self] {
            if (self)
                self->superimposeStocksChanged();
        });
        // A first position near the middle of the primary screen; _showSuperImposeWindow places it
        // again over the main window when that one is visible.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            wc->move(screen->availableGeometry().center() - QPoint(125, 125));
        m_stockSuperimposeWc = wc;
    }
    return m_stockSuperimposeWc;
}

QVStockSuperImposeWC* KlineTimeChartSwitchView::existingSuperimposeWc() const
{
    return m_stockSuperimposeWc.data();
}

// Copies the driver's current list and the present security into the picker. It never creates one:
// before the first opening there is nothing to refresh.
void KlineTimeChartSwitchView::refreshSuperimposeWc()
{
    QVStockSuperImposeWC* wc = m_stockSuperimposeWc;
    if (!wc)
        return;
    QList<QVStockItem> items;
    for (const auto& obj : m_driver->currentSuperimpose())
        if (const QVStockItem item = itemOfObj(obj); !item.securityCode().isEmpty())
            items << item;
    wc->setArrStocks(items);
    wc->setMarketType(m_stockItem.marketType());
    wc->setChartType(m_chartViewType);
    wc->setCurrentStockCode(m_stockItem.securityCode());
    wc->reloadData();
}

void KlineTimeChartSwitchView::_showSuperImposeWindow()
{
    QVStockSuperImposeWC* wc = stockSuperimposeWc();
    // Refilled on each call, so a picker that is already open also switches to the current
    // security and list.
    refreshSuperimposeWc();
    if (!wc->isVisible()) {
        QWidget* top = window();
        // The window flags are passed along because setParent with only a parent resets them,
        // which would turn the picker into an embedded child. Reparenting also hides the widget,
        // so it has to come before show().
        if (top && wc->parentWidget() != top)
            wc->setParent(top, wc->windowFlags());
        const QRect area = top && top->isVisible() ? top->frameGeometry() : QRect();
        // Centres the picker on the main window: for a frame of 1000 by 800 at the origin the
        // centre is (499, 399), and a picker of 250 by 250 goes to (374, 274).
        if (area.isValid())
            wc->move(area.center() - QPoint(wc->width() / 2, wc->height() / 2));
        wc->show();
    }
    wc->raise();
    wc->activateWindow();
    wc->becomeFirstResponder();
}

void KlineTimeChartSwitchView::_closeStockSuperimposeWindow()
{
    if (m_stockSuperimposeWc && m_stockSuperimposeWc->isVisible())
        m_stockSuperimposeWc->close();
}

// Runs when the picker reports a changed list: stores it for the current security, adjusts the
// K-line scale and rebuilds the chart.
void KlineTimeChartSwitchView::superimposeStocksChanged()
{
    QVStockSuperImposeWC* wc = m_stockSuperimposeWc;
    if (!wc)
        return;
    QVariantList list;
    for (const QVStockItem& s : wc->arrStocks())
        list << QVariantMap{{QStringLiteral("stockCode"), s.securityCode()},
                            {QStringLiteral("stockName"), s.name()},
                            {QStringLiteral("dataType"), s.dataType()}};
    QVUserDataDBManager& db = QVUserDataDBManager::userDBManager();
    const QString code = m_stockItem.securityCode();
    // Taken before the rebuild replaces the driver's list. Comparing with it tells whether the
    // list grew.
    const qsizetype old = m_driver->currentSuperimpose().size();
    if (superimposeIsFs(m_chartViewType)) {
        // The slot decides what is stored: lists of types 0 and 1 go in as the second argument,
        // K-line lists as the fourth. An empty list is deleted instead of being written.
        if (!list.isEmpty())
            db.updateSuperImpose(code, list, {}, {}, m_driver->timeReverse, m_driver->kReverse, int(m_chartViewType));
        else
            db.deleteTimeSuperImpose(code);
    } else {
        // Superimposed K-lines are compared in the percentage scale (2). It is switched on only
        // when the list grows, so a user who chose another scale keeps it when removing one of
        // several securities.
        if (m_kLinescaleTagsType != 2 && list.size() > old) {
            // The old scale is remembered before the next call overwrites it: from scale 1, the
            // remembered value becomes 1 and the current one 2.
            setPrekLinescaleTagsType(m_kLinescaleTagsType);
            setKLinescaleTagsType(2);
        }
        if (!list.isEmpty()) {
            db.updateSuperImpose(code, {}, {}, list, m_driver->timeReverse, m_driver->kReverse, int(m_chartViewType));
        } else {
            db.deleteKlineSuperImpose(code, int(m_chartViewType));
            // With the last security gone, the percentage scale has lost its reason and the
            // remembered one returns.
            if (m_prekLinescaleTagsType != -1)
                setKLinescaleTagsType(m_prekLinescaleTagsType);
        }
    }
    unsubscribeSuperimposeStocks();
    // Fresh data is requested only when the list grew: going from 2 to 3 securities requests, from
    // 3 to 2 just redraws.
    _updateStockSuperimpose(list.size() > old);
    subscribeSuperimposeStocks();
}

// ---------------------------------------------------------------- rebuild

void KlineTimeChartSwitchView::_followSuperimposeScale(bool hasSuperimpose)
{
    // Security and view type form one key, such as "CODE/2". The scale is adjusted once per key,
    // so later rebuilds of the same chart do not override a scale the user picks meanwhile.
    const QString owner = m_stockItem.securityCode() + u'/' + QString::number(m_chartViewType);
    if (owner == m_superimposeScaleOwner)
        return;
    m_superimposeScaleOwner = owner;
    // The percent scale came with the superimposed securities of a chart shown before (in this
    // module or, by the stored scales, in another or before a restart): a chart with none is
    // drawn in the scale in force before them, and one with its own list gets it back.
    if (!hasSuperimpose && m_kLinescaleTagsType == 2 && m_prekLinescaleTagsType != -1
        && m_prekLinescaleTagsType != 2) {
        setKLinescaleTagsType(m_prekLinescaleTagsType);
        // Records that the percentage scale was left only because this chart has an empty list.
        // The branch below relies on it: without the flag, a chart with a list would get the
        // percentage scale even if the user had turned it off.
        setPercentLeftForEmptyList(true);
    } else if (hasSuperimpose && m_percentLeftForEmptyList && m_kLinescaleTagsType != 2) {
        // The scale in force now becomes the one to return to, so it is saved before 2 replaces
        // it.
        setPrekLinescaleTagsType(m_kLinescaleTagsType);
        setKLinescaleTagsType(2);
        setPercentLeftForEmptyList(false);
    }
}

// The central rebuild, used after each change of list, switch or tag setting. It takes the wanted
// list from the driver, keeps objects that are already loaded, hands the result to the visible
// chart, redraws and refreshes the legends. With request set, it also asks for new data.
void KlineTimeChartSwitchView::_updateStockSuperimpose(bool request)
{
    qv::ChartDataDriver& d = *m_driver;
    const qint64 type = m_chartViewType;
    const qv::ChartDataDriver::DrawObjs fresh = d.superimposeStocks(m_stockItem, type);
    // Objects already shown keep their loaded data.
    const qv::ChartDataDriver::DrawObjs shown = d.arrSuperimpose(type);
    qv::ChartDataDriver::DrawObjs merged;
    // The fresh list decides content and order, the shown one only supplies loaded objects. With A
    // and B shown and B and C wanted, the result is the loaded B followed by a new C, and A falls
    // away.
    for (const auto& obj : fresh) {
        std::shared_ptr<QVKlineTimeDrawObj> keep;
        for (const auto& s : shown)
            if (codeOfObj(s) == codeOfObj(obj)) {
                keep = s;
                break;
            }
        merged << (keep ? keep : obj);
    }
    // Stored in the driver first, because the cache load, the request and later calls of
    // currentSuperimpose() work from the driver's list.
    d.setArrSuperimpose(type, merged);
    if (type == 0) {
        if (m_timeChartView) {
            m_timeChartView->setArrSuperimpose(merged);
            m_timeChartView->setTimeReverse(d.timeReverse);
        }
    } else if (type == 1) {
        // The five-day chart takes the list on its next drawing (it re-subscribes then).
        if (QVFiveDayTimeChart* five = fiveDayOf(m_fiveDayView))
            five->setTimeReverse(d.timeReverse);
    } else {
        // The scale is settled before the chart receives the list, so that the redraw below
        // already uses it.
        _followSuperimposeScale(!merged.isEmpty());
        if (QVKlineChart* k = currentKlineView())
            k->setArrSuperimpose(merged);
    }
    // Cached bars are read before the redraw, and the request goes out after it, so the chart does
    // not wait for the answer.
    d.loadSuperimposeLocalCacheKLineData();
    // Nothing superimposed before or after: nothing to draw again.
    if (!merged.isEmpty() || !shown.isEmpty())
        _updateChartViews();
    if (request)
        d.reqSuperimposeStockChartData();

    // The legend shows each security once. Two objects count as the same only when both code and
    // data type agree, and objects without a code get no legend.
    QList<QVStockItem> items;
    for (const auto& obj : merged) {
        const QVStockItem item = itemOfObj(obj);
        bool seen = false;
        for (const QVStockItem& i : std::as_const(items))
            seen |= i.securityCode() == item.securityCode() && i.dataType() == item.dataType();
        if (!seen && !item.securityCode().isEmpty())
            items << item;
    }
    // Legends live in the tool bar for types 0 and 1 and in the indicator overlay bar for K-lines.
    // Each branch also empties the other side's list, so no legend of the former view type stays
    // behind.
    if (superimposeIsFs(type)) {
        if (m_toolBar) {
            QList<std::shared_ptr<QVStockItem>> legends;
            for (const QVStockItem& i : std::as_const(items))
                legends << std::make_shared<QVStockItem>(i);
            m_toolBar->setChartReverState(d.timeReverse);
            m_toolBar->setArrSuperimposeItems(legends);
        }
        m_overlaySuperimposeItems.clear();
    } else {
        // Kept as a member besides being handed to the bar, since techIdxOverBar() can return null
        // at this point.
        m_overlaySuperimposeItems = items;
        if (m_toolBar && !m_toolBar->arrSuperimposeItems().isEmpty())
            m_toolBar->setArrSuperimposeItems({});
        if (QVTechIdxOverlayBar* bar = techIdxOverBar())
            bar->setArrSuperimposeItems(items);
    }
}

// Removes one security from the list of the current security and view type, in storage, driver,
// picker and chart. It unsubscribes at the start, so each way out has to subscribe again.
void KlineTimeChartSwitchView::_deleteSuperimposeStock(const QVStockItem& stock)
{
    unsubscribeSuperimposeStocks();
    qv::ChartDataDriver& d = *m_driver;
    qv::ChartDataDriver::DrawObjs list = d.currentSuperimpose();
    const qsizetype before = list.size();
    list.removeIf([&](const std::shared_ptr<QVKlineTimeDrawObj>& obj) { return codeOfObj(obj) == stock.securityCode(); });
    // Nothing matched, so storage stays untouched. The rebuild still runs to bring chart and
    // legends in line with the driver.
    if (list.size() == before) {
        _updateStockSuperimpose(false);
        subscribeSuperimposeStocks();
        return;
    }
    const QVariantList rest = dictsOfObjs(list);
    QVUserDataDBManager& db = QVUserDataDBManager::userDBManager();
    const QString code = m_stockItem.securityCode();
    if (superimposeIsFs(m_chartViewType)) {
        // What remains is written back as a whole list; an empty remainder deletes the entry for
        // this security only.
        if (!rest.isEmpty())
            db.updateSuperImpose(code, rest, {}, {}, d.timeReverse, d.kReverse, int(m_chartViewType));
        else
            db.deleteTimeSuperImpose(code);
    } else if (!rest.isEmpty()) {
        db.updateSuperImpose(code, {}, {}, rest, d.timeReverse, d.kReverse, int(m_chartViewType));
    } else {
        db.deleteKlineSuperImpose(code, int(m_chartViewType));
        // Same rule as in superimposeStocksChanged: the remembered scale returns with the last
        // security, not earlier.
        if (m_prekLinescaleTagsType != -1)
            setKLinescaleTagsType(m_prekLinescaleTagsType);
    }
    // The shortened list has to be in the driver before the picker is refreshed, because
    // refreshSuperimposeWc reads it from there.
    d.setArrSuperimpose(m_chartViewType, list);
    if (m_stockSuperimposeWc && m_stockSuperimposeWc->isVisible())
        refreshSuperimposeWc();
    _updateStockSuperimpose(false);
    subscribeSuperimposeStocks();
}

// Closing a legend in the tool bar means two things. A security that came from an automatic switch
// is removed by turning that switch off, as it is in no stored list; any other is deleted from the
// specified list.
void KlineTimeChartSwitchView::klineToolBarCloseSuperimposeStock(KlineToolBarVC*, const std::shared_ptr<QVStockItem>& stock)
{
    if (!stock)
        return;
    if (superimposeIsFs(m_chartViewType)) {
        const qv::ChartDataDriver& d = *m_driver;
        const auto entity = m_driver->currentChartEntity();
        const auto same = [&](const std::shared_ptr<QVStockItem>& item) {
            return item && item->securityCode() == stock->securityCode();
        };
        // The switch is known to be on here, so the toggle in _handleFSStockSuperimpose turns it
        // off. The checks run index, industry, related, and stop at the first match: a security
        // that fits two switches loses only the first.
        if (d.indexSuperimposeState && same(entity->marketIndexItem())) {
            _handleFSStockSuperimpose(1);
            return;
        }
        if (d.industrySuperimposeState && same(entity->industryIndexItem)) {
            _handleFSStockSuperimpose(2);
            return;
        }
        if (d.relatedStockSuperimposeState && same(entity->relatedStockItem)) {
            _handleFSStockSuperimpose(3);
            return;
        }
    }
    _deleteSuperimposeStock(*stock);
}

void KlineTimeChartSwitchView::techIdxBarCloseSuperimposeStock(const QVStockItem& stock)
{
    _deleteSuperimposeStock(stock);
}

// Delegate form of the same action; the bar that sent it makes no difference.
void KlineTimeChartSwitchView::techIdxBarCloseSuperimposeStock(QVTechIdxOverlayBar*, const QVStockItem& stock)
{
    _deleteSuperimposeStock(stock);
}

// ---------------------------------------------------------------- flip, double coordinates, quotes

void KlineTimeChartSwitchView::_fsSuperimposeCoordsReverse()
{
    // Flips the coordinates of the current group only. The driver keeps one flag for types 0 and 1
    // and another for K-lines, so flipping one group leaves the other as it was.
    qv::ChartDataDriver& d = *m_driver;
    if (!superimposeIsFs(m_chartViewType)) {
        d.kReverse = !d.kReverse;
    } else {
        d.timeReverse = !d.timeReverse;
        if (m_timeChartView && m_chartViewType == 0)
            m_timeChartView->setTimeReverse(d.timeReverse);
        else if (QVFiveDayTimeChart* five = fiveDayOf(m_fiveDayView))
            five->setTimeReverse(d.timeReverse);
        if (m_toolBar)
            m_toolBar->setChartReverState(d.timeReverse);
    }
    // Stores both flip flags for the current security; the three lists are passed empty because
    // this action does not alter them.
    QVUserDataDBManager::userDBManager().updateSuperImpose(m_stockItem.securityCode(), {}, {}, {}, d.timeReverse,
                                                           d.kReverse, int(m_chartViewType));
    // A redraw follows only with exactly one superimposed security; with none or with two or more,
    // the flags are just stored.
    if (superimposeIsFs(m_chartViewType) && d.currentSuperimpose().size() == 1)
        _updateChartViews();
}

void KlineTimeChartSwitchView::_superimposeTagsSwitchChanged()
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVStockImposeTagsSwitch"));
    // A preference that was never stored counts as on.
    const bool on = !v.isValid() || v.toBool();
    if (m_timeChartView && m_chartViewType == 0)
        m_timeChartView->setDrawSuperimposeTags(on);
    else if (QVFiveDayTimeChart* five = m_chartViewType == 1 ? fiveDayOf(m_fiveDayView) : nullptr)
        five->setDrawSuperimposeTags(on);
    // Only the drawing changes, so the rebuild runs without a data request.
    _updateStockSuperimpose(false);
}

// Acts on the time chart alone. For other view types it does nothing, so callers can pair it with
// unsubscribeSuperimposeStocks without testing the type.
void KlineTimeChartSwitchView::subscribeSuperimposeStocks()
{
    if (m_chartViewType == 0 && m_timeChartView)
        m_timeChartView->subscribeTimeSuperimposeStocks();
}

void KlineTimeChartSwitchView::unsubscribeSuperimposeStocks()
{
    // Must use the same condition as subscribeSuperimposeStocks, so that the two calls around a
    // rebuild stay balanced.
    if (m_chartViewType == 0 && m_timeChartView)
        m_timeChartView->unSubscribeTimeSuperimposeStocks();
}

/*
 * Hosts a time-sharing, five-day or K-line chart, chosen by m_chartType (0, 1, and 2 or more), and
 * connects it to a data driver and a trade-tag helper. The driver fetches and holds the data; its
 * redraw hook leads to _updateKlineTimeCharts, which sets the tag flags on the time-sharing charts
 * and hands the current entity to the active view. Views are created on first use, and creating
 * one already needs the driver and the tag helper. Ordinary reloads run only while the widget is
 * visible; changes that arrive while it is hidden are flagged on the driver and picked up on the
 * next appearance.
 */
#include "chart/module/KLineTimeChartFactory.h"
#include "chart/module/KlineTimeChartTradeTags.h"

#include "chart/QVTimeChart.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/fiveday/QVFiveDayTimeChartHooks.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "indicator/settings/QVTechConfigView.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "core/theme/QVAppFont.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Tells a preference that was never stored from one stored as false: the first yields `absent`,
// the second false.
bool factoryPrefOn(const QString& key, bool absent)
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(key);
    return v.isValid() ? v.toBool() : absent;
}

// Entries that do not convert to a number are dropped. An invalid variant, such as an unset
// preference, gives an empty list, which callers replace with a default.
QList<qint64> factoryTypeList(const QVariant& v)
{
    QList<qint64> out;
    for (const QVariant& e : v.toList()) {
        bool ok = false;
        const qint64 t = e.toLongLong(&ok);
        if (ok)
            out << t;
    }
    return out;
}

QVariantList factoryVariantList(const QList<qint64>& types)
{
    QVariantList out;
    for (qint64 t : types)
        out << t;
    return out;
}

} // namespace

// ---------------------------------------------------------------- creation

KLineTimeChartFactory* KLineTimeChartFactory::chartWithType(qint64 chartType, const QVStockItem& item, bool isNeedVol,
                                                            bool isMarketKline, QWidget* parent)
{
    return new KLineTimeChartFactory(chartType, item, isNeedVol, isMarketKline, parent);
}

// The order matters here: the driver and its hooks come first, then m_tradeTags, then the chart
// view, because making a view runs tradeTagSwitches, which reads m_tradeTags.
KLineTimeChartFactory::KLineTimeChartFactory(qint64 chartType, const QVStockItem& item, bool isNeedVol,
                                             bool isMarketKline, QWidget* parent)
    : QVBaseView(parent), m_driver(std::make_unique<qv::KLineTimeChartFactoryDriver>(chartType))
{
    setObjectName(QStringLiteral("klineTimeChartFactory"));
    setFocusPolicy(Qt::ClickFocus);
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    QVNotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("KQVNotificationChangeTechPerfer"), [this](const QVNotification& n) {
            const qint64 type = QVTechConfigView::changedTechType(n);
            // A negative type means the notification names no indicator, so nothing is
            // recalculated.
            if (type >= 0)
                techIdxPreferencesChange(type);
        });

    qv::KLineTimeChartFactoryDriver& d = *m_driver;
    // A new item is built from code, name and data type; other fields of the caller's item are not
    // passed on.
    d.setStock(QVStockItem::itemWithCode(item.securityCode(), item.name(), item.dataType()));
    d.klineLimit = qv::KLineTimeChartFactoryDriver::factoryLimitForChartType(chartType);
    m_chartType = chartType;
    m_isNeedVol = isNeedVol;
    // Starting values, and the same ones reloadTechIdxTypes falls back to. A market K-line keeps
    // this main list, since that method returns before it reads the stored one.
    d.mainCharts = {1000};
    d.volCharts = {0};
    // The callback may be unset, which counts as not trading.
    d.isTradingTimePrd = d.isTrading ? d.isTrading() : false;
    // The driver calls back through lambdas that hold a raw `this`; the destructor empties them
    // before the views go.
    d.hooks.redraw = [this] { _updateKlineTimeCharts(); };
    // Only a K-line chart that already exists can answer; otherwise the reply is false. The lambda
    // reads the member directly so that asking does not create a view.
    d.hooks.couldFullChart = [this](qsizetype n) {
        QVKlineChart* k = m_chartType >= 2 ? m_kLineChartView : nullptr;
        return k && k->couldFullChart(n);
    };
    d.hooks.fiveDayTradeTagCount = [this] { return m_fiveDayView ? int(m_fiveDayView->tradeInfoTagCount()) : 0; };
    d.fullScreenRequestingChanged = [this](bool on) {
        if (m_kLineChartView)
            m_kLineChartView->setIsFullScreenKlineRequesting(on);
    };
    // Needs m_chartType, which selects the preference key for the indicator types. No view exists
    // yet, so the flag reaches the K-line chart when kLineChartView creates it.
    setIsMarketKline(isMarketKline);
    // Clearing the time makes the refetch hook reset the flow's own request time before it asks
    // again.
    tagsChanged = [this] {
        entrustTradeLastReqTime = QDateTime();
        if (m_driver->hooks.refetchEntrustTradeData)
            m_driver->hooks.refetchEntrustTradeData(false);
    };
    // The user's orders and trades as tags with their pop-up, on the factory's rules: no deal-data
    // test in a pass, none on the option list's mini chart, the regular session for orders, the
    // traded range only stored.
    m_tradeTags = new KlineTimeChartTradeTags(this, this);
    m_tradeTags->flow.factoryRules = true;
    m_tradeTags->flow.shouShowDealData = [this] {
        return !m_driver->isOptionListTimeChart && qv::ChartTradeTagFlow::tradeAccountShowsData(m_driver->stockItem());
    };
    m_tradeTags->setRequestHandler(&d.reqHandle());
    m_tradeTags->currentEntity = [this] { return m_driver->currentChartEntity(); };
    m_tradeTags->timeTradeType = [] { return qint64(1); };
    m_tradeTags->redraw = [this] { _updateKlineTimeCharts(); };
    // Order events reach the factory through its own observer (tagsChanged, while shown).
    d.hooks.refetchEntrustTradeData = [this](bool force) {
        _syncTradeTags();
        // The chart's tag flags first: the trade account may have been unlocked or locked since.
        const qv::ChartTradeTagFlow& flow = m_tradeTags->flow;
        bool wanted = flow.shouldDrawTradeTag();
        bool present = false;
        if (m_kLineChartView && m_chartType >= 2) {
            present = m_kLineChartView->supportTradeTag();
        } else if (m_fiveDayView && m_chartType == 1) {
            present = m_fiveDayView->supportTradeTag();
        } else if (m_timeChartView) {
            // The time-sharing chart has separate flags for trades and for orders, so either one
            // counts here; the other two charts have just the trade flag.
            wanted = wanted || flow.shouldDrawEntrustTag();
            present = m_timeChartView->supportTradeTag() || m_timeChartView->supportEntrustTag();
        }
        // Flags and picture are refreshed only on a difference, so a routine refetch causes no
        // redraw here.
        if (present != wanted) {
            tradeTagSwitches();
            _updateKlineTimeCharts();
        }
        // An invalid time on the factory is the request for a fresh start. It is passed on to the
        // flow first, and afterwards the flow's new time is copied back, so the two agree until
        // someone clears it again.
        if (!entrustTradeLastReqTime.isValid())
            m_tradeTags->flow.resetRequestTime();
        m_tradeTags->refetchEntrustTradeData(force);
        entrustTradeLastReqTime = m_tradeTags->flow.entrustTradeLastReqTime();
    };
    d.hooks.entrustDataReceived = [this](const QJsonValue& data) {
        _syncTradeTags();
        m_tradeTags->entrustDataIn(data);
    };
    d.hooks.fiveDayTradesReceived = [this](const QJsonValue& data) { m_tradeTags->fiveDayTradesIn(data); };
    d.hooks.kTradesReceived = [this](const QJsonValue& data) { m_tradeTags->kTradesIn(data); };
    d.hooks.kTradeDateRangeReceived = [this](const QString& a, const QString& b) { m_tradeTags->dateRangeIn(a, b); };
    // The chart type, limit and stock are copied into the flow first, as the range request works
    // from the flow's state.
    d.reqKTradeDateRange = [this] {
        _syncTradeTags();
        m_tradeTags->reqKTradeDateRange();
    };

    // The chart view of the type, then the cross-hair and depth preferences.
    chartView();
    updateTipsLineState();
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong());
        });
    // The notification's object carries the open type; fetchBaseInfo uses it to decide whether
    // this security is concerned.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { fetchBaseInfo(QVSocketNotifyCenter::objectOf(n)); },
        QString::fromLatin1(KSMarketOpenTypeNotification));
    if (m_chartType == 0)
        QVNotificationCenter::defaultCenter().addObserver(this, QStringLiteral("QVStockTimeDeptTagsSwitchNoty"),
                                                          [this](const QVNotification&) { timeDeptStatusHasChanged(); });
    // The trade and order tags follow their switches on the settings page while the chart is open.
    for (const QString& name : {QStringLiteral("QVStockKTradeInfoTagsSwitchNoty"),
                                QStringLiteral("QVStockTimeEntrustTagsSwitchNoty")})
        QVNotificationCenter::defaultCenter().addObserver(this, name, [this](const QVNotification&) {
            // New switch values take effect on the existing view with a repaint; no data is
            // requested here.
            tradeTagSwitches();
            if (QWidget* v = m_chartType == 0   ? static_cast<QWidget*>(m_timeChartView)
                             : m_chartType == 1 ? static_cast<QWidget*>(m_fiveDayView)
                                                : static_cast<QWidget*>(m_kLineChartView))
                v->update();
        });
}

KLineTimeChartFactory::~KLineTimeChartFactory()
{
    // The views outlive this body (the base class deletes them): they must not call back here.
    if (m_timeChartView) {
        // Both delegate pointers refer to this factory, or to a hooks object whose lambdas capture
        // it, so they are cleared while the factory is still whole.
        m_timeChartView->setDelegate(nullptr);
        m_timeChartView->setTechIdxDelegate(nullptr);
    }
    if (m_fiveDayView) {
        m_fiveDayView->setDelegate(nullptr);
        m_fiveDayView->setTechIdxDelegate(nullptr);
    }
    if (m_kLineChartView) {
        m_kLineChartView->setChartDelegate(nullptr);
        m_kLineChartView->setTechIdxDelegate(nullptr);
    }
    if (m_techIdxMenu)
        m_techIdxMenu->setDelegate(nullptr);
    // These lambdas capture `this`, so none may remain callable once destruction goes on.
    m_driver->hooks = {};
    m_driver->fullScreenRequestingChanged = {};
    QVNotificationCenter::defaultCenter().removeObserver(this);
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// The flag is kept in three places: here for views made later, in the driver, and in a K-line
// chart that already exists. The indicator lists are read again because a market K-line shows
// volume alone.
void KLineTimeChartFactory::setIsMarketKline(bool on)
{
    m_isMarketKline = on;
    m_driver->isMarketKline = on;
    if (m_kLineChartView)
        m_kLineChartView->setIsMarketKline(on);
    reloadTechIdxTypes();
}

// ---------------------------------------------------------------- host calls

void KLineTimeChartFactory::resetStockWithItem(const QVStockItem& item)
{
    // The same code changes nothing, so the request time and traded dates stay valid.
    if (item.securityCode() == stockItem().securityCode())
        return;
    m_driver->resetStockWithItem(item);
    entrustTradeLastReqTime = QDateTime();
    // The old security's traded range would cut the new one's tag pages until its own arrives.
    m_tradeTags->flow.clearTradeDates();
    // Drops the time chart's working entity; the next redraw creates a new one, so no field of the
    // old security is carried over.
    m_timeEntity.reset();
}

void KLineTimeChartFactory::reloadData()
{
    // Out of sight (its page or card hidden) the chart asks nothing: it reloads when it shows.
    if (!m_isVisible)
        return;
    m_driver->reloadData();
}

// Unlike reloadData, this goes to the driver even while the widget is hidden.
void KLineTimeChartFactory::forceReloadData()
{
    m_driver->forceReloadData();
}

// For type 0 this creates the view if needed. A time chart created later reads the flag from the
// driver instead.
void KLineTimeChartFactory::setIsOptionListTimeChart(bool on)
{
    m_driver->isOptionListTimeChart = on;
    if (m_chartType == 0)
        timeChartView()->setTimeChartType(on ? 2 : 0);
}

void KLineTimeChartFactory::setSupportKDraw(bool on)
{
    m_supportKDraw = on;
    if (m_kLineChartView)
        m_kLineChartView->setSupportKDraw(on);
    if (m_timeChartView)
        m_timeChartView->setSupportKDraw(on);
}

// Stored twice, because the driver and the tag flow each work from their own copy; the flow's is
// refreshed by _syncTradeTags.
void KLineTimeChartFactory::setSupportTradeTag(bool on)
{
    m_supportTradeTag = on;
    m_driver->supportTradeTag = on;
    tradeTagSwitches();
}

void KLineTimeChartFactory::tradeTagSwitches()
{
    // The tag rules of the flow: allowed here, a chart of type 4 or below, deal data that may be
    // shown (never on the option list's mini chart) and the kind's own switch.
    _syncTradeTags();
    // Taken after the sync, so the answers below reflect the current stock, chart type and switch.
    // Every view that exists is updated, including one that is not the active type.
    const qv::ChartTradeTagFlow& flow = m_tradeTags->flow;
    const bool trade = flow.shouldDrawTradeTag();
    if (m_timeChartView) {
        m_timeChartView->setSupportTradeTag(trade);
        m_timeChartView->setSupportEntrustTag(flow.shouldDrawEntrustTag());
    }
    if (m_fiveDayView)
        m_fiveDayView->setSupportTradeTag(trade);
    if (m_kLineChartView)
        m_kLineChartView->setSupportTradeTag(trade);
}

void KLineTimeChartFactory::setLeftMargin(double margin)
{
    if (m_chartType == 0)
        timeChartView()->setLeftMargin(margin);
    // The five-day and K-line charts keep their own axis margins.
}

double KLineTimeChartFactory::leftMargin() const
{
    if (m_chartType == 0 && m_timeChartView)
        return m_timeChartView->leftMargin();
    if (m_chartType == 1 && m_fiveDayView)
        return m_fiveDayView->leftMargin();
    return 0;
}

// An unchanged level returns early, so a host that echoes back a level the chart has just reported
// causes no second change. The comparison is exact.
void KLineTimeChartFactory::setKlineLvl(double level)
{
    if (level == m_klineLvl)
        return;
    m_klineLvl = level;
    if (m_kLineChartView)
        m_kLineChartView->setKLineLvl(level);
}

void KLineTimeChartFactory::expandKlineChartFactory()
{
    if (m_chartType >= 2)
        kLineChartView()->expandKline();
}

void KLineTimeChartFactory::shrinkKlineChartFactory()
{
    if (m_chartType >= 2)
        kLineChartView()->shrinkKline();
}

bool KLineTimeChartFactory::isTrading() const
{
    return m_driver->isTrading && m_driver->isTrading();
}

// ---------------------------------------------------------------- appearance

void KLineTimeChartFactory::showEvent(QShowEvent* event)
{
    QVBaseView::showEvent(event);
    // Qt also sends show events when a window is restored, so the flag keeps one appearance from
    // being handled twice.
    if (!m_isVisible)
        viewDidAppear();
}

void KLineTimeChartFactory::hideEvent(QHideEvent* event)
{
    QVBaseView::hideEvent(event);
    if (m_isVisible)
        viewWillDisappear();
}

void KLineTimeChartFactory::viewDidAppear()
{
    // Must be set before reloadData at the end, which does nothing while this is false.
    m_isVisible = true;
    if (m_chartType == 0)
        timeChartView()->setIsAppeared(true);
    else if (m_chartType == 1)
        fiveDayTimeChartView()->setIsAppeared(true);
    else if (m_chartType >= 2)
        kLineChartView()->setIsAppeared(true);
    entrustTradeLastReqTime = QDateTime();
    enablePushLogic();
    // Registered on each appearance and removed by name on disappearance, so order events arrive
    // only while the chart is shown. Turning tag support on while visible does not register it
    // until the next appearance.
    if (m_supportTradeTag)
        QVNotificationCenter::defaultCenter().addObserver(this, QStringLiteral("dealOrderBuySell"),
                                                          [this](const QVNotification&) {
                                                              if (tagsChanged)
                                                                  tagsChanged();
                                                          });
    qv::KLineTimeChartFactoryDriver& d = *m_driver;
    // An option list's mini chart reloads on reappearing only if something marked its data as out
    // of date. Every other chart sets the mark itself and reloads each time.
    if (!d.changeStock && d.isOptionListTimeChart)
        return;
    d.changeStock = true;
    reloadData();
}

void KLineTimeChartFactory::viewWillDisappear()
{
    m_isVisible = false;
    // Works on existing pointers rather than the creating accessors, so hiding never builds a
    // view.
    if (m_timeChartView && m_chartType == 0)
        m_timeChartView->setIsAppeared(false);
    else if (m_fiveDayView && m_chartType == 1)
        m_fiveDayView->setIsAppeared(false);
    else if (m_kLineChartView)
        m_kLineChartView->setIsAppeared(false);
    cancelPushLogic();
    // Removes just this one name; the observers registered in the constructor stay active while
    // hidden.
    QVNotificationCenter::defaultCenter().removeObserver(this, QStringLiteral("dealOrderBuySell"));
    m_tradeTags->closeTradeTagEditWin();
}

void KLineTimeChartFactory::enablePushLogic()
{
    if (m_chartType == 0) {
        // Permission is given before push handling starts; cancelPushLogic goes the other way and
        // stops the handling before it withdraws permission. A K-line chart does this through its
        // live bar, which gets no separate permission call.
        timeChartView()->setAllowPushLogic(true);
        timeChartView()->handlePushLogic(true);
    } else if (m_chartType == 1) {
        fiveDayTimeChartView()->setAllowPushLogic(true);
        fiveDayTimeChartView()->handlePushLogic(true);
    } else if (m_chartType >= 2) {
        kLineChartView()->liveBar().handlePushLogic(true);
    }
}

void KLineTimeChartFactory::cancelPushLogic()
{
    if (m_chartType >= 2) {
        if (m_kLineChartView)
            m_kLineChartView->liveBar().cancelPushLogic();
    } else if (m_chartType == 0 && m_timeChartView) {
        m_timeChartView->cancelPushLogic();
        m_timeChartView->setAllowPushLogic(false);
    } else if (m_chartType == 1 && m_fiveDayView) {
        m_fiveDayView->cancelPushLogic();
        m_fiveDayView->setAllowPushLogic(false);
    }
}

void KLineTimeChartFactory::hqPermissionSwitch(qint64 changeMask)
{
    if (!CommonTools::shouldRefreshHQPermissinForMarketStockType(changeMask, int(m_driver->marketType),
                                                                 int(m_driver->stockType)))
        return;
    // Set even when hidden: the reload is then left to viewDidAppear, which lets a mini chart
    // through because of this flag.
    m_driver->changeStock = true;
    if (m_isVisible)
        reloadData();
}

void KLineTimeChartFactory::fetchBaseInfo(const QVariant& openType)
{
    // A notification without an open type skips the filter and applies to every security. Its
    // toInt() is 0, so the test for 1 below leaves isPreIpo alone.
    if (openType.isValid()
        && !CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_driver->marketType),
                                                                         int(m_driver->stockType), openType.toInt()))
        return;
    if (openType.toInt() == 1)
        m_driver->isPreIpo = KLineCommon::isGreyMarketStock(stockItem().securityCode());
    m_driver->changeStock = true;
    m_driver->isTradingTimePrd = isTrading();
    entrustTradeLastReqTime = QDateTime();
    if (m_isVisible)
        reloadData();
}

// ---------------------------------------------------------------- indicators

QString KLineTimeChartFactory::techIdxTypesUserDefaultsKey() const
{
    // Each chart family remembers its own pane indicators, so a choice on the five-day chart does
    // not alter the K-line chart's.
    return m_chartType == 0 ? kFsTechIdxKey : m_chartType == 1 ? kFiveDayTechIdxKey : kKlineTechIdxKey;
}

void KLineTimeChartFactory::_resetValidIdxTypes()
{
    // The lists are emptied first and then filled for the chart family; types 0 and 1 share one
    // set of valid indicators.
    m_validMain.clear();
    m_validVol.clear();
    KLineCommon::allValidMainIndexTypes(&m_validMain, &m_validVol, m_chartType == 0 || m_chartType == 1);
}

qsizetype KLineTimeChartFactory::menuIndexOfVolType(qint64 type, bool inMain) const
{
    return (inMain ? m_validMain : m_validVol).indexOf(type);
}

// Keeps the stored order and any duplicates, and drops types without a place in the valid list.
// With valid types {0, 1, 2}, a stored {2, 9, 0} becomes {2, 0}.
QList<qint64> KLineTimeChartFactory::validatedVolTypes(const QList<qint64>& types, bool forMain) const
{
    QList<qint64> out;
    for (qint64 t : types)
        if (menuIndexOfVolType(t, forMain) >= 0)
            out << t;
    return out;
}

void KLineTimeChartFactory::reloadTechIdxTypes()
{
    // Filled on first need and then kept, so m_chartType must be set before the first call.
    if (m_validVol.isEmpty())
        _resetValidIdxTypes();
    qv::KLineTimeChartFactoryDriver& d = *m_driver;
    if (m_isMarketKline) {
        d.volCharts = {0};
        return;
    }
    d.volCharts = validatedVolTypes(factoryTypeList(QVPreferenceManager::getPreferenceValueByKey(techIdxTypesUserDefaultsKey())), false);
    // An unset preference and one whose types are all invalid end up the same: the pane never
    // starts without an indicator.
    if (d.volCharts.isEmpty())
        d.volCharts = {0};
    d.mainCharts = validatedVolTypes(factoryTypeList(QVPreferenceManager::getPreferenceValueByKey(kMainTechIdxKey)), true);
    if (d.mainCharts.isEmpty())
        d.mainCharts = {1000};
}

void KLineTimeChartFactory::_updateTechIdxUserDefaults()
{
    // Only the pane types are stored from here; the main chart's list is read in
    // reloadTechIdxTypes but not written in this class's code.
    QVPreferenceManager::setPreferenceValue(factoryVariantList(m_driver->volCharts), techIdxTypesUserDefaultsKey());
}

void KLineTimeChartFactory::_setUpTechIdxView()
{
    // Built once, and not for a market K-line, whose single volume pane leaves nothing to choose.
    if (m_techIdxMenu || m_isMarketKline)
        return;
    QVMultiSelSegmentView::Style style;
    QFont f;
    qv::setFontPixels(f, 12);
    style.font = f;
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    m_techIdxMenu = new QVMultiSelSegmentView({QStringLiteral("VOL"), QStringLiteral("MACD"), QStringLiteral("KDJ"),
                                               QStringLiteral("RSI")},
                                              kSegWidth, style, this, this);
    m_techIdxMenu->setObjectName(QStringLiteral("factoryTechIdxMenu"));
    m_techIdxLine = new QVBaseView(this);
    m_techIdxLine->setObjectName(QStringLiteral("factoryTechIdxLine"));
    static_cast<QVBaseView*>(m_techIdxLine)->setBackgroundColor(QColor(Qt::black));
    m_techIdxMenu->show();
    m_techIdxLine->show();
    // Marks the segments from the driver's list, which is why kLineChartView reloads the types
    // before it calls this. The layout then runs again because the bar takes height from the
    // chart.
    _updateTechIdxMenuState();
    m_currentViewSize = QSize();
    _layoutFrame();
}

void KLineTimeChartFactory::_updateTechIdxMenuState()
{
    if (!m_techIdxMenu)
        return;
    QList<int> segs;
    // The menu has four segments, 0 to 3; a pane type beyond them stays in the driver's list but
    // has no segment to mark.
    for (qint64 t : std::as_const(m_driver->volCharts))
        if (t >= 0 && t <= 3)
            segs << int(t);
    m_techIdxMenu->selectSegs(segs, false);
}

void KLineTimeChartFactory::multiSegViewDidSelectedIndex(QVMultiSelSegmentView*, int index)
{
    QList<qint64>& vol = m_driver->volCharts;
    // The segment index is itself the indicator type, so 1 is MACD and 3 is RSI. A type already in
    // the list is refused, which prevents a duplicate pane.
    if (index < 0 || index > 3 || vol.contains(index))
        return;
    vol << index;
    // The values are calculated before the redraw, which would otherwise find the new pane without
    // data.
    m_driver->calculateTechIndex(index, false);
    _updateTechIdxUserDefaults();
    _updateKlineTimeCharts();
}

void KLineTimeChartFactory::multiSegViewDidDeselectedIndex(QVMultiSelSegmentView*, int index)
{
    QList<qint64>& vol = m_driver->volCharts;
    // A type that was not in the list leaves the stored preference and the picture untouched.
    // Removing the last one stores an empty list, which the next reloadTechIdxTypes turns into
    // {0}.
    if (!vol.removeOne(index))
        return;
    _updateTechIdxUserDefaults();
    _updateKlineTimeCharts();
}

void KLineTimeChartFactory::fsKChartSelectPreVolTypeToNewType(QWidget* chart, qint64, qint64 newType)
{
    // The list the pane's chart holds now (its stack has already put the new type in).
    std::shared_ptr<KLineChartEntity> own;
    // The time chart draws m_timeEntity, not the driver's entity, so its changed list is found
    // there. The other two are asked for the entity they hold.
    if (chart && chart == m_timeChartView)
        own = m_timeEntity;
    else if (chart && chart == m_fiveDayView)
        own = m_fiveDayView->timeChartEntity();
    else if (chart && chart == m_kLineChartView)
        own = m_kLineChartView->kLineEntity();
    // The driver's list has to follow the chart's, or the next redraw would bring the replaced
    // type back. With no matching view the driver's list is kept and saved as it is.
    if (own)
        m_driver->volCharts = own->volCharts;
    m_driver->calculateTechIndex(newType, false);
    if (m_techIdxMenu) {
        // Cleared before marking, because the replaced type is no longer in the list that is
        // marked next.
        m_techIdxMenu->deselectAll(false);
        _updateTechIdxMenuState();
    }
    _updateTechIdxUserDefaults();
}

void KLineTimeChartFactory::techIdxPreferencesChange(qint64 type)
{
    m_driver->calculateTechIndex(type, true);
    _updateKlineTimeCharts();
}

// ---------------------------------------------------------------- chart views

QWidget* KLineTimeChartFactory::chartView()
{
    switch (m_chartType) {
    case 0: return timeChartView();
    case 1: return fiveDayTimeChartView();
    // A negative type has no view, and the result is null.
    default: return m_chartType >= 2 ? kLineChartView() : nullptr;
    }
}

// Creates the view on first call and may be called for any chart type. The member is assigned
// before the setup steps because tradeTagSwitches and _layoutFrame reach the view through it.
QVTimeChart* KLineTimeChartFactory::timeChartView()
{
    if (!m_timeChartView) {
        m_timeChartView = new QVTimeChart(this);
        m_timeChartView->setObjectName(QStringLiteral("factoryTimeChartView"));
        m_timeChartView->setDelegate(this);
        m_timeChartView->setTechIdxDelegate(this);
        // The same value the tag helper's timeTradeType returns, so tags and chart use one
        // session.
        m_timeChartView->setTimeTradeType(1);
        m_timeChartView->setIsIndexPage(CommonTools::isIndexType(int(m_driver->stockType)));
        m_timeChartView->setTimeChartType(m_driver->isOptionListTimeChart ? 2 : 0);
        m_timeChartView->setSupportKDraw(m_supportKDraw);
        _addTimeChartKLineCharToContentView(m_timeChartView);
        m_timeChartView->hideTechIdxConfigButton();
        tradeTagSwitches();
        m_timeChartView->setUp();
        // Made for another type (the depth preference): kept out of sight.
        if (m_chartType != 0)
            m_timeChartView->hide();
    }
    return m_timeChartView;
}

QVFiveDayTimeChart* KLineTimeChartFactory::fiveDayTimeChartView()
{
    if (!m_fiveDayView) {
        m_fiveDayView = new QVFiveDayTimeChart(this);
        m_fiveDayView->setObjectName(QStringLiteral("factoryFiveDayTimeChartView"));
        // The five-day chart reports to this hooks object instead of the factory. It is given the
        // view as its parent and forwards each event through a lambda.
        auto* hooks = new QVFiveDayTimeChartHooks(m_fiveDayView);
        hooks->stepOverMinute = [this] { m_driver->reqIncrementKlineTimeData(); };
        hooks->hoverInTag = [this](qsizetype tag, const QRect& frame) {
            const auto& tags = m_fiveDayView->pTradeInfoArr();
            // The index comes from the chart and is checked against the current tag list, since it
            // is used to read an element below.
            if (tag < 0 || tag >= qsizetype(tags.size()))
                return;
            _syncTradeTags();
            m_tradeTags->hoverInFiveTimeKlineTradeTag(tags[size_t(tag)].trade, frame.center());
        };
        hooks->hoverOutTag = [this](qsizetype) { m_tradeTags->hoverOutEntrustTag(); };
        m_fiveDayView->setDelegate(hooks);
        m_fiveDayView->setTechIdxDelegate(this);
        // Set on every five-day chart made here, whatever the size of the factory.
        m_fiveDayView->setIsFullScreen(true);
        m_fiveDayView->setIsIndexPage(CommonTools::isIndexType(int(m_driver->stockType)));
        _addTimeChartKLineCharToContentView(m_fiveDayView);
        tradeTagSwitches();
    }
    return m_fiveDayView;
}

QVKlineChart* KLineTimeChartFactory::kLineChartView()
{
    if (!m_kLineChartView) {
        m_kLineChartView = new QVKlineChart(m_isNeedVol, this);
        m_kLineChartView->setObjectName(QStringLiteral("factoryKlineChartView"));
        m_kLineChartView->setChartDelegate(this);
        m_kLineChartView->setTechIdxDelegate(this);
        m_kLineChartView->setIsMarketKline(m_isMarketKline);
        m_kLineChartView->setSupportKDraw(m_supportKDraw);
        m_kLineChartView->setKLineLvl(m_klineLvl);
        m_kLineChartView->setSupportInfoMines(false);
        _addTimeChartKLineCharToContentView(m_kLineChartView);
        tradeTagSwitches();
        // The stored types are read before the menu is built, because the menu takes its initial
        // selection from the driver's list.
        reloadTechIdxTypes();
        _setUpTechIdxView();
        m_kLineChartView->hideTechIdxConfigButton();
    }
    return m_kLineChartView;
}

void KLineTimeChartFactory::_addTimeChartKLineCharToContentView(QWidget* view)
{
    // The chart does not take keyboard focus, so arrow keys arrive at the factory's keyPressEvent,
    // which forwards them.
    view->setFocusPolicy(Qt::NoFocus);
    view->installEventFilter(this);
    // Mouse events over the K-line chart go to its viewport, so a filter on the chart alone would
    // miss presses there.
    if (auto* k = qobject_cast<QVKlineChart*>(view))
        k->viewport()->installEventFilter(this);
    view->show();
    m_currentViewSize = QSize();
    _layoutFrame();
}

// ---------------------------------------------------------------- layout and redraw

void KLineTimeChartFactory::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // The size was already laid out, for instance when the indicator bar was added, so neither
    // layout nor redraw is repeated.
    if (size() == m_currentViewSize)
        return;
    _layoutFrame();
    _updateKlineTimeCharts();
}

void KLineTimeChartFactory::_layoutFrame()
{
    m_currentViewSize = size();
    const int bar = m_techIdxMenu ? kTechIdxBarHeight : 0;
    // Only the view of the current type is placed; a time chart made for its depth setting on
    // another chart type stays unplaced and hidden.
    QWidget* v = m_chartType == 0 ? static_cast<QWidget*>(m_timeChartView)
                 : m_chartType == 1 ? static_cast<QWidget*>(m_fiveDayView)
                                    : static_cast<QWidget*>(m_kLineChartView);
    if (v)
        v->setGeometry(0, 0, width(), std::max(0, height() - bar));
    if (m_techIdxMenu) {
        m_techIdxLine->setGeometry(0, height() - bar, width(), 1);
        m_techIdxMenu->setGeometry(0, height() - bar + 1, width(), bar - 1);
    }
}

void KLineTimeChartFactory::_updateKlineTimeCharts()
{
    // Redraws are held back while a full-screen K-line request is running.
    if (m_driver->isFullScreenKlineRequesting)
        return;
    // An entity without data is drawn too: a new security's reload empties the chart rather than
    // leaving the one before on it until (or, for a security without data, after) its answer.
    const auto entity = m_driver->currentChartEntity();
    if (m_chartType == 1) {
        if (!m_fiveDayView)
            return;
        // The tag flags are brought up to date before drawing, so the picture matches the current
        // account and preference state.
        tradeTagSwitches();
        m_fiveDayView->drawFiveDayTimeChart(entity, m_isNeedVol, true);
        ++m_redrawCount;
    } else if (m_chartType == 0) {
        tradeTagSwitches();
        _updateTimeChartView();
    } else if (m_kLineChartView) {
        m_kLineChartView->drawKLineChart(entity, m_isNeedVol);
        ++m_redrawCount;
    }
}

void KLineTimeChartFactory::_updateTimeChartView()
{
    const auto source = m_driver->currentChartEntity();
    if (!m_timeChartView)
        return;
    // The time chart draws from an entity of its own, reused between redraws. The fields are
    // copied from the driver's entity each time, so axis alignment changes this record list and
    // not the driver's; the records themselves are shared.
    if (!m_timeEntity)
        m_timeEntity = std::make_shared<KLineChartEntity>();
    m_timeEntity->stockModel = source->stockModel;
    m_timeEntity->scales = source->scales;
    m_timeEntity->records = source->records;
    m_timeEntity->volCharts = source->volCharts;
    m_timeEntity->mainCharts = source->mainCharts;
    m_timeEntity->count = source->count;
    // Runs after the copy, since it works on the records just taken over, and before drawing. A
    // trade date status of "2" is passed as a true flag.
    qv::ChartDataDriver::alignRecordsToAxis(*m_timeEntity, 1, m_driver->isPreIpo,
                                            m_driver->tradeDateStatus == QLatin1String("2"));
    m_timeEntity->entityType = 0;
    m_timeChartView->setTradeDateStatus(m_driver->tradeDateStatus);
    m_timeChartView->setIsTodayListing(m_driver->isTodayListing);
    m_timeChartView->setIsPreIpo(m_driver->isPreIpo);
    m_timeChartView->drawTimeChart(m_timeEntity, m_isNeedVol, true);
    ++m_redrawCount;
}

// ---------------------------------------------------------------- cross-hair and depth tags

void KLineTimeChartFactory::updateTipsLineState()
{
    _updateTipsLine(factoryPrefOn(kCrossCurveKey, true));
    // Only when the depth preference was never stored. This then creates the time chart for any
    // chart type, hidden unless it is the active one; storing true keeps later factories from
    // doing the same.
    if (!QVPreferenceManager::getPreferenceValueByKey(kDepthTagsKey).isValid()) {
        timeChartView()->setShowDepth(true);
        QVPreferenceManager::setPreferenceValue(true, kDepthTagsKey);
    }
}

void KLineTimeChartFactory::_updateTipsLine(bool on)
{
    if (m_chartType == 0)
        timeChartView()->updateTipsLine(on);
    else if (m_chartType == 1)
        fiveDayTimeChartView()->updateTipsLine(on);
    else if (m_chartType >= 2)
        kLineChartView()->updateTipsLine(on);
}

void KLineTimeChartFactory::timeDeptStatusHasChanged()
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(kDepthTagsKey);
    // An unset preference changes nothing, so the chart keeps what it shows now.
    if (v.isValid())
        timeChartView()->setShowDepth(v.toBool());
}

// ---------------------------------------------------------------- input

bool KLineTimeChartFactory::handleDoubleClick()
{
    if (!m_allowCrossCurveLine)
        return false;
    // An unset preference counts as on, so the first double click turns the cross-hair off. The
    // view is updated first, then the value is stored for later charts.
    const bool on = !factoryPrefOn(kCrossCurveKey, true);
    _updateTipsLine(on);
    QVPreferenceManager::setPreferenceValue(on, kCrossCurveKey);
    return true;
}

// Copies the current state into the flow, which does not observe the factory. Call it before any
// decision or request that depends on stock, chart type, limit or the tag switch; otherwise the
// flow answers for the earlier state.
void KLineTimeChartFactory::_syncTradeTags()
{
    qv::ChartTradeTagFlow& flow = m_tradeTags->flow;
    flow.stock = m_driver->stockItem();
    flow.chartType = m_chartType;
    flow.klineLimit = m_driver->klineLimit;
    flow.supportTradeTag = m_supportTradeTag;
}

void KLineTimeChartFactory::timeCharHoverInEntrustTag(QVTimeChart*, KTimeTradeInfoView* view, bool inPriceLine)
{
    _syncTradeTags();
    m_tradeTags->timeCharHoverInEntrustTag(view, inPriceLine);
}

void KLineTimeChartFactory::timeCharHoverOutEntrustTag(QVTimeChart*, const std::shared_ptr<KTimeEntrustInfoObj>&)
{
    m_tradeTags->hoverOutEntrustTag();
}

void KLineTimeChartFactory::klineChartHoverInEntrustTag(QVKlineChart*, const std::shared_ptr<KTimeTradeInfoObj>& trade,
                                                        const QRect& globalFrame)
{
    _syncTradeTags();
    // The tag helper receives the centre of the tag's frame as the position for its pop-up; the
    // frame is in global coordinates here.
    m_tradeTags->hoverInFiveTimeKlineTradeTag(trade, globalFrame.center());
}

void KLineTimeChartFactory::klineChartHoverOutEntrustTag(QVKlineChart*, const std::shared_ptr<KTimeTradeInfoObj>&)
{
    m_tradeTags->hoverOutEntrustTag();
}

void KLineTimeChartFactory::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // (The base class's double-click handler comes here too.)
    if (event->type() == QEvent::MouseButtonPress)
        m_doubleClickTaken = false;
    if (event->button() == Qt::LeftButton)
        m_tradeTags->closeTradeTagEditWin();
    QVBaseView::mousePressEvent(event);
}

void KLineTimeChartFactory::mouseDoubleClickEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // A chart passes its double click up after its own handling, the K-line chart more than once
    // (from its viewport and from itself): one gesture flips the cross-hair once, and last, so
    // that the chart shows what is stored.
    if (!m_doubleClickTaken)
        m_doubleClickTaken = handleDoubleClick();
    QVBaseView::mouseDoubleClickEvent(event);
}

bool KLineTimeChartFactory::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        setFocus(Qt::MouseFocusReason);
        // A press the chart accepts would not reach mousePressEvent, so the gesture flag is
        // cleared here as well. Otherwise the second double click on a chart would be ignored.
        m_doubleClickTaken = false;
    }
    // The press is only observed and still goes on to the chart, unless the base class filters it.
    return QVBaseView::eventFilter(watched, event);
}

void KLineTimeChartFactory::leftKeyDownAction()
{
    if (m_chartType == 0 && m_timeChartView)
        m_timeChartView->leftKeyDown();
    else if (m_chartType == 1 && m_fiveDayView)
        m_fiveDayView->leftKeyDown();
    else if (m_kLineChartView) {
        // The K-line chart has no focus of its own, so it is sent a made-up key press. sendEvent
        // delivers it before returning, which is why an event on the stack is enough.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(m_kLineChartView, &e);
    }
}

void KLineTimeChartFactory::rightKeyDownAction()
{
    if (m_chartType == 0 && m_timeChartView)
        m_timeChartView->rightKeyDown();
    else if (m_chartType == 1 && m_fiveDayView)
        m_fiveDayView->rightKeyDown();
    else if (m_kLineChartView) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(m_kLineChartView, &e);
    }
}

void KLineTimeChartFactory::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        if (m_chartType >= 2)
            expandKlineChartFactory();
        // Up is consumed for every chart type, although it acts only on K-lines; the same holds
        // for Down. Returning without the base call keeps the key from travelling on to the
        // parent.
        return;
    case Qt::Key_Down:
        if (m_chartType >= 2)
            shrinkKlineChartFactory();
        return;
    case Qt::Key_Left: leftKeyDownAction(); return;
    case Qt::Key_Right: rightKeyDownAction(); return;
    default: break;
    }
    QVBaseView::keyPressEvent(event);
}

// ---------------------------------------------------------------- chart callbacks

void KLineTimeChartFactory::timeChartStepOverMinute(QVTimeChart*)
{
    // A new minute asks the driver for the records added since, not for a full reload; the
    // five-day and K-line charts use the same call.
    m_driver->reqIncrementKlineTimeData();
}

void KLineTimeChartFactory::timeChartForceCleanData(QVTimeChart*)
{
    m_driver->timeChartForceCleanData();
}

void KLineTimeChartFactory::kLineChartDidScrollToLeftTop(QVKlineChart*)
{
    m_driver->kLineChartDidScrollToLeftTop();
}

void KLineTimeChartFactory::klineChartStepOverMinute(QVKlineChart*)
{
    m_driver->reqIncrementKlineTimeData();
}

void KLineTimeChartFactory::kLineChartKlineLvlDidChanged(QVKlineChart*, double level)
{
    // Stored directly rather than through setKlineLvl, since the chart already has this level. The
    // host is told only if a delegate is still there.
    m_klineLvl = level;
    if (auto* d = m_delegate.get())
        d->kLineTimeFactoryKlineLvlDidChanged(this, level);
}

/*
 * Runs one chart module: it owns the chart widget of the current type, the strips and bars around
 * it, and the driver that asks for the data. A change of security or type puts old state away,
 * raises the driver's change flags and lets reloadData or forceReloadData ask. Answers come back
 * through the driver's hooks and end in _updateChartViews, which limits how often
 * _updateChartsViewsLimit draws. Chart types 0 and 1 are minute charts, 2 to 12 K-line charts that
 * share four member slots. Showing and hiding the module starts and stops pushes, observers and
 * pop-ups.
 */
#include "chart/module/KlineTimeChartSwitchView.h"
#include "chart/module/KlineTimeChartDrawing.h"

#include "chart/QVHistoryMinutesWC.h"
#include "chart/QVTimeChart.h"
#include "chart/fiveday/QVFiveDayTimeChart.h"
#include "chart/fiveday/QVFiveDayTimeChartHooks.h"
#include "chart/module/KlineTimeChartTradeTags.h"
#include "chart/overlays/QVKLineInfoMines.h"
#include "chart/model/ChartDataDriver.h"
#include "chart/model/ChartModuleServices.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/TimeChartOrders.h"
#include "chart/overlays/QVStockSuperImposeWC.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVMarketTool.h"
#include "data/security/SecurityDisplayName.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/indicator/QVTechIdxRequestHandler.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVDragDropdLabel.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMenu>
#include <QTimeZone>
#include <QTimer>

#include <cmath>

namespace {

// The five-day chart is held as a plain QWidget, so its own methods are reached by this cast. It
// gives null for a null pointer or another class, and callers test the result.
QVFiveDayTimeChart* fiveDayChartOf(QWidget* view) { return qobject_cast<QVFiveDayTimeChart*>(view); }

// Types 0 and 1 are drawn from minutes and have no price adjustment, zoom level or range state.
// Code that touches those asks here first.
bool moduleIsKlineType(qint64 type)
{
    return type >= 2 && type <= 12;
}

// The depth map's switch: on while nothing is stored, as the settings page shows it and as the
// single-chart modules store it on their first use.
constexpr const char* kDepthMapKey = "QVStockTimeDeptTagsSwitch";

// The fallback is used only when nothing is stored; a stored false stays false. It defaults to
// true, so a switch that must start off has to pass false, as the full-coordinate one does.
bool modulePrefOn(const char* key, bool absent = true)
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key));
    return v.isValid() ? v.toBool() : absent;
}

// A key that was never stored reads as 0, because an invalid QVariant converts to 0.
qint64 modulePrefInt(const char* key)
{
    return QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(key)).toLongLong();
}

// Usage events of a switch through the strip or the minute menu (page type 0).
QString switchEventOf(qint64 type)
{
    // Types 0 and 2 have no event here. They get the empty name, on which recordSwitchEvent sends
    // nothing.
    switch (type) {
    case 1: return QStringLiteral("stockDetail5daysClick");
    case 3: return QStringLiteral("stockDetailK1weekClick");
    case 4: return QStringLiteral("stockDetailK1monthClick");
    case 5: return QStringLiteral("stockDetailK1minClick");
    case 6: return QStringLiteral("stockDetailK5minsClick");
    case 7: return QStringLiteral("stockDetailK15minsClick");
    case 8: return QStringLiteral("stockDetailK30minsClick");
    case 9: return QStringLiteral("stockDetailK60minsClick");
    case 10: return QStringLiteral("stockDetailK120minsClick");
    case 11: return QStringLiteral("stockDetailK1quarterClick");
    case 12: return QStringLiteral("stockDetailK1yearClick");
    default: return QString();
    }
}

} // namespace

// ---------------------------------------------------------------- creation

KlineTimeChartSwitchView::KlineTimeChartSwitchView(const QVStockItem& stock, qint64 chartType, bool needTabbar,
                                                   bool needVolume, qint64 pageType, QWidget* parent)
    : QVBaseView(parent), m_driver(std::make_unique<qv::ChartDataDriver>())
{
    // A start size of at least 10 points matters: _layoutFrame returns at once below that width,
    // and the constructor already lays the charts out.
    resize(100, 100);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    recordEvent = [](const QString& name) { QVZHelper::defaultHelper().dataCollectForKey(name); };
    toggleDrawingPalette = [this] {
        // The service is looked up at each call and not kept, so one registered after this module
        // was built is still found.
        if (const auto& toggle = qv::ChartModuleServices::current().toggleDrawingPalette)
            toggle(this);
    };
    m_drawing = new KlineTimeChartDrawing(this);
    // Enter on the day chart opens the minutes of the day under the crosshair.
    dayChartCrosshairRecord = [this]() -> std::shared_ptr<KLineChartRecordEntity> {
        // Only a crosshair on screen names a day: the tips keep the newest bar while it is away.
        QVKlineChart* k = m_chartViewType == 2 ? currentKlineView() : nullptr;
        // Three conditions must hold: a day chart exists, its crosshair is on screen, and it
        // points at a bar (index 0 or more). A record of another class becomes null through the
        // cast, and the callers treat null as no day chosen.
        return k && k->tipsLineVisible() && k->hoverRecordIdx() >= 0
                   ? std::dynamic_pointer_cast<KLineChartRecordEntity>(k->tipsRecord())
                   : nullptr;
    };

    m_pageType = pageType;
    // Other page types keep the adjustment type the member started with and do not read the stored
    // one.
    if (pageType == 0 || pageType == 2) {
        const QVariant fq = QVPreferenceManager::getPreferenceValueByKey(kRevertRightsKey);
        m_klineFqType = fq.isValid() ? fq.toLongLong() : 0;
    }
    // A stored type outside 0 to 12 reads as the time-sharing chart.
    m_chartViewType = (chartType >= 0 && chartType <= 12) ? chartType : 0;
    m_isNeedTabbar = needTabbar;
    m_isNeedVol = needVolume;
    m_kLineCoordsType = modulePrefInt("QVKLineCoordsType");
    m_kLinescaleTagsType = modulePrefInt("QVKLineCoordsScaleType");
    const QVariant preScale = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(kPreScaleKey));
    // Only 0, 1 and 2 are taken from the store. A stored 3, or nothing stored, becomes -1, which
    // cannot be mistaken for one of the three.
    m_prekLinescaleTagsType = preScale.isValid() && preScale.toLongLong() >= 0 && preScale.toLongLong() <= 2
                                  ? preScale.toLongLong()
                                  : -1;
    m_percentLeftForEmptyList = modulePrefOn(kPercentLeftKey, false);
    m_kLineDrawType = modulePrefInt("QVKLineDrawType");
    m_isFsFullCoordinate = modulePrefOn("QVTimeChartFullCoordinate", false);

    // The data road.
    qv::ChartDataDriver& d = *m_driver;
    // The driver gets its settings before the stock and the chart type, and all of this happens
    // before _setupStockView, which reads the driver back while it configures the chart.
    d.isNeedTabbar = needTabbar;
    d.isMarketKline = pageType == 1;
    d.klineFqType = m_klineFqType;
    d.volCharts = {0};
    d.setStock(stock);
    d.setChartViewType(m_chartViewType);
    // The item is read back from the driver, so the module and the driver work with the same
    // description of the security. setStockItem does the same.
    m_stockItem = d.stockItem();
    m_isIndexType = CommonTools::isIndexType(int(m_stockItem.stockType()));
    // The hooks below capture this module without guarding it. The destructor therefore empties
    // them first, and a new hook must rely on that step too.
    d.hooks.redraw = [this] { _updateChartViews(); };
    // On a minute chart, or before the K-line chart exists, the answer is false.
    d.hooks.couldFullChart = [this](qsizetype n) {
        QVKlineChart* k = currentKlineView();
        return k && k->couldFullChart(n);
    };
    d.hooks.stockDetailReceived = [this](const QString& code) { stockDetailIn(code); };
    d.hooks.entrustDataReceived = [this](const QJsonValue& data) { entrustDataIn(data); };
    d.hooks.failed = [this](const ChartDataRequestFailure& f) { failed(f); };
    d.hooks.fetchBasicInfo = [this] { fetchBasicInfo(); };
    d.hooks.updateStockSuperimpose = [this] {
        _updateStockSuperimpose(true);
        subscribeSuperimposeStocks();
    };
    // The user's orders and trades as tags, with their pop-up.
    m_tradeTags = new KlineTimeChartTradeTags(this, this);
    // The tags send their requests through the driver's own handler, so their answers return by
    // the same hooks as the chart data.
    m_tradeTags->setRequestHandler(&d.reqHandle());
    m_tradeTags->currentEntity = [this] { return m_driver->currentChartEntity(); };
    m_tradeTags->timeTradeType = [this] { return m_driver->currentTimeTradeType(); };
    m_tradeTags->redraw = [this] { _updateChartViews(); };
    m_tradeTags->isPreIpo = [this] { return m_driver->isPreIpo; };
    m_tradeTags->orderEventArrived = [this] { _tradeTagFlagsAfterOrderEvent(); };
    d.hooks.refetchEntrustTradeData = [this](bool force) {
        // The tag flow keeps its own copies of stock, type and limits. They are refreshed before
        // the request, or the flow would decide for a security or type shown earlier.
        _syncTradeTagFlow();
        m_tradeTags->refetchEntrustTradeData(force);
    };
    // Corporate events on the K-line charts: asked after each K-line answer, not on market cards.
    d.hooks.reqKInfoMines = [this](const QString& code, const QString& dataType, qint64 chartType,
                                   const QString& start, const QString& end) {
        if (m_pageType != 1)
            m_driver->reqHandle().reqKInfoMines(code, dataType, chartType, start, end);
    };
    d.hooks.fiveDayTradesReceived = [this](const QJsonValue& data) { m_tradeTags->fiveDayTradesIn(data); };
    d.hooks.kTradesReceived = [this](const QJsonValue& data) { m_tradeTags->kTradesIn(data); };
    d.hooks.kTradeDateRangeReceived = [this](const QString& a, const QString& b) {
        _syncTradeTagFlow();
        m_tradeTags->dateRangeIn(a, b);
    };
    // VOLV goes through the indicator request handler of the chart on show, which paces the
    // server's volume forecast and makes the values (locally when no forecast applies).
    d.hooks.delayCalculateTechIdx = [this](qint64 type, KLineChartEntity* entity, bool forced, const auto& done) {
        // The shared pointer keeps the entity alive while its values are being made. The raw
        // pointer received is used only to check that the entity is still the current one.
        const std::shared_ptr<KLineChartEntity> held = m_driver->currentChartEntity();
        // A calculation for an entity that has been replaced in the meantime is dropped, and done
        // is not called for it.
        if (!entity || held.get() != entity)
            return;
        // The K-line chart's handler is preferred and the time-sharing chart's comes second. With
        // the five-day chart neither exists, so nothing is calculated.
        QVTechIdxRequestHandler* handler = nullptr;
        if (QVKlineChart* k = currentKlineView())
            handler = k->idxReqHandler();
        else if (m_timeChartView)
            handler = m_timeChartView->idxReqHandler();
        if (handler)
            handler->_delayCalculateTechIdx(type, held, forced, done);
    };
    d.hooks.fiveDayTradeTagCount = [this] {
        QVFiveDayTimeChart* f = fiveDayChartOf(m_fiveDayView);
        return f ? int(f->tradeInfoTagCount()) : 0;
    };
    d.observeSessionChanges();

    // The order counts: _initUI makes the middle area into which _setupStockView puts the tool
    // bar, and the tab strip has to exist before the charts are laid out under it.
    _initUI();
    _updateSuperimposePreference();
    if (m_isNeedTabbar)
        _setUpTabMenuView();
    _setupStockView();
}

KlineTimeChartSwitchView::~KlineTimeChartSwitchView()
{
    // The drawings go first, while the module is whole: the base class hides the widget after
    // this body, and that hide must not reach a filter that asks the module for its chart.
    if (m_drawing) {
        // From here on the hide, which the base class causes later, no longer reaches the drawing
        // object's filter.
        removeEventFilter(m_drawing);
        // moduleHidden stores the drawings and closes the palette. It needs the current chart, so
        // it runs before any chart goes.
        if (isVisible())
            m_drawing->moduleHidden();
        delete m_drawing;
        m_drawing = nullptr;
    }
    // Replaces the hooks by empty ones, so an answer that arrives during destruction finds no
    // callback into this half-destroyed object.
    m_driver->hooks = {};
    // Both centres hold callbacks that capture this, registered under this as the key. One call
    // per centre removes what was added under it.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
    closeHistoryMinuteWin();
    // The window is held by a guarded pointer. If it has already gone, data() is null and the
    // delete does nothing.
    delete m_stockSuperimposeWc.data();
    delete m_rightMenu;
    // The tool bar's views may sit in this view tree: take them out before the tree goes.
    if (m_toolBar) {
        m_toolBar->klineBar()->setParent(nullptr);
        m_toolBar->timeChartBar()->setParent(nullptr);
    }
    // This menu is created without a parent, so the widget tree does not delete it.
    delete m_minutesKMenu;
}

void KlineTimeChartSwitchView::_initUI()
{
    // The strip and its label exist only when a tab bar is wanted. Later code tests the pointers
    // instead of the flag, so they must stay null otherwise.
    if (m_isNeedTabbar) {
        m_tabMenuBgView = new QVBaseView(this);
        m_tabMenuBgView->setObjectName(QStringLiteral("tabMenuBgView"));
        static_cast<QVBaseView*>(m_tabMenuBgView)->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
        m_lblCode = new QVDragDropdLabel(m_tabMenuBgView);
        m_lblCode->setObjectName(QStringLiteral("lblCode"));
        QFont f = m_lblCode->font();
        qv::setFontPixels(f, 12);
        f.setBold(true);
        m_lblCode->setFont(f);
        m_lblCode->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        m_lblCode->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_lblCode->addTarget(this, [this](QVLabel*) { switchCodeNameAction(); });
        // The property holds which text the label shows: 1 for the name, 0 for the code.
        // _resetLblCodeText reads it and switchCodeNameAction flips it.
        m_lblCode->setProperty("qvTag", modulePrefInt("QVStockInfoStockShow") != 0 ? 1 : 0);
    }
    // Made in both cases. Without a tab bar _layoutFrame gives it height 0.
    m_midBgView = new QWidget(this);
    m_midBgView->setObjectName(QStringLiteral("midBgView"));

    // Notifications for the life of the module.
    QVNotificationCenter& center = QVNotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("KQVNotifySearchResult"), [this](const QVNotification& n) {
        const auto& services = qv::ChartModuleServices::current();
        // The bar is read when the notice arrives, because _deallocCharts replaces it with each
        // chart type. On a five-day chart there is none and the notice is ignored.
        if (m_selectorBar && services.selectMoreTechIdxType)
            services.selectMoreTechIdxType(m_selectorBar, QVSocketNotifyCenter::objectOf(n).toLongLong());
    });
    center.addObserver(this, QStringLiteral("QVStockImposeTagsSwitchNotiy"),
                       [this](const QVNotification&) { _superimposeTagsSwitchChanged(); });
    center.addObserver(this, QStringLiteral("QVStockTimeDeptTagsSwitchNoty"), [this](const QVNotification&) {
        // Only a chart that exists now needs telling. One made later reads the same switch in
        // _setupStockView.
        if (m_timeChartView)
            m_timeChartView->setShowDepth(modulePrefOn(kDepthMapKey));
    });
}

// The button starts with an empty rectangle, and _layoutMenuBarUI gives it its place. The tip is
// sized from the text width plus 5 points, so a new tip text needs a new size, as btnExpandAction
// sets.
QVTipsButton* KlineTimeChartSwitchView::setUpButton(const QString& image, const QString& tips)
{
    QFont f;
    qv::setFontPixels(f, 12);
    const double w = QFontMetricsF(f).horizontalAdvance(tips);
    auto* b = new QVTipsButton(QRect(), image, tips, QSizeF(w + 5, 20), m_tabMenuBgView);
    b->setNeedHover(true);
    b->setState(0);
    return b;
}

void KlineTimeChartSwitchView::_setUpTabMenuView()
{
    // A second call would build a second set of buttons and tabs over the first.
    if (m_tabMenu)
        return;
    m_btnLeftExpanded = setUpButton(QStringLiteral("QVStock_leftShrink"), QVLocalizedString("收起左侧"));
    m_btnLeftExpanded->setObjectName(QStringLiteral("btnLeftExpanded"));
    m_btnLeftExpanded->setClickBlock([this](QVTipsButton* b) { btnExpandAction(b); });
    m_btnRightExpanded = setUpButton(QStringLiteral("QVStock_rightShrink"), QVLocalizedString("收起右侧"));
    m_btnRightExpanded->setObjectName(QStringLiteral("btnRightExpanded"));
    m_btnRightExpanded->setClickBlock([this](QVTipsButton* b) { btnExpandAction(b); });
    m_btnDrawView = setUpButton(QStringLiteral("QVStock_draw_Edit"), QVLocalizedString("打开画线工具栏"));
    m_btnDrawView->setObjectName(QStringLiteral("btnDrawView"));
    m_btnDrawView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_btnDrawView->setClickBlock([this](QVTipsButton*) { btnDrawingAction(); });
    // The drawing button goes to the bottom of its siblings here, and the tabs are then put
    // beneath it. A tab strip widened by long titles thus lies under the buttons and the code
    // label and does not cover them.
    m_btnDrawView->lower();

    QVSegmentView::Style style;
    QFont f;
    qv::setFontPixels(f, 12);
    style.font = f;
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_h"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    style.selectBackgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    style.borderWidth = 1;
    style.borderColor = qv::ThemeColor::named(QStringLiteral("kTheme_trade_bg"));
    style.isAdaptiveSize = true;
    style.superViewSize = QSizeF(200, 20);
    style.marginWidth = 16;
    // The position in this list is the contract: tabs 0 to 6 are chart types 0 to 6, and tab 7
    // stands for whichever of types 7 to 12 was chosen last.
    const QStringList titles = {QVLocalizedString("分时"), QVLocalizedString("五日"), QVLocalizedString("日K"),
                                QVLocalizedString("周K"),  QVLocalizedString("月K"),  QVLocalizedString("1分"),
                                QVLocalizedString("5分"),  minuteTitles().first()};
    m_tabMenu = new QVSegmentView(titles, style, this, m_tabMenuBgView);
    m_tabMenu->setObjectName(QStringLiteral("chartTypeTabs"));
    m_tabMenu->setFocusPolicy(Qt::NoFocus);
    m_tabMenu->stackUnder(m_btnDrawView);
    // The arrow is a child of tab 7, so it moves with the tab. _layoutMenuBarUI keeps it in the
    // tab's last 20 points, and the menu is anchored to its parent.
    if (QVButton* tab7 = m_tabMenu->buttonWithIndex(7)) {
        tab7->setAlignMent(Qt::AlignLeft | Qt::AlignVCenter);
        m_moreButton = new QVButton(QString(),
                                    QVSkinThemeManager::shareSkinManager()
                                        .imageForName(QStringLiteral("QVStock_fold_down"))
                                        .pixmap(14, 14),
                                    false, tab7);
        m_moreButton->setObjectName(QStringLiteral("minuteMenuButton"));
        m_moreButton->addTarget(this, [this](QVButton*) { moreKlineMenuAction(); });
    }
    // m_chartViewType is already set, so a selection reported from here names the current type and
    // _updateContentViewAtIndex returns without a switch.
    selectTabMenuFor(m_chartViewType, true);
    _layoutMenuBarUI();
}

// ---------------------------------------------------------------- menu indexes and tabs

qint64 KlineTimeChartSwitchView::menuIdxForChart(qint64 type)
{
    // Types above 6 are shifted by the base to keep them apart from the strip's own index 7. Type
    // 6 stays 6, while type 9 becomes 9 plus the base, and chartTypeForMenuIdx takes it back to 9.
    return type <= 6 ? type : type + kMinuteMenuBase;
}

qint64 KlineTimeChartSwitchView::chartTypeForMenuIdx(qint64 index)
{
    if (index < 7)
        return index;
    if (index >= kMinuteMenuBase)
        return index - kMinuteMenuBase;
    // An index of 7 or more that is still below the base names no chart type and falls back to the
    // time-sharing chart.
    return 0;
}

// Entry i belongs to chart type 7 + i: the first is type 7 (15 minutes), the third type 9 (60
// minutes), the last type 12 (year). Callers compute the index as type - 7, so the order and the
// number of entries must not change on their own.
QStringList KlineTimeChartSwitchView::minuteTitles()
{
    const QString four = QStringLiteral("%1    ");
    const QString framed = QStringLiteral("  %1  ");
    return {four.arg(QVLocalizedString("15分")), four.arg(QVLocalizedString("30分")),
            four.arg(QVLocalizedString("60分")), four.arg(QVLocalizedString("120分")),
            framed.arg(QVLocalizedString("季K")), framed.arg(QVLocalizedString("年K"))};
}

// Only the strip changes here. With trigger set the strip may report the selection, and the chart
// then switches through segmentViewDidSelectIndex.
void KlineTimeChartSwitchView::selectTabMenuFor(qint64 type, bool trigger)
{
    if (!m_tabMenu)
        return;
    int tab = int(type);
    if (type > 6) {
        // Set before the selection below, because segmentViewDidSelectIndex turns tab 7 into a
        // chart type by reading this member. For type 9 the tab takes the title at index 2 and tab
        // 7 is selected.
        m_currentMinuteType = type;
        if (type - 7 < minuteTitles().size()) {
            m_tabMenu->updateTitle(minuteTitles().at(int(type - 7)), 7);
            _layoutMenuBarUI();
        }
        tab = 7;
    }
    // A negative type has no tab and leaves the selection as it is.
    if (tab < 0 || tab > 7)
        return;
    m_tabMenu->selectSegment(tab, trigger);
}

// Sets what tab 7 stands for and its title without selecting the tab or switching the chart. Types
// outside 7 to 12 are ignored, and so is a call without a strip.
void KlineTimeChartSwitchView::setCurrentMinuteType(qint64 type)
{
    if (!m_tabMenu || type < 7 || type - 7 >= minuteTitles().size())
        return;
    m_currentMinuteType = type;
    m_tabMenu->updateTitle(minuteTitles().at(int(type - 7)), 7);
    _layoutMenuBarUI();
}

void KlineTimeChartSwitchView::segmentViewDidSelectIndex(QVSegmentView*, int index)
{
    // The driver and each superimposed security get the same reset: last request in the distant
    // past and no answer outstanding. The request for the new type is then not judged by the state
    // of the old one.
    m_driver->klineLastReqDate = DelayTimeModel::distantPast();
    m_driver->isKlineReqReturn = true;
    for (const auto& obj : m_driver->currentSuperimpose()) {
        if (obj) {
            obj->klineLastReqDate = DelayTimeModel::distantPast();
            obj->isKlineReqReturn = true;
        }
    }
    QVTimestamper::shareTimestamper().reqForSystemTime();
    qint64 menuIndex = index;
    // Index 7 comes from the strip and means the minute type chosen last. With m_currentMinuteType
    // 8 it becomes 8 plus the base, which maps back to type 8. minutesItemClick passes an index
    // already converted.
    if (index == 7)
        menuIndex = menuIdxForChart(m_currentMinuteType);
    _updateContentViewAtIndex(menuIndex);
    // The flag is raised by hotKeysForF5 and keeps a switch made by key out of the usage events.
    // It is cleared below, so it covers one selection.
    if (!m_switchChartForEnterKey)
        recordSwitchEvent(chartTypeForMenuIdx(menuIndex));
    m_switchChartForEnterKey = false;
}

void KlineTimeChartSwitchView::recordSwitchEvent(qint64 type)
{
    // Only page type 0 reports its switches.
    if (m_pageType != 0 || !recordEvent)
        return;
    const QString name = switchEventOf(type);
    if (!name.isEmpty())
        recordEvent(name);
}

// Made on first use and kept. It has no parent, so the destructor has to delete it.
QMenu* KlineTimeChartSwitchView::minutesKMenu()
{
    if (!m_minutesKMenu) {
        m_minutesKMenu = new QMenu();
        m_minutesKMenu->setObjectName(QStringLiteral("minutesKMenu"));
    }
    return m_minutesKMenu;
}

void KlineTimeChartSwitchView::moreKlineMenuAction(bool popUp)
{
    QMenu* menu = minutesKMenu();
    // The entries are built again on each call, so their titles follow the current language and
    // the check mark follows the chart type on show.
    menu->clear();
    const QStringList titles = minuteTitles();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        // The tag is the chart type itself, by the order of minuteTitles.
        const qint64 tag = 7 + i;
        QAction* a = menu->addAction(titles[i]);
        a->setData(tag);
        a->setCheckable(true);
        a->setChecked(tag == m_chartViewType);
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, tag] { minutesItemClick(tag); });
    }
    setFocus(Qt::OtherFocusReason);
    // With popUp false the menu is only filled, and nothing appears on screen.
    if (!popUp)
        return;
    // The arrow's parent is tab 7, so the menu opens under the whole tab: 5 points to the left of
    // it and 8 below its bottom edge. Without the arrow the module itself is the anchor.
    QWidget* anchor = m_moreButton && m_moreButton->parentWidget() ? m_moreButton->parentWidget() : this;
    if (window())
        window()->activateWindow();
    const QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height())) + QPoint(-5, 8);
    menu->popup(at);
}

void KlineTimeChartSwitchView::minutesItemClick(qint64 tag)
{
    m_currentMinuteType = tag;
    if (m_tabMenu) {
        // Selected without a report, because the switch is made by the direct call at the end. A
        // reported selection as well would run it twice.
        m_tabMenu->selectSegment(7, false);
        if (tag - 7 >= 0 && tag - 7 < minuteTitles().size())
            m_tabMenu->updateTitle(minuteTitles().at(int(tag - 7)), 7);
        _layoutMenuBarUI();
    }
    // The converted index is passed and not 7, so the chosen type goes through unchanged.
    segmentViewDidSelectIndex(m_tabMenu, int(menuIdxForChart(tag)));
}

// ---------------------------------------------------------------- strip buttons and code label

void KlineTimeChartSwitchView::btnExpandAction(QVTipsButton* sender)
{
    if (!sender)
        return;
    // State 0 means the side is open and 1 that it is folded. The first click finds 0, stores 1,
    // shows the expand image and tip, and tells the delegate false. The next one finds 1 and
    // reverses all of this, telling the delegate true.
    const qint64 old = sender->state();
    sender->setState(old == 0 ? 1 : 0);
    const bool left = sender == m_btnLeftExpanded;
    QString tip;
    if (left) {
        sender->setImageName(old == 1 ? QStringLiteral("QVStock_leftShrink") : QStringLiteral("QVStock_leftExpand"));
        tip = old == 1 ? QVLocalizedString("收起左侧") : QVLocalizedString("展开左侧");
    } else {
        sender->setImageName(old == 1 ? QStringLiteral("QVStock_rightShrink") : QStringLiteral("QVStock_rightExpand"));
        tip = old == 1 ? QVLocalizedString("收起右侧") : QVLocalizedString("展开右侧");
    }
    sender->setText(tip);
    QFont f;
    qv::setFontPixels(f, 12);
    // The tip has its own fixed size, so it is measured again for the new wording.
    sender->setTipViewSize(QSizeF(QFontMetricsF(f).horizontalAdvance(tip) + 5, 18));
    if (auto* d = m_delegate.get()) {
        if (left)
            d->klineTimeChartSwitchViewLeftExpand(old == 1);
        else
            d->klineTimeChartSwitchViewRightExpand(old == 1);
    }
}

void KlineTimeChartSwitchView::btnDrawingAction()
{
    if (toggleDrawingPalette)
        toggleDrawingPalette();
    if (recordEvent)
        recordEvent(QStringLiteral("Stock_detail_draw"));
}

void KlineTimeChartSwitchView::_resetLblCodeText()
{
    if (!m_lblCode)
        return;
    // An option of the US market is shown by name whatever the stored choice is.
    const bool name = m_lblCode->property("qvTag").toInt() == 1 ||
                      CommonTools::isUSOptionTypeStockType(int(m_stockItem.marketType()), int(m_stockItem.stockType()));
    // A name in the interface language, as the quote header names it (an option's included: the
    // quote server's name is the simplified Chinese one).
    QString text = name ? qv::securityDisplayName(m_stockItem.securityCode(), m_stockItem.name()).replace(u'_', u' ')
                        : m_stockItem.securityCode();
    if (text.isEmpty())
        text = QStringLiteral("--");
    // The whole text is kept beside the visible one. _layoutMenuBarUI shortens what the label
    // shows and must start from this text each time, or a shortened name would be shortened again.
    m_lblCode->setProperty("qvFullText", text);
    m_lblCode->setText(text);
    _layoutMenuBarUI();
}

void KlineTimeChartSwitchView::switchCodeNameAction()
{
    // The new value is made from the stored preference and not from this label's tag, so the label
    // follows the store even if the preference was changed elsewhere.
    const qint64 stored = modulePrefInt("QVStockInfoStockShow");
    const int flipped = stored == 0 ? 1 : 0;
    if (m_lblCode)
        m_lblCode->setProperty("qvTag", flipped);
    QVPreferenceManager::setPreferenceValue(flipped, QStringLiteral("QVStockInfoStockShow"));
    _resetLblCodeText();
}

// ---------------------------------------------------------------- security and reload driver

void KlineTimeChartSwitchView::setStockItem(const QVStockItem& stock)
{
    // The code alone decides. The same code with another name or data type changes nothing.
    if (stock.securityCode() == m_stockItem.securityCode())
        return;
    // Sent before any member changes, while the chart, the stock and the type are still those the
    // listeners have to put away.
    emit chartWillSwitch();
    // The copy is made from code, name and data type alone, so no other value of the caller's item
    // comes along.
    const QVStockItem copy = QVStockItem::itemWithCode(stock.securityCode(), stock.name(), stock.dataType());
    m_extentKCount = 0;
    // Lets the next _cleanStockInfo drop the range selected on the old security.
    // jumpDayKAndExtentWithKCount may then set a new one.
    m_shouldCleanExtent = true;
    m_orgBeginMatchingDate.clear();
    m_preSelTime = QStringLiteral("0");
    m_driver->setStock(copy);
    // With the driver's change flag up, the next reloadData counts as the first for this change
    // and sends the full set of requests. This method itself calls no reload.
    m_fullReloadSent = false;
    m_driver->isPreIpo = KLineCommon::isGreyMarketStock(copy.securityCode());
    m_stockItem = m_driver->stockItem();
    m_isIndexType = CommonTools::isIndexType(int(m_stockItem.stockType()));
    // Without its own entity and quote, presentTimeChart draws nothing until the new security has
    // answered.
    m_timeEntity.reset();
    m_quoteIn = false;
    m_tradeTags->clearOrders();
    m_tradeTags->flow.clearTradeDates();
    // Comes last, because the blank entity is built from the m_stockItem assigned above.
    _clearDrawnChart();
}

// Replaces what is on screen by an empty chart of the new security, so the old curve does not stay
// visible under the new name while the answer is awaited.
void KlineTimeChartSwitchView::_clearDrawnChart()
{
    // A chart counts as filled if either list has entries, since the five-day chart keeps its
    // minutes in the second one. A chart that is already empty is not drawn again.
    const auto shows = [](const std::shared_ptr<KLineChartEntity>& e) {
        return e && (!e->records.isEmpty() || !e->fiveDayRecords.isEmpty());
    };
    auto blank = std::make_shared<KLineChartEntity>();
    blank->stockModel = std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(m_stockItem));
    blank->entityType = m_chartViewType;
    if (m_chartViewType == 0) {
        if (m_timeChartView && shows(m_timeChartView->timeChartEntity()))
            m_timeChartView->drawTimeChart(blank, m_isNeedVol, true);
    } else if (QVFiveDayTimeChart* f = m_chartViewType == 1 ? fiveDayChartOf(m_fiveDayView) : nullptr) {
        if (shows(f->timeChartEntity()))
            f->drawFiveDayTimeChart(blank, m_isNeedVol, true);
    } else if (QVKlineChart* k = currentKlineView()) {
        if (shows(k->kLineEntity()))
            k->drawKLineChart(blank, m_isNeedVol);
    }
}

// The main security and the superimposed ones lose their start time together, so they do not go on
// from different points.
void KlineTimeChartSwitchView::_resetKlineOffset()
{
    m_driver->klineStartTime.clear();
    for (const auto& obj : m_driver->currentSuperimpose())
        if (obj)
            obj->klineStartTime.clear();
}

void KlineTimeChartSwitchView::_resetKlineEntity()
{
    // Set before the reset, so the entity is made for the adjustment the module shows now.
    m_driver->klineFqType = m_klineFqType;
    m_driver->resetEntity(m_chartViewType);
    if (m_timeChartView && m_chartViewType == 0) {
        // The old comparison curves leave the chart before the list is built again below.
        m_timeChartView->setArrSuperimpose({});
    } else if (QVKlineChart* k = currentKlineView()) {
        k->setArrSuperimpose({});
        k->showNewestOnNextReload();
    }
    // Their data is asked for with the main security's answer (asking now would ask twice).
    _updateStockSuperimpose(false);
    // Holds the time-sharing chart back: presentTimeChart returns until stockDetailIn has seen the
    // quote again.
    if (m_chartViewType == 0) {
        m_timeEntity.reset();
        m_quoteIn = false;
    }
}

// Puts away what belongs to the bars shown before: the past-day window, the range state, the
// overlay's values. It is part of the full pass in reloadData.
void KlineTimeChartSwitchView::_cleanStockInfo()
{
    closeHistoryMinuteWin();
    if (m_isNeedTabbar)
        _resetLblCodeText();
    if (moduleIsKlineType(m_chartViewType)) {
        m_klineState = 0;
        _updateDragMaskView();
        // Works once per change. The flag is raised by setStockItem and by a type switch, so a
        // full reload for another reason leaves the chart's range marks alone.
        if (m_shouldCleanExtent)
            if (QVKlineChart* k = currentKlineView())
                k->cleanExtentMaskState(false);
        m_shouldCleanExtent = false;
        if (QVTechIdxOverlayBar* bar = techIdxOverBar())
            bar->updateValue(nullptr);
    }
    if (m_stockSuperimposeWc) {
        // A grey-market security closes the comparison window; for others the open window is
        // brought up to the new security.
        if (KLineCommon::isGreyMarketStock(m_stockItem.securityCode()))
            _closeStockSuperimposeWindow();
        else
            refreshSuperimposeWc();
    }
}

void KlineTimeChartSwitchView::reloadData()
{
    qv::ChartDataDriver& d = *m_driver;
    // A security without code or data type shows "--" and asks for nothing.
    if (m_stockItem.securityCode().isEmpty() || m_stockItem.dataType().isEmpty()) {
        _resetLblCodeText();
        return;
    }
    // Both flags are up while a changed security or type still waits for its data. Together with
    // m_fullReloadSent they give one full pass per change: the first call is full, later calls
    // during the wait are not, and once the wait is over the mark is cleared for the next change.
    const bool awaited = d.changeStock || d.changeKlineType;
    if (!awaited)
        m_fullReloadSent = false;
    const bool full = awaited && !m_fullReloadSent;
    if (full) {
        m_fullReloadSent = true;
        if (m_stockItem.marketType() == 2)
            setIsPreIpo(KLineCommon::isGreyMarketStock(m_stockItem.securityCode()));
        // The entity is reset before the bars are cleaned and the side requests go out, so what
        // follows works on the new, empty entity.
        _resetKlineEntity();
        _cleanStockInfo();
        _layoutMenuBarUI();
        d.sendSideRequests();
        setIsFullScreenKlineRequesting(false);
        // New security or chart type: the next tag pass is not held back, and a K-line type asks
        // for the traded range.
        _syncTradeTagFlow();
        m_tradeTags->flow.resetRequestTime();
        m_tradeTags->reqKTradeDateRange();
    }
    // Fetched after the full pass, which may have replaced the entity. The count is taken now,
    // before any request below.
    const auto entity = currentChartEntity();
    // The five-day chart keeps its minutes by day.
    const qsizetype count = m_chartViewType == 1 ? entity->fiveDayRecords.size() : entity->records.size();
    // The day has come but not the base data it is drawn with (that answer was lost): asked once
    // more, or the chart would go on showing the security before.
    if (full) {
        m_quoteAskedAgain = false;
    } else if (!awaited && !m_quoteIn && m_chartViewType == 0 && count > 0 && !m_quoteAskedAgain) {
        // Allows one extra request only. The next full pass clears the mark.
        m_quoteAskedAgain = true;
        d.reqStockInfoData();
    }
    // On the host's timer: the chart has asked since the host's last refresh (its own timers, a
    // reload, the first refresh after showing), or it came back empty less than a minute ago (a
    // day without minutes yet is not asked every tick).
    const bool askedThisPeriod = m_autoRefreshing && !full && d.lastReqTime.isValid() &&
        (!m_lastAutoRefresh.isValid() || d.lastReqTime > m_lastAutoRefresh ||
         (!awaited && count == 0 && d.lastReqTime.secsTo(d.now()) < 60));
    if (askedThisPeriod) {
        // An empty chart ends here. A filled one goes on to the check of the superimposed
        // securities at the end.
        if (count == 0)
            return;
    } else if (full || count == 0 || !d.lastReqTime.isValid()) {
        // Nothing is kept yet, or everything must come anew, so the start times are cleared and
        // the whole range is asked for. If the chart was empty the method stops, since the main
        // security's answer is still to come.
        _resetKlineOffset();
        forceReloadData();
        if (count == 0)
            return;
    } else {
        const auto& rights = UserModel::currentUser().marketPermission();
        // A user without the right for this market gets an increment on each pass that reaches
        // this point. With the right, the 60-second rule below applies to the minute charts.
        if (m_stockItem.marketType() == 2 && !rights.displayUSMarket) {
            d.reqIncrementKlineTimeData();
        } else if (CommonTools::isUSOptionTypeStockType(int(m_stockItem.marketType()), int(m_stockItem.stockType())) &&
                   !rights.usOptionPermission) {
            d.reqIncrementKlineTimeData();
        } else if (m_chartViewType == 0 || m_chartViewType == 1) {
            // A push-fed minute chart is asked for again only when its last request is a minute
            // old: 59 seconds do nothing, 60 reload it.
            const qint64 elapsed = d.lastReqTime.secsTo(d.now());
            if (elapsed >= 60 && KLineCommon::supportHQPush(m_stockItem, d.currentTimeTradeType() == 3 ? -3 : 1))
                forceReloadData();
        } else {
            const qint64 type = m_stockItem.stockType();
            // Among the remaining K-line cases only stock types 7 and 8 ask here, and only where
            // automatic refresh is supported.
            if ((type == 7 || type == 8) && KLineCommon::supportAutoRefresh(m_stockItem))
                d.reqIncrementKlineTimeData();
        }
    }
    // A superimposed security whose data has not come is asked for again.
    for (const auto& obj : d.currentSuperimpose()) {
        // One empty security is enough, as a single request covers the superimposed ones. The loop
        // must not go on and send it again.
        if (obj && obj->chartEntity && obj->chartEntity->records.isEmpty()) {
            d.reqSuperimposeStockChartData();
            return;
        }
    }
}

void KlineTimeChartSwitchView::autoRefreshData()
{
    // The flag is up only during this call, so reloadData can tell the host's timer from a reload
    // by other means.
    m_autoRefreshing = true;
    reloadData();
    m_autoRefreshing = false;
    // Taken after the reload and from the driver's clock. A request sent by this pass is then not
    // later than this time, and the next tick does not count it as one the chart made by itself.
    m_lastAutoRefresh = m_driver->now();
}

void KlineTimeChartSwitchView::forceReloadData()
{
    qv::ChartDataDriver& d = *m_driver;
    // K-line bars kept locally are loaded first. If there are any, only the increment is asked
    // for; otherwise the whole range is. The entity is read after the loading, as its records
    // decide which.
    if (moduleIsKlineType(m_chartViewType)) {
        d.loadStockLocalCacheKLineData();
        if (!currentChartEntity()->records.isEmpty())
            d.reqIncrementKlineTimeData();
        else
            d.reqKlineTimeChartData();
        return;
    }
    d.reqKlineTimeChartData();
}

// Only raises the flags; the caller starts the reload. Both are needed: the first makes reloadData
// see an awaited change, the second makes it treat the next pass as the first for it.
void KlineTimeChartSwitchView::_askFullReload()
{
    m_driver->changeKlineType = true;
    m_fullReloadSent = false;
}

void KlineTimeChartSwitchView::setChangeKlineType(bool on)
{
    if (on)
        _askFullReload();
    else
        m_driver->changeKlineType = false;
}

void KlineTimeChartSwitchView::fetchBasicInfo()
{
    // Out of sight the flags are raised and nothing is asked. viewWillAppear calls this method
    // again, and the reload happens then.
    _askFullReload();
    if (m_isAppeared)
        reloadData();
}

std::shared_ptr<KLineChartEntity> KlineTimeChartSwitchView::currentChartEntity()
{
    // The adjustment type is passed on before each access, so the entity returned belongs to the
    // one the module shows.
    m_driver->klineFqType = m_klineFqType;
    return m_driver->currentChartEntity();
}

void KlineTimeChartSwitchView::setIsPreIpo(bool preIpo)
{
    m_driver->isPreIpo = preIpo;
    _updateStockSuperimpose(false);
    _updateChartViews();
}

// While this is on, _updateChartsViewsLimit draws nothing. A full reload and a type switch turn it
// off, so a request that never ends cannot freeze the next chart.
void KlineTimeChartSwitchView::setIsFullScreenKlineRequesting(bool on)
{
    if (QVKlineChart* k = currentKlineView())
        k->setIsFullScreenKlineRequesting(on);
    m_driver->isFullScreenKlineRequesting = on;
}

void KlineTimeChartSwitchView::setAllowCrossCurveLine(bool on)
{
    if (on == m_allowCrossCurveLine)
        return;
    m_allowCrossCurveLine = on;
    // The crosshair needs both the permission here and the user's stored switch, which counts as
    // on while nothing is stored.
    updateTipsLine(on && modulePrefOn("QVShowCrossCurveLine"));
}

void KlineTimeChartSwitchView::updateTipsLine(bool on)
{
    if (m_chartViewType == 0) {
        if (m_timeChartView)
            m_timeChartView->updateTipsLine(on);
    } else if (m_chartViewType == 1) {
        if (QVFiveDayTimeChart* f = fiveDayChartOf(m_fiveDayView))
            f->updateTipsLine(on);
    } else if (QVKlineChart* k = currentKlineView()) {
        k->updateTipsLine(on);
    }
}

void KlineTimeChartSwitchView::setSupportTradeTag(bool on)
{
    m_supportTradeTag = on;
    m_driver->supportTradeTag = on;
    // The quote settings' two tag switches, while tags are allowed here.
    QVNotificationCenter& center = QVNotificationCenter::defaultCenter();
    // Removed before it is added, so repeated calls with true leave one observer per name and a
    // call with false leaves none.
    for (const QString& name : {QStringLiteral("QVStockKTradeInfoTagsSwitchNoty"),
                                QStringLiteral("QVStockTimeEntrustTagsSwitchNoty")}) {
        center.removeObserver(this, name);
        if (on)
            center.addObserver(this, name, [this](const QVNotification&) { _kTimeTradeInfoStateChangeNotify(); });
    }
    _applyTradeTagFlags();
}

void KlineTimeChartSwitchView::_applyTradeTagFlags()
{
    _syncTradeTagFlow();
    const qv::ChartTradeTagFlow& flow = m_tradeTags->flow;
    // Asked once for all chart kinds. Only the time-sharing chart has a separate flag for orders;
    // the five-day and K-line charts take the trade flag alone.
    const bool trade = flow.shouldDrawTradeTag();
    if (m_chartViewType == 0) {
        if (m_timeChartView) {
            m_timeChartView->setSupportTradeTag(trade);
            m_timeChartView->setSupportEntrustTag(flow.shouldDrawEntrustTag());
        }
    } else if (m_chartViewType == 1) {
        if (QVFiveDayTimeChart* f = fiveDayChartOf(m_fiveDayView))
            f->setSupportTradeTag(trade);
    } else if (QVKlineChart* k = currentKlineView()) {
        // The K-line chart is told only when the value differs. This method runs before each draw,
        // so an unchanged flag causes no further work.
        if (k->supportTradeTag() != trade)
            k->setSupportTradeTag(trade);
    }
}

void KlineTimeChartSwitchView::_kTimeTradeInfoStateChangeNotify()
{
    _applyTradeTagFlags();
    _updateChartViews();
}

// Opens the day chart with a range already chosen. The switch has to come first, because
// _updateContentViewAtIndex sets m_extentKCount back to 0 and would wipe the value stored below.
void KlineTimeChartSwitchView::jumpDayKAndExtentWithKCount(const QVariantMap& info)
{
    setChartViewType(2);
    m_orgBeginMatchingDate = info.value(QStringLiteral("originBeginMatchDate")).toString();
    m_preSelTime = info.value(QStringLiteral("preSelTime")).toString();
    m_extentKCount = info.value(QStringLiteral("extentKCount")).toLongLong();
    m_klineState = 3;
    // The driver keeps its own copy of the state, and both must be 3 before the range is applied.
    m_driver->klineState = 3;
    // The day chart takes the range now; bars still to come take it again with their answer.
    if (m_driver->hooks.reapplyRangeStatistic)
        m_driver->hooks.reapplyRangeStatistic();
}

void KlineTimeChartSwitchView::marketOpenStateChange(const QVariant& openType)
{
    // A notice with a value is dropped if it does not concern this security's market. One without
    // a value passes the filter, reads as 0 below and only reloads.
    if (openType.isValid() && !CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(
                                  int(m_stockItem.marketType()), int(m_stockItem.stockType()), openType.toInt()))
        return;
    if (openType.toInt() == 1)
        setIsPreIpo(KLineCommon::isGreyMarketStock(m_stockItem.securityCode()));
    fetchBasicInfo();
}

// ---------------------------------------------------------------- switching

void KlineTimeChartSwitchView::setChartViewType(qint64 type)
{
    selectTabMenuFor(type, false);
    _updateContentViewAtIndex(menuIdxForChart(type));
}

void KlineTimeChartSwitchView::swithToTimeChartBfAftType(qint64 marketStateCode)
{
    swithToTimeChartType(qv::ChartDataDriver::timeTradingTypeWith(marketStateCode));
}

void KlineTimeChartSwitchView::swithToTimeChartType(qint64 session)
{
    // The chart type goes first, so the session is applied to the time-sharing chart. The tool bar
    // may be null here, because the handler does not use that argument.
    setChartViewType(0);
    klineToolBarSelTimeTradeType(m_toolBar.get(), session);
}

void KlineTimeChartSwitchView::storeChartType()
{
    // Page type 1 leaves the stored type alone, so a market card does not change the chart the
    // main page opens with.
    if (m_pageType != 1)
        QVPreferenceManager::setPreferenceValue(m_chartViewType, kMainChartTypeKey);
}

// Puts the old chart away, builds the new one and asks for its data. Returns false when the type
// is already shown, in which case nothing at all is touched.
bool KlineTimeChartSwitchView::_updateContentViewAtIndex(qint64 menuIndex)
{
    const qint64 type = chartTypeForMenuIdx(menuIndex);
    if (type == m_chartViewType)
        return false;
    // The signal, the request flag and _deallocCharts work on the old chart and find it through
    // m_chartViewType, so the member takes the new type only after them.
    emit chartWillSwitch();
    setIsFullScreenKlineRequesting(false);
    _deallocCharts();
    _askFullReload();
    m_shouldCleanExtent = true;
    m_chartViewType = type;
    m_extentKCount = 0;
    // The minute charts have no chip view. It is hidden and forgotten here but not deleted.
    if ((type == 0 || type == 1) && m_chipView) {
        m_chipView->hide();
        m_chipView = nullptr;
    }
    storeChartType();
    m_driver->setChartViewType(type);
    _updateSuperimposePreference();
    // A range state belongs to K-line charts. Between two K-line types the state is kept and
    // handed to the driver.
    if (type == 0 || type == 1)
        m_klineState = 0;
    m_driver->klineState = m_klineState;
    _setupStockView();
    if (m_selectorBar) {
        if (const auto& set = qv::ChartModuleServices::current().setBarChartType)
            set(m_selectorBar, type);
    }
    // The delegate hears twice: here once the new chart exists, and at the end once its data has
    // been asked for.
    if (auto* d = m_delegate.get())
        d->klineTimeChartSwitchViewSwitchType(this, type);
    _resetKlineOffset();
    m_driver->sendSideRequests();
    // A fresh entity of the new type, then its data from scratch; its tags are asked for with
    // its first answer, and a K-line type asks for the traded range.
    _resetKlineEntity();
    _syncTradeTagFlow();
    m_tradeTags->flow.resetRequestTime();
    m_tradeTags->reqKTradeDateRange();
    forceReloadData();
    if (m_stockSuperimposeWc && m_stockSuperimposeWc->isVisible())
        refreshSuperimposeWc();
    if (auto* d = m_delegate.get())
        d->klineTimeChartChangedSelectChart(this);
    return true;
}

// Returns the member itself by reference, so callers can fill or clear it. Day and week have their
// own, month, quarter and year (4, 11, 12) share one, and the minute types 5 to 10 share another.
// Sharing works because _deallocCharts clears the old slot before a new chart is made.
QVKlineChart*& KlineTimeChartSwitchView::klineSlot(qint64 type)
{
    switch (type) {
    case 2: return m_kLineChartView;
    case 3: return m_weekKLineChartView;
    case 4:
    case 11:
    case 12: return m_monthKLineChartView;
    default: return m_minutesKlineChartView;
    }
}

void KlineTimeChartSwitchView::_deallocCharts()
{
    for (const QPointer<QWidget>& v : std::as_const(m_contentSubViews)) {
        // The guarded pointer is null for a view that has been destroyed in the meantime.
        if (!v)
            continue;
        // Gone from the screen and deaf to its timers at once; deleted on the next turn.
        if (auto* k = qobject_cast<QVKlineChart*>(v.data()))
            k->setChartDelegate(nullptr);
        else if (auto* t = qobject_cast<QVTimeChart*>(v.data()))
            t->setDelegate(nullptr);
        v->hide();
        v->deleteLater();
    }
    m_contentSubViews.clear();
    // A new selector bar per chart type (its rows are built once, for the type it serves).
    if (m_selectorBar) {
        m_selectorBar->hide();
        m_selectorBar->deleteLater();
        m_selectorBar = nullptr;
    }
    // This must run before m_chartViewType takes the new type, since the old value says which
    // member and which entity to release.
    const qint64 old = m_chartViewType;
    if (old < 0 || old > 12)
        return;
    if (old == 0) {
        // The widget still exists until the next turn of the event loop, so its pushes can be
        // stopped here. The pointer is cleared at once, which makes _setupStockView build a new
        // chart.
        if (m_timeChartView)
            m_timeChartView->cancelPushLogic();
        m_timeChartView = nullptr;
        m_timeEntity.reset();
        m_quoteIn = false;
    } else if (old == 1) {
        if (QVFiveDayTimeChart* f = fiveDayChartOf(m_fiveDayView))
            f->cancelPushLogic();
        m_fiveDayView = nullptr;
    } else {
        QVKlineChart*& slot = klineSlot(old);
        if (slot)
            slot->liveBar().cancelPushLogic();
        slot = nullptr;
    }
    // Last, because the charts above show this entity until they are hidden.
    m_driver->releaseEntity(old);
}

QVKlineChart* KlineTimeChartSwitchView::_newKlineChart()
{
    auto* k = new QVKlineChart(m_isNeedVol, this);
    k->setChartDelegate(this);
    // The zoom level is kept in the module, so a chart made after a type switch starts with the
    // zoom of the one before.
    k->setKLineLvl(m_klineLvl);
    return k;
}

void KlineTimeChartSwitchView::_addTimeChartKLineCharToContentView(QWidget* view)
{
    // Charts take no keyboard focus, so the keys arrive at keyPressEvent of this module, which
    // hands them on where needed.
    view->setFocusPolicy(Qt::NoFocus);
    view->installEventFilter(this);
    if (auto* k = qobject_cast<QVKlineChart*>(view)) {
        // Mouse and paint events of a scrolling view go to its viewport, so a filter on the chart
        // alone would miss them.
        k->viewport()->installEventFilter(this);
        if (m_overlayBar) {
            k->stackUnder(m_overlayBar);
            k->setCoveringView(m_overlayBar);
        }
    }
    view->show();
    m_contentSubViews.append(view);
    // Forgetting the last size gets _layoutFrame past its early return, since the module's own
    // size has not changed.
    m_currentViewSize = QSize();
    _layoutFrame();
}

// Builds what the current type needs and sets it up. It can run again for the same type: existing
// views are kept and only their settings are renewed.
void KlineTimeChartSwitchView::_setupStockView()
{
    const qint64 type = m_chartViewType;
    const bool fs = type == 0 || type == 1;
    const auto& services = qv::ChartModuleServices::current();
    if (m_isNeedTabbar) {
        // Made once and kept over type switches. Only the view it shows is exchanged below.
        if (!m_toolBar) {
            m_toolBar = std::make_unique<KlineToolBarVC>(QStringLiteral("KlineToolBarVC"), type);
            m_toolBar->setBgColor(QStringLiteral("kTheme_kline_subtitle_bg"));
            m_toolBar->setDelegate(this);
            m_toolBar->setIsFsFullCoordinate(m_isFsFullCoordinate);
            m_toolBar->setFsCoordsReverseBlock([this] { _fsSuperimposeCoordsReverse(); });
            m_toolBar->setKToolsLaidOut([this] { placeOverlayBar(); });
        }
        // The current view can be another one after the type is set, so the old one is taken out
        // before the change and the new one is put in after it.
        m_toolBar->currentView()->setParent(nullptr);
        m_toolBar->setChartViewType(type);
        m_toolBar->currentView()->setParent(m_midBgView);
        m_toolBar->currentView()->show();
        m_toolBar->klineBar()->setVisible(!fs);
        m_toolBar->timeChartBar()->setVisible(fs);
        if (fs) {
            if (m_overlayBar)
                m_overlayBar->hide();
        } else {
            // The overlay bar is made with the first K-line type. On minute charts it is only
            // hidden, so its state is there when a K-line chart returns.
            if (!m_overlayBar && services.makeOverlayBar)
                m_overlayBar = services.makeOverlayBar(this, type);
            if (m_overlayBar) {
                if (services.setBarChartType)
                    services.setBarChartType(m_overlayBar, type);
                m_overlayBar->show();
                m_overlayBar->raise();
            }
        }
    }

    if (type == 0) {
        if (!m_timeChartView) {
            // The member is filled before the chart is added, because the layout run inside that
            // call finds the chart through the member. The five-day and K-line branches keep the
            // same order.
            m_timeChartView = new QVTimeChart(this);
            m_timeChartView->setObjectName(QStringLiteral("timeChartView"));
            m_timeChartView->setDelegate(this);
            // Made out of sight (a module not shown yet, or inside a folded box), the chart takes
            // no pushes from the data it draws until the module appears.
            m_timeChartView->setAllowPushLogic(m_isAppeared);
            m_timeChartView->setDrawSuperimposeTags(modulePrefOn("QVStockImposeTagsSwitch"));
            m_timeChartView->setShowDepth(modulePrefOn(kDepthMapKey));
            _addTimeChartKLineCharToContentView(m_timeChartView);
        }
        m_timeChartView->setIsIndexPage(m_isIndexType);
        m_timeChartView->setTimeChartType(m_pageType == 1 ? 0 : 1);
        m_timeChartView->setTimeReverse(m_driver->timeReverse);
        m_timeChartView->setSupportTradeTag(m_supportTradeTag && modulePrefOn("QVStockKTradeInfoTagsSwitch"));
        m_timeChartView->setSupportEntrustTag(m_supportTradeTag && modulePrefOn("QVStockTimeEntrustTagsSwitch"));
        m_timeChartView->setSupportKDraw(m_supportKDraw);
        m_timeChartView->setTimeTradeType(m_driver->currentTimeTradeType());
        m_timeChartView->setUp();
    } else if (type == 1) {
        if (!m_fiveDayView) {
            auto* v = new QVFiveDayTimeChart(this);
            v->setObjectName(QStringLiteral("fiveDayTimeChartView"));
            // The hooks object is a child of the chart and goes with it, so the captured chart
            // pointer is valid whenever a hook is called.
            auto* hooks = new QVFiveDayTimeChartHooks(v);
            hooks->stepOverMinute = [this] { m_driver->fiveDayTimeChartStepOverMinute(); };
            hooks->hoverInTag = [this, v](qsizetype tag, const QRect& frame) {
                const auto& tags = v->pTradeInfoArr();
                // The index is checked against the list as it is now, and a tag that is no longer
                // in it is ignored.
                if (tag < 0 || tag >= qsizetype(tags.size()))
                    return;
                _syncTradeTagFlow();
                m_tradeTags->hoverInFiveTimeKlineTradeTag(tags[size_t(tag)].trade, frame.center());
            };
            hooks->hoverOutTag = [this](qsizetype) { m_tradeTags->hoverOutEntrustTag(); };
            v->setDelegate(hooks);
            v->setIsFullScreen(true);
            v->setDrawSuperimposeTags(modulePrefOn("QVStockImposeTagsSwitch"));
            m_fiveDayView = v;
            _addTimeChartKLineCharToContentView(v);
        }
        if (QVFiveDayTimeChart* f = fiveDayChartOf(m_fiveDayView)) {
            f->setTimeReverse(m_driver->timeReverse);
            f->setSupportTradeTag(m_supportTradeTag && modulePrefOn("QVStockKTradeInfoTagsSwitch"));
            f->updateTipsLine(m_allowCrossCurveLine && modulePrefOn("QVShowCrossCurveLine"));
        }
    } else if (type >= 2 && type <= 12) {
        // A reference to the member, so the assignment below fills the slot that currentKlineView
        // reads.
        QVKlineChart*& slot = klineSlot(type);
        if (!slot) {
            slot = _newKlineChart();
            slot->setObjectName(QStringLiteral("klineChartView"));
            _addTimeChartKLineCharToContentView(slot);
        }
        slot->setKDrawType(m_kLineDrawType);
        slot->setCoordsType(m_kLineCoordsType);
        slot->setScaleTagsType(m_kLinescaleTagsType);
        // Event icons (not on the market pages), their four switches, trade tags and the crosshair.
        slot->setSupportInfoMines(m_pageType != 1);
        slot->setSplitSwitch(modulePrefOn(QVPreferenceManager::kInfoMineSplitSwitchState));
        slot->setDividendSwitch(modulePrefOn(QVPreferenceManager::kInfomineDividendSwitchState));
        slot->setFinreportSwitch(modulePrefOn(QVPreferenceManager::kInfomineFinreportSwitchState));
        slot->setRepurchaseSwitch(modulePrefOn(QVPreferenceManager::kInfomineRepurchaseSwitchState));
        slot->setSupportTradeTag(m_supportTradeTag && modulePrefOn("QVStockKTradeInfoTagsSwitch"));
        slot->updateTipsLine(m_allowCrossCurveLine && modulePrefOn("QVShowCrossCurveLine"));
        if (m_toolBar)
            m_toolBar->setKCoordsType(m_kLineCoordsType);
    }
    if (QWidget* v = currentChartView()) {
        // With the module already in sight no show event follows, so the new chart is told here.
        // Otherwise setIsAppeared tells it later.
        if (m_isAppeared) {
            if (m_timeChartView && v == m_timeChartView) {
                m_timeChartView->setIsAppeared(true);
                m_timeChartView->setAllowPushLogic(true);
            } else if (QVFiveDayTimeChart* f = fiveDayChartOf(v))
                f->setIsAppeared(true);
            else if (QVKlineChart* k = currentKlineView())
                k->setIsAppeared(true);
        }
    }
    // Market cards (page type 1) and the five-day chart have no selector bar. _deallocCharts
    // removed the old one, so each other type gets its own.
    if (m_pageType != 1 && type != 1 && !m_selectorBar && services.makeSelectorBar)
        m_selectorBar = services.makeSelectorBar(this, type);
    if (m_selectorBar)
        m_selectorBar->show();
    if (m_allowCrossCurveLine && m_timeChartView && type == 0)
        m_timeChartView->updateTipsLine(modulePrefOn("QVShowCrossCurveLine"));
    _setUpBars();
    _updateStockSuperimpose(false);
    _updateFullCoordinate();
    // Bars may have been added or hidden above at the same module size, so the layout is forced.
    m_currentViewSize = QSize();
    _layoutFrame();
}

// Gives the K-line chart of the current type, or null for types 0 and 1 and before the chart is
// made. The rest of the module uses this null as its test for a K-line chart, so it must follow
// the same grouping as klineSlot.
QVKlineChart* KlineTimeChartSwitchView::currentKlineView() const
{
    switch (m_chartViewType) {
    case 2: return m_kLineChartView;
    case 3: return m_weekKLineChartView;
    case 4:
    case 11:
    case 12: return m_monthKLineChartView;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: return m_minutesKlineChartView;
    default: return nullptr;
    }
}

QWidget* KlineTimeChartSwitchView::currentChartView() const
{
    if (m_chartViewType < 0)
        return nullptr;
    if (m_chartViewType == 0)
        return m_timeChartView;
    if (m_chartViewType == 1)
        return m_fiveDayView;
    return currentKlineView();
}

// ---------------------------------------------------------------- layout

void KlineTimeChartSwitchView::setStockChipView(QWidget* view)
{
    // The view before is hidden but not deleted. The new one becomes a child of the module, and
    // null simply gives its width back to the chart.
    if (m_chipView && m_chipView != view)
        m_chipView->hide();
    m_chipView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutNow();
}

void KlineTimeChartSwitchView::layoutNow()
{
    // Needed when something other than the size has changed, as _layoutFrame does nothing for a
    // size it has already handled.
    m_currentViewSize = QSize();
    _layoutFrame();
}

void KlineTimeChartSwitchView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    _layoutFrame();
}

void KlineTimeChartSwitchView::_layoutMenuBarUI()
{
    if (!m_tabMenuBgView)
        return;
    const int W = width();
    m_tabMenuBgView->setGeometry(0, 0, W, kTabStripHeight);
    const int h = kTabStripHeight;
    // Page type 2 has no side buttons, so their width and gap are 0. At a width of 800 the drawing
    // button starts at 748 on page 0 (774 - 6 - 20) and at 774 on page 2 (794 - 20).
    const int e = m_pageType == 2 ? 0 : 20;
    const int g = m_pageType == 2 ? 0 : 6;
    const int y = (h - 20) / 2;
    if (m_btnLeftExpanded) {
        m_btnLeftExpanded->setGeometry(6, y, e, 20);
        m_btnRightExpanded->setGeometry(W - 6 - e, y, e, 20);
        m_btnDrawView->setGeometry(m_btnRightExpanded->x() - g - 20, y, 20, 20);
    }
    int labelWidth = 0;
    // The label's whole text (a name longer than the label's 130 points ends in an ellipsis, the
    // whole name in its tip, rather than being cut off mid-word).
    QString full = m_lblCode ? m_lblCode->property("qvFullText").toString() : QString();
    if (m_lblCode && full.isEmpty())
        full = m_lblCode->text();
    // The text width is rounded up, gets 4 points of room and is limited to 130. A text of 70.2
    // points gives 75, one of 200 gives 130. On page type 2 the width stays 0.
    if (m_pageType != 2 && m_lblCode)
        labelWidth = int(std::min(std::ceil(QFontMetricsF(m_lblCode->font()).horizontalAdvance(full)) + 4, 130.0));
    // QRect::right() is x + width - 1, so the added 1 gives the true edge: 26 for a button of 20
    // points at 6.
    const int leftMax = m_btnLeftExpanded ? m_btnLeftExpanded->geometry().right() + 1 : 6;
    // Bottom-left based y 8 with a height of 15 in a 30-point strip.
    if (m_lblCode) {
        m_lblCode->setGeometry(leftMax + 4, h - 8 - 15, labelWidth, 15);
        // The same 4 points are taken off again, so a text that fits is not shortened.
        const QString shown = labelWidth > 4 ? m_lblCode->fontMetrics().elidedText(full, Qt::ElideRight, labelWidth - 4) : full;
        if (m_lblCode->text() != shown)
            m_lblCode->setText(shown);
        m_lblCode->setToolTip(shown == full ? QString() : full);
    }
    const int labelRight = m_lblCode ? m_lblCode->x() + labelWidth : leftMax + 4;
    if (m_tabMenu) {
        // 360 holds the eight tabs in Chinese; a longer wording (English "Intraday", "Quarterly")
        // widens the strip to its last tab rather than cut it.
        int tabsWidth = 360;
        if (const QVButton* last = m_tabMenu->buttonWithIndex(7))
            tabsWidth = std::max(tabsWidth, last->geometry().right() + 1);
        // The tabs begin right after the label, so a new code or name moves the whole strip. That
        // is why _resetLblCodeText ends with this layout.
        m_tabMenu->setGeometry(labelRight + 4, h - 3 - 20, tabsWidth, 20);
        if (m_moreButton && m_moreButton->parentWidget()) {
            QWidget* tab7 = m_moreButton->parentWidget();
            m_moreButton->setGeometry(tab7->width() - 20, 0, 20, tab7->height());
        }
    }
}

void KlineTimeChartSwitchView::placeOverlayBar()
{
    // isVisibleTo leaves out the module's own state, so the bar is placed correctly even before
    // the module is shown.
    if (!m_overlayBar || !m_overlayBar->isVisibleTo(this))
        return;
    const int c = m_chipView ? kChipWidth : 0;
    const int top = m_isNeedTabbar ? kTabStripHeight : 0;
    // 180 points are left to the tool bar's right-hand tools; a longer wording of theirs (another
    // language) takes more, so the bar never covers them.
    int right = width() - c - 180;
    if (m_toolBar && m_toolBar->klineBar() && m_toolBar->klineBar()->isVisibleTo(this))
        right = std::min(right, m_toolBar->klineBar()->mapTo(this, QPoint(m_toolBar->kToolsLeft(), 0)).x() - 4);
    // In a narrow module the width would turn negative, so it is held at 0.
    m_overlayBar->setGeometry(0, top + 1, std::max(0, right), 20);
    if (QVTechIdxOverlayBar* bar = techIdxOverBar()) {
        bar->setPLeftTop(QPoint(0, top + 1));
        bar->layoutTechIdxOverlayBar();
    }
}

QRect KlineTimeChartSwitchView::chartFrame() const
{
    const QWidget* v = currentChartView();
    return v ? v->geometry() : QRect();
}

void KlineTimeChartSwitchView::_layoutFrame()
{
    // A repeated call at the same size ends here. Code that changes the arrangement without
    // changing the size has to clear m_currentViewSize first, as layoutNow does.
    if (size() == m_currentViewSize || width() < 10)
        return;
    m_currentViewSize = size();
    const int W = width();
    const int H = height();
    _layoutMenuBarUI();
    const int c = m_chipView ? kChipWidth : 0;
    const int b = m_isNeedTabbar ? kToolBarHeight : 0;
    const int top = m_isNeedTabbar ? kTabStripHeight : 0;
    // The height left under the tab strip and the tool bar, so H - t is the chart's top edge. Of
    // it the selector bar takes the lowest s points and the chart the rest.
    const int t = (m_isNeedTabbar ? H - kTabStripHeight : H) - b;
    m_midBgView->setGeometry(0, top, W - c, b);
    if (m_toolBar) {
        m_toolBar->currentView()->setGeometry(m_midBgView->rect());
        m_toolBar->layoutIfNeeded(true);
    }
    placeOverlayBar();
    // The five-day chart is the exception: it takes the full width and height, with neither
    // selector bar nor chip view beside it.
    if (m_chartViewType != 1) {
        const int s = m_pageType == 1 ? 0 : kSelectorHeight;
        if (m_selectorBar)
            m_selectorBar->setGeometry(0, H - s, W, s);
        if (QWidget* v = currentChartView()) {
            v->setGeometry(0, H - t, W - c, t - s);
            // The mask lies exactly over the chart, so it has to follow each change of the chart's
            // frame.
            if (m_dragMaskView)
                m_dragMaskView->setGeometry(v->geometry());
        }
        // The chip view starts at the tab strip and also covers the tool bar's height, hence the
        // added b. It ends where the selector bar begins.
        if (m_chipView)
            m_chipView->setGeometry(W - c, top, kChipWidth, t - s + b);
    } else if (m_fiveDayView) {
        m_fiveDayView->setGeometry(0, H - t, W, t);
    }
    if (m_overlayBar && m_overlayBar->isVisibleTo(this))
        m_overlayBar->raise();
}

// ---------------------------------------------------------------- redraw

void KlineTimeChartSwitchView::_updateChartViews()
{
    DelayTimeModel& delayer = m_updateChartsDelayer;
    if (!delayer.backBlock()) {
        // The delayed block can run after the module has gone, so it holds a guarded pointer and
        // checks it.
        QPointer<KlineTimeChartSwitchView> self(this);
        delayer.setBackBlock([self](const std::shared_ptr<void>&) {
            if (self)
                self->_updateChartsViewsLimit();
        });
    }
    const QDateTime now = delayer.now();
    const double elapsed = double(delayer.date().msecsTo(now)) / 1000.0;
    if (elapsed >= kRedrawSeconds) {
        // A draw still waiting is cancelled, because this one already shows the newest data.
        delayer.cancelDelayAction();
        _updateChartsViewsLimit();
        delayer.setDate(now);
        return;
    }
    delayer.beginDelayAction(kRedrawSeconds - elapsed);
}

// Draws now, without the limit. Callers that may come in quick succession should use
// _updateChartViews.
void KlineTimeChartSwitchView::_updateChartsViewsLimit()
{
    if (m_driver->isFullScreenKlineRequesting)
        return;
    ++m_redrawCount;
    // The flags are renewed before drawing, so the chart decides about its tags by the current
    // settings.
    _applyTradeTagFlags();
    const auto entity = currentChartEntity();
    const qint64 type = m_chartViewType;
    qint64 t = m_driver->timeTradingType;
    if (type == 0) {
        t = m_driver->currentTimeTradeType();
        if (m_timeChartView)
            m_timeChartView->setTimeTradeType(t);
        presentTimeChart();
    } else if (QVFiveDayTimeChart* f = type == 1 ? fiveDayChartOf(m_fiveDayView) : nullptr) {
        // A security whose days came back empty (a coming listing) is drawn on its own quote's
        // scale once that has come, rather than leaving the chart on the security shown before.
        const bool answeredEmpty = entity->fiveDayRecords.isEmpty() && m_quoteIn && !m_driver->changeStock;
        if (!entity->fiveDayRecords.isEmpty() || answeredEmpty) {
            const auto& superimposed = m_driver->arrSuperimpose(1);
            // Subscriptions are tied to the list the chart holds. The old ones are ended before
            // the list is replaced and the new ones begun after it, and an unchanged list leaves
            // them alone.
            if (superimposed != f->givenSuperimpose()) {
                f->unSubscribeFiveDaySuperimposeStocks();
                f->setArrSuperimpose(superimposed);
                f->subscribeFiveDaySuperimposeStocks();
            }
            f->drawFiveDayTimeChart(entity, m_isNeedVol, true);
            emit chartDrawn(type);
        }
    } else if (QVKlineChart* k = currentKlineView()) {
        // Without records the K-line chart is left as it is. Clearing it for a new security is the
        // work of _clearDrawnChart.
        if (!entity->records.isEmpty()) {
            k->drawKLineChart(entity, m_isNeedVol);
            _updateStockChipChartData();
            emit chartDrawn(type);
        }
    }
    if (m_isNeedVol && m_toolBar) {
        const QVStockModel* m = entity->stockModel.get();
        // The session is passed on only for securities that have extended or overnight trading.
        // For the time-sharing chart t is the session really shown, for other types the chosen
        // one.
        if (m && (m_driver->supportBeforeAfter(m->marketType(), m->stockType()) ||
                  m_driver->supportUSOverNight(m_stockItem)))
            m_toolBar->setTimeTradeType(t);
        // An extended session's strip reads that session's own quote.
        const auto session = type == 0 ? m_driver->sessionQuote() : nullptr;
        m_toolBar->setStockEntity(session ? session : entity->stockModel);
    }
}

// Builds the entity the time-sharing chart draws from the driver's entity, the user's orders and
// the session's axis. It waits for both the quote and the minutes.
void KlineTimeChartSwitchView::presentTimeChart()
{
    if (!m_timeChartView)
        return;
    const auto source = m_driver->currentChartEntity();
    if (!m_quoteIn)
        return;
    // A new security whose day came back without minutes is drawn empty on its own axis rather
    // than leaving the chart on the security shown before; before its answer nothing is drawn.
    if (source->records.isEmpty() && (m_timeEntity || m_driver->changeStock))
        return;
    if (!m_timeEntity)
        m_timeEntity = std::make_shared<KLineChartEntity>();
    m_timeEntity->stockModel = source->stockModel;
    m_timeEntity->scales = source->scales;
    // The list is copied into the module's own entity, so the alignment below rearranges that copy
    // and not the driver's list.
    m_timeEntity->records = source->records;
    // The compact chart of the market cards draws its volume in its own area: no indicator panes.
    m_timeEntity->volCharts = m_pageType == 1 ? QList<qint64>() : source->volCharts;
    const bool preIpo = KLineCommon::isGreyMarketStock(m_stockItem.securityCode());
    qv::ChartDataDriver::alignRecordsToAxis(*m_timeEntity, m_timeChartView->timeTradeType(), preIpo,
                                            m_driver->tradeDateStatus == QLatin1String("2"));
    m_timeEntity->entityType = 0;
    // The orders are placed after the alignment, because they are matched against the records the
    // chart will draw.
    KLineCommon::parseTimeEntrustTradeInfoData(m_tradeTags->orders(), m_timeEntity.get(),
                                                m_timeChartView->timeTradeType());
    m_timeChartView->setTradeDateStatus(m_driver->tradeDateStatus);
    m_timeChartView->setIsTodayListing(m_driver->isTodayListing);
    m_timeChartView->setIsPreIpo(preIpo);
    // The chart's day and listing settings are passed before this call, so the draw already uses
    // them.
    m_timeChartView->drawTimeChart(m_timeEntity, m_isNeedVol, true);
    emit chartDrawn(0);
}

void KlineTimeChartSwitchView::stockDetailIn(const QString& code)
{
    // A quote of another code belongs to a superimposed security. It only refreshes the chart and
    // does not count as the quote the main security waits for.
    if (code != m_stockItem.securityCode()) {
        if (m_timeChartView && m_chartViewType == 0)
            m_timeChartView->reloadData();
        return;
    }
    // Only the first quote after a reset draws, and it does so without the redraw limit, since the
    // chart was held back for it.
    if (!m_quoteIn) {
        m_quoteIn = true;
        _updateChartsViewsLimit();
    }
}

void KlineTimeChartSwitchView::reqEntrustData()
{
    _syncTradeTagFlow();
    m_tradeTags->refetchEntrustTradeData(true);
}

void KlineTimeChartSwitchView::entrustDataIn(const QJsonValue& data)
{
    _syncTradeTagFlow();
    m_tradeTags->entrustDataIn(data);
}

// Copies the module's state into the tag flow, which decides from these copies alone. Call it
// before asking the flow or sending tag requests; after a switch it would otherwise answer for the
// chart before.
void KlineTimeChartSwitchView::_syncTradeTagFlow()
{
    qv::ChartTradeTagFlow& flow = m_tradeTags->flow;
    flow.stock = m_stockItem;
    flow.chartType = m_chartViewType;
    flow.klineLimit = m_driver->klineLimit;
    flow.supportTradeTag = m_supportTradeTag;
}

void KlineTimeChartSwitchView::_tradeTagFlagsAfterOrderEvent()
{
    _syncTradeTagFlow();
    const qv::ChartTradeTagFlow& flow = m_tradeTags->flow;
    // Compares what the chart shows with what the flow now wants, and redraws only on a
    // difference. On the time-sharing chart either kind of tag counts: if orders are already shown
    // and wanted, a trade tag alone changes nothing here.
    bool present = false;
    bool wanted = flow.shouldDrawTradeTag();
    if (m_timeChartView && m_chartViewType == 0) {
        wanted = flow.shouldDrawEntrustTag() || flow.shouldDrawTradeTag();
        present = m_timeChartView->supportTradeTag() || m_timeChartView->supportEntrustTag();
    } else if (QVKlineChart* k = currentKlineView()) {
        present = k->supportTradeTag();
    } else if (QVFiveDayTimeChart* f = fiveDayChartOf(m_fiveDayView)) {
        present = f->supportTradeTag();
    }
    if (present != wanted) {
        _applyTradeTagFlags();
        _updateChartViews();
    }
}

KlineTimeChartTradeTags* KlineTimeChartSwitchView::tradeTags() const { return m_tradeTags; }

// ---------------------------------------------------------------- tag hovers

void KlineTimeChartSwitchView::timeCharHoverInEntrustTag(QVTimeChart*, KTimeTradeInfoView* view, bool inPriceLine)
{
    _syncTradeTagFlow();
    m_tradeTags->timeCharHoverInEntrustTag(view, inPriceLine);
}

void KlineTimeChartSwitchView::timeCharHoverOutEntrustTag(QVTimeChart*, const std::shared_ptr<KTimeEntrustInfoObj>&)
{
    m_tradeTags->hoverOutEntrustTag();
}

void KlineTimeChartSwitchView::klineChartHoverInEntrustTag(QVKlineChart*, const std::shared_ptr<KTimeTradeInfoObj>& trade,
                                                           const QRect& globalFrame)
{
    _syncTradeTagFlow();
    // The pop-up is anchored at the centre of the tag's frame, as for the five-day chart's tags.
    m_tradeTags->hoverInFiveTimeKlineTradeTag(trade, globalFrame.center());
}

void KlineTimeChartSwitchView::klineChartHoverOutEntrustTag(QVKlineChart*, const std::shared_ptr<KTimeTradeInfoObj>&)
{
    m_tradeTags->hoverOutEntrustTag();
}

void KlineTimeChartSwitchView::closeTradeTagEditWin() { m_tradeTags->closeTradeTagEditWin(); }

// ---------------------------------------------------------------- corporate events

QVKLineInfoMines* KlineTimeChartSwitchView::infoMines()
{
    // Made with the first event that is hovered or clicked. Code that only closes the pop-up tests
    // the member instead, so that closing does not create it.
    if (!m_infoMines)
        m_infoMines = new QVKLineInfoMines(this, this);
    return m_infoMines;
}

void KlineTimeChartSwitchView::klineChartDidHoverIntoInfoMines(QVKlineChart*, const std::shared_ptr<QVChartRecord>& record,
                                                               qint64 kind, const QPoint& globalAnchor)
{
    qv::KLineInfoMineSwitches switches;
    // The switches are read at each hover, so a change in the settings counts from the next hover
    // on.
    switches.finreport = klineInfoMinePreferenceSwitch(16);
    switches.dividend = klineInfoMinePreferenceSwitch(256);
    switches.split = klineInfoMinePreferenceSwitch(4096);
    switches.repurchase = klineInfoMinePreferenceSwitch(65536);
    infoMines()->showInfoMinesPopWindow(std::dynamic_pointer_cast<KLineChartRecordEntity>(record), kind, globalAnchor,
                                        switches);
}

void KlineTimeChartSwitchView::klineChartDidHoverOutInfoMines(QVKlineChart*)
{
    if (m_infoMines)
        m_infoMines->closeInfoMinesPopWindow();
}

// The result tells the chart whether the click was taken. Only kind 1 with at least one bulletin
// opens the detail window; other clicks are left to the chart.
bool KlineTimeChartSwitchView::klineChartClickInfoMines(QVKlineChart*, const std::shared_ptr<QVChartRecord>& record,
                                                        qint64 kind)
{
    auto bar = std::dynamic_pointer_cast<KLineChartRecordEntity>(record);
    if (kind != 1 || !bar || bar->bulletinArr.isEmpty())
        return false;
    // The hover pop-up goes first, or it would stay over the detail window.
    infoMines()->closeInfoMinesPopWindow();
    infoMines()->showInfoMinesDetailWin(bar, kind, 0);
    return true;
}

void KlineTimeChartSwitchView::failed(const ChartDataRequestFailure& failure)
{
    // A failed order list leaves the chart usable without its tags, so it is logged as information
    // and nothing is asked again here.
    if (failure.path == ChartVIewDataRequestHandel::kEntrustListPath) {
        qCInfo(lcChart).noquote() << "chart extra request" << failure.requestType << failure.path << "failed:"
                                  << failure.code << failure.message;
        return;
    }
    // A side request that never left (its connection was down) goes again with the next reload.
    if (failure.notSent && qv::ChartDataDriver::isSideRequest(failure.requestType))
        m_fullReloadSent = false;
    qCWarning(lcChart).noquote() << QStringLiteral("chart data request %1%2 failed: %3 %4")
                                        .arg(failure.requestType)
                                        .arg(failure.path)
                                        .arg(failure.code)
                                        .arg(failure.message);
}

// ---------------------------------------------------------------- chart callbacks

void KlineTimeChartSwitchView::timeChartStepOverMinute(QVTimeChart*)
{
    // Before the first draw there is no minute to step from.
    if (!m_timeEntity)
        return;
    m_driver->timeChartStepOverMinute();
}

void KlineTimeChartSwitchView::timeChartForceCleanData(QVTimeChart*)
{
    // Both lists are emptied, the driver's and the drawn copy. The flags then make the following
    // reloadData a full one, while the call below asks at once.
    m_driver->currentChartEntity()->records.clear();
    _askFullReload();
    if (m_timeEntity)
        m_timeEntity->records.clear();
    forceReloadData();
}

void KlineTimeChartSwitchView::kLineChartDidScrollToLeftTop(QVKlineChart*)
{
    m_driver->kLineChartDidScrollToLeftTop();
}

void KlineTimeChartSwitchView::klineChartStepOverMinute(QVKlineChart*)
{
    m_driver->klineChartStepOverMinute();
}

void KlineTimeChartSwitchView::klineChart4SecCallbackInTrading(QVKlineChart*)
{
    m_driver->klineChart4SecCallbackInTrading();
}

void KlineTimeChartSwitchView::klineChartDidReceivedStockBaseInfo(QVKlineChart*, const QString& code)
{
    m_driver->klineChartDidReceivedStockBaseInfo(code);
}

// ---------------------------------------------------------------- tool bar

void KlineTimeChartSwitchView::klineToolBarSelTimeTradeType(KlineToolBarVC*, qint64 type)
{
    if (type == m_driver->timeTradingType)
        return;
    // The session is set before the entity is reset, so the reset and the chart's session type
    // below already follow the new one.
    m_driver->timeTradingType = type;
    _askFullReload();
    _resetKlineEntity();
    if (m_timeChartView)
        m_timeChartView->setTimeTradeType(m_driver->currentTimeTradeType());
    reloadData();
}

void KlineTimeChartSwitchView::klineToolBarChooseRevertRightType(KlineToolBarVC*, qint64 type)
{
    if (type == m_klineFqType)
        return;
    m_klineFqType = type;
    m_driver->klineFqType = type;
    // A minute chart has no adjustment. The choice is only stored, and the next K-line chart takes
    // it.
    if (!moduleIsKlineType(m_chartViewType))
        return;
    // The start time belongs to the bars of the old adjustment, so it goes along with them.
    _resetKlineOffset();
    // The bars of the old adjustment go before the reload: the reload takes the new
    // adjustment's kept bars and asks only what follows them, and an increment answered into an
    // entity emptied after it was asked would be dropped (the chart stayed empty).
    if (const auto entity = currentChartEntity())
        entity->records.clear();
    if (QVKlineChart* k = currentKlineView())
        k->showNewestOnNextReload();
    forceReloadData();
    _updateChartViews();
    _updateStockChipChartData();
}

void KlineTimeChartSwitchView::klineToolBarClickAdd(KlineToolBarVC*)
{
    if (QVKlineChart* k = currentKlineView()) {
        k->expandKline();
        // The level is read back from the chart, which may have stopped at its limit, and kept for
        // the next chart that is made.
        m_klineLvl = k->kLineLvl();
        _updateStockChipChartData();
    }
}

void KlineTimeChartSwitchView::klineToolBarClickMinus(KlineToolBarVC*)
{
    if (QVKlineChart* k = currentKlineView()) {
        k->shrinkKline();
        m_klineLvl = k->kLineLvl();
        _updateStockChipChartData();
    }
}

// ---------------------------------------------------------------- appearance

void KlineTimeChartSwitchView::setIsAppeared(bool appeared)
{
    QWidget* v = currentChartView();
    // Without a chart the state is not stored either, so viewWillAppear and viewWillDisappear set
    // it again themselves.
    if (!v)
        return;
    m_isAppeared = appeared;
    if (m_timeChartView && v == m_timeChartView) {
        // Out of sight the time-sharing chart holds no quote subscription and its minute timer
        // rests, as the five-day and K-line charts do; data drawn meanwhile do not subscribe again.
        m_timeChartView->setIsAppeared(appeared);
        if (appeared) {
            // Exactly one of the two ways subscribes: if pushes are already allowed the logic is
            // started directly, otherwise allowing them starts it.
            if (m_timeChartView->allowPushLogic())
                m_timeChartView->handlePushLogic(true);
            else
                m_timeChartView->setAllowPushLogic(true); // asks and subscribes
        } else {
            // Pushes are forbidden before the running one is cancelled, so a draw out of sight
            // cannot start a new subscription.
            m_timeChartView->setAllowPushLogic(false);
            m_timeChartView->cancelPushLogic();
        }
    } else if (QVFiveDayTimeChart* f = fiveDayChartOf(v)) {
        f->setIsAppeared(appeared);
        if (appeared)
            f->handlePushLogic(true);
        else
            f->cancelPushLogic();
    } else if (QVKlineChart* k = currentKlineView())
        k->setIsAppeared(appeared);
}

void KlineTimeChartSwitchView::showEvent(QShowEvent* event)
{
    QVBaseView::showEvent(event);
    // The host may also call viewWillAppear itself. The flag keeps the show event from running it
    // a second time; hideEvent tests it the same way.
    if (!m_isAppeared)
        viewWillAppear();
}

void KlineTimeChartSwitchView::hideEvent(QHideEvent* event)
{
    QVBaseView::hideEvent(event);
    if (m_isAppeared)
        viewWillDisappear();
}

void KlineTimeChartSwitchView::viewWillAppear()
{
    setIsAppeared(true);
    // Must be true before fetchBasicInfo, which reloads only a module in sight. setIsAppeared may
    // have returned without storing it.
    m_isAppeared = true;
    fetchBasicInfo();
    if (QVKlineChart* k = currentKlineView())
        k->liveBar().handlePushLogic(false);
    if (m_pageType != 1)
        setFocus(Qt::OtherFocusReason);
    // Market notices and order events are observed only while the module is in sight;
    // viewWillDisappear ends both. What was missed is made up for by the reload above.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { marketOpenStateChange(QVSocketNotifyCenter::objectOf(n)); },
        QString::fromLatin1(KSMarketOpenTypeNotification));
    m_tradeTags->setObservingOrderEvents(true);
}

// Undoes viewWillAppear and closes the windows that belong to the chart, which would otherwise
// stay on screen without it.
void KlineTimeChartSwitchView::viewWillDisappear()
{
    setIsAppeared(false);
    m_isAppeared = false;
    if (QVKlineChart* k = currentKlineView())
        k->liveBar().cancelPushLogic();
    closeHistoryMinuteWin();
    m_tradeTags->setObservingOrderEvents(false);
    closeTradeTagEditWin();
    if (m_infoMines)
        m_infoMines->closeInfoMinesPopWindow();
    _closeStockSuperimposeWindow();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
    QVNotificationCenter::defaultCenter().removeObserver(this, QStringLiteral("dealOrderBuySell"));
}

// ---------------------------------------------------------------- keys and focus

bool KlineTimeChartSwitchView::hotKeyAction(const QString& action)
{
    if (action == u"hotKeysForF5")
        hotKeysForF5();
    else if (action == u"hotKeysForEnter")
        hotKeysForEnter();
    else if (action == u"hotKeysForCtrB")
        hotKeysForCtrB();
    else if (action == u"hotKeysForCtrV")
        hotKeysForCtrV();
    else if (action == u"hotKeyForF12")
        hotKeyForF12();
    else
        return false;
    return true;
}

void KlineTimeChartSwitchView::hotKeysForF5()
{
    if (!m_tabMenu)
        return;
    // Keeps the switch out of the usage events, as segmentViewDidSelectIndex records nothing while
    // this is set.
    m_switchChartForEnterKey = true;
    // From the two minute charts the key goes to the day chart, and from any K-line type back to
    // the time-sharing chart.
    m_tabMenu->selectSeg(m_chartViewType == 0 || m_chartViewType == 1 ? 2 : 0);
    // A tab that was already selected reports nothing: the flag does not outlive the key.
    m_switchChartForEnterKey = false;
}

// On the day chart with a bar under the crosshair, Enter opens that day's minutes. Otherwise it
// closes such a window and switches as F5 does.
void KlineTimeChartSwitchView::hotKeysForEnter()
{
    if (m_chartViewType == 2 && dayChartCrosshairRecord) {
        if (std::shared_ptr<KLineChartRecordEntity> record = dayChartCrosshairRecord()) {
            _showHistoryMinuteWin(record);
            return;
        }
    }
    closeHistoryMinuteWin();
    hotKeysForF5();
}

void KlineTimeChartSwitchView::_refreshHistoryMinData()
{
    // An open past-day window shows the day the crosshair has moved to (the window stays where
    // it is and the keys stay with the chart).
    if (!m_historyWin || !m_historyWin->isVisible() || !dayChartCrosshairRecord)
        return;
    // Records are compared by pointer, so a key press that leaves the crosshair on the same bar
    // does not load the day again.
    if (const std::shared_ptr<KLineChartRecordEntity> record = dayChartCrosshairRecord();
        record && record != m_historyWin->record())
        m_historyWin->refreshStock(m_stockItem, record);
}

void KlineTimeChartSwitchView::closeHistoryMinuteWin()
{
    if (m_historyWin)
        m_historyWin->close();
}

void KlineTimeChartSwitchView::hotKeysForCtrB()
{
    if (!moduleIsKlineType(m_chartViewType) || !m_toolBar)
        return;
    // Pressing the key again returns to 0. Coming from adjustment 2 it goes to 1 and not to 0;
    // hotKeysForCtrV does the same with 2.
    m_toolBar->selectRevertRightsType(m_klineFqType == 1 ? 0 : 1);
}

void KlineTimeChartSwitchView::hotKeysForCtrV()
{
    if (!moduleIsKlineType(m_chartViewType) || !m_toolBar)
        return;
    m_toolBar->selectRevertRightsType(m_klineFqType == 2 ? 0 : 2);
}

void KlineTimeChartSwitchView::leftKeyDownAction()
{
    if (m_chartViewType == 0) {
        if (m_timeChartView)
            m_timeChartView->leftKeyDown();
        return;
    }
    if (QVFiveDayTimeChart* f = m_chartViewType == 1 ? fiveDayChartOf(m_fiveDayView) : nullptr) {
        f->leftKeyDown();
        return;
    }
    if (QVKlineChart* k = currentKlineView()) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        // A key event the chart does not take travels up to its parent, which is this module.
        // Without the flag keyPressEvent would send it to the chart again without end.
        m_forwardingKey = true;
        QCoreApplication::sendEvent(k, &e);
        m_forwardingKey = false;
        // After the key has moved the crosshair, an open past-day window follows to the new bar.
        _refreshHistoryMinData();
    }
}

void KlineTimeChartSwitchView::rightKeyDownAction()
{
    if (m_chartViewType == 0) {
        if (m_timeChartView)
            m_timeChartView->rightKeyDown();
        return;
    }
    if (QVFiveDayTimeChart* f = m_chartViewType == 1 ? fiveDayChartOf(m_fiveDayView) : nullptr) {
        f->rightKeyDown();
        return;
    }
    if (QVKlineChart* k = currentKlineView()) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        // The same protection as for the left key.
        m_forwardingKey = true;
        QCoreApplication::sendEvent(k, &e);
        m_forwardingKey = false;
        _refreshHistoryMinData();
    }
}

void KlineTimeChartSwitchView::pageUpTableData()
{
    // At the end of the market list, or without one, there is no item and the module stays on its
    // security.
    if (const std::shared_ptr<QVStockItem> s = QVMarketTool::getLastItemFromMarketList())
        if (const auto& go = qv::ChartModuleServices::current().switchToStock)
            go(*s);
}

void KlineTimeChartSwitchView::pageDownTableData()
{
    if (const std::shared_ptr<QVStockItem> s = QVMarketTool::getNextItemFromMarketList())
        if (const auto& go = qv::ChartModuleServices::current().switchToStock)
            go(*s);
}

void KlineTimeChartSwitchView::keyPressEvent(QKeyEvent* event)
{
    if (m_forwardingKey) {
        // The key is on its way back from the chart. Ignoring it lets it go on to the parents
        // instead of starting over here.
        event->ignore();
        return;
    }
    // A case that returns leaves the event accepted, so the window does not see that key. Those
    // that break go on to the base class.
    switch (event->key()) {
    case Qt::Key_Down:
        if (QVKlineChart* k = currentKlineView()) {
            k->shrinkKline();
            // Kept for the same reason as with the tool bar's zoom buttons: the next chart starts
            // with this level.
            m_klineLvl = k->kLineLvl();
        }
        return;
    case Qt::Key_Up:
        if (QVKlineChart* k = currentKlineView()) {
            k->expandKline();
            m_klineLvl = k->kLineLvl();
        }
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (deleteDrawView)
            deleteDrawView();
        return;
    case Qt::Key_Left: leftKeyDownAction(); return;
    case Qt::Key_Right: rightKeyDownAction(); return;
    case Qt::Key_PageUp: pageUpTableData(); return;
    case Qt::Key_PageDown: pageDownTableData(); return;
    case Qt::Key_Escape:
        // Escape undoes one thing per press: the range tools first, then the crosshair of a K-line
        // chart. Only when neither was active does the window get the key.
        if (cancelRangeTools())
            return;
        if (QVKlineChart* k = m_chartViewType >= 2 ? currentKlineView() : nullptr; k && k->dismissCrosshair())
            return;
        break;
    default: break;
    }
    // Everything else (and a dead key without text) goes on to the window.
    QVBaseView::keyPressEvent(event);
}

void KlineTimeChartSwitchView::handleDoubleClick()
{
    if (m_allowCrossCurveLine) {
        // The stored switch counts as on while nothing is stored, so the very first double click
        // hides the crosshair. It is stored for charts made later.
        const bool on = !modulePrefOn("QVShowCrossCurveLine");
        updateTipsLine(on);
        QVPreferenceManager::setPreferenceValue(on, QStringLiteral("QVShowCrossCurveLine"));
    }
    // The delegate hears of the double click whether or not the crosshair is allowed here.
    if (auto* d = m_delegate.get())
        d->klineTimeChartSwitchViewDidDoubleClick(this);
}

void KlineTimeChartSwitchView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // A new press begins a new count, so the next double click is handled again.
    m_doubleClickTaken = false;
    if (event->button() == Qt::LeftButton)
        closeTradeTagEditWin();
    if (event->button() == Qt::RightButton) {
        if (m_supportMenu)
            showRightMenu();
        // Accepted, so the right press does not travel on to the module's parents.
        event->accept();
        return;
    }
    QVBaseView::mousePressEvent(event);
}

void KlineTimeChartSwitchView::mouseDoubleClickEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // A chart passes on the double clicks it does not take itself (the K-line chart's on a bar
    // opens that day's minutes); the module counts one per press.
    if (!m_doubleClickTaken) {
        m_doubleClickTaken = true;
        handleDoubleClick();
    }
    event->accept();
}

// Watches the charts and the K-line chart's viewport, where _addTimeChartKLineCharToContentView
// installed it, because presses taken by a chart do not reach the module's own mouse handlers.
bool KlineTimeChartSwitchView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        setFocus(Qt::MouseFocusReason);
        // Cleared here as well as in mousePressEvent, since a press the chart keeps for itself
        // arrives only here.
        m_doubleClickTaken = false;
        // A right click on a chart: the context menu (focus moves even without it).
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            if (m_supportMenu)
                showRightMenu();
            // The chart does not get the right press, so it cannot start a drag or a selection
            // with it.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // Only the focus moves. The double click itself goes on to the chart and comes to
        // mouseDoubleClickEvent if the chart does not take it.
        setFocus(Qt::MouseFocusReason);
    } else if (event->type() == QEvent::Paint && m_stockChipVc) {
        // The chip histogram keeps to the price range the chart is about to paint.
        if (QVKlineChart* k = currentKlineView(); k && watched == k->viewport())
            _followChartPriceRange();
    }
    return QVBaseView::eventFilter(watched, event);
}

/*
 * Shows one security in a side page: a strip of tabs above a scrolling document whose content
 * depends on the chosen tab. A new security comes in through refreshFundInflowDataWithStock, which
 * copies it, derives the market and stock type, rebuilds the strip if the tab list differs, and
 * then has _resetTabContent build and refresh the views. Choosing a tab takes the same path
 * through clean, reset and layout. _cleanTabContent works on m_selTabType, so it has to run before
 * that field changes. Layout sets the document height first and then places views in bottom-up
 * coordinates, because place reads that height.
 */
#include "quote/QVFundInflowVC.h"

#include "analysis/options/profit/QVOptProfitAnalyzeVc.h"
#include "models/analysis/buyback/QVShortSellDates.h"
#include "analysis/shortsell/QVShortSellingChartVC.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/marketlist/QVBMPSwithVC.h"
#include "market/sectors/IndexStockList.h"
#include "market/capitalflow/QVFundFlowVC.h"
#include "market/finance/QVFinanceVC.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "quote/IdxFluctatedDistribution.h"
#include "quote/QuoteTabStyle.h"
#include "quote/QVDepthBookSlot.h"
#include "quote/QVDepthBookerSwithVC.h"
#include "quote/QVStockFiveLevView.h"
#include "market/futures/QVFuturesInfoView.h"
#include "quote/ticks/PerTradeVC.h"
#include "quote/broker/QVBrokerTradeEstimation.h"
#include "quote/broker/TradingBrokersVC.h"
#include "models/quote/StockDetailServices.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVScrollView.h"

#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

QColor fundInflowSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

void dataCollect(const char* key)
{
    QVZHelper::defaultHelper().dataCollectForKey(QString::fromLatin1(key));
}

} // namespace

// The item is not used here: the page starts without a security and gets one from
// refreshFundInflowDataWithStock.
std::unique_ptr<QVFundInflowVC> QVFundInflowVC::initWithStockItem(const QVStockItem&)
{
    return std::make_unique<QVFundInflowVC>();
}

QVFundInflowVC::QVFundInflowVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVFundInflowVC"));
    m_bottomView = new QWidget(this);
    m_topLine = new QWidget(m_bottomView);
    m_bottomLine = new QWidget(m_bottomView);
    for (QWidget* line : {m_topLine, m_bottomLine}) {
        // A plain QWidget does not paint its palette's window colour as a child unless this is
        // switched on, so the 1-pixel lines would not show without it.
        line->setAutoFillBackground(true);
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, fundInflowSkin("kTheme_l_main"));
        line->setPalette(pal);
    }
    m_bgScrollView = new QVScrollView(this);
    m_bgScrollView->setBackgroundColor(fundInflowSkin("kTheme_FundFlow_bg"));
    m_bgScrollView->setAlwaysAutoHideScrollBar(true);
    m_bgView = new QWidget;
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_bgView->setAutoFillBackground(true);
    QPalette pal = m_bgView->palette();
    pal.setColor(QPalette::Window, fundInflowSkin("kTheme_kmain_bg"));
    m_bgView->setPalette(pal);
    m_bgView->resize(360, 810);
    m_bgScrollView->setDocumentView(m_bgView);
    // This must come after m_bottomView, the two lines and m_bgScrollView are made, because it
    // parents the strip to the first and _layoutTopUI sets the geometry of them all.
    resetTabMenu();
    // The chosen tab of an earlier session (the list in force is that of a Hong Kong share).
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kTabKey);
    // What is stored is the tab type, not its position, since positions shift with the list: type
    // 3 sits at index 3 in {0, 1, 2, 3} but at index 2 in {0, 2, 3}. indexWithType does the
    // translation.
    if (stored.isValid() && !stored.toString().isEmpty() && m_tabMenu)
        m_tabMenu->selectTab(indexWithType(stored.toString().toInt()));
    scrollToTop();
}

QVFundInflowVC::~QVFundInflowVC()
{
    // The document owns the children that are in it; take the owned ones out first.
    if (m_depthOrderBookVc) {
        // The callback's QPointer to this page is still set while the destructor body runs, as Qt
        // clears it only in the base-class destructors. Dropping the callback by hand keeps a
        // height change from starting a layout during teardown.
        m_depthOrderBookVc->heightChanged = nullptr;
        m_depthOrderBookVc->setParent(nullptr);
    }
    if (m_eachTradeVc)
        m_eachTradeVc->setParent(nullptr);
    if (m_indexStockList)
        m_indexStockList->setParent(nullptr);
    if (m_tradBrokers)
        m_tradBrokers->setParent(nullptr);
    if (m_brokerTradeInfo)
        m_brokerTradeInfo->setParent(nullptr);
    if (m_futuresInfo)
        m_futuresInfo->setParent(nullptr);
    for (auto* slot : {&m_shortSellChart, &m_noClosePositionChart})
        if (*slot)
            (*slot)->setParent(nullptr);
    if (m_profitAnaVc)
        m_profitAnaVc->setParent(nullptr);
    if (m_fundFlowVC)
        m_fundFlowVC->setParent(nullptr);
    if (m_financeVC)
        m_financeVC->setParent(nullptr);
    if (m_bmpSwithVc)
        m_bmpSwithVc->setParent(nullptr);
}

// ---- Rules ----

QList<int> QVFundInflowVC::tabTypes(qint64 marketType, qint64 stockType, bool bannerApplies)
{
    QList<int> list;
    const bool option = CommonTools::isUSOptionTypeStockType(int(marketType), int(stockType));
    // These four stock types have the longest lists, and market 0 adds type 1 to them. Index and
    // futures types get a single tab, which resetTabMenu turns into a page without a strip.
    if (stockType == 0 || stockType == 6 || stockType == 200 || stockType == 201)
        list = marketType == 0 ? QList<int>{0, 1, 2, 3} : QList<int>{0, 2, 3};
    else if (CommonTools::isIndexType(int(stockType)) || CommonTools::isFuturesType(int(stockType)))
        list = {0};
    else if (option)
        list = {0, 2, 4};
    else
        list = {0, 2};
    // With the banner in force type 2 goes from every list, and type 4 goes as well for an option.
    // So {0, 1, 2, 3} becomes {0, 1, 3}, while an option's {0, 2, 4} shrinks to {0} and loses its
    // strip.
    if (bannerApplies) {
        list.removeAll(2);
        if (option)
            list.removeAll(4);
    }
    return list;
}

QString QVFundInflowVC::tabNameForType(int type)
{
    switch (type) {
    case PanKou:
        return QVLocalizedString("盘口");
    case Analysis:
        return QVLocalizedString("分析");
    case Fund:
        return QVLocalizedString("资金");
    case Finance:
        return QVLocalizedString("财报");
    case ProfitAnalysis:
        return QVLocalizedString("盈亏分析");
    default:
        return QString();
    }
}

bool QVFundInflowVC::shouldDisplayHqSwitchView() const
{
    // A pre-IPO security does not get the banner, whatever the quote permission says. The result
    // feeds both the tab list and the order-book tab, so a change of permission can alter the
    // strip too.
    return !m_isPreIpo && !CommonTools::hasHqPermissionStockType(int(m_marketType), int(m_stockType));
}

QList<int> QVFundInflowVC::currentTabTypes() const
{
    return tabTypes(m_marketType, m_stockType, shouldDisplayHqSwitchView());
}

// A type that is not offered gives the list size, one past the last tab: type 1 in {0, 2, 3} gives
// 3. tabViewDidSelectIndex reads such an index as type 0.
int QVFundInflowVC::indexWithType(int type) const
{
    const QList<int> list = currentTabTypes();
    const int i = int(list.indexOf(type));
    return i < 0 ? int(list.size()) : i;
}

QStringList QVFundInflowVC::tabTitles() const
{
    QStringList titles;
    if (!m_tabMenu)
        return titles;
    for (QVButton* b : m_tabMenu->btnArray())
        titles << b->title();
    return titles;
}

// The formula meets the fixed height at its edge: 5 rows would be 5 * 20 + 95 = 195, so one to
// five rows share 195, and 8 rows take 255. An empty panel gets 328, more than a short list does.
double QVFundInflowVC::estimateHeight(int rows)
{
    if (rows <= 0)
        return 328;
    if (rows <= 5)
        return 195;
    return rows * 20 + 95;
}

bool QVFundInflowVC::supportDepthOrderBook() const
{
    return m_marketType == 2 && UserModel::currentUser().whiteList().supportDepthOrderBook &&
           (m_stockType == 0 || m_stockType == 4);
}

bool QVFundInflowVC::isHKLv1() const
{
    return m_marketType == 0 && !CommonTools::isFuturesType(int(m_stockType)) &&
           UserModel::currentUser().marketPermission().hkPermission == u"LV1" && !m_isPreIpo;
}

bool QVFundInflowVC::isOverNightTrading() const
{
    // The stock's flag is cached when the security changes, but the market state is read on each
    // call, so the answer can change while the same security stays on the page.
    return m_isUSOverNightStock && QVClientConfig::shareClientConfig().befAfterMarketType() == -3;
}

// The order of the tests matters. Market 2 is settled first and ignores the other arguments, and
// Singapore futures are forced to compact before the market 1 test. For market 0, not compact,
// showLevType 0 gives 138 and any other value 238.
double QVFundInflowVC::fiveLevHeightFor(qint64 marketType, qint64 stockType, bool compact, int showLevType)
{
    if (marketType == 2)
        return 59;
    if (CommonTools::isSingapFuturesType(int(stockType)))
        compact = true;
    if (marketType == 1)
        return compact ? 59 : 138;
    if (compact)
        return 59;
    return showLevType == 0 ? 138 : 238;
}

double QVFundInflowVC::fiveLevHeight() const
{
    // An absent or hidden view counts as not compact and skips the minimum, so the result is then
    // a nominal height. A shown view is compact for a Hong Kong LV1 user or when its level type is
    // 2.
    const bool shown = m_fiveLevView && isShown(m_fiveLevView);
    const int lev = m_fiveLevView ? m_fiveLevView->showLevType() : 0;
    const bool compact = shown && (isHKLv1() || lev == 2);
    const double h = fiveLevHeightFor(m_marketType, m_stockType, compact, lev);
    // Our book draws 20-point rows under its titles and bar: never squeeze it below what it needs.
    return shown ? std::max(h, double(m_fiveLevView->minimumHeight())) : h;
}

// ---- Strip and layout ----

void QVFundInflowVC::resetTabMenu()
{
    delete m_tabMenu;
    m_tabMenu = nullptr;
    const QList<int> list = currentTabTypes();
    // With one tab the strip area shrinks to a single pixel, which leaves just the dividing line.
    // The early return below also skips _layoutTopUI, so the caller has to lay the top out itself,
    // as refreshFundInflowDataWithStock does.
    m_menuHeight = list.size() == 1 ? 1 : 28;
    if (list.size() == 1)
        return;
    QStringList titles;
    for (int t : list)
        titles << tabNameForType(t);
    const QVTabView::Style style = qv::quoteTabStyle(font());
    m_tabMenu = new QVTabView(titles, style, this, m_bottomView);
    m_tabMenu->setObjectName(QStringLiteral("tabMenu"));
    m_tabMenu->show();
    _layoutTopUI();
}

void QVFundInflowVC::_layoutTopUI()
{
    const int w = width();
    m_bottomView->setGeometry(0, 0, w, int(m_menuHeight));
    m_topLine->setGeometry(0, 0, w, 1);
    m_bottomLine->setGeometry(0, int(m_menuHeight) - 1, w, 1);
    if (m_tabMenu)
        m_tabMenu->setGeometry(-1, 1, w + 2, int(m_menuHeight) - 2);
    m_bgScrollView->setGeometry(0, int(m_menuHeight), w, qMax(0, height() - int(m_menuHeight)));
}

void QVFundInflowVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Nothing is laid out again for an unchanged size. The layout calls below resize the document
    // and may move the scroll offset.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    _layoutTopUI();
    _layoutBottomUI();
}

void QVFundInflowVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), fundInflowSkin("kTheme_FundFlow_bg"));
}

double QVFundInflowVC::documentHeight() const
{
    return m_bgView->height();
}

// Sets the document height and has to run before any place call of the same layout. The document
// is never shorter than the visible area: a request for 550 in a 700-point view gives 700, so
// callers must read m_bgView->height() afterwards and not rely on the value they passed. The
// scroll view's frame is set again because m_menuHeight may have changed.
void QVFundInflowVC::_setScrollContentHeight(double h)
{
    const int oldVisible = m_bgScrollView->size().height();
    const double oldDoc = m_bgView->height();
    const QPoint offset = m_bgScrollView->contentOffset();
    m_bgScrollView->setGeometry(0, int(m_menuHeight), width(), qMax(0, height() - int(m_menuHeight)));
    const int visible = m_bgScrollView->size().height();
    m_bgView->resize(m_bgScrollView->size().width(), int(std::max(h, double(visible))));
    // Measured from the top: a growing document keeps the view; a shrinking one moves it up.
    Q_UNUSED(oldVisible);
    // Going from a document of 995 to a request of 810 gives a shrink of 185, so an offset of 200
    // becomes 15 and an offset of 100 stops at 0. Growth gives 0 and leaves the offset as it was.
    const int shrink = int(std::max(0.0, oldDoc - h));
    m_bgScrollView->setContentOffset(QPoint(offset.x(), std::max(0, offset.y() - shrink)));
}

void QVFundInflowVC::scrollToTop()
{
    m_bgScrollView->scrollToTop();
}

void QVFundInflowVC::place(QWidget* view, double x, double y, double w, double h)
{
    // Frames are given bottom-up in the document.
    const double d = m_bgView->height();
    // Turns a bottom-up frame into Qt's top-down one. In a document of 880, a view with y = 400
    // and height 285 gets its top at 880 - 400 - 285 = 195. A later change of the document height
    // does not move views already placed, so every height change needs a new layout.
    view->setGeometry(int(x), int(std::lround(d - y - h)), int(w), int(h));
}

void QVFundInflowVC::addToDocument(QWidget* view)
{
    if (!view || isShown(view))
        return;
    // Qt hides a widget when its parent changes, so show() has to come after this and not before
    // it.
    if (view->parentWidget() != m_bgView)
        view->setParent(m_bgView);
    view->show();
}

// Takes the view out without destroying it: it ends hidden and with no parent, so its unique_ptr
// is then the only owner. Null and views that are not in the document are ignored, which lets
// callers skip those checks.
void QVFundInflowVC::removeFromDocument(QWidget* view)
{
    if (view && view->parentWidget() == m_bgView) {
        view->hide();
        view->setParent(nullptr);
    }
}

bool QVFundInflowVC::isShown(const QWidget* view) const
{
    // isHidden tells whether this widget itself was hidden, not whether it can be seen now. The
    // answer therefore stays true while the whole page or its window is not on screen, and layout
    // works there too.
    return view && view->parentWidget() == m_bgView && !view->isHidden();
}

void QVFundInflowVC::_layoutBottomUI()
{
    if (m_selTabType == PanKou) {
        _layoutPanKou();
        return;
    }
    const int w = m_bgView->width();
    switch (m_selTabType) {
    case Analysis: {
        // H is read after this call because the document can be taller than 880 in a tall window.
        // The panels hang from its top edge: the estimate first, then the two 285-point charts.
        _setScrollContentHeight(880);
        const double H = m_bgView->height();
        const double e = estimateHeight(m_brokerTradeInfo ? m_brokerTradeInfo->count() : 0);
        if (m_brokerTradeInfo)
            place(m_brokerTradeInfo.get(), 0, H - e, w, e);
        if (m_shortSellChart)
            place(m_shortSellChart.get(), 0, H - e - 285, w, 285);
        if (m_noClosePositionChart)
            place(m_noClosePositionChart.get(), 0, H - e - 570, w, 285);
        break;
    }
    case Fund:
        _setScrollContentHeight(995);
        if (m_fundFlowVC)
            m_fundFlowVC->setGeometry(m_bgView->rect());
        break;
    case Finance:
    case ProfitAnalysis: {
        _setScrollContentHeight(810);
        QWidget* content = m_selTabType == Finance ? static_cast<QWidget*>(m_financeVC.get()) : m_profitAnaVc.get();
        if (content)
            content->setGeometry(m_bgView->rect());
        break;
    }
    default:
        break;
    }
}

// ---- Tabs ----

void QVFundInflowVC::tabViewDidSelectIndex(QVTabView*, int index)
{
    const QList<int> list = currentTabTypes();
    const int t = index >= 0 && index < list.size() ? list[index] : 0;
    if (t == m_selTabType)
        return;
    // _cleanTabContent leaves the banner alone, so a change of tab has to release it separately.
    if (m_bmpSwithVc)
        _deallocBMPSwitchView();
    // This must run before m_selTabType changes, because the clean-up picks the views to remove by
    // the tab still in force. The other way round, the old tab's views would stay in the document
    // under the new ones.
    _cleanTabContent(true);
    m_selTabType = t;
    _resetTabContent(false);
    // Needed because the order-book branch of _resetTabContent lays out only when forced, and the
    // call above passes false.
    _layoutBottomUI();
    scrollToTop();
    QVPreferenceManager::setPreferenceValue(QString::number(t), kTabKey);
    switch (t) {
    case Analysis:
        dataCollect("Stock_detail_Analysis");
        break;
    case Fund:
        dataCollect("Stock_detail_Capital");
        break;
    case Finance:
        dataCollect("Stock_detail_Financials");
        break;
    case ProfitAnalysis:
        // The unforced reset above only calls refreshAction on the analysis, so the contract is
        // handed over here when the tab is opened.
        configProfitAnalysis();
        dataCollect("Option_P&Lanalysis_click");
        break;
    default:
        break;
    }
}

void QVFundInflowVC::refreshFundInflowDataWithStock(const QVStockItem* s, bool force)
{
    // The same security code takes the short way: the held copy, the tab list and the chosen tab
    // stay as they are, and only the content is refreshed. m_forceResetTab switches this off and
    // sends even a null stock, once one is held, through the full path with an empty item.
    if (s && !m_forceResetTab && m_stockItem && s->securityCode() == m_stockItem->securityCode()) {
        _resetTabContent(force);
        return;
    }
    if (!s) {
        if (!m_stockItem)
            return;
        if (!m_forceResetTab) {
            _resetTabContent(force);
            return;
        }
    }
    const QVStockItem next = s ? QVStockItem::itemWithItem(*s) : QVStockItem();
    // This comparison and the next one need the old item, so both must come before m_stockItem is
    // replaced. With no old item the data type counts as changed.
    const bool overnightChanged =
        (m_stockItem ? KLineCommon::isUSOverNightStock(*m_stockItem) : false) != KLineCommon::isUSOverNightStock(next);
    m_dataTypeChanged = !m_stockItem || m_stockItem->dataType() != next.dataType();
    m_stockItem = std::make_unique<QVStockItem>(next);
    m_marketType = next.marketType();
    m_stockType = next.stockType();
    m_isUSOverNightStock = KLineCommon::isUSOverNightStock(next);
    const QList<int> list = currentTabTypes();
    // A different list means the old tab may be gone: moving from {0, 1, 2, 3} on type 1 to {0, 2,
    // 3} falls back to type 0. The clean-up comes first since it needs the old type. If the list
    // is the same, views are dropped only for a new data type or overnight flag; otherwise they
    // are kept and given the new security.
    if (list != m_preTyeps) {
        _cleanTabContent(true);
        if (!list.contains(int(m_selTabType)))
            m_selTabType = list.value(0);
        resetTabMenu();
        _layoutTopUI();
        if (m_tabMenu)
            m_tabMenu->selectTab(indexWithType(int(m_selTabType)));
        m_preTyeps = list;
    } else if (overnightChanged || m_dataTypeChanged) {
        _cleanTabContent(false);
    }
    m_forceResetTab = false;
    // Forcing makes the order-book tab lay itself out again and the profit analysis take the new
    // contract.
    _resetTabContent(true);
}

void QVFundInflowVC::swithToBfAftType(qint64 type)
{
    if (m_eachTradeVc)
        m_eachTradeVc->swithToBfAftType(type);
}

PerTradeVC* QVFundInflowVC::eachTrade()
{
    // The market type is handed over only when the list is made; later calls pass just the item.
    // _cleanTabContent therefore discards the list when the data type changes.
    if (!m_eachTradeVc) {
        const QVStockItem stock = m_stockItem ? *m_stockItem : QVStockItem();
        m_eachTradeVc.reset(PerTradeVC::initWithMarketType(m_marketType, false, false, stock));
        m_eachTradeVc->setObjectName(QStringLiteral("eachTradeVc"));
        m_eachTradeVc->setDataCollectBlock([](PerTradeVC*) { dataCollect("Stock_detail_tick"); });
    }
    if (m_stockItem)
        m_eachTradeVc->setItem(*m_stockItem);
    return m_eachTradeVc.get();
}

IndexStockList* QVFundInflowVC::indexList(int listType)
{
    // The kind is fixed when the list is made: another kind makes a new list.
    if (m_indexStockList && m_indexStockList->listType() != listType) {
        // The old list leaves the document before it is destroyed, and the new one is not added
        // here. The caller has to pass the result to addToDocument.
        removeFromDocument(m_indexStockList.get());
        m_indexStockList.reset();
    }
    if (!m_indexStockList) {
        m_indexStockList = IndexStockList::indexStockListWithType(listType);
        m_indexStockList->setDelegate([](const std::shared_ptr<QVStockModel>& stock) {
            if (stock)
                CommonToolsUI::swithToModule(1, QVariant::fromValue(QVStockItem::itemWithItem(*stock)));
        });
    }
    return m_indexStockList.get();
}

QVShortSellingChartVC* QVFundInflowVC::shortSellPanel(std::unique_ptr<QVShortSellingChartVC>& slot, int type)
{
    // The caller passes the member to fill, so one method serves both charts, and only type 0 gets
    // a detail click. The panel is made once and gets the page's stock on every call, which may be
    // null.
    if (!slot) {
        slot = std::make_unique<QVShortSellingChartVC>(type);
        if (type == 0) {
            // The click handler holds the panel, not the page or a stock, and reads the stock when
            // clicked. A later setStockItem is thus followed without setting the handler again.
            QVShortSellingChartVC* panel = slot.get();
            // The detail opens the analysis module and asks the CCASS hub for its short-selling
            // query on the stock, from the day 30 trading days back (30 days back while unknown)
            // to today.
            panel->setDetailClickBlock([panel] {
                if (!panel->stockItem())
                    return;
                const QDate today = qv::shortsell::hongKongToday();
                // The main window opens the CCASS hub's short-selling page; without it, the module
                // switch and the hub's own jump notice.
                if (const auto& open = qv::StockDetailServices::current().openCountingPage) {
                    open(4, *panel->stockItem(), panel->detailStartDate(today), today);
                    return;
                }
                CommonToolsUI::swithToModule(3, QVariant::fromValue(*panel->stockItem()));
                QVNotificationCenter::defaultCenter().postNotification(
                    QStringLiteral("KQVNotifyCountingJumpToHollowSearch"), nullptr,
                    {{QStringLiteral("stockItem"), QVariant::fromValue(*panel->stockItem())},
                     {QStringLiteral("secondDate"), panel->detailStartDate(today)},
                     {QStringLiteral("date"), today}});
            });
        }
    }
    slot->setStockItem(m_stockItem.get());
    return slot.get();
}

void QVFundInflowVC::configProfitAnalysis()
{
    // Does nothing until both the view and a security exist, so it can be called at any time. The
    // data centre's cached model is preferred below, and the page's own item stands in when there
    // is none.
    if (!m_profitAnaVc || !m_stockItem)
        return;
    // A snapshot of its own: the analysis writes the contract's fields from its answers.
    const QVDataCenter::StockPtr cached =
        QVDataCenter::shareInstance().getStockWithStockCode(m_stockItem->securityCode(), m_stockItem->dataType());
    const auto contract = cached ? std::make_shared<QVStockModel>(QVStockModel::modelWithModel(*cached))
                                 : std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(*m_stockItem));
    const auto row = std::make_shared<QVOptsProfitStockModel>(QVOptionsModel::modelWithModel(contract));
    m_profitAnaVc->configDataWithRelatedStock(nullptr, {row});
}

// Runs on every refresh, not just on a change of tab. Views are made on first use, put into the
// document if they are not there, and then asked for data, so repeated calls neither duplicate a
// view nor move it without need.
void QVFundInflowVC::_resetTabContent(bool force)
{
    switch (m_selTabType) {
    case PanKou:
        _updatePanKouTabContent(force);
        if (force)
            _layoutPanKou();
        break;
    case Analysis: {
        // Remembered before the panel is made, as the layout at the end of this case is needed
        // only the first time. After that the panel's own finished callback lays the tab out when
        // its row count arrives.
        const bool created = !m_brokerTradeInfo;
        if (created) {
            m_brokerTradeInfo = std::make_unique<QVBrokerTradeEstimation>(0);
            // The panel's height follows its row count.
            m_brokerTradeInfo->updatedDataFinished = [this](int) { _layoutBottomUI(); };
            m_brokerTradeInfo->moreBlock = [this] {
                if (m_stockItem && qv::StockDetailServices::current().showBrokerTradeEstination)
                    qv::StockDetailServices::current().showBrokerTradeEstination(*m_stockItem);
            };
        }
        addToDocument(m_brokerTradeInfo.get());
        if (m_stockItem)
            m_brokerTradeInfo->refreshWithStock(*m_stockItem);
        addToDocument(shortSellPanel(m_shortSellChart, 0));
        addToDocument(shortSellPanel(m_noClosePositionChart, 1));
        if (created)
            _layoutBottomUI();
        break;
    }
    case Fund: {
        // Made with the page's security on first use; each later reset asks it again.
        const bool created = !m_fundFlowVC;
        if (created)
            m_fundFlowVC = QVFundFlowVC::initWithStockItem(m_stockItem ? *m_stockItem : QVStockItem());
        // Geometry is set only when the view enters the document, so a plain refresh leaves the
        // scroll position alone.
        if (!isShown(m_fundFlowVC.get())) {
            addToDocument(m_fundFlowVC.get());
            _layoutBottomUI();
        }
        // A new page already has its security from its creation and just needs its view loaded.
        // Since _cleanTabContent keeps the object, returning to this tab takes the refresh branch,
        // which also passes on a security changed in the meantime.
        if (created)
            m_fundFlowVC->loadViewIfNeeded();
        else
            m_fundFlowVC->refreshFundFlowData(m_stockItem.get());
        break;
    }
    case Finance: {
        // Made with the page's security on first use; every reset asks the reports again.
        if (!m_financeVC)
            m_financeVC = QVFinanceVC::createFinanceWithStockItem(m_stockItem ? *m_stockItem : QVStockItem());
        if (!isShown(m_financeVC.get())) {
            addToDocument(m_financeVC.get());
            _layoutBottomUI();
        }
        if (m_stockItem)
            m_financeVC->setStockItem(*m_stockItem);
        m_financeVC->refreshFinanceInfo();
        break;
    }
    case ProfitAnalysis: {
        if (!m_profitAnaVc)
            m_profitAnaVc.reset(QVOptProfitAnalyzeVc::optProfitAnalyzeVcWithSource(0));
        if (!isShown(m_profitAnaVc.get())) {
            addToDocument(m_profitAnaVc.get());
            _layoutBottomUI();
        }
        // A change of security arrives here forced and replaces the contract. An unforced refresh
        // only asks again about the contract already set.
        if (force)
            configProfitAnalysis();
        else
            m_profitAnaVc->refreshAction();
        break;
    }
    default:
        break;
    }
}

// Clears the document of the tab in m_selTabType. With all set to false the order-book tab may
// keep its tick list; the flag makes no difference to the other tabs. The strip, the banner and
// the document height are not touched.
void QVFundInflowVC::_cleanTabContent(bool all)
{
    switch (m_selTabType) {
    case PanKou:
        // Without all, the tick list survives unless the data type changed, so it can go on to the
        // next security or stay beside the banner.
        if (all || m_dataTypeChanged) {
            removeFromDocument(m_eachTradeVc.get());
            m_eachTradeVc.reset();
        }
        if (m_fiveLevView) {
            // This view is a raw child of the document with no unique_ptr, so it is deleted by
            // hand. The pointer must be cleared, since isShown and fiveLev would otherwise use a
            // destroyed object.
            delete m_fiveLevView;
            m_fiveLevView = nullptr;
        }
        removeFromDocument(m_tradBrokers.get());
        m_tradBrokers.reset();
        // The distribution stays a child of the document, hidden until the next reset.
        if (m_indexZdDis)
            m_indexZdDis->hide();
        removeFromDocument(m_indexStockList.get());
        m_indexStockList.reset();
        // The futures panel and the depth book are taken out but kept, and the next use puts the
        // same objects back.
        removeFromDocument(m_futuresInfo.get());
        removeFromDocument(m_depthOrderBookVc.get());
        break;
    case Analysis:
        removeFromDocument(m_brokerTradeInfo.get());
        m_brokerTradeInfo.reset();
        for (auto* slot : {&m_shortSellChart, &m_noClosePositionChart}) {
            removeFromDocument(slot->get());
            slot->reset();
        }
        break;
    case Fund:
        // The fund, finance and profit pages are likewise only detached, so coming back to such a
        // tab does not build it anew.
        removeFromDocument(m_fundFlowVC.get());
        break;
    case Finance:
        removeFromDocument(m_financeVC.get());
        break;
    case ProfitAnalysis:
        removeFromDocument(m_profitAnaVc.get());
        break;
    default:
        break;
    }
}

// ---- The order-book tab ----

QWidget* QVFundInflowVC::bmpSwithView() const { return m_bmpSwithVc.get(); }
QWidget* QVFundInflowVC::eachTradeView() const { return m_eachTradeVc.get(); }
QWidget* QVFundInflowVC::tradBrokersView() const { return m_tradBrokers.get(); }
QWidget* QVFundInflowVC::indexStockListView() const { return m_indexStockList.get(); }
QWidget* QVFundInflowVC::futuresInfoView() const { return m_futuresInfo.get(); }
QWidget* QVFundInflowVC::depthOrderBookView() const { return m_depthOrderBookVc.get(); }

QWidget* QVFundInflowVC::tabContentView(int type) const
{
    // The order-book tab gives null because it is made of several views, each with its own
    // accessor above. The other tabs give null until they are first opened.
    switch (type) {
    case Analysis:
        return m_brokerTradeInfo.get();
    case Fund:
        return m_fundFlowVC.get();
    case Finance:
        return m_financeVC.get();
    case ProfitAnalysis:
        return m_profitAnaVc.get();
    default:
        return nullptr;
    }
}

QVBMPSwithVC* QVFundInflowVC::bmpSwith()
{
    if (!m_bmpSwithVc) {
        // The banner's kind is fixed here from the current market and stock type.
        // _updatePanKouTabContent compares it on a forced update and drops a banner of another
        // kind, so that this method makes a new one.
        m_bmpSwithVc =
            QVBMPSwithVC::BMPSwitchViewWithType(QVBMPSwitchHandle::delaySwitchTypeForMarket(m_marketType, m_stockType), 1);
        QPointer<QVFundInflowVC> self(this);
        m_bmpSwithVc->setBmpBlock([self](QVBMPSwithVC*) {
            if (self && self->m_bmpRefreshBlock)
                self->m_bmpRefreshBlock();
        });
    }
    return m_bmpSwithVc.get();
}

void QVFundInflowVC::_deallocBMPSwitchView()
{
    removeFromDocument(m_bmpSwithVc.get());
    m_bmpSwithVc.reset();
}

QVStockFiveLevView* QVFundInflowVC::fiveLev()
{
    // The view is made as a child of the document and shown at once, so it counts as shown without
    // addToDocument. It still has no frame of its own until the next layout.
    if (!m_fiveLevView) {
        m_fiveLevView = new QVStockFiveLevView(m_marketType, false, m_bgView);
        m_fiveLevView->setObjectName(QStringLiteral("fiveLevView"));
        m_fiveLevView->setDelegate(this);
        m_fiveLevView->setFiveLevDelegate(this);
        // Restores the level choice that fiveLevelViewDidSelectType saved, which matters because
        // _cleanTabContent deletes this view. With nothing stored, toInt gives 0.
        m_fiveLevView->setShowLevType(QVPreferenceManager::getPreferenceValueByKey(kFiveSellBuyKey).toInt());
        m_fiveLevView->show();
    }
    return m_fiveLevView;
}


QVDepthBookSlot* QVFundInflowVC::depthBook()
{
    if (!m_depthOrderBookVc) {
        m_depthOrderBookVc = std::make_unique<QVDepthBookSlot>();
        // A new height of the book (levels, chart, the offer taken up) lays the tab out again.
        QPointer<QVFundInflowVC> self(this);
        m_depthOrderBookVc->heightChanged = [self](double) {
            if (self)
                self->_layoutBottomUI();
        };
        if (m_fiveLevView && isShown(m_fiveLevView))
            fiveLevViewDidUpdateBuy1Sell1(m_fiveLevView, m_fiveLevView->buyLv1Price(), m_fiveLevView->sellLv1Price());
    }
    return m_depthOrderBookVc.get();
}

// Decides which views the order-book tab holds and refreshes them; the frames are left to
// _layoutPanKou. An index ends early with its distribution and perhaps a list, and a security
// under the banner ends with only what may stand beside it. The rest goes on to ticks, book and
// the market's own panels. The early returns keep these cases apart.
void QVFundInflowVC::_updatePanKouTabContent(bool f)
{
    if (!m_stockItem)
        return;
    const QVStockItem& stock = *m_stockItem;
    const bool banner = shouldDisplayHqSwitchView();
    bool overnightNow = false;
    if (banner) {
        const qint64 type = QVBMPSwitchHandle::delaySwitchTypeForMarket(m_marketType, m_stockType);
        if (f && m_bmpSwithVc && m_bmpSwithVc->switchType() != type)
            _deallocBMPSwitchView();
        // A banner not yet in the document means the tab may still hold the full set of views, so
        // they are cleared first. Passing false lets the tick list stay if the data type is
        // unchanged.
        if (f && !isShown(m_bmpSwithVc.get()))
            _cleanTabContent(false);
        bmpSwith();
        overnightNow = isOverNightTrading();
    } else if (m_bmpSwithVc) {
        removeFromDocument(m_bmpSwithVc.get());
    }
    // The depth-book offer: the slot shows it in place of the book; without real-time US quotes
    // it stays over the quote-permission banner until the offer is taken up.
    const bool offerWanted = supportDepthOrderBook() && QVDepthBookerSwithVC::shouldShowDepthBookSwitchView();
    if (banner && offerWanted && !overnightNow && !CommonTools::isIndexType(int(m_stockType))) {
        if (!isShown(m_depthOrderBookVc.get())) {
            addToDocument(depthBook());
            // A forced update is laid out by _resetTabContent, an unforced one is not. The zero
            // timer delays the layout until this method has added its remaining views, and giving
            // the page as context drops the call if the page is destroyed first.
            if (!f)
                QTimer::singleShot(0, this, [this] { _layoutPanKou(); });
        }
        depthBook()->refreshWithStock(stock, f);
    } else if (banner) {
        removeFromDocument(m_depthOrderBookVc.get());
    }
    if (CommonTools::isIndexType(int(m_stockType))) {
        if (!m_indexZdDis) {
            // release() gives up the unique_ptr, and the parent set next owns the view. This is
            // why _cleanTabContent hides it and does not reset it.
            m_indexZdDis = IdxFluctatedDistribution::fluctationViewWith(stock).release();
            m_indexZdDis->setParent(m_bgView);
        }
        addToDocument(m_indexZdDis);
        m_indexZdDis->refreshWithStock(stock);
        if (banner) {
            addToDocument(m_bmpSwithVc.get());
            return;
        }
        if (m_marketType == 0 && !UserModel::currentUser().canReadLv2())
            return;
        IndexStockList* list = indexList(0);
        addToDocument(list);
        list->refreshWithStock(stock);
        return;
    }
    if (banner) {
        // Options keep the five-level view above the banner. A stock with overnight trading keeps
        // its tick list, and while that session runs it also shows the book and takes the banner
        // out.
        if (CommonTools::isUSOptionTypeStockType(int(m_marketType), int(m_stockType)))
            fiveLev()->resetWithStock(&stock);
        if (m_isUSOverNightStock) {
            addToDocument(eachTrade());
            if (overnightNow) {
                fiveLev()->resetWithStock(&stock);
                removeFromDocument(m_bmpSwithVc.get());
                return;
            }
        }
        addToDocument(m_bmpSwithVc.get());
        // The offer stays on top of the quote-permission banner.
        if (isShown(m_depthOrderBookVc.get()))
            m_depthOrderBookVc->raise();
        return;
    }
    addToDocument(eachTrade());
    fiveLev()->resetWithStock(&stock);
    if (supportDepthOrderBook()) {
        QVDepthBookSlot* depth = depthBook();
        // Read before the view is added, because only its first appearance changes the stack and
        // needs a layout at once. Later refreshes leave the frames alone.
        const bool added = !isShown(depth);
        addToDocument(depth);
        depth->refreshWithStock(stock, f);
        if (added)
            _layoutPanKou();
    } else {
        removeFromDocument(m_depthOrderBookVc.get());
    }
    const bool option = CommonTools::isUSOptionTypeStockType(int(m_marketType), int(m_stockType));
    // Futures and options stop here: futures get the information panel under the book, options
    // nothing more. The list and the broker queue below are for the remaining types.
    if (CommonTools::isFuturesType(int(m_stockType)) || option) {
        if (!option) {
            if (!m_futuresInfo)
                m_futuresInfo = std::make_unique<QVFuturesInfoView>();
            addToDocument(m_futuresInfo.get());
            m_futuresInfo->resetWithStock(stock);
        }
        return;
    }
    if (m_marketType != 0) {
        IndexStockList* list = indexList(1);
        addToDocument(list);
        list->refreshWithStock(stock);
        return;
    }
    // Market 0 shows the broker queue for LV2 permission or a pre-IPO security. Otherwise it is
    // taken out but not destroyed, so it returns with its state if the permission does.
    if (UserModel::currentUser().marketPermission().hkPermission == u"LV2" || m_isPreIpo) {
        if (!m_tradBrokers) {
            // The queue takes the display style the user last chose here and keeps each new choice.
            m_tradBrokers = std::make_unique<TradingBrokersVC>();
            m_tradBrokers->setBrokerShowType(QVPreferenceManager::getPreferenceValueByKey(kBrokerKey).toLongLong());
            m_tradBrokers->showTypeBlock = [](BrokerQueuePanel*, qint64 type) {
                QVPreferenceManager::setPreferenceValue(type, kBrokerKey);
            };
            m_tradBrokers->tradVCBlock = [](TradingBrokersVC*, bool monitor) {
                if (monitor)
                    dataCollect("Stock_detail_brokers");
            };
        }
        TradingBrokersVC* brokers = m_tradBrokers.get();
        addToDocument(brokers);
        // The page's periodic refresh asks again only while a side is empty.
        if (brokers->feed().hasStock() && brokers->stockItem().securityCode() == stock.securityCode())
            brokers->refreshBrokerData();
        else
            brokers->setStockItem(stock);
    } else
        removeFromDocument(m_tradBrokers.get());
}

void QVFundInflowVC::_layoutPanKou()
{
    if (!m_stockItem)
        return;
    const bool banner = shouldDisplayHqSwitchView();
    const double visible = m_bgScrollView->size().height();
    const bool offerShown = isShown(m_depthOrderBookVc.get());
    // Under the banner the base height is the visible area, so the page fills the window without
    // scrolling; otherwise it is 550. The offer's height is added only when it is shown without
    // the banner view.
    const double B = (banner ? visible : 550) + (banner && offerShown && !isShown(m_bmpSwithVc.get()) ? kOfferHeight : 0);
    if (CommonTools::isIndexType(int(m_stockType))) {
        _setScrollContentHeight(B);
        const double D = m_bgView->height(), W = m_bgView->width();
        if (m_indexZdDis && isShown(m_indexZdDis))
            place(m_indexZdDis, 0, D - 123, W, 124);
        // The distribution is 124 high but starts at D - 123, so its top row lies one point above
        // the document, and what is left below is D - 123. With D = 550 the view under it fills 0
        // to 427.
        const double rest = D - 123;
        if (banner) {
            if (isShown(m_bmpSwithVc.get()))
                place(m_bmpSwithVc.get(), 0, 0, W, rest);
            return;
        }
        if (isShown(m_indexStockList.get()))
            place(m_indexStockList.get(), 0, 0, W, rest);
        return;
    }
    if (banner) {
        // h is the book of an option, h2 the book of an overnight stock and t the tick list; each
        // stays 0 when it does not apply, so the frames below can subtract all three. For an
        // option with h = 59 and a visible height of 700, the document is 759, the book starts at
        // y = 701 and the banner takes the 701 points under it.
        double h = 0, h2 = 0, t = 0;
        const bool option = CommonTools::isUSOptionTypeStockType(int(m_marketType), int(m_stockType));
        const bool bookShown = m_fiveLevView && isShown(m_fiveLevView);
        bool stacked = false;
        double docH = B;
        if (option && bookShown) {
            h = fiveLevHeight();
            docH += h;
            stacked = true;
        }
        if (m_isUSOverNightStock) {
            h2 = bookShown ? fiveLevHeight() : 0;
            t = isShown(m_eachTradeVc.get()) ? kTickHeight : 0;
            docH += h2 + t;
            stacked = true;
        }
        if (stacked)
            _setScrollContentHeight(docH);
        const double D = m_bgView->height(), W = m_bgView->width();
        if (option && bookShown)
            place(m_fiveLevView, 0, D + 1 - h, W, h);
        if (m_isUSOverNightStock) {
            // T is the lower edge of the overnight block. The book stands on it and the tick list
            // on top of the book, so from the top the order is ticks, book, banner.
            const double T = D + 1 - h2 - t;
            if (bookShown && !option)
                place(m_fiveLevView, 0, T, W, h2);
            if (isShown(m_eachTradeVc.get()))
                place(m_eachTradeVc.get(), 0, T + h2, W, t);
        }
        if (isShown(m_bmpSwithVc.get()))
            place(m_bmpSwithVc.get(), 0, 0, W, D + 1 - h - h2 - t);
        // The offer's strip, 84 points below whatever sits at the top.
        if (offerShown)
            place(m_depthOrderBookVc.get(), 0, D - 167 - h - h2 - t, W, QVDepthBookSlot::kBannerHeight);
        return;
    }
    // The panel heights below count as 0 unless the panel is in the document, so the sum given to
    // _setScrollContentHeight reserves no space for a hidden one.
    const double h = fiveLevHeight();
    const double c = isShown(m_futuresInfo.get()) ? kFuturesHeight : 0;
    const double b = isShown(m_tradBrokers.get()) ? kBrokerHeight : 0;
    const double d = offerShown ? m_depthOrderBookVc->wantedHeight() : 0;
    const double l = isShown(m_indexStockList.get()) ? kListHeight : 0;
    const bool option = CommonTools::isUSOptionTypeStockType(int(m_marketType), int(m_stockType));
    const bool futures = CommonTools::isFuturesType(int(m_stockType));
    // On a short screen the tick list gives up whole rows (two stay) so that the broker queue
    // under the book is in sight without scrolling.
    double tick = kTickHeight;
    const double room = std::max(0.0, double(height()) - m_menuHeight);
    if (b > 0 && !futures && !option && kTickHeight + h + b > room) {
        // Counts the whole rows that fit after the book, the queue and the list's title. Space for
        // 4.7 rows gives 4, and too little space, even a negative amount, still gives 2. This must
        // be settled before the document height is set, since tick is part of the sum.
        const int rows = std::clamp(int(std::floor((room - h - b - kTickTitleHeight) / kTickRowHeight)), 2, 6);
        tick = kTickTitleHeight + rows * kTickRowHeight;
    }
    _setScrollContentHeight(tick + h + b + c + d + l);
    const double D = m_bgView->height(), W = m_bgView->width();
    double tickBottom = D - tick;
    if (isShown(m_eachTradeVc.get())) {
        // For futures and options the tick list is the part that stretches: it takes everything
        // above the book and the information panel. For the others it keeps its height at the top,
        // and the lowest view takes up the slack. The extra point lifts its upper edge just past
        // the top of the document.
        if (futures || option) {
            place(m_eachTradeVc.get(), 0, h + c, W, D - h - c + 1);
            tickBottom = h + c;
        } else {
            place(m_eachTradeVc.get(), 0, D - tick, W, tick + 1);
        }
    } else if (futures || option) {
        tickBottom = h + c;
    }
    // From here y is the lower edge of the last view placed, and each further view is put directly
    // beneath it.
    double y = tickBottom - h;
    if (m_fiveLevView)
        place(m_fiveLevView, 0, y, W, h);
    if (futures || option) {
        if (isShown(m_futuresInfo.get()))
            place(m_futuresInfo.get(), 0, y - c, W, c);
        return;
    }
    if (m_marketType != 0) {
        // The depth book takes its wanted height under the five levels and moves y down. The list
        // then fills from the bottom of the document up to y, so a document taller than the sum
        // leaves no gap.
        if (isShown(m_depthOrderBookVc.get())) {
            place(m_depthOrderBookVc.get(), 0, y - d, W, d);
            y -= d;
        }
        if (isShown(m_indexStockList.get()))
            place(m_indexStockList.get(), 0, 0, W, y);
        return;
    }
    if (isShown(m_tradBrokers.get()))
        place(m_tradBrokers.get(), 0, 0, W, y);
}

void QVFundInflowVC::fiveLevelViewDidSelectType(QWidget*, int showLevType)
{
    // Saved so that fiveLev() can restore the choice when it makes the view again. The new layout
    // is needed because the view's height depends on the level type.
    QVPreferenceManager::setPreferenceValue(showLevType, kFiveSellBuyKey);
    _layoutPanKou();
}

// Going through float rounds the price first: 0.1 becomes about 0.1000000015, which would not
// equal the double 0.1. Both sides of the comparison therefore need the same rounding.
void QVFundInflowVC::fiveLevViewDidUpdateBuy1Sell1(QWidget*, const QString& buy1, const QString& sell1)
{
    // Read in single precision, as the depth book compares its prices.
    if (isShown(m_depthOrderBookVc.get()))
        m_depthOrderBookVc->dealBestPriceWithBuyPrice(double(float(qv::textDoubleValue(buy1))),
                                                       double(float(qv::textDoubleValue(sell1))));
}

/*
 * Runs the page of one security: a compact watchlist on the left, the chart over the bottom tabs
 * in the centre, and a right column with header, related securities, base-quote table and a lower
 * view. A change of security enters through _refreshDataWithStock(), which copies the item, works
 * out the fields that depend on it and then refreshes the right column, the bottom tabs and the
 * chart in that order. Quote data comes back through the base-quote table, whose shared snapshot
 * is handed to the header and kept in m_entity. Layout runs from _layoutUI() to
 * _layoutBaseInfoUI() to _layoutPanKouUI(), and later stages also run alone when just their part
 * has changed. Socket and application notifications rebuild or reload parts of the page when
 * market state or quote permission changes.
 */
#include "quote/QVStockDetailVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/marketlist/QVBMPSwithVC.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "net/http/HttpError.h"
#include "net/http/QVNetworking.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "quote/QVFundInflowVC.h"
#include "quote/QVStockBaseInfo.h"
#include "quote/QVStockInfoHeader.h"
#include "quote/news/QVStockFast.h"
#include "models/quote/StockBaseInfoCatalogue.h"
#include "models/quote/StockDetailServices.h"
#include "ui/dialogs/QVNoticeBannerHandler.h"
#include "ui/dialogs/QVNoticeBannerVC.h"

#include <QApplication>
#include <QJsonObject>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

Q_LOGGING_CATEGORY(lcStockDetail, "qv.quote.detail")

namespace {

// The chart's last minute-menu choice, handed from a stock page to the one made after it in this
// run (a skin switch rebuilds the main window and its pages); kept in memory only.
qint64& stockPageMinuteChoice()
{
    // Starts at 0. saveData() writes through the returned reference, and buildUI() of the next
    // page reads it.
    static qint64 type = 0;
    return type;
}

QColor stockDetailSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// A one-colour strip used as a separator. The colour is read from the skin once, at creation, so a
// strip made earlier keeps the old colour after a skin switch.
QWidget* line(QWidget* parent, const char* color)
{
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, stockDetailSkin(color));
    w->setPalette(pal);
    return w;
}

// The first and last of these names are observed on QVNotificationCenter, the two between them on
// QVSocketNotifyCenter; observe() has to register each on its own centre.
const QString kHqInitSuccess = QStringLiteral("KQVNotificationHqInitSuccess");
const QString kHqPermissionSwitch = QStringLiteral("KQVNotificationHqPermissionSwitch");
const QString kDepthBookPermission = QStringLiteral("KQVNotifyUSDepthBookPermissionChange");
const QString kWhiteListInnerTest = QStringLiteral("KQVWhiteListQueryInnerTestNotification");

} // namespace

// The fields taken from the item are set before buildUI(), because building the right column
// already reads the market type, security type, grey-market flag and snapshot. observe() comes
// last, as its handlers work on the views that buildUI() makes.
QVStockDetailVC::QVStockDetailVC(const QVStockItem& stock, QWidget* parent)
    : QWidget(parent), m_stockItem(stock)
{
    setObjectName(QStringLiteral("QVStockDetailVC"));
    m_marketType = m_stockItem.marketType();
    m_stockType = m_stockItem.stockType();
    m_isPreIpo = KLineCommon::isGreyMarketStock(m_stockItem.securityCode());
    m_entity = QVDataCenter::shareInstance().getStockWithStockCode(m_stockItem.securityCode(), m_stockItem.dataType());
    buildUI();
    requestForHqLevel2In();
    observe();
}

QVStockDetailVC::~QVStockDetailVC()
{
    // The observers capture this page as a plain pointer, so they are removed before anything is
    // taken apart.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
    // The related column is a child widget and is deleted by the QWidget base after this class's
    // members are gone. Clearing its delegate here keeps it from reporting a height or a price to
    // a half-destroyed page.
    if (m_relatedInfoVc)
        m_relatedInfoVc->setDelegate(nullptr);
    // Children owned through unique pointers leave the view tree first.
    if (m_headerInfo)
        m_headerInfo->setParent(nullptr);
    if (m_fundInflowVC)
        m_fundInflowVC->setParent(nullptr);
    if (m_bmpSwithVc)
        m_bmpSwithVc->setParent(nullptr);
    if (m_bannerHandler && m_bannerHandler->bannerView())
        m_bannerHandler->bannerView()->setParent(nullptr);
}

// Makes the notice handler on first use. The display callback goes through a QPointer, so a late
// answer finds null instead of a destroyed page.
QVNoticeBannerHandler* QVStockDetailVC::bannerHandler()
{
    if (!m_bannerHandler) {
        m_bannerHandler = std::make_unique<QVNoticeBannerHandler>();
        QPointer<QVStockDetailVC> self(this);
        m_bannerHandler->setBannerDisplayChanged([self](bool show) {
            if (self)
                self->noticeBannerDisplayChanged(show);
        });
    }
    return m_bannerHandler.get();
}

void QVStockDetailVC::noticeBannerDisplayChanged(bool show)
{
    // The strip's height is kept in m_bannerHeight, which both right-column layout methods use as
    // their top offset. It goes back to 0 when the strip is hidden or there is no strip, so the
    // header moves up again.
    QWidget* strip = m_bannerHandler ? m_bannerHandler->bannerView() : nullptr;
    if (show && strip) {
        if (strip->parentWidget() != m_stockInfoBgView)
            strip->setParent(m_stockInfoBgView);
        // Qt hides a widget when its parent changes, so show() has to follow setParent().
        strip->show();
        m_bannerHeight = QVNoticeBannerVC::kHeight;
    } else {
        if (strip && strip->parentWidget()) {
            strip->hide();
            strip->setParent(nullptr);
        }
        m_bannerHeight = 0;
    }
    _layoutBaseInfoUI();
}

// ---- Building ----

void QVStockDetailVC::buildUI()
{
    // The three column containers come first, since the later parts are created as their children.
    // None gets a geometry here: _layoutUI() places them.
    m_leftBgView = new QWidget(this);
    m_leftBgView->setObjectName(QStringLiteral("leftBgView"));
    m_contentBgView = new QWidget(this);
    m_contentBgView->setObjectName(QStringLiteral("contentBgView"));
    m_stockInfoBgView = new QWidget(this);
    m_stockInfoBgView->setObjectName(QStringLiteral("stockInfoBgView"));
    m_stockInfoBgView->setAutoFillBackground(true);
    QPalette pal = m_stockInfoBgView->palette();
    pal.setColor(QPalette::Window, stockDetailSkin("kTheme_kmain_bg"));
    m_stockInfoBgView->setPalette(pal);
    m_separateLeft = line(this, "kTheme_f_main");
    m_separateRight = line(this, "kTheme_f_main");

    // 1.1 The centre: chart over the bottom tabs.
    m_contentSplitView = new QVSplitView(m_contentBgView);
    m_contentSplitView->setDelegate(this);
    m_contentSplitView->setMaxBottomHeight(380);
    m_contentSplitView->setMinBottomHeight(180);
    m_contentSplitView->setDefaultBottomHeight(kBottomDefault);

    // 1.2 The compact watchlist.
    QPointer<QVStockDetailVC> self(this);
    // A click changes the page first and then tells the shell which security is selected. The
    // callback is held by a list made outside this class, hence the check that the page still
    // exists.
    auto clicked = [self](const QVStockItem& stock) {
        if (!self)
            return;
        self->refreshDataWithStock(&stock);
        if (const auto& set = qv::StockDetailServices::current().setCurrentSelectedStockItem)
            set(stock);
    };
    // Opens the trade window for the clicked row without changing the security shown. The click is
    // counted just for a page that is not loaded in a panel.
    auto trade = [self](const QVStockItem& stock) {
        if (!self)
            return;
        if (const auto& show = qv::StockDetailServices::current().showFastTradeWin)
            show(stock, 0);
        if (!self->m_isPanelLoad)
            QVZHelper::defaultHelper().dataCollectForKey(QStringLiteral("Stock_Watchlists_trade"));
    };
    // Without the shell's hook the left column stays empty.
    if (const auto& make = qv::StockDetailServices::current().makeCompactWatchlist)
        m_fasterOptional = make(m_leftBgView, clicked, trade);
    // Read before the first layout, because this flag chooses between the two left-column widths
    // in _layoutUI().
    if (const auto& charts = qv::StockDetailServices::current().compactWatchlistShowsCharts; charts && m_fasterOptional)
        m_showOptionalChart = charts();
    if (m_fasterOptional) {
        m_fasterOptional->setParent(m_leftBgView);
        m_fasterOptional->show();
    }
    // The left column follows the stored display style: wider while rows carry their charts.
    if (const auto& watch = qv::StockDetailServices::current().watchCompactWatchlistStyle; watch && m_fasterOptional)
        watch(m_fasterOptional, [self] {
            if (!self)
                return;
            const auto& charts = qv::StockDetailServices::current().compactWatchlistShowsCharts;
            self->m_showOptionalChart = charts && charts();
            // The window size has not changed, so without this flag _layoutUI() would return at
            // once and the column would keep its old width.
            self->m_shouldLayout = true;
            self->_layoutUI();
        });
    selectFastOptionalList(m_stockItem);
    if (const auto& refresh = qv::StockDetailServices::current().refreshCompactWatchlist; refresh && m_fasterOptional)
        refresh(m_fasterOptional);

    // 1.3 The chart module: tabs, volume pane, right-click menu, drawings, crosshair, info mines
    // and trade tags; the last chart type comes back 0.1 s later.
    m_chart = new KlineTimeChartSwitchView(m_stockItem, 0, true, true, 0, m_contentSplitView->topView());
    m_chart->setObjectName(QStringLiteral("chartHost"));
    m_chart->setDelegate(this);
    m_chart->setSupportMenu(true);
    m_chart->setSupportKDraw(true);
    m_chart->setAllowCrossCurveLine(true);
    m_chart->setSupportInfoMines(true);
    m_chart->setSupportTradeTag(true);
    // The chart and the bottom tabs follow their panes, which the split view lays out itself.
    auto* top = new QVBoxLayout(m_contentSplitView->topView());
    // No margins, so that the chart fills its pane up to the splitter.
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_chart);
    {
        // A stored type outside 0 to 12 reads as the time-sharing chart.
        bool ok = false;
        const qint64 stored = QVPreferenceManager::getPreferenceValueByKey(kMainChartTypeKey).toLongLong(&ok);
        m_chartViewType = ok && stored >= 0 && stored <= 12 ? stored : 0;
    }
    // The chart gets its security and loads once here; the stored chart type follows through the
    // timer below.
    reloadChart(true);
    m_chart->setCurrentMinuteType(stockPageMinuteChoice());
    QPointer<QVStockDetailVC> restore(this);
    // The timer reads m_chartViewType when it fires, not the value stored at build time. If
    // jumpToFirstMenu() picks another type within those 100 ms, that type is applied and not the
    // saved one.
    QTimer::singleShot(100, this, [restore] {
        if (!restore || !restore->m_chart)
            return;
        restore->m_chart->setChartViewType(restore->m_chartViewType);
    });

    // 1.4 The bottom tabs.
    m_fastView = new QVStockFast(m_contentSplitView->bottomView());
    m_fastView->setObjectName(QStringLiteral("fastView"));
    auto* bottom = new QVBoxLayout(m_contentSplitView->bottomView());
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_fastView);
    m_fastView->expandBlock = [this](bool expanded, bool userAction) { bottomTabsExpandChanged(expanded, userAction); };
    // A warrant double-clicked below the chart is shown here; the bottom tabs keep their lists.
    m_fastView->warrantDoubleClickBlock = [this](const QVStockItem& warrant) { _refreshDataWithStock(&warrant, false); };
    // The member is updated before the report, because _refreshCachePage() reads the tab from it.
    m_fastView->tabChangedBlock = [this] {
        m_bottomTabType = m_fastView->selectedType();
        _refreshCachePage();
    };
    m_fastView->refresh(&m_stockItem, true);

    // 1.5 The right column.
    _setUpRightInfoView(true, true, false);

    // 1.7 The bottom tabs' saved state.
    m_fastView->updateInfoBarState();
}

void QVStockDetailVC::observe()
{
    // Each handler first checks that the change concerns the market and type shown, except the one
    // for kHqInitSuccess, which reloads the chart without a test. Handlers that need a different
    // lower view pass rebuild as true to _setUpRightInfoView().
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    center.addObserver(
        this,
        [this](const QVNotification& n) {
            const int openType = QVSocketNotifyCenter::objectOf(n).toInt();
            if (!CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_marketType), int(m_stockType),
                                                                              openType))
                return;
            // With open type 1 the grey-market flag is worked out again and given to the chart
            // before the reload below, so that the reload already runs with the new flag.
            if (openType == 1) {
                m_isPreIpo = KLineCommon::isGreyMarketStock(m_stockItem.securityCode());
                if (m_chart)
                    m_chart->setIsPreIpo(m_isPreIpo);
            }
            // A change of market state keeps the views in the column and refreshes them. The
            // permission handler below passes true instead, as the kind of lower view can change
            // with the permission.
            _setUpRightInfoView(false, false, false);
            _forceReloadData();
        },
        QString::fromLatin1(KSMarketOpenTypeNotification));
    center.addObserver(
        this,
        [this](const QVNotification& n) {
            const qint64 mask = QVSocketNotifyCenter::objectOf(n).toLongLong();
            if (!CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_marketType), int(m_stockType)))
                return;
            m_isPreIpo = KLineCommon::isGreyMarketStock(m_stockItem.securityCode());
            // Set before _setUpRightInfoView(), which refreshes this view; set afterwards, the
            // flag would miss that refresh.
            if (m_fundInflowVC)
                m_fundInflowVC->setForceResetTab(true);
            // The bottom tabs make their row again with the forced reload's refresh.
            if (m_fastView)
                m_fastView->setShouldResetTab(true);
            _setUpRightInfoView(true, true, false);
            _forceReloadData();
        },
        kHqPermissionSwitch);
    // One handler serves two notifications on different centres. It acts for market 2 with
    // security type 0 or 4 when the user's white list has the depth book, and rebuilds the right
    // column alone: the chart and the bottom tabs stay as they are.
    auto depth = [this](const QVNotification&) {
        if (!(m_marketType == 2 && UserModel::currentUser().whiteList().supportDepthOrderBook &&
              (m_stockType == 0 || m_stockType == 4)))
            return;
        if (m_fundInflowVC)
            m_fundInflowVC->setForceResetTab(true);
        _setUpRightInfoView(true, true, false);
    };
    center.addObserver(this, depth, kDepthBookPermission);
    QVNotificationCenter::defaultCenter().addObserver(this, kWhiteListInnerTest, depth);
    QVNotificationCenter::defaultCenter().addObserver(this, kHqInitSuccess,
                                                      [this](const QVNotification&) { reloadChart(true); });
}

void QVStockDetailVC::requestForHqLevel2In()
{
    // The member id goes as a JSON member written by the JSON writer.
    const QJsonObject parameters{{QStringLiteral("m_id"), UserModel::currentUser().memberId()}};
    // Both callbacks are empty: the page neither waits for the answer nor reacts to a failure.
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hqHostUrl(), kLevel2InPath, qv::HttpParameters(parameters),
        [](const QJsonValue&) {}, [](const qv::HttpError&) {});
}

// ---- Showing and refreshing ----

void QVStockDetailVC::refreshDataWithStock(const QVStockItem* stock)
{
    // The notice strip is asked again on every refresh and change of security (at its own pace).
    if (isVisible())
        bannerHandler()->reqBannerInfoLimited();
    // The public entry asks the bottom tabs to refresh their lists. A double-click in the warrant
    // list or in the lower view enters _refreshDataWithStock() directly with false, and so also
    // skips the notice request.
    _refreshDataWithStock(stock, true);
}

void QVStockDetailVC::_refreshDataWithStock(const QVStockItem* s, bool shouldRefresh)
{
    // A null item stands for the periodic refresh of the security already shown. It needs an
    // effective item to work on; without one there is nothing to refresh.
    if (!s && !QVStockItem::isEffective(&m_stockItem))
        return;
    bool dataTypeChanged = false, codeChanged = false, autoRefresh = false;
    bool newChartStock = false;
    if (!s) {
        // This flag travels to the right column and the chart, which then take their lighter
        // refresh paths.
        autoRefresh = true;
        if (const auto& refresh = qv::StockDetailServices::current().refreshCompactWatchlist; refresh && m_fasterOptional)
            refresh(m_fasterOptional);
    } else if (s == m_lastGiven && s->securityCode() == m_stockItem.securityCode() &&
               s->dataType() == m_stockItem.dataType()) {
        // The very item already shown: nothing changes.
    } else {
        // Both comparisons have to come before the assignment below, which overwrites the old
        // item. A different object with the same code and data type also gets here: it is copied
        // and reported with both flags false.
        dataTypeChanged = s->dataType() != m_stockItem.dataType();
        codeChanged = s->securityCode() != m_stockItem.securityCode();
        // The page keeps a copy of the item as given (its market and security type included).
        m_stockItem = QVStockItem(*s);
        // The address is kept for the comparison above and is not read through. As an object can
        // be reused for another security, that test also compares code and data type.
        m_lastGiven = s;
        m_isPreIpo = KLineCommon::isGreyMarketStock(m_stockItem.securityCode());
        m_marketType = m_stockItem.marketType();
        m_stockType = m_stockItem.stockType();
        // Told after the market and security type have been updated, so a delegate that calls back
        // into the page meets the new security.
        if (m_detailDelegate)
            m_detailDelegate->stockItemChangeBlock(m_stockItem, codeChanged);
        selectFastOptionalList(m_stockItem);
        _refreshCachePage();
        // The snapshot is looked up again, so that the header does not start from the previous
        // security's figures.
        m_entity = QVDataCenter::shareInstance().getStockWithStockCode(m_stockItem.securityCode(),
                                                                        m_stockItem.dataType());
        newChartStock = codeChanged;
        // Related futures belong to the security they were found for.
        if (codeChanged && m_fastView)
            m_fastView->setRelatedFutures(QVStockItem(), false);
    }
    // The data type decides the rebuild. A new code with the same data type keeps the lower view
    // in place and refreshes it; a new data type takes it out of the column and puts the fitting
    // view back.
    _setUpRightInfoView(dataTypeChanged, codeChanged, autoRefresh);
    if (m_fastView)
        m_fastView->refresh(&m_stockItem, shouldRefresh);
    // A security without automatic refresh gets a full chart reload on each explicit request, even
    // when the code is unchanged. For other securities the same request leads to a plain
    // reloadData().
    if (s && !KLineCommon::supportAutoRefresh(m_stockItem))
        m_changeKlineType = true;
    reloadChart(newChartStock, autoRefresh);
}

bool QVStockDetailVC::shouldDisplayHqSwitchView() const
{
    // Decides whether the quote-switch view replaces the normal lower view. Types 202 and 203
    // depend on permission alone. Other types must also be an index and not a grey-market
    // security, so an index without permission gives true, and one with permission gives false.
    const bool permission = CommonTools::hasHqPermissionStockType(int(m_marketType), int(m_stockType));
    if (m_stockType == 202 || m_stockType == 203)
        return !permission;
    return !m_isPreIpo && !permission && CommonTools::isIndexType(int(m_stockType));
}

void QVStockDetailVC::removeBanner()
{
    // Removes the quote-switch view, not the notice strip at the top of the column. The view is
    // destroyed and not just hidden, because its switch type is chosen at creation; the next one
    // is made for the market shown then.
    if (m_bmpSwithVc) {
        m_bmpSwithVc->hide();
        m_bmpSwithVc->setParent(nullptr);
        m_bmpSwithVc.reset();
    }
}

bool QVStockDetailVC::isInColumn(const QWidget* view) const
{
    // Tests isHidden() and not isVisible(): a view placed in the column while the page itself is
    // not on screen still counts as being there.
    return view && view->parentWidget() == m_stockInfoBgView && !view->isHidden();
}

void QVStockDetailVC::_setUpRightInfoView(bool rebuild, bool codeChanged, bool isAutoRefresh)
{
    // Refreshes the right column from top to bottom. On a rebuild both kinds of lower view leave
    // the column, and _resetPanKouStockInfoView() then puts back the one that fits.
    const bool banner = shouldDisplayHqSwitchView();
    if (rebuild) {
        removeBanner();
        if (m_fundInflowVC && m_fundInflowVC->parentWidget() == m_stockInfoBgView) {
            m_fundInflowVC->hide();
            m_fundInflowVC->setParent(nullptr);
        }
    } else if (!banner && m_bmpSwithVc) {
        // Without a rebuild the switch view still has to go once it is no longer wanted, for
        // example after the permission was granted.
        removeBanner();
    }
    // The header and table come first, since the lower view is placed beneath them.
    _setUpBaseStockInfoView(rebuild, codeChanged, isAutoRefresh);
    // On the periodic refresh of a security that does not support it, the table above is still
    // refreshed but the lower view is left alone.
    if (isAutoRefresh && !KLineCommon::supportAutoRefresh(m_stockItem))
        return;
    _resetPanKouStockInfoView(codeChanged, banner, isAutoRefresh);
}

void QVStockDetailVC::_setUpBaseStockInfoView(bool rebuild, bool codeChanged, bool isAutoRefresh)
{
    // The header is made when there is none in the column, and its callbacks are set once with it.
    // They can outlast a call into the page, so each checks that the page still exists.
    if (!m_headerInfo || m_headerInfo->parentWidget() != m_stockInfoBgView) {
        m_headerInfo = QVStockInfoHeader::stockInfoHeaderView(true, m_stockInfoBgView);
        m_headerInfo->show();
        QPointer<QVStockDetailVC> self(this);
        m_headerInfo->setClickBuySellBlock([self](const QVStockItem&, bool isBuy) {
            if (!self)
                return;
            // The key depends on where the page is loaded and on the side clicked. This callback
            // counts the click and does nothing else.
            const char* key = self->m_isPanelLoad ? (isBuy ? "Panel_QTWHK_buy" : "Panel_QTWHK_sell")
                                                  : (isBuy ? "Stock_detail_buy" : "Stock_detail_sell");
            QVZHelper::defaultHelper().dataCollectForKey(QString::fromLatin1(key));
        });
        m_headerInfo->setConfigBlock([self] {
            if (self)
                self->_layoutBaseInfoUI();
        });
        m_headerInfo->setClickPriceBlock([self] {
            if (self)
                self->_swithToTimeChartBfAftType(1);
        });
    }
    if (!m_stockBaseInfo) {
        m_stockBaseInfo = new QVStockBaseInfo(m_stockInfoBgView);
        m_stockBaseInfo->setObjectName(QStringLiteral("stockBaseInfo"));
        // Must stay equal to the configuration number in baseInfoHeight(); otherwise the table
        // would be given a height worked out for a different list of fields.
        m_stockBaseInfo->setConfigType(0);
        m_stockBaseInfo->setDelegate(this);
        m_stockBaseInfo->show();
        // A child of the table, so it moves with it. It stays hidden until the related column
        // above has a height.
        m_baseInfoTopLine = line(m_stockBaseInfo, "kTheme_FundFlow_Line");
        m_baseInfoTopLine->hide();
    }
    // The header is filled at once from the snapshot at hand, before newer quote data arrives
    // through stockBaseInfoDidRefreshData(). The layout follows because another security can have
    // a different number of fields.
    if (rebuild || codeChanged) {
        if (m_entity)
            m_headerInfo->refreshData(m_entity, true, false);
        _layoutBaseInfoUI();
    }
    m_stockBaseInfo->refreshWithStock(m_stockItem, isAutoRefresh);
    // An explicit refresh of the same security with the same data type skips the related column.
    if (isAutoRefresh || rebuild || codeChanged)
        _refreshRelatedInfo(isAutoRefresh);
}

void QVStockDetailVC::_refreshRelatedInfo(bool isAutoRefresh)
{
    // The related column sits under the header; its height comes back through its delegate.
    if (!m_relatedInfoVc) {
        // The delegate is set before the first refresh, so that the height found by that refresh
        // reaches the page.
        m_relatedInfoVc = new QVStockRelatedInfoVc(m_stockInfoBgView);
        m_relatedInfoVc->setDelegate(this);
        m_relatedInfoVc->show();
    }
    if (!QVStockItem::isEffective(&m_stockItem))
        return;
    // m_entity is used if it belongs to the security shown; otherwise the data centre is asked, so
    // that the column is not filled from another security's snapshot. When there is no snapshot
    // either way, the column is left as it is.
    const std::shared_ptr<QVStockModel> entity = m_entity && m_entity->securityCode() == m_stockItem.securityCode()
        ? m_entity
        : QVDataCenter::shareInstance().getStockWithStockCode(m_stockItem.securityCode(), m_stockItem.dataType());
    if (entity)
        m_relatedInfoVc->refreshWithStockEntity(*entity, isAutoRefresh);
}

void QVStockDetailVC::_resetPanKouStockInfoView(bool codeChanged, bool showHqSwitchView, bool autoRefresh)
{
    if (showHqSwitchView) {
        // When the switch view is already in the column it is left untouched, and the periodic
        // refresh costs nothing here.
        if (!isInColumn(m_bmpSwithVc.get())) {
            if (!m_bmpSwithVc) {
                m_bmpSwithVc =
                    QVBMPSwithVC::BMPSwitchViewWithType(QVBMPSwitchHandle::delaySwitchTypeForMarket(m_marketType, m_stockType), 1);
                QPointer<QVStockDetailVC> self(this);
                m_bmpSwithVc->setBmpBlock([self](QVBMPSwithVC*) {
                    if (self)
                        self->BMPRefresh();
                });
            }
            m_bmpSwithVc->setParent(m_stockInfoBgView);
            m_bmpSwithVc->show();
            // Both lower views are given the same rectangle, so the switch view is raised to cover
            // a fund-flow view that may still be in the column.
            m_bmpSwithVc->raise();
            m_shouldLayout = true;
            _layoutPanKouUI();
            QPointer<QVStockDetailVC> self(this);
            // Places the lower view a second time after 200 ms, with the column heights that hold
            // by then.
            QTimer::singleShot(200, this, [self] {
                if (self)
                    self->_layoutPanKouUI();
            });
        }
        return;
    }
    if (!m_fundInflowVC) {
        m_fundInflowVC = QVFundInflowVC::initWithStockItem(m_stockItem);
        QPointer<QVStockDetailVC> self(this);
        m_fundInflowVC->setDoubleClickBlock([self](const QVStockModel& stock) {
            if (self)
                self->_refreshDataWithStock(&stock, false);
        });
        m_fundInflowVC->setBmpRefreshBlock([self] {
            if (self)
                self->BMPRefresh();
        });
    }
    // True for a newly made view and for one taken out by a rebuild. The object is kept between
    // rebuilds, and its callbacks with it.
    if (m_fundInflowVC->parentWidget() != m_stockInfoBgView) {
        m_fundInflowVC->setParent(m_stockInfoBgView);
        m_fundInflowVC->show();
        _layoutPanKouUI();
    }
    // The grey-market flag is given before the refresh, which then runs with the current value.
    m_fundInflowVC->setIsPreIpo(m_isPreIpo);
    m_fundInflowVC->refreshFundInflowDataWithStock(&m_stockItem, !autoRefresh);
    // The view may have stayed in the column, where the block above does not place it again; the
    // new security can have a table of another height, which moves the top of this view.
    if (codeChanged) {
        m_shouldLayout = true;
        _layoutPanKouUI();
    }
}

void QVStockDetailVC::_forceReloadData()
{
    // Reloads table, chart and bottom tabs for the unchanged security. The right column's header
    // and lower view are not touched here, so the callers in observe() run _setUpRightInfoView()
    // first.
    if (m_stockBaseInfo)
        m_stockBaseInfo->refreshWithStock(m_stockItem, false);
    m_changeKlineType = true;
    reloadChart(true);
    if (m_fastView)
        m_fastView->refresh(&m_stockItem, false);
}

void QVStockDetailVC::BMPRefresh()
{
    // Runs after the user has acted in a quote-switch view, when the same security has to be asked
    // again in each part of the page.
    if (m_fastView)
        m_fastView->BMPRefresh();
    if (m_stockBaseInfo)
        m_stockBaseInfo->refreshBMP();
    // The code has not changed, but passing true makes the header, the related column and the
    // positions of the column refresh as they do for a new security.
    _setUpRightInfoView(false, true, false);
    m_changeKlineType = true;
    reloadChart(true);
    if (const auto& refresh = qv::StockDetailServices::current().refreshCompactWatchlist; refresh && m_fasterOptional)
        refresh(m_fasterOptional);
}

void QVStockDetailVC::reloadChart(bool newStock, bool autoRefresh)
{
    // Three paths: a new security or a pending m_changeKlineType sets the item and reloads fully,
    // the periodic tick calls autoRefreshData(), and other requests reload the data with the item
    // the chart already has. If this returns early, m_changeKlineType stays set, and the full
    // reload happens on the next call that gets through.
    if (!m_chart || !QVStockItem::isEffective(&m_stockItem))
        return;
    if (newStock || m_changeKlineType) {
        ++m_chartReloads;
        m_chart->setStockItem(m_stockItem);
        m_chart->setChangeKlineType(true);
        m_chart->reloadData();
    } else if (autoRefresh) {
        m_chart->autoRefreshData();
    } else {
        m_chart->reloadData();
    }
    m_changeKlineType = false;
}

void QVStockDetailVC::stockBaseInfoDidRefreshData(QVStockBaseInfo* table, QVStockModel* model, bool isPush,
                                                  bool isAutoRefresh)
{
    // The table hands its own shared snapshot; the header keeps a share of it.
    const std::shared_ptr<QVStockModel> data = table ? table->stockEntity() : nullptr;
    // Drops a report whose model is not the table's present snapshot, or one that belongs to a
    // security the page has already left. With a null table, data is null and differs from the
    // model, so the test ends before data is read.
    if (!model || data.get() != model || data->securityCode() != m_stockItem.securityCode())
        return;
    if (m_headerInfo)
        m_headerInfo->refreshData(data, isPush, isAutoRefresh);
    // Kept so that the next header or related-column refresh starts from the newest snapshot.
    m_entity = data;
}

void QVStockDetailVC::stockRelatedInfoVcDidHeightChanged(double height)
{
    // An unchanged height ends here, so repeated reports do not lay the column out again.
    if (height == m_relatedInfoViewH)
        return;
    m_relatedInfoViewH = height;
    m_shouldLayout = true;
    _layoutBaseInfoUI();
}

void QVStockDetailVC::stockRelatedInfoVcShouldShowRelatedFutures(bool show, const QVStockModel* futures)
{
    // The bottom bar offers the related-futures list the column found.
    if (!m_fastView)
        return;
    // Without futures an empty item is passed, which replaces the one set before.
    m_fastView->setRelatedFutures(
        futures ? QVStockItem::itemWithCode(futures->securityCode(), futures->name(), futures->dataType()) : QVStockItem(),
        show);
    // The flag has to precede refresh(), which is the call that makes the row of tabs again.
    m_fastView->setShouldResetTab(true);
    m_fastView->refresh(&m_stockItem, true);
}

void QVStockDetailVC::stockRelatedInfoVcDidSelectedStock(const QVStockItem& stock)
{
    refreshDataWithStock(&stock);
    if (const auto& set = qv::StockDetailServices::current().setCurrentSelectedStockItem)
        set(stock);
}

void QVStockDetailVC::stockRelatedInfoVcDidClickUsBfAftView(qint64 type)
{
    _swithToTimeChartBfAftType(type);
}

void QVStockDetailVC::stockRelatedInfoVcDidPriceChanged(const QString& price)
{
    // The snapshot is shared with the table, so the two values set below are found there when the
    // rows are rebuilt.
    const std::shared_ptr<QVStockModel> entity = m_stockBaseInfo ? m_stockBaseInfo->stockEntity() : nullptr;
    if (!entity)
        return;
    entity->setUnderStckPrice(price);
    const double u = double(price.toFloat());
    const double k = double(entity->recoveryPrice().toFloat());
    // The distance from the underlying price to the recovery price, in percent of the underlying
    // price. With 25 and 20 it is (25 - 20) / 25 * 100, shown as "20.00". A price of 0, or text
    // that is no number and so reads as 0, gives "0.00" and avoids the division by zero.
    entity->setRecoveryPriceRate(QString::asprintf("%.2f", u == 0 ? 0.0 : (u - k) / u * 100));
    // The rows are built again from the snapshot, as after a push.
    m_stockBaseInfo->updateStockInfo(true, false);
}

void QVStockDetailVC::_swithToTimeChartBfAftType(qint64 type)
{
    // Securities without sessions before and after trading are left alone. For the others the
    // chart and the lower view get the same type, so they show the same session.
    if (!KLineCommon::supportBeforeAfter(m_marketType, m_stockType))
        return;
    if (m_chart)
        m_chart->swithToTimeChartBfAftType(type);
    if (m_fundInflowVC)
        m_fundInflowVC->swithToBfAftType(type);
}

void QVStockDetailVC::jumpToFirstMenu(qint64 chartType, qint64 bottomTab, const QVStockItem* stock)
{
    refreshDataWithStock(stock);
    // The cast to unsigned makes one test cover both ends: -1 becomes a very large number and
    // fails it. A caller can thus pass -1 to leave the chart type as it is; the bottom tab below
    // works the same way with 0 to 5.
    if (quint64(chartType) <= 12) {
        m_chartViewType = chartType;
        if (m_chart)
            m_chart->setChartViewType(chartType);
    }
    if (quint64(bottomTab) <= 5) {
        m_bottomTabType = bottomTab;
        if (m_fastView)
            m_fastView->setSelectedType(bottomTab);
    }
}

void QVStockDetailVC::swithNextKChart()
{
    // Asks the chart for its type and uses the stored one when there is no chart.
    const qint64 t = m_chart ? m_chart->chartViewType() : m_chartViewType;
    // Steps through the types and wraps to 2: 1 gives 2, 11 gives 12, and 12 gives 2 again. Type 0
    // also goes to 2, so stepping does not lead back to 0 or 1.
    m_chartViewType = t >= 1 && t <= 11 ? t + 1 : 2;
    if (m_chart)
        m_chart->setChartViewType(m_chartViewType);
}

void QVStockDetailVC::selectFastOptionalList(const QVStockItem& stock)
{
    if (const auto& select = qv::StockDetailServices::current().selectInCompactWatchlist; select && m_fasterOptional)
        select(m_fasterOptional, stock);
}

void QVStockDetailVC::saveData()
{
    // Takes the current choices from the chart. The chart type goes to the stored preferences,
    // while the minute choice is kept for this run alone.
    if (m_chart) {
        m_chartViewType = m_chart->chartViewType();
        stockPageMinuteChoice() = m_chart->currentMinuteType();
    }
    QVPreferenceManager::setPreferenceValue(m_chartViewType, kMainChartTypeKey);
}

void QVStockDetailVC::hotKeysForEnter()
{
    // The key is ignored while another window is active.
    if (!window() || !window()->isActiveWindow())
        return;
    if (m_chart)
        m_chart->hotKeysForEnter();
}

// Returns whether the action was handled. The two names known here count as handled even if the
// call had no effect; other names go to the chart, and without a chart the answer is false.
bool QVStockDetailVC::keyAction(const QString& action)
{
    if (action == u"swithNextKChart") {
        swithNextKChart();
        return true;
    }
    if (action == u"hotKeysForEnter") {
        hotKeysForEnter();
        return true;
    }
    return m_chart && m_chart->hotKeyAction(action);
}

void QVStockDetailVC::klineTimeChartChangedSelectChart(KlineTimeChartSwitchView* chart)
{
    // The user's choice in the chart is copied before the report, which reads it from the member.
    m_chartViewType = chart->chartViewType();
    _refreshCachePage();
}

void QVStockDetailVC::_refreshCachePage()
{
    // Reports the chart type, bottom tab and security as they stand in the members, so callers
    // update those first. Nothing happens until a report function is set.
    if (m_pageCacheReport)
        m_pageCacheReport(1, QStringLiteral("0"), QString::number(m_chartViewType), QString::number(m_bottomTabType),
                          QVariant::fromValue(m_stockItem));
}

// ---- Columns and panes ----

void QVStockDetailVC::bottomTabsExpandChanged(bool expanded, bool rememberDefault)
{
    m_bottomExpanded = expanded;
    if (expanded) {
        m_contentSplitView->setBottomHeight(m_bottomHeight > 0 ? m_bottomHeight : kBottomDefault);
    } else {
        // The height has to be read before the strip is collapsed on the next line. A strip of 300
        // collapsed with rememberDefault false opens at 300 again; with true it opens at
        // kBottomDefault.
        m_bottomHeight = rememberDefault ? kBottomDefault : m_contentSplitView->bottomHeight();
        m_contentSplitView->setBottomHeight(kBottomCollapsed);
    }
    _resizeBottom();
}

void QVStockDetailVC::_resizeBottom()
{
    // The strip lays itself out in its pane.
}

void QVStockDetailVC::klineTimeChartSwitchViewLeftExpand(bool expanded)
{
    m_leftExpended = expanded;
    m_leftBgView->setVisible(expanded);
    // Showing or hiding a column leaves the page size unchanged, so the layout has to be requested
    // explicitly.
    m_shouldLayout = true;
    _layoutUI();
}

void QVStockDetailVC::klineTimeChartSwitchViewClickCreateNewNotes()
{
    if (m_fastView)
        m_fastView->createInvestNewNotes();
}

void QVStockDetailVC::klineTimeChartSwitchViewRightExpand(bool expanded)
{
    m_rightExpended = expanded;
    m_stockInfoBgView->setVisible(expanded);
    m_shouldLayout = true;
    _layoutUI();
}

int QVStockDetailVC::baseInfoHeight() const
{
    if (!m_stockBaseInfo)
        return 0;
    // The fields of the page's security in the page's configuration (the table may still show
    // the previous security while the column is laid out).
    const auto fields = qv::StockBaseInfoCatalogue::propertiesWithDataType(m_stockItem, 0);
    // A security without a list in the catalogue counts as having 0 fields.
    return m_stockBaseInfo->preferredHeight(fields ? fields->size() : 0);
}

void QVStockDetailVC::_layoutUI()
{
    // Skips the work when neither the size nor a flagged change calls for it. Size and flag are
    // recorded before the stages below run.
    if (!m_shouldLayout && size() == m_currentSize)
        return;
    m_currentSize = size();
    m_shouldLayout = false;
    ++m_layoutCount;
    const int W = width(), H = height();
    int L = m_showOptionalChart ? kLeftWidthChart : kLeftWidth;
    if (m_leftExpended)
        m_leftBgView->setGeometry(0, 0, L, H);
    else
        L = 0;
    m_separateLeft->setGeometry(L, 0, 1, H);
    // The right separator takes one pixel. In a page 1000 wide with both columns collapsed, L is 0
    // and rx is 999: the separators stand at 0 and 999, and the content starts at 1 with a width
    // of 998.
    const int rx = (m_rightExpended ? W - kRightWidth : W) - 1;
    m_separateRight->setGeometry(rx, 0, 1, H);
    if (m_rightExpended)
        m_stockInfoBgView->setGeometry(rx + 1, 0, kRightWidth, H);
    // The width is held at 0 or more, for a window narrower than its side columns.
    m_contentBgView->setGeometry(L + 1, 0, qMax(0, rx - L - 1), H);
    m_contentSplitView->setGeometry(0, 0, m_contentBgView->width(), H);
    if (m_fasterOptional)
        m_fasterOptional->setGeometry(0, 0, L, H);
    _resizeBottom();
    // Runs after the right column has its new geometry, because the stages below read their width
    // and height from it.
    _layoutBaseInfoUI();
}

void QVStockDetailVC::_layoutBaseInfoUI()
{
    // Stacks the notice strip, header, related column and table, with y as the running top edge.
    // An absent strip or a related height of 0 takes no room, and the parts below move up.
    const int RW = m_stockInfoBgView->width();
    int y = 0;
    if (m_bannerHeight > 0 && m_bannerHandler && m_bannerHandler->bannerView()) {
        m_bannerHandler->bannerView()->setGeometry(0, 0, RW, m_bannerHeight);
        y += m_bannerHeight;
    }
    if (m_headerInfo) {
        m_headerInfo->setGeometry(0, y, RW, kHeaderHeight);
        y += kHeaderHeight;
    }
    if (m_relatedInfoVc)
        m_relatedInfoVc->setGeometry(0, y, RW, int(m_relatedInfoViewH));
    y += int(m_relatedInfoViewH);
    // The line separates the table from the related column, so it shows just while that column has
    // a height.
    if (m_baseInfoTopLine)
        m_baseInfoTopLine->setVisible(m_relatedInfoViewH > 0);
    if (m_stockBaseInfo) {
        m_stockBaseInfo->setGeometry(0, y, RW, baseInfoHeight());
        if (m_baseInfoTopLine)
            m_baseInfoTopLine->setGeometry(10, 0, qMax(0, RW - 20), 1);
        y += baseInfoHeight();
    }
    _layoutPanKouUI();
}

void QVStockDetailVC::_layoutPanKouUI()
{
    const int RW = m_stockInfoBgView->width(), RH = m_stockInfoBgView->height();
    // Adds up the same heights as _layoutBaseInfoUI() instead of receiving y, because this method
    // is also called on its own. A part added to the stack there has to be counted here too, or
    // the lower view would overlap it.
    const int top = m_bannerHeight + kHeaderHeight + int(m_relatedInfoViewH) + baseInfoHeight();
    // When the parts above are taller than the column, the height becomes 0: a top of 700 in a
    // column of 600 would otherwise give -100.
    const QRect lower(0, top, RW, qMax(0, RH - top));
    if (m_fundInflowVC && m_fundInflowVC->parentWidget() == m_stockInfoBgView)
        m_fundInflowVC->setGeometry(lower);
    if (m_bmpSwithVc && m_bmpSwithVc->parentWidget() == m_stockInfoBgView)
        m_bmpSwithVc->setGeometry(lower);
}

// ---- Life cycle ----

void QVStockDetailVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _layoutUI();
}

void QVStockDetailVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A page that comes back into view makes its own security the selected one for the shell
    // again.
    if (const auto& set = qv::StockDetailServices::current().setCurrentSelectedStockItem)
        set(m_stockItem);
    // refreshDataWithStock() does not ask for notices while the page is hidden, so the request is
    // made when it shows.
    bannerHandler()->requestBannerInfo();
}

void QVStockDetailVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Ends the table's subscription together with the page's visibility. showEvent() has no
    // counterpart to this, as the table subscribes again when it is shown itself.
    if (m_stockBaseInfo)
        m_stockBaseInfo->unSubscribeStockInfo();
}

void QVStockDetailVC::paintEvent(QPaintEvent*)
{
    // Fills the areas that no child widget covers with the main background of the current skin.
    QPainter(this).fillRect(rect(), stockDetailSkin("kTheme_kmain_bg"));
}

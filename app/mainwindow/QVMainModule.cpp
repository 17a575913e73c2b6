/*
 * Wraps each page of the main window in an adapter, so that the window can drive them through
 * QVMainModule without knowing the pages' own methods. Calls go down from the window to the page's
 * view; events come back up through callbacks that the adapters' constructors install and that end
 * in QVMainModuleHost. The adapters and their callbacks refer to the host without owning it, so
 * the host must outlive every module. create picks the adapter for a page, unless a test factory
 * is set.
 */
#include "app/mainwindow/QVMainModule.h"

#include "analysis/centre/QVAnalyzeVC.h"
#include "analysis/warrant/QVWarrantStrategy.h"
#include "app/mainwindow/QVNavigationPath.h"
#include "chart/drawing/QVDrawLayer.h"
#include "chart/module/KlineTimeChartDrawing.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "market/home/QVMarketVC.h"
#include "market/model/QVHotMarketServices.h"
#include "quote/QVStockModuleView.h"
#include "quote/modules/QVStockPanelsVC.h"
#include "panels/QVPanelVC.h"
#include "analysis/options/screener/QVUsOptionStrategy.h"
#include "strategy/centre/QVStrategyVC.h"
#include "trade/workspace/QVTradeVC.h"
#include "watchlist/QVFasterOptionalVC.h"

namespace {

// Goes through text, so a number and a numeric string read alike: 2 and "2" both give 2. A missing
// value, or text that is no whole number such as "2.5", gives 0, which is then passed on as menu
// 0.
int intOf(const QVariant& v)
{
    return v.toString().toInt();
}

// Holds what the adapters share: the host, which isn't owned, and the page's view, which is.
// Because m_view deletes the widget, a parent the view is placed in must not delete it first; the
// module has to go before that parent.
template <class View>
class ModuleBase : public QVMainModule {
public:
    template <class... Args>
    explicit ModuleBase(QVMainModuleHost& host, Args&&... args)
        : m_host(host), m_view(std::make_unique<View>(std::forward<Args>(args)...))
    {
    }
    QWidget* view() override { return m_view.get(); }

protected:
    // The page's report goes to the host as it is.
    void reportPlaces()
    {
        QVMainModuleHost* host = &m_host;
        m_view->setPageCacheReport([host](int module, const QVariant& a, const QVariant& b, const QVariant& c,
                                          const QVariant& model) {
            host->refreshPageCacheForSlideType(module, a, b, c, model);
        });
    }

    QVMainModuleHost& m_host;
    std::unique_ptr<View> m_view;
};

// Besides its own page, this module fills the hooks in HotMarketServices::current(). A second live
// instance would overwrite them, and the destructor of either would clear them, so an old market
// module must be destroyed before a new one is built.
class MarketModule : public ModuleBase<QVMarketVC> {
public:
    explicit MarketModule(QVMainModuleHost& host) : ModuleBase(host)
    {
        // A profile without a saved place opens on the Hong Kong market's whole list; the saved
        // place, when there is one, follows through selectPath.
        // A page rebuilt for a skin switch comes back where the user left it.
        if (!m_view->restoreHeldPlace())
            m_view->selectViewWithMarketType(QStringLiteral("1"), QStringLiteral("1001"), QVariant());
        // Set after the opening selection above, which therefore runs before this report is in
        // place.
        reportPlaces();
        QVMainModuleHost* h = &host;
        m_view->setMarkBlock([h](const QVStockItem& stock) { h->swithToModule(qv::kModuleStock, stock); });
        // A trade request opens the fast trade window for the security.
        m_view->setMarkDealBlock([h](const QVStockItem& stock) { h->swithToModule(qv::kModuleFastTrade, stock); });
        // The dashboards' board tiles and more buttons open the market pages' lists.
        QVMarketVC* view = m_view.get();
        qv::HotMarketServices& hot = qv::HotMarketServices::current();
        hot.selectViewWithMarketType = [view](const QVariant& market, const QString& subType, const QVariant& item) {
            view->selectViewWithMarketType(market, subType, item);
        };
        hot.reloadTableData = [view](qint64 listType, const QString& key, int direction) {
            view->reloadTableData(listType, key, direction);
        };
        hot.jumpToModule = [h](int module, const QVariantMap& info) { h->jumpToModule(module, info); };
    }
    // Runs before the base class destroys m_view, so the hooks that hold the raw view pointer are
    // gone while the view still exists.
    ~MarketModule() override { qv::HotMarketServices::current() = {}; }
    void threeSecondRefresh() override { m_view->refreshStock(); }
    void savePreferenceData() override { m_view->savePreferenceData(); }
    bool keyAction(const QString& action) override { return m_view->keyAction(action); }
    void selectSavedPath(const QVariantMap& path, const QVStockItem&) override
    {
        // The saved place goes through its own page call, and a sort in the path is not applied
        // here as it is in selectPath.
        m_view->selectSavedPlace(path.value(qv::kPathFirstMenu), path.value(qv::kPathSecondMenu).toString(),
                                 path.value(qv::kPathModel));
    }
    void selectPath(const QVariantMap& path, const QVStockItem&) override
    {
        // The list is selected first and sorted afterwards. A second menu of "1001" goes to the
        // page as text here and as the number 1001 to reloadTableData.
        m_view->selectViewWithMarketType(path.value(qv::kPathFirstMenu), path.value(qv::kPathSecondMenu).toString(),
                                         path.value(qv::kPathModel));
        // The rankings' "more" and the change-ranked jump ask for a sort as well.
        if (path.contains(QStringLiteral("sortedBy")))
            m_view->reloadTableData(path.value(qv::kPathSecondMenu).toString().toLongLong(),
                                    path.value(QStringLiteral("sortedBy")).toString(),
                                    path.value(QStringLiteral("orderDirection")).toInt());
    }
};

class StockDetailModule : public ModuleBase<QVStockModuleView> {
public:
    StockDetailModule(QVMainModuleHost& host, const QVStockItem& first) : ModuleBase(host, first)
    {
        reportPlaces();
        QVMainModuleHost* h = &host;
        m_view->setStockChange([h](const QVStockItem& stock, bool refresh) { h->stockItemChangeBlock(stock, refresh); });
    }
    void showStock(const std::optional<QVStockItem>& stock) override
    {
        // No security becomes an empty item, the same value the three-second refresh passes, so
        // both end in the same page call.
        m_view->refreshDataWithStock(stock.value_or(QVStockItem()));
    }
    void selectPath(const QVariantMap& path, const QVStockItem& stock) override
    {
        // The first menu isn't used here, and a path without the second and third ones jumps to 0,
        // 0.
        m_view->jumpToFirstMenu(intOf(path.value(qv::kPathSecondMenu)), intOf(path.value(qv::kPathThirdMenu)), stock);
    }
    void threeSecondRefresh() override { m_view->refreshDataWithStock(QVStockItem()); }
    void becameVisible() override { m_view->BMPRefresh(); }
    // The chart's keys (arrows, zoom, Escape of the crosshair) are the page's own.
    void takeKeyboardFocus() override
    {
        // Without a chart the page itself takes the focus, so the keyboard doesn't stay with the
        // control that had it before.
        if (KlineTimeChartSwitchView* chart = m_view->detailPage() ? m_view->detailPage()->chartHost() : nullptr)
            chart->setFocus(Qt::OtherFocusReason);
        else
            m_view->setFocus(Qt::OtherFocusReason);
    }
    std::optional<QVStockItem> currentStock() const override { return m_view->stockItem(); }
    // Walks from page to chart to drawing layer to edit window and answers false as soon as one of
    // them is absent. The window must also be shown; its existence alone isn't enough.
    bool isKLineDrawEditWindowVisible() const override
    {
        const KlineTimeChartSwitchView* chart = m_view->detailPage() ? m_view->detailPage()->chartHost() : nullptr;
        const QVDrawLayer* layer = chart && chart->drawing() ? chart->drawing()->currentLayer() : nullptr;
        return layer && layer->existingDrawEditWc() && layer->existingDrawEditWc()->isShown();
    }
    void saveData() override { m_view->saveData(); }
    void jumpDayKAndExtentWithKCount(const QVariantMap& info) override
    {
        if (KlineTimeChartSwitchView* chart = m_view->detailPage() ? m_view->detailPage()->chartHost() : nullptr)
            chart->jumpDayKAndExtentWithKCount(info);
    }
    bool keyAction(const QString& action) override
    {
        // The watchlist move keys go to the page's compact watchlist.
        if (action == u"hotKeyEventForMoveupOptional" || action == u"hotKeyEventForMoveDownOptional")
            if (auto* watchlist = qobject_cast<QVFasterOptionalVC*>(m_view->detailPage()->compactWatchlist()))
                return watchlist->keyAction(action);
        return m_view->keyAction(action);
    }
};

class StockPanelsModule : public ModuleBase<QVStockPanelsVC> {
public:
    explicit StockPanelsModule(QVMainModuleHost& host) : ModuleBase(host)
    {
        QVMainModuleHost* h = &host;
        m_view->didMouseDoubleClickBlock = [h](const std::optional<QVStockItem>& stock) { h->didMouseDoubleClick(stock); };
    }
    void showStock(const std::optional<QVStockItem>& stock) override
    {
        // A call without a security changes nothing here, unlike on the detail page; refreshing is
        // left to the timer and to becameVisible.
        if (stock)
            m_view->jumpStockPanelsRefreshData(*stock);
    }
    void threeSecondRefresh() override { m_view->refreshStockPanels(); }
    void becameVisible() override { m_view->refreshStockPanels(); }
    std::optional<QVStockItem> currentStock() const override { return m_view->stockItem(); }
};

class StrategyModule : public ModuleBase<QVStrategyVC> {
public:
    explicit StrategyModule(QVMainModuleHost& host) : ModuleBase(host)
    {
        reportPlaces();
        // The option screener's calculator button drives the main window's calculator.
        QVMainModuleHost* h = &host;
        // The actions are handed over in a setup callback that receives the option screener page.
        // They capture only the host pointer, by value, so they stay usable after this constructor
        // and the callback have returned.
        m_view->setUsOptionStrategySetup([h](QVUsOptionStrategy& page) {
            QVUsOptionStrategy::Actions actions;
            actions.showOptionCaculator = [h](const QVStockItem& stock, const QVStockItem& option,
                                              const QDateTime& start) { h->showOptionCaculator(stock, option, start); };
            actions.configOptionCaculator = [h](const QVStockItem& stock, const QVStockItem& option,
                                                const QDateTime& start) { h->configOptionCaculator(stock, option, start); };
            actions.closeOptionCaculator = [h] { h->closeOptionCaculator(); };
            actions.isOptionCaculatorShown = [h] { return h->isOptionCaculatorShown(); };
            page.setActions(std::move(actions));
        });
    }
    void savePreferenceData() override { m_view->savePreferenceData(); }
    void threeSecondRefresh() override { m_view->strategyRefresh(); }
    // Tries the special jumps in order and stops at the first that fits: sorted ranking, condition
    // sections, US option with a security, then the plain menu. The order matters for a path with
    // several keys: with both sortedBy and sectionArray, first menu 6002 only sorts, while first
    // menu 5 skips the sort and uses the sections.
    void selectPath(const QVariantMap& path, const QVStockItem&) override
    {
        const int first = intOf(path.value(qv::kPathFirstMenu));
        const QVariant model = path.value(qv::kPathModel);
        // The warrant rankings (list codes 6000 to 6004) reload the screener's list sorted.
        if (path.contains(QStringLiteral("sortedBy")) && first >= 6000 && first <= 6004) {
            m_view->reloadTableData(first, path.value(QStringLiteral("sortedBy")).toString(),
                                    path.value(QStringLiteral("orderDirection")).toInt());
            return;
        }
        // A jump with condition sections (the CBBC page's more conditions) opens the screener on
        // the underlying with those sections and the bull or bear type.
        if (path.contains(QStringLiteral("sectionArray"))) {
            m_view->jumpToFirstMenu(first, model.canConvert<QVStockItem>() ? model.value<QVStockItem>() : QVStockItem(),
                                    path.value(QStringLiteral("sectionArray")).toList(),
                                    path.value(QStringLiteral("isBear")).toBool());
            return;
        }
        // The US option chain opens on the security it is sent with (the analysis pages' links).
        if (first == 2 && qv::isStockVariant(model) && !model.value<QVStockItem>().securityCode().isEmpty()) {
            m_view->jumpToUsOptionWithStock(model.value<QVStockItem>(), QString());
            return;
        }
        m_view->selectMenuWithType(first, model);
    }
    void jumpToWarrant(const QVStockItem& stock, const QStringList& types) override
    {
        // The screener takes the type states ("1" on, "0" off, call to inline) and the
        // underlying; with no underlying known it keeps its own one.
        if (!stock.securityCode().isEmpty()) {
            m_view->jumpToWarrantWithStock(stock, types);
            return;
        }
        // The menu is selected before the type states are applied; warrantStrategyVc() has to
        // return a page by then.
        m_view->selectMenuWithType(0, QVariant());
        QVariantList flags;
        for (const QString& t : types)
            flags << t;
        m_view->warrantStrategyVc()->configWithTypesArr(flags);
    }
};

class AnalysisModule : public ModuleBase<QVAnalyzeVC> {
public:
    explicit AnalysisModule(QVMainModuleHost& host) : ModuleBase(host)
    {
        reportPlaces();
        // The CBBC page's "more conditions" opens the strategy module's warrant screener on the
        // page's underlying.
        QVMainModuleHost* h = &host;
        // The page speaks in QVStockModel and the host in QVStockItem, so both securities are
        // converted before the call.
        m_view->setShowOptionCaculator([h](const QVStockModel& stock, const QVStockModel& option, const QDateTime& start) {
            h->showOptionCaculator(QVStockItem::itemWithItem(stock), QVStockItem::itemWithItem(option), start);
        });
        m_view->setJumpWarrrantMenu([h](int firstMenu, const QVStockItem& stock, const QVariantList& sections, bool isBear) {
            // sectionArray and isBear are the names StrategyModule::selectPath looks up, so they
            // must be changed on both sides together. The presence of sectionArray is what selects
            // that branch, even when the list is empty.
            h->jumpToModule(qv::kModuleStrategy, {{QStringLiteral("kStrategyTypeKey"), firstMenu},
                                                  {QStringLiteral("kStrategyDetailInfoKey"), qv::stockVariant(stock)},
                                                  {QStringLiteral("sectionArray"), sections},
                                                  {QStringLiteral("isBear"), isBear}});
        });
    }
    void savePreferenceData() override { m_view->savePreferenceData(); }
    void threeSecondRefresh() override { m_view->refreshStockAnalyze(); }
    void jumpWithInfo(int type, int countingType, const QVariantMap& info) override
    {
        m_view->jumpToAnalysisModule(type, countingType, info);
    }
    void selectPath(const QVariantMap& path, const QVStockItem&) override
    {
        m_view->selectAnalysisModule(intOf(path.value(qv::kPathFirstMenu)), path.value(qv::kPathSecondMenu),
                                     path.value(qv::kPathModel));
    }
};

class TradeModule : public ModuleBase<QVTradeVC> {
public:
    explicit TradeModule(QVMainModuleHost& host) : ModuleBase(host)
    {
        QVMainModuleHost* h = &host;
        // The watchlists' trade action opens the fast trade window, their details the stock page.
        m_view->switchToModule = [h](int module, const QVStockItem& stock) { h->swithToModule(module, stock); };
    }
    // The flag tells the timed refresh (true, without a security) from a request to show one
    // (false).
    void threeSecondRefresh() override { m_view->refreshJumpTradeData(std::nullopt, true); }
    void showStock(const std::optional<QVStockItem>& stock) override { m_view->refreshJumpTradeData(stock, false); }
    void becameVisible() override { m_view->becameVisible(); }
    bool keyAction(const QString& action) override { return m_view->keyAction(action); }
    void orderPushJumpTab(int tradeType, const QString& orderType) override
    {
        m_view->orderPushJumpTab(tradeType, orderType);
    }
};

class PanelModule : public ModuleBase<QVPanelVC> {
public:
    explicit PanelModule(QVMainModuleHost& host) : ModuleBase(host)
    {
        QVMainModuleHost* h = &host;
        m_view->panelStockItemChangeBlock = [h](const QVStockItem& stock, bool refresh) {
            h->stockItemChangeBlock(stock, refresh);
        };
    }
    void threeSecondRefresh() override { m_view->refreshJumpPanelModuleData(std::nullopt); }
    void showStock(const std::optional<QVStockItem>& stock) override
    {
        if (stock)
            m_view->createOrRefreshStockMarketWithStockItem(*stock);
    }
    bool keyAction(const QString& action) override { return m_view->keyAction(action); }
};

} // namespace

// The local static is built on first use, so it can be set before a page is created. It is
// returned by reference and keeps its value between calls, so a test has to assign an empty
// Factory afterwards to get the program's pages back.
QVMainModule::Factory& QVMainModule::factoryForTesting()
{
    static Factory factory;
    return factory;
}

std::unique_ptr<QVMainModule> QVMainModule::create(Page page, QVMainModuleHost& host, const QVStockItem& firstStock)
{
    // A set factory answers for every page, and its result is returned even when null.
    if (const Factory& make = factoryForTesting())
        return make(page, host, firstStock);
    // There is no default label, so a compiler with switch warnings can point out a new page that
    // has no case. PageCount, or a value outside the enum, reaches the nullptr at the end, which
    // callers have to expect.
    switch (page) {
    case Market:
        return std::make_unique<MarketModule>(host);
    case StockDetail:
        return std::make_unique<StockDetailModule>(host, firstStock);
    case StockPanels:
        return std::make_unique<StockPanelsModule>(host);
    case Strategy:
        return std::make_unique<StrategyModule>(host);
    case Analysis:
        return std::make_unique<AnalysisModule>(host);
    case Trade:
        return std::make_unique<TradeModule>(host);
    case Panel:
        return std::make_unique<PanelModule>(host);
    case PageCount:
        break;
    }
    return nullptr;
}

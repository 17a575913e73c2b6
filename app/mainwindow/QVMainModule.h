#pragma once

#include <QDateTime>

#include "data/security/QVStockItem.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

// What a module page tells the main window. The main window controller implements it.
class QVMainModuleHost {
public:
    virtual ~QVMainModuleHost() = default;
    // A page reports where it is (module, three menus, model); the navigation stack records it.
    virtual void refreshPageCacheForSlideType(int module, const QVariant& firstMenu, const QVariant& secondMenu,
                                              const QVariant& thirdMenu, const QVariant& model) = 0;
    // A page opens a module, or a security on the stock tab (module 1), or trades it (module 6).
    virtual void swithToModule(int module, const std::optional<QVStockItem>& stock) = 0;
    // The detail page shows another security.
    virtual void stockItemChangeBlock(const QVStockItem& stock, bool needRefreshDealDetailVc) = 0;
    // A panel of the multi-stock page was double-clicked (its security, or none for an empty one).
    virtual void didMouseDoubleClick(const std::optional<QVStockItem>& stock) = 0;
    // Opens a module with its details (the main window's jump); nothing by default.
    virtual void jumpToModule(int module, const QVariantMap& detailInfo) { (void)module, (void)detailInfo; }
    // The option calculator window on an underlying and a contract, from a start moment.
    virtual void showOptionCaculator(const QVStockItem& stock, const QVStockItem& option, const QDateTime& startDate)
    {
        (void)stock, (void)option, (void)startDate;
    }
    // The calculator window: configured again while shown, closed, and whether it is shown.
    virtual void configOptionCaculator(const QVStockItem& stock, const QVStockItem& option, const QDateTime& startDate)
    {
        (void)stock, (void)option, (void)startDate;
    }
    virtual void closeOptionCaculator() {}
    virtual bool isOptionCaculatorShown() const { return false; }
};

// One page of the main window's content area, as the main window drives it: its view, the
// 3-second refresh, the report of its place, a security to show, a saved place to return to and
// the refresh when it comes on screen. Each page of the screen folders sits behind one; a page
// that has no use for an operation leaves it empty.
class QVMainModule {
public:
    enum Page { Market = 0, StockDetail, StockPanels, Strategy, Analysis, Trade, Panel, PageCount };

    virtual ~QVMainModule() = default;
    virtual QWidget* view() = 0;
    virtual void threeSecondRefresh() {}
    virtual void savePreferenceData() {}
    // A security to show (none: the one already shown is refreshed).
    virtual void showStock(const std::optional<QVStockItem>& stock) { (void)stock; }
    // Returns to a saved path of this module; the security is the path's model or the default.
    virtual void selectPath(const QVariantMap& path, const QVStockItem& stock) { (void)path, (void)stock; }
    // The place saved for the next start (after a login or a skin switch's rebuild).
    virtual void selectSavedPath(const QVariantMap& path, const QVStockItem& stock) { selectPath(path, stock); }
    // The page came on screen through the side bar.
    virtual void becameVisible() {}
    // The page takes the keyboard, so its own keys work at once (after a search pick opened it).
    virtual void takeKeyboardFocus()
    {
        if (QWidget* v = view())
            v->setFocus(Qt::OtherFocusReason);
    }
    // The security the page shows, if any.
    virtual std::optional<QVStockItem> currentStock() const { return std::nullopt; }
    // The edit bar of a selected drawing floats over the page's chart (its Delete is the drawing's).
    virtual bool isKLineDrawEditWindowVisible() const { return false; }
    // Keeps the page's state before logout or teardown.
    virtual void saveData() {}
    // A keyboard action of the page by its name ("hotKeysForEnter", "hotKeysForF5", "hotKeysForCtrB",
    // "hotKeysForCtrV", "hotKeysForCtrlR", "swithNextKChart", "hotKeyEventForMoveupOptional",
    // "hotKeyEventForMoveDownOptional", a trade key id ...); false when the page has no such action.
    virtual bool keyAction(const QString& action) { (void)action; return false; }
    // A delivered order notice was clicked: the order list section of a trade market (trade page).
    virtual void orderPushJumpTab(int tradeType, const QString& orderType) { (void)tradeType, (void)orderType; }
    // The stock page's chart shows day K-lines with a pattern range marked ("extentKCount",
    // "originBeginMatchDate", "preSelTime").
    virtual void jumpDayKAndExtentWithKCount(const QVariantMap& info) { (void)info; }
    // The analysis module's jump to a page of a type with its information (the option page's
    // underlying under "kItemKey").
    virtual void jumpWithInfo(int type, int countingType, const QVariantMap& info)
    {
        (void)type, (void)countingType, (void)info;
    }
    // The strategy module's warrant screener on an underlying (an empty item keeps the screener's
    // own) with five type states "0"/"1" (call, put, bull, bear, inline).
    virtual void jumpToWarrant(const QVStockItem& stock, const QStringList& types) { (void)stock, (void)types; }

    using Factory = std::function<std::unique_ptr<QVMainModule>(Page page, QVMainModuleHost& host,
                                                                const QVStockItem& firstStock)>;
    // Tests replace the program's pages (empty: the program's own).
    static Factory& factoryForTesting();

    // The program's pages; the first security of the stock tab goes to the detail page.
    static std::unique_ptr<QVMainModule> create(Page page, QVMainModuleHost& host, const QVStockItem& firstStock);
};

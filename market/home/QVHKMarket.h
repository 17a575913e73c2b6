#pragma once

#include "market/home/QVMarketHomePage.h"
#include "market/sectors/QVComparisonListVC.h"

#include <QMenu>

// The page behind the Hong Kong tab of the market root page: the bar of Hong Kong list types
// (1000 to 1011, by the user's quote level and A-share permission), the page of the chosen type,
// the index and financing menus, the industry and concept grids, the second level of the section
// list and the way back, and the 3-second tick to the list on screen.
class QVHKMarket : public QVMarketHomePage {
    Q_OBJECT
public:
    explicit QVHKMarket(QWidget* parent = nullptr);
    ~QVHKMarket() override;

    // The bar for the user in force: twelve, eleven (no AH) or six (basic market price) types.
    static QList<qint64> menuTypesFor(bool realTime, bool aShare);
    void setupMenuView();

    void selectTableWithListType(qint64 listType, const std::optional<QVStockItem>& secondItem) override;
    void escBackClickEventWithSecondIdx(qint64 listType) override;
    void reloadTableDataWithListType(qint64 listType, const QString& sortKey, int direction) override;
    // threeSecondRefreshData
    void tick() override;
    // requestHKStockList: the data restart (once until the flag is cleared).
    void requestStockList() override;
    // The quote connection came up / the permissions changed: the flag is cleared first.
    void hqInitSuccess();
    void hqPermissionSwitch(int mask);

    // "全部指数" then the configuration's Hong Kong indices.
    QList<QVStockItem> indexItems();
    // The menu actions (entry position).
    void indexListClick(int position);
    void finacingItemClick(int position);
    // The menus as they were built at their last opening.
    QMenu* indexListMenu() const { return m_indexListMenu; }
    QMenu* finaListMenu() const { return m_finaListMenu; }
    int rememberedIndexTag() const { return m_tmpIndexTag; }
    int rememberedFinaTag() const { return m_tmpFinaTag; }
    bool firstHKRequest() const { return m_firstHKRequest; }

    QVSubHKStockVC* hkStockVc() { return ensureList(m_hkStockVc); }
    QVFinancingStocksVc* financingStocksVc();
    QVHKSectionList* sectionListVc();
    // The AH (1006) and ADR (1007) comparison lists, made once.
    QVAHMarketVC* marketAHVc() { return ensureList(m_ahVc); }
    QVADRMarketViewController* marketADRVc() { return ensureList(m_adrVc); }

    // ---- Bar, grid and section list
    void marketTabViewDidSelectIndex(QVMarketTabView* view, int index) override;
    void marketTabViewClickExpandBtnWithBtnView(QVMarketTabView* view, QVMarketTabViewBtnView* button) override;
    void showViewDidSelectItem(QVShowView* view, const std::shared_ptr<QVStockModel>& item) override;
    void qvPopWindowWillClosed(QVPopWindow* window) override;
    void jumpToSecondListWithType(qint64 listType, const QVStockItem& item) override;

    // Where a menu pops up (global): 5 points below the button's bottom-left corner.
    QPoint menuPoint(QVMarketTabViewBtnView* button) const;
    // Whether the menus open modally (tests build them without showing).
    void setMenusShown(bool shown) { m_menusShown = shown; }

private:
    void openMenu(QVMarketTabViewBtnView* button, bool index);
    QVMarketListPage* listOfType(qint64 type);

    QPointer<QVSubHKStockVC> m_hkStockVc;
    QPointer<QVFinancingStocksVc> m_financingStocksVc;
    QPointer<QVHKSectionList> m_sectionListVc;
    QPointer<QVAHMarketVC> m_ahVc;
    QPointer<QVADRMarketViewController> m_adrVc;
    QMenu* m_indexListMenu = nullptr;
    QMenu* m_finaListMenu = nullptr;
    int m_tmpIndexTag = -1; // -1: nothing chosen yet
    int m_tmpFinaTag = -1;
    bool m_firstHKRequest = false;
    bool m_menusShown = true;
    quint64 m_permissionObserver = 0;
    quint64 m_whiteListObserver = 0;
};

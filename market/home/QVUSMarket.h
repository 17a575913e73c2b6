#pragma once

#include "market/home/QVMarketHomePage.h"
#include "ui/menu/QVMenuWindowCtr.h"

#include <QMenu>

// The page behind the US tab of the market root page: the bar of US list types (2000 to 2013,
// the overnight tab by permission and configuration), the page of the chosen type, the index
// and margin menus, the industry and concept grids, the ETF category menu with its region grid,
// the second level of the section list and of the ETF list, the way back, and the 3-second tick.
class QVUSMarket : public QVMarketHomePage, public QVMenuWindowDelegate {
    Q_OBJECT
public:
    explicit QVUSMarket(QWidget* parent = nullptr);
    ~QVUSMarket() override;

    static constexpr int kAreaGridRows = 20;
    static constexpr int kAreaGridHeight = 480;

    // The bar in tab order; 2010 only with the overnight permission and HQ_US_24H == 1.
    static QList<qint64> menuTypesFor(bool overnight);
    void setupMenuView();
    // The first position of the type in the bar; 0 when it is not there.
    int searchTabIndexWithType(qint64 listType) const;

    void selectTableWithListType(qint64 listType, const std::optional<QVStockItem>& secondItem) override;
    void escBackClickEventWithSecondIdx(qint64 listType) override;
    void reloadTableDataWithListType(qint64 listType, const QString& sortKey, int direction) override;
    // refreshUSStock
    void tick() override;
    // requestUSStockList: once until the next quote initialisation.
    void requestStockList() override;
    void hqInitSuccess();
    void hqPermissionSwitch(int mask);

    // "全部指数" then the configuration's US indices.
    QList<QVStockItem> indexItems();
    void indexListClick(int position);
    void finacingItemClick(int position);
    QMenu* indexListMenu() const { return m_indexListMenu; }
    QMenu* finaListMenu() const { return m_finaListMenu; }
    int rememberedIndexTag() const { return m_tmpIndexTag; }
    int rememberedFinaTag() const { return m_tmpFinaTag; }
    bool firstHKRequest() const { return m_firstHKRequest; }
    void setMenusShown(bool shown) { m_menusShown = shown; }

    QVSubUSStockVC* usStockVC() { return ensureList(m_stockVC); }
    QVUSSectionList* usSectionVC();
    QVUSFinancingStocksVc* financingStocksVc();
    QVUSOverNightTradeVC* overNightStocksVc() { return ensureList(m_overnightVC); }
    // The list page serving a list type (made on first use); null for the dashboard.
    QVMarketListPage* pageForListType(qint64 listType);

    // ---- ETF category menu and region grid
    // The region table: 59 entries of "letters", "name", "code" (201 to 259).
    const QJsonArray& areaETFArr() const { return m_areaETFArr; }
    static QJsonArray makeAreaETFTable();
    // The eight top entries with their submenus, made anew at every opening.
    QVMenuItemList makeETFMenuItems();
    void showETFMenuViewWithBtnView(QVMarketTabViewBtnView* button);
    QVMenuWindowCtr* ETFMenu() const { return m_ETFMenu.get(); }
    QVPopWindow* areaPopWindow() const { return m_areaPopWindow; }
    // Opens the region grid beside the ETF tab's button.
    void showAreaETFWindow();
    // The grid's frame for a moved button origin (top-left, screen coordinates).
    static QRect areaETFWindowFrame(const QPoint& movedOrigin, int count);
    void chooseETFEntry(qint64 tag, const QString& title);

    // ---- Bar, grids, menus and section list
    void marketTabViewDidSelectIndex(QVMarketTabView* view, int index) override;
    void marketTabViewClickExpandBtnWithBtnView(QVMarketTabView* view, QVMarketTabViewBtnView* button) override;
    void showViewDidSelectItem(QVShowView* view, const std::shared_ptr<QVStockModel>& item) override;
    void qvPopWindowWillClosed(QVPopWindow* window) override;
    void qvPopWindowMouseDown(QVPopWindow* window, QEvent* event) override;
    void jumpToSecondListWithType(qint64 listType, const QVStockItem& item) override;

    void popMenuWillClose(QVMenuWindowCtr* menu) override;
    void popMenuDidClickItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item, bool atDetailIcon) override;
    void popMenuMoveInItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item) override;
    void popETFMenuPopDownETFItem(QVMenuWindowCtr* menu, const std::shared_ptr<QVMenuItem>& item) override;

    QPoint menuPoint(QVMarketTabViewBtnView* button) const;

protected:
    // Industry and concept grids: moved left when they would pass the screen's right edge.
    QRect placeFixedGrid(const QRect& anchor, const QSize& size) const override;

private:
    std::shared_ptr<QVMenuWindowCtr> setupETFMenu();
    void openMenu(QVMarketTabViewBtnView* button, bool index);
    void showStockList(qint64 listType, bool attach);
    void showOtherList(QVMarketListPage* page, qint64 listType);
    void closeETFWindows();

    QPointer<QVSubUSStockVC> m_stockVC;
    QPointer<QVUSFinancingStocksVc> m_financingVC;
    QPointer<QVUSOverNightTradeVC> m_overnightVC;
    QPointer<QVUSSectionList> m_sectionVC;
    QMenu* m_indexListMenu = nullptr;
    QMenu* m_finaListMenu = nullptr;
    int m_tmpIndexTag = -1;
    int m_tmpFinaTag = -1;
    bool m_needForceSel = false;
    bool m_firstHKRequest = false;
    bool m_menusShown = true;
    std::shared_ptr<QVMenuWindowCtr> m_ETFMenu;
    QPointer<QVPopWindow> m_areaPopWindow;
    QJsonArray m_areaETFArr;
    quint64 m_permissionObserver = 0;
};

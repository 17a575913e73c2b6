#pragma once

#include "market/home/QVMarketHomePage.h"

// The page behind the A-share tab of the market root page: nine list types (3000 to 3009, no
// 3004) for every user, the stock, financing and section lists, the scrolling industry and
// concept grids, the second level and the way back, and the 3-second tick.
class QVHSMarket : public QVMarketHomePage {
    Q_OBJECT
public:
    explicit QVHSMarket(QWidget* parent = nullptr);
    ~QVHSMarket() override;

    static QList<qint64> menuTypesList() { return {3000, 3001, 3002, 3003, 3005, 3006, 3007, 3008, 3009}; }
    // A type outside the bar has the dashboard's position, 0.
    int positionOfTypeOrHot(qint64 type) const { return std::max(0, positionOfType(type)); }

    void selectTableWithListType(qint64 listType, const std::optional<QVStockItem>& secondItem) override;
    void escBackClickEventWithSecondIdx(qint64 listType) override;
    void reloadTableDataWithListType(qint64 listType, const QString& sortKey, int direction) override;
    // refreshHSStockList
    void tick() override;
    // requestHSStockList
    void requestStockList() override;

    QVSubHSStockVC* stockVC() { return ensureList(m_stockVC); }
    QVHSFinancingStocksVc* financingStocksVc();
    QVHSSectionList* sectionVC();

    void marketTabViewDidSelectIndex(QVMarketTabView* view, int index) override;
    void marketTabViewClickExpandBtnWithBtnView(QVMarketTabView* view, QVMarketTabViewBtnView* button) override;
    void showViewDidSelectItem(QVShowView* view, const std::shared_ptr<QVStockModel>& item) override;
    void qvPopWindowWillClosed(QVPopWindow* window) override;
    void jumpToSecondListWithType(qint64 listType, const QVStockItem& item) override;

private:
    QVMarketListPage* listOfType(qint64 type);

    QPointer<QVSubHSStockVC> m_stockVC;
    QPointer<QVHSFinancingStocksVc> m_financingStocksVc;
    QPointer<QVHSSectionList> m_sectionVC;
};

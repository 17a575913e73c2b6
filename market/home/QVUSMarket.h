#pragma once

#include "market/home/QVMarketHomePage.h"

// The page behind the US tab of the market root page, in its first form: the bar of US list
// types (whole market, exchanges, China concept, ETF, margin, OTC, overnight, indices, industries,
// concepts) over the US list pages, the second level of the section list and the way back, and
// the 3-second tick. The hot dashboard, the ETF category menu and the region and board grids
// come with the full page.
class QVUSMarket : public QVMarketHomePage {
    Q_OBJECT
public:
    explicit QVUSMarket(QWidget* parent = nullptr);
    ~QVUSMarket() override;

    static QList<qint64> menuTypesList() { return {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2010, 2011, 2012, 2013}; }

    void selectTableWithListType(qint64 listType, const std::optional<QVStockItem>& secondItem) override;
    void escBackClickEventWithSecondIdx(qint64 listType) override;
    void reloadTableDataWithListType(qint64 listType, const QString& sortKey, int direction) override;
    // refreshUSStock
    void tick() override;
    // requestUSStockList
    void requestStockList() override;

    void marketTabViewDidSelectIndex(QVMarketTabView* view, int index) override;
    void jumpToSecondListWithType(qint64 listType, const QVStockItem& item) override;
    // The page class serving a list type, made on first use.
    QVMarketListPage* pageForListType(qint64 listType);

protected:
    // First shown: the whole US market.
    void showEvent(QShowEvent* event) override;

private:
    void prepareList(QVMarketListPage* page, qint64 listType);
    void permissionChanged(int mask);

    QPointer<QVSubUSStockVC> m_stockVC;
    QPointer<QVUSFinancingStocksVc> m_financingVC;
    QPointer<QVUSOverNightTradeVC> m_overnightVC;
    QPointer<QVUSSectionList> m_sectionVC;
    quint64 m_permissionObserver = 0;
};

#pragma once

#include "market/hot/QVHotMarketTabView.h"
#include "market/hot/QVHotMarketTableView.h"
#include "market/model/QVHotListRankingModel.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>

class MarketSendDataDelegate;
class QVBaseView;
class QVButton;

// The common design of the dashboard's list panels (turnover; swing and order imbalance): a tab
// strip over one five-column table per ranking, the top rows of the tab's ranking as many as fit,
// one remembered row per ranking reported to the dashboard, a double click opening the security
// on the stock page, and a more button that sorts the market's full list by the tab's key.
class QVHotMarketRankListPanel : public QWidget, public QVHotMarketTabViewDelegate, public QVTableViewEventDelegate {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 24;
    ~QVHotMarketRankListPanel() override;

    qint64 marketType() const { return m_requests->marketType(); }
    void setDelegate(MarketSendDataDelegate* delegate);
    int curentIndex() const { return m_curentIndex; }
    qint64 numberOfRowCount() const { return m_requests->numberOfRowCount(); }
    QVHotListRankingRequests& requests() const { return *m_requests; }
    void setRequestSender(QVHotListRankingRequests::RequestSender sender) { m_requests->setRequestSender(std::move(sender)); }

    // Builds the panel and asks for the first ranking; done when first shown unless done before.
    void viewDidLoad();
    // The ranking of the tab on show and its rows.
    virtual int rankingOfTab(int tab) const = 0;
    int currentRanking() const { return rankingOfTab(m_curentIndex); }
    const QVHotListRankingRequests::Rows& currentDataArr() const { return m_requests->rows(currentRanking()); }
    bool isEmptyTable() const { return currentDataArr().isEmpty(); }
    // Asks for the tab's ranking (the delayed-quote rule unless forced); false when nothing went.
    bool refreshList(bool force);

    qint64 selectedRow(int ranking) const;
    void setSelectedRow(int ranking, qint64 row);
    QVHotMarketTableView* tableOf(int ranking) const;
    QVHotMarketTabView* tabView() const { return m_tabView; }
    QVButton* moreBtn() const { return m_moreBtn; }
    QWidget* bottomView() const { return m_bottomView; }
    // The sort key the more button sends.
    QString currentKey() const { return m_requests->keys().value(currentRanking()); }

    // A cell of a ranking's table (column 0 code, 1 name, 2 price, 3 change, 4 the ranking).
    QVMarketFiledView cellFor(int ranking, int row, int column) const;
    void tableViewSelectionDidChange(int ranking, int row);
    void doubleClickRow(int ranking, int row);
    void moreBtnClick();

    void widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView* tabView, int index) override;
    void tableViewDidMouseClick(QVTableView* table, QInputEvent* event) override;
    void tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event) override;

protected:
    QVHotMarketRankListPanel(qint64 marketType, const QStringList& keys, const QStringList& columnTitles, QWidget* parent);
    // The tab titles, built once at load.
    virtual QStringList tabTitles() const = 0;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Rows;
    void layoutPanel();
    void showTableOf(int ranking);
    void rowsArrived(int ranking);
    int rankingOfTable(QVTableView* table) const;
    int rowUnder(QVTableView* table, QInputEvent* event) const;

    std::unique_ptr<QVHotListRankingRequests> m_requests;
    QStringList m_columnTitles;
    MarketSendDataDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    bool m_loaded = false;
    int m_curentIndex = 0;
    QSize m_currentSize;
    QList<qint64> m_selectedRows;
    QList<QVHotMarketTableView*> m_tables;
    QList<Rows*> m_models;
    QVBaseView* m_topView = nullptr;
    QWidget* m_bottomView = nullptr;
    QVHotMarketTabView* m_tabView = nullptr;
    QVButton* m_moreBtn = nullptr;
};

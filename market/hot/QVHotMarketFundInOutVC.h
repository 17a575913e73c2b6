/*
 * Declares a panel that leaves fetching and holding the lists to a request object, shows them in
 * two tables, and acts itself as the delegate for tab and table events. The request object exists
 * from construction, so the market type and the request sender can be used at once, while the view
 * pointers stay null until viewDidLoad. State kept per tab sits in two-element arrays, index 0 for
 * inflow and 1 for outflow.
 */
#pragma once

#include "market/hot/QVHotMarketTabView.h"
#include "market/hot/QVHotMarketTableView.h"
#include "market/model/QVHotFundFlowModel.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>

class MarketSendDataDelegate;
class QVBaseView;

// The fund in/out panel of the dashboards: "资金流入" and "资金流出" over a five-column table of
// a market's largest net inflows or outflows, one remembered row per list reported to the
// dashboard, a double click opening the stock page. Market type 0 Hong Kong, 1 A-share, 2 US.
class QVHotMarketFundInOutVC : public QWidget, public QVHotMarketTabViewDelegate, public QVTableViewEventDelegate {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 24;
    explicit QVHotMarketFundInOutVC(qint64 marketType, QWidget* parent = nullptr);
    ~QVHotMarketFundInOutVC() override;

    qint64 marketType() const { return m_requests->marketType(); }
    void setDelegate(MarketSendDataDelegate* delegate);
    int curentIndex() const { return m_curentIndex; }
    QVHotFundFlowRequests& requests() const { return *m_requests; }
    void setRequestSender(QVHotFundFlowRequests::RequestSender sender) { m_requests->setRequestSender(std::move(sender)); }

    void viewDidLoad();
    void refreshFundInOutData(bool force = false) { m_requests->refresh(m_curentIndex, force); }
    bool isEmptyTable() const { return m_requests->list(m_curentIndex).isEmpty(); }
    // Shows a tab's table and asks for its list.
    void selectMenuViewWithIndex(int index);
    qint64 fundInSelectedRow() const { return m_selected[0]; }
    qint64 fundOutSelectedRow() const { return m_selected[1]; }
    void setFundInSelectedRow(qint64 row) { setSelectedRow(0, row); }
    void setFundOutSelectedRow(qint64 row) { setSelectedRow(1, row); }
    qint64 numberOfRowCount() const { return m_numberOfRowCount; }

    QVHotMarketTabView* tabView() const { return m_tabView; }
    // Any tab but 0 gives the second table; null before viewDidLoad.
    QVHotMarketTableView* tableOf(int tab) const { return m_tables[tab == 0 ? 0 : 1]; }
    QVMarketFiledView cellFor(int tab, int row, int column) const;
    void tableViewSelectionDidChange(int tab, int row);
    void doubleClickRow(int tab, int row);

    void widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView* tabView, int index) override;
    void tableViewDidMouseClick(QVTableView* table, QInputEvent* event) override;
    void tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Rows;
    void setSelectedRow(int tab, qint64 row);
    void layoutPanel();
    void listArrived(int tab);
    int rowUnder(QVTableView* table, QInputEvent* event) const;

    std::unique_ptr<QVHotFundFlowRequests> m_requests;
    MarketSendDataDelegate* m_delegate = nullptr;
    // Goes null when a QObject delegate dies; m_delegateIsObject tells that case from a delegate
    // that was never a QObject.
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    bool m_loaded = false;
    int m_curentIndex = 0;
    qint64 m_numberOfRowCount = 0;
    // Size at the last full layout. It starts as an invalid QSize, which no real widget size
    // equals, so the first layout is not skipped.
    QSize m_currentSize;
    // Remembered row of each tab, -1 for none; it is kept when the tab changes and when a new list
    // arrives.
    qint64 m_selected[2] = {-1, -1};
    QVHotMarketTableView* m_tables[2] = {nullptr, nullptr};
    // Each is a child of its table, which deletes it.
    Rows* m_models[2] = {nullptr, nullptr};
    QVBaseView* m_topView = nullptr;
    QWidget* m_bottomView = nullptr;
    QVHotMarketTabView* m_tabView = nullptr;
};

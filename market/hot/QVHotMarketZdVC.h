#pragma once

#include "market/hot/QVHotMarketTabView.h"
#include "market/hot/QVHotMarketTableView.h"
#include "market/model/QVHotRankingModel.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class MarketSendDataDelegate;
class QVBaseView;
class QVButton;
class QVStockModel;

// The gainers-and-losers panel of the hot dashboards: a tab row over two tables showing the top
// 10 of a ranking in descending order (gainers, fastest risers) and in ascending order (losers,
// fastest fallers), with code, name, price and change or speed. One highlighted row across both
// tables, reported to the dashboard; a double click opens the security on the stock page; the
// first gainers list selects its top row once so that the dashboard's chart starts there. Market
// type 0 Hong Kong, 1 A-share, 2 US; load type 0 change ranking, 1 speed or ETF ranking.
class QVHotMarketZdVC : public QWidget, public QVHotMarketTabViewDelegate, public QVTableViewEventDelegate {
    Q_OBJECT
public:
    static QVHotMarketZdVC* initHotMarketZdVCWithMarketType(qint64 marketType, qint64 loadType,
                                                            QWidget* parent = nullptr);
    ~QVHotMarketZdVC() override;

    static constexpr int kTitleHeight = 24;
    // Widths of the code column and of the price and change columns.
    static constexpr int kCodeWidth = 65;
    static constexpr int kFigureWidth = 80;

    // The tab titles of a panel; befAfterMarketType 1 or -1 names the US extended-hours tab
    // "盘前涨跌幅", any other value "盘后涨跌幅".
    static QStringList tabTitles(qint64 marketType, qint64 loadType, bool usDataShown, qint64 befAfterMarketType);

    qint64 marketType() const { return m_requests->marketType(); }
    qint64 hotType() const { return m_requests->loadType(); }
    void setDelegate(MarketSendDataDelegate* delegate);
    int currentIndex() const { return m_requests->currentIndex(); }
    qint64 ASCSelRow() const { return m_ascSelRow; }
    qint64 DESCSelRow() const { return m_descSelRow; }
    void setASCSelRow(qint64 row);
    void setDESCSelRow(qint64 row);
    int numberOfRow() const { return m_numberOfRow; }
    QString secondTit() const { return m_secondTit; }
    bool isAlreadyLoad() const { return m_requests->isAlreadyLoad(); }

    // Builds the panel and sends the first (unforced) request; done when the panel is first shown
    // unless its owner did it before.
    void viewDidLoad();
    void refreshData(bool force = false) { m_requests->refreshData(force); }
    bool judgeIsEmptyTable() const;
    void switchUSStockNotiEvent();
    QVHotRankingRequests& requests() const { return *m_requests; }
    void setRequestSender(QVHotRankingRequests::RequestSender sender) { m_requests->setRequestSender(std::move(sender)); }

    QVHotMarketTabView* tabMenu() const { return m_tabMenu; }
    QWidget* topView() const { return m_topView; }
    QWidget* bottomView() const { return m_bottomView; }
    QVButton* jumpBtn() const { return m_jumpBtn; }
    QVTableView* ascTableView() const { return m_ascTable; }
    QVTableView* descTableView() const { return m_descTable; }

    // The four fields of a row of the ascending or descending table.
    QVHotZdTableCell cellForRow(bool descending, int row) const;
    // A new selected row n of a table (click or keyboard).
    void tableViewSelectionDidChange(QVTableView* table, int row);
    // A double click on a row of a table (-1: none under the mouse).
    void doubleClickRow(QVTableView* table, int row);

    void widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView* tabView, int index) override;
    void tableViewDidMouseClick(QVTableView* table, QInputEvent* event) override;
    void tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Rows;
    QVHotMarketZdVC(qint64 marketType, qint64 loadType, QWidget* parent);
    void initTabMenu();
    void layoutPanel();
    void reloadTable(bool descending);
    void usMarketStateChanged();
    void selectFirstGainer(const std::shared_ptr<QVStockModel>& first);
    QString computeSecondTit() const;
    int rowUnder(QVTableView* table, QInputEvent* event) const;
    const QVHotRankingRequests::List& listOf(bool descending) const;

    std::unique_ptr<QVHotRankingRequests> m_requests;
    MarketSendDataDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    bool m_loaded = false;
    qint64 m_ascSelRow = -1;
    qint64 m_descSelRow = -1;
    int m_numberOfRow = 0;
    QString m_secondTit;
    QVBaseView* m_topView = nullptr;
    QWidget* m_bottomView = nullptr;
    QVBaseView* m_marginLineView = nullptr;
    QVBaseView* m_lineView = nullptr;
    QVHotMarketTabView* m_tabMenu = nullptr;
    QVButton* m_jumpBtn = nullptr;
    QVTableView* m_ascTable = nullptr;
    QVTableView* m_descTable = nullptr;
    Rows* m_ascRows = nullptr;
    Rows* m_descRows = nullptr;
};

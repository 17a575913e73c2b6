#pragma once

#include "market/model/QVBaseMarketListModel.h"

#include "data/security/QVStockItem.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBaseMarketListVC;

// The rows of the compact watchlist: the user's all-stocks watchlist group in its shown order,
// read from the session's watchlist manager instead of a server-sorted list. The quotes of the
// rows around the visible ones, their pushes and blinking are the market list's own.
class QVCompactWatchlistModel : public QVBaseMarketListModel {
    Q_OBJECT
public:
    using StocksSource = std::function<QList<std::shared_ptr<QVStockModel>>()>;

    explicit QVCompactWatchlistModel(QObject* parent = nullptr);

    // Where the rows come from (the current session's all-stocks group unless set).
    void setStocksSource(StocksSource source) { m_source = std::move(source); }
    // Called after the rows were rebuilt (the host selects its security again).
    void setRowsChangedBlock(std::function<void()> block) { m_rowsChanged = std::move(block); }
    // The row of a security, or kNoRow.
    qint64 rowOfCode(const QString& code) const;

    // The "list request": the rows are rebuilt from the watchlist at once.
    void _requestStockFundationInfoList(bool manual) override;
    // The 3-second tick: the rows when there are none yet, else the quotes of the visible rows.
    void threeSecondEvent() override;
    // The quotes of a watchlist mix markets: every market's records of the answer apply.
    void pbRefreshDetailDataCallback(const PBResponse& response) override;

private:
    QList<std::shared_ptr<QVStockModel>> watchlistStocks() const;

    StocksSource m_source;
    std::function<void()> m_rowsChanged;
};

// The left column of the single-stock page: a title strip over the market list controller
// showing the user's watchlist. A click on a row (or Enter, or a double click) shows that
// security on the page; the row menu's trade item asks the page to trade it. The page selects
// its own security here whenever it changes; that selection is not reported back. The rows
// follow the watchlist manager's changes and the page's 3-second refresh.
class QVCompactWatchlist : public QWidget, public MarketSendDataDelegate {
    Q_OBJECT
public:
    using StockBlock = std::function<void(const QVStockItem&)>;
    static constexpr int kTitleHeight = 30;

    QVCompactWatchlist(QWidget* parent, StockBlock clicked, StockBlock trade,
                       std::unique_ptr<QVCompactWatchlistModel> model = nullptr);
    ~QVCompactWatchlist() override;

    // The page's security: selected and scrolled into view when it is in the list.
    void selectStockChanged(const QVStockItem& stock);
    // The page's 3-second refresh.
    void refreshAllStock();
    // The watchlist changed: the rows are built again.
    void reloadStocks();

    QVBaseMarketListVC* listVC() const { return m_list; }
    QVCompactWatchlistModel& model() const { return *m_model; }
    QString pageCode() const { return m_pageCode; }
    QLabel* emptyLabel() const { return m_empty; }

    // A settled selection in the list (the user's click or the page's own).
    void selectChangedWithVc(QVBaseMarketListModel* model, const std::shared_ptr<QVStockModel>& stock) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void selectPageRow();
    void layoutList();

    QVCompactWatchlistModel* m_model = nullptr;
    QVBaseMarketListVC* m_list = nullptr;
    QLabel* m_empty = nullptr;
    StockBlock m_clicked;
    StockBlock m_trade;
    QString m_pageCode;
};

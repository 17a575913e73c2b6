#pragma once

// The small window in which the user picks the securities superimposed on the chart of the
// current security: a stock search box at the top, the picked list with a delete button per row,
// the counter "n/3" and a hint while the list is empty. At most three securities; the chart's own
// security, duplicates and entries that are not securities are ignored silently; US securities do
// not mix with other markets on time-sharing, five-day and minute K-line charts. After every
// addition or removal the host's change block runs (the host stores the list and redraws).
// Closing the window changes nothing in the list. Main thread only.

#include "data/security/QVStockItem.h"
#include "ui/search/QVStockSearchVc.h"
#include "ui/windows/QMSimpleWindow.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QLabel;
class QVStockSuperimposeCell;

class QVStockSuperImposeWC : public QMSimpleWindow, public QVStockSearchVcDelegate {
    Q_OBJECT
public:
    static constexpr int kMaxStocks = 3;
    static constexpr int kRowHeight = 26;

    explicit QVStockSuperImposeWC(QWidget* parent = nullptr);
    ~QVStockSuperImposeWC() override;

    void setCurrentStockCode(const QString& code);
    const QString& currentStockCode() const { return m_currentStockCode; }
    void setMarketType(qint64 type) { m_marketType = type; }
    qint64 marketType() const { return m_marketType; }
    void setChartType(qint64 type);
    qint64 chartType() const { return m_chartType; }
    void setArrStocks(const QList<QVStockItem>& stocks) { m_arrStocks = stocks; }
    const QList<QVStockItem>& arrStocks() const { return m_arrStocks; }
    void setStocksChangedBlock(std::function<void()> block) { m_stocksChangedBlock = std::move(block); }
    qint64 selectedRow() const { return m_selectedRow; }
    void setSelectedRow(qint64 row) { m_selectedRow = row; }

    // Refreshes the empty state, the counter and the list.
    void reloadData();
    bool becomeFirstResponder();

    // The admission of a picked search entry.
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    // The row's delete button.
    void deleteStockAtRow(qint64 row);
    // A click in the list at a point of the list view (below the last row: no row).
    void tableViewDidMouseClick(const QPoint& at);

    // The refusal text of an entry of a market on this chart; empty when it is admitted.
    static QString conflictText(qint64 chartMarket, qint64 entryMarket, qint64 chartType);
    static QString marketName(qint64 market);
    // How refusals are shown (title, text); default: the modal alert with "确定" on the next turn
    // of the event loop.
    std::function<void(const QString& title, const QString& text)> presentAlert;

    // ---- Parts ----
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc.get(); }
    QWidget* searchBgView() const { return m_searchBgView; }
    QWidget* tableView() const { return m_tableView; }
    QLabel* lblTips() const { return m_lblTips; }
    QLabel* lblCount() const { return m_lblCount; }
    QLabel* lblPlaceHolder() const { return m_lblPlaceHolder; }
    const QList<QVStockSuperimposeCell*>& rows() const { return m_rows; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowWillClose();
    void colourRow(qint64 row);
    void applySkin();
    void layoutContent();
    void showAlert(const QString& text);

    QString m_currentStockCode;
    qint64 m_marketType = 0;
    qint64 m_chartType = 0;
    QList<QVStockItem> m_arrStocks;
    std::function<void()> m_stocksChangedBlock;
    qint64 m_selectedRow = -1;

    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
    QWidget* m_searchBgView = nullptr;
    QWidget* m_tableView = nullptr;
    QLabel* m_lblTips = nullptr;
    QLabel* m_lblCount = nullptr;
    QLabel* m_lblPlaceHolder = nullptr;
    QList<QVStockSuperimposeCell*> m_rows;
};

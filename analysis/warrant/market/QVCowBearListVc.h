#pragma once

#include "proto/warrant_futures_quote.pb.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class QVRoundLotMarketViewModel;
class QVStockItem;

// The underlyings whose warrants (first tab) or CBBC (second tab) traded most over the past five
// days: code, name, turnover, and per day the two kinds' shares of the market's turnover of that
// kind with their ratio. At least ten rows; a double click on an underlying opens it.
class QVCowBearListVc : public QWidget {
public:
    static constexpr int kRowHeight = 74;
    static constexpr int kMinRows = 10;

    explicit QVCowBearListVc(QWidget* parent = nullptr, QVRoundLotMarketViewModel* model = nullptr);

    void refreshData(bool timerTick, bool minuteTick);
    void stockWarrantOrCallableBullDataCallbackWithResponse(const HqWarrantTurnoverTopListResponse& r);
    // 0 warrants, 1 CBBC; picking the current tab does nothing.
    void selectTab(int index);
    // A double click on a row: opens a data row's underlying, ignores a filler row.
    void openRow(int row);

    int selectIndex() const { return m_selectIndex; }
    int selectRow() const { return m_selectRow; }
    QTableWidget* tableView() const { return m_table; }
    QLabel* rightTitleLabel() const { return m_right; }
    // Opens a stock; by default the stock module of the main window.
    std::function<void(const QVStockItem&)> openStockBlock;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void reloadTable();

    QVRoundLotMarketViewModel* m_model;
    QWidget* m_top;
    QPushButton* m_tabs[2];
    QLabel* m_right;
    QTableWidget* m_table;
    QLabel* m_tip;
    int m_selectIndex = 0;
    // The chosen row; the first until the user picks another.
    int m_selectRow = 0;
    HqWarrantTurnoverTopListResponse m_resp;
};

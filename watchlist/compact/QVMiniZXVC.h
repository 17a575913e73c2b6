#pragma once

#include "ui/table/QVTableView.h"
#include "watchlist/model/QVMiniZXModel.h"

#include <QWidget>

#include <functional>
#include <memory>

class QTimer;
class QVMiniZXTableModel;

// The mini window's watchlist pane: the whole watchlist in four columns (code, name, price,
// change) with 20-point rows; the rows on screen are refreshed and subscribed by its data side
// (QVMiniZXModel). It tells its host when the pointer enters or leaves a row and which stock a
// click chose. The host floats it in a 300 x 248 window. Main thread only.
class QVMiniZXVC : public QWidget, public QVTableViewEventDelegate {
    Q_OBJECT
public:
    using StockPtr = QVMiniZXModel::StockPtr;
    static constexpr int kWidth = 300, kHeight = 248, kRowHeight = 20;
    // How long after the last scroll step the scroll counts as ended.
    static constexpr int kScrollEndMs = 300;
    // The least widths of the columns when their cells need less.
    static constexpr int kMinCodeWidth = 50, kMinNameWidth = 40, kMinFigureWidth = 50;

    explicit QVMiniZXVC(QWidget* parent = nullptr);
    ~QVMiniZXVC() override;

    QVMiniZXModel& model() { return *m_model; }
    QVTableView* tableView() const { return m_tableView; }
    qint64 selectRow() const { return m_selectRow; }

    void refreshAllStock() { m_model->refreshAllStock(); }
    void subscribeOptionalList() { m_model->subscribeOptionalList(); }
    void cancelSubscribeOptionalList() { m_model->cancelSubscribeOptionalList(); }

    // The rows whose views lie in the table's visible rectangle.
    QVMiniZXModel::Stocks getVisibleStockData() const;

    std::function<void(int row, bool inside)> mouseInEventBlock;
    std::function<void(const StockPtr& stock)> mouseClickEventBlock;

    // A single click at a point of the table's viewport.
    void clickAt(const QPoint& viewportPos);
    void tableViewDidMouseClick(QVTableView* table, QInputEvent* event) override;

    // Colours of the rows (re-read from the skin on every appearance).
    void applySkin();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void selectRowAt(qint64 row);
    void reloadTable();
    void fitColumns();
    void scrolled();

    std::unique_ptr<QVMiniZXModel> m_model;
    QVMiniZXTableModel* m_tableModel = nullptr;
    QVTableView* m_tableView = nullptr;
    QTimer* m_scrollEnd = nullptr;
    bool m_scrolling = false;
    qint64 m_selectRow = -1;
};

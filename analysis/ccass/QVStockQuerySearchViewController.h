#pragma once

#include "analysis/model/ccass/QVStockQuerySearchModel.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/pickers/QVCalenderCell.h"
#include "ui/pickers/QVCalenderView.h"
#include "ui/search/QVStockSearchVc.h"

#include <QPointer>

#include <memory>


// What the holders list tells its owner (the by-stock tab).
class QVStockQuerySearchViewControllerDelegate {
public:
    virtual ~QVStockQuerySearchViewControllerDelegate() = default;
    // The security or the range shown changed: the security and the end date.
    virtual void searchVcDataChanged(const QVStockItem& item, const QDate& endDate)
    {
        Q_UNUSED(item);
        Q_UNUSED(endDate);
    }
};

// The holders list of the by-stock tab: the stock search box and the two date buttons above a
// grid of every CCASS participant holding the security over the range, with a count at the
// grid's right edge. A click on a name jumps to that participant's holdings, a click on its change
// ratio opens its holding history. Column order and widths are kept per account. Main thread only.
class QVStockQuerySearchViewController : public QVBaseView,
                                         public QVTableGridDataSource,
                                         public QVTableGridDelegate,
                                         public QVStockSearchVcDelegate,
                                         public QVCalendarViewDelegate {
    Q_OBJECT
public:
    // Runs an alert (the message box by default; tests replace it).
    using AlertRunner = std::function<void(const QString& message, const QString& informText)>;

    explicit QVStockQuerySearchViewController(QWidget* parent = nullptr);
    ~QVStockQuerySearchViewController() override;

    void setDelegate(QVStockQuerySearchViewControllerDelegate* delegate) { m_delegate = delegate; }
    void setAlertRunner(AlertRunner runner) { m_alert = std::move(runner); }
    void setTodayProvider(std::function<QDate()> today) { m_today = std::move(today); }

    void selectStockItem(const QVStockItem& item, const QDate& startDate, const QDate& endDate);
    const std::optional<QVStockItem>& stockItem() const { return m_model->stockItem(); }
    void timerEvent() { m_model->timerEvent(); }

    QVStockQuerySearchModel* model() const { return m_model; }
    QVTableGrid* tableGrid() const { return m_grid; }
    QVButton* startDateBtn() const { return m_startDateBtn; }
    QVButton* endDateBtn() const { return m_endDateBtn; }
    QVLabel* countLabel() const { return m_countLabel; }
    QVStockSearchVc* searchVc() const { return m_searchVc.get(); }
    const std::shared_ptr<QVGridColumnArray>& columnModels() const { return m_columns; }

    // A click on a date button opens its calendar; a day picked there goes through the checks.
    void datePickerBtnClick(QVButton* button);
    void pickDate(QVButton* button, const QDate& date);
    // A click at a cell: the name jumps, the change ratio opens the history.
    void clickCell(qint64 column, qint64 row);

    // ---- grid
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column) override;
    bool tableGridCanMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    bool tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    bool tableGridCanMoveRows(QVTableGrid* grid, const qv::IndexSet& rows, qint64 toIndex) override;
    void tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors,
                                           qint64 column) override;
    void tableGridDidMoveColumns(const QVNotification& notification) override;
    void tableGridResizeColumnWithIndex(QVTableGrid* grid, qint64 column) override;
    bool tableGridShouldEditColumn(QVTableGrid*, qint64, qint64) override { return false; }
    // ---- search box and calendar
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    void didSelectDate(const QDate& date, const QString& identifier) override;

    // Saves the grid's column order and widths for the account.
    void saveColumnLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintContent(QPainter& painter) override;
    using QVBaseView::timerEvent; // Qt's handler of its timers, beside the hub tick of the same name

private:
    void applyGridSkin();
    void buildColumns(const QList<QVStockQuerySearchModel::ColumnInfo>& infos);
    void reloadFromModel();
    QString identifierOf(qint64 column) const;

    QPointer<QVStockQuerySearchModel> m_model;
    QPointer<QVBaseView> m_searchBgView;
    QPointer<QVLabel> m_dateLabel;
    QPointer<QVButton> m_startDateBtn;
    QPointer<QVLabel> m_dateToLabel;
    QPointer<QVButton> m_endDateBtn;
    QPointer<QVLabel> m_countLabel;
    QPointer<QVTableGrid> m_grid;
    std::unique_ptr<QVStockSearchVc> m_searchVc;
    std::shared_ptr<QVGridColumnArray> m_columns = std::make_shared<QVGridColumnArray>();
    QPointer<QVCalenderView> m_calendar;
    QPointer<QVPopWindow> m_calendarWindow;
    QPointer<QVButton> m_currentDatePickerBtn;
    qint64 m_selectRow = 0;
    QVStockQuerySearchViewControllerDelegate* m_delegate = nullptr;
    AlertRunner m_alert;
    std::function<QDate()> m_today;
};

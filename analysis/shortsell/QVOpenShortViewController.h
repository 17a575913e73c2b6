#pragma once

#include "analysis/model/buyback/QVOpenShortQuery.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "analysis/shortsell/QVShortSellTableStyle.h"
#include "ui/grid/QVTableGridDelegate.h"

#include <QWidget>

#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QVRepoEmptyView;
class QVTableGrid;

// The weekly pane of the short-selling query page: the reports of outstanding short positions of
// one security over the two years up to a report date chosen from a menu, in a sortable
// eight-column table whose column groups are tinted, with an empty-state view while nothing came.
// Requests and rows live in QVOpenShortQuery. The page owns the pane.
class QVOpenShortViewController : public QWidget, public QVShortSellTableDataSource, public QVTableGridDelegate {
    Q_OBJECT
public:
    explicit QVOpenShortViewController(QWidget* parent = nullptr);
    ~QVOpenShortViewController() override;

    // The report dates of the menu ("yyyy/MM/dd"); the menu is rebuilt on its first date.
    void setHollowDateArray(const QStringList& dates);
    const QStringList& hollowDateArray() const { return m_query.hollowDateArray(); }
    void setStockItem(const QVStockItem& item) { m_query.setStockItem(item); }
    const std::optional<QVStockItem>& stockItem() const { return m_query.stockItem(); }
    // A jump: the day goes on the button when it is a report date, then the security is shown.
    void selectStockItem(const QVStockItem* item, const QDate& date);

    QVOpenShortQuery& query() { return m_query; }
    QVTableGrid* tableView() const { return m_tableView; }
    QVRepoEmptyView* emptyView() const { return m_emptyView; }
    QPushButton* datePickerBtn() const { return m_datePickerBtn; }
    QMenu* datePickMenu() const { return m_datePickMenu; }
    QLabel* headerTittleLabel() const { return m_headerTittleLabel; }

    void datePickBtnClickEvent();
    // The menu's entries, marked as chosen (tests and the menu's own clicks).
    void datePickMenuItemClick(int index);

    // ---- grid
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors,
                                           qint64 column) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;
    void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event) override;
    bool tableGridShouldEditColumn(QVTableGrid* grid, qint64 column, qint64 row) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUI();
    void setupColor();
    void layoutPane();
    void updateDatePickerMenu();
    void answered();

    QVOpenShortQuery m_query;
    QWidget* m_headerView = nullptr;
    QLabel* m_headerTittleLabel = nullptr;
    QPushButton* m_datePickerBtn = nullptr;
    QMenu* m_datePickMenu = nullptr;
    QVTableGrid* m_tableView = nullptr;
    std::shared_ptr<std::vector<std::shared_ptr<QVGridColumn>>> m_columns;
    QVRepoEmptyView* m_emptyView = nullptr;
};

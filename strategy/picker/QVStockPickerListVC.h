#pragma once

#include "ui/marketlist/QVBaseMarketListVC.h"
#include "strategy/model/QVStockPickerListModel.h"

#include <functional>

// The stock picker's result grid: the market list grid over the picker's list data
// (QVStockPickerListModel), rows from a screening in the server's order, quotes for the rows
// around the visible ones, pushes and blinking of the base list, a header click screening again
// in the column's order on the server, the result-set view (base columns plus the chosen
// conditions' columns, arranged in the picker column list) and the full-list view (the
// ordinary list columns), the selection reported at once and to the page after 0.1 s, and the
// Hong Kong basic-price banner. The picker screen and the saved-plan preview host it.
class QVStockPickerListVC : public QVBaseMarketListVC {
    Q_OBJECT
public:
    explicit QVStockPickerListVC(bool isStockPickView = true, QWidget* parent = nullptr);
    ~QVStockPickerListVC() override;

    QVStockPickerListModel& model() const { return static_cast<QVStockPickerListModel&>(listModel()); }
    bool isStockPickView() const { return m_isStockPickView; }

    // ---- owner's operations
    int marketType() const { return model().marketType(); }
    void setMarketType(int market);
    quint64 pickType() const { return model().pickType(); }
    void pickTypeHadChangedWithType(quint64 pickType, const QStringList& changedViewIds);
    void requestStockPickerWithConditionArr(const QVStrategyConditionModels& conditions);
    void clearDataSource() { model().clearDataSource(); }
    void setFilteredFinishedBlock(std::function<void(quint64)> block) { model().filteredFinishedBlock = std::move(block); }
    using SelectBlock = std::function<void(const std::shared_ptr<QVStockModel>&)>;
    void setTableGridSelectBlock(SelectBlock block) { m_selectBlock = std::move(block); }
    // The header column whose menu was opened last.
    QVGridColumn* rightClickSelectTableColumn() const { return m_rightClickColumn; }

    // The picker's banner rule: the Hong Kong basic-price banner for Hong Kong users without
    // Level 2; none in the other markets.
    void updatePickerBanners();

    // ---- base list steps replaced
    void viewDidAppear() override;
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors,
                                           qint64 column) override;
    bool tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    void exchangeColumnsLocationWithStartIndex(qint64 start, qint64 toIndex) override;
    void validateMenuForGridColumn(QMenu* menu, QVGridColumn* column) override;
    void columnsDidChange() override;

private:
    void permissionBitHandled(int bit);

    bool m_isStockPickView = true;
    SelectBlock m_selectBlock;
    QVGridColumn* m_rightClickColumn = nullptr;
    // The grid's column identifiers as last configured (before a drag reorders the grid).
    QStringList m_shownIds;
};

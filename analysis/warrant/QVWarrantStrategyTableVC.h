#pragma once

#include "analysis/model/warrant/QVWarrantStrategyTableModel.h"
#include "ui/marketlist/QVBaseMarketListVC.h"

// The warrant screener's result table: the market list grid over QVWarrantStrategyTableModel
// with the warrant columns (list type 5000), the table's own cell texts for the warrant terms,
// server re-sorts by any column, the ordered refresh when scrolling ends and the Hong Kong
// basic-price banner for users without level 2. Screener pages pass screener mode; the saved
// plans page passes saved-plan mode.
class QVWarrantStrategyTableVC : public QVBaseMarketListVC {
    Q_OBJECT
public:
    explicit QVWarrantStrategyTableVC(bool isWarrantStrategyView = true, QWidget* parent = nullptr);
    ~QVWarrantStrategyTableVC() override;

    QVWarrantStrategyTableModel& model() const { return static_cast<QVWarrantStrategyTableModel&>(listModel()); }

    // ---- host operations and callbacks
    void filtrateWithConditons(const QList<HqPickerConditionVo>& conditions, const std::optional<QVStockItem>& item)
    {
        model().filtrateWithConditions(conditions, item);
    }
    void refreshWarrantStrategyTableData() { model().refreshWarrantStrategyTableData(); }
    void removeDataReload() { model().removeDataReload(); }
    void refreshBMP() { model().refreshBMP(); }
    void setRequestDataBlock(std::function<void()> block) { model().requestDataBlock = std::move(block); }
    void setRefreshBmpBlock(std::function<void()> block) { m_refreshBmpBlock = std::move(block); }
    void setScreenResultBlock(std::function<void(qint64)> block) { model().screenResultBlock = std::move(block); }
    void setTableGridSelectBlock(StockBlock block) { model().tableGridSelectBlock = std::move(block); }

    // ---- base list steps replaced
    void viewDidAppear() override;
    QVariant cellText(qint64 column, qint64 row) override;
    void _setUpColumnWidth(QVGridColumn& column, const QString& identifier) override;
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors,
                                           qint64 column) override;
    void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView) override;
    void hqPermissionSwitch(int mask) override;

private:
    void switchBanner();
    std::function<void()> m_refreshBmpBlock;
};

#pragma once

#include "ui/marketlist/QVBaseMarketListVC.h"
#include "watchlist/model/QVSubOptionalStockModel.h"

#include <functional>

// The market module's full watchlist table: the market list controller over the shown group's
// rows (QVSubOptionalStockModel), with the watchlist's 56 columns whose saved order keeps the
// hidden remark column in its place, the add row, moves by menu, hot key and row drag (refused
// while sorted, in the positions group and across markets under smart sort), and the group
// operations of the row menu. Main thread.
class QVSubOptionalStockVC : public QVBaseMarketListVC {
    Q_OBJECT
public:
    explicit QVSubOptionalStockVC(QWidget* parent = nullptr);
    ~QVSubOptionalStockVC() override;

    QVSubOptionalStockModel& optionalModel() const { return *m_optional; }

    // The page's two callbacks: open the settings window at a group (the add row), close it.
    void setShowAddOptionalWindowBlock(std::function<void(const QString& groupId)> block);
    void setDismissAddOptionalWindowBlock(std::function<void()> block);

    // ---- Page-facing
    void setCurrentGroup(const std::shared_ptr<QVOptionalGroupOperateModel>& group);
    std::shared_ptr<QVOptionalGroupOperateModel> currentGroup() const { return listModel().currentGroup(); }
    void getGroupStockList() { m_optional->getGroupStockList(); }
    void cancelSubscribePush() { listModel().cancelSubscribePush(); }
    void setHadRefreshed(bool v) { listModel().setHadRefreshed(v); }
    void refreshStockWarningSign() { listModel().refreshStockWarningSign(); }
    // The bottom banner: the US delayed-quote banner in the US group for a user without US
    // quotes, else the basic-market-price banner for a user without Hong Kong level-2 rights.
    void updateBottomSwitchView();
    // The list type of a group: its system index "0" to "4", else 5.
    static qint64 listTypeOfGroup(const QVOptionalGroupOperateModel& group);

    // ---- Columns: the hidden remark column keeps its place and width in the save
    QVariantList getColumnInfoesForPreference() const override;
    void exchangeColumnsLocationWithStartIndex(qint64 start, qint64 toIndex) override;
    void showNoteColumnStateChanged();
    bool tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    void tableGridResizeColumnWithIndex(QVTableGrid* grid, qint64 column) override;

    // ---- Moves
    void handleMoveActionWithItemID(const QString& itemId) override;
    void hotKeyEventForMoveupOptional();
    void hotKeyEventForMoveDownOptional();
    bool tableGridMoveRows(QVTableGrid* grid, const qv::IndexSet& rows, qint64 toIndex) override;
    bool tableGridCanMoveRows(QVTableGrid* grid, const qv::IndexSet& rows, qint64 toIndex) override;
    // The move of a row drag: the first dragged row and the drop index (whether it was taken).
    bool moveRowsFrom(qint64 from, qint64 dropIndex);

    // ---- Hooks of the base list
    void showAddOptionStockWindow() override;
    void dismissAddOptionStockWindow() override;
    void recoverSortByDefault() override;
    void viewDidAppear() override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors,
                                           qint64 column) override;

    // Selects column 0 and a row when it is a stock row.
    void selectRowAfterReload(qint64 row);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void setupBMPVc();
    void setupUSDelayVc();
    bool sorted() const { return !listModel().sortKey().isEmpty(); }
    bool positionsGroup() const;
    void rereadSavedColumns();

    QVSubOptionalStockModel* m_optional = nullptr;
    std::function<void(const QString&)> m_showAdd;
    std::function<void()> m_dismissAdd;
    quint64 m_noteObserver = 0;
};

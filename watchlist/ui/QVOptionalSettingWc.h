#pragma once

#include "core/base/QVNotificationCenter.h"
#include "ui/pickers/QVSelectView.h"
#include "ui/search/QVStockSearchVc.h"
#include "models/watchlist/QVOptionalStockModel.h"
#include "watchlist/ui/QVOptionalAddGroupWc.h"
#include "watchlist/ui/QVOptionalSettingTable.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVOptionalGroupOperateModel;
class QVOptionalSettingGroupView;
class QVOptionalStocksManager;

// The watchlist settings window "自选管理", one per login, non-modal, with three pages on a tab
// bar: the groups (select, create, rename, delete, reorder by dragging) with the securities of the
// selected group (add with the search box, tick and delete, delete the invalid ones, to top and to
// bottom, reorder by dragging, drag onto a group to add it there); the smart display options; the
// list preferences. Every change goes through the watchlist manager and its UI and network
// components; the lists follow the manager's notifications. The window keeps no data of its own
// beyond the rows it shows and uses one light look whatever the skin.
class QVOptionalSettingWc : public QWidget,
                            public QVSelectViewDelegate,
                            public QVOptionalSettingTableSource,
                            public QVStockSearchVcDelegate,
                            public QVOptionalAddGroupWcDelegate {
    Q_OBJECT
public:
    using GroupPtr = std::shared_ptr<QVOptionalGroupOperateModel>;
    using StockRow = std::shared_ptr<QVOptionalStockModel>;
    static constexpr int kWidth = 760;
    static constexpr int kHeight = 540;

    explicit QVOptionalSettingWc(QWidget* parent = nullptr);
    ~QVOptionalSettingWc() override;

    // The caller's opening: centre, show, set the group, reload.
    void openWithGroup(const GroupPtr& group, QWidget* callerWindow = nullptr);

    // ---- Groups page ----
    void setSelectGroup(const GroupPtr& group);
    GroupPtr selectGroup() const { return m_selectGroup; }
    const QList<GroupPtr>& groups() const { return m_groups; }
    int selectGroupRow() const { return m_selectGroupRow; }
    int selectStockRow() const { return m_selectStockRow; }
    int currentIndex() const { return m_currentIndex; }
    const QList<StockRow>& stocks() const { return m_stocks; }
    const QList<StockRow>& selectStocks() const { return m_selectStocks; }
    const QList<StockRow>& invalidStocks() const { return m_invalidStocks; }
    // The select-all box over the securities (off, mixed or on).
    Qt::CheckState headerState() const { return m_headerState; }

    void reloadDataSource();
    void _selectGroup(const GroupPtr& group);
    void deleteGroupWithGroupIdx(int index);
    void showAddNewGroupWindow();
    // A group row's and a security row's hover buttons.
    void groupRowAction(int row, quint64 operation);
    void stockRowAction(int groupRow, int row, quint64 operation);
    void _handleSelectAllBtnAction();
    void _handleStockStateChangeAction(const StockRow& model);
    void deleteSelectBtnClick();
    void deleteInvalidBtnClick();
    void requestAddStockToGroupsWithGroup(const GroupPtr& group, const QVStockItem& stock);
    void requestGroupSort();
    // Up or Down in the group list; false when nothing moved.
    bool moveGroupSelection(int key);

    // ---- Display pages ----
    void _updateUIByPreference();
    void configDropViews();
    void smartshowStateChanged() { _updateUIByPreference(); }
    void hkDropPicked(int index);
    void usDropPicked(int index);
    void smartSwtBtnClickEvent(bool on);
    void smartSortBtnClick(bool on);
    void timeShareBtnClick(bool on);
    void zdfBgBtnClick(bool on);
    void preMarketBtnClick(bool on);
    void resetBtnClick();

    // Called when the window closes.
    void setWindowWillCloseBlock(std::function<void()> block) { m_windowWillCloseBlock = std::move(block); }

    // Parts, for hosts and checks.
    QVSelectView* selectView() const { return m_selectView; }
    QStackedWidget* pages() const { return m_pages; }
    QWidget* groupManagerView() const { return m_groupManagerView; }
    QWidget* smartShowView() const { return m_smartShowView; }
    QWidget* listShowView() const { return m_listShowView; }
    QVOptionalSettingTable* groupTableView() const { return m_groupTableView; }
    QVOptionalSettingTable* stockTableView() const { return m_stockTableView; }
    QVOptionalSettingGroupView* stockHeaderView() const { return m_stockHeaderView; }
    QLabel* stockTitleLabel() const { return m_stockTitleLabel; }
    QPushButton* addGroupBtn() const { return m_addGroupBtn; }
    QPushButton* delInvalidBtn() const { return m_delInvalidBtn; }
    QPushButton* delBtn() const { return m_delBtn; }
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc.get(); }
    QVOptionalAddGroupWc* addGroupWindow() const { return m_addGroupWindow.get(); }
    QCheckBox* smartSwtBtn() const { return m_smartSwtBtn; }
    QCheckBox* smartSortBtn() const { return m_smartSortBtn; }
    QPushButton* smartResetBtn() const { return m_smartResetBtn; }
    QComboBox* hkDropView() const { return m_hkDropView; }
    QComboBox* usDropView() const { return m_usDropView; }
    // The drop-downs with their period titles.
    QWidget* hkDropFrame() const { return m_hkDropFrame; }
    QWidget* usDropFrame() const { return m_usDropFrame; }
    QCheckBox* timeShareBtn() const { return m_timeShareBtn; }
    QCheckBox* zdfBgBtn() const { return m_zdfBgBtn; }
    QCheckBox* preMarketBtn() const { return m_preMarketBtn; }

    // Drops as the lists report them (r: on or between rows alike).
    bool dropOnGroupTable(const QMimeData* data, int r);
    bool dropOnStockTable(const QMimeData* data, int r);

    // QVSelectViewDelegate
    void selectViewSelectChanged(QVSelectView* view, int index) override;
    // QVOptionalSettingTableSource
    int numberOfRows(QVOptionalSettingTable* table) override;
    QString groupTitle(QVOptionalSettingTable* table, int row) override;
    StockRow stockRow(QVOptionalSettingTable* table, int row) override;
    bool isChosenRow(QVOptionalSettingTable* table, int row) override;
    std::unique_ptr<QVOptionalTableRowView> rowViewForRow(QVOptionalSettingTable* table, int row) override;
    void tableSelectionChanged(QVOptionalSettingTable* table, int row) override;
    void stockCheckClicked(QVOptionalSettingTable* table, int row) override;
    QMimeData* writeRows(QVOptionalSettingTable* table, const QList<int>& rows) override;
    bool acceptDrop(QVOptionalSettingTable* table, const QMimeData* data, int row) override;
    bool groupTableKey(QVOptionalSettingTable* table, int key) override;
    // QVStockSearchVcDelegate
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    // QVOptionalAddGroupWcDelegate
    void optionalAddGroupWindow(QVOptionalAddGroupWc* window, const GroupPtr& group) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void attachAbove(QWidget* callerWindow);
    void applyColours();
    QWidget* separator(QWidget* parent, bool vertical);
    QLabel* textLabel(QWidget* parent, const QString& text, int pointSize, bool header = false);
    void setup();
    QWidget* buildGroupPage();
    QWidget* buildSmartShowPage();
    QWidget* buildListShowPage();
    QWidget* dropView(QWidget* parent, const QString& title, QComboBox** combo);
    void observeNotifications();
    void groupSelected(int row);
    void afterServerChange();
    void keepRowSelected(int row);
    void refreshSelectedGroup();
    void setHeaderState(Qt::CheckState state);
    void applyHeader(bool on);
    QVOptionalStocksManager* manager() const;

    GroupPtr m_selectGroup;
    QList<GroupPtr> m_groups;
    QList<StockRow> m_stocks;
    QList<StockRow> m_selectStocks;
    QList<StockRow> m_invalidStocks;
    int m_selectGroupRow = -1;
    int m_selectStockRow = -1;
    int m_currentIndex = 0;
    std::unique_ptr<QVOptionalAddGroupWc> m_addGroupWindow;
    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
    std::function<void()> m_windowWillCloseBlock;
    Qt::CheckState m_headerState = Qt::Unchecked;

    QVSelectView* m_selectView = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_groupManagerView = nullptr;
    QWidget* m_smartShowView = nullptr;
    QWidget* m_listShowView = nullptr;
    QVOptionalSettingTable* m_groupTableView = nullptr;
    QVOptionalSettingTable* m_stockTableView = nullptr;
    QVOptionalSettingGroupView* m_stockHeaderView = nullptr;
    QLabel* m_stockTitleLabel = nullptr;
    QWidget* m_searchArea = nullptr;
    // What takes the skin's look on a skin change.
    QList<QWidget*> m_separators;
    QList<QLabel*> m_textLabels;
    QList<QLabel*> m_headerLabels;
    QPushButton* m_addGroupBtn = nullptr;
    QPushButton* m_delInvalidBtn = nullptr;
    QPushButton* m_delBtn = nullptr;
    QCheckBox* m_smartSwtBtn = nullptr;
    QCheckBox* m_smartSortBtn = nullptr;
    QPushButton* m_smartResetBtn = nullptr;
    QComboBox* m_hkDropView = nullptr;
    QComboBox* m_usDropView = nullptr;
    QWidget* m_hkDropFrame = nullptr;
    QWidget* m_usDropFrame = nullptr;
    QCheckBox* m_timeShareBtn = nullptr;
    QCheckBox* m_zdfBgBtn = nullptr;
    QCheckBox* m_preMarketBtn = nullptr;
};

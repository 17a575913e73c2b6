#pragma once

#include <QHash>

#include "analysis/buyback/QVRepoSearchViewControllerDelegate.h"
#include "analysis/model/buyback/QVRepoSearchListModel.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGridDelegate.h"
#include "ui/grid/QVTableGridScrollViewDelegate.h"
#include "ui/pickers/QVCalenderCell.h"
#include "ui/pickers/QVCalenderView.h"
#include "ui/search/QVStockSearchVc.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QToolButton;
class QVPopWindow;
class QVTableGrid;

// The left-hand list of the buyback query page: a search box choosing the scope (whole market,
// watchlist or one company), two date buttons with a pop-up calendar, and a grid of the scope's
// buyback days that the server sorts and hands out 50 rows at a time as the user scrolls. Each
// change of scope or range is passed to the page (and so to the history pane); a chosen row moves
// the page's chart panel. The scope and the last eight companies are kept in the account's
// preferences. Queries are sent only on user actions, a jump from the hub or the tab appearing.
class QVRepoSearchViewController : public QWidget,
                                   public QVTableGridDataSource,
                                   public QVTableGridDelegate,
                                   public QVTableGridScrollViewDelegate,
                                   public QVStockSearchVcDelegate,
                                   public QVCalendarViewDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 45;
    static constexpr int kRowHeight = 24;
    static constexpr int kCalendarWidth = 250;
    static constexpr int kCalendarHeight = 256;
    static constexpr int kDateButtonWidth = 112;
    static constexpr int kSearchListExtraWidth = 110;
    // The widest the name column opens for the names of its rows.
    static constexpr double kNameFitMost = 260;

    explicit QVRepoSearchViewController(QWidget* parent = nullptr);
    ~QVRepoSearchViewController() override;

    void setDelegate(QVRepoSearchViewControllerDelegate* delegate) { m_delegate = delegate; }
    QVRepoSearchListModel& listModel() { return m_list; }

    // The hub's latest trade dates, "yyyy/MM/dd", newest first; sets the scope's default range.
    void setDateArray(const QStringList& dates);
    const QStringList& dateArray() const { return m_dateArray; }
    void setCurrentSelectType(int type) { m_currentSelectType = type; }
    int currentSelectType() const { return m_currentSelectType; }
    void setIsJumpIn(bool on) { m_isJumpIn = on; }
    bool isJumpIn() const { return m_isJumpIn; }

    // Applies a range (invalid dates: nothing) and shows the entry: page 1, rows cleared, query.
    void selectStockItemWithDates(const std::optional<QVStockItem>& item, const QDate& start, const QDate& end);
    void selectStockItem(const std::optional<QVStockItem>& item);
    void selectStock(const QVStockItem& company);

    // Reads the stored scope and history again and queries (also on every appearance).
    void readPreference();
    // A day picked on the start (true) or end button, as the calendar reports it.
    void pickDate(bool startButton, const QDate& day);
    // The row handled as a selection (also what a right mouse-down on a row does).
    void selectRow(qint64 row);
    // The next page, as scrolling near the end asks for it.
    void loadMoreData();

    const QVStockItem& stockItem() const { return m_stockItem; }
    QDate startDate() const { return m_startDate; }
    QDate endDate() const { return m_endDate; }
    const QList<QVStockItem>& historyStocks() const { return m_history; }
    const std::shared_ptr<QVGridColumnArray>& columnModels() const { return m_columns; }
    QVTableGrid* tableView() const { return m_grid; }
    QVStockSearchVc* stockSearchVc() const { return m_searchVc; }
    QLabel* tableTitleLabel() const { return m_titleLabel; }
    QToolButton* startDateBtn() const { return m_startBtn; }
    QToolButton* endDateBtn() const { return m_endBtn; }
    QWidget* headerView() const { return m_header; }
    qint64 selectedRow() const { return m_selectRow; }
    QVPopWindow* calenderPopWindow() const { return m_calendarWindow; }

    // The width the list needs to show every column of its grid whole (grid margins, frame and
    // vertical scroller included); the block runs when the columns' widths change.
    int wantedWidth() const;
    void setWantedWidthChangedBlock(std::function<void()> block) { m_wantedWidthChanged = std::move(block); }

    // The half-year alert of the market scope; replaced in tests.
    void setHalfYearAlert(std::function<void()> alert) { m_halfYearAlert = std::move(alert); }
    // Today, for the calendar's "no future day" rule; replaced in tests.
    void setTodayProvider(std::function<QDate()> today) { m_today = std::move(today); }

    // The two scope entries.
    static std::shared_ptr<QVStockModel> allStockEntry();
    static std::shared_ptr<QVStockModel> optionalStockEntry();

    // Grid data source and delegate.
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid*) override { return 0; }
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column) override;
    bool tableGridWriteColumnsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData*) override { return true; }
    bool tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) override { return true; }
    bool tableGridMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) override { return true; }
    bool tableGridCanMoveRows(QVTableGrid*, const qv::IndexSet&, qint64) override { return false; }
    bool tableGridAcceptDrop(QVTableGrid*, const QMimeData*, qint64, qint64) override { return false; }
    bool tableGridShouldEditColumn(QVTableGrid*, qint64, qint64) override { return false; }
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& old, qint64 column) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;
    void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView) override;

    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    void didSelectDate(const QDate& date, const QString& identifier) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setupAllStockDate();
    void setupStockDate();
    void updateTableColumns();
    void updateHistory();
    void savePreference();
    void refreshDropList();
    void requestDataList();
    void datePickerBtnClickEvent(QToolButton* button);
    void applySkin();
    void layoutHeader();
    QDate buttonDate(const QToolButton* button) const;
    bool isCompany(const QVStockItem& item) const;
    // Widens the number columns the table sized itself to the widest value of the rows shown, so
    // that a large amount reads in the column's one font, not a smaller step of its own; and the
    // name column to the longest name, up to its maximum width.
    void fitNumberColumnsToRows();

    QVRepoSearchViewControllerDelegate* m_delegate = nullptr;
    QVRepoSearchListModel m_list;
    QStringList m_dateArray;
    int m_currentSelectType = 0;
    bool m_isJumpIn = false;
    QVStockItem m_stockItem;
    QDate m_startDate, m_endDate;
    qint64 m_selectRow = -1;
    QList<QVStockItem> m_history;
    std::shared_ptr<QVGridColumnArray> m_columns;
    // The widths the table gave its columns (by identifier); a column still at it follows its rows.
    QHash<QString, double> m_autoWidths;
    QWidget* m_header = nullptr;
    QWidget* m_titleBg = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    QToolButton* m_startBtn = nullptr;
    QToolButton* m_endBtn = nullptr;
    QToolButton* m_currentDateBtn = nullptr;
    QWidget* m_searchBg = nullptr;
    QVStockSearchVc* m_searchVc = nullptr;
    QVTableGrid* m_grid = nullptr;
    QVCalenderView* m_calendar = nullptr;
    QVPopWindow* m_calendarWindow = nullptr;
    std::function<void()> m_halfYearAlert;
    std::function<void()> m_wantedWidthChanged;
    int m_reportedWantedWidth = -1;
    void reportWantedWidth();
    std::function<QDate()> m_today;
};

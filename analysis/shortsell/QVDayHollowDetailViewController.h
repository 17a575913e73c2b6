#pragma once

#include "analysis/model/buyback/QVHollowDetailQuery.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "analysis/shortsell/QVShortSellTableStyle.h"
#include "ui/grid/QVTableGridDelegate.h"
#include "ui/pickers/QVCalenderCell.h"
#include "ui/pickers/QVCalenderView.h"
#include "ui/search/QVStockSearchVc.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <memory>

class QLabel;
class QVBaseView;
class QVPopWindow;
class QVRepoEmptyView;
class QVTableGrid;
class QVDayHollowDetailChartView;
class TipsWindow;

// Told which security the daily pane shows, each time it is set.
class QVDayHollowDetailViewControllerDelegate {
public:
    virtual ~QVDayHollowDetailViewControllerDelegate() = default;
    virtual void sendStockItemToOpenShortVcWithStock(const QVStockItem& stock) = 0;
};

// The daily pane of the short-selling query page: a stock search box, a header with the range's
// two date buttons (each opens a calendar), the full short-selling chart of every returned day
// and a sortable seven-column table of the days with a non-zero ratio, with an empty-state view
// while nothing came. Requests and rows live in QVHollowDetailQuery. The page owns the pane.
class QVDayHollowDetailViewController : public QWidget,
                                        public QVShortSellTableDataSource,
                                        public QVTableGridDelegate,
                                        public QVStockSearchVcDelegate,
                                        public QVCalendarViewDelegate {
    Q_OBJECT
public:
    explicit QVDayHollowDetailViewController(QWidget* parent = nullptr);
    ~QVDayHollowDetailViewController() override;

    void setDelegate(QVDayHollowDetailViewControllerDelegate* delegate) { m_delegate = delegate; }
    // Shows a security over a range (an invalid date leaves its button empty) and queries.
    void selectStock(const QVStockItem& item, const QDate& start, const QDate& end);
    // A security picked in the search box: the range of the two buttons stays.
    void selectStock(const QVStockItem& item);
    void setStockItem(const QVStockItem& item) { m_query.setStockItem(item); }
    const std::optional<QVStockItem>& stockItem() const { return m_query.stockItem(); }
    // The page's reload tick.
    void timerEvent() { m_query.timerEvent(); }

    QVHollowDetailQuery& query() { return m_query; }
    QVDayHollowDetailChartView* chartView() const { return m_chartView; }
    QVTableGrid* tableView() const { return m_tableView; }
    QVRepoEmptyView* emptyView() const { return m_emptyView; }
    QPushButton* startDateBtn() const { return m_startDateBtn; }
    QPushButton* endDateBtn() const { return m_endDateBtn; }
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc.get(); }
    QVCalenderView* calenderView() const { return m_calenderView; }
    QWidget* headerView() const { return m_headerView; }
    TipsWindow* tipWindow() const { return m_tipWindow; }
    QPushButton* currentDateBtn() const { return m_currentDateBtn; }
    // Today for the calendar (tests); the Hong Kong day of the server clock by default.
    void setTodayProvider(std::function<QDate()> provider) { m_today = std::move(provider); }

    // A date button pressed: the calendar opens on its day (today when it has none).
    void datePickerBtnClickEvent(QPushButton* sender);
    // Where the calendar's top-left corner goes, in the button's coordinates: centred under the
    // button, or ending at its right edge when centring would pass the header's right end.
    QPoint calendarOffsetForButton(const QPushButton* button) const;
    // The closing-price header's tip: shown while the pointer is over its icon (grid coordinates).
    bool updateClosingPriceTip(qint64 column, const QPointF& pointInGrid);

    // ---- QVCalendarViewDelegate
    void didSelectDate(const QDate& date, const QString& identifier) override;
    // ---- QVStockSearchVcDelegate
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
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
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    using QWidget::timerEvent; // Qt's handler of its timers, beside the hub tick of the same name

private:
    void setupUI();
    void setupColor();
    void layoutPane();
    void answered();
    void setButtonTitle(QPushButton* button, const QString& title);
    void showCalenderView();
    void closeTip();

    QVHollowDetailQuery m_query;
    QVDayHollowDetailViewControllerDelegate* m_delegate = nullptr;
    QWidget* m_searchBgView = nullptr;
    QWidget* m_contentView = nullptr;
    QWidget* m_headerView = nullptr;
    QVBaseView* m_headerBottomLineView = nullptr;
    QLabel* m_headerTitleLabel = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    QPushButton* m_startDateBtn = nullptr;
    QPushButton* m_endDateBtn = nullptr;
    QPointer<QPushButton> m_currentDateBtn;
    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
    QVCalenderView* m_calenderView = nullptr;
    QVPopWindow* m_calenderPopWindow = nullptr;
    QVDayHollowDetailChartView* m_chartView = nullptr;
    QVTableGrid* m_tableView = nullptr;
    std::shared_ptr<std::vector<std::shared_ptr<QVGridColumn>>> m_columns;
    QVRepoEmptyView* m_emptyView = nullptr;
    TipsWindow* m_tipWindow = nullptr;
    QSize m_currentViewSize;
    std::function<QDate()> m_today;
};

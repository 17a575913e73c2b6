#pragma once

#include "data/security/QVStockItem.h"

#include <QHash>
#include "trade/model/orders/HistoryOrderData.h"
#include "ui/common/WeakDelegate.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGrideHeaderViewDelegate.h"
#include "trade/orders/QVOrderCombSortVC.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/pickers/QVCalenderCell.h"
#include "ui/pickers/QVCalenderView.h"
#include "ui/search/QVSearchVC.h"

#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVHistoryOrderListVC;

// What the history page tells its owner (the order panel). Every operation is optional.
class HistoryOrderDelegate {
public:
    virtual ~HistoryOrderDelegate() = default;
    virtual void historyOrderDidAdjustColumnWidthAndLocation() {}
    virtual void historyOrderSearchStockMarket(QVHistoryOrderListVC* page, const QVStockItem& stock)
    {
        Q_UNUSED(page);
        Q_UNUSED(stock);
    }
    virtual void historyOrderUserBehaviorAction() {}
    // {"kStockItemKey", "kStockDireKey", "kStockDealAllKey", "kStockTradeTypeKey"}.
    virtual void mouseRightFillPlaceOrderInfo(const QVariantMap& info) { Q_UNUSED(info); }
};

// Past orders and deals of one trade market over a query range: the filter box (start and end
// days with their calendars, the code/name filter with suggestions, the order-state button, the
// multi-key sort button), the orders grid and the deals grid, each with its load-more strip.
// The rows, paging and sort come from its HistoryOrderData; the page lays them out, draws the
// cells and turns clicks into requests. The order panel owns one per panel. Main thread only.
class QVHistoryOrderListVC : public QWidget,
                             public QVTableGridDataSource,
                             public QVTableGridDelegate,
                             public QVTableGrideHeaderViewDelegate,
                             public QVCalendarViewDelegate,
                             public SearchViewDelegate {
    Q_OBJECT
public:
    static constexpr int kFilterBoxHeight = 34;
    static constexpr int kLoadMoreHeight = 22;

    static QVHistoryOrderListVC* creatHistoryOrderWithMarketType(qint64 markType, qint64 tradeType, bool isFast,
                                                                 const QVariantList& colmnArray,
                                                                 QWidget* parent = nullptr);
    ~QVHistoryOrderListVC() override;

    // Set by the owner before the view loads.
    void setShieldDataPopWc(bool shield);
    bool shieldDataPopWc() const { return m_shield; }
    void setReferenceType(qint64 type) { m_referenceType = type; }
    qint64 referenceType() const { return m_referenceType; }
    void setDelegate(HistoryOrderDelegate* delegate) { m_delegate.set(delegate); }
    HistoryOrderDelegate* delegate() const { return m_delegate.get(); }
    void setBehaviorDict(const QVariant& record) { m_behaviorDict = record; }
    void setHistoryMouseClickBlock(std::function<void(QVHistoryOrderListVC*)> block) { m_clickBlock = std::move(block); }
    // Lets tests answer for the server: the data object the page is about to use (also after a
    // change of trade market), before its first request.
    void setDataSetUp(std::function<void(qv::HistoryOrderData&)> setUp);
    // Shows the 200-row warning (the rule book's one-button window unless set).
    void setWarningPresenter(std::function<void(bool deals)> presenter) { m_warningPresenter = std::move(presenter); }
    // The day the default range ends before (the server clock's today unless set).
    void setTodayProvider(std::function<QDate()> today) { m_today = std::move(today); }

    // Builds the filter box and the grids, restores the saved behaviour; futures request at once.
    // The loaded page follows the server clock's day changes (serverDayChanged).
    void viewDidLoad();
    // The server's day moved on from previous: a range still on the default week of that day
    // becomes the new today's default week (asked again while the page is shown); dates the user
    // or the saved behaviour chose stay.
    void serverDayChanged(const QDate& previous);
    bool isViewLoaded() const { return m_loaded; }

    qint64 markType() const { return m_markType; }
    qint64 tradeType() const { return m_tradeType; }
    bool isFast() const { return m_isFast; }
    // A change of trade market: new lists, columns and sort keys (the caller asks for the rows).
    void setTradeType(qint64 tradeType);

    void refreshHistoryOrderListVC(bool force);
    // {"tradeType", "startDate", "endDate"} and the security to filter on.
    void screenHistoryOrderListVC(const QVariantMap& info, const std::optional<QVStockItem>& stock);
    void closeGroupSortWindow();

    // Controls.
    void orderFilterAction();
    void chooseOrderState(int tag);
    void showPrevCalendar();
    void showNextCalendar();
    void clickLoadMoreAction(int tag);
    void combSortAction();
    void clearAllSortAction();
    void rowMenuAction(int tag, const QString& identify);

    // The rows shown (for futures filtered by the code/name text).
    QList<UserTradeModel> entrustRows() const;
    QList<UserTradeModel> deliverRows() const;
    qv::HistoryOrderData& data() { return *m_data; }

    // Parts, for the owner (saved layout and behaviour) and tests.
    QVTableGrid* orderTableGrid() const { return m_orderGrid; }
    QVTableGrid* transactionTableGrid() const { return m_dealGrid; }
    QLineEdit* searchLabel() const { return m_searchField; }
    QLineEdit* prevTextField() const { return m_prevField; }
    QLineEdit* nextTextField() const { return m_nextField; }
    qint64 orderTradeStatus() const { return m_orderTradeStatus; }
    QPushButton* stateButton() const { return m_stateButton; }
    QPushButton* loadMoreButton(int tag) const { return tag == 0 ? m_loadMoreOrders : m_loadMoreDeals; }
    QPushButton* combSortBtn() const { return m_combSortBtn; }
    QPushButton* clearSortBtn() const { return m_clearSortBtn; }
    QMenu* rowMenu() const { return m_rowMenu; }
    QMenu* stateMenu() const { return m_stateMenu; }
    QVCalenderView* calendarView(int which) const { return which == 1 ? m_calendarPrev : m_calendarNext; }
    QVPopWindow* calendarWindow(int which) const { return which == 1 ? m_calendarPrevWindow : m_calendarNextWindow; }
    QVOrderCombSortWC* combSortWindow() const { return m_combSortWindow; }
    QVSearchVC* searchVC() const { return m_searchVC; }
    QVPopWindow* suggestionWindow() const { return m_popWindow; }
    int searchIndex() const { return m_searchIndex; }
    const QVStockModel::ModelList& resultArr() const { return m_resultArr; }
    QString identify() const { return m_identify; }
    qint64 entrustSelRow() const { return m_entrustSelRow; }
    qint64 deliverSelRow() const { return m_deliverSelRow; }

    // The columns a grid starts with: [identifiers, widths] of the defaults, or of a saved layout
    // that has as many widths as the defaults.
    static QStringList defaultOrderIdentifiers(qint64 tradeType);
    static QList<int> defaultOrderWidths(qint64 tradeType);
    static QStringList defaultDealIdentifiers(qint64 markType, qint64 tradeType);
    static QList<int> defaultDealWidths(qint64 markType, qint64 tradeType);
    static QString columnTitle(const QString& identifier, qint64 tradeType);
    static Qt::Alignment columnAlignment(const QString& identifier);
    // Suggestions kept for a market: A-shares keep futures results, the others drop them; 20 at most.
    static QVStockModel::ModelList keptSuggestions(const QVStockModel::ModelList& results, qint64 markType);

    // Suggestion list: results arrive (also the seam of tests) and keys of the filter field.
    void showSuggestions(const QVStockModel::ModelList& results);
    // Up / Down / Return while there are suggestions; true when the key was consumed.
    bool handleSearchKey(int key);

    // Grid callbacks.
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QVTableGridCell* tableGridDataCellForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    double tableGridSetWidthForColumn(QVTableGrid* grid, qint64 column) override;
    std::optional<QString> tableGridKeyForRow(QVTableGrid* grid, qint64 row) override;
    bool tableGridShouldEditColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    void tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;
    void tableGridDidMoveColumns(const QVNotification& notification) override;
    void tableGridResizeColumnWithIndex(QVTableGrid* grid, qint64 column) override;
    void gridHeaderDidRightClicked(QVTableGridHeaderView* header, qint64 column) override;
    bool gridHeaderShouldDisplayRightMenu(QVTableGridHeaderView* header, qint64 column) override;
    // Calendar and suggestion list.
    void didSelectDate(const QDate& date, const QString& identifier) override;
    void selectedItem(const std::shared_ptr<QVStockModel>& entry) override;

signals:
    void tooManyRowsWarningShown(bool deals);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVHistoryOrderListVC(qint64 markType, qint64 tradeType, bool isFast, const QVariantList& colmnArray, QWidget* parent);
    void makeData();
    void buildFilterBox();
    void buildGrids();
    std::shared_ptr<QVGridColumnArray> makeColumns(bool orders);
    void layoutParts();
    // The filter box's height: one line, or two where the page is too narrow for one.
    int filterBoxHeight() const;
    void reloadOrders();
    void fitColumnsToRows(bool orders);
    void reloadDeals();
    void updateLoadMore();
    void updateCombSortTitle();
    void updateOrderHeaders();
    void updateDealHeaders();
    void setStateTitle(const QString& title);
    void showRange();
    void applyCodeFilter();
    void searchTextChanged(const QString& text);
    void closeSuggestions();
    void showCalendar(int which, QPushButton* button);
    void reportBehaviour();
    void fillOrderTicket(QVTableGrid* grid, qint64 row, int direction);
    QDate today() const;

    qint64 m_markType;
    qint64 m_tradeType;
    bool m_isFast;
    QVariantList m_colmnArray;
    bool m_shield = false;
    qint64 m_referenceType = 0;
    QVariant m_behaviorDict;
    qv::WeakDelegate<HistoryOrderDelegate> m_delegate;
    std::function<void(QVHistoryOrderListVC*)> m_clickBlock;
    std::function<void(qv::HistoryOrderData&)> m_dataSetUp;
    std::function<QDate()> m_today;
    std::function<void(bool)> m_warningPresenter;
    bool m_loaded = false;

    qv::HistoryOrderData* m_data = nullptr; // child
    qint64 m_orderTradeStatus = 0;
    qint64 m_entrustSelRow = -1, m_deliverSelRow = -1;
    QString m_identify;
    qint64 m_menuRow = -1;
    qint64 m_lastBehaviourMs = 0;

    QWidget* m_filterBox = nullptr;
    QBoxLayout* m_filterRows = nullptr;
    QHBoxLayout* m_rangeRow = nullptr;
    QHBoxLayout* m_filtersRow = nullptr;
    QLabel* m_rangeLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    QLabel* m_screenLabel = nullptr;
    QLineEdit* m_prevField = nullptr;
    QLineEdit* m_nextField = nullptr;
    QPushButton* m_prevButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QLineEdit* m_searchField = nullptr;
    QPushButton* m_stateButton = nullptr;
    QPushButton* m_combSortBtn = nullptr;
    QPushButton* m_clearSortBtn = nullptr;
    QVTableGrid* m_orderGrid = nullptr;
    QVTableGrid* m_dealGrid = nullptr;
    QPushButton* m_loadMoreOrders = nullptr;
    QPushButton* m_loadMoreDeals = nullptr;
    std::shared_ptr<QVGridColumnArray> m_orderColumns;
    // The code, name and state columns that follow their rows' widest text, with the width they
    // were last given (a column resized by the user since keeps its width).
    QHash<const QVGridColumn*, double> m_rowFittedWidths;
    std::shared_ptr<QVGridColumnArray> m_dealColumns;
    QPointer<QMenu> m_rowMenu;
    QPointer<QMenu> m_stateMenu;
    QVCalenderView* m_calendarPrev = nullptr;
    QVCalenderView* m_calendarNext = nullptr;
    QPointer<QVPopWindow> m_calendarPrevWindow;
    QPointer<QVPopWindow> m_calendarNextWindow;
    int m_prevOrNextCalender = 0;
    QPointer<QVOrderCombSortWC> m_combSortWindow;
    static constexpr int kSuggestionMaxWidth = 360;
    QVSearchVC* m_searchVC = nullptr;
    QPointer<QVPopWindow> m_popWindow;
    QVStockModel::ModelList m_resultArr;
    int m_searchIndex = -1;
    quint64 m_searchGeneration = 0;
};

#pragma once

#include "analysis/ccass/QVSearchViewController.h"
#include "analysis/model/ccass/QVParticipantSearchModel.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGrideHeaderViewDelegate.h"
#include "ui/pickers/QVCalenderView.h"

#include <QPointer>

#include <functional>
#include <memory>

class QVStockModel;

// What the holdings page tells the by-participant tab. Both optional.
class QVParticipantSearchViewControllerDelegate {
public:
    virtual ~QVParticipantSearchViewControllerDelegate() = default;
    // The security of the selected row (also again after each load); null when the security
    // master does not know it.
    virtual void participantVcSelectStock(const std::shared_ptr<QVStockModel>& stock) { Q_UNUSED(stock); }
    // The participant or the holding day shown changed.
    virtual void participantInfoChangedQuedate(const QVParticipantModel& participant, const QDate& date)
    {
        Q_UNUSED(participant);
        Q_UNUSED(date);
    }
};

// The upper half of the by-participant tab: the participant search box, the holding-day caption
// and calendar button, a count of the participant's holdings and the grid of every stock the
// participant holds in CCASS on that day. The grid pages through the server's sorted list as it
// scrolls; a click on a code or name jumps to the by-stock tab, a click on the change ratio opens
// the holding history window (both through the hub's notifications). Column order and widths
// are kept per account. The tab owns the page and is its delegate. Main thread only.
class QVParticipantSearchViewController : public QVBaseView,
                                          public QVTableGridDataSource,
                                          public QVTableGridDelegate,
                                          public QVTableGridScrollViewDelegate,
                                          public QVTableGrideHeaderViewDelegate,
                                          public QVCalendarViewDelegate,
                                          public QVSearchViewControllerDatasource,
                                          public QVSearchViewControllerDelegate {
    Q_OBJECT
public:
    using AlertRunner = std::function<void(const QString& message)>;
    static constexpr int kSearchBarWidth = 250;
    static constexpr int kSearchBarHeight = 26;
    static constexpr int kCalendarWidth = 250;
    static constexpr int kCalendarHeight = 256;

    explicit QVParticipantSearchViewController(QWidget* parent = nullptr);
    ~QVParticipantSearchViewController() override;

    void setDelegate(QVParticipantSearchViewControllerDelegate* delegate) { m_delegate.set(delegate); }
    QVParticipantSearchViewControllerDelegate* delegate() const { return m_delegate.get(); }
    void setAlertRunner(AlertRunner runner) { m_alert = std::move(runner); }
    void setTodayProvider(std::function<QDate()> today) { m_today = std::move(today); }

    // ---- what the tab calls: selectParticipant when the hub jumps to a participant,
    // setSearchDateWithDateString with the hub's newest trade day whenever that day changes,
    // timerEvent on every second hub tick, judgeNeedLoadMoreData when the history pane folds.
    void selectParticipant(const QVParticipantModel& participant, const QDate& date);
    void setSearchDateWithDateString(const QString& text);
    void setParticipant(const QVParticipantModel& participant);
    void timerEvent() { m_model->timerEvent(); }
    void judgeNeedLoadMoreData();
    const QVParticipantModel& participant() const { return m_model->participant(); }
    QString searchDate() const { return m_model->searchDate(); }

    QVParticipantSearchModel* model() const { return m_model; }
    QVTableGrid* tableGrid() const { return m_grid; }
    QVButton* dateBtn() const { return m_dateBtn; }
    QVLabel* dateLabel() const { return m_dateLabel; }
    QVLabel* countLabel() const { return m_countLabel; }
    QVBaseView* searchBgView() const { return m_searchBgView; }
    QVSearchViewController* searchVc() const { return m_searchVc.get(); }
    QVCalenderView* calendar() const { return m_calendar; }
    QVPopWindow* calendarWindow() const { return m_calendarWindow; }
    const std::shared_ptr<QVGridColumnArray>& columnModels() const { return m_columns; }
    qint64 selectRow() const { return m_selectRow; }

    // The date button's click and a day picked in its calendar.
    void datePickerBtnClick();
    void pickDate(const QDate& date);
    // A click at a cell: code and name jump, the change ratio opens the history.
    void clickCell(qint64 column, qint64 row);
    // Saves the grid's column order and widths for the account.
    void saveColumnLayout();

    // ---- grid
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid*) override { return 0; }
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column) override;
    bool tableGridCanMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    bool tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    bool tableGridCanMoveRows(QVTableGrid* grid, const qv::IndexSet& rows, qint64 toIndex) override;
    bool tableGridWriteRowsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData*) override { return true; }
    int tableGridValidateDrop(QVTableGrid* grid, const QMimeData* data, qint64 column, qint64 row) override;
    bool tableGridAcceptDrop(QVTableGrid*, const QMimeData*, qint64, qint64) override { return true; }
    bool tableGridShouldEditColumn(QVTableGrid*, qint64, qint64) override { return false; }
    void tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent*) override {}
    void tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;
    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors,
                                           qint64 column) override;
    void tableGridDidMoveColumns(const QVNotification& notification) override;
    void tableGridResizeColumnWithIndex(QVTableGrid* grid, qint64 column) override;
    void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView) override;
    // ---- calendar and search box
    void didSelectDate(const QDate& date, const QString& identifier) override;
    std::optional<QRect> frameForSearchView(QVSearchViewController* box) override;
    void searchViewSelectParticipant(QVSearchViewController* box,
                                     const std::optional<QVParticipantModel>& participant) override;
    void searchViewResignFirstResponse(QVSearchViewController* box) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintContent(QPainter& painter) override;
    using QVBaseView::timerEvent; // Qt's handler of its timers, beside the hub tick of the same name

private:
    void applyGridSkin();
    void buildColumns(const QList<QVParticipantSearchModel::ColumnInfo>& infos);
    static QString widestFigure(const QString& identifier);
    static double defaultWidthOf(const QString& identifier);
    void reloadFromModel(bool answered);
    void showCount();
    void reselectRow();
    // Widens the name column to the longest name of the rows (see the definition).
    void fitNameColumn();
    QString identifierOf(qint64 column) const;

    QPointer<QVParticipantSearchModel> m_model;
    QPointer<QVBaseView> m_searchBgView;
    QPointer<QVLabel> m_dateLabel;
    QPointer<QVButton> m_dateBtn;
    QPointer<QVLabel> m_countLabel;
    QPointer<QVTableGrid> m_grid;
    std::unique_ptr<QVSearchViewController> m_searchVc;
    std::shared_ptr<QVGridColumnArray> m_columns = std::make_shared<QVGridColumnArray>();
    QPointer<QVCalenderView> m_calendar;
    QPointer<QVPopWindow> m_calendarWindow;
    qint64 m_selectRow = 0;
    // The width the name column took from its rows' names (0: none yet).
    double m_nameFitWidth = 0;
    qv::WeakDelegate<QVParticipantSearchViewControllerDelegate> m_delegate;
    AlertRunner m_alert;
    std::function<QDate()> m_today;
};

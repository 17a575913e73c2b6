#pragma once

#include "analysis/ccass/QVHoldingHistoryChartVC.h"
#include "analysis/model/ccass/QVHoldingHistoryPageModel.h"
#include "analysis/model/ccass/QVParticipantModel.h"
#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "data/security/QVStockItem.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridScrollViewDelegate.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class ChartVIewDataRequestHandel;
class QVStockModel;

// One tab of the holding history window: how one CCASS participant's holding of one security
// developed day by day. A header with the security's code, name, last price and change; the
// values of the date under the chart's crosshair (holding ratio, closing price, net shares
// bought or sold) beside markers in the chart's colours; the holding history bar chart; and a
// table of the records, newest first. The records come in pages of 250 (request 10073), the
// next page when the table or the chart nears the oldest loaded date; the last price from the
// basic quote. The window owns one page per open tab and keeps a closed tab's page a while.
class QVHoldingHistoryChangedVc : public QVBaseView,
                                  public QVHoldingHistoryChartVCDelegate,
                                  public QVTableGridDataSource,
                                  public QVTableGridDelegate,
                                  public QVTableGridScrollViewDelegate,
                                  public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    static constexpr int kTopHeight = 40;
    static constexpr int kChartHeight = 300;
    // The table: its title strip and rows 24 points high, inside a 1-point frame in the grid colour.
    static constexpr int kTableHeaderHeight = 24;
    static constexpr int kTableRowHeight = 24;
    static constexpr int kTableBorderWidth = 1;

    explicit QVHoldingHistoryChangedVc(QWidget* parent = nullptr);
    ~QVHoldingHistoryChangedVc() override;

    // Shows this pair and loads it afresh (every time the page's tab is selected).
    void refreshWith(const QVStockItem& stockItem, const QVParticipantModel& participant);
    // The window's 3-second tick while this page's tab is selected.
    void threeSecondEvent();

    // A new security (another code) takes the data centre's quote model for it.
    void setStockItem(const QVStockItem& stockItem);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    const QVParticipantModel& participantObj() const { return m_participantObj; }
    // The basic quote, then the first page of the history.
    void refreshAction();
    // The three values of a record (null: the chart shows none).
    void setInfoWithModel(const Shareholding* record);

    QVHoldingHistoryPageModel* model() const { return m_model; }
    QVHoldingHistoryChartVC* historyHoldChart() const { return m_historyHoldChart; }
    QVTableGrid* tableView() const { return m_tableView; }
    // The table's frame (the table sits inside its border).
    QWidget* tableFrameView() const { return m_tableFrameView; }
    QVLabel* lblCodeName() const { return m_lblCodeName; }
    QVLabel* lblPriceZdf() const { return m_lblPriceZdf; }
    QVLabel* ratioValueLabel() const { return m_ratioValueLabel; }
    QVLabel* closeValueLabel() const { return m_closeValueLabel; }
    QVLabel* changeValueLabel() const { return m_changeValueLabel; }
    qint64 selectRow() const { return m_selectRow; }

    // ---- test seams
    // Whether the Hong Kong market trades now (the market clock by default).
    void setTradingTimeProvider(std::function<bool()> trading) { m_isTrading = std::move(trading); }
    // Sends the basic-quote request (the chart request handler by default).
    void setQuoteRequester(std::function<void(const QString& code, const QString& dataType)> requester)
    {
        m_quoteRequester = std::move(requester);
    }

    // ---- chart
    void chartViewMoveInModel(const Shareholding& record) override;
    void chartViewMoveOutModel(const Shareholding* record) override;
    void chartViewShouldLoadMoreData() override;
    // ---- quote
    bool chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel* handler, const HqBasicDataVo& data) override;
    // ---- table
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column) override;
    bool tableGridCanMoveRows(QVTableGrid* grid, const qv::IndexSet& rows, qint64 toIndex) override;
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void applySkin();
    void buildColumns();
    void fitColumns();
    void reloadFromModel();
    void updateStockInfo();
    void requestQuote();
    ChartVIewDataRequestHandel& reqHandle();

    QPointer<QVHoldingHistoryPageModel> m_model;
    std::optional<QVStockItem> m_stockItem;
    QVParticipantModel m_participantObj;
    std::shared_ptr<QVStockModel> m_stockEntity;
    QPointer<ChartVIewDataRequestHandel> m_reqHandle;
    QPointer<QVBaseView> m_topBgView, m_midBgView, m_btmBgView;
    QPointer<QVLabel> m_lblCodeName, m_lblPriceZdf;
    QPointer<QVBaseView> m_ratioIndicatorView, m_closeIndicatorView, m_changeIndicatorView;
    QPointer<QVLabel> m_ratioKeyLable, m_closeKeyLable, m_changeKeyLabel;
    QPointer<QVLabel> m_ratioValueLabel, m_closeValueLabel, m_changeValueLabel;
    QPointer<QVHoldingHistoryChartVC> m_historyHoldChart;
    QPointer<QVBaseView> m_tableFrameView;
    QPointer<QVTableGrid> m_tableView;
    std::shared_ptr<QVGridColumnArray> m_columns = std::make_shared<QVGridColumnArray>();
    qint64 m_selectRow = 0;
    std::function<bool()> m_isTrading;
    std::function<void(const QString&, const QString&)> m_quoteRequester;
};

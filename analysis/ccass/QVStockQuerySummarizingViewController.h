#pragma once

#include "analysis/ccass/QVStockQuerySummarizingInfoTable.h"
#include "analysis/model/ccass/QVStockQuerySummarizingModel.h"
#include "ui/controls/QVBaseView.h"

#include <QPointer>

class QVScrollView;

// The holder-type summary area of the by-stock tab: for one security and trade day the spread of
// its shares over the CCASS holder types, and, on days that have them, the change of the shares
// outside CCASS and the positions moved between brokers without a trade, stacked in a scroll
// view. The tab owns it and points it at a security and end date. Main thread only.
class QVStockQuerySummarizingViewController : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kSummaryHeight = 300;
    static constexpr int kTransferHeight = 170;

    explicit QVStockQuerySummarizingViewController(QWidget* parent = nullptr);
    ~QVStockQuerySummarizingViewController() override;

    // Stores both, shows the date and asks for the day.
    void selectStockItem(const QVStockItem& item, const QDate& date);
    const std::optional<QVStockItem>& stock() const { return m_model->stock(); }
    QDate date() const { return m_model->date(); }

    QVStockQuerySummarizingModel* model() const { return m_model; }
    QVSummarizingInfoTableViewContrller* summarizingInfoVc() const { return m_summarizingInfoVc; }
    QVSummarizingInfoTableViewContrller* transferOutVc() const { return m_transferOutVc; }
    QVSummarizingInfoTableViewContrller* notMarketTransferVc() const { return m_notMarketTransferVc; }
    QVScrollView* scrollView() const { return m_scrollView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reloadTables();
    void layoutTables();

    QPointer<QVStockQuerySummarizingModel> m_model;
    QPointer<QVScrollView> m_scrollView;
    QPointer<QWidget> m_document;
    QPointer<QVSummarizingInfoTableViewContrller> m_summarizingInfoVc;
    QPointer<QVSummarizingInfoTableViewContrller> m_transferOutVc;
    QPointer<QVSummarizingInfoTableViewContrller> m_notMarketTransferVc;
};

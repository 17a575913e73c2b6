#pragma once

#include "analysis/ccass/QVStockQueryHistoricalTrendChartViewController.h"
#include "analysis/ccass/QVStockQuerySearchViewController.h"
#include "analysis/ccass/QVStockQuerySummarizingViewController.h"
#include "ui/controls/QVBaseView.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>

// The query-by-stock tab of the CCASS hub: the holders list of one security over two dates, the
// holder-type summary of the end date and the collapsible twelve-month trend panel, kept on the
// same security and end date. It follows the hub's latest trade dates until a security is chosen
// from outside, relays the hub's tick (every second one) to the two areas that retry, sets the
// trend area's height when the panel folds, and reports the time spent on it. The hub owns it.
// Main thread only.
class QVStockQueryViewController : public QVBaseView, public QVStockQuerySearchViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr int kHistoryExpandedHeight = 340;
    static constexpr int kHistoryCollapsedHeight = 36;
    static constexpr int kSummaryWidth = 372;
    static inline const QString kStayKey = QStringLiteral("analyse_shucang_ccass_stockTP");

    explicit QVStockQueryViewController(QWidget* parent = nullptr);
    ~QVStockQueryViewController() override;

    // Set-up: the three areas and, when dates are already held, the default security's query.
    // Runs once; showing the tab runs it too.
    void viewDidLoad();
    bool isViewLoaded() const { return m_loaded; }

    // The hub's latest trade dates ("yyyy/MM/dd", newest first).
    void setDateArray(const QStringList& dateArray);
    const QStringList& dateArray() const { return m_dateArray; }
    // Another screen asks for a security and a range.
    void selectStockItem(const QVStockItem& stock, const QDate& startDate, const QDate& endDate);
    // The hub's tick count: even counts refresh the holders list and the trend panel.
    void timerEventWithReloadCount(quint64 count);
    void searchVcDataChanged(const QVStockItem& item, const QDate& endDate) override;

    bool hasSelectStock() const { return m_hasSelectStock; }
    const QVStockItem& defaultStock() const { return m_defaultStock; }
    int historyHeight() const { return m_historyHeight; }

    QVStockQuerySearchViewController* stockSearchVc();
    QVStockQuerySummarizingViewController* summarizingVc();
    QVStockQueryHistoricalTrendChartViewController* historyVc();
    QVBaseView* queryStockBgView() const { return m_queryStockBgView; }
    QVBaseView* summarizingBgView() const { return m_summarizingBgView; }
    QVBaseView* historyBgView() const { return m_historyBgView; }

    // The fold handler given to the trend panel.
    void expandHistory(bool expanded);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Points the summary and the trend panel at a security and date unless they already show it
    // (the holders list's call-back usually has just done so).
    void pointSummary(const QVStockItem& item, const QDate& date);
    void pointHistory(const QVStockItem& item, const QDate& date);
    void layoutAreas();

    bool m_loaded = false;
    bool m_hasSelectStock = false;
    QStringList m_dateArray;
    QVStockItem m_defaultStock;
    QPointer<QVBaseView> m_queryStockBgView;
    QPointer<QVBaseView> m_summarizingBgView;
    QPointer<QVBaseView> m_historyBgView;
    QPointer<QVStockQuerySearchViewController> m_stockSearchVc;
    QPointer<QVStockQuerySummarizingViewController> m_summarizingVc;
    QPointer<QVStockQueryHistoricalTrendChartViewController> m_historyVc;
    int m_historyHeight = kHistoryExpandedHeight;
    QDateTime m_userEnterDate;
};

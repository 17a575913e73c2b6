#pragma once

#include "analysis/buyback/QVRepoSearchViewControllerDelegate.h"
#include "analysis/ccass/QVParticipantRightChartViewController.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVRepoEmptyView;
class QVRepoHistoryViewController;
class QVRepoSearchViewController;

// The buyback tab of the CCASS hub: the buyback search list with the history pane under it on
// the left and the chart panel of one security on the right. The page holds no data of its own:
// it passes the hub's trade dates and jumps to the list, relays the list's events to the history
// pane, the chart panel and the empty-state view, and reports how long the user stayed on it.
// The hub owns it; the three panes live as long as the page.
class QVRopoQueryViewController : public QWidget, public QVRepoSearchViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr int kExpandedHistoryHeight = 340;
    // The narrowest the chart panel gets when the list widens for its columns.
    static constexpr int kChartPanelLeast = 480;
    static constexpr int kCollapsedHistoryHeight = 36;
    static constexpr int kEmptyViewTop = 45;
    static constexpr const char* kUsageKey = "analyse_shucang_buybackTP";

    explicit QVRopoQueryViewController(QWidget* parent = nullptr);
    ~QVRopoQueryViewController() override;

    // Called by the hub. Trade dates ("yyyy/MM/dd", newest first): an empty list, or one whose
    // newest day equals the newest held, is ignored.
    void setDateArray(const QStringList& dates);
    // Opens the list on one company over the given range; no company: nothing.
    void selectRepoSearchModuleWithStockItem(const std::optional<QVStockItem>& stock, const QDate& startDate,
                                             const QDate& endDate);
    // The hub's reload tick: the buyback data is not refreshed periodically.
    void timerEventWithReloadCount(qint64 count);

    const QStringList& dateArray() const { return m_dateArray; }
    QVRepoSearchViewController* repoSearchVc() const { return m_repoSearchVc; }
    QVRepoHistoryViewController* historyVc() const { return m_historyVc; }
    QVParticipantRightChartViewController* rightVc() const { return m_rightVc; }
    QVRepoEmptyView* emptyView() const { return m_emptyView; }
    int historyHeight() const { return m_historyHeight; }
    // Where the time spent on the tab goes; the usage service unless replaced (tests).
    void setUsageReporter(std::function<void(double seconds, const QString& key)> reporter)
    {
        m_usageReporter = std::move(reporter);
    }

    // QVRepoSearchViewControllerDelegate
    void updateHistoryDataWithSelectType(int selectType, const std::optional<QVStockItem>& stockItem,
                                         const QDate& startDate, const QDate& endDate) override;
    void selectRightViewWithStockItem(const std::optional<QVStockItem>& stockItem) override;
    void selectHistoryChartCircleWithDate(const QDate& date) override;
    void showEmptyViewWithTipTitle(const QString& title) override;
    void hiddenEmptyView() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutPanes();

    QStringList m_dateArray;
    QVRepoSearchViewController* m_repoSearchVc = nullptr;
    QVRepoHistoryViewController* m_historyVc = nullptr;
    QVParticipantRightChartViewController* m_rightVc = nullptr;
    QVRepoEmptyView* m_emptyView = nullptr;
    int m_historyHeight = kExpandedHistoryHeight;
    std::optional<QDateTime> m_userEnterDate;
    std::function<void(double, const QString&)> m_usageReporter;
};

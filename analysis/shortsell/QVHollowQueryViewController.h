#pragma once

#include "analysis/shortsell/QVDayHollowDetailViewController.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QVOpenShortViewController;
class QVParticipantRightChartViewController;

// The short-selling tab of the CCASS hub: one Hong Kong security at a time in three panes, the
// daily short-selling detail with its chart and search box (upper left), the weekly outstanding
// short positions (lower left) and, on the right, the chart panel the CCASS pages share
// (time-sharing and day K-line charts, the same-industry ranking of a share for users with
// level-2 quotes). The page holds no short-selling data: it keeps the default security, hands the
// hub's report dates and 30 trading days to the panes, relays the security picked in the daily
// pane, passes every second reload tick to the daily pane and reports the time spent on the tab.
// The hub creates it once and keeps it; the panes are made on first use.
class QVHollowQueryViewController : public QWidget, public QVDayHollowDetailViewControllerDelegate {
    Q_OBJECT
public:
    explicit QVHollowQueryViewController(QWidget* parent = nullptr);
    ~QVHollowQueryViewController() override;

    // Builds the page (done on its first showing); the panes show the default security.
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_viewLoaded; }

    // ---- the hub's calls
    // The report dates of outstanding short positions ("yyyy/MM/dd", in the hub's order).
    void setHollowDateArray(const QStringList& dates);
    const QStringList& hollowDateArray() const { return m_hollowDateArray; }
    // The last 30 trading days, newest first; an empty list is ignored.
    void setNearly30DatesArray(const QStringList& dates);
    const QStringList& nearly30DatesArray() const { return m_nearly30DatesArray; }
    // A jump into the tab: the security becomes the default one and the daily pane shows the range.
    void selectStockItem(const QVStockItem& item, const QDate& startDate, const QDate& endDate);
    // The hub's reload tick with its running count: even counts reach the daily pane.
    void timerEventWithReloadCount(qint64 count);

    // ---- QVDayHollowDetailViewControllerDelegate
    void sendStockItemToOpenShortVcWithStock(const QVStockItem& stock) override;

    const std::optional<QVStockItem>& defaultStock() const { return m_defaultStock; }
    QVDayHollowDetailViewController* dayHollowVc();
    QVOpenShortViewController* openShortVc();
    // The chart panel, made in its host area on first use.
    QVParticipantRightChartViewController* rightVc();
    QWidget* rightChartBgView() const { return m_rightChartBgView; }
    bool hasDayHollowVc() const { return m_dayHollowVc != nullptr; }
    bool hasOpenShortVc() const { return m_openShortVc != nullptr; }
    bool hasRightVc() const { return m_rightVc != nullptr; }
    // The height of the daily pane (the rest of the left column goes to the weekly pane).
    double dayHollowViewHeight() const { return m_dayHollowViewHeight; }
    // The extra height the daily pane takes beyond its chart band: half of what the chart band
    // leaves of the page's height.
    static double dayHollowViewHConstraint(double viewHeight);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void viewDidLoad();
    void setupUI();
    void layoutPage();

    bool m_viewLoaded = false;
    QStringList m_hollowDateArray;
    QStringList m_nearly30DatesArray;
    std::optional<QVStockItem> m_defaultStock;
    QVDayHollowDetailViewController* m_dayHollowVc = nullptr;
    QVOpenShortViewController* m_openShortVc = nullptr;
    QWidget* m_rightChartBgView = nullptr;
    QVParticipantRightChartViewController* m_rightVc = nullptr;
    QSize m_currentSize;
    double m_dayHollowViewHeight = 0;
    QDateTime m_userEnterDate;
};

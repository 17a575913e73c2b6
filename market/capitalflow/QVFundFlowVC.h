#pragma once

#include "data/security/QVStockItem.h"
#include "market/capitalflow/QVCircleView.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <memory>

class QVDayInflowView;
class QVFlowInOrOutDataView;
class QVLabel;
struct QVNotification;
class QVTipsButton;
class QVTodayCapitalChartVC;

// The capital-flow tab ("资金") of the stock page's right-hand panel, top to bottom: the strip
// "资金分布" with its help button, the day's distribution ring (226 points), the in/out table by
// order size (166), the minute capital-flow chart (305, asking 10031 itself) and the multi-day net-inflow chart to the
// bottom. It has no timer: each call of its host asks the distribution (10030) and the last 60
// days (10029) again. Every request carries the security's code in its id, and an answer asked
// for another security than the one shown is dropped.
class QVFundFlowVC : public QWidget, public QVCircleViewDataSource, public QVCircleViewDelegate {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 30;
    static constexpr int kRingHeight = 226;
    static constexpr int kTableHeight = 166;
    static constexpr int kMinuteChartHeight = 305;

    static std::unique_ptr<QVFundFlowVC> initWithStockItem(const QVStockItem& stock);
    explicit QVFundFlowVC(const QVStockItem& stock, QWidget* parent = nullptr);
    ~QVFundFlowVC() override;

    // Builds the view and sends the first requests (once; the host calls it when it first shows
    // the tab).
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_loaded; }
    // A changed security empties everything at once; every call asks again (nothing: the current
    // security).
    void refreshFundFlowData(const QVStockItem* stock);

    // The ring's data source and delegate.
    QStringList percentOfTheCircle() override { return m_percentArray; }
    std::optional<QStringList> textStringOfCircle() override { return m_textArray; }
    void didSelectCircleViewAtIndex(int) override {}

    // ---- State, for the host and tests ----
    const QVStockItem& stockItem() const { return m_stockItem; }
    const QStringList& percentArray() const { return m_percentArray; }
    QVCircleView* circle() const { return m_circle; }
    QVFlowInOrOutDataView* flowInDataView() const { return m_flowInDataView; }
    QVDayInflowView* fivInflowView() const { return m_fivInflowView; }
    QWidget* capitalChartArea() const;
    QVTodayCapitalChartVC* capitalChartVc() const { return m_capitalChartVc; }
    QVTipsButton* tipsButton() const { return m_tipsButton; }
    QVLabel* titleLabel() const { return m_titLbl; }
    // Requests of a type sent so far, and the id of the last one.
    int sentCount(int requestType) const { return m_sent.value(requestType); }
    QString lastRequestId(int requestType) const { return m_lastIds.value(requestType); }
    static QString helpText();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void reqFundFlowData(const QVStockItem& stock);
    void reqFiveDayInflowData(const QVStockItem& stock);
    void fundFlowCallback(const QVNotification& n);
    void fiveDayInflowCallback(const QVNotification& n);
    void place();
    QString requestIdFor(const QVStockItem& stock) const;

    QVStockItem m_stockItem;
    bool m_loaded = false;
    QStringList m_percentArray;
    QStringList m_textArray;
    QWidget* m_topView = nullptr;
    QVLabel* m_titLbl = nullptr;
    QVTipsButton* m_tipsButton = nullptr;
    QVCircleView* m_circle = nullptr;
    QVFlowInOrOutDataView* m_flowInDataView = nullptr;
    QVTodayCapitalChartVC* m_capitalChartVc = nullptr;
    QVDayInflowView* m_fivInflowView = nullptr;
    QHash<int, int> m_sent;
    QHash<int, QString> m_lastIds;
};

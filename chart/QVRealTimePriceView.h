#pragma once

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"

#include <memory>
#include <optional>

class ChartVIewDataRequestHandel;
class QVLabel;
class QVRealTimePriceView;
class QVStockModel;
struct QVNotification;

class QVRealTimePriceViewDelegate {
public:
    virtual ~QVRealTimePriceViewDelegate() = default;
    // After every redraw, with the snapshot's last price text.
    virtual void realTimePriceViewDidPriceChanged(QVRealTimePriceView*, const QString& lastPrice) { (void)lastPrice; }
};

// A small self-updating quote line: one security's last price, change and change percent in the
// direction's colour. The host only gives it a security; the view asks the basic quote (31)
// through its own chart data handler, subscribes the statistics topic "11" (grey-market
// securities only listen to their statistics), merges pushes into the snapshot at once and
// redraws at most once per push interval, never more often than every 0.3 s; the last push of a
// burst is drawn at the end of its interval. Style 0 is one compact line, style 1 a larger price
// with a direction arrow. Owned by its host as a child widget.
class QVRealTimePriceView : public QVBaseView, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    static constexpr double kPushFloor = 0.3;

    explicit QVRealTimePriceView(unsigned style, QWidget* parent = nullptr);
    ~QVRealTimePriceView() override;
    static std::unique_ptr<QVRealTimePriceView> realTimePriceViewWithStyle(unsigned style);

    unsigned style() const { return m_style; }
    // Shows another security; the same code again, or an empty one, changes nothing.
    void setItem(const QVStockItem& item);
    const std::optional<QVStockItem>& item() const { return m_item; }
    // The hosts' refresh: a security that refreshes by itself, or a forced refresh, asks again;
    // otherwise only while no answer has been shown.
    void refreshDataWithNeedForceRefresh(bool force);

    void setDelegate(QVRealTimePriceViewDelegate* delegate) { m_delegate.set(delegate); }

    // Steps and observers.
    void requestStockInfoWithStock(const QVStockItem& item);
    void subscribeStock();
    void cancelSubscribe();
    void pbPushCallback(const QVNotification& notification);
    void refreshPriceData(const QVStockModel& model);
    void hqPermissionSwitch(const QVNotification& notification);
    void fetchBaseStockInfo(const QVNotification& notification);
    bool chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& data) override;

    // State for hosts and tests.
    std::shared_ptr<QVStockModel> stockEntity() const { return m_stockEntity; }
    const std::optional<QVStockItem>& subscribeItem() const { return m_subscribeItem; }
    DelayTimeModel& delayModel() { return m_delayModel; }
    ChartVIewDataRequestHandel* requestHandle();
    bool isHadRefreshed() const { return m_isHadRefreshed; }
    int redrawCount() const { return m_redrawCount; }
    QVLabel* lastPriceLabel() const { return m_lastPriceLabel; }
    QVLabel* riseOrFallPriceLabel() const { return m_riseOrFallPriceLabel; }
    QVLabel* riseOrFallPercentLabel() const { return m_riseOrFallPercentLabel; }
    // The width the price, change and percentage take side by side, from the view's left edge:
    // what a host leaves the view so that no figure is cut. contentWidthChanged tells a host
    // that lays its header out by it that new figures take another width.
    int contentWidth() const { return m_contentWidth; }

signals:
    void contentWidthChanged(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void setupObserver();
    void layoutLabels();
    int m_contentWidth = 0;
    void setLabelsColor(const QString& themeName);
    void resubscribeAndRequest();

    unsigned m_style = 0;
    std::optional<QVStockItem> m_item;
    std::optional<QVStockItem> m_subscribeItem;
    std::shared_ptr<QVStockModel> m_stockEntity;
    DelayTimeModel m_delayModel;
    ChartVIewDataRequestHandel* m_requestHandle = nullptr;
    qv::WeakDelegate<QVRealTimePriceViewDelegate> m_delegate;
    bool m_isHadRefreshed = false;
    int m_redrawCount = 0;
    QVLabel* m_lastPriceLabel = nullptr;
    QVLabel* m_riseOrFallPriceLabel = nullptr;
    QVLabel* m_riseOrFallPercentLabel = nullptr;
};

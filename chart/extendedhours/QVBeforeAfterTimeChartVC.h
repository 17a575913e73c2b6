#pragma once

// A host of the extended-hours chart: a header (session, latest price with an arrow, change in
// percent, the session's highest and lowest price and volume) over the chart of one security's
// pre-market or after-hours minutes. reqBeforeAfterTimeChartData asks once (request 86 through the
// chart request handler); every answer with minutes refreshes header and chart, and the delegate
// learns whether minutes came. No timer, no push: the view shows the last answer. Main thread only.

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "chart/extendedhours/QVBeforeAfterTimeChart.h"
#include "data/security/QVStockItem.h"
#include "ui/common/WeakDelegate.h"

#include <QWidget>

#include <memory>

class ChartVIewDataRequestHandel;
class KLineChartEntity;
class QVBaseView;
class QVBeforeAfterTimeChartVC;
class QVLabel;

class QVBeforeAfterTimeChartVCDelegate {
public:
    virtual ~QVBeforeAfterTimeChartVCDelegate() = default;
    // Once per answer: true when it held no minutes.
    virtual void beforeAfterTimeChartVcNoDataFlag(QVBeforeAfterTimeChartVC*, bool noData) { Q_UNUSED(noData); }
};

class QVBeforeAfterTimeChartVC : public QWidget,
                                 public ChartViewDataRequestHandelDelegate,
                                 public QVBeforeAfterTimeChartProtocol {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 44;

    static QVBeforeAfterTimeChartVC* beforeAfterTimeChart(QWidget* parent = nullptr);
    ~QVBeforeAfterTimeChartVC() override;

    void setDelegate(QVBeforeAfterTimeChartVCDelegate* delegate) { m_delegate.set(delegate); }
    void reqBeforeAfterTimeChartData(const QVStockItem& item);

    void chartDataHandlerDidReceiveBeforeAfterTimeChartData(ChartVIewDataRequestHandel*,
                                                            const HqPDataResponse& answer) override;
    void timeChartCurrentMaxPriceCurrentMinPrice(QVBeforeAfterTimeChart*, double, double) override {}

    // ---- Parts ----
    QVBeforeAfterTimeChart* beforeAfterTimeChartView();
    ChartVIewDataRequestHandel& reqHandle();
    const QVStockItem& stockItem() const { return m_stockItem; }
    const std::shared_ptr<KLineChartEntity>& timeChartEntity() const { return m_entity; }
    QWidget* topLineView() const;
    QWidget* timeChartView() const { return m_timeChartView; }
    QVLabel* pTypeLabel() const { return m_pTypeLabel; }
    QVLabel* latestPriceLabel() const { return m_latestPriceLabel; }
    QVLabel* highAndLowLabel() const { return m_highAndLowLabel; }
    QVLabel* maxLabel() const { return m_maxLabel; }
    QVLabel* maxValueLabel() const { return m_maxValueLabel; }
    QVLabel* minLabel() const { return m_minLabel; }
    QVLabel* minValueLabel() const { return m_minValueLabel; }
    QVLabel* volLabel() const { return m_volLabel; }
    QVLabel* volValueLabel() const { return m_volValueLabel; }

    // The volume text of the header ("1.23亿", "1.00万", "10000.00").
    static QString volumeText(float volume);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit QVBeforeAfterTimeChartVC(QWidget* parent);
    void viewDidLoad();
    void _refreshBeforeAfterTimeChart(const HqPDataResponse& answer);
    void layoutHeader();

    qv::WeakDelegate<QVBeforeAfterTimeChartVCDelegate> m_delegate;
    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandle;
    QVBeforeAfterTimeChart* m_chart = nullptr;
    QVStockItem m_stockItem;
    std::shared_ptr<KLineChartEntity> m_entity;
    QVBaseView* m_topLineView = nullptr;
    QWidget* m_timeChartView = nullptr;
    QVLabel* m_pTypeLabel = nullptr;
    QVLabel* m_latestPriceLabel = nullptr;
    QVLabel* m_highAndLowLabel = nullptr;
    QVLabel* m_maxLabel = nullptr;
    QVLabel* m_maxValueLabel = nullptr;
    QVLabel* m_minLabel = nullptr;
    QVLabel* m_minValueLabel = nullptr;
    QVLabel* m_volLabel = nullptr;
    QVLabel* m_volValueLabel = nullptr;
};

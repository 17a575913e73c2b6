#pragma once

#include "analysis/model/ipo/QVNewStockAnalyzerDistribution.h"
#include "analysis/model/ipo/QVNewStockAnalyzerShareInfo.h"

#include <QList>
#include <QWidget>

#include <memory>

class PickerConditionParam;
class QVLabel;
class QVTipsButton;
class QVNewStockAnalyzerChartView;

// The chart part of the analyzer's middle area: the rise and break-issue probabilities of the
// screening result in two cards and the first-day change distribution as bars. It screens by the
// page's conditions itself (sorted by the grey-market change, highest first): once when made,
// again at every condition change and whenever the quote connection is ready, and on the page's
// 3-second tick only until its first buckets arrive. Every answer is drawn. Owned by the middle
// view.
class QVNewStockAnalyzerChartVc : public QWidget, public QVNewStockAnalyzerShareInfoDelegate {
    Q_OBJECT
public:
    explicit QVNewStockAnalyzerChartVc(QWidget* parent = nullptr);
    ~QVNewStockAnalyzerChartVc() override;

    void conditionsChangedWithParams(const QList<PickerConditionParam>& params);
    void threeSecondRefreshEvent();
    void hqInitSuccess();
    void requestChartData();
    void newStockAnalyzerInfoRequestListDataCallBackWithResonse(const NewIpoPickResultResponse* response) override;

    QVNewStockAnalyzerShareInfo& shareInfo();
    const QVNewStockAnalyzerDistribution& distribution() const { return m_distribution; }
    QVNewStockAnalyzerChartView* chartView() const { return m_chartView; }
    QVLabel* upRateLabel() const { return m_upRateLabel; }
    QVLabel* dwonRateLabel() const { return m_dwonRateLabel; }
    QVTipsButton* titleTipBtn() const { return m_titleTipBtn; }
    QRect leftBgRect() const { return m_leftBgRect; }
    QRect upCardRect() const { return m_upCardRect; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUI();
    void layoutUI();

    std::unique_ptr<QVNewStockAnalyzerShareInfo> m_shareInfo;
    QList<PickerConditionParam> m_conditions;
    QVNewStockAnalyzerDistribution m_distribution;
    bool m_hadBuckets = false; // buckets have arrived once: the tick stops asking
    QVNewStockAnalyzerChartView* m_chartView = nullptr;
    QVLabel* m_titleLabel = nullptr;
    QVTipsButton* m_titleTipBtn = nullptr;
    QVLabel* m_upRateLabel = nullptr;
    QVLabel* m_upTitleLabel = nullptr;
    QVLabel* m_dwonRateLabel = nullptr;
    QVLabel* m_dwonTitleLabel = nullptr;
    QVTipsButton* m_upTipBtn = nullptr;
    QVTipsButton* m_dwonTipBtn = nullptr;
    QRect m_leftBgRect;
    QRect m_upCardRect;
    QRect m_dwonCardRect;
};

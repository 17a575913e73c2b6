#pragma once

#include "analysis/model/warrant/QVWarrantMarketTexts.h"
#include "proto/warrant_futures_quote.pb.h"
#include "ui/pickers/QVIndicatorPickView.h"

#include <QWidget>

#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QVMarketCircleView;
class QVRecMonMarketDealView;
class QVRoundLotMarketViewModel;

// A panel of the warrant market page with its title bar: the title on the left, the update time
// on the right, a rule under the bar and a frame around the panel.
class QVRoundLotMarketBaseVc : public QWidget {
public:
    static constexpr int kTitleBarHeight = 24;
    explicit QVRoundLotMarketBaseVc(QWidget* parent = nullptr);

    // timerTick false for a forced refresh; minuteTick on every 60th tick.
    virtual void refreshData(bool timerTick, bool minuteTick) = 0;

    QLabel* leftTitleLabel() const { return m_left; }
    QLabel* rightTitleLabel() const { return m_right; }
    QWidget* topView() const { return m_top; }

    static QVWarrantMarketTexts::Day dayOf(const HqWarrantTurnoverVO& vo);

protected:
    // Whether a timer tick should ask again: forced, or the minute tick in trading hours.
    static bool mustAsk(bool timerTick, bool minuteTick);
    void applyUpdateTime(const std::string& updateTime);
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QWidget* m_top;
    QWidget* m_line;
    QLabel* m_left;
    QLabel* m_right;
};

// Today's turnover of warrants, CBBC and stocks with their shares, the ring chart of the three
// shares and the period statistics of the warrants' and CBBC's share.
class QVRoundLotVc : public QVRoundLotMarketBaseVc {
public:
    explicit QVRoundLotVc(QWidget* parent = nullptr, QVRoundLotMarketViewModel* model = nullptr);

    void refreshData(bool timerTick, bool minuteTick) override;
    void turnoverAnswered(const HqWarrantMarketTurnoverResponse& r);
    void statisticAnswered(const HqWarrantTurnoverStatisticResponse& r);
    // Picks a period of the menu: 0 one month ... 3 twelve months.
    void chooseMonthType(int tag);

    QVMarketCircleView* circleView() const { return m_circle; }
    QLabel* valueLabel(int row) const { return m_values[row]; }
    QLabel* statisticLabel(int i) const { return m_stats[i]; }
    QPushButton* periodButton() const { return m_period; }
    QWidget* helpButton() const { return m_help; }
    QWidget* sepaLineView() const { return m_sepa; }
    QString monthType() const { return m_monthType; }
    int circleIndex() const { return m_circleIndex; }
    QStringList percentArray() const { return m_percents; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void hovered(int index);
    void exited();

    QVRoundLotMarketViewModel* m_model;
    QVMarketCircleView* m_circle;
    QLabel* m_titles[3];
    QLabel* m_values[3];
    QWidget* m_swatches[3];
    QLabel* m_statTitles[4];
    QLabel* m_stats[4];
    QWidget* m_sepa;
    QLabel* m_history;
    QPushButton* m_period;
    QWidget* m_help;
    QStringList m_percents;
    QString m_monthType = QStringLiteral("3");
    int m_circleIndex = 0;
    std::optional<HqWarrantMarketTurnoverResponse> m_chartResp;
    std::optional<HqWarrantTurnoverStatisticResponse> m_hisResp;
};

// The month's market turnover as columns, split into warrants, CBBC and stocks.
class QVRecentChartVc : public QVRoundLotMarketBaseVc {
public:
    explicit QVRecentChartVc(QWidget* parent = nullptr, QVRoundLotMarketViewModel* model = nullptr);

    void refreshData(bool timerTick, bool minuteTick) override;
    void recentChartDataCallbackWithResponse(const HqWarrantTurnoverHistoryListResponse& r);
    QVRecMonMarketDealView* chartView() const { return m_chart; }
    int dayCount() const { return int(m_days.size()); }
    // Whether an answer came (an empty one counts).
    bool hasAnswer() const { return m_answered; }
    // The value axis title and the three legend texts (warrants, CBBC, stocks).
    QLabel* volumeTiLabel() const { return m_volumeTitle; }
    QList<QLabel*> legendLabels() const { return m_segmentLabels; }
    QList<QWidget*> legendSwatches() const { return m_segmentSwatches; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QVRoundLotMarketViewModel* m_model;
    QVRecMonMarketDealView* m_chart;
    QLabel* m_volumeTitle = nullptr;
    QList<QLabel*> m_segmentLabels;
    QList<QWidget*> m_segmentSwatches;
    QList<QVWarrantMarketTexts::Day> m_days;
    bool m_answered = false;
};

// The month's six share lines (long, short, call, put, bull, bear) under their legend; the lines
// switched off are kept per account ("LineChartKey"), where the chart and its tooltip read them.
class QVRecentLineChartVc : public QVRoundLotMarketBaseVc, public QVIndicatorPickViewDelegate {
public:
    explicit QVRecentLineChartVc(QWidget* parent = nullptr, QVRoundLotMarketViewModel* model = nullptr);

    void refreshData(bool timerTick, bool minuteTick) override;
    void requestChartData();
    void recentChartDataCallbackWithResponse(const HqWarrantTurnoverHistoryListResponse& r);
    void indicatorViewSelectChangeWithDataArr(QVIndicatorPickView* view, const QList<QVIndicatorModelPtr>& dataArr) override;

    QVIndicatorPickView* indicatorView() const { return m_indicatorView; }
    QVRecMonMarketDealView* chartView() const { return m_chart; }
    QLabel* tipLabel() const { return m_tipLabel; }
    // The indexes of the lines switched off, in legend order.
    const QList<int>& selIndexArr() const { return m_selIndexArr; }
    int dayCount() const { return int(m_dataMrr.size()); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QVRoundLotMarketViewModel* m_viewModel;
    QVIndicatorPickView* m_indicatorView;
    QVRecMonMarketDealView* m_chart;
    QLabel* m_tipLabel;
    QList<QVWarrantMarketTexts::Day> m_dataMrr;
    QList<int> m_selIndexArr;
};

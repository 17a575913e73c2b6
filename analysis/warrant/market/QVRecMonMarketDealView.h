#pragma once

#include "analysis/model/warrant/QVRecMonMarketChart.h"

#include <QList>
#include <QWidget>

class QVNewsStockTipsView;

// The recent-month chart of the warrant market page: in its market form the daily turnover of
// warrants, CBBC and stocks as stacked columns; in its share form six lines, the shares of the
// market turnover of long and short positions, calls, puts, bulls and bears. Five bands of one
// whole step each, the first and the last date under the plot; hovering a day puts a dashed line
// on it, its date in a tag at the bottom and the day in a floating tooltip.
class QVRecMonMarketDealView : public QWidget {
public:
    explicit QVRecMonMarketDealView(bool isBigMarket, QWidget* parent = nullptr);
    ~QVRecMonMarketDealView() override;

    // The switched-off line indexes of the share chart, stored per account under "LineChartKey".
    static QList<int> hiddenLines();
    static void setHiddenLines(const QList<int>& hidden);

    bool isBigMarket() const { return m_bigMarket; }
    // Redraws from the day records; an empty list changes nothing.
    void refreshRecMouthStockDeal(const QList<QVWarrantMarketTexts::Day>& days);
    const QList<QVWarrantMarketTexts::Day>& barCharDataArray() const { return m_chart.days(); }
    const QVRecMonMarketChart& chart() const { return m_chart; }

    // The day under an x position in the plot (at mid height), or -1.
    int dayAt(double x) const;
    double crosshairX(int day) const;
    int currentIndex() const { return m_current; }
    QVNewsStockTipsView* tipsView();
    QWidget* popWindow() const { return m_pop; }
    // Follows the pointer at a position in the chart (as a mouse move over it would).
    void mouseMovedShowTips(QPointF pos);
    int judgePopWindowsRect() const;
    // The hovered day's date tag at the bottom, empty when nothing is hovered.
    QString bottomTipsText() const { return m_current >= 0 ? QVRecMonMarketChart::dateTag(m_chart.days().value(m_current).tradeDate) : QString(); }
    // Value labels of the six grid lines, bottom to top.
    QStringList valueLabels() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void hideTips();
    double qtY(double y) const { return height() - y; }

    bool m_bigMarket;
    QVRecMonMarketChart m_chart;
    int m_current = -1;
    QVNewsStockTipsView* m_tips = nullptr;
    QWidget* m_pop = nullptr;
    double m_lastPopX = QVRecMonMarketChart::kLeft;
};

// The profit tab's lower chart: the probability density of the underlying's price at expiry or
// at the analysis date, over the price range of the profit chart above it, cut at the
// position's break-even prices into pieces coloured by gain or loss, each labelled with the
// chance of ending inside it; the hover line, dot, price tip and the chances of ending below and
// above the hovered price. The profit tab owns it and forwards the mouse of both charts.
#pragma once

#include "analysis/model/options/QVOptChartGeometry.h"
#include "analysis/model/options/QVOptionProfitModel.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class QVLabel;
class QVTipsButton;

namespace qv {
class OptChartHoverLayer;
}

class QVOptionProfitProbChartView : public QWidget {
    Q_OBJECT
public:
    explicit QVOptionProfitProbChartView(QWidget* parent = nullptr);
    ~QVOptionProfitProbChartView() override;

    // The samples in ascending price order (the break-even prices among them). A non-empty list
    // is stored; it is laid out unless its densities of the shown horizon are all equal. Set
    // lastPrice first.
    void setChartDataArr(const QList<QVOptionProfitModel>& data);
    // The stored samples with their points on this chart (probPoint, from the bottom-left).
    const QList<QVOptionProfitModel>& chartDataArr() const { return m_data; }
    void setLastPrice(const QString& lastPrice) { m_lastPrice = lastPrice; }
    const QString& lastPrice() const { return m_lastPrice; }
    // The horizon shown: expiry (the default) or the analysis date. A change re-lays the chart.
    void setIsExpiry(bool isExpiry);
    bool isExpiry() const { return m_isExpiry; }
    // The shown horizon has no days left: the chart shows the no-data text instead.
    void setIsEndOption(bool isEndOption);
    bool isEndOption() const { return m_isEndOption; }
    void cleanData();

    // The tab's mouse over its chart area, by global position (only x counts).
    void cusMouseEntered(const QPointF& globalPos);
    void cusMouseMoved(const QPointF& globalPos);
    void cusMouseExited(const QPointF& globalPos);
    void handleMouseMovedActionWithPoint(const QPointF& point);
    int searchNearsetModelWithX(double x) const;

    double minPrice() const { return m_minPrice; }
    double maxPrice() const { return m_maxPrice; }
    double minDens() const { return m_minDens; }
    double maxDens() const { return m_maxDens; }
    QVOptChartGeometry geometryNow() const;
    const QList<int>& bepModels() const { return m_bep; }
    const QList<QList<int>>& sepaModelArr() const { return m_sepa; }
    const QList<QPointer<QVLabel>>& probLabelMrr() const { return m_probLabels; }

    QVLabel* titleLabel() const { return m_titleLabel; }
    QVTipsButton* helpButton() const { return m_helpButton; }
    QVLabel* lastPriceLabel() const { return m_lastPriceLabel; }
    QVLabel* priceTipLabel() const { return m_priceTipLabel; }
    QWidget* probTipBgView() const { return m_probTipBgView; }
    QVLabel* lProbTipLabel() const { return m_lProbTipLabel; }
    QVLabel* rProbTipLabel() const { return m_rProbTipLabel; }
    qv::OptChartHoverLayer* hoverLayer() const;

    static QString helpText();
    // The text of the chances (the pieces' labels and the hover strip) in the current skin, and
    // the two tinted areas it is written on.
    static QColor probTextColor();
    static QList<QColor> probFillColors();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    QString titleText() const;
    double densOf(const QVOptionProfitModel& m) const { return m_isExpiry ? m.dueProbDens : m.intradayProbDens; }
    double probOf(const QVOptionProfitModel& m) const { return m_isExpiry ? m.dueProb : m.intradayProb; }
    double profitOf(const QVOptionProfitModel& m) const { return m_isExpiry ? m.dueProfit : m.intradayProfit; }
    bool isBreakEven(const QVOptionProfitModel& m) const { return m_isExpiry ? m.isExpiryZero : m.isIntradayZero; }
    void caculateDataToPoint();
    void configSeparateData();
    void placeSegmentLabels();
    void placeLastPriceLabel();
    void removeSegmentLabels();
    static void paintProbLabel(QVLabel* label);
    void layoutView();
    void drawScale(QPainter& painter) const;
    void drawProb(QPainter& painter) const;

    QList<QVOptionProfitModel> m_data;
    QString m_lastPrice;
    bool m_isExpiry = true;
    bool m_isEndOption = false;
    bool m_pointsValid = false;
    double m_minPrice = 0, m_maxPrice = 0, m_minDens = 0, m_maxDens = 0;
    QSize m_currentSize{0, 0};
    double m_hoverX = 0; // the mouse's x while it is over the chart
    QList<int> m_bep;
    QList<QList<int>> m_sepa;
    QList<QPointer<QVLabel>> m_probLabels;

    QVLabel* m_titleLabel = nullptr;
    QVTipsButton* m_helpButton = nullptr;
    QVLabel* m_lastPriceLabel = nullptr;
    QVLabel* m_priceTipLabel = nullptr;
    QWidget* m_probTipBgView = nullptr;
    QVLabel* m_lProbTipLabel = nullptr;
    QVLabel* m_rProbTipLabel = nullptr;
    QPointer<qv::OptChartHoverLayer> m_hoverLayer;
};

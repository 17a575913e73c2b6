#pragma once

#include "analysis/model/ccass/QVHistoryStockItemModel.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <optional>

// The widget-free half of the trend and concentration chart of the by-stock tab: from the dates,
// the participant lines, the concentration lines and the price line it works out the scales, the
// month axis and every line's points for a frame size, and answers the hover (the date under a
// position, the circles and the legend values of that date) and the legend toggles. Coordinates
// are measured from the frame's bottom-left corner (y grows upwards); the painter flips them.
// The upper (rank) chart stacks the participants' shares as bands and spans y 107.5 to 226.5;
// the lower (top-5) chart spans y 21.5 to 81.5; the plot runs from x 10.5 to W - 10.5.
class QVStockQueryLineChartLayout {
public:
    static constexpr double kLeft = 10.5;
    static constexpr double kAxisY = 21.5;
    static constexpr double kTop5Height = 60;
    static constexpr double kRankBottom = 107.5;
    static constexpr double kRankHeight = 119;
    static constexpr double kBandStep = 29.75;
    static constexpr double kRankLegendHeight = 69;

    struct MonthMark {
        double x;
        QString label;
    };
    struct AxisText {
        QString text;
        double y;
    };
    struct Circle {
        QPointF center;
        QColor color;
    };

    // A new data set for the current frame size.
    void reload(const QStringList& dates, const QList<QVHistoryStockItemModel>& rankArr,
                const QList<QVHistoryStockItemModel>& topArr, const QVHistoryStockItemModel& priceModel);
    // A new frame size: x positions follow the width; everything is laid out again. Returns
    // whether the size changed.
    bool resize(const QSizeF& size);

    // ---- scales and lines
    qint64 yRankMaxPercent() const { return m_yRankMaxPercent; }
    qint64 yTop5MinPercent() const { return m_yTop5MinPercent; }
    qint64 yTop5MaxPercent() const { return m_yTop5MaxPercent; }
    double yTop5PerPercentHeight() const { return m_yTop5PerPercentHeight; }
    double xPerMargin() const { return m_xPerMargin; }
    double maxPrice() const { return m_maxPrice; }
    double minPrice() const { return m_minPrice; }
    const QStringList& dateArr() const { return m_dateArr; }
    const QStringList& monthArr() const { return m_monthArr; }
    const QMap<QString, QStringList>& monthInfo() const { return m_monthInfo; }
    QList<QVHistoryStockItemModel>& rankInfoModels() { return m_rankInfoModels; }
    QList<QVHistoryStockItemModel>& topInfoModels() { return m_topInfoModels; }
    const QList<QVHistoryStockItemModel>& rankInfoModels() const { return m_rankInfoModels; }
    const QList<QVHistoryStockItemModel>& topInfoModels() const { return m_topInfoModels; }
    // The shown lines (select flag set), as indexes into the lists above.
    const QList<int>& rankInfoSelectModels() const { return m_rankSelect; }
    const QList<int>& topInfoSelectModels() const { return m_topSelect; }
    const std::optional<QVHistoryStockItemModel>& priceRankModel() const { return m_priceRank; }
    const std::optional<QVHistoryStockItemModel>& priceTopModel() const { return m_priceTop; }
    // What each legend lists: the chart's lines followed by its price copy.
    QList<QVHistoryStockItemModel> rankLegendModels() const;
    QList<QVHistoryStockItemModel> topLegendModels() const;

    // ---- texts and axis
    QList<MonthMark> monthMarks() const;
    QList<AxisText> rankYTexts() const;      // right-aligned at W - 14.5
    QList<AxisText> rankPriceTexts() const;  // at x 14.5
    QList<AxisText> top5YTexts() const;      // right-aligned at W - 14.5
    QList<AxisText> top5PriceTexts() const;  // at x 14.5
    bool hasRankLines() const { return !m_rankInfoModels.isEmpty(); }
    bool hasTopLines() const { return !m_topInfoModels.isEmpty(); }

    // ---- hover
    QRectF rankTrackingArea() const { return QRectF(kLeft, kRankBottom, m_size.width() - 21, kRankHeight); }
    QRectF topTrackingArea() const { return QRectF(kLeft, kAxisY, m_size.width() - 21, kTop5Height); }
    // The date index nearest to x (the earlier on a tie), x clamped to the plot.
    qint64 indexForX(double x) const;
    // Where a tip label of width w centred on x lies: inside the frame at both ends.
    double tipLabelX(double x, double w) const;
    // Entering: one circle slot per shown participant line, per shown concentration line, and
    // one per shown price copy.
    void setupCircles();
    // The circles and legend values of date j; lines without a point or record j keep theirs.
    void updateCircles(qint64 j);
    // Leaving: no circles, the latest values back in the legends.
    void removeCircles();
    void recoverIndicatorData();
    const QList<std::optional<Circle>>& rankCircles() const { return m_rankCircles; }
    const QList<std::optional<Circle>>& topCircles() const { return m_topCircles; }
    const std::optional<Circle>& rankPriceCircle() const { return m_rankPriceCircle; }
    const std::optional<Circle>& topPriceCircle() const { return m_topPriceCircle; }
    bool hasCircleSlots() const { return m_circlesSet; }

    // ---- legend toggles: the entry at `index` of one legend's list was flipped.
    void toggleLegendEntry(bool rankLegend, int index);

    QSizeF size() const { return m_size; }

private:
    void handlePriceData();
    void calcRank();
    void calcTop5();
    void calcPriceOnTop5();
    void calcPriceOnRank();
    void updateSelectLists();
    double xOf(qint64 j) const { return kLeft + double(j) * m_xPerMargin; }

    QSizeF m_size;
    QStringList m_dateArr;
    QMap<QString, QStringList> m_monthInfo;
    QStringList m_monthArr;
    QDate m_startDate, m_endDate;
    qint64 m_yRankMaxPercent = 0;
    double m_yTop5PerPercentHeight = 0;
    qint64 m_yTop5MinPercent = 0, m_yTop5MaxPercent = 0;
    double m_xPerMargin = 0;
    double m_maxPrice = 0, m_minPrice = 0;
    QList<QVHistoryStockItemModel> m_rankInfoModels, m_topInfoModels;
    std::optional<QVHistoryStockItemModel> m_priceModel, m_priceRank, m_priceTop;
    QList<int> m_rankSelect, m_topSelect;
    QList<std::optional<Circle>> m_rankCircles, m_topCircles;
    std::optional<Circle> m_rankPriceCircle, m_topPriceCircle;
    bool m_rankPriceSlot = false, m_topPriceSlot = false, m_circlesSet = false;
};

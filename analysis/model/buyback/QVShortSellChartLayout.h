#pragma once

#include "analysis/model/buyback/QVOpenShortModel.h"
#include "analysis/model/ccass/QVHistoryStockItemModel.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

// The geometry and texts of the short-selling chart, without widgets: where each record sits,
// the closing-price and ratio lines and the quantity bars with their ranges, the axis and legend
// texts, and one hover step. Coordinates are the chart's own, y growing upward from the bottom
// edge (the widget turns them into its top-down ones); the plot spans x 54 … W − 54, the bars
// y 25 … 72 and the lines y 72 … 205. Main thread only.
class QVShortSellChartLayout {
public:
    static constexpr double kMargin = 54;        // left and right of the plot
    static constexpr double kBarBottom = 25;     // bottom of the bar band
    static constexpr double kSeparator = 72;     // bar band / line band
    static constexpr double kTop = 205;          // top of the line band
    static constexpr double kLineBand = 133;
    static constexpr double kBarBand = 47;
    static constexpr double kGridStep = 26.6;
    static constexpr double kDateY = 10;
    static constexpr double kChartHeight = 229;  // what hosts reserve for the chart
    static constexpr double kInfoWidth = 150;

    // 0 daily short-selling turnover, 1 weekly outstanding short positions; compact: the stock
    // page's panels (legend without values, an info box on hover).
    QVShortSellChartLayout(int chartType, bool thumbStyle);

    int chartType() const { return m_chartType; }
    bool thumbStyle() const { return m_thumbStyle; }

    // Stores the records (oldest first) and, when there are some, lays them out for a view
    // `width` wide and sets the legend values from the last one. No records: only stored, the
    // previous layout stays (hosts hide the chart then).
    void setDataSourceArray(const QList<QVOpenShortModel>& records, double width);
    const QList<QVOpenShortModel>& dataSourceArray() const { return m_records; }
    double width() const { return m_width; }

    // ---- the laid-out series
    const QList<double>& pointXNumbers() const { return m_pointX; }
    double perHistogramWidth() const { return m_barWidth; }
    double maxPrice() const { return m_maxPrice; }
    double minPrice() const { return m_minPrice; }
    double maxPercent() const { return m_maxPercent; }
    double minPercent() const { return m_minPercent; }
    double maxCount() const { return m_maxCount; }
    const QString& unitStr() const { return m_unitStr; }
    qint64 unitValue() const { return m_unitValue; }
    QVHistoryStockItemModel& priceModel() { return m_price; }
    QVHistoryStockItemModel& percentModel() { return m_percent; }
    QVHistoryStockItemModel& countModel() { return m_count; }
    const QVHistoryStockItemModel& priceModel() const { return m_price; }
    const QVHistoryStockItemModel& percentModel() const { return m_percent; }
    const QVHistoryStockItemModel& countModel() const { return m_count; }
    // The legend's items: price, ratio, quantity.
    QList<QVHistoryStockItemModel*> legendModels() { return {&m_price, &m_percent, &m_count}; }

    // ---- texts
    struct AxisText {
        QString text;
        double y = 0; // the grid line it labels (chart coordinates)
    };
    // Price labels of the five grid lines above the separator; none when the prices are all equal.
    QList<AxisText> leftAxisTexts() const;
    // Ratio labels ("%.2f%"); none when the ratios are all equal.
    QList<AxisText> rightAxisTexts() const;
    // The bar band's top label ("%.2f" of the largest quantity in its unit); empty without bars.
    QString histogramTopText() const;
    // The first and last shown days (compact: "MM/dd" of a "yyyy/MM/dd" text); none below two records.
    std::optional<std::pair<QString, QString>> dateTexts() const;

    // The legend values of a record, into the three models: the close coloured by the day's open
    // against the previous close, the ratio with "%", the quantity with "股" (scaled with two
    // decimals from 100,000,000 up). Colours are skin names.
    void applyLegendValuesFrom(const QVOpenShortModel& record);
    static QString legendPriceText(const QVOpenShortModel& r);
    static QString legendRatioText(const QVOpenShortModel& r);
    static QString legendCountText(const QVOpenShortModel& r);
    // The quantity as the box and the legend write it: the grouped text below 11 characters, else
    // scaled with two decimals and its unit; "--" without a value.
    static QString shownQuantity(const QVOpenShortModel& r);
    // "kTheme_main_rise" when the open is above the previous close, else "kTheme_main_fall".
    static QString openToneName(const QVOpenShortModel& r);
    // Close (and change) tone: rise, fall or "kTheme_main_stop" by close − previous close.
    static QString closeToneName(const QVOpenShortModel& r);

    // ---- hover
    // The record nearest to x: its x and index (the earlier one on a tie); none without records.
    std::optional<std::pair<double, int>> searchPointInfoWithCurrentX(double x) const;
    struct HoverStep {
        double cx = 0, cy = 0;     // the pointer clamped to the plot
        int index = -1;            // the nearest record
        double px = 0;             // its x
        QString dateTip, priceTip, percentTip;
        double tipY = 0;           // bottom of the price and ratio tips
    };
    // One hover step for a pointer in chart coordinates; none without records.
    std::optional<HoverStep> hoverStep(const QPointF& pointer) const;
    // The info box height: 118 for daily records, 86 for the outstanding kind.
    double infoHeight() const { return m_chartType == 1 ? 86 : 118; }

private:
    void layoutLine(QVHistoryStockItemModel& line, double max, double min);
    void layoutBars();

    int m_chartType;
    bool m_thumbStyle;
    QList<QVOpenShortModel> m_records; // as last handed in (maybe empty)
    QList<QVOpenShortModel> m_drawn;   // the last non-empty set: the picture's axis texts and dates
    double m_width = 0;
    QList<double> m_pointX;
    double m_barWidth = 0;
    double m_maxPrice = 0, m_minPrice = 0, m_maxPercent = 0, m_minPercent = 0, m_maxCount = 0;
    QString m_unitStr;
    qint64 m_unitValue = 1;
    QVHistoryStockItemModel m_price, m_percent, m_count;
};

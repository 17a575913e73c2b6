#pragma once

// The scales and places of the skew chart, measured from the chart's bottom-left corner: the
// plot runs from x = 53 to W - 15 and from y = 20 to H - 15. On the strike axis the distinct
// strikes stand in equal slots whatever their values; on the delta axis the deltas are linear
// and reversed (the largest at the left). It also snaps the pointer to an x value, places the
// last-price marker, the crosshair labels and the hover box. Widget-free; the view paints with it.

#include "analysis/model/volatility/QVVolatiSkeCurveModels.h"

#include <QHash>
#include <QSizeF>
#include <QStringList>

#include <optional>

class QVVolatiSkeChartGeometry {
public:
    static constexpr double kLeft = 53;
    static constexpr double kRightInset = 15;
    static constexpr double kBottom = 20;
    static constexpr double kTopInset = 15;
    static constexpr double kLabelY = 6;
    static constexpr double kLabelHeight = 14;
    static constexpr double kDotDiameter = 10;

    // Scales from the curves' shown points (their drawArr). Without any point the x values are
    // dropped and the ranges keep what they were.
    void caculateChartDataOnCoordinate(const QList<QVOptVolatiSkeModelPtr>& curves, unsigned coordType);
    // Ranges to 0 and the middle value to none; the x values stay.
    void clearData();
    // Each curve's pointArray for a view size; nothing for no curves or a zero size.
    void caculatePointsInCoord(const QList<QVOptVolatiSkeModelPtr>& curves, const QSizeF& size, unsigned coordType);

    double minX() const { return m_minX; }
    double maxX() const { return m_maxX; }
    double minVo() const { return m_minVo; }
    double maxVo() const { return m_maxVo; }
    double perPriceW() const { return m_perPriceW; }
    double perVoH() const { return m_perVoH; }
    const QString& middleX() const { return m_middleX; }
    const QStringList& pointXValueArr() const { return m_pointXValueArr; }
    // The index of an x value; -1 when it is not one.
    qsizetype indexOf(const QString& x) const { return m_locationDict.value(x, -1); }

    // The x of an x value on the axis.
    double xOfValue(const QString& value, unsigned coordType) const;
    // The middle line's x; none without a middle value.
    std::optional<double> middleLineX(unsigned coordType) const;
    // The last-price marker's x: on the strike axis at the price's slot or between the two slots
    // around it; on the delta axis at the at-the-money delta (0.5 for calls, -0.5 otherwise).
    // None when it falls outside.
    std::optional<double> lastPriceX(const QString& lastPrice, unsigned skeType, unsigned coordType) const;

    // The five grid labels, bottom to top ("12.50%"); none while there are no x values.
    QStringList volatilityLabels() const;
    // The left and right end labels of the x axis.
    std::pair<QString, QString> xEndLabels(unsigned coordType) const;
    // The middle label ("%.3f", without sign on the delta axis).
    QString middleLabel(unsigned coordType) const;

    // The x value under a pointer's x; empty for none.
    QString searchPointInfoWithCurrentX(double px, unsigned coordType) const;
    // The crosshair's volatility text at a pointer's y.
    QString volatilityTextAt(double py, unsigned coordType) const;
    // The bottom of the volatility label at a pointer's y in a view of height h.
    static double volatilityLabelY(double py, double h) { return std::min(std::max(py - 7, kBottom), h - kLabelHeight); }
    // The left of the x label w wide centred on x in a view of width W.
    static double xLabelLeft(double x, double w, double width) { return std::min(std::max(x - w / 2, kLeft), width - w); }
    // The hover box's left: at the right end while the pointer is left of 53 + the box's width, at
    // the left end once it passes W - the box's width, else where it was.
    static double boxLeft(double px, double width, double boxWidth, double currentLeft);

private:
    double m_minX = 0, m_maxX = 0, m_minVo = 0, m_maxVo = 0;
    double m_perPriceW = 0, m_perVoH = 0;
    QString m_middleX;
    QStringList m_pointXValueArr;
    QHash<QString, qsizetype> m_locationDict;
};

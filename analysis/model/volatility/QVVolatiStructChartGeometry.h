#pragma once

// The scales and places of the term structure chart, measured from the chart's bottom-left
// corner: the plot runs from x = 53 to W - 15 and from y = 20 to H - 15; the merged expiries of
// all lines stand in equal slots, the volatility runs from the lowest to the highest value shown.
// A single expiry stands in the middle of the plot. It also snaps the pointer to a date and
// places the date labels, the hover labels and the hover box. Widget-free.

#include "analysis/model/volatility/QVVolatiStructModels.h"

#include <QSizeF>
#include <QStringList>

#include <functional>
#include <optional>

class QVVolatiStructChartGeometry {
public:
    static constexpr double kLeft = 53;
    static constexpr double kRightInset = 15;
    static constexpr double kBottom = 20;
    static constexpr double kTopInset = 15;
    static constexpr double kLabelY = 4;
    static constexpr double kLabelHeight = 14;
    static constexpr double kBoxWidth = 190;
    static constexpr double kLabelSpacing = 120;

    struct Snap {
        QString date;
        qsizetype idx = 0;
    };

    // Scales from the lines' points; each line's dayMap rebuilt.
    void caculateChartDataOnCoordinate(const QList<QVVolatiStructPriceModelPtr>& lines);
    // Range to 0 and no dates.
    void cleanData();
    // Each line's pointArray for a view size; nothing for a zero size.
    void caculatePointsInCoord(const QList<QVVolatiStructPriceModelPtr>& lines, const QSizeF& size);

    double minVo() const { return m_minVo; }
    double maxVo() const { return m_maxVo; }
    double perVoH() const { return m_perVoH; }
    double perDayW() const { return m_perDayW; }
    const QStringList& expireArr() const { return m_expireArr; }
    // The x of date slot j.
    double slotX(qsizetype j) const;

    // The five volatility labels, bottom to top, each with the bottom of its 14-point box.
    QList<std::pair<QString, double>> volatilityLabels(double height) const;
    // The date labels shown (at least 120 points apart), each with its left edge.
    QList<std::pair<qsizetype, double>> dateLabelLefts(const std::function<double(const QString&)>& widthOf,
                                                       double width) const;
    // The date slot under a pointer's x, if any.
    std::optional<Snap> searchPointInfoWithCurrentX(double x) const;
    QString volatilityTextAt(double y) const;
    static double volatilityLabelY(double y, double height);
    // The hover box's left for the hover line's x; where it was in between.
    static double boxLeft(double lineX, double width, double currentLeft, double boxWidth = kBoxWidth);
    // The hover date label's left.
    static double dateLabelLeft(double lineX, double w, double width);

private:
    double m_minVo = 0, m_maxVo = 0, m_perVoH = 0, m_perDayW = 0, m_plotWidth = 0;
    QStringList m_expireArr;
};

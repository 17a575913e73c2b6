#pragma once

#include "ui/controls/QVThemeColor.h"

// One slice of a QVPieChartView: its share of the full circle (1.0 the whole circle) and colour.
class QVPieChartModel {
public:
    QVPieChartModel() = default;
    QVPieChartModel(double ratio, const qv::ThemeColor& fillColor) : m_ratio(ratio), m_fillColor(fillColor) {}
    static QVPieChartModel pieChartViewWithRatio(double ratio, const qv::ThemeColor& fillColor)
    {
        return QVPieChartModel(ratio, fillColor);
    }

    double ratio() const { return m_ratio; }
    void setRatio(double ratio) { m_ratio = ratio; }
    const qv::ThemeColor& fillColor() const { return m_fillColor; }
    void setFillColor(const qv::ThemeColor& color) { m_fillColor = color; }

private:
    double m_ratio = 0;
    qv::ThemeColor m_fillColor;
};

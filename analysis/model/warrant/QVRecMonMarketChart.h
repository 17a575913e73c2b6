#pragma once

#include "analysis/model/warrant/QVWarrantMarketTexts.h"

#include <QList>
#include <QString>
#include <QStringList>

// The figures of the recent-month turnover chart without widgets: the value scale, the share
// lines, the slots of the days and the texts of the axes. Coordinates are the chart's own with
// the origin at the bottom left and y upwards (W wide, H high); the plot spans x from 45 to W - 20
// and y from 30 to H - 12 in five equal bands.
class QVRecMonMarketChart {
public:
    static constexpr double kLeft = 45, kRight = 20, kBottom = 30, kTop = 12, kColumnWidth = 8;
    static constexpr int kBands = 5;

    explicit QVRecMonMarketChart(bool isBigMarket) : m_bigMarket(isBigMarket) {}

    bool isBigMarket() const { return m_bigMarket; }
    // New days: an empty list changes nothing. In share mode the lines in hidden leave the scale.
    void setDays(const QList<QVWarrantMarketTexts::Day>& days, const QList<int>& hidden);
    const QList<QVWarrantMarketTexts::Day>& days() const { return m_days; }
    qint64 scaleNum() const { return m_scaleNum; }
    // Share mode: per line (0 long .. 5 bear) one percentage text per day, empty for a day
    // without a usable denominator.
    const QList<QStringList>& pointArray() const { return m_points; }

    // Geometry.
    static double plotHeight(double h) { return h - kBottom - kTop; }
    static double gridStep(double h) { return plotHeight(h) / kBands; }
    double gap(double w) const;
    double slotLeft(int day, double w) const { return kLeft + day * (gap(w) + kColumnWidth); }
    double centre(int day, double w) const { return slotLeft(day, w) + gap(w) / 2 + kColumnWidth / 2; }
    // Height above the plot's foot of a value.
    double valueHeight(double v, double h) const;
    // The day whose slot holds the point strictly inside, or -1 (outside the plot, no days, or
    // in share mode with every line hidden).
    int hoveredDay(double x, double y, double w, double h, const QList<int>& hidden) const;

    // Texts.
    // The value label of grid line k (0 .. 5).
    QString valueLabel(int k) const;
    // "MM/dd" of a "yyyy-MM-dd" day, "--/--" without a date.
    static QString dateLabel(const QString& tradeDate);
    // The hovered day's tag: the date with "/".
    static QString dateTag(const QString& tradeDate);
    // Number text: 万 from 10,000, 千万 from a whole part of 10,000,001, no unit above 100,000,000
    // (the figure then in 亿, which the axis title names).
    static QString changeValuePattern(double v, int decimals);
    // Left edge of the share tip box for a pointer at x, given its last one.
    static double shareTipLeft(double x, double w, double last);

private:
    bool m_bigMarket;
    QList<QVWarrantMarketTexts::Day> m_days;
    QList<QStringList> m_points;
    qint64 m_scaleNum = 1;
};

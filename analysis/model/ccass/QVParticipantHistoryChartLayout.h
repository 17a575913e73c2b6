#pragma once

#include <algorithm>

#include "analysis/model/ccass/QVHistoryStockItemModel.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

// The geometry of the participant history line chart, free of widgets: the value scale over all
// lines handed in (switched on or not), one x slot per trade date, five horizontal bands with six
// value labels at the right edge, month marks at the start of every second month, and what the
// pointer shows at a position (the nearest date, the value under it, each line's value there).
// Coordinates are the chart's own: origin at the bottom left, y growing upwards; the view turns
// them into widget coordinates. The lines belong to the caller, which keeps them alive while they
// are laid out here; the layout writes their pointArray and, while hovering, their values.
class QVParticipantHistoryChartLayout {
public:
    static constexpr double kPlotBottom = 19.5;
    static constexpr double kEdge = 0.5;
    static constexpr int kBands = 5;
    static constexpr double kLabelFontSize = 10;
    static constexpr double kLabelInset = 4;
    static constexpr double kMonthLabelY = 5.5;

    struct Label {
        QString text;
        double x = 0; // lower left corner
        double y = 0;
    };
    struct MonthMark {
        double x = 0;
        QString text;
    };

    // Where a month's label starts: centred on its mark, but kept inside the chart so a mark near
    // either edge keeps its whole text.
    static double monthLabelLeft(double markX, double textWidth, double chartWidth)
    {
        const double left = markX - textWidth / 2;
        return textWidth >= chartWidth ? 0 : std::clamp(left, 0.0, chartWidth - textWidth);
    }

    // Keeps the lines and dates, rebuilds the month table and the scale for the size last given.
    void reloadDataWithModelArr(const QList<QVHistoryStockItemModel*>& lines, const QStringList& dates);
    // A new size: the scale and the lines' points again (nothing when the size is the same).
    void setSize(const QSizeF& size);
    // The scale and every line's pointArray for the current size.
    void caculateCoordinateValues();

    void setDrawType(int type) { m_drawType = type; }
    int drawType() const { return m_drawType; }
    // "%" after every text unless the lines show market values (type 2).
    QString valueText(double value) const;

    const QList<QVHistoryStockItemModel*>& infoModels() const { return m_lines; }
    const QStringList& dateArr() const { return m_dates; }
    QSizeF size() const { return m_size; }
    QDate startDate() const { return m_startDate; }
    QDate endDate() const { return m_endDate; }
    qint64 totalDateCount() const { return m_totalDateCount; }
    double minPercent() const { return m_minPercent; }
    double maxPercent() const { return m_maxPercent; }
    double yPerPercentHeight() const { return m_yPerPercentHeight; }
    double xPerDayWidth() const { return m_xPerDayWidth; }
    const QHash<QString, QStringList>& monthInfo() const { return m_monthInfo; }
    const QStringList& monthArr() const { return m_monthArr; }

    double plotTop() const { return m_size.height() - kPlotBottom; }
    double bandHeight() const { return (m_size.height() - 2 * kPlotBottom) / kBands; }
    double yForValue(double value) const { return (value - m_minPercent) * m_yPerPercentHeight + kPlotBottom; }
    double valueForY(double y) const { return (y - kPlotBottom) / m_yPerPercentHeight + m_minPercent; }
    double xForIndex(qsizetype i) const { return double(i) * m_xPerDayWidth + kEdge; }

    // The six value labels (none without lines); measured in the 10-point font.
    QList<Label> valueLabels() const;
    // The y of the four inner grid lines.
    QList<double> gridLineYs() const;
    // The month marks (none without dates).
    QList<MonthMark> monthMarks() const;
    // Whether a line is drawn: switched on and every point finite.
    static bool isDrawable(const QVHistoryStockItemModel& line);
    // Whether point i of a line stands for a record: an empty point (a date on which the line's
    // security had no record) gets neither line nor dot.
    static bool isRecorded(const QVHistoryStockItemModel& line, qsizetype i);

    // ---- the pointer
    // The pointer's x kept inside the plot.
    double clampedX(double px) const;
    double clampedY(double py) const;
    // The nearest date slot for an x inside the plot (halves go to the earlier slot).
    qsizetype dateIndexForX(double x) const;
    // The date tip's frame for a text width at the cross-hair's x: centred, kept inside the view.
    QRectF dateLabelFrame(double textWidth, double x) const;
    // The value tip's text at a y of the cross-hair.
    QString valueTipText(double y) const;
    // Every line's value at a date slot: holdingPercent and holdingPercentShow of the lines.
    void applyHoverValues(qsizetype index);
    // Text width in the application font of a size within a height.
    static double textWidth(const QString& text, double fontSize, double maxHeight);

private:
    QList<QVHistoryStockItemModel*> m_lines;
    QStringList m_dates;
    int m_drawType = 0;
    QSizeF m_size;
    QDate m_startDate, m_endDate;
    qint64 m_totalDateCount = 0;
    double m_minPercent = 0;
    double m_maxPercent = 0;
    double m_yPerPercentHeight = 0;
    double m_xPerDayWidth = 0;
    QHash<QString, QStringList> m_monthInfo;
    QStringList m_monthArr;
};

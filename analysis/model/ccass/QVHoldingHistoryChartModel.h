#pragma once

#include "proto/ccass.pb.h"

#include <QList>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

// The geometry and scales of the holding history bar chart, without widgets: the records it
// shows (those with a closing price, oldest first), the slot of every record in the scrolling
// document, the slots in view, the three scales fitted to them, the bars and the two lines, the
// axis texts, and the crosshair's line, tips and snapped record for a pointer position. All
// coordinates grow upwards from the bottom edge of the chart (the widget flips them when it
// paints). The chart widget owns one and asks it again after every change of data, size or
// scroll position.
class QVHoldingHistoryChartModel {
public:
    static constexpr double kLeftMargin = 58;
    static constexpr double kRightMargin = 50;
    static constexpr double kTopMargin = 8;
    static constexpr double kBottomMargin = 30;
    static constexpr double kChangeViewH = 77;
    static constexpr double kBarWidth = 5;
    static constexpr double kBarGap = 3;
    static constexpr double kStep = kBarWidth + kBarGap;
    // The zero line of the bars, half the change box.
    static constexpr double kHalfChange = kChangeViewH / 2;
    // Bottom of the main box, measured from the chart's bottom edge.
    static constexpr double kMainBottom = kBottomMargin + kChangeViewH;
    // Scrolls that stop with the first slot in view at this index or lower ask for older data.
    static constexpr qsizetype kLoadMoreSlot = 50;
    static constexpr double kLabelHeight = 12;

    // A record the chart can show: its closing price is a number other than 0.
    static bool hasUsableClose(const Shareholding& record);
    // The records in holding-date order, oldest first (plain text comparison).
    static QList<Shareholding> sortedByDate(QList<Shareholding> records);

    QVHoldingHistoryChartModel();

    // Keeps the records with a usable closing price, in the order given; the date texts follow
    // the first and last of them when at least two remain.
    void setHoldingList(const QList<Shareholding>& records);
    const QList<Shareholding>& holdingList() const { return m_records; }
    // The newest record (nothing for an empty list).
    const Shareholding* lastRecord() const { return m_records.isEmpty() ? nullptr : &m_records.last(); }
    QString startDateText() const { return m_startDate; }
    QString endDateText() const { return m_endDate; }

    // The chart's size: the plot width and the main box height follow it.
    void setChartSize(double width, double height);
    double chartWidth() const { return m_width; }
    double chartHeight() const { return m_height; }
    double xWidth() const { return m_width - kLeftMargin - kRightMargin; }
    double yHeight() const { return m_height - kTopMargin - kChangeViewH - kBottomMargin; }

    // The document: as wide as every slot with both margins, at least as wide as the chart.
    double documentWidth() const;
    // Where the view goes after a rebuild: a document that grew (older records arrived at the
    // left) moves the view right by the growth and the left margin, so that the dates on screen
    // stay near where they were; an empty chart that fills opens at its right end. The result is
    // clamped to the scrollable range.
    double offsetAfterRebuild(double currentOffset, double previousDocumentWidth) const;

    static double plotX(qsizetype index) { return kStep * double(index) + kBarWidth / 2; }
    QRectF slotRect(qsizetype index) const { return {kLeftMargin + kStep * double(index), 0, kBarWidth, m_height}; }

    struct Range {
        qsizetype location = -1;
        qsizetype length = 0;
        bool found() const { return location >= 0 && length > 0; }
        bool operator==(const Range&) const = default;
    };
    // The slots overlapping the visible stretch of the document (bisection over the slots); the
    // slot before the first overlapping one is taken too.
    Range visibleRange(double visibleX, double visibleWidth) const;

    // Fits the scales to the records in view and computes their points and the axis texts. False
    // (and everything kept as it was) when no record is in view.
    bool layoutVisible(double visibleX, double visibleWidth);
    Range range() const { return m_range; }
    bool loadMoreAtScrollEnd() const { return m_range.location >= 0 && m_range.location <= kLoadMoreSlot; }

    double maxClosePrice() const { return m_maxClose; }
    double minClosePrice() const { return m_minClose; }
    double maxRatio() const { return m_maxRatio; }
    double minRatio() const { return m_minRatio; }
    qint64 maxChangeCount() const { return m_maxChange; }

    // One record in view: its plot x, the heights of its bar and of its two line points (bar
    // from the zero line, points from the bottom of the main box) and its index in the list.
    struct Point {
        double x = 0;
        double barHeight = 0;
        double closeY = 0;
        double ratioY = 0;
        qsizetype index = 0;
    };
    const QList<Point>& visiblePoints() const { return m_points; }

    // Axis texts: the change axis top and bottom with their unit, the 6 percentage labels and
    // the 5 price labels, bottom to top ("--" until the first layout with records).
    QString maxChangeText() const { return m_maxChangeText; }
    QString minChangeText() const { return m_minChangeText; }
    QString changeUnitText() const { return m_changeUnitText; }
    const QList<QString>& ratioLabelTexts() const { return m_ratioTexts; }
    const QList<QString>& closeLabelTexts() const { return m_closeTexts; }

    // Label frames, from the chart's bottom-left corner.
    QRectF startDateFrame() const { return {kLeftMargin, 18, 95, kLabelHeight}; }
    QRectF endDateFrame() const { return {kLeftMargin + xWidth() - 95, 18, 95, kLabelHeight}; }
    QRectF ratioLabelFrame(int i) const;
    QRectF closeLabelFrame(int j) const;
    static QRectF maxChangeFrame() { return {0, 101, kLeftMargin, kLabelHeight}; }
    static QRectF maxChangeUnitFrame() { return {0, 89, kLeftMargin, kLabelHeight}; }
    static QRectF minChangeFrame() { return {0, 42, kLeftMargin, kLabelHeight}; }
    static QRectF minChangeUnitFrame() { return {0, 30, kLeftMargin, kLabelHeight}; }
    // The ten grid lines, from the chart's bottom-left corner.
    QList<QLineF> gridLines() const;

    // The bars in view as (lower, upper) ends in the change box, x measured from the plot's left
    // edge, and the two lines' points in the main box, in record order.
    QList<QLineF> bars(double visibleX, double visibleWidth) const;
    QList<QPointF> closeLine(double visibleX, double visibleWidth) const;
    QList<QPointF> ratioLine(double visibleX, double visibleWidth) const;

    // ---- crosshair
    // The horizontal line for a pointer height above the bottom of the change box, over the main
    // box only: the line's height, the tips' bottom edge and the two value texts (nothing for a
    // scale whose bounds are equal).
    struct Level {
        double lineY = 0;
        double tipY = 0;
        std::optional<QString> closeText;
        std::optional<QString> ratioText;
    };
    std::optional<Level> levelAt(double pointerY) const;
    QRectF closeTipFrame(double tipY) const { return {6, tipY, 52, kLabelHeight}; }
    QRectF ratioTipFrame(double tipY) const { return {kLeftMargin + xWidth(), tipY, 52, kLabelHeight}; }
    // The record under a pointer at a document x (less the left margin): the first record in
    // view within half a step; its x in the plot, the markers' centres in the main box and the
    // date tip's frame.
    struct Snap {
        qsizetype index = 0;
        double x = 0;
        QPointF closeCentre;
        QPointF ratioCentre;
        QRectF dateTipFrame;
        QString date;
    };
    std::optional<Snap> snapAt(double pointerDocumentX, double visibleX) const;
    static constexpr double kMarkerDiameter = 10;

    // Texts as the axes write them.
    static QString priceText(double v);
    static QString ratioText(double v);

private:
    QList<Shareholding> m_records;
    QString m_startDate = QStringLiteral("--");
    QString m_endDate = QStringLiteral("--");
    double m_width = 0;
    double m_height = 0;
    Range m_range;
    double m_maxClose = 0, m_minClose = 0, m_maxRatio = 0, m_minRatio = 0;
    qint64 m_maxChange = 0;
    QList<Point> m_points;
    QString m_maxChangeText = QStringLiteral("--");
    QString m_minChangeText = QStringLiteral("--");
    QString m_changeUnitText;
    QList<QString> m_ratioTexts;
    QList<QString> m_closeTexts;
};

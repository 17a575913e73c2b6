#pragma once

#include "analysis/model/ipo/QVNewStockAnalyzerChartModel.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class NewIpoPickResultResponse;

// The first-day distribution of a screening answer as the analyzer's chart shows it: the two
// probability texts, the buckets in the server's order (labelled and toned by their key, one
// record per key kept across answers) and the largest count. The server does the counting; this
// only labels. Owned by the chart controller.
class QVNewStockAnalyzerDistribution {
public:
    // The label and tone of a bucket key; "--" and unchanged for a key it does not know.
    static QString titleOfRange(const QString& range);
    static QVNewStockAnalyzerChartModel::Tone toneOfRange(const QString& range);

    // Takes an answer: the probabilities ("--" when missing) and the buckets. Answers the
    // largest count (0 without buckets).
    qint64 takeAnswer(const NewIpoPickResultResponse& answer);

    const QString& upRateStr() const { return m_upRate; }
    const QString& downRateStr() const { return m_downRate; }
    const QList<QVNewStockAnalyzerChartModelPtr>& dataArray() const { return m_dataArray; }
    bool hasBuckets() const { return !m_dataArray.isEmpty(); }

private:
    QString m_upRate = QStringLiteral("--");
    QString m_downRate = QStringLiteral("--");
    QList<QVNewStockAnalyzerChartModelPtr> m_dataArray;
    QHash<QString, QVNewStockAnalyzerChartModelPtr> m_dataMap;
};

// Where the distribution chart draws, for a view size and a number of buckets. Coordinates are
// the widget's (origin top left); the plot keeps 30 points left, 20 right, 20 below and 30 above.
// The axis labels end 10 points left of the plot; labels wider than the 20 points this leaves
// (counts of three digits and more) move the plot right until they fit.
struct QVNewStockAnalyzerChartGeometry {
    static constexpr double kLeft = 30;
    static constexpr double kRight = 20;
    static constexpr double kBottom = 20;
    static constexpr double kTop = 30;
    static constexpr double kMaxBarWidth = 40;
    static constexpr double kInfoWidth = 180;
    static constexpr double kInfoHeight = 50;
    static constexpr double kLabelGap = 10;

    QSizeF size;
    int buckets = 0;
    double left = kLeft;
    double coordWidth = 0;
    double coordHeight = 0;
    double perGridHeight = 0;
    double barWidth = 0;
    double barMargin = 0;

    static QVNewStockAnalyzerChartGeometry forSize(const QSizeF& size, int buckets, double left = kLeft);
    // The plot's left edge for the widest axis label.
    static double leftForLabelWidth(double widestLabel);
    // Where the axis labels end (right-aligned).
    double labelRight() const { return left - kLabelGap; }
    // The axis maximum: the largest count rounded up to a multiple of 5; a largest count of 0
    // keeps the previous maximum.
    static qint64 showMaxCount(qint64 maxCount, qint64 previous);
    // The label of grid line k (0 to 5).
    static QString axisLabel(qint64 showMaxCount, int k);

    double slot() const { return buckets > 0 ? coordWidth / buckets : 0; }
    double barX(int index) const { return left + barMargin / 2 + index * slot(); }
    double barCentre(int index) const { return barX(index) + barWidth / 2; }
    double barHeight(qint64 count, qint64 showMaxCount) const;
    // A bar of the given height standing on the base line.
    QRectF barRect(int index, double height) const;
    // The y of grid line k (k = 0 is the base line).
    double gridLineY(int k) const;
    QRectF plotRect() const;
    // Whether the title of a bucket is drawn: every one, or only the 2nd, 4th, ... on slots of
    // 70 points or less.
    bool titleShown(int index) const;
    // The rectangle of a bucket's title of the given width, centred under its slot.
    QRectF titleRect(int index, double textWidth) const;
    // The first bar whose centre lies strictly closer than half a slot to x; -1 when none.
    int hoveredIndex(double x) const;
    // The hover parts for a bar centre: the range label (kept inside the plot) and the info box
    // (turned to the line's left where it would pass the plot's right edge).
    QRectF rangeLabelRect(double centre, double textWidth) const;
    QRectF infoBoxRect(double centre) const;
};

// The hover box's count text: "<count>只(<share>%)" with the share of the total, 0.00% of none.
QString newStockAnalyzerShareText(qint64 count, qint64 total);

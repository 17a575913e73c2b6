#pragma once

// The K-line chart's price axis without widgets: which values get a grid line and a tag in the
// axis column, where they stand and how they read, for normal and logarithmic coordinates and the
// arithmetic, geometric and percentage scales. Heights are y-up: lines in the price area's own
// coordinates (0 at its bottom), tag frames in document coordinates.

#include "models/chart/KLineChartGeometry.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace qv {

struct KLineAxisTag {
    QRectF frame;
    double value = 0;
    QString text;
    bool hidden = false; // made but overlapping the previous shown tag (geometric scale)
};

struct KLineAxisLayout {
    std::vector<double> lines;
    std::vector<KLineAxisTag> tags;
    // Tags that are shown.
    qsizetype shownTags() const;
};

struct KLineAxisSpec {
    qint64 coordsType = 0;    // 0 normal, 1 logarithmic
    qint64 scaleTagsType = 0; // 0 arithmetic, 1 geometric, 2 percentage
    double maxValue = 0;
    double minValue = 0;
    KLineAxisStep step;
    QRectF priceFrame;      // document coordinates
    double rightMargin = 54;
    double percentageBase = 0; // kLineFirstVisibleYClose
    qint64 marketType = 0;
    qint64 stockType = 0;
    QString stockCode;
};

KLineAxisLayout kLineAxisLayout(const KLineAxisSpec& spec);

// A percentage tag's text: "+1.25%", "-0.80%", "0.00%"; not a number reads 0, infinite 100.
QString kLinePercentTagText(double percent);

} // namespace qv

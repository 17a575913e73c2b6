#pragma once

#include "strategy/model/similar/QVSimilarKLineModel.h"

#include <QList>

#include <memory>

// The numbers of the income statistics bar chart of the similar-K-line window: the percentage
// range of its axis and the frame of each match's bar. Worked out once per reload and written on
// the row models (barFrame), so that painting and the nearest-bar search only read them.
// Frames are in the chart's y-up frame: 0 at its bottom edge.
namespace qv {

using SimilarRows = QList<std::shared_ptr<QVSimilarKLineModel>>;

struct SimilarIncomeRange {
    double maxRate = 0; // percentage at the top grid line
    double minRate = 0; // percentage at the bottom grid line
    double span() const { return maxRate - minRate; }
};

class QVSimilarIncomeStatistics {
public:
    // Plot area of a W by H chart: x from 54 to W - 20, y from 20 to H - 47.
    static constexpr double kPlotLeft = 54;
    static constexpr double kPlotRight = 20;
    static constexpr double kPlotBottom = 20;
    static constexpr double kPlotTop = 47;
    static constexpr double kBarWidth = 5;
    static constexpr double kBarPitch = 15;
    static constexpr int kGridLines = 5;

    // The range for rows sorted by gain, smallest first. It always holds 0; it is symmetric about
    // 0 unless one side is more than three times the other, in which case the smaller side
    // reaches a third of the larger. Without rows the previous range stays. Rows whose gains are
    // all 0 (one row or several) get -10 to 10, since a range of no height places no bar.
    static SimilarIncomeRange rangeForSortedRows(const SimilarRows& rows, const SimilarIncomeRange& previous);
    // The y of the zero line for a plot of that height.
    static double zeroY(const SimilarIncomeRange& range, double coodHeight);
    // Writes each row's barFrame: centred in the plot, 15 points apart, rising from the zero line
    // for a gain of 0 or more, hanging below it for a negative gain. Bars are not clipped.
    static void layoutBars(const SimilarRows& rows, double width, double coodHeight, const SimilarIncomeRange& range);
    // The label of grid line i (0 the bottom one): "%.2f%%".
    static QString gridLabel(const SimilarIncomeRange& range, int i);
    // The index of the bar whose centre is horizontally closest to x (the leftmost of equally
    // close ones), or -1 without rows.
    static int nearestBar(const SimilarRows& rows, double x);
    // A gain as the chart reads it: single precision, 0 for a text that is no number.
    static float gainOf(const QVSimilarKLineModel& row);
};

} // namespace qv

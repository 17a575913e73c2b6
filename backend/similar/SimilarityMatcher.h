#pragma once

#include <QList>

namespace backend::similar {

// Shape similarity of price stretches: the Pearson correlation of two runs of closes, as a degree
// from 0 (no likeness, or moving against each other) to 100 (the same shape, whatever the price
// level and scale).
double pearsonDegree(const double* a, const double* b, int n);

// The best match of a source stretch within one series of closes.
struct SeriesMatch {
    int series = -1;   // index of the series searched
    int start = -1;    // first bar of the matched window
    double degree = 0; // 0-100
    double gain = 0;   // change of the close over the `later` bars after the window, in percent
};

// Searches every window of source.size() bars of each series that leaves `later` bars after it
// (its gain is measured over those), scores it against the source and keeps each series' best
// window. The sums over a window's closes and their squares roll along the series, so a window
// costs one pass of products with the source. Returns the `limit` best series, most alike first
// (ties keep the series' order); series too short for one window are skipped.
QList<SeriesMatch> bestMatches(const QList<double>& source, const QList<const QList<double>*>& series, int later,
                               int limit);

// The degree of the source against the window of `series` ending at bar `end` (inclusive);
// -1 when the series has no such window.
double degreeAt(const QList<double>& source, const QList<double>& series, int end);

} // namespace backend::similar

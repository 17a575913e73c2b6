#pragma once

#include <QString>

#include <memory>

// One bar of the analyzer's first-day distribution: the server's bucket key and count, the label
// and tone shown for it, and the bar heights the chart grows between. The chart keeps one per
// bucket key for its whole life, so a bar grows from the height it showed before.
class QVNewStockAnalyzerChartModel {
public:
    // The bar's colour by skin: rise, fall or unchanged.
    enum class Tone { Rise, Fall, Same };

    QString range;
    QString title;
    qint64 count = 0;
    QString rate; // the server's share text (kept, not shown)
    Tone tone = Tone::Same;
    double currentHeight = 0;
    double lastHeight = 0;
};

using QVNewStockAnalyzerChartModelPtr = std::shared_ptr<QVNewStockAnalyzerChartModel>;

#pragma once

#include <QRectF>
#include <QString>

#include <functional>

namespace qv {

// How a base-quote cell fits its label and value into its width: the value's font size follows
// the combined text length, the label gets the width it needs (never under kMinTitleWidth) and
// the value keeps its right edge. Pure geometry over a text measure, so that it is testable
// without fonts.
class StockInfoCellFit {
public:
    StockInfoCellFit() = delete;

    static constexpr double kMinTitleWidth = 29;
    static constexpr double kTipsSize = 12;
    static constexpr int kTitleFontSize = 12;
    static constexpr int kSmallestDetailFontSize = 9;

    // Width of a text at a point size.
    using Measure = std::function<double(const QString& text, int pointSize)>;

    struct Input {
        QString title;
        QString detail;
        bool withTips = false;
        double titleX = 0;      // the label's x
        QRectF detailFrame;     // the value's frame before fitting
        QRectF cellBounds;      // for centring the tips button
    };
    struct Result {
        int detailFontSize = 12;
        int titleFontSize = kTitleFontSize;
        double titleWidth = kMinTitleWidth;
        QRectF detailFrame;
        QRectF tipsFrame; // empty without tips
    };

    // 12 below L1, 11 from L1 to L2, 10 above L2 combined characters; (L1, L2) is (17, 20)
    // without the tips button and (12, 15) with it.
    static int detailFontSize(qsizetype combinedLength, bool withTips);
    // A label that does not fit beside its value at those sizes: the value steps down to 9
    // points, then the label to 11 and 10 (the value never larger than the label), at the first
    // sizes that show both whole.
    static Result fit(const Input& input, const Measure& measure);

private:
    // The fit at these sizes; *whole says whether the label is whole beside the value.
    static Result fitAt(const Input& input, const Measure& measure, int titleSize, int detailSize, bool* whole);
};

} // namespace qv

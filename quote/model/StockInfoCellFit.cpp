/*
 * Shares a cell's width between its label and its value, using only the passed text measure. fit
 * picks a starting value size from the text length and calls fitAt, which computes the frames for
 * one pair of font sizes and reports whether the label is whole; fit repeats this with smaller
 * sizes until it is.
 */
#include "quote/model/StockInfoCellFit.h"

#include <algorithm>
#include <cmath>

namespace qv {

int StockInfoCellFit::detailFontSize(qsizetype n, bool withTips)
{
    const qsizetype l1 = withTips ? 12 : 17;
    const qsizetype l2 = withTips ? 15 : 20;
    return n < l1 ? 12 : n <= l2 ? 11 : 10;
}

StockInfoCellFit::Result StockInfoCellFit::fit(const Input& in, const Measure& measure)
{
    const int detailSize = detailFontSize(in.detail.size() + in.title.size(), in.withTips);
    bool whole = false;
    Result r = fitAt(in, measure, kTitleFontSize, detailSize, &whole);
    if (whole)
        return r;
    // The label would be cut: the value, then the label, take smaller steps until both are whole
    // (a cut label such as "52周…" cannot be told from its neighbour); when none helps, the sizes
    // stay and the label gives way.
    for (int titleSize = kTitleFontSize; titleSize >= kTitleFontSize - 2; --titleSize)
        for (int size = std::min(detailSize, titleSize); size >= kSmallestDetailFontSize; --size) {
            // The first attempt already covered this pair. From 12 and 11 the tries go 12/10,
            // 12/9, 11/11, 11/10, 11/9, 10/10, 10/9 (label/value).
            if (titleSize == kTitleFontSize && size == detailSize)
                continue;
            const Result step = fitAt(in, measure, titleSize, size, &whole);
            if (whole)
                return step;
        }
    return r;
}

StockInfoCellFit::Result StockInfoCellFit::fitAt(const Input& in, const Measure& measure, int titleSize, int detailSize,
                                                  bool* whole)
{
    Result r;
    r.detailFontSize = detailSize;
    r.titleFontSize = titleSize;
    const double titleX = std::max(0.0, std::trunc(in.titleX));
    const double d = std::trunc(std::ceil(measure(in.detail, r.detailFontSize))) + 1;
    double room = std::trunc(in.detailFrame.x() + in.detailFrame.width()) - d - titleX;
    if (in.withTips)
        room -= kTipsSize;
    // Strictly greater, because a whole label is given t + 1.
    const double t = std::trunc(std::ceil(measure(in.title, titleSize)));
    *whole = room > t;
    double labelWidth = room;
    double slack = 0;
    // Example: right edge 150, titleX 5, value measuring 60.2 and label 40, no tips. Then d is 62,
    // room 83, the label gets 41, slack is 43 and the value is 105 wide, starting at 45.
    if (room > t) {
        labelWidth = t + 1;
        slack = room - t;
    }
    double valueWidth = slack + d;
    // What the label gains to reach its minimum is taken from the value's left side, so the right
    // edge does not move.
    if (labelWidth < kMinTitleWidth)
        valueWidth -= kMinTitleWidth - labelWidth;
    r.titleWidth = std::max(kMinTitleWidth, labelWidth);
    const double right = std::trunc(in.detailFrame.x() + in.detailFrame.width());
    r.detailFrame = QRectF(right - valueWidth, std::trunc(in.detailFrame.y()), valueWidth,
                           std::trunc(std::ceil(in.detailFrame.height())));
    // The button takes the 12 points kept free above, directly right of the label.
    if (in.withTips)
        r.tipsFrame = QRectF(in.titleX + r.titleWidth,
                             std::trunc(in.cellBounds.height() / 2 + in.cellBounds.y() - kTipsSize / 2), kTipsSize,
                             kTipsSize);
    return r;
}

} // namespace qv

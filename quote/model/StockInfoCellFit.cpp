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
    Result r;
    r.detailFontSize = detailFontSize(in.detail.size() + in.title.size(), in.withTips);
    const double titleX = std::max(0.0, std::trunc(in.titleX));
    const double d = std::trunc(std::ceil(measure(in.detail, r.detailFontSize))) + 1;
    double room = std::trunc(in.detailFrame.x() + in.detailFrame.width()) - d - titleX;
    if (in.withTips)
        room -= kTipsSize;
    const double t = std::trunc(std::ceil(measure(in.title, kTitleFontSize)));
    double labelWidth = room;
    double slack = 0;
    if (room > t) {
        labelWidth = t + 1;
        slack = room - t;
    }
    double valueWidth = slack + d;
    if (labelWidth < kMinTitleWidth)
        valueWidth -= kMinTitleWidth - labelWidth;
    r.titleWidth = std::max(kMinTitleWidth, labelWidth);
    const double right = std::trunc(in.detailFrame.x() + in.detailFrame.width());
    r.detailFrame = QRectF(right - valueWidth, std::trunc(in.detailFrame.y()), valueWidth,
                           std::trunc(std::ceil(in.detailFrame.height())));
    if (in.withTips)
        r.tipsFrame = QRectF(in.titleX + r.titleWidth,
                             std::trunc(in.cellBounds.height() / 2 + in.cellBounds.y() - kTipsSize / 2), kTipsSize,
                             kTipsSize);
    return r;
}

} // namespace qv

/*
 * Works out the image and title rectangles of a button from sizes alone, keeping no state between
 * calls. Positions are computed with y measured from the bottom and cut to whole numbers, and both
 * rectangles are turned top-down as the last step. The branch taken depends on whether there is an
 * image and whether it stands above the title.
 */
#include "ui/controls/QVButtonLayout.h"

#include <algorithm>
#include <cmath>

namespace {
double whole(double v)
{
    return std::trunc(v);
}
double half(double v)
{
    return std::trunc(v / 2);
}
// A rectangle measured from the bottom of a box of height h, measured from its top.
QRectF flip(const QRectF& r, double h)
{
    return QRectF(r.x(), h - r.y() - r.height(), r.width(), r.height());
}
} // namespace

QVButtonLayout QVButtonLayout::compute(const Input& in)
{
    const double W = in.buttonSize.width();
    const double H = in.buttonSize.height();
    double lw = 0;
    double lh = H;
    if (!in.titleEmpty) {
        const double tw = in.titleTextSize.width();
        const double th = in.titleTextSize.height();
        lw = in.isVertical ? W : std::min(tw + 10, W);
        lh = th;
    }
    const double iw = in.hasImage ? in.imageWidth : 26;
    const double side = whole(iw);

    QVButtonLayout out;
    QRectF title;
    if (in.hasImage && !in.isVertical) {
        // With W 100, a title 50 wide and an image 16 wide, g is 67, so the image spans 16 to 32
        // and the title starts at 33.
        const double g = lw + iw + 1;
        const QRectF image(half(W - g), half(H - iw), side, side);
        title = QRectF(whole(image.right()) + 1, half(H - lh), whole(lw), whole(lh));
        out.imageFrame = image;
    } else if (in.hasImage) {
        const double m = in.customMargin ? 10 : 2;
        title = QRectF(half(W - lw), half(H - iw - m - lh), whole(lw), whole(lh));
        out.imageFrame = QRectF(half(W - iw), whole(title.y() + title.height()) + m, side, side);
    } else {
        title = QRectF(half(W - lw), half(H - lh), whole(lw), whole(lh));
    }
    // Just the width is capped here, so the left edge stays where the uncapped title put it.
    title.setWidth(std::min(in.recordedWidth, title.width()));
    out.titleFrame = flip(title, H);
    if (in.hasImage)
        out.imageFrame = flip(out.imageFrame, H);
    return out;
}

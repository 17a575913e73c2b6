#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSize>

// Stretching, JPEG compression and proportional scaling of images. Every operation makes a new
// image or new data; the source is never changed. A null source gives a null image or empty data.
namespace qv {

// The nine pieces of a rectangle cut by insets (top, left, bottom, right), in the order
// top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right.
QList<QRectF> nineSlices(const QRectF& rect, const QMarginsF& insets);

// An image of `size` whose corners keep their size and whose edges and centre stretch.
QImage stretchableImageWithSize(const QImage& source, const QSize& size, const QMarginsF& insets);
// An image left + middle + right wide and as high as the source: the caps as they are, the part
// between them scaled (not tiled) to the middle width. A cap of width 0 draws nothing.
QImage stretchableImageWithCapWidths(const QImage& source, double leftCap, double middleWidth, double rightCap);

// JPEG data of the image; factor 0 gives the smallest data, 1 the best quality.
QByteArray imageDataCompressedByFactor(const QImage& source, double factor);
// The image decoded again from that data.
QImage imageCompressedByFactor(const QImage& source, double factor);

// Where a source of sourceSize is drawn when scaled to fit targetSize, centred on the axis that
// has room to spare.
QRectF proportionalRect(const QSizeF& sourceSize, const QSizeF& targetSize);
// A transparent image of targetSize with the source scaled to fit and centred.
QImage imageByScalingProportionallyToSize(const QImage& source, const QSize& targetSize);

} // namespace qv

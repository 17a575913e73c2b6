/*
 * Cuts, scales and recompresses images by painting parts of a source onto a new canvas. The
 * stretching and fitting functions start from a canvas cleared to transparent, so any area no
 * piece covers stays see-through. The JPEG path paints on an opaque canvas instead, encodes it
 * into memory and can decode the bytes again. The geometry is worked out apart from the drawing,
 * and input that leaves nothing to draw returns early with an empty result.
 */
#include "ui/controls/QVImageStretchable.h"

#include "core/base/QVLogging.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {
QImage transparentImage(const QSize& size)
{
    // A QImage made from a size holds uninitialised pixels, so it has to be filled before a
    // painter blends onto it.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}
} // namespace

QList<QRectF> nineSlices(const QRectF& r, const QMarginsF& in)
{
    const double T = in.top(), L = in.left(), B = in.bottom(), R = in.right();
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // What the insets leave over, which can be negative: a width of 10 with left and right insets
    // of 6 gives -2. Such a rectangle counts as empty, and callers have to skip it.
    const double midW = w - L - R, midH = h - T - B;
    return {
        QRectF(x, y, L, T),           QRectF(x + L, y, midW, T),           QRectF(x + w - R, y, R, T),
        QRectF(x, y + T, L, midH),    QRectF(x + L, y + T, midW, midH),    QRectF(x + w - R, y + T, R, midH),
        QRectF(x, y + h - B, L, B),   QRectF(x + L, y + h - B, midW, B),   QRectF(x + w - R, y + h - B, R, B),
    };
}

QImage stretchableImageWithSize(const QImage& source, const QSize& size, const QMarginsF& insets)
{
    if (source.isNull() || size.isEmpty())
        return {};
    // Source and target are cut by the same insets, so equal indexes are matching pieces. With
    // insets of 10, a 30x30 source and a 100x40 target, the 10x10 centre is drawn into 80x20,
    // while each corner stays 10x10.
    const QList<QRectF> from = nineSlices(QRectF(QPointF(0, 0), QSizeF(source.size())), insets);
    const QList<QRectF> to = nineSlices(QRectF(QPointF(0, 0), QSizeF(size)), insets);
    QImage result = transparentImage(size);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (qsizetype i = 0; i < from.size(); ++i) {
        // Drops pieces of zero or negative size. In a target narrower than both side insets the
        // middle column goes, and the right pieces are drawn over part of the left ones.
        if (from[i].isEmpty() || to[i].isEmpty())
            continue;
        painter.drawImage(to[i], source, from[i]);
    }
    return result;
}

QImage stretchableImageWithCapWidths(const QImage& source, double leftCap, double middleWidth, double rightCap)
{
    if (source.isNull())
        return {};
    const float L = static_cast<float>(std::max(0.0, leftCap));
    const float M = static_cast<float>(std::max(0.0, middleWidth));
    const float R = static_cast<float>(std::max(0.0, rightCap));
    const float H = static_cast<float>(source.height());
    const float sw = static_cast<float>(source.width());
    // The canvas width is rounded but the pieces keep their fractional edges: 10.4 + 5.2 + 10
    // gives a canvas of 26 for 25.6 of content.
    const int total = static_cast<int>(std::lround(L + M + R));
    if (total <= 0 || H <= 0)
        return {};
    QImage result = transparentImage(QSize(total, source.height()));
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (L > 0)
        painter.drawImage(QRectF(0, 0, L, H), source, QRectF(0, 0, L, H));
    // With caps that use up the whole source there is nothing to scale, and the middle stays
    // transparent: a source 20 wide with caps of 10 and a middle of 30 gives 50 columns, the
    // central 30 empty.
    if (M > 0 && sw - L - R > 0)
        painter.drawImage(QRectF(L, 0, M, H), source, QRectF(L, 0, sw - L - R, H));
    if (R > 0)
        painter.drawImage(QRectF(L + M, 0, R, H), source, QRectF(sw - R, 0, R, H));
    return result;
}

QByteArray imageDataCompressedByFactor(const QImage& source, double factor)
{
    if (source.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // The factor is clamped before it becomes Qt's 0 to 100 quality, so 0.5 gives 50 and 1.7 gives
    // 100.
    writer.setQuality(static_cast<int>(std::lround(std::clamp(factor, 0.0, 1.0) * 100)));
    // JPEG has no alpha: transparent areas become white rather than black.
    QImage opaque(source.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        // The inner scope ends the painter before the writer reads the image.
        QPainter painter(&opaque);
        painter.drawImage(0, 0, source);
    }
    if (!writer.write(opaque)) {
        qCWarning(lcUi) << "JPEG compression failed:" << writer.errorString();
        // Bytes written before the failure are dropped, so an empty array is the one sign of
        // failure that imageCompressedByFactor has to test.
        return {};
    }
    return data;
}

QImage imageCompressedByFactor(const QImage& source, double factor)
{
    const QByteArray data = imageDataCompressedByFactor(source, factor);
    if (data.isEmpty())
        return {};
    return QImage::fromData(data, "JPEG");
}

QRectF proportionalRect(const QSizeF& sourceSize, const QSizeF& targetSize)
{
    const float tw = static_cast<float>(targetSize.width()), th = static_cast<float>(targetSize.height());
    const float sw = static_cast<float>(sourceSize.width()), sh = static_cast<float>(sourceSize.height());
    if (sw <= 0 || sh <= 0)
        return {};
    if (sw == tw && sh == th)
        return QRectF(0, 0, tw, th);
    const float wr = tw / sw, hr = th / sh;
    // The smaller ratio lets both sides fit, and it also enlarges small sources. For 200x100 into
    // 100x100 the ratios are 0.5 and 1, so the result is 100x50 with y = 25. Equal ratios leave
    // both offsets at 0.
    const float s = std::min(wr, hr);
    const float dw = sw * s, dh = sh * s;
    float x = 0, y = 0;
    if (hr > wr)
        y = (th - dh) / 2;
    else if (wr > hr)
        x = (tw - dw) / 2;
    return QRectF(x, y, dw, dh);
}

QImage imageByScalingProportionallyToSize(const QImage& source, const QSize& targetSize)
{
    if (source.isNull() || targetSize.isEmpty())
        return {};
    QImage result = transparentImage(targetSize);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(proportionalRect(QSizeF(source.size()), QSizeF(targetSize)), source);
    return result;
}

} // namespace qv

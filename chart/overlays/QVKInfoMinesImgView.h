#pragma once

// The corporate-event icon of one bar of the K-line chart: a bulletin icon, or one icon standing
// for the bar's financial reports, dividends, splits and repurchases (a combined image when it
// carries several kinds), in its hover form while the pointer rests on it. The icon keeps its
// kind, bar position, hover state and frame and chooses its skin image; the chart paints, places
// and hit-tests the icons of its visible bars (no widget per icon).

#include <QPixmap>
#include <QRectF>

#include <limits>

class QVKInfoMinesImgView {
public:
    QVKInfoMinesImgView();

    bool hoverIn() const { return m_hoverIn; }
    void setHoverIn(bool hover);
    // The visible bar the icon belongs to; the largest value until set.
    qint64 index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }
    // The event kinds as a bit set: 1 bulletin, 16 financial report, 256 dividend, 4096 split,
    // 65536 repurchase.
    qint64 infoMinesType() const { return m_type; }
    void setInfoMinesType(qint64 type);
    // Where the icon's image lies (the chart's price-area coordinates, y up).
    const QRectF& frame() const { return m_frame; }
    void setFrame(const QRectF& frame) { m_frame = frame; }
    // The skin image of the kind and hover state, and its name.
    const QPixmap& image() const { return m_image; }
    const QString& imageName() const { return m_imageName; }

private:
    void chooseImage();

    bool m_hoverIn = false;
    qint64 m_index = std::numeric_limits<qint64>::max();
    qint64 m_type = 0;
    QRectF m_frame;
    QString m_imageName;
    QPixmap m_image;
};

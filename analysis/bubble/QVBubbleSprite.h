#pragma once

#include <QImage>
#include <QPoint>

#include <vector>

// One rendered bubble (premultiplied ARGB), and the same pixels at one device pixel a point, for
// drawing it unscaled straight onto device pixels.
class QVBubbleSprite {
public:
    QVBubbleSprite() = default;
    // The sprite's image is converted to Format_ARGB32_Premultiplied if it is not.
    explicit QVBubbleSprite(QImage image);
    QVBubbleSprite(const QVBubbleSprite& other) : QVBubbleSprite(other.m_image) {}
    QVBubbleSprite& operator=(const QVBubbleSprite& other);

    const QImage& image() const { return m_image; }
    const QImage& devicePixels() const { return m_devicePixels; }

private:
    QImage m_image;
    // Reads m_image's pixels, without a copy.
    QImage m_devicePixels;
};

// Draws sprites into a Format_ARGB32_Premultiplied picture in a given order, each unscaled with
// its top-left corner on a device pixel, with the painter's image drawing (source-over): the
// pixels of one pass over the whole picture. The picture is drawn in bands of rows, which stay in
// the processor's cache while the sprites over them are drawn; many sprites are drawn band by
// band on a few threads as well (a band's pixels depend only on the sprites over it, in their
// order, so the picture is the same on any number of threads).
class QVBubbleCompositor {
public:
    struct Stamp {
        QPoint at; // device pixels
        const QVBubbleSprite* sprite = nullptr;
    };
    // Stamps in drawing order; parts outside the picture are left out. Returns when the whole
    // picture is drawn.
    void draw(QImage& picture, const std::vector<Stamp>& stamps);
    // Whether draws may share their bands out to helper threads (on by default).
    void setThreaded(bool on) { m_threaded = on; }
    // The bands the last draw was cut into, and how many stamps were drawn in them (a stamp
    // over two bands counts twice).
    int bands() const { return m_bands; }
    int bandStamps() const { return int(m_bandStamps.size()); }

private:
    // The stamps over each band, in drawing order: band b's are m_bandStamps[m_bandStart[b],
    // m_bandStart[b + 1]).
    std::vector<int> m_bandStart, m_bandFill, m_bandStamps;
    int m_bands = 0;
    bool m_threaded = true;
};

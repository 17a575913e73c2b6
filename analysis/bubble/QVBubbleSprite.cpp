#include "analysis/bubble/QVBubbleSprite.h"

#include "core/base/QVThreadHop.h"

#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {

constexpr int kBandRows = 32;

// Helpers for the drawing thread: up to three, fewer on small machines.
QThreadPool& bubbleBandPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 3));
        return p;
    }();
    return *pool;
}

} // namespace

// A draw's bands, taken one at a time by the drawing thread and its helpers. A helper that starts
// after all bands are taken touches nothing but the job.
struct QVBubbleBandJob {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0, height = 0, bands = 0;
    const QVBubbleCompositor::Stamp* stamps = nullptr;
    const int* bandStart = nullptr;
    const int* bandStamps = nullptr;
    std::atomic<int> next{0}, done{0};

    void drawBand(int band, QPainter& p) const
    {
        const int top = band * kBandRows;
        p.setClipRect(QRect(0, top, width, std::min(height, top + kBandRows) - top));
        for (int k = bandStart[band]; k < bandStart[band + 1]; ++k) {
            const QVBubbleCompositor::Stamp& stamp = stamps[bandStamps[k]];
            p.drawImage(stamp.at, stamp.sprite->devicePixels());
        }
    }

    void run()
    {
        int band = next++;
        if (band >= bands)
            return;
        // The picture's pixels, painted in place by this thread's own painter, one band at a time.
        // Its bands count as done once the painter has let go of the pixels.
        QImage picture(bits, width, height, bytesPerLine, QImage::Format_ARGB32_Premultiplied);
        int drawn = 0;
        {
            QPainter p(&picture);
            for (; band < bands; band = next++, ++drawn)
                drawBand(band, p);
        }
        if ((done += drawn) == bands)
            done.notify_all();
    }
};

QVBubbleSprite::QVBubbleSprite(QImage image) : m_image(std::move(image))
{
    if (m_image.format() != QImage::Format_ARGB32_Premultiplied)
        m_image = m_image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!m_image.isNull())
        m_devicePixels = QImage(m_image.constBits(), m_image.width(), m_image.height(), m_image.bytesPerLine(),
                                m_image.format());
}

QVBubbleSprite& QVBubbleSprite::operator=(const QVBubbleSprite& other)
{
    if (this != &other)
        *this = QVBubbleSprite(other.m_image);
    return *this;
}

void QVBubbleCompositor::draw(QImage& picture, const std::vector<Stamp>& stamps)
{
    m_bands = 0;
    m_bandStamps.clear();
    if (picture.isNull() || picture.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const int w = picture.width();
    const int h = picture.height();
    const int bands = (h + kBandRows - 1) / kBandRows;
    m_bandStart.assign(size_t(bands) + 1, 0);
    const auto bandsOf = [&](const Stamp& stamp, auto&& visit) {
        const QSize size = stamp.sprite->devicePixels().size();
        if (stamp.at.x() >= w || stamp.at.x() + size.width() <= 0)
            return;
        const int top = std::max(0, stamp.at.y());
        const int bottom = std::min(h, stamp.at.y() + size.height()); // exclusive
        for (int b = top / kBandRows; top < bottom && b <= (bottom - 1) / kBandRows; ++b)
            visit(b);
    };
    for (const Stamp& stamp : stamps)
        bandsOf(stamp, [&](int band) { ++m_bandStart[size_t(band) + 1]; });
    for (size_t b = 1; b < m_bandStart.size(); ++b)
        m_bandStart[b] += m_bandStart[b - 1];
    m_bandStamps.resize(size_t(m_bandStart.back()));
    m_bandFill.assign(m_bandStart.begin(), m_bandStart.end() - 1);
    for (int i = 0; i < int(stamps.size()); ++i)
        bandsOf(stamps[size_t(i)], [&](int band) { m_bandStamps[size_t(m_bandFill[size_t(band)]++)] = i; });
    m_bands = bands;

    auto job = std::make_shared<QVBubbleBandJob>();
    job->bits = picture.bits();
    job->bytesPerLine = picture.bytesPerLine();
    job->width = w;
    job->height = h;
    job->bands = bands;
    job->stamps = stamps.data();
    job->bandStart = m_bandStart.data();
    job->bandStamps = m_bandStamps.data();
    // A few hundred sprites are drawn sooner than helpers start.
    if (m_threaded && stamps.size() >= 256 && bands > 1) {
        QThreadPool& pool = bubbleBandPool();
        for (int i = std::min(pool.maxThreadCount(), bands - 1); i > 0; --i)
            qv::ThreadHop::startInPool(&pool, [job] { job->run(); }); // a hand-over the thread sanitizer sees
    }
    job->run();
    for (int d = job->done; d < bands; d = job->done)
        job->done.wait(d);
}

#include "quote/ticks/PerTradeCell.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>

#include <memory>

namespace {

// The advances of the rows' texts: a list measures the same few fonts (its font at a few
// half-point steps) and mostly the same texts (the time pattern, prices, quantities) at every
// redraw, so each (font, size, text) is measured once and kept. The entries belong to one base
// font; another base font (a font or skin change) starts them afresh. Bounded: a full table is
// emptied and refilled.
// A text laid out once, drawn from its layout at every paint.
struct TickTextLayout {
    std::shared_ptr<QTextLayout> layout;
    qreal width = 0, height = 0, advance = 0;
};

struct TickAdvanceCache {
    static constexpr qsizetype kMaxEntries = 2048;
    static constexpr qsizetype kMaxLayouts = 512;
    QFont base;
    bool hasBase = false;
    QHash<QPair<int, QString>, int> widths; // (size in quarter points, text) -> advance
    QHash<QPair<int, QString>, TickTextLayout> layouts;
    qint64 measured = 0;
};

TickAdvanceCache& tickAdvanceCache()
{
    static TickAdvanceCache cache;
    return cache;
}

void useBaseFont(TickAdvanceCache& cache, const QFont& base)
{
    if (cache.hasBase && cache.base == base && cache.base.resolveMask() == base.resolveMask())
        return;
    cache.base = base;
    cache.hasBase = true;
    cache.widths.clear();
    cache.layouts.clear();
}

// One line of `text` in `font` (the cache's base font at its size), laid out as the painter lays
// out a single line it draws into a rectangle.
const TickTextLayout& tickLayout(TickAdvanceCache& cache, const QFont& font, QPaintDevice* device, const QString& text)
{
    // The painter draws in its device's resolution: the layout is the device's too.
    const int dpi = device ? device->logicalDpiY() : 0;
    const QPair<int, QString> key(qRound(qv::fontPixels(font) * 4) + 1000 * dpi, text);
    if (auto it = cache.layouts.constFind(key); it != cache.layouts.constEnd())
        return *it;
    if (cache.layouts.size() >= TickAdvanceCache::kMaxLayouts)
        cache.layouts.clear();
    TickTextLayout t;
    t.layout = std::make_shared<QTextLayout>(text, device ? QFont(font, device) : font, device);
    QTextOption option;
    option.setAlignment(Qt::AlignLeft);
    option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
    t.layout->setTextOption(option);
    t.layout->setCacheEnabled(true);
    t.layout->beginLayout();
    QTextLine line = t.layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        // The line's own height, not rounded up to whole pixels (as the painter centres it).
        t.height = line.ascent() + line.descent();
        t.width = line.naturalTextWidth();
        t.advance = line.horizontalAdvance();
    }
    t.layout->endLayout();
    return *cache.layouts.insert(key, t);
}

// `font` is the cache's base font at `pointSize`.
int tickAdvance(TickAdvanceCache& cache, const QFont& font, double pointSize, const QString& text)
{
    const QPair<int, QString> key(qRound(pointSize * 4), text);
    if (auto it = cache.widths.constFind(key); it != cache.widths.constEnd())
        return *it;
    if (cache.widths.size() >= TickAdvanceCache::kMaxEntries)
        cache.widths.clear();
    ++cache.measured;
    const int w = QFontMetrics(font).horizontalAdvance(text);
    cache.widths.insert(key, w);
    return w;
}

} // namespace

void PerTradeCell::drawRowText(QPainter& p, const QFont& base, const QFont& font, const QRect& r, Qt::Alignment a,
                               const QString& text)
{
    if (text.isEmpty())
        return;
    TickAdvanceCache& cache = tickAdvanceCache();
    useBaseFont(cache, base);
    const TickTextLayout& t = tickLayout(cache, font, p.device(), text);
    if (t.layout->lineCount() != 1) {
        p.setFont(font);
        p.drawText(r, int(a), text);
        return;
    }
    const qreal yoff = a & Qt::AlignBottom ? r.height() - t.height : a & Qt::AlignVCenter ? (r.height() - t.height) / 2 : 0;
    const qreal xoff = a & Qt::AlignRight ? r.width() - t.advance : a & Qt::AlignHCenter ? (r.width() - t.advance) / 2 : 0;
    const QRectF bounds(r.x() + (a & Qt::AlignRight ? r.width() - t.width : a & Qt::AlignHCenter ? (r.width() - t.width) / 2 : 0),
                        r.y() + yoff, t.width, t.height);
    const bool clip = !QRectF(r).contains(bounds);
    if (clip) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
    }
    t.layout->lineAt(0).draw(&p, QPointF(r.x() + xoff, r.y() + yoff));
    if (clip)
        p.restore();
}

qint64 PerTradeCell::textMeasureCount()
{
    return tickAdvanceCache().measured;
}

PerTradeCell::PerTradeCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(kCellViewID);
}

void PerTradeCell::setContent(const Content& content)
{
    if (content == m_content)
        return;
    m_content = content;
    update();
}

void PerTradeCell::setBaseColor(const QColor& color)
{
    if (color == m_baseColor)
        return;
    m_baseColor = color;
    updateOpaque();
    if (!m_flashing)
        update();
}

void PerTradeCell::updateOpaque()
{
    // A cell paints its whole rectangle: on an opaque background the list under it needs no
    // repaint when the cell repaints.
    const QColor bg = currentBackground();
    setAttribute(Qt::WA_OpaquePaintEvent, bg.isValid() && bg.alpha() == 255);
}

void PerTradeCell::setArrowColors(const QColor& up, const QColor& down, const QColor& neutral)
{
    m_up = up;
    m_down = down;
    m_neutral = neutral;
}

void PerTradeCell::flash(const QColor& color, int msecs)
{
    m_flashColor = color;
    m_flashing = true;
    updateOpaque();
    const quint64 generation = ++m_flashGeneration;
    update();
    QPointer<PerTradeCell> self(this);
    QTimer::singleShot(msecs, this, [self, generation] {
        if (!self || self->m_flashGeneration != generation)
            return;
        self->m_flashing = false;
        self->updateOpaque();
        self->update();
    });
}

void PerTradeCell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

void PerTradeCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QWidget::mouseDoubleClickEvent(event);
}

PerTradeCell::Layout PerTradeCell::layoutFor(const Content& content, const QFont& base, int width, int height)
{
    // The texts take 12 points (the price its own size) where the row is wide enough, smaller
    // where the host gives a narrow column. The price keeps its place 85 points in while the
    // quantity fits after it, and moves left before any text shrinks.
    Layout l;
    const int markRight = width - 4;
    l.arrowLeft = markRight - content.arrowWidth;
    l.font = base;
    l.priceFont = base;
    int timeW = 0, codeW = 0, priceW = 0, quantityW = 0, letterW = 0, minLeft = 0, need = 0;
    TickAdvanceCache& cache = tickAdvanceCache();
    useBaseFont(cache, base);
    static const QString timePattern = QStringLiteral("00:00:00");
    for (int step = 0; step <= 6; ++step) {
        const double shrink = step * 0.5;
        const double size = 12 - shrink, priceSize = content.priceFontSize - shrink;
        qv::setFontPixels(l.font, size);
        qv::setFontPixels(l.priceFont, priceSize);
        auto fm = [&](const QString& s) { return tickAdvance(cache, l.font, size, s); };
        timeW = fm(timePattern);
        codeW = content.code.isEmpty() ? 0 : fm(content.code) + 2;
        priceW = tickAdvance(cache, l.priceFont, priceSize, content.price);
        quantityW = fm(content.quantity);
        letterW = content.letter.isEmpty() ? 0 : fm(content.letter) + 4;
        minLeft = 4 + timeW + 4 + codeW;
        need = priceW + 6 + quantityW + 3 + letterW;
        if (minLeft + need <= l.arrowLeft)
            break;
    }
    const int leading = width >= 200 ? kPriceLeading : 0;
    const int priceLeft = std::max(minLeft, std::min(leading, l.arrowLeft - need));
    l.time = QRect(4, 0, timeW + 2, height);
    l.code = QRect(4 + timeW + 4, 0, codeW, height);
    const int quantityRight = l.arrowLeft - 3 - letterW;
    l.price = QRect(priceLeft, 0, priceW + 2, height);
    const int quantityLeft = priceLeft + priceW + 4;
    l.quantity = QRect(quantityLeft, 0, std::max(0, quantityRight - quantityLeft), height);
    l.letter = QRect(quantityRight + 2, 0, letterW, height);
    return l;
}

void PerTradeCell::paintEvent(QPaintEvent*)
{
    ++m_paintCount;
    QPainter p(this);
    p.fillRect(rect(), currentBackground());
    const int h = height();
    const Layout l = layoutFor(m_content, font(), width(), h);
    const QFont base = font();
    auto text = [&](const QRect& r, const QFont& f, const QString& s, const QColor& c, Qt::Alignment a) {
        if (s.isEmpty())
            return;
        p.setPen(c);
        drawRowText(p, base, f, r, a | Qt::AlignVCenter, s);
    };
    p.setFont(l.font);
    text(l.time, l.font, m_content.time, m_content.timeColor, Qt::AlignLeft);
    text(l.code, l.font, m_content.code, m_content.codeColor, Qt::AlignLeft);
    text(l.price, l.priceFont, m_content.price, m_content.priceColor, Qt::AlignLeft);
    text(l.quantity, l.font, m_content.quantity, m_content.quantityColor, Qt::AlignRight);
    if (!m_content.letter.isEmpty())
        text(l.letter, l.font, m_content.letter, m_content.letterColor, Qt::AlignHCenter);
    const int arrowLeft = l.arrowLeft;
    if (m_content.arrow == Arrow::None || m_content.arrowWidth <= 0)
        return;
    // The direction marks, drawn: up and down triangles, a small diamond for neutral trades.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double cx = arrowLeft + m_content.arrowWidth / 2.0;
    const double cy = h / 2.0;
    QPainterPath path;
    switch (m_content.arrow) {
    case Arrow::Up:
        p.setBrush(m_up);
        path.moveTo(cx, cy - 4);
        path.lineTo(cx + 4, cy + 3);
        path.lineTo(cx - 4, cy + 3);
        break;
    case Arrow::Down:
        p.setBrush(m_down);
        path.moveTo(cx - 4, cy - 3);
        path.lineTo(cx + 4, cy - 3);
        path.lineTo(cx, cy + 4);
        break;
    default:
        p.setBrush(m_neutral);
        path.moveTo(cx, cy - 3);
        path.lineTo(cx + 3, cy);
        path.lineTo(cx, cy + 3);
        path.lineTo(cx - 3, cy);
        break;
    }
    path.closeSubpath();
    p.drawPath(path);
}

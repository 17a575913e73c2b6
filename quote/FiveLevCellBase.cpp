/*
 * Lays out and paints one order-book row without child widgets. Painting and the public rectangles
 * both go through columns(), so what the pointer hits matches what is drawn. columns() asks
 * countDropped() whether all three texts fit and shares the width accordingly. Writing to a field
 * through its accessor asks for no repaint: follow it with requestPaint(), or make the change
 * between beginConfigure() and endConfigure(), which compares the looks before and after.
 */
#include "quote/FiveLevCellBase.h"

#include "ui/grid/QVNumberFit.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kGap = 4;
} // namespace

FiveLevCellBase::FiveLevCellBase(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    // Without tracking, Qt sends move events only while a button is held, and the hover colours of
    // the subclasses could not follow the pointer.
    setMouseTracking(true);
    QFont f = font();
    qv::setFontPixels(f, 10);
    setFont(f);
    m_tag.alignment = Qt::AlignCenter;
    m_count.alignment = Qt::AlignRight | Qt::AlignVCenter;
    m_volume.alignment = Qt::AlignLeft | Qt::AlignVCenter;
}

void FiveLevCellBase::setTagBgColor(const qv::ThemeColor& color)
{
    m_tagBg = color;
    requestPaint();
}

void FiveLevCellBase::setTagWidth(int width)
{
    m_tagWidth = std::max(0, width);
    requestPaint();
}

void FiveLevCellBase::setCellBackground(const QColor& color)
{
    if (m_cellBg == color)
        return;
    m_cellBg = color;
    requestPaint();
}

void FiveLevCellBase::requestPaint()
{
    if (!m_configuring)
        update();
}

void FiveLevCellBase::beginConfigure()
{
    // A second call keeps the look saved by the first. Calls are not counted: the first
    // endConfigure() ends the configuring.
    if (m_configuring)
        return;
    m_lookBefore = look();
    m_configuring = true;
}

void FiveLevCellBase::endConfigure()
{
    if (!m_configuring)
        return;
    m_configuring = false;
    // Comparing whole looks also catches changes made directly through the field accessors.
    if (!(look() == m_lookBefore))
        update();
    // Lets go of the saved texts and colours until the next configuring.
    m_lookBefore = Look();
}

QRect FiveLevCellBase::tagRect() const
{
    // QRect::right() is left + width - 1, so callers add 1 to get the next free pixel. A 16-pixel
    // tag spans 4 to 19 and the price starts at 24; with width 0, right() is -1 and the price
    // starts at 4.
    return QRect(m_tagWidth > 0 ? kGap : 0, 0, m_tagWidth, height());
}

namespace {

// The three columns as the row shares them when they all have room: price, size and order count
// 40 : 34 : the rest, so that a size of six figures with its unit ("187.7K") and a two-figure
// order count fit beside a price.
struct ThreeColumns {
    QRect price, count, volume;
};

// `width` is that of the whole row, `left` where the price starts. For left 24 and width 200, the
// 176 pixels between give a price of 70 at 24 and a count of 59 at 94; the volume starts at 157,
// after a gap, and gets 39, which leaves a gap at the right edge. The clamps keep very narrow rows
// from getting negative widths.
ThreeColumns threeColumns(int left, int width, int height)
{
    ThreeColumns c;
    c.price = QRect(left, 0, std::max(0, (width - left) * 40 / 100), height);
    c.count = QRect(c.price.right() + 1, 0, std::max(0, (width - c.price.left()) * 34 / 100), height);
    const int volumeLeft = c.count.right() + 1 + kGap;
    c.volume = QRect(volumeLeft, 0, std::max(0, width - volumeLeft - kGap), height);
    return c;
}

// The 4 pixels taken off are the 2-pixel insets that paintField() leaves on each side; change both
// together. Hidden and empty fields need no room.
bool standsWhole(const FiveLevCellBase::Field& field, const QRect& column, const QFont& font)
{
    // The texts repeat push after push: measured through the shared cache of advances.
    return field.hidden || field.text.isEmpty()
        || qv::fitNumber(field.text, font, column.width() - 4, [](const QString& t, const QFont& f) {
               return qv::cachedTextAdvance(f, t);
           }).whole;
}

} // namespace

bool FiveLevCellBase::countDropped() const
{
    if (m_count.hidden || m_count.text.isEmpty())
        return false;
    // Holds each input of the decision. The height is left out because only widths matter. The
    // initial key has width -1, which no widget has, so the first lookup always measures.
    DropKey key{m_price.text, m_count.text, m_volume.text, m_price.hidden, m_count.hidden, m_volume.hidden,
                width(), m_tagWidth, font()};
    if (key == m_dropKey)
        return m_dropped;
    const ThreeColumns c = threeColumns(tagRect().right() + 1 + kGap, width(), height());
    m_dropped = !(standsWhole(m_price, c.price, font()) && standsWhole(m_count, c.count, font())
                  && standsWhole(m_volume, c.volume, font()));
    m_dropKey = std::move(key);
    return m_dropped;
}

FiveLevCellBase::Columns FiveLevCellBase::columns() const
{
    Columns c;
    const int x = tagRect().right() + 1 + kGap;
    const bool dropped = countDropped();
    if (dropped) {
        // For x 24 and width 200, the price gets 88 pixels and the volume, after the gap, 80.
        c.price = QRect(x, 0, std::max(0, (width() - x) / 2), height());
        c.count = QRect(c.price.right() + 1, 0, 0, height());
    } else {
        c.price = threeColumns(x, width(), height()).price;
        c.count = threeColumns(c.price.left(), width(), height()).count;
    }
    const int volumeLeft = c.count.right() + 1 + kGap;
    c.volume = QRect(volumeLeft, 0, std::max(0, width() - volumeLeft - kGap), height());
    return c;
}

QRect FiveLevCellBase::priceRect() const
{
    return columns().price;
}

QRect FiveLevCellBase::countRect() const
{
    return columns().count;
}

QRect FiveLevCellBase::volumeRect() const
{
    return columns().volume;
}

QRect FiveLevCellBase::fieldBackgroundRect(const QRect& column)
{
    // At most 16 pixels high and centred: in a column 20 high it starts 2 pixels down.
    const int h = std::min(column.height(), 16);
    return QRect(column.left(), column.top() + (column.height() - h) / 2, column.width(), h);
}

void FiveLevCellBase::paintField(QPainter& p, const Field& field, const QRect& column) const
{
    // A column without width draws neither its text nor its background.
    if (field.hidden || column.width() <= 0)
        return;
    if (field.background.isValid() && field.background.alpha() > 0)
        p.fillRect(fieldBackgroundRect(column), field.background);
    if (field.text.isEmpty())
        return;
    p.setPen(field.textColor.colorOr(palette().color(QPalette::WindowText)));
    const QRect textRect = column.adjusted(2, 0, -2, 0);
    qv::drawFittedText(p, textRect, int(field.alignment), field.text);
}

void FiveLevCellBase::paintEvent(QPaintEvent*)
{
    const qv::ElidedNumberPaintScope counting(this);
    QPainter p(this);
    if (m_cellBg.isValid() && m_cellBg.alpha() > 0)
        p.fillRect(rect(), m_cellBg);
    if (!m_tag.hidden && m_tagWidth > 0) {
        const QRect r = tagRect();
        const QRect badge(r.left(), r.top() + (r.height() - 14) / 2, r.width(), 14);
        const QColor bg = m_tagBg.color();
        if (bg.isValid()) {
            p.setRenderHint(QPainter::Antialiasing, true);
            // The outline is rebuilt only when the badge moves or changes size, not at each paint.
            if (m_badgePathRect != badge) {
                m_badgePathRect = badge;
                m_badgePath = QPainterPath();
                m_badgePath.addRoundedRect(badge, 2, 2);
            }
            p.fillPath(m_badgePath, bg);
            p.setRenderHint(QPainter::Antialiasing, false);
        }
        // The flag is needed besides the comparison: a default-constructed m_tagFontFrom could
        // equal the cell's font before m_tagFont has been made.
        if (!m_tagFontMade || m_tagFontFrom != font()) {
            m_tagFontMade = true;
            m_tagFontFrom = font();
            m_tagFont = font();
            qv::setFontPixels(m_tagFont, qv::fontPixels(font()) - 2);
        }
        p.setFont(m_tagFont);
        p.setPen(m_tag.textColor.colorOr(QColor(Qt::white)));
        qv::drawLineText(p, QRectF(badge), Qt::AlignCenter | Qt::TextSingleLine, m_tag.text);
        // The columns must be painted in the cell's own font, the one countDropped() measured
        // with.
        p.setFont(font());
    }
    const Columns c = columns();
    paintField(p, m_price, c.price);
    paintField(p, m_count, c.count);
    paintField(p, m_volume, c.volume);
}

/*
 * Paints one clickable category row by hand, without child widgets: background, icon, title and
 * dot. The setters store a value and call update(), so paintEvent works from stored state alone.
 * The base class then adds its hover line on top, and a left press goes out as clicked() for the
 * owner to act on.
 */
#include "ui/dialogs/QVMsgTabViewCell.h"

#include "data/theme/QVSkinThemeManager.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kIconLeft = 20;
constexpr int kIconSize = 20;
constexpr int kTitleLeft = 50;

} // namespace

QVMsgTabViewCell::QVMsgTabViewCell(QWidget* parent) : QVTbHoverLineCell(parent)
{
    setFixedHeight(kRowHeight);
    setCursor(Qt::PointingHandCursor);
}

void QVMsgTabViewCell::setIconName(const QString& name)
{
    m_iconName = name;
    m_icon = QVSkinThemeManager::shareSkinManager().commonImageForName(name);
    update();
}

void QVMsgTabViewCell::setTitle(const QString& title)
{
    m_title = title;
    update();
}

void QVMsgTabViewCell::setDotVisible(bool visible)
{
    m_dot = visible;
    update();
}

void QVMsgTabViewCell::setBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

// Measures the title in the same 14-pixel font that paintEvent draws with; if the two sizes
// differed, the dot would drift from the title's end. A 40-pixel title in a 60-pixel row puts the
// dot at x = 50 + 40 + 4 = 94 and y = 30 - 12 = 18.
QRect QVMsgTabViewCell::dotRect() const
{
    QFont f = font();
    qv::setFontPixels(f, 14);
    const int w = QFontMetrics(f).horizontalAdvance(m_title);
    return QRect(kTitleLeft + w + 4, height() / 2 - 12, kDotSize, kDotSize);
}

void QVMsgTabViewCell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QVTbHoverLineCell::mousePressEvent(event);
}

void QVMsgTabViewCell::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before the base class opens its own on the same
        // widget; Qt allows one active painter per device.
        QPainter p(this);
        QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
        if (m_background.isValid())
            p.fillRect(rect(), m_background);
        if (!m_icon.isNull())
            m_icon.paint(&p, QRect(kIconLeft, (height() - kIconSize) / 2, kIconSize, kIconSize));
        QFont f = font();
        qv::setFontPixels(f, 14);
        p.setFont(f);
        p.setPen(skin.colorForName(QStringLiteral("kTheme_t_main")));
        p.drawText(QRect(kTitleLeft, 0, width() - kTitleLeft, height()), Qt::AlignVCenter | Qt::AlignLeft, m_title);
        if (m_dot) {
            // The dot is round: its corner radius is half its width.
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(skin.colorForName(QStringLiteral("kTheme_Not_in_ccass_Red")));
            p.drawEllipse(dotRect());
        }
    }
    QVTbHoverLineCell::paintEvent(event);
}

/*
 * Swaps a push button's icon as the pointer enters and leaves, and draws a thin border meanwhile.
 * Images set here go through show(), which records them in m_shown; entering saves that in
 * m_imageTmp and leaving puts it back. The pointer handlers only switch m_borderShown, and
 * paintEvent() draws from it.
 */
#include "ui/controls/HoverButton.h"

#include "core/config/QVClientConfig.h"
#include "core/theme/QVColorConfiger.h"
#include "core/theme/QVHexColor.h"
#include "ui/controls/QVSkinImage.h"

#include <QPainter>

HoverButton::HoverButton(QWidget* parent) : QPushButton(parent)
{
    setUp();
}

HoverButton::HoverButton(const QRect& frame, QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setGeometry(frame);
}

void HoverButton::setUp()
{
    setFlat(true);
    m_hoverBorder = true;
}

void HoverButton::show(const QPixmap& image)
{
    m_shown = image;
    setIcon(image.isNull() ? QIcon() : QIcon(image));
    if (!image.isNull())
        setIconSize(qv::imageSizeInPoints(image).toSize());
}

void HoverButton::setImage(const QPixmap& image)
{
    m_image = image;
    show(image);
}

void HoverButton::setAlternateImage(const QPixmap& image)
{
    m_alternateImage = image;
    m_imageTmp = m_shown;
}

void HoverButton::updateImages()
{
    // Taken again on each entry, so leaving restores what was shown just before, even if
    // setImage() ran after setAlternateImage().
    m_imageTmp = m_shown;
    if (m_hoverBorder) {
        m_borderShown = true;
        update();
    }
}

void HoverButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    if (!m_needHover)
        return;
    updateImages();
    show(m_alternateImage);
}

void HoverButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    if (!m_needHover)
        return;
    show(m_imageTmp);
    if (m_hoverBorder) {
        m_borderShown = false;
        update();
    }
}

void HoverButton::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    // A press removes the border until the next entry, since only updateImages() turns it on.
    if (!m_noCleanWhenMouseDown && m_needHover && m_hoverBorder && m_borderShown) {
        m_borderShown = false;
        update();
    }
}

void HoverButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!m_borderShown)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border = qv::colorWithHexString(QVClientConfig::shareClientConfig().colorConfiger().txtMainColor());
    painter.setPen(QPen(border, 0.5));
    painter.setBrush(Qt::NoBrush);
    // The inset is half the pen width: in a button 100 wide the line runs from 0.25 to 99.75, so
    // its stroke is not clipped at the edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 0.5, 0.5);
}

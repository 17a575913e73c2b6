/*
 * Paints an image and a title without a native button frame, looking the title's colour up at each
 * paint. imageRect() and titleOrigin() hold the geometry that paintEvent() uses, and sizeHint()
 * reserves room for both parts.
 */
#include "ui/controls/CustomButton.h"

#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

CustomButton::CustomButton(QWidget* parent) : QAbstractButton(parent)
{
    qv::followTheme(this);
}

void CustomButton::setImage(const QPixmap& image)
{
    m_image = image;
    update();
}

QRectF CustomButton::imageRect(const QSizeF& size, const QSizeF& imageSize)
{
    // The left inset is fixed and only the height is centred: a 16 high image in a 30 high button
    // starts at y = 7.
    return QRectF(3, (size.height() - imageSize.height()) / 2, imageSize.width(), imageSize.height());
}

QPointF CustomButton::titleOrigin(const QSizeF& size, const QSizeF& titleSize)
{
    // A 40 wide title in a 100 wide button starts at x = (100 - 40) / 2 + 10 = 40.
    return QPointF((size.width() - titleSize.width()) / 2 + 10, (size.height() - titleSize.height()) / 2);
}

QColor CustomButton::titleColor() const
{
    return qv::skinColor(isEnabled() ? QStringLiteral("kTheme_t_main") : QStringLiteral("kTheme_t_secondary"));
}

QSize CustomButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QSizeF image = qv::imageSizeInPoints(m_image);
    // A 16 x 16 image with a 50 wide, 14 high title asks for 96 x 22.
    return QSize(static_cast<int>(image.width()) + metrics.horizontalAdvance(text()) + 30,
                 std::max(metrics.height(), static_cast<int>(image.height())) + 6);
}

void CustomButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF size(this->size());
    if (!m_image.isNull())
        painter.drawPixmap(imageRect(size, qv::imageSizeInPoints(m_image)), m_image, QRectF(m_image.rect()));
    if (text().isEmpty())
        return;
    const QFontMetricsF metrics(font());
    const QSizeF textSize(metrics.horizontalAdvance(text()), metrics.height());
    painter.setPen(titleColor());
    painter.setFont(font());
    painter.drawText(QRectF(titleOrigin(size, textSize), textSize), Qt::AlignLeft | Qt::AlignTop, text());
}

void CustomButton::keyPressEvent(QKeyEvent* event)
{
    // Return presses the focused button as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

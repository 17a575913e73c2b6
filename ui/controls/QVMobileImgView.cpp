/*
 * Paints a pixmap centred in the view, sized by drawRect, with an optional hairline border on top.
 */
#include "ui/controls/QVMobileImgView.h"

#include "ui/controls/QVSkinImage.h"

#include <QPainter>

QVMobileImgView::QVMobileImgView(QWidget* parent) : QWidget(parent) {}

void QVMobileImgView::setImage(const QPixmap& image)
{
    m_image = image;
    update();
}

void QVMobileImgView::setShowsBorder(bool on)
{
    m_showsBorder = on;
    update();
}

QRectF QVMobileImgView::drawRect(const QSizeF& viewSize, const QSizeF& imageSize)
{
    if (imageSize.isEmpty())
        return {};
    // Width alone decides, and stretching ignores proportions: a 40x10 image in a 20x20 view fills
    // 20x20, while a 10x30 one keeps its size and starts at y = -5.
    const QSizeF draw = imageSize.width() > viewSize.width() ? viewSize : imageSize;
    return QRectF((viewSize.width() - draw.width()) / 2, (viewSize.height() - draw.height()) / 2, draw.width(),
                  draw.height());
}

void QVMobileImgView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(drawRect(QSizeF(size()), qv::imageSizeInPoints(m_image)), m_image, QRectF(m_image.rect()));
    }
    if (m_showsBorder) {
        painter.setPen(QPen(QColor(Qt::lightGray), 0.5));
        // Inset by half the pen's width, so that the line stays inside the view.
        painter.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
    }
}

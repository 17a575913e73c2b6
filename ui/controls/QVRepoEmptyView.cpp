/*
 * Shows a placeholder made of an image and a caption, both children of this widget. Resizing
 * places the caption from the geometry just given to the image, and painting looks up the ground
 * colour from the skin each time.
 */
#include "ui/controls/QVRepoEmptyView.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QPainter>

QVRepoEmptyView::QVRepoEmptyView(QWidget* parent) : QWidget(parent)
{
    m_imageView = new QVMobileImgView(this);
    m_imageView->setImage(qv::skinImage(QStringLiteral("QVStock_noLatestNews")));
    m_titleLabel = new QVLabel(QVLocalizedString("暂无数据"), this);
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    QFont font = m_titleLabel->font();
    qv::setFontPixels(font, 12);
    m_titleLabel->setFont(font);
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    qv::followTheme(this);
}

void QVRepoEmptyView::setTitle(const QString& title)
{
    if (!title.isEmpty())
        m_titleLabel->setText(title);
}

void QVRepoEmptyView::setImage(const QPixmap& image)
{
    m_imageView->setImage(image);
}

void QVRepoEmptyView::resizeEvent(QResizeEvent*)
{
    // Centres the image: a 300 x 200 view puts it at (110, 60). In a view under 80 the offset
    // turns negative and the image is cut, not scaled.
    m_imageView->setGeometry((width() - 80) / 2, (height() - 80) / 2, 80, 80);
    const int textHeight = m_titleLabel->fontMetrics().height() + 2;
    // QRect::bottom() is top + height - 1, hence the extra 1 before the gap of 5: an image at y 60
    // has its bottom at 139, so the text starts at 145.
    m_titleLabel->setGeometry(0, m_imageView->geometry().bottom() + 1 + 5, width(), textHeight);
}

void QVRepoEmptyView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

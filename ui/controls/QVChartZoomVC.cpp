/*
 * Stacks two flat buttons in a widget and turns a click on either into a true or false call on a
 * weakly held delegate. Images come from the skin and are reloaded on a theme change until custom
 * images are given, after which the skin no longer replaces them. The buttons have no layout
 * manager, so the resize handler divides the height between them.
 */
#include "ui/controls/QVChartZoomVC.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>

namespace {
void setButtonImage(QPushButton* button, const QPixmap& image)
{
    button->setIcon(image.isNull() ? QIcon() : QIcon(image));
    if (!image.isNull())
        button->setIconSize(qv::imageSizeInPoints(image).toSize());
}
} // namespace

QVChartZoomVC::QVChartZoomVC(QWidget* parent) : QWidget(parent)
{
    m_addBtn = new QPushButton(this);
    m_minusBtn = new QPushButton(this);
    m_addBtn->setObjectName(QStringLiteral("addBtn"));
    m_minusBtn->setObjectName(QStringLiteral("minusBtn"));
    m_addBtn->setToolTip(QVLocalizedString("放大"));
    m_addBtn->setAccessibleName(QVLocalizedString("放大"));
    m_minusBtn->setToolTip(QVLocalizedString("缩小"));
    m_minusBtn->setAccessibleName(QVLocalizedString("缩小"));
    for (QPushButton* button : {m_addBtn, m_minusBtn}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, button] { clickScalingAction(button); });
    }
    loadSkinImages();
    qv::followTheme(this, [this] {
        if (!m_customImages)
            loadSkinImages();
    });
    resize(sizeHint());
}

void QVChartZoomVC::loadSkinImages()
{
    setButtonImage(m_addBtn, qv::skinImage(QStringLiteral("QVCommon_plus")));
    setButtonImage(m_minusBtn, qv::skinImage(QStringLiteral("QVCommon_minus")));
}

void QVChartZoomVC::customImageStyle(const QList<QPixmap>& images)
{
    if (images.isEmpty())
        return;
    m_customImages = true;
    // A list with one image gives both buttons that image, since first and last are then the same;
    // images in between are ignored.
    setButtonImage(m_addBtn, images.first());
    setButtonImage(m_minusBtn, images.last());
}

void QVChartZoomVC::clickScalingAction(QObject* sender)
{
    // Any sender other than the plus button counts as zoom out.
    if (auto* delegate = m_delegate.get())
        delegate->clickZoomAction(sender == m_addBtn);
}

void QVChartZoomVC::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    m_addBtn->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 49 gives 24 above and 25 below.
    m_minusBtn->setGeometry(0, half, width(), height() - half);
}

void QVChartZoomVC::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

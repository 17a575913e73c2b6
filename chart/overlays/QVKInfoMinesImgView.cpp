/*
 * Both setters store their value and then reselect the image name and pixmap, so a freshly
 * constructed icon has neither until one of them runs.
 */
#include "chart/overlays/QVKInfoMinesImgView.h"

#include "chart/model/KLineChartInteraction.h"
#include "ui/controls/QVSkinImage.h"

QVKInfoMinesImgView::QVKInfoMinesImgView() = default;

void QVKInfoMinesImgView::setHoverIn(bool hover)
{
    m_hoverIn = hover;
    chooseImage();
}

void QVKInfoMinesImgView::setInfoMinesType(qint64 type)
{
    m_type = type;
    chooseImage();
}

void QVKInfoMinesImgView::chooseImage()
{
    m_imageName = qv::infoMineImageName(m_type, m_hoverIn);
    m_image = qv::skinImage(m_imageName);
}

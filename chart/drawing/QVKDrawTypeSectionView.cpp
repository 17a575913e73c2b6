/*
 * Holds the widgets of one palette section without placing them; the separator exists from the
 * start, the title only once setTitle is called.
 */
#include "chart/drawing/QVKDrawTypeSectionView.h"

#include "core/config/QVClientConfig.h"
#include "core/theme/QVColorConfiger.h"
#include "core/theme/QVHexColor.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSelTipsButton.h"
#include "ui/controls/QVViewGeometry.h"
#include "core/theme/QVAppFont.h"

QVKDrawTypeSectionView::QVKDrawTypeSectionView(QWidget* parent) : QVBaseView(parent)
{
    m_line = new QVBaseView(this);
    m_line->setTag(kLineTag);
}

void QVKDrawTypeSectionView::setTitle(const QString& title)
{
    // The label is made once; later calls change only its text. A section without a title keeps a
    // null label, and the layout then leaves no room for it.
    if (!m_title) {
        m_title = new QVLabel(this);
        qv::setViewTag(m_title, kTitleTag);
        QFont f = font();
        qv::setFontPixels(f, 13);
        m_title->setFont(f);
        m_title->setTextColor(
            qv::ThemeColor(qv::colorWithHexString(QVClientConfig::shareClientConfig().colorConfiger().txtMainColor())));
    }
    m_title->setText(title);
}

void QVKDrawTypeSectionView::addButton(QVSelTipsButton* button)
{
    // The section becomes the button's parent and so deletes it; the list only refers to it.
    button->setParent(this);
    m_buttons << button;
}

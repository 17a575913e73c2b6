/*
 * Builds the cover from a theme-coloured background and one grey label, and stretches that label
 * over the whole view at each resize so that its centred text stays in the middle.
 */
#include "analysis/options/calculator/QVUSOptionCaculatorEmptyView.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"

QVUSOptionCaculatorEmptyView::QVUSOptionCaculatorEmptyView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("OptionCaculatorEmptyView"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_textLabel = new QVLabel(this);
    m_textLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_gray")));
    m_textLabel->setAlignment(Qt::AlignCenter);
    // The form writes this same text again whenever it shows or hides the cover.
    m_textLabel->setStringValue(QVLocalizedString("暂无期权"));
}

void QVUSOptionCaculatorEmptyView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    m_textLabel->setGeometry(rect());
}

/*
 * Builds a row with a single label in a fixed dark colour; the owner fills in the text and may
 * restyle the label for the theme.
 */
#include "ui/shortcuts/QVHotKeySettingDescCellView.h"

#include <QHBoxLayout>
#include <QLabel>

QVHotKeySettingDescCellView::QVHotKeySettingDescCellView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 0, 4, 0);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    QPalette pal = m_titleLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(0x23, 0x23, 0x23));
    m_titleLabel->setPalette(pal);
    layout->addWidget(m_titleLabel);
}

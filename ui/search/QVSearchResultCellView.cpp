/*
 * Builds a cell widget around one left-aligned label in a 12-pixel font, with 2 pixels of margin
 * at either side; callers set the text through titleLabel().
 */
#include "ui/search/QVSearchResultCellView.h"
#include "core/theme/QVAppFont.h"

#include <QHBoxLayout>
#include <QLabel>

QVSearchResultCellView::QVSearchResultCellView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(kIdentifier);
    m_titleLabel = new QLabel(this);
    QFont font = m_titleLabel->font();
    qv::setFontPixels(font, 12);
    m_titleLabel->setFont(font);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(m_titleLabel);
}

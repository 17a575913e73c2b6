/*
 * Keeps one named label 6 pixels clear of the cell's left and right edges; a cell narrower than 12
 * pixels gives it zero width.
 */
#include "analysis/options/combination/QVOptionCombinTitleCellView.h"

#include "ui/controls/QVLabel.h"

QVOptionCombinTitleCellView::QVOptionCombinTitleCellView(QWidget* parent) : QWidget(parent)
{
    m_titleLabel = new QVLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("combinTitleLabel"));
}

void QVOptionCombinTitleCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_titleLabel->setGeometry(6, 0, std::max(0, width() - 12), height());
}

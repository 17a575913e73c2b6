/*
 * Covers the cell with one check box and forwards each click on it, with the cell's current
 * rowIdx(), to the installed block.
 */
#include "analysis/options/combination/QVOptionCombinCodeCellView.h"

#include <QCheckBox>

QVOptionCombinCodeCellView::QVOptionCombinCodeCellView(QWidget* parent) : QVOptionCombinBaseCellView(parent)
{
    m_codeBtn = new QCheckBox(this);
    m_codeBtn->setFocusPolicy(Qt::NoFocus);
    // clicked, unlike toggled, stays silent when code calls setChecked, so refreshing the tick
    // never calls the block.
    connect(m_codeBtn, &QCheckBox::clicked, this, [this] { codeBtnClick(); });
}

void QVOptionCombinCodeCellView::codeBtnClick()
{
    if (m_selectBtnClickBlock)
        m_selectBtnClickBlock(rowIdx());
}

void QVOptionCombinCodeCellView::resizeEvent(QResizeEvent* event)
{
    QVOptionCombinBaseCellView::resizeEvent(event);
    m_codeBtn->setGeometry(6, 0, std::max(0, width() - 6), height());
}

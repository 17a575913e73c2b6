/*
 * Centres a fixed-size pair of side tabs in the cell and passes the side they report to the
 * installed block, if any.
 */
#include "analysis/options/combination/QVOptionCombinDirectionCellView.h"

#include "ui/trade/QVTradeDireTabView.h"

#include <QPointer>

QVOptionCombinDirectionCellView::QVOptionCombinDirectionCellView(QWidget* parent) : QWidget(parent)
{
    m_tabVc = new QVTradeDireTabView(this);
    // The guarded pointer turns null when the cell is destroyed, so a late callback does nothing.
    QPointer<QVOptionCombinDirectionCellView> self(this);
    m_tabVc->setTradeDireChangeBlock([self](bool isBuy) {
        if (self && self->m_tradeDireChangeBlock)
            self->m_tradeDireChangeBlock(isBuy);
    });
}

void QVOptionCombinDirectionCellView::selectTabWithType(bool isBuy)
{
    m_tabVc->selectTabWithType(isBuy);
}

void QVOptionCombinDirectionCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_tabVc->setGeometry((width() - kTabWidth) / 2, (height() - kTabHeight) / 2, kTabWidth, kTabHeight);
}

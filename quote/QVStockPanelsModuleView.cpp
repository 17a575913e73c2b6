/*
 * Paints a placeholder for the multi-stock page and keeps one optional security as its only panel
 * state. Refreshes raise a counter and schedule a repaint, which builds the texts anew.
 */
#include "quote/QVStockPanelsModuleView.h"

#include "core/base/QVLocalized.h"
#include "ui/common/WidgetTools.h"


QVStockPanelsModuleView::QVStockPanelsModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockPanelsModuleView"));
}

QString QVStockPanelsModuleView::title() const
{
    return QVLocalizedString("多股同列");
}

QString QVStockPanelsModuleView::description() const
{
    return QVLocalizedString("这里将并排显示多只股票的分时图与报价，双击一栏打开它的个股详情。");
}

QString QVStockPanelsModuleView::statusText() const
{
    if (!m_stock || m_stock->securityCode().isEmpty())
        return QVLocalizedString("选中的一栏为空");
    // Both values go in with one arg call, so a "%1" inside a name is not replaced by the code.
    return QVLocalizedString("选中的一栏：%1 %2").arg(m_stock->name(), m_stock->securityCode());
}

void QVStockPanelsModuleView::refreshStockPanels()
{
    ++m_refreshCount;
    update();
}

void QVStockPanelsModuleView::jumpStockPanelsRefreshData(const QVStockItem& stock)
{
    ++m_refreshCount;
    // A stock without a code leaves the panel's security as it was, though the call still counts
    // as a refresh.
    if (!stock.securityCode().isEmpty())
        m_stock = stock;
    update();
}

void QVStockPanelsModuleView::mouseDoubleClickEvent(QMouseEvent*)
{
    if (m_doubleClick)
        m_doubleClick(m_stock);
}

void QVStockPanelsModuleView::paintEvent(QPaintEvent*)
{
    qv::paintModulePlaceholder(this, title(), statusText() + u'\n' + description());
}

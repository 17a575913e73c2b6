/*
 * Paints a placeholder made of the module's title and description. Handing in a security stores a
 * copy of it and schedules a repaint, while the periodic refresh just raises a counter and leaves
 * the picture alone.
 */
#include "quote/QVPanelModuleView.h"

#include "core/base/QVLocalized.h"
#include "ui/common/WidgetTools.h"


QVPanelModuleView::QVPanelModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVPanelModuleView"));
}

QString QVPanelModuleView::title() const
{
    return QVLocalizedString("面板");
}

QString QVPanelModuleView::description() const
{
    return QVLocalizedString("这里将显示可自由组合的行情、个股详情与交易卡片。");
}

void QVPanelModuleView::refreshJumpPanelModuleData()
{
    ++m_refreshCount;
}

void QVPanelModuleView::createOrRefreshStockMarketWithStockItem(const QVStockItem& stock)
{
    m_stock = stock;
    update();
}

void QVPanelModuleView::paintEvent(QPaintEvent*)
{
    qv::paintModulePlaceholder(this, title(), description());
}

#include "quote/QVStockModuleView.h"

#include "chart/QVTimeChartHost.h"
#include "core/base/QVLocalized.h"
#include "ui/common/WidgetTools.h"

#include <QResizeEvent>

QVStockModuleView::QVStockModuleView(const QVStockItem& stock, QWidget* parent) : QWidget(parent), m_stock(stock)
{
    setObjectName(QStringLiteral("QVStockModuleView"));
    m_timeChart = new QVTimeChartHost(this);
    m_timeChart->setVisible(!m_stock.securityCode().isEmpty());
    if (!m_stock.securityCode().isEmpty())
        m_timeChart->showStock(m_stock);
}

void QVStockModuleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Below the page's title and text.
    m_timeChart->setGeometry(rect().adjusted(40, 170, -40, -40));
}

QString QVStockModuleView::title() const
{
    return QVLocalizedString("个股");
}

QString QVStockModuleView::description() const
{
    return QVLocalizedString("这里将显示个股详情：报价、分时图与K线图、买卖盘、逐笔成交与资讯。");
}

QString QVStockModuleView::statusText() const
{
    if (m_stock.securityCode().isEmpty())
        return QVLocalizedString("未选择证券");
    return QVLocalizedString("当前证券：%1 %2").arg(m_stock.name(), m_stock.securityCode());
}

void QVStockModuleView::show(const QVStockItem& stock)
{
    const bool other = stock.securityCode() != m_stock.securityCode();
    m_stock = stock;
    if (other || !m_timeChart->isVisible()) {
        m_timeChart->setVisible(true);
        m_timeChart->showStock(m_stock);
    }
    update();
    if (m_report)
        m_report(1, QStringLiteral("0"), QString::number(m_chartType), QString::number(m_bottomTabType),
                 QVariant::fromValue(m_stock));
    if (other && m_change)
        m_change(m_stock, true);
}

void QVStockModuleView::refreshDataWithStock(const QVStockItem& stock)
{
    ++m_refreshCount;
    if (stock.securityCode().isEmpty()) {
        update();
        return;
    }
    show(stock);
}

void QVStockModuleView::jumpToFirstMenu(int secondMenu, int thirdMenu, const QVStockItem& stock)
{
    m_chartType = secondMenu;
    m_bottomTabType = thirdMenu;
    ++m_refreshCount;
    show(stock.securityCode().isEmpty() ? m_stock : stock);
}

void QVStockModuleView::BMPRefresh()
{
    ++m_refreshCount;
    update();
}

void QVStockModuleView::saveData() {}

void QVStockModuleView::paintEvent(QPaintEvent*)
{
    qv::paintModulePlaceholder(this, title(), statusText() + u'\n' + description());
}

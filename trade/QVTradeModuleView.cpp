#include "trade/QVTradeModuleView.h"

#include "core/base/QVLocalized.h"
#include "ui/common/WidgetTools.h"


QVTradeModuleView::QVTradeModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVTradeModuleView"));
}

QString QVTradeModuleView::title() const
{
    return QVLocalizedString("交易");
}

QString QVTradeModuleView::description() const
{
    return QVLocalizedString("这里将显示交易账户的资产与持仓、下单、改单撤单和当日委托与成交。");
}

void QVTradeModuleView::refreshJumpTradeData(const QVStockItem& stock, bool timeRefresh)
{
    ++m_refreshCount;
    if (!timeRefresh && !stock.securityCode().isEmpty())
        m_stock = stock;
    update();
}

void QVTradeModuleView::clickLoginTrade()
{
    ++m_refreshCount;
}

void QVTradeModuleView::paintEvent(QPaintEvent*)
{
    QString text = description();
    if (!m_stock.securityCode().isEmpty())
        text.prepend(QVLocalizedString("当前证券：%1 %2").arg(m_stock.name(), m_stock.securityCode()) + u'\n');
    qv::paintModulePlaceholder(this, title(), text);
}

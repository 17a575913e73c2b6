#include "market/QVMarketModuleView.h"

#include "core/base/QVLocalized.h"
#include "ui/common/WidgetTools.h"


QVMarketModuleView::QVMarketModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVMarketModuleView"));
    setAutoFillBackground(false);
}

QString QVMarketModuleView::title() const
{
    return QVLocalizedString("行情");
}

QString QVMarketModuleView::description() const
{
    return QVLocalizedString("这里将显示自选股，港股、美股、A股和期货的行情列表、板块与排行。");
}

void QVMarketModuleView::refreshStock()
{
    ++m_refreshCount;
}

void QVMarketModuleView::savePreferenceData()
{
    if (m_report)
        m_report(0, m_marketType, m_subType, QString(), m_secondInfo);
}

void QVMarketModuleView::selectViewWithMarketType(const QString& marketType, const QString& subType,
                                                  const QVariant& secondInfo)
{
    m_marketType = marketType.isEmpty() ? QStringLiteral("1") : marketType;
    m_subType = subType;
    m_secondInfo = secondInfo;
    update();
    savePreferenceData();
}

void QVMarketModuleView::openStock(const QVStockItem& stock)
{
    if (m_markBlock)
        m_markBlock(stock);
}

void QVMarketModuleView::tradeStock(const QVStockItem& stock)
{
    if (m_markDealBlock)
        m_markDealBlock(stock);
}

void QVMarketModuleView::paintEvent(QPaintEvent*)
{
    qv::paintModulePlaceholder(this, title(), description());
}

#include "market/QVMarketModuleView.h"

#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "market/QVBaseMarketListVC.h"

#include <QResizeEvent>

QVMarketModuleView::QVMarketModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVMarketModuleView"));
    setAutoFillBackground(false);
    m_list = new QVBaseMarketListVC(this);
    m_list->setOpenStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (stock)
            openStock(QVStockItem::itemWithItem(*stock));
    });
    m_list->setTradeStockBlock([this](const std::shared_ptr<QVStockModel>& stock) {
        if (stock)
            tradeStock(QVStockItem::itemWithItem(*stock));
    });
    showList(listTypeFor(m_marketType, m_subType));
}

QString QVMarketModuleView::title() const
{
    return QVLocalizedString("行情");
}

QString QVMarketModuleView::description() const
{
    return QVLocalizedString("这里将显示自选股，港股、美股、A股和期货的行情列表、板块与排行。");
}

qint64 QVMarketModuleView::listTypeFor(const QString& marketType, const QString& subType)
{
    bool ok = false;
    const qint64 requested = subType.toLongLong(&ok);
    const qint64 market = marketType.toLongLong();
    // A list type of the market's own range (1001 .. 1005 for Hong Kong ...) is taken as asked.
    if (ok && market >= 1 && market <= 3 && requested >= market * 1000 + 1 && requested <= market * 1000 + 6)
        return requested;
    switch (market) {
    case 2: return 2001;
    case 3: return 3001;
    default: return 1001;
    }
}

void QVMarketModuleView::showList(qint64 listType)
{
    if (m_list->stockListType() == listType)
        return;
    m_list->setIsFirstIn(true);
    m_list->setStockListType(listType);
    m_list->requestStockFundationInfoList();
}

void QVMarketModuleView::refreshStock()
{
    ++m_refreshCount;
    if (m_list && m_list->isVisible())
        m_list->threeSecondEvent();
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
    showList(listTypeFor(m_marketType, m_subType));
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

void QVMarketModuleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_list->setGeometry(rect());
}

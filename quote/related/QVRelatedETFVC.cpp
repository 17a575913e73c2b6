#include "quote/related/QVRelatedETFVC.h"

#include "data/security/QVStockModel.h"
#include "models/market/QVMarketListBlinkModel.h"

namespace {

QVBaseMarketListModel::Row relatedUnderlyingRow(const QVStockItem& stock)
{
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(stock.securityCode());
    model->setName(stock.name());
    model->setDataType(stock.dataType());
    return QVMarketListBlinkModel::modelWithStockModel(model);
}

} // namespace

std::unique_ptr<QVRelatedETFVC> QVRelatedETFVC::relatedETFVc(const QVStockItem& stock)
{
    return std::make_unique<QVRelatedETFVC>(stock);
}

QVRelatedETFVC::QVRelatedETFVC(const QVStockItem& stock, QWidget* parent)
    : QVBaseMarketListVC(parent, std::make_unique<QVRelatedETFListModel>()), m_stockItem(stock)
{
    setObjectName(QStringLiteral("QVRelatedETFVC"));
    setSecondItem(relatedUnderlyingRow(stock));
    setStockListType(5002);
}

void QVRelatedETFVC::viewDidAppear()
{
    QVBaseMarketListVC::viewDidAppear();
    // Coming back on screen asks again; the first showing is followed by the bar's refresh,
    // which asks for the new security.
    if (!m_firstLoad)
        requestStockFundationInfoList();
}

void QVRelatedETFVC::setEtfListType(qint64 type)
{
    model().setEtfListType(type);
}

void QVRelatedETFVC::refresDataWithStock(const QVStockItem* stock)
{
    if ((stock && stock->securityCode() != m_stockItem.securityCode()) || m_firstLoad) {
        if (stock)
            m_stockItem = QVStockItem::itemWithItem(*stock);
        setSecondItem(relatedUnderlyingRow(m_stockItem));
        model().resetRows();
        requestStockFundationInfoList();
        m_firstLoad = false;
        // The list was just asked for: the tick would ask again while the rows are empty.
        return;
    }
    model().refreshVisibleDataSuported();
    threeSecondEvent();
}

void QVRelatedETFVC::refreshDetailData(bool manual)
{
    if (model().dataArrM().isEmpty())
        requestStockFundationInfoList();
    else if (manual)
        model().manualRefreshVisibleListDetailData();
    else
        model().refreshVisibleDataSuported();
}

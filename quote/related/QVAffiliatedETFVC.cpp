/*
 * Keeps a market list on the funds related to one security: it turns that security into the list's
 * second item, then has the base list request the rows. The first refresh or a changed security
 * clears and requests the rows, while later refreshes update only what is visible. m_stockItem and
 * m_firstLoad decide between the two.
 */
#include "quote/related/QVAffiliatedETFVC.h"

#include "data/security/QVStockModel.h"
#include "models/market/QVMarketListBlinkModel.h"

namespace {

QVBaseMarketListModel::Row underlyingRow(const QVStockItem& stock)
{
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(stock.securityCode());
    model->setName(stock.name());
    model->setDataType(stock.dataType());
    return QVMarketListBlinkModel::modelWithStockModel(model);
}

} // namespace

std::unique_ptr<QVAffiliatedETFVC> QVAffiliatedETFVC::relatedETFVc(const QVStockItem& stock)
{
    return std::make_unique<QVAffiliatedETFVC>(stock);
}

QVAffiliatedETFVC::QVAffiliatedETFVC(const QVStockItem& stock, QWidget* parent)
    : QVBaseMarketListVC(parent), m_stockItem(stock)
{
    setObjectName(QStringLiteral("QVAffiliatedETFVC"));
    setSecondItem(underlyingRow(stock));
    setStockListType(5001);
}

void QVAffiliatedETFVC::refresDataWithStock(const QVStockItem* stock)
{
    // m_firstLoad lets the constructor's own security through once, even with a null stock; after
    // that, null or an equal code only refreshes the visible rows.
    if ((stock && stock->securityCode() != m_stockItem.securityCode()) || m_firstLoad) {
        if (stock)
            m_stockItem = QVStockItem::itemWithItem(*stock);
        setSecondItem(underlyingRow(m_stockItem));
        // The sort follows the new security (weight for a stock).
        tableViewTypeChanged();
        listModel().dataArrM().clear();
        reloadData();
        ++m_listRequests;
        requestStockFundationInfoList();
        m_firstLoad = false;
        // The list was just asked for: the tick would ask again while the rows are empty.
        return;
    }
    listModel().refreshVisibleDataSuported();
    threeSecondEvent();
}

void QVAffiliatedETFVC::refreshDetailData(bool manual)
{
    // With no rows there is nothing visible to refresh, so the list itself is requested, whatever
    // manual says.
    if (listModel().dataArrM().isEmpty()) {
        ++m_listRequests;
        requestStockFundationInfoList();
    } else if (manual) {
        listModel().manualRefreshVisibleListDetailData();
    } else {
        listModel().refreshVisibleDataSuported();
    }
}

#pragma once

#include "data/security/QVStockItem.h"
#include "ui/marketlist/QVBaseMarketListVC.h"

#include <memory>

// The funds that hold a security (list type 5001) in the information bar's "所属ETF" tab ("ETF"
// for an index), with the security's weight in each fund for a US stock. The market list engine
// does the requests; this list follows the bar's security. The bar makes it again when the data
// type of the security changes.
class QVAffiliatedETFVC : public QVBaseMarketListVC {
    Q_OBJECT
public:
    static std::unique_ptr<QVAffiliatedETFVC> relatedETFVc(const QVStockItem& stock);
    explicit QVAffiliatedETFVC(const QVStockItem& stock, QWidget* parent = nullptr);

    // A new security empties the rows and asks for its funds; otherwise the visible rows refresh.
    void refresDataWithStock(const QVStockItem* stock);
    void refreshDetailData(bool manual);
    const QVStockItem& stockItem() const { return m_stockItem; }
    int listRequests() const { return m_listRequests; }

private:
    QVStockItem m_stockItem;
    bool m_firstLoad = true;
    int m_listRequests = 0;
};

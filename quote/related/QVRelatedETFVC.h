#pragma once

#include "data/security/QVStockItem.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "quote/model/QVRelatedETFListModel.h"

#include <memory>

// The list of the funds related to a security in one market (list type 5002), under the market
// tabs of QVRelatedETFCompositedVC: the Hong Kong and US funds come in one answer and are kept
// apart; the tab chooses which the rows show.
class QVRelatedETFVC : public QVBaseMarketListVC {
    Q_OBJECT
public:
    static std::unique_ptr<QVRelatedETFVC> relatedETFVc(const QVStockItem& stock);
    explicit QVRelatedETFVC(const QVStockItem& stock, QWidget* parent = nullptr);

    void setEtfListType(qint64 type);
    qint64 etfListType() const { return model().etfListType(); }
    void refresDataWithStock(const QVStockItem* stock);
    void refreshDetailData(bool manual);
    const QVStockItem& stockItem() const { return m_stockItem; }
    QVRelatedETFListModel& model() const { return static_cast<QVRelatedETFListModel&>(listModel()); }

    void viewDidAppear() override;

private:
    QVStockItem m_stockItem;
    bool m_firstLoad = true;
};

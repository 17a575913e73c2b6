#pragma once

// The list data of the funds related to a security (list type 5002): one sorted-list answer
// carries the Hong Kong and the US funds (relatedEtfCode), kept apart, and the market tab chooses
// which of them the rows show; quotes come as each fund's hqRelatedEtfDetailVo. The composite of
// the information bar's related-ETF tab drives it through QVRelatedETFVC. The "ASHARE" tab
// (ETF list type 2) shows only the A-share funds of the answer's arrays.
#include "models/market/QVBaseMarketListModel.h"

class QVRelatedETFListModel : public QVBaseMarketListModel {
    Q_OBJECT
public:
    // ETF list types: 0 Hong Kong, 1 US, 2 A-share.
    static constexpr qint64 kHK = 0;
    static constexpr qint64 kUS = 1;
    static constexpr qint64 kAShare = 2;

    explicit QVRelatedETFListModel(QObject* parent = nullptr);

    qint64 etfListType() const { return m_etfListType; }
    // A change shows the kept rows of that market at once, then asks for the list again.
    void setEtfListType(qint64 type);
    const QList<Row>& hkDataArr() const { return m_hkDataArr; }
    const QList<Row>& usDataArr() const { return m_usDataArr; }
    // A new underlying: rows and both arrays emptied.
    void resetRows();

    bool judgeCurrentViewIsHKView() const override { return m_etfListType == kHK; }
    bool judgeCurrentViewIsUSView() const override { return m_etfListType == kUS; }
    QString queryDetailRequestMarket() const override;
    void pbRequestStockFundationInfoListCallback(const PBResponse& response) override;
    void pbRefreshDetailDataCallback(const PBResponse& response) override;

private:
    const QList<Row>& shownArray() const;

    qint64 m_etfListType = kHK;
    QList<Row> m_hkDataArr;
    QList<Row> m_usDataArr;
    QList<Row> m_aShareDataArr;
};

#pragma once

#include "models/trade/accounts/QVAssetInfoModel.h"
#include "models/trade/accounts/QVHoldListModel.h"
#include "models/trade/accounts/QVRiskControlModel.h"
#include "models/trade/accounts/QVTradeQuotesModel.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

// One holdings answer of one stock market account: the market ("K" Hong Kong, "P" US, "v,t"
// A-shares), the account statistics, the margin-risk block, the holdings and the quotes of the
// held securities. A new record has all five absent; the answer's "data" object is applied key by
// key (setValuesForKeysWithDictionary). The request facade posts the record with
// "QVRefreshAccountOrderListKey", as a QVTradeModelPtr under the user-info key "object".
class QVTradeModel {
public:
    QString exchangeType() const { return m_exchangeType; }
    void setExchangeType(const QString& value) { m_exchangeType = value; }

    const std::optional<QVAssetInfoModel>& assetInfoModel() const { return m_assetInfoModel; }
    void setAssetInfoModel(const std::optional<QVAssetInfoModel>& value) { m_assetInfoModel = value; }
    const std::optional<QVRiskControlModel>& riskControlModel() const { return m_riskControlModel; }
    void setRiskControlModel(const std::optional<QVRiskControlModel>& value) { m_riskControlModel = value; }
    const std::optional<QList<QVHoldListModel>>& holdList() const { return m_holdList; }
    void setHoldList(const std::optional<QList<QVHoldListModel>>& value) { m_holdList = value; }
    const std::optional<QList<QVTradeQuotesModel>>& quotesList() const { return m_quotesList; }
    void setQuotesList(const std::optional<QList<QVTradeQuotesModel>>& value) { m_quotesList = value; }

    // One key of the answer's "data" object:
    // - "holdingDTOList" / "quotes": a non-empty list replaces holdList / quotesList with one record
    //   per dictionary element, in list order; anything else (null, empty, not a list) keeps the
    //   list as it was. Elements that are not dictionaries are skipped with a warning.
    // - "marketStatistics" / "controlAccount": a dictionary replaces assetInfoModel /
    //   riskControlModel with a record made from it; anything else keeps the record as it was.
    // - "exchangeType": the text; any other key is dropped.
    void setValueForKey(const QVariant& value, const QString& key);
    void setValuesForKeysWithDictionary(const QVariantMap& data);
    // A new record with the "data" object applied key by key.
    static QVTradeModel modelWithJSON(const QJsonObject& data);

    bool operator==(const QVTradeModel&) const = default;

private:
    QString m_exchangeType;
    std::optional<QVAssetInfoModel> m_assetInfoModel;
    std::optional<QVRiskControlModel> m_riskControlModel;
    std::optional<QList<QVHoldListModel>> m_holdList;
    std::optional<QList<QVTradeQuotesModel>> m_quotesList;
};

using QVTradeModelPtr = std::shared_ptr<const QVTradeModel>;
Q_DECLARE_METATYPE(QVTradeModelPtr)

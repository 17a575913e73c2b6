#pragma once

#include "models/trade/accounts/AccountRecordFields.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <array>

// The text fields of the margin-risk block, in declared order. totallnitMargin (lower-case l)
// is a field of its own, distinct from totalInitMargin.
#define QV_RISK_CONTROL_TEXT_FIELDS(X)                                                                                 \
    X(marginAccStatus, MarginAccStatus)                                                                                \
    X(totalMaintenMargin, TotalMaintenMargin)                                                                          \
    X(totalInitMargin, TotalInitMargin)                                                                                \
    X(marginRatio, MarginRatio)                                                                                        \
    X(marginCall, MarginCall)                                                                                          \
    X(statusPercent, StatusPercent)                                                                                    \
    X(totallnitMargin, TotallnitMargin)                                                                                \
    X(totalMarketCap, TotalMarketCap)                                                                                  \
    X(netAssetsValue, NetAssetsValue)                                                                                  \
    X(securitiesAccAssets, SecuritiesAccAssets)                                                                        \
    X(thirdFundDiscount, ThirdFundDiscount)                                                                            \
    X(originalMarginCall, OriginalMarginCall)                                                                          \
    X(totalAssetsValue, TotalAssetsValue)                                                                              \
    X(leverageRatio, LeverageRatio)

// The margin-risk block of one market account ("controlAccount" of a holdings answer). The risk
// level code marginAccStatus is "2" warning, "3" danger, "4" liquidation, anything else safe; a
// non-empty marginRatio means a risk level is shown at all. All values are text as delivered.
class QVRiskControlModel {
public:
    QV_RISK_CONTROL_TEXT_FIELDS(QV_RECORD_TEXT_ACCESSORS)

    void setValueForKey(const QVariant& value, const QString& key);
    void setValuesForKeysWithDictionary(const QVariantMap& values);
    static QVRiskControlModel modelWithJSON(const QJsonObject& object);
    QVariantMap dictionaryValue() const;

    static const qv::RecordTextFields& textFields();

    bool operator==(const QVRiskControlModel&) const = default;

private:
    enum class TextField : size_t { QV_RISK_CONTROL_TEXT_FIELDS(QV_RECORD_TEXT_ENUM) Count };
    std::array<QString, size_t(TextField::Count)> m_texts;
};

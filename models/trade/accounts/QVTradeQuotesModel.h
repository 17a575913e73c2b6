#pragma once

#include "models/trade/accounts/AccountRecordFields.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <array>

// The text fields of a held security's quote, in declared order (the boolean settlementTypeIsAM
// follows settlementDateType).
#define QV_TRADE_QUOTES_TEXT_FIELDS(X)                                                                                 \
    X(isRealTime, IsRealTime)                                                                                          \
    X(lastPrice, LastPrice)                                                                                            \
    X(preClosePrice, PreClosePrice)                                                                                    \
    X(expireDate, ExpireDate)                                                                                          \
    X(hsgtFlag, HsgtFlag)                                                                                              \
    X(lastTradeDate, LastTradeDate)                                                                                    \
    X(settlementDateType, SettlementDateType)                                                                          \
    X(lotSize, LotSize)                                                                                                \
    X(status, Status)                                                                                                  \
    X(residualValue, ResidualValue)                                                                                    \
    X(securityCode, SecurityCode)                                                                                      \
    X(dataType, DataType)                                                                                              \
    X(tickSize, TickSize)                                                                                              \
    X(mixPrice, MixPrice)

// The quote of one held security ("quotes" of a holdings answer); securityCode is the code in
// full form. The positions list uses these as its quote table. A key that names no field is
// ignored.
class QVTradeQuotesModel {
public:
    QV_TRADE_QUOTES_TEXT_FIELDS(QV_RECORD_TEXT_ACCESSORS)

    // True exactly when settlementDateType is "Y" (case-sensitive). The setter only keeps the
    // value it is given; the getter never reads it.
    bool settlementTypeIsAM() const;
    void setSettlementTypeIsAM(bool value) { m_settlementTypeIsAMSet = value; }

    void setValueForKey(const QVariant& value, const QString& key);
    void setValuesForKeysWithDictionary(const QVariantMap& values);
    static QVTradeQuotesModel modelWithJSON(const QJsonObject& object);
    QVariantMap dictionaryValue() const;

    static const qv::RecordTextFields& textFields();

    bool operator==(const QVTradeQuotesModel&) const = default;

private:
    enum class TextField : size_t { QV_TRADE_QUOTES_TEXT_FIELDS(QV_RECORD_TEXT_ENUM) Count };
    std::array<QString, size_t(TextField::Count)> m_texts;
    bool m_settlementTypeIsAMSet = false;
};

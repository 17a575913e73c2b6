#pragma once

#include "models/trade/accounts/AccountRecordFields.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <array>

// The text fields of the account statistics, in declared order (showTodayProfit, the one
// boolean, sits between todayProfit and todayProfitRate).
#define QV_ASSET_INFO_TEXT_FIELDS(X)                                                                                   \
    X(totalMarketCap, TotalMarketCap)                                                                                  \
    X(longMarketValue, LongMarketValue)                                                                                \
    X(shortMarketValue, ShortMarketValue)                                                                              \
    X(totalAssetsValue, TotalAssetsValue)                                                                              \
    X(frozenBalance, FrozenBalance)                                                                                    \
    X(ipoWayBalance, IpoWayBalance)                                                                                    \
    X(gfFetchBalanceT, GfFetchBalanceT)                                                                                \
    X(fineIntegral, FineIntegral)                                                                                      \
    X(buyPower, BuyPower)                                                                                              \
    X(cash, Cash)                                                                                                      \
    X(buyPowerMoney, BuyPowerMoney)                                                                                    \
    X(buyPowerShortMarket, BuyPowerShortMarket)                                                                        \
    X(todayProfit, TodayProfit)                                                                                        \
    X(todayProfitRate, TodayProfitRate)                                                                                \
    X(keepTodayProfit, KeepTodayProfit)                                                                                \
    X(keepTodayProfitRate, KeepTodayProfitRate)                                                                        \
    X(holdingProfit, HoldingProfit)                                                                                    \
    X(keepHoldingProfit, KeepHoldingProfit)                                                                            \
    X(holdingProfitRate, HoldingProfitRate)                                                                            \
    X(keepHoldingProfitRate, KeepHoldingProfitRate)                                                                    \
    X(unifiedAssetsValue, UnifiedAssetsValue)

// The account statistics of one market account ("marketStatistics" of a holdings answer).
// Amounts and rates are kept as the decimal text the service sent; the cost-basis pairs are the
// average-purchase-price figure (todayProfit ...) and the diluted-cost figure (keepTodayProfit ...).
// A key that names no field is ignored.
class QVAssetInfoModel {
public:
    QV_ASSET_INFO_TEXT_FIELDS(QV_RECORD_TEXT_ACCESSORS)

    // Today's P/L is shown signed and with its rate.
    bool showTodayProfit() const { return m_showTodayProfit; }
    void setShowTodayProfit(bool value) { m_showTodayProfit = value; }

    void setValueForKey(const QVariant& value, const QString& key);
    void setValuesForKeysWithDictionary(const QVariantMap& values);
    static QVAssetInfoModel modelWithJSON(const QJsonObject& object);
    QVariantMap dictionaryValue() const;

    static const qv::RecordTextFields& textFields();

    bool operator==(const QVAssetInfoModel&) const = default;

private:
    enum class TextField : size_t { QV_ASSET_INFO_TEXT_FIELDS(QV_RECORD_TEXT_ENUM) Count };
    std::array<QString, size_t(TextField::Count)> m_texts;
    bool m_showTodayProfit = false;
};

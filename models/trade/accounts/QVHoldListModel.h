#pragma once

#include "models/trade/accounts/AccountRecordFields.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <array>

// The text fields of a holding, in declared order: X(getter, Setter) for plain fields, S for
// stockCode, whose setter also derives codeShowed. securityType (integer) follows positionStatus
// and settlementTypeIsAM (boolean) follows settlementDateType.
#define QV_HOLD_LIST_TEXT_FIELDS(X, S)                                                                                 \
    X(stockName, StockName)                                                                                            \
    X(dataType, DataType)                                                                                              \
    X(enableAmount, EnableAmount)                                                                                      \
    X(quantityToClose, QuantityToClose)                                                                                \
    X(currentAmount, CurrentAmount)                                                                                    \
    S(stockCode, StockCode)                                                                                            \
    X(codeShowed, CodeShowed)                                                                                          \
    X(lastPrice, LastPrice)                                                                                            \
    X(incomeBalance, IncomeBalance)                                                                                    \
    X(incomeRatio, IncomeRatio)                                                                                        \
    X(costPrice, CostPrice)                                                                                            \
    X(keepCostPrice, KeepCostPrice)                                                                                    \
    X(marketValue, MarketValue)                                                                                        \
    X(marketValueRate, MarketValueRate)                                                                                \
    X(positionStatus, PositionStatus)                                                                                  \
    X(totalBuyAmount, TotalBuyAmount)                                                                                  \
    X(shortTotalBuyAmount, ShortTotalBuyAmount)                                                                        \
    X(totalSellAmount, TotalSellAmount)                                                                                \
    X(shortTotalSellAmount, ShortTotalSellAmount)                                                                      \
    X(fromStockCode, FromStockCode)                                                                                    \
    X(adjustMarketValue, AdjustMarketValue)                                                                            \
    X(replaceTodayProfit, ReplaceTodayProfit)                                                                          \
    X(holdingType, HoldingType)                                                                                        \
    X(strategyld, Strategyld)                                                                                          \
    X(moneyType, MoneyType)                                                                                            \
    X(realBuyBalance, RealBuyBalance)                                                                                  \
    X(realSellBalance, RealSellBalance)                                                                                \
    X(beginAmount, BeginAmount)                                                                                        \
    X(yesterdayShortTotalSellAmount, YesterdayShortTotalSellAmount)                                                    \
    X(yesterdayTotalSellAmount, YesterdayTotalSellAmount)                                                              \
    X(todaySellTurnover, TodaySellTurnover)                                                                            \
    X(todayBuyTurnover, TodayBuyTurnover)                                                                              \
    X(todayProfit, TodayProfit)                                                                                        \
    X(keepTodayProfit, KeepTodayProfit)                                                                                \
    X(holdingProfit, HoldingProfit)                                                                                    \
    X(keepHoldingProfit, KeepHoldingProfit)                                                                            \
    X(holdingProfitRate, HoldingProfitRate)                                                                            \
    X(keepHoldingProfitRate, KeepHoldingProfitRate)                                                                    \
    X(isRealTime, IsRealTime)                                                                                          \
    X(preClosePrice, PreClosePrice)                                                                                    \
    X(expireDate, ExpireDate)                                                                                          \
    X(hsgtFlag, HsgtFlag)                                                                                              \
    X(lastTradeDate, LastTradeDate)                                                                                    \
    X(settlementDateType, SettlementDateType)                                                                          \
    X(lotSize, LotSize)                                                                                                \
    X(status, Status)                                                                                                  \
    X(residualValue, ResidualValue)                                                                                    \
    X(tickSize, TickSize)                                                                                              \
    X(mixPrice, MixPrice)

// One holding of a holdings answer ("holdingDTOList"). Quantities, prices and P/L are kept as the
// decimal text the service sent; positionStatus is "1" long, "2" short; the keep... fields carry
// the diluted-cost basis. codeShowed is the code up to its first "." ("00700.HK" shows "00700").
// A key that names no field is ignored.
class QVHoldListModel {
public:
    QV_HOLD_LIST_TEXT_FIELDS(QV_RECORD_TEXT_ACCESSORS, QV_RECORD_TEXT_GETTER)

    // Stores the code and derives codeShowed from it; setting codeShowed afterwards overrides it.
    void setStockCode(const QString& code);

    qint64 securityType() const { return m_securityType; }
    void setSecurityType(qint64 value) { m_securityType = value; }
    // Stored as delivered (set only when the answer carries it).
    bool settlementTypeIsAM() const { return m_settlementTypeIsAM; }
    void setSettlementTypeIsAM(bool value) { m_settlementTypeIsAM = value; }

    void setValueForKey(const QVariant& value, const QString& key);
    void setValuesForKeysWithDictionary(const QVariantMap& values);
    static QVHoldListModel modelWithJSON(const QJsonObject& object);
    // Every field by name; texts that were never given are left out.
    QVariantMap dictionaryValue() const;

    static const qv::RecordTextFields& textFields();
    // The display code of a code: the part before the first ".", or the whole code.
    static QString displayCode(const QString& code);

    bool operator==(const QVHoldListModel&) const = default;

private:
    enum class TextField : size_t { QV_HOLD_LIST_TEXT_FIELDS(QV_RECORD_TEXT_ENUM, QV_RECORD_TEXT_ENUM) Count };
    std::array<QString, size_t(TextField::Count)> m_texts;
    qint64 m_securityType = 0;
    bool m_settlementTypeIsAM = false;
};

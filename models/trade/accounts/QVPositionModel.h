#pragma once

#include "models/trade/accounts/AccountRecordFields.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <array>

class QVHoldListModel;
class SpHoldsVo;

// The text fields of a position row, in declared order: X(getter, Setter) for plain fields, S for
// stockCode, whose setter also derives codeShowed. The typed fields sit among them: securityType
// and contractSize after quantityToClose, replaceTodayProfit after adjustMarketValue,
// settlementTypeIsAM after settlementDateType.
#define QV_POSITION_TEXT_FIELDS(X, S)                                                                                  \
    X(stockName, StockName)                                                                                            \
    S(stockCode, StockCode)                                                                                            \
    X(codeShowed, CodeShowed)                                                                                          \
    X(enableAmount, EnableAmount)                                                                                      \
    X(currentAmount, CurrentAmount)                                                                                    \
    X(lastPrice, LastPrice)                                                                                            \
    X(incomeBalance, IncomeBalance)                                                                                    \
    X(costPrice, CostPrice)                                                                                            \
    X(marketValue, MarketValue)                                                                                        \
    X(marketValueRate, MarketValueRate)                                                                                \
    X(incomeRatio, IncomeRatio)                                                                                        \
    X(dayCostPrice, DayCostPrice)                                                                                      \
    X(dayInComeAmount, DayInComeAmount)                                                                                \
    X(dayOutComeAmount, DayOutComeAmount)                                                                              \
    X(keepCostPrice, KeepCostPrice)                                                                                    \
    X(exchangeType, ExchangeType)                                                                                      \
    X(positionStatus, PositionStatus)                                                                                  \
    X(quantityToClose, QuantityToClose)                                                                                \
    X(totalBuyAmount, TotalBuyAmount)                                                                                  \
    X(shortTotalBuyAmount, ShortTotalBuyAmount)                                                                        \
    X(totalSellAmount, TotalSellAmount)                                                                                \
    X(shortTotalSellAmount, ShortTotalSellAmount)                                                                      \
    X(fromStockCode, FromStockCode)                                                                                    \
    X(adjustMarketValue, AdjustMarketValue)                                                                            \
    X(dataType, DataType)                                                                                              \
    X(positionRatio, PositionRatio)                                                                                    \
    X(closeProfit, CloseProfit)                                                                                        \
    X(closeProfitHkd, CloseProfitHkd)                                                                                  \
    X(residualValue, ResidualValue)                                                                                    \
    X(isRealTime, IsRealTime)                                                                                          \
    X(status, Status)                                                                                                  \
    X(supportFlag, SupportFlag)                                                                                        \
    X(lastDayQty, LastDayQty)                                                                                          \
    X(lastDayPrice, LastDayPrice)                                                                                      \
    X(depQty, DepQty)                                                                                                  \
    X(dayLongQty, DayLongQty)                                                                                          \
    X(dayLongPrice, DayLongPrice)                                                                                      \
    X(dayShortQty, DayShortQty)                                                                                        \
    X(dayShortPrice, DayShortPrice)                                                                                    \
    X(dayNetQty, DayNetQty)                                                                                            \
    X(dayNetPrice, DayNetPrice)                                                                                        \
    X(currentQty, CurrentQty)                                                                                          \
    X(profitLoss, ProfitLoss)                                                                                          \
    X(profitLossBaseCcy, ProfitLossBaseCcy)                                                                            \
    X(preClosePrice, PreClosePrice)                                                                                    \
    X(ccyRate, CcyRate)                                                                                                \
    X(contractValue, ContractValue)                                                                                    \
    X(ccy, Ccy)                                                                                                        \
    X(expireDate, ExpireDate)                                                                                          \
    X(todayIncome, TodayIncome)                                                                                        \
    X(dueDate, DueDate)                                                                                                \
    X(hsgtFlag, HsgtFlag)                                                                                              \
    X(lastTradeDate, LastTradeDate)                                                                                    \
    X(settlementDateType, SettlementDateType)

// One row of a positions list, filled from a stock holding or from a futures position. Amounts,
// prices and quantities are the decimal text the services sent; the positions list writes the
// derived texts (marketValueRate, positionRatio, todayIncome, supportFlag). Futures rows carry the
// day's quantities, currentQty (signed: above 0 long, below 0 short) and P/L in the contract
// currency ccy and in HKD. A new row has isRealTime "1" and every other field empty; a key that
// names no field is ignored.
class QVPositionModel {
public:
    QVPositionModel();

    QV_POSITION_TEXT_FIELDS(QV_RECORD_TEXT_ACCESSORS, QV_RECORD_TEXT_GETTER)

    // Stores the code and derives codeShowed from it; setting codeShowed afterwards overrides it.
    void setStockCode(const QString& code);

    qint64 securityType() const { return m_securityType; }
    void setSecurityType(qint64 value) { m_securityType = value; }
    qint32 contractSize() const { return m_contractSize; }
    void setContractSize(qint32 value) { m_contractSize = value; }
    bool replaceTodayProfit() const { return m_replaceTodayProfit; }
    void setReplaceTodayProfit(bool value) { m_replaceTodayProfit = value; }
    // True exactly when settlementDateType is "Y" (case-sensitive). The setter only keeps the
    // value it is given; the getter never reads it.
    bool settlementTypeIsAM() const;
    void setSettlementTypeIsAM(bool value) { m_settlementTypeIsAMSet = value; }

    void setValueForKey(const QVariant& value, const QString& key);
    void setValuesForKeysWithDictionary(const QVariantMap& values);
    static QVPositionModel modelWithJSON(const QJsonObject& object);
    // Every field by name; texts that were never given are left out.
    QVariantMap dictionaryValue() const;

    // A row from a stock holding: every same-named field copied (the code through setStockCode,
    // the text replaceTodayProfit read as a boolean). The positions list derives the rest.
    static QVPositionModel positionWithHolding(const QVHoldListModel& holding);
    // A row from a futures position: the message's fields copied by name, then the name and data
    // type of the security as the data centre knows it, where it knows them (non-empty texts).
    static QVPositionModel positionWithFuturesHolding(const SpHoldsVo& holding);

    static const qv::RecordTextFields& textFields();

    bool operator==(const QVPositionModel&) const = default;

private:
    enum class TextField : size_t { QV_POSITION_TEXT_FIELDS(QV_RECORD_TEXT_ENUM, QV_RECORD_TEXT_ENUM) Count };
    std::array<QString, size_t(TextField::Count)> m_texts;
    qint64 m_securityType = 0;
    qint32 m_contractSize = 0;
    bool m_replaceTodayProfit = false;
    bool m_settlementTypeIsAMSet = false;
};

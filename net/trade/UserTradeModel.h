/*
 * Holds one order or deal as a plain value with a named Qt property for each record field, so a
 * record can be assigned and read by key name without a switch over the fields. Writes arrive by
 * key through the property system or through the typed setters, and both end in the same private
 * fields. The code and the code shown are tied together by the code's setter; the other fields
 * stand alone. The type has no signals, so whoever writes to a model a view is showing must also
 * tell that view to redraw.
 */
#pragma once

#include "net/trade/FareModel.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

// The row model of one stock order or deal: the order lists fill one per record of their order
// and deal services, the amendment window and the chart's order tags hand one around, and the
// ticket passes one (code and price only) to the quantity queries. Records arrive as key-value
// maps whose keys are the property names; keys without a property are ignored.
class UserTradeModel {
    // Gives the class a static meta-object without making it a QObject, so models stay copyable
    // values. The property names are the accepted record keys, so renaming one changes which key
    // fills it. stockCode and fareVo go through their READ and WRITE functions; the others are
    // MEMBER properties, which Qt reads and writes straight in the field. Logic added to an inline
    // setter such as setStatus would therefore not run for a value assigned by key.
    Q_GADGET
    Q_PROPERTY(QString stockCode READ stockCode WRITE setStockCode)
    Q_PROPERTY(QString codeShowed MEMBER m_codeShowed)
    Q_PROPERTY(QString stockName MEMBER m_stockName)
    Q_PROPERTY(QString dataType MEMBER m_dataType)
    Q_PROPERTY(QString enableAmount MEMBER m_enableAmount)
    Q_PROPERTY(QString entrustBs MEMBER m_entrustBs)
    Q_PROPERTY(QString statusDesc MEMBER m_statusDesc)
    Q_PROPERTY(QString entrustPrice MEMBER m_entrustPrice)
    Q_PROPERTY(QString entrustAmount MEMBER m_entrustAmount)
    Q_PROPERTY(QString businessPrice MEMBER m_businessPrice)
    Q_PROPERTY(QString businessAmount MEMBER m_businessAmount)
    Q_PROPERTY(QString businessBalance MEMBER m_businessBalance)
    Q_PROPERTY(QString entrustDate MEMBER m_entrustDate)
    Q_PROPERTY(QString businessTime MEMBER m_businessTime)
    Q_PROPERTY(QString queryParamStr MEMBER m_queryParamStr)
    Q_PROPERTY(QString entrustType MEMBER m_entrustType)
    Q_PROPERTY(QString entrustId MEMBER m_entrustId)
    Q_PROPERTY(QString exchangeType MEMBER m_exchangeType)
    Q_PROPERTY(QString status MEMBER m_status)
    Q_PROPERTY(QString entrustTime MEMBER m_entrustTime)
    Q_PROPERTY(QString opponentSeat MEMBER m_opponentSeat)
    Q_PROPERTY(QString errorCode MEMBER m_errorCode)
    Q_PROPERTY(QString errorMsg MEMBER m_errorMsg)
    Q_PROPERTY(QString unBusinessAmount MEMBER m_unBusinessAmount)
    Q_PROPERTY(QString date MEMBER m_date)
    Q_PROPERTY(qint32 canBeCanceled MEMBER m_canBeCanceled)
    Q_PROPERTY(qint32 canBeUpdated MEMBER m_canBeUpdated)
    Q_PROPERTY(QString entrustTypeNum MEMBER m_entrustTypeNum)
    Q_PROPERTY(QString remarkType MEMBER m_remarkType)
    Q_PROPERTY(QString remark MEMBER m_remark)
    Q_PROPERTY(QString validType MEMBER m_validType)
    Q_PROPERTY(QString validTypeDesc MEMBER m_validTypeDesc)
    Q_PROPERTY(qint32 orderOptions MEMBER m_orderOptions)
    Q_PROPERTY(FareModel fareVo READ fareVo WRITE setFareVo)
    Q_PROPERTY(bool hasFareVo MEMBER m_hasFareVo)
    Q_PROPERTY(qint32 isValid MEMBER m_isValid)
    Q_PROPERTY(qint32 hasAdditionalOrder MEMBER m_hasAdditionalOrder)
    Q_PROPERTY(QString sessionType MEMBER m_sessionType)
    Q_PROPERTY(QString entrustBsDesc MEMBER m_entrustBsDesc)
    Q_PROPERTY(qint64 securityType MEMBER m_securityType)
    Q_PROPERTY(qint32 fromSourceType MEMBER m_fromSourceType)
    Q_PROPERTY(qint64 originalEntrustTime MEMBER m_originalEntrustTime)
    Q_PROPERTY(qint64 originalBusinessTime MEMBER m_originalBusinessTime)
    Q_PROPERTY(qint64 fromSourceId MEMBER m_fromSourceId)
    Q_PROPERTY(QString securityCodeWithSuffix MEMBER m_securityCodeWithSuffix)
    Q_PROPERTY(QString zoneShortName MEMBER m_zoneShortName)
    Q_PROPERTY(qint64 zonedEntrustTime MEMBER m_zonedEntrustTime)
public:
    // A default-built model has null strings, zero numbers and hasFareVo false. Qt's metatype
    // system needs this constructor to create a value of the type, for instance when a QVariant is
    // asked for a UserTradeModel it does not hold.
    UserTradeModel() = default;

    // A new model for a security: the code (through its setter, so codeShowed follows) and name.
    static std::shared_ptr<UserTradeModel> itemWithCode(const QString& code, const QString& name);

    // Key-value assignment: a key that names no property changes nothing; a value of the wrong
    // kind is converted where it can be and otherwise ignored. Returns whether a property took it.
    bool setValue(const QString& key, const QVariant& value);
    // A QVariantMap keeps its keys sorted, so a walk over one meets "codeShowed" before
    // "stockCode". Both keys end in m_codeShowed, the second through setStockCode, so the order of
    // assignment decides which text remains when a record carries both.
    void setValuesForKeysWithDictionary(const QVariantMap& values);
    void setValueForUndefinedKey(const QString& key, const QVariant& value);
    QVariant value(const QString& key) const;

    // Stores the code and the code without its market suffix.
    void setStockCode(const QString& code);
    QString stockCode() const { return m_stockCode; }
    // Returns a reference into this model, not a copy: it is valid while the model lives and shows
    // the new fare after a later setFareVo. Copy the value if it has to outlast the model.
    const FareModel& fareVo() const { return m_fareVo; }
    // Replaces the fare and leaves m_hasFareVo as it was, so a caller that hands in a fare and
    // wants it announced sets the flag as well.
    void setFareVo(const FareModel& fare) { m_fareVo = fare; }

    QString codeShowed() const { return m_codeShowed; }
    // Changes the shown code alone; stockCode keeps its value. A later setStockCode writes the
    // shown code again, so a special caption has to be set after the code.
    void setCodeShowed(const QString& v) { m_codeShowed = v; }
    QString stockName() const { return m_stockName; }
    void setStockName(const QString& v) { m_stockName = v; }
    QString dataType() const { return m_dataType; }
    void setDataType(const QString& v) { m_dataType = v; }
    QString enableAmount() const { return m_enableAmount; }
    void setEnableAmount(const QString& v) { m_enableAmount = v; }
    QString entrustBs() const { return m_entrustBs; }
    void setEntrustBs(const QString& v) { m_entrustBs = v; }
    QString statusDesc() const { return m_statusDesc; }
    void setStatusDesc(const QString& v) { m_statusDesc = v; }
    // Prices and amounts are kept as text, so the digits of a record survive without rounding.
    // Convert them before comparing or adding: as strings "1000" sorts before "200", and an empty
    // string means no value was given, which is not the same as "0".
    QString entrustPrice() const { return m_entrustPrice; }
    void setEntrustPrice(const QString& v) { m_entrustPrice = v; }
    QString entrustAmount() const { return m_entrustAmount; }
    void setEntrustAmount(const QString& v) { m_entrustAmount = v; }
    QString businessPrice() const { return m_businessPrice; }
    void setBusinessPrice(const QString& v) { m_businessPrice = v; }
    QString businessAmount() const { return m_businessAmount; }
    void setBusinessAmount(const QString& v) { m_businessAmount = v; }
    QString businessBalance() const { return m_businessBalance; }
    void setBusinessBalance(const QString& v) { m_businessBalance = v; }
    QString entrustDate() const { return m_entrustDate; }
    void setEntrustDate(const QString& v) { m_entrustDate = v; }
    QString businessTime() const { return m_businessTime; }
    void setBusinessTime(const QString& v) { m_businessTime = v; }
    QString queryParamStr() const { return m_queryParamStr; }
    void setQueryParamStr(const QString& v) { m_queryParamStr = v; }
    QString entrustType() const { return m_entrustType; }
    void setEntrustType(const QString& v) { m_entrustType = v; }
    QString entrustId() const { return m_entrustId; }
    void setEntrustId(const QString& v) { m_entrustId = v; }
    QString exchangeType() const { return m_exchangeType; }
    void setExchangeType(const QString& v) { m_exchangeType = v; }
    QString status() const { return m_status; }
    void setStatus(const QString& v) { m_status = v; }
    QString entrustTime() const { return m_entrustTime; }
    void setEntrustTime(const QString& v) { m_entrustTime = v; }
    QString opponentSeat() const { return m_opponentSeat; }
    void setOpponentSeat(const QString& v) { m_opponentSeat = v; }
    QString errorCode() const { return m_errorCode; }
    void setErrorCode(const QString& v) { m_errorCode = v; }
    QString errorMsg() const { return m_errorMsg; }
    void setErrorMsg(const QString& v) { m_errorMsg = v; }
    QString unBusinessAmount() const { return m_unBusinessAmount; }
    void setUnBusinessAmount(const QString& v) { m_unBusinessAmount = v; }
    QString date() const { return m_date; }
    void setDate(const QString& v) { m_date = v; }
    // An integer and not a bool, so a record's number is kept as it is: 2 stays 2, and a JSON true
    // converted by QVariant becomes 1. The start value 0 cannot be told from a 0 that was
    // received.
    qint32 canBeCanceled() const { return m_canBeCanceled; }
    void setCanBeCanceled(qint32 v) { m_canBeCanceled = v; }
    qint32 canBeUpdated() const { return m_canBeUpdated; }
    void setCanBeUpdated(qint32 v) { m_canBeUpdated = v; }
    QString entrustTypeNum() const { return m_entrustTypeNum; }
    void setEntrustTypeNum(const QString& v) { m_entrustTypeNum = v; }
    QString remarkType() const { return m_remarkType; }
    void setRemarkType(const QString& v) { m_remarkType = v; }
    QString remark() const { return m_remark; }
    void setRemark(const QString& v) { m_remark = v; }
    QString validType() const { return m_validType; }
    void setValidType(const QString& v) { m_validType = v; }
    QString validTypeDesc() const { return m_validTypeDesc; }
    void setValidTypeDesc(const QString& v) { m_validTypeDesc = v; }
    qint32 orderOptions() const { return m_orderOptions; }
    void setOrderOptions(qint32 v) { m_orderOptions = v; }
    // m_fareVo is held by value, so a FareModel exists even when no fare was given. This flag is
    // what lets a reader tell a received fare from the default-built one.
    bool hasFareVo() const { return m_hasFareVo; }
    void setHasFareVo(bool v) { m_hasFareVo = v; }
    qint32 isValid() const { return m_isValid; }
    void setIsValid(qint32 v) { m_isValid = v; }
    qint32 hasAdditionalOrder() const { return m_hasAdditionalOrder; }
    void setHasAdditionalOrder(qint32 v) { m_hasAdditionalOrder = v; }
    QString sessionType() const { return m_sessionType; }
    void setSessionType(const QString& v) { m_sessionType = v; }
    QString entrustBsDesc() const { return m_entrustBsDesc; }
    void setEntrustBsDesc(const QString& v) { m_entrustBsDesc = v; }
    qint64 securityType() const { return m_securityType; }
    void setSecurityType(qint64 v) { m_securityType = v; }
    qint32 fromSourceType() const { return m_fromSourceType; }
    void setFromSourceType(qint32 v) { m_fromSourceType = v; }
    // The numeric times and their text counterparts are separate fields: setting
    // originalEntrustTime does not rewrite entrustTime, nor the other way round. Code that changes
    // one and shows the other has to set both.
    qint64 originalEntrustTime() const { return m_originalEntrustTime; }
    void setOriginalEntrustTime(qint64 v) { m_originalEntrustTime = v; }
    qint64 originalBusinessTime() const { return m_originalBusinessTime; }
    void setOriginalBusinessTime(qint64 v) { m_originalBusinessTime = v; }
    // 64 bits wide, so an id above 2147483647 is kept whole. Passing it on through an int would
    // cut it.
    qint64 fromSourceId() const { return m_fromSourceId; }
    void setFromSourceId(qint64 v) { m_fromSourceId = v; }
    QString securityCodeWithSuffix() const { return m_securityCodeWithSuffix; }
    void setSecurityCodeWithSuffix(const QString& v) { m_securityCodeWithSuffix = v; }
    QString zoneShortName() const { return m_zoneShortName; }
    void setZoneShortName(const QString& v) { m_zoneShortName = v; }
    qint64 zonedEntrustTime() const { return m_zonedEntrustTime; }
    void setZonedEntrustTime(qint64 v) { m_zonedEntrustTime = v; }

private:
    // Written through setStockCode even when the value comes by key, because the property names
    // that setter as its WRITE function. Assigning the field directly would leave m_codeShowed on
    // the previous security.
    QString m_stockCode;
    QString m_codeShowed;
    QString m_stockName;
    QString m_dataType;
    QString m_enableAmount;
    QString m_entrustBs;
    QString m_statusDesc;
    QString m_entrustPrice;
    QString m_entrustAmount;
    QString m_businessPrice;
    QString m_businessAmount;
    QString m_businessBalance;
    QString m_entrustDate;
    QString m_businessTime;
    QString m_queryParamStr;
    QString m_entrustType;
    QString m_entrustId;
    QString m_exchangeType;
    QString m_status;
    QString m_entrustTime;
    QString m_opponentSeat;
    QString m_errorCode;
    QString m_errorMsg;
    QString m_unBusinessAmount;
    QString m_date;
    // The number and bool fields need their initialisers: without them a model made on the stack
    // would hold indeterminate values, whereas a QString starts out null by its own constructor.
    qint32 m_canBeCanceled = 0;
    qint32 m_canBeUpdated = 0;
    QString m_entrustTypeNum;
    QString m_remarkType;
    QString m_remark;
    QString m_validType;
    QString m_validTypeDesc;
    qint32 m_orderOptions = 0;
    // Held by value, so copying a model copies its fare too, and the full definition of FareModel
    // must be included above; a forward declaration would not do.
    FareModel m_fareVo;
    bool m_hasFareVo = false;
    qint32 m_isValid = 0;
    qint32 m_hasAdditionalOrder = 0;
    QString m_sessionType;
    QString m_entrustBsDesc;
    qint64 m_securityType = 0;
    qint32 m_fromSourceType = 0;
    qint64 m_originalEntrustTime = 0;
    qint64 m_originalBusinessTime = 0;
    qint64 m_fromSourceId = 0;
    QString m_securityCodeWithSuffix;
    QString m_zoneShortName;
    qint64 m_zonedEntrustTime = 0;
};

// Lets a whole model travel inside a QVariant, through QVariant::fromValue and
// value<UserTradeModel>(). The macro has to stand after the complete class and outside any
// namespace, and it relies on the public default constructor, copy constructor and destructor.
Q_DECLARE_METATYPE(UserTradeModel)

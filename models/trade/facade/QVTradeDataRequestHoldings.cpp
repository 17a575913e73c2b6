// Members of the trade request facade that read the user's holdings and account figures, and the
// futures holdings as position records. They work on securities, quote permissions, preferences
// and account records, so they are built above the data layer with the trade models.
#include "models/trade/facade/QVTradeDataRequest.h"

#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "models/trade/rules/QVDealCommon.h"
#include "data/session/QVMarketPermission.h"
#include "proto/QVMessageFields.h"
#include "core/base/QVNotificationCenter.h"
#include "models/trade/accounts/QVPositionModel.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/security/QVStockItem.h"
#include "models/trade/accounts/QVTradeModel.h"
#include "net/trade/QVTradeServices.h"
#include "data/session/UserModel.h"
#include "proto/envelope.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>

#include <optional>
#include <utility>

Q_LOGGING_CATEGORY(lcTradeHoldings, "trade.facade.holdings")

namespace {
enum : int { kSpBuySellAmount = 185, kSpHolds = 159 };
// Marks a futures holdings request whose answer only its sender reads, as position records.
const QString kOwnHoldsMarker = QStringLiteral("__111");
// Requests of one kind closer together than this are dropped.
constexpr qint64 kHoldingsThrottleMs = 500;

QString exchangeOfTradeType(qint64 tradeType)
{
    switch (tradeType) {
    case 1:
        return QStringLiteral("v,t");
    case 2:
        return QStringLiteral("P");
    case 3:
        return QStringLiteral("F");
    default:
        return QStringLiteral("K");
    }
}

QString tradeHost()
{
    const auto& s = qv::TradeServices::current();
    return s.tradeHostUrl ? s.tradeHostUrl() : QString();
}
} // namespace

// ---------------------------------------------------------------- quote permissions

QStringList QVTradeDataRequest::getHqPermissionList()
{
    const QVMarketPermission& p = UserModel::currentUser().marketPermission();
    QStringList list;
    if (p.hkPermission == u"LV2")
        list << QStringLiteral("1");
    else if (p.hkPermission == u"LV1")
        list << QStringLiteral("11");
    if (p.usHqPermission == 100)
        list << QStringLiteral("2");
    else if (p.usHqPermission == 101)
        list << QStringLiteral("3");
    if (p.usOptionPermission)
        list << QStringLiteral("4");
    if (p.ASharePermission)
        list << QStringLiteral("5");
    if (p.globalFuturesPermission)
        list << QStringLiteral("6");
    if (p.SGPFuturesPermission)
        list << QStringLiteral("7");
    if (p.hkFuturesPermission)
        list << QStringLiteral("8");
    if (p.usCodeIndicesPermission == u"1")
        list << QStringLiteral("21");
    if (p.usNightPermission)
        list << QStringLiteral("22");
    return list;
}

namespace {
// The permission list as the holdings services take it: a list, or "" when there is none.
QVariant hqPermissionParameter()
{
    const QStringList list = QVTradeDataRequest::getHqPermissionList();
    return list.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(list);
}
} // namespace

// ---------------------------------------------------------------- account figures

QString QVTradeDataRequest::holdingsThrottleKey(const QString& exchangeType, bool forced)
{
    if (exchangeType == u"P")
        return forced ? QStringLiteral("usHoldApiRefTimeForceRefKey") : QStringLiteral("usHoldApiRefTimeKey");
    if (exchangeType == u"v,t")
        return forced ? QStringLiteral("hsHoldApiRefTimeForceRefKey") : QStringLiteral("hsHoldApiRefTimeKey");
    return forced ? QStringLiteral("hkHoldApiRefTimeForceRefKey") : QStringLiteral("hkHoldApiRefTimeKey");
}

void QVTradeDataRequest::reqForHoldsListAccountInfoWithExchangeType(const QString& exchangeType, bool isNeedBasicInfo,
                                                                    bool needHoldingQuotes, bool needHoldingDetail,
                                                                    bool needShortBuyPower, bool needControlAccount,
                                                                    bool isNeedStatistic, bool ignoreUnitPower,
                                                                    bool isForceRef)
{
    const QString key = holdingsThrottleKey(exchangeType, isForceRef);
    const QDateTime now = QDateTime::currentDateTime();
    const QVariant last = QVPreferenceManager::getPreferenceValueByKey(key);
    if (last.isValid()) {
        const qint64 elapsed = last.toDateTime().msecsTo(now);
        // A record from the future (the clock was set back) does not hold requests back.
        if (elapsed >= 0 && elapsed <= kHoldingsThrottleMs)
            return;
    }
    QVPreferenceManager::setPreferenceValue(now, key);

    const QVariantMap parameters{{QStringLiteral("exchangeType"), exchangeType},
                                 {QStringLiteral("hqPermission"), hqPermissionParameter()},
                                 {QStringLiteral("hkRealTimeCount"), QStringLiteral("20")},
                                 {QStringLiteral("isNeedBasicInfo"), isNeedBasicInfo},
                                 {QStringLiteral("needHoldingQuotes"), needHoldingQuotes},
                                 {QStringLiteral("needHoldingDetail"), needHoldingDetail},
                                 {QStringLiteral("needShortBuyPower"), needShortBuyPower},
                                 {QStringLiteral("needControlAccount"), needControlAccount},
                                 {QStringLiteral("isNeedStatistic"), isNeedStatistic},
                                 {QStringLiteral("ignoreUnitPower"), ignoreUnitPower},
                                 {QStringLiteral("forceRefresh"), isForceRef}};
    const QString name = QString::fromLatin1(QVRefreshAccountOrderListKey);
    sendHttp(
        QStringLiteral("/stock/queryHoldingsAndMarketValue"), parameters,
        [name](const QJsonObject& answer, const QJsonObject&, bool ok) {
            if (!ok)
                return;
            auto model = std::make_shared<QVTradeModel>();
            model->setValuesForKeysWithDictionary(answer.value(u"data").toObject().toVariantMap());
            QVNotificationCenter::defaultCenter().postNotification(
                name, nullptr, {{QStringLiteral("object"), QVariant::fromValue(QVTradeModelPtr(model))}});
        },
        tradeHost(),
        [name](const QString&) {
            qCInfo(lcTradeHoldings).noquote() << QStringLiteral("请求回调失败：%1").arg(CommonTools::GetCurrentTimeNode());
            QVNotificationCenter::defaultCenter().postNotification(name);
        });
}

// ---------------------------------------------------------------- holdings list

void QVTradeDataRequest::reqForHoldsList(const QString& exchangeType, const QVStockItem* holdStockItem)
{
    reqForHoldsList(exchangeType, holdStockItem ? holdStockItem->securityCode() : QString());
}

// ---------------------------------------------------------------- quotes of held securities

QVariantMap QVTradeDataRequest::refreshAccountsListDataLastPrice(QList<QVPositionModel>& positions, qint64 tradeType,
                                                                 bool isNeedBasicInfo)
{
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QString exchange = exchangeOfTradeType(tradeType);
    QVariantList codes;
    for (QVPositionModel& p : positions) {
        QString dataType = p.dataType();
        if (dataType.isEmpty()) {
            QVDataCenter& centre = QVDataCenter::shareInstance();
            QVDataCenter::StockPtr found = centre.getStockWithStockCode(p.stockCode());
            if (!found && tradeType == 0 && !p.stockCode().contains(u".HK"))
                found = centre.getStockWithStockCode(p.stockCode() + QStringLiteral(".HK"));
            p.setDataType(found ? found->dataType() : QString());
            if (found && p.stockCode().isEmpty())
                p.setStockCode(found->securityCode());
            dataType = p.dataType();
        }
        if (dataType.isEmpty()) {
            if (tradeType == 2)
                dataType = QVDealCommon::checkIsOptionStockWithDataType(QString(), p.securityType())
                               ? QStringLiteral("20003")
                               : QStringLiteral("20000");
            else if (tradeType == 1)
                dataType = QStringLiteral("30000");
            else
                dataType = QStringLiteral("10000");
        }
        QVariantMap entry{{QStringLiteral("securityCode"), p.stockCode()},
                          {QStringLiteral("dataType"), dataType},
                          {QStringLiteral("exchangeType"), exchange}};
        if (config.usNightStockDict().contains(p.stockCode()) && config.overnightTradeSwitch() == 1)
            entry.insert(QStringLiteral("tradeOverNightEnabled"), true);
        const QStringList preIpo = config.preIpoList();
        if (preIpo.contains(p.codeShowed()) || preIpo.contains(p.stockCode()))
            entry.insert(QStringLiteral("isGrayMarket"), true);
        codes.append(entry);
    }
    // The list travels inside the parameters object, which the JSON writer writes: codes and
    // names with quotes or backslashes stay valid JSON.
    return {{QStringLiteral("securityCodes"), codes},
            {QStringLiteral("hqPermission"), hqPermissionParameter()},
            {QStringLiteral("hkRealTimeCount"), QStringLiteral("20")},
            {QStringLiteral("isNeedBasicInfo"), isNeedBasicInfo}};
}

void QVTradeDataRequest::reqForPositionCodesMarketInfo(const QVariantMap& parameters)
{
    sendHttp(
        QStringLiteral("/api/v1/hqzt/holdings/quotes"), parameters,
        [this](const QJsonObject& answer, const QJsonObject&, bool ok) {
            if (!ok)
                return;
            std::vector<SimpleBysecurityCodesVO> quotes;
            for (const QJsonValue& v : answer.value(u"data").toObject().value(u"quotes").toArray()) {
                if (!v.isObject())
                    continue;
                SimpleBysecurityCodesVO quote;
                qv::QVMessageFields::setFromJson(&quote, v.toObject());
                quotes.push_back(std::move(quote));
            }
            QList<const SimpleBysecurityCodesVO*> list;
            for (const auto& q : quotes)
                list.append(&q);
            if (QVDealDataDelegate* d = delegate())
                d->getPositionCodesMarketInfo(list);
        },
        tradeHost());
}

void QVTradeDataRequest::reqForMarginRatioBatch(const QString& securityCodes,
                                                std::function<void(bool ok, const QJsonArray& data)> done)
{
    sendHttp(
        QStringLiteral("/margin/queryMarginRatio/batch"), {{QStringLiteral("securityCodes"), securityCodes}},
        [done](const QJsonObject& answer, const QJsonObject&, bool ok) {
            if (done)
                done(ok, ok ? answer.value(u"data").toArray() : QJsonArray());
        },
        QString(), [done](const QString&) {
            if (done)
                done(false, {});
        });
}

// ---------------------------------------------------------------- futures holdings

void QVTradeDataRequest::requestSpBuyOrSellAmountWithItem(const QVStockItem* item, const QString& entrustID)
{
    requestSpBuyOrSellAmount(item ? item->securityCode() : QString(), entrustID);
}

void QVTradeDataRequest::reqForSpHoldsList(const QVStockItem* item, bool onlyHolds, qint64 currencyType)
{
    reqForSpHoldsList(item ? item->securityCode() : QString(), onlyHolds, currencyType);
}

namespace {
// The account's futures holdings in one currency, shared by the facades that ask for them within
// one refresh: the account summary and the positions list of a futures page both ask on every
// tick of the page, and one request answers both.
struct SharedSpHolds {
    QPointer<QVTradeDataRequest> sender;          // the facade whose request is on its way
    qint64 sentAtMs = 0;
    QList<QPointer<QVTradeDataRequest>> waiting;  // facades that asked while it was
};

QHash<QString, SharedSpHolds>& sharedSpHolds()
{
    static QHash<QString, SharedSpHolds> table;
    return table;
}

qint64 steadyMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// A request still unanswered after this long is taken for lost: the next asker sends again.
constexpr qint64 kSpHoldsInFlightMs = 5000;
} // namespace

void QVTradeDataRequest::reqForSpHoldsList(const QString& stockCode, bool onlyHolds, qint64 currencyType)
{
    SpTradeQueryHoldsListRequest request;
    request.set_onlyholds(onlyHolds);
    request.set_stockcode(stockCode.toStdString());
    const char* currency = currencyType == 1 ? "USD" : currencyType == 2 ? "CNH" : "HKD";
    request.set_currencyno(currency);
    const bool own = !stockCode.isEmpty() || onlyHolds;
    if (!own) {
        // The whole account in a currency: a request on its way serves this facade too (its
        // answer reaches every facade that asked meanwhile).
        SharedSpHolds& shared = sharedSpHolds()[QString::fromLatin1(currency)];
        const qint64 now = steadyMs();
        if (shared.sender && now - shared.sentAtMs < kSpHoldsInFlightMs) {
            if (shared.sender != this && !shared.waiting.contains(this))
                shared.waiting.append(this);
            return;
        }
        shared.sender = this;
        shared.sentAtMs = now;
        shared.waiting.clear();
    }
    send(kSpHolds, &request, &QVTradeDataRequest::spListCallback, false, own ? kOwnHoldsMarker : QString());
}

void QVTradeDataRequest::spListCallback(const PBResponse& response)
{
    // Every answer, marked or not, reaches only its sender (the owner token in its id) and, when
    // unmarked, the facades that asked for the same while it was on its way: the account summary
    // of one screen must not refresh another's with figures it did not ask for.
    const QString requestId = QString::fromStdString(response.requestid());
    const bool marked = requestId.split(QStringLiteral("__")).constLast().startsWith(u"111");
    QList<QPointer<QVTradeDataRequest>> waiting;
    std::optional<SpTradeQueryHoldsListResponse> answer;
    if (response.responsecode() == 0 && response.has_payload())
        answer = qv::QVAnyPacking::unpackAs<SpTradeQueryHoldsListResponse>(response.payload());
    if (!marked) {
        // This facade's oldest request on its way (answers come in the order asked).
        SharedSpHolds* oldest = nullptr;
        for (auto it = sharedSpHolds().begin(); it != sharedSpHolds().end(); ++it)
            if (it->sender == this && (!oldest || it->sentAtMs < oldest->sentAtMs))
                oldest = &*it;
        if (oldest) {
            waiting = std::exchange(oldest->waiting, {});
            oldest->sender = nullptr;
        }
    }
    if (response.responsecode() != 0) {
        qCInfo(lcTradeHoldings).noquote() << QStringLiteral("期货持仓列表%1,%2")
                                                 .arg(response.responsecode())
                                                 .arg(QString::fromStdString(response.responsemsg()));
        return;
    }
    QVDealDataDelegate* d = delegate();
    if (!marked) {
        if (d)
            d->spHoldsListCallBack(answer ? &*answer : nullptr);
        for (const QPointer<QVTradeDataRequest>& other : waiting)
            if (QVDealDataDelegate* od = other ? other->delegate() : nullptr)
                od->spHoldsListCallBack(answer ? &*answer : nullptr);
        return;
    }
    QList<QVPositionModel> positions;
    if (answer)
        for (const SpHoldsVo& holding : answer->holdslist())
            positions.append(QVPositionModel::positionWithFuturesHolding(holding));
    if (d)
        d->getAccountListCostPrice(positions, 3);
}

/*
 * Keeps the rows of one market's positions list and decides when to ask for them again. Stock rows
 * come from a broadcast holdings answer and futures rows from a holds answer on the delegate.
 * Quotes and margin flags are then matched to the rows by security code, and the view is told
 * through rowsChanged. The requests leave through replaceable functions and their answers arrive
 * separately, so m_reqHqScuess decides whether a rebuild redraws by itself or leaves that to the
 * later answer. A tick counter, m_hkRefTime, spaces out the slower requests; zero means that one
 * is due.
 */
#include "trade/model/accounts/QVAccountsListModel.h"

#include "core/base/QVNotificationCenter.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "proto/futures_trade.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "trade/model/accounts/QVAccountFigures.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QHash>
#include <QJsonObject>
#include <QPointer>

#include <cmath>

#include <QDeadlineTimer>

namespace {

namespace fig = qv::accounts;

// This text is both a stored preference and the name of a notification. The observer takes the new
// currency from the preference, not from the notification's payload.
const QString kListCashTypeKey = QStringLiteral("QVFuturesCashTypeKey");
const QString kListPosiPriceKey = QStringLiteral("QVDealPosiPriceKey");
const QString kListRefreshOrderKey = QStringLiteral("QVDealRefreshOrderListKey");
const QString kListRatioChangeKey = QStringLiteral("QVPositionRatioChangeKey");
const QString kListPtInitKey = QStringLiteral("KQVNotificationPtInitSuccess");
const QString kListPrefMemberKey = QStringLiteral("RefreshPrefMemberType");
const QString kListHqSwitchKey = QStringLiteral("KQVNotificationHqPermissionSwitch");
const QString kListOrderEventKey = QStringLiteral("dealOrderBuySell");

// Protobuf strings hold UTF-8, which fromStdString decodes.
QString listText(const std::string& s)
{
    return QString::fromStdString(s);
}

// A preference that was never stored counts as true, so the keepCostPrice figures are the default
// basis.
bool readPosiPrice()
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(kListPosiPriceKey);
    return v.isValid() ? v.toBool() : true;
}

} // namespace

QString QVAccountsListModel::shownCostPrice(const QVPositionModel& row)
{
    const QString& first = readPosiPrice() ? row.keepCostPrice() : row.costPrice();
    // With the preference on, an empty keepCostPrice and a costPrice of "12.5", the result is
    // "12.5". If both are empty the result is empty too.
    return !first.isEmpty() ? first : (readPosiPrice() ? row.costPrice() : row.keepCostPrice());
}

// Only fills in the default hooks. Nothing is observed or requested until viewDidLoad and
// viewDidAppear, so a caller can replace hooks in between. sortRows stays unset here.
QVAccountsListModel::QVAccountsListModel(int markType, int tradeType, bool fastTrade, QObject* parent)
    : QObject(parent), m_markType(markType), m_tradeType(tradeType), m_isFastTrade(fastTrade)
{
    m_env.allowShowData = [](int type) { return QVDealCommon::currentDealStateAllowShowData(type); };
    m_env.canReadLv2 = [] { return UserModel::currentUser().canReadLv2(); };
    m_env.supportsShort = [](int type) { return QVDealCommon::currentDealMarketSupShortWithTradeType(type); };
    installDefaultRequests();
}

// Defined here because the header only forward-declares QVTradeDataRequest, and destroying the
// unique_ptr needs the full type. The observer callbacks capture a raw this, so their
// registrations must end with the object.
QVAccountsListModel::~QVAccountsListModel()
{
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

// Created on first use, and only the default request functions call it: a list whose requests are
// all replaced never builds the facade.
QVTradeDataRequest& QVAccountsListModel::tradeReq()
{
    if (!m_tradeReq) {
        m_tradeReq = std::make_unique<QVTradeDataRequest>();
        m_tradeReq->setDealDataDelegate(this);
    }
    return *m_tradeReq;
}

void QVAccountsListModel::installDefaultRequests()
{
    m_requests.holdings = [this](const QString& exchange, bool needShort, bool ignoreUnitPower, bool force) {
        tradeReq().reqForHoldsListAccountInfoWithExchangeType(exchange, true, true, true, needShort, true, true,
                                                              ignoreUnitPower, force);
    };
    m_requests.unitedBuyPower = [this](const QString& exchange) {
        // The gate receives the exchange and the current monotonic clock in milliseconds; the
        // request goes out only when it agrees.
        if (qv::accounts::unitedBuyPowerGate(exchange, QDeadlineTimer::current().deadline()))
            tradeReq().reqForUnitedBuyPowerInfo(exchange, false);
    };
    m_requests.futuresHolds = [this](int cashType) { tradeReq().reqForSpHoldsList(QString(), false, cashType); };
    m_requests.positionPrices = [this](QList<QVPositionModel>& positions, bool needBasicInfo) {
        const QVariantMap parameters = tradeReq().refreshAccountsListDataLastPrice(positions, m_tradeType, needBasicInfo);
        tradeReq().reqForPositionCodesMarketInfo(parameters);
    };
    m_requests.marginRatios = [this](const QString& codes, std::function<void(bool, const QJsonArray&)> done) {
        tradeReq().reqForMarginRatioBatch(codes, std::move(done));
    };
    m_requests.memberPreference = [this](int type) { tradeReq().reqGetPrefWithMemberType(type); };
}

// A missing hook counts as permission. Requests and answers both check this, because the account
// can be locked while an answer is still under way.
bool QVAccountsListModel::allowed() const
{
    return !m_env.allowShowData || m_env.allowShowData(m_tradeType);
}

QString QVAccountsListModel::exchangeType() const
{
    if (m_tradeType == 0)
        return QStringLiteral("K");
    return m_markType == 2 ? QStringLiteral("P") : QStringLiteral("v,t");
}

// ---------------------------------------------------------------- host settings

void QVAccountsListModel::setInfoDict(const QVariantMap& info)
{
    m_infoDict = info;
    // Cleared first, so a dictionary lacking either key also drops the columns of the previous
    // one. "a,b" with "80,120" gives [[a,b],[80,120]]: names in the first list, widths in the
    // second, paired by position.
    m_colmnArray.clear();
    if (info.contains(QStringLiteral("extraInfo")) && info.contains(QStringLiteral("cloumWidth")))
        m_colmnArray = {info.value(QStringLiteral("extraInfo")).toString().split(u','),
                        info.value(QStringLiteral("cloumWidth")).toString().split(u',')};
}

void QVAccountsListModel::removeSelfAction()
{
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("tradeRemoveSubViewNotification"), nullptr,
                                                           {{QStringLiteral("object"), m_identifier}});
}

// ---------------------------------------------------------------- lifecycle

void QVAccountsListModel::viewDidLoad()
{
    auto& centre = QVNotificationCenter::defaultCenter();
    centre.addObserver(this, kListPrefMemberKey, [this](const QVNotification& n) {
        // The payload is a list whose first entry is the preference type and whose last is its
        // value; an empty list is ignored.
        const QVariantList pair = n.userInfo.value(QStringLiteral("object")).toList();
        if (!pair.isEmpty())
            reqGetPrefWithMemberType(pair.first().toString(), pair.last().toString());
    });
    centre.addObserver(this, kListPtInitKey, [this](const QVNotification&) { reReqPrefAction(); });
    if (m_tradeType == 3)
        centre.addObserver(this, kListCashTypeKey, [this](const QVNotification&) { refreshFutureCashType(); });
    // The locally stored basis is read before the server is asked, so rows that arrive first
    // already have one. A later answer of type 4 can replace it.
    m_isPosiPrice = readPosiPrice();
    reReqPrefAction();
}

void QVAccountsListModel::viewDidAppear()
{
    // Removing first keeps a second appearance without a disappearance in between from registering
    // the same observers twice.
    viewDidDisappear();
    auto& centre = QVNotificationCenter::defaultCenter();
    if (m_tradeType != 3) {
        centre.addObserver(this, QString::fromLatin1(QVRefreshAccountOrderListKey), [this](const QVNotification& n) {
            refreshAccountListInfo(n.userInfo.value(QStringLiteral("object")).value<QVTradeModelPtr>());
        });
        centre.addObserver(this, kListRatioChangeKey, [this](const QVNotification&) { refreshPositionsList(); });
        centre.addObserver(this, kListRefreshOrderKey, [this](const QVNotification&) { setPriceChangeRefreshList(); });
    } else {
        // Must be read before the request at the end of this method, which sends m_cashType along.
        m_cashType = QVPreferenceManager::getPreferenceValueByKey(kListCashTypeKey).toInt();
    }
    centre.addObserver(this, kListHqSwitchKey, [this](const QVNotification& n) {
        // Only bit 0 of the payload matters here: 1 and 3 pass, 2 does not.
        if ((n.userInfo.value(QStringLiteral("object")).toInt() & 1) && m_markType == 0) {
            reqAccountsListView(true);
            emit hkQuoteLevelChanged();
        }
    });
    centre.addObserver(this, kListOrderEventKey, [this](const QVNotification&) { reloadData(); });
    reqAccountsListView(true);
}

// Removes by name instead of dropping everything, so the observers registered in viewDidLoad keep
// working while the list is hidden.
void QVAccountsListModel::viewDidDisappear()
{
    auto& centre = QVNotificationCenter::defaultCenter();
    centre.removeObserver(this, kListOrderEventKey);
    centre.removeObserver(this, kListHqSwitchKey);
    centre.removeObserver(this, kListRefreshOrderKey);
    centre.removeObserver(this, kListRatioChangeKey);
    centre.removeObserver(this, QString::fromLatin1(QVRefreshAccountOrderListKey));
}

// ---------------------------------------------------------------- refresh

void QVAccountsListModel::refreshPositionsList()
{
    // A locked account also loses the rows already on screen, not just the next request.
    if (!allowed()) {
        removeScreenData();
        return;
    }
    // A Hong Kong list without real-time Hong Kong quotes does not follow the timer.
    if (m_tradeType == 0 && m_env.canReadLv2 && !m_env.canReadLv2())
        return;
    reqAccountListData();
}

void QVAccountsListModel::manualRefreshData()
{
    if (!allowed())
        return;
    // Zero makes the paced request due at once instead of at the end of the running interval. The
    // real-time quote check of refreshPositionsList is not applied here, so a manual refresh works
    // without that permission.
    m_hkRefTime = 0;
    reqAccountListData();
}

void QVAccountsListModel::reloadData()
{
    if (m_tradeType != 3 && !allowed())
        removeScreenData();
    manualRefreshData();
}

void QVAccountsListModel::removeScreenData()
{
    m_rows.clear();
    emit rowsChanged();
}

// One tick of the refresh cycle. Stock markets ask for holdings on every call and pace only the
// united buying power by the counter. Futures pace the holdings by it and ask for quotes on every
// call that finds rows.
void QVAccountsListModel::reqAccountListData()
{
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    QString text = m_tradeType == 3 ? config.HOLDINGS_REFRESH_INTERVAL_FUTURES() : config.holdingsRefreshInterval();
    if (text.isEmpty())
        text = QStringLiteral("3");
    const int interval = qv::textIntValue(text);
    // Tested before the counter advances, so the first call after a reset sends the paced request.
    if (m_hkRefTime == 0) {
        if (m_tradeType == 3)
            reqAccountsListView(false);
        else if (m_requests.unitedBuyPower && allowed())
            m_requests.unitedBuyPower(exchangeType());
    }
    // Each call stands for 3 seconds. With an interval of 10 the counter runs 0, 3, 6, 9, 0, so
    // the paced request goes out on every fourth call; with 3 it stays at 0 and goes out on each
    // one.
    m_hkRefTime = m_hkRefTime + 3 < interval ? m_hkRefTime + 3 : 0;
    if (m_tradeType == 3) {
        if (!m_rows.isEmpty())
            requestQuotes(false);
        else
            m_hkRefTime = 0;
    } else {
        reqAccountsListView(false);
    }
}

void QVAccountsListModel::reqAccountsListView(bool force)
{
    if (!allowed())
        return;
    // The futures request has no force parameter, so force has no effect on this branch.
    if (m_tradeType == 3) {
        if (m_requests.futuresHolds)
            m_requests.futuresHolds(m_cashType);
        return;
    }
    // Read at each request, so a changed setting takes effect with the next one. A preference that
    // was never stored reads as false.
    const bool ignoreUnitPower =
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(PositionsAccountedKey)).toBool();
    if (m_requests.holdings)
        m_requests.holdings(exchangeType(), m_env.supportsShort && m_env.supportsShort(m_tradeType), ignoreUnitPower,
                            force);
}

void QVAccountsListModel::refreshFutureCashType()
{
    m_cashType = QVPreferenceManager::getPreferenceValueByKey(kListCashTypeKey).toInt();
    reqAccountsListView(false);
}

void QVAccountsListModel::setPriceChangeRefreshList()
{
    m_isPosiPrice = readPosiPrice();
    // The kept answer holds the profits on both bases, so the rows can switch at once without
    // waiting for the forced request below.
    if (m_tradeModel)
        reqAccountListInfoCallBack();
    reqAccountsListView(true);
}

void QVAccountsListModel::reReqPrefAction()
{
    if (!m_requests.memberPreference)
        return;
    m_requests.memberPreference(4);
    // The basis of 持仓占比 (one account's or every account's net assets) is the member's own
    // setting on the server: the list follows it from its first answer, not only once the
    // settings window has read it.
    if (m_tradeType != 3)
        m_requests.memberPreference(67);
    if (m_tradeType == 0 || m_tradeType == 2) {
        // Reset before asking, so an earlier answer does not stay in force while the new one is
        // awaited.
        m_derivativesDueRemind = false;
        m_requests.memberPreference(71);
    }
    if (m_tradeType == 2) {
        m_optionDueRemind = false;
        m_requests.memberPreference(72);
    }
}

void QVAccountsListModel::reqGetPrefWithMemberType(const QString& type, const QString& value)
{
    // Only stores the basis; the rows take it up at their next rebuild.
    if (type == u"4")
        m_isPosiPrice = qv::textIntValue(value) == 0;
    else if (type == u"71")
        m_derivativesDueRemind = value == u"1";
    else if (type == u"72")
        m_optionDueRemind = value == u"1";
    else if (type == u"67" && !value.isEmpty()) {
        // Any value other than "0" selects all accounts, and the user's united buying power flag
        // does so even for "0".
        const bool all = value != u"0" || UserModel::currentUser().unitedBuyPowerFlag();
        const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(PositionsAccountedKey));
        // An unchanged setting ends here, which spares a needless round of requests. A setting
        // never stored goes on, so the first answer is always saved.
        if (stored.isValid() && stored.toBool() == all)
            return;
        // Stored before the notification is posted, because the holdings request it triggers reads
        // this preference.
        QVPreferenceManager::setPreferenceValue(all, QString::fromLatin1(PositionsAccountedKey));
        // The holdings (and the account figures beside them) again, on the member's basis.
        QVNotificationCenter::defaultCenter().postNotification(kListRatioChangeKey);
    }
}

// ---------------------------------------------------------------- stock rows

QString QVAccountsListModel::positionRatioText(const QString& marketValue, const QString& lastPrice,
                                               const QString& unifiedAssets)
{
    // The last test also protects the division below. Market value and price are compared as
    // float, so amounts too small for that type count as zero.
    const double unified = fig::number(unifiedAssets);
    if (float(fig::number(marketValue)) == 0.0f || float(fig::number(lastPrice)) == 0.0f || unified == 0)
        return QStringLiteral("0");
    // 5000 of 200000 gives "2.50%". 1 of 100000 is 0.001 percent and would print as "0.00%", so
    // the next test lifts it to "0.01%". A negative market value keeps its sign.
    const double r = fig::number(marketValue) / unified * 100.0;
    if (r != 0 && std::abs(r) < 0.01)
        return r < 0 ? QStringLiteral("-0.01%") : QStringLiteral("0.01%");
    return QString::asprintf("%.2f%%", r);
}

QVPositionModel QVAccountsListModel::stockRow(const QVHoldListModel& h, bool posiPrice, const QString& unifiedAssets)
{
    QVPositionModel row = QVPositionModel::positionWithHolding(h);
    row.setEnableAmount(h.positionStatus() == u"2" ? h.quantityToClose() : h.enableAmount());
    row.setTodayIncome(posiPrice ? h.keepTodayProfit() : h.todayProfit());
    row.setIncomeBalance(posiPrice ? h.keepHoldingProfit() : h.holdingProfit());
    // The rate arrives as a fraction: 0.0523 becomes "5.23%". The row keeps this profit rate in
    // its marketValueRate field.
    const double rate = fig::number(posiPrice ? h.keepHoldingProfitRate() : h.holdingProfitRate());
    row.setMarketValueRate(QString::asprintf("%.2f%%", rate * 100.0));
    row.setPositionRatio(positionRatioText(h.marketValue(), h.lastPrice(), unifiedAssets));
    return row;
}

void QVAccountsListModel::refreshAccountListInfo(const QVTradeModelPtr& model)
{
    // The broadcast carries answers for every market, so those of other exchanges are dropped
    // here.
    if (!model || model->exchangeType() != QVDealCommon::getTradeExchangeType(m_tradeType))
        return;
    if (!allowed())
        return;
    // Kept so that a change of cost basis can rebuild the rows without a new answer.
    m_tradeModel = model;
    m_showTodayProfit = model->assetInfoModel() && model->assetInfoModel()->showTodayProfit();
    reqAccountListInfoCallBack();
}

// Needs a non-null m_tradeModel; both callers make sure of it.
void QVAccountsListModel::reqAccountListInfoCallBack()
{
    m_rows.clear();
    // An answer without quotes leaves the previous ones in place, and they are merged into the new
    // rows.
    if (m_tradeModel->quotesList() && !m_tradeModel->quotesList()->isEmpty()) {
        m_quotes.clear();
        for (const QVTradeQuotesModel& q : *m_tradeModel->quotesList()) {
            // Filled by position, so the order must follow the member order of Quote. All twelve
            // are strings, and a swapped pair would still compile.
            Quote quote{q.securityCode(), q.lastPrice(),      q.isRealTime(), q.status(),
                        q.residualValue(), q.preClosePrice(), q.expireDate(), q.hsgtFlag(),
                        q.lastTradeDate(), q.settlementDateType(), q.dataType(), q.lotSize()};
            quote.hasPreClose = !q.preClosePrice().isNull();
            m_quotes.append(quote);
        }
    }
    const QString unified = m_tradeModel->assetInfoModel() ? m_tradeModel->assetInfoModel()->unifiedAssetsValue() : QString();
    if (m_tradeModel->holdList())
        for (const QVHoldListModel& h : *m_tradeModel->holdList())
            m_rows.append(stockRow(h, m_isPosiPrice, unified));
    reqForMarginRatios();
    // Once an answer has set the flag, the redraw is left to the margin-ratio callback. Before
    // that the rebuild shows the rows itself.
    if (m_reqHqScuess) {
        judgeCurrentPositionFlag();
    } else {
        displayRefresh();
        judgeCurrentPositionFlag();
    }
}

void QVAccountsListModel::reqForMarginRatios()
{
    if (!m_requests.marginRatios)
        return;
    QStringList codes;
    for (const QVPositionModel& row : std::as_const(m_rows))
        if (!row.stockCode().isEmpty())
            codes << row.stockCode();
    // The answer may arrive after the list is gone; the guarded pointer then reads as null.
    QPointer<QVAccountsListModel> self(this);
    m_requests.marginRatios(codes.join(u','), [self](bool ok, const QJsonArray& data) {
        // Only a successful answer counts as the flags fetched; after a failure each rebuild keeps
        // refreshing the display itself and asks again.
        if (!self || !ok)
            return;
        self->m_reqHqScuess = true;
        for (const QJsonValue& v : data) {
            const QJsonObject entry = v.toObject();
            const QString code = qv::jsonScalarText(entry.value(u"stockCode"));
            const QString flag = qv::jsonScalarText(entry.value(u"supportFlag"));
            // Matched by code against the rows present now, since these may have been rebuilt or
            // sorted after the request. Several rows with the same code all get the flag.
            for (QVPositionModel& row : self->m_rows)
                if (!code.isEmpty() && row.stockCode() == code)
                    row.setSupportFlag(flag);
        }
        self->displayRefresh();
    });
}

// For codes A, B, A the result is A:[0,2] and B:[1]. Being in answer order, a later quote of the
// same code overwrites an earlier one. The indices hold only until m_quotes changes.
QHash<QString, QList<qsizetype>> QVAccountsListModel::quotesByCode() const
{
    QHash<QString, QList<qsizetype>> byCode;
    byCode.reserve(m_quotes.size());
    for (qsizetype i = 0; i < m_quotes.size(); ++i)
        byCode[m_quotes.at(i).securityCode].append(i);
    return byCode;
}

void QVAccountsListModel::mergeQuote(QVPositionModel& row, const Quote& q)
{
    if (!q.expireDate.isEmpty())
        row.setExpireDate(q.expireDate);
    if (!q.hsgtFlag.isEmpty())
        row.setHsgtFlag(q.hsgtFlag);
    if (!q.lastTradeDate.isEmpty())
        row.setLastTradeDate(q.lastTradeDate);
    if (!q.settlementDateType.isEmpty())
        row.setSettlementDateType(q.settlementDateType);
    if (!q.dataType.isEmpty())
        row.setDataType(q.dataType);
    // The lot size only fills in for a contract value that reads as zero; a value from the holding
    // stays, since the futures profit is computed with it.
    if (qv::textIntValue(row.contractValue()) == 0)
        row.setContractValue(q.lotSize);
    // Price and real-time mark are taken over even when empty, unlike the fields around them. For
    // futures an empty price then clears the profit texts.
    row.setLastPrice(q.lastPrice);
    row.setIsRealTime(q.isRealTime);
    if (!q.status.isEmpty())
        row.setStatus(q.status);
    if (!q.residualValue.isEmpty())
        row.setResidualValue(q.residualValue);
    if (q.hasPreClose)
        row.setPreClosePrice(q.preClosePrice);
}

void QVAccountsListModel::judgeCurrentPositionFlag()
{
    const QHash<QString, QList<qsizetype>> byCode = quotesByCode();
    for (QVPositionModel& row : m_rows) {
        for (qsizetype i : byCode.value(row.stockCode()))
            mergeQuote(row, m_quotes.at(i));
        // When neither the holding nor a quote gave a type, the local security data is asked; the
        // row stays without one if the code is unknown there.
        if (row.dataType().isEmpty()) {
            if (QVDataCenter::StockPtr stock = QVDataCenter::shareInstance().getStockWithStockCode(row.stockCode()))
                row.setDataType(stock->dataType());
        }
    }
    // The Connect-list clean-up, the last-trading-day alert and the expiry reminders read these
    // rows; the list view runs them.
    emit stockRowsChecked();
}

// The hook may reorder m_rows in place, so a row index taken before this call may point to another
// position afterwards.
void QVAccountsListModel::displayRefresh()
{
    if (m_env.sortRows)
        m_env.sortRows(m_rows);
    emit rowsChanged();
}

// ---------------------------------------------------------------- futures rows

void QVAccountsListModel::reloadMarketValue(QVPositionModel& row)
{
    // Both texts are cleared so that no profit from an earlier price stays visible.
    if (row.lastPrice().isEmpty()) {
        row.setProfitLoss(QString());
        row.setProfitLossBaseCcy(QString());
        return;
    }
    const double pl = fig::futuresProfit(row.currentQty(), row.costPrice(), row.lastPrice(), row.contractValue());
    // A currency the house gives no rate for has no base-currency figure ("--"), not 0.
    const double rate = fig::number(row.ccyRate());
    row.setProfitLoss(fig::cents(pl));
    // Converts the unrounded profit, not the rounded text: 100 at a rate of 7.8 passes 780 on to
    // the formatter.
    row.setProfitLossBaseCcy(rate > 0 ? fig::cents(pl * rate) : QString());
}

void QVAccountsListModel::spHoldsListCallBack(const SpTradeQueryHoldsListResponse* answer)
{
    if (!answer || !allowed() || m_tradeType != 3)
        return;
    QList<QVPositionModel> rows;
    for (const SpHoldsVo& h : answer->holdslist())
        rows.append(QVPositionModel::positionWithFuturesHolding(h));
    m_rows = rows;
    if (!m_rows.isEmpty()) {
        requestQuotes(true);
        // After a first successful answer the redraw waits for the quotes just requested, so the
        // fresh rows do not appear briefly without prices.
        if (!m_reqHqScuess)
            displayRefresh();
    } else {
        // An empty list asks for no quotes, so no later answer would redraw it.
        displayRefresh();
    }
}

void QVAccountsListModel::requestQuotes(bool needBasicInfo)
{
    // Without rows or a price hook the margin ratios are not asked for either.
    if (m_rows.isEmpty() || !m_requests.positionPrices)
        return;
    m_requests.positionPrices(m_rows, needBasicInfo);
    reqForMarginRatios();
}

void QVAccountsListModel::getPositionCodesMarketInfo(const QList<const SimpleBysecurityCodesVO*>& list)
{
    if (!allowed())
        return;
    m_reqHqScuess = true;
    // Replaced as a whole, so a code missing from this answer has no quote afterwards, though its
    // row keeps the price merged earlier.
    m_quotes.clear();
    for (const SimpleBysecurityCodesVO* vo : list) {
        if (!vo)
            continue;
        // The same positional order as in the holdings answer. The texts are copied, so the
        // answer's objects need not outlive this call.
        Quote q{listText(vo->securitycode()), listText(vo->lastprice()), listText(vo->isrealtime()),
                listText(vo->status()), listText(vo->residualvalue()), listText(vo->precloseprice()),
                listText(vo->expiredate()), listText(vo->hsgtflag()), listText(vo->lasttradedate()),
                listText(vo->settlementdatetype()), listText(vo->datatype()), listText(vo->lotsize())};
        q.hasPreClose = !vo->precloseprice().empty();
        m_quotes.append(q);
    }
    const QHash<QString, QList<qsizetype>> byCode = quotesByCode();
    for (QVPositionModel& row : m_rows) {
        for (qsizetype i : byCode.value(row.stockCode()))
            mergeQuote(row, m_quotes.at(i));
        // The profit follows the last merged price (recomputing after every matching quote would
        // only be overwritten).
        if (m_tradeType == 3)
            reloadMarketValue(row);
    }
    displayRefresh();
}

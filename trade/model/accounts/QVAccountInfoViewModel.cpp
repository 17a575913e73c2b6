/*
 * Keeps the account summary of one trade type: rows of titled figures, today's profit, the risk
 * state and the net-asset text, with rows, profit and risk state masked while showing data is not
 * allowed. Requests go out through the callbacks in m_requests, paced by m_counter. Stock answers
 * arrive as a trade model by notification; futures answers arrive as holdings and then prices,
 * from which the totals are recomputed here. Both paths lead to reloadData, which rebuilds the
 * rows and runs updateViewBlock. The trade type has to be set first, because it decides the
 * requests, the observers and the rows.
 */
#include "trade/model/accounts/QVAccountInfoViewModel.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "proto/quote_snapshot.pb.h"
#include "trade/model/accounts/QVAccountFigures.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QDeadlineTimer>

#include <charconv>
#include <string>
#include <QHash>

namespace {

namespace fig = qv::accounts;

// Serves both as the preference key of the display currency and as the name of the notification
// that tells of its change.
const QString kCashTypeKey = QStringLiteral("QVFuturesCashTypeKey");
const QString kPosiPriceKey = QStringLiteral("QVDealPosiPriceKey");
const QString kRefreshOrderListKey = QStringLiteral("QVDealRefreshOrderListKey");
const QString kPositionRatioChangeKey = QStringLiteral("QVPositionRatioChangeKey");
const QString kPtInitSuccessKey = QStringLiteral("KQVNotificationPtInitSuccess");
const QString kDealLockKey = QStringLiteral("QVRefreshDealLockKey");
const QString kOrderEventKey = QStringLiteral("dealOrderBuySell");
const QString kWhiteListTestKey = QStringLiteral("KQVWhiteListQueryInnerTestNotification");

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Trade types 0, 1 and 2 each have their own flag on the current user; other types, futures (3)
// among them, count as margin accounts.
bool userMarginStatus(int tradeType)
{
    const UserModel& u = UserModel::currentUser();
    switch (tradeType) {
    case 0:
        return u.hkMarginStatus() == u"1";
    case 1:
        return u.agtMarginStatus() == u"1";
    case 2:
        return u.usMarginStatus() == u"1";
    default:
        return true;
    }
}

// A stock value: grouped with two decimals from the field of a record that may be absent.
template <class Record>
QString recordValue(const std::optional<Record>& record, QString (Record::*field)() const)
{
    // An absent record is passed on as an empty text, which grouped2 turns into "0.00", so the
    // rows have figures before the first answer.
    return fig::grouped2(record ? ((*record).*field)() : QString());
}

// The currency name of a cash-detail row, with "现金" when asked.
QString cashTitle(const QString& code, bool needCash)
{
    QString name;
    if (code == u"USD")
        name = QVLocalizedString("美元");
    else if (code == u"CNH")
        name = QVLocalizedString("人民币");
    else if (code == u"JPY")
        name = QVLocalizedString("日元");
    else if (code == u"SGD")
        name = QVLocalizedString("新加坡币");
    else
        name = QVLocalizedString("港币");
    if (!needCash)
        return name;
    const QString cash = QVLocalizedString("现金");
    return QVClientConfig::shareClientConfig().localizedType() == 2 ? name + u' ' + cash : name + cash;
}

} // namespace

std::unique_ptr<QVAccountInfoViewModel> QVAccountInfoViewModel::viewModelWithTradeType(int tradeType)
{
    auto model = std::make_unique<QVAccountInfoViewModel>();
    // Setting the type already builds the rows and, when showing is allowed, sends the first
    // requests. This happens before the caller can install its blocks, so the caller has to read
    // the initial state itself.
    model->setTradeType(tradeType);
    return model;
}

QVAccountInfoViewModel::QVAccountInfoViewModel(QObject* parent) : QObject(parent)
{
    m_dayColorName = QString::fromLatin1(fig::kMainTextColor);
    m_safeColorName = QString::fromLatin1(fig::kMainTextColor);
    // The code that uses these functions accepts empty ones: without allowShowData the data is
    // shown, without isMarginAccount the account counts as margin, without supportsShort no short
    // positions are asked for, and without color a theme name gives an invalid QColor.
    m_env.allowShowData = [](int type) { return QVDealCommon::currentDealStateAllowShowData(type); };
    m_env.isMarginAccount = userMarginStatus;
    m_env.supportsShort = [](int type) { return QVDealCommon::currentDealMarketSupShortWithTradeType(type); };
    m_env.color = [](const QString& name) { return QVSkinThemeManager::shareSkinManager().colorForName(name); };
    installDefaultRequests();
}

QVAccountInfoViewModel::~QVAccountInfoViewModel()
{
    // The observer lambdas capture this, so a registration left behind would call into a destroyed
    // model.
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

QVTradeDataRequest& QVAccountInfoViewModel::dataRequest()
{
    // Created on first use and owned by the model, which registers itself as the delegate so that
    // the answers come back to its callback methods.
    if (!m_dataRequest) {
        m_dataRequest = std::make_unique<QVTradeDataRequest>();
        m_dataRequest->setDealDataDelegate(this);
    }
    return *m_dataRequest;
}

void QVAccountInfoViewModel::installDefaultRequests()
{
    m_requests.holdings = [this](const QString& exchange, bool needShort, bool ignoreUnitPower, bool force) {
        dataRequest().reqForHoldsListAccountInfoWithExchangeType(exchange, true, true, true, needShort, true, true,
                                                                 ignoreUnitPower, force);
    };
    m_requests.unitedBuyPower = [this](const QString& exchange) {
        // A request the gate refuses is dropped, not postponed; the next cycle tries again. The
        // deadline of the current QDeadlineTimer is a monotonic time in milliseconds, so a change
        // of the wall clock does not upset the gate.
        if (qv::accounts::unitedBuyPowerGate(exchange, QDeadlineTimer::current().deadline()))
            dataRequest().reqForUnitedBuyPowerInfo(exchange, false);
    };
    m_requests.futuresHolds = [this](int cashType) { dataRequest().reqForSpHoldsList(QString(), false, cashType); };
    m_requests.positionPrices = [this](QList<QVPositionModel>& positions) {
        const QVariantMap parameters = dataRequest().refreshAccountsListDataLastPrice(positions, 3, false);
        dataRequest().reqForPositionCodesMarketInfo(parameters);
    };
    m_requests.memberPreference = [this](int type) { dataRequest().reqGetPrefWithMemberType(type); };
}

bool QVAccountInfoViewModel::allowed() const
{
    return !m_env.allowShowData || m_env.allowShowData(m_tradeType);
}

QColor QVAccountInfoViewModel::color(const QString& name) const
{
    // Risk colours may be fixed "#RRGGBB" values, which bypass the theme lookup; other names are
    // resolved by the current skin.
    if (name.startsWith(u'#'))
        return QColor(name);
    return m_env.color ? m_env.color(name) : QColor();
}

QString QVAccountInfoViewModel::unconvertedNote() const
{
    return m_tradeType == 3 && m_unconverted > 0 ? QVLocalizedString("部分持仓未折算") : QString();
}

// ---------------------------------------------------------------- settings

void QVAccountInfoViewModel::setTradeType(int tradeType)
{
    m_tradeType = tradeType;
    // At 0 the next requestDataAction starts a new cycle, so the refreshData below sends the
    // cycle's opening request for the new type.
    m_counter = 0;
    // The margin flag has to be known before the rows are built, since rowKinds picks a shorter
    // list for stock accounts without margin. Types outside 0 to 2 are margin without asking.
    m_isMargin = tradeType < 0 || tradeType > 2 || !m_env.isMarginAccount || m_env.isMarginAccount(tradeType);
    m_cashType = QVPreferenceManager::getPreferenceValueByKey(kCashTypeKey).toInt();
    const QVariant posi = QVPreferenceManager::getPreferenceValueByKey(kPosiPriceKey);
    // A preference that was never stored counts as true; toBool on an invalid variant would give
    // false.
    m_isPosiPrice = posi.isValid() ? posi.toBool() : true;
    refreshData();
    lockIconUI();
}

void QVAccountInfoViewModel::setCashType(int cashType)
{
    m_cashType = cashType;
    // The value is stored before the notification is posted, because the handler
    // refreshFutureCashType reads the currency back from the preferences.
    QVPreferenceManager::setPreferenceValue(cashType, kCashTypeKey);
    QVNotificationCenter::defaultCenter().postNotification(kCashTypeKey);
}

// ---------------------------------------------------------------- observers

void QVAccountInfoViewModel::addObserver()
{
    auto& centre = QVNotificationCenter::defaultCenter();
    // Removing first makes repeated calls harmless: a second registration under the same key would
    // run each handler twice.
    centre.removeObserver(this, kRefreshOrderListKey);
    centre.removeObserver(this, kPtInitSuccessKey);
    centre.removeObserver(this, kDealLockKey);
    centre.addObserver(this, kRefreshOrderListKey, [this](const QVNotification&) { setPriceChangeRefreshList(); });
    centre.addObserver(this, kPtInitSuccessKey, [this](const QVNotification&) {
        if (m_requests.memberPreference)
            m_requests.memberPreference(4);
    });
    // Unlocking shows the figures at once; locking masks them.
    centre.addObserver(this, kDealLockKey, [this](const QVNotification&) {
        lockIconUI();
        if (allowed())
            requestDataAction(true);
    });
}

void QVAccountInfoViewModel::removeObserver()
{
    auto& centre = QVNotificationCenter::defaultCenter();
    centre.removeObserver(this, kRefreshOrderListKey);
    centre.removeObserver(this, kPtInitSuccessKey);
    centre.removeObserver(this, kDealLockKey);
}

void QVAccountInfoViewModel::viewAppearAddObserver()
{
    // Clears earlier registrations so that a view appearing twice is not notified twice. The set
    // added below depends on m_tradeType, so the type has to be settled before this call.
    viewDisappearRemoveObserver();
    auto& centre = QVNotificationCenter::defaultCenter();
    if (m_tradeType == 3) {
        centre.addObserver(this, kCashTypeKey, [this](const QVNotification&) { refreshFutureCashType(); });
    } else {
        // The notification carries the whole trade model under "object"; a value of another type
        // converts to a null pointer, which refreshAccountListInfo ignores.
        centre.addObserver(this, QString::fromLatin1(QVRefreshAccountOrderListKey), [this](const QVNotification& n) {
            refreshAccountListInfo(n.userInfo.value(QStringLiteral("object")).value<QVTradeModelPtr>());
        });
        centre.addObserver(this, kPositionRatioChangeKey, [this](const QVNotification&) { refreshData(); });
    }
    centre.addObserver(this, kOrderEventKey, [this](const QVNotification&) { orderEventReload(); });
}

void QVAccountInfoViewModel::viewDisappearRemoveObserver()
{
    auto& centre = QVNotificationCenter::defaultCenter();
    if (m_tradeType == 3)
        centre.removeObserver(this, kCashTypeKey);
    centre.removeObserver(this, kPositionRatioChangeKey);
    centre.removeObserver(this, kWhiteListTestKey);
    centre.removeObserver(this, kOrderEventKey);
    centre.removeObserver(this, QString::fromLatin1(QVRefreshAccountOrderListKey));
}

// ---------------------------------------------------------------- request cycle

void QVAccountInfoViewModel::refreshData()
{
    if (allowed())
        requestDataAction(false);
    else
        lockIconUI();
}

void QVAccountInfoViewModel::requestDataAction(bool force)
{
    // Checked here as well as in refreshData, because some callers come straight to this method.
    if (!allowed())
        return;
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    QString interval = m_tradeType == 3 ? config.HOLDINGS_REFRESH_INTERVAL_FUTURES() : config.holdingsRefreshInterval();
    if (interval.isEmpty())
        interval = QStringLiteral("3");
    // Each call advances the counter by 3, and reaching the interval ends the cycle. With an
    // interval of 10 the counter reads 0, 3, 6 and 9 on four calls, then 12 resets it to 0, so the
    // fifth call opens the next cycle. With 3 or less every call opens one.
    const int cycle = qv::textIntValue(interval);
    const QString exchange = QVDealCommon::getTradeExchangeType(m_tradeType);
    // The opening call of a cycle asks for what may lag: the futures holdings, or the unified
    // buying power of a stock market. The calls in between fetch futures prices or stock holdings
    // alone.
    if (m_counter == 0) {
        if (m_tradeType == 3) {
            if (m_requests.futuresHolds)
                m_requests.futuresHolds(m_cashType);
        } else if (m_requests.unitedBuyPower) {
            m_requests.unitedBuyPower(exchange);
        }
    }
    m_counter += 3;
    if (m_counter >= cycle)
        m_counter = 0;
    if (m_tradeType != 3) {
        const bool ignoreUnitPower =
            QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(PositionsAccountedKey)).toBool();
        // Stock holdings are requested on every call, not once a cycle, and force is passed to
        // this request alone; the futures requests take no such flag.
        if (m_requests.holdings)
            m_requests.holdings(exchange, m_env.supportsShort && m_env.supportsShort(m_tradeType), ignoreUnitPower, force);
    } else if (!m_positions.isEmpty()) {
        if (m_requests.positionPrices)
            m_requests.positionPrices(m_positions);
    } else {
        // Without futures positions there are no prices to ask for, so the cycle is cut short and
        // the next call requests the holdings again. A newly opened position is then found without
        // waiting out the interval.
        m_counter = 0;
    }
}

void QVAccountInfoViewModel::orderEventReload()
{
    // An order may have changed the holdings, so the cycle restarts and the request below includes
    // its opening part; for futures that is what fetches the holdings anew.
    m_counter = 0;
    if (!allowed())
        refreshData();
    else
        requestDataAction(true);
}

void QVAccountInfoViewModel::refreshFutureCashType()
{
    // Called for its side effect, not its title: it reloads m_cashType from the preferences, and
    // the request below passes that currency on.
    getCurrentBalanceTit();
    m_counter = 0;
    requestDataAction(false);
    if (postNotificationBlock)
        postNotificationBlock();
}

void QVAccountInfoViewModel::setPriceChangeRefreshList()
{
    const QVariant posi = QVPreferenceManager::getPreferenceValueByKey(kPosiPriceKey);
    m_isPosiPrice = posi.isValid() ? posi.toBool() : true;
    // Today's profit is first worked out again from the model already held, so the switch of price
    // basis shows before the forced request is answered. Without a model the figures fall back to
    // those of an empty record.
    refreshAccountDataRefresh(m_tradeModel ? m_tradeModel->assetInfoModel() : std::nullopt);
    requestDataAction(true);
}

void QVAccountInfoViewModel::reqGetPrefWithMemberType(const QString& type, const QString& value)
{
    // The stored value is inverted against the flag: "0" turns m_isPosiPrice on and any other
    // number turns it off. The shown figures follow at the next refresh.
    if (type == u"4")
        m_isPosiPrice = qv::textIntValue(value) == 0;
}

// ---------------------------------------------------------------- titles and rows

QString QVAccountInfoViewModel::balanceTitle(int tradeType, int cashType)
{
    // What matches none of these cases reads as Hong Kong dollars, including futures with a cash
    // type other than 1 or 2.
    if (tradeType == 1)
        return QVLocalizedString("资产净值(人民币)");
    if (tradeType == 2 || (tradeType == 3 && cashType == 1))
        return QVLocalizedString("资产净值(美元)");
    if (tradeType == 3 && cashType == 2)
        return QVLocalizedString("资产净值(人民币)");
    return QVLocalizedString("资产净值(港币)");
}

QString QVAccountInfoViewModel::getCurrentBalanceTit()
{
    // The preference may have been changed by another model, so a futures summary reads it again
    // before choosing the title.
    if (m_tradeType == 3)
        m_cashType = QVPreferenceManager::getPreferenceValueByKey(kCashTypeKey).toInt();
    return balanceTitle(m_tradeType, m_cashType);
}

QList<uint> QVAccountInfoViewModel::rowKinds(int tradeType, bool margin, bool fastDeal)
{
    // The numbers are the row kinds known to rowTitle and the two fund-info methods, and their
    // order here is the order of display. Kind 0, the net assets, is a row in fast-deal mode only;
    // otherwise that amount goes into m_balanceText.
    QList<uint> kinds;
    if (fastDeal)
        kinds << 0;
    if (tradeType == 3)
        kinds << QList<uint>{9, 4, 5, 16, 17, 12, 13, 14, 15, 18, 19};
    else if (!margin)
        kinds << (tradeType == 1 ? QList<uint>{1, 4, 5, 7} : QList<uint>{1, 4, 5, 6, 7});
    else if (tradeType == 1)
        kinds << QList<uint>{1, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15};
    else
        for (uint k = 1; k <= 15; ++k)
            kinds << k;
    return kinds;
}

QString QVAccountInfoViewModel::rowTitle(uint kind, int tradeType, int cashType)
{
    // Indexed by row kind, so entries must not be moved or inserted without renumbering rowKinds
    // and the switches. Kind 0 has no entry because its title depends on the currency.
    static const char* const kTitles[] = {
        nullptr,          QT_TRID_NOOP("证券市值"),   QT_TRID_NOOP("多头市值"),     QT_TRID_NOOP("空头市值"),
        QT_TRID_NOOP("现金"), QT_TRID_NOOP("冻结资金"), QT_TRID_NOOP("IPO在途资金"), QT_TRID_NOOP("现金可取"),
        QT_TRID_NOOP("本月累计利息"), QT_TRID_NOOP("最大购买力"), QT_TRID_NOOP("现金购买力"), QT_TRID_NOOP("沽空购买力"),
        QT_TRID_NOOP("风险状态"), QT_TRID_NOOP("初始保证金"), QT_TRID_NOOP("维持保证金"), QT_TRID_NOOP("追缴保证金"),
        QT_TRID_NOOP("未实现盈亏"), QT_TRID_NOOP("已实现盈亏")};
    if (kind == 0)
        return balanceTitle(tradeType, cashType);
    if (kind < std::size(kTitles))
        return QVLocalizedString(kTitles[kind]);
    // The pairs must match getCurrentCashRate: kind 18 is its first pair and kind 19 its second.
    // With US dollars on display they are HKD/USD and CNH/USD.
    if (kind == 18 || kind == 19) {
        QString pair;
        if (cashType == 1)
            pair = kind == 18 ? QStringLiteral("(HKD/USD)") : QStringLiteral("(CNH/USD)");
        else if (cashType == 2)
            pair = kind == 18 ? QStringLiteral("(HKD/CNH)") : QStringLiteral("(USD/CNH)");
        else
            pair = kind == 18 ? QStringLiteral("(USD/HKD)") : QStringLiteral("(CNH/HKD)");
        return QVLocalizedString("汇率") + pair;
    }
    return {};
}

void QVAccountInfoViewModel::reloadData()
{
    const bool shown = allowed();
    QList<QVAccountBalanceModel> rows;
    for (uint kind : rowKinds(m_tradeType, m_isMargin, m_isFastDeal)) {
        QVAccountBalanceModel row(rowTitle(kind, m_tradeType, m_cashType), QString(), kind, 0, QColor());
        const double normalSize = m_isFastDeal ? 12 : 14;
        if (shown) {
            if (m_tradeType == 3)
                getCurrentSpFundInfo(row);
            else
                getCurrentFundInfo(row);
            // Long amounts get the smaller font to fit. "12,345,678.90" reads 12345678.9 and is
            // set in 12, while "9,999,999.00" keeps the normal size; a text such as "--" reads 0.
            const bool large = fig::number(QString(row.detailInfo()).remove(u',')) > 10'000'000;
            row.setFontSize(kind == 12 || large ? 12 : normalSize);
        } else {
            row.setDetailInfo(kMasked);
            row.setTextColor(safeStatusColor());
            row.setFontSize(normalSize);
        }
        rows.append(row);
    }
    // The finished list replaces the old one in a single step before the view is told, so the view
    // does not see a half-built list.
    m_rows = rows;
    if (updateViewBlock)
        updateViewBlock();
}

void QVAccountInfoViewModel::lockIconUI()
{
    const bool shown = allowed();
    m_safeStatus = shown ? QStringLiteral("--") : kMasked;
    // Set before reloadData, because masked rows take their colour from the safe status. When data
    // is shown, a row of kind 12 replaces this placeholder with the real risk state during the
    // reload.
    m_safeColorName = QString::fromLatin1(fig::kMainTextColor);
    reloadData();
    m_dayValue = shown ? QStringLiteral("0.00") : kMasked;
    m_dayRate = shown ? QStringLiteral("0.00") : kMasked;
    m_dayColorName = QString::fromLatin1(fig::kMainTextColor);
    // reloadData has already run this block, but with the earlier profit texts; the second run
    // delivers the ones just set.
    if (updateViewBlock)
        updateViewBlock();
}

void QVAccountInfoViewModel::setSafeStatus(const QString& code, const QString& ratio)
{
    const fig::RiskLevel level = fig::riskLevel(code, ratio);
    m_safeStatus = level.text;
    m_safeColorName = level.colorName;
}

void QVAccountInfoViewModel::getCurrentFundInfo(QVAccountBalanceModel& row)
{
    const std::optional<QVAssetInfoModel> a = m_tradeModel ? m_tradeModel->assetInfoModel() : std::nullopt;
    const std::optional<QVRiskControlModel> r = m_tradeModel ? m_tradeModel->riskControlModel() : std::nullopt;
    QString value;
    switch (row.fundInfoType()) {
    case 0: value = recordValue(a, &QVAssetInfoModel::totalAssetsValue); break;
    case 1: value = recordValue(a, &QVAssetInfoModel::totalMarketCap); break;
    case 2: value = recordValue(a, &QVAssetInfoModel::longMarketValue); break;
    case 3: value = recordValue(a, &QVAssetInfoModel::shortMarketValue); break;
    case 4: value = recordValue(a, &QVAssetInfoModel::cash); break;
    case 5: value = recordValue(a, &QVAssetInfoModel::frozenBalance); break;
    case 6: value = recordValue(a, &QVAssetInfoModel::ipoWayBalance); break;
    case 7: value = recordValue(a, &QVAssetInfoModel::gfFetchBalanceT); break;
    case 8: value = recordValue(a, &QVAssetInfoModel::fineIntegral); break;
    case 9: value = recordValue(a, &QVAssetInfoModel::buyPower); break;
    case 10: value = recordValue(a, &QVAssetInfoModel::buyPowerMoney); break;
    case 11: value = recordValue(a, &QVAssetInfoModel::buyPowerShortMarket); break;
    case 12:
        // The risk state is kept in the members as well as in the row, and this has to happen
        // before the row's colour is chosen below, since safeStatusColor reads what was just
        // stored. Without a risk record both texts are empty.
        setSafeStatus(r ? r->marginAccStatus() : QString(), r ? r->marginRatio() : QString());
        value = m_safeStatus;
        break;
    case 13: value = recordValue(r, &QVRiskControlModel::totalInitMargin); break;
    case 14: value = recordValue(r, &QVRiskControlModel::totalMaintenMargin); break;
    case 15: value = recordValue(r, &QVRiskControlModel::marginCall); break;
    default: break;
    }
    row.setDetailInfo(value);
    row.setTextColor(row.fundInfoType() == 12 ? safeStatusColor() : color(QString::fromLatin1(fig::kMainTextColor)));
}

void QVAccountInfoViewModel::getCurrentSpFundInfo(QVAccountBalanceModel& row)
{
    // These fields come from m_fund, in which reComputePositionMarginLevel has replaced the net
    // assets, the unrealised P/L and the margin call with its own results.
    auto shown = [](const std::string& field) { return fig::thousands(text(field)); };
    QString value = QStringLiteral("0.00");
    switch (row.fundInfoType()) {
    case 0: value = shown(m_fund.assetbalance()); break;
    case 4: value = shown(m_fund.cashbal()); break;
    case 5: value = shown(m_fund.frozenbalance()); break;
    case 9: value = shown(m_fund.enablebalance()); break;
    case 12:
        setSafeStatus(text(m_fund.marginstatus()), text(m_fund.marginlevel()));
        value = m_safeStatus;
        break;
    case 13: value = shown(m_fund.imargin()); break;
    case 14: value = shown(m_fund.mmargin()); break;
    case 15: value = shown(m_fund.margincall()); break;
    case 16: value = shown(m_fund.incomebalance()); break;
    case 17: value = shown(m_fund.closeprofit()); break;
    case 18: value = getCurrentCashRate(true); break;
    case 19: value = getCurrentCashRate(false); break;
    default: break;
    }
    row.setDetailInfo(value);
    row.setTextColor(row.fundInfoType() == 12 ? safeStatusColor() : color(QString::fromLatin1(fig::kMainTextColor)));
}

QString QVAccountInfoViewModel::getCurrentCashRate(bool firstPair) const
{
    std::string value;
    // The rate set is picked by the source currency and its field by the display currency. For
    // cash type 2 the first pair is HKD into CNH and the second USD into CNH; an empty rate shows
    // as "0".
    if (m_cashType == 1)
        value = firstPair ? m_fund.cycratehkd().tousd() : m_fund.cycratecnh().tousd();
    else if (m_cashType == 2)
        value = firstPair ? m_fund.cycratehkd().tocnh() : m_fund.cycrateusd().tocnh();
    else
        value = firstPair ? m_fund.cycrateusd().tohkd() : m_fund.cycratecnh().tohkd();
    return value.empty() ? QStringLiteral("0") : text(value);
}

QList<std::pair<QString, QString>> QVAccountInfoViewModel::getCashBalancePopViewInfo() const
{
    QList<std::pair<QString, QString>> rows;
    // Each currency gives two rows, cash and withdrawable cash, in this fixed order, so the result
    // has ten rows even when the fund lists fewer currencies. The first item with a matching code
    // is used, and its texts are not grouped.
    for (const char* code : {"HKD", "USD", "CNH", "SGD", "JPY"}) {
        const QString currency = QString::fromLatin1(code);
        const SpFundInfoItem* item = nullptr;
        for (const SpFundInfoItem& i : m_fund.fundinfoitem())
            if (text(i.currencyno()) == currency) {
                item = &i;
                break;
            }
        auto value = [](const std::string& v) { return v.empty() ? QStringLiteral("0.00") : text(v); };
        rows.append({cashTitle(currency, true), item ? value(item->cashbal()) : QStringLiteral("0.00")});
        rows.append({cashTitle(currency, false) + QVLocalizedString("可取"),
                     item ? value(item->candraw()) : QStringLiteral("0.00")});
    }
    return rows;
}

// ---------------------------------------------------------------- stock answers

void QVAccountInfoViewModel::refreshAccountListInfo(const QVTradeModelPtr& model)
{
    // The notification is shared by the stock markets, so an answer for another exchange is
    // ignored and the model held stays.
    if (!model || model->exchangeType() != QVDealCommon::getTradeExchangeType(m_tradeType))
        return;
    m_tradeModel = model;
    refreshAccountDataRefresh(model->assetInfoModel());
}

void QVAccountInfoViewModel::setBalanceFromText(const QString& value)
{
    // A text without a decimal point is not taken as an amount: the earlier balance stays and the
    // rows are not rebuilt.
    if (!value.contains(u'.'))
        return;
    m_balanceText = value;
    reloadData();
}

void QVAccountInfoViewModel::refreshAccountDataRefresh(const std::optional<QVAssetInfoModel>& assets)
{
    if (!allowed())
        return;
    // Without an asset record an empty one stands in, so the same steps run and the figures are
    // replaced instead of left stale.
    const QVAssetInfoModel a = assets.value_or(QVAssetInfoModel());
    const fig::TodayProfit today = fig::todayProfit(m_isPosiPrice ? a.keepTodayProfit() : a.todayProfit(),
                                                    m_isPosiPrice ? a.keepTodayProfitRate() : a.todayProfitRate(),
                                                    a.showTodayProfit());
    m_dayValue = today.value;
    m_dayRate = today.rate;
    m_dayColorName = today.colorName;
    // In fast-deal mode the net assets are the first row, so rebuilding the rows is enough.
    if (m_isFastDeal)
        reloadData();
    else
        setBalanceFromText(fig::grouped2(a.totalAssetsValue()));
}

// ---------------------------------------------------------------- futures answers

void QVAccountInfoViewModel::spHoldsListCallBack(const SpTradeQueryHoldsListResponse* answer)
{
    if (!answer || !allowed() || m_tradeType != 3)
        return;
    m_fund = answer->fundinfo();
    // This copy stays as received, while m_fund is overwritten with computed totals. Each
    // computation must start from the received net assets: with 1000 received and a P/L of 50,
    // then 60, the results are 1050 and 1060. Starting from m_fund would give 1110.
    m_receivedFund = answer->fundinfo();
    // These four lists run in parallel, one entry per holding at the same index, so they are
    // cleared and filled together.
    m_original.clear();
    m_lastPnl.clear();
    m_legs.clear();
    m_positions.clear();
    for (const SpHoldsVo& h : answer->holdslist()) {
        m_original.append(h);
        m_legs.append({text(h.stockcode()), text(h.ccy()), qv::textLongLongValue(text(h.currentqty())),
                       fig::number(text(h.costprice())), fig::number(text(h.contractvalue())),
                       fig::number(text(h.ccyrate()))});
        const QString received = text(h.profitloss());
        // An empty P/L is kept apart from a zero one: it means that no figure has come yet, though
        // both add 0 to the total.
        m_lastPnl.append(received.isEmpty() ? std::nullopt : std::optional<double>(fig::number(received)));
        m_positions.append(QVPositionModel::positionWithFuturesHolding(h));
    }
    if (!m_positions.isEmpty() && m_requests.positionPrices)
        m_requests.positionPrices(m_positions);
    // Once prices have been answered before, the totals wait for the price answer just requested.
    // Before the first such answer, or without positions, they are computed at once from the P/L
    // received with the holdings.
    if (m_reqHqScuess && !m_positions.isEmpty())
        return;
    reComputePositionMarginLevel();
}

void QVAccountInfoViewModel::getPositionCodesMarketInfo(const QList<const SimpleBysecurityCodesVO*>& list)
{
    if (!allowed() || m_tradeType != 3)
        return;
    // Set even when the list is empty, and from then on spHoldsListCallBack leaves the totals to
    // the price answer.
    m_reqHqScuess = true;
    spAccountPositionChange(list);
}

void QVAccountInfoViewModel::spAccountPositionChange(const QList<const SimpleBysecurityCodesVO*>& prices)
{
    // The last qualifying price of each code (a price above 0); later ones win.
    QHash<QString, double> lastPrices;
    lastPrices.reserve(prices.size());
    for (const SimpleBysecurityCodesVO* price : prices) {
        if (!price)
            continue;
        const double last = fig::number(text(price->lastprice()));
        // A price of 0 or an unreadable one is skipped, so it counts as no price and does not turn
        // the whole cost into a profit or loss.
        if (last > 0)
            lastPrices.insert(text(price->securitycode()), last);
    }
    for (qsizetype i = 0; i < m_original.size(); ++i) {
        SpHoldsVo& m = m_original[i];
        const Leg& leg = m_legs.at(i);
        const auto found = lastPrices.constFind(leg.code);
        if (found == lastPrices.constEnd()) {
            // Without a price the texts are empty, and the position keeps its last figure in the
            // totals until one arrives.
            m.clear_profitloss();
            m.clear_profitlossbaseccy();
            continue;
        }
        // x is in the contract currency and is what the totals use; y is the same amount in the
        // base currency, rounded to cents. Two long contracts bought at 100 with a last price of
        // 103.5 and a contract value of 50 give x = 2 x 3.5 x 50 = 350, and at a rate of 7.8 y =
        // 2730.
        const double x = fig::futuresProfit(leg.qty, leg.cost, *found, leg.contractValue);
        const double y = fig::roundCents(x * leg.ccyRate);
        // Six decimals ("%f", whatever the C locale), as the futures messages carry them; the
        // totals read the text back.
        char buffer[64];
        // Written as a negated comparison so that a NaN rate is caught along with zero and
        // negative ones.
        if (!(leg.ccyRate > 0)) {
            m.clear_profitlossbaseccy(); // no rate into the base currency: no figure
        } else if (y != 0) {
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, y, std::chars_format::fixed, 6).ptr;
            m.set_profitlossbaseccy(std::string(buffer, end));
        } else {
            m.set_profitlossbaseccy("0.00");
        }
        if (x != 0) {
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 6).ptr;
            m.set_profitloss(std::string(buffer, end));
            double read = 0;
            // The total uses the number as the text carries it, not the full double: 1.23456789 is
            // written as "1.234568" and counted as 1.234568, so the list and the summary start
            // from the same figure.
            std::from_chars(buffer, end, read);
            m_lastPnl[i] = read;
        } else {
            // Negative zero also lands here, so no "-0.000000" is written.
            m.set_profitloss("0.00");
            m_lastPnl[i] = 0.0;
        }
    }
    reComputePositionMarginLevel();
}

void QVAccountInfoViewModel::reComputePositionMarginLevel()
{
    QList<std::pair<QString, std::optional<double>>> pnl;
    pnl.reserve(m_legs.size());
    for (qsizetype i = 0; i < m_legs.size(); ++i)
        pnl.append({m_legs.at(i).ccy, m_lastPnl.value(i)});
    // A P/L of 100 USD at a rate of 7.8 into HKD gives S = 780, and received net assets of 5000
    // become E = 5780. With a maintenance margin of 6000, which exceeds E, and an initial margin
    // of 8000, the margin call is 8000 - 5780 = 2220.
    const fig::FuturesTotals totals = fig::futuresTotals(m_receivedFund, m_fund, pnl, m_cashType);
    // The count feeds unconvertedNote, which tells the user that the total leaves some positions
    // out.
    m_unconverted = totals.unconverted;
    m_fund.set_incomebalance(fig::cents(totals.unrealised).toStdString());
    // cents writes two decimals, so the text has the decimal point that setBalanceFromText insists
    // on; 5780 becomes "5780.00" here and "5,780.00" after thousands.
    m_fund.set_assetbalance(fig::cents(totals.netAssets).toStdString());
    m_fund.set_margincall(fig::cents(totals.marginCall).toStdString());
    spAccountDataRefresh();
}

void QVAccountInfoViewModel::spAccountDataRefresh()
{
    // Showing may be disallowed when the totals arrive; the computed values then stay in m_fund
    // and the masked view is left alone.
    if (!allowed())
        return;
    if (m_isFastDeal)
        reloadData();
    else
        setBalanceFromText(fig::thousands(text(m_fund.assetbalance())));
}

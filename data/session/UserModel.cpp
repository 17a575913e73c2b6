/*
 * Keeps the state of the logged-in account in one long-lived object that is reused from login to
 * login. refreshUserModel fills the account fields from the member answer and passes the US
 * declarations on to the market permission object. Per-user helpers are built on first request
 * through the installed services. quitLogin undoes all this in a fixed order: steps that need the
 * session id or the account run first, and clearAccountState and the purge of the quote data come
 * last.
 */
#include "data/session/UserModel.h"

#include "data/center/QVDataCenter.h"

#include "core/base/QVLogging.h"
#include "core/env/QVNetEnvironConfig.h"
#include "net/http/QVNetworking.h"
#include "net/http/QVRequestManager.h"
#include "core/base/QVSingleton.h"

#include <QJsonObject>

namespace {
// The text form of a member value: numbers as decimal text, texts unchanged, anything else empty.
QString textForm(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    // 17 significant digits keep a long numeric id out of exponent form: 1234567890 stays
    // "1234567890", where the default precision of 6 would give "1.23457e+09".
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}

// Numbers and texts are judged differently: the number 2 is true, the text "2" is false, and "YES"
// is true in any letter case. A missing value is false.
bool boolForm(const QJsonValue& v)
{
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString())
        return v.toString() == u"1" || v.toString().compare(u"true", Qt::CaseInsensitive) == 0
            || v.toString().compare(u"yes", Qt::CaseInsensitive) == 0;
    return false;
}
} // namespace

UserModel& UserModel::currentUser()
{
    return qv::Singleton<UserModel>::instance();
}

void UserModel::resetForTesting()
{
    qv::Singleton<UserModel>::resetForTesting();
}

// The default services stand in until the application installs its own, so m_services is never
// null and the helper accessors simply return null.
UserModel::UserModel()
    : m_services(std::make_shared<QVSessionServices>()),
      m_whiteList(std::make_unique<QVWhiteList>()),
      m_marketPermission(std::make_unique<QVMarketPermission>())
{
    QVSessionProvider::setCurrent(this);
}

UserModel::~UserModel() = default;

// Null puts the do-nothing defaults back. Helpers already made are kept; the new services only
// serve later requests.
void UserModel::setServices(std::shared_ptr<QVSessionServices> services)
{
    m_services = services ? std::move(services) : std::make_shared<QVSessionServices>();
}

// True for "LV2" and "LV1" alike; "BMP" or a level not yet set gives false. It looks at the level
// in force, not at the one owned.
bool UserModel::canReadLv2() const
{
    const QString level = m_marketPermission->hkPermission;
    return level == u"LV2" || level == u"LV1";
}

// Request cookies follow the session id, so the id should be changed only through here; an empty
// one clears them.
void UserModel::setSid(const QString& sid)
{
    m_sid = sid;
    if (!m_sid.isEmpty())
        QVRequestManager::domainHandleWithSid(m_sid);
    else
        QVRequestManager::clearHTTPCookie();
}

// An empty or non-object member leaves everything as it is, but any other answer replaces every
// field below: one without "avatar", for instance, empties the avatar path.
void UserModel::refreshUserModel(const QJsonValue& member)
{
    if (!member.isObject() || member.toObject().isEmpty())
        return;
    const QJsonObject m = member.toObject();
    m_memberId = textForm(m.value(u"tid"));
    m_stockAccount = textForm(m.value(u"stockAccount"));
    m_qvNo = textForm(m.value(u"qvNo"));
    m_countryCode = textForm(m.value(u"countryCode"));
    m_userName = textForm(m.value(u"name"));
    m_phoneNum = textForm(m.value(u"mobile"));
    m_status = textForm(m.value(u"status"));
    m_avatarPath = textForm(m.value(u"avatar"));
    m_usStockStatus = textForm(m.value(u"usStockStatus"));
    m_hkFuturesStockStatus = textForm(m.value(u"hkFuturesStockStatus"));
    m_agtStockStatus = textForm(m.value(u"agtStockStatus"));
    m_hkMarginStatus = textForm(m.value(u"hkMarginStatus"));
    m_usMarginStatus = textForm(m.value(u"usMarginStatus"));
    m_agtMarginStatus = textForm(m.value(u"agtMarginStatus"));
    // Without "flags" both declarations become false. They live in the market permission object
    // and therefore vanish when quitLogin replaces it.
    const QJsonObject flags = m.value(u"flags").toObject();
    m_marketPermission->usOptionDeclaration = boolForm(flags.value(u"NPU_HQ_STM_OPTIONS_US"));
    m_marketPermission->usAllDeclaration = boolForm(flags.value(u"NPU_HQ_STM_US_STOCK_ALLUS"));
    qCInfo(lcData).noquote() << QStringLiteral("登录成功。。。QVNo.: %1").arg(m_qvNo);
}

// A maker that returns null is asked again at the next call, since the member stays empty.
QVSessionHelper* UserModel::optionalStocksManager()
{
    if (!m_optionalStocksManager)
        m_optionalStocksManager = m_services->makeOptionalStocksManager();
    return m_optionalStocksManager.get();
}

QVSessionHelper* UserModel::shortcutDC()
{
    if (!m_shortcutDC)
        m_shortcutDC = m_services->makeShortcutDataCenter();
    return m_shortcutDC.get();
}

// quitLogin calls this accessor as well, so a logout can be what first makes the cache. Unlike the
// other two helpers it survives the logout and is only told to empty itself.
QVSessionHelper* UserModel::stockRemarkCache()
{
    if (!m_stockRemarkCache)
        m_stockRemarkCache = m_services->makeStockRemarkCache();
    return m_stockRemarkCache.get();
}

void UserModel::quitLogin()
{
    // 1. The server logout, signed with the session id that is still set; its answer is ignored.
    const QString host = QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kHost"));
    if (!host.isEmpty())
        QVNetworking::sharedRequest().getDataWithHost(host, kLogoutPath, {}, nullptr, nullptr);
    else
        qCInfo(lcData) << "no API host: the server logout is skipped";
    // 2. The remark cache forgets what it holds in memory.
    if (QVSessionHelper* remarks = stockRemarkCache())
        remarks->sessionDidEnd();
    // 3. No session id: every cookie goes.
    setSid(QString());
    // 4.-5. Trading locked; fresh entitlements and white list.
    m_hasLoginStockAccount = false;
    m_hasLoginStockSpAccount = false;
    // The old white list and entitlements are destroyed here, so a pointer or reference to them
    // taken before the logout must not be used afterwards.
    m_whiteList = std::make_unique<QVWhiteList>();
    m_marketPermission = std::make_unique<QVMarketPermission>();
    // 6.-7. The shortcut table goes; the watchlist closes its windows and goes.
    m_shortcutDC.reset();
    // The member is tested directly, because the accessor would build a manager just to close it.
    if (m_optionalStocksManager) {
        m_optionalStocksManager->sessionDidEnd();
        m_optionalStocksManager.reset();
    }
    // 8.-9. Stores that need the leaving account save while it is still current.
    m_services->saveTechPreferences();
    m_services->removeDeliveredNotifications();
    // Nothing of this account stays for the next one, nor the quote snapshots filled under its
    // quote rights.
    clearAccountState();
    QVDataCenter::shareInstance().purge();
    qCInfo(lcData).noquote() << QStringLiteral("退出登录状态。。。");
}

// The object outlives the login, so a new per-account member has to be cleared here or the next
// user inherits it. The session id, the trading login flags and the entitlements are not covered;
// quitLogin resets those itself beforehand.
void UserModel::clearAccountState()
{
    m_memberId.clear();
    m_qvNo.clear();
    m_userName.clear();
    m_phoneNum.clear();
    m_countryCode.clear();
    m_tradeVerifyType.clear();
    m_token.clear();
    m_avatarPath.clear();
    m_status.clear();
    m_hkFuturesStockStatus.clear();
    m_usStockStatus.clear();
    m_agtStockStatus.clear();
    m_hkMarginStatus.clear();
    m_usMarginStatus.clear();
    m_agtMarginStatus.clear();
    m_hasSetDealPwd = false;
    m_hasEvaluation = false;
    m_hasIDealMoney = false;
    m_stockAccount.clear();
    m_isFirLoadAgent = false;
    m_panelAgentDatas.clear();
    m_loginDealTimeOut = false;
    m_avoidSecretLogin = false;
    m_unitedBuyPowerFlag = false;
    m_futureTradeSuspendDict.clear();
    m_stockTradeSuspendDict.clear();
    m_tradeLoginSuspendDict.clear();
    // Without the stored account and password, no automatic re-login can bring back the account
    // that has just left.
    m_reloginSecret.wipe();
}

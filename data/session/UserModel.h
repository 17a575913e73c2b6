#pragma once

#include "data/session/QVMarketPermission.h"
#include "data/session/QVReloginSecret.h"
#include "data/session/QVSessionHelper.h"
#include "net/http/QVSessionProvider.h"
#include "data/session/QVSessionServices.h"
#include "data/session/QVWhiteList.h"

#include <QJsonValue>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// The one place that knows who is logged in: the session id every socket envelope and signed
// HTTP request carries, the member's identity and account states, the trade-unlock flags, the
// quote entitlements and feature white list, and the per-user helpers. Memory only; main thread.
//
// Logout (quitLogin) leaves nothing of the account behind: every member field, account status
// and session flag goes back to its initial state, so that the next account in the same process
// inherits nothing, and a password kept for re-login is wiped.
class UserModel : public QVSessionProvider {
public:
    static UserModel& currentUser();
    static void resetForTesting();

    UserModel();
    ~UserModel() override;

    // The layers above install the makers of the per-user helpers and the logout steps they own.
    void setServices(std::shared_ptr<QVSessionServices> services);

    bool hasLogin() const { return !m_sid.isEmpty(); }
    // Hong Kong quotes are real time (level "LV1" or "LV2") rather than the delayed basic price.
    bool canReadLv2() const;

    QString sid() const { return m_sid; }
    // Stores the session id and rewrites the session cookies (a non-empty id) or deletes every
    // cookie (an empty one).
    void setSid(const QString& sid);
    QString sessionId() const override { return m_sid; }

    // Fills the member fields from the login answer's member object; anything but a non-empty
    // object changes nothing.
    void refreshUserModel(const QJsonValue& member);
    // Ends the session: the logout request, then the local clean-up (see the class comment).
    void quitLogin();

    // The re-login secret: stored by the login, taken by the re-login action before it ends the
    // session, wiped by the logout.
    void setReloginSecret(QVReloginSecret&& secret) { m_reloginSecret = std::move(secret); }
    bool hasReloginSecret() const { return !m_reloginSecret.isEmpty(); }
    QVReloginSecret takeReloginSecret() { return std::move(m_reloginSecret); }

    // Per-user helpers, made on first access (null when no maker is installed).
    QVSessionHelper* optionalStocksManager();
    QVSessionHelper* shortcutDC();
    QVSessionHelper* stockRemarkCache();
    bool hasOptionalStocksManager() const { return m_optionalStocksManager != nullptr; }
    bool hasShortcutDC() const { return m_shortcutDC != nullptr; }

    QVWhiteList& whiteList() { return *m_whiteList; }
    QVMarketPermission& marketPermission() { return *m_marketPermission; }

#define QV_USER_FIELD(Type, name, Setter)                                                                              \
    Type name() const { return m_##name; }                                                                             \
    void Setter(const Type& value) { m_##name = value; }
    QV_USER_FIELD(QString, imei, setImei)
    QV_USER_FIELD(QString, memberId, setMemberId)
    QV_USER_FIELD(QString, qvNo, setQvNo)
    QV_USER_FIELD(QString, userName, setUserName)
    QV_USER_FIELD(QString, phoneNum, setPhoneNum)
    QV_USER_FIELD(QString, countryCode, setCountryCode)
    QV_USER_FIELD(QString, tradeVerifyType, setTradeVerifyType)
    // The member token of the login answer (kept when an answer carries none).
    QV_USER_FIELD(QString, token, setToken)
    QV_USER_FIELD(bool, isTimeOut, setIsTimeOut)
    QV_USER_FIELD(QString, avatarPath, setAvatarPath)
    QV_USER_FIELD(QString, status, setStatus)
    QV_USER_FIELD(QString, hkFuturesStockStatus, setHkFuturesStockStatus)
    QV_USER_FIELD(QString, usStockStatus, setUsStockStatus)
    QV_USER_FIELD(QString, agtStockStatus, setAgtStockStatus)
    QV_USER_FIELD(QString, hkMarginStatus, setHkMarginStatus)
    QV_USER_FIELD(QString, usMarginStatus, setUsMarginStatus)
    QV_USER_FIELD(QString, agtMarginStatus, setAgtMarginStatus)
    QV_USER_FIELD(bool, hasSetDealPwd, setHasSetDealPwd)
    QV_USER_FIELD(bool, hasEvaluation, setHasEvaluation)
    QV_USER_FIELD(bool, hasIDealMoney, setHasIDealMoney)
    QV_USER_FIELD(QString, stockAccount, setStockAccount)
    QV_USER_FIELD(bool, isFirLoadAgent, setIsFirLoadAgent)
    QV_USER_FIELD(QVariantList, panelAgentDatas, setPanelAgentDatas)
    QV_USER_FIELD(bool, hasLoginStockAccount, setHasLoginStockAccount)
    QV_USER_FIELD(bool, hasLoginStockSpAccount, setHasLoginStockSpAccount)
    QV_USER_FIELD(bool, loginDealTimeOut, setLoginDealTimeOut)
    QV_USER_FIELD(bool, avoidSecretLogin, setAvoidSecretLogin)
    QV_USER_FIELD(bool, unitedBuyPowerFlag, setUnitedBuyPowerFlag)
    // Member preference 41: US pre-market and after-hours trading allowed.
    QV_USER_FIELD(bool, usPreAfterTradeAllowed, setUsPreAfterTradeAllowed)
    QV_USER_FIELD(QVariantMap, futureTradeSuspendDict, setFutureTradeSuspendDict)
    QV_USER_FIELD(QVariantMap, stockTradeSuspendDict, setStockTradeSuspendDict)
    QV_USER_FIELD(QVariantMap, tradeLoginSuspendDict, setTradeLoginSuspendDict)
#undef QV_USER_FIELD

    static inline const QString kLogoutPath = QStringLiteral("/passport/logout");

private:
    void clearAccountState();

    std::shared_ptr<QVSessionServices> m_services;
    QString m_sid;
    QString m_imei;
    QString m_memberId, m_qvNo, m_userName, m_phoneNum, m_countryCode, m_tradeVerifyType, m_avatarPath, m_token;
    bool m_isTimeOut = false;
    QString m_status, m_hkFuturesStockStatus, m_usStockStatus, m_agtStockStatus;
    QString m_hkMarginStatus, m_usMarginStatus, m_agtMarginStatus;
    bool m_hasSetDealPwd = false, m_hasEvaluation = false, m_hasIDealMoney = false;
    QString m_stockAccount;
    bool m_isFirLoadAgent = false;
    QVariantList m_panelAgentDatas;
    std::unique_ptr<QVWhiteList> m_whiteList;
    std::unique_ptr<QVMarketPermission> m_marketPermission;
    bool m_hasLoginStockAccount = false, m_hasLoginStockSpAccount = false, m_loginDealTimeOut = false;
    bool m_avoidSecretLogin = false, m_unitedBuyPowerFlag = false;
    bool m_usPreAfterTradeAllowed = false;
    std::unique_ptr<QVSessionHelper> m_optionalStocksManager;
    std::unique_ptr<QVSessionHelper> m_shortcutDC;
    std::unique_ptr<QVSessionHelper> m_stockRemarkCache;
    QVariantMap m_futureTradeSuspendDict, m_stockTradeSuspendDict, m_tradeLoginSuspendDict;
    QVReloginSecret m_reloginSecret;
};

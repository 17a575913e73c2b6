#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace qv {

// What the trade request facade needs from layers above the network layer: the trade-rules
// helper's windows, the user session's account flags and the per-account preference store. The
// application installs real hooks at start-up; the defaults log the windows and report a user
// without a logged-in securities account.
struct TradeServices {
    // Trade-rules helper windows.
    std::function<void(const QString& messageText, const QString& informativeText)> warningWin;
    std::function<void(const QString& informativeText)> alertTipMessage;
    // title, informative text, message text, icon image name, buttons; returns the modal response.
    std::function<int(const QString&, const QString&, const QString&, const QString&, const QStringList&)>
        waringPopWcWithTit;
    std::function<void(bool idealMoney)> derivativeLeaignWithPopWCWithIdealMoney;
    std::function<bool(int tradeType)> currentDealStateAllowShowData;

    // User session.
    std::function<bool()> hasLoginStockAccount;
    std::function<QString()> hkMarginStatus;
    std::function<QString()> agtMarginStatus;
    std::function<QString()> usMarginStatus;
    std::function<bool()> unitedBuyPowerFlag;
    std::function<void(bool)> setUnitedBuyPowerFlag;
    // Stores the united buying-power flag as the preference "PositionsAccountedKey".
    std::function<void(bool)> storePositionsAccounted;

    // Writes a value into the logged-in account's preference store.
    std::function<void(const QString& key, const QVariant& value)> setAccountPreference;

    // The environment hosts of trade HTTPS calls ("hostUrl", "tradeHostUrl" for the account
    // figures and the quotes of held securities, "smartTrackingHostUrl" for the first-trade
    // records).
    std::function<QString()> hostUrl;
    std::function<QString()> tradeHostUrl;
    std::function<QString()> smartTrackingHostUrl;

    // The user default naming the PEM file of the trade RSA public key (for the local environment:
    // the back end's test key, trade_rsa_public.pem beside its TLS material).
    static inline const QString kTradePublicKeyFileKey = QStringLiteral("QVTradeRsaPublicKeyFile");
    // Loads that key into the shared cipher settings; false (logged) when unset or unreadable.
    static bool loadTradePublicKeyFromSettings();

    static TradeServices& current();
    static void resetForTesting();
    static TradeServices defaults();
};

} // namespace qv

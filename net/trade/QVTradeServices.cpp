#include "net/trade/QVTradeServices.h"

#include "core/env/CipherSettings.h"
#include "core/env/QVDebuger.h"
#include "core/base/QVUserDefaults.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTradeServices, "net.trade")

namespace qv {

TradeServices TradeServices::defaults()
{
    TradeServices s;
    s.warningWin = [](const QString& message, const QString& info) {
        qCWarning(lcTradeServices).noquote() << "trade warning:" << message << "-" << info;
    };
    s.alertTipMessage = [](const QString& info) { qCWarning(lcTradeServices).noquote() << "trade alert:" << info; };
    s.waringPopWcWithTit = [](const QString& title, const QString& info, const QString& message, const QString&,
                              const QStringList&) {
        qCWarning(lcTradeServices).noquote() << "trade window:" << title << message << "-" << info;
        return 0;
    };
    s.derivativeLeaignWithPopWCWithIdealMoney = [](bool ideal) {
        qCInfo(lcTradeServices) << "derivatives knowledge prompt, virtual-asset variant:" << ideal;
    };
    s.currentDealStateAllowShowData = [](int) { return false; };
    s.hasLoginStockAccount = [] { return false; };
    s.hkMarginStatus = [] { return QStringLiteral("0"); };
    s.agtMarginStatus = [] { return QStringLiteral("0"); };
    s.usMarginStatus = [] { return QStringLiteral("0"); };
    auto flag = std::make_shared<bool>(false);
    s.unitedBuyPowerFlag = [flag] { return *flag; };
    s.setUnitedBuyPowerFlag = [flag](bool v) { *flag = v; };
    s.storePositionsAccounted = [](bool) {};
    s.hostUrl = [] { return QVDebuger::shared().hostUrl(); };
    s.tradeHostUrl = [] { return QVDebuger::shared().tradeHostUrl(); };
    s.smartTrackingHostUrl = [] { return QVDebuger::shared().smartTrackingHostUrl(); };
    return s;
}

bool TradeServices::loadTradePublicKeyFromSettings()
{
    const QString path = QVUserDefaults::standardUserDefaults().stringForKey(kTradePublicKeyFileKey);
    if (path.isEmpty()) {
        qCWarning(lcTradeServices) << "no trade public key configured; trade passwords cannot be encrypted";
        return false;
    }
    if (!CipherSettings::loadRsaPublicKeyFile(path)) {
        qCWarning(lcTradeServices).noquote() << "cannot read the trade public key" << path;
        return false;
    }
    return true;
}

TradeServices& TradeServices::current()
{
    static TradeServices services = defaults();
    return services;
}

void TradeServices::resetForTesting()
{
    current() = defaults();
}

} // namespace qv

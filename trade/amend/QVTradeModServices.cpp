/*
 * Supplies the amendment form's alerts, browser, clock and confirmation preference as replaceable
 * functions. A single static set is filled with the program's own functions on first use, and
 * resetForTesting puts those back.
 */
#include "trade/amend/QVTradeModServices.h"
#include "trade/model/ticket/QVTicketRules.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "trade/rules/QVDealCommonUI.h"
#include "ui/common/CommonToolsUI.h"

namespace {

QVTradeModServices defaults()
{
    QVTradeModServices s;
    s.errorAlert = [](const QString& headline, const QString& text) {
        QVDealCommonUI::waringPopWcWithTit(QVLocalizedString("提示"), text, headline, QIcon(),
                                           {QVLocalizedString("确认")});
    };
    s.tipAlert = [](const QString& message) { QVDealCommonUI::alertTipMessage(message); };
    s.ipoPlaceOrderTip = [](const QString& code, const QString& type, int tradeType) {
        return QVDealCommonUI::iPOPlaceOrderTipWithCode(code, type, tradeType);
    };
    s.openUrl = [](const QString& address) { CommonToolsUI::openUrlOnSafari(address); };
    s.clockMs = &qv::steadyClockMs;
    s.orderConfirmation = [] {
        const QVariant v =
            QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kOrderConfirmation));
        // An account that has never stored the preference gets confirmations; only a stored value
        // that reads as false turns them off.
        return !v.isValid() || qv::preferenceBool(v);
    };
    return s;
}

} // namespace

QVTradeModServices& QVTradeModServices::current()
{
    static QVTradeModServices s = defaults();
    return s;
}

void QVTradeModServices::resetForTesting()
{
    // Assigns into the existing object, so references taken from current() earlier stay valid and
    // see the defaults again.
    current() = defaults();
}

/*
 * Translates the trade server's answers into plain outcome records that a caller carries out, and
 * picks the request to send for a complete password. Nothing is stored between calls: what the
 * decision depends on, such as the mode or whether the second-factor panel is up, comes in as an
 * argument. A check sent outside check mode leads, when it succeeds, to the second factor.
 */
#include "data/login/QVTradeUnlockRules.h"

namespace qv {

TradeUnlockOutcome TradeUnlockRules::unlockAnswer(int responseCode, const QString& responseMsg, const LoginFields& f,
                                                  int tradeType, bool secondFactorShown, const QString& servicePhone)
{
    TradeUnlockOutcome o;
    // Handled before the general refusal below, which would otherwise show this code as an
    // ordinary red message.
    if (responseCode == kInitialPasswordCode) {
        o.initialPassword = true;
        o.clearDigits = true;
        return o;
    }
    if (responseCode != 0) {
        o.resetEntry = true;
        o.redMessage = responseMsg;
        o.restartClock = true;
        return o;
    }
    // Account codes are compared as text, so an empty code counts as not unlocked.
    const bool stockOk = f.stockLoginCode == u"0";
    const bool futuresOk = f.futuresLoginCode == u"0";
    const bool futuresType = tradeType == kFutures;
    const bool single = tradeType != kAllAccounts;
    // These flags hold for every answer with response code 0, even when both accounts were
    // refused; the branches below only add to them.
    o.askPermission = stockOk;
    o.clearTimeOut = stockOk || futuresOk;
    o.callHost = true;
    o.restartClock = true;
    o.clearDigits = true;
    if (stockOk && futuresOk) {
        o.hidePrompt = true;
        o.setStock = o.setFutures = true;
        o.closeUnlessNewDevice = true;
        o.postOrderBuySell = true;
        return o;
    }
    // The order of the tests matters from here on: a stock code tested early wins over a futures
    // failure in the same answer.
    if (f.stockLoginCode == u"30017") {
        o.secondFactor = QStringLiteral("0");
    } else if (f.stockLoginCode == u"30018") {
        // With the second-factor panel already up, the message goes there and the password entry
        // is not reset.
        if (secondFactorShown)
            o.pairsMessage = f.stockLoginMsg;
        else {
            o.resetEntry = true;
            o.redMessage = f.stockLoginMsg;
        }
    } else if (f.futuresLoginCode == u"2" && futuresType) {
        o.close = true;
        // The securities account may have been unlocked by the same answer, so its state is kept
        // although the window closes.
        o.setStock = stockOk;
        o.alert = TradeUnlockOutcome::Alert::FuturesLocked;
        o.alertText = kFuturesLockedText;
        o.alertText.replace(QStringLiteral("%@"), servicePhone);
    } else if (f.stockLoginCode == u"20037" && single) {
        o.close = true;
        o.alert = TradeUnlockOutcome::Alert::ResetPassword;
        o.alertText = kLongUnusedText;
    } else if (f.stockLoginCode == u"20029" && single) {
        o.resetEntry = true;
        o.redMessage = kUpgradingText;
    } else if (!futuresOk && futuresType) {
        o.setStock = stockOk;
        o.resetEntry = true;
        o.redMessage = f.futuresLoginMsg;
    } else if (futuresOk && single && !stockOk) {
        o.setFutures = true;
        o.resetEntry = true;
        o.redMessage = f.stockLoginMsg;
    } else if (!futuresOk && single && !stockOk) {
        o.resetEntry = true;
        o.redMessage = f.stockLoginMsg;
    } else {
        // A single trade type gets here only with stock unlocked and a futures failure that does
        // not concern it, so it closes. For all accounts, at least one has failed.
        o.setStock = stockOk;
        o.setFutures = futuresOk;
        if (secondFactorShown) {
            o.pairsMessage = f.stockLoginMsg;
        } else {
            o.resetEntry = true;
            if (single) {
                o.close = true;
            } else {
                // With stock "0" and futures refused, the futures message is shown; if stock
                // failed, its message comes first.
                const QString text = stockOk ? f.futuresLoginMsg : f.stockLoginMsg;
                if (text.isEmpty())
                    o.close = true;
                else
                    o.redMessage = text;
            }
        }
    }
    return o;
}

TradeUnlockRules::CheckOutcome TradeUnlockRules::checkAnswer(int responseCode, const QString& responseMsg, bool success,
                                                            bool checkMode)
{
    CheckOutcome o;
    // Tested before the mode, so both modes raise the reset alert; only unlock mode closes the
    // window.
    if (responseCode == kLongUnusedCode) {
        o.close = !checkMode;
        o.resetAlert = true;
        o.redMessage = kLongUnusedText;
        return o;
    }
    if (checkMode) {
        // The host hears of a failed check too; the failure then goes on to the reset and red
        // message at the end.
        o.reportToHost = true;
        if (success)
            return o;
    } else if (success && responseCode == 0) {
        o.secondFactor = true;
        return o;
    }
    o.resetEntry = true;
    o.redMessage = responseMsg;
    return o;
}

TradeUnlockRules::Send TradeUnlockRules::sendFor(bool checkMode, const QString& tradeVerifyType, bool spPwdReset)
{
    // The reset mode wins over check mode and the verify type, since the digits are then a new
    // password.
    if (spPwdReset)
        return Send::SpPwdReset;
    if (checkMode)
        return Send::Check;
    if (tradeVerifyType == u"0")
        return Send::LoginWithDevice;
    if (tradeVerifyType == u"1")
        return Send::Check;
    return Send::BadVerifyType;
}

TradeUnlockRules::SpResetOutcome TradeUnlockRules::spResetAnswer(int responseCode, const QString& responseMsg)
{
    SpResetOutcome o;
    if (responseCode == 0) {
        o.success = true;
        return o;
    }
    o.resetEntry = true;
    o.redMessage = responseMsg;
    return o;
}

QString TradeUnlockRules::digitsOf(const QString& text, int* typed)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    // Counted before the cut, so "12a34567" reports 7 but returns "123456". Only ASCII digits
    // count.
    if (typed)
        *typed = int(digits.size());
    return digits.left(6);
}

} // namespace qv

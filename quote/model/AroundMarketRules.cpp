/*
 * Picks the US session a quote strip shows and turns that session's quote into display texts and
 * colour names. The session type is resolved first, and its shown half then selects the title.
 * Pushes are merged into the quote as strings, which the display step parses again, so the
 * two-decimal rounding done on a push carries through to the screen. No state is kept between
 * calls; the quote belongs to the caller.
 */
#include "quote/model/AroundMarketRules.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"

#include <QRegularExpression>

namespace qv {

namespace {

const QString kRise = QStringLiteral("kTheme_main_rise");
const QString kFall = QStringLiteral("kTheme_main_fall");
const QString kSame = QStringLiteral("kTheme_main_stop");

} // namespace

AroundMarketRules::Session AroundMarketRules::chooseSession(qint64 kind, qint64 c, bool bfAft, bool overnight)
{
    Session s{c, c};
    auto set = [&](qint64 deal, qint64 shown) { s = {deal, shown}; };
    if (kind == kOvernightOnly) {
        set(kOvernight, kOvernight);
    } else if (kind == kPrePost) {
        // Overnight folds into after-hours here. Any other type keeps its own number for routing
        // but shows as after-hours: 9 gives {9, -2}.
        if (c == kPreMarket || c == kRegular)
            set(c, c);
        else if (c == kOvernight)
            set(kAfterHours, kAfterHours);
        else
            set(c, kAfterHours);
    } else if (bfAft) {
        // Without overnight support the overnight type falls back to after-hours, so -3 gives {-2,
        // -2}; with support it stays {-3, -3}.
        if (c == kOvernight && !overnight)
            set(kAfterHours, kAfterHours);
        else if (c == kPreMarket || c == kRegular || c == kOvernight)
            set(c, c);
        else
            set(c, kAfterHours);
    } else if (overnight && c == kOvernight) {
        set(kOvernight, kOvernight);
    } else {
        set(kRegular, kRegular);
    }
    return s;
}

QString AroundMarketRules::title(qint64 t, qint64 kind, const QString& overnightStatus)
{
    if (t == kOvernight) {
        QString text = QVLocalizedString("夜盘");
        if (overnightStatus == u"1" && kind == kOvernightOnly)
            text += QStringLiteral("(%1)").arg(KLineCommon::stockStatusDesc(1));
        return text;
    }
    if (t == kPreMarket)
        return QVLocalizedString("盘前");
    if (t == kRegular)
        return QString();
    // Catches every remaining type, not just -2.
    return QVLocalizedString("盘后");
}

void AroundMarketRules::applyPush(ExtendedSessionQuote& d, const QString& preClose, const QString& lastPrice,
                                  const QString& tradingDay)
{
    // An empty field keeps the value already held, so a push carrying only a last price is still
    // measured against the earlier previous close.
    if (!preClose.isEmpty())
        d.preClosePrice = preClose;
    if (!lastPrice.isEmpty())
        d.lastPrice = lastPrice;
    const double l = textDoubleValue(d.lastPrice);
    const double p = textDoubleValue(d.preClosePrice);
    d.highAndLow = QString::asprintf("%.2f", l - p);
    // A zero previous close gives 0.00 instead of a division by zero. With 50 before and 52.5 now,
    // the change is "2.50" and the percent "5.00".
    d.highAndLowLimited = QString::asprintf("%.2f", p == 0 ? 0.0 : (l - p) / p * 100);
    // Sixteen characters are needed to reach the minutes: "yyyy-MM-dd 19:50" yields "19:50". A
    // shorter text leaves the earlier time in place.
    if (tradingDay.size() >= 16)
        d.tradeTime = tradingDay.mid(11, 5);
}

QString AroundMarketRules::shownTime(const QString& tradeTime)
{
    static const QRegularExpression kClock(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}(\\.\\d+)?$"));
    return kClock.match(tradeTime).hasMatch() ? tradeTime.left(5) : tradeTime;
}

AroundMarketRules::Display AroundMarketRules::display(const ExtendedSessionQuote& d, qint64 marketType,
                                                      qint64 stockType)
{
    Display out;
    const double p = textDoubleValue(d.preClosePrice);
    const double l = textDoubleValue(d.lastPrice);
    const double h = textDoubleValue(d.highAndLow);
    qint64 digits = 2;
    // Must run before the change is formatted, because the digits passed by address here set the
    // decimals used there.
    const QString price = KLineCommon::floatPriceToString(l, marketType, stockType, d.securityCode, &digits);
    out.price = d.lastPrice.isEmpty() ? QStringLiteral("--") : price;
    out.priceColor = l > p ? kRise : p > l ? kFall : kSame;
    if (d.highAndLow.isEmpty())
        out.change = QStringLiteral("--");
    else
        out.change = (h > 0 ? QStringLiteral("+") : QString()) + KLineCommon::changeValuePattern(h, int(digits));
    const QString& t = d.highAndLowLimited;
    const double tv = textDoubleValue(t);
    if (t.isEmpty())
        out.percent = QStringLiteral("--");
    else if (tv == 0)
        out.percent = QStringLiteral("0.00%");
    else if (tv > 0)
        out.percent = QStringLiteral("+%1%").arg(t);
    else
        out.percent = t + u'%';
    // Follows the rounded change, not the prices: 10.001 against 10 colours the price as a rise
    // while a change of "0.00" stays neutral.
    out.changeColor = h > 0 ? kRise : h < 0 ? kFall : kSame;
    return out;
}

} // namespace qv

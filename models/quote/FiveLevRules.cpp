/*
 * Decides, without keeping state, how an order book is subscribed, requested and laid out, and
 * turns the server's texts into numbers. Session state and the security's abilities choose the
 * push topic and the snapshot session; market, stock type and Hong Kong permission choose the
 * rows. Quantities go through parseQuantity, both for display and for the number handed on with a
 * clicked level.
 */
#include "models/quote/FiveLevRules.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"

#include <cmath>
#include <limits>

namespace qv {

// The first match wins: a grey-market code in pre-market with pre/post support gets 34, not 22. A
// session without its ability falls through to topic "17".
FiveLevRules::PushKind FiveLevRules::pushKind(qint64 state, bool overnight, bool prePost, bool greyMarket)
{
    if (state == kOvernight && overnight)
        return {QStringLiteral("36"), 62};
    if ((state == kPreMarket || state == kAfterHours) && prePost)
        return {QStringLiteral("24"), 34};
    if (greyMarket)
        return {QStringLiteral("17"), 22};
    return {QStringLiteral("17"), 9};
}

// Closed, or overnight without the ability, first becomes after hours; without pre/post support
// that then becomes regular. Overnight with its ability stays as it is either way.
qint64 FiveLevRules::snapshotSession(qint64 state, bool overnight, bool prePost)
{
    qint64 s = state == kClosedState ? kAfterHours : state;
    if (s == kOvernight && !overnight)
        s = kAfterHours;
    if (prePost)
        return s;
    return (s == kPreMarket || s == kAfterHours) ? kRegular : s;
}

// Covers each type pushKind can return for such a code, so observers can be removed whatever the
// session was when they were added.
QList<int> FiveLevRules::bookNotifyTypes(bool greyMarket)
{
    QList<int> types{9, 34, 62};
    if (greyMarket)
        types << 22;
    return types;
}

bool FiveLevRules::isHKLv1(qint64 marketType, qint64 stockType, const QString& hkPermission, bool isPreIpo)
{
    return marketType == 0 && !CommonTools::isFuturesType(int(stockType)) && hkPermission == u"LV1" && !isPreIpo;
}

int FiveLevRules::showLevType(int requested, qint64 marketType, qint64 stockType, bool hkLv1)
{
    // A request outside 0 to 2 counts as five levels.
    int v = (requested < 0 || requested > 2) ? kFiveLevels : requested;
    switch (marketType) {
    case 1:
        return kFiveLevels;
    case 0:
        if (hkLv1)
            return kOneLevel;
        if (v == kOneLevel && CommonTools::isFuturesType(int(stockType)))
            return kFiveLevels;
        return v;
    default:
        return kOneLevel;
    }
}

int FiveLevRules::stockPageRows(int showLevType, qint64 marketType)
{
    if (marketType == 2 || marketType == 3)
        return 1;
    return showLevType == kOneLevel ? 1 : showLevType == kTenLevels ? 10 : 5;
}

// One unit at most applies, the Chinese ones looked for first: "2.3万" gives 23000, "1.5K" gives
// 1500.
qint64 FiveLevRules::parseQuantity(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    const double value = textDoubleValue(t);
    double unit = 1.0;
    if (t.contains(u'亿') || t.contains(u'億'))
        unit = 1e8;
    else if (t.contains(u'万') || t.contains(u'萬'))
        unit = 1e4;
    else {
        const QString upper = t.toUpper();
        if (upper.contains(u'K'))
            unit = 1e3;
        else if (upper.contains(u'M'))
            unit = 1e6;
        else if (upper.contains(u'B'))
            unit = 1e9;
        else if (upper.contains(u'T'))
            unit = 1e12;
    }
    double scaled = value * unit;
    // "1.15K" is 1149.9999999999998 in binary: a product within a hair of a whole number is
    // that number, so that truncation does not lose a share.
    const double nearest = std::round(scaled);
    // The tolerance grows with the value: at 1150 it is 0.00115, so 1150.4 is not rounded here.
    if (std::abs(scaled - nearest) <= 1e-6 * std::max(1.0, std::abs(scaled)))
        scaled = nearest;
    const std::optional<qint64> whole = integerPartOf(scaled);
    if (whole)
        return *whole;
    // Without a whole part in range, NaN becomes 0 and the rest goes to the limit of its sign.
    if (std::isnan(scaled))
        return 0;
    return scaled > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

QString FiveLevRules::quantityText(const QString& text)
{
    static const QString units = QStringLiteral("万萬亿億");
    for (const QChar c : units)
        if (text.contains(c))
            return text;
    return CommonTools::convertUnitNumberToString(parseQuantity(text));
}

double FiveLevRules::priceValue(const QString& text)
{
    return textDoubleValue(text);
}

FiveLevFillData FiveLevFillData::make(const QVStockItem& stock, const QString& price, const QString& quantity,
                                      bool isBuyLev, bool isClickPrice)
{
    FiveLevFillData d;
    d.stockItem = stock;
    d.price = price;
    d.isBuyLev = isBuyLev;
    d.isClickPrice = isClickPrice;
    // A price click, or an empty quantity, leaves number unset; otherwise "1.5K" is handed on as
    // "1500".
    if (!isClickPrice && !quantity.isEmpty())
        d.number = QString::number(FiveLevRules::parseQuantity(quantity));
    return d;
}

FiveLevBarSplit FiveLevBarSplit::split(qint64 b, qint64 s, double w)
{
    FiveLevBarSplit r;
    if (b <= 0 && s <= 0) {
        r.buyWidth = w / 2;
        r.sellWidth = w - r.buyWidth;
        r.buyText = r.sellText = QStringLiteral("0.00%");
    } else if (s <= 0) {
        r.buyWidth = w;
        r.sellWidth = 1;
        r.buyText = QStringLiteral("100%");
        r.sellText = QStringLiteral("0.00%");
    } else if (b <= 0) {
        r.buyWidth = 1;
        r.sellWidth = w;
        r.buyText = QStringLiteral("0.00%");
        r.sellText = QStringLiteral("100%");
    } else {
        // Both sides are above zero here, and they are added as doubles so the sum cannot overflow
        // qint64. With b 300, s 100 and w 200 the ratio is 0.75: widths 150 and 50, texts "75.00%"
        // and "25.00%".
        const double ratio = double(b) / (double(b) + double(s));
        r.buyWidth = w * ratio;
        r.sellWidth = w - r.buyWidth;
        r.buyText = QString::asprintf("%.2f%%", ratio * 100);
        r.sellText = QString::asprintf("%.2f%%", (1 - ratio) * 100);
    }
    return r;
}

} // namespace qv

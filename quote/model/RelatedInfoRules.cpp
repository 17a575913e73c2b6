/*
 * Turns the flags and quote values of the related-securities column into heights, hidden marks,
 * display strings and theme colour names, keeping no state between calls. columnHeight and
 * sectionLayout read the same Flags: the first gives the height the owner is told, the second how
 * the sections share it, so a new section has to be added to both. The text functions parse the
 * incoming strings to choose a sign and a colour, and relatedStockTexts fills the whole quote box,
 * with its label from roleText.
 */
#include "quote/model/RelatedInfoRules.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"

#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace qv::RelatedInfoRules {

// Example: company and A/H give 22 + 44 = 66, and the fold bar makes 77; the owner is told 33
// while folded and 77 when expanded. A single row stays at 22 without a fold bar in either state.
ColumnHeight columnHeight(const Flags& f, bool expanded)
{
    const int rows = int(f.hasVcmTriggerSecurity) + int(f.hasUSBA) + int(f.hasUSOverNight) + int(f.hasCompany)
        + int(f.hasCounting) + int(f.hasRelatedStock) + int(f.hasSettlementIdx) + int(f.hasHKStockRights);
    double sum = kRowHeight * rows + kPairHeight * (int(f.hasADR) + int(f.hasAH));
    // Both lists count by their entries, so a set flag with a count of 0 adds no height.
    if (f.hasMainChain)
        sum += kRowHeight * f.chainCount;
    if (f.hasUSWarrant)
        sum += kRowHeight * f.warrantCount;
    ColumnHeight h;
    if (sum > kRowHeight) {
        h.total = sum + kFoldBarHeight;
        h.foldBar = kFoldBarHeight;
    } else {
        h.total = sum;
    }
    h.told = expanded ? h.total : std::min(h.total, double(kFoldedMaxHeight));
    return h;
}

SectionLayout sectionLayout(const Flags& f, bool expanded)
{
    SectionLayout l;
    // The height used so far. The calls below share it, so their order decides which sections fold
    // and has to follow the order on screen.
    int acc = 0;
    const auto fixed = [&](Section s, bool flag, int height) {
        l.height[s] = flag ? height : 0;
        l.hidden[s] = !flag;
        acc += l.height[s];
    };
    fixed(UsBfAf, f.hasUSBA, kRowHeight);
    fixed(UsOverNight, f.hasUSOverNight, kRowHeight);
    // The foldable sections give way once the rows above fill a folded column.
    const auto foldable = [&](Section s, bool flag, int height) {
        // Example while folded: with only UsBfAf above, acc is 22, so Company still shows and
        // raises it to 44; Vcm and the later foldable sections then get height 0. The test runs
        // before the height is added, so the last section shown may pass the 33 limit.
        const bool hidden = (acc >= kFoldedMaxHeight && !expanded) || !flag;
        l.hidden[s] = hidden;
        l.height[s] = hidden ? 0 : height;
        acc += l.height[s];
    };
    foldable(Company, f.hasCompany, kRowHeight);
    foldable(Vcm, f.hasVcmTriggerSecurity, kRowHeight);
    foldable(Counting, f.hasCounting, kRowHeight);
    foldable(AH, f.hasAH, kPairHeight);
    foldable(ADR, f.hasADR, kPairHeight);
    // These three ignore the limit although they come after the foldable sections: a set flag
    // keeps them visible while folded.
    fixed(RelatedStock, f.hasRelatedStock, kRowHeight);
    fixed(HKStockRights, f.hasHKStockRights, kRowHeight);
    fixed(SettlementIdx, f.hasSettlementIdx, kRowHeight);
    // An empty warrant list hides its section even with the flag set. The main chain goes by its
    // flag alone, since its height is for one row and not for the list.
    l.height[UsWarrant] = f.hasUSWarrant ? kRowHeight * f.warrantCount : 0;
    l.hidden[UsWarrant] = l.height[UsWarrant] == 0;
    l.height[MainChain] = f.hasMainChain ? kRowHeight : 0;
    l.hidden[MainChain] = !f.hasMainChain;
    return l;
}

QString roleText(quint64 kind, qint64 marketType, qint64 stockType)
{
    // The kind is tested before the security type, so a settlement index or a rights row keeps its
    // own label whatever its type. Other kinds go by futures type first, then by market; a market
    // other than 0 and 2 leaves the label empty.
    if (kind == 2)
        return QVLocalizedString("结算指数");
    if (kind == 3)
        return QVLocalizedString("供股权");
    if (CommonTools::isFuturesType(int(stockType)))
        return QVLocalizedString("期货");
    if (marketType == 0)
        return QVLocalizedString("港股市场");
    if (marketType == 2)
        return QVLocalizedString("美股市场");
    return {};
}

RelatedStockTexts relatedStockTexts(const QVStockModel& m, quint64 kind, qint64 marketType, qint64 stockType)
{
    RelatedStockTexts t;
    // Handed to the price formatting by address and then used for the change, so that both show
    // the same number of decimals; the price has to be formatted first.
    qint64 digits = 0;
    t.price = KLineCommon::floatPriceToString(qv::textDoubleValue(m.lastPrice()), marketType, stockType,
                                              m.relatedSecurityCode(), &digits);
    const double change = qv::textDoubleValue(m.highAndLow());
    QString changeText = KLineCommon::changeValuePattern(change, int(digits));
    QString percent = QString::asprintf("%.2f%%", qv::textDoubleValue(m.highAndLowLimited()));
    // The quote carries the simplified name; the row names the security in the interface's language.
    t.name = m.codeShowed().isEmpty() ? QStringLiteral("--")
                                      : m.codeShowed() + u' ' + qv::securityDisplayName(m.securityCode(), m.name());
    const double preClose = qv::textDoubleValue(m.preClosePrice());
    const bool isFutures = CommonTools::isFuturesType(int(stockType));
    // Without a previous close the line shows a zero change: the price with "+0.00%", or "0.000
    // +0.000 +0.00%" when there is no last price either. The premium texts are not set on this
    // path, so a future can have showsPremium with empty texts.
    if (preClose == 0) {
        const bool hasPrice = !m.lastPrice().isEmpty();
        const QString price = hasPrice ? t.price : QStringLiteral("0.000");
        const QString rest = hasPrice ? KLineCommon::changeValuePattern(0, int(digits)) + QStringLiteral(" +0.00%")
                                      : QStringLiteral("+0.000 +0.00%");
        t.priceLine = price + u' ' + rest;
    } else {
        // A fall needs no branch, because the formatted numbers bring their own minus. On a zero
        // change the percentage becomes a fixed text, so the line cannot pair no change with a
        // signed or non-zero percentage.
        if (change > 0) {
            changeText = u'+' + changeText;
            percent = u'+' + percent;
        } else if (change == 0) {
            changeText = KLineCommon::changeValuePattern(0, int(digits));
            percent = QStringLiteral("0.00%");
        }
        t.priceLine = t.price + u' ' + changeText + u' ' + percent;
        if (isFutures) {
            const double p = qv::textDoubleValue(m.premiumOrDiscount());
            // The word and the colour carry the direction, so a negative value is shown without
            // its minus and rounded to two decimals: -12.346 becomes 12.35. Zero takes the other
            // branch.
            if (p < 0) {
                t.premiumWord = QVLocalizedString("高水");
                t.premiumValue = KLineCommon::floatPriceToString(std::round(-p * 100) / 100, m.marketType(),
                                                                 m.stockType(), m.securityCode());
                t.premiumColor = kRise;
            } else {
                t.premiumWord = QVLocalizedString("低水");
                t.premiumValue = KLineCommon::floatPriceToString(p, m.marketType(), m.stockType(), m.securityCode());
                t.premiumColor = kFall;
            }
        }
    }
    // A security that cannot trade gets the unchanged colour even when its change is not zero.
    t.priceColor = !m.canTrade() ? kStop : change > 0 ? kRise : change < 0 ? kFall : kStop;
    t.role = roleText(kind, marketType, stockType);
    t.showsPremium = isFutures;
    if (!isFutures) {
        t.premiumWord.clear();
        t.premiumValue.clear();
    }
    return t;
}

NameFit fitName(double nameMinX, double textWidth, double trailing, double viewWidth, bool nameHidden)
{
    // The cast to float drops tiny tails of the double, so a width of 40.0000000001 rounds to 40
    // and not to 41.
    const double w = std::ceil(float(textWidth));
    const double need = nameMinX + w + trailing;
    const double limit = viewWidth - 5;
    if (need <= limit)
        return {w, 12};
    // Example with the name at 10, width 100 and trailing 60: a view of 160 has limit 155, need is
    // 170, and the label gets 85 at size 12. A view of 150 leaves only 75, so the label stays at
    // 80 and the font drops to 11. With nameHidden the width may shrink to 0.
    const double avail = w - (need - limit);
    const double minimum = nameHidden ? 0 : kNameMinWidth;
    return {std::max(minimum, avail), avail < minimum ? 11 : 12};
}

ColoredText premiumText(const QString& premium)
{
    const double v = qv::textDoubleValue(premium);
    ColoredText t;
    t.color = v > 0 ? kRise : v == 0 ? kStop : kFall;
    // A negative premium brings its minus in its own text, so only the plus is added.
    t.text = (v > 0 ? QStringLiteral("+") : QString()) + premium + u'%';
    return t;
}

ColoredText ahCounterpartLine(const QString& lastPrice, const QString& change, const QString& changePercent)
{
    const double c = qv::textDoubleValue(change);
    // The sign of the change decides the plus for both numbers; the percentage is not parsed.
    if (c > 0)
        return {lastPrice + QStringLiteral(" +") + change + QStringLiteral(" +") + changePercent + u'%', kRise};
    return {lastPrice + u' ' + change + u' ' + changePercent + u'%', c == 0 ? kStop : kFall};
}

bool ahRefreshButtonShown(qint64 marketType, qint64 stockType, bool canReadLv2)
{
    return !canReadLv2 && marketType == 1 && stockType == 0;
}

ColoredText warrantPriceLine(const QString& lastPrice, const QString& change, const QString& ratio)
{
    const double c = qv::textDoubleValue(change);
    const bool up = c > 0;
    const auto part = [](const QString& s) { return s.isEmpty() ? QStringLiteral("--") : s; };
    const QString sign = up ? QStringLiteral("+") : QString();
    ColoredText t;
    // The percent sign stays behind a missing ratio, so that part ends in "--%".
    t.text = part(lastPrice) + u' ' + sign + part(change) + u' ' + sign + part(ratio) + u'%';
    t.color = up ? kRise : c < 0 ? kFall : kStop;
    return t;
}

QString warrantPhaseTag(qint64 type)
{
    // Of the remaining values only -1 means before the market; anything else, 0 included, gets the
    // after-market tag.
    if (type == 1 || type == 9)
        return {};
    return QVLocalizedString(type == -1 ? "盘前" : "盘后");
}

QString advanceNoticeText(const QJsonArray& events)
{
    QStringList parts;
    for (const QJsonValue& v : events) {
        const QJsonObject e = v.toObject();
        const QString date = e.value(u"eventDate").toString();
        // A date of the form YYYY-MM-DD is cut to MM-DD; a text under 10 characters is kept whole.
        // The limit of three counts every entry, also one whose fields are empty.
        parts << (date.size() >= 10 ? date.mid(5, 5) : date) + u' ' + e.value(u"eventName").toString();
        if (parts.size() == 3)
            break;
    }
    if (parts.isEmpty())
        return {};
    return QVLocalizedString("公司事件") + QStringLiteral("  ") + parts.join(QStringLiteral("；"));
}

QStringList chainCodes(const QList<QString>& entries)
{
    QStringList codes;
    for (const QString& entry : entries) {
        // An entry without a bar is taken whole as a code, and one such as "|name" has an empty
        // code and is dropped. Duplicates stay.
        const QString code = entry.section(u'|', 0, 0).trimmed();
        if (!code.isEmpty())
            codes << code;
    }
    return codes;
}

bool vcmInForce(const QString& flag)
{
    // The match is exact: "y" or an empty flag counts as not in force.
    return flag == u"Y";
}

std::array<QString, 2> vcmLines(const QString& endTime, const QString& lower, const QString& upper)
{
    // Each value is replaced on its own, so a band with only an upper bound still shows "--" for
    // the lower one.
    const auto v = [](const QString& s) { return s.isEmpty() ? QStringLiteral("--") : s; };
    return {QVLocalizedString("冷静期") + u' ' + v(endTime) + u' ' + QVLocalizedString("结束"),
            QVLocalizedString("价格范围") + u' ' + v(lower) + QStringLiteral(" - ") + v(upper)};
}

} // namespace qv::RelatedInfoRules

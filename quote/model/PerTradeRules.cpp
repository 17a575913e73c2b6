/*
 * Works out how single trades and their statistics are presented: direction, time text, font size,
 * row capacity, big-trade marking, trading period, titles and bar widths. The functions keep no
 * state; trimTicks and sortByRate change the list they are given, the others just return a value.
 * Numbers mostly arrive as text and are parsed on each call, in places in single precision.
 * perTradeRowCount gives a capacity of the kind trimTicks takes, and currentPeriod reduces a
 * wanted period to one the security supports.
 */
#include "quote/model/PerTradeRules.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "proto/order_book_tick.pb.h"

#include <algorithm>

namespace qv::ticks {

namespace {

QString fromStd(const std::string& v) { return QString::fromStdString(v); }

float floatOf(const QString& text) { return float(textDoubleValue(text)); }

} // namespace

TickDirection tickDirection(const QString& type)
{
    if (type == u"A")
        return TickDirection::Buy;
    if (type == u"V")
        return TickDirection::Sell;
    if (type == u"O")
        return TickDirection::Neutral;
    // Unknown codes, lower-case ones included, give None, which is distinct from the Neutral of
    // "O".
    return TickDirection::None;
}

double perTradeRedrawInterval(double pushFrequencyNum)
{
    // Values below 0.35 are raised to it: 0.1 gives 0.35, while 1 stays 1.
    return std::max(pushFrequencyNum, 0.35);
}

int perTradeRowCount(double viewHeight)
{
    // 24 is taken off the height and each row needs 20. A height of 130 leaves 106, which is 5
    // full rows; the remainder is not counted.
    const double usable = viewHeight - 24;
    return usable <= 0 ? 0 : int(usable) / 20;
}

void trimTicks(QList<HqTradeDataVO>& ticks, int capacity)
{
    // A capacity below 1, as perTradeRowCount gives for a very low view, falls back to a fixed
    // limit instead of emptying the list. Removal is from the front, so the newest trades must be
    // at the end.
    const qsizetype kept = capacity >= 1 ? capacity : kTicksKeptWithoutRows;
    if (ticks.size() > kept)
        ticks.remove(0, ticks.size() - kept);
}

QString tickTimeText(const QString& time, qint64 marketType)
{
    if (marketType == 0 || marketType == 1)
        return time;
    if (marketType == 2 || marketType == 3) {
        // Hours, minutes and seconds are read from positions 8 to 13, so 093015 there gives
        // "09:30:15". Shorter text gives an empty result.
        if (time.size() < 14)
            return QString();
        return QStringLiteral("%1:%2:%3").arg(time.mid(8, 2), time.mid(10, 2), time.mid(12, 2));
    }
    return QString();
}

double tickPriceFontSize(qsizetype length)
{
    if (length < 8)
        return 12;
    if (length <= 10)
        return 11;
    return 10;
}

bool isBigTrade(const QString& quantity, const QString& price, qint64 marketType, const QVariant& settings,
                const QString& criticalValue)
{
    qint64 q = CommonTools::convertNumber(quantity);
    if (marketType == 1)
        q *= 100; // A-share quantities are lots of 100 shares
    // Settings that are not a map count as none, and the rule based on criticalValue then applies.
    const QVariantMap map = settings.typeId() == QMetaType::QVariantMap ? settings.toMap() : QVariantMap();
    auto typeThree = [&] {
        if (criticalValue.isEmpty())
            return false;
        // A critical value of 500 marks trades from 5000 upwards; an empty one marks none.
        return q >= 10 * textLongLongValue(criticalValue);
    };
    if (map.isEmpty())
        return typeThree();
    const QVariant countValue = map.value(QStringLiteral("count"));
    // The count must be stored as a string; any other type reads as empty, and types 1 and 2 then
    // mark nothing.
    const QString count = countValue.typeId() == QMetaType::QString ? countValue.toString() : QString();
    switch (textIntValue(map.value(QStringLiteral("type")).toString())) {
    case 3:
        return typeThree();
    case 2:
        return !count.isEmpty() && q >= textLongLongValue(count);
    case 1:
        // Compared in single precision, as the amount and threshold always were.
        return !count.isEmpty() && float(q) * floatOf(price) >= float(textLongLongValue(count)) * 10000.0f;
    // In type 1 the count is in units of 10000: with count 50 and price 20, a quantity of 25000
    // reaches 500000 and is marked.
    default:
        return false;
    }
}

qint64 currentPeriod(qint64 selected, bool autoSwitch, qint64 marketPeriod, bool supportBfAft, bool supportOverNight)
{
    qint64 t = selected;
    // The market's period is used only when nothing was selected. The support checks below still
    // apply to it: market period -2 without supportBfAft ends as regular.
    if (autoSwitch && t == kPeriodNone)
        t = marketPeriod;
    if (t == kPeriodNone)
        return kPeriodRegular;
    if (t == -3)
        return supportOverNight ? -3 : kPeriodRegular;
    if (t == -1 || t == -2)
        return supportBfAft ? t : kPeriodRegular;
    return t;
}

QString perTradeRegularTitle(qint64 marketType)
{
    if (marketType == 1)
        return QVLocalizedString("分时成交");
    if (marketType == 2)
        return QVLocalizedString("盘中逐笔");
    return QVLocalizedString("逐笔交易");
}

QString perTradeTitle(qint64 marketType, qint64 period)
{
    // Only market 2 has titles per period; elsewhere the period is ignored.
    if (marketType == 2) {
        switch (period) {
        case -3:
            return QVLocalizedString("夜盘逐笔");
        case -2:
            return QVLocalizedString("盘后逐笔");
        case -1:
            return QVLocalizedString("盘前逐笔");
        default:
            break;
        }
    }
    return perTradeRegularTitle(marketType);
}

bool needShowDealsStatistics(const StatisticsShownInput& in)
{
    if (in.oneColumn)
        return false;
    // Options must be tested before the general rule for market 2, which ignores supportHQPush and
    // asks for the regular period and permission 101 instead.
    if (in.marketType == 2 && in.usOption)
        return in.supportHQPush;
    if (in.marketType != 2 || in.futures)
        return in.supportHQPush;
    return in.period == kPeriodRegular && in.usHqPermission == 101;
}

QString dealsShortNumber(const QString& text)
{
    const float v = floatOf(text);
    // The limits are exclusive: 1000 stays as given, 1500 gives "1.5K", 1000000 gives "1000.0K"
    // and 2500000 gives "2.5M".
    if (v > 1000000.0f)
        return QString::asprintf("%.1fM", double(v / 1000000.0f));
    if (v > 1000.0f)
        return QString::asprintf("%.1fK", double(v / 1000.0f));
    return text;
}

QString dealsRateText(const QString& rate)
{
    if (rate.isEmpty())
        return QString();
    // The rate is a fraction: 0.1234 gives "12.34%".
    return QString::asprintf("%.2f%%", double(floatOf(rate) * 100.0f));
}

RateBar rateBar(const HqTradeStaticsVO& row, double maxRate, double fullLength)
{
    const QString rate = fromStd(row.rate());
    // The row with the largest rate fills the full length. With rate 0.2, maxRate 0.4 and length
    // 100 the bar is 50, and a buy share of 0.6 takes 30 of it. A zero maxRate gives 0 instead of
    // a division by zero.
    const double length = rate.isEmpty() || maxRate == 0 ? 0 : double(floatOf(rate)) / maxRate * fullLength;
    auto part = [length](const std::string& per) {
        const QString t = fromStd(per);
        double w = t.isEmpty() ? 0 : length * double(floatOf(t));
        // Because of this widening the three parts can add up to slightly more than the bar's
        // length.
        if (w > 0 && w < 1)
            w = 1; // a part that exists stays visible
        return w;
    };
    return RateBar{part(row.buyper()), part(row.sellper()), part(row.midper())};
}

void sortByRate(QList<HqTradeStaticsVO>& rows)
{
    // Highest rate first, compared as numbers because as text "9" would sort above "10". Rows with
    // equal rates keep their order.
    std::stable_sort(rows.begin(), rows.end(), [](const HqTradeStaticsVO& a, const HqTradeStaticsVO& b) {
        return textDoubleValue(fromStd(a.rate())) > textDoubleValue(fromStd(b.rate()));
    });
}

bool perDealCountInRange(int type, const QString& text)
{
    // Type 3 accepts every text, even an empty one; the limits of types 1 and 2 are inclusive.
    if (type == 3)
        return true;
    if (text.isEmpty())
        return false;
    const qint64 v = textLongLongValue(text);
    if (type == 1)
        return v >= 1 && v <= 1000000;
    if (type == 2)
        return v >= 1000 && v <= 10000000;
    return false;
}

QString perDealRangeMessage(int type)
{
    // The limits in these texts repeat those of perDealCountInRange and must change with them.
    return type == 1 ? QVLocalizedString("请输入1-1000000之间的有效整数")
                     : QVLocalizedString("请输入1000-10000000之间的有效整数");
}

bool isNumberStr(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // Decimals, signs and exponents such as "1e3" pass, so this is wider than the whole numbers
    // perDealCountInRange reads.
    t.toDouble(&ok);
    return ok;
}

} // namespace qv::ticks

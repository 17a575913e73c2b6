/*
 * Holds the decisions of an order ticket as functions of texts and codes: the order types and
 * codes of a market, the checks before sending, the quantity stepping and the session. A check
 * returns a refusal or a message, and an empty result lets the order go on. Several checks also
 * pass when a limit or maximum cannot be read, so passing does not prove that the figure was
 * known. The click guard at the end is the part with state: it measures the time between clicks on
 * a clock that can be replaced.
 */
#include "trade/model/ticket/QVTicketRules.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"

#include <QElapsedTimer>
#include <QTimeZone>

#include <cmath>

namespace qv {

namespace {

QString withoutSeparators(const QString& text)
{
    QString t = text;
    t.remove(u',');
    return t.trimmed();
}

const QString kFailHeadline = QStringLiteral("交易操作失败!");

// A decimal text cut (not rounded) to `decimals` digits after the point, as whole units of
// 10^-decimals; nothing for a text that is not a plain non-negative decimal number.
std::optional<qint64> cutUnits(const QString& text, int decimals)
{
    // "1.2389" cut to two decimals gives 123 units and "1.2" gives 120, so texts cut to the same
    // number of decimals compare as integers.
    const QString t = withoutSeparators(text);
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype point = t.indexOf(u'.');
    QString whole = point < 0 ? t : t.left(point);
    QString frac = point < 0 ? QString() : t.mid(point + 1);
    // ".5" is read as "0.5".
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    for (const QChar c : whole + frac)
        if (!c.isDigit())
            return std::nullopt;
    // Twelve whole digits leave room for six decimals in a qint64; with more, the conversion below
    // reports what does not fit.
    if (whole.size() > 12)
        return std::nullopt;
    frac = frac.left(decimals).leftJustified(decimals, u'0');
    bool ok = false;
    const qint64 units = (whole + frac).toLongLong(&ok);
    return ok ? std::optional<qint64>(units) : std::nullopt;
}

int decimalsOf(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}

} // namespace

// The order matters wherever phaseDefaultIndex() is used as a position in the Hong Kong list: 2 is
// then the at-auction type and 3 the at-auction limit type. An unknown market has no types.
QList<int> TicketRules::orderTypes(int tradeType)
{
    switch (tradeType) {
    case 0: return {kEnhancedLimit, kMarket, kAtAuction, kAtAuctionLimit, kGreyLimit, kOddLot};
    case 2: return {kLimit, kMarket};
    case 1: return {kLimit};
    default: return {};
    }
}

QString TicketRules::orderTypeKey(int entrustType)
{
    switch (entrustType) {
    case kAtAuctionLimit: return QStringLiteral("竞价限价单");
    case kAtAuction: return QStringLiteral("竞价单");
    case kEnhancedLimit: return QStringLiteral("增强限价单");
    case kLimit: return QStringLiteral("限价单");
    case kMarket: return QStringLiteral("市价单");
    case kGreyLimit: return QStringLiteral("暗盘限价单");
    case kOddLot: return QStringLiteral("碎股限价单");
    default: return QStringLiteral("增强限价单");
    }
}

int TicketRules::defaultOrderType(int marketType)
{
    switch (marketType) {
    case 0: return kEnhancedLimit;
    case 1:
    case 2: return kLimit;
    default: return -1;
    }
}

QString TicketRules::tradeTitleKey(int marketType)
{
    switch (marketType) {
    case 0: return QStringLiteral("港股交易");
    case 1: return QStringLiteral("A股交易");
    case 2: return QStringLiteral("美股交易");
    default: return {};
    }
}

qint64 TicketRules::quantityValue(const QString& quantityText)
{
    return qv::textLongLongValue(withoutSeparators(quantityText));
}

std::optional<TicketRules::Refusal> TicketRules::lotCheck(int entrustType, qint64 tempStep,
                                                          const QString& quantityText)
{
    // A step of 0 means there is no lot to check against; returning here also keeps the remainder
    // below from dividing by zero.
    if (tempStep == 0)
        return std::nullopt;
    const qint64 quantity = quantityValue(quantityText);
    if (entrustType == kOddLot) {
        // A full lot is already too much for an odd-lot order: with a step of 500, 499 passes and
        // 500 is refused.
        if (quantity >= tempStep)
            return Refusal{QStringLiteral("交易所规定，碎股的买入卖出数量均不得超过一手"), kFailHeadline};
        return std::nullopt;
    }
    // A quantity of 0 passes, being a multiple of every step; inputCheck() is what refuses it.
    if (quantity % tempStep != 0) {
        // The text leaves here with its %ld unfilled, so whoever shows it has to put the step in.
        Refusal r{QStringLiteral("数量必须为%ld的整数倍。"), kFailHeadline};
        r.focusQuantity = true;
        return r;
    }
    return std::nullopt;
}

std::optional<TicketRules::Refusal> TicketRules::inputCheck(int entrustType, const QString& priceText,
                                                            const QString& quantityText)
{
    const double quantity = qv::textDoubleValue(withoutSeparators(quantityText));
    // Types without a price of their own are judged by the quantity alone, so an empty price field
    // does not stop them.
    if (isPriceless(entrustType)) {
        if (quantity == 0) {
            Refusal r{QStringLiteral("请输入您的委托数量"), kFailHeadline};
            r.focusQuantity = true;
            return r;
        }
        return std::nullopt;
    }
    const double price = qv::textDoubleValue(withoutSeparators(priceText));
    // The price comes first: with both fields empty the refusal asks for the price.
    if (price == 0)
        return Refusal{QStringLiteral("请输入您的委托价格"), kFailHeadline};
    if (quantity == 0)
        return Refusal{QStringLiteral("请输入您的委托数量"), kFailHeadline};
    return std::nullopt;
}

std::optional<TicketRules::Refusal> TicketRules::sellableCheck(const QString& sideCode, const QString& quantityText,
                                                               const QString& maxSellText)
{
    if (sideCode != u"2")
        return std::nullopt;
    bool knownMax = false, knownQuantity = false;
    const double sellable = withoutSeparators(maxSellText).trimmed().toDouble(&knownMax);
    const double quantity = withoutSeparators(quantityText).trimmed().toDouble(&knownQuantity);
    if (!knownMax || !knownQuantity || quantity <= sellable)
        return std::nullopt;
    Refusal r{QStringLiteral("可卖数量不足"), kFailHeadline};
    r.focusQuantity = true;
    return r;
}

std::optional<TicketRules::Refusal> TicketRules::buyableCheck(const QString& sideCode, const QString& quantityText,
                                                              const QString& maxBuyText, bool marginAccount)
{
    // Only side code "1" is tested. The account kind changes the wording of the refusal, not the
    // comparison.
    if (sideCode != u"1" || withinBuyable(quantityText, maxBuyText))
        return std::nullopt;
    Refusal r{marginAccount ? QStringLiteral("购买力不足") : QStringLiteral("可用资金不足"), kFailHeadline};
    r.focusQuantity = true;
    return r;
}

// True also when either text is not a number, so a caller who must know whether the maximum was
// there asks buyableUnknown().
bool TicketRules::withinBuyable(const QString& quantityText, const QString& maxBuyText)
{
    bool knownMax = false, knownQuantity = false;
    const double buyable = withoutSeparators(maxBuyText).trimmed().toDouble(&knownMax);
    const double quantity = withoutSeparators(quantityText).trimmed().toDouble(&knownQuantity);
    return !knownMax || !knownQuantity || quantity <= buyable;
}

// Covers the case withinBuyable() lets through, for buys with side code "1" in Hong Kong only;
// elsewhere the answer is false even if the maximum is unreadable.
bool TicketRules::buyableUnknown(int tradeType, const QString& sideCode, const QString& maxBuyText)
{
    if (tradeType != 0 || sideCode != u"1")
        return false;
    bool known = false;
    withoutSeparators(maxBuyText).trimmed().toDouble(&known);
    return !known;
}

QString TicketRules::exchangeType(int tradeType, const QString& code)
{
    switch (tradeType) {
    case 0: return QStringLiteral("K");
    case 2: return QStringLiteral("P");
    // Every type other than 0 and 2 lands here, and the code itself decides between the two
    // mainland exchanges.
    default:
        return CommonTools::judgeHSStockExchangeType(code) == u"SSE" ? QStringLiteral("t") : QStringLiteral("v");
    }
}

int TicketRules::sessionType(int marketType, int entrustType, bool isUSOption, bool supportAfBf,
                             bool supportOvernight, int chosenSession)
{
    // Sessions are a choice only for US limit orders on stocks; everything else goes out as
    // regular, whatever was chosen.
    if (marketType != 2 || entrustType != kLimit || isUSOption)
        return kSessionRegular;
    // Tested before supportAfBf, so a stock that trades overnight but not in extended hours still
    // gets the overnight session.
    if (chosenSession == kSessionOvernight && supportOvernight)
        return kSessionOvernight;
    if (!supportAfBf)
        return kSessionRegular;
    if (chosenSession == kSessionOvernight)
        return kSessionExtended; // the stock does not trade overnight
    return chosenSession == kSessionExtended ? kSessionExtended : kSessionRegular;
}

// In Hong Kong the step is the lot passed in, so a lot of 0 makes stepping leave the value as it
// is. Markets other than 0 and 2 step by 100, but an odd-lot order steps by 1 in every market.
qint64 TicketRules::quantityStep(int marketType, int entrustType, qint64 tempStep)
{
    if (entrustType == kOddLot)
        return 1;
    switch (marketType) {
    case 0: return tempStep;
    case 2: return 1;
    default: return 100;
    }
}

// Adds or subtracts the step without aligning to it: 150 up by 100 is 250, and 30 down by 100
// stops at 0. A changed quantity comes back without separators, while a refused step returns the
// text as it was given.
QString TicketRules::stepQuantity(const QString& quantityText, bool up, qint64 step)
{
    const qint64 q = quantityValue(quantityText);
    if (up) {
        if (q < 0)
            return quantityText;
        return QString::number(q + step);
    }
    if (q < 1)
        return quantityText;
    return QString::number(std::max<qint64>(0, q - step));
}

int TicketRules::hongKongSecondOfDay(const QDateTime& moment)
{
    if (!moment.isValid())
        return -1;
    // Converts to Hong Kong time first, so the result does not depend on the zone of the moment or
    // the machine: 09:30 there is 34200.
    const QTime t = moment.toTimeZone(QTimeZone("Asia/Hong_Kong")).time();
    return t.hour() * 3600 + t.minute() * 60 + t.second();
}

int TicketRules::hongKongSecondOfDay(const QString& timestamp)
{
    const QString t = timestamp.trimmed();
    bool ok = false;
    qint64 value = t.toLongLong(&ok);
    if (!ok || t.isEmpty())
        return -1;
    // Thirteen characters are taken as milliseconds and brought down to seconds; any other length
    // is read as seconds already.
    if (t.size() == 13)
        value /= 1000;
    return hongKongSecondOfDay(QDateTime::fromSecsSinceEpoch(value, Qt::UTC));
}

// Status "0" answers at once. For "1" and "2" the first period in list order that contains the
// present time decides, so overlapping periods depend on their order. -1 means that nothing
// applies.
int TicketRules::phaseDefaultIndex(const QString& status, const QList<TradePeriod>& periods, const QDateTime& now)
{
    if (status == u"0")
        return 3;
    if (status != u"1" && status != u"2")
        return -1;
    // Periods of types 2 and 9 count for both statuses; this third type depends on the status.
    const int extraType = status == u"1" ? 6 : 8;
    const int nowSec = hongKongSecondOfDay(now);
    for (const TradePeriod& p : periods) {
        if (p.type != 2 && p.type != 9 && p.type != extraType)
            continue;
        if (p.start.isEmpty() || p.end.isEmpty())
            continue;
        const int start = hongKongSecondOfDay(p.start);
        const int end = hongKongSecondOfDay(p.end);
        if (start < 0 || end < 0)
            continue;
        // Only the time of day is compared, so a period may cross midnight: from 23:00 (82800) to
        // 01:00 (3600), 23:30 lies inside because 84600 > 82800. Both ends are exclusive.
        const bool inside = start < end ? (start < nowSec && nowSec < end) : (nowSec > start || nowSec < end);
        if (inside)
            return p.type == 9 ? 2 : 3;
    }
    return -1;
}

// Works in units of the tick's last decimal to avoid binary remainders: with a tick of "0.005" the
// price "12.347" becomes 12347, and 12347 % 5 = 2 gives the message. A zero tick or an unreadable
// price gives none.
QString TicketRules::tickCheckMessage(const QString& priceText, const QString& tick, bool isOption)
{
    const QString t = tick.trimmed();
    if (qv::textDoubleValue(t) == 0)
        return {};
    const int k = decimalsOf(t);
    const auto a = cutUnits(priceText, k);
    const auto b = cutUnits(t, k);
    if (!a || !b || *b == 0)
        return {};
    if (*a % *b == 0)
        return {};
    const QString pattern = isOption ? QStringLiteral("该合约最小变动单位是%1，请修改委托价格至%2的整数倍")
                                     : QStringLiteral("该股最小变动单位是%1，请修改委托价格至%2的整数倍");
    return pattern.arg(t, t);
}

QString TicketRules::rangeCheckMessage(const QString& priceText, int entrustType, const QString& lowerPrice,
                                       const QString& upperPrice, const QString& tradingSession,
                                       const QString& bidType)
{
    const QString p = withoutSeparators(priceText);
    if (p.isEmpty() || entrustType != kAtAuctionLimit)
        return {};
    const double x = qv::textDoubleValue(p);
    const double lower = qv::textDoubleValue(lowerPrice);
    const double upper = qv::textDoubleValue(upperPrice);
    // The bounds themselves are inside the range.
    if (!(x < lower || x > upper))
        return {};
    // Must come before the test for session "2": with bid type "2" any known session, "2"
    // included, gets the rejection text.
    if (tradingSession == u"1" || (bidType == u"2" && !tradingSession.isEmpty()))
        return QStringLiteral("委托价格已超出价格范围,继续下单,会被拒绝.");
    if (tradingSession == u"2")
        return QStringLiteral("委托价格已超出价格范围,继续下单,不会在竞价阶段成交或拒绝.");
    return {};
}

QString TicketRules::dailyLimitMessage(const QString& priceText, int entrustType, const QString& downPrice,
                                       const QString& upPrice)
{
    const QString p = withoutSeparators(priceText);
    if (p.isEmpty() || isPriceless(entrustType))
        return {};
    const double x = qv::textDoubleValue(p);
    const double down = qv::textDoubleValue(withoutSeparators(downPrice));
    const double up = qv::textDoubleValue(withoutSeparators(upPrice));
    // A limit of zero or less counts as not known, and then no message is given.
    if (x <= 0 || up <= 0 || down <= 0)
        return {};
    // Cents apart, so that a price typed as the limit is on it.
    if (std::llround(x * 1000) > std::llround(up * 1000) || std::llround(x * 1000) < std::llround(down * 1000))
        return QStringLiteral("委托价格已超出价格范围,继续下单,会被拒绝.");
    return {};
}

QStringList TicketRules::pushHistory(QStringList history, const QString& code)
{
    if (code.isEmpty())
        return history;
    // Removing the code first moves a repeated one to the front instead of storing it twice: A, B,
    // C with C pushed becomes C, A, B. Past ten entries the oldest drop out.
    history.removeOne(code);
    history.prepend(code);
    while (history.size() > 10)
        history.removeLast();
    return history;
}

QString TicketRules::historyKey(int marketType)
{
    switch (marketType) {
    case 1: return QStringLiteral("QVPref_HSDealSearchCodeKey");
    case 2: return QStringLiteral("QVPref_USDealSearchCodeKey");
    default: return QStringLiteral("QVPref_HKDealSearchCodeKey");
    }
}

// Gives no amount when either factor is zero or not finite, so a caller can tell "nothing to show"
// from a figure. A multiplier of 0 or less is ignored; otherwise 2.5 * 3 with multiplier 100 gives
// 750.
std::optional<double> TicketRules::orderAmount(const QString& priceText, const QString& quantityText,
                                               qint64 multiplier)
{
    const double price = qv::textDoubleValue(withoutSeparators(priceText));
    const double quantity = qv::textDoubleValue(withoutSeparators(quantityText));
    if (price == 0 || quantity == 0 || !std::isfinite(price) || !std::isfinite(quantity))
        return std::nullopt;
    double amount = price * quantity;
    if (multiplier > 0)
        amount *= double(multiplier);
    return amount;
}

TicketClickGuard::TicketClickGuard(Clock clock) : m_clock(std::move(clock))
{
    // Time counts from construction, so a click within kIntervalMs of creating the guard is
    // refused.
    reset();
}

void TicketClickGuard::setClock(Clock clock)
{
    m_clock = std::move(clock);
    // Readings of two clocks cannot be compared, so the last time is taken again from the new one.
    reset();
}

qint64 steadyClockMs()
{
    // One timer, started on the first call, serves every guard that has no clock of its own.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed() + 1000000; // well past any reset of a fresh guard
}

qint64 TicketClickGuard::now() const
{
    return m_clock ? m_clock() : steadyClockMs();
}

void TicketClickGuard::reset()
{
    m_last = now();
}

bool TicketClickGuard::accept()
{
    const qint64 t = now();
    const qint64 since = t - m_last;
    // Refused clicks move the time as well: a run of clicks closer together than kIntervalMs stays
    // refused until a longer pause.
    m_last = t;
    return since > kIntervalMs;
}

} // namespace qv

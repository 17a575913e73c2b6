/*
 * Works out the price a quick amendment would set, the reasons to refuse it, and the notes and
 * menus shown around it. newPrice() takes the step from stepFor() and moves the price along that
 * step's grid; menuRefusal() and attachedRefusal() then judge a resulting price. Comparisons go
 * through DecimalPrice, so "10.0" and "10.00" are equal. Only RepeatGuard keeps state between
 * calls.
 */
#include "trade/model/orderactions/FastPriceChange.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "proto/cond_order.pb.h"
#include "models/trade/rules/DecimalPrice.h"
#include "models/trade/rules/QVDealCommon.h"

#include <cstdlib>

namespace qv {

QString fillPlaceholders(QString format, const QStringList& values)
{
    qsizetype from = 0;
    for (const QString& v : values) {
        const qsizetype at = format.indexOf(QLatin1String("%@"), from);
        if (at < 0)
            break;
        format.replace(at, 2, v);
        // The search resumes behind the inserted value, so a "%@" inside a value is not filled by
        // the next one. Surplus values are dropped and surplus placeholders stay.
        from = at + v.size();
    }
    return format;
}

namespace fastchange {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// A grid point of step next to price in a direction: one step on when price is on the grid, the
// nearest point that way when it lies between two.
std::optional<DecimalPrice> stepOnGrid(const DecimalPrice& price, const DecimalPrice& step, bool up)
{
    if (step.sign() <= 0)
        return std::nullopt;
    // A common scale makes the division exact in integers: 10.05 with step 0.1 becomes 1005 and 10
    // at scale 2.
    const int scale = std::max(price.scale, step.scale);
    const qint64 p = price.rescaled(scale).units;
    const qint64 s = step.rescaled(scale).units;
    if (s == 0)
        return std::nullopt;
    qint64 floorPoints = p / s;
    // C++ division rounds toward zero, so negative prices between points need one less: -7 / 5
    // gives -1, while the floor is -2.
    if (p % s != 0 && p < 0)
        --floorPoints;
    const bool onGrid = p % s == 0;
    qint64 points = 0;
    // From 1005 with step 10 the floor is 100 points: up gives 1010, down gives 1000. From 1000,
    // already on the grid, down gives 990.
    if (up)
        points = floorPoints + 1;
    else
        points = onGrid ? floorPoints - 1 : floorPoints;
    DecimalPrice out;
    out.scale = scale;
    out.units = points * s;
    return out;
}

} // namespace

QString triggerOf(const CondOrder& order, const char* type)
{
    // The first condition wins if both have the type; empty text means that neither has it.
    if (order.cond1type() == type)
        return q(order.cond1value());
    if (order.cond2type() == type)
        return q(order.cond2value());
    return {};
}

bool isBuyOrder(const QString& entrustBs)
{
    return entrustBs == u"1" || entrustBs == u"3";
}

bool hasSteppablePrice(const UserTradeModel& row)
{
    const int type = row.entrustTypeNum().toInt();
    return type != 1 && type != 5;
}

bool showsArrows(const UserTradeModel& row, qint64 tradeType)
{
    return tradeType != 3 && hasSteppablePrice(row) && row.canBeUpdated() != 0;
}

std::optional<int> comparePrices(const QString& a, const QString& b)
{
    const auto x = DecimalPrice::fromText(a);
    const auto y = DecimalPrice::fromText(b);
    // An unreadable price yields no result rather than "equal", so callers must decide what that
    // means for them.
    if (!x || !y)
        return std::nullopt;
    return x->minus(*y).sign();
}

QString stepFor(const QString& price, const QVStockModel& quote, bool isOption, bool up)
{
    const double p = price.toDouble();
    if (isOption)
        return QVDealCommon::filterSpreadWithTickSize(quote.tickSize(), p, up);
    const int market = int(quote.marketType()), stock = int(quote.stockType());
    // The direction picks the lookup, since at the edge of a price band the step above can differ
    // from the one below.
    return up ? CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(p, quote.spreadCode(), market, stock)
              : CommonTools::minimumPriSpreadsCodeMarketTypeStockType(p, quote.spreadCode(), market, stock);
}

QString newPrice(const UserTradeModel& row, const QVStockModel& quote, Kind kind, bool isOption, qint64 tradeType)
{
    const QString current = row.entrustPrice();
    // A buy takes the ask and a sell the bid. The quote's text is returned unchecked;
    // menuRefusal() catches an empty or zero one.
    if (kind == ToBest)
        return isBuyOrder(row.entrustBs()) ? quote.askPrice() : quote.bidPrice();
    if (kind != Up && kind != Down)
        return current;
    const auto price = DecimalPrice::fromText(current);
    const auto step = DecimalPrice::fromText(stepFor(current, quote, isOption, kind == Up));
    if (!price || !step)
        return {};
    const auto moved = stepOnGrid(*price, *step, kind == Up);
    // Stepping down from 0.01 by 0.01 reaches 0, which is no order price, so the result is empty.
    if (!moved || moved->sign() <= 0)
        return {};
    const QString text = QVDealCommon::decimalPlaceCutOut(moved->toDouble(), int(tradeType), quote.dataType());
    // Falls back to the exact decimal text when the formatter returns nothing.
    return text.isEmpty() ? moved->toText() : text;
}

MenuRefusal menuRefusal(const QString& newPrice, const UserTradeModel& row)
{
    const auto zero = comparePrices(newPrice, QStringLiteral("0"));
    // Tested before the comparison with the current price, so an unreadable, zero or negative
    // price is reported as a missing quote.
    if (!zero || *zero <= 0)
        return MenuRefusal::NoQuotePrice;
    if (comparePrices(newPrice, row.entrustPrice()) == 0)
        return MenuRefusal::SamePrice;
    return MenuRefusal::None;
}

QString bestPriceName(bool isBuy)
{
    return isBuy ? QVLocalizedString("卖一价") : QVLocalizedString("买一价");
}

QString attachedRefusal(const QString& newPrice, bool isBuy, const CondOrder* attached)
{
    if (!attached)
        return {};
    const QString profit = triggerOf(*attached, "1");
    const QString loss = triggerOf(*attached, "2");
    // A buy's take profit lies above it and its stop loss below; a sell's the other way round.
    const int towardProfit = isBuy ? 1 : -1;
    if (!profit.isEmpty()) {
        const auto c = comparePrices(newPrice, profit);
        // For a buy with take profit at 12, a new price of 12 or 12.5 is refused and 11.9 passes.
        // For a sell with it at 8, 8 or 7.5 is refused.
        if (c && (*c == 0 || *c == towardProfit))
            return isBuy ? QVLocalizedString("改单失败，订单委托价格将大于等于止盈触发价")
                         : QVLocalizedString("改单失败，订单委托价格将小于等于止盈触发价");
    }
    if (!loss.isEmpty()) {
        const auto c = comparePrices(newPrice, loss);
        // The sign is turned round for the stop loss: a buy with its stop at 9 is refused at 9 or
        // 8.8.
        if (c && (*c == 0 || *c == -towardProfit))
            return isBuy ? QVLocalizedString("改单失败，订单委托价格将小于等于止损触发价")
                         : QVLocalizedString("改单失败，订单委托价格将大于等于止损触发价");
    }
    return {};
}

WindowNotes windowNotes(const NoteInputs& in)
{
    WindowNotes out;
    const auto price = DecimalPrice::fromText(in.newPrice);
    const auto amount = DecimalPrice::fromText(in.entrustAmount);
    if (!price || !amount)
        return out;
    double needed = price->toDouble() * amount->toDouble();
    // Options and futures are priced per unit of a lot: 2.5 × 3 contracts × lot size 100 needs
    // 750.
    if (in.isOptionOrFutures)
        needed *= double(in.lotSize);
    // Negative cash counts as 0, so the shortfall never exceeds the order's own value.
    const double cash = std::max(0.0, in.cashAvailable.toDouble());
    const double shortfall = needed - cash;
    // The small tolerance keeps rounding in the double arithmetic from raising the note when cash
    // just covers the order.
    if (shortfall > 0.0000001 && in.entrustBs == u"1" && in.marginAllowed) {
        out.text = QVLocalizedString("订单金额超出现金购买力,买入将使用到融资(参考金额:%.2f)")
                       .replace(QStringLiteral("%.2f"), fixedDecimalText(shortfall, 2));
        out.height = 182;
    }
    // Cannot overwrite the note above, since that one needs entrustBs "1" and this one "4".
    // Unreadable prices count as equal and raise no note.
    if (comparePrices(in.askPrice, in.newPrice).value_or(0) > 0 && in.canReadLv2 && in.exchangeType == u"K"
        && in.marginAllowed && in.entrustBs == u"4") {
        out.text = QVLocalizedString("沽空的委托价格不可低于卖一价，如下单，可能成为废单");
        out.height = 182;
    }
    return out;
}

bool marginAllowed(const QString& exchangeType, const QString& hkStatus, const QString& usStatus,
                   const QString& agtStatus)
{
    if (exchangeType == u"K")
        return hkStatus == u"1";
    if (exchangeType == u"P")
        return usStatus == u"1";
    if (exchangeType == u"F")
        return true;
    // Every exchange type other than K, P and F is decided by agtStatus.
    return agtStatus == u"1";
}

// m_last reads m_clock, not the moved-from argument, so m_clock must stay declared ahead of it.
// The interval starts at construction, so a call within the first 500 ms is blocked too.
RepeatGuard::RepeatGuard(std::function<qint64()> clockMs) : m_clock(std::move(clockMs)), m_last(m_clock ? m_clock() : 0) {}

bool RepeatGuard::blocks()
{
    const qint64 now = m_clock ? m_clock() : 0;
    const bool tooSoon = now - m_last <= 500;
    // Blocked calls restart the interval as well: after a pass at 1000, calls at 1400 and 1800 are
    // both blocked, and the next passes from 2301 on.
    m_last = now;
    return tooSoon;
}

} // namespace fastchange

namespace ordermenus {

QList<Item> orderMenu(qint64 tradeType, const UserTradeModel* row)
{
    QList<Item> items;
    if (tradeType != 3) {
        // A null row is allowed: the entries that change or cancel an order are then disabled,
        // while buy, sell and quote stay enabled.
        const bool buy = row && fastchange::isBuyOrder(row->entrustBs());
        const int updated = row ? row->canBeUpdated() : 0;
        const int cancelled = row ? row->canBeCanceled() : 0;
        const bool steppable = row && fastchange::hasSteppablePrice(*row);
        items << Item{QVLocalizedString("改单"), {}, QStringLiteral("changeOrder"), 0, updated == 1};
        items << Item{QVLocalizedString("改至") + fastchange::bestPriceName(buy), QStringLiteral("fastChangeOrderTag"),
                      QStringLiteral("fastChange"), 0, steppable && updated == 1};
        items << Item{QVLocalizedString("撤单"), {}, QStringLiteral("revocation"), 0, cancelled == 1};
        items << Item{QVLocalizedString("买入"), {}, QStringLiteral("buy"), 0, true};
        items << Item{QVLocalizedString("卖出"), {}, QStringLiteral("sell"), 0, true};
    }
    items << Item{QVLocalizedString("查看报价"), {}, QStringLiteral("searchPrice"), 0, true};
    return items;
}

QList<Item> dealMenu()
{
    // Takes no row, so nothing depends on an order's state and every entry is enabled.
    return {Item{QVLocalizedString("买入"), {}, QStringLiteral("buy"), 1, true},
            Item{QVLocalizedString("卖出"), {}, QStringLiteral("sell"), 1, true},
            Item{QVLocalizedString("查看报价"), {}, QStringLiteral("searchPrice"), 1, true}};
}

} // namespace ordermenus
} // namespace qv

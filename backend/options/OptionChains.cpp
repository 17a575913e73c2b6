/*
 * Builds an option chain in separate steps: the dates it lists, the strikes around a reference
 * price, the codes and names of its contracts, and a quote for one contract. The steps share no
 * mutable state, only two constant statics, so equal inputs give equal results and calls need no
 * order. A quote runs forward, smile volatility, model price, bid and ask, then back from the
 * rounded mid to the volatility and greeks it reports. Codes carry the strike in thousandths, the
 * precision to which the strike grid is rounded, so building and parsing agree.
 */
#include "backend/options/OptionChains.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace backend::options {

namespace {

const QTimeZone& newYork()
{
    static const QTimeZone zone("America/New_York");
    return zone;
}

// The first Friday falls on the 1st to the 7th, so the result lies between the 15th and the 21st:
// for January 2027, which starts on a Friday, it is the 15th.
QDate thirdFriday(int year, int month)
{
    QDate d(year, month, 1);
    while (d.dayOfWeek() != Qt::Friday)
        d = d.addDays(1);
    return d.addDays(14);
}

QDate lastWeekday(int year, int month)
{
    QDate d = QDate(year, month, 1).addMonths(1).addDays(-1);
    while (d.dayOfWeek() > Qt::Friday)
        d = d.addDays(-1);
    return d;
}

// Both tests sit in one loop because a step back can land on another closed day: from a holiday
// Monday it passes the weekend to Friday, and on to Thursday if that Friday is a holiday too.
QDate movedOffHoliday(QDate d, const QList<QDate>& holidays)
{
    while (holidays.contains(d) || d.dayOfWeek() > Qt::Friday)
        d = d.addDays(-1);
    return d;
}

double roundDown(double v, double step)
{
    // The small allowance absorbs binary division error: 0.3 / 0.1 comes out just below 3, and a
    // bare floor would lose a whole step. roundUp mirrors it for quotients just above a whole
    // number.
    return std::floor(v / step + 1e-9) * step;
}

double roundUp(double v, double step)
{
    return std::ceil(v / step - 1e-9) * step;
}

} // namespace

const QList<ChainUnderlying>& chainUnderlyings()
{
    static const QList<ChainUnderlying> all = {{QStringLiteral("AAPL"), 5}, {QStringLiteral("TSLA"), 10},
                                               {QStringLiteral("NVDA"), 10}, {QStringLiteral("SPY"), 5},
                                               {QStringLiteral("BABA"), 2.5}};
    return all;
}

std::optional<ChainUnderlying> chainUnderlying(const QString& code)
{
    for (const ChainUnderlying& u : chainUnderlyings())
        if (u.code == code)
            return u;
    return std::nullopt;
}

QList<ChainExpiry> chainExpiries(const QDate& tradingDay, const QList<QDate>& holidays)
{
    QList<ChainExpiry> out;
    const auto add = [&](QDate date, const QString& type, const QString& settlement, const QString& root) {
        // Moved first, so that the checks for past dates and duplicates see the date actually
        // listed. On a duplicate the earlier entry wins, which makes the order of the blocks below
        // matter.
        date = movedOffHoliday(date, holidays);
        if (date < tradingDay)
            return;
        for (const ChainExpiry& e : out)
            if (e.date == date && e.root == root)
                return; // one series per root and date
        ChainExpiry e;
        e.date = date;
        e.expirationType = type;
        e.settlementDateType = settlement;
        e.root = root;
        out << e;
    };
    // Monthlies first, so that a Friday that is also a third Friday stays the monthly.
    const QString plain; // filled with the underlying by the caller's root
    QDate month(tradingDay.year(), tradingDay.month(), 1);
    bool first = true;
    // The size limit counts both series of the nearest monthly, so the loop ends after five
    // monthly dates. The seventh pass leaves room for a current month whose third Friday has gone
    // by.
    for (int i = 0; i < 7 && out.size() < 6; ++i, month = month.addMonths(1)) {
        const QDate third = thirdFriday(month.year(), month.month());
        if (movedOffHoliday(third, holidays) < tradingDay)
            continue;
        if (first) {
            // The nearest monthly settles on the opening price; a PM weekly series shares its date.
            add(third, QStringLiteral("1"), QStringLiteral("Y"), plain);
            add(third, QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("W"));
            first = false;
        } else {
            add(third, QStringLiteral("1"), QStringLiteral("N"), plain);
        }
    }
    QDate friday = tradingDay;
    while (friday.dayOfWeek() != Qt::Friday)
        friday = friday.addDays(1);
    // Six Fridays are visited, not six weeklies added: a third Friday uses up a pass, since the
    // monthlies cover it.
    for (int i = 0; i < 6; ++i, friday = friday.addDays(7)) {
        const bool isThird = friday == thirdFriday(friday.year(), friday.month());
        if (!isThird)
            add(friday, QStringLiteral("2"), QStringLiteral("N"), plain);
    }
    // Continues from the month where the monthly loop stopped, so no monthly is listed again as a
    // quarterly. From 5 January 2026 the monthlies run to May, and June, September and December
    // follow.
    for (QDate q = month; q <= tradingDay.addYears(1); q = q.addMonths(1))
        if (q.month() % 3 == 0)
            add(thirdFriday(q.year(), q.month()), QStringLiteral("4"), QStringLiteral("N"), plain);
    for (int i = 0; i < 2; ++i) {
        // addMonths clamps the day (31 January gives the end of February), so the next month is
        // never skipped.
        const QDate m = tradingDay.addMonths(i);
        const QDate eom = lastWeekday(m.year(), m.month());
        // An end-of-month date that is also a listed Friday is a second series on that date.
        bool taken = false;
        for (const ChainExpiry& e : out)
            taken = taken || (e.date == movedOffHoliday(eom, holidays) && e.root.isEmpty());
        add(eom, QStringLiteral("19"), QStringLiteral("N"), taken ? QStringLiteral("W") : plain);
    }
    // Stable, so series sharing a date keep the order they were added in: the monthly stays ahead
    // of its "W" weekly.
    std::stable_sort(out.begin(), out.end(), [](const ChainExpiry& a, const ChainExpiry& b) {
        return a.date < b.date;
    });
    return out;
}

QList<double> chainStrikes(double referencePrice, double step)
{
    QList<double> out;
    // Written as negated comparisons so that NaN is refused as well as zero and negatives.
    if (!(referencePrice > 0) || !(step > 0))
        return out;
    // The lower end is at least one step, which keeps a zero strike out. A reference of 185 at
    // step 5 gives 111 and 259, hence 115 to 255; a reference of 2 at step 5 gives no strikes.
    const double lo = std::max(step, roundUp(referencePrice * 0.6, step));
    const double hi = roundDown(referencePrice * 1.4, step);
    for (int i = 0;; ++i) {
        // Multiplied out from lo rather than summed, so that rounding error doesn't build up along
        // the grid.
        const double k = lo + step * i;
        if (k > hi + 1e-9)
            break;
        out << std::round(k * 1000) / 1000;
    }
    return out;
}

QString contractCode(const QString& root, const QDate& expiry, bool call, double strike)
{
    return QStringLiteral("%1%2%3%4")
        .arg(root, expiry.toString(QStringLiteral("yyMMdd")), call ? QStringLiteral("C") : QStringLiteral("P"))
        .arg(qint64(std::llround(strike * 1000)));
}

QString contractName(const QString& root, const QDate& expiry, bool call, double strike)
{
    return QStringLiteral("%1_%2_%3%4")
        .arg(root, expiry.toString(QStringLiteral("yyMMdd")), QString::number(strike, 'f', 2),
             call ? QStringLiteral("C") : QStringLiteral("P"));
}

ContractNames contractNames(const QString& underlyingCode, const QString& underlyingCn, const QString& underlyingTw,
                            const QDate& expiry, bool call, double strike)
{
    // The kind stands between the expiry and the strike, so that a name read without its spaces
    // (the search list's Chinese names) still parts them: "卡德拉270115购185.00".
    const QString day = expiry.toString(QStringLiteral("yyMMdd")), price = QString::number(strike, 'f', 2);
    const auto name = [&](const QString& underlying, const QString& kind) {
        return QStringLiteral("%1 %2 %3 %4").arg(underlying, day, kind, price);
    };
    const QString cn = underlyingCn.trimmed().isEmpty() ? underlyingCode : underlyingCn.trimmed();
    // Falls back in a chain: the traditional name, then the simplified one, then the code.
    const QString tw = underlyingTw.trimmed().isEmpty() ? cn : underlyingTw.trimmed();
    return {name(cn, call ? QString::fromUtf8("购") : QString::fromUtf8("沽")),
            name(tw, call ? QString::fromUtf8("購") : QString::fromUtf8("沽")),
            name(underlyingCode, call ? QStringLiteral("C") : QStringLiteral("P"))};
}

std::optional<ParsedContract> parseContractCode(const QString& code)
{
    static const QRegularExpression re(QStringLiteral("^([A-Z]{1,6})(\\d{6})([CP])(\\d{1,9})$"));
    const QRegularExpressionMatch m = re.match(code);
    if (!m.hasMatch())
        return std::nullopt;
    const QString yymmdd = m.captured(2);
    // The pattern checks only digits, so an impossible day such as 270230 is caught by the date's
    // validity. Two-digit years are read as 2000 to 2099.
    const QDate d(2000 + yymmdd.left(2).toInt(), yymmdd.mid(2, 2).toInt(), yymmdd.right(2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return ParsedContract{m.captured(1), d, m.captured(3) == u"C", m.captured(4).toLongLong() / 1000.0};
}

QString underlyingOfRoot(const QString& root)
{
    if (chainUnderlying(root))
        return root;
    // Tried after the exact match, so a listed code that itself ended in W would not be cut short.
    // An unknown root gives an empty string.
    if (root.endsWith(u'W') && chainUnderlying(root.chopped(1)))
        return root.chopped(1);
    return {};
}

double smileVolatility(const ChainModel& m, double baseVol, double forward, double strike, double years)
{
    const double atm = baseVol * (1 + m.termBoost * std::exp(-years / m.termDecay));
    // Zero at the forward, negative for lower strikes, where the default negative skew raises the
    // volatility. With base 0.30, no time left and a strike 10 % under the forward: 0.354 + 0.0126
    // + 0.0033, about 0.370.
    const double x = std::log(strike / forward);
    return std::max(0.05, atm + m.skew * x + m.curvature * x * x);
}

qint64 daysToExpiry(const QDateTime& now, const QDate& expiry)
{
    if (!now.isValid() || !expiry.isValid())
        return 0;
    // The date is taken in New York: at 02:00 UTC on 15 January it is still the 14th there, so a
    // contract expiring on the 15th has one day left.
    return std::max<qint64>(0, now.toTimeZone(newYork()).date().daysTo(expiry));
}

double yearsToExpiry(const QDateTime& now, const QDate& expiry)
{
    return double(daysToExpiry(now, expiry)) / 365.0;
}

double yearsToExpiry(const QDateTime& now, const ChainExpiry& expiry)
{
    return yearsToExpiry(now, expiry.date);
}

ChainQuote quoteContract(const ChainModel& m, double spot, double baseVol, double years, double strike, bool call,
                         bool monthly, double sessionFraction)
{
    ChainQuote q;
    const double forward = spot * std::exp((m.rate - m.yield) * years);
    const double vol = smileVolatility(m, baseVol, forward, strike, years);
    Contract c{spot, strike, years, m.rate, m.yield, vol, call};
    q.model = blackScholesMerton(c).price;
    q.tick = q.model < 3 ? 0.01 : 0.05;
    // The half spread is 1.5 % of the price, at least a tick and at most 0.75. A model price of
    // 8.00 has tick 0.05 and half 0.12, so 7.88 and 8.12 round outwards to 7.85 and 8.15.
    const double half = std::clamp(q.model * 0.015, q.tick, 0.75);
    q.bid = std::max(0.0, roundDown(q.model - half, q.tick));
    // At least a tick above the bid, so the mid stays positive even when the model price is 0.
    q.ask = std::max(q.bid + q.tick, roundUp(q.model + half, q.tick));
    q.bid = std::round(q.bid * 100) / 100;
    q.ask = std::round(q.ask * 100) / 100;
    q.mid = (q.bid + q.ask) / 2;
    q.last = std::round(q.mid * 100) / 100;
    c.vol = 0;
    // Implied from the rounded mid, not the model price, so the volatility and greeks belong to
    // the prices shown. With no time left there is none to imply, and the smile's volatility
    // stands in.
    const std::optional<double> iv = impliedVolatility(q.mid, c);
    q.iv = iv ? *iv : vol;
    q.ivImplied = iv.has_value() || years <= 0;
    c.vol = q.iv;
    q.greeks = blackScholesMerton(c);
    // The pricing gives vega and rho per 1.00 of volatility or rate and theta per year; 365
    // matches the year used by yearsToExpiry.
    q.greeks.vega /= 100.0;
    q.greeks.rho /= 100.0;
    q.greeks.theta /= 365.0;
    q.inTheMoney = call ? spot >= strike : strike > spot;
    const double x = std::log(strike / forward);
    // A bell in log-moneyness; the added 50 keeps distant strikes from falling to nothing. At the
    // forward a monthly has peak 24050: 24050 calls and 20442 puts open.
    const double peak = (monthly ? 24000.0 : 8000.0) * std::exp(-x * x / (2 * 0.12 * 0.12)) + 50;
    // Each side of a strike has its own open interest: calls gather a little above the forward,
    // puts below, and fewer puts are open than calls.
    const double tilt = 0.08 * std::tanh(x / 0.1);
    q.openInterest = std::max<qint64>(1, qint64(peak * (call ? 1 + tilt : 0.85 * (1 - tilt))));
    q.volume = qint64(peak * 0.35 * std::clamp(sessionFraction, 0.0, 1.0));
    q.bidSize = 10 + qint64(peak / 400);
    q.askSize = 12 + qint64(peak / 500);
    return q;
}

} // namespace backend::options

#include "backend/warrants/WarrantTerms.h"

#include "backend/FixedHash.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/options/OptionPricing.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace backend::warrants {

namespace {

constexpr double kHkRate = 0.03;      // the Hong Kong dollar rate the issuers price with
constexpr double kCbbcFunding = 0.045; // yearly financing rate of a CBBC
constexpr double kDayYears = 1.0 / 365.0;
constexpr double kOutstandingCeiling = 0.97; // the issuer keeps some of every issue for making the market

// A uniform number in [0, 1) from a code and a salt, the same on every run.
double unitOf(const QString& code, const char* salt)
{
    return double(fixedTextHash(code + QLatin1String(salt)) % 100000u) / 100000.0;
}

// The last trading day of an expiry month: the weekday before the month's final weekday.
QDate lastTradingDayOf(int year, int month)
{
    auto weekday = [](QDate d) {
        while (d.dayOfWeek() > 5)
            d = d.addDays(-1);
        return d;
    };
    const QDate final = weekday(QDate(year, month, 1).addMonths(1).addDays(-1));
    return weekday(final.addDays(-1));
}

// The expiry month of the English name ("... 2603 ..."), in the first year whose last trading
// day falls after the universe's day: the issuers keep a series alive by issuing it again.
QDate expiryFromName(const SimSecurity& s)
{
    static const QRegularExpression kMonth(QStringLiteral("\\b(\\d{2})(\\d{2})\\b"));
    const QRegularExpressionMatch m = kMonth.match(s.nameEn);
    if (!m.hasMatch())
        return {};
    int year = 2000 + m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    if (month < 1 || month > 12)
        return {};
    QDate day = lastTradingDayOf(year, month);
    while (day <= universeDay())
        day = lastTradingDayOf(++year, month);
    return day;
}

// The conversion ratios issuers use, the one nearest (in proportion) to a wanted ratio.
double niceRatio(double wanted)
{
    static const double kRatios[] = {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000, 5000, 10000};
    double best = kRatios[0];
    for (double r : kRatios)
        if (std::abs(std::log(r / wanted)) < std::abs(std::log(best / wanted)))
            best = r;
    return best;
}

double roundStrike(double k, double spot)
{
    const double step = spot >= 1000 ? 1.0 : spot >= 50 ? 0.05 : 0.01;
    return std::round(k / step) * step;
}

double yearsBetween(QDate from, QDate to)
{
    return from.isValid() && to.isValid() ? std::max(0.0, double(from.daysTo(to)) * kDayYears) : 0.0;
}

options::Contract contractOf(const Terms& t, double spot, double years, double vol)
{
    options::Contract c;
    c.spot = spot;
    c.strike = t.strike;
    c.years = years;
    c.rate = kHkRate;
    c.vol = vol;
    c.call = t.kind == Kind::Call;
    return c;
}

// The fair price of an inline warrant per warrant: the payout, discounted, times the chance
// that the underlying ends inside the range.
double inlineValue(const Terms& t, double spot, double years, double vol)
{
    if (spot <= 0 || years <= 0 || vol <= 0)
        return spot > t.lower && spot < t.upper ? t.payout : 0;
    const double sd = vol * std::sqrt(years);
    auto d2 = [&](double k) { return (std::log(spot / k) + (kHkRate - vol * vol / 2) * years) / sd; };
    return t.payout * std::exp(-kHkRate * years) * (options::normalCdf(d2(t.lower)) - options::normalCdf(d2(t.upper)));
}

} // namespace

bool isCallPutWarrant(const SimSecurity& s)
{
    return s.dataType == u"10003";
}

bool isCbbc(const SimSecurity& s)
{
    return s.dataType == u"10004";
}

bool isInline(const SimSecurity& s)
{
    return s.dataType == u"10016";
}

bool isHkDerivative(const SimSecurity& s)
{
    return isCallPutWarrant(s) || isCbbc(s) || isInline(s);
}

Kind kindOf(const SimSecurity& s)
{
    const QStringList words = s.nameEn.toUpper().split(u' ', Qt::SkipEmptyParts);
    const QString last = words.isEmpty() ? QString() : words.last();
    if (isCallPutWarrant(s))
        return last.startsWith(u'P') ? Kind::Put : Kind::Call;
    if (isCbbc(s))
        return last.startsWith(u"BEAR") ? Kind::Bear : Kind::Bull;
    if (isInline(s))
        return Kind::Inline;
    return Kind::None;
}

QString kindCode(Kind kind)
{
    switch (kind) {
    case Kind::Call: return QStringLiteral("1");
    case Kind::Put: return QStringLiteral("2");
    case Kind::Bull: return QStringLiteral("3");
    case Kind::Bear: return QStringLiteral("4");
    case Kind::Inline: return QStringLiteral("5");
    case Kind::None: break;
    }
    return {};
}

QString issuerCode(const SimSecurity& s)
{
    const QStringList words = s.nameEn.split(u' ', Qt::SkipEmptyParts);
    return words.size() > 1 ? words.at(1) : QString();
}

QDate expiryOf(const SimSecurity& s)
{
    return expiryFromName(s);
}

QDate universeDay()
{
    return QDate(2026, 12, 20);
}

int listedDaysAgo(const SimSecurity& s)
{
    // Listed 1 to 120 days before the market's day; about one in seventeen comes to the market
    // that day.
    return fixedTextHash(s.code) % 17u == 0 ? 0 : 1 + int(unitOf(s.code, "listing") * 120);
}

QDate listingDayFrom(const SimSecurity& s, const QDate& first)
{
    const int ago = listedDaysAgo(s);
    const QDate day = first.addDays(-ago);
    const QString calendar = QStringLiteral("10000");
    return ago == 0 || marketcalendars::isBusinessDay(calendar, day)
        ? day
        : std::min(first, marketcalendars::businessDayAfter(calendar, day));
}

namespace {

// The calendar a security's quotes keep their days by.
int calendarOfQuote(const SimSecurity& s, const LiveMarket& live)
{
    const LiveQuote* quote = live.quote(s.code);
    return quote ? quote->clock : s.market;
}

// The market's trading day on a calendar; the live clock's date there before the first roll.
QDate marketDayOf(const SimSecurity& s, const LiveMarket& live, int calendar)
{
    const QDate day = live.tradingDay(calendar);
    return day.isValid() ? day : live.now().toTimeZone(LiveMarket::zoneOf(s)).date();
}

} // namespace

QDate listingDay(const SimSecurity& s, const LiveMarket& live)
{
    // The day the security's generated past ends before: kept from its first roll on.
    QDate first;
    if (const std::optional<LiveMarket::PastAnchor> anchor = live.pastAnchor(s.code))
        first = anchor->day;
    const int calendar = calendarOfQuote(s, live);
    if (!first.isValid())
        first = live.firstDayOfRun(calendar);
    if (!first.isValid())
        first = marketDayOf(s, live, calendar);
    return listingDayFrom(s, first);
}

bool listedToday(const SimSecurity& s, const LiveMarket& live)
{
    return isHkDerivative(s) && listingDay(s, live) == marketDayOf(s, live, calendarOfQuote(s, live));
}

Terms termsOf(const SimSecurity& s, const SimSecurity& under)
{
    Terms t;
    t.kind = kindOf(s);
    if (t.kind == Kind::None)
        return t;
    t.issuer = issuerCode(s);
    t.expiry = expiryFromName(s);
    if (!t.expiry.isValid())
        t.expiry = universeDay().addMonths(6);
    t.listedDaysAgo = listedDaysAgo(s);
    t.issueSize = qint64(20 + std::round(unitOf(s.code, "issue") * 18) * 10) * 1000000;
    t.outstandingBase = 0.02 + 0.55 * unitOf(s.code, "street");
    t.suspended = fixedTextHash(s.code + QStringLiteral("halt")) % 61u == 0;
    // The issuers price with the underlying's volatility plus their own margin.
    const int issuerIndex = int(fixedTextHash(t.issuer) % 4u);
    const double baseVol = under.volatility > 0 ? under.volatility : 0.3;
    t.volatility = baseVol * (1.05 + 0.05 * issuerIndex);
    const double spot = under.lastClose;
    const double price = std::max(0.001, s.lastClose);
    const double years = yearsBetween(universeDay(), t.expiry);
    if (spot <= 0)
        return t;
    if (t.kind == Kind::Inline) {
        const double half = 0.08 + 0.07 * unitOf(s.code, "range");
        t.lower = roundStrike(spot * (1 - half), spot);
        t.upper = roundStrike(spot * (1 + half), spot);
        t.payout = 1.0;
        t.ratio = 1;
        return t;
    }
    if (t.kind == Kind::Bull || t.kind == Kind::Bear) {
        // Gearing of the universe (8 to 15): the distance of the strike follows from it.
        const double gearing = std::max(3.0, std::abs(s.gearing));
        t.ratio = niceRatio(spot / (price * gearing));
        t.financing = spot * kCbbcFunding * std::max(years, 0.05);
        double distance = price * t.ratio - t.financing;
        if (distance <= spot * 0.02)
            distance = spot * 0.02;
        const bool bull = t.kind == Kind::Bull;
        t.strike = roundStrike(bull ? spot - distance : spot + distance, spot);
        // Category R: the call price a quarter of the way from the strike to the underlying.
        t.callPrice = roundStrike(bull ? t.strike + 0.25 * (spot - t.strike) : t.strike - 0.25 * (t.strike - spot), spot);
        t.financing = std::max(0.0, price * t.ratio - std::abs(spot - t.strike));
        return t;
    }
    // Warrants: 5 to 14 % out of the money, the ratio that makes the price of the universe fair
    // there, then the strike at which it is fair with that ratio.
    const double away = 0.05 + double(fixedTextHash(s.code) % 10u) / 100.0;
    t.strike = spot * (t.kind == Kind::Call ? 1 + away : 1 - away);
    const double wanted = options::blackScholesMerton(contractOf(t, spot, years, t.volatility)).price / price;
    t.ratio = niceRatio(std::max(0.5, wanted));
    const double target = price * t.ratio;
    double lo = spot * 0.2, hi = spot * 3.0;
    for (int i = 0; i < 80; ++i) {
        t.strike = (lo + hi) / 2;
        const double v = options::blackScholesMerton(contractOf(t, spot, years, t.volatility)).price;
        // A call is worth less the higher its strike, a put more.
        if ((v > target) == (t.kind == Kind::Call))
            lo = t.strike;
        else
            hi = t.strike;
    }
    t.strike = roundStrike(t.strike, spot);
    return t;
}

double outstandingAfter(const Terms& t, qint64 volume)
{
    // The day's trading moves part of the issuer's unsold stock to the market: the share held by
    // the market grows with the turnover of the issue and tends towards, never reaches, the part
    // the issuer keeps back for making the market.
    const double base = std::clamp(t.outstandingBase, 0.0, kOutstandingCeiling);
    const double turned = t.issueSize > 0 ? double(std::max<qint64>(volume, 0)) / double(t.issueSize) : 0;
    return 100.0 * (base + (kOutstandingCeiling - base) * (1.0 - std::exp(-0.35 * turned)));
}

Figures figuresOf(const Terms& t, const Market& m)
{
    Figures f;
    const double s = m.underNow;
    const double p = m.last;
    if (t.kind == Kind::None || s <= 0)
        return f;
    f.outstanding = outstandingAfter(t, m.volume);
    if (p > 0)
        f.gearing = s / (p * t.ratio);
    const double years = yearsBetween(m.today, t.expiry);
    switch (t.kind) {
    case Kind::Call:
    case Kind::Put: {
        const bool call = t.kind == Kind::Call;
        options::Contract c = contractOf(t, s, years, t.volatility);
        const std::optional<double> iv = p > 0 && years > 0 ? options::impliedVolatility(p * t.ratio, c) : std::nullopt;
        f.iv = iv.value_or(0);
        c.vol = iv.value_or(t.volatility);
        f.delta = years > 0 ? options::blackScholesMerton(c).delta : (call ? (s > t.strike) : -double(s < t.strike));
        f.breakEven = call ? t.strike + p * t.ratio : t.strike - p * t.ratio;
        f.premium = (call ? f.breakEven - s : s - f.breakEven) / s * 100;
        f.moneyness = (call ? s - t.strike : t.strike - s) / t.strike * 100;
        break;
    }
    case Kind::Bull:
    case Kind::Bear: {
        const bool bull = t.kind == Kind::Bull;
        f.delta = bull ? 1.0 : -1.0;
        f.breakEven = bull ? t.strike + p * t.ratio : t.strike - p * t.ratio;
        f.premium = (bull ? f.breakEven - s : s - f.breakEven) / s * 100;
        f.moneyness = (bull ? s - t.strike : t.strike - s) / t.strike * 100;
        f.callDistance = (bull ? s - t.callPrice : t.callPrice - s) / s * 100;
        break;
    }
    case Kind::Inline: {
        const double h = s * 0.001;
        f.delta = (inlineValue(t, s + h, years, t.volatility) - inlineValue(t, s - h, years, t.volatility)) / (2 * h);
        f.nearLower = (s - t.lower) / s * 100;
        f.nearUpper = (t.upper - s) / s * 100;
        break;
    }
    case Kind::None: break;
    }
    f.leverage = f.delta * f.gearing;
    return f;
}

QString statusOf(const Terms& t, QDate today, bool called)
{
    if (t.kind == Kind::None)
        return QStringLiteral("0");
    if (called)
        return QStringLiteral("5");
    if (today.isValid() && t.expiry.isValid() && today > t.expiry)
        return QStringLiteral("8");
    if (t.suspended)
        return QStringLiteral("1");
    return QStringLiteral("0");
}

bool touchesCallPrice(const Terms& t, double underLow, double underHigh)
{
    if (t.callPrice <= 0)
        return false;
    if (t.kind == Kind::Bull)
        return underLow > 0 && underLow <= t.callPrice;
    if (t.kind == Kind::Bear)
        return underHigh > 0 && underHigh >= t.callPrice;
    return false;
}

} // namespace backend::warrants

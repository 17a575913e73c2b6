#include "backend/market/FuturesContractInfo.h"

#include "backend/BackendServer.h"
#include "backend/FixedHash.h"
#include "backend/control/ControlService.h"
#include "backend/http/HttpEndpointServer.h"
#include "backend/https/HttpsService.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketCalendars.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"

#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace backend {

using tradeanswers::fail;
using tradeanswers::fieldBytes;
using tradeanswers::fieldText;
using tradeanswers::payloadOf;
using tradeanswers::withPayload;

namespace futures {

namespace {

enum class Settle { Cash, Physical };
// Last trading day rules, business days counted by the exchange's calendar (weekdays without its
// holidays): the Hong Kong and Singapore index months the business day before the month's last;
// the US equity indices the third Friday (the business day before it when that is a holiday);
// crude oil three business days before the 25th of the month before (before the business day
// ahead of the 25th when that is none); natural gas three business days before the month; metals
// the third last business day of the month; grains the business day before the 15th; the
// ten-year note the seventh business day before the month's last; the euro two business days
// before the third Wednesday.
enum class Expiry {
    SecondLastBusinessDay,
    ThirdFriday,
    CrudeOil,
    BeforeMonthStart,
    ThirdLastBusinessDay,
    BeforeFifteenth,
    SeventhBeforeLast,
    BeforeThirdWednesday,
};

// The terms of one instrument, in Chinese and English.
struct Terms {
    const char* instrument;
    const char* underlyingCn;
    const char* underlyingEn;
    const char* exchangeCn;
    const char* exchangeEn;
    const char* kindCn;
    const char* kindEn;
    double multiplier;       // currency units per point of price
    const char* sizeCn;
    const char* sizeEn;
    const char* currency;
    const char* tickCn;
    const char* tickEn;
    Settle settle;
    Expiry expiry;
    const char* hours;       // sessions, one per line, local time of the exchange
    const char* zoneCn;
    const char* zoneEn;
};

constexpr const char* kHkHours = "09:15-12:00\n13:00-16:30\n17:15-03:00 (T+1)";
// The US contracts' hours in the zone each gives: the New York products' 18:00-17:00 New York
// time, the Chicago treasuries' and currencies' 17:00-16:00 Chicago time (the same moments).
constexpr const char* kCmeHours = "18:00-17:00 (T+1)";
constexpr const char* kChicagoHours = "17:00-16:00 (T+1)";
constexpr const char* kSgHours = "09:00-16:35\n17:00-05:15 (T+1)";

const Terms kTerms[] = {
    {"HSI", "恒生指数", "Hang Seng Index", "香港期货交易所", "Hong Kong Futures Exchange", "股指期货", "Index futures", 50,
     "每点50港元", "HK$50 per index point", "HKD", "1个指数点", "1 index point", Settle::Cash, Expiry::SecondLastBusinessDay,
     kHkHours, "香港时间 (UTC+8)", "Hong Kong time (UTC+8)"},
    {"MHI", "恒生指数", "Hang Seng Index", "香港期货交易所", "Hong Kong Futures Exchange", "股指期货", "Index futures", 10,
     "每点10港元", "HK$10 per index point", "HKD", "1个指数点", "1 index point", Settle::Cash, Expiry::SecondLastBusinessDay,
     kHkHours, "香港时间 (UTC+8)", "Hong Kong time (UTC+8)"},
    {"HHI", "恒生中国企业指数", "Hang Seng China Enterprises Index", "香港期货交易所", "Hong Kong Futures Exchange", "股指期货",
     "Index futures", 50, "每点50港元", "HK$50 per index point", "HKD", "1个指数点", "1 index point", Settle::Cash,
     Expiry::SecondLastBusinessDay, kHkHours, "香港时间 (UTC+8)", "Hong Kong time (UTC+8)"},
    {"MCH", "恒生中国企业指数", "Hang Seng China Enterprises Index", "香港期货交易所", "Hong Kong Futures Exchange", "股指期货",
     "Index futures", 10, "每点10港元", "HK$10 per index point", "HKD", "1个指数点", "1 index point", Settle::Cash,
     Expiry::SecondLastBusinessDay, kHkHours, "香港时间 (UTC+8)", "Hong Kong time (UTC+8)"},
    {"HTI", "恒生科技指数", "Hang Seng TECH Index", "香港期货交易所", "Hong Kong Futures Exchange", "股指期货", "Index futures", 50,
     "每点50港元", "HK$50 per index point", "HKD", "1个指数点", "1 index point", Settle::Cash, Expiry::SecondLastBusinessDay,
     kHkHours, "香港时间 (UTC+8)", "Hong Kong time (UTC+8)"},
    {"ES", "标普500指数", "S&P 500 Index", "芝加哥商品交易所", "Chicago Mercantile Exchange", "股指期货", "Index futures", 50,
     "每点50美元", "US$50 per index point", "USD", "0.25个指数点 (12.50美元)", "0.25 index points (US$12.50)", Settle::Cash,
     Expiry::ThirdFriday, kCmeHours, "美国东部时间 (UTC-5)", "US Eastern time (UTC-5)"},
    {"NQ", "纳斯达克100指数", "Nasdaq-100 Index", "芝加哥商品交易所", "Chicago Mercantile Exchange", "股指期货", "Index futures", 20,
     "每点20美元", "US$20 per index point", "USD", "0.25个指数点 (5.00美元)", "0.25 index points (US$5.00)", Settle::Cash,
     Expiry::ThirdFriday, kCmeHours, "美国东部时间 (UTC-5)", "US Eastern time (UTC-5)"},
    {"YM", "道琼斯工业平均指数", "Dow Jones Industrial Average", "芝加哥期货交易所", "Chicago Board of Trade", "股指期货",
     "Index futures", 5, "每点5美元", "US$5 per index point", "USD", "1个指数点 (5.00美元)", "1 index point (US$5.00)",
     Settle::Cash, Expiry::ThirdFriday, kCmeHours, "美国东部时间 (UTC-5)", "US Eastern time (UTC-5)"},
    {"CL", "西德克萨斯轻质原油", "Light sweet crude oil", "纽约商业交易所", "New York Mercantile Exchange", "能源期货",
     "Energy futures", 1000, "1,000桶", "1,000 barrels", "USD", "0.01美元/桶 (10.00美元)", "US$0.01 per barrel (US$10.00)",
     Settle::Physical, Expiry::CrudeOil, kCmeHours, "美国东部时间 (UTC-5)", "US Eastern time (UTC-5)"},
    {"NG", "亨利港天然气", "Henry Hub natural gas", "纽约商业交易所", "New York Mercantile Exchange", "能源期货", "Energy futures",
     10000, "10,000百万英热单位", "10,000 MMBtu", "USD", "0.001美元/百万英热单位 (10.00美元)", "US$0.001 per MMBtu (US$10.00)",
     Settle::Physical, Expiry::BeforeMonthStart, kCmeHours, "美国东部时间 (UTC-5)", "US Eastern time (UTC-5)"},
    {"GC", "黄金", "Gold", "纽约商品交易所", "Commodity Exchange", "金属期货", "Metal futures", 100, "100金衡盎司",
     "100 troy ounces", "USD", "0.10美元/盎司 (10.00美元)", "US$0.10 per troy ounce (US$10.00)", Settle::Physical,
     Expiry::ThirdLastBusinessDay, kCmeHours, "美国东部时间 (UTC-5)", "US Eastern time (UTC-5)"},
    {"SI", "白银", "Silver", "纽约商品交易所", "Commodity Exchange", "金属期货", "Metal futures", 5000, "5,000金衡盎司",
     "5,000 troy ounces", "USD", "0.005美元/盎司 (25.00美元)", "US$0.005 per troy ounce (US$25.00)", Settle::Physical,
     Expiry::ThirdLastBusinessDay, kCmeHours, "美国东部时间 (UTC-5)", "US Eastern time (UTC-5)"},
    {"HG", "铜", "Copper", "纽约商品交易所", "Commodity Exchange", "金属期货", "Metal futures", 25000, "25,000磅",
     "25,000 pounds", "USD", "0.0005美元/磅 (12.50美元)", "US$0.0005 per pound (US$12.50)", Settle::Physical,
     Expiry::ThirdLastBusinessDay, kCmeHours, "美国东部时间 (UTC-5)", "US Eastern time (UTC-5)"},
    {"ZC", "玉米", "Corn", "芝加哥期货交易所", "Chicago Board of Trade", "农产品期货", "Agricultural futures", 50,
     "5,000蒲式耳", "5,000 bushels", "USD", "0.25美分/蒲式耳 (12.50美元)", "1/4 cent per bushel (US$12.50)",
     Settle::Physical, Expiry::BeforeFifteenth, "19:00-07:45 (T+1)\n08:30-13:20", "美国中部时间 (UTC-6)",
     "US Central time (UTC-6)"},
    {"ZS", "大豆", "Soybeans", "芝加哥期货交易所", "Chicago Board of Trade", "农产品期货", "Agricultural futures", 50,
     "5,000蒲式耳", "5,000 bushels", "USD", "0.25美分/蒲式耳 (12.50美元)", "1/4 cent per bushel (US$12.50)",
     Settle::Physical, Expiry::BeforeFifteenth, "19:00-07:45 (T+1)\n08:30-13:20", "美国中部时间 (UTC-6)",
     "US Central time (UTC-6)"},
    {"ZN", "10年期美国国债", "10-year US Treasury note", "芝加哥期货交易所", "Chicago Board of Trade", "利率期货",
     "Interest rate futures", 1000, "面值100,000美元", "US$100,000 face value", "USD", "1/64点 (15.625美元)",
     "1/64 of a point (US$15.625)", Settle::Physical, Expiry::SeventhBeforeLast, kChicagoHours, "美国中部时间 (UTC-6)",
     "US Central time (UTC-6)"},
    {"6E", "欧元/美元", "Euro / US dollar", "芝加哥商品交易所", "Chicago Mercantile Exchange", "外汇期货", "FX futures", 125000,
     "125,000欧元", "EUR 125,000", "USD", "0.00005美元 (6.25美元)", "US$0.00005 per euro (US$6.25)", Settle::Physical,
     Expiry::BeforeThirdWednesday, kChicagoHours, "美国中部时间 (UTC-6)", "US Central time (UTC-6)"},
    {"CN", "富时中国A50指数", "FTSE China A50 Index", "新加坡交易所", "Singapore Exchange", "股指期货", "Index futures", 1,
     "每点1美元", "US$1 per index point", "USD", "1个指数点 (1.00美元)", "1 index point (US$1.00)", Settle::Cash,
     Expiry::SecondLastBusinessDay, kSgHours, "新加坡时间 (UTC+8)", "Singapore time (UTC+8)"},
    {"NK", "日经225指数", "Nikkei 225 Index", "新加坡交易所", "Singapore Exchange", "股指期货", "Index futures", 500,
     "每点500日元", "JPY 500 per index point", "JPY", "5个指数点 (2,500日元)", "5 index points (JPY 2,500)", Settle::Cash,
     Expiry::SecondLastBusinessDay, kSgHours, "新加坡时间 (UTC+8)", "Singapore time (UTC+8)"},
    {"IN", "印度Nifty 50指数", "Nifty 50 Index", "新加坡交易所", "Singapore Exchange", "股指期货", "Index futures", 2,
     "每点2美元", "US$2 per index point", "USD", "0.5个指数点 (1.00美元)", "0.5 index points (US$1.00)", Settle::Cash,
     Expiry::SecondLastBusinessDay, kSgHours, "新加坡时间 (UTC+8)", "Singapore time (UTC+8)"},
    {"TWN", "台湾指数", "Taiwan Index", "新加坡交易所", "Singapore Exchange", "股指期货", "Index futures", 100,
     "每点100美元", "US$100 per index point", "USD", "0.1个指数点 (10.00美元)", "0.1 index points (US$10.00)", Settle::Cash,
     Expiry::SecondLastBusinessDay, kSgHours, "新加坡时间 (UTC+8)", "Singapore time (UTC+8)"},
    {"SGP", "新加坡指数", "Singapore Index", "新加坡交易所", "Singapore Exchange", "股指期货", "Index futures", 100,
     "每点100新加坡元", "S$100 per index point", "SGD", "0.05个指数点 (5.00新加坡元)", "0.05 index points (S$5.00)",
     Settle::Cash, Expiry::SecondLastBusinessDay, kSgHours, "新加坡时间 (UTC+8)", "Singapore time (UTC+8)"},
    {"FEF", "铁矿石 (62%铁粉矿)", "Iron ore (62% Fe fines)", "新加坡交易所", "Singapore Exchange", "商品期货",
     "Commodity futures", 100, "100干吨", "100 dry metric tonnes", "USD", "0.01美元/吨 (1.00美元)",
     "US$0.01 per tonne (US$1.00)", Settle::Cash, Expiry::SecondLastBusinessDay, "07:10-20:00\n20:15-05:15 (T+1)",
     "新加坡时间 (UTC+8)", "Singapore time (UTC+8)"},
};

const Terms* termsOf(const QString& instrument)
{
    for (const Terms& t : kTerms)
        if (instrument == QLatin1String(t.instrument))
            return &t;
    return nullptr;
}

// Business days of one exchange's calendar.
struct BusinessDays {
    QString calendar;

    bool isOpen(const QDate& d) const { return marketcalendars::isBusinessDay(calendar, d); }
    // The n-th business day counted back from the end of the month (1 = the last one).
    QDate fromMonthEnd(int year, int month, int n) const
    {
        QDate d(year, month, QDate(year, month, 1).daysInMonth());
        for (int seen = 0;; d = d.addDays(-1))
            if (isOpen(d) && ++seen == n)
                return d;
    }
    // The n-th business day before a day (1 = the one just before).
    QDate before(QDate d, int n) const
    {
        for (int seen = 0; seen < n;) {
            d = d.addDays(-1);
            if (isOpen(d))
                ++seen;
        }
        return d;
    }
};

// The business days of an instrument's exchange: Hong Kong's, the US exchanges' or Singapore's.
BusinessDays businessDaysOf(const QString& instrument);

QDate nthWeekdayOfMonth(int year, int month, int dayOfWeek, int n)
{
    QDate d(year, month, 1);
    while (d.dayOfWeek() != dayOfWeek)
        d = d.addDays(1);
    return d.addDays(7 * (n - 1));
}

// The months an instrument's exchange lists (a bit per month, January the lowest) and how many of
// them it lists at once. The Hong Kong and Singapore index futures list the spot and next months
// and the two quarter months after them instead.
struct Cycle {
    const char* instrument;
    unsigned months;
    int listed;
};
constexpr unsigned kEveryMonth = 0xFFF;
constexpr unsigned kQuarterly = (1u << 2) | (1u << 5) | (1u << 8) | (1u << 11);
constexpr unsigned monthBits(std::initializer_list<int> months)
{
    unsigned bits = 0;
    for (int m : months)
        bits |= 1u << (m - 1);
    return bits;
}
constexpr Cycle kCycles[] = {
    {"ES", kQuarterly, 5},
    {"NQ", kQuarterly, 5},
    {"YM", kQuarterly, 4},
    {"CL", kEveryMonth, 6},
    {"NG", kEveryMonth, 6},
    {"GC", monthBits({2, 4, 6, 8, 10, 12}), 4},
    {"SI", monthBits({3, 5, 7, 9, 12}), 4},
    {"HG", monthBits({3, 5, 7, 9, 12}), 4},
    {"ZC", monthBits({3, 5, 7, 9, 12}), 4},
    {"ZS", monthBits({1, 3, 5, 7, 8, 9, 11}), 4},
    {"ZN", kQuarterly, 3},
    {"6E", kQuarterly, 4},
};

const Cycle* cycleOf(const QString& instrument)
{
    for (const Cycle& c : kCycles)
        if (instrument == QLatin1String(c.instrument))
            return &c;
    return nullptr;
}

QDate lastTradingDay(Expiry rule, const BusinessDays& days, const QDate& month)
{
    const int y = month.year(), m = month.month();
    switch (rule) {
    case Expiry::SecondLastBusinessDay: return days.fromMonthEnd(y, m, 2);
    case Expiry::ThirdFriday: {
        const QDate friday = nthWeekdayOfMonth(y, m, 5, 3);
        return days.isOpen(friday) ? friday : days.before(friday, 1);
    }
    case Expiry::CrudeOil: {
        QDate the25th = QDate(y, m, 25).addMonths(-1);
        if (!days.isOpen(the25th))
            the25th = days.before(the25th, 1);
        return days.before(the25th, 3);
    }
    case Expiry::BeforeMonthStart: return days.before(QDate(y, m, 1), 3);
    case Expiry::ThirdLastBusinessDay: return days.fromMonthEnd(y, m, 3);
    case Expiry::BeforeFifteenth: return days.before(QDate(y, m, 15), 1);
    case Expiry::SeventhBeforeLast: return days.before(days.fromMonthEnd(y, m, 1), 7);
    case Expiry::BeforeThirdWednesday: return days.before(nthWeekdayOfMonth(y, m, 3, 3), 2);
    }
    return days.fromMonthEnd(y, m, 2);
}

Expiry expiryRuleOf(const QString& instrument)
{
    const Terms* t = termsOf(instrument);
    return t ? t->expiry : Expiry::SecondLastBusinessDay;
}

BusinessDays businessDaysOf(const QString& instrument)
{
    const Terms* t = termsOf(instrument);
    const QLatin1String exchange(t ? t->exchangeEn : "");
    int market = 0;
    if (exchange == QLatin1String("Singapore Exchange"))
        market = 3;
    else if (t && exchange != QLatin1String("Hong Kong Futures Exchange"))
        market = 2;
    return BusinessDays{marketcalendars::calendarOfFuturesMarket(market)};
}

QDate lastTradingDayOfInstrument(const QString& instrument, const QDate& month)
{
    return lastTradingDay(expiryRuleOf(instrument), businessDaysOf(instrument), month);
}

// The trailing "yyMM" of a dated contract code ("HSI2612"), invalid for a main code or another
// code.
QDate monthOfCode(const QString& code)
{
    static const QRegularExpression tail(QStringLiteral("^[A-Z0-9]*[A-Z](\\d{2})(\\d{2})$"));
    const QRegularExpressionMatch m = tail.match(code);
    if (!m.hasMatch())
        return {};
    const int month = m.captured(2).toInt();
    return month >= 1 && month <= 12 ? QDate(2000 + m.captured(1).toInt(), month, 1) : QDate();
}

// The contract month of a code: its trailing "yyMM", or for a main code the front month the
// exchange lists that day (the month a main code follows).
QDate contractMonth(const SimSecurity& s, const QDate& today)
{
    if (!s.code.endsWith(u"main"))
        if (const QDate month = monthOfCode(s.code); month.isValid())
            return month;
    const QList<QDate> months = listedMonths(s.instrument, today);
    return months.isEmpty() ? QDate(today.year(), today.month(), 1).addMonths(1) : months.first();
}

QString moneyText(double v, const char* currency)
{
    static const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("%1 %2").arg(grouped.toString(v, 'f', 2), QLatin1String(currency));
}

} // namespace

QDate contractMonthOf(const SimSecurity& s, const QDate& today) { return contractMonth(s, today); }

QDate lastTradingDayOf(const SimSecurity& s, const QDate& today)
{
    const QDate month = contractMonth(s, today);
    if (!tradequotes::isFutures(s))
        return lastTradingDay(Expiry::SecondLastBusinessDay, BusinessDays{marketcalendars::calendarOfFutures(s)}, month);
    return lastTradingDayOfInstrument(s.instrument, month);
}

QDate lastTradingDayOfMonth(const QString& instrument, const QDate& month)
{
    return lastTradingDayOfInstrument(instrument, QDate(month.year(), month.month(), 1));
}

QList<QDate> listedMonths(const QString& instrument, const QDate& day)
{
    QList<QDate> months;
    if (!day.isValid() || instrument.isEmpty())
        return months;
    // The first month whose last trading day has not passed.
    QDate month(day.year(), day.month(), 1);
    const Cycle* cycle = cycleOf(instrument);
    const auto inCycle = [cycle](const QDate& m) { return !cycle || (cycle->months >> (m.month() - 1)) & 1u; };
    const auto live = [&](const QDate& m) { return lastTradingDayOfInstrument(instrument, m) >= day; };
    if (cycle) {
        for (QDate m = month; months.size() < cycle->listed; m = m.addMonths(1))
            if (inCycle(m) && live(m))
                months << m;
        return months;
    }
    // The spot month, the next month and the two quarter months after them.
    while (!live(month))
        month = month.addMonths(1);
    months << month << month.addMonths(1);
    for (QDate m = month.addMonths(2); months.size() < 4; m = m.addMonths(1))
        if (m.month() % 3 == 0)
            months << m;
    return months;
}

qint64 openInterestOf(const SimSecurity& s, const QDate& today)
{
    const double front = 20000 + double(fixedTextHash(s.instrument + QStringLiteral("main")) % 180000);
    return qint64(std::llround(front * std::pow(0.35, std::max(0, monthRankOf(s, today)))));
}

qint64 previousOpenInterestOf(const SimSecurity& s, const QDate& today)
{
    // Between 90 % and 110 % of today's, stable for the contract: a main code's is its front
    // month's, as its open interest is (the two rows of one contract tell one day's change).
    const QString contract = s.code.endsWith(u"main") ? contractCodeOf(s.instrument, contractMonth(s, today)) : s.code;
    const QByteArray h = QCryptographicHash::hash(contract.toUtf8() + "/preOi", QCryptographicHash::Sha1);
    quint32 v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | quint8(h.at(i));
    return qint64(double(openInterestOf(s, today)) * (0.9 + 0.2 * (double(v) / 4294967296.0)));
}

QString contractCodeOf(const QString& instrument, const QDate& month)
{
    return instrument + month.toString(QStringLiteral("yyMM"));
}

int monthRankOf(const SimSecurity& s, const QDate& today)
{
    if (s.code.endsWith(u"main"))
        return 0;
    return int(listedMonths(s.instrument, today).indexOf(contractMonth(s, today)));
}

namespace {

// A calendar's hours as the terms write them: the day's sessions, then the one that opens the
// next trading day the evening before ("08:45-13:45\n14:00-05:15 (T+1)").
QString hoursOfCalendar(int calendar)
{
    auto clock = [](int minute) {
        minute = (minute % 1440 + 1440) % 1440;
        return QStringLiteral("%1:%2").arg(minute / 60, 2, 10, QLatin1Char('0')).arg(minute % 60, 2, 10, QLatin1Char('0'));
    };
    QStringList day, before;
    for (const auto& [from, to] : LiveMarket::tradingDaySessions(calendar))
        (from < 0 ? before : day) << clock(from) + u'-' + clock(to) + (from < 0 ? QStringLiteral(" (T+1)") : QString());
    return (day + before).join(u'\n');
}

} // namespace

bool contractInfo(const SimSecurity& s, const QDate& today, double price, const QString& lang, const QString& specBase,
                  HqFuturesContractInfoVO* out)
{
    const Terms* t = tradequotes::isFutures(s) ? termsOf(s.instrument) : nullptr;
    if (!t || !out)
        return false;
    const bool en = lang == u"en_US";
    const auto pick = [en](const char* cn, const char* english) { return QString::fromUtf8(en ? english : cn); };
    out->Clear();
    const QDate month = contractMonth(s, today);
    const QDate last = lastTradingDayOf(s, today);
    out->set_contractcode(fieldBytes(s.code));
    out->set_contractname(fieldBytes(tradequotes::nameIn(s, lang)));
    out->set_expiredate(fieldBytes(last.toString(QStringLiteral("yyyy-MM-dd"))));
    // Delivered contracts give notice on the last business day before their month, or the
    // business day after their last trading day when trading ends before that (crude oil,
    // natural gas).
    if (t->settle == Settle::Physical) {
        const BusinessDays days = businessDaysOf(s.instrument);
        const QDate before = month.addMonths(-1);
        QDate notice = days.fromMonthEnd(before.year(), before.month(), 1);
        if (last < notice)
            for (notice = last.addDays(1); !days.isOpen(notice);)
                notice = notice.addDays(1);
        out->set_firstnoticedate(fieldBytes(notice.toString(QStringLiteral("yyyy-MM-dd"))));
    }
    out->set_underlying(fieldBytes(pick(t->underlyingCn, t->underlyingEn)));
    out->set_exchange(fieldBytes(pick(t->exchangeCn, t->exchangeEn)));
    out->set_contracttype(fieldBytes(pick(t->kindCn, t->kindEn)));
    out->set_contractsize(fieldBytes(pick(t->sizeCn, t->sizeEn)));
    out->set_currency(fieldBytes(QString::fromLatin1(t->currency)));
    out->set_minimumvariableunit(fieldBytes(pick(t->tickCn, t->tickEn)));
    if (price > 0)
        out->set_contractvalue(fieldBytes(moneyText(price * t->multiplier, t->currency)));
    out->set_deliveryway(fieldBytes(t->settle == Settle::Cash ? pick("现金交割", "Cash settlement")
                                                                : pick("实物交割", "Physical delivery")));
    // A Singapore contract's hours are those of its calendar, which its quotes and charts keep.
    const int calendar = LiveMarket::calendarOf(s);
    out->set_tradinghours(fieldBytes(LiveMarket::isSgFuturesCalendar(calendar) ? hoursOfCalendar(calendar)
                                                                                : QString::fromUtf8(t->hours)));
    out->set_timezone(fieldBytes(pick(t->zoneCn, t->zoneEn)));
    if (!specBase.isEmpty())
        out->set_exchangespecification(
            fieldBytes(specBase + QStringLiteral("/pages/futuresSpec?code=") + QString::fromLatin1(t->instrument)));
    return true;
}

} // namespace futures

namespace {

constexpr int kUnknownContract = 30001;

// The Hong Kong continuous month codes ("999010.HK" the HSI future of the current month,
// "999011.HK" of the next, "999050.HK" and "999051.HK" the HSCEI's) stand for a month of their
// index's full-size future: its terms are that contract's (the main code's, whose front month
// the current month is, while the month is not listed). nullptr for any other code.
const SimSecurity* contractOfContinuousMonth(const SimulatedMarket& market, const SimSecurity& s,
                                             const std::function<QDate(const SimSecurity&)>& dayOf)
{
    if (s.market != 0 || tradequotes::isFutures(s) || s.follows.isEmpty() || !s.code.startsWith(u"9990")
        || !s.code.endsWith(u".HK"))
        return nullptr;
    const SimSecurity* main = nullptr;
    for (const SimSecurity& m : market.securities())
        if (tradequotes::isFutures(m) && m.market == 0 && m.code.endsWith(u"main") && !m.instrument.startsWith(u'M')
            && !m.follows.isEmpty() && m.follows.first().first == s.follows.first().first) {
            main = &m;
            break;
        }
    if (!main)
        return nullptr;
    const int rank = s.code.at(s.code.indexOf(u'.') - 1) == u'1' ? 1 : 0;
    const QList<QDate> months = futures::listedMonths(main->instrument, dayOf(*main));
    if (rank < months.size())
        if (const SimSecurity* month = market.find(main->code.chopped(4) + months[rank].toString(QStringLiteral("yyMM"))))
            return month;
    return rank == 0 ? main : nullptr;
}

QByteArray htmlEscapedUtf8(const QString& s)
{
    return s.toHtmlEscaped().toUtf8();
}

} // namespace

const SimSecurity* futures::continuousMonthContract(const SimulatedMarket& market, const SimSecurity& security,
                                                   const QDateTime& at)
{
    return contractOfContinuousMonth(market, security, [&at](const SimSecurity& s) { return futures::listingDay(s, at); });
}

SimSecurity futures::quotedContractOf(const LiveMarket& live, const SimSecurity& security)
{
    if (!live.sameQuoteAs || !security.code.startsWith(u"9990"))
        return security;
    const QString other = live.sameQuoteAs(security.code);
    const SimSecurity* contract = other.isEmpty() || other == security.code ? nullptr : live.market().find(other);
    return contract ? *contract : security;
}

void installFuturesContractInfo(BackendServer& server)
{
    SocketService& sockets = server.sockets();
    SimulatedMarket& market = server.market();
    BackendServer* srv = &server;
    const auto specBase = [srv] { return QStringLiteral("https://127.0.0.1:%1").arg(srv->ports().https); };
    // The day a contract's terms are read on: the day its exchange lists its months by.
    const auto today = [srv](const SimSecurity& sec) {
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        return futures::listingDay(sec, live ? live->now() : QDateTime::currentDateTimeUtc());
    };

    sockets.registerHandler(HqFuturesContractInfoRequestMsgType, [srv, &market, specBase, today](const SocketService::Request& r) {
        const auto req = payloadOf<HqFuturesContractInfoRequest>(r);
        const QString code = req ? fieldText(req->securitycode()) : QString();
        const SimSecurity* asked = code.isEmpty() ? nullptr : market.find(code);
        const SimSecurity* sec = asked;
        if (const SimSecurity* month = sec ? contractOfContinuousMonth(market, *sec, today) : nullptr)
            sec = month;
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        const LiveQuote* quote = sec && live ? live->quote(sec->code) : nullptr;
        const double price = quote && quote->last > 0 ? quote->last : (sec ? sec->lastClose : 0);
        auto m = std::make_shared<HqFuturesContractInfoResponse>();
        if (!sec || !futures::contractInfo(*sec, today(*sec), price, req ? fieldText(req->lang()) : QString(), specBase(),
                                           m->mutable_data()))
            return fail(kUnknownContract, QStringLiteral("未找到该期货合约: %1").arg(code));
        // A continuous month code's terms are its month's, answered under the code asked for
        // (the screen matches the answer to the security it shows by that code).
        if (sec != asked) {
            m->mutable_data()->set_contractcode(fieldBytes(asked->code));
            m->mutable_data()->set_contractname(fieldBytes(tradequotes::nameIn(*asked, req ? fieldText(req->lang()) : QString())));
        }
        return withPayload(m);
    });

    // The months a main code's exchange lists on the market's day, the front month first, as the
    // day's listing holds them: tests take the live months from here instead of naming one.
    server.control().route("GET", QStringLiteral("/futures/months"), [srv, &market](const QHttpServerRequest& request) {
        const QString code = QUrlQuery(request.url()).queryItemValue(QStringLiteral("code"));
        const SimSecurity* main = market.find(code);
        if (!main || !tradequotes::isFutures(*main) || !code.endsWith(u"main"))
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("unknown main code")}}, 404);
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        const QDate day = futures::listingDay(*main, live ? live->now() : QDateTime::currentDateTimeUtc());
        QJsonArray months;
        for (const QDate& m : futures::listedMonths(main->instrument, day))
            if (const QString month = code.chopped(4) + m.toString(QStringLiteral("yyMM")); market.find(month))
                months.append(month);
        return HttpReply::json({{QStringLiteral("code"), code}, {QStringLiteral("months"), months}});
    });

    // The exchange's page of an instrument, as the answers link it.
    server.https().route("GET", QStringLiteral("/pages/futuresSpec"), [&market, today](const QHttpServerRequest& request) {
        const QString instrument = QUrlQuery(request.url()).queryItemValue(QStringLiteral("code"));
        const SimSecurity* main = market.find(instrument + QStringLiteral("main"));
        HqFuturesContractInfoVO vo;
        if (!main || !futures::contractInfo(*main, today(*main), main->lastClose, QStringLiteral("zh_CN"), QString(), &vo))
            return HttpReply::text("unknown instrument\n", 404);
        QByteArray rows;
        const auto row = [&rows](const char* key, const std::string& value) {
            rows += "<tr><td>" + QByteArray(key) + "</td><td>" + htmlEscapedUtf8(QString::fromStdString(value)) +
                    "</td></tr>";
        };
        row("标的", vo.underlying());
        row("交易所", vo.exchange());
        row("合约类型", vo.contracttype());
        row("合约规模", vo.contractsize());
        row("货币", vo.currency());
        row("最小变动单位", vo.minimumvariableunit());
        row("交割方式", vo.deliveryway());
        row("交易时间", vo.tradinghours());
        row("所在时区", vo.timezone());
        HttpReply reply;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" +
                     htmlEscapedUtf8(instrument) +
                     "</title><style>body{font-family:sans-serif;margin:16px} td{padding:2px 12px 2px 0}</style>"
                     "</head><body><h1>" +
                     htmlEscapedUtf8(instrument) + "</h1><table>" + rows + "</table></body></html>\n";
        return reply;
    });
}

} // namespace backend

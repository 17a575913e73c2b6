#include "backend/market/StockScreener.h"

#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/member/RankingLists.h"
#include "proto/screener.pb.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace backend::screener {

namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

std::optional<double> boundOf(const std::string& text, double unit)
{
    bool ok = false;
    const double v = qs(text).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v * unit;
}

// ---- indicator series (oldest first) ----

QList<double> movingAverage(const QList<double>& x, int n)
{
    QList<double> out(x.size(), std::nan(""));
    double sum = 0;
    for (qsizetype i = 0; i < x.size(); ++i) {
        sum += x[i];
        if (i >= n)
            sum -= x[i - n];
        if (i >= n - 1)
            out[i] = sum / n;
    }
    return out;
}

QList<double> exponentialAverage(const QList<double>& x, int n)
{
    QList<double> out(x.size(), 0.0);
    const double a = 2.0 / (n + 1);
    for (qsizetype i = 0; i < x.size(); ++i)
        out[i] = i == 0 ? x[0] : a * x[i] + (1 - a) * out[i - 1];
    return out;
}

// SMA(X, N, M): the weighted running average of the trading tools.
QList<double> runningAverage(const QList<double>& x, int n, int m)
{
    QList<double> out(x.size(), 0.0);
    for (qsizetype i = 0; i < x.size(); ++i)
        out[i] = i == 0 ? x[0] : (m * x[i] + (n - m) * out[i - 1]) / n;
    return out;
}

bool crossedAbove(double prevA, double prevB, double a, double b)
{
    return prevA <= prevB && a > b;
}

bool averageSignal(const QList<double>& close, const QString& signal, bool exponential)
{
    const qsizetype n = close.size();
    if (n < 21)
        return false;
    const QList<double> m5 = exponential ? exponentialAverage(close, 5) : movingAverage(close, 5);
    const QList<double> m10 = exponential ? exponentialAverage(close, 10) : movingAverage(close, 10);
    const QList<double> m20 = exponential ? exponentialAverage(close, 20) : movingAverage(close, 20);
    const qsizetype i = n - 1;
    QString s = signal;
    if (s.startsWith(u"ema_"))
        s = s.mid(4);
    if (s == u"mua")
        return m5[i] > m10[i] && m10[i] > m20[i];
    if (s == u"sa")
        return m5[i] < m10[i] && m10[i] < m20[i];
    if (s == u"pa") {
        const double hi = std::max({m5[i], m10[i], m20[i]}), lo = std::min({m5[i], m10[i], m20[i]});
        return lo > 0 && (hi - lo) / lo < 0.01;
    }
    if (s == u"ma5u" || s == u"ema5u")
        return close[i] > m5[i];
    if (s == u"ma20u" || s == u"ema20u")
        return close[i] > m20[i];
    if (s == u"ma5uma20" || s == u"ema5uema20")
        return crossedAbove(m5[i - 1], m20[i - 1], m5[i], m20[i]);
    return false;
}

bool rsiSignal(const QList<double>& close, const QString& signal)
{
    if (close.size() < 13)
        return false;
    QList<double> up, move;
    for (qsizetype i = 1; i < close.size(); ++i) {
        const double d = close[i] - close[i - 1];
        up << std::max(d, 0.0);
        move << std::abs(d);
    }
    const double a = runningAverage(up, 12, 1).last(), b = runningAverage(move, 12, 1).last();
    const double rsi = b > 0 ? a / b * 100 : 50;
    if (signal == u"rsi12_u80") return rsi > 80;
    if (signal == u"rsi12_u50") return rsi > 50;
    if (signal == u"rsi12_l50") return rsi < 50;
    if (signal == u"rsi12_l20") return rsi < 20;
    return false;
}

bool macdSignal(const QList<double>& close, const QString& signal)
{
    if (close.size() < 35)
        return false;
    const QList<double> fast = exponentialAverage(close, 12), slow = exponentialAverage(close, 26);
    QList<double> dif;
    for (qsizetype i = 0; i < close.size(); ++i)
        dif << fast[i] - slow[i];
    const QList<double> dea = exponentialAverage(dif, 9);
    const qsizetype i = close.size() - 1;
    if (signal == u"gc")
        return crossedAbove(dif[i - 1], dea[i - 1], dif[i], dea[i]);
    if (signal == u"dc")
        return crossedAbove(dea[i - 1], dif[i - 1], dea[i], dif[i]);
    return false;
}

bool bollSignal(const QList<double>& close, const QString& signal, int n)
{
    if (n < 2 || close.size() < n + 1)
        return false;
    auto band = [&](qsizetype at, double* mid, double* upper, double* lower) {
        double sum = 0, sq = 0;
        for (qsizetype k = at - n + 1; k <= at; ++k) {
            sum += close[k];
            sq += close[k] * close[k];
        }
        *mid = sum / n;
        const double sd = std::sqrt(std::max(0.0, sq / n - *mid * *mid));
        *upper = *mid + 2 * sd;
        *lower = *mid - 2 * sd;
    };
    const qsizetype i = close.size() - 1;
    double m0, u0, l0, m1, u1, l1;
    band(i - 1, &m0, &u0, &l0);
    band(i, &m1, &u1, &l1);
    const double c0 = close[i - 1], c1 = close[i];
    if (signal == u"cau") return crossedAbove(c0, u0, c1, u1);
    if (signal == u"cam") return crossedAbove(c0, m0, c1, m1);
    if (signal == u"cbm") return crossedAbove(m0, c0, m1, c1);
    if (signal == u"cbl") return crossedAbove(l0, c0, l1, c1);
    return false;
}

bool kdjSignal(const CycleBars& bars, const QString& signal)
{
    const qsizetype n = bars.close.size();
    if (n < 10 || bars.high.size() != n || bars.low.size() != n)
        return false;
    QList<double> rsv;
    for (qsizetype i = 0; i < n; ++i) {
        double hi = bars.high[i], lo = bars.low[i];
        for (qsizetype k = std::max<qsizetype>(0, i - 8); k <= i; ++k) {
            hi = std::max(hi, bars.high[k]);
            lo = std::min(lo, bars.low[k]);
        }
        rsv << (hi > lo ? (bars.close[i] - lo) / (hi - lo) * 100 : 50);
    }
    const QList<double> k = runningAverage(rsv, 3, 1), d = runningAverage(k, 3, 1);
    const qsizetype i = n - 1;
    if (signal == u"kdj_gc")
        return crossedAbove(k[i - 1], d[i - 1], k[i], d[i]);
    if (signal == u"kdj_dc")
        return crossedAbove(d[i - 1], k[i - 1], d[i], k[i]);
    return false;
}

bool newHigh(const QList<double>& close, const QString& id)
{
    if (close.isEmpty())
        return false;
    qsizetype days = 0;
    if (id == u"all")
        days = close.size();
    else if (id.startsWith(u'd'))
        days = id.mid(1).toInt();
    if (days <= 0)
        return false;
    const double last = close.last();
    for (qsizetype k = std::max<qsizetype>(0, close.size() - days); k < close.size(); ++k)
        if (close[k] > last)
            return false;
    return true;
}

quint32 screenerHash(const QString& text)
{
    quint32 h = 2166136261u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

// A stable figure in [lo, hi) from the code and the figure's key.
double generated(const QString& code, const char* key, double lo, double hi)
{
    return lo + (hi - lo) * double(screenerHash(code + QLatin1String(key)) % 100000) / 100000.0;
}

double periodGain(const QList<double>& close, qsizetype bars)
{
    if (close.size() < 2)
        return 0;
    const double from = close.at(std::max<qsizetype>(0, close.size() - 1 - bars));
    return from > 0 ? (close.last() - from) / from * 100 : 0;
}

CycleBars barsOf(const QList<HistoryBar>& bars)
{
    CycleBars out;
    for (const HistoryBar& b : bars) {
        out.close << b.close;
        out.high << b.high;
        out.low << b.low;
    }
    return out;
}

const QStringList kBoardKeys{QStringLiteral("industryCode"), QStringLiteral("conceptCode"), QStringLiteral("indexCode")};
const QStringList kDayBarKeys{QStringLiteral("highAndLowLimitedWeek"),   QStringLiteral("highAndLowLimitedMonth"),
                              QStringLiteral("highAndLowLimited3Month"), QStringLiteral("highAndLowLimited6Month"),
                              QStringLiteral("highAndLowLimitedYear"),   QStringLiteral("highAndLowLimitedThisYear"),
                              QStringLiteral("upnday"),                  QStringLiteral("downnday"),
                              QStringLiteral("newHighestPrice"),         QStringLiteral("avgTurnoverRate")};

} // namespace

int cycleIndex(const QString& cycType)
{
    static const QStringList ids{QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4")};
    return int(ids.indexOf(cycType));
}

bool isTechnicalKey(const QString& key)
{
    return key == u"ma" || key == u"ema" || key == u"rsi" || key == u"macd" || key == u"boll" || key == u"kdj";
}

Condition conditionOf(const PickerConditionParam& p)
{
    Condition c;
    c.key = qs(p.key());
    c.fieldType = qs(p.pickfieldtype());
    for (const std::string& v : p.value())
        c.values << qs(v);
    bool unitOk = false;
    const double unit = qs(p.unitval()).toDouble(&unitOk);
    const double scale = unitOk && unit > 0 ? unit : 1.0;
    c.min = boundOf(p.minval(), scale);
    c.max = boundOf(p.maxval(), scale);
    c.minText = qs(p.minval()).trimmed();
    c.maxText = qs(p.maxval()).trimmed();
    c.cycle = cycleIndex(qs(p.cyctype()));
    c.techParam = qs(p.techparam());
    return c;
}

Needs needsOf(const QList<Condition>& conditions, const QString& orderBy)
{
    Needs n;
    n.dayBars = kDayBarKeys.contains(orderBy);
    for (const Condition& c : conditions) {
        n.boards = n.boards || kBoardKeys.contains(c.key);
        n.dayBars = n.dayBars || kDayBarKeys.contains(c.key);
        if (isTechnicalKey(c.key) && c.cycle >= 0)
            n.cycles[size_t(c.cycle)] = true;
    }
    return n;
}

bool technicalSignal(const CycleBars& bars, const QString& key, const QString& signal, const QString& techParam)
{
    if (key == u"ma") return averageSignal(bars.close, signal, false);
    if (key == u"ema") return averageSignal(bars.close, signal, true);
    if (key == u"rsi") return rsiSignal(bars.close, signal);
    if (key == u"macd") return macdSignal(bars.close, signal);
    if (key == u"boll") return bollSignal(bars.close, signal, techParam.toInt());
    if (key == u"kdj") return kdjSignal(bars, signal);
    return false;
}

bool matches(const Subject& s, const Condition& c)
{
    if (c.key == u"selectRange")
        return c.values.contains(s.code);
    if (c.key == u"listingDate") {
        if (!c.minText.isEmpty() && s.listingDate < c.minText)
            return false;
        return c.maxText.isEmpty() || s.listingDate <= c.maxText;
    }
    if (c.key == u"exchangeCode")
        return c.values.isEmpty() || c.values.contains(s.exchangeNumber);
    if (kBoardKeys.contains(c.key)) {
        bool any = false;
        for (const QString& v : c.values) {
            if (v.isEmpty())
                continue;
            if (s.boards.contains(v))
                return true;
            any = true;
        }
        return !any; // nothing chosen restricts nothing
    }
    if (c.key == u"newHighestPrice") {
        for (const QString& v : c.values)
            if (!v.isEmpty() && !newHigh(s.cycles[kDayCycle].close, v))
                return false;
        return true;
    }
    if (isTechnicalKey(c.key)) {
        if (c.cycle < 0)
            return false;
        for (const QString& v : c.values)
            if (!technicalSignal(s.cycles[size_t(c.cycle)], c.key, v, c.techParam))
                return false;
        return !c.values.isEmpty();
    }
    // A range over a figure; a figure the subject does not have meets no bound.
    if (!c.min && !c.max)
        return true;
    const auto it = s.values.constFind(c.key);
    if (it == s.values.constEnd())
        return false;
    if (c.min && *it < *c.min)
        return false;
    return !(c.max && *it > *c.max);
}

QStringList screen(const QList<Subject>& subjects, const QList<Condition>& conditions, const QString& orderBy,
                   const QString& order, int offset, int limit, int* total)
{
    struct Hit {
        double value;
        const Subject* s;
    };
    std::vector<Hit> hits;
    hits.reserve(size_t(subjects.size()));
    const QString key = orderBy.isEmpty() ? QStringLiteral("highAndLowLimited") : orderBy;
    for (const Subject& s : subjects) {
        bool keep = true;
        for (const Condition& c : conditions)
            if (!(keep = matches(s, c)))
                break;
        if (keep)
            hits.push_back({key == u"listingDate" ? s.listingDate.toDouble() : s.values.value(key, 0.0), &s});
    }
    const bool ascending = order.compare(u"ASC", Qt::CaseInsensitive) == 0;
    std::stable_sort(hits.begin(), hits.end(), [ascending](const Hit& a, const Hit& b) {
        if (a.value != b.value)
            return ascending ? a.value < b.value : a.value > b.value;
        return a.s->code < b.s->code;
    });
    if (total)
        *total = int(hits.size());
    QStringList codes;
    const size_t from = size_t(std::max(0, offset));
    for (size_t i = from; i < hits.size() && (limit <= 0 || codes.size() < limit); ++i)
        codes << hits[i].s->code;
    return codes;
}

QList<const SimSecurity*> universe(BackendServer& server, const QString& exchangeType)
{
    const char* dataType = exchangeType == u"K" ? "10000" : exchangeType == u"P" ? "20000" : "30000";
    QList<const SimSecurity*> out;
    for (const SimSecurity& s : server.market().securities())
        if (s.dataType == QLatin1String(dataType) && s.subType != u"RIGHTS" && !s.coming)
            out << &s;
    return out;
}

Subject subjectOf(BackendServer& server, const PriceHistory* history, const SimSecurity& sec, const Needs& needs)
{
    Subject s;
    s.code = sec.code;
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    const LiveQuote* q = live ? live->quote(sec.code) : nullptr;
    const double last = q && q->last > 0 ? q->last : (sec.lastPrice > 0 ? sec.lastPrice : sec.lastClose);
    const double preClose = q && q->preClose > 0 ? q->preClose : sec.lastClose;
    const double high = q && q->high > 0 ? q->high : last;
    const double low = q && q->low > 0 ? q->low : last;
    const double volume = q ? double(q->volume) : 0;
    const double turnover = q ? q->turnover : 0;
    const marketlists::CompanyFigures company = marketlists::companyFigures(sec);
    double speed = 0;
    if (auto* lists = server.findChild<RankingLists*>())
        speed = lists->figures(sec).speed;

    auto& v = s.values;
    v.insert(QStringLiteral("lastPrice"), last);
    v.insert(QStringLiteral("highAndLowLimited"), preClose > 0 ? (last - preClose) / preClose * 100 : 0);
    v.insert(QStringLiteral("speed"), speed);
    v.insert(QStringLiteral("volume"), volume);
    v.insert(QStringLiteral("turnOver"), turnover);
    v.insert(QStringLiteral("swing"), preClose > 0 ? (high - low) / preClose * 100 : 0);
    v.insert(QStringLiteral("turnOverRatio"), company.floatShares > 0 ? volume / company.floatShares * 100 : 0);
    v.insert(QStringLiteral("comShsVal"), last * company.floatShares);
    v.insert(QStringLiteral("totalMarketCap"), last * company.shares);
    v.insert(QStringLiteral("peTTM"), company.peTtm);
    v.insert(QStringLiteral("PE"), company.peTtm * generated(sec.code, "PE", 0.85, 1.15));
    v.insert(QStringLiteral("pbNew"), company.pb);
    v.insert(QStringLiteral("peg"), generated(sec.code, "peg", 0.2, 3.0));
    v.insert(QStringLiteral("dividendRatio"), generated(sec.code, "dividendRatio", 0, 8));
    v.insert(QStringLiteral("dividendRatioTTM"), generated(sec.code, "dividendRatioTTM", 0, 8));
    v.insert(QStringLiteral("currentRatio"), generated(sec.code, "currentRatio", 0.5, 3.5));
    v.insert(QStringLiteral("quickRatio"), generated(sec.code, "quickRatio", 0.3, 3.0));
    v.insert(QStringLiteral("epsTTM"), company.peTtm != 0 ? last / company.peTtm : 0);
    v.insert(QStringLiteral("cfps"), last * generated(sec.code, "cfps", -0.05, 0.2));
    v.insert(QStringLiteral("assetsLiabilityRatio"), generated(sec.code, "assetsLiabilityRatio", 10, 90));
    v.insert(QStringLiteral("mainGrossProfitRatio"), generated(sec.code, "mainGrossProfitRatio", -10, 70));
    v.insert(QStringLiteral("saleNetProfitRatio"), generated(sec.code, "saleNetProfitRatio", -20, 40));
    v.insert(QStringLiteral("revenueGrowthRatio"), generated(sec.code, "revenueGrowthRatio", -30, 60));
    v.insert(QStringLiteral("netProfitGrowthRatio"), generated(sec.code, "netProfitGrowthRatio", -50, 80));
    v.insert(QStringLiteral("roe"), generated(sec.code, "roe", -10, 30));
    v.insert(QStringLiteral("roa"), generated(sec.code, "roa", -5, 15));
    v.insert(QStringLiteral("payoutRatio"), generated(sec.code, "payoutRatio", 0, 90));
    v.insert(QStringLiteral("payoutRatioTTM"), generated(sec.code, "payoutRatioTTM", 0, 90));
    v.insert(QStringLiteral("beta"), generated(sec.code, "beta", -0.5, 2.5));
    v.insert(QStringLiteral("mainFundFlowIn"), turnover * generated(sec.code, "mainFundFlowIn", -0.2, 0.2));
    v.insert(QStringLiteral("fundFlowIn"), turnover * generated(sec.code, "fundFlowIn", -0.3, 0.3));
    v.insert(QStringLiteral("volatility"), sec.volatility * 100);
    s.listingDate = company.listingDate;
    if (sec.market == 1)
        s.exchangeNumber = sec.aBlockType == 101 || sec.aBlockType == 301 ? QStringLiteral("1") : QStringLiteral("2");
    else if (sec.market == 2)
        s.exchangeNumber = sec.usBoard;

    if (needs.boards) {
        SimulatedMarket& market = server.market();
        const QChar marketDigit = sec.dataType.isEmpty() ? QChar() : sec.dataType.front();
        for (const SimSecurity& board : market.securities()) {
            const bool boardKind = board.dataType.size() == 5 && board.dataType.front() == marketDigit
                                   && (board.dataType.endsWith(u"006") || board.dataType.endsWith(u"007")
                                       || board.dataType.endsWith(u"001"));
            if (boardKind && marketlists::isInBoard(market, sec, board))
                s.boards.insert(board.code);
        }
    }
    if (history) {
        if (needs.dayBars || needs.cycles[kDayCycle]) {
            s.cycles[kDayCycle] = barsOf(history->dayBars(sec));
            const QList<double>& close = s.cycles[kDayCycle].close;
            v.insert(QStringLiteral("highAndLowLimitedWeek"), periodGain(close, 5));
            v.insert(QStringLiteral("highAndLowLimitedMonth"), periodGain(close, 21));
            v.insert(QStringLiteral("highAndLowLimited3Month"), periodGain(close, 63));
            v.insert(QStringLiteral("highAndLowLimited6Month"), periodGain(close, 126));
            v.insert(QStringLiteral("highAndLowLimitedYear"), periodGain(close, 250));
            const QList<HistoryBar> days = history->dayBars(sec);
            qsizetype sinceYear = 0;
            for (qsizetype i = 0; i < days.size(); ++i)
                if (days[i].date.year() == days.last().date.year()) {
                    sinceYear = days.size() - i;
                    break;
                }
            v.insert(QStringLiteral("highAndLowLimitedThisYear"), periodGain(close, sinceYear));
            int up = 0, down = 0;
            for (qsizetype i = close.size() - 1; i > 0 && close[i] > close[i - 1]; --i)
                ++up;
            for (qsizetype i = close.size() - 1; i > 0 && close[i] < close[i - 1]; --i)
                ++down;
            v.insert(QStringLiteral("upnday"), up);
            v.insert(QStringLiteral("downnday"), down);
            double recent = 0;
            for (qsizetype i = std::max<qsizetype>(0, days.size() - 3); i < days.size(); ++i)
                recent += company.floatShares > 0 ? double(days[i].volume) / company.floatShares * 100 : 0;
            v.insert(QStringLiteral("avgTurnoverRate"), recent / 3);
        }
        if (needs.cycles[0])
            s.cycles[0] = barsOf(history->minuteBars(sec, 30, 0, 0, 0, 200));
        if (needs.cycles[1])
            s.cycles[1] = barsOf(history->minuteBars(sec, 60, 0, 0, 0, 200));
        if (needs.cycles[3])
            s.cycles[3] = barsOf(history->periodBars(sec, 3, 0));
        if (needs.cycles[4])
            s.cycles[4] = barsOf(history->periodBars(sec, 4, 0));
    }
    return s;
}

QList<Subject> subjects(BackendServer& server, const PriceHistory* history, const QList<const SimSecurity*>& stocks,
                        const Needs& needs)
{
    QList<Subject> out;
    out.reserve(stocks.size());
    for (const SimSecurity* s : stocks)
        out << subjectOf(server, history, *s, needs);
    return out;
}

} // namespace backend::screener

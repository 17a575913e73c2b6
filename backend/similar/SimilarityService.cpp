/*
 * Serves two signed queries on the day closes of the simulated market's securities: a forecast,
 * which finds the past windows most like a stock's latest stretch and what followed them, and a
 * pattern pick, which ranks stocks by likeness to a chosen stretch. Both check their fields,
 * choose candidates and score them through the matcher, reading bars from a shared cache that is
 * renewed when the day changes. The forecast answers at once, while the pattern pick is polled and
 * reports progress before its rows. A control route sets how that polling behaves.
 */
#include "backend/similar/SimilarityService.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/https/HttpsService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/member/WatchlistStore.h"
#include "backend/similar/SimilarityMatcher.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <memory>

namespace backend {

namespace {

const QString kDateFormat = QStringLiteral("yyyyMMdd");

HttpsService::Answer similarFailure(const QString& message)
{
    HttpsService::Answer a;
    a.respCode = QStringLiteral("1");
    a.respMsg = message;
    return a;
}

// Reads a field sent either as a JSON number or as text: 30 and " 30 " both give "30". A missing
// field gives an empty string, which the callers treat as a default or refuse.
QString fieldText(const SignedRequest& r, const char16_t* key)
{
    const QJsonValue v = r.buzz.value(QStringView(key));
    return v.isDouble() ? QString::number(v.toDouble()) : v.toString().trimmed();
}

// A dataType such as "10000" passes and "10100" does not. Passing also means the type is not
// empty, so callers may read its first character.
bool isPlainStock(const SimSecurity& s)
{
    return !s.coming && s.dataType.size() == 5 && s.dataType.endsWith(QStringLiteral("0000"));
}

// polls counts the answers already given for this key, and it alone decides the progress shown.
// computed is kept apart from rows because a finished pick may have no rows.
struct PatternJob {
    QString key; // the pick: code, dates, scope and day
    int polls = 0;
    QJsonArray rows;
    bool computed = false;
};

// A QObject child of the server, which therefore owns and deletes it. The handlers capture this.
class SimilarityService : public QObject {
public:
    explicit SimilarityService(BackendServer& server) : QObject(&server), m_server(server) {}

    void install();

private:
    // Made on first use, since the live market may not be there yet. Until it is, each call
    // returns null and the next one tries again.
    const PriceHistory* history()
    {
        if (!m_history) {
            const LiveMarket* live = tradequotes::liveMarketOf(m_server);
            if (!live)
                return nullptr;
            m_history = std::make_unique<PriceHistory>(*live, tradequotes::entitlementsOf(m_server));
        }
        return m_history.get();
    }

    // Day bars of a security, kept for the day they were made on.
    const QList<HistoryBar>& bars(const SimSecurity& s)
    {
        const PriceHistory* h = history();
        const QDate today = h ? h->today(s) : QDate();
        // The reference into the hash is used only within this call, and nothing is inserted while
        // it is held. What callers keep is a reference into the shared entry, which does not move
        // when the hash grows.
        std::shared_ptr<Cached>& slot = m_bars[s.code];
        if (!slot)
            slot = std::make_shared<Cached>();
        Cached& c = *slot;
        // Without a history the day is an invalid QDate and the entry is filled with no bars. Once
        // a history exists its valid day differs from that, so the bars are made again.
        if (!c.made || c.day != today) {
            c.bars = h ? h->dayBars(s) : QList<HistoryBar>();
            c.closes.clear();
            c.closes.reserve(c.bars.size());
            // closes is rebuilt together with bars, so an index found in one holds in the other.
            // forecast() and patternRows() depend on this.
            for (const HistoryBar& b : c.bars)
                c.closes.append(b.close);
            c.day = today;
            c.made = true;
        }
        return c.bars;
    }
    const QList<double>& closes(const SimSecurity& s)
    {
        // Makes sure the entry exists and is of today; without it the value() below could return a
        // null pointer. The reference outlasts the temporary shared_ptr because the hash holds
        // another.
        bars(s);
        return m_bars.value(s.code)->closes;
    }

    QList<const SimSecurity*> forecastCandidates(const SimSecurity& source, int range);
    QList<const SimSecurity*> patternCandidates(const SimSecurity& source, const QString& scope);
    HttpsService::Answer forecast(const SignedRequest& r);
    HttpsService::Answer pattern(const SignedRequest& r);
    QJsonArray patternRows(const SignedRequest& r, const SimSecurity& source, const QList<double>& shape,
                           const QString& scope, int selectDay, int limit);
    // The "sid:" prefix keeps the key of a session without a member apart from member ids.
    QString memberKey(const SignedRequest& r) const
    {
        const EntitlementService* e = tradequotes::entitlementsOf(m_server);
        const QString member = e ? e->memberOfSid(r.sid()) : QString();
        return member.isEmpty() ? QStringLiteral("sid:") + r.sid() : member;
    }

    // made tells an entry never filled from one that was filled and has no bars.
    struct Cached {
        QDate day;
        bool made = false;
        QList<HistoryBar> bars;
        QList<double> closes;
    };

    BackendServer& m_server;
    std::unique_ptr<PriceHistory> m_history;
    // Held apart so that references to one stay good while others are added.
    QHash<QString, std::shared_ptr<Cached>> m_bars;
    QHash<QString, PatternJob> m_jobs; // member -> the current pick
    QString m_mode = QStringLiteral("normal");
};

// Range 0 takes the stocks of the source's board, 1 those of market 0, 2 those of market 2, and 3
// those of the remaining markets. The source is not left out, so its own earlier windows can
// match. Its dataType must not be empty, which forecast() checks first.
QList<const SimSecurity*> SimilarityService::forecastCandidates(const SimSecurity& source, int range)
{
    SimulatedMarket& market = m_server.market();
    QList<const SimSecurity*> out;
    if (range == 0) {
        for (const SimSecurity& board : market.securities()) {
            if (boardKindOf(board.dataType) != 1 || board.dataType.at(0) != source.dataType.at(0) ||
                !marketlists::isInBoard(market, source, board))
                continue;
            for (const SimSecurity& s : market.securities())
                if (isPlainStock(s) && s.dataType.at(0) == board.dataType.at(0) && marketlists::isInBoard(market, s, board))
                    out.append(&s);
            // Only the first board that holds the source is used, even if it is in several.
            break;
        }
        // With no board, or none with plain stocks, the source is compared with its own past
        // alone.
        if (out.isEmpty())
            out.append(&source);
        return out;
    }
    for (const SimSecurity& s : market.securities()) {
        if (!isPlainStock(s))
            continue;
        const bool in = range == 1 ? s.market == 0 : range == 2 ? s.market == 2 : s.market != 0 && s.market != 2;
        if (in)
            out.append(&s);
    }
    return out;
}

QList<const SimSecurity*> SimilarityService::patternCandidates(const SimSecurity& source, const QString& scope)
{
    QList<const SimSecurity*> out;
    for (const SimSecurity& s : m_server.market().securities()) {
        if (!isPlainStock(s))
            continue;
        // "STOCK" falls through to the last case, the source's own market. pattern() has refused
        // unknown scopes before this point.
        const bool in = scope == u"ALL"  ? true
                        : scope == u"HK" ? s.market == 0
                        : scope == u"US" ? s.market == 2
                        : scope == u"CN" ? s.market == 1
                                         : s.market == source.market;
        if (in)
            out.append(&s);
    }
    return out;
}

HttpsService::Answer SimilarityService::forecast(const SignedRequest& r)
{
    const QString code = fieldText(r, u"stockCode");
    const SimSecurity* source = m_server.market().find(code);
    if (!source || source->dataType.isEmpty())
        return similarFailure(QStringLiteral("证券不存在: %1").arg(code));
    // Text that is not a number becomes 0, which the checks on the allowed cycles refuse. The
    // range needs its own flag because 0 is a valid range.
    const int cycle = fieldText(r, u"analysisCycle").toInt();
    const int later = fieldText(r, u"forecastCycle").toInt();
    bool rangeOk = false;
    const int range = fieldText(r, u"analysisRange").toInt(&rangeOk);
    if (cycle != 30 && cycle != 60 && cycle != 120)
        return similarFailure(QStringLiteral("analysisCycle 无效: %1").arg(fieldText(r, u"analysisCycle")));
    if (later != 20 && later != 60)
        return similarFailure(QStringLiteral("forecastCycle 无效: %1").arg(fieldText(r, u"forecastCycle")));
    if (!rangeOk || range < 0 || range > 3)
        return similarFailure(QStringLiteral("analysisRange 无效: %1").arg(fieldText(r, u"analysisRange")));
    const QList<double>& own = closes(*source);
    HttpsService::Answer answer;
    answer.data = QJsonArray();
    // Too short a history is not an error: the answer succeeds with an empty list.
    if (own.size() < cycle)
        return answer;
    // The latest closes, copied out of the cache. With 500 closes and a cycle of 60 these are
    // indexes 440 to 499.
    const QList<double> shape = own.mid(own.size() - cycle);
    const QList<const SimSecurity*> candidates = forecastCandidates(*source, range);
    // Filled in the order of candidates, so that a match's series index also finds its security.
    // The pointers stay good while closes() adds further entries.
    QList<const QList<double>*> series;
    series.reserve(candidates.size());
    for (const SimSecurity* s : candidates)
        series.append(&closes(*s));
    QJsonArray rows;
    for (const similar::SeriesMatch& m : similar::bestMatches(shape, series, later, 20)) {
        const SimSecurity& s = *candidates[m.series];
        // A match at start 100 with cycle 30 and later 20 is dated by bars 100, 129 and 149. The
        // last index exists because bestMatches only offers windows with that many bars after
        // them.
        const QList<HistoryBar>& b = bars(s);
        rows.append(QJsonObject{
            {QStringLiteral("stockCode"), s.code},
            {QStringLiteral("stockName"), s.nameCn},
            {QStringLiteral("stockNameTc"), s.nameTw},
            {QStringLiteral("stockNameEn"), s.nameEn},
            {QStringLiteral("dataType"), s.dataType},
            {QStringLiteral("startDate"), b[m.start].date.toString(kDateFormat)},
            {QStringLiteral("endDate"), b[m.start + cycle - 1].date.toString(kDateFormat)},
            {QStringLiteral("forecastEndDate"), b[m.start + cycle - 1 + later].date.toString(kDateFormat)},
            {QStringLiteral("matchingDegree"), QString::number(m.degree, 'f', 2)},
            {QStringLiteral("forecastPercentageGain"), QString::number(m.gain, 'f', 2)},
        });
    }
    answer.data = rows;
    return answer;
}

QJsonArray SimilarityService::patternRows(const SignedRequest& r, const SimSecurity& source, const QList<double>& shape,
                                          const QString& scope, int selectDay, int limit)
{
    struct Hit {
        const SimSecurity* s;
        double degree;
        int end;
    };
    QList<Hit> hits;
    for (const SimSecurity* s : patternCandidates(source, scope)) {
        const QList<double>& c = closes(*s);
        // Leaves selectDay bars after the window: with 300 closes and selectDay 5 it ends at bar
        // 294, and bars 295 to 299 show what came next.
        const int end = int(c.size()) - 1 - selectDay;
        const double d = similar::degreeAt(shape, c, end);
        // Drops both -1, a series with no such window, and 0, no likeness.
        if (d > 0)
            hits.append({s, d, end});
    }
    // Equal degrees keep the market's order, so the cut at limit gives the same rows for the same
    // data.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.degree > b.degree; });
    if (hits.size() > limit)
        hits.resize(limit);
    const QStringList watched = watchlistGroupCodes(m_server, r.sid(), QStringLiteral("0"));
    QJsonArray rows;
    for (const Hit& h : hits) {
        const QList<HistoryBar>& b = bars(*h.s);
        const double base = b[h.end].close;
        // Starting from the window's last close keeps maxHighLow from going below 0, and makes it
        // 0 when no bars follow.
        double high = base;
        for (qsizetype i = h.end + 1; i < b.size(); ++i)
            high = std::max(high, b[i].high);
        // Fractions here, not percent as in forecast(): a base of 10, a last close of 11 and a
        // high of 12.5 give "0.1000" and "0.2500". matchingDegree is scaled likewise, so 95 is
        // sent as "0.9500".
        const double higlow = base > 0 ? (b.last().close - base) / base : 0;
        const double maxHighLow = base > 0 ? (high - base) / base : 0;
        rows.append(QJsonObject{
            {QStringLiteral("stockCode"), h.s->code},
            {QStringLiteral("stockName"), h.s->nameCn},
            {QStringLiteral("stockNameTc"), h.s->nameTw},
            {QStringLiteral("stockNameEn"), h.s->nameEn},
            {QStringLiteral("dataType"), h.s->dataType},
            {QStringLiteral("matchingDegree"), QString::number(h.degree / 100.0, 'f', 4)},
            {QStringLiteral("hasAdded"), watched.contains(h.s->code) ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("higlow"), QString::number(higlow, 'f', 4)},
            {QStringLiteral("maxHighLow"), QString::number(maxHighLow, 'f', 4)},
        });
    }
    return rows;
}

// Each call repeats the whole query. The checks run every time, and only a call that passes them
// all counts as a poll of the member's pick.
HttpsService::Answer SimilarityService::pattern(const SignedRequest& r)
{
    const QString code = fieldText(r, u"stockCode");
    const SimSecurity* source = m_server.market().find(code);
    if (!source || source->dataType.isEmpty())
        return similarFailure(QStringLiteral("证券不存在: %1").arg(code));
    QString scope = fieldText(r, u"correspondMarket");
    if (scope.isEmpty())
        scope = QStringLiteral("STOCK");
    static const QStringList kScopes = {QStringLiteral("STOCK"), QStringLiteral("ALL"), QStringLiteral("HK"),
                                        QStringLiteral("US"), QStringLiteral("CN")};
    if (!kScopes.contains(scope))
        return similarFailure(QStringLiteral("correspondMarket 无效: %1").arg(scope));
    bool dayOk = true;
    const QString dayText = fieldText(r, u"selecteDay");
    // An empty day means 0, the window ending at the latest bar; dayOk starts as true for that
    // case. Other text must be a number from 0 to 250.
    const int selectDay = dayText.isEmpty() ? 0 : dayText.toInt(&dayOk);
    if (!dayOk || selectDay < 0 || selectDay > 250)
        return similarFailure(QStringLiteral("selecteDay 无效: %1").arg(dayText));
    const QDate from = QDate::fromString(fieldText(r, u"startDate"), kDateFormat);
    const QDate to = QDate::fromString(fieldText(r, u"endDate"), kDateFormat);
    if (!from.isValid() || !to.isValid() || to < from)
        return similarFailure(QStringLiteral("形态日期无效"));
    const int resultText = fieldText(r, u"resultNum").toInt();
    // A missing, unreadable or non-positive count means 100, which is also the most: 20 stays 20
    // and 250 becomes 100.
    const int limit = resultText > 0 ? std::min(resultText, 100) : 100;

    QList<double> shape;
    for (const HistoryBar& b : bars(*source))
        if (b.date >= from && b.date <= to)
            shape.append(b.close);
    // One close has no shape to correlate, so at least two bars must fall within the dates, both
    // ends included.
    if (shape.size() < 2)
        return similarFailure(QStringLiteral("该股票在所选日期内没有K线"));
    // Placed after the checks and before the job is touched, so bad fields keep their own messages
    // and a failed call does not advance the progress.
    if (m_mode == u"fail")
        return similarFailure(QStringLiteral("形态选股失败，请稍后再试"));

    // The reference is used to the end of the call, so nothing called from here may insert into
    // m_jobs: a growing hash can move its values.
    PatternJob& job = m_jobs[memberKey(r)];
    const QString key = QStringList{source->code, from.toString(kDateFormat), to.toString(kDateFormat), scope,
                                    QString::number(selectDay), QString::number(limit)}
                            .join(u'|');
    // A member has one pick at a time. Changing any part of the key, even the limit, starts again
    // from 0 and drops the former rows.
    if (job.key != key)
        job = PatternJob{key};
    static const double kSteps[] = {0, 37.5, 75, 100};
    // In normal mode the first four polls answer 0, 37.5, 75 and 100, and later ones stay at 100.
    // "hang" stops at 75, but polls goes on counting, so once the mode is normal again the next
    // poll may finish at once.
    const int step = std::min(job.polls, m_mode == u"hang" ? 2 : 3);
    ++job.polls;
    QJsonObject data{{QStringLiteral("progressBar"), kSteps[step]}};
    if (step == 3) {
        // The search runs on the first poll that reaches 100. Later polls of the same pick get the
        // stored rows, with the prices and hasAdded marks of that moment.
        if (!job.computed) {
            job.rows = patternRows(r, *source, shape, scope, selectDay, limit);
            job.computed = true;
        }
        data.insert(QStringLiteral("similarStockList"), job.rows);
    }
    HttpsService::Answer answer;
    answer.data = data;
    return answer;
}

void SimilarityService::install()
{
    m_server.https().addSignedEndpoint(QStringLiteral("/selectionStock/forecastSimilarLine"),
                                       [this](const SignedRequest& r) { return forecast(r); });
    m_server.https().addSignedEndpoint(QStringLiteral("/ccass/formchangestock/queryFormSimilarStock"),
                                       [this](const SignedRequest& r) { return pattern(r); });
    m_server.control().route("POST", QStringLiteral("/similar/pattern/mode"), [this](const QHttpServerRequest& req) {
        const QString mode = ControlService::body(req).value(u"mode").toString();
        // A missing mode is an empty string and is refused too, leaving the current mode in place.
        if (mode != u"hang" && mode != u"fail" && mode != u"normal")
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("mode is hang, fail or normal")}}, 400);
        // Picks already under way keep their poll counts and follow the new mode from their next
        // poll.
        m_mode = mode;
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
}

} // namespace

// No pointer is kept here: the constructor passes the server as QObject parent, and that deletes
// the service.
void installSimilarityService(BackendServer& server)
{
    (new SimilarityService(server))->install();
}

} // namespace backend

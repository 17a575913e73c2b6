/*
 * Answers the stock page's questions about related securities over the socket service, serves
 * coming corporate events over HTTPS, and runs the volatility cooling-off state with its pushes.
 * The quote handlers share one path: unpack the request, find the counterpart in a fixed table,
 * read both prices through quoteOf() and write them as text. The cooling-off part has a single
 * VcmBook shared by the 10143 handler, a one-second timer and two control routes. vcmStateOf()
 * works out a state without storing it, and its callers decide what goes into the book.
 */
#include "backend/market/RelatedSecurityHandlers.h"

#include "backend/FixedHash.h"
#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/https/HttpsService.h"
#include "backend/market/DualListings.h"
#include "backend/market/InfoMineData.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/push/LivePushService.h"
#include "backend/socket/SocketService.h"
#include "core/common/TextNumber.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cmath>
#include <memory>

namespace backend {

namespace {

std::string relatedS8(const QString& s) { return s.toStdString(); }

using namespace duallistings;

// Related US securities (other share classes of one company).
const std::pair<const char*, const char*> kUsRelations[] = {{"GOOGL", "GOOG"}, {"GOOG", "GOOGL"}};

// The index a futures instrument follows.
const std::pair<const char*, const char*> kFuturesIndexes[] = {
    {"HSI", "HSI.HK"}, {"MHI", "HSI.HK"}, {"HHI", "HSCEI.HK"}, {"HTI", "HSTECH.HK"},
    {"ES", "SPX"},     {"NQ", "NDX"},     {"YM", "DJI"},
};

// Matches the language exactly, unlike ReferenceData::Firm::nameIn, and falls back to the Chinese
// name when the wanted one is empty.
QString nameIn(const SimSecurity& s, const QString& lang)
{
    if (lang == u"en_US" && !s.nameEn.isEmpty())
        return s.nameEn;
    if (lang == u"zh_HK" && !s.nameTw.isEmpty())
        return s.nameTw;
    return s.nameCn;
}

QString fixedText(double v, int decimals = 2) { return QString::number(v, 'f', decimals); }

// The number is kept beside its texts because the ADR and A/H conversions compute with last, not
// with the rounded text.
struct QuoteTexts {
    double last = 0;
    QString lastText, change, percent;
};

// Works without a push service or a live quote: the last price falls back from the live one to the
// security's lastPrice, then to its lastClose. The previous close falls back to lastClose in the
// same way. With a last of 110 and a previous close of 100 the percent is "10.00"; without a
// positive previous close it is "0.00" instead of a division by zero.
QuoteTexts quoteOf(LivePushService* push, const SimSecurity& s)
{
    QuoteTexts t;
    const LiveQuote* q = push ? push->live().quote(s.code) : nullptr;
    const double last = q && q->last > 0 ? q->last : s.lastPrice > 0 ? s.lastPrice : s.lastClose;
    const double pre = q && q->preClose > 0 ? q->preClose : s.lastClose;
    t.last = last;
    t.lastText = LiveMarket::priceText(last, s.market);
    t.change = related::changeText(last - pre, last, s.market);
    t.percent = fixedText(pre > 0 ? (last - pre) / pre * 100 : 0);
    return t;
}

// False when there is no envelope or when its payload holds another message type. Handlers must
// stop then, as out has not been filled.
template <class Request>
bool unpackRequest(const SocketService::Request& r, Request* out)
{
    return r.envelope && r.envelope->payload().UnpackTo(out);
}

// ---- VCM

struct VcmState {
    // start is a full ISO date and time because vcmStateOf() parses it back to measure how long
    // the period has run. end is only a clock time for display and can't serve for that. The
    // default value means no cooling-off.
    bool inForce = false;
    QString start, end;
    QString lower, upper, reference;
};

// forced and states are separate because an override is a wish and a state is what was last
// recorded. An override stays until the next one for the same code replaces it.
struct VcmBook {
    QHash<QString, VcmState> states;   // last state told, by code
    QHash<QString, bool> forced;       // control overrides, by code
};

// The cooling-off rule of the watched stock: in the regular session, a last price 10 % or more
// away from its price five minutes before (the close of the last minute that ended by then)
// starts a cooling-off of five minutes, within 10 % of that reference price. No move, no
// cooling-off.
constexpr double kVcmTrigger = 0.10;
// Serves twice: as how far back the reference price is taken and as how long a period lasts.
constexpr int kVcmWindowSecs = 300;

bool ruleEpisode(const LiveMarket& live, const LiveQuote& q, QDateTime* start, double* reference)
{
    if (live.sessionOf(0) != LiveSession::Regular || !(q.last > 0))
        return false;
    const QDateTime now = live.now();
    // A minute counts only once it has ended by this moment. At 10:07:30 the limit is 10:02:30, so
    // the minute starting at 10:01 is the newest that fits, and the one starting at 10:02 ends too
    // late.
    const qint64 before = now.toMSecsSinceEpoch() - qint64(kVcmWindowSecs) * 1000;
    double then = 0;
    for (const LiveMinute& m : q.minutes)
        if (m.session == 1 && m.startMs + 60000 <= before && m.close > 0)
            then = m.close;
    // With no qualifying minute there is no reference and so no episode. The small tolerance lets
    // an exact 10 % move count despite binary rounding: 90 against 100 computes as slightly less
    // than 0.10 and would otherwise be missed.
    if (!(then > 0) || std::abs(q.last / then - 1.0) < kVcmTrigger - 1e-9)
        return false;
    *start = now;
    *reference = then;
    return true;
}

// Reads the book but never writes it. A missing push service, an unknown code or a security
// outside market 0 gives the default state, even when an override is on.
VcmState vcmStateOf(BackendServer& server, VcmBook& book, const QString& code)
{
    LivePushService* push = server.findChild<LivePushService*>();
    const SimSecurity* sec = server.market().find(code);
    VcmState state;
    if (!push || !sec || sec->market != 0)
        return state;
    const LiveMarket& live = push->live();
    QDateTime start;
    bool on = false;
    double reference = 0;
    // value() returns a copy that this reference keeps alive, so previous is the default state for
    // a code that was never recorded.
    const VcmState& previous = book.states.value(code);
    // An override, on or off, is looked at first, and the rule isn't asked while one exists. This
    // branch leaves reference at 0, which is how the code below tells a forced period from one the
    // rule started.
    if (book.forced.contains(code)) {
        on = book.forced.value(code);
        start = previous.inForce ? QDateTime::fromString(previous.start, Qt::ISODate) : live.now();
    } else if (code == kVcmSeededStock) {
        // A cooling-off runs its five minutes, then the rule is asked again.
        const QDateTime began = previous.inForce ? QDateTime::fromString(previous.start, Qt::ISODate) : QDateTime();
        // While the five minutes run, the recorded state goes back unchanged. Asking the rule
        // again here would move the start and the price band with each call.
        if (began.isValid() && began.secsTo(live.now()) < kVcmWindowSecs)
            return previous;
        const LiveQuote* lq = live.quote(code);
        on = lq && ruleEpisode(live, *lq, &start, &reference);
    }
    if (!on)
        return state;
    if (previous.inForce && reference <= 0)
        return previous; // a forced period holds on as it began
    const QuoteTexts q = quoteOf(push, *sec);
    // A forced period has no reference from the rule, so its band is set around the last price.
    // Around 400 the limits are 360 and 440, each then rounded to a valid price step.
    const double around = reference > 0 ? reference : q.last;
    const QDateTime hk = start.toTimeZone(LiveMarket::zoneOf(0));
    state.inForce = true;
    // The ISO text carries the zone's offset, so parsing it back gives the same instant, and its
    // clock time is still Hong Kong time when fillVcm() writes it.
    state.start = hk.toString(Qt::ISODate);
    state.end = hk.addSecs(kVcmWindowSecs).time().toString(QStringLiteral("HH:mm:ss"));
    state.reference = reference > 0 ? LiveMarket::priceText(reference, 0) : q.lastText;
    state.lower = LiveMarket::priceText(LiveMarket::roundToTick(0, around * (1 - kVcmTrigger)), 0);
    state.upper = LiveMarket::priceText(LiveMarket::roundToTick(0, around * (1 + kVcmTrigger)), 0);
    return state;
}

// Outside a cooling-off only the code and the flag "N" are set. Times and prices stay unset, so a
// receiver has to look at the flag first.
void fillVcm(const VcmState& state, const QString& code, HqQueryVcmTirggerDataResponse* out)
{
    out->set_securitycode(relatedS8(code));
    out->set_calmperiodflag(state.inForce ? "Y" : "N");
    if (!state.inForce)
        return;
    out->set_coolingoffstarttime(relatedS8(QDateTime::fromString(state.start, Qt::ISODate).time().toString(QStringLiteral("HH:mm:ss"))));
    out->set_coolingoffendtime(relatedS8(state.end));
    out->set_vcmlowerprice(relatedS8(state.lower));
    out->set_vcmupperprice(relatedS8(state.upper));
    out->set_vcmreferenceprice(relatedS8(state.reference));
}

// Re-evaluates every watched code and pushes the changes to their subscribers.
void vcmTick(BackendServer& server, VcmBook& book)
{
    LivePushService* push = server.findChild<LivePushService*>();
    // Nothing to tell before the market is made: the look waits for it, not the event loop.
    if (!push || !push->isReady())
        return;
    // Codes come from three places: the overrides, the watched stock, and the codes already
    // recorded. The last group makes sure a recorded period is looked at again and its end
    // noticed. Duplicates are skipped so that a code is evaluated once per tick.
    QStringList codes = book.forced.keys();
    if (!codes.contains(kVcmSeededStock))
        codes << kVcmSeededStock;
    for (const QString& c : book.states.keys())
        if (!codes.contains(c))
            codes << c;
    for (const QString& code : std::as_const(codes)) {
        const VcmState now = vcmStateOf(server, book, code);
        const VcmState before = book.states.value(code);
        // Only a switch between in force and not in force is told. A code seen for the first time
        // compares with the default state, so nothing is pushed for it unless a period has
        // started.
        if (now.inForce == before.inForce)
            continue;
        // Recorded before the push, so the next tick compares with this state and doesn't tell the
        // same change again.
        book.states.insert(code, now);
        HqQueryVcmTirggerDataResponse record;
        fillVcm(now, code, &record);
        HqGeneralDataNotify notify;
        notify.set_generalpushmsgtype(HqVcmTirggerDataMsgType);
        qv::QVAnyPacking::pack(record, notify.mutable_payload());
        push->pushToSubscribersOf(code, HqGeneralDataNotifyMsgType, notify);
    }
}

} // namespace

namespace related {

// Counts the decimals in the price text instead of assuming them per market: with a last price
// written as "12.34" a change of 0.5 becomes "0.50".
QString changeText(double change, double last, int market)
{
    const QString lastText = LiveMarket::priceText(last, market);
    const qsizetype dot = lastText.indexOf(u'.');
    const int decimals = dot < 0 ? 0 : int(lastText.size() - dot - 1);
    // Scaling by the number of decimals shows whether any digit would survive. With two decimals,
    // -0.004 scales to 0.4 and rounds to 0, so the result is "0.00" and not "-0.00".
    const double scale = std::pow(10.0, decimals);
    // A change that rounds to nothing is written without a sign.
    if (std::round(std::fabs(change) * scale) == 0)
        change = 0;
    return QString::number(change, 'f', decimals);
}

} // namespace related

// The handlers capture a raw pointer to the server, so it must outlive them. The push service is
// looked up at each use instead of being captured, so it need not exist yet when this runs.
void installRelatedSecurityHandlers(BackendServer& server)
{
    SocketService& sockets = server.sockets();
    BackendServer* srv = &server;
    auto pushOf = [srv] { return srv->findChild<LivePushService*>(); };

    // 10037: the ADR of a Hong Kong stock, or the Hong Kong share of an ADR.
    sockets.registerHandler(HqRealTimeQueryAdrInfoRequestMsgType, [srv, pushOf](const SocketService::Request& r) {
        HqRealTimeQueryAdrInfoRequest req;
        if (!unpackRequest(r, &req))
            return SocketService::Answer{1, QStringLiteral("10037 without its request"), nullptr};
        const QString code = QString::fromStdString(req.securitycode());
        auto out = std::make_shared<HqAdrInfoDataResponse>();
        // A code that is in no pair, or whose counterpart isn't in the market, still gets a
        // successful answer, only with no data set.
        for (const AdrPair& p : kAdrPairs) {
            const QString hkCode = QString::fromLatin1(p.hk), usCode = QString::fromLatin1(p.us);
            if (code != hkCode && code != usCode)
                continue;
            const SimSecurity* hk = srv->market().find(hkCode);
            const SimSecurity* us = srv->market().find(usCode);
            if (!hk || !us)
                break;
            const QuoteTexts hq = quoteOf(pushOf(), *hk), uq = quoteOf(pushOf(), *us);
            // An ADR stands for several Hong Kong shares, so its price is divided down to one
            // share before the currency conversion: at 60 dollars and 5 shares per ADR, 12 dollars
            // times the rate. If that gives 110 against a Hong Kong price of 100, the premium is
            // "10.00" and the difference "10.000".
            const double converted = uq.last / p.hkSharesPerAdr * kUsdHkd;
            HqAdrDataVO* adr = out->mutable_adrdata();
            adr->set_exchangeprice(relatedS8(fixedText(converted, 3)));
            adr->set_highandlowlimitedtohk(relatedS8(fixedText(hq.last > 0 ? (converted - hq.last) / hq.last * 100 : 0)));
            adr->set_highandlowtohk(relatedS8(fixedText(converted - hq.last, 3)));
            adr->set_ustohkrate(relatedS8(fixedText(kUsdHkd, 4)));
            adr->set_hksecuritycode(relatedS8(hkCode));
            adr->set_ussecuritycode(relatedS8(usCode));
            // The first block is the same whichever listing was asked for. This one describes the
            // other listing, so it depends on the code in the request.
            const SimSecurity& other = code == hkCode ? *us : *hk;
            const QuoteTexts& oq = code == hkCode ? uq : hq;
            HqSimpleDataVO* simple = out->mutable_hqdata();
            simple->set_securitycode(relatedS8(other.code));
            simple->set_name(relatedS8(other.nameCn));
            simple->set_lastprice(relatedS8(oq.lastText));
            simple->set_highandlow(relatedS8(oq.change));
            simple->set_highandlowlimited(relatedS8(oq.percent));
            break;
        }
        return SocketService::Answer{0, {}, out};
    });

    // 10052: the other listing of an A/H pair, converted into this listing's currency.
    sockets.registerHandler(HqQueryAhkDetailRequestMsgType, [srv, pushOf](const SocketService::Request& r) {
        HqQueryAhkDetailRequest req;
        if (!unpackRequest(r, &req))
            return SocketService::Answer{1, QStringLiteral("10052 without its request"), nullptr};
        const QString code = QString::fromStdString(req.securitycode());
        auto out = std::make_shared<HqQueryAhkDetailResponse>();
        for (const AhPair& p : kAhPairs) {
            const QString hkCode = QString::fromLatin1(p.hk), aCode = QString::fromLatin1(p.a);
            if (code != hkCode && code != aCode)
                continue;
            const SimSecurity* hk = srv->market().find(hkCode);
            const SimSecurity* a = srv->market().find(aCode);
            if (!hk || !a)
                break;
            const bool showsHk = code == hkCode;
            const QuoteTexts own = quoteOf(pushOf(), showsHk ? *hk : *a);
            const QuoteTexts other = quoteOf(pushOf(), showsHk ? *a : *hk);
            // The rate is Hong Kong dollars per yuan, so an A price is multiplied and a Hong Kong
            // price divided. At a rate of 1.1, an A price of 100 becomes 110 on the Hong Kong
            // page, and 110 there becomes 100 on the A page.
            const double converted = showsHk ? other.last * kCnyHkd : other.last / kCnyHkd;
            HqAhkDetailVO* vo = out->mutable_data();
            // A price of this listing's market, written as that market writes its prices.
            vo->set_exchangeprice(relatedS8(LiveMarket::priceText(converted, (showsHk ? *hk : *a).market)));
            // Measured against the listing asked for, so the two pages of a pair show different
            // percentages: 110 against 100 is "10.00", while 100 against 110 is "-9.09".
            vo->set_highandlowlimitedtoah(relatedS8(fixedText(own.last > 0 ? (converted - own.last) / own.last * 100 : 0)));
            const SimSecurity& o = showsHk ? *a : *hk;
            vo->set_securitycode(relatedS8(o.code));
            vo->set_name(relatedS8(nameIn(o, QString::fromStdString(req.lang()))));
            vo->set_datatype(relatedS8(o.dataType));
            vo->set_lastprice(relatedS8(other.lastText));
            vo->set_highandlow(relatedS8(other.change));
            vo->set_highandlowlimited(relatedS8(other.percent));
            break;
        }
        return SocketService::Answer{0, {}, out};
    });

    // 10130: related US securities.
    sockets.registerHandler(HqUsWarrantRelationRequestMsgType, [srv, pushOf](const SocketService::Request& r) {
        HqUsWarrantRelationRequest req;
        if (!unpackRequest(r, &req))
            return SocketService::Answer{1, QStringLiteral("10130 without its request"), nullptr};
        const QString code = QString::fromStdString(req.securitycode());
        const QString lang = QString::fromStdString(req.lang());
        auto out = std::make_shared<HqUsWarrantRelationResponse>();
        out->set_warrantflag("0");
        // Each direction of a relation is its own table row, so a new pair needs two. The loop
        // goes on after a match, which lets one security have several related ones.
        for (const auto& [from, to] : kUsRelations) {
            if (code != QLatin1String(from))
                continue;
            const SimSecurity* s = srv->market().find(QString::fromLatin1(to));
            if (!s)
                continue;
            const QuoteTexts q = quoteOf(pushOf(), *s);
            HqDetailBySecurityCodesVO* row = out->add_hqdata();
            row->set_securitycode(relatedS8(s->code));
            row->set_name(relatedS8(nameIn(*s, lang)));
            row->set_datatype(relatedS8(s->dataType));
            row->set_lastprice(relatedS8(q.lastText));
            row->set_highandlow(relatedS8(q.change));
            row->set_highandlowlimited(relatedS8(q.percent));
        }
        return SocketService::Answer{0, {}, out};
    });

    // 10117: the futures chain of a contract, or of the index a contract follows; main first.
    sockets.registerHandler(HqRealTimeQueryFuturesCodeRequestMsgType, [srv](const SocketService::Request& r) {
        HqBasisStockInfoRequest req;
        if (!unpackRequest(r, &req))
            return SocketService::Answer{1, QStringLiteral("10117 without its request"), nullptr};
        const QString code = QString::fromStdString(req.securitycode());
        const SimSecurity* sec = srv->market().find(code);
        if (!sec)
            return SocketService::Answer{1, QStringLiteral("unknown security"), nullptr};
        QString instrument = sec->instrument;
        // Only a security without its own instrument is looked up as an index. The first row wins,
        // so HSI.HK leads to HSI and not to MHI, which makes the order of the table matter.
        if (instrument.isEmpty())
            for (const auto& [inst, index] : kFuturesIndexes)
                if (code == QLatin1String(index)) {
                    instrument = QString::fromLatin1(inst);
                    break;
                }
        auto out = std::make_shared<HqSecurityDefinitionResponse>();
        // A security with no futures is not an error: it gets an empty answer with code 0, while
        // an unknown code above gets code 1.
        if (instrument.isEmpty())
            return SocketService::Answer{0, {}, out};
        // The main code and the months listed that day.
        QStringList chain;
        // Contracts are spread over two lists of the market, so both are searched. Those marked as
        // coming are left out.
        for (const QList<SimSecurity>* rows : {&srv->market().securities(), &srv->market().dailySecurities()})
            for (const SimSecurity& s : *rows)
                if (s.instrument == instrument && !s.coming)
                    chain << s.code;
        // Codes ending in "main" sort before the others, and within each group text order decides.
        // Comparing the two flags first keeps the ordering consistent, as std::sort requires.
        std::sort(chain.begin(), chain.end(), [](const QString& a, const QString& b) {
            const bool am = a.endsWith(u"main"), bm = b.endsWith(u"main");
            return am != bm ? am : a < b;
        });
        HqSecurityDefinitionVO* vo = out->mutable_data();
        vo->set_securitycode(relatedS8(code));
        vo->set_datatype(relatedS8(sec->dataType));
        for (const QString& c : std::as_const(chain)) {
            const SimSecurity* s = srv->market().find(c);
            vo->add_codes(relatedS8(c + u'|' + (s ? s->nameCn : QString())));
        }
        return SocketService::Answer{0, {}, out};
    });

    // 10143 and the VCM pushes.
    auto vcm = std::make_shared<VcmBook>();
    sockets.registerHandler(HqQueryVcmTriggerDataRequestMsgType, [srv, vcm](const SocketService::Request& r) {
        HqQueryVcmTriggerDataRequest req;
        if (!unpackRequest(r, &req))
            return SocketService::Answer{1, QStringLiteral("10143 without its request"), nullptr};
        const QString code = QString::fromStdString(req.securitycode());
        const VcmState state = vcmStateOf(*srv, *vcm, code);
        // A state that is not in force is not stored here. The recorded one stays, so the next
        // tick still sees the period end and pushes it.
        if (state.inForce)
            vcm->states.insert(code, state);
        auto out = std::make_shared<HqQueryVcmTirggerDataResponse>();
        fillVcm(state, code, out.get());
        return SocketService::Answer{0, {}, out};
    });
    // The server is the timer's parent and deletes it, and is also the context of the connection.
    // The lambda holds a share of the book, which keeps it alive as long as the timer can fire.
    auto* timer = new QTimer(&server);
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, &server, [srv, vcm] { vcmTick(*srv, *vcm); });
    timer->start();
    server.control().route("POST", QStringLiteral("/vcm"), [srv, vcm](const QHttpServerRequest& request) {
        const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
        const QString code = body.value(u"code").toString();
        if (!srv->market().find(code))
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("unknown security")}}, 400);
        // A body without "on", or with a value that isn't a boolean, counts as false and so ends a
        // period.
        vcm->forced.insert(code, body.value(u"on").toBool());
        // Ticking at once pushes the change without waiting for the timer and lets the reply show
        // the new state. If the push service isn't ready, the tick does nothing, the reply shows
        // the recorded state, and the override waits for a later tick.
        vcmTick(*srv, *vcm);
        return HttpReply::json({{QStringLiteral("code"), code}, {QStringLiteral("inForce"), vcm->states.value(code).inForce}});
    });
    // Lists what is recorded, without evaluating it anew. A period that has ended stays in the
    // list with inForce false and empty texts.
    server.control().route("GET", QStringLiteral("/vcm"), [vcm](const QHttpServerRequest&) {
        QJsonObject states;
        for (auto it = vcm->states.cbegin(); it != vcm->states.cend(); ++it)
            states.insert(it.key(), QJsonObject{{QStringLiteral("inForce"), it->inForce},
                                                {QStringLiteral("end"), it->end},
                                                {QStringLiteral("lower"), it->lower},
                                                {QStringLiteral("upper"), it->upper}});
        return HttpReply::json({{QStringLiteral("states"), states}});
    });

    // The coming corporate events of a security, from the same reports the charts mark.
    auto history = std::make_shared<std::unique_ptr<PriceHistory>>();
    server.https().addSignedEndpoint(QStringLiteral("/cms/stock-event/remind-list"), [srv, history](const SignedRequest& r) {
        HttpsService::Answer a;
        const QString code = qv::jsonScalarText(r.buzz.value(u"securityCode"));
        const SimSecurity* sec = srv->market().find(code);
        if (!sec) {
            a.respCode = QStringLiteral("1");
            a.respMsg = QStringLiteral("unknown security %1").arg(code);
            return a;
        }
        // Built at the first request that finds a live market and then reused by later ones. Until
        // then the answer is a success with no events, and the next request tries again.
        if (!*history)
            if (const LiveMarket* live = tradequotes::liveMarketOf(*srv))
                *history = std::make_unique<PriceHistory>(*live, tradequotes::entitlementsOf(*srv));
        QJsonArray events;
        if (*history) {
            const QDate today = (*history)->today(*sec);
            // The window runs from the security's own current day to 60 days on.
            const QJsonObject mines = infoMinesOf(**history, *sec, today, today.addDays(60));
            const auto add = [&](const char* list, const char* name, const char* type) {
                for (const QJsonValue& v : mines.value(QLatin1String(list)).toArray()) {
                    // Report dates are accepted in two spellings, told apart by the dash.
                    // Unreadable and past dates are dropped below, and the remaining ones all
                    // leave as yyyy-MM-dd.
                    const QString raw = v.toObject().value(u"date").toString();
                    const QDate d = QDate::fromString(raw, raw.contains(u'-') ? QStringLiteral("yyyy-MM-dd")
                                                                              : QStringLiteral("yyyyMMdd"));
                    if (!d.isValid() || d < today)
                        continue;
                    events.append(QJsonObject{{QStringLiteral("securityCode"), sec->code},
                                              {QStringLiteral("eventDate"), d.toString(QStringLiteral("yyyy-MM-dd"))},
                                              {QStringLiteral("eventType"), QString::fromLatin1(type)},
                                              {QStringLiteral("eventName"), QString::fromUtf8(name)}});
                }
            };
            // Events are grouped by kind in this order and not sorted by date across kinds. The
            // names are UTF-8 literals, which is why add() decodes them differently from the list
            // keys and types.
            add("finreportDTOList", "业绩公布", "1");
            add("dividendDTOList", "派息", "256");
            add("splitDTOList", "拆合股", "4096");
        }
        a.respCode = QStringLiteral("0000");
        a.data = events;
        return a;
    });
}

} // namespace backend

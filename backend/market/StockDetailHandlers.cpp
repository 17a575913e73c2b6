/*
 * Answers what a stock page asks of a security: extra tags on its snapshot, counts of risers and
 * fallers, and the level-2 check. The snapshot part wraps the handler already registered for that
 * message, so installStockDetailHandlers has to run after that handler is in place; with none
 * there, the tags are left out. The tags come from hashes of the security's code and from the
 * simulated market's rows, while the counts are taken from live quotes on each request. The
 * handlers keep a pointer to the server, which must outlive them.
 */
#include "backend/market/StockDetailHandlers.h"

#include "backend/FixedHash.h"
#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/https/HttpsService.h"
#include "backend/market/CapitalFlowHandlers.h"
#include "backend/market/FinanceHandlers.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/RelatedSecurityHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/push/LivePushService.h"
#include "backend/socket/SocketService.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <QJsonObject>

#include <cmath>
#include <memory>

namespace backend {

namespace {

std::string s8(const QString& s) { return s.toStdString(); }

QString fixed2(double v) { return QString::number(v, 'f', 2); }

// Compares the whole data type, so indices and boards of the same markets ("10001", "30006") fail,
// and so does any Singapore security, whose type starts with 4.
bool isStock(const SimSecurity& s)
{
    return s.dataType == u"10000" || s.dataType == u"20000" || s.dataType == u"30000";
}

// closingAuction: the share takes part in the closing auction (its tag).
void addHeaderTags(const SimSecurity& s, bool closingAuction, HqBasicDataVo* vo)
{
    if (!isStock(s))
        return;
    // 0 financing and lending, 1 financing only, 2 lending only, 3 none (as the margin lists).
    const int margin = int(fixedTextHash(s.code + QStringLiteral("margin")) % 4);
    // Each figure hashes the code with a word of its own, so that one tag does not settle another.
    // Financing and lending share one draw, because its four values stand for their four
    // combinations.
    const bool financing = margin == 0 || margin == 1;
    const bool lending = margin == 0 || margin == 2;
    // The remainder 0 to 5 becomes 25 % to 50 % in steps of five: 3 gives 25 + 3 * 5 = "40%".
    if (financing)
        vo->set_marginfinance(s8(QString::number(25 + int(fixedTextHash(s.code + QStringLiteral("ratio")) % 6) * 5) +
                                 QStringLiteral("%")));
    // Hundredths of a percent below ten: a remainder of 325 gives "3.25%".
    if (lending)
        vo->set_interestrate(s8(fixed2(double(fixedTextHash(s.code + QStringLiteral("interest")) % 1000) / 100.0) +
                                QStringLiteral("%")));
    if (s.market == 0) {
        vo->set_emptyflag(lending ? "Y" : "N");
        if (lending) {
            // A whole number of thousands: a remainder of 250 gives "250000".
            vo->set_lastavailableqty(s8(QString::number(qint64(fixedTextHash(s.code + QStringLiteral("pool")) % 90000) * 1000)));
            vo->set_hstemptyflag(fixedTextHash(s.code + QStringLiteral("hst")) % 2 == 0 ? "1" : "0");
        }
        // One draw for two flags: 0 sets both, 1 only the first, 2 only the second, 3 neither.
        const int connect = int(fixedTextHash(s.code + QStringLiteral("connect")) % 4);
        vo->set_huflag(connect == 0 || connect == 1 ? "Y" : "N");
        vo->set_shenflag(connect == 0 || connect == 2 ? "Y" : "N");
        vo->set_casflag(closingAuction ? "Y" : "N");
    } else if (s.market == 1) {
        // Taken from the shared function rather than hashed here, so that its other callers show
        // the same flag for the share.
        vo->set_hsgtflag(connectListFlag(s.code).toStdString());
    } else if (s.market == 2) {
        vo->set_ptpflag(fixedTextHash(s.code + QStringLiteral("ptp")) % 7 == 0 ? "1" : "0");
    }
}

// The codes the stock page's related column follows: a derivative's underlying, a rights issue's
// stock and the stock's rights (the universe's "RIGHTS" rows, by their name's stem).
void addRelatedCodes(BackendServer& server, const SimSecurity& s, HqBasicDataVo* vo)
{
    // The parent is named only if the market can find it; otherwise the field stays unset.
    if (!s.other0.isEmpty() && server.market().find(s.other0))
        vo->set_parentcode(s8(s.other0));
    // Each pair is linked both ways. The stock names its rights only while the market lists them;
    // the rights name their stock without a lookup, replacing a parent set from other0 above.
    static const std::pair<const char*, const char*> kRights[] = {{"00688.HK", "02978.HK"}};
    for (const auto& [stock, rights] : kRights) {
        if (s.code == QLatin1String(stock) && server.market().find(QString::fromLatin1(rights)))
            vo->set_seccodere(rights);
        if (s.code == QLatin1String(rights))
            vo->set_parentcode(stock);
    }
}

// Counts of an index's constituents by change range.
struct Distribution {
    // A range includes its lower bound and excludes its upper: a rise of exactly 3 % counts in
    // up35, one of 10 % in up10.
    int up03 = 0, up35 = 0, up57 = 0, up710 = 0, up10 = 0;
    int down03 = 0, down35 = 0, down57 = 0, down710 = 0, down10 = 0;
    int flat = 0;
};

// The pointers lead into the market's own list, so they are for use within the request and not for
// keeping across a change of the universe.
QList<const SimSecurity*> constituentsOf(BackendServer& server, const SimSecurity& index)
{
    QList<const SimSecurity*> out;
    if (index.market == 0)
        marketlists::listMembers(server, QStringLiteral("HK"), QStringLiteral("4"), index.code, &out);
    else if (index.market == 2)
        marketlists::listMembers(server, QStringLiteral("US"), QStringLiteral("2"), index.code, &out);
    else if (index.market == 1)
        marketlists::listMembers(server, QStringLiteral("ASHARE"), QStringLiteral("3"), index.code, &out);
    // Also the path of a market without a list above, such as Singapore. The stock type is built
    // from the data type's first digit, because the market field numbers differently: an A-share
    // index has market 1 but type "3...", which gives "30000".
    if (out.isEmpty()) {
        const QString stockType = QString::number((index.dataType.left(1).toInt())) + QStringLiteral("0000");
        for (const SimSecurity& s : server.market().securities())
            if (s.dataType == stockType)
                out << &s;
    }
    return out;
}

Distribution distributionOver(BackendServer& server, const QList<const SimSecurity*>& members)
{
    Distribution d;
    // Looked up on each call; without the live service every count stays zero.
    LivePushService* push = server.findChild<LivePushService*>();
    if (!push)
        return d;
    for (const SimSecurity* s : members) {
        const LiveQuote* q = push->live().quote(s->code);
        // Keeps the division below from a zero close. Members skipped here are in no bucket, so
        // the counts can add up to less than the membership.
        if (!q || q->preClose <= 0 || q->last <= 0)
            continue;
        // From a close of 50, a last price of 52 gives 4 % and goes to up35; 48 gives -4 % and
        // goes to down35.
        const double pct = (q->last - q->preClose) / q->preClose * 100.0;
        const double a = std::abs(pct);
        // A tolerance instead of a comparison with zero, so that rounding does not turn an
        // unchanged price into a move.
        if (a < 1e-9) {
            ++d.flat;
            continue;
        }
        int* bucket = nullptr;
        if (pct > 0)
            bucket = a < 3 ? &d.up03 : a < 5 ? &d.up35 : a < 7 ? &d.up57 : a < 10 ? &d.up710 : &d.up10;
        else
            bucket = a < 3 ? &d.down03 : a < 5 ? &d.down35 : a < 7 ? &d.down57 : a < 10 ? &d.down710 : &d.down10;
        ++*bucket;
    }
    return d;
}

Distribution distributionOf(BackendServer& server, const SimSecurity& index)
{
    return distributionOver(server, constituentsOf(server, index));
}

// The whole market of a stock data type ("10000", "20000", "30000"): its stocks, rights issues
// left out.
Distribution marketDistribution(BackendServer& server, const QString& dataType)
{
    QList<const SimSecurity*> stocks;
    for (const SimSecurity& s : server.market().securities())
        if (s.dataType == dataType && s.subType != u"RIGHTS")
            stocks << &s;
    return distributionOver(server, stocks);
}

} // namespace

QString connectListFlag(const QString& code)
{
    // The modulus below must equal the number of entries here, or the index could run past the
    // end.
    static const char* const kHsgt[] = {"1", "3", "4", "0"};
    return QString::fromLatin1(kHsgt[fixedTextHash(code + QStringLiteral("hsgt")) % 4]);
}

void installStockDetailHandlers(BackendServer& server)
{
    installRelatedSecurityHandlers(server);
    installCapitalFlowHandlers(server);
    installFinanceHandlers(server);
    SocketService& sockets = server.sockets();
    BackendServer* srv = &server;

    // The snapshot answer of the live market, with the header's tags added.
    const SocketService::Handler basic = sockets.handler(HqBasicDataQueryBasicRequestMsgType);
    // The wrapper holds its own copy of the earlier handler and calls it first, then takes its
    // place under the same message type.
    if (basic) {
        sockets.registerHandler(HqBasicDataQueryBasicRequestMsgType, [basic, srv](const SocketService::Request& r) {
            SocketService::Answer a = basic(r);
            auto* reply = dynamic_cast<HqQueryBasicResponse*>(a.payload.get());
            // A failed answer, or one with another or no payload, goes back untouched.
            if (a.code != 0 || !reply)
                return a;
            // Looked up by the code in the reply, not the request; an unknown one keeps its plain
            // snapshot.
            if (const SimSecurity* s = srv->market().find(QString::fromStdString(reply->data().securitycode()))) {
                auto* push = srv->findChild<LivePushService*>();
                addHeaderTags(*s, push && push->live().takesClosingAuction(s->code), reply->mutable_data());
                addRelatedCodes(*srv, *s, reply->mutable_data());
            }
            return a;
        });
    }

    sockets.registerHandler(HqRealTimeFluctuationDistributionRequestMsgType, [srv](const SocketService::Request& r) {
        HqRealTimeFluctuationDistributionRequest req;
        // The envelope is tested before it is read, and unpacking fails if it carries a different
        // message type.
        if (!r.envelope || !r.envelope->payload().UnpackTo(&req))
            return SocketService::Answer{1, QStringLiteral("62 without its request"), nullptr};
        // Without a security: the whole market of the data type.
        Distribution d;
        const QString dataType = QString::fromStdString(req.datatype());
        if (req.securitycode().empty()) {
            // The data type matters only here; once a security code is given, it is ignored.
            if (dataType != u"10000" && dataType != u"20000" && dataType != u"30000")
                return SocketService::Answer{1, QStringLiteral("62 without a security needs a market data type"), nullptr};
            d = marketDistribution(*srv, dataType);
        } else {
            const SimSecurity* index = srv->market().find(QString::fromStdString(req.securitycode()));
            if (!index)
                return SocketService::Answer{1, QStringLiteral("unknown security"), nullptr};
            d = distributionOf(*srv, *index);
        }
        auto out = std::make_shared<HqDistributionIndexDataResponse>();
        HqDistributionIndexDataVO* vo = out->mutable_data();
        const auto n = [](int v) { return std::to_string(v); };
        vo->set_up0_3(n(d.up03));
        vo->set_up3_5(n(d.up35));
        vo->set_up5_7(n(d.up57));
        vo->set_up7_10(n(d.up710));
        vo->set_up10_(n(d.up10));
        // Overlaps the two fields before it: 4 in 7 to 10 and 2 from 10 up give 6 here, so summing
        // all the fields would count those shares twice.
        vo->set_up7_(n(d.up710 + d.up10));
        vo->set_down0_3(n(d.down03));
        vo->set_down3_5(n(d.down35));
        vo->set_down5_7(n(d.down57));
        vo->set_down7_10(n(d.down710));
        vo->set_down10_(n(d.down10));
        vo->set_down7_(n(d.down710 + d.down10));
        vo->set_avgcount(n(d.flat));
        return SocketService::Answer{0, {}, out};
    });

    // The level-2 check of the stock page: accepted; counted for the tests.
    struct Level2In {
        int calls = 0;
        QString memberId;
    };
    // Shared by the two handlers below, which keep it alive after this function returns.
    auto level2 = std::make_shared<Level2In>();
    server.https().addSignedEndpoint(QStringLiteral("/hq/level2In"), [level2](const SignedRequest& r) {
        ++level2->calls;
        level2->memberId = r.buzz.value(u"m_id").toString();
        return HttpsService::Answer{};
    });
    // Reports the calls so far and the member id of the latest one; reading does not reset them.
    server.control().route("GET", QStringLiteral("/hq/level2In"), [level2](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("calls"), level2->calls}, {QStringLiteral("memberId"), level2->memberId}});
    });
}

} // namespace backend

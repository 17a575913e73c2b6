/*
 * Builds short quote rows for a JSON list of securities and decides which Hong Kong rows may be
 * real time. Each request gets its own allowance, spent row by row in the order the codes were
 * sent. A code with a live quote becomes a full row; one without becomes an invalid row or none at
 * all.
 */
#include "backend/market/WatchlistQuoteHandlers.h"

#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/member/WatchlistStore.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace backend {

namespace watchlistquotes {

bool countsAgainstHkAllowance(const SimSecurity& s)
{
    if (s.market != 0)
        return false;
    // The subtype matters for 10000 alone, where it keeps rights from counting.
    const bool stock = s.dataType == u"10000" && s.subType != u"RIGHTS";
    return stock || s.dataType == u"10002" || s.dataType == u"10003" || s.dataType == u"10004";
}

// Text that is present but not a number parses as 0, and a negative number is raised to 0. Both
// still set a limit, so no counted row is real time, unlike with empty text.
HkRealTimeAllowance::HkRealTimeAllowance(const QString& text)
    : m_limited(!text.isEmpty()), m_left(text.isEmpty() ? 0 : qMax(0, text.toInt()))
{
}

// Call this once per row, in answer order, because a granted row that counts spends one. With "2"
// and the rows HK stock, US stock, HK stock, HK stock, the results are true, true, true, false.
bool HkRealTimeAllowance::take(const SimSecurity& security)
{
    if (!m_limited || !countsAgainstHkAllowance(security))
        return true;
    if (m_left <= 0)
        return false;
    --m_left;
    return true;
}

} // namespace watchlistquotes

void installWatchlistQuoteHandlers(BackendServer& server)
{
    using namespace tradeanswers;
    BackendServer* srv = &server;
    server.sockets().registerHandler(HqRealTimeQuerySimplesRequestMsgType, [srv](const Request& r) {
        const auto req = payloadOf<HqRealTimeQuerySimplesRequest>(r);
        if (!req)
            return fail(1, QStringLiteral("74 without HqRealTimeQuerySimplesRequest"));
        LiveMarket* live = tradequotes::liveMarketOf(*srv);
        if (!live)
            return fail(1, QStringLiteral("行情服务尚未就绪"));
        // Text that does not parse gives a null document, so the list check refuses it too.
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req->securitycodes()));
        if (!doc.isArray())
            return fail(1, QStringLiteral("74 securityCodes is not a JSON list"));
        watchlistquotes::HkRealTimeAllowance allowance(QString::fromStdString(req->hkneedrealtimenum()));
        auto out = std::make_shared<HqQuerySimpleBySecurityCodesResponse>();
        UnlistedWatchlistCodes unlisted(srv->sockets(), r);
        for (const QJsonValue& v : doc.array()) {
            const QString code = v.toObject().value(u"securityCode").toString();
            const SimSecurity* sec = srv->market().find(code);
            const LiveQuote* quote = sec ? live->quote(sec->code) : nullptr;
            if (!quote) {
                // A code of the member's watchlist the market does not list is answered invalid;
                // other unknown codes are left out.
                if (const WatchlistEntry* e = unlisted.entry(code)) {
                    SimpleBysecurityCodesVO* vo = out->add_data();
                    vo->set_securitycode(code.toStdString());
                    vo->set_name(e->name.toStdString());
                    vo->set_datatype(e->dataType.toStdString());
                    vo->set_isvalid("0");
                }
                continue;
            }
            // The allowance is charged only here: rows left out or answered invalid cost nothing,
            // while a code sent twice is charged twice.
            tradequotes::fillSimpleQuote(*sec, *quote, *live, srv->orders().orders(), allowance.take(*sec), false,
                                         out->add_data());
        }
        return withPayload(out);
    });
}

} // namespace backend

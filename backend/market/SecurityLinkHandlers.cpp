/*
 * Registers two request handlers on the server's socket service that answer how securities relate
 * to one another. Both take the same path: unpack the message from the request's envelope, look
 * its code up in the simulated market, then return either a refusal from linkRefused or a shared
 * response message as the payload. The first compares the security with the market's boards and
 * adds live prices where there are any, while the second follows one reference to another
 * security. Neither keeps state between requests, so an answer reflects the market as it stands
 * when asked.
 */
#include "backend/market/SecurityLinkHandlers.h"

#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/socket/SocketService.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/sector.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QDebug>

namespace backend {

namespace {

// Sent for a readable request whose code the market cannot find; a request without its message
// gets 1 instead.
constexpr int kUnknownLinkSecurity = 40004;

std::string linkText(const QString& s) { return s.toStdString(); }

// The payload stays unset in a refusal, so the terminal has just the code and the text to go by,
// and the same text goes to the log.
SocketService::Answer linkRefused(int code, const QString& why)
{
    qWarning().noquote() << "security link request refused:" << why;
    SocketService::Answer a;
    a.code = code;
    a.message = why;
    return a;
}

// The board kind of a data type: 1 industry, 2 concept, 3 index; 0 for anything else.
} // namespace

// The handlers hold a plain pointer to the server and fetch the market through it at each request,
// so the server must outlive them.
void installSecurityLinkHandlers(BackendServer& server)
{
    SocketService& sockets = server.sockets();
    BackendServer* srv = &server;

    sockets.registerHandler(HqPublicQueryBelongBlockRequestMsgType, [srv](const SocketService::Request& r) {
        const auto req = r.envelope
                             ? qv::QVAnyPacking::unpackAs<HqPublicQueryBelongBlockRequest>(r.envelope->payload())
                             : std::nullopt;
        if (!req)
            return linkRefused(1, QStringLiteral("10007 without HqPublicQueryBelongBlockRequest"));
        SimulatedMarket& market = srv->market();
        const SimSecurity* stock = market.find(QString::fromStdString(req->securitycode()));
        if (!stock)
            return linkRefused(kUnknownLinkSecurity, QStringLiteral("10007: unknown security \"%1\"")
                                                         .arg(QString::fromStdString(req->securitycode())));
        // The first character of a data type tells its market: a stock of type "30000" is matched
        // with boards such as "30006" and "30007". An empty type gives a null character, which no
        // board has, so the answer is then an empty list.
        const QChar marketDigit = stock->dataType.isEmpty() ? QChar() : stock->dataType.at(0);
        const LiveMarket* live = tradequotes::liveMarketOf(*srv);
        auto out = std::make_shared<HqBelongBlockBySecurityCodesResponse>();
        // Each board named in the language the terminal asked in (its Chinese name where the
        // board has none in that language).
        const QString lang = QString::fromStdString(req->lang());
        // Industry first, then concepts, then indices; each kind in code order.
        for (int kind = 1; kind <= 3; ++kind)
            for (const SimSecurity& board : market.securities()) {
                // The kind test must come first: a kind from 1 to 3 proves the type has five
                // characters, so at(0) has one to read.
                if (boardKindOf(board.dataType) != kind || board.dataType.at(0) != marketDigit)
                    continue;
                if (!marketlists::isInBoard(market, *stock, board))
                    continue;
                HqBelongBlockBySecurityCodesVO* vo = out->add_data();
                vo->set_industrycode(linkText(board.code));
                const QString name = tradequotes::nameIn(board, lang);
                vo->set_industryname(linkText(name.isEmpty() ? board.nameCn : name));
                vo->set_type(std::to_string(kind));
                // Counted by a scan of the whole universe for each board found. Types ending in
                // "0000" count, so the total leaves out members of other types, such as "30002".
                int members = 0;
                for (const SimSecurity& s : market.securities())
                    if (s.dataType.size() == 5 && s.dataType.endsWith(QStringLiteral("0000")) &&
                        s.dataType.at(0) == marketDigit && marketlists::isInBoard(market, s, board))
                        ++members;
                vo->set_total(std::to_string(members));
                // Without a live market or a quote for the board, the change is worked out from
                // the board's own row.
                const LiveQuote* q = live ? live->quote(board.code) : nullptr;
                const double pre = q ? q->preClose : board.lastClose;
                const double last = q && q->last > 0 ? q->last : board.lastPrice;
                // The change in percent to two decimals: 200 before and 205 now gives "2.50".
                // Without a previous close there is nothing to divide by, hence the fixed "0.00".
                vo->set_rise(linkText(pre > 0 ? QString::number((last - pre) / pre * 100, 'f', 2) : QStringLiteral("0.00")));
            }
        SocketService::Answer a;
        a.payload = out;
        return a;
    });

    sockets.registerHandler(HqRealTimeQueryWarrantHKCodeRequestMsgType, [srv](const SocketService::Request& r) {
        const auto req = r.envelope
                             ? qv::QVAnyPacking::unpackAs<HqRealTimeQueryWarrantHKCodeRequest>(r.envelope->payload())
                             : std::nullopt;
        if (!req)
            return linkRefused(1, QStringLiteral("65 without HqRealTimeQueryWarrantHKCodeRequest"));
        SimulatedMarket& market = srv->market();
        const QString code = QString::fromStdString(req->securitycode());
        const SimSecurity* derivative = market.find(code);
        if (!derivative)
            return linkRefused(kUnknownLinkSecurity, QStringLiteral("65: unknown security \"%1\"").arg(code));
        // Null both when the row names no underlying and when the market does not know the code it
        // names; either way the answer succeeds with its data left out.
        const SimSecurity* underlying = derivative->other0.isEmpty() ? nullptr : market.find(derivative->other0);
        auto out = std::make_shared<HqSecurityDefinitionResponse>();
        // A security that rests on nothing gets an empty definition.
        if (underlying) {
            // mutable_data() creates the submessage, so it is called only once there is an
            // underlying to describe.
            HqSecurityDefinitionVO* d = out->mutable_data();
            d->set_securitycode(linkText(underlying->code));
            d->set_name(linkText(underlying->nameCn));
            d->set_datatype(linkText(underlying->dataType));
        }
        SocketService::Answer a;
        a.payload = out;
        return a;
    });
}

} // namespace backend

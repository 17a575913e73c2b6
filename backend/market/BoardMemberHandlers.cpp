/*
 * Answers two list queries about the stocks of a board through one chain: find the board, collect
 * its members with their figures, sort them, cut out the requested page and write it into the
 * reply. The handlers differ in how they reach the board, which is either named in the request or
 * searched for from one of its stocks, and in the columns they fill. No rows are kept between
 * requests: each request scans the securities again and reads the live quotes at that moment.
 */
#include "backend/market/BoardMemberHandlers.h"

#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/socket/SocketService.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/sector.pb.h"

#include <algorithm>
#include <memory>

namespace backend {

namespace {

std::string memberS8(const QString& s) { return s.toStdString(); }

// Tests the data types alone; callers add isInBoard for the actual membership. A stock type has
// five characters ending in 0000, so "10000" can belong to a board whose type starts with 1, but
// not to one starting with 2. Both lengths are checked before at(0), which must not be called on
// an empty string.
bool isMemberStock(const SimSecurity& s, const SimSecurity& board)
{
    return !s.coming && s.dataType.size() == 5 && s.dataType.endsWith(QStringLiteral("0000")) &&
           !board.dataType.isEmpty() && s.dataType.at(0) == board.dataType.at(0);
}

struct BoardMember {
    const SimSecurity* s = nullptr;
    double last = 0, percent = 0, turnover = 0, marketCap = 0;
};

// Works without a live market too: each figure then falls back to the security's own data, and the
// turnover is 0.
QList<BoardMember> boardMembersOf(BackendServer& server, const SimSecurity& board)
{
    SimulatedMarket& market = server.market();
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    QList<BoardMember> out;
    for (const SimSecurity& s : market.securities()) {
        if (!isMemberStock(s, board) || !marketlists::isInBoard(market, s, board))
            continue;
        BoardMember m;
        // Keeps the address of the market's element, not a copy, so the rows must be used up
        // before the securities list changes.
        m.s = &s;
        const LiveQuote* q = live ? live->quote(s.code) : nullptr;
        // The first positive price wins: the live last, then the security's own last price, then
        // its last close. A stock without a trade therefore still gets a price.
        m.last = q && q->last > 0 ? q->last : s.lastPrice > 0 ? s.lastPrice : s.lastClose;
        const double pre = q && q->preClose > 0 ? q->preClose : s.lastClose;
        // A last of 10.50 against a previous close of 10.00 gives 5. Without a positive previous
        // close the change is 0, which avoids a division by zero.
        m.percent = pre > 0 ? (m.last - pre) / pre * 100 : 0;
        m.turnover = q ? q->turnover : 0;
        m.marketCap = m.last * marketlists::companyFigures(s).shares;
        out.append(m);
    }
    return out;
}

// An unknown key does not fail: it sorts by change percent, as "highAndLowLimited" does.
void sortBoardMembers(QList<BoardMember>& members, const QString& key, bool ascending, const QString& lang)
{
    std::stable_sort(members.begin(), members.end(), [&](const BoardMember& a, const BoardMember& b) {
        if (key == u"securityCode" || key == u"name") {
            // Both text keys compare QStrings directly, without locale rules. Members with the
            // same name count as equal, and the stable sort then leaves them in the market's
            // order.
            const QString x = key == u"name" ? tradequotes::nameIn(*a.s, lang) : a.s->code;
            const QString y = key == u"name" ? tradequotes::nameIn(*b.s, lang) : b.s->code;
            return ascending ? x < y : x > y;
        }
        const double x = key == u"lastPrice" ? a.last : key == u"totalMarketCap" ? a.marketCap : a.percent;
        const double y = key == u"lastPrice" ? b.last : key == u"totalMarketCap" ? b.marketCap : b.percent;
        if (x != y)
            return ascending ? x < y : x > y;
        // Equal figures are ordered by code, ascending in both directions. This keeps rows from
        // moving between pages when many stocks share a value such as 0 percent.
        return a.s->code < b.s->code;
    });
}

// Empty text means the default, offset 0 or limit 60. Text that is not wholly a number, such as
// "12a", makes the result false, and the callers then refuse the request.
bool memberPage(const std::string& offsetText, const std::string& limitText, int* offset, int* limit)
{
    bool a = true, b = true;
    *offset = offsetText.empty() ? 0 : QString::fromStdString(offsetText).toInt(&a);
    *limit = limitText.empty() ? 60 : QString::fromStdString(limitText).toInt(&b);
    // A negative limit must not get through, because QList::mid reads -1 as "all the rest". A
    // limit of 0 is accepted and gives an empty page.
    return a && b && *offset >= 0 && *limit >= 0;
}

SocketService::Answer memberRefused(const QString& message)
{
    SocketService::Answer a;
    a.code = 1;
    a.message = message;
    return a;
}

SocketService::Answer memberAnswer(std::shared_ptr<google::protobuf::Message> payload)
{
    SocketService::Answer a;
    a.payload = std::move(payload);
    return a;
}

} // namespace

void installBoardMemberHandlers(BackendServer& server)
{
    SocketService& sockets = server.sockets();
    // The handlers capture this pointer, so the server has to outlive their registration.
    BackendServer* srv = &server;

    sockets.registerHandler(HqPublicQueryBlockRelationRequestMsgType, [srv](const SocketService::Request& r) {
        const auto req = r.envelope ? qv::QVAnyPacking::unpackAs<HqPublicQueryBlockRelationRequest>(r.envelope->payload())
                                    : std::nullopt;
        int offset = 0, limit = 0;
        if (!req)
            return memberRefused(QStringLiteral("10019 without HqPublicQueryBlockRelationRequest"));
        if (!memberPage(req->offset(), req->limit(), &offset, &limit))
            return memberRefused(QStringLiteral("10019 offset or limit is not a number"));
        const SimSecurity* board = srv->market().find(QString::fromStdString(req->securitycode()));
        if (!board)
            return memberRefused(QStringLiteral("10019: unknown security"));
        const QString lang = QString::fromStdString(req->lang());
        // A known security that is not a board is no error: it answers an empty list.
        QList<BoardMember> members = boardKindOf(board->dataType) ? boardMembersOf(*srv, *board) : QList<BoardMember>();
        const QString key = req->key().empty() ? QStringLiteral("highAndLowLimited") : QString::fromStdString(req->key());
        // The comparison is exact, so "asc" or an empty order sorts descending.
        sortBoardMembers(members, key, req->order() == "ASC", lang);
        auto out = std::make_shared<HqPublicQueryBlockRelationResponse>();
        // The offset is capped at the number of rows: with 45 members, offset 60 becomes 45 and
        // the page is empty. Sorting has to come before this cut, or each page would be ordered
        // only within itself.
        for (const BoardMember& m : members.mid(std::min<qsizetype>(offset, members.size()), limit)) {
            HqDetailBySecurityCodesVO* vo = out->add_data();
            vo->set_securitycode(memberS8(m.s->code));
            vo->set_name(memberS8(tradequotes::nameIn(*m.s, lang)));
            vo->set_datatype(memberS8(m.s->dataType));
            vo->set_lastprice(memberS8(LiveMarket::priceText(m.last, m.s->market)));
            vo->set_highandlowlimited(memberS8(QString::number(m.percent, 'f', 2)));
            vo->set_turnover(memberS8(QString::number(m.turnover, 'f', 2)));
            vo->set_totalmarketcap(memberS8(QString::number(m.marketCap, 'f', 2)));
            vo->set_isrealtime("1");
        }
        return memberAnswer(out);
    });

    sockets.registerHandler(HqPublicQueryIndustryRankByCodeRequestMsgType, [srv](const SocketService::Request& r) {
        const auto req = r.envelope
                             ? qv::QVAnyPacking::unpackAs<HqPublicQueryIndustryRankByCodeRequest>(r.envelope->payload())
                             : std::nullopt;
        int offset = 0, limit = 0;
        if (!req)
            return memberRefused(QStringLiteral("57 without HqPublicQueryIndustryRankByCodeRequest"));
        if (!memberPage(req->offset(), req->limit(), &offset, &limit))
            return memberRefused(QStringLiteral("57 offset or limit is not a number"));
        SimulatedMarket& market = srv->market();
        const SimSecurity* stock = market.find(QString::fromStdString(req->securitycode()));
        if (!stock)
            return memberRefused(QStringLiteral("57: unknown security"));
        const QString lang = QString::fromStdString(req->lang());
        QList<BoardMember> members;
        // Looks for a board of kind 1 that holds the stock and stops at the first, so a stock in
        // several such boards is ranked in the one that comes first in the market's list. If none
        // matches, members stays empty.
        for (const SimSecurity& board : market.securities())
            if (boardKindOf(board.dataType) == 1 && isMemberStock(*stock, board) &&
                marketlists::isInBoard(market, *stock, board)) {
                // The collection applies the same two tests as the search, so the requested stock
                // is itself among the ranked rows.
                members = boardMembersOf(*srv, board);
                break;
            }
        sortBoardMembers(members, QStringLiteral("highAndLowLimited"), req->order() == "ASC", lang);
        auto out = std::make_shared<HqPublicQueryIndustryRankByCodeResponse>();
        for (const BoardMember& m : members.mid(std::min<qsizetype>(offset, members.size()), limit)) {
            HqZGGDataVO* vo = out->add_data();
            vo->set_securitycode(memberS8(m.s->code));
            vo->set_name(memberS8(tradequotes::nameIn(*m.s, lang)));
            vo->set_datatype(memberS8(m.s->dataType));
            vo->set_lastprice(memberS8(LiveMarket::priceText(m.last, m.s->market)));
            vo->set_highandlowlimited(memberS8(QString::number(m.percent, 'f', 2)));
        }
        return memberAnswer(out);
    });
}

} // namespace backend

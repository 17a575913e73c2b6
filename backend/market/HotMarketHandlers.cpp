/*
 * Answers six ranking and board requests by unpacking the payload, choosing securities from the
 * simulated market and writing one page of rows. The Stock Connect and ETF requests filter the
 * securities into a pool and leave the order, the paging and the row fields to RankingLists. The
 * two board requests share one path, which works out each board's figures from its own quote and
 * its members, then sorts and pages them here. The extended-hours request reads live quotes
 * directly and ranks them itself. RankingLists and the live market are looked up anew on each
 * request, so one that comes before they exist gets a failure answer and a later one can succeed.
 */
#include "backend/market/HotMarketHandlers.h"

#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/member/RankingLists.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/sector.pb.h"

#include <algorithm>

namespace backend {

namespace {

using namespace tradeanswers;

QString hotText(const std::string& s) { return QString::fromStdString(s); }
std::string hot8(const QString& s) { return s.toStdString(); }
std::string hotPercent(double v) { return QString::number(v, 'f', 2).toStdString(); }
// A price, or a change of price, as the security's market quotes it.
std::string hotPrice(double v, int market) { return LiveMarket::priceText(v, market).toStdString(); }

// Reads an offset or a limit sent as text. Empty text, a non-number, a negative or a value too
// large for an int gives the fallback, while "0" is kept as 0, which the paging loops here take as
// no limit. So with a fallback of 20, "" and "-5" give 20 and "0" gives 0.
int hotInt(const std::string& s, int fallback)
{
    bool ok = false;
    const int v = QString::fromStdString(s).toInt(&ok);
    return ok && v >= 0 ? v : fallback;
}

// Collects the securities the predicate keeps, in the market's order. The list holds pointers and
// not copies, so it is meant to be used up within the request and not stored.
QList<const SimSecurity*> hotSelect(BackendServer& server, const std::function<bool(const SimSecurity&)>& keep)
{
    QList<const SimSecurity*> out;
    for (const SimSecurity& s : server.market().securities())
        if (keep(s))
            out.append(&s);
    return out;
}

// A ranked list answered as quote rows.
Answer rankedRows(BackendServer& server, const QList<const SimSecurity*>& pool, const std::string& key,
                  const std::string& order, const std::string& offset, const std::string& limit, const std::string& lang)
{
    auto* lists = server.findChild<RankingLists*>();
    if (!lists)
        return fail(1, QStringLiteral("行情服务尚未就绪"));
    auto out = std::make_shared<HqDetailBySecurityCodesResponse>();
    // A request without a key is ranked by percentage change, the same figure the board rows carry
    // under this name.
    const QString k = key.empty() ? QStringLiteral("highAndLowLimited") : hotText(key);
    for (const SimSecurity* s : lists->ranked(pool, k, hotText(order), hotInt(offset, 0), hotInt(limit, 20)))
        lists->fillRow(out->add_data(), *s, hotText(lang));
    return withPayload(out);
}

// Only "ASC", in either case, sorts upwards; an empty or unknown order sorts downwards, so a
// request that leaves it out gets the largest changes first.
bool descending(const std::string& order) { return QString::fromStdString(order).compare(u"ASC", Qt::CaseInsensitive) != 0; }

// The boards of a request, sorted by change (ties by code), one page.
Answer boardRows(BackendServer& server, const std::string& dataType, const std::string& order,
                 const std::string& offset, const std::string& limit, const std::string& lang)
{
    static const QStringList kBoardTypes{QStringLiteral("10006"), QStringLiteral("10007"), QStringLiteral("20006"),
                                         QStringLiteral("20007"), QStringLiteral("30006"), QStringLiteral("30007")};
    const QString type = hotText(dataType);
    // The type is checked before any figures are worked out, because boardFigures takes whatever
    // data type it is given and would treat ordinary securities of that type as boards.
    if (!kBoardTypes.contains(type))
        return fail(1, QStringLiteral("board request without a board data type: \"%1\"").arg(type));
    QList<hotmarket::BoardFigures> boards = hotmarket::boardFigures(server, type);
    const bool down = descending(order);
    // Ties go by ascending code in both directions, so turning the order round does not reverse
    // boards with equal changes. Each page request sorts afresh, and this fixed tie rule keeps a
    // board from moving between pages while the figures stand still.
    std::stable_sort(boards.begin(), boards.end(), [down](const auto& a, const auto& b) {
        if (a.change != b.change)
            return down ? a.change > b.change : a.change < b.change;
        return a.board->code < b.board->code;
    });
    const int from = hotInt(offset, 0);
    const int count = hotInt(limit, 20);
    const QString l = hotText(lang);
    auto out = std::make_shared<HqPublicQueryBlockPopularResponse>();
    // An offset of 20 with a limit of 20 writes rows 20 to 39, counted from 0. A limit of 0 writes
    // everything from the offset on, and an offset past the end gives an answer without rows, not
    // a failure.
    for (int i = from; i < boards.size() && (count <= 0 || i < from + count); ++i) {
        const hotmarket::BoardFigures& b = boards[i];
        HqBlockPopularDataVo* vo = out->add_data();
        vo->set_industrycode(hot8(b.board->code));
        vo->set_industryname(hot8(tradequotes::nameIn(*b.board, l)));
        vo->set_datatypeblock(hot8(b.board->dataType));
        vo->set_highandlowlimited(hotPercent(b.change));
        // A board without members has no leader; its row still goes out with its own name and
        // change, and the leading stock's fields stay unset.
        if (b.leader) {
            vo->set_securitycode(hot8(b.leader->code));
            vo->set_name(hot8(tradequotes::nameIn(*b.leader, l)));
            vo->set_datatype(hot8(b.leader->dataType));
            vo->set_lastprice(hotPrice(b.leaderLast, b.leader->market));
            vo->set_stockhighandlowlimited(hotPercent(b.leaderChange));
            vo->set_stockhighandlow(hotPrice(b.leaderMove, b.leader->market));
        }
    }
    return withPayload(out);
}

} // namespace

namespace hotmarket {

// Goes through the securities once and, for each board of the type, through its members once,
// gathering the weighted change, the leader and the rising and falling counts together. Without
// RankingLists the boards are still returned, but with a change of 0, no leader and zero counts.
QList<BoardFigures> boardFigures(BackendServer& server, const QString& dataType)
{
    QList<BoardFigures> out;
    auto* lists = server.findChild<RankingLists*>();
    for (const SimSecurity& board : server.market().securities()) {
        if (board.dataType != dataType)
            continue;
        BoardFigures b;
        b.board = &board;
        QList<const SimSecurity*> members;
        marketlists::listMembers(server, QStringLiteral("HK"), QStringLiteral("4"), board.code, &members);
        double weighted = 0, weights = 0;
        for (const SimSecurity* m : members) {
            if (!lists)
                break;
            const RankingLists::Figures f = lists->figures(*m);
            // Market value weights; a member without shares in issue counts by its price alone.
            const double weight = f.last * double(m->sharesIssued > 0 ? m->sharesIssued : 1);
            // For example, a member at 10 with 100 shares up 2% and one at 20 with 50 shares down
            // 1% both weigh 1000, so the sums are 1000 and 2000 and the average change is 0.5%.
            weighted += weight * f.changePercent;
            weights += weight;
            // An unchanged member is counted in neither number, so rising and falling together can
            // be fewer than the members.
            if (f.changePercent > 0)
                ++b.rising;
            else if (f.changePercent < 0)
                ++b.falling;
            // The first member is taken whatever its change, so a board whose members all fall
            // still has a leader, the one that falls least. Equal changes go to the smaller code,
            // which makes the choice independent of the order of the member list.
            if (!b.leader || f.changePercent > b.leaderChange
                || (f.changePercent == b.leaderChange && m->code < b.leader->code)) {
                b.leader = m;
                b.leaderLast = f.last;
                b.leaderChange = f.changePercent;
                b.leaderMove = f.last - f.preClose;
            }
        }
        // The board's own quote, as its list, header and chart show it; the members' weighted
        // change only stands in for a board without one.
        const RankingLists::Figures own = lists ? lists->figures(board) : RankingLists::Figures{};
        // The last case covers a board without members or with members priced at 0, where the
        // weights sum to 0 and the division has to be avoided.
        b.change = own.preClose > 0 ? own.changePercent : weights > 0 ? weighted / weights : 0;
        out.append(b);
    }
    return out;
}

} // namespace hotmarket

// The handlers run long after this function returns, so they capture the server's pointer by
// value; the server has to outlive their registration.
void installHotMarketHandlers(BackendServer& server)
{
    SocketService& sockets = server.sockets();
    BackendServer* srv = &server;

    sockets.registerHandler(HqPublicQuerySecurityConnRequestMsgType, [srv](const Request& r) {
        const auto req = payloadOf<HqPublicQuerySecurityConnRequest>(r);
        if (!req)
            return fail(1, QStringLiteral("10032 without HqPublicQuerySecurityConnRequest"));
        return rankedRows(*srv, hotSelect(*srv, RankingLists::isHkConnect), req->key(), req->order(), req->offset(),
                          req->limit(), req->lang());
    });

    sockets.registerHandler(HqPublicQueryHKETFBlockRequestMsgType, [srv](const Request& r) {
        const auto req = payloadOf<HqPublicQueryHKETFBlockRequest>(r);
        if (!req)
            return fail(1, QStringLiteral("43 without HqPublicQueryHKETFBlockRequest"));
        return rankedRows(*srv, hotSelect(*srv, [](const SimSecurity& s) { return s.dataType == u"10002"; }),
                          req->key(), req->order(), req->offset(), req->limit(), req->lang());
    });

    sockets.registerHandler(HqPublicQueryUsETFBlockRequestMsgType, [srv](const Request& r) {
        const auto req = payloadOf<HqPublicQueryUsETFBlockRequest>(r);
        if (!req)
            return fail(1, QStringLiteral("44 without HqPublicQueryUsETFBlockRequest"));
        // An empty or non-numeric code converts to 0, which the filter below takes as every US
        // ETF.
        const int category = hotText(req->code()).toInt();
        return rankedRows(*srv, hotSelect(*srv, [category](const SimSecurity& s) {
                              return s.dataType == u"20002" && (category == 0 || marketlists::inEtfCategory(s, category));
                          }),
                          req->key(), req->order(), req->offset(), req->limit(), req->lang());
    });

    sockets.registerHandler(HqPublicQueryPUpLowListRequestMsgType, [srv](const Request& r) {
        const auto req = payloadOf<HqPublicQueryPUpLowListRequest>(r);
        if (!req)
            return fail(1, QStringLiteral("10038 without HqPublicQueryPUpLowListRequest"));
        LiveMarket* live = tradequotes::liveMarketOf(*srv);
        if (!live)
            return fail(1, QStringLiteral("行情服务尚未就绪"));
        // Keeps the computed change beside its security and quote, so that the sort and the row
        // show the same number.
        struct Row {
            const SimSecurity* s;
            const LiveQuote* q;
            double change;
        };
        QList<Row> rows;
        int session = 0;
        for (const SimSecurity& s : srv->market().securities()) {
            if (s.dataType != u"20000")
                continue;
            const LiveQuote* q = live->quote(s.code);
            // A stock needs both an extended-hours price and a positive reference price to be
            // ranked; this also keeps the division below from dividing by 0.
            if (!q || q->extLast <= 0 || q->extPreClose <= 0)
                continue;
            // A price of 105 against a reference of 100 gives 5.
            rows.append({&s, q, (q->extLast - q->extPreClose) / q->extPreClose * 100.0});
            // The answer names one session for the whole list, and it is that of the last stock
            // kept in the market's order, before sorting.
            session = q->extSession;
        }
        const bool down = descending(req->order());
        std::stable_sort(rows.begin(), rows.end(), [down](const Row& a, const Row& b) {
            if (a.change != b.change)
                return down ? a.change > b.change : a.change < b.change;
            return a.s->code < b.s->code;
        });
        const int from = hotInt(req->offset(), 0);
        const int count = hotInt(req->limit(), 20);
        const QString lang = hotText(req->lang());
        auto out = std::make_shared<HqPublicQueryPUpLowListResponse>();
        out->set_ptype(session == int(LiveSession::AfterHours) ? "2" : "1");
        for (int i = from; i < rows.size() && (count <= 0 || i < from + count); ++i) {
            const Row& row = rows[i];
            SimpleBysecurityCodesVO* vo = out->add_data();
            vo->set_securitycode(hot8(row.s->code));
            vo->set_datatype(hot8(row.s->dataType));
            vo->set_name(hot8(tradequotes::nameIn(*row.s, lang)));
            vo->set_lastprice(hotPrice(row.q->extLast, row.s->market));
            // The previous close sent is the session's reference price, so that it agrees with the
            // change and the percentage in the same row.
            vo->set_precloseprice(hotPrice(row.q->extPreClose, row.s->market));
            vo->set_highandlow(hotPrice(row.q->extLast - row.q->extPreClose, row.s->market));
            vo->set_highandlowlimited(hotPercent(row.change));
            vo->set_isrealtime("1");
        }
        return withPayload(out);
    });

    // This request and the next differ only in their payload type: the boards come from the data
    // type in the request, so both accept the same six types.
    sockets.registerHandler(HqPublicQueryBlockConceptRequestMsgType, [srv](const Request& r) {
        const auto req = payloadOf<HqPublicQueryBlockConceptRequest>(r);
        if (!req)
            return fail(1, QStringLiteral("10035 without HqPublicQueryBlockConceptRequest"));
        return boardRows(*srv, req->datatype(), req->order(), req->offset(), req->limit(), req->lang());
    });
    sockets.registerHandler(HqPublicQueryBlockIndustryRequestMsgType, [srv](const Request& r) {
        const auto req = payloadOf<HqPublicQueryBlockIndustryRequest>(r);
        if (!req)
            return fail(1, QStringLiteral("10036 without HqPublicQueryBlockIndustryRequest"));
        return boardRows(*srv, req->datatype(), req->order(), req->offset(), req->limit(), req->lang());
    });
}

} // namespace backend

/*
 * Answers one request with three short lists of index quotes, one for each of three index data
 * types. A single pass over the securities sends each index to its list until that list is full,
 * so the market's own order decides which ones appear. Prices and changes come from RankingLists,
 * without which the request fails.
 */
#include "backend/market/IndexListHandlers.h"

#include "backend/BackendServer.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/member/RankingLists.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"

namespace backend {

namespace {

// The cap holds for each list separately: a fifth index of one type is skipped while the other
// lists go on filling.
constexpr int kIndicesPerMarket = 4;

void fillIndexEntry(HqIndexSimpleDataVO* vo, RankingLists& lists, const SimSecurity& s, const QString& lang)
{
    const RankingLists::Figures f = lists.figures(s);
    vo->set_securitycode(s.code.toStdString());
    vo->set_name(tradequotes::nameIn(s, lang).toStdString());
    vo->set_datatype(s.dataType.toStdString());
    // Index levels and their changes have three decimals whatever the market: a last of 20000.5
    // against a previous close of 20100 is sent as "20000.500" and "-99.500".
    vo->set_lastprice(QString::number(f.last, 'f', 3).toStdString());
    vo->set_highandlow(QString::number(f.last - f.preClose, 'f', 3).toStdString());
    vo->set_highandlowlimited(QString::number(f.changePercent, 'f', 2).toStdString());
}

} // namespace

void installIndexListHandlers(BackendServer& server)
{
    BackendServer* srv = &server;
    server.sockets().registerHandler(HqRealTimeQueryAllIndexInfoRequestMsgType, [srv](const Request& r) {
        const auto req = tradeanswers::payloadOf<HqRealTimeQueryAllIndexInfoRequest>(r);
        if (!req)
            return tradeanswers::fail(1, QStringLiteral("63 without HqRealTimeQueryAllIndexInfoRequest"));
        auto* lists = srv->findChild<RankingLists*>();
        if (!lists)
            return tradeanswers::fail(1, QStringLiteral("行情服务尚未就绪"));
        const QString lang = QString::fromStdString(req->lang());
        auto out = std::make_shared<HqIndexSimpleDataListResponse>();
        int counts[3] = {0, 0, 0};
        for (const SimSecurity& s : srv->market().securities()) {
            google::protobuf::RepeatedPtrField<HqIndexSimpleDataVO>* list = nullptr;
            int* count = nullptr;
            if (s.dataType == u"10001") {
                list = out->mutable_hklist();
                count = &counts[0];
            } else if (s.dataType == u"20001") {
                list = out->mutable_uslist();
                count = &counts[1];
            } else if (s.dataType == u"30001") {
                list = out->mutable_asharelist();
                count = &counts[2];
            }
            // A security of another data type leaves both pointers null, so the list has to be
            // tested before the count is read.
            if (!list || *count >= kIndicesPerMarket)
                continue;
            ++*count;
            fillIndexEntry(list->Add(), *lists, s, lang);
        }
        return tradeanswers::withPayload(out);
    });
}

} // namespace backend

// Fuzz target: the readings of the dashboards' index, distribution and board answers. The first
// input byte picks the answer (its value modulo 3) and, in its high bits, the market (0 Hong
// Kong, 1 A-share, 2 US) it is read for; the rest is the answer's payload bytes:
//   0  HqIndexSimpleDataListResponse      the main indices of the three markets (63), made into
//                                        the index panel's tab entries
//   1  HqDistributionIndexDataResponse    the rise/fall distribution (62): band counts and totals
//   2  HqPublicQueryBlockPopularResponse  the leading boards (10036) and each tile's texts
#include "fuzz/FuzzAnswers.h"
#include "fuzz/FuzzSupport.h"
#include "data/security/QVStockModel.h"
#include "market/model/QVHotBoardModel.h"
#include "market/model/QVHotDistributionModel.h"
#include "market/model/QVHotIndexListModel.h"
#include "market/model/QVHotRankingModel.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/sector.pb.h"

#include <google/protobuf/message.h>

namespace {

void readIndexList(qint64 market, const QByteArray& bytes)
{
    QVHotIndexListRequests requests(market);
    QString id;
    requests.setRequestSender([&id](int, int, const google::protobuf::Message&, const QString& requestId) { id = requestId; });
    requests.requestIndexListData();
    requests.handleAnswer(qvfuzz::rawAnswer(id, HqIndexSimpleDataListResponse::descriptor(), bytes));
    // The panel always has tabs: the server's list or the fixed one.
    if (requests.currentStockList().isEmpty())
        __builtin_trap();
    for (const auto& entry : requests.currentStockList()) {
        if (!entry)
            __builtin_trap();
        (void)entry->lastPrice().size();
        (void)entry->highAndLow().size();
        (void)qv::hotmarket::percentCellText(entry->highAndLowLimited());
    }
}

void readDistribution(const QByteArray& bytes)
{
    HqDistributionIndexDataResponse answer;
    if (!answer.ParseFromArray(bytes.constData(), int(bytes.size())))
        return;
    const qv::hotmarket::DistributionCounts counts = qv::hotmarket::distributionCounts(answer.data());
    if (counts.bandTexts.size() != 9 || counts.largest < 0)
        __builtin_trap();
    for (qint64 total : counts.totals)
        if (total < 0)
            __builtin_trap(); // a count is never negative, nor is a sum of them
}

void readBoards(qint64 market, const QByteArray& bytes)
{
    QVHotBoardRequests boards(market);
    QString id;
    boards.setRequestSender([&id](int, int, const google::protobuf::Message&, const QString& requestId) { id = requestId; });
    boards.refreshHotMarketBlockData(true);
    boards.handleAnswer(HqPublicQueryBlockIndustryRequestMsgType,
                        qvfuzz::rawAnswer(id, HqPublicQueryBlockPopularResponse::descriptor(), bytes));
    for (const HqBlockPopularDataVo& board : boards.industryBoards()) {
        const QString change = QString::fromStdString(board.highandlowlimited());
        (void)qv::hotmarket::boardChangeText(change);
        (void)qv::hotmarket::leaderPriceText(QString::fromStdString(board.lastprice()),
                                             QString::fromStdString(board.stockhighandlowlimited()));
        (void)qv::hotmarket::signColorName(change);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const int kind = data[0] % 3;
    const qint64 market = (data[0] >> 2) % 3;
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);
    switch (kind) {
    case 0: readIndexList(market, bytes); break;
    case 1: readDistribution(bytes); break;
    default: readBoards(market, bytes); break;
    }
    return 0;
}

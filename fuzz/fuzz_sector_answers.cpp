// Fuzz target: the sector lists' readings of their answers. The first input byte picks the list
// and the answer; the rest is the answer's payload bytes:
//   0  HqQueryAhkListResponse                the AH list's page (1: its refresh)
//   2  HqPublicQueryAdrRankResponse          the ADR list's first page (3: its refresh)
//   4  HqPublicQueryBlockRelationResponse    the constituent list's page
//   5  HqPublicQueryIndustryRankByCodeResponse the same-industry list's page
//   6  HqDetailBySecurityCodesResponse       the loaded rows' quotes
// Each answer goes to a list that holds a few rows already, so that pages append and refreshes
// and quotes meet held codes.
#include "fuzz/FuzzAnswers.h"
#include "fuzz/FuzzSupport.h"
#include "market/model/QVComparisonListData.h"
#include "market/model/QVIndexStockListModel.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/sector.pb.h"

#include <google/protobuf/message.h>

#include <memory>

namespace {

struct SectorGrid : QVMarketListGrid {
    qv::marketlist::RowRange rowsInVisibleRect() const override { return {0, 30}; }
};

// A comparison list with three rows held.
std::unique_ptr<QVComparisonListData> comparisonList(QVComparisonListData::Kind kind, SectorGrid* grid, QString* lastId)
{
    auto list = std::make_unique<QVComparisonListData>(kind);
    list->setGrid(grid);
    list->setRequestSender([lastId](int, int, const google::protobuf::Message&, const QString& id) { *lastId = id; });
    list->requestPage(false);
    if (kind == QVComparisonListData::Kind::AH) {
        HqQueryAhkListResponse seed;
        for (const char* code : {"00700.HK", "02318.HK", "01398.HK"})
            seed.add_data()->set_hksecuritycode(code);
        list->pageAnswer(qvfuzz::rawAnswer(*lastId, seed.GetDescriptor(), QByteArray::fromStdString(seed.SerializeAsString())));
    } else {
        HqPublicQueryAdrRankResponse seed;
        for (const char* code : {"09988.HK", "09618.HK", "09888.HK"})
            seed.add_data()->set_hksecuritycode(code);
        list->pageAnswer(qvfuzz::rawAnswer(*lastId, seed.GetDescriptor(), QByteArray::fromStdString(seed.SerializeAsString())));
    }
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const int kind = data[0] % 7;
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);
    if (kind <= 3) {
        SectorGrid grid;
        QString lastId;
        const bool ah = kind <= 1;
        auto list = comparisonList(ah ? QVComparisonListData::Kind::AH : QVComparisonListData::Kind::ADR, &grid, &lastId);
        if (kind % 2)
            list->refreshList();
        else
            list->requestPage(true);
        const auto* type = ah ? HqQueryAhkListResponse::descriptor() : HqPublicQueryAdrRankResponse::descriptor();
        list->pageAnswer(qvfuzz::rawAnswer(lastId, type, bytes));
        for (qint64 r = 0; r < list->dataArrM().size(); ++r)
            (void)list->recordAt(r)->hkCodeShowed();
        return 0;
    }
    QVIndexStockListModel list(kind == 5 ? 1 : 0);
    QString lastId;
    list.setRequestSender([&lastId](int, const google::protobuf::Message&, const QString& id) { lastId = id; });
    list.setTradingNow([](const QVStockItem&) { return true; });
    list.refreshWithStock(QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QString(), QStringLiteral("10001")));
    HqPublicQueryBlockRelationResponse seed;
    for (const char* code : {"00700.HK", "00005.HK"})
        seed.add_data()->set_securitycode(code);
    list.reqCallBack(qvfuzz::rawAnswer(lastId, seed.GetDescriptor(), QByteArray::fromStdString(seed.SerializeAsString())),
                     QVIndexStockListModel::kPageRequest);
    if (kind == 6) {
        list.refreshStockListDetail();
        list.queryDetailCallback(qvfuzz::rawAnswer(lastId, HqDetailBySecurityCodesResponse::descriptor(), bytes));
    } else {
        list.scrollEnded(true);
        const auto* type = kind == 5 ? HqPublicQueryIndustryRankByCodeResponse::descriptor()
                                     : HqPublicQueryBlockRelationResponse::descriptor();
        list.reqCallBack(qvfuzz::rawAnswer(lastId, type, bytes),
                         kind == 5 ? QVIndexStockListModel::kIndustryRequest : QVIndexStockListModel::kPageRequest);
    }
    (void)list.codesText();
    return 0;
}

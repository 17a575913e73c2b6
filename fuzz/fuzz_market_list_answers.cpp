// Fuzz target: the market list's readings of its answers. The first input byte picks the answer
// (its value modulo 3) and, in its high bits, the list it is read for; the rest is the answer's
// payload bytes:
//   0  HqPublicQueryListResponse           the sorted code list (10103) made into rows
//   1  HqRealTimeQueryDetailListResponse   the quotes of the rows around the visible range (10104)
//   2  StockRemindSignMapResponse          the warning signs of the visible rows (107)
// The list holds a few rows already, so that codes and quotes meet held rows; after the answer
// the list is re-sorted locally and each row's value cells are read, as a redraw does.
#include "fuzz/FuzzAnswers.h"
#include "fuzz/FuzzSupport.h"
#include "data/security/QVStockModel.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <google/protobuf/message.h>

namespace {

struct ListGrid : QVMarketListGrid {
    qv::marketlist::RowRange rowsInVisibleRect() const override { return {0, 30}; }
};

struct ListKind {
    qint64 listType;
    const char* secondCode; // a board or main contract shown with its constituents; null: first level
    const char* secondDataType;
    const char* seedDataType;
    const char* seedCodes[3];
};

const ListKind kLists[] = {
    {1001, nullptr, nullptr, "10000", {"00700.HK", "00005.HK", "HSI.HK"}},
    {2001, nullptr, nullptr, "20000", {"AAPL", "MSFT", "TSLA"}},
    {3001, nullptr, nullptr, "30000", {"600519.SH", "000001.SZ", "300750.SZ"}},
    {1010, "BK1001", "10006", "10000", {"00700.HK", "09988.HK", "03690.HK"}},
    {4001, nullptr, nullptr, "10300", {"HSImain", "HSI2601", "MHImain"}},
    {4200, "ESmain", "20300", "20300", {"ESmain", "ES2603", "NQmain"}},
};
constexpr int kListCount = int(sizeof(kLists) / sizeof(kLists[0]));

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const int answer = data[0] % 3;
    const ListKind& kind = kLists[(data[0] / 3) % kListCount];
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);

    ListGrid grid;
    QVBaseMarketListModel list;
    QString lastList;
    QString lastDetail;
    QString lastSign;
    list.setGrid(&grid);
    list.setRequestSender([&](int, int type, const google::protobuf::Message&, const QString& id) {
        (type == 10103 ? lastList : type == 10104 ? lastDetail : lastSign) = id;
    });
    list.setStockListType(kind.listType);
    if (kind.secondCode)
        list.setSecondItem(QVBaseMarketListModel::convertStockItemToBlinkModel(QVStockItem::itemWithCode(
            QString::fromLatin1(kind.secondCode), QString(), QString::fromLatin1(kind.secondDataType))));
    list.requestStockFundationInfoList();
    HqPublicQueryListResponse seed;
    for (const char* code : kind.seedCodes) {
        HqSecurityCodeVO* vo = seed.add_stockcode();
        vo->set_securitycode(code);
        vo->set_datatype(kind.seedDataType);
    }
    list.pbRequestStockFundationInfoListCallback(
        qvfuzz::rawAnswer(lastList, seed.GetDescriptor(), QByteArray::fromStdString(seed.SerializeAsString())));

    switch (answer) {
    case 0:
        list.requestStockFundationInfoList();
        list.pbRequestStockFundationInfoListCallback(qvfuzz::rawAnswer(lastList, HqPublicQueryListResponse::descriptor(), bytes));
        break;
    case 1:
        list.manualRefreshVisibleListDetailData();
        list.pbRefreshDetailDataCallback(qvfuzz::rawAnswer(lastDetail, HqRealTimeQueryDetailListResponse::descriptor(), bytes));
        break;
    default:
        list.refreshStockWarningSign();
        list.pbSignGetCallback(qvfuzz::rawAnswer(lastSign, StockRemindSignMapResponse::descriptor(), bytes));
        break;
    }
    list.sortVisibleData();
    for (const QVariantMap& column : list.columnInfoes()) {
        const QString identifier = column.value(QStringLiteral("identifier")).toString();
        for (qint64 row = 0; row < list.dataArrM().size(); ++row)
            (void)list._configCellNeededChangedColor(identifier, 0, row);
    }
    return 0;
}

// Fuzz target: the warrant screener's server answers and saved plan records.
//
// The first byte picks the input: 0 a screening answer (HqWarrantsPickerQueryListResponse) given
// to the result list as a fresh screen and then as an ordered refresh, 1 a warrant detail answer
// (HqWarrantDataResponse) after a screen of its own codes, 2 a plan record (JSON) restored into
// the condition menu. The list must keep its two lists in step (an ordered answer never changes
// the code count) and its window inside them; a restored menu always packs 24 keys, and packing
// is stable when the packed record is restored again.
#include "analysis/model/warrant/QVWarrantMenuState.h"
#include "analysis/model/warrant/QVWarrantStrategyTableModel.h"
#include "core/common/CommonTools.h"
#include "fuzz/FuzzSupport.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <QJsonDocument>

namespace {

class FixedGrid : public QVMarketListGrid {
public:
    qv::marketlist::RowRange rowsInVisibleRect() const override { return {0, 25}; }
};

PBResponse answerOf(const QString& id, const google::protobuf::Message& payload)
{
    PBResponse r;
    r.set_requestid(id.toStdString());
    qv::QVAnyPacking::pack(payload, r.mutable_payload());
    return r;
}

void checkLists(const QVWarrantStrategyTableModel& list)
{
    if (list.dataArrM().size() > list.onlyCodesNamesArr().size() && !list.onlyCodesNamesArr().isEmpty())
        std::abort();
    const auto w = list.lastRefRange();
    if (!w.isNone() && (w.length > QVWarrantStrategyTableModel::kWindowMax || w.end() > list.onlyCodesNamesArr().size()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size < 1)
        return 0;
    const QByteArray body = qvfuzz::bytes(data + 1, size - 1);
    HqPickerConditionVo kinds;
    kinds.set_key("warrantTypeList");
    const QVStockItem item = QVStockItem::itemWithCode<QVStockItem>("00700.HK", "U", "10000");
    switch (data[0] % 3) {
    case 0: {
        HqWarrantsPickerQueryListResponse answer;
        if (!answer.ParseFromArray(body.constData(), int(body.size())))
            return 0;
        QVWarrantStrategyTableModel list(true);
        FixedGrid grid;
        list.setGrid(&grid);
        list.setLv2Provider([] { return true; });
        list.setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
        list.filtrateWithConditions({kinds}, item);
        const QString id = CommonTools::generalRequestID(&list);
        list.requestWarrantDataCallback(answerOf(id, answer));
        checkLists(list);
        const qsizetype codes = list.onlyCodesNamesArr().size();
        list.requestWarrantDataCallback(answerOf(id + QVWarrantStrategyTableModel::kOrderedSuffix, answer));
        if (list.onlyCodesNamesArr().size() != codes)
            std::abort();
        checkLists(list);
        break;
    }
    case 1: {
        HqWarrantDataResponse answer;
        if (!answer.ParseFromArray(body.constData(), int(body.size())))
            return 0;
        QVWarrantStrategyTableModel list(true);
        FixedGrid grid;
        list.setGrid(&grid);
        list.setLv2Provider([] { return false; });
        list.setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
        list.filtrateWithConditions({kinds}, item);
        HqWarrantsPickerQueryListResponse codes;
        for (const auto& vo : answer.data())
            codes.add_stockcode()->set_securitycode(vo.securitycode());
        const QString id = CommonTools::generalRequestID(&list);
        list.requestWarrantDataCallback(answerOf(id, codes));
        for (const QString& suffix : {QString(), QVWarrantStrategyTableModel::kBmpSuffix, QVWarrantStrategyTableModel::kSortedRefSuffix})
            list.pbRefWarrantDetailListCallBack(answerOf(id + suffix, answer));
        checkLists(list);
        for (qint64 row = 0; row < list.dataArrM().size() && row < 30; ++row)
            for (const char* column : {"status", "warrantType", "strikePrice", "issuer", "nearUpperStrike", "delta"})
                (void)list.tableCellText(QString::fromLatin1(column), row);
        break;
    }
    default: {
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        if (!doc.isObject())
            return 0;
        QVWarrantMenuState menu;
        menu.applyPlan(doc.object());
        const QJsonObject packed = menu.packagePlan("00700.HK", "n", {"1"});
        if (packed.size() != 24)
            std::abort();
        QVWarrantMenuState again;
        again.applyPlan(packed);
        if (again.packagePlan("00700.HK", "n", {"1"}) != packed)
            std::abort();
        (void)menu.warrantConditions();
        break;
    }
    }
    return 0;
}

// Fuzz target: the new-stock analyzer service's readings of its answers. The first input byte
// picks the answer (and, in its upper bits, the interface language and whether the response
// envelope carries the right message class); the rest is its wire bytes:
//   0  NewIpoPickResultResponse        screening: codes become records, buckets are read
//   1  NewIpoPickResultDetailResponse  detail rows copied into the records by code
//   2  StockRemindSignMapResponse      alert marks onto the records
//   3  HqQueryIpoAnalyseIndexResponse  analysis indices turned into similar-IPO presets
#include "fuzz/FuzzSupport.h"
#include "analysis/model/ipo/QVNewStockAnalyzerShareInfo.h"
#include "analysis/model/ipo/QVNewStockModel.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QHash>

namespace {

QVNotification ipoFuzzAnswer(const QByteArray& wire, const google::protobuf::Message& type, const QString& id)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    r->mutable_payload()->set_type_url("type.googleapis.com/" + type.GetDescriptor()->full_name());
    r->mutable_payload()->set_value(wire.toStdString());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// The result list's part of each answer: records by code, filled and marked.
class IpoFuzzList : public QVNewStockAnalyzerShareInfoDelegate {
public:
    QHash<QString, QVNewStockModel> records;
    void newStockAnalyzerInfoRequestListDataCallBackWithResonse(const NewIpoPickResultResponse* r) override
    {
        if (!r)
            return;
        for (const std::string& code : r->stocks()) {
            const QVNewStockModel m = QVNewStockModel::recordWithCode(QString::fromStdString(code));
            if (!m.securityCode().isEmpty())
                records.insert(m.securityCode(), m);
        }
        int counted = 0;
        for (const PreIpoHighLowRangeDataVO& b : r->preipohighlowrangevolist())
            counted += b.count() > 0 ? 1 : 0;
        (void)counted;
    }
    void newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(const NewIpoPickResultDetailResponse* r) override
    {
        if (!r)
            return;
        for (const HqNewIpoPickResultDetailVO& d : r->data()) {
            QVNewStockModel& m = records[QString::fromStdString(d.securitycode())];
            m.setValuesWithDetail(d);
            QVNewStockModel copy;
            copy.setValuesForKeysWithDictionary(m.dictionaryWithValues());
        }
    }
    void stockWarmingCallBackWithResponse(const StockRemindSignMapResponse* r) override
    {
        if (!r)
            return;
        for (const StockRemindSign& s : r->stockremindsign()) {
            const auto it = records.find(QString::fromStdString(s.stockcode()));
            if (it != records.end()) {
                it->setWarningSign(QString::fromStdString(s.sign()));
                (void)it->hasWarning();
            }
        }
    }
    void newStockAnalyzerParamsCallbackWithResponse(const HqQueryIpoAnalyseIndexResponse* r) override
    {
        if (r)
            (void)QVNewStockAnalyzerShareInfo::convertParamsWithResp(*r);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const int kind = data[0] % 4;
    QVClientConfig::shareClientConfig().setLocalizedType((data[0] / 4) % 3);
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 16, 17, 0, 0);
    const bool wrongClass = (data[0] / 12) % 2 == 1;
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);
    IpoFuzzList list;
    QVNewStockAnalyzerShareInfo service;
    service.setDelegate(&list);
    const QString id = CommonTools::generalRequestID(&service);
    // The records the other answers land on: a screening of two codes first.
    NewIpoPickResultResponse known;
    known.add_stocks("02978.HK");
    known.add_stocks("00700.HK");
    known.set_totalcount(2);
    service.listDataCallback(ipoFuzzAnswer(QByteArray::fromStdString(known.SerializeAsString()), known, id));
    switch (kind) {
    case 0:
        service.listDataCallback(ipoFuzzAnswer(bytes, NewIpoPickResultResponse(), id));
        break;
    case 1:
        if (wrongClass) // a payload of another class: the delegate hears of no answer
            service.listDetailDataCallback(ipoFuzzAnswer(bytes, StockRemindSignMapResponse(), id));
        else
            service.listDetailDataCallback(ipoFuzzAnswer(bytes, NewIpoPickResultDetailResponse(), id));
        break;
    case 2:
        service.stockWarmingCallback(ipoFuzzAnswer(bytes, StockRemindSignMapResponse(), id));
        break;
    case 3:
        service.paramsCallback(ipoFuzzAnswer(bytes, HqQueryIpoAnalyseIndexResponse(), id));
        break;
    }
    return 0;
}

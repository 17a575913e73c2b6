// Fuzz target: the related column's readings of its answers. The first input byte picks the
// answer; the rest is its wire bytes (or, for the events list, JSON text):
//   0  HqAdrInfoDataResponse          the ADR box's premium and counterpart line
//   1  HqQueryAhkDetailResponse       the A/H box's premium and counterpart line
//   2  HqUsWarrantRelationResponse    warrant rows as quote snapshots and their price lines
//   3  HqSecurityDefinitionResponse   the futures chain's codes
//   4  HqQueryVcmTirggerDataResponse  the VCM flag and lines (answer and push payload)
//   5  HqGeneralDataNotify            the VCM push envelope
//   6  "/cms/stock-event/remind-list" the events line
//   7  HqBasicDataVo                  the related quote box's texts
#include "fuzz/FuzzSupport.h"
#include "models/chart/KLineCommon.h"
#include "data/security/QVStockModel.h"
#include "proto/QVMessageFields.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "quote/model/RelatedInfoRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace qv::RelatedInfoRules;

QString relatedFuzzText(const std::string& s) { return QString::fromStdString(s); }

template <typename T>
bool relatedDecode(const QByteArray& bytes, T* message)
{
    return message->ParseFromArray(bytes.constData(), int(bytes.size()));
}

void vcmRecord(const HqQueryVcmTirggerDataResponse& r)
{
    if (vcmInForce(relatedFuzzText(r.calmperiodflag())))
        (void)vcmLines(relatedFuzzText(r.coolingoffendtime()), relatedFuzzText(r.vcmlowerprice()),
                       relatedFuzzText(r.vcmupperprice()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const int kind = data[0] % 8;
    const qint64 market = (data[0] / 8) % 4;
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);
    switch (kind) {
    case 0: {
        HqAdrInfoDataResponse m;
        if (!relatedDecode(bytes, &m))
            break;
        (void)premiumText(relatedFuzzText(m.adrdata().highandlowlimitedtohk()));
        qint64 digits = 0;
        (void)KLineCommon::floatPriceToString(relatedFuzzText(m.hqdata().lastprice()).toDouble(), market, 0,
                                              relatedFuzzText(m.hqdata().securitycode()), &digits);
        (void)KLineCommon::changeValuePattern(relatedFuzzText(m.hqdata().highandlow()).toDouble(), int(digits));
        break;
    }
    case 1: {
        HqQueryAhkDetailResponse m;
        if (!relatedDecode(bytes, &m))
            break;
        (void)premiumText(relatedFuzzText(m.data().highandlowlimitedtoah()));
        (void)ahCounterpartLine(relatedFuzzText(m.data().lastprice()), relatedFuzzText(m.data().highandlow()),
                                relatedFuzzText(m.data().highandlowlimited()));
        break;
    }
    case 2: {
        HqUsWarrantRelationResponse m;
        if (!relatedDecode(bytes, &m))
            break;
        for (const auto& row : m.hqdata()) {
            QVStockModel model;
            model.setValuesForKeysWithDictionary(qv::QVMessageFields::toVariantMap(row));
            (void)warrantPriceLine(model.lastPrice(), model.highAndLow(), model.highAndLowLimited());
        }
        break;
    }
    case 3: {
        HqSecurityDefinitionResponse m;
        if (!relatedDecode(bytes, &m))
            break;
        QList<QString> entries;
        for (const std::string& e : m.data().codes())
            entries << relatedFuzzText(e);
        (void)chainCodes(entries);
        break;
    }
    case 4: {
        HqQueryVcmTirggerDataResponse m;
        if (relatedDecode(bytes, &m))
            vcmRecord(m);
        break;
    }
    case 5: {
        HqGeneralDataNotify m;
        HqQueryVcmTirggerDataResponse record;
        if (relatedDecode(bytes, &m) && m.generalpushmsgtype() == HqVcmTirggerDataMsgType
            && m.payload().UnpackTo(&record))
            vcmRecord(record);
        break;
    }
    case 6: {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        const QJsonValue d = doc.object().value(u"data");
        (void)advanceNoticeText(d.isArray() ? d.toArray() : doc.array());
        break;
    }
    case 7: {
        HqBasicDataVo m;
        if (!relatedDecode(bytes, &m))
            break;
        QVStockModel model;
        KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(m), &model);
        for (quint64 box = 0; box < 4; ++box)
            (void)relatedStockTexts(model, box, market, model.stockType());
        break;
    }
    default:
        break;
    }
    return 0;
}

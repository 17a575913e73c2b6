// Fuzz target: the indicator settings archive (a stored preference) and the indicator parameter
// records the member preference service sends.
//
// An even first byte: the rest is read as a settings archive; what reads back is archived again
// and must read back to the same archive. A first byte of 3 (modulo 4): the rest is read as a
// whole answer of the member preference service and taken as the answer to a parameter download
// (main-chart family when the second byte is odd) and to both selection downloads. Any other odd
// first byte: the rest is read as JSON and applied as the parameter record of the indicator the
// second byte picks, to a default-constructed model of the right class, which is then encoded
// again.
#include "fuzz/FuzzSupport.h"
#include "models/chart/KLineCommon.h"
#include "indicator/model/QVTechIdxReqHandel.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"

#include <QJsonArray>
#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size < 2)
        return 0;
    if ((data[0] & 1) == 0) {
        const auto dict = QVTechPreferenceStore::unarchive(qvfuzz::bytes(data + 1, size - 1));
        if (!dict)
            return 0;
        const QByteArray again = QVTechPreferenceStore::archive(*dict);
        const auto back = QVTechPreferenceStore::unarchive(again);
        if (!back || QVTechPreferenceStore::archive(*back) != again)
            std::abort(); // what the store writes it must read back
        for (const auto& model : *back)
            for (const QString& name : model->fieldNames())
                (void)model->valueForKey(name);
        return 0;
    }
    if ((data[0] & 3) == 3) {
        const QJsonDocument answer = QJsonDocument::fromJson(qvfuzz::bytes(data + 2, size - 2));
        const QJsonValue value = answer.isObject() ? QJsonValue(answer.object()) : QJsonValue(answer.array());
        const auto params = QVTechIdxReqHandel::_applyTechIdxParamAnswer((data[1] & 1) != 0, value);
        if (params.accepted && params.seedService != params.applied.isEmpty())
            std::abort(); // nothing applied is what asks for the upload
        for (bool kline : {true, false}) {
            const auto selection = QVTechIdxReqHandel::_readTechIdxSelectionAnswer(kline, value);
            if (!kline && !selection.mainTypes.isEmpty())
                std::abort(); // the time-sharing selection has sub-chart types only
            for (qint64 type : selection.volTypes)
                if (!KLineCommon::isVolIndexTypes(type))
                    std::abort();
        }
        return 0;
    }
    const QList<qint64> types = KLineCommon::defaultMainAndVolIdxTypes();
    const qint64 type = types.at(data[1] % types.size());
    const QJsonDocument doc = QJsonDocument::fromJson(qvfuzz::bytes(data + 2, size - 2));
    static const QStringList classes{
        QStringLiteral("QVTechIndexMAModel"),  QStringLiteral("QVTechIndexBOLLModel"), QStringLiteral("QVTechIndexEMAModel"),
        QStringLiteral("QVTechIndexSARModel"), QStringLiteral("QVTechIndexVWAPModel"), QStringLiteral("QVTechIndexBBIModel"),
        QStringLiteral("QVTechIndexVOLModel"), QStringLiteral("QVTechIndexVOLVModel"), QStringLiteral("QVTechIndexMACDModel"),
        QStringLiteral("QVTechIndexKDJModel"), QStringLiteral("QVTechIndexRSIModel"),  QStringLiteral("QVTechIndexSYLModel"),
        QStringLiteral("QVTechIndexSJLModel"), QStringLiteral("QVTechIndexSXLModel"),  QStringLiteral("QVTechIndexHSLModel"),
        QStringLiteral("QVTechIndexARBRModel"), QStringLiteral("QVTechIndexCCIModel"), QStringLiteral("QVTechIndexDMAModel"),
        QStringLiteral("QVTechIndexHVModel"),  QStringLiteral("QVTechIndexIVModel"),   QStringLiteral("QVTechIndexEMVModel"),
        QStringLiteral("QVTechIndexWRModel"),  QStringLiteral("QVTechIndexMTMModel"),  QStringLiteral("QVTechIndexOBVModel"),
        QStringLiteral("QVTechIndexPSYModel"), QStringLiteral("QVTechIndexVRModel"),   QStringLiteral("QVTechIndexATRModel"),
        QStringLiteral("QVTechIndexDMIModel")};
    const auto model = QVTechIndexBaseModel::makeBlank(classes.at(types.indexOf(type)));
    if (!model)
        std::abort();
    QVTechIdxReqHandel::applyRecordToModel(doc.object(), type, *model);
    (void)QVTechIdxReqHandel::recordFromModel(type, *model);
    (void)model->encodeEntries();
    return 0;
}

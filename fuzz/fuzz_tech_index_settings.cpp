// Fuzz target: the indicator settings archive (a stored preference) and the indicator parameter
// records the member preference service sends.
//
// An even first byte: the rest is read as a settings archive; what reads back is archived again
// and must read back to the same archive. An odd first byte: the rest is read as JSON and applied
// as the parameter record of the indicator the second byte picks, to a default-constructed model
// of the right class, which is then encoded again.
#include "fuzz/FuzzSupport.h"
#include "chart/model/KLineCommon.h"
#include "indicator/model/QVTechIdxReqHandel.h"
#include "indicator/model/QVTechIndexModels.h"
#include "indicator/model/QVTechPreferenceStore.h"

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

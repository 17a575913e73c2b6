// Fuzz target: what the correlation matrix reads from outside. An input starting with "{" is a
// stored card entry (its securities and selection) and a drag payload; any other input is a day
// K-line answer (request 10120) given to two securities of a matrix. Every coefficient text must
// read within [-1, 1], every aligned pair must hold two series of one length, and a stored entry
// must come back through the dictionary unchanged in its securities.
#include "models/chart/KLineCommon.h"
#include "data/security/QVStockModel.h"
#include "fuzz/FuzzSupport.h"
#include "market/model/QVRelevanceMatrixModel.h"
#include "proto/chart_data.pb.h"

#include <QJsonDocument>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::quiet();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.startsWith('{')) {
        const QVariantMap entry = QJsonDocument::fromJson(bytes).object().toVariantMap();
        const auto stored = QVRelevanceMatrixModel::storedStocks(entry);
        QVRelevanceMatrixModel m;
        QVRelevanceMatrixModel::EntityList list;
        for (const auto& s : stored) {
            auto e = std::make_shared<KLineChartEntity>();
            e->stockModel = std::make_shared<QVStockModel>();
            e->stockModel->initWithCode(s.code, {}, s.dataType);
            list.append(e);
        }
        m.setStockArr(list);
        if (m.count() > QVRelevanceMatrixModel::kMaxStockCount)
            std::abort();
        const auto back = QVRelevanceMatrixModel::storedStocks(m.storePreference(entry));
        if (m.count() == int(stored.size()) && back.size() > stored.size())
            std::abort();
        // A drag payload written back reads as the same drag.
        if (const auto drag = qv::relevanceDragPayload(bytes)) {
            const auto again = qv::relevanceDragPayload(qv::relevanceDragData(drag->isRow, drag->index));
            if (!again || again->isRow != drag->isRow || again->index != drag->index)
                std::abort();
        }
        return 0;
    }
    HqHistoryQueryKlineResponse answer;
    if (!answer.ParseFromArray(data, int(size)))
        return 0;
    QVRelevanceMatrixModel m;
    QVRelevanceMatrixModel::EntityList list;
    for (const char* code : {"HSI.HK", "DJI"}) {
        auto e = std::make_shared<KLineChartEntity>();
        e->stockModel = std::make_shared<QVStockModel>();
        e->stockModel->initWithCode(QString::fromLatin1(code), {}, QStringLiteral("10001"));
        list.append(e);
    }
    m.setStockArr(list);
    const auto parsed = KLineCommon::_parseKlineTradeData(answer.data(), list.first().get(), true);
    const auto records = parsed.value_or(KLineCommon::ChartRecords{});
    // The second security gets every other bar: alignment has gaps to skip.
    KLineCommon::ChartRecords half;
    for (qsizetype i = 0; i < records.size(); i += 2)
        half.append(records.at(i));
    m.receiveRecords(QStringLiteral("HSI.HK"), 30, records);
    m.receiveRecords(QStringLiteral("DJI"), 30, half);
    for (auto it = m.relevanceTexts().begin(); it != m.relevanceTexts().end(); ++it) {
        const double v = it.value().toDouble();
        if (!std::isfinite(v) || std::fabs(v) > 1.0)
            std::abort();
    }
    for (auto it = m.overlaps().begin(); it != m.overlaps().end(); ++it)
        if (it.value().size() == 2 && it.value().first()->records.size() != it.value().last()->records.size())
            std::abort();
    return 0;
}

// Fuzz target: the pattern pick's readings of outside input. The first input byte picks the
// input; the rest is a JSON answer:
//   0  a pick answer (progress, then the rows of similar stocks) to a pick being polled, given
//      twice so that a finished pick's second answer is dropped
//   1  a row of the forecast answer read into a similar K-line record
#include "fuzz/FuzzSupport.h"
#include "strategy/model/similar/QVKSimilarFormatHandler.h"
#include "strategy/model/similar/QVSimilarKLineModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const QByteArray body = qvfuzz::bytes(data + 1, size - 1);
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    switch (data[0] % 2) {
    case 0: {
        QVKSimilarFormatHandler pick;
        std::function<void(const QJsonValue&)> answer;
        pick.setPoster([&](const QString&, const QString&, const QJsonObject&, std::function<void(const QJsonValue&)> success,
                           std::function<void(const QString&)>) { answer = std::move(success); });
        pick.setTicker({[](int, std::function<void()>) {}, [] {}, [] {}, [] { return true; }});
        pick.setAlert([](const QString&, const QString&, const QStringList&) { return 1001; });
        pick.beginPickStock(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("n"), QStringLiteral("10000")),
                            QStringLiteral("20251101"), QStringLiteral("20251128"), {}, {}, {}, {});
        if (answer) {
            const QJsonValue value = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
            answer(value);
            answer(value);
        }
        pick.cancelAction();
        break;
    }
    case 1: {
        const QJsonArray rows = doc.isArray() ? doc.array() : QJsonArray{doc.object()};
        for (const QJsonValue& row : rows)
            if (auto model = QVSimilarKLineModel::modelWithDict(row.toObject()))
                (void)model->matchingDegreeText(), (void)model->securityName();
        break;
    }
    }
    return 0;
}

// Fuzz target: the summaries the saved-plan list shows for warrant and US option plans.
//
// The input is a plan's condition dictionary as the plan list returns it (any JSON object).
// Both summaries must come out without a crash whatever the members hold; the warrant summary
// never ends with the separator, and a range text is only made from a bound that was given.
#include "fuzz/FuzzSupport.h"
#include "strategy/model/QVMyStrategySummary.h"

#include <QJsonArray>
#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    const QJsonDocument doc = QJsonDocument::fromJson(qvfuzz::bytes(data, size));
    if (!doc.isObject())
        return 0;
    const QJsonObject dict = doc.object();
    const QString warrant = qv::plansummary::warrantSummary(dict);
    if (warrant.endsWith(u','))
        std::abort(); // one trailing separator is always removed
    (void)qv::plansummary::usOptionSummary(dict);
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const QJsonArray bounds = it.value().toArray();
        const QString min = bounds.at(0).toString(), max = bounds.at(1).toString();
        if (qv::plansummary::rangeText(min, max).isEmpty() != (min.isEmpty() && max.isEmpty()))
            std::abort(); // a range text exactly when a bound is given
    }
    QStringList codes;
    for (const QJsonValue& v : dict.value(u"FXR").toArray())
        codes << v.toString();
    (void)qv::plansummary::issuerNames(codes);
    return 0;
}

// Fuzz target: the configuration answer ("/app/config/info/main").
//
// The input is the answer's JSON text. It is applied the way a successful answer is: the "patch"
// (update information), then every key of "config" (nested "commons"/"switches" objects, the
// address lists, the JSON texts carried inside texts ...). The archive of the applied values is
// written and read back, and must restore what was applied.
#include "fuzz/FuzzSupport.h"
#include "core/config/QVClientConfig.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    const QJsonDocument doc = QJsonDocument::fromJson(qvfuzz::bytes(data, size));
    if (!doc.isObject())
        return 0;
    const QJsonObject answer = doc.object();
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    config.updateApps(answer.value(u"patch"));
    config.setValuesForKeysWithDictionary(answer.value(u"config").toObject());
    // Whatever was applied must be readable again.
    (void)config.ptServerIPList();
    (void)config.hqServerIPList();
    (void)config.holdingsRefreshInterval();
    (void)config.languageString();

    if (!config.saveDataBase())
        __builtin_trap(); // the private home is writable
    const QString appId = config.appId(), priceStall = config.priceStall();
    const QString version = config.stockDefinitionVersion();
    if (!config.loadDataBase(QVClientConfig::getDBPath()))
        __builtin_trap(); // an archive just written reads back
    if (config.appId() != appId || config.priceStall() != priceStall || config.stockDefinitionVersion() != version)
        __builtin_trap(); // and restores the archived values as they were
    return 0;
}

/*
 * Keeps one process-wide set of service functions behind a function-local static. install
 * overwrites only the functions it is given, and current fills the gaps with defaults, so callers
 * can invoke each member without testing it first.
 */
#include "net/ranking/QVRankingServices.h"

#include "net/socket/QVSocketManager.h"

namespace qv {

namespace {
RankingServices& installed()
{
    static RankingServices services;
    return services;
}
} // namespace

const RankingServices& RankingServices::current()
{
    // Defaults are written into the stored set itself; a later install replaces them like any
    // other function.
    RankingServices& s = installed();
    if (!s.snapshotWithFields)
        s.snapshotWithFields = [](const QVariantMap&) { return std::shared_ptr<QVStockModel>(); };
    if (!s.dataCentreSnapshot)
        s.dataCentreSnapshot = [](const QString&, const QVariantMap&) { return std::shared_ptr<QVStockModel>(); };
    if (!s.canReadLv2)
        s.canReadLv2 = [] { return false; };
    if (!s.languageString)
        s.languageString = [] {
            // The hook is looked up on each call, so one set after this default was stored still
            // takes effect. A missing hook and an empty answer both end in "zh_CN".
            const auto& hook = QVSocketManager::shareSocketManager().services().languageString;
            const QString lang = hook ? hook() : QString();
            return lang.isEmpty() ? QStringLiteral("zh_CN") : lang;
        };
    return s;
}

void RankingServices::install(const RankingServices& services)
{
    RankingServices& s = installed();
    if (services.snapshotWithFields)
        s.snapshotWithFields = services.snapshotWithFields;
    if (services.dataCentreSnapshot)
        s.dataCentreSnapshot = services.dataCentreSnapshot;
    if (services.canReadLv2)
        s.canReadLv2 = services.canReadLv2;
    if (services.languageString)
        s.languageString = services.languageString;
}

void RankingServices::resetForTesting()
{
    // Leaves all functions empty; the next current() puts the defaults back.
    installed() = RankingServices{};
}

} // namespace qv

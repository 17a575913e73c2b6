/*
 * Supplies the push managers with one immutable set of replaceable functions. The default
 * functions look up the user, the data centre and the security services when they are called, not
 * when the set is built. Installing or resetting swaps the shared pointer under the mutex and
 * raises a counter. Readers compare that counter with their thread's kept copy and take the lock
 * only when it differs.
 */
#include "data/push/QVPushServices.h"

#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "data/session/UserModel.h"
#include "data/session/QVWhiteList.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

#include <atomic>

#include <google/protobuf/util/json_util.h>

namespace qv {

namespace {
QMutex g_mutex;
// Guarded by g_mutex; null until the first read, and again after a reset.
std::shared_ptr<const PushServices> g_current;
// Counts the sets installed: a thread keeps the set it read last while this stays the same, so a
// push reads its services without the lock.
std::atomic<quint64> g_installs{1};

bool usPlainSecurity(qint64 marketType, qint64 stockType)
{
    return marketType == 2 && !CommonTools::isIndexType(int(stockType))
        && !CommonTools::isUSOptionTypeStockType(int(marketType), int(stockType))
        && !CommonTools::isFuturesType(int(stockType));
}
} // namespace

PushServices PushServices::defaults()
{
    PushServices s;
    s.supportHQPush = [](const QVStockItem&) { return true; };
    s.supportBeforeAfter = [](qint64 m, qint64 t) { return usPlainSecurity(m, t); };
    s.isUSOverNightStock = [](const QVStockItem& item) { return usPlainSecurity(item.marketType(), item.stockType()); };
    s.supportAutoRefresh = [](const QVStockItem&) { return true; };
    // Answers false when the security services have no grey-market function set.
    s.isGreyMarketStock = [](const QString& code) {
        const auto services = SecurityServices::current();
        return services->isGreyMarketStock && services->isGreyMarketStock(code);
    };
    s.canReadLv2 = [] { return UserModel::currentUser().canReadLv2(); };
    s.supPerDealBatchPushData = [] { return UserModel::currentUser().whiteList().supPerDealBatchPushData; };
    s.pushFrequencyNum = [] { return 0.2; };
    // Negative digits count as zero, so 2.6 with -1 gives "3".
    s.changeValuePattern = [](double value, int digits) { return QString::number(value, 'f', qMax(0, digits)); };
    s.stockModel = [](const QString& code, const QString& dataType) {
        return QVDataCenter::shareInstance().getStockWithStockCode(code, dataType);
    };
    s.parseBasicQuote = [](const HqBasicDataVo& quote, QVStockModel& snapshot) {
        // The quote's fields by name onto the snapshot.
        std::string json;
        google::protobuf::util::JsonPrintOptions options;
        options.preserve_proto_field_names = true;
        // A quote that can't be converted leaves the snapshot untouched.
        if (!google::protobuf::util::MessageToJsonString(quote, &json, options).ok())
            return;
        QJsonObject fields = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
        // These two are dropped so that the quote can't overwrite the snapshot's values under the
        // same names.
        fields.remove(QStringLiteral("type"));
        fields.remove(QStringLiteral("marketType"));
        if (fields.contains(QStringLiteral("lotSize")))
            fields.insert(QStringLiteral("lotSize"), QString::number(fields.value(u"lotSize").toInt()));
        snapshot.modelSetWithJSON(fields);
        QVMarketPushCommonTool::convertAShareVolumesToLots(&snapshot);
        QVMarketPushCommonTool::adjustStockInfoEntity(&snapshot);
    };
    s.parseQuotePush = [](const StatisticsNotify& push, QVStockModel& snapshot) {
        QVMarketPushCommonTool::parsePushStockInfo(&push, &snapshot);
    };
    return s;
}

std::shared_ptr<const PushServices> PushServices::current()
{
    struct Kept {
        quint64 installs = 0;
        std::shared_ptr<const PushServices> services;
    };
    thread_local Kept kept;
    // The kept count starts at 0 and the global one at 1, so a thread's first call takes the lock.
    // A set already handed out stays alive through its shared pointer, even after another is
    // installed.
    if (kept.services && kept.installs == g_installs.load(std::memory_order_acquire))
        return kept.services;
    QMutexLocker lock(&g_mutex);
    if (!g_current)
        g_current = std::make_shared<const PushServices>(defaults());
    kept.services = g_current;
    // Relaxed is enough here because the counter is changed only under this same mutex.
    kept.installs = g_installs.load(std::memory_order_relaxed);
    return g_current;
}

void PushServices::install(const PushServices& services)
{
    // Starts from the defaults, not from the set in force: installing A and then B keeps nothing
    // of A.
    PushServices s = defaults();
// Copies a function only if it is set. A function added to the struct must be listed below too, or
// install ignores it.
#define QV_TAKE(f) if (services.f) s.f = services.f;
    QV_TAKE(supportHQPush) QV_TAKE(supportBeforeAfter) QV_TAKE(isUSOverNightStock) QV_TAKE(supportAutoRefresh)
    QV_TAKE(isGreyMarketStock) QV_TAKE(canReadLv2) QV_TAKE(supPerDealBatchPushData) QV_TAKE(pushFrequencyNum)
    QV_TAKE(changeValuePattern) QV_TAKE(stockModel) QV_TAKE(parseBasicQuote) QV_TAKE(parseQuotePush)
#undef QV_TAKE
    QMutexLocker lock(&g_mutex);
    g_current = std::make_shared<const PushServices>(std::move(s));
    // Raised after the pointer is replaced and still under the lock, so a reader that sees the new
    // count fetches the new set.
    g_installs.fetch_add(1, std::memory_order_release);
}

void PushServices::resetForTesting()
{
    QMutexLocker lock(&g_mutex);
    g_current.reset();
    g_installs.fetch_add(1, std::memory_order_release);
}

} // namespace qv

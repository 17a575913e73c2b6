#pragma once

#include <QString>

#include <functional>
#include <memory>

class HqBasicDataVo;
class StatisticsNotify;
class QVStockItem;
class QVStockModel;

namespace qv {

// What the push managers need of the chart helper, the user session, the client configuration
// and the data centre, through replaceable functions so that this layer does not depend on the
// layers that own them. Every function has a working default; tests install fixed ones.
struct PushServices {
    // Live quote pushes apply to the security. Default: yes.
    std::function<bool(const QVStockItem&)> supportHQPush;
    // The security has US pre-market and after-hours data. Default: US securities that are no
    // index, option or futures.
    std::function<bool(qint64 marketType, qint64 stockType)> supportBeforeAfter;
    // The security trades in the US overnight session. Default: as supportBeforeAfter.
    std::function<bool(const QVStockItem&)> isUSOverNightStock;
    // Tick pages may be refreshed automatically for the security. Default: yes.
    std::function<bool(const QVStockItem&)> supportAutoRefresh;
    // Hong Kong grey-market security by code. Default: the security services' list.
    std::function<bool(const QString& code)> isGreyMarketStock;
    // The user may read Hong Kong real-time quotes. Default: the current user's entitlement.
    std::function<bool()> canReadLv2;
    // The user's white list asks for batched trade pushes. Default: the current user's flag.
    std::function<bool()> supPerDealBatchPushData;
    // Seconds between throttled deliveries (configuration). Default: 0.2.
    std::function<double()> pushFrequencyNum;
    // A number with the given decimals and a large-number unit. Default: plain fixed decimals.
    std::function<QString(double value, int digits)> changeValuePattern;
    // The shared snapshot of a security. Default: the data centre's model for the code and data
    // type (QVDataCenter::getStockWithStockCode), so pushes fill the snapshot the screens show;
    // the data centre is emptied at logout.
    std::function<std::shared_ptr<QVStockModel>(const QString& code, const QString& dataType)> stockModel;
    // Lays a security's full basic quote onto its snapshot and recomputes the derived figures: the
    // chart helper's quote parsing, which reads the quote's own names ("high52", "perProfit",
    // "buyCount", "securityStatus" ...) into the snapshot's fields. Default: the quote's fields
    // by their names through the snapshot's mapping, A-share volumes in lots, the list tool's
    // derived figures.
    std::function<void(const HqBasicDataVo& quote, QVStockModel& snapshot)> parseBasicQuote;
    // Lays a security's statistics push onto its snapshot (the same parsing's push rules).
    // Default: the list tool's push application.
    std::function<void(const StatisticsNotify& push, QVStockModel& snapshot)> parseQuotePush;

    static std::shared_ptr<const PushServices> current();
    // Installs a set; functions left empty keep their defaults.
    static void install(const PushServices& services);
    static void resetForTesting();
    static PushServices defaults();
};

} // namespace qv

/*
 * Adapts the chart helper's static functions to the signatures of the service hooks and puts them
 * into three hook sets. The installer copies the current security and push sets, replaces chosen
 * entries and installs the copies, while the entitlement hook is assigned in place. The check
 * reads the same hooks back and compares the function pointers they hold, so both functions must
 * name the same adapters.
 */
#include "chart/model/ChartHelperServices.h"

#include "models/chart/KLineCommon.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/push/QVPushServices.h"
#include "data/security/QVStockItem.h"
#include "data/security/SecurityServices.h"
#include "proto/basic_data.pb.h"
#include "proto/push.pb.h"

namespace qv {

namespace {

QString formatPrice(double price, qint64 marketType, qint64 stockType, const QString& code, int* decimals)
{
    // The helper reports the decimal count through a qint64 pointer and the hook through an int
    // pointer, so a local carries it across. A caller that needs only the text may pass null for
    // decimals.
    qint64 count = 0;
    QString text = KLineCommon::floatPriceToString(price, marketType, stockType, code, &count);
    if (decimals)
        *decimals = int(count);
    return text;
}

QString fourFigures(double value)
{
    return KLineCommon::fourSignificantFigures(value);
}

QString statusText(int status)
{
    return KLineCommon::stockStatusDesc(status);
}

QString tradeStatusText(int status)
{
    return KLineCommon::stockTradeStatusDesc(status);
}

bool supportHQPush(const QVStockItem& item)
{
    return KLineCommon::supportHQPush(item);
}

QString unitText(double value, int digits)
{
    return KLineCommon::changeValuePattern(value, digits);
}

// A full basic quote read by the quote parsing, which ends with its own derived figures.
void parseBasicQuote(const HqBasicDataVo& quote, QVStockModel& snapshot)
{
    // The message is first turned into a dictionary, the form the quote parser reads; a push goes
    // to its own parser directly.
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(quote), &snapshot);
}

void parseQuotePush(const StatisticsNotify& push, QVStockModel& snapshot)
{
    KLineCommon::parsePushStockInfo(push, &snapshot);
}

// The hook holds exactly this function.
template <class R, class... A>
bool holds(const std::function<R(A...)>& hook, R (*fn)(A...))
{
    // target() gives null unless the stored callable has exactly this pointer type. An empty hook
    // therefore yields false, and so does a lambda that merely calls fn.
    const auto* target = hook.template target<R (*)(A...)>();
    return target && *target == fn;
}

} // namespace

void installChartHelperServices()
{
    // Start from a copy of the installed set: a fresh one would drop the hooks not assigned below.
    // Running the installer again just assigns the same functions.
    SecurityServices security = *SecurityServices::current();
    security.isGreyMarketStock = &KLineCommon::isGreyMarketStock;
    security.formatPrice = &formatPrice;
    security.fourSignificantFigures = &fourFigures;
    security.stockStatusDesc = &statusText;
    security.stockTradeStatusDesc = &tradeStatusText;
    SecurityServices::install(security);

    PushServices push = *PushServices::current();
    push.supportHQPush = &supportHQPush;
    push.supportBeforeAfter = &KLineCommon::supportBeforeAfter;
    push.isUSOverNightStock = &KLineCommon::isUSOverNightStock;
    push.supportAutoRefresh = &KLineCommon::supportAutoRefresh;
    push.isGreyMarketStock = &KLineCommon::isGreyMarketStock;
    push.changeValuePattern = &unitText;
    push.parseBasicQuote = &parseBasicQuote;
    push.parseQuotePush = &parseQuotePush;
    PushServices::install(push);

    entitlementServices().isGreyMarketStock = &KLineCommon::isGreyMarketStock;
}

// One differing hook makes the result false. A hook added to the installer needs a line here too,
// or its replacement goes unnoticed.
bool chartHelperServicesInstalled()
{
    const auto security = SecurityServices::current();
    const auto push = PushServices::current();
    return holds(security->formatPrice, &formatPrice) && holds(security->fourSignificantFigures, &fourFigures)
        && holds(security->stockStatusDesc, &statusText) && holds(security->stockTradeStatusDesc, &tradeStatusText)
        && holds(security->isGreyMarketStock, &KLineCommon::isGreyMarketStock)
        && holds(push->supportHQPush, &supportHQPush)
        && holds(push->supportBeforeAfter, &KLineCommon::supportBeforeAfter)
        && holds(push->isUSOverNightStock, &KLineCommon::isUSOverNightStock)
        && holds(push->supportAutoRefresh, &KLineCommon::supportAutoRefresh)
        && holds(push->isGreyMarketStock, &KLineCommon::isGreyMarketStock)
        && holds(push->changeValuePattern, &unitText)
        && holds(push->parseBasicQuote, &parseBasicQuote)
        && holds(push->parseQuotePush, &parseQuotePush)
        && holds(entitlementServices().isGreyMarketStock, &KLineCommon::isGreyMarketStock);
}

} // namespace qv

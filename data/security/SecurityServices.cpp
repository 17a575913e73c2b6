#include "data/security/SecurityServices.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVUserDefaults.h"
#include "data/clock/QVTimestamper.h"

#include <QVariantMap>

#include <cmath>
#include <mutex>

namespace qv {

namespace {

std::mutex& servicesMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<const SecurityServices>& installed()
{
    static std::shared_ptr<const SecurityServices> s = std::make_shared<const SecurityServices>(SecurityServices::defaults());
    return s;
}

void registerReset()
{
    static std::once_flag once;
    std::call_once(once, [] { SingletonRegistry::add([] { SecurityServices::resetForTesting(); }); });
}

int defaultDecimals(double price, qint64 marketType, qint64 stockType)
{
    if (std::fabs(price) >= 100000)
        return 1;
    if (marketType == 0 && !(stockType == 1 || stockType == 7 || stockType == 8))
        return 3;
    return 2;
}

QString defaultFormatPrice(double price, qint64 marketType, qint64 stockType, const QString&, int* decimals)
{
    const int d = defaultDecimals(price, marketType, stockType);
    if (decimals)
        *decimals = d;
    return QString::number(price, 'f', d);
}

QString defaultFourSignificantFigures(double value)
{
    const bool english = QVLocalizer::language() == QVLocalizer::English;
    const double a = std::fabs(value);
    struct Unit {
        double size;
        const char* zh;
        const char* en;
    };
    static const Unit units[] = {{1e12, QT_TRID_NOOP("万亿"), "T"}, {1e9, nullptr, "B"}, {1e8, QT_TRID_NOOP("亿"), nullptr},
                                 {1e6, nullptr, "M"}, {1e4, QT_TRID_NOOP("万"), nullptr}, {1e3, nullptr, "K"}};
    for (const Unit& u : units) {
        const char* name = english ? u.en : u.zh;
        if (!name || a < u.size)
            continue;
        const double scaled = a / u.size;
        const int decimals = scaled >= 1000 ? 0 : scaled >= 100 ? 1 : scaled >= 10 ? 2 : 3;
        return (value < 0 ? QStringLiteral("-") : QString()) + QString::number(scaled, 'f', decimals) +
               QVLocalizedString(QString::fromUtf8(name));
    }
    return QString::number(value, 'f', a >= 1000 ? 0 : 2);
}

QString statusText(int status)
{
    switch (status) {
    case 1: return QVLocalizedString("停牌");
    case 2: return QVLocalizedString("暂停交易");
    case 3: return QVLocalizedString("恢复交易");
    case 4: return QVLocalizedString("退市");
    case 5: return QVLocalizedString("已回收");
    case 6: return QVLocalizedString("待上市");
    case 7: return QVLocalizedString("熔断");
    case 8: return QVLocalizedString("已到期");
    case 9: return QVLocalizedString("暗盘");
    case 22: return QVLocalizedString("已过最后交易时间");
    default: return {};
    }
}

QString tradeStatusText(int status)
{
    switch (status) {
    case 1: return QVLocalizedString("等待开盘");
    case 2:
    case 6: return QVLocalizedString("竞价中");
    case 3: return QVLocalizedString("交易中");
    case 4: return QVLocalizedString("午间休市");
    case 5: return QVLocalizedString("已收盘");
    case 7: return QVLocalizedString("暗盘交易中");
    case 8: return QVLocalizedString("等待暗盘开盘");
    case 9: return QVLocalizedString("暗盘已收盘");
    case 10: return QVLocalizedString("等待上市");
    case 11: return QVLocalizedString("白市交易中");
    case 12: return QVLocalizedString("夜市交易中");
    case 13: return QVLocalizedString("开市前议价");
    case 14: return QVLocalizedString("盘后固定价格交易");
    case 15: return QVLocalizedString("竞价对盘");
    case 16: return QVLocalizedString("预开市");
    case 17: return QVLocalizedString("预收市");
    case 18: return QVLocalizedString("退市");
    case 19: return QVLocalizedString("已到期");
    default: return {};
    }
}

} // namespace

SecurityServices SecurityServices::defaults()
{
    SecurityServices s;
    s.isGreyMarketStock = [](const QString&) { return false; };
    s.localizedType = [] { return QVLocalizer::language(); };
    s.futuresMainContractMonth = [](const QString&) { return QString(); };
    s.marketBoardList = [](const QString& key) -> std::optional<QVariantList> {
        if (key.isEmpty())
            return std::nullopt;
        const QVariantMap dict =
            QVUserDefaults::standardUserDefaults().dictionaryForKey(QStringLiteral("QVMarketBlockInfoListKey"));
        const auto it = dict.constFind(key);
        if (it == dict.constEnd())
            return std::nullopt;
        return it->toList();
    };
    s.formatPrice = defaultFormatPrice;
    s.fourSignificantFigures = defaultFourSignificantFigures;
    s.stockStatusDesc = statusText;
    s.stockTradeStatusDesc = tradeStatusText;
    s.now = [] {
        // The server's time now as the status bar shows it, in Hong Kong: the date ranges counted
        // from today are the market's, not the machine's. The device's moment stands in before
        // the clock's first reading.
        const QDateTime shown = QVTimestamper::shareTimestamper().displayedTime();
        return shown.isValid() ? shown : QDateTime::currentDateTimeUtc().toTimeZone(QVTimestamper::beijingZone());
    };
    return s;
}

std::shared_ptr<const SecurityServices> SecurityServices::current()
{
    std::lock_guard lock(servicesMutex());
    return installed();
}

void SecurityServices::install(const SecurityServices& services)
{
    registerReset();
    auto next = std::make_shared<SecurityServices>();
    SecurityServices& s = *next;
    const SecurityServices d = defaults();
    s.isGreyMarketStock = services.isGreyMarketStock ? services.isGreyMarketStock : d.isGreyMarketStock;
    s.localizedType = services.localizedType ? services.localizedType : d.localizedType;
    s.futuresMainContractMonth =
        services.futuresMainContractMonth ? services.futuresMainContractMonth : d.futuresMainContractMonth;
    s.marketBoardList = services.marketBoardList ? services.marketBoardList : d.marketBoardList;
    s.formatPrice = services.formatPrice ? services.formatPrice : d.formatPrice;
    s.fourSignificantFigures =
        services.fourSignificantFigures ? services.fourSignificantFigures : d.fourSignificantFigures;
    s.stockStatusDesc = services.stockStatusDesc ? services.stockStatusDesc : d.stockStatusDesc;
    s.stockTradeStatusDesc = services.stockTradeStatusDesc ? services.stockTradeStatusDesc : d.stockTradeStatusDesc;
    s.now = services.now ? services.now : d.now;
    std::lock_guard lock(servicesMutex());
    installed() = std::move(next);
}

void SecurityServices::resetForTesting()
{
    auto fresh = std::make_shared<const SecurityServices>(defaults());
    std::lock_guard lock(servicesMutex());
    installed() = std::move(fresh);
}

} // namespace qv

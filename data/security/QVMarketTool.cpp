#include "data/security/QVMarketTool.h"

#include "core/base/QVSingleton.h"
#include "data/security/SecurityKinds.h"
#include "data/security/SecurityServices.h"

#include <cmath>

namespace {

struct SteppingState {
    std::shared_ptr<qv::MarketList> list;
    qint64 position = 0;
};

SteppingState& stepping()
{
    static SteppingState s;
    return s;
}

std::shared_ptr<QVStockItem> securityOf(const qv::MarketListElement& element)
{
    if (const auto* item = std::get_if<std::shared_ptr<QVStockItem>>(&element))
        return *item;
    const auto& wrapper = std::get<std::shared_ptr<qv::StockRowWrapper>>(element);
    return wrapper ? std::static_pointer_cast<QVStockItem>(wrapper->stockModel()) : nullptr;
}

// List texts are read as single-precision numbers.
float listNumber(const QString& text)
{
    return float(qv::leadingDouble(text));
}

int priceDecimals(const QVStockModel& m, double price)
{
    int decimals = 0;
    qv::SecurityServices::current()->formatPrice(price, m.marketType(), m.stockType(), m.securityCode(), &decimals);
    return decimals;
}

QString priceText(const QVStockModel& m, double price)
{
    return qv::SecurityServices::current()->formatPrice(price, m.marketType(), m.stockType(), m.securityCode(),
                                                       nullptr);
}

QString fixed(double value, int decimals)
{
    return QString::asprintf("%.*f", decimals, value);
}

QString dateText(qint64 daysFromToday, const QString& format)
{
    const QDateTime now = qv::SecurityServices::current()->now();
    return now.addSecs(daysFromToday * 86400).toString(format);
}

QStringList range(const std::optional<qint64>& start, const std::optional<qint64>& end, const QString& format)
{
    return {start ? dateText(*start, format) : QString(QLatin1String("")),
            end ? dateText(*end, format) : QString(QLatin1String(""))};
}

const QString kDayFormat = QStringLiteral("yyyyMMdd");

} // namespace

QVMarketTool& QVMarketTool::shareTool()
{
    return qv::Singleton<QVMarketTool>::instance();
}

void QVMarketTool::resetForTesting()
{
    stepping() = SteppingState();
    qv::Singleton<QVMarketTool>::resetForTesting();
}

void QVMarketTool::saveMarketListArrM(const std::shared_ptr<qv::MarketList>& list, const QVStockItem* selectedItem)
{
    if (!list || list->isEmpty() || !selectedItem)
        return;
    SteppingState& s = stepping();
    s.list = list;
    s.position = 0;
    const QString code = selectedItem->securityCode();
    for (qsizetype i = 0; i < list->size(); ++i) {
        const auto security = securityOf(list->at(i));
        if (security && security->securityCode() == code) {
            s.position = i;
            break;
        }
    }
}

std::shared_ptr<QVStockItem> QVMarketTool::getLastItemFromMarketList()
{
    SteppingState& s = stepping();
    if (!s.list || s.position < 1)
        return nullptr;
    s.position -= 1;
    // A list that shrank since it was saved may leave the position beyond its end.
    if (s.position >= s.list->size())
        return nullptr;
    return securityOf(s.list->at(s.position));
}

std::shared_ptr<QVStockItem> QVMarketTool::getNextItemFromMarketList()
{
    SteppingState& s = stepping();
    if (!s.list || s.position + 1 >= s.list->size())
        return nullptr;
    s.position += 1;
    return securityOf(s.list->at(s.position));
}

void QVMarketTool::adjustModelDataWithModel(QVStockModel& m, qint64 /*listType*/)
{
    auto reformatPrice = [&m](QString (QVStockModel::*get)() const, void (QVStockModel::*set)(const QString&)) {
        const QString text = (m.*get)();
        if (!text.isEmpty())
            (m.*set)(priceText(m, listNumber(text)));
    };
    // 1. Decimals of the last price (an unfilled price counts as 0).
    const int n = priceDecimals(m, listNumber(m.lastPrice()));
    // 2. A warrant listed today has no previous close.
    const bool listedTodayWarrant =
        qv::isWarrantStockType(m.stockType()) && m.isTodayListing() == QLatin1String("1");
    if (listedTodayWarrant)
        m.setPreClosePrice(QStringLiteral(""));
    else
        reformatPrice(&QVStockModel::preClosePrice, &QVStockModel::setPreClosePrice);
    // 3.
    reformatPrice(&QVStockModel::preSettle, &QVStockModel::setPreSettle);
    reformatPrice(&QVStockModel::openPrice, &QVStockModel::setOpenPrice);
    reformatPrice(&QVStockModel::avgPrice, &QVStockModel::setAvgPrice);
    reformatPrice(&QVStockModel::lastPrice, &QVStockModel::setLastPrice);
    // 4. The change with the price's decimals.
    if (!m.highAndLow().isEmpty())
        m.setHighAndLow(fixed(listedTodayWarrant ? 0.0 : double(listNumber(m.highAndLow())), n));
    // 5.
    if (listedTodayWarrant) {
        m.setHighAndLowLimited(QStringLiteral("0.00"));
        m.setSwing(QStringLiteral("0.00"));
    }
    // 6.
    reformatPrice(&QVStockModel::highPrice, &QVStockModel::setHighPrice);
    reformatPrice(&QVStockModel::lowPrice, &QVStockModel::setLowPrice);
    reformatPrice(&QVStockModel::bidPrice, &QVStockModel::setBidPrice);
    reformatPrice(&QVStockModel::askPrice, &QVStockModel::setAskPrice);
    reformatPrice(&QVStockModel::bfPreClosePrice, &QVStockModel::setBfPreClosePrice);
    reformatPrice(&QVStockModel::overnightLastPrice, &QVStockModel::setOvernightLastPrice);
    // 7. Overnight change with the decimals of the overnight price.
    if (!m.overnightHighAndLow().isEmpty()) {
        const int decimals = priceDecimals(m, listNumber(m.overnightLastPrice()));
        m.setOvernightHighAndLow(fixed(listNumber(m.overnightHighAndLow()), decimals));
    }
    // 8.
    reformatPrice(&QVStockModel::overnightBidPrice, &QVStockModel::setOvernightBidPrice);
    reformatPrice(&QVStockModel::overnightAskPrice, &QVStockModel::setOvernightAskPrice);
    reformatPrice(&QVStockModel::breakevenPoint, &QVStockModel::setBreakevenPoint);
    // 9. Ratios (already in percent units): two decimals, some with a percent sign.
    struct Ratio {
        const char* key;
        bool percent;
    };
    static const Ratio ratios[] = {
        {"avgTurnoverRate", true},      {"turnOverRatio", true},        {"peg", false},
        {"dividendRatio", true},        {"currentRatio", false},        {"quickRatio", false},
        {"assetsLiabilityRatio", true}, {"mainGrossProfitRatio", true}, {"saleNetProfitRatio", true},
        {"revenueGrowthRatio", true},   {"netProfitGrowthRatio", true}, {"roe", true},
        {"roa", true},                  {"beta", false},                {"dividendRatioTtm", false},
        {"payoutRatio", false},         {"payoutRatioTtm", false},
    };
    for (const Ratio& r : ratios) {
        const QString key = QLatin1String(r.key);
        const QString text = m.textForKey(key);
        if (text.isEmpty())
            continue;
        QString formatted = fixed(listNumber(text), 2);
        if (r.percent)
            formatted += QLatin1Char('%');
        m.setValueForKey(formatted, key);
    }
}

void QVMarketTool::adjustModelDataWithModelPushShortData(QVStockModel& m, const QVariant& /*pushShortData*/)
{
    const int n = priceDecimals(m, listNumber(m.lastPrice()));
    if (!m.highAndLow().isEmpty())
        m.setHighAndLow(fixed(listNumber(m.highAndLow()), n));
}

QString QVMarketTool::volumeFourSignificantFigures(const QString& volume)
{
    const double v = qv::leadingDouble(volume);
    if (v > -10000 && v < 10000)
        return QString::asprintf("%.0lf", v);
    return qv::SecurityServices::current()->fourSignificantFigures(v);
}

QStringList QVMarketTool::convertDateToDateArrayWithType(qint64 type) const
{
    using R = std::optional<qint64>;
    switch (type) {
    case 1: return range(R(0), R(0), kDayFormat);
    case 2: return range(R(0), R(7), kDayFormat);
    case 3: return range(R(7), R(30), kDayFormat);
    case 4: return range(R(30), R(90), kDayFormat);
    case 5: return range(R(90), R(180), kDayFormat);
    case 6: return range(R(180), R(365), kDayFormat);
    case 7: return range(R(365), std::nullopt, kDayFormat);
    case 1002: return range(R(-1), R(0), kDayFormat);
    case 1003: return range(R(-7), R(0), kDayFormat);
    case 1004: return range(R(-30), R(0), kDayFormat);
    case 1005: return range(R(-90), R(0), kDayFormat);
    case 1006: return range(R(-365), R(0), kDayFormat);
    case 1007: return range(std::nullopt, R(-1825), kDayFormat);
    case 1008: return range(std::nullopt, R(-3650), kDayFormat);
    case 1009: return range(std::nullopt, R(-7300), kDayFormat);
    default: return range(std::nullopt, std::nullopt, kDayFormat);
    }
}

QStringList QVMarketTool::calculateListingDate(qint64 type) const
{
    using R = std::optional<qint64>;
    switch (type) {
    case 1: return range(R(0), R(0), kDayFormat);
    case 2: return range(R(-1), R(0), kDayFormat);
    case 3: return range(R(-7), R(0), kDayFormat);
    case 4: return range(R(-30), R(0), kDayFormat);
    case 5: return range(R(-90), R(0), kDayFormat);
    case 6: return range(R(-365), R(0), kDayFormat);
    case 7: return range(std::nullopt, R(-365), kDayFormat);
    case 8: return range(std::nullopt, R(-1825), kDayFormat);
    case 9: return range(std::nullopt, R(-3650), kDayFormat);
    case 10: return range(std::nullopt, R(-7300), kDayFormat);
    default: return range(std::nullopt, std::nullopt, kDayFormat);
    }
}

QVariantMap QVMarketTool::getListingDateWithId(const QString& rangeId)
{
    using R = std::optional<qint64>;
    static const QHash<QString, std::pair<R, R>> table{
        {QStringLiteral("w"), {R(-7), R(0)}},
        {QStringLiteral("m"), {R(-30), R(0)}},
        {QStringLiteral("q"), {R(-90), R(0)}},
        {QStringLiteral("y"), {R(-365), R(0)}},
        {QStringLiteral("by"), {std::nullopt, R(-365)}},
        {QStringLiteral("b5y"), {std::nullopt, R(-1825)}},
        {QStringLiteral("b10y"), {std::nullopt, R(-3650)}},
        {QStringLiteral("b20y"), {std::nullopt, R(-7300)}},
    };
    const auto entry = table.value(rangeId, {std::nullopt, std::nullopt});
    const QStringList r = range(entry.first, entry.second, QStringLiteral("yyyy/MM/dd"));
    return {{kMinDateKey, r[0]}, {kMaxDateKey, r[1]}};
}

bool QVMarketTool::isValueNull(const QVariant& value)
{
    if (!value.isValid() || value.isNull() || value.typeId() != QMetaType::QString)
        return true;
    const QString text = value.toString();
    return text.isEmpty() || text == QLatin1String("--");
}

QString QVMarketTool::filterOldOptionCodeNumberWithString(const QVariant& value)
{
    if (!value.isValid() || value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return QStringLiteral("");
    const QString text = value.toString();
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] >= QLatin1Char('0') && text[end - 1] <= QLatin1Char('9'))
        --end;
    if (end == 0 || end == text.size())
        return text;
    return text.left(end);
}

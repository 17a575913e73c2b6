#include "trade/model/accounts/QVAccountFigures.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "proto/futures_trade.pb.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qv::accounts {

double number(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Leading blanks are skipped by the reader; only grouping commas need a copy.
    if (!text.contains(u','))
        return qv::textDoubleValue(text);
    return qv::textDoubleValue(QVDealCommon::stringFromThousands(text));
}

QString grouped2(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("0.00");
    return QVDealCommon::changeValuePattern(text, 2).value_or(QStringLiteral("0.00"));
}

QString thousands(const QString& text)
{
    return QVDealCommon::thousandsFromString(text.isEmpty() ? QStringLiteral("0.00") : text, true);
}

QString replaceAssignString(const QString& text)
{
    if (number(text) != 0)
        return text;
    QString out = text;
    if (out.contains(u'-'))
        out.remove(u'-');
    else
        out.remove(u'+');
    return out;
}

double roundCents(double value)
{
    // std::round rounds halves away from zero.
    return std::round(value * 100.0) / 100.0;
}

QString cents(double value)
{
    const double r = roundCents(value);
    if (r == 0)
        return QStringLiteral("0.00");
    // Two decimals whatever the C locale.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, r, std::chars_format::fixed, 2).ptr;
    return QString::fromLatin1(buffer, end - buffer);
}

RiskLevel riskLevel(const QString& statusCode, const QString& ratio)
{
    if (statusCode == u"4")
        return {QVLocalizedString("平仓"), QString::fromLatin1(kLiquidationColor)};
    if (ratio.isEmpty())
        return {QStringLiteral("--"), QString::fromLatin1(kMainTextColor)};
    if (statusCode == u"2")
        return {QVLocalizedString("警示"), QString::fromLatin1(kWarnColor)};
    if (statusCode == u"3")
        return {QVLocalizedString("危险"), QString::fromLatin1(kDangerColor)};
    // "安全1": the risk status (safe), not the settings page of the same simplified word.
    return {QVLocalizedString("安全1"), QString::fromLatin1(kSafeColor)};
}

TodayProfit todayProfit(const QString& profit, const QString& rateFraction, bool showTodayProfit)
{
    const QString sign = showTodayProfit && number(profit) > 0 ? QStringLiteral("+") : QString();
    const double rate = showTodayProfit ? number(rateFraction) * 100.0 : 0.0;
    TodayProfit out;
    out.value = replaceAssignString(sign + grouped2(profit));
    const QString rateText = QString::asprintf("%.2f", rate);
    const double shown = number(rateText);
    out.rate = replaceAssignString((shown > 0 ? QStringLiteral("+") : QString()) + rateText + u'%');
    out.colorName = QString::fromLatin1(shown > 0 ? kRiseColor : shown < 0 ? kFallColor : kSameColor);
    return out;
}

double futuresProfit(const QString& currentQty, const QString& costPrice, const QString& lastPrice,
                     const QString& contractValue)
{
    return futuresProfit(qv::textLongLongValue(currentQty), number(costPrice), number(lastPrice), number(contractValue));
}

double futuresProfit(qint64 q, double cost, double last, double cv)
{
    const double n = double(q < 0 ? -q : q);
    if (q > 0)
        return n * (last - cost) * cv;
    if (q < 0)
        return n * (cost - last) * cv;
    return 0;
}

QString cashTypeCurrency(int cashType)
{
    return cashType == 1 ? QStringLiteral("USD") : cashType == 2 ? QStringLiteral("CNH") : QStringLiteral("HKD");
}

std::optional<double> displayRate(const SpFundInfoVo& funds, const QString& ccy, int cashType)
{
    const QString target = cashTypeCurrency(cashType);
    const SpCycRateVo* set = nullptr;
    if (ccy == u"HKD")
        set = &funds.cycratehkd();
    else if (ccy == u"USD")
        set = &funds.cycrateusd();
    else if (ccy == u"CNH")
        set = &funds.cycratecnh();
    else if (ccy == u"JPY")
        set = &funds.cycratejpy();
    else if (ccy == u"SGD")
        set = &funds.cycratesgd();
    if (!set)
        return std::nullopt;
    if (ccy == target)
        return 1.0;
    const std::string& field = target == u"USD" ? set->tousd() : target == u"CNH" ? set->tocnh() : set->tohkd();
    const double rate = number(QString::fromStdString(field));
    if (rate <= 0)
        return std::nullopt;
    return rate;
}

namespace {
QHash<QString, qint64>& unitedBuyPowerSent()
{
    static QHash<QString, qint64> sent;
    return sent;
}
} // namespace

qint64 unitedBuyPowerWindowMs()
{
    // Each asks on the first tick of its cycle and every ceil(L / 3) ticks after (L the holdings
    // refresh interval in seconds, "3" when unset, every tick at 3 or less). The two cycles start
    // when their screens do, so they may fall on different ticks: within one cycle of the last
    // request for the exchange another adds nothing. The window is the cycle less a second (a
    // tick's own lateness), never under half a second.
    QString text = QVClientConfig::shareClientConfig().holdingsRefreshInterval();
    if (text.isEmpty())
        text = QStringLiteral("3");
    const qint64 ticks = std::max<qint64>(1, (qint64(qv::textIntValue(text)) + 2) / 3);
    return std::max<qint64>(500, ticks * 3000 - 1000);
}

bool unitedBuyPowerGate(const QString& exchange, qint64 nowMs)
{
    QHash<QString, qint64>& sent = unitedBuyPowerSent();
    const auto last = sent.constFind(exchange);
    if (last != sent.constEnd() && nowMs >= *last && nowMs - *last < unitedBuyPowerWindowMs())
        return false;
    sent.insert(exchange, nowMs);
    return true;
}

void resetUnitedBuyPowerGate()
{
    unitedBuyPowerSent().clear();
}

FuturesTotals futuresTotals(const SpFundInfoVo& received, const SpFundInfoVo& funds,
                            const QList<std::pair<QString, std::optional<double>>>& pnlByCcy, int cashType)
{
    FuturesTotals t;
    // Positions share a handful of currencies: each rate is read once.
    QHash<QString, std::optional<double>> rates;
    for (const auto& [ccy, pnl] : pnlByCcy) {
        auto known = rates.constFind(ccy);
        if (known == rates.constEnd())
            known = rates.insert(ccy, displayRate(funds, ccy, cashType));
        const std::optional<double> rate = *known;
        if (!rate) {
            ++t.unconverted;
            continue;
        }
        t.unrealised += roundCents(pnl.value_or(0) * *rate);
    }
    t.unrealised = roundCents(t.unrealised);
    t.netAssets = roundCents(number(QString::fromStdString(received.assetbalance())) + t.unrealised);
    const double iMargin = number(QString::fromStdString(funds.imargin()));
    const double mMargin = number(QString::fromStdString(funds.mmargin()));
    t.marginCall = mMargin > t.netAssets ? roundCents(iMargin - t.netAssets) : 0;
    return t;
}

} // namespace qv::accounts

// Prices and numbers: decimals by market, type and code, the seven-character cut, magnitude units
// by interface language and thousands separators.
#include "models/chart/KLineCommon.h"
#include "models/chart/KLineCommonText.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"

#include <QLocale>

#include <cmath>

namespace {

using qv::fixedText;

bool anyOf(const QString& code, std::initializer_list<const char*> parts)
{
    for (const char* p : parts)
        if (code.contains(QLatin1String(p)))
            return true;
    return false;
}

int hongKongDecimals(qint64 t, const QString& code)
{
    switch (t) {
    case 1000: case 1002: return 0;
    case 1001: case 1200: case 1203: return 2;
    case 1201: return 4;
    case 1202: case 1206: case 1207: return 1;
    case 1204: return 3;
    case 1205: return anyOf(code, {"MAN", "MDN", "MJU", "MTW", "MEM", "MHN", "MID", "MSN"}) ? 2 : 3;
    case 1208: return anyOf(code, {"UIN", "CIN"}) ? 2 : 4;
    default: return 3;
    }
}

// Decimals of the US futures types 2200 to 2284, by type.
constexpr int kUSFuturesDecimals[85] = {
    0, 2, 2, 2, 2, 1, 0, 0, 0, 1, 3, 3, 8, 7, 6, 5, 3, 3, 3, 3, // 2200-2219
    3, 4, 6, 6, 5, 2, 2, 2, 1, 3, 2, 2, 3, 3, 3, 3, 3, 3, 0, 3, // 2220-2239
    2, 3, 3, 3, 1, 3, 4, 2, 1, 2, 4, 3, 1, 3, 4, 2, 3, 2, 3, 4, // 2240-2259
    4, 3, 3, 3, 2, 4, 4, 5, 5, 5, 4, 7, 6, 5, 2, 3, 4, 4, 4, 4, // 2260-2279
    5, 5, 6, 4, 6,                                              // 2280-2284
};

int usDecimals(double price, qint64 t)
{
    if (t < 2200)
        return price < 1.0 ? 4 : 2;
    if (t <= 2284)
        return kUSFuturesDecimals[t - 2200];
    return 3;
}

int singaporeDecimals(qint64 t)
{
    switch (t) {
    case 4200: case 4202: case 4204: return 0;
    case 4205: case 4207: return 1;
    case 4201: case 4203: case 4206: case 4209: return 2;
    case 4208: return 4;
    default: return 3;
    }
}

double finiteOrZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

struct Scaled {
    double value;    // the absolute value divided by the unit
    const char* unit; // untranslated unit key or letter; null for none
    qint64 distance;
    bool large;      // the largest unit (T or 万亿)
};

// The scaling of changeValuePattern:andGetUnits:unitDistance: (no 万亿 step).
Scaled scaleForUnits(double a, bool chinese)
{
    if (chinese) {
        if (a > 1e8) return {a / 1e8, "亿", 100000000, false};
        if (a >= 10000) return {a / 10000, "万", 10000, false};
        return {a, nullptr, 1, false};
    }
    if (a > 1e12) return {a / 1e12, "T", 1000000000000, true};
    if (a >= 1e9) return {a / 1e9, "B", 1000000000, false};
    if (a >= 1e6) return {a / 1e6, "M", 1000000, false};
    if (a >= 1000) return {a / 1000, "K", 1000, false};
    return {a, nullptr, 1, false};
}

int unitDecimals(double v)
{
    return v >= 1000 ? 0 : v >= 100 ? 1 : v >= 10 ? 2 : v >= 1 ? 3 : 4;
}

QString unitText(const char* unit, bool chinese)
{
    if (!unit)
        return {};
    return chinese ? QVLocalizedString(QString::fromUtf8(unit)) : QString::fromLatin1(unit);
}

// A figure's text with the minus sign of a negative number, unless the figure printed reads zero
// (a tiny negative value rounds to "0.000", never to "-0.000").
QString withSign(bool negative, const QString& text)
{
    if (!negative)
        return text;
    for (const QChar c : text)
        if (c >= u'1' && c <= u'9')
            return QLatin1Char('-') + text;
    return text;
}

QLocale thousandsLocale()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c;
}

} // namespace

bool KLineCommon::isChineseInterface()
{
    return qv::units::chineseUnits();
}

int KLineCommon::priceDecimals(double price, qint64 marketType, qint64 stockType, const QString& stockCode)
{
    price = finiteOrZero(price);
    if (price >= 100000)
        return 1;
    const int t = int(qv::clampInt(stockType));
    if (CommonTools::isIndexType(t) || CommonTools::isUSOptionTypeStockType(int(marketType), t))
        return 2;
    switch (marketType) {
    case 0: return hongKongDecimals(stockType, stockCode);
    case 1: return stockType == 4 ? 3 : 2;
    case 2: return usDecimals(price, stockType);
    case 3: return singaporeDecimals(stockType);
    default: return 3;
    }
}

QString KLineCommon::floatPriceToString(double price, qint64 marketType, qint64 stockType, const QString& stockCode,
                                        qint64* bitCount)
{
    price = finiteOrZero(price);
    const int decimals = priceDecimals(price, marketType, stockType, stockCode);
    if (bitCount)
        *bitCount = decimals;
    // A price that prints as zero reads without a sign (an axis reaching below a price near zero).
    const QString text = withSign(price < 0, fixedText(std::fabs(price), decimals));
    if (CommonTools::isUSFuturesType(int(qv::clampInt(stockType))))
        return text;
    return max7EffectiveNum(text);
}

QString KLineCommon::chartFloatPrice(double price, qint64 marketType, qint64 stockType, const QString& stockCode)
{
    const int t = int(qv::clampInt(stockType));
    if (CommonTools::isFuturesType(t))
        return floatPriceToString(price, marketType, stockType, stockCode);
    price = finiteOrZero(price);
    if (CommonTools::isIndexType(t))
        return fixedText(price, 2);
    switch (marketType) {
    case 0: return fixedText(price, 3);
    case 1: return fixedText(price, stockType == 4 ? 3 : 2);
    case 2:
        return CommonTools::isUSOptionTypeStockType(2, t) ? fixedText(price, 2) : formatDecimalPlaces(price);
    default: return fixedText(price, 2);
    }
}

QString KLineCommon::formatDecimalPlaces(double number)
{
    QString text = fixedText(number, 4);
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return text;
    while (text.size() - dot - 1 > 2 && text.endsWith(u'0'))
        text.chop(1);
    return text;
}

QString KLineCommon::max7EffectiveNum(const QString& text)
{
    if (text.size() < 9)
        return text;
    const qint64 integer = qv::textLongLongValue(text);
    if (integer >= 1000000)
        return QString::number(integer);
    return text.left(8);
}

QString KLineCommon::changeValuePattern(double number, QString* unit, qint64* unitDistance)
{
    const bool chinese = isChineseInterface();
    const Scaled s = scaleForUnits(std::fabs(number), chinese);
    if (unit)
        *unit = unitText(s.unit, chinese);
    if (unitDistance)
        *unitDistance = s.distance;
    const QString text = fixedText(s.value, unitDecimals(s.value));
    return withSign(number < 0, text);
}

QString KLineCommon::changeValuePattern(double number, int floatDigitCount)
{
    const bool chinese = isChineseInterface();
    const double a = std::fabs(number);
    Scaled s{a, nullptr, 1, false};
    if (chinese) {
        if (a > 1e12)
            s = {a / 1e12, "万亿", 1000000000000, true};
        else
            s = scaleForUnits(a, true);
    } else {
        s = scaleForUnits(a, false);
    }
    const int decimals = s.large && s.value >= 1000 ? 1 : qMax(0, floatDigitCount);
    const QString text = fixedText(s.value, decimals) + unitText(s.unit, chinese);
    return withSign(number < 0, text);
}

QString KLineCommon::fourSignificantFigures(long double number)
{
    const bool chinese = isChineseInterface();
    const double a = std::fabs(double(number));
    const Scaled s = scaleForUnits(a, chinese);
    // The scaled text read back in single precision, as the printed figures are what count.
    const float v = float(qv::textDoubleValue(fixedText(s.value, unitDecimals(s.value))));
    const int decimals = v >= 1000 ? 0 : v >= 100 ? 1 : v >= 10 ? 2 : (v >= 1 || v == 0) ? 3 : 4;
    const QString text = fixedText(double(v), decimals) + unitText(s.unit, chinese);
    return withSign(number < 0, text);
}

QString KLineCommon::fixedDecimals(double number, int decimals)
{
    return withSign(number < 0, fixedText(std::fabs(number), qMax(0, decimals)));
}

QString KLineCommon::amountFourSignificantFigures(long double amount)
{
    const double a = std::fabs(double(amount));
    if (scaleForUnits(a, isChineseInterface()).distance != 1)
        return fourSignificantFigures(amount);
    const float v = float(qv::textDoubleValue(fixedText(a, unitDecimals(a))));
    const int decimals = v >= 1000 ? 0 : v >= 100 ? 1 : 2;
    return withSign(amount < 0, fixedText(double(v), decimals));
}

QString KLineCommon::volumeFourSignificantFigures(long double volume)
{
    if (volume > -10000 && volume < 10000)
        return QString::number(std::llround(double(volume)));
    return fourSignificantFigures(volume);
}

QString KLineCommon::convertEmptyString(const QVariant& text, bool toHLine)
{
    if (text.typeId() == QMetaType::QString && !text.toString().isEmpty())
        return text.toString();
    return toHLine ? QStringLiteral("--") : QStringLiteral("0");
}

QString KLineCommon::thousandsFromString(const QVariant& text)
{
    if (text.typeId() != QMetaType::QString || text.toString().isEmpty())
        return QStringLiteral("----");
    const double v = qv::textDoubleValue(text.toString());
    // "###,##0.00": groups of three digits and two decimals.
    return thousandsLocale().toString(v, 'f', 2);
}

std::optional<QString> KLineCommon::stringFromThousands(const QString& text)
{
    bool ok = false;
    const double v = thousandsLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return qv::numberText(v);
}

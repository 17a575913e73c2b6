// Prices and quantities as trade screens write them, the cleaning of typed prices, and the
// stored quantity presets of the tickets.
#include "models/trade/rules/QVDealCommon.h"

#include "core/common/TextNumber.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/trade/rules/DecimalPrice.h"

#include <QRegularExpression>

namespace {

// A whole text that is one decimal number (blanks around it allowed).
bool isDecimalNumberText(const QString& text)
{
    // Compiled once and reused. It takes "5.", ".5" and "1e3" but refuses an empty text, a lone
    // "." and "1,000", which is why changeValuePattern strips the commas first.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

// A plain decimal text ("-1234567.5") with "," between the groups of its integer part.
QString grouped(const QString& plain)
{
    QString sign;
    QString body = plain;
    // The sign is set aside because the separator function counts characters, not digits:
    // "-123456" would otherwise come out as "-,123,456".
    if (body.startsWith(u'-') || body.startsWith(u'+')) {
        sign = body.left(1);
        body.remove(0, 1);
    }
    return sign + QVDealCommon::addThousandSeparatorToString(body);
}

} // namespace

// Gives the decimals of an order price, or -1 where the trade type alone does not settle them. US
// prices switch at 1.0: 1.0 itself gets 2 decimals, 0.99 gets 4.
int QVDealCommon::orderPriceDecimals(double price, int tradeType, const QString& dataType)
{
    switch (tradeType) {
    case 0: return 3;
    case 1: return dataType == u"30002" ? 3 : 2;
    case 2: return price >= 1.0 ? 2 : 4;
    default: return -1;
    }
}

QString QVDealCommon::decimalPlaceCutOut(double price, int tradeType, const QString& dataType)
{
    const int decimals = orderPriceDecimals(price, tradeType, dataType);
    // The -1 must be caught here and becomes an empty text; callers that know their own precision
    // use spDecimalPlaceCutOut.
    return decimals < 0 ? QString() : qv::fixedDecimalText(price, decimals);
}

QString QVDealCommon::spDecimalPlaceCutOut(double price, int decimals)
{
    return qv::fixedDecimalText(price, decimals);
}

std::optional<QString> QVDealCommon::changeValuePattern(const QString& text, int floatDigitCount)
{
    const QString plain = stringFromThousands(text);
    // A text that is no number gives nullopt, so the caller can tell it from a zero. The
    // conversion behind this test then only sees numeric text. A negative digit count is treated
    // as 0.
    if (!isDecimalNumberText(plain))
        return std::nullopt;
    return grouped(qv::fixedDecimalText(qv::textDoubleValue(plain.trimmed()), std::max(0, floatDigitCount)));
}

QString QVDealCommon::thousandsFromString(const QString& text, bool hasDecimal)
{
    // A comma is taken as a sign that the text is already grouped, so it is returned untouched,
    // with its decimals as they are.
    if (text.contains(u','))
        return text;
    const double value = qv::textDoubleValue(text);
    // Values inside this open range need no separator. Without decimals the text itself comes
    // back, so "12.7" stays "12.7", while a value of 100 or more is rewritten with no decimals.
    if (value > -100 && value < 100)
        return hasDecimal ? qv::fixedDecimalText(value, 2) : text;
    return grouped(qv::fixedDecimalText(value, hasDecimal ? 2 : 0));
}

QString QVDealCommon::moneyText(double value)
{
    return thousandsFromString(qv::fixedDecimalText(value, 2), true);
}

// Regroups a field while it is being typed in. The number of typed decimals is measured and
// written back, so the zero in "1234.50" is not lost.
QString QVDealCommon::thousandsFromStringValue(const QString& text)
{
    if (text.isEmpty())
        return text;
    const QString plain = stringFromThousands(text);
    const qsizetype point = plain.indexOf(u'.');
    const int typed = point < 0 ? 0 : int(plain.size() - point - 1);
    QString out = grouped(qv::fixedDecimalText(qv::textDoubleValue(plain), typed));
    // A point just typed stays until its first decimal follows.
    if (point >= 0 && typed == 0)
        out += u'.';
    return out;
}

QString QVDealCommon::stringFromThousands(const QString& text)
{
    QString out = text;
    // Removes commas wherever they stand, so "1,2,3" becomes "123"; grouping is not checked.
    out.remove(u',');
    return out;
}

// Expects an unsigned text. A comma goes before each digit that has a multiple of three digits
// from itself to the point: "1234567.5" gives "1,234,567.5". Decimals are copied unchanged.
QString QVDealCommon::addThousandSeparatorToString(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    const QString integer = point < 0 ? text : text.left(point);
    QString out;
    out.reserve(text.size() + text.size() / 3);
    for (qsizetype i = 0; i < integer.size(); ++i) {
        const qsizetype fromRight = integer.size() - i;
        if (i > 0 && fromRight % 3 == 0)
            out += u',';
        out += integer.at(i);
    }
    if (point >= 0)
        out += text.mid(point);
    return out;
}

// Meant to run after each typed character: it looks at the leading zero, the last character and
// the decimals, and drops at most one character besides commas. A bad character in the middle is
// not noticed.
QString QVDealCommon::onlyInputNumTextField(const QString& text, int marketType, const QString& dataType)
{
    QString t = stringFromThousands(text);
    if (t.isEmpty())
        return t;
    // "05" becomes "5" and "00" becomes "0", while "0" and "0.5" stay.
    if (t.startsWith(u'0') && t.size() > 1 && !t.startsWith(QLatin1String("0.")))
        return t.mid(1);
    const QChar last = t.back();
    const QString before = t.left(t.size() - 1);
    if (!last.isDigit() && last != u'.')
        return before;
    // A lone point is completed to "0."; a second point is dropped.
    if (last == u'.') {
        if (t.size() == 1)
            return QStringLiteral("0.");
        return before.contains(u'.') ? before : t;
    }
    const qsizetype point = before.indexOf(u'.');
    if (point < 0)
        return t;
    // Follows orderPriceDecimals for trade types 0 to 2, but other values get 3 here instead of
    // -1. A US "1.234" has 3 decimals against a limit of 2 and is cut to "1.23"; "0.1234" may
    // stay.
    int limit = 3;
    if (marketType == 1)
        limit = dataType == u"30002" ? 3 : 2;
    else if (marketType == 2)
        limit = qv::textDoubleValue(t) >= 1.0 ? 2 : 4;
    const int decimals = int(t.size() - point - 1);
    return decimals > limit ? before : t;
}

bool QVDealCommon::judgeCurrentInputIsValid(const QString& text, const QString& allowed)
{
    // Tests characters only, not their order or number, so "1..2" passes if digits and the point
    // are allowed. An empty text is valid.
    for (const QChar c : text)
        if (!allowed.contains(c))
            return false;
    return true;
}

bool QVDealCommon::isPureNumandCharacters(const QString& text)
{
    // Unlike isDecimalNumberText, this pattern does not accept blanks after the number. Sign,
    // point and exponent are allowed, letters otherwise not.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return number.match(text).hasMatch();
}

int QVDealCommon::decimalNumber(double first, double second)
{
    // Narrowing to float makes tiny differences vanish: 1.00000001 and 1.0 compare as equal and
    // give 0.
    const float a = float(first), b = float(second);
    return a < b ? -1 : a > b ? 1 : 0;
}

QString QVDealCommon::quantityPresetKey(int tradeType, bool isBuy)
{
    static constexpr const char* markets[] = {"HK", "HS", "US", "SP"};
    // Must precede the array access, since tradeType is the index. The key is a storage name such
    // as "dealHKBuySelectNum"; changing its spelling would orphan presets already saved.
    if (tradeType < 0 || tradeType > 3)
        return QString();
    return QStringLiteral("deal%1%2SelectNum").arg(QLatin1String(markets[tradeType]), isBuy ? u"Buy" : u"Sell");
}

QVariantMap QVDealCommon::preferenceNumValue(int tradeType, bool isBuy)
{
    const QString key = quantityPresetKey(tradeType, isBuy);
    if (key.isEmpty())
        return {};
    // A stored value that cannot be read as a map also comes back as an empty map.
    return QVPreferenceManager::getPreferenceValueByKey(key).toMap();
}

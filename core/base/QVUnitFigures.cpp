/*
 * Writes an amount counted in a Chinese unit as the interface language calls for, and reads such
 * text back into a number. chineseUnits() picks the branch for figureText() and multiplierLabel():
 * Chinese keeps the figure and takes the unit from the text table, otherwise the full amount is
 * rebuilt and rescaled by englishText(). amountValue() ignores the language and accepts units of
 * both.
 */
#include "core/base/QVUnitFigures.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace qv::units {

namespace {

struct EnglishUnit {
    double size;
    int places; // log10(size)
    QChar letter;
};

// Must stay in ascending order, as englishText() steps upwards through it. K is the smallest unit,
// so 500 typed as 0.05万 becomes "0.5K".
constexpr std::array<EnglishUnit, 4> kEnglish{{{1e3, 3, u'K'}, {1e6, 6, u'M'}, {1e9, 9, u'B'}, {1e12, 12, u'T'}}};

// The place value of a Chinese unit (10^n).
int placesOf(double unitSize)
{
    // Rounds rather than truncates, so a logarithm just under a whole number still gives 8 for
    // 1e8.
    return unitSize > 1 ? int(std::lround(std::log10(unitSize))) : 0;
}

QString englishText(double amount, double unitSize, int decimals)
{
    const double a = std::fabs(amount);
    // The place value of the Chinese text's last figure, kept in English up to two decimals.
    const int lastPlace = placesOf(unitSize) - decimals;
    size_t i = 0;
    while (i + 1 < kEnglish.size() && a >= kEnglish[i + 1].size)
        ++i;
    QString text;
    for (;; ++i) {
        const EnglishUnit& u = kEnglish[i];
        // 1.23万 has its last figure on the hundreds (4 - 2 = 2), so K gets 3 - 2 = 1 decimal:
        // "12.3K". The inner qMax keeps the upper bound from falling below zero when decimals is
        // negative.
        const int d = qBound(0, u.places - lastPlace, qMin(2, qMax(decimals + 2, 0)));
        text = QString::number(a / u.size, 'f', d);
        // 999.96K rounds to 1000.0K: written as 1.00M.
        if (i + 1 >= kEnglish.size() || text.toDouble() < 1000.0)
            break;
    }
    text += kEnglish[i].letter;
    // The minus sign needs a nonzero digit: -10 shown with one decimal is "0.0K", not "-0.0K".
    return amount < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]"))) ? u'-' + text : text;
}

} // namespace

bool chineseUnits()
{
    const qint64 language = QVClientConfig::shareClientConfig().localizedType();
    return (language == QVLocalizer::SimplifiedChinese || language == QVLocalizer::TraditionalChinese) &&
           QVLocalizer::language() != QVLocalizer::English;
}

QString figureText(double figure, double unitSize, const char* unitKey, int decimals)
{
    // NaN and infinity are written as zero.
    if (!std::isfinite(figure))
        figure = 0.0;
    // Without a unit key, or with a unit size of 1 or less, the figure is printed unscaled in
    // either language.
    if (chineseUnits() || !unitKey || unitSize <= 1)
        return QString::number(figure, 'f', qMax(decimals, 0)) + (unitKey ? QVLocalizedString(unitKey) : QString());
    return englishText(figure * unitSize, unitSize, decimals);
}

QString multiplierLabel(const char* unitKey)
{
    if (chineseUnits())
        return QVLocalizedString(unitKey);
    const QString key = QString::fromUtf8(unitKey);
    if (key == u"万")
        return QStringLiteral("×10K");
    if (key == u"千万")
        return QStringLiteral("×10M");
    if (key == u"亿")
        return QStringLiteral("×100M");
    return QVLocalizedString(unitKey);
}

std::optional<double> amountValue(const QString& text)
{
    // Anchored only at the start, so text may follow: "-1.23万" splits into "-", "1.23" and "万".
    static const QRegularExpression figure(QStringLiteral(R"(^\s*([+-]?)\s*([0-9][0-9,]*(?:\.[0-9]*)?|\.[0-9]+)\s*(\S*))"));
    const QRegularExpressionMatch m = figure.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    double v = QString(m.captured(2)).remove(u',').toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const QString unit = m.captured(3);
    struct Unit {
        const char16_t* name;
        double size;
    };
    // The longest names first: 万亿 before 万, 千万 before 万.
    static const Unit units[] = {{u"万亿", 1e12}, {u"萬億", 1e12}, {u"千万", 1e7}, {u"千萬", 1e7}, {u"亿", 1e8},
                                 {u"億", 1e8},    {u"万", 1e4},    {u"萬", 1e4},    {u"K", 1e3},  {u"k", 1e3},
                                 {u"M", 1e6},     {u"B", 1e9},     {u"T", 1e12}};
    for (const Unit& u : units) {
        // A prefix match lets a word follow the unit: "3万股" gives 30000. With no listed unit, as
        // in "3张", the figure stays unscaled.
        if (unit.startsWith(QStringView(u.name))) {
            v *= u.size;
            break;
        }
    }
    return m.captured(1) == u"-" ? -v : v;
}

namespace {

// Compares text, not value: "1" counts as one, while "1.0" takes the counted form.
bool unitCountIsOne(const QString& countText)
{
    QString digits = countText.trimmed();
    digits.remove(u',');
    return digits == u"1";
}

} // namespace

QString contractsText(const QString& countText)
{
    return unitCountIsOne(countText) ? QVLocalizedString("1张") : QVLocalizedString("%1张").arg(countText);
}

QString sharesText(const QString& countText)
{
    return unitCountIsOne(countText) ? QVLocalizedString("1股") : QVLocalizedString("%1股").arg(countText);
}

} // namespace qv::units

/*
 * Turns a colour field and a bubble's value into a pair of skin colour names, and builds the
 * legend for the same field. A BubbleColorScale fixes the kind of field and its extremes once;
 * pairFor then gets a suffix by warrant kind, issuer, change band or amount step and hands it to
 * pairNamed. legendBoxes calls the same suffix functions with sample values, so its boxes follow
 * the bubbles' colours. Two static tables, of made pairs and remembered issuers, outlive the calls
 * and have no lock.
 */
#include "models/strategy/QVBubbleColors.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QHash>

#include <cmath>

namespace qv::bubble {

namespace {

// Absolute, not relative: with a boundary at 3, a value of 3.0000005 still counts as on it and
// stays in the lower band.
constexpr double kBandTolerance = 0.000001;

QHash<QString, QString>& rememberedIssuers()
{
    static QHash<QString, QString> table; // main thread only
    return table;
}

double legendFloat(const QString& text) { return double(floatOf(text)); }

} // namespace

// Returns a copy, so a caller's pair stays valid when a later insert makes the hash move its
// entries.
ColorPair pairNamed(const QString& suffix)
{
    // Asked for every bubble of every relayout: the few dozen pairs are made once.
    static QHash<QString, ColorPair> made; // main thread only
    if (const auto it = made.constFind(suffix); it != made.constEnd())
        return it.value();
    ColorPair pair{QStringLiteral("kTheme_Bubble_") + suffix, QStringLiteral("kTheme_f_Bubble_") + suffix};
    made.insert(suffix, pair);
    return pair;
}

QString warrantTypeSuffix(const QString& code)
{
    if (code == u"1")
        return QStringLiteral("Kind_Sub");
    if (code == u"2")
        return QStringLiteral("Kind_Put");
    if (code == u"3")
        return QStringLiteral("Kind_Bull");
    return QStringLiteral("Kind_Bear");
}

// The codes must branch as in warrantTypeSuffix: the legend asks both with one code, and a
// difference would put one kind's name on another kind's colour.
QString warrantTypeName(const QString& code)
{
    if (code == u"1")
        return QVLocalizedString("认购");
    if (code == u"2")
        return QVLocalizedString("认沽");
    if (code == u"3")
        return QVLocalizedString("牛证");
    return QVLocalizedString("熊证");
}

QString warrantPublisherSuffix(const QString& code)
{
    auto& table = rememberedIssuers();
    if (const auto it = table.constFind(code); it != table.constEnd())
        return it.value();
    // The length must stay equal to the divisor below. The issuer at position 12 takes entry 12 %
    // 10 = 2, Issuer_Rx, and shares it with the issuer at position 2.
    static const char* const kSuffixes[10] = {"Issuer_Fx", "Issuer_Fb", "Issuer_Rx", "Issuer_Ry", "Issuer_Mt",
                                              "Issuer_Hf", "Issuer_Hq", "Issuer_Gs", "Issuer_Ml", "Issuer_Bkl"};
    const auto& issuers = QVClientConfig::shareClientConfig().warrantPublisherArr();
    for (qsizetype p = 0; p < issuers.size(); ++p) {
        // A null issuer is passed over but still uses up a position, so it shifts no colour of the
        // issuers after it.
        if (issuers[p] && QString::fromStdString(issuers[p]->code()) == code) {
            const QString suffix = QString::fromLatin1(kSuffixes[p % 10]);
            // Once stored, the colour no longer depends on the list: an issuer keeps it even if
            // its place in the list changes later.
            table.insert(code, suffix);
            return suffix;
        }
    }
    // Not remembered: a chart drawn before the issuer list arrives (or with an issuer the list
    // does not hold yet) gets the issuer's own colour once the list has it.
    return kConstantSuffix;
}

void resetIssuerColorsForTesting() { rememberedIssuers().clear(); }

QString zdfPriceInOutSuffix(double v, double max, double min, bool redRises)
{
    // Exact zero has a name of its own and belongs to no band; the legend's middle box passes 0.0
    // to get it.
    if (v == 0)
        return QStringLiteral("Price_Stop");
    // The larger extreme by magnitude sets the band width for both signs, so equal rises and falls
    // land in the same band number. Extremes 6 and -9 give s = 3: a value of 3 is band 1, 5 is
    // band 2 and -7 is band 3.
    const double s = std::max(std::fabs(max), std::fabs(min)) / 3.0;
    int band = 3;
    if (v > 0)
        band = v <= s + kBandTolerance ? 1 : v <= 2 * s + kBandTolerance ? 2 : 3;
    else
        band = v >= -s - kBandTolerance ? 1 : v >= -2 * s - kBandTolerance ? 2 : 3;
    static const char* const kRise[3] = {"Price_Rise_Min", "Price_Rise_Med", "Price_Rise_Max"};
    // Runs opposite to kRise: band 1, the one nearest zero, is Price_Fall_Max. With red rising and
    // s = 3, -2 gives Price_Fall_Max and -7 gives Price_Fall_Min.
    static const char* const kFall[3] = {"Price_Fall_Max", "Price_Fall_Med", "Price_Fall_Min"};
    static const char* const kRiseMirrored[3] = {"Price_Rise_Max", "Price_Rise_Med", "Price_Rise_Min"};
    if (v > 0)
        return QString::fromLatin1(redRises ? kRise[band - 1] : kFall[band - 1]);
    return QString::fromLatin1(redRises ? kFall[band - 1] : kRiseMirrored[band - 1]);
}

QString volumeAmountSuffix(double v, double max, double min)
{
    static const char* const kSteps[6] = {"Volume_Min",    "Volume_Second", "Volume_Third",
                                          "Volume_Fourth", "Volume_Fifth",  "Volume_Sixth"};
    // Seven steps have six inner boundaries. For 0 to 70 the step is 10: 9 is Volume_Min, while 10
    // is not below the first boundary and becomes Volume_Second. Values under min also give
    // Volume_Min, and 60 or more gives Volume_Max.
    const double step = (max - min) / 7.0;
    for (int k = 1; k <= 6; ++k)
        if (v < min + k * step)
            return QString::fromLatin1(kSteps[k - 1]);
    return QStringLiteral("Volume_Max");
}

bool chartRedRises()
{
    // While the constant is false this returns true before the skin manager is asked.
    if (!kMirrorChangeNamesByConvention)
        return true;
    return QVSkinThemeManager::shareSkinManager().redRaiseGreenDown();
}

// An id that matches no test keeps the default Constant kind, which is how unknown fields end at
// the neutral pair.
BubbleColorScale::BubbleColorScale(const QString& colorId, const QVariant& maxColor, const QVariant& minColor)
{
    if (colorId == kUniformId)
        m_kind = Kind::Constant;
    else if (colorId == u"warrantType")
        m_kind = Kind::WarrantType;
    else if (colorId == u"issuer")
        m_kind = Kind::Issuer;
    else if (isChangeColorId(colorId))
        m_kind = Kind::Change;
    else if (isAmountColorId(colorId))
        m_kind = Kind::Amount;
    if (m_kind == Kind::Change || m_kind == Kind::Amount) {
        m_max = double(floatOf(maxColor));
        m_min = double(floatOf(minColor));
    }
    // Read once here, so a scale keeps its convention for life and has to be built again to follow
    // a change.
    if (m_kind == Kind::Change)
        m_redRises = chartRedRises();
}

// Warrant kind and issuer come from the stock and ignore colorValue; change and amount read
// colorValue and ignore the stock.
ColorPair BubbleColorScale::pairFor(const QString& colorValue, const QVStockModel& stock) const
{
    switch (m_kind) {
    case Kind::WarrantType:
        return pairNamed(warrantTypeSuffix(stock.warrantType()));
    case Kind::Issuer:
        return pairNamed(warrantPublisherSuffix(stock.issuer()));
    case Kind::Change:
        return pairNamed(zdfPriceInOutSuffix(double(floatOf(colorValue)), m_max, m_min, m_redRises));
    case Kind::Amount:
        return pairNamed(volumeAmountSuffix(double(floatOf(colorValue)), m_max, m_min));
    case Kind::Constant:
        break;
    }
    return pairNamed(kConstantSuffix);
}

ColorPair bubbleColorPair(const QString& colorId, const QString& colorValue, const QVStockModel& stock,
                          const QVariant& maxColor, const QVariant& minColor)
{
    // Parses the extremes on each call, so a loop over many bubbles should hold one scale instead.
    return BubbleColorScale(colorId, maxColor, minColor).pairFor(colorValue, stock);
}

QString changeLegendText(double value)
{
    // The test comes before rounding, so 9999.97 still takes this branch and prints as 10000.0%.
    if (std::fabs(value) < 10000)
        return QString::asprintf("%.1f%%", value);
    return KLineCommon::changeValuePattern(value, 2) + QStringLiteral("%");
}

std::vector<LegendBox> legendBoxes(const QString& colorId, const QString& maxValue, const QString& minValue,
                                   double leftGap)
{
    std::vector<LegendBox> out;
    double x = leftGap;
    // Each call places a box at x and moves x past it plus a gap of 1, so the call order is the
    // order on screen. From 56, boxes 56 wide start at 56, 113 and 170.
    const auto add = [&](double width, const QString& fill, const QString& label, bool below = false) {
        out.push_back({QRectF(x, 0, width, kLegendBoxHeight), QStringLiteral("kTheme_Bubble_") + fill, label, below});
        x += width + 1;
    };
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    if (colorId == u"warrantType") {
        const double width = config.localizedType() == 2 ? 68 : 50;
        for (const char* code : {"1", "2", "3", "4"})
            add(width, warrantTypeSuffix(QString::fromLatin1(code)), warrantTypeName(QString::fromLatin1(code)));
    } else if (colorId == u"issuer") {
        for (const auto& issuer : config.warrantPublisherArr()) {
            if (!issuer)
                continue;
            const QString code = QString::fromStdString(issuer->code());
            const QString label = config.localizedType() == 0   ? QString::fromStdString(issuer->shortname())
                                  : config.localizedType() == 1 ? QString::fromStdString(issuer->shortnametd())
                                                                : code;
            // Going through warrantPublisherSuffix, not the loop position, keeps each box in the
            // colour its issuer's bubbles get.
            add(label.size() == 2 ? 34 : 46, warrantPublisherSuffix(code), label);
        }
    } else if (isChangeColorId(colorId)) {
        double max = legendFloat(maxValue), min = legendFloat(minValue);
        const bool bothZero = max == 0 && min == 0;
        if (bothZero)
            max = 0.1;
        // The strip is symmetric around zero: extremes 6 and -9 give boxes for -9, -6, -3, 0, 3, 6
        // and 9.
        const double r = std::max(std::fabs(max), std::fabs(min));
        for (int k = -3; k <= 3; ++k) {
            const double value = k == 0 ? 0.0 : r * k / 3.0;
            add(56, zdfPriceInOutSuffix(value, max, min, chartRedRises()), changeLegendText(bothZero ? 0.0 : value));
        }
    } else if (isAmountColorId(colorId)) {
        const double min = legendFloat(minValue);
        double max = legendFloat(maxValue);
        const bool equal = max == min;
        // Equal extremes would make the step 0 and give all boxes one colour. The widened range is
        // for the colours; the labels keep showing min.
        if (equal)
            max = min + 5;
        const double step = (max - min) / 7.0;
        for (int k = 0; k < 7; ++k) {
            // The same expression as the boundaries in volumeAmountSuffix, so box k sits exactly
            // on boundary k and takes the step that begins there. The colour uses this value; the
            // label drops its fraction.
            const double value = min + k * step;
            const double shown = equal ? min : value;
            add(56, volumeAmountSuffix(value, max, min),
                CommonTools::convertUnitNumberToString(qint64(std::trunc(shown))), true);
        }
    }
    return out;
}

} // namespace qv::bubble

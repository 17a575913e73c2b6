/*
 * Builds an ordered list of font families from what is installed and makes it the application
 * font. applicationFontFamilies looks for a Latin and a Chinese face through pick, which tries
 * preferred names before any other installed family, and installApplicationFont puts the result on
 * QGuiApplication. appFont copies that shared font, so its fonts carry the chosen families only
 * once installApplicationFont has run. setFontPixels and fontPixels write and read sizes in
 * pixels.
 */
#include "core/theme/QVAppFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace qv {

namespace {

// Wider than its name: Japanese or Korean support counts as well, so a face covering any of the
// four scripts is ruled out as the Latin one.
bool hasChinese(const QList<QFontDatabase::WritingSystem>& systems)
{
    return systems.contains(QFontDatabase::SimplifiedChinese) || systems.contains(QFontDatabase::TraditionalChinese)
        || systems.contains(QFontDatabase::Japanese) || systems.contains(QFontDatabase::Korean);
}

// A proportional face for Latin text without East Asian glyphs (those faces' Latin metrics are
// the tall ones).
bool isLatinFace(const QString& family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    return systems.contains(QFontDatabase::Latin) && !hasChinese(systems) && !QFontDatabase::isFixedPitch(family);
}

bool isChineseFace(const QString& family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese)
        && !QFontDatabase::isFixedPitch(family);
}

// The first installed family of the preferred ones that passes the check, else the first
// installed family of the writing system that does.
template <typename Check>
QString pick(std::initializer_list<const char*> preferred, QFontDatabase::WritingSystem system, Check check)
{
    const QStringList installed = QFontDatabase::families(system);
    for (const char* name : preferred) {
        const QString family = QString::fromLatin1(name);
        // The match ignores case, but the name is returned as spelled in the preferred list.
        if (installed.contains(family, Qt::CaseInsensitive) && check(family))
            return family;
    }
    const auto it = std::find_if(installed.begin(), installed.end(), [&](const QString& family) {
        return !QFontDatabase::isPrivateFamily(family) && check(family);
    });
    // An empty string tells the caller that no family passed; it then adds nothing to the list.
    return it == installed.end() ? QString() : *it;
}

} // namespace

QStringList applicationFontFamilies()
{
    // QFontInfo gives the family actually matched, not the one requested. After
    // installApplicationFont has run, this reads the installed font rather than the original
    // system default.
    const QString systemFamily = QFontInfo(QGuiApplication::font()).family();
    QStringList families;
    // The system's own choice stays first when it is a Latin face already.
    const QString latin = isLatinFace(systemFamily)
        ? systemFamily
        : pick({"DejaVu Sans", "Noto Sans", "Liberation Sans", "Cantarell", "FreeSans"}, QFontDatabase::Latin, isLatinFace);
    if (!latin.isEmpty())
        families << latin;
    const QString chinese = pick({"Noto Sans CJK SC", "Source Han Sans SC", "Source Han Sans CN", "WenQuanYi Micro Hei",
                                  "WenQuanYi Zen Hei", "Droid Sans Fallback"},
                                 QFontDatabase::SimplifiedChinese, isChineseFace);
    if (!chinese.isEmpty() && !families.contains(chinese))
        families << chinese;
    // Keeps a system face that was not picked as the last fallback: with Noto Sans CJK JP as
    // system font, the list can be DejaVu Sans, Noto Sans CJK SC, Noto Sans CJK JP.
    if (!systemFamily.isEmpty() && !families.contains(systemFamily))
        families << systemFamily;
    return families;
}

void installApplicationFont()
{
    const QStringList families = applicationFontFamilies();
    if (families.isEmpty())
        return;
    // Starting from the current font keeps its size, weight and style; only the families are
    // replaced.
    QFont font = QGuiApplication::font();
    font.setFamilies(families);
    QGuiApplication::setFont(font);
}

QFont appFont(double pixels, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    if (pixels > 0)
        setFontPixels(font, pixels);
    font.setWeight(weight);
    return font;
}

void setFontPixels(QFont& font, double pixels)
{
    const double whole = std::floor(pixels);
    // Qt needs a pixel size above zero, so 0.6, which floors to 0, becomes 1, as do NaN and
    // infinity.
    font.setPixelSize(std::isfinite(whole) ? std::max(1, int(whole)) : 1);
}

double fontPixels(const QFont& font)
{
    // A font sized in points reports a pixel size of -1 and falls through to the conversion below,
    // where 9 points give 12 pixels.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() > 0 ? font.pointSizeF() * 4.0 / 3.0 : 0.0;
}

} // namespace qv

/*
 * Compares texts in memory by folding both sides to a common form and then testing them as
 * wildcard patterns, substrings, prefixes or suffixes. The direction given to matches picks the
 * test, which runs on fold or like. Nothing is kept between calls.
 */
#include "data/search/TextMatch.h"

namespace qv {

QString TextMatch::fold(const QString& text)
{
    bool plain = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            plain = false;
            break;
        }
    }
    // Pure ASCII has no marks to strip, so both normalizations are skipped.
    if (plain)
        return text.toCaseFolded();
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
            continue;
        out.append(c);
    }
    return out.normalized(QString::NormalizationForm_C).toCaseFolded();
}

bool TextMatch::like(const QString& text, const QString& pattern, bool ignoreCaseAndDiacritics)
{
    const QString t = ignoreCaseAndDiacritics ? fold(text) : text;
    const QString p = ignoreCaseAndDiacritics ? fold(pattern) : pattern;
    // Iterative glob match with back-tracking to the last "*".
    qsizetype ti = 0, pi = 0, star = -1, mark = 0;
    while (ti < t.size()) {
        // A "*" in the pattern is kept out of the literal test, or one standing in the text would
        // use it up as a plain character.
        if (pi < p.size() && (p.at(pi) == QLatin1Char('?') || (p.at(pi) != QLatin1Char('*') && p.at(pi) == t.at(ti)))) {
            ++ti;
            ++pi;
        } else if (pi < p.size() && p.at(pi) == QLatin1Char('*')) {
            star = pi++;
            mark = ti;
        } else if (star >= 0) {
            // Lets the last "*" take one more character and retries: "abcbd" against "a*bd" fails
            // at "c", then matches from the second "b".
            pi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p.at(pi) == QLatin1Char('*'))
        ++pi;
    return pi == p.size();
}

bool TextMatch::matches(const QString& text, const QString& value, int direction, bool ignoreForExact)
{
    // A null text matches nothing, while an empty one still contains an empty value.
    if (text.isNull())
        return false;
    switch (direction) {
    case Exact: return like(text, value, ignoreForExact);
    case Contains: return fold(text).contains(fold(value));
    case BeginsWith: return fold(text).startsWith(fold(value));
    case EndsWith: return fold(text).endsWith(fold(value));
    default: return false;
    }
}

} // namespace qv

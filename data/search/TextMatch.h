#pragma once

#include <QString>

namespace qv {

// In-memory text comparisons of the built-in shortcut and list searches.
class TextMatch {
public:
    TextMatch() = delete;

    enum Direction { Exact = 0, Contains = 1, BeginsWith = 2, EndsWith = 3 };

    // Case and diacritics folded away ("É" and "e" compare equal).
    static QString fold(const QString& text);
    // Pattern equality: "*" matches any run of characters, "?" any one character.
    static bool like(const QString& text, const QString& pattern, bool ignoreCaseAndDiacritics);
    // One comparison of a direction. Exact is case-sensitive pattern equality unless
    // ignoreForExact; the others always ignore case and diacritics.
    static bool matches(const QString& text, const QString& value, int direction, bool ignoreForExact = false);
};

} // namespace qv

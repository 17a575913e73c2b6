#pragma once

#include <QString>

// The text rules of the one-field input dialog: which characters a field keeps as they are typed
// or pasted, the days-ago check used when no delegate checks the text, and the trim of a text
// that ends in a character other than a letter, digit or CJK ideograph.
namespace qv {

class QVCustomInputRules {
public:
    // The text without the characters outside the kept set (printable ASCII, Latin-1 symbols,
    // CJK and full-width forms, general punctuation, C1 controls, CR and LF): emoji and other
    // symbols go.
    static QString filtered(const QString& text);
    static bool isKept(char16_t c);
    // Accepted days-ago texts: at most two bytes of digits only (the empty text too).
    static bool acceptsDaysAgo(const QString& text, QString* errorTips);
    // An acceptable text that holds a character other than a Latin letter, a digit or an
    // ideograph U+4E00 to U+9FA5 loses its last character (one per change).
    static QString trimmedAfterAccepting(const QString& text);

    static constexpr int kDaysAgoMaxBytes = 2;
};

} // namespace qv

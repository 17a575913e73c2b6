/*
 * Filters the input field's text, checks it as a number of days and trims unwanted characters,
 * working on UTF-16 units and keeping no state between calls.
 */
#include "strategy/model/similar/QVCustomInputRules.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"

namespace qv {

bool QVCustomInputRules::isKept(char16_t c)
{
    // Surrogates (U+D800 to U+DFFF) lie outside these ranges, so a character beyond the basic
    // plane, such as an emoji, loses both its units and leaves no broken half behind.
    const auto in = [c](char16_t lo, char16_t hi) { return c >= lo && c <= hi; };
    return in(0x0020, 0x007E) || in(0x00A0, 0x00BE) || in(0x2E80, 0xA4CF) || in(0xF900, 0xFAFF) ||
           in(0xFE30, 0xFE4F) || in(0xFF00, 0xFFEF) || in(0x0080, 0x009F) || in(0x2000, 0x201F) || c == u'\r' ||
           c == u'\n';
}

QString QVCustomInputRules::filtered(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (isKept(c.unicode()))
            out += c;
    return out;
}

bool QVCustomInputRules::acceptsDaysAgo(const QString& text, QString* errorTips)
{
    // The empty text passes both tests; "07" passes too, while "100" is too long.
    bool ok = CommonTools::getByteStringLength(text) <= kDaysAgoMaxBytes;
    for (const QChar c : text)
        ok = ok && c >= u'0' && c <= u'9';
    if (errorTips)
        *errorTips = ok ? QString() : QVLocalizedString("最多能输入2位数字");
    return ok;
}

QString QVCustomInputRules::trimmedAfterAccepting(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                           (u >= 0x4E00 && u <= 0x9FA5);
        if (!plain)
            return text.left(text.size() - 1);
    }
    return text;
}

} // namespace qv

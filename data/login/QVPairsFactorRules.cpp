/*
 * Turns phone numbers, e-mail addresses, typed codes and counter values into the text the one-time
 * code panel shows or sends. The functions share no state, so they can be called in any order.
 */
#include "data/login/QVPairsFactorRules.h"

#include "core/base/QVLocalized.h"

namespace qv {

QString PairsFactorRules::maskedPhone(const QString& phone)
{
    const qsizetype n = phone.size();
    const auto stars = [](qsizetype k) { return QString(k, QLatin1Char('*')); };
    if (n == 0)
        return QStringLiteral("****");
    // A non-empty number keeps its length when masked: 11 digits give 3 + 4 stars + 4, and 8
    // digits give 3 + 2 stars + 3.
    if (n >= 10)
        return phone.left(3) + stars(n - 7) + phone.right(4);
    if (n >= 8)
        return phone.left(3) + stars(n - 6) + phone.right(3);
    if (n == 7)
        return phone.left(3) + QStringLiteral("**") + phone.right(2);
    if (n >= 5)
        return phone.left(2) + stars(n - 4) + phone.right(2);
    return phone.left(n - 1) + QStringLiteral("*");
}

QString PairsFactorRules::maskedEmail(const QString& email)
{
    const qsizetype at = email.lastIndexOf(QLatin1Char('@'));
    if (email.isEmpty() || at < 0)
        return QStringLiteral("****");
    return email.left(at >= 5 ? 3 : 1) + QStringLiteral("****") + email.mid(at);
}

QString PairsFactorRules::requestType(bool isSetPairs, bool isTradeLogin, const QString& tradeVerifyType)
{
    if (isSetPairs)
        return QStringLiteral("20");
    if (isTradeLogin && tradeVerifyType == u"1")
        return QStringLiteral("17");
    return QStringLiteral("16");
}

QString PairsFactorRules::hkServicePhone(const QString& phone)
{
    if (phone.size() != 11)
        return phone;
    QString s = phone;
    // Each position counts the characters inserted before it: "85212345678" becomes
    // "+85212345678", then "+852-12345678", then "+852-1234-5678".
    s.insert(0, QLatin1Char('+'));
    s.insert(4, QLatin1Char('-'));
    s.insert(9, QLatin1Char('-'));
    return s;
}

// Two digits with a leading zero: 5 gives "05S", and 60 wraps to "00S".
QString PairsFactorRules::countDownTitle(int counter)
{
    // Chinese reads "59S"; the other languages write the seconds in their own way ("59s").
    return QVLocalizedString("%1S").arg(counter % 60, 2, 10, QLatin1Char('0'));
}

QString PairsFactorRules::clampCode(const QString& text)
{
    return text.left(kCodeLength);
}

} // namespace qv

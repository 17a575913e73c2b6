/*
 * Turns a saved expiry text into a calendar day and compares it with the day the caller passes in;
 * no clock is read here.
 */
#include "strategy/model/OptionPlanExpiry.h"

namespace qv {

std::optional<QDate> optionPlanExpiryDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The whole text must match; trailing characters give no date.
    for (const QString& format : {QStringLiteral("yyyy/MM/dd"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate day = QDate::fromString(trimmed, format);
        if (day.isValid())
            return day;
    }
    return std::nullopt;
}

std::optional<bool> optionPlanExpired(const QString& expiryText, const QDate& today)
{
    const std::optional<QDate> expiry = optionPlanExpiryDate(expiryText);
    if (!expiry || !today.isValid())
        return std::nullopt;
    return *expiry < today;
}

} // namespace qv

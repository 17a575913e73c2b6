/*
 * Turns the texts of the quantity and premium fields into values within the limits and writes a
 * premium the user set to its row. Typing corrects the text, while a step that would pass a limit
 * gives nothing, so the caller can leave the field alone. No state is kept beyond the fixed source
 * table, which both lookups search.
 */
#include "analysis/model/options/QVOptionCombinInputRules.h"

#include "core/common/TextNumber.h"

#include <QtGlobal>

namespace qv {

const QList<CombinPriceSource>& QVOptionCombinInputRules::priceSources()
{
    static const QList<CombinPriceSource> sources = {
        {QString::fromUtf8(QT_TRID_NOOP("买一价")), QStringLiteral("BID"), 3},
        {QString::fromUtf8(QT_TRID_NOOP("卖一价")), QStringLiteral("ASK"), 0},
        {QString::fromUtf8(QT_TRID_NOOP("中间价")), QStringLiteral("MID"), 2},
        {QString::fromUtf8(QT_TRID_NOOP("最新价")), QStringLiteral("LAST"), 1},
    };
    return sources;
}

quint64 QVOptionCombinInputRules::typeOfIdentifier(const QString& identifier)
{
    for (const CombinPriceSource& s : priceSources())
        if (s.identifier == identifier)
            return s.type;
    // 0 is also the type of ASK, so a caller cannot tell an unknown identifier from that source.
    return 0;
}

QString QVOptionCombinInputRules::identifierOfType(quint64 type)
{
    for (const CombinPriceSource& s : priceSources())
        if (s.type == type)
            return s.identifier;
    return {};
}

bool QVOptionCombinInputRules::hasPremium(const QVOptsProfitStockModel& row)
{
    // Only an empty text counts as no premium; "0.00" is a premium.
    return row.optionsModel && !row.optionsModel->selectPrice.isEmpty();
}

QString QVOptionCombinInputRules::premiumText(const QVOptsProfitStockModel& row)
{
    return hasPremium(row) ? row.optionsModel->selectPrice : QStringLiteral("--");
}

std::optional<QVOptionCombinInputRules::PremiumEdit> QVOptionCombinInputRules::premiumWhileTyping(const QString& input)
{
    if (input.isEmpty())
        return std::nullopt;
    QString text = input;
    const qsizetype dot = text.indexOf(u'.');
    // Cuts to two decimals without rounding: in "12.345" the dot is at index 2, so five characters
    // stay and the text becomes "12.34".
    if (dot >= 0 && text.size() > dot + 3)
        text.truncate(dot + 3);
    const double value = textDoubleValue(text);
    // Past a limit the field shows the limit itself, but the result carries no lockPrice and so no
    // new premium for the leg.
    if (value > kMaxPrice)
        return PremiumEdit{QString::asprintf("%.2f", kMaxPrice), std::nullopt};
    if (value < kMinPrice)
        return PremiumEdit{QString::asprintf("%.2f", kMinPrice), std::nullopt};
    QString digits;
    for (QChar c : std::as_const(text))
        if (c.isDigit() || c == u'.')
            digits.append(c);
    return PremiumEdit{digits, digits};
}

std::optional<QString> QVOptionCombinInputRules::steppedPremium(const QString& base, bool plus)
{
    const double next = textDoubleValue(base) + (plus ? kPerPrice : -kPerPrice);
    // The limits themselves are allowed, but a step is not shortened to reach them: a minus from
    // "0.50" lands on -0.50 and gives none.
    if (next < kMinPrice || next > kMaxPrice)
        return std::nullopt;
    return QString::asprintf("%.2f", next);
}

void QVOptionCombinInputRules::applyUserPremium(QVOptsProfitStockModel& row, const QString& price)
{
    // The user's premium is what the position is analysed with, so the leg's premium follows the
    // locked one; unlocking brings back the premium of the row's source.
    if (!row.isLock())
        row.setIsLock(true);
    row.setLockPrice(price);
    // A row without an optionsModel still keeps the lock and its price.
    if (row.optionsModel)
        row.optionsModel->selectPrice = price;
}

QString QVOptionCombinInputRules::countWhileTyping(const QString& text)
{
    if (text.isEmpty())
        return text;
    const qint64 value = textLongLongValue(text);
    if (value >= kMinCount && value <= kMaxCount) {
        QString digits;
        for (QChar c : text)
            if (c >= u'0' && c <= u'9')
                digits.append(c);
        return digits;
    }
    // Out of range, the last character goes: "1000000" becomes "100000", and "0" becomes empty.
    return text.left(text.size() - 1);
}

std::optional<QString> QVOptionCombinInputRules::steppedCount(const QString& countStr, bool plus)
{
    if (countStr.isEmpty())
        return std::nullopt;
    const qint64 next = textLongLongValue(countStr) + (plus ? kPerCount : -kPerCount);
    if (next < kMinCount || next > kMaxCount)
        return std::nullopt;
    return QString::number(next);
}

} // namespace qv

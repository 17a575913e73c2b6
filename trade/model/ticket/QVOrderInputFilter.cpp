/*
 * Decides on each change of an input field what text it shows next, whether the change is reported
 * and where the caret goes. filter() compares the new text, without separators, with the last
 * accepted one in m_oldInput, and either restores that or stores the new text. Prices then pass
 * decimalPlaceprocessing(), which depends on the decimal count left by its previous call, so one
 * instance serves one field. The static price checks keep no state and judge a finished text.
 */
#include "trade/model/ticket/QVOrderInputFilter.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "models/trade/rules/QVDealCommon.h"

#include <algorithm>

namespace qv {

QString OrderInputFilter::strip(const QString& text)
{
    QString t = text;
    t.remove(u',');
    return t;
}

QString OrderInputFilter::display(const QString& plain) const
{
    if (m_config.kind >= kPrice && m_config.needThousands && !plain.isEmpty())
        return QVDealCommon::thousandsFromStringValue(plain);
    return plain;
}

QString OrderInputFilter::decimalPlaceprocessing(const QString& input)
{
    QString text = strip(input);
    // A US option price returns before its decimals are counted, so m_oldPriceLength keeps its
    // former value.
    if (m_config.kind == kPrice && m_config.tradeType == 2
        && CommonTools::isUSOptionTypeStockType(2, m_config.stockType))
        return text;
    const qsizetype point = text.indexOf(u'.');
    if (text.isEmpty() || point < 0)
        return text;
    const int d = int(text.size() - point - 1);
    int limit = 3;
    if (m_config.kind == kOther && m_config.needPercent) {
        limit = 2;
    } else {
        limit = priceDecimals(text);
        // Lets a US price keep four decimals it already had when it reaches 1: 0.1234 changed to
        // 1.1234 would otherwise fall under the limit of two.
        if (m_config.tradeType == 2 && m_oldPriceLength == 4 && d == 4)
            limit = 4;
        // A price field switched to a percentage holds a percentage, not a price of the
        // contract's decimals (a whole-point index future still takes 0.3 %).
        if (m_config.needPercent)
            limit = std::max(limit, 2);
    }
    if (d > limit)
        text.chop(1);
    // Remembers the count from before the cut, not the length of the returned text.
    m_oldPriceLength = d;
    return text;
}

int OrderInputFilter::priceDecimals(int tradeType, const QString& priceText, const QString& dataType,
                                    int futuresDecimals)
{
    switch (tradeType) {
    case 2: return qv::textDoubleValue(strip(priceText)) < 1 ? 4 : 2;
    case 3: return futuresDecimals;
    case 1: return dataType == u"30002" ? 3 : 2;
    default: return 3;
    }
}

int OrderInputFilter::priceDecimals(const QString& priceText) const
{
    if (m_config.tradeType == 2 && CommonTools::isUSOptionTypeStockType(2, m_config.stockType))
        return 9;
    return priceDecimals(m_config.tradeType, priceText, m_config.dataType, m_config.decPlaces);
}

bool OrderInputFilter::isPlainPrice(const QString& text, int decimals)
{
    const QString t = strip(text).trimmed();
    const qsizetype point = t.indexOf(u'.');
    if (t.isEmpty() || point == 0 || (point >= 0 && t.size() - point - 1 > decimals))
        return false;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (i != point && !(t[i] >= u'0' && t[i] <= u'9'))
            return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v > 0 && v <= kMaxPrice;
}

bool OrderInputFilter::isPlainPriceOfDecimals(const QString& text, int decimals)
{
    QString t = strip(text).trimmed();
    const qsizetype point = t.indexOf(u'.');
    // Drops only zeros beyond the limit: with 0 decimals "6105.000" shrinks to "6105.", while
    // "6105.050" stops at "6105.05" and is refused.
    while (point >= 0 && t.size() - point - 1 > std::max(0, decimals) && t.endsWith(u'0'))
        t.chop(1);
    return isPlainPrice(t, decimals);
}

OrderInputFilter::Result OrderInputFilter::filter(const QString& newText, int caretPosition)
{
    const QString t = strip(newText);
    if (m_config.kind == kCode || m_config.kind == kChoice)
        return {newText, true, -1};

    const qsizetype n = t.size();
    const qsizetype m = m_oldInput.size();
    // A shorter text is a deletion and is taken without the checks below, so the user can get out
    // of any state.
    if (n < m) {
        m_oldInput = t;
        return {display(t), true, -1};
    }
    // The caret counts the shown text, separators included; the typed character is looked up in
    // the text without them.
    const int shownP = (caretPosition < 2 ? 1 : caretPosition) - 1;
    // For "1,234" with the caret at 4, shownP is 3; one comma stands before it, so p is 2 and c is
    // the '3' just typed.
    const int p = shownP - int(newText.left(shownP).count(u','));
    const QChar c = (p >= 0 && p < n) ? t.at(p) : QChar();

    const QString allowed = m_config.kind == kQuantity ? QStringLiteral("0123456789")
                                                       : QStringLiteral("0123456789.");
    // One character outside the set rejects the whole change: the old text returns, with the caret
    // put back before the typed character.
    for (const QChar ch : t) {
        if (!allowed.contains(ch))
            return {display(m_oldInput), false, shownP};
    }

    if (m_config.kind == kQuantity) {
        // A lone 0 empties the field without a report, which keeps a quantity from starting with
        // 0.
        if (n == 1 && t == u"0") {
            m_oldInput.clear();
            return {QString(), false, -1};
        }
        QString text = t;
        if (n >= 10)
            text = text.left(9);
        m_oldInput = text;
        return {display(text), true, -1};
    }

    if (m_oldInput.contains(u'.') && c == u'.')
        return {display(m_oldInput), false, shownP};

    QString text = t;
    bool zeroInt = false;
    if (n == 2) {
        bool ok = false;
        const int v = t.toInt(&ok);
        zeroInt = ok && v == 0;
    }
    // "00" collapses to "0" and a lone point becomes "0.", while "0." passes because toInt()
    // rejects it. A value above 1,000,000 brings back the old text.
    if (n == 2 && zeroInt && c == u'0')
        text = QStringLiteral("0");
    else if (n == 1 && t == u".")
        text = QStringLiteral("0.");
    else if (qv::textDoubleValue(t) > 1000000)
        text = m_oldInput;

    // Runs last, so that m_oldInput holds the text after the decimal cut and the next change is
    // compared with what the field shows.
    text = decimalPlaceprocessing(text);
    m_oldInput = text;
    return {display(text), true, -1};
}

} // namespace qv

#include "trade/model/ticket/QVOrderInputFilter.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "trade/model/rules/QVDealCommon.h"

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
        switch (m_config.tradeType) {
        case 2:
            limit = qv::textDoubleValue(text) < 1 ? 4 : 2;
            if (m_oldPriceLength == 4 && d == 4)
                limit = 4;
            break;
        case 3: limit = m_config.decPlaces; break;
        case 1: limit = m_config.dataType == u"30002" ? 3 : 2; break;
        default: limit = 3; break;
        }
    }
    if (d > limit)
        text.chop(1);
    m_oldPriceLength = d;
    return text;
}

OrderInputFilter::Result OrderInputFilter::filter(const QString& newText, int caretPosition)
{
    const QString t = strip(newText);
    if (m_config.kind == kCode || m_config.kind == kChoice)
        return {newText, true, -1};

    const qsizetype n = t.size();
    const qsizetype m = m_oldInput.size();
    if (n < m) {
        m_oldInput = t;
        return {display(t), true, -1};
    }
    const int p = (caretPosition < 2 ? 1 : caretPosition) - 1;
    const QChar c = (p >= 0 && p < n) ? t.at(p) : QChar();

    const QString allowed = m_config.kind == kQuantity ? QStringLiteral("0123456789")
                                                       : QStringLiteral("0123456789.");
    for (const QChar ch : t) {
        if (!allowed.contains(ch))
            return {display(m_oldInput), false, p};
    }

    if (m_config.kind == kQuantity) {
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
        return {display(m_oldInput), false, p};

    QString text = t;
    bool zeroInt = false;
    if (n == 2) {
        bool ok = false;
        const int v = t.toInt(&ok);
        zeroInt = ok && v == 0;
    }
    if (n == 2 && zeroInt && c == u'0')
        text = QStringLiteral("0");
    else if (n == 1 && t == u".")
        text = QStringLiteral("0.");
    else if (qv::textDoubleValue(t) > 1000000)
        text = m_oldInput;

    text = decimalPlaceprocessing(text);
    m_oldInput = text;
    return {display(text), true, -1};
}

} // namespace qv

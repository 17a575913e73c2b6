/*
 * Turns the texts of the attached take-profit/stop-loss form into what it may keep or show,
 * without state, so the calls need no order. inputFilter judges a field mainly by its last
 * character, since it runs after a keystroke; the other functions map dates, price types and
 * spreads to display text. shownTrigger writes its result through format, so a shown trigger and a
 * formatted price get the same decimals.
 */
#include "trade/model/condorder/TakeProfitStopLossRules.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QDate>

namespace TakeProfitStopLossRules {

std::optional<QString> inputFilter(const QString& typed, int marketType, const QString& dataType, bool usOption)
{
    QString text = typed;
    text.remove(u',');
    if (qv::textDoubleValue(text) > 1000000)
        return std::nullopt;
    if (text.isEmpty())
        return text;
    // One leading zero goes per call: "05" becomes "5", while "0" and "0.5" pass this test.
    if (text.startsWith(u'0') && text.size() > 1 && !text.startsWith(QStringLiteral("0.")))
        return text.mid(1);
    const QChar last = text.back();
    const QString head = text.left(text.size() - 1);
    // isDigit also accepts digits of other scripts, so the code-point test keeps just ASCII 0 to
    // 9.
    if (!(last.isDigit() && last.unicode() < 128) && last != u'.')
        return head;
    if (last == u'.') {
        if (text == QStringLiteral("."))
            return QStringLiteral("0.");
        if (head.contains(u'.'))
            return head;
        return text;
    }
    const qsizetype dot = head.indexOf(u'.');
    if (dot < 0)
        return text;
    int allowed = 3;
    if (marketType == 1)
        allowed = dataType == u"30002" ? 3 : 2;
    else if (marketType == 2)
        allowed = usOption ? 2 : (qv::textDoubleValue(text) >= 1 ? 2 : 4);
    // For a US stock at 1 or above, "1.234" has three decimals against two allowed and goes back
    // to "1.23"; below 1, "0.1234" is kept whole.
    if (text.size() - dot - 1 > allowed)
        return head;
    return text;
}

QStringList validityMenu(const QStringList& dates)
{
    QStringList out;
    for (int i = 0; i < dates.size() && i < 5; ++i)
        out << dates.at(i).mid(5);
    const QString day = QVLocalizedString("日");
    for (int n : {10, 20, 60})
        if (dates.size() >= n)
            out << dates.at(n - 1).mid(5) + QStringLiteral("(%1%2)").arg(n).arg(day);
    return out;
}

QString validityTitleOf(const QString& item)
{
    const qsizetype at = item.indexOf(u'(');
    return at < 0 ? item : item.left(at);
}

QString judgeCurrentDateIsWeekDay(const QString& date)
{
    const QDate d = QDate::fromString(date.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return QString();
    // QDate counts Monday as 1 and Sunday as 7, so the table starts on Monday.
    static const char* const names[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};
    return d.toString(QStringLiteral("MM/dd")) + QVLocalizedString(names[d.dayOfWeek() - 1]);
}

QStringList priceTypeTitles()
{
    return {QVLocalizedString("指定价"), QVLocalizedString("最新价"), QVLocalizedString("买一价"),
            QVLocalizedString("卖一价")};
}

QString priceTypeText(int code)
{
    // The two directions do not mirror each other for unknown input: code 0 reads as the third
    // title here, and priceTypeCode turns that title into 3.
    return code >= 1 && code <= 4 ? priceTypeTitles().at(code - 1) : QVLocalizedString("买一价");
}

int priceTypeCode(const QString& text)
{
    const qsizetype at = priceTypeTitles().indexOf(text);
    return at < 0 ? 1 : int(at) + 1;
}

QString format(double value, int tradeType, const QString& dataType, bool usOption)
{
    QString text = QVDealCommon::decimalPlaceCutOut(value, tradeType, dataType);
    if (usOption) {
        const qsizetype dot = text.indexOf(u'.');
        // The extra digits are cut, not rounded: "1.239" becomes "1.23".
        if (dot >= 0 && text.size() - dot - 1 > 2)
            text = text.left(dot + 3);
    }
    return text;
}

QString shownTrigger(const QString& currentPrice, const QString& spread, bool rise, int tradeType,
                     const QString& dataType, bool usOption)
{
    const double s = qv::textDoubleValue(QVDealCommon::stringFromThousands(spread));
    // Written as a negation so that a spread that is not a number is turned away too.
    if (currentPrice.isEmpty() || !(s > 0))
        return QString();
    const double base = qv::textDoubleValue(QVDealCommon::stringFromThousands(currentPrice));
    return QStringLiteral("%1:%2").arg(QVLocalizedString("价格"),
                                       format(rise ? base + s : base - s, tradeType, dataType, usOption));
}

} // namespace TakeProfitStopLossRules

/*
 * Decides what the buyback list shows and which dates and companies it works with, from the
 * arguments alone. The column identifiers of the two tables are the keys cellText switches on, so
 * an identifier changed in one place must change in the other. Trade dates become default ranges,
 * picked days become ordered ranges, and the selection and history are written by
 * preferenceDictionary in the nested map that storedSelection and storedHistory read back. The
 * only lasting state is the two static tables, each built on its first use.
 */
#include "analysis/model/buyback/QVRepoSearchRules.h"

#include <QCoreApplication>
#include <QVariantList>

namespace {

using Column = QVRepoSearchRules::Column;

QString orDashes(const QString& value) { return value.isEmpty() ? QStringLiteral("--") : value; }

// Accepts only a value stored as a string; a number or a missing key reads as empty instead of
// being converted, so damaged preferences behave like absent ones.
QString mapText(const QVariantMap& map, const char* key)
{
    const QVariant v = map.value(QString::fromLatin1(key));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

QVariantMap entryDictionary(const QString& code, const QString& dataType)
{
    return {{QStringLiteral("code"), code}, {QStringLiteral("dataType"), dataType}};
}

QDate repoDay(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy/MM/dd")); }

} // namespace

const QList<Column>& QVRepoSearchRules::defaultTableInfoes()
{
    // QT_TRID_NOOP leaves the text as it is, so the titles stay lookup keys and are not fixed to
    // the language in use when the table is first built.
    static const QList<Column> table{
        {QStringLiteral("buyBackDate"), QString::fromUtf8(QT_TRID_NOOP("回购日期")), 100, Qt::AlignCenter, 0},
        {QStringLiteral("shareCode"), QString::fromUtf8(QT_TRID_NOOP("代码")), 66, Qt::AlignLeft | Qt::AlignVCenter, 0},
        {QStringLiteral("shareName"), QString::fromUtf8(QT_TRID_NOOP("名称")), 150, Qt::AlignLeft | Qt::AlignVCenter, 0},
        {QStringLiteral("buyBackNum"), QString::fromUtf8(QT_TRID_NOOP("回购数量")), 120, Qt::AlignRight | Qt::AlignVCenter, 0},
        {QStringLiteral("buyBackAmount"), QString::fromUtf8(QT_TRID_NOOP("回购金额")), 120, Qt::AlignRight | Qt::AlignVCenter, 0},
        {QStringLiteral("buyBackHighestPrice"), QString::fromUtf8(QT_TRID_NOOP("每股最高回购价")), 120, Qt::AlignRight | Qt::AlignVCenter, 0},
        {QStringLiteral("buyBackAvgPrice"), QString::fromUtf8(QT_TRID_NOOP("平均每股回购价")), 120, Qt::AlignRight | Qt::AlignVCenter, 0},
        {QStringLiteral("buyBackLowestPrice"), QString::fromUtf8(QT_TRID_NOOP("每股最低回购价")), 120, Qt::AlignRight | Qt::AlignVCenter, 0},
        {QStringLiteral("buyBackPercent"), QString::fromUtf8(QT_TRID_NOOP("占交易量")), 100, Qt::AlignRight | Qt::AlignVCenter, 0},
        {QStringLiteral("buyBackTotalSharesPercent"), QString::fromUtf8(QT_TRID_NOOP("占总股本(‰)")), 100, Qt::AlignRight | Qt::AlignVCenter, 0},
    };
    return table;
}

const QList<Column>& QVRepoSearchRules::stockTableInfoes()
{
    // Code and name are left out, since each row belongs to the one selected company. The tags
    // here count the columns from 0 to 7, while in the default table each tag is 0.
    static const QList<Column> table{
        {QStringLiteral("buyBackDate"), QString::fromUtf8(QT_TRID_NOOP("回购日期")), 100, Qt::AlignCenter, 0},
        {QStringLiteral("buyBackNum"), QString::fromUtf8(QT_TRID_NOOP("回购数量")), 120, Qt::AlignRight | Qt::AlignVCenter, 1},
        {QStringLiteral("buyBackAmount"), QString::fromUtf8(QT_TRID_NOOP("回购金额")), 150, Qt::AlignRight | Qt::AlignVCenter, 2},
        {QStringLiteral("buyBackHighestPrice"), QString::fromUtf8(QT_TRID_NOOP("每股最高回购价")), 120, Qt::AlignRight | Qt::AlignVCenter, 3},
        {QStringLiteral("buyBackAvgPrice"), QString::fromUtf8(QT_TRID_NOOP("平均每股回购价")), 120, Qt::AlignRight | Qt::AlignVCenter, 4},
        {QStringLiteral("buyBackLowestPrice"), QString::fromUtf8(QT_TRID_NOOP("每股最低回购价")), 120, Qt::AlignRight | Qt::AlignVCenter, 5},
        {QStringLiteral("buyBackPercent"), QString::fromUtf8(QT_TRID_NOOP("占交易量")), 100, Qt::AlignRight | Qt::AlignVCenter, 6},
        {QStringLiteral("buyBackTotalSharesPercent"), QString::fromUtf8(QT_TRID_NOOP("占总股本(‰)")), 100, Qt::AlignRight | Qt::AlignVCenter, 7},
    };
    return table;
}

QString QVRepoSearchRules::cellText(const QVRepoModel& row, const QString& id)
{
    // The one known column returned as it is: a day that could not be reformatted shows as an
    // empty cell, not as dashes.
    if (id == u"buyBackDate")
        return row.repoDateShow();
    if (id == u"shareCode")
        return orDashes(row.securityCode());
    if (id == u"shareName")
        return orDashes(row.stockName());
    // The raw count decides whether the value is missing and the grouped text is what is shown;
    // the amount below works the same way.
    if (id == u"buyBackNum")
        return row.repoCount().isEmpty() ? QStringLiteral("--") : row.repoCountShow();
    if (id == u"buyBackAmount")
        return row.repoPrice().isEmpty() ? QStringLiteral("--") : row.repoPriceShow();
    if (id == u"buyBackHighestPrice")
        return orDashes(row.repoHighestPrice());
    if (id == u"buyBackAvgPrice")
        return orDashes(row.repoAveragePrice());
    if (id == u"buyBackLowestPrice")
        return orDashes(row.repoLowestPrice());
    // The sign is added only to a present value, so "1.25" shows as "1.25%" and a missing one as
    // "--", not "%".
    if (id == u"buyBackPercent")
        return row.repoPercent().isEmpty() ? QStringLiteral("--") : row.repoPercent() + QLatin1Char('%');
    // No sign is added here because the column title already carries the per-mille sign.
    if (id == u"buyBackTotalSharesPercent")
        return orDashes(row.buyBackTotalSharesPercent());
    return {};
}

std::optional<QPair<QDate, QDate>> QVRepoSearchRules::marketRange(const QStringList& dateArray)
{
    if (dateArray.isEmpty())
        return std::nullopt;
    // The list runs from newest to oldest, so its last entry is the start. Only these two entries
    // are parsed; the ones between them are not checked.
    const QDate start = repoDay(dateArray.last()), end = repoDay(dateArray.first());
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    return QPair<QDate, QDate>{start, end};
}

std::optional<QPair<QDate, QDate>> QVRepoSearchRules::companyRange(const QStringList& dateArray)
{
    if (dateArray.isEmpty())
        return std::nullopt;
    const QDate end = repoDay(dateArray.first());
    if (!end.isValid())
        return std::nullopt;
    // An end of 2024/05/10 gives a start of 2021/05/11, so both ends together cover exactly 36
    // months. addMonths falls back to the last day of a shorter month: 2024/02/29 goes to
    // 2021/02/28 and then to 2021/03/01.
    return QPair<QDate, QDate>{end.addMonths(-36).addDays(1), end};
}

int QVRepoSearchRules::wholeMonthsBetween(const QDate& a, const QDate& b)
{
    // Ordering the days first makes the result independent of the argument order and never
    // negative.
    const QDate from = std::min(a, b), to = std::max(a, b);
    int months = (to.year() - from.year()) * 12 + to.month() - from.month();
    // From 01/15 to 07/14 the month difference is 6, but day 14 is before day 15, so 5 remain and
    // exceedsHalfYear accepts the range. With 07/15 it stays 6 and the range is refused.
    if (to.day() < from.day())
        --months; // the last month is not whole
    return months;
}

QPair<QDate, QDate> QVRepoSearchRules::rangeAfterPick(bool startChanged, const QDate& chosen, const QDate& start,
                                                      const QDate& end)
{
    // The picked day always wins and the other end gives way. With a range of 05/01 to 05/10,
    // picking 05/20 as the start gives 05/20 to 05/20, while picking 05/05 gives 05/05 to 05/10.
    if (startChanged)
        return {chosen, chosen > end ? chosen : end};
    return {chosen < start ? chosen : start, chosen};
}

bool QVRepoSearchRules::putFirstInHistory(QList<QVStockItem>& history, const QVStockItem& company)
{
    for (qsizetype i = 0; i < history.size(); ++i) {
        if (history.at(i).securityCode() != company.securityCode())
            continue;
        // Already in front: the list is untouched, and false tells the caller that nothing
        // changed.
        if (i == 0)
            return false;
        // The stored entry itself is moved; the other fields of the company passed in are not
        // taken over.
        history.move(i, 0);
        return true;
    }
    // Room is made before inserting: of 8 entries the first 7 are kept, the oldest at the back is
    // dropped, and prepending brings the list back to 8.
    if (history.size() >= kHistoryCapacity)
        history = history.mid(0, kHistoryCapacity - 1);
    history.prepend(company);
    return true;
}

// Only code and data type of each item are stored, so the rest of a QVStockItem has to be looked
// up again after reading. The keys must stay the same as those in the two readers below.
QVariantMap QVRepoSearchRules::preferenceDictionary(const QVStockItem& selected, const QList<QVStockItem>& history)
{
    QVariantList stored;
    for (const QVStockItem& h : history)
        stored.append(entryDictionary(h.securityCode(), h.dataType()));
    return {{QString::fromLatin1(kSelectItemKey), entryDictionary(selected.securityCode(), selected.dataType())},
            {QString::fromLatin1(kHistoryPreferenceKey), stored}};
}

QPair<QString, QString> QVRepoSearchRules::storedSelection(const QVariant& preference)
{
    // toMap gives an empty map for a value that is not a map, so a missing or foreign preference
    // ends as two empty strings without a separate check.
    const QVariantMap entry = preference.toMap().value(QString::fromLatin1(kSelectItemKey)).toMap();
    return {mapText(entry, "code"), mapText(entry, "dataType")};
}

QList<QPair<QString, QString>> QVRepoSearchRules::storedHistory(const QVariant& preference)
{
    QList<QPair<QString, QString>> out;
    for (const QVariant& v : preference.toMap().value(QString::fromLatin1(kHistoryPreferenceKey)).toList()) {
        const QVariantMap entry = v.toMap();
        const QString code = mapText(entry, "code");
        // The limit counts kept entries, so one without a code does not use up a place. The stored
        // order, most recent first, is preserved.
        if (!code.isEmpty() && out.size() < kHistoryCapacity)
            out.append({code, mapText(entry, "dataType")});
    }
    return out;
}

QStringList QVRepoSearchRules::chartLookupCodes(const QString& securityCode)
{
    // A code that already has the suffix is tried only as it is. A bare "00700" gives "00700.HK"
    // first and then "00700.hk", so a caller should stop at the first one found.
    if (securityCode.contains(QLatin1String(".hk")) || securityCode.contains(QLatin1String(".HK")))
        return {securityCode};
    return {securityCode + QStringLiteral(".HK"), securityCode + QStringLiteral(".hk")};
}

/*
 * Cleans the stock picker's typed and picked bounds, numbers its screening requests, and maps its
 * markets, conditions and columns to the names used elsewhere. The functions return new values and
 * leave their arguments alone; the counter and latest id in ScreeningGenerations are the only
 * state. nextRequestId writes a number into the id and generationOf reads it back, so both must
 * agree on the "__s" marker. Column moves take positions in the grid, turn them into identifiers
 * and look those up in the picker list, whose positions may differ.
 */
#include "models/strategy/QVStockPickerRules.h"

#include "models/market/QVTableViewColumnsManager.h"

namespace qv::picker {

QString allowedBoundCharacters(bool canInputMinus, qint64 decimalDigits)
{
    QString allowed = QStringLiteral("0123456789");
    if (canInputMinus)
        allowed.prepend(u'-');
    if (decimalDigits > 0)
        allowed += QStringLiteral(".。");
    return allowed;
}

// The steps run in order: cut the length, refuse a repeated sign or point, drop characters that
// are not allowed, then cut the decimals.
TypedBound filterTypedBound(const QString& typed, bool canInputMinus, qint64 decimalDigits)
{
    QString text = typed;
    if (text.size() >= 9) {
        const bool dot = text.contains(u'.');
        const bool minus = text.contains(u'-');
        // Leaves room for eight digits plus one place each for a point and a minus: "123456789"
        // becomes "12345678", and "-12345678.9" is cut to ten characters.
        text = text.left(dot && minus ? 10 : (dot || minus) ? 9 : 8);
    }
    // Returns at once with false and skips the filter below: "1.2." gives "1.2" and false.
    if (!text.isEmpty() && (text.count(u'-') >= 2 || text.count(u'.') >= 2)) {
        text.chop(1);
        return {text, false};
    }
    const QString allowed = allowedBoundCharacters(canInputMinus, decimalDigits);
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (allowed.contains(c))
            kept.append(c);
    // With two decimal digits "3.14159" has its point at 1 and keeps 1 + 1 + 2 = 4 characters,
    // "3.14".
    const qsizetype point = kept.indexOf(u'.');
    if (point >= 0 && kept.size() - point - 1 > decimalDigits)
        kept = kept.left(point + 1 + qMax<qint64>(0, decimalDigits));
    return {kept, true};
}

// Cuts without rounding or padding: with two digits "2.999" becomes "2.99" and "2.9" stays as it
// is.
QString cutToDecimalDigits(const QString& text, qint64 decimalDigits)
{
    if (text.isEmpty())
        return QStringLiteral("");
    const qsizetype point = text.indexOf(u'.');
    if (point < 0 || text.size() - point - 1 <= decimalDigits)
        return text;
    return text.left(qMax<qint64>(0, point + decimalDigits + 1));
}

// The date just picked wins, and the other bound follows if the two would cross. With a range from
// the 10th to the 20th, picking the 25th as the lower bound sets both to the 25th. An empty or
// unreadable other bound is left as it is, so an open range stays open.
DateBounds pickDateBound(const DateBounds& current, const QDate& picked, bool lowerBound)
{
    DateBounds out = current;
    const QString d = picked.toString(kBoundDateFormat);
    if (lowerBound) {
        const QDate upper = QDate::fromString(current.maxStr, kBoundDateFormat);
        if (!current.maxStr.isEmpty() && upper.isValid() && upper < picked)
            out.maxStr = d;
        out.minStr = d;
    } else {
        const QDate lower = QDate::fromString(current.minStr, kBoundDateFormat);
        if (!current.minStr.isEmpty() && lower.isValid() && lower > picked)
            out.minStr = d;
        out.maxStr = d;
    }
    return out;
}

// Reads the format pickDateBound writes, so a title showing a bound opens on that day, and other
// text opens on today.
QDate calendarDateOfTitle(const QString& title, const QDate& today)
{
    const QDate d = QDate::fromString(title, kBoundDateFormat);
    return d.isValid() ? d : today;
}

// The number rises on each call, whoever the owner is, so an earlier id no longer equals m_latest.
// After generation 4, owner "list" gets "list__s5".
QString ScreeningGenerations::nextRequestId(const QString& ownerRequestId)
{
    ++m_generation;
    m_latest = ownerRequestId + QStringLiteral("__s") + QString::number(m_generation);
    return m_latest;
}

std::optional<quint64> ScreeningGenerations::generationOf(const QString& requestId)
{
    // Searches from the end because the owner's id may hold the marker too: "x__s2__s5" gives 5. A
    // tail that is empty or not a number gives no value.
    const qsizetype at = requestId.lastIndexOf(QStringLiteral("__s"));
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    const quint64 g = requestId.mid(at + 3).toULongLong(&ok);
    return ok ? std::optional<quint64>(g) : std::nullopt;
}

marketlist::RowRange detailWindow(marketlist::RowRange visible, qint64 rows)
{
    // Clipped before it is widened, so rowsAround is not called for an empty list or when no
    // visible row is left.
    const marketlist::RowRange clipped = marketlist::clipVisibleRange(visible, rows);
    if (clipped.isNone() || rows <= 0)
        return {};
    return marketlist::rowsAround(clipped, rows, marketlist::RefreshKind::Manual);
}

QString detailMarketType(int market)
{
    switch (market) {
    case 0: return QStringLiteral("HK");
    case 1: return QStringLiteral("ASHARE");
    case 2: return QStringLiteral("US");
    default: return QStringLiteral("");
    }
}

// The codes do not follow the market numbers: market 1 is 30000 and market 2 is 20000, so they
// cannot be computed from them.
QString rowDataType(int market)
{
    switch (market) {
    case 0: return QStringLiteral("10000");
    case 1: return QStringLiteral("30000");
    case 2: return QStringLiteral("20000");
    default: return QString();
    }
}

// Keeps the order of the conditions. With a predicate that accepts both names, peTTM, volume and
// industryCode give peTtm and industryName.
QStringList conditionColumns(const QStringList& conditionIds, int market,
                             const std::function<bool(const QString&)>& isPickerColumn)
{
    QStringList out;
    for (const QString& id : conditionIds) {
        if (id == QLatin1String("lastPrice") || id == QLatin1String("highAndLowLimited") ||
            id == QLatin1String("volume"))
            continue;
        if (market == 2 && id == QLatin1String("comShsVal"))
            continue;
        QString column = id;
        if (id == QLatin1String("peTTM"))
            column = QStringLiteral("peTtm");
        else if (id == QLatin1String("comShsVal"))
            column = QStringLiteral("floatMarketCap");
        else if (id == QLatin1String("industryCode"))
            column = QStringLiteral("industryName");
        // The predicate sees the renamed column, not the condition id. Calling an empty
        // std::function would throw, so without a predicate the result is empty.
        if (isPickerColumn && isPickerColumn(column))
            out.append(column);
    }
    return out;
}

QString serverSortKey(const QString& columnIdentifier)
{
    if (columnIdentifier == QLatin1String("bidPrice"))
        return QStringLiteral("buyPrice");
    if (columnIdentifier == QLatin1String("askPrice"))
        return QStringLiteral("sellPrice");
    if (columnIdentifier == QLatin1String("bidVol"))
        return QStringLiteral("buyVolume");
    if (columnIdentifier == QLatin1String("askVol"))
        return QStringLiteral("sellVolume");
    return columnIdentifier;
}

namespace {
qsizetype pickerEntryIndex(const ColumnRecords& list, const QString& identifier)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].value(QVTableViewColumnsManager::kIdentifier).toString() == identifier)
            return i;
    return -1;
}
} // namespace

// dropIndex is a gap from 0 to n, where n means after the last column. With grid A, B, C and
// picker list A, X, B, C, dragging 0 to 2 gives X, B, A, C: the entry lands before C, and X, which
// the grid does not show, keeps its place among the rest.
std::optional<ColumnRecords> moveColumnEntry(const ColumnRecords& pickerList, const QStringList& gridColumns,
                                             qint64 dragged, qint64 dropIndex)
{
    const qint64 n = gridColumns.size();
    if (dragged < 0 || dragged >= n || dropIndex < 0 || dropIndex > n)
        return std::nullopt;
    const QString moving = gridColumns[dragged];
    const bool toEnd = dropIndex == n;
    const QString anchor = toEnd ? gridColumns.last() : gridColumns[dropIndex];
    ColumnRecords list = pickerList;
    const qsizetype from = pickerEntryIndex(list, moving);
    if (from < 0 || pickerEntryIndex(list, anchor) < 0)
        return std::nullopt;
    // Covers a drop on the column itself and the last column dropped at the end. It must come
    // before takeAt, which would remove the anchor and leave nothing to find.
    if (moving == anchor)
        return list;
    const QVariantMap entry = list.takeAt(from);
    // Looked up again because taking the entry out shifts those behind it.
    const qsizetype at = pickerEntryIndex(list, anchor);
    list.insert(toEnd ? at + 1 : at, entry);
    return list;
}

// Exchanges just the two entries and moves none in between, unlike moveColumnEntry. Equal
// positions return the list unchanged, while a bad position or an identifier not in the picker
// list returns no value.
std::optional<ColumnRecords> swapColumnEntries(const ColumnRecords& pickerList, const QStringList& gridColumns,
                                               qint64 first, qint64 second)
{
    const qint64 n = gridColumns.size();
    if (first < 0 || first >= n || second < 0 || second >= n)
        return std::nullopt;
    ColumnRecords list = pickerList;
    const qsizetype a = pickerEntryIndex(list, gridColumns[first]);
    const qsizetype b = pickerEntryIndex(list, gridColumns[second]);
    if (a < 0 || b < 0)
        return std::nullopt;
    list.swapItemsAt(a, b);
    return list;
}

} // namespace qv::picker

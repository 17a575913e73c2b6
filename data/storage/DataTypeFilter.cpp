/*
 * Collects data types as inclusive ranges and single values, then either turns them into an SQL
 * condition with placeholders or tests one data type in memory. The SQL text and its bindings walk
 * the two lists in the same order, ranges first and values second, so placeholders and bound
 * values line up whatever order the calls came in. A filter is built by chained calls, taken from
 * a preset, or parsed from a condition text.
 */
#include "data/storage/DataTypeFilter.h"

#include "core/base/QVLogging.h"

#include <QRegularExpression>

namespace qv {

DataTypeFilter& DataTypeFilter::between(const QString& low, const QString& high)
{
    m_ranges.append({low, high});
    return *this;
}

DataTypeFilter& DataTypeFilter::equals(const QString& value)
{
    m_values.append(value);
    return *this;
}

QString DataTypeFilter::sql() const
{
    // The constant 0 is false for every row and has no placeholder, which fits the empty list that
    // bindings() gives.
    if (isEmpty())
        return QStringLiteral("(0)");
    QStringList parts;
    for (qsizetype i = 0; i < m_ranges.size(); ++i)
        parts << QStringLiteral("dataType BETWEEN ? AND ?");
    for (qsizetype i = 0; i < m_values.size(); ++i)
        parts << QStringLiteral("dataType = ?");
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QStringList DataTypeFilter::bindings() const
{
    QStringList out;
    for (const auto& [low, high] : m_ranges)
        out << low << high;
    out += m_values;
    return out;
}

bool DataTypeFilter::matches(const QString& dataType) const
{
    // QString treats null and empty as equal, so without this test a listed empty value would
    // match a null type, while an SQL NULL matches neither form of condition.
    if (dataType.isNull())
        return false;
    // SQLite compares texts by their bytes; UTF-16 order agrees for the digits used here.
    for (const auto& [low, high] : m_ranges) {
        // The order is that of text, so it follows the numbers only for equal lengths: "9999"
        // sorts after "10005".
        if (dataType >= low && dataType <= high)
            return true;
    }
    return m_values.contains(dataType);
}

DataTypeFilter DataTypeFilter::condOrderSecurities()
{
    return DataTypeFilter()
        .between(QStringLiteral("10000"), QStringLiteral("10005"))
        .equals(QStringLiteral("10016"))
        .between(QStringLiteral("30000"), QStringLiteral("30002"));
}

DataTypeFilter DataTypeFilter::futuresSupportedTrade()
{
    return DataTypeFilter()
        .between(QStringLiteral("21000"), QStringLiteral("22000"))
        .between(QStringLiteral("10009"), QStringLiteral("10015"))
        .between(QStringLiteral("10017"), QStringLiteral("11000"))
        .between(QStringLiteral("40001"), QStringLiteral("41000"));
}

std::optional<DataTypeFilter> DataTypeFilter::fromConditionText(const QString& text)
{
    static const QRegularExpression rangeRe(
        QStringLiteral(R"(^\s*\(*\s*dataType\s+between\s+'(\d{1,5})'\s+and\s+'(\d{1,5})'\s*\)*\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression equalRe(QStringLiteral(R"(^\s*\(*\s*dataType\s*=\s*'(\d{1,5})'\s*\)*\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orRe(QStringLiteral(R"(\s+or\s+)"), QRegularExpression::CaseInsensitiveOption);
    DataTypeFilter filter;
    // "dataType between '10000' and '10005' or dataType = '10016'" splits into two parts, which
    // become one range and one value. The "and" inside a range is no split point.
    const QStringList parts = text.split(orRe);
    for (const QString& part : parts) {
        if (const auto m = rangeRe.match(part); m.hasMatch()) {
            filter.between(m.captured(1), m.captured(2));
        } else if (const auto e = equalRe.match(part); e.hasMatch()) {
            filter.equals(e.captured(1));
        } else {
            qCWarning(lcData).noquote() << "Data-type condition refused, it is not a plain list of data types:"
                                        << text.left(200);
            return std::nullopt;
        }
    }
    if (filter.isEmpty())
        return std::nullopt;
    return filter;
}

} // namespace qv

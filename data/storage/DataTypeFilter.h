#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace qv {

// A condition on the security master's dataType column that a screen adds to every search
// query: data types in inclusive ranges, or equal to listed values. It is built from program
// constants and turned into SQL with bound values, never spliced text.
class DataTypeFilter {
public:
    DataTypeFilter() = default;

    DataTypeFilter& between(const QString& low, const QString& high);
    DataTypeFilter& equals(const QString& value);
    bool isEmpty() const { return m_ranges.isEmpty() && m_values.isEmpty(); }

    // "(dataType BETWEEN ? AND ? OR dataType = ? ...)", and the values to bind in order. An empty
    // filter matches nothing.
    QString sql() const;
    QStringList bindings() const;
    // The same test in memory.
    bool matches(const QString& dataType) const;

    // Securities of the condition-order screen: 10000 to 10005, 10016, 30000 to 30002.
    static DataTypeFilter condOrderSecurities();
    // Tradable futures: 21000 to 22000, 10009 to 10015, 10017 to 11000, 40001 to 41000.
    static DataTypeFilter futuresSupportedTrade();
    // Reads the condition texts other parts of the program still hand over, made only of
    // "(dataType between 'A' and 'B')" and "dataType = 'C'" joined by "or" (brackets and case
    // free). Anything else is refused with a logged reason.
    static std::optional<DataTypeFilter> fromConditionText(const QString& text);

    bool operator==(const DataTypeFilter&) const = default;

private:
    QList<std::pair<QString, QString>> m_ranges;
    QStringList m_values;
};

} // namespace qv

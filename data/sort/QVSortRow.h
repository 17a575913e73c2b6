#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class QVStockModel;

// What the list sort helper reads of a row: the value of a property by its name. Lists whose rows
// are quote snapshots use qv::QuoteSortRow; lists that keep rows of their own adapt them here.
// A market-list blink row wraps a snapshot and says so, so that two of them compare their
// snapshots. Rows are read on the calling thread only, during one comparison or sort.
class QVSortRow {
public:
    virtual ~QVSortRow() = default;
    // The value of a property; nothing when the row has no property of that name. An invalid
    // QVariant is a property that holds no value.
    virtual std::optional<QVariant> sortValueForKey(const QString& key) const = 0;
    // The quote snapshot the row is, or wraps; null for any other row.
    virtual const QVStockModel* sortQuoteModel() const { return nullptr; }
    // True for a row that wraps a snapshot rather than being one.
    virtual bool sortWrapsQuoteModel() const { return false; }
};

namespace qv {

// A quote snapshot read as a sort row: every text field and identity field by its name.
class QuoteSortRow final : public QVSortRow {
public:
    explicit QuoteSortRow(const QVStockModel& model) : m_model(model) {}
    std::optional<QVariant> sortValueForKey(const QString& key) const override;
    const QVStockModel* sortQuoteModel() const override { return &m_model; }

private:
    const QVStockModel& m_model;
};

// A row of named values (lists that keep their rows as maps, such as the ADR list's pairs).
class MapSortRow final : public QVSortRow {
public:
    explicit MapSortRow(QVariantMap values) : m_values(std::move(values)) {}
    std::optional<QVariant> sortValueForKey(const QString& key) const override
    {
        const auto it = m_values.constFind(key);
        if (it == m_values.constEnd())
            return std::nullopt;
        return *it;
    }
    const QVariantMap& values() const { return m_values; }

private:
    QVariantMap m_values;
};

} // namespace qv

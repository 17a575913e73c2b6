#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

// The tick-size table: spread-table code ("01", "03" ...) -> price bands in ascending order, each
// with a lower bound "start", an upper bound "end" (decimal texts) and the step "unitPrice" inside
// the band. Immutable once built; the client configuration swaps whole tables.
class PriceStallTable {
public:
    struct Band {
        double start = 0;          // a missing bound reads as 0
        double end = 0;
        std::optional<QString> unitPrice; // as stored; nothing when the band has none
    };

    PriceStallTable() = default;
    // Reads a table object; entries that are not arrays of objects give no bands for that code.
    explicit PriceStallTable(const QJsonObject& object);

    const QJsonObject& object() const { return m_object; }
    bool isEmpty() const { return m_object.isEmpty(); }
    bool contains(const QString& code) const { return m_bands.contains(code); }
    QList<Band> bands(const QString& code) const { return m_bands.value(code); }

    // The step below (down) or above (up) a price from the bands of a code; nothing when the code
    // is unknown or the bands do not answer (the caller then uses the built-in spread table).
    std::optional<QString> stepDown(const QString& code, double price) const;
    std::optional<QString> stepUp(const QString& code, double price) const;

    // The table shipped with the program.
    static QJsonObject defaultObject();
    // Reads a table file: its JSON object, or an empty object when the path is shorter than 10
    // characters, the file is missing or unreadable, or it is not a JSON object.
    static QJsonObject parsingDownloadFile(const QString& path);

private:
    QJsonObject m_object;
    QHash<QString, QList<Band>> m_bands;
};

} // namespace qv

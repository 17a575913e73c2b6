/*
 * Finds the price step for a security code from bands given as JSON. The constructor turns each
 * code's array into a list of bands, which stepDown and stepUp then search; they differ in which
 * end of a band counts as inside. Both return nothing when the bands give no answer, so the caller
 * can use a rule of its own. The static methods supply objects in the constructor's format, one
 * built in and one read from a file.
 */
#include "core/config/PriceStallTable.h"

#include "core/base/QVLogging.h"

#include <QFile>
#include <array>
#include <cmath>
#include <QJsonArray>
#include <QJsonDocument>

namespace qv {

namespace {

// Accepts a bound as a number or as text. Text must be numeric as a whole after trimming: " 0.25 "
// gives 0.25, while "0.25x" gives 0, as does any other type.
double boundValue(const QJsonValue& v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    return 0.0;
}

std::optional<QString> unitOf(const QJsonValue& v)
{
    if (v.isString() && !v.toString().isEmpty())
        return v.toString();
    // Fifteen significant digits hide binary rounding noise, so 0.05 becomes "0.05". Trailing
    // zeros survive only when the unit arrives as text.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return std::nullopt;
}

QJsonArray makeBands(std::initializer_list<std::array<const char*, 3>> rows)
{
    QJsonArray out;
    for (const auto& r : rows)
        out.append(QJsonObject{{QStringLiteral("start"), QString::fromLatin1(r[0])},
                               {QStringLiteral("end"), QString::fromLatin1(r[1])},
                               {QStringLiteral("unitPrice"), QString::fromLatin1(r[2])}});
    return out;
}

} // namespace

// Bands keep the order of the array and are not sorted. The lookups take the first and last band
// as the ends of the range, so the source must list them in ascending order.
PriceStallTable::PriceStallTable(const QJsonObject& object) : m_object(object)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isArray()) {
            qCWarning(lcCore) << "tick-size table entry" << it.key() << "is not a list of bands; ignored";
            continue;
        }
        QList<Band> list;
        for (const QJsonValue& b : it.value().toArray()) {
            const QJsonObject o = b.toObject();
            list.append(Band{boundValue(o.value(u"start")), boundValue(o.value(u"end")), unitOf(o.value(u"unitPrice"))});
        }
        m_bands.insert(it.key(), list);
    }
}

// Bands exclude their start and include their end: with the default "01" bands, 0.25 gives
// "0.001". Prices outside the range take the nearest end band's unit, so 0.005 gives "0.001" and
// 10000 gives "5.000".
std::optional<QString> PriceStallTable::stepDown(const QString& code, double price) const
{
    const auto it = m_bands.constFind(code);
    if (it == m_bands.constEnd() || std::isnan(price))
        return std::nullopt;
    const QList<Band>& list = *it;
    for (const Band& b : list) {
        if (b.start < price && price <= b.end) {
            if (b.unitPrice)
                return b.unitPrice;
            // The matching band has no unit, so the search stops instead of trying later bands.
            break;
        }
    }
    // An empty array is stored as an empty list, and first() and last() below need at least one
    // band.
    if (list.isEmpty())
        return std::nullopt;
    if (price <= list.first().start)
        return list.first().unitPrice;
    if (price > list.last().end)
        return list.last().unitPrice;
    // Left for a price in a gap between bands or in a band without a unit.
    return std::nullopt;
}

// Mirrors stepDown with the start included and the end excluded, so 0.25 in the default "01" bands
// gives "0.005".
std::optional<QString> PriceStallTable::stepUp(const QString& code, double price) const
{
    const auto it = m_bands.constFind(code);
    if (it == m_bands.constEnd() || std::isnan(price))
        return std::nullopt;
    const QList<Band>& list = *it;
    for (const Band& b : list) {
        if (b.start <= price && price < b.end) {
            if (b.unitPrice)
                return b.unitPrice;
            break;
        }
    }
    if (list.isEmpty())
        return std::nullopt;
    if (price < list.first().start)
        return list.first().unitPrice;
    // The last band excludes its own end, so a price equal to it, such as 9995 for "01", must be
    // caught here.
    if (price >= list.last().end)
        return list.last().unitPrice;
    return std::nullopt;
}

// Bounds and units are written as text, which keeps units such as "0.010" exactly as shown when
// they are returned.
QJsonObject PriceStallTable::defaultObject()
{
    using R = std::array<const char*, 3>;
    const QJsonArray hkMain = makeBands({R{"0.01", "0.25", "0.001"},
                                     R{"0.25", "0.50", "0.005"},
                                     R{"0.50", "10.00", "0.010"},
                                     R{"10.00", "20.00", "0.020"},
                                     R{"20.00", "100.00", "0.050"},
                                     R{"100.00", "200.00", "0.100"},
                                     R{"200.00", "500.00", "0.200"},
                                     R{"500.00", "1000.00", "0.500"},
                                     R{"1000.00", "2000.00", "1.000"},
                                     R{"2000.00", "5000.00", "2.000"},
                                     R{"5000.00", "9995.00", "5.000"}});
    return QJsonObject{
        {QStringLiteral("01"), hkMain},
        {QStringLiteral("03"), makeBands({R{"0.50", "9999.95", "0.050"}})},
        {QStringLiteral("04"), makeBands({R{"0.01", "0.25", "0.001"}, R{"0.25", "0.50", "0.005"}, R{"0.50", "1.00", "0.010"}})},
        {QStringLiteral("05"), makeBands({R{"0.01", "1.00", "0.001"},
                                      R{"1.00", "5.00", "0.002"},
                                      R{"5.00", "10.00", "0.005"},
                                      R{"10.00", "20.00", "0.010"},
                                      R{"20.00", "100.00", "0.020"},
                                      R{"100.00", "200.00", "0.050"},
                                      R{"200.00", "500.00", "0.100"},
                                      R{"500.00", "1000.00", "0.200"},
                                      R{"1000.00", "2000.00", "0.500"},
                                      R{"2000.00", "9999.00", "1.000"}})},
        {QStringLiteral("06"), hkMain},
    };
}

// Every failure gives an empty object. A short path or an absent file does so silently; an
// unreadable or malformed file also logs a warning.
QJsonObject PriceStallTable::parsingDownloadFile(const QString& path)
{
    if (path.size() < 10)
        return {};
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcCore) << "tick-size file" << path << "cannot be read:" << file.errorString();
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // Valid JSON whose root is an array is refused too, because the table needs codes as keys.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcCore) << "tick-size file" << path << "is not a JSON object; it is not used";
        return {};
    }
    return doc.object();
}

} // namespace qv

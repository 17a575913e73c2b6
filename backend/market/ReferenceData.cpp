/*
 * Turns a JSON file into lists of firms and issuers and answers lookups from them. Until load()
 * succeeds the lists are empty and houseBroker() gives nullptr. Brokers and their seats are
 * checked strictly, while sponsors and issuers are taken as they come. Grey-market membership is
 * kept as broker codes only and matched against the broker list at each call.
 */
#include "backend/market/ReferenceData.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace backend {

namespace {

ReferenceData::Firm firmOf(const QJsonObject& o)
{
    return {o.value(u"code").toString(),    o.value(u"nameCn").toString(),  o.value(u"nameTw").toString(),
            o.value(u"nameEn").toString(),  o.value(u"cnSpell").toString(), o.value(u"cnSpellAbbr").toString()};
}

} // namespace

QString ReferenceData::Firm::nameIn(const QString& lang) const
{
    // Lower-casing lets "zh_HK" and "zh-Hant" both match below. English is tested first, so
    // "en_HK" gives the English name. A missing name comes back empty, with no fallback to another
    // language.
    const QString l = lang.toLower();
    if (l.startsWith(u"en"))
        return nameEn;
    if (l.contains(u"hk") || l.contains(u"tw") || l.contains(u"hant"))
        return nameTw;
    return nameCn;
}

// error is written without a null check, so callers must pass a valid pointer. It is left
// untouched on success.
bool ReferenceData::load(const QString& file, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    const QJsonObject root = doc.object();
    if (!doc.isObject() || !root.value(u"brokers").isArray() || !root.value(u"warrantIssuers").isArray()
        || !root.value(u"ipoSponsors").isArray()) {
        *error = QStringLiteral("%1 is not a reference data file: %2").arg(file, pe.errorString());
        return false;
    }
    // All is collected in locals and the members are replaced after the last check, so a failed
    // load keeps the earlier lists whole.
    QList<Firm> brokers, sponsors;
    QList<Issuer> issuers;
    // One set spans all brokers, so a seat listed under two brokers, or twice under one, fails the
    // load.
    QSet<QString> taken;
    static const QRegularExpression seatPattern(QStringLiteral("^[0-9]{4}$"));
    for (const auto& v : root.value(u"brokers").toArray()) {
        const QJsonObject o = v.toObject();
        Firm b = firmOf(o);
        if (b.code.isEmpty() || b.nameCn.isEmpty()) {
            *error = QStringLiteral("%1: a broker without seat code or name").arg(file);
            return false;
        }
        for (const auto& seat : o.value(u"seats").toArray())
            b.seats << seat.toString();
        // The default goes in before the check below, so a broker without seats needs a four-digit
        // code.
        if (b.seats.isEmpty())
            b.seats << b.code; // a broker trading under its code alone
        for (const QString& seat : std::as_const(b.seats)) {
            if (!seatPattern.match(seat).hasMatch() || taken.contains(seat)) {
                *error = QStringLiteral("%1: seat \"%2\" of %3 is not four digits or is another broker's")
                             .arg(file, seat, b.code);
                return false;
            }
            taken.insert(seat);
        }
        b.house = o.value(u"house").toBool();
        brokers.append(b);
    }
    for (const auto& v : root.value(u"ipoSponsors").toArray())
        sponsors.append(firmOf(v.toObject()));
    for (const auto& v : root.value(u"warrantIssuers").toArray()) {
        const QJsonObject o = v.toObject();
        issuers.append({o.value(u"code").toString(), o.value(u"shortCn").toString(), o.value(u"shortTw").toString(),
                        o.value(u"fullCn").toString(), o.value(u"fullTw").toString(), o.value(u"nameEn").toString()});
    }
    QStringList grey;
    // This array is optional: without it the list is empty. Codes that match no broker simply
    // select nothing.
    for (const auto& v : root.value(u"greyMarketBrokers").toArray())
        grey << v.toString();
    m_brokers = brokers;
    m_sponsors = sponsors;
    m_issuers = issuers;
    m_greyMarketBrokers = grey;
    return true;
}

QList<ReferenceData::Firm> ReferenceData::greyMarketBrokers() const
{
    QList<Firm> out;
    for (const Firm& b : m_brokers)
        if (m_greyMarketBrokers.contains(b.code))
            out.append(b);
    return out;
}

QList<ReferenceData::Seat> ReferenceData::seats() const
{
    QList<Seat> out;
    for (const Firm& b : m_brokers)
        for (const QString& seat : b.seats)
            out.append({seat, b});
    // Seats are four digits each, so text order is number order: "0099" comes before "0100".
    std::sort(out.begin(), out.end(), [](const Seat& a, const Seat& b) { return a.code < b.code; });
    return out;
}

QList<ReferenceData::Seat> ReferenceData::greyMarketSeats() const
{
    QList<Seat> out = seats();
    out.removeIf([this](const Seat& s) { return !m_greyMarketBrokers.contains(s.broker.code); });
    return out;
}

// The pointer leads into m_brokers, so don't keep it across another load(). The first broker
// marked as house wins.
const ReferenceData::Firm* ReferenceData::houseBroker() const
{
    for (const Firm& b : m_brokers)
        if (b.house)
            return &b;
    return nullptr;
}

} // namespace backend

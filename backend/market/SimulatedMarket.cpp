#include "backend/market/SimulatedMarket.h"

#include "backend/http/HttpEndpointServer.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>

namespace backend {

namespace {

bool readFile(const QString& path, QByteArray* out, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    *out = f.readAll();
    return true;
}

// The codes of a master file in either layout; false when it is not a consistent master.
bool masterCodes(const QByteArray& bytes, QSet<QString>* codes)
{
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject()) {
        const QJsonArray data = doc.object().value(u"data").toArray();
        if (doc.object().value(u"total").toInt(-1) != data.size())
            return false;
        for (const auto& row : data)
            codes->insert(row.toArray().at(0).toString());
        return true;
    }
    if (doc.isArray()) {
        for (const auto& row : doc.array())
            codes->insert(row.toObject().value(u"securityCode").toString());
        return true;
    }
    return false;
}

} // namespace

SimulatedMarket::SimulatedMarket(QObject* parent) : QObject(parent) {}

bool SimulatedMarket::load(const QString& file, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (!doc.isObject() || !doc.object().value(u"securities").isArray()) {
        *error = QStringLiteral("%1 is not a securities file: %2").arg(file, pe.errorString());
        return false;
    }
    QList<SimSecurity> list;
    for (const auto& v : doc.object().value(u"securities").toArray()) {
        const QJsonObject o = v.toObject();
        SimSecurity s;
        s.code = o.value(u"code").toString();
        s.dataType = o.value(u"dataType").toString();
        s.nameCn = o.value(u"nameCn").toString();
        s.nameTw = o.value(u"nameTw").toString();
        s.nameEn = o.value(u"nameEn").toString();
        s.market = o.value(u"market").toInt();
        s.lastClose = o.value(u"lastClose").toDouble();
        s.lastPrice = s.lastClose;
        s.cnSpell = o.value(u"cnSpell").toString();
        s.cnSpellAbbr = o.value(u"cnSpellAbbr").toString();
        s.secName = o.value(u"secName").toString();
        s.other0 = o.value(u"other0").toString();
        s.exchangeType = o.value(u"exchangeType").toString();
        s.aBlockType = o.value(u"aBlockType").toInt();
        s.subType = o.value(u"subType").toString();
        s.weight = o.value(u"weight").isString() ? o.value(u"weight").toString()
                                                 : QString::number(o.value(u"weight").toInt());
        s.usBoard = o.value(u"usBoard").toString();
        s.chinaConcept = o.value(u"chinaConcept").toBool();
        s.instrument = o.value(u"instrument").toString();
        s.contractSize = o.value(u"contractSize").toString();
        s.volatility = o.value(u"volatility").toDouble();
        s.avgVolume = o.value(u"avgVolume").toInteger();
        s.avgTurnover = o.value(u"avgTurnover").toDouble();
        s.sharesIssued = o.value(u"sharesIssued").toInteger();
        s.gearing = o.value(u"gearing").toDouble(1.0);
        for (const auto& f : o.value(u"follows").toArray()) {
            const QJsonArray pair = f.toArray();
            if (pair.size() == 2 && !pair.at(0).toString().isEmpty() && pair.at(1).toDouble() > 0)
                s.follows.append({pair.at(0).toString(), pair.at(1).toDouble()});
        }
        if (s.volatility < 0 || s.volatility > 20 || s.avgVolume < 0 || !std::isfinite(s.gearing)) {
            *error = QStringLiteral("%1: bad market model figures of %2").arg(file, s.code);
            return false;
        }
        if (o.value(u"ipo").isObject()) {
            const QJsonObject ipo = o.value(u"ipo").toObject();
            s.coming = true;
            s.ipo.offerLow = ipo.value(u"offerLow").toDouble();
            s.ipo.offerHigh = ipo.value(u"offerHigh").toDouble();
            s.ipo.shares = ipo.value(u"shares").toInteger();
            s.ipo.listingOffset = ipo.value(u"listingOffset").toInt();
            s.ipo.sponsor = ipo.value(u"sponsor").toInt(-1);
            if (s.ipo.listingOffset < 1 || s.ipo.offerLow <= 0 || s.ipo.offerHigh < s.ipo.offerLow) {
                *error = QStringLiteral("%1: bad listing data of %2").arg(file, s.code);
                return false;
            }
        }
        if (s.code.isEmpty() || s.dataType.size() != 5) {
            *error = QStringLiteral("%1: bad security row %2").arg(file).arg(list.size());
            return false;
        }
        list.append(s);
    }

    // The master files beside it must list exactly these securities.
    const QString dir = QFileInfo(file).absolutePath() + QStringLiteral("/master/");
    QByteArray table, objects, weights;
    if (!readFile(dir + QStringLiteral("CDefaultNetworkingFile.json"), &table, error) ||
        !readFile(dir + QStringLiteral("CDefaultNetworkingObjects.json"), &objects, error) ||
        !readFile(dir + QStringLiteral("keyboardGeniusWeight.json"), &weights, error))
        return false;
    QSet<QString> codes;
    for (const auto& s : list)
        codes.insert(s.code);
    for (const auto* bytes : {&table, &objects}) {
        QSet<QString> listed;
        if (!masterCodes(*bytes, &listed) || listed != codes) {
            *error = QStringLiteral("the security master in %1 does not match %2").arg(dir, file);
            return false;
        }
    }
    if (!QJsonDocument::fromJson(weights).isObject()) {
        *error = QStringLiteral("the weight file in %1 is not a JSON object").arg(dir);
        return false;
    }

    m_securities = list;
    m_index.clear();
    for (int i = 0; i < m_securities.size(); ++i)
        m_index.insert(m_securities[i].code, i);
    m_masterVersion = doc.object().value(u"masterVersion").toString();
    m_masterTable = table;
    m_masterObjects = objects;
    m_weights = weights;
    return true;
}

bool SimulatedMarket::setLastPrice(const QString& code, double price)
{
    const auto it = m_index.constFind(code);
    if (it == m_index.constEnd())
        return false;
    m_securities[it.value()].lastPrice = price;
    return true;
}

const SimSecurity* SimulatedMarket::find(const QString& code) const
{
    const auto it = m_index.constFind(code);
    return it == m_index.constEnd() ? nullptr : &m_securities[it.value()];
}

void SimulatedMarket::registerMasterRoutes(HttpEndpointServer& server) const
{
    const QByteArray version = m_masterVersion.toUtf8();
    auto file = [version](const QByteArray& bytes) {
        return [bytes, version](const QHttpServerRequest&) {
            HttpReply reply;
            reply.body = bytes;
            reply.headers.append({QByteArrayLiteral("X-Stock-Definition-Version"), version});
            return reply;
        };
    };
    server.route("GET", kMasterTablePath, file(m_masterTable));
    server.route("GET", kMasterObjectPath, file(m_masterObjects));
    server.route("GET", kWeightPath, file(m_weights));
    const QString v = m_masterVersion;
    server.route("GET", kVersionPath, [v](const QHttpServerRequest&) {
        const QJsonObject ro{{QStringLiteral("respCode"), QStringLiteral("0000")},
                             {QStringLiteral("respMsg"), QString()}};
        const QJsonObject data{{QStringLiteral("stockDefinitionVersion"), v},
                               {QStringLiteral("stockDefinitionV3Url"), kMasterTablePath},
                               {QStringLiteral("keyboardGeniusWeight"), kWeightPath}};
        return HttpReply::json({{QStringLiteral("ro"), ro}, {QStringLiteral("data"), data}});
    });
}

} // namespace backend

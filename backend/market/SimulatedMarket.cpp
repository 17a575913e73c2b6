#include "SimulatedMarket.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace backend {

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
        if (s.code.isEmpty() || s.dataType.size() != 5) {
            *error = QStringLiteral("%1: bad security row %2").arg(file).arg(list.size());
            return false;
        }
        list.append(s);
    }
    m_securities = list;
    m_index.clear();
    for (int i = 0; i < m_securities.size(); ++i)
        m_index.insert(m_securities[i].code, i);
    return true;
}

const SimSecurity* SimulatedMarket::find(const QString& code) const
{
    const auto it = m_index.constFind(code);
    return it == m_index.constEnd() ? nullptr : &m_securities[it.value()];
}

} // namespace backend

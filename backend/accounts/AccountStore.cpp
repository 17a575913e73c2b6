#include "AccountStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace backend {

AccountStore::AccountStore(QObject* parent) : QObject(parent) {}

bool AccountStore::load(const QString& file, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    if (!doc.isObject() || !doc.object().value(u"accounts").isArray()) {
        *error = QStringLiteral("%1 is not an accounts file").arg(file);
        return false;
    }
    QList<SimAccount> list;
    for (const auto& v : doc.object().value(u"accounts").toArray()) {
        const QJsonObject o = v.toObject();
        SimAccount a;
        a.memberId = o.value(u"memberId").toString();
        a.loginName = o.value(u"loginName").toString();
        a.customerNo = o.value(u"customerNo").toString();
        a.displayName = o.value(u"displayName").toString();
        const QJsonObject cash = o.value(u"cash").toObject();
        for (auto it = cash.begin(); it != cash.end(); ++it)
            a.cash.insert(it.key(), it.value().toDouble());
        if (a.memberId.isEmpty()) {
            *error = QStringLiteral("%1: account without memberId").arg(file);
            return false;
        }
        list.append(a);
    }
    m_accounts = list;
    return true;
}

SimAccount* AccountStore::findByMember(const QString& memberId)
{
    for (auto& a : m_accounts)
        if (a.memberId == memberId)
            return &a;
    return nullptr;
}

SimAccount* AccountStore::findByLogin(const QString& loginName)
{
    for (auto& a : m_accounts)
        if (a.loginName == loginName)
            return &a;
    return nullptr;
}

} // namespace backend

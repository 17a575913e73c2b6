/*
 * Answers a security's name from a hash keyed by code, filled from the back end's JSON file on the
 * first lookup and shared by later ones, so a change to the file during the run goes unseen.
 */
#include "tests/support/UniverseNames.h"

#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qvtest {

namespace {
struct Names {
    QString cn, tw, en;
};

const QHash<QString, Names>& universeNames()
{
    static const QHash<QString, Names> names = [] {
        QHash<QString, Names> out;
        QFile f(backendDataDir() + QStringLiteral("/securities.json"));
        // The empty table is kept too: every later lookup then answers an empty name.
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QJsonArray rows = QJsonDocument::fromJson(f.readAll()).object().value(u"securities").toArray();
        for (const QJsonValue& v : rows) {
            const QJsonObject o = v.toObject();
            // A code listed twice keeps its last row.
            out.insert(o.value(u"code").toString(),
                       {o.value(u"nameCn").toString(), o.value(u"nameTw").toString(), o.value(u"nameEn").toString()});
        }
        return out;
    }();
    return names;
}
} // namespace

QString universeName(const QString& code, NameForm form)
{
    const auto it = universeNames().constFind(code);
    if (it == universeNames().constEnd())
        return {};
    switch (form) {
    case NameForm::Traditional: return it->tw;
    case NameForm::English: return it->en;
    // Leaves the switch for the return below it.
    case NameForm::Simplified: break;
    }
    return it->cn;
}

} // namespace qvtest

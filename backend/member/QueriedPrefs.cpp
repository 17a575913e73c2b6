#include "backend/member/QueriedPrefs.h"

#include "backend/BackendServer.h"
#include "core/common/TextNumber.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace backend {

namespace {

using HttpsAnswer = HttpsService::Answer;

HttpsAnswer refused(const QString& why)
{
    qWarning().noquote() << "preference request refused:" << why;
    HttpsAnswer a;
    a.respCode = QStringLiteral("1001");
    a.respMsg = why;
    return a;
}

// The stored text of a preference value: objects and arrays as compact JSON.
QString valueText(const QJsonValue& v)
{
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return qv::jsonScalarText(v);
}

bool typeOf(const SignedRequest& r, int* type)
{
    bool ok = false;
    *type = qv::jsonScalarText(r.buzz.value(u"prefType")).trimmed().toInt(&ok);
    return ok;
}

} // namespace

QueriedPrefs::QueriedPrefs(BackendServer& server, QObject* parent) : QObject(parent), m_server(server)
{
    HttpsService& https = server.https();
    const QString setPath = QStringLiteral("/memberpref/setPref");
    const HttpsService::SignedHandler previous = https.signedEndpoint(setPath);
    https.addSignedEndpoint(setPath, [this, previous](const SignedRequest& r) {
        int type = 0;
        if (!typeOf(r, &type))
            return refused(QStringLiteral("prefType must be a number"));
        const HttpsAnswer answer = previous ? previous(r) : HttpsAnswer{};
        // A write the member store refused is not kept here either.
        if (answer.respCode == u"0000")
            m_values[m_server.sessions().memberKey(r.sid())].insert(type, valueText(r.buzz.value(u"prefValue")));
        return answer;
    });
    https.addSignedEndpoint(QStringLiteral("/memberpref/queryPref"), [this](const SignedRequest& r) {
        int type = 0;
        if (!typeOf(r, &type))
            return refused(QStringLiteral("prefType must be a number"));
        HttpsAnswer a;
        a.data = m_values.value(m_server.sessions().memberKey(r.sid())).value(type);
        return a;
    });
}

} // namespace backend

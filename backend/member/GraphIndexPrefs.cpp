/*
 * Keeps indicator preferences as text, grouped by member, then by preference type, then by
 * indicator key. Two signed endpoints write records, one at a time or as a batch, and a third
 * reads them back. All three check the type first and find the member through the request's
 * session, so they share the same m_records. The handlers capture this object, which must
 * therefore live as long as the service can call them.
 */
#include "backend/member/GraphIndexPrefs.h"

#include "backend/BackendServer.h"
#include "core/common/TextNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace backend {

namespace {

using Answer = HttpsService::Answer;

Answer refusedGraphIndex(const QString& why)
{
    // Each refusal is logged with the same reason the client receives.
    qWarning().noquote() << "indicator preference request refused:" << why;
    Answer a;
    a.respCode = QStringLiteral("1001");
    a.respMsg = why;
    return a;
}

// 96 or 97 from the request; nothing for another value.
std::optional<int> graphIndexType(const SignedRequest& r)
{
    // A missing or non-numeric value fails the parse and is treated like a number other than 96 or
    // 97.
    bool ok = false;
    const int type = qv::jsonScalarText(r.buzz.value(u"prefType")).trimmed().toInt(&ok);
    if (!ok || (type != 96 && type != 97))
        return std::nullopt;
    return type;
}

// Turns a preference value into the text that is stored. Objects and arrays become compact JSON,
// so a query returns them as a string, not as nested JSON.
QString recordText(const QJsonValue& v)
{
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return qv::jsonScalarText(v);
}

} // namespace

GraphIndexPrefs::GraphIndexPrefs(BackendServer& server, QObject* parent) : QObject(parent), m_server(server)
{
    HttpsService& https = server.https();
    https.addSignedEndpoint(QStringLiteral("/memberpref/setGraphIndex"), [this](const SignedRequest& r) {
        const auto type = graphIndexType(r);
        if (!type)
            return refusedGraphIndex(QStringLiteral("prefType must be 96 or 97"));
        const QString key = qv::jsonScalarText(r.buzz.value(u"indexType")).trimmed();
        if (key.isEmpty())
            return refusedGraphIndex(QStringLiteral("indexType missing"));
        // The subscripts create the member's and the type's maps on first use; a key that already
        // exists is overwritten.
        m_records[m_server.sessions().memberKey(r.sid())][*type].insert(key, recordText(r.buzz.value(u"prefValue")));
        return Answer{};
    });
    https.addSignedEndpoint(QStringLiteral("/memberpref/setGraphIndexBatch"), [this](const SignedRequest& r) {
        const auto type = graphIndexType(r);
        if (!type)
            return refusedGraphIndex(QStringLiteral("prefType must be 96 or 97"));
        const QJsonValue values = r.buzz.value(u"prefValues");
        if (!values.isObject())
            return refusedGraphIndex(QStringLiteral("prefValues must be an object"));
        // The batch merges into the stored records: keys it does not name keep their values, and
        // an empty object changes none.
        Records& records = m_records[m_server.sessions().memberKey(r.sid())][*type];
        const QJsonObject o = values.toObject();
        for (auto it = o.constBegin(); it != o.constEnd(); ++it)
            records.insert(it.key(), recordText(it.value()));
        return Answer{};
    });
    https.addSignedEndpoint(QStringLiteral("/memberpref/queryGraphIndex"), [this](const SignedRequest& r) {
        const auto type = graphIndexType(r);
        if (!type)
            return refusedGraphIndex(QStringLiteral("prefType must be 96 or 97"));
        // Reading with value() leaves m_records untouched, so a member with nothing stored gets an
        // empty map and no entry is created.
        const Records records = m_records.value(m_server.sessions().memberKey(r.sid())).value(*type);
        const QStringList keys =
            qv::jsonScalarText(r.buzz.value(u"indexType")).split(u',', Qt::SkipEmptyParts);
        Answer a;
        // One key is answered with the bare text, empty if nothing is stored. No key or several
        // give an object, where no key means every record and keys without a record are left out.
        if (keys.size() == 1) {
            a.data = records.value(keys.first().trimmed());
            return a;
        }
        QJsonObject data;
        for (auto it = records.constBegin(); it != records.constEnd(); ++it)
            if (keys.isEmpty() || keys.contains(it.key()))
                data.insert(it.key(), it.value());
        a.data = data;
        return a;
    });
}

} // namespace backend

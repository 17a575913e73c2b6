#include "backend/member/PanelTemplates.h"

#include "backend/BackendServer.h"
#include "backend/member/MemberRequests.h"
#include "backend/https/SignedForm.h"
#include "backend/socket/SocketService.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QUrl>
#include <QUuid>

namespace backend {

namespace {

using memberrequests::count;
using memberrequests::sidOf;
using memberrequests::unpack;
using memberrequests::verdict;

SocketService::Answer refused(const char* why) { return memberrequests::refusal("panel template", why); }

// The page dictionary of a request: a JSON object, or nothing.
std::optional<QJsonObject> pageOf(const std::string& text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text));
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

QString entryText(const PanelTemplates::Entry& e)
{
    const QJsonValue kind = e.model.value(QStringLiteral("customPanelType"));
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("model"), e.model},
                                                       {QStringLiteral("imgPath"), e.imgPath},
                                                       {QStringLiteral("customPanelType"), kind.isUndefined() ? QJsonValue(0) : kind}})
                                 .toJson(QJsonDocument::Compact));
}

HttpReply refusedImage(int status, const char* why)
{
    qWarning("panel picture refused: %s", why);
    return HttpReply::json({{QStringLiteral("ro"), QJsonObject{{QStringLiteral("respCode"), QStringLiteral("9001")},
                                                               {QStringLiteral("respMsg"), QString::fromLatin1(why)},
                                                               {QStringLiteral("ok"), false}}}},
                           status);
}

} // namespace

QList<PanelTemplates::Entry>& PanelTemplates::entries(const QString& sid, int attributeType)
{
    return m_store[m_server.sessions().memberKey(sid)][attributeType];
}

QString PanelTemplates::ownerOfImage(const QString& imgPath, const Entry** entry) const
{
    for (auto account = m_store.begin(); account != m_store.end(); ++account)
        for (const Entry& e : account.value().value(kPanelAttributeType))
            if (!e.imgPath.isEmpty() && e.imgPath == imgPath) {
                *entry = &e;
                return account.key();
            }
    return QString();
}

PanelTemplates::PanelTemplates(BackendServer& server, QObject* parent) : QObject(parent), m_server(server)
{
    SocketService& sockets = server.sockets();
    // List: the stored entries of an attribute type from offset, at most limit (0: all).
    sockets.registerHandler(121, [this](const SocketService::Request& r) {
        MemberCustomizedAttributeBatchGetRequest req;
        if (!unpack(r, &req))
            return refused("121 without MemberCustomizedAttributeBatchGetRequest");
        const QList<Entry>& list = entries(sidOf(r), req.attributetype());
        const qint64 offset = count(req.offset(), 0);
        const qint64 limit = count(req.limit(), 0);
        auto out = std::make_shared<MemberCustomizedAttributeListResponse>();
        for (qint64 i = offset; i < list.size() && (limit == 0 || i - offset < limit); ++i)
            out->add_data(entryText(list[i]).toStdString());
        SocketService::Answer a;
        a.payload = out;
        return a;
    });

    // Save: a panel under its id (a panel of the same id is replaced, its picture too).
    sockets.registerHandler(120, [this](const SocketService::Request& r) {
        MemberCustomizedPanelSetRequest req;
        if (!unpack(r, &req))
            return refused("120 without MemberCustomizedPanelSetRequest");
        const QString id = QString::fromStdString(req.panelid());
        const std::optional<QJsonObject> page = pageOf(req.paneldata());
        if (id.trimmed().isEmpty() || !page)
            return verdict(false);
        const QByteArray jpeg = QByteArray::fromBase64(QByteArray::fromStdString(req.imagebase64()));
        if (jpeg.size() > kMaxImageBytes)
            return verdict(false);
        Entry e{id, *page, jpeg, QString()};
        if (!jpeg.isEmpty())
            e.imgPath = QStringLiteral("panel/%1.jpg").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
        QList<Entry>& list = entries(sidOf(r), kPanelAttributeType);
        for (Entry& old : list)
            if (old.key == id) {
                old = e;
                return verdict(true);
            }
        list.append(e);
        return verdict(true);
    });

    // Rename (and rewrite) a panel: refused when the old one is missing or the new id is taken.
    // The picture stays with the panel.
    sockets.registerHandler(127, [this](const SocketService::Request& r) {
        MemberCustomizedPanelModifyRequest req;
        if (!unpack(r, &req))
            return refused("127 without MemberCustomizedPanelModifyRequest");
        const QString from = QString::fromStdString(req.oldpanelid());
        const QString to = QString::fromStdString(req.newpanelid());
        const std::optional<QJsonObject> page = pageOf(req.paneldata());
        if (to.trimmed().isEmpty() || !page)
            return verdict(false);
        QList<Entry>& list = entries(sidOf(r), kPanelAttributeType);
        Entry* found = nullptr;
        for (Entry& e : list) {
            if (e.key == to && to != from)
                return verdict(false);
            if (e.key == from)
                found = &e;
        }
        if (!found)
            return verdict(false);
        found->key = to;
        found->model = *page;
        return verdict(true);
    });

    // Delete: success only when an entry went.
    sockets.registerHandler(122, [this](const SocketService::Request& r) {
        MemberCustomizedAttributeDelRequest req;
        if (!unpack(r, &req))
            return refused("122 without MemberCustomizedAttributeDelRequest");
        QList<Entry>& list = entries(sidOf(r), req.attributetype());
        const QString key = QString::fromStdString(req.attributekey());
        return verdict(list.removeIf([&](const Entry& e) { return e.key == key; }) > 0);
    });

    // The picture of a template: the signed query's session must belong to the picture's account.
    server.https().route("GET", kImagePath, [this](const QHttpServerRequest& request) {
        SignedForm form;
        QString reason;
        if (!form.parse(request.url().query(QUrl::FullyEncoded).toLatin1(), QByteArray(), &reason))
            return refusedImage(400, "unreadable query");
        if (!m_server.https().verifies(form))
            return refusedImage(403, "signature mismatch");
        const QString sid = form.base().value(u"sid").toString();
        const QString path = form.buzz().value(u"path").toString();
        const Entry* entry = nullptr;
        const QString owner = ownerOfImage(path, &entry);
        if (sid.isEmpty() || owner.isEmpty() || owner != m_server.sessions().memberKey(sid) || !entry)
            return refusedImage(404, "no such picture");
        HttpReply reply;
        reply.contentType = "image/jpeg";
        reply.body = entry->jpeg;
        return reply;
    });
}

} // namespace backend

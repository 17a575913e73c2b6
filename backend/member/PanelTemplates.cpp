#include "backend/member/PanelTemplates.h"

#include "backend/socket/SocketService.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace backend {

namespace {

template <class T>
bool unpack(const SocketService::Request& request, T* out)
{
    return request.envelope && request.envelope->has_payload() && request.envelope->payload().UnpackTo(out);
}

QString sidOf(const SocketService::Request& request)
{
    return request.envelope ? QString::fromStdString(request.envelope->sid()) : QString();
}

SocketService::Answer verdict(bool success)
{
    auto payload = std::make_shared<CommonBoolResponse>();
    payload->set_success(success);
    SocketService::Answer a;
    a.payload = payload;
    return a;
}

SocketService::Answer refused(const char* why)
{
    qWarning("panel template request refused: %s", why);
    SocketService::Answer a;
    a.code = 1;
    a.message = QString::fromLatin1(why);
    return a;
}

// A decimal text that is a whole number >= 0, or the fallback.
qint64 count(const std::string& text, qint64 fallback)
{
    bool ok = false;
    const qint64 v = QString::fromStdString(text).toLongLong(&ok);
    return ok && v >= 0 ? v : fallback;
}

QString entryText(const PanelTemplates::Entry& e)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("panelId"), e.key},
                                                       {QStringLiteral("imageBase64"), e.image},
                                                       {QStringLiteral("panelData"), e.data}})
                                 .toJson(QJsonDocument::Compact));
}

} // namespace

PanelTemplates::PanelTemplates(SocketService& sockets, QObject* parent) : QObject(parent)
{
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

    // Save: a panel under its id (a panel of the same id is replaced).
    sockets.registerHandler(120, [this](const SocketService::Request& r) {
        MemberCustomizedPanelSetRequest req;
        if (!unpack(r, &req))
            return refused("120 without MemberCustomizedPanelSetRequest");
        const QString id = QString::fromStdString(req.panelid());
        if (id.trimmed().isEmpty())
            return verdict(false);
        QList<Entry>& list = entries(sidOf(r), kPanelAttributeType);
        Entry e{id, QString::fromStdString(req.imagebase64()), QString::fromStdString(req.paneldata())};
        for (Entry& old : list)
            if (old.key == id) {
                old = e;
                return verdict(true);
            }
        list.append(e);
        return verdict(true);
    });

    // Rename (and rewrite) a panel: refused when the old one is missing or the new id is taken.
    sockets.registerHandler(127, [this](const SocketService::Request& r) {
        MemberCustomizedPanelModifyRequest req;
        if (!unpack(r, &req))
            return refused("127 without MemberCustomizedPanelModifyRequest");
        const QString from = QString::fromStdString(req.oldpanelid());
        const QString to = QString::fromStdString(req.newpanelid());
        if (to.trimmed().isEmpty())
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
        found->data = QString::fromStdString(req.paneldata());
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
}

} // namespace backend

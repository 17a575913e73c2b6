#include "backend/member/InvestNotes.h"

#include "backend/BackendServer.h"
#include "backend/member/MemberRequests.h"
#include "backend/socket/SocketService.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include <QJsonDocument>

namespace backend {

// Named, so that these helpers do not meet their namesakes of the other member services.
namespace investnotes {

using memberrequests::count;
using memberrequests::sidOf;
using memberrequests::unpack;
using memberrequests::verdict;

SocketService::Answer refused(const char* why) { return memberrequests::refusal("investment note", why); }

// The handler installed before for a request type, or a refusal when there was none.
SocketService::Handler previousOr(SocketService& sockets, int type)
{
    if (SocketService::Handler h = sockets.handler(type))
        return h;
    return [](const SocketService::Request&) { return refused("attribute type not kept"); };
}

} // namespace investnotes

InvestNotes::InvestNotes(BackendServer& server, QObject* parent) : QObject(parent), m_server(server)
{
    SocketService& sockets = server.sockets();

    // List: the notes from offset, at most limit (0: all), each entry the stored value as given.
    sockets.registerHandler(121, [this, next = investnotes::previousOr(sockets, 121)](const SocketService::Request& r) {
        MemberCustomizedAttributeBatchGetRequest req;
        if (!investnotes::unpack(r, &req))
            return investnotes::refused("121 without MemberCustomizedAttributeBatchGetRequest");
        if (req.attributetype() != kNotesAttributeType)
            return next(r);
        const QList<Note> list = m_store.value(m_server.sessions().memberKey(investnotes::sidOf(r)));
        const qint64 offset = investnotes::count(req.offset(), 0);
        const qint64 limit = investnotes::count(req.limit(), 0);
        auto out = std::make_shared<MemberCustomizedAttributeListResponse>();
        for (qint64 i = offset; i < list.size() && (limit == 0 || i - offset < limit); ++i)
            out->add_data(list[i].value.toStdString());
        SocketService::Answer a;
        a.payload = out;
        return a;
    });

    // Store: the value must be a JSON object; a note of the same key is replaced in place.
    sockets.registerHandler(137, [this, next = investnotes::previousOr(sockets, 137)](const SocketService::Request& r) {
        MemberCustomizedAttributeSetRequest req;
        if (!investnotes::unpack(r, &req))
            return investnotes::refused("137 without MemberCustomizedAttributeSetRequest");
        if (req.attributetype() != kNotesAttributeType)
            return next(r);
        const QString key = QString::fromStdString(req.attributekey());
        const QString value = QString::fromStdString(req.attributevalue());
        if (key.trimmed().isEmpty() || key.size() > kMaxKeyChars || value.size() > kMaxValueChars)
            return investnotes::verdict(false);
        if (!QJsonDocument::fromJson(value.toUtf8()).isObject())
            return investnotes::verdict(false);
        QList<Note>& list = m_store[m_server.sessions().memberKey(investnotes::sidOf(r))];
        for (Note& n : list)
            if (n.key == key) {
                n.value = value;
                return investnotes::verdict(true);
            }
        if (list.size() >= kMaxNotes)
            return investnotes::verdict(false);
        list.append({key, value});
        return investnotes::verdict(true);
    });

    // Delete: success only when a note went.
    sockets.registerHandler(122, [this, next = investnotes::previousOr(sockets, 122)](const SocketService::Request& r) {
        MemberCustomizedAttributeDelRequest req;
        if (!investnotes::unpack(r, &req))
            return investnotes::refused("122 without MemberCustomizedAttributeDelRequest");
        if (req.attributetype() != kNotesAttributeType)
            return next(r);
        QList<Note>& list = m_store[m_server.sessions().memberKey(investnotes::sidOf(r))];
        const QString key = QString::fromStdString(req.attributekey());
        return investnotes::verdict(list.removeIf([&](const Note& n) { return n.key == key; }) > 0);
    });
}

void installInvestNotes(BackendServer& server)
{
    new InvestNotes(server, &server);
}

} // namespace backend

/*
 * Each handler unpacks its request, passes any other attribute type to the handler found when the
 * service was built, and otherwise works on the in-memory store. The store is filled from the file
 * by the first request or query that needs it, and a successful store or delete rewrites the file
 * as a whole. Handlers meant to receive the other types must therefore be registered before this
 * service is constructed.
 */
#include "backend/member/InvestNotes.h"

#include "backend/BackendServer.h"
#include "backend/member/MemberRequests.h"
#include "backend/socket/SocketService.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include "backend/state/StateFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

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
    // Looked up once, at construction: a handler registered afterwards for the same type is not
    // seen here.
    if (SocketService::Handler h = sockets.handler(type))
        return h;
    return [](const SocketService::Request&) { return refused("attribute type not kept"); };
}

} // namespace investnotes

Q_LOGGING_CATEGORY(lcInvestNotes, "backend.investnotes")

QString InvestNotes::notesPath(const QString& stateDir)
{
    return QDir(stateDir).filePath(QStringLiteral("invest-notes.json"));
}

// Const because the const query notesOf also triggers the load; the store and the flag are mutable
// for that.
void InvestNotes::ensureLoaded() const
{
    if (m_loaded)
        return;
    // Set before reading, so that a missing or refused file is not tried again. A second pass
    // would also append each note to the list a second time. The state folder has to be set before
    // the first use.
    m_loaded = true;
    if (m_server.stateDir().isEmpty())
        return;
    const std::optional<QJsonObject> root =
        statefile::readObject(notesPath(m_server.stateDir()), kMaxNotesFileBytes, lcInvestNotes(), "notes");
    if (!root)
        return;
    // A missing member or one of another JSON type converts to an empty object or array, so the
    // loops below just find nothing.
    const QJsonObject members = root->value(u"members").toObject();
    for (auto m = members.begin(); m != members.end(); ++m)
        for (const QJsonValue& v : m.value().toArray()) {
            const QString key = v.toObject().value(u"key").toString();
            const QString value = v.toObject().value(u"value").toString();
            // The rules a store request is held to; a note that breaks them is not taken.
            if (key.trimmed().isEmpty() || key.size() > kMaxKeyChars || value.size() > kMaxValueChars
                || !QJsonDocument::fromJson(value.toUtf8()).isObject())
                continue;
            QList<Note>& list = m_store[m.key()];
            // Notes beyond the limit are dropped from the end, since the file keeps the storing
            // order.
            if (list.size() < kMaxNotes)
                list.append({key, value});
        }
}

void InvestNotes::store() const
{
    if (m_server.stateDir().isEmpty())
        return;
    QJsonObject members;
    for (auto m = m_store.cbegin(); m != m_store.cend(); ++m) {
        // An account can have an empty list after its last delete, or because a handler's lookup
        // created the entry; neither is written.
        if (m.value().isEmpty())
            continue;
        QJsonArray list;
        for (const Note& n : m.value())
            list.append(QJsonObject{{QStringLiteral("key"), n.key}, {QStringLiteral("value"), n.value}});
        members.insert(m.key(), list);
    }
    statefile::writeObject(notesPath(m_server.stateDir()), QJsonObject{{QStringLiteral("members"), members}},
                           lcInvestNotes(), "notes");
}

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
        ensureLoaded();
        // value() copies the list and, unlike the [] of the other handlers, adds no entry for an
        // account without notes.
        const QList<Note> list = m_store.value(m_server.sessions().memberKey(investnotes::sidOf(r)));
        const qint64 offset = investnotes::count(req.offset(), 0);
        const qint64 limit = investnotes::count(req.limit(), 0);
        auto out = std::make_shared<MemberCustomizedAttributeListResponse>();
        // With 5 notes, offset 1 and limit 2 give the notes at 1 and 2; an offset of 5 or more
        // gives an empty answer. Comparing i - offset with the limit avoids a sum that a huge
        // limit could overflow.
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
        // Trimming serves only this test: the key is stored and compared with its blanks. An
        // unacceptable key or value gets a false verdict, whereas an undecodable request is
        // refused.
        if (key.trimmed().isEmpty() || key.size() > kMaxKeyChars || value.size() > kMaxValueChars)
            return investnotes::verdict(false);
        if (!QJsonDocument::fromJson(value.toUtf8()).isObject())
            return investnotes::verdict(false);
        ensureLoaded();
        // The reference stays valid through store(), which only iterates the map.
        QList<Note>& list = m_store[m_server.sessions().memberKey(investnotes::sidOf(r))];
        for (Note& n : list)
            if (n.key == key) {
                n.value = value;
                store();
                return investnotes::verdict(true);
            }
        // Tested after the search for the key, so an account with a full list can still change the
        // notes it has.
        if (list.size() >= kMaxNotes)
            return investnotes::verdict(false);
        list.append({key, value});
        store();
        return investnotes::verdict(true);
    });

    // Delete: success only when a note went.
    sockets.registerHandler(122, [this, next = investnotes::previousOr(sockets, 122)](const SocketService::Request& r) {
        MemberCustomizedAttributeDelRequest req;
        if (!investnotes::unpack(r, &req))
            return investnotes::refused("122 without MemberCustomizedAttributeDelRequest");
        if (req.attributetype() != kNotesAttributeType)
            return next(r);
        ensureLoaded();
        QList<Note>& list = m_store[m_server.sessions().memberKey(investnotes::sidOf(r))];
        const QString key = QString::fromStdString(req.attributekey());
        // Removes each note with the key, which also covers duplicates read from the file, as
        // loading does not merge them.
        const bool gone = list.removeIf([&](const Note& n) { return n.key == key; }) > 0;
        if (gone)
            store();
        return investnotes::verdict(gone);
    });
}

void installInvestNotes(BackendServer& server)
{
    // The server is the parent and so deletes the service; the handlers hold its this pointer.
    new InvestNotes(server, &server);
}

} // namespace backend

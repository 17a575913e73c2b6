#pragma once

#include "backend/socket/SocketService.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace backend {

class BackendServer;

// The members' watchlists on the platform connection: a store per account (per session id when
// the session is bound to no member) with the system groups "0" all, "1" Hong Kong, "2" US,
// "3" A-shares and "4" positions (the account's holdings) and the member's own groups, seeded on
// first use. Requests 138 (query), 139 (add group), 140 (delete group), 141 (group order), 142
// (rename), 143 (add stocks), 144 (delete stocks), 149 (stock order: the list given is the
// group's whole new content) and 152 (move). Adding a stock of a market the member has no quote
// right to answers 10000 with a message; an empty, too long or duplicate group name 20031.
void installWatchlistStore(BackendServer& server);
// The stock of the seeded watchlist that the market no longer lists (delisted after it was added).
inline constexpr const char* kDelistedDemoCode = "WNDRQ";
// The codes a group of the member behind a session id shows (empty for an unknown group).
QStringList watchlistGroupCodes(BackendServer& server, const QString& sid, const QString& groupId);
// Every code of every group of the request's member, as request 138 answers that session (empty
// without a watchlist service).
QSet<QString> watchlistCodesOfRequest(SocketService& sockets, const SocketService::Request& request);
// A watchlist entry as the member's record keeps it (its name and kind stay when the market no
// longer lists the security).
struct WatchlistEntry {
    QString name;
    QString dataType;
};
// The entries of every group of the request's member, by code (empty without a watchlist service).
QHash<QString, WatchlistEntry> watchlistEntriesOfRequest(SocketService& sockets, const SocketService::Request& request);
// The quote answers' row of a watchlist code the market does not list (delisted, or never
// known): the record's name and kind and isValid "0", no prices. Fills nothing and answers false
// for a code outside the member's watchlist (asked lazily: the watchlist is read on the first
// code the market does not know).
class UnlistedWatchlistCodes {
public:
    UnlistedWatchlistCodes(SocketService& sockets, const SocketService::Request& request)
        : m_sockets(sockets), m_request(request)
    {
    }
    // The record of an unlisted code of the member's watchlist, if it is one.
    const WatchlistEntry* entry(const QString& code);

private:
    SocketService& m_sockets;
    const SocketService::Request& m_request;
    std::optional<QHash<QString, WatchlistEntry>> m_entries;
};

} // namespace backend

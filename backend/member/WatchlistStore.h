#pragma once

#include "backend/socket/SocketService.h"

#include <QSet>
#include <QString>
#include <QStringList>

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
// The codes a group of the member behind a session id shows (empty for an unknown group).
QStringList watchlistGroupCodes(BackendServer& server, const QString& sid, const QString& groupId);
// Every code of every group of the request's member, as request 138 answers that session (empty
// without a watchlist service).
QSet<QString> watchlistCodesOfRequest(SocketService& sockets, const SocketService::Request& request);

} // namespace backend

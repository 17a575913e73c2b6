#pragma once

#include "data/security/QVStockItem.h"
#include "net/socket/QVSocketManager.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QObject;
struct QVNotification;
namespace google::protobuf {
class Message;
}

namespace qv {

// What the option panes' services share: one quote request at a time with an owned id, older
// pages marked in that id, and a day series that grows to the left a page at a time.

inline constexpr const char* kOlderPageSuffix = "_older";

using OptionRequestSender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                               const google::protobuf::Message& request, const QString& requestId)>;

// Registers `handler` for the answers of `type` (once per name for the owner's life), then sends
// the request on the quote connection with an id naming `owner`, marked when it asks for an
// older page. Through `sender` when one is set, else the shared socket manager.
void sendOwnedQuoteRequest(QObject* owner, const OptionRequestSender& sender, quint32 type,
                           const google::protobuf::Message& request, bool olderPage,
                           std::function<void(const QVNotification&)> handler);

// True when the answer is for a request sent as an older page.
bool isOlderPageAnswer(const QVNotification& n);

// True when `item` names another underlying than `held` (or one of them is none).
bool isOtherUnderlying(const std::optional<QVStockItem>& held, const std::optional<QVStockItem>& item);

// A trade day as a key, whichever of '/' or '-' separates its parts.
QString dayKey(QString date);

// The paging state of a day series read a page at a time towards the past.
struct OlderPaging {
    bool needReqNewData = false;
    qint64 dataCount = 0;
    // The held count when the last older page was asked for (0 after the series was replaced):
    // one request per count, however many scroll steps reach the left end.
    qint64 pagedCount = 0;

    void reset() { *this = OlderPaging{}; }
    // The chart reached its left end with `count` records held: older pages are wanted from now
    // on; true when one is to be asked for now (it can be, the last page was full and not asked
    // past yet).
    bool reachLeftEnd(qint64 count, int pageSize, bool canAsk);
    // The chart reached its right end: no older pages wanted; true when the held count changed
    // since the last look.
    bool reachRightEnd(qint64 count);
};

// Places a day page in the held series, oldest first, and returns how many records it added.
// An older page goes before the held records, so the next page starts from its first day; days
// already held are not taken twice. Any other page replaces the series, which is then paged
// afresh.
template <class Ptr, class DateOf>
qsizetype placeDayPage(QList<Ptr>& held, const QList<Ptr>& page, bool olderPage, OlderPaging& paging, DateOf dateOf)
{
    if (!olderPage) {
        held = page;
        paging.pagedCount = 0;
        return page.size();
    }
    QSet<QString> heldDays;
    for (const Ptr& m : held)
        heldDays.insert(dayKey(dateOf(m)));
    QList<Ptr> older;
    for (const Ptr& m : page)
        if (!heldDays.contains(dayKey(dateOf(m))))
            older << m;
    held = older + held;
    return older.size();
}

} // namespace qv

#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

namespace backend {

class BackendServer;

// The member's message centre on the local back end: the pages of request 12 by message type and
// the unread counts of request 11. The messages come from the member's life on the back end:
// system announcements and risk warnings of the broker (a fixed history, newest first), order
// messages from the order engine's fills of the member's own orders alone (newest first; options
// and futures counted in contracts, with the money of the fills) and stock reminders on the
// simulated market's securities, fired in their markets' sessions. Everything is dated by the
// market's clock. Reading a page of a type
// lowers that type's unread count by the messages it carried; every fill counts as an unread
// order message until a page of order messages has carried it.
class MessageBook {
public:
    struct Message {
        QString title;
        QString content;
        QString publishTime;
        QString stockCode;
        QString stockName;
        QString dataType;
        QString fillId; // the order of an order message made from a fill
    };
    // The message types of request 12 and the unread entry each counts under.
    static QString unreadKeyOfType(int type);

    explicit MessageBook(BackendServer& server);

    // One page of a type (1: every type) for a member, and the unread counts it leaves. The
    // order messages and the price reminders are written in the language the connection asked
    // for ("zh_CN", the default, "zh_HK" or "en_US"); the announcements as published.
    QList<Message> page(const QString& memberId, int type, int offset, int limit, const QString& language = {});
    QList<Message> messages(const QString& memberId, int type, const QString& language = {}) const;
    // {"sys", "personal", "stockDeliverRemind", "stockRemind", "RiskRemind"} of a member.
    QJsonObject unread(const QString& memberId) const;
    // Sets a member's counts (keys as above; missing keys 0). Fills seen so far stay read.
    void setUnread(const QString& memberId, const QJsonObject& counts);

private:
    // withPast: the account's seeded past too.
    QList<Message> fillsOf(const QString& memberId, bool withPast, const QString& language = {}) const;

    BackendServer& m_server;
    QHash<QString, QJsonObject> m_unread;
    QHash<QString, QSet<QString>> m_readFills;
};

} // namespace backend

#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The platform-connection query the shell runs at each platform init: the message centre's unread
// counts (request 11). Answers are matched to this object's own request ids. Main thread. (The
// CCASS participant directory is QVCountingQueryParticipantHandle's.)
class QVPlatformQueries : public QObject {
    Q_OBJECT
public:
    struct UnreadCounts {
        int sys = 0;
        int personal = 0;
        int stockDeliverRemind = 0;
        int stockRemind = 0;
        int riskRemind = 0;
        int total() const { return sys + personal + stockDeliverRemind + stockRemind + riskRemind; }
    };

    explicit QVPlatformQueries(QObject* parent = nullptr);
    ~QVPlatformQueries() override;

    void queryUnreadMsgCount();
    UnreadCounts unreadCounts() const { return m_unread; }
    // Called with the total after each answer.
    void setUnreadCountChanged(std::function<void(int)> f) { m_unreadChanged = std::move(f); }

private:
    UnreadCounts m_unread;
    std::function<void(int)> m_unreadChanged;
};

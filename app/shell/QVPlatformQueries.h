#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// Two small platform-connection queries the shell runs at each platform init: the message
// centre's unread counts (request 11) and the CCASS participant directory (request 10075, asked
// only while it is empty). Answers are matched to this object's own request ids. Main thread.
class QVPlatformQueries : public QObject {
    Q_OBJECT
public:
    struct Participant {
        QString code;
        QString name;
        QString hkName;
        QString enName;
    };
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

    // Asks for the directory when it is empty; returns whether a request was sent.
    bool requestParticipantsIfMissing();
    const QList<Participant>& participants() const { return m_participants; }

private:
    UnreadCounts m_unread;
    std::function<void(int)> m_unreadChanged;
    QList<Participant> m_participants;
};

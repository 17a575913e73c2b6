#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace backend {

class BackendServer;

// The members' investment notes: member customized attributes of type 2 on the platform
// connection, one JSON object text per note under the note's id. 121 lists a page of them
// (offset, limit), 137 stores one (a note of the same id is replaced in place, a new one goes to
// the end), 122 deletes one. Kept per account, so that every session of an account sees the same
// notes, and with a state folder also in its "invest-notes.json", so that they outlive the back end
// as a server's do (a file that cannot be read is kept aside and the store starts empty). Other
// attribute types go on to the handlers installed before (the panel templates).
class InvestNotes : public QObject {
    Q_OBJECT
public:
    InvestNotes(BackendServer& server, QObject* parent);

    static constexpr int kNotesAttributeType = 2;
    // Largest stored note value and key (characters); a longer one is refused.
    static constexpr qsizetype kMaxValueChars = 256 * 1024;
    static constexpr qsizetype kMaxKeyChars = 64;
    // Most notes kept per account.
    static constexpr qsizetype kMaxNotes = 5000;

    struct Note {
        QString key;
        QString value;
    };
    QList<Note> notesOf(const QString& memberKey) const
    {
        ensureLoaded();
        return m_store.value(memberKey);
    }
    static QString notesPath(const QString& stateDir);
    // Largest notes file read (bytes); a larger one is kept aside as unreadable.
    static constexpr qint64 kMaxNotesFileBytes = 64 * 1024 * 1024;

private:
    // The state folder is set after the service is made: read on first use.
    void ensureLoaded() const;
    void store() const;

    BackendServer& m_server;
    mutable QHash<QString, QList<Note>> m_store; // by account, in storing order
    mutable bool m_loaded = false;
};

void installInvestNotes(BackendServer& server);

} // namespace backend

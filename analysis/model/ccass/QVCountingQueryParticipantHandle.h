#pragma once

#include "analysis/model/ccass/QVParticipantModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <optional>

class BrokerVo;
struct QVNotification;

// The process-wide directory of CCASS participants: the full list the platform connection sends
// for request 10075, a code cache, the names of a code in the interface language and a text
// search over codes and names. The list is replaced by every good answer; the cache only grows
// (a code a newer list lacks keeps its names, so past rankings still show them). Main thread
// (the singleton itself is made once from any thread).
class QVCountingQueryParticipantHandle : public QObject {
    Q_OBJECT
public:
    // The directory entry of one participant (the fields of BrokerVo it uses).
    struct Entry {
        QString code;
        QString name, hkName, enName;
        QString shortName, shortHkName, shortEnName;
    };

    static QVCountingQueryParticipantHandle& shareHandle();
    // Empties list and cache (tests).
    static void resetForTesting();

    // Sends the list request; reloadParticipantData does the same for the hub's refreshes.
    void requetParticipantInfoList();
    void reloadParticipantData() { requetParticipantInfoList(); }
    // Sends the list request while the list is empty; whether it sent one.
    bool requestParticipantsIfMissing();

    const QList<Entry>& participants() const { return m_participants; }

    // The code's names in the interface language (falling back to the other languages), or
    // nothing when the cache does not hold the code.
    static std::optional<QVParticipantModel> searchPaticipantWithParticipantCode(const QString& code);
    // The short name of the model above, or a null text.
    static QString searchRankingInfoWithParticipantCode(const QString& code);
    // Up to maxCount participants whose code or full name in any language contains the text,
    // regardless of case, after removing every backslash; nothing for a text that is then empty.
    static std::optional<QList<QVParticipantModel>> searchWithParticipantString(const QString& text, int maxCount);
    // The entries whose field under the key ("code", "name", "hkName", "enName") contains the
    // value, regardless of case; with several keys, any of them.
    static QList<Entry> matchContainWithKey(const QString& key, const QString& value);
    static QList<Entry> matchContainWithKeys(const QStringList& keys, const QString& value);

    // The list answer (taken when its id is the directory's and its code 0); public for tests.
    void participantListCallback(const QVNotification& notification);
    // Drops a code from the cache, as the system may under memory pressure.
    void purgeCachedCode(const QString& code) { m_cache.remove(code); }

private:
    QVCountingQueryParticipantHandle();
    static QString fieldOf(const Entry& e, const QString& key);

    QList<Entry> m_participants;
    QHash<QString, Entry> m_cache;
};

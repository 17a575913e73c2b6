#pragma once

#include "data/session/QVSessionHelper.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QVStockItem;

// The member's stock remarks (a short remark name and a longer note per security), kept in
// memory, loaded from the server on first use and written back on every change. Screens read
// remarks here and listen for "KStockRemarkChangedNotification" (userInfo "object": the code
// whose remark changed, absent after a full load).
//
// A change shows at once; when the server refuses it or cannot be reached, the change is undone
// (unless a newer change of the same remark came since), the notification goes out again and the
// change's completion reports false. Answers that arrive after the session ended (logout empties
// the cache) are dropped, so they never reach the next user. Main thread only.
class QVStockRemarkCache : public QObject, public QVSessionHelper {
    Q_OBJECT
public:
    static inline const QString KStockRemarkChangedNotification = QStringLiteral("KStockRemarkChangedNotification");
    static inline const QString kRemarkName = QStringLiteral("RemarkName");
    static inline const QString kRemarkNote = QStringLiteral("RemarkNote");
    static inline const QString kQueryPath = QStringLiteral("/memberStockAlias/query");
    static inline const QString kAddPath = QStringLiteral("/memberStockAlias/add");
    static inline const QString kDeletePath = QStringLiteral("/memberStockAlias/delete");

    // Reports whether the server accepted a save or delete.
    using Completion = std::function<void(bool ok)>;

    explicit QVStockRemarkCache(QObject* parent = nullptr);
    ~QVStockRemarkCache() override;

    // The remark entries by code (starts the full load when nothing was loaded yet).
    const QHash<QString, QVariantMap>& dicStockRemarks();
    bool loadedRemarkData() const { return m_loaded; }

    // The remark name / note of a code; null when there is none or the code is empty.
    QString stockRemarkName(const QString& code);
    QString stockRemarkNote(const QString& code);

    // Null name and note mean "absent"; empty texts count as present.
    void requestSaveStockRemarkInfo(const QString& name, const QString& note, const QVStockItem& stock,
                                    Completion completion = nullptr);
    void reqestDeleteStockRemarkInfo(const QVStockItem& stock, Completion completion = nullptr);
    // Loads the remarks of the securities from the server (every remark for an empty list).
    void reqestStockRemarkInfo(const QList<QVStockItem>& stocks = {});
    void cleanCacheInRAM();

    void sessionDidEnd() override { cleanCacheInRAM(); }

    // The API host the requests go to (the environment's smart-tracking host unless set).
    void setHostForTesting(const QString& host) { m_host = host; }

private:
    using Entry = std::optional<QVariantMap>;
    void ensureLoaded();
    void storeEntry(const QString& code, const QString& name, const QString& note);
    void postChanged(const QString& code);
    // Sends a change and undoes it on failure; previous is the entry before the change.
    void sendChange(const QString& path, const QVariantMap& parameters, const QString& code, const Entry& previous,
                    Completion completion);
    QString host() const;

    QHash<QString, QVariantMap> m_remarks;
    QHash<QString, quint64> m_changeSerial; // latest local change per code
    quint64 m_nextSerial = 1;
    quint64 m_generation = 0;               // bumped by cleanCacheInRAM: older answers are stale
    bool m_loaded = false;
    QString m_host;
};

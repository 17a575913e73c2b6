#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class PBResponse;
class QTimer;
class QVSocketManager;
struct QVNotification;

namespace google::protobuf {
class Message;
}

namespace qv {

// The platform-connection requests of one settings page. Each request carries the page's own
// request id followed by "__" and a suffix (the preference number), so an answer says what it
// concerns; answers with an id the page did not send, or sent for another request, are
// ignored. Each reply runs exactly once: with the answer, or with none when no answer came in
// time (a request sent while the connection was down is dropped by the socket layer).
class SettingsSocketClient : public QObject {
    Q_OBJECT
public:
    // The answer's envelope; null when there was no answer.
    using Reply = std::function<void(const PBResponse* response)>;

    static constexpr int kDefaultTimeoutMs = 15000;

    explicit SettingsSocketClient(QObject* parent = nullptr);
    ~SettingsSocketClient() override;

    // Sends the request and returns its id.
    QString send(int requestType, const google::protobuf::Message* message, const QString& suffix, Reply reply);
    // The suffix of a request id made by send ("3" for "<id>__3"), empty when it has none.
    static QString suffixOf(const QString& requestId);

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int pendingCount() const { return int(m_pending.size()); }
    // Tests use their own socket manager; the shared one otherwise.
    void setSocketManager(QVSocketManager* manager) { m_manager = manager; }

private:
    struct Pending {
        Reply reply;
        QPointer<QTimer> timer;
    };
    void answered(const QVNotification& notification);
    void finish(const QString& requestId, const PBResponse* response);

    QHash<QString, Pending> m_pending;
    QVSocketManager* m_manager = nullptr;
    int m_timeoutMs = kDefaultTimeoutMs;
};

// The outcome of a preference write, for the page to report.
struct SettingsWriteResult {
    bool ok = false;
    QString message; // what went wrong, for the page's error line
};

// Whether a platform answer to a write succeeded: an answer, response code 0 and a
// CommonBoolResponse whose success is YES. Fills result.message otherwise.
SettingsWriteResult socketWriteResult(const PBResponse* response);

// One member preference written over HTTPS ("/memberpref/setPref" {"prefType", "prefValue"}) on
// the main host. done runs once, while owner lives: ok only for an answer whose "ro" carries
// "respCode" "0000".
void postMemberPreference(QObject* owner, const QString& prefType, const QString& prefValue,
                          std::function<void(const SettingsWriteResult&)> done);

} // namespace qv

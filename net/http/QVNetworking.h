#pragma once

#include "core/base/QVSignalRelay.h"
#include "net/http/HttpError.h"
#include "net/http/HttpParameters.h"
#include "net/http/RequestErrorDataModel.h"

#include <QHash>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class QNetworkReply;
class QNetworkRequest;

// What a download may be: its size cap (0: the cap of downloads, qv::AnswerSizeCap) and a check
// of the complete file (run away from the main thread, before the file replaces the old one; a
// non-empty answer says why it is not usable).
struct QVDownloadOptions {
    qint64 maxBytes = 0;
    std::function<QString(const QString& downloadedPath)> validate;
};

// The signed HTTPS request layer. Every call to the broker's REST services goes through it: the
// business parameters are signed with the channel key together with the common client values,
// sent as a form POST (or a GET), and the JSON answer is handed to the caller. Two answer codes
// end the session for the whole program: 10016 (logged in elsewhere) and 10007 (session timed
// out); both cancel every running request of the instance and post a notification.
//
// Use from the main thread; every callback arrives on the main thread.
class QVNetworking : public QObject {
    Q_OBJECT
public:
    using SuccessBlock = std::function<void(const QJsonValue& answer)>;
    using FailBlock = std::function<void(const qv::HttpError& error)>;
    using DownloadSuccess = std::function<void(const QString& targetPath)>;
    using DownloadFinish = std::function<void(bool ok)>;

    static inline const QString kLoginKickedNotification = QStringLiteral("QVLoginKickedNotification");
    static inline const QString kLoginTimeOutNotification = QStringLiteral("QVLoginTimeOutNotification");
    static constexpr int kKickedOutCode = 10016;
    static constexpr int kTimedOutCode = 10007;

    enum TaskAction : uint { Cancel = 0, Suspend = 1, Resume = 2 };

    // The process-wide instance. Its bodies go out as plain forms without "Content-Encoding"
    // (the servers read the form as it stands); an instance may opt in to gzipped bodies.
    static QVNetworking& sharedRequest();

    explicit QVNetworking(QObject* parent = nullptr);
    ~QVNetworking() override;

    // Signed form POST to host + subURL + "?". success receives the whole decoded answer (null
    // members removed); fail the error.
    void getDataWithHost(const QString& host, const QString& subURL, const qv::HttpParameters& parameters,
                         SuccessBlock success, FailBlock fail);
    // GET host + subURL with the parameters (signed when needBaseParam) in the query.
    void reqDataInGet(const QString& host, const QString& subURL, const qv::HttpParameters& parameters,
                      bool needBaseParam, SuccessBlock success, FailBlock fail);

    // 0 cancel, 1 suspend (answers are held back), 2 resume; any other value does nothing.
    void cancelAllRequestsWithType(uint action);
    // The same for the tasks whose URL text equals path exactly.
    void cancelRequestWithType(uint action, const QString& path);
    // Drops every answer waiting to be delivered (running tasks go on; their answers are dropped).
    void stopRequest();

    using DownloadOptions = QVDownloadOptions;

    // Downloads url into tmpPath (an old file there is removed first) and, once complete and
    // checked, moves it onto targetPath in one step. A download over its cap is stopped; one that
    // fails (or fails its check) is removed and leaves targetPath as it was. False when url is
    // absent or shorter than 6 characters.
    static bool downloadFileWithURL(const QString& url, const QString& targetPath, const QString& tmpPath,
                                    DownloadSuccess success, FailBlock fail, DownloadOptions options = {});
    // The same with the temporary file "TMP<name>" next to localPath.
    static void downFileWithUrl(const QString& url, const QString& localPath, DownloadFinish finish,
                                DownloadOptions options = {});

    // The "ro" block of the latest POST answer that carried one.
    const RequestErrorDataModel& reqError() const { return m_reqError; }

    double timeoutInterval() const { return m_timeoutInterval; }
    void setTimeoutInterval(double seconds) { m_timeoutInterval = seconds; }
    // Sends POST bodies gzipped, with "Content-Encoding: gzip"; the header never goes out with
    // a plain body. Off unless a caller's server is known to take gzipped forms.
    void setSendsGzipBody(bool on) { m_gzipBody = on; }
    bool sendsGzipBody() const { return m_gzipBody; }
    // Request headers of every request of this instance.
    QHash<QByteArray, QByteArray> headers() const { return m_headers; }

    int runningTaskCount() const;

private:
    struct Task {
        QPointer<QNetworkReply> reply;
        QPointer<qv::SignalRelay> finished; // calls onFinished
        QString urlText;
        bool post = false;
        bool suspended = false;
        bool held = false; // finished while suspended
        SuccessBlock success;
        FailBlock fail;
    };

    quint64 start(QNetworkReply* reply, const QString& urlText, bool post, SuccessBlock success, FailBlock fail);
    void applyCommon(QNetworkRequest& request) const;
    void onFinished(quint64 id);
    void deliver(quint64 id);
    void applyAction(uint action, const std::function<bool(const Task&)>& which);
    static void failLater(QObject* context, FailBlock fail, const qv::HttpError& error);

    std::map<quint64, Task> m_tasks;
    quint64 m_nextId = 1;
    quint64 m_generation = 0;
    RequestErrorDataModel m_reqError;
    double m_timeoutInterval = 20.0;
    bool m_gzipBody = false;
    QHash<QByteArray, QByteArray> m_headers;
};

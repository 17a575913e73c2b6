#include "net/http/QVNetworking.h"

#include "core/base/QVSignalRelay.h"
#include "net/http/HttpTransport.h"
#include "core/env/AnswerSizeCap.h"
#include "core/env/SecureTransport.h"
#include "net/http/QVCookieStore.h"
#include "core/base/QVLogging.h"
#include "core/base/QVNotificationCenter.h"
#include "net/http/QVRequestContext.h"
#include "net/http/QVRequestManager.h"
#include "core/base/QVSingleton.h"
#include "net/http/RequestSigning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include "core/base/QVThreadHop.h"

#include <QPointer>
#include <QThread>

#include <filesystem>
#include <memory>

namespace {

QJsonValue withoutNulls(const QJsonValue& value)
{
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject o = value.toObject();
        for (auto it = o.constBegin(); it != o.constEnd(); ++it)
            if (!it.value().isNull() && !it.value().isUndefined())
                out.insert(it.key(), withoutNulls(it.value()));
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& v : value.toArray())
            out.append(withoutNulls(v));
        return out;
    }
    return value;
}

qv::HttpError errorOf(QNetworkReply* reply)
{
    qv::HttpError error(reply->error(), reply->errorString(),
                        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    error.untrustedCertificate = qv::SecureTransport::certificateRefused(reply);
    return error;
}

qv::HttpError plainError(QNetworkReply::NetworkError code, const QString& description, int status = 0)
{
    return qv::HttpError(code, description, status);
}

// The answer of a finished reply: the decoded JSON, or why there is none.
bool decodeAnswer(QNetworkReply* reply, QJsonValue* answer, qv::HttpError* error)
{
    if (qv::AnswerSizeCap::exceeded(reply)) {
        *error = plainError(QNetworkReply::UnknownContentError, qv::AnswerSizeCap::exceededText(reply),
                            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        return false;
    }
    if (reply->error() != QNetworkReply::NoError) {
        *error = errorOf(reply);
        return false;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        *error = plainError(QNetworkReply::UnknownServerError,
                            QStringLiteral("Request failed: unacceptable status (%1)").arg(status), status);
        return false;
    }
    const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    if (!QVRequestManager::shareManager().acceptsContentType(type)) {
        *error = plainError(QNetworkReply::UnknownContentError,
                            QStringLiteral("Request failed: unacceptable content-type: %1").arg(type), status);
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll(), &pe);
    if (pe.error != QJsonParseError::NoError || doc.isNull()) {
        *error = plainError(QNetworkReply::UnknownContentError,
                            QStringLiteral("The answer is not JSON: %1").arg(pe.errorString()), status);
        return false;
    }
    *answer = withoutNulls(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
    return true;
}

} // namespace

QVNetworking& QVNetworking::sharedRequest()
{
    return qv::Singleton<QVNetworking>::instance();
}

QVNetworking::QVNetworking(QObject* parent) : QObject(parent)
{
    qv::SecureTransport::instance(); // the transport outlives every instance made after it
    const QVRequestManager& settings = QVRequestManager::shareManager();
    m_timeoutInterval = settings.timeoutInterval();
    m_headers.insert("User-Agent", settings.userAgent().toUtf8());
    m_headers.insert("version", settings.version().toUtf8());
    const QString gray = QVRequestManager::grayVersionInForce();
    if (!gray.isEmpty())
        m_headers.insert("grayVersion", gray.toUtf8());
}

QVNetworking::~QVNetworking()
{
    std::map<quint64, Task> tasks;
    tasks.swap(m_tasks);
    for (auto& [id, task] : tasks) {
        if (task.reply) {
            if (task.finished)
                task.finished->disconnect();
            task.reply->abort();
            task.reply->deleteLater();
        }
    }
}

void QVNetworking::applyCommon(QNetworkRequest& request) const
{
    for (auto it = m_headers.constBegin(); it != m_headers.constEnd(); ++it)
        request.setRawHeader(it.key(), it.value());
    request.setTransferTimeout(static_cast<int>(m_timeoutInterval * 1000));
    const QString gray = QString::fromUtf8(m_headers.value("grayVersion"));
    if (!gray.isEmpty()) {
        // The grey-release cookie travels with the store's own cookies of the URL.
        QList<QNetworkCookie> cookies = QVCookieStore::sharedStore().cookiesForUrl(request.url());
        cookies.append(QNetworkCookie(QVRequestManager::kGrayCookieName.toUtf8(), gray.toUtf8()));
        request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    }
}

void QVNetworking::failLater(QObject* context, FailBlock fail, const qv::HttpError& error)
{
    if (!fail)
        return;
    QTimer::singleShot(0, context, [fail = std::move(fail), error] { fail(error); });
}

void QVNetworking::getDataWithHost(const QString& host, const QString& subURL, const qv::HttpParameters& parameters,
                                   SuccessBlock success, FailBlock fail)
{
    qv::RequestSigning::Fields fields;
    QString reason;
    if (!qv::RequestSigning::sign(parameters, qv::RequestSigning::currentCommonValues(),
                                  QVRequestContext::current().channelKey(), &fields, &reason)) {
        qCWarning(lcNet).noquote() << "downLoad error:" << reason;
        failLater(this, std::move(fail), plainError(QNetworkReply::ProtocolFailure, reason));
        return;
    }
    const QString urlText = host + subURL + u'?';
    const QUrl url(urlText, QUrl::StrictMode);
    if (!qv::SecureTransport::isSecureUrl(url)) {
        const QString why = QStringLiteral("bad request URL (https only): %1").arg(urlText);
        qCWarning(lcNet).noquote() << "downLoad error:" << why;
        failLater(this, std::move(fail), plainError(QNetworkReply::ProtocolUnknownError, why));
        return;
    }
    QNetworkRequest request(url);
    applyCommon(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    QByteArray body = qv::RequestSigning::formBody(fields.pairs());
    if (m_gzipBody) {
        const QByteArray packed = qv::RequestSigning::gzip(body);
        if (!packed.isEmpty()) {
            body = packed;
            request.setRawHeader("Content-Encoding", "gzip");
        }
    }
    qv::HttpTransport::cookieStore();
    QNetworkReply* reply = qv::SecureTransport::instance().post(request, body);
    qv::AnswerSizeCap::watch(reply, qv::AnswerSizeCap::Json);
    start(reply, urlText, true, std::move(success), std::move(fail));
}

void QVNetworking::reqDataInGet(const QString& host, const QString& subURL, const qv::HttpParameters& parameters,
                                bool needBaseParam, SuccessBlock success, FailBlock fail)
{
    QList<QPair<QString, QString>> pairs;
    if (needBaseParam) {
        qv::RequestSigning::Fields fields;
        QString reason;
        if (!qv::RequestSigning::sign(parameters, qv::RequestSigning::currentCommonValues(),
                                      QVRequestContext::current().channelKey(), &fields, &reason)) {
            failLater(this, std::move(fail), plainError(QNetworkReply::ProtocolFailure, reason));
            return;
        }
        pairs = fields.pairs();
    } else {
        pairs = parameters.toPairs();
    }
    const QString base = host + subURL;
    QUrl url(base, QUrl::StrictMode);
    if (!qv::SecureTransport::isSecureUrl(url)) {
        failLater(this, std::move(fail), plainError(QNetworkReply::ProtocolUnknownError,
                                                    QStringLiteral("bad request URL (https only): %1").arg(base)));
        return;
    }
    if (!pairs.isEmpty()) {
        const QString query = QString::fromLatin1(qv::RequestSigning::formBody(pairs));
        url.setQuery(url.hasQuery() ? url.query(QUrl::FullyEncoded) + u'&' + query : query, QUrl::StrictMode);
    }
    QNetworkRequest request(url);
    applyCommon(request);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    qv::HttpTransport::cookieStore();
    QNetworkReply* reply = qv::SecureTransport::instance().get(request);
    qv::AnswerSizeCap::watch(reply, qv::AnswerSizeCap::Json);
    start(reply, url.toString(QUrl::FullyEncoded), false, std::move(success), std::move(fail));
}

quint64 QVNetworking::start(QNetworkReply* reply, const QString& urlText, bool post, SuccessBlock success, FailBlock fail)
{
    const quint64 id = m_nextId++;
    Task task;
    task.reply = reply;
    task.urlText = urlText;
    task.post = post;
    task.success = std::move(success);
    task.fail = std::move(fail);
    task.finished = qv::SignalRelay::connect(reply, &QNetworkReply::finished, this, [this, id] { onFinished(id); });
    m_tasks.emplace(id, std::move(task));
    return id;
}

void QVNetworking::onFinished(quint64 id)
{
    auto it = m_tasks.find(id);
    if (it == m_tasks.end())
        return;
    if (it->second.suspended) {
        it->second.held = true;
        return;
    }
    // Answers are delivered from the event loop, never from inside a cancel.
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, id, generation] {
        if (generation != m_generation) {
            if (auto t = m_tasks.find(id); t != m_tasks.end()) {
                if (t->second.reply)
                    t->second.reply->deleteLater();
                m_tasks.erase(t);
            }
            return;
        }
        deliver(id);
    });
}

void QVNetworking::deliver(quint64 id)
{
    auto it = m_tasks.find(id);
    if (it == m_tasks.end())
        return;
    Task task = std::move(it->second);
    m_tasks.erase(it);
    QNetworkReply* reply = task.reply.data();
    if (reply)
        reply->deleteLater();

    QJsonValue answer;
    qv::HttpError error;
    const bool ok = reply ? decodeAnswer(reply, &answer, &error)
                          : (error = plainError(QNetworkReply::OperationCanceledError, QStringLiteral("cancelled")), false);
    if (!ok) {
        if (task.fail)
            task.fail(error);
        if (task.post)
            qCWarning(lcNet).noquote() << "downLoad error:" << error.description();
        else if (!error.isCancelled()) // the query may carry the session id: not logged
            qCWarning(lcNet).noquote() << "GET failed:" << QUrl(task.urlText).adjusted(QUrl::RemoveQuery).toString()
                                       << "status" << error.httpStatus << "error" << error.networkError;
        return;
    }

    QPointer<QVNetworking> self(this);
    if (task.success)
        task.success(answer);
    if (!self || !task.post || !answer.isObject())
        return;
    const QJsonValue ro = answer.toObject().value(u"ro");
    if (!ro.isObject())
        return;
    m_reqError.setValuesFromRo(ro.toObject());
    const int code = m_reqError.respCode().toInt();
    if (code != kKickedOutCode && code != kTimedOutCode)
        return;
    cancelAllRequestsWithType(Cancel);
    QVNotificationCenter::defaultCenter().postNotification(code == kKickedOutCode ? kLoginKickedNotification
                                                                                   : kLoginTimeOutNotification);
}

void QVNetworking::applyAction(uint action, const std::function<bool(const Task&)>& which)
{
    if (action > Resume)
        return;
    QList<quint64> ids;
    for (const auto& [id, task] : m_tasks)
        if (which(task))
            ids.append(id);
    for (quint64 id : std::as_const(ids)) {
        auto it = m_tasks.find(id);
        if (it == m_tasks.end())
            continue;
        Task& task = it->second;
        const bool running = task.reply && task.reply->isRunning();
        switch (action) {
        case Cancel:
            task.suspended = false;
            if (running)
                task.reply->abort(); // finishes with the cancellation error
            else if (task.held) {
                task.held = false;
                if (task.reply) {
                    task.reply->deleteLater();
                    task.reply = nullptr; // delivered as cancelled
                }
                onFinished(id);
            }
            break;
        case Suspend:
            if (running)
                task.suspended = true;
            break;
        case Resume:
            task.suspended = false;
            if (task.held) {
                task.held = false;
                onFinished(id);
            }
            break;
        }
    }
}

void QVNetworking::cancelAllRequestsWithType(uint action)
{
    applyAction(action, [](const Task&) { return true; });
}

void QVNetworking::cancelRequestWithType(uint action, const QString& path)
{
    if (path.isEmpty())
        return;
    applyAction(action, [&path](const Task& t) { return t.urlText == path; });
}

void QVNetworking::stopRequest()
{
    ++m_generation;
}

int QVNetworking::runningTaskCount() const
{
    int n = 0;
    for (const auto& [id, task] : m_tasks)
        if ((task.reply && task.reply->isRunning()) || task.held)
            ++n;
    return n;
}

bool QVNetworking::downloadFileWithURL(const QString& url, const QString& targetPath, const QString& tmpPath,
                                       DownloadSuccess success, FailBlock fail, DownloadOptions options)
{
    if (url.size() < 6)
        return false;
    qv::SecureTransport& transport = qv::SecureTransport::instance();
    const QUrl address(url);
    if (!qv::SecureTransport::isSecureUrl(address)) {
        const QString why = QStringLiteral("not an https address: %1").arg(address.adjusted(QUrl::RemoveQuery).toString());
        qCWarning(lcNet).noquote() << QStringLiteral("下载文件失败：%1").arg(why);
        failLater(&transport, std::move(fail), plainError(QNetworkReply::ProtocolUnknownError, why));
        return true;
    }
    if (QFileInfo::exists(tmpPath)) {
        qCInfo(lcNet).noquote() << QStringLiteral("检测到old缓存文件:%1 存在，删除...").arg(QFileInfo(tmpPath).fileName());
        QFile::remove(tmpPath);
    }
    auto file = std::make_shared<QFile>(tmpPath);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString why = QStringLiteral("cannot write %1: %2").arg(tmpPath, file->errorString());
        qCWarning(lcNet).noquote() << QStringLiteral("下载文件失败：%1").arg(why);
        failLater(&transport, std::move(fail), plainError(QNetworkReply::UnknownContentError, why));
        return true;
    }
    QNetworkRequest request{address};
    request.setTransferTimeout(60000);
    request.setRawHeader("User-Agent", QVRequestManager::shareManager().userAgent().toUtf8());
    qv::HttpTransport::cookieStore();
    QNetworkReply* reply = transport.get(request);
    const qint64 maxBytes = options.maxBytes > 0 ? options.maxBytes : qv::AnswerSizeCap::cap(qv::AnswerSizeCap::Download);
    qv::AnswerSizeCap::watch(reply, maxBytes);
    auto writeFailed = std::make_shared<bool>(false);
    auto written = std::make_shared<qint64>(0);
    qv::SignalRelay::connect(reply, &QNetworkReply::readyRead, reply, [reply, file, writeFailed, written, maxBytes] {
        if (qv::AnswerSizeCap::exceeded(reply))
            return;
        const QByteArray chunk = reply->readAll();
        *written += chunk.size();
        if (*written > maxBytes) {
            qv::AnswerSizeCap::refuse(reply, *written);
            return;
        }
        if (!*writeFailed && file->write(chunk) != chunk.size()) {
            *writeFailed = true;
            reply->abort();
        }
    });
    qv::SignalRelay::connect(reply, &QNetworkReply::finished, &transport,
                             [reply, file, writeFailed, written, maxBytes, targetPath, tmpPath, success = std::move(success),
                      fail = std::move(fail), validate = std::move(options.validate), ctx = &transport]() mutable {
        reply->deleteLater();
        if (!qv::AnswerSizeCap::exceeded(reply)) {
            const QByteArray rest = reply->readAll();
            *written += rest.size();
            if (*written > maxBytes)
                qv::AnswerSizeCap::refuse(reply, *written);
            else if (!*writeFailed && file->write(rest) != rest.size())
                *writeFailed = true;
        }
        const bool flushed = file->flush();
        file->close();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        qv::HttpError error = errorOf(reply);
        bool ok = error.networkError == QNetworkReply::NoError && !*writeFailed && flushed;
        if (ok && status != 0 && (status < 200 || status > 299)) {
            ok = false;
            error = plainError(QNetworkReply::UnknownServerError, QStringLiteral("unacceptable status (%1)").arg(status), status);
        }
        if (qv::AnswerSizeCap::exceeded(reply)) {
            ok = false;
            error = plainError(QNetworkReply::UnknownContentError, qv::AnswerSizeCap::exceededText(reply), status);
        }
        if (!ok) {
            if (*writeFailed || !flushed)
                error = plainError(QNetworkReply::UnknownContentError, QStringLiteral("cannot write %1").arg(tmpPath));
            QFile::remove(tmpPath);
            qCWarning(lcNet).noquote() << QStringLiteral("下载文件失败：%1").arg(error.description());
            if (fail)
                fail(error);
            return;
        }
        // The finished file is checked, then replaces the old one in one step, away from the main
        // thread; a file that fails its check is removed and the old one stays.
        auto rename = [targetPath, tmpPath, validate]() -> QString {
            if (validate) {
                const QString problem = validate(tmpPath);
                if (!problem.isEmpty())
                    return QStringLiteral("the download is not usable: %1").arg(problem);
            }
            qCInfo(lcNet).noquote() << QStringLiteral("下载文件成功：%1").arg(targetPath);
            if (QFileInfo::exists(targetPath))
                qCInfo(lcNet).noquote() << QStringLiteral("删除旧文件：%1").arg(targetPath);
            std::error_code ec;
            std::filesystem::rename(std::filesystem::path(tmpPath.toStdString()),
                                    std::filesystem::path(targetPath.toStdString()), ec);
            if (ec)
                return QStringLiteral("cannot move %1 to %2: %3").arg(tmpPath, targetPath, QString::fromStdString(ec.message()));
            qCInfo(lcNet).noquote() << QStringLiteral("重命名%1 to %2").arg(tmpPath, targetPath);
            return {};
        };
        // The outcome goes back to the transport's thread (unless the transport is gone), handed
        // over where the thread sanitizer sees it.
        auto finish = [targetPath, tmpPath, success, fail](const QString& problem) {
            if (problem.isEmpty()) {
                if (success)
                    success(targetPath);
                return;
            }
            QFile::remove(tmpPath);
            qCWarning(lcNet).noquote() << QStringLiteral("下载文件失败：%1").arg(problem);
            if (fail)
                fail(plainError(QNetworkReply::UnknownContentError, problem));
        };
        const QPointer<QObject> guard(ctx);
        QThread* const home = ctx->thread();
        qv::ThreadHop::startInPool(nullptr, [rename, finish, guard, home] {
            const QString problem = rename();
            qv::ThreadHop::postGuarded(home, guard, [finish, problem] { finish(problem); });
        });
    });
    return true;
}

void QVNetworking::downFileWithUrl(const QString& url, const QString& localPath, DownloadFinish finish,
                                  DownloadOptions options)
{
    const QFileInfo info(localPath);
    const QString tmp = info.dir().filePath(QStringLiteral("TMP") + info.fileName());
    downloadFileWithURL(
        url, localPath, tmp,
        [finish](const QString&) {
            if (finish)
                finish(true);
        },
        [finish](const qv::HttpError&) {
            if (finish)
                finish(false);
        },
        std::move(options));
}

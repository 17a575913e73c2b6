#include "core/env/SystemKeyring.h"

#include "core/base/QVLogging.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <functional>

namespace qv {

namespace {

Keyring::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError: return Keyring::Status::Ok;
    case QKeychain::EntryNotFound: return Keyring::Status::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
    case QKeychain::NotImplemented:
        return Keyring::Status::Unavailable;
    default:
        return Keyring::Status::Error;
    }
}

// Runs a job to its end (or the time-out) and answers its status. On a time-out the job is left to
// finish (and delete itself) on its own.
Keyring::Status runJob(QKeychain::Job* job, int timeoutMs, const char* what, bool* unreachable,
                       const std::function<void(QKeychain::Job*)>& onAnswer = {})
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool done = false;
    Keyring::Status status = Keyring::Status::Unavailable;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* j) {
        done = true;
        status = statusOf(j->error());
        if (j->error() == QKeychain::NoBackendAvailable || j->error() == QKeychain::NotImplemented)
            *unreachable = true;
        if (onAnswer)
            onAnswer(j);
        if (status == Keyring::Status::Unavailable || status == Keyring::Status::Error)
            qCInfo(lcCore) << "keyring" << what << "failed:" << j->errorString();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done) {
        QObject::disconnect(job, nullptr, &loop, nullptr);
        qCWarning(lcCore) << "keyring" << what << "gave no answer in" << timeoutMs << "ms";
        *unreachable = true;
        return Keyring::Status::Unavailable;
    }
    return status;
}

bool canWait()
{
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

SystemKeyring::SystemKeyring(int timeoutMs) : m_timeoutMs(timeoutMs) {}

Keyring::Status SystemKeyring::readPassword(const QString& service, const QString& account, QString* secret)
{
    if (m_unreachable || !canWait())
        return Status::Unavailable;
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(account);
    QString value;
    const Status status = runJob(job, m_timeoutMs, "read", &m_unreachable, [&value](QKeychain::Job* j) {
        if (j->error() == QKeychain::NoError)
            value = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
    });
    if (status == Status::Ok && secret)
        *secret = value;
    return status;
}

Keyring::Status SystemKeyring::writePassword(const QString& service, const QString& account, const QString& secret)
{
    if (m_unreachable || !canWait())
        return Status::Unavailable;
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(account);
    job->setTextData(secret);
    return runJob(job, m_timeoutMs, "write", &m_unreachable);
}

Keyring::Status SystemKeyring::deletePassword(const QString& service, const QString& account)
{
    if (m_unreachable || !canWait())
        return Status::Unavailable;
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(account);
    return runJob(job, m_timeoutMs, "delete", &m_unreachable);
}

} // namespace qv

/*
 * Reads, writes and deletes keyring entries, each through one QtKeychain job created for the call.
 * The asynchronous methods hand the job to startJob(), which answers through a callback; the
 * synchronous ones hand it to runJob(), which spins a local event loop until the answer comes.
 * Both translate errors with statusOf() and share one flag: once a call finds no backend or times
 * out, later calls answer Unavailable without starting a job.
 */
#include "core/env/SystemKeyring.h"

#include "core/base/QVLogging.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <functional>

namespace qv {

namespace {

// A denied access counts as Unavailable like a missing backend, but only a missing or
// unimplemented backend sets the unreachable flag in the job handlers, so after a denial the next
// call asks again.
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
        // Called while the job still exists; it deletes itself after this signal, so its result
        // has to be taken here.
        if (onAnswer)
            onAnswer(j);
        if (status == Keyring::Status::Unavailable || status == Keyring::Status::Error)
            qCInfo(lcCore) << "keyring" << what << "failed:" << j->errorString();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // A job may finish inside start(). A quit() before exec() has no effect, so entering the loop
    // then would wait for the whole time-out. Timers and other events still run while waiting;
    // user input is held back.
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

// Starts a job and answers once, when it ends or at the time-out, on the context's thread (never
// when the context is gone). The job deletes itself when it ends.
void startJob(QKeychain::Job* job, int timeoutMs, const char* what, const std::shared_ptr<bool>& unreachable,
              QObject* context, std::function<void(Keyring::Status, QKeychain::Job*)> answer)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    struct Pending {
        bool answered = false;
    };
    // Shared by the two handlers below: the first to run sets answered, and the other then does
    // nothing. A success that comes after the time-out is therefore dropped, and the unreachable
    // flag stays set.
    auto pending = std::make_shared<Pending>();
    const QPointer<QObject> guard(context);
    // The guard is null both when no context was given and when it has been destroyed. This tells
    // them apart: the first still gets its answer, the second does not.
    const bool hasContext = context != nullptr;
    auto deliver = [guard, hasContext, answer](Keyring::Status status, QKeychain::Job* j) {
        if (answer && (!hasContext || guard))
            answer(status, j);
    };
    // The job is the context here, not the caller's object, so a missing backend is recorded even
    // when that object is gone.
    QObject::connect(job, &QKeychain::Job::finished, job, [=](QKeychain::Job* j) {
        if (pending->answered)
            return;
        pending->answered = true;
        const Keyring::Status status = statusOf(j->error());
        if (j->error() == QKeychain::NoBackendAvailable || j->error() == QKeychain::NotImplemented)
            *unreachable = true;
        if (status == Keyring::Status::Unavailable || status == Keyring::Status::Error)
            qCInfo(lcCore) << "keyring" << what << "failed:" << j->errorString();
        deliver(status, j);
    });
    // The time-out lives with the job's context (the job, or the caller's object).
    QTimer::singleShot(timeoutMs, context ? context : static_cast<QObject*>(job), [=] {
        if (pending->answered)
            return;
        pending->answered = true;
        qCWarning(lcCore) << "keyring" << what << "gave no answer in" << timeoutMs << "ms";
        *unreachable = true;
        deliver(Keyring::Status::Unavailable, nullptr);
    });
    job->start();
}

// The synchronous calls wait only on the application's thread; elsewhere they answer Unavailable
// and leave the flag as it is.
bool canWait()
{
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

SystemKeyring::SystemKeyring(int timeoutMs) : m_timeoutMs(timeoutMs) {}

void SystemKeyring::readPasswordAsync(const QString& service, const QString& account, QObject* context, ReadDone done)
{
    // This answer comes before the method returns, and without a look at context.
    if (*m_unreachable || !QCoreApplication::instance()) {
        if (done)
            done(Status::Unavailable, QString());
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(account);
    startJob(job, m_timeoutMs, "read", m_unreachable, context, [done](Status status, QKeychain::Job* j) {
        if (!done)
            return;
        // On a time-out there is no job (j is null). Any status but Ok passes a null text.
        const QString secret = status == Status::Ok && j ? static_cast<QKeychain::ReadPasswordJob*>(j)->textData()
                                                         : QString();
        done(status, secret);
    });
}

void SystemKeyring::writePasswordAsync(const QString& service, const QString& account, const QString& secret,
                                       QObject* context, Done done)
{
    if (*m_unreachable || !QCoreApplication::instance()) {
        if (done)
            done(Status::Unavailable);
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(account);
    job->setTextData(secret);
    startJob(job, m_timeoutMs, "write", m_unreachable, context, [done](Status status, QKeychain::Job*) {
        if (done)
            done(status);
    });
}

void SystemKeyring::deletePasswordAsync(const QString& service, const QString& account, QObject* context, Done done)
{
    if (*m_unreachable || !QCoreApplication::instance()) {
        if (done)
            done(Status::Unavailable);
        return;
    }
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(account);
    startJob(job, m_timeoutMs, "delete", m_unreachable, context, [done](Status status, QKeychain::Job*) {
        if (done)
            done(status);
    });
}

Keyring::Status SystemKeyring::readPassword(const QString& service, const QString& account, QString* secret)
{
    if (*m_unreachable || !canWait())
        return Status::Unavailable;
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(account);
    QString value;
    const Status status = runJob(job, m_timeoutMs, "read", m_unreachable.get(), [&value](QKeychain::Job* j) {
        if (j->error() == QKeychain::NoError)
            value = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
    });
    // The caller's text is left untouched unless the read succeeded; secret may be null.
    if (status == Status::Ok && secret)
        *secret = value;
    return status;
}

Keyring::Status SystemKeyring::writePassword(const QString& service, const QString& account, const QString& secret)
{
    if (*m_unreachable || !canWait())
        return Status::Unavailable;
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(account);
    job->setTextData(secret);
    return runJob(job, m_timeoutMs, "write", m_unreachable.get());
}

Keyring::Status SystemKeyring::deletePassword(const QString& service, const QString& account)
{
    if (*m_unreachable || !canWait())
        return Status::Unavailable;
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(account);
    // When the job reports a missing entry the answer is NotFound, not Ok, so a caller that only
    // wants the entry gone has to accept both.
    return runJob(job, m_timeoutMs, "delete", m_unreachable.get());
}

} // namespace qv

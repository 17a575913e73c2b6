/*
 * Stops network replies that grow past a size limit. A watch stores the limit as a property on the
 * reply and hangs a child object on it, whose slots compare declared, received and buffered sizes
 * with the limit. Each overrun ends in one function that marks the reply and aborts it; the
 * receiver later reads that mark to tell a size stop from other errors.
 */
#include "core/env/AnswerSizeCap.h"

#include "core/base/QVLogging.h"
#include "core/env/AnswerSizeCheck.h"

#include <QNetworkReply>

#include <algorithm>
#include <array>
#include <atomic>

namespace qv {

namespace {

constexpr qint64 kMiB = 1024 * 1024;
// In the order of Kind; a new kind needs its value at the same position here.
constexpr std::array<qint64, AnswerSizeCap::KindCount> kBuiltIn{32 * kMiB, 8 * kMiB, 256 * kMiB, 4 * kMiB, 1 * kMiB};
// 0 means no override, which is why the zero-initialised array starts with the built-in limits in
// force.
std::array<std::atomic<qint64>, AnswerSizeCap::KindCount> g_override{};

constexpr char kCapProperty[] = "qvAnswerCap";
constexpr char kExceededProperty[] = "qvAnswerCapExceeded";

void stop(QNetworkReply* reply, qint64 maxBytes, qint64 seen)
{
    // Several signals can report the same overrun; only the first one logs and aborts.
    if (reply->property(kExceededProperty).toBool())
        return;
    // Set before abort(), which emits finished() during the call, so that a handler of that signal
    // already finds exceeded() true.
    reply->setProperty(kExceededProperty, true);
    qCWarning(lcCore).noquote() << "answer larger than" << maxBytes << "bytes (" << seen
                                << "seen); reading stopped:" << reply->url().adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    reply->abort();
}

} // namespace

qint64 AnswerSizeCap::cap(Kind kind)
{
    // A value outside the enum gets the Json limit instead of indexing past the arrays.
    if (kind < 0 || kind >= KindCount)
        return kBuiltIn[Json];
    const qint64 set = g_override[size_t(kind)].load(std::memory_order_relaxed);
    return set > 0 ? set : kBuiltIn[size_t(kind)];
}

void AnswerSizeCap::setCapForTesting(Kind kind, qint64 bytes)
{
    if (kind >= 0 && kind < KindCount)
        g_override[size_t(kind)].store(std::max<qint64>(0, bytes), std::memory_order_relaxed);
}

void AnswerSizeCap::watch(QNetworkReply* reply, Kind kind)
{
    watch(reply, cap(kind));
}

void AnswerSizeCap::watch(QNetworkReply* reply, qint64 maxBytes)
{
    // A limit of 0 or less leaves the reply unwatched.
    if (!reply || maxBytes <= 0)
        return;
    reply->setProperty(kCapProperty, maxBytes);
    AnswerSizeCheck::attach(reply, maxBytes);
}

// The reply becomes the parent, which ends the check together with it and is what reply() casts
// back.
AnswerSizeCheck::AnswerSizeCheck(QNetworkReply* reply, qint64 maxBytes) : QObject(reply), m_maxBytes(maxBytes) {}

void AnswerSizeCheck::attach(QNetworkReply* reply, qint64 maxBytes)
{
    auto* check = new AnswerSizeCheck(reply, maxBytes);
    // The declared length is refused before any of the body is read; a length not declared (or
    // not kept, as with a compressed body) is counted as it arrives.
    connect(reply, SIGNAL(metaDataChanged()), check, SLOT(headersCame()));
    connect(reply, SIGNAL(downloadProgress(qint64,qint64)), check, SLOT(progressed(qint64,qint64)));
    connect(reply, SIGNAL(readyRead()), check, SLOT(bytesCame()));
}

QNetworkReply* AnswerSizeCheck::reply() const { return static_cast<QNetworkReply*>(parent()); }

void AnswerSizeCheck::headersCame()
{
    bool known = false;
    const qint64 declared = reply()->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // Exactly the limit is still allowed: with 4194304 bytes, a declared 4194305 is stopped.
    // Without a declared length, known stays false and the other slots decide.
    if (known && declared > m_maxBytes)
        stop(reply(), m_maxBytes, declared);
}

void AnswerSizeCheck::progressed(qint64 received, qint64 total)
{
    // An unknown total arrives as -1 and so does not pass the limit; received then decides alone.
    if (received > m_maxBytes || total > m_maxBytes)
        stop(reply(), m_maxBytes, std::max(received, total));
}

void AnswerSizeCheck::bytesCame()
{
    // Counts only what is waiting unread, so a receiver that drains the reply keeps this low,
    // while progressed() sees the running sum.
    if (reply()->bytesAvailable() > m_maxBytes)
        stop(reply(), m_maxBytes, reply()->bytesAvailable());
}

void AnswerSizeCap::refuse(QNetworkReply* reply, qint64 seen)
{
    if (reply)
        stop(reply, reply->property(kCapProperty).toLongLong(), seen);
}

bool AnswerSizeCap::exceeded(const QNetworkReply* reply)
{
    return reply && reply->property(kExceededProperty).toBool();
}

QString AnswerSizeCap::exceededText(const QNetworkReply* reply)
{
    const qint64 maxBytes = reply ? reply->property(kCapProperty).toLongLong() : 0;
    return QStringLiteral("the answer is larger than the %1 bytes allowed; it was not read").arg(maxBytes);
}

} // namespace qv

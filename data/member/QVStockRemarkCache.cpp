/*
 * Keeps the user's stock remarks in memory, loads them from the server on first use, and writes
 * changes back. A save or delete alters the map at once, sends the request and posts a
 * notification; if the request fails, the former entry is put back. A generation number ties each
 * request to the session it began in, and a serial per stock code lets only the newest change undo
 * itself. Reads never wait for the server, so they may find nothing until the list has arrived.
 */
#include "data/member/QVStockRemarkCache.h"

#include "core/env/QVNetEnvironConfig.h"
#include "net/http/QVNetworking.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockItem.h"
#include "core/common/TextNumber.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

namespace {
Q_LOGGING_CATEGORY(lcRemarks, "qv.data.remarks")

bool succeeded(const QJsonValue& answer)
{
    // Missing levels give an empty text and so count as refusal; a numeric code does not match
    // either.
    return answer.toObject().value(u"ro").toObject().value(u"respCode").toString() == u"0000";
}
} // namespace

QVStockRemarkCache::QVStockRemarkCache(QObject* parent) : QObject(parent) {}
QVStockRemarkCache::~QVStockRemarkCache() = default;

QString QVStockRemarkCache::host() const
{
    if (!m_host.isEmpty())
        return m_host;
    return QVNetEnvironConfig::sharedConfig().getNetWorkStrWithKey(QStringLiteral("kSmartWatchHost"));
}

void QVStockRemarkCache::ensureLoaded()
{
    if (m_loaded)
        return;
    // Set before the request, so reads made while it is pending do not send another. A failed load
    // leaves it set; cleanCacheInRAM() clears it.
    m_loaded = true;
    reqestStockRemarkInfo({});
}

// The reference is to the live map, so its contents change when answers arrive or remarks are
// edited.
const QHash<QString, QVariantMap>& QVStockRemarkCache::dicStockRemarks()
{
    ensureLoaded();
    return m_remarks;
}

// Null means no name is stored, while an empty name that was stored comes back empty. An empty
// code returns before it can start a load.
QString QVStockRemarkCache::stockRemarkName(const QString& code)
{
    if (code.isEmpty())
        return {};
    const auto& all = dicStockRemarks();
    const auto it = all.constFind(code);
    return it == all.cend() || !it->contains(kRemarkName) ? QString() : it->value(kRemarkName).toString();
}

QString QVStockRemarkCache::stockRemarkNote(const QString& code)
{
    if (code.isEmpty())
        return {};
    const auto& all = dicStockRemarks();
    const auto it = all.constFind(code);
    return it == all.cend() || !it->contains(kRemarkNote) ? QString() : it->value(kRemarkNote).toString();
}

// Replaces the whole entry, so a null name or note drops the one held before; two nulls remove the
// entry.
void QVStockRemarkCache::storeEntry(const QString& code, const QString& name, const QString& note)
{
    if (name.isNull() && note.isNull()) {
        m_remarks.remove(code);
        return;
    }
    QVariantMap entry;
    if (!name.isNull())
        entry.insert(kRemarkName, name);
    if (!note.isNull())
        entry.insert(kRemarkNote, note);
    m_remarks.insert(code, entry);
}

// A null code leaves "object" out, which marks a change of the whole list.
void QVStockRemarkCache::postChanged(const QString& code)
{
    QVariantMap info;
    if (!code.isNull())
        info.insert(QStringLiteral("object"), code);
    QVNotificationCenter::defaultCenter().postNotification(KStockRemarkChangedNotification, this, info);
}

void QVStockRemarkCache::reqestStockRemarkInfo(const QList<QVStockItem>& stocks)
{
    QStringList entries;
    for (const QVStockItem& s : stocks)
        if (!s.securityCode().isEmpty())
            entries << QStringLiteral("%1|%2").arg(s.securityCode(), s.dataType());
    // Captured now and compared when the answer comes, so a list requested before
    // cleanCacheInRAM() cannot fill the next user's cache.
    const quint64 generation = m_generation;
    QPointer<QVStockRemarkCache> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        host(), kQueryPath, QJsonObject{{QStringLiteral("stocks"), entries.join(u',')}},
        [self, generation](const QJsonValue& answer) {
            if (!self || self->m_generation != generation) {
                qCInfo(lcRemarks) << "remark list of an ended session dropped";
                return;
            }
            if (!succeeded(answer)) {
                qCWarning(lcRemarks) << "remark list refused:" << qv::jsonScalarText(answer[u"ro"][u"respCode"]);
                return;
            }
            const QJsonArray data = answer[u"data"].toArray();
            // The answer is merged: stocks it does not name keep their entries.
            for (const QJsonValue& v : data) {
                const QJsonObject o = v.toObject();
                const QString code = qv::jsonScalarText(o.value(u"stockCode"));
                if (code.isEmpty())
                    continue;
                // An absent name or note stays absent; an empty one is kept as given.
                auto member = [&o](QStringView key) -> QString {
                    if (!o.contains(key) || o.value(key).isNull())
                        return {};
                    const QString t = qv::jsonScalarText(o.value(key));
                    // Keeps a present member from being stored as absent.
                    return t.isNull() ? QStringLiteral("") : t;
                };
                self->storeEntry(code, member(u"remark"), member(u"stockDesc"));
            }
            // One notification covers the list, posted from the event loop after this callback; an
            // empty list posts none.
            if (!data.isEmpty())
                QTimer::singleShot(0, self.data(), [self] {
                    if (self)
                        self->postChanged(QString());
                });
        },
        [](const qv::HttpError& error) { qCWarning(lcRemarks) << "remark list failed:" << error.description(); });
}

// Sends a change the caller has already made in the map. The previous entry must be read before
// that change, as it is what a failure restores.
void QVStockRemarkCache::sendChange(const QString& path, const QVariantMap& parameters, const QString& code,
                                    const Entry& previous, Completion completion)
{
    const quint64 serial = m_nextSerial++;
    // Marks this as the newest change of the code. If save 1 fails after save 2 was sent, the
    // serials differ and the text of save 2 stays.
    m_changeSerial.insert(code, serial);
    const quint64 generation = m_generation;
    QPointer<QVStockRemarkCache> self(this);
    auto finish = [self, generation, serial, code, previous, completion, path](bool ok, const QString& why) {
        // The completion is not called in this case.
        if (!self || self->m_generation != generation) {
            // The session ended meanwhile: nothing of it may reach the next user.
            qCInfo(lcRemarks) << "remark answer of an ended session dropped";
            return;
        }
        if (!ok) {
            qCWarning(lcRemarks).noquote() << "remark change" << path << "for" << code << "failed:" << why;
            if (self->m_changeSerial.value(code) == serial) {
                // No previous entry means the stock had no remark, so undoing the change removes
                // the new one.
                if (previous)
                    self->m_remarks.insert(code, *previous);
                else
                    self->m_remarks.remove(code);
                self->postChanged(code);
            }
        }
        // Also reached for a failed change that a newer one has replaced, so the caller still
        // learns its own result.
        if (completion)
            completion(ok);
    };
    QVNetworking::sharedRequest().getDataWithHost(
        host(), path, QJsonObject::fromVariantMap(parameters),
        [finish](const QJsonValue& answer) {
            // This is the server's response code, not the stock code of the enclosing function.
            const QString code = qv::jsonScalarText(answer[u"ro"][u"respCode"]);
            finish(succeeded(answer), QStringLiteral("code %1 %2").arg(code, qv::jsonScalarText(answer[u"ro"][u"respMsg"])));
        },
        [finish](const qv::HttpError& error) { finish(false, error.description()); });
}

void QVStockRemarkCache::requestSaveStockRemarkInfo(const QString& name, const QString& note,
                                                    const QVStockItem& stock, Completion completion)
{
    const QString code = stock.securityCode();
    // Returns without calling the completion, so a caller must not wait for it here.
    if (code.isEmpty() || stock.dataType().isEmpty())
        return;
    // Blank name and note mean there is nothing to keep, so the save becomes a delete.
    if (name.isEmpty() && note.isEmpty()) {
        reqestDeleteStockRemarkInfo(stock, std::move(completion));
        return;
    }
    ensureLoaded();
    // Read before storeEntry() overwrites it.
    const Entry previous = m_remarks.contains(code) ? Entry(m_remarks.value(code)) : std::nullopt;
    // The server gets an empty text for a null member, while the local entry leaves that member
    // out.
    const QVariantMap parameters{{QStringLiteral("stockCode"), code},
                                 {QStringLiteral("dataType"), stock.dataType()},
                                 {QStringLiteral("remark"), name.isNull() ? QStringLiteral("") : name},
                                 {QStringLiteral("stockDesc"), note.isNull() ? QStringLiteral("") : note}};
    storeEntry(code, name, note);
    sendChange(kAddPath, parameters, code, previous, std::move(completion));
    // Posted after the map has changed, so observers reading the cache find the new text without
    // waiting for the answer.
    postChanged(code);
}

void QVStockRemarkCache::reqestDeleteStockRemarkInfo(const QVStockItem& stock, Completion completion)
{
    const QString code = stock.securityCode();
    if (code.isEmpty() || stock.dataType().isEmpty())
        return;
    ensureLoaded();
    const Entry previous = m_remarks.contains(code) ? Entry(m_remarks.value(code)) : std::nullopt;
    // Removed before the server agrees; a refusal brings the previous entry back through
    // sendChange().
    m_remarks.remove(code);
    sendChange(kDeletePath,
               {{QStringLiteral("stockCode"), code}, {QStringLiteral("dataType"), stock.dataType()}}, code,
               previous, std::move(completion));
    postChanged(code);
}

// Ends the session's cache: the next read loads again, and the raised generation makes answers
// still under way be dropped. No notification is posted.
void QVStockRemarkCache::cleanCacheInRAM()
{
    m_remarks.clear();
    m_changeSerial.clear();
    m_loaded = false;
    ++m_generation;
}

/*
 * Asks the platform connection for the unread message counts and keeps the latest answer. The
 * constructor subscribes to the answer's notification before a query can be sent; ownReply then
 * filters what arrives, and an accepted answer replaces the stored counts and reports their total.
 */
#include "app/shell/QVPlatformQueries.h"

#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/watchlist_alert.pb.h"

namespace {
// The reply when it is this object's own and successful.
QVPBResponsePtr ownReply(const QVNotification& n, const QObject* owner)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    // The notification is named after the request type, so answers to other senders can arrive
    // here too; the request id tells them apart.
    if (!r || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), owner))
        return nullptr;
    if (r->responsecode() != 0) {
        qCInfo(lcApp) << "request" << int(r->requestmsgtype()) << "answered" << r->responsecode();
        return nullptr;
    }
    return r;
}
} // namespace

QVPlatformQueries::QVPlatformQueries(QObject* parent) : QObject(parent)
{
    QVSocketNotifyCenter& c = QVSocketNotifyCenter::defaultCenter();
    c.addObserver(
        this,
        [this](const QVNotification& n) {
            const QVPBResponsePtr r = ownReply(n, this);
            if (!r)
                return;
            MsgRecordUnreadCountResponse answer;
            if (!qv::QVAnyPacking::unpack(r->payload(), &answer)) {
                qCWarning(lcApp) << "unread count answer does not unpack";
                return;
            }
            // Stored before the callback runs, so a callback that reads unreadCounts() sees the
            // new numbers. A failed or unreadable answer leaves the previous ones standing.
            m_unread = {answer.sys(), answer.personal(), answer.stockdeliverremind(), answer.stockremind(),
                        answer.riskremind()};
            if (m_unreadChanged)
                m_unreadChanged(m_unread.total());
        },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, MsgRecordUnreadCountRequestMsgType));
}

QVPlatformQueries::~QVPlatformQueries() = default;

void QVPlatformQueries::queryUnreadMsgCount()
{
    // The id is generated from this object, which is what lets ownReply recognise the answer.
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, MsgRecordUnreadCountRequestMsgType, nullptr,
                                                      CommonTools::generalRequestID(this));
}

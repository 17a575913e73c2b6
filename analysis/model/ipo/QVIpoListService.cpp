/*
 * Fetches and holds the rows of one IPO list, with the list chosen by the kind given at
 * construction. A refresh, a reload or a sort change leads to send(), which builds the request for
 * the kind and sends it on the matching connection. The answer returns through the notify centre
 * to answerCallback, which replaces the rows of that kind and then tells the owner. Sort key,
 * order and offset live in members, so later refreshes repeat the last chosen sort. Since the kind
 * does not change, one observer per service is enough.
 */
#include "analysis/model/ipo/QVIpoListService.h"

#include "analysis/model/ipo/QVIpoListColumns.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"

#include <algorithm>

namespace {

// Used both as the number of rows asked for and as the upper bound of the real-time row count in
// send().
constexpr int kPerformanceLimit = 500;
constexpr int kDelayedRows = 20;

// Empty when the payload is missing or does not unpack; answerCallback then returns before it
// changes anything.
template <class T>
std::optional<T> answerOf(const PBResponse& r)
{
    return r.has_payload() ? qv::QVAnyPacking::unpackAs<T>(r.payload()) : std::nullopt;
}

// Copies the rows out, because the unpacked answer lives only inside its switch case.
template <class T, class R>
QList<T> rowsOf(const R& repeated)
{
    return QList<T>(repeated.begin(), repeated.end());
}

} // namespace

QVIpoListService::QVIpoListService(Kind kind, QObject* parent) : QObject(parent), m_kind(kind)
{
    // The rights are looked up at each call and not stored, so a change of user or rights takes
    // effect at the next refresh.
    m_rights = [] { return UserModel::currentUser().canReadLv2(); };
}

QVIpoListService::~QVIpoListService() = default;

quint32 QVIpoListService::requestType() const
{
    switch (m_kind) {
    case Kind::Recent:
        return IPOStockListQueryRequestMsgType;
    case Kind::Filed:
        return IPOStockDeliveryListQueryRequestMsgType;
    case Kind::Performance:
        return HqQueryStockIpoPerfListRequestMsgType;
    case Kind::News:
        break;
    }
    return IPOStockNewsListQueryRequeatMsgType;
}

QVSocketManager::Connection QVIpoListService::connection() const
{
    return m_kind == Kind::Performance ? QVSocketManager::Hq : QVSocketManager::Pt;
}

// Without a rights function the user counts as having no real-time quotes.
bool QVIpoListService::realTime() const { return m_rights && m_rights(); }

// Zero can mean an empty answer or no answer yet; hasAnswer() tells the two apart.
int QVIpoListService::rowCount() const
{
    switch (m_kind) {
    case Kind::Recent:
        return int(m_recent.size());
    case Kind::Filed:
        return int(m_filed.size());
    case Kind::Performance:
        return int(m_performance.size());
    case Kind::News:
        break;
    }
    return int(m_news.size());
}

void QVIpoListService::refreshListData()
{
    switch (m_kind) {
    case Kind::Performance:
        // Without real-time rights the delayed rows are asked for once; the banner's reload
        // (bmpRefreshListData) asks again.
        if (realTime() || !m_hasAnswer)
            send();
        return;
    case Kind::News:
        // A good answer sets the counter to 1. The next 19 refreshes raise it to 20 without
        // sending, and the 20th sends. If that request stays unanswered the counter remains at 20
        // or more, so each later refresh sends again. An empty list skips the wait altogether.
        if (!m_news.isEmpty() && m_refreshInterval < kNewsRefreshEvery) {
            ++m_refreshInterval;
            return;
        }
        ++m_refreshInterval;
        send();
        return;
    case Kind::Recent:
    case Kind::Filed:
        send();
        return;
    }
}

void QVIpoListService::bmpRefreshListData()
{
    // Goes past the rights and first-answer checks of refreshListData; for the other kinds the
    // call does nothing.
    if (m_kind == Kind::Performance)
        send();
}

void QVIpoListService::sortByColumn(const QString& identifier, bool gridAscending)
{
    if (m_kind != Kind::Performance)
        return;
    // Order, offset and key are all set before sending, because send() reads them from the
    // members. The offset returns to 0 since a position in the old sort order means nothing in the
    // new one.
    m_order = QVIpoListColumns::performanceOrder(gridAscending);
    m_offset = QStringLiteral("0");
    m_key = QVIpoListColumns::performanceSortKey(identifier);
    send();
}

void QVIpoListService::send()
{
    const quint32 type = requestType();
    // Registered once, before the first request goes out. The notification name is built from
    // connection and type, so it must match the connection the request is sent on.
    if (!m_observing) {
        m_observing = true;
        const QString name = QVSocketNotifyCenter::nameWithType(
            connection() == QVSocketManager::Pt ? KSocketPtPbNotifyNamPrefix : KSocketHqPbNotifyNamPrefix, int(type));
        QVSocketNotifyCenter::defaultCenter().addObserver(this, [this](const QVNotification& n) { answerCallback(n); },
                                                          name);
    }
    const std::string lang = QVClientConfig::shareClientConfig().languageString().toStdString();
    const QString id = CommonTools::generalRequestID(this);
    // Captures by reference and is used only within this call. The message is local to its case,
    // so a sender must finish with it before returning.
    auto go = [&](const google::protobuf::Message& m) {
        if (m_sender)
            m_sender(connection(), type, m, id);
        else
            QVSocketManager::shareSocketManager().sendRequest(connection(), type, &m, id);
    };
    switch (m_kind) {
    case Kind::Recent: {
        IPOStockListQueryRequest r;
        r.set_exchangetype("K");
        go(r);
        return;
    }
    case Kind::Filed: {
        IPOStockDeliveryListQueryRequest r;
        r.set_boardtype("");
        r.set_pageno("1");
        r.set_pagesize("500");
        r.set_lang(lang);
        go(r);
        return;
    }
    case Kind::Performance: {
        HqQueryStockIpoPerfListRequest r;
        r.set_order(m_order.toStdString());
        r.set_key(m_key.toStdString());
        r.set_offset(m_offset.toStdString());
        r.set_limit(std::to_string(kPerformanceLimit));
        r.set_lang(lang);
        r.set_needpreipo("1");
        // Left unset for a user with real-time rights. Otherwise it is the part of the first 20
        // rows that lies beyond the offset, held between 0 and the limit: offset 0 gives "20",
        // offset 15 gives "5" and offset 30 gives "0".
        if (!realTime()) {
            const int offset = m_offset.toInt();
            r.set_hkneedrealtimenum(std::to_string(std::min(std::max(kDelayedRows - offset, 0), kPerformanceLimit)));
        }
        go(r);
        return;
    }
    case Kind::News: {
        IPOStockNewsListQueryRequeat r;
        r.set_exchangetype("K");
        r.set_offset("0");
        r.set_pagesize("500");
        go(r);
        return;
    }
    }
}

void QVIpoListService::answerCallback(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    // A failed answer or one to another object's request leaves rows, counter and flag untouched,
    // so the list goes on showing its last good rows.
    if (!r || r->responsecode() != 0
        || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this))
        return;
    // Must be read before the rows are replaced below. The -1 lets the owner tell a first answer
    // from one that follows an empty list.
    const int previous = m_hasAnswer ? rowCount() : -1;
    switch (m_kind) {
    case Kind::Recent: {
        const auto a = answerOf<IPOStockListQueryResponse>(*r);
        if (!a)
            return;
        m_recent = rowsOf<StockIpoVo>(a->data());
        break;
    }
    case Kind::Filed: {
        const auto a = answerOf<IPOStockDeliveryListQueryResponse>(*r);
        if (!a)
            return;
        m_filed = rowsOf<StockIpoDeliveryVo>(a->data());
        break;
    }
    case Kind::Performance: {
        const auto a = answerOf<HqQueryStockIpoPrefListResponse>(*r);
        if (!a)
            return;
        m_performance = rowsOf<HqStockIpoDetailVO>(a->data());
        break;
    }
    case Kind::News: {
        const auto a = answerOf<IPOStockNewsListQueryResponse>(*r);
        if (!a)
            return;
        m_news = rowsOf<CmsContentVo>(a->data());
        // Restarts the count at the answer and not at the sending, so the wait between two news
        // requests begins when rows arrive.
        m_refreshInterval = 1;
        break;
    }
    }
    // Set after the rows and before the block runs, so an owner that queries the service from the
    // block finds the new state.
    m_hasAnswer = true;
    if (m_answered)
        m_answered(previous);
}

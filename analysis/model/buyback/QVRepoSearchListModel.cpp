/*
 * Builds a protobuf buyback query from the list's current state and merges its answer into the
 * rows. requestDataList remembers what it sends in two ways: the serialized query suppresses an
 * immediate repeat, and the request id with its page lets pbRequstDataListCallback tell whether an
 * answer still belongs to the list. Scope, dates, sort and page must be set before
 * requestDataList, which reads them at that moment. Results reach the page through the reload and
 * empty-view handlers, each of which may be unset.
 */
#include "analysis/model/buyback/QVRepoSearchListModel.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/envelope.pb.h"

#include <QDate>

namespace {
std::string repoIso(const QString& title)
{
    // "2024/05/10" becomes "2024-05-10". A title in another form gives an invalid QDate, whose
    // text is empty, so the query then carries an empty date.
    const QDate d = QDate::fromString(title, QStringLiteral("yyyy/MM/dd"));
    return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}
} // namespace

QVRepoSearchListModel::QVRepoSearchListModel(QObject* parent) : QObject(parent) {}

// The observer's lambda captures this, so it has to be removed before the object is gone.
QVRepoSearchListModel::~QVRepoSearchListModel() { QVSocketNotifyCenter::defaultCenter().removeObserver(this); }

QString QVRepoSearchListModel::emptyTextForStatus(const QString& statusCode)
{
    if (statusCode == QLatin1String("empty"))
        return QVLocalizedString("该查询时间段内未进行回购");
    if (statusCode == QLatin1String("no_buy_back_since_2009"))
        return QVLocalizedString("公司自2009-01-01至今，未进行过任何的回购");
    if (statusCode == QLatin1String("no_buy_back_since_listing"))
        return QVLocalizedString("公司自上市至今，未进行过任何的回购");
    if (statusCode == QLatin1String("blank"))
        return QVLocalizedString("暂无回购记录");
    return {};
}

void QVRepoSearchListModel::requestDataList()
{
    if (m_startTitle.isEmpty() || m_endTitle.isEmpty())
        return;
    HkBuyBackListRequest r;
    if (m_currentSelectType == 1) {
        r.set_querytype(3);
        r.set_sharecode(m_selected.securityCode.toStdString());
        r.set_datatype(m_selected.dataType.toStdString());
    } else {
        r.set_querytype(m_selected.securityCode == QLatin1String(kOptionalStock) ? 5 : 2);
        r.set_datatype("10000");
    }
    r.set_sortfield(m_sortKey.toStdString());
    r.set_isdesc(m_isDescSort);
    r.set_pageno(m_currentPage);
    r.set_pagesize(kPageSize);
    r.set_startdate(repoIso(m_startTitle));
    r.set_enddate(repoIso(m_endTitle));
    std::string query = r.SerializeAsString();
    // Page, sort and dates are part of the compared text, so page 2 is not taken for a repeat of
    // page 1. The request id is not part of it, since it is made only for a query that is really
    // sent.
    if (query == m_unansweredQuery)
        return;
    m_unansweredQuery = std::move(query);
    const QString id = CommonTools::generalRequestID(this);
    // This has to come after the repeat check: a suppressed repeat of page 1 would otherwise
    // forget the id of the very query whose answer is awaited.
    if (m_currentPage <= 1)
        m_askedPages.clear();
    m_askedPages.insert(id, m_currentPage);
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbRequstDataListCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, HkBuyBackListRequestMsgType));
    if (m_sender)
        m_sender(QVSocketManager::Pt, HkBuyBackListRequestMsgType, r, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, HkBuyBackListRequestMsgType, &r, id);
}

void QVRepoSearchListModel::pbRequstDataListCallback(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    const QString id = r ? QString::fromStdString(r->requestid()) : QString();
    if (!r || !CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    const auto asked = m_askedPages.constFind(id);
    if (asked == m_askedPages.constEnd())
        return; // a query of a list since replaced
    // The page is copied first because erasing invalidates the iterator. With the id gone, a
    // second delivery of the same answer is ignored.
    const int page = asked.value();
    m_askedPages.erase(asked);
    // Cleared before the failure checks below, so that the same query can be sent again after an
    // error code or an unreadable payload.
    m_unansweredQuery.clear();
    if (r->responsecode() != 0)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<HkBuyBackListResponse>(r->payload());
    if (!answer)
        return;
    const QString company = QString::fromStdString(answer->sharecode());
    // An answer that names no company passes this check.
    if (!company.isEmpty() && company != m_selected.securityCode)
        return; // a company the user has left
    if (answer->hkbuyback_size() > 0) {
        if (page <= 1)
            m_rows.clear();
        for (const HkBuyBack& b : answer->hkbuyback())
            m_rows.append(QVRepoModel::modelWithBuyBack(b));
        if (m_reload)
            m_reload();
        if (m_hideEmpty)
            m_hideEmpty();
        return;
    }
    if (page > 1) {
        // Scrolled past the last page: the rows shown are the whole list, not an empty one, so
        // the empty-state view would hide real rows.
        m_reachedEnd = true;
        return;
    }
    const QString status = QString::fromStdString(answer->statuscode());
    // An empty text doubles as the sign of an unknown status, which is logged and hides the
    // empty-state view.
    const QString text = emptyTextForStatus(status);
    if (!text.isEmpty()) {
        if (m_showEmpty)
            m_showEmpty(text);
    } else {
        qCInfo(lcAnalysis) << "buyback list: status" << status;
        if (m_hideEmpty)
            m_hideEmpty();
    }
}

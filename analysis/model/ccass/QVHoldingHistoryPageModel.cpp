/*
 * Loads one participant's holdings of one security page by page over the socket and turns the
 * records into table cells and panel texts. setPair comes first; requestHoldingList then sends a
 * request whose id carries this model's owner token and, for a further page, a suffix. The answer
 * returns through the notification centre to historyListCallBack, which drops what is not this
 * model's, and takeAnswer merges the rest into the list and calls the reload handler. The length
 * of that list decides which page is asked for next and which answer is accepted.
 */
#include "analysis/model/ccass/QVHoldingHistoryPageModel.h"
#include "data/clock/QVTimestamper.h"

#include "analysis/model/ccass/QVHoldingColumnTitles.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/CountString.h"
#include "core/common/TextNumber.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QTimeZone>

#include <algorithm>
#include <cstdlib>

Q_LOGGING_CATEGORY(lcHoldingHistoryPage, "qv.ccass.holdinghistory.page")

namespace {

QString pageText(const std::string& s) { return QString::fromStdString(s); }

QString pageCountCell(const std::string& raw)
{
    const QString grouped = qv::CountString::thousandNum(pageText(raw));
    const qsizetype dot = grouped.indexOf(u'.');
    return dot < 0 ? grouped : grouped.left(dot);
}

// An empty value stays empty, so that no lone percent sign appears in the table.
QString pagePercentCell(const std::string& raw) { return raw.empty() ? QString() : pageText(raw) + u'%'; }

QString pageColorOf(double value, double reference)
{
    // Compared as float, so two values that differ only beyond float precision get the colour for
    // no change.
    const float v = float(value), r = float(reference);
    if (v > r)
        return QVHoldingHistoryPageModel::kRiseColor;
    if (v < r)
        return QVHoldingHistoryPageModel::kFallColor;
    return QVHoldingHistoryPageModel::kSameColor;
}

} // namespace

QVHoldingHistoryPageModel::QVHoldingHistoryPageModel(QObject* parent) : QObject(parent)
{
    // CCASS days are Hong Kong days, whatever zone the machine runs in.
    m_today = [] { return QVTimestamper::shareTimestamper().serverDate().toString(QStringLiteral("yyyy-MM-dd")); };
    // Registered once for the model's life; answers of other requesters are told apart by id.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { historyListCallBack(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, BrokerShareholdingListRequestMsgType));
}

// The observer's lambda holds this object's pointer, so the registration has to end with the
// object.
QVHoldingHistoryPageModel::~QVHoldingHistoryPageModel() { QVSocketNotifyCenter::defaultCenter().removeObserver(this); }

void QVHoldingHistoryPageModel::setPair(const QString& securityCode, const QString& dataType,
                                        const QString& participantCode)
{
    // Records of another pair must not mix with the new one, and the page number is derived from
    // the list's length. A change of the data type alone keeps the list.
    if (securityCode != m_securityCode || participantCode != m_participantCode)
        m_holdList.clear();
    m_securityCode = securityCode;
    m_dataType = dataType;
    m_participantCode = participantCode;
}

int QVHoldingHistoryPageModel::pageNumber(bool loadMore, qsizetype loaded)
{
    if (!loadMore)
        return 1;
    // 250 loaded records ask for page 2, and 300 for page 3, since a partly filled page counts as
    // loaded. An empty list gives page 1.
    return int((loaded + kPageSize - 1) / kPageSize) + 1;
}

// Asked when the page's tab is selected, on its 3-second tick while the list is empty, and for
// the next page when the table or the chart comes near the oldest loaded date.
bool QVHoldingHistoryPageModel::requestHoldingList(bool loadMore)
{
    // Returns false with the request flag untouched. The method does not check that flag itself; a
    // caller that wants one request at a time has to look at isRequesting first.
    if (m_securityCode.isEmpty() || m_participantCode.isEmpty())
        return false;
    BrokerShareholdingListRequest r;
    r.set_brokercode(m_participantCode.toStdString());
    r.set_sharecode(m_securityCode.toStdString());
    r.set_datatype(m_dataType.toStdString());
    r.set_pagesize(kPageSize);
    r.set_pageno(pageNumber(loadMore, m_holdList.size()));
    r.set_enddate(m_today().toStdString());
    QString id = CommonTools::generalRequestID(m_owner);
    // The suffix is the only mark that tells the answer of a further page from that of a first
    // page; historyListCallBack looks for it.
    if (loadMore)
        id += kLoadMoreSuffix;
    // Set before sending, so that a sender which answers at once can clear it; set afterwards, the
    // flag would stay on.
    m_isRequesting = true;
    if (m_sender)
        m_sender(BrokerShareholdingListRequestMsgType, r, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, BrokerShareholdingListRequestMsgType, &r, id);
    return true;
}

void QVHoldingHistoryPageModel::historyListCallBack(const QVNotification& n)
{
    // Any answer of the type ends the wait, whoever asked for it.
    m_isRequesting = false;
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r)
        return;
    const QString id = pageText(r->requestid());
    // An answer to another requester or one with a non-zero response code leaves the list as it is
    // and does not call the reload handler.
    if (!CommonTools::judgeRequestIDHandleByObject(id, m_owner) || r->responsecode() != 0)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<BrokerShareholdingListResponse>(r->payload());
    if (!answer)
        return;
    // Splitting at the double underscore gives two parts when the load-more suffix is there. This
    // relies on the generated id having no double underscore of its own.
    takeAnswer(*answer, id.split(QStringLiteral("__")).size() == 2);
}

void QVHoldingHistoryPageModel::takeAnswer(const BrokerShareholdingListResponse& answer, bool loadMore)
{
    // A first page replaces the whole list, even when the answer has no records.
    if (!loadMore) {
        m_holdList.clear();
    } else {
        // Only the page after the ones loaded extends the list: a repeated answer, or a late one
        // for a page the list has already passed (a first page came in meanwhile), would
        // duplicate dates or leave a gap.
        const int loadedPages = int((m_holdList.size() + kPageSize - 1) / kPageSize);
        // With 250 records loaded only page 2 is accepted; with 480 loaded, two pages count as
        // loaded and only page 3 is.
        if (answer.pageno() != loadedPages + 1) {
            qCDebug(lcHoldingHistoryPage) << "page" << answer.pageno() << "dropped with" << loadedPages << "pages loaded";
            return;
        }
    }
    for (const Shareholding& s : answer.shareholding())
        m_holdList.append(s);
    // Newest first, the reverse of the order the chart model works with, so a list handed to the
    // chart has to be sorted again. Records of the same date keep their order of arrival.
    std::stable_sort(m_holdList.begin(), m_holdList.end(),
                     [](const Shareholding& a, const Shareholding& b) { return a.holdingdate() > b.holdingdate(); });
    if (m_reload)
        m_reload();
}

bool QVHoldingHistoryPageModel::shouldLoadMoreFromTable(qsizetype firstVisibleRow, qsizetype visibleRowCount,
                                                        qsizetype rowCount, bool requesting)
{
    if (rowCount == 0 || requesting)
        return false;
    // With 250 rows and 20 visible, loading starts once the first visible row is 180: 180 + 20 +
    // 50 = 250. A table of 50 rows or fewer meets the rule at any position.
    return firstVisibleRow + visibleRowCount + 50 >= rowCount;
}

// These strings are the keys that columnTitle and cellText compare with. A new identifier needs
// its own branch in cellText, or its cells stay empty.
const QStringList& QVHoldingHistoryPageModel::columnIdentifiers()
{
    static const QStringList ids{QStringLiteral("holdingDate"), QStringLiteral("holdingCount"), QStringLiteral("change"),
                                 QStringLiteral("holdingPercent"), QStringLiteral("stake"), QStringLiteral("tradeDate"),
                                 QStringLiteral("closePrice"), QStringLiteral("marketValue")};
    return ids;
}

// The two titles specific to this list are tested before the shared lookup, which would otherwise
// decide them.
QString QVHoldingHistoryPageModel::columnTitle(const QString& id)
{
    if (id == u"holdingDate")
        return QVLocalizedString("持股日期");
    if (id == u"closePrice")
        return QVLocalizedString("收盘价");
    if (id == u"shareCode" || id == u"shareName")
        return {}; // not columns of this list
    return qv::ccass::holdingColumnTitle(id);
}

bool QVHoldingHistoryPageModel::isCentredColumn(const QString& id) { return id == u"holdingDate" || id == u"tradeDate"; }

QString QVHoldingHistoryPageModel::cellText(const Shareholding& r, const QString& id)
{
    if (id == u"holdingDate")
        return pageText(r.holdingdate());
    if (id == u"holdingCount")
        return pageCountCell(r.holdingcount());
    if (id == u"change")
        return pageCountCell(r.change());
    if (id == u"holdingPercent")
        return pagePercentCell(r.holdingpercent());
    if (id == u"stake")
        return pagePercentCell(r.stake());
    if (id == u"tradeDate")
        return pageText(r.tradedate());
    if (id == u"closePrice") {
        const QString close = pageText(r.closeprice());
        // The same test as the chart's hasUsableClose: a day shown as dashes here has no slot in
        // the chart.
        return !close.isEmpty() && qv::textDoubleValue(close) != 0 ? close : QStringLiteral("--");
    }
    // Unlike the counts, the market value keeps its decimals.
    if (id == u"marketValue")
        return qv::CountString::thousandNum(pageText(r.marketvalue()));
    return {};
}

QVHoldingHistoryPageModel::ValueTexts QVHoldingHistoryPageModel::valueTexts(const Shareholding* r)
{
    static const Shareholding kNone;
    // Without a record an empty one is read, so the panel gets its texts and colours by the same
    // path.
    const Shareholding& record = r ? *r : kNone;
    ValueTexts out;
    out.ratio = QString::asprintf("%.2f", qv::textDoubleValue(pageText(record.holdingpercent()))) + u'%';
    const double close = qv::textDoubleValue(pageText(record.closeprice()));
    out.close = QString::asprintf("%.3f", close);
    // The close is coloured against the record's own previous close, the change against 0.
    out.closeColor = pageColorOf(close, qv::textDoubleValue(pageText(record.precloseprice())));
    const qint64 c = qv::textLongLongValue(pageText(record.change()));
    // Only a plus sign is added; a negative number brings its own minus.
    const QString sign = c >= 1 ? QStringLiteral("+") : QString();
    out.changeColor = pageColorOf(double(c), 0);
    // Tested by size, so decreases are shortened too: 25000 is passed on as 2.5 with its unit,
    // while 9999 is written as +9999.
    if (std::llabs(c) >= 10000)
        out.change = sign + qv::units::figureText(double(c) / 10000.0, 1e4, "万", 2);
    else
        out.change = sign + QString::number(c);
    return out;
}

/*
 * Keeps one participant's holdings of one day in step with the server. A new participant, a picked
 * day or a new sort goes back to page 0, forgets the requests still open and sends a fresh one,
 * while scrolling asks for the next page. Answers arrive through the socket notification centre,
 * are matched by request id to the page they were asked for, merged into the rows, sorted again
 * and reported through the reload handler. Cell texts, chart selection and row clicks then read
 * those rows by index.
 */
#include "analysis/model/ccass/QVParticipantSearchModel.h"

#include "analysis/model/ccass/QVCcassSearchSupport.h"
#include "analysis/model/ccass/QVCountingRankingRules.h"
#include "analysis/model/ccass/QVHoldingColumnTitles.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <algorithm>

namespace {

const QString kHoldingsShowHistoryWindow = QStringLiteral("KQVNotifyShowHistoryWindow");
const QString kHoldingsIsoPattern = QStringLiteral("yyyy-MM-dd");

// Has no branch for "priceAvg": that key, like an unknown one, ends at the average price. Callers
// therefore check isHoldingsNumericKey() first, as sorted() does.
QString holdingNumericField(const QVParticipantHoldingStockModel& r, const QString& key)
{
    if (key == u"holdingCount")
        return r.holdingCount();
    if (key == u"change")
        return r.holdingChangeCount();
    if (key == u"holdingPercent")
        return r.holdingPercent();
    if (key == u"stake")
        return r.changePercent();
    if (key == u"marketValue")
        return r.holdingValue();
    return r.averagePrice();
}

// Decides both that a column sorts by number and that it is right-aligned. A key added here also
// needs its branch in holdingNumericField(), or the column would sort by average price.
bool isHoldingsNumericKey(const QString& key)
{
    return key == u"holdingCount" || key == u"change" || key == u"holdingPercent" || key == u"stake"
           || key == u"marketValue" || key == u"priceAvg";
}

std::shared_ptr<QVStockModel> holdingsStockOf(const QString& code)
{
    return code.isEmpty() ? nullptr : QVDataCenter::shareInstance().getStockWithStockCode(code);
}

} // namespace

QVParticipantSearchModel::QVParticipantSearchModel(QObject* parent)
    : QObject(parent), m_participant(defaultParticipant())
{
    // The notification name is built from the message type alone, so answers to requests of other
    // objects can arrive here too; pbRequestHoldingsData() sorts them out by request id.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbRequestHoldingsData(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, BrokerShareholdingPageRequestMsgType));
}

// The observer's lambda holds a bare pointer to this object, so the registration has to end with
// it.
QVParticipantSearchModel::~QVParticipantSearchModel() { QVSocketNotifyCenter::defaultCenter().removeObserver(this); }

QVParticipantModel QVParticipantSearchModel::defaultParticipant()
{
    const QString name = QVLocalizedString("数仓_汇丰银行");
    return QVParticipantModel::participantWithCode(kDefaultParticipantCode, name, name);
}

QString QVParticipantSearchModel::participantLabel(const QVParticipantModel& p)
{
    const QString name = !p.participantShortName().isEmpty() ? p.participantShortName() : p.participantName();
    return name.isEmpty() ? p.participantCode() : p.participantCode() + u' ' + name;
}

QDate QVParticipantSearchModel::dateOfText(const QString& text)
{
    return qv::ccass::dateOfButtonText(text);
}

QString QVParticipantSearchModel::textOfDate(const QDate& date)
{
    return qv::ccass::buttonTextOfDate(date);
}

// ---------------------------------------------------------------- what is shown

void QVParticipantSearchModel::setSearchDateWithDateString(const QString& text)
{
    if (text.isEmpty())
        return;
    // The text is stored unchecked. If dateOfText() cannot read it, holdingDate() is invalid, and
    // requestRows() and tellInfoChanged() then do nothing.
    m_searchDate = text;
    if (m_reload)
        m_reload(false); // the date button shows the new day
    if (m_rows.isEmpty())
        requestRows();
    tellInfoChanged();
}

void QVParticipantSearchModel::setParticipant(const QVParticipantModel& participant)
{
    m_participant = participant;
    // The reset must come before the request: it sets page 0 and empties m_pending, so in the
    // reverse order the new request's id would be forgotten and its answer dropped.
    resetRows();
    requestRows();
    tellInfoChanged();
}

// Writes the day directly instead of through setSearchDateWithDateString(), which would send a
// query of its own while there are no rows. A date whose text is empty leaves the current day in
// place.
void QVParticipantSearchModel::selectParticipant(const QVParticipantModel& participant, const QDate& date)
{
    // The day first, then the participant: one query for both.
    if (const QString text = textOfDate(date); !text.isEmpty())
        m_searchDate = text;
    setParticipant(participant);
}

void QVParticipantSearchModel::timerEvent()
{
    if (!m_rows.isEmpty() || m_participant.participantCode().isEmpty())
        return;
    // A retry takes the same path as a change of participant: ids of earlier requests are
    // forgotten, so only the answer to the newest one counts, and the info handler is told again.
    selectParticipant(m_participant, holdingDate());
}

void QVParticipantSearchModel::judgeNeedLoadMoreData(double gridHeight, double rowHeight)
{
    // The 350 makes the request go out before the rows run out. With 100 rows of height 24 the
    // rows take 2400, so a grid height of 2051 asks for more and 2050 does not.
    if (gridHeight + 350 > double(m_rows.size()) * rowHeight)
        loadMoreData();
}

void QVParticipantSearchModel::loadMoreData()
{
    // Without rows the first page is what is asked for (a later page would come back into an
    // empty table, or be wiped by the first page arriving after it); with every row of the total
    // in, a further page would come back empty.
    if (m_rows.isEmpty() || (m_totalCount && m_rows.size() >= *m_totalCount))
        return;
    // The page moves on when it is asked for, not when it arrives. With a total of 250, page 1 is
    // asked for at 100 rows and page 2 at 200; at 250 rows the check above stops further requests.
    ++m_currentPage;
    requestRows();
}

QVParticipantSearchModel::PickResult QVParticipantSearchModel::pickDate(const QDate& picked, const QDate& today)
{
    if (!picked.isValid())
        return PickResult::Ignored;
    // The earliest day is the first of the same month one year back: for 2024-05-17 that is
    // 2023-05-01, so 2023-04-30 is too early. Using day 1 also keeps the limit a real date when
    // today is 29 February.
    if (picked < QDate(today.year() - 1, today.month(), 1))
        return PickResult::TooEarly;
    if (picked > today)
        return PickResult::Ignored;
    // Nothing is changed before this point, so a refused pick leaves the day, the rows and the
    // open requests as they were.
    m_searchDate = textOfDate(picked);
    resetRows();
    requestRows();
    tellInfoChanged();
    return PickResult::Accepted;
}

void QVParticipantSearchModel::setSort(const QString& key, bool descending)
{
    m_sortKey = key;
    m_isDescSort = descending;
    m_currentPage = 0;
    // The loaded rows take the new order at once; page 0 in the server's order replaces them.
    m_rows = sorted(m_rows, m_sortKey, m_isDescSort);
    // Pages asked for in the old order must not be added to rows in the new one. This has to
    // happen before requestRows() registers the new id.
    m_pending.clear();
    m_totalCount.reset();
    if (m_reload)
        m_reload(false);
    requestRows();
}

void QVParticipantSearchModel::resetRows()
{
    m_rows.clear();
    m_currentPage = 0;
    // Only the paging total is forgotten. m_shownCount keeps the last answer's total until page 0
    // arrives, so the displayed count does not vanish in between.
    m_totalCount.reset();
    // Answers to what was asked before belong to another participant, day or sort.
    m_pending.clear();
    if (m_reload)
        m_reload(false);
}

void QVParticipantSearchModel::tellInfoChanged()
{
    const QDate date = holdingDate();
    if (m_infoChanged && date.isValid() && !m_participant.participantCode().isEmpty())
        m_infoChanged(m_participant, date);
}

// ---------------------------------------------------------------- request and answer

void QVParticipantSearchModel::requestRows()
{
    const QDate date = holdingDate();
    if (!date.isValid() || m_participant.participantCode().isEmpty())
        return;
    BrokerShareholdingPageRequest r;
    r.set_brokercode(m_participant.participantCode().toStdString());
    // The day is held as button text and goes out in ISO form, so it passes through QDate here.
    r.set_date(date.toString(kHoldingsIsoPattern).toStdString());
    r.set_sortfield(m_sortKey.toStdString());
    r.set_isdesc(m_isDescSort);
    r.set_pageno(int(m_currentPage));
    r.set_pagesize(kPageSize);
    r.set_datetype("10000");
    // The id is generated from this object, which lets judgeRequestIDHandleByObject() recognise
    // the answer later. The suffix only marks later pages; the page number itself is taken from
    // m_pending.
    QString id = CommonTools::generalRequestID(this);
    if (m_currentPage > 0)
        id += QStringLiteral("__loadMore");
    // Registered before sending, so that the id is known even if the answer comes back during the
    // send call.
    m_pending.insert(id, m_currentPage);
    qv::ccass::sendSearchRequest(m_sender, BrokerShareholdingPageRequestMsgType, r, id);
}

void QVParticipantSearchModel::pbRequestHoldingsData(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r)
        return;
    const QString id = QString::fromStdString(r->requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    const auto it = m_pending.constFind(id);
    if (it == m_pending.constEnd())
        return; // asked for another participant, day or sort
    // The page is copied out first because erasing invalidates the iterator. Erasing before the
    // response code is checked means a failed answer leaves no entry behind, and a second answer
    // with the same id is ignored.
    const qint64 page = it.value();
    m_pending.erase(it);
    // A failure leaves the rows alone and does not call the reload handler; while the table is
    // empty, timerEvent() asks again.
    if (r->responsecode() != 0)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<BrokerShareholdingPageResponse>(r->payload());
    if (!answer)
        return;
    applyResponse(*answer, page);
}

void QVParticipantSearchModel::applyResponse(const BrokerShareholdingPageResponse& a, qint64 page)
{
    if (a.shareholding_size() == 0) {
        // An empty page 0 means there are no holdings, whereas an empty later page leaves the
        // loaded rows in place.
        if (page == 0)
            m_rows.clear();
    } else {
        if (page == 0)
            m_rows.clear();
        for (const ShareholdingData& d : a.shareholding()) {
            QVParticipantHoldingStockModel row = QVParticipantHoldingStockModel::modelWithData(d);
            // The name is filled in before the sort below, which may compare names, and cellText()
            // makes links only for rows that have one.
            if (row.name().isEmpty())
                if (const auto stock = holdingsStockOf(row.code() + QStringLiteral(".HK")))
                    row.setName(stock->name());
            const QDate traded = QDate::fromString(row.tradeDate(), kHoldingsIsoPattern);
            row.setTradeDateShow(traded.isValid() ? textOfDate(traded) : QString());
            m_rows.append(row);
        }
        // The whole list is sorted, not just the new page, so that rows of different pages end up
        // in one order.
        m_rows = sorted(m_rows, m_sortKey, m_isDescSort);
    }
    // Page 0 always sets the total, a later page only with a count of at least 1: after 250 from
    // page 0, a 0 from page 1 leaves 250. A total of 0 on page 0 also stops loadMoreData(), even
    // if rows came with it.
    if (a.totalcount() >= 1 || page == 0) {
        m_shownCount = std::max(0, a.totalcount());
        m_totalCount = m_shownCount;
    }
    if (m_reload)
        m_reload(true);
}

// Each comparison is written in ascending sense and the direction is handed to stableSorted(). A
// key that is none of the known columns returns the rows in the order they came.
QList<QVParticipantHoldingStockModel> QVParticipantSearchModel::sorted(const QList<QVParticipantHoldingStockModel>& rows,
                                                                       const QString& key, bool descending)
{
    using Row = QVParticipantHoldingStockModel;
    std::function<bool(const Row&, const Row&)> less;
    if (key == u"shareCode")
        less = [](const Row& a, const Row& b) { return a.code() < b.code(); };
    else if (key == u"shareName")
        less = [](const Row& a, const Row& b) { return a.name() < b.name(); };
    else if (key == u"tradeDate")
        less = [](const Row& a, const Row& b) {
            // Compared as dates, not as text; one that does not read is an invalid QDate, which
            // compares below any valid one.
            return QDate::fromString(a.tradeDate(), kHoldingsIsoPattern) < QDate::fromString(b.tradeDate(), kHoldingsIsoPattern);
        };
    else if (isHoldingsNumericKey(key))
        less = [key, descending](const Row& a, const Row& b) {
            return qv::ccass::sortNumberOf(holdingNumericField(a, key), descending)
                   < qv::ccass::sortNumberOf(holdingNumericField(b, key), descending);
        };
    else
        return rows;
    return qv::ccass::stableSorted(rows, less, descending);
}

// ---------------------------------------------------------------- cells and clicks

QVParticipantSearchModel::CellText QVParticipantSearchModel::cellText(const QString& id, int row) const
{
    // A row outside the list gives an empty cell without a link, so an index that outlived a reset
    // is harmless here.
    if (row < 0 || row >= m_rows.size())
        return {};
    const QVParticipantHoldingStockModel& r = m_rows.at(row);
    const bool link = !r.code().isEmpty() && !r.name().isEmpty();
    // Absence is judged by the raw text, because a twin can be filled even then, as
    // shareCountShow() gives "0" for an absent text.
    auto shown = [](const QString& raw, const QString& show) { return raw.isEmpty() ? QStringLiteral("--") : show; };
    if (id == u"shareCode")
        return {shown(r.codeShow(), r.codeShow()), link};
    if (id == u"shareName")
        return {shown(r.name(), r.name()), link};
    if (id == u"holdingCount")
        return {shown(r.holdingCount(), r.holdingCountShow())};
    if (id == u"change")
        return {shown(r.holdingChangeCount(), r.holdingChangeCountShow())};
    if (id == u"holdingPercent")
        return {shown(r.holdingPercent(), r.holdingPercentShow())};
    if (id == u"stake")
        return {shown(r.changePercent(), r.changePercentShow()), link};
    if (id == u"marketValue")
        return {shown(r.holdingValue(), r.holdingValueShow())};
    if (id == u"priceAvg")
        return {shown(r.averagePrice(), r.averagePrice())};
    if (id == u"tradeDate")
        return {shown(r.tradeDate(), r.tradeDateShow())};
    return {QStringLiteral("")};
}

std::shared_ptr<QVStockModel> QVParticipantSearchModel::selectedStockOfRow(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const QString code = m_rows.at(row).code();
    // A code that already carries a suffix is looked up as it stands, and no other spelling is
    // tried.
    if (code.contains(QStringLiteral(".hk")) || code.contains(QStringLiteral(".HK")))
        return holdingsStockOf(code);
    if (auto stock = holdingsStockOf(code + QStringLiteral(".HK")))
        return stock;
    return holdingsStockOf(code + QStringLiteral(".hk"));
}

std::shared_ptr<QVStockModel> QVParticipantSearchModel::jumpStockOfRow(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const QString code = m_rows.at(row).code();
    // The first spelling the data center knows wins. For "00005" these are "00005", "00005.HK" and
    // "00005.hk", so unlike selectedStockOfRow() the bare code is tried too.
    for (const QString& candidate : {code, code + QStringLiteral(".HK"), code + QStringLiteral(".hk")})
        if (auto stock = holdingsStockOf(candidate))
            return stock;
    return nullptr;
}

bool QVParticipantSearchModel::jumpToStockQuery(int row) const
{
    const QDate date = holdingDate();
    const auto stock = jumpStockOfRow(row);
    if (!date.isValid() || !stock)
        return false;
    // The second date is simply the calendar day before, with no regard to trading days: Monday
    // 2024-03-04 gives Sunday 2024-03-03.
    QVNotificationCenter::defaultCenter().postNotification(
        qv::ccass::kNotifyStockTransferSelectItem, nullptr,
        {{QStringLiteral("date"), date},
         {QStringLiteral("secondDate"), date.addDays(-1)},
         {QStringLiteral("stockItem"), QVariant::fromValue(QVStockItem::itemWithItem<QVStockItem>(*stock))}});
    return true;
}

bool QVParticipantSearchModel::showHistoryWindow(int row) const
{
    const QDate date = holdingDate();
    const auto stock = jumpStockOfRow(row);
    if (!date.isValid() || !stock || m_participant.participantCode().isEmpty())
        return false;
    // Receivers find the values by these exact keys, including the spelling "partcipant". The day
    // travels as ISO text here, while jumpToStockQuery() sends a QDate.
    QVNotificationCenter::defaultCenter().postNotification(
        kHoldingsShowHistoryWindow, nullptr,
        {{QStringLiteral("item"), QVariant::fromValue(QVStockItem::itemWithItem<QVStockItem>(*stock))},
         {QStringLiteral("partcipant"), QVariant::fromValue(m_participant)},
         {QStringLiteral("currentDate"), date.toString(kHoldingsIsoPattern)}});
    return true;
}

// ---------------------------------------------------------------- columns

QList<QVParticipantSearchModel::ColumnInfo> QVParticipantSearchModel::defaultColumns()
{
    static const struct {
        const char* id;
        double width;
    } kDefaults[] = {{"shareCode", 60},       {"shareName", 150}, {"holdingCount", 120},
                     {"change", 120},         {"holdingPercent", 100}, {"stake", 86},
                     {"marketValue", 120},    {"priceAvg", 86},   {"tradeDate", 100}};
    QList<ColumnInfo> out;
    qint64 tag = 0;
    // The table holds only ids and widths; title and alignment are derived from the id, and tags
    // count from 0 in table order.
    for (const auto& d : kDefaults) {
        const QString identifier = QString::fromLatin1(d.id);
        out.append({identifier, titleOf(identifier), d.width, alignmentOf(identifier), tag++});
    }
    return out;
}

QString QVParticipantSearchModel::titleOf(const QString& id)
{
    // This column has its own title here; the other ids use the titles shared through
    // holdingColumnTitle().
    if (id == u"priceAvg")
        return QVLocalizedString("变动均价");
    return qv::ccass::holdingColumnTitle(id);
}

Qt::Alignment QVParticipantSearchModel::alignmentOf(const QString& id)
{
    if (id == u"tradeDate")
        return Qt::AlignCenter;
    if (isHoldingsNumericKey(id))
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

std::optional<QList<QVParticipantSearchModel::ColumnInfo>> QVParticipantSearchModel::columnsFromStored(
    const QVariant& stored, int existing)
{
    const auto widths = qv::ccass::storedColumnWidths(stored, existing);
    if (!widths)
        return std::nullopt;
    // Only ids, their order and widths come from the store, and tags are numbered anew. Widths are
    // held between 66 and 186, so a stored 60 comes back as 66 and 200 as 186.
    QList<ColumnInfo> out;
    qint64 tag = 0;
    // A width that does not read stays within the column's limits.
    for (const auto& [id, width] : *widths)
        out.append({id, titleOf(id), std::clamp(width, 66.0, 186.0), alignmentOf(id), tag++});
    return out;
}

QVariantMap QVParticipantSearchModel::layoutToStore(const QList<ColumnInfo>& columns)
{
    // Title and alignment are not stored, since columnsFromStored() derives them again from the
    // identifier.
    QVariantList list;
    for (const ColumnInfo& c : columns)
        list.append(QVariantMap{{QStringLiteral("identifier"), c.identifier},
                                {QStringLiteral("columnTagKey"), c.tag},
                                {QStringLiteral("currentWidth"), c.width}});
    return qv::ccass::columnLayoutToStore(list);
}

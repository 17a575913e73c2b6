/*
 * Turns a security and two date texts into one request, and its answer into the sorted rows of a
 * table. Choosing a security or picking a day writes the shared texts first, then requestRows
 * empties the rows, sends the query and remembers its id. The answer comes back through the socket
 * notification, is matched against that id, and applyResponse rebuilds the rows under the current
 * sort key and calls the reload handler. The remaining methods read those rows and texts to
 * produce cells, post click notifications and describe the columns, whose string identifiers tie
 * sorting, titles, alignment and cells together.
 */
#include "analysis/model/ccass/QVStockQuerySearchModel.h"

#include "analysis/model/ccass/QVCcassSearchSupport.h"
#include "analysis/model/ccass/QVHoldingColumnTitles.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <algorithm>

namespace {

const QString kJumpParticipantQuery = QStringLiteral("KQVNotifyJumpParticipantQuery");
const QString kShowHistoryWindow = QStringLiteral("KQVNotifyShowHistoryWindow");

// Button text to the dashed form used in requests, "2024/05/17" becoming "2024-05-17". Text that
// is no date gives an empty string, which showHistoryWindow uses as its test for a missing date.
QString isoOf(const QString& buttonText)
{
    const QDate d = QVStockQuerySearchModel::dateOfText(buttonText);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString numericField(const QVParticipantModel& r, const QString& key)
{
    if (key == u"holdingCount")
        return r.holdingCount();
    if (key == u"change")
        return r.holdingChangeCount();
    if (key == u"holdingPercent")
        return r.holdingPercent();
    // The fallthrough stands for "stake": sorted() passes only the four numeric keys, so a new
    // numeric column needs its own branch here as well as a place in that condition.
    return r.changePercent();
}

} // namespace

QVStockQuerySearchModel::QVStockQuerySearchModel(QObject* parent) : QObject(parent)
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbRequestParticipantListData(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, ShareBrokerListRequestMsgType));
}

// The registered lambda holds a bare this, so the registration has to end with the object; a later
// answer would otherwise call into freed memory.
QVStockQuerySearchModel::~QVStockQuerySearchModel() { QVSocketNotifyCenter::defaultCenter().removeObserver(this); }

QDate QVStockQuerySearchModel::dateOfText(const QString& text)
{
    return qv::ccass::dateOfButtonText(text);
}

QString QVStockQuerySearchModel::textOfDate(const QDate& date)
{
    return qv::ccass::buttonTextOfDate(date);
}

void QVStockQuerySearchModel::selectStockItem(const QVStockItem& item, const QDate& startDate, const QDate& endDate)
{
    m_stockItem = item;
    m_endDate = endDate;
    m_startText = textOfDate(startDate);
    m_endText = textOfDate(endDate);
    // requestRows reads the security and both texts from the members, so they must be written
    // before this call. The handler below runs afterwards and finds the new range already in
    // place.
    requestRows();
    if (m_dataChanged)
        m_dataChanged(item, endDate);
}

void QVStockQuerySearchModel::stockItemChangedWithSearchItem(const QVStockItem& item)
{
    selectStockItem(item, dateOfText(m_startText), dateOfText(m_endText));
}

void QVStockQuerySearchModel::timerEvent()
{
    const QDate start = dateOfText(m_startText), end = dateOfText(m_endText);
    // An answer with no brokers, a failed one and one that cannot be decoded all leave the list
    // empty, so each leads to another query on the next tick. The retry goes through
    // selectStockItem and therefore also calls the data-changed handler again.
    if (!m_stockItem || !start.isValid() || !end.isValid() || hasRows())
        return;
    selectStockItem(*m_stockItem, start, end);
}

QVStockQuerySearchModel::PickResult QVStockQuerySearchModel::pickDate(bool startButton, const QDate& picked,
                                                                        const QDate& today)
{
    const QString& ownText = startButton ? m_startText : m_endText;
    // A button without text has no range to change yet, so the first range must come from
    // selectStockItem.
    if (ownText.isEmpty() || !picked.isValid())
        return PickResult::Ignored;
    // The floor is the first day of the same month one year back: with today at 2023-05-17,
    // 2022-05-01 is accepted and 2022-04-30 is too early.
    if (picked < QDate(today.year() - 1, today.month(), 1))
        return PickResult::TooEarly;
    // The range is tried out on local dates before any member changes, so a refused pick leaves
    // texts and rows as they were. The limit is a 365-day distance: 2022-03-10 to 2023-03-10
    // passes, while an end of 2023-03-11 gives 366 and is refused.
    const QDate from = startButton ? picked : dateOfText(m_startText);
    const QDate to = startButton ? dateOfText(m_endText) : picked;
    // A start after the end gives a negative length and passes.
    if (from.isValid() && to.isValid() && from.daysTo(to) >= 366)
        return PickResult::TooLong;
    const QString text = textOfDate(picked);
    (startButton ? m_startText : m_endText) = text;
    // When the pick crosses the other date, that date is pulled along and the range becomes a
    // single day. With 2024/03/01 to 2024/03/10 shown, picking 2024/03/20 as the start measures
    // -10 days, passes the length check, and sets both texts to 2024/03/20.
    if (dateOfText(m_startText) > dateOfText(m_endText))
        (startButton ? m_endText : m_startText) = text;
    m_endDate = dateOfText(m_endText);
    requestRows();
    if (m_dataChanged && m_stockItem)
        m_dataChanged(*m_stockItem, m_endDate);
    return PickResult::Accepted;
}

void QVStockQuerySearchModel::requestRows()
{
    // Cleared and reported before the security check, so rows of the former query vanish at once,
    // even when nothing can be sent.
    m_rows.clear();
    if (m_reload)
        m_reload();
    if (!m_stockItem)
        return;
    ShareBrokerListRequest r;
    r.set_sharecode(m_stockItem->securityCode().toStdString());
    r.set_startdate(isoOf(m_startText).toStdString());
    r.set_enddate(isoOf(m_endText).toStdString());
    r.set_datatype(m_stockItem->dataType().toStdString());
    const QString id = CommonTools::generalRequestID(this);
    // Recorded before sending, so that the answer is compared with this query's id however soon it
    // arrives. Replacing the id is also what invalidates the queries before it.
    m_lastRequestId = id;
    qv::ccass::sendSearchRequest(m_sender, ShareBrokerListRequestMsgType, r, id);
}

void QVStockQuerySearchModel::pbRequestParticipantListData(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r || r->responsecode() != 0)
        return;
    const QString id = QString::fromStdString(r->requestid());
    // The rows shown always answer the last query sent: a late answer to an earlier security or
    // range is dropped.
    if (!CommonTools::judgeRequestIDHandleByObject(id, this) || id != m_lastRequestId)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<ShareBrokerListResponse>(r->payload());
    if (!answer)
        return;
    applyResponse(*answer);
}

void QVStockQuerySearchModel::applyResponse(const ShareBrokerListResponse& a)
{
    // An empty answer is still an answer: the count becomes 0 rather than staying unset or at its
    // former value. It returns before the dates are read, so the buttons keep the range that was
    // asked for.
    if (a.broker_size() == 0) {
        m_rows.clear();
        m_shownCount = 0;
        if (m_reload)
            m_reload();
        return;
    }
    // The buttons show the range the server used; a date that does not read changes nothing.
    for (auto [raw, text] : {std::pair{&a.startdate(), &m_startText}, std::pair{&a.enddate(), &m_endText}}) {
        const QDate d = QDate::fromString(QString::fromStdString(*raw), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            *text = textOfDate(d);
    }
    QList<QVParticipantModel> rows;
    rows.reserve(a.broker_size());
    for (const Broker& b : a.broker())
        rows.append(QVParticipantModel::modelWithBroker(b));
    // Sorting here with the stored key carries the user's chosen column over to each new answer.
    m_rows = sorted(rows, m_sortKey, m_isAscSort);
    m_shownCount = int(m_rows.size());
    if (m_reload)
        m_reload();
}

void QVStockQuerySearchModel::setSort(const QString& key, bool ascending)
{
    m_sortKey = key;
    m_isAscSort = ascending;
    // Works on the rows as they now stand, not on the answer's order, so a key that sorted() does
    // not know leaves the present order until the next answer.
    m_rows = sorted(m_rows, m_sortKey, m_isAscSort);
    if (m_reload)
        m_reload();
}

QList<QVParticipantModel> QVStockQuerySearchModel::sorted(const QList<QVParticipantModel>& rows, const QString& key,
                                                         bool ascending)
{
    // Each comparator is written in the rising sense, and the direction goes separately to
    // stableSorted; a new key should not reverse its own comparison.
    std::function<bool(const QVParticipantModel&, const QVParticipantModel&)> less;
    if (key == u"brokerCode")
        less = [](const auto& a, const auto& b) { return a.participantCode() < b.participantCode(); };
    else if (key == u"brokerName")
        less = [](const auto& a, const auto& b) { return a.participantName() < b.participantName(); };
    else if (key == u"holdingDate" || key == u"tradeDate") {
        const bool holding = key == u"holdingDate";
        less = [holding](const auto& a, const auto& b) {
            const auto d = [holding](const QVParticipantModel& r) {
                // Compared as dates, not as text. One that does not parse is an invalid QDate,
                // which orders before every valid date.
                return QDate::fromString(holding ? r.holdingDate() : r.tradeDate(), QStringLiteral("yyyy-MM-dd"));
            };
            return d(a) < d(b);
        };
    } else if (key == u"holdingCount" || key == u"change" || key == u"holdingPercent" || key == u"stake")
        less = [key, ascending](const auto& a, const auto& b) {
            return qv::ccass::sortNumberOf(numericField(a, key), !ascending)
                   < qv::ccass::sortNumberOf(numericField(b, key), !ascending);
        };
    else
        return rows; // no sort column: the answer's order
    return qv::ccass::stableSorted(rows, less, !ascending);
}

QVStockQuerySearchModel::CellText QVStockQuerySearchModel::cellText(const QString& id, int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QVParticipantModel& r = m_rows.at(row);
    const bool hasCode = !r.participantCode().isEmpty();
    // The raw value decides between "--" and the formatted text, so a zero sent as "0" is shown as
    // a number and not as absent.
    auto shown = [](const QString& raw, const QString& show) { return raw.isEmpty() ? QStringLiteral("--") : show; };
    if (id == u"brokerCode")
        return {shown(r.participantCode(), r.participantCode())};
    if (id == u"brokerName") {
        // Falls back from short name to full name to code, so a row with only a code shows the
        // code here. The link flag follows the code because both click handlers refuse a row
        // without one.
        QString name = !r.participantShortName().isEmpty() ? r.participantShortName()
                       : !r.participantName().isEmpty()    ? r.participantName()
                                                           : r.participantCode();
        return {name.isEmpty() ? QStringLiteral("") : name, hasCode};
    }
    if (id == u"holdingCount")
        return {shown(r.holdingCount(), r.holdingCountShow())};
    if (id == u"change")
        return {shown(r.holdingChangeCount(), r.holdingChangeCountShow())};
    if (id == u"holdingPercent")
        return {shown(r.holdingPercent(), r.holdingPercentShow())};
    if (id == u"stake")
        return {shown(r.changePercent(), r.changePercentShow()), hasCode};
    if (id == u"holdingDate")
        return {shown(r.holdingDate(), r.holdingDateShow())};
    return {QStringLiteral("")};
}

bool QVStockQuerySearchModel::jumpParticipant(int row) const
{
    // Taken from the end text rather than m_endDate, because applyResponse may have moved the text
    // to the day the server used, and the rows belong to that day.
    const QDate date = dateOfText(m_endText);
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).participantCode().isEmpty() || !date.isValid())
        return false;
    QVNotificationCenter::defaultCenter().postNotification(
        kJumpParticipantQuery, nullptr,
        {{QStringLiteral("participantKey"), QVariant::fromValue(m_rows.at(row))}, {QStringLiteral("dateKey"), date}});
    return true;
}

bool QVStockQuerySearchModel::showHistoryWindow(int row) const
{
    // Here the date travels as "yyyy-MM-dd" text, whereas jumpParticipant posts a QDate.
    const QString date = isoOf(m_endText);
    if (!m_stockItem || row < 0 || row >= m_rows.size() || m_rows.at(row).participantCode().isEmpty() || date.isEmpty())
        return false;
    QVNotificationCenter::defaultCenter().postNotification(kShowHistoryWindow, nullptr,
                                                           {{QStringLiteral("item"), QVariant::fromValue(*m_stockItem)},
                                                            {QStringLiteral("partcipant"), QVariant::fromValue(m_rows.at(row))},
                                                            {QStringLiteral("currentDate"), date}});
    return true;
}

QList<QVStockQuerySearchModel::ColumnInfo> QVStockQuerySearchModel::defaultColumns()
{
    QList<ColumnInfo> out;
    static const struct {
        const char* id;
        double width;
    } kDefaults[] = {{"brokerCode", 100}, {"brokerName", 190}, {"holdingCount", 120}, {"change", 120},
                     {"holdingPercent", 100}, {"stake", 86}, {"holdingDate", 100}};
    for (const auto& d : kDefaults) {
        // Only the widths are fixed in this table; title and alignment are looked up by
        // identifier, so a column added here needs entries in titleOf, alignmentOf, cellText and
        // sorted too.
        const QString identifier = QString::fromLatin1(d.id);
        out.append({identifier, titleOf(identifier), d.width, alignmentOf(identifier)});
    }
    return out;
}

QString QVStockQuerySearchModel::titleOf(const QString& id)
{
    if (id == u"brokerCode")
        return QVLocalizedString("参与者编码");
    if (id == u"brokerName")
        return QVLocalizedString("中央结算系统参与者名称");
    if (id == u"holdingDate")
        return QVLocalizedString("最后持股日期");
    if (id == u"shareCode" || id == u"shareName" || id == u"marketValue" || id == u"tradeDate")
        return QString(); // not columns of this list
    return qv::ccass::holdingColumnTitle(id);
}

Qt::Alignment QVStockQuerySearchModel::alignmentOf(const QString& id)
{
    if (id == u"brokerCode" || id == u"holdingDate")
        return Qt::AlignCenter;
    if (id == u"holdingCount" || id == u"change" || id == u"holdingPercent" || id == u"stake")
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

std::optional<QList<QVStockQuerySearchModel::ColumnInfo>> QVStockQuerySearchModel::columnsFromStored(const QVariant& stored,
                                                                                                      int existing)
{
    const auto widths = qv::ccass::storedColumnWidths(stored, existing);
    if (!widths)
        return std::nullopt;
    // Only identifier and width are taken from the stored layout. Titles and alignments are worked
    // out afresh, so a title saved under another language does not come back.
    QList<ColumnInfo> out;
    for (const auto& [id, width] : *widths)
        out.append({id, titleOf(id), width, alignmentOf(id)});
    return out;
}

QVariantMap QVStockQuerySearchModel::layoutToStore(const QList<ColumnInfo>& columns)
{
    QVariantList list;
    for (const ColumnInfo& c : columns)
        list.append(QVariantMap{{QStringLiteral("identifier"), c.identifier},
                                {QStringLiteral("titleKey"), c.title},
                                {QStringLiteral("currentWidth"), c.width}});
    return qv::ccass::columnLayoutToStore(list);
}

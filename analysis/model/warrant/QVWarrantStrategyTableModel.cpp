/*
 * Screens warrants against a set of conditions and keeps the resulting table current. A screening
 * answer supplies only codes, in server order; each code becomes a row held in a cache, and detail
 * answers and pushes find their row there by code, so one write reaches both the full code list
 * and the displayed list. With level 2, work is confined to a window around the visible rows,
 * which is re-requested, sorted locally and subscribed. Without it, the whole list is refreshed
 * after a screening. A reordered window waits in the code list until the next suitable detail
 * answer, and redraws are held back meanwhile.
 */
#include "analysis/model/warrant/QVWarrantStrategyTableModel.h"

#include "analysis/model/warrant/QVWarrantBestQuotePush.h"
#include "analysis/model/warrant/QVWarrantRowFormatting.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/sort/QVSortMethod.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcWarrantTable, "qv.analysis.warranttable")

namespace {

// Compares the serialized bytes pair by pair, so order counts: the same two conditions swapped are
// a different screening.
bool sameConditions(const QList<HqPickerConditionVo>& a, const QList<HqPickerConditionVo>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).SerializeAsString() != b.at(i).SerializeAsString())
            return false;
    return true;
}

// The market, stock type and code go along with the number because the price formatting depends on
// the security, not only on the value.
QString priceTextOf(const QVStockModel& stock, const QString& value)
{
    return KLineCommon::floatPriceToString(qv::textDoubleValue(value), stock.marketType(), stock.stockType(), stock.securityCode());
}

} // namespace

QVWarrantStrategyTableModel::QVWarrantStrategyTableModel(bool isWarrantStrategyView, QObject* parent)
    : QVBaseMarketListModel(parent), m_isWarrantStrategyView(isWarrantStrategyView)
{
    setStockListType(kListType);
    // Fills in only a missing key or direction; a sort order that is already set is kept.
    if (sortKey().isEmpty())
        setSortKey(QStringLiteral("highAndLowLimited"));
    if (sortAsc().isEmpty())
        setSortAsc(QStringLiteral("DESC"));
}

QVWarrantStrategyTableModel::~QVWarrantStrategyTableModel()
{
    // The notify centre is a shared instance that outlives this model, so the registrations must
    // end here or a late answer would be delivered to a destroyed object.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

bool QVWarrantStrategyTableModel::canReadLv2() const
{
    // An injected m_lv2 takes precedence over the current user's permission. It is asked afresh on
    // each call, so a permission change takes effect without any state to update here.
    return m_lv2 ? m_lv2() : UserModel::currentUser().canReadLv2();
}

// ---------------------------------------------------------------- screening (10056)

void QVWarrantStrategyTableModel::filtrateWithConditions(const QList<HqPickerConditionVo>& conditions,
                                                         const std::optional<QVStockItem>& item)
{
    // The old subscription ends before anything else, even when no request follows; the answer to
    // the new screening subscribes its own window.
    cancelSubscribePush();
    const QString given = item ? item->securityCode() : QString();
    const QString stored = m_item ? m_item->securityCode() : QString();
    // Repeating the stored screening skips this block, which also matters for screenStored: it
    // passes m_conditions and m_item by reference, and they are then not assigned to themselves.
    // Without an item an empty one is stored, so m_item is set from the first call on and a
    // screening without an underlying can be repeated.
    if (!sameConditions(conditions, m_conditions) || given != stored || !m_item) {
        m_conditions = conditions;
        m_item = item ? QVStockItem::itemWithItem<QVStockItem>(*item) : QVStockItem();
        m_pbLimit = kPbLimit;
    }
    const auto req = warrantsPickerReqObj();
    if (!req)
        return;
    sendScreening(*req, CommonTools::generalRequestID(this));
}

void QVWarrantStrategyTableModel::sendScreening(const HqWarrantsPickerQueryListRequest& req, const QString& id)
{
    // refreshWarrantStrategyTableData measures from this moment to choose between a plain detail
    // refresh and a new ordered request. Full and ordered screenings both restart the count.
    setLastReqOrderedDate(now());
    // The earlier registration is removed first so that repeated requests do not pile up observers
    // and handle one answer several times.
    QVSocketNotifyCenter::defaultCenter().removeObserver(
        this, QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kScreeningRequest));
    // The cast turns a pointer to a member of this class into one of the base class, which is
    // valid because it is called on this object, an instance of the derived class.
    observeAnswer(KSocketHqPbNotifyNamPrefix, kScreeningRequest,
                  static_cast<void (QVBaseMarketListModel::*)(const PBResponse&)>(
                      &QVWarrantStrategyTableModel::requestWarrantDataCallback));
    send(QVSocketManager::Hq, kScreeningRequest, req, id);
}

// Builds the part common to both screenings and returns nothing when there are no conditions,
// which callers take as "do not send". No limit or offset is set here;
// reqVisibleOrderedWarrantList adds them for its window.
std::optional<HqWarrantsPickerQueryListRequest> QVWarrantStrategyTableModel::warrantsPickerReqObj() const
{
    if (m_conditions.isEmpty())
        return std::nullopt;
    HqWarrantsPickerQueryListRequest req;
    if (m_item && !m_item->securityCode().isEmpty())
        req.set_securitycode(m_item->securityCode().toStdString());
    if (m_item)
        req.set_datatype(m_item->dataType().toStdString());
    for (const HqPickerConditionVo& c : m_conditions)
        *req.add_condition() = c;
    req.set_orderby((sortKey().isEmpty() ? QStringLiteral("volume") : sortKey()).toStdString());
    req.set_order((sortAsc().isEmpty() ? QStringLiteral("DESC") : sortAsc()).toStdString());
    return req;
}

void QVWarrantStrategyTableModel::requestWarrantDataCallback(const PBResponse& response)
{
    // The id does two jobs: it shows whether the answer belongs to this object, and its suffix
    // tells an ordered window refresh from a full screening.
    const QString id = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, this) || response.responsecode() != 0)
        return;
    const bool ordered = id.contains(kOrderedSuffix);
    HqWarrantsPickerQueryListResponse answer;
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer)) {
        qCWarning(lcWarrantTable) << "screening answer without HqWarrantsPickerQueryListResponse";
        return;
    }
    QList<Row> rows;
    rows.reserve(answer.stockcode_size());
    for (const HqSecurityCodeVO& vo : answer.stockcode()) {
        const QString code = QString::fromStdString(vo.securitycode());
        // Reusing the cached row keeps the figures and the row identity across screenings, so a
        // reordered list shows its known prices at once instead of blank cells.
        Row row = dataCache().value(code);
        if (!row) {
            auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code, QString::fromStdString(vo.datatype()));
            // A security unknown to the data centre still gets a row with just its code, so the
            // row count and positions match the answer; the details fill it in later.
            if (!stock) {
                stock = std::make_shared<QVStockModel>();
                stock->setSecurityCode(code);
            }
            row = QVMarketListBlinkModel::modelWithStockModel(stock);
            // Rows without a code are not cached, since they would all share the empty key and
            // become one row.
            if (!code.isEmpty())
                dataCache().insert(code, row);
        }
        rows << row;
    }
    if (!ordered) {
        // A full screening replaces both lists at once, so the display and the code list start out
        // in the same order.
        m_codes = rows;
        dataArrM() = m_codes;
        if (grid())
            grid()->reloadData();
    } else {
        // The answer covers the rows from the offset that was asked for: with start 15 and 32
        // rows, entries 15 to 46 are replaced, provided the list has at least 47. If the rows do
        // not fit, for instance because the list has shrunk since, it stays as it is. Only m_codes
        // changes; the displayed rows keep their old order until the details for the new ones have
        // arrived.
        const qint64 s = m_orderedStart;
        if (!rows.isEmpty() && s >= 0 && s + rows.size() <= m_codes.size())
            for (qsizetype i = 0; i < rows.size(); ++i)
                m_codes[s + i] = rows.at(i);
        m_isReorderRefreshing = true;
    }
    // An id without "__" splits into one part and so has no suffix: this is a full screening, and
    // the selection goes back to the first row. The code shown before is read first, because
    // setRecordedSelection replaces the selection it comes from.
    if (id.split(QStringLiteral("__")).size() == 1) {
        const QString shownBefore = !selectStocksM().isEmpty() && selectStocksM().first() && selectStocksM().first()->stockModel()
                                        ? selectStocksM().first()->stockModel()->securityCode()
                                        : QString();
        if (grid())
            grid()->setSelectedRowIndexes({});
        setRecordedSelection({0});
        // Until the first details have put the window in order, the selection stays with row 0
        // rather than with the security that happens to be there now.
        m_firstRowHeld = true;
        // The panel beside the table follows its selection: a new first row is shown as a click
        // on it would show it.
        if (!dataArrM().isEmpty() && dataArrM().first() && dataArrM().first()->stockModel()
            && dataArrM().first()->stockModel()->securityCode() != shownBefore)
            tellSelection();
        refreshStockWarningSign();
    }
    if (screenResultBlock)
        screenResultBlock(m_codes.size());
    // Without level 2 this grants the new list a full detail refresh; the call below sends it, and
    // its answer clears the flag so that the periodic tick does not keep asking for the whole
    // list.
    if (!canReadLv2())
        m_firstIn = true;
    refreshSortedTableList();
    // Only the window's rows are subscribed, and of those only securities whose market supports
    // pushes. Scrolling brings a new window through the ordered request, whose answer passes here
    // again.
    if (canReadLv2()) {
        QList<QVMarketSubcribePushManager::Item> stocks;
        for (const Row& r : getVisibleDataArr())
            if (r && KLineCommon::supportHQPush(*r->stockModel()))
                stocks << r->stockModel();
        subcribeManager().subscribeStocksList(stocks);
    }
}

// ---------------------------------------------------------------- the window and refreshes

QVWarrantStrategyTableModel::RowRange QVWarrantStrategyTableModel::refreshWindow(RowRange visible, qint64 n)
{
    if (visible.location < 0 || n <= 0 || visible.location >= n)
        return {-1, 0};
    const qint64 start = visible.location <= kWindowMargin ? 0 : visible.location - kWindowMargin;
    const qint64 length = std::min({n - start, visible.length + 2 * kWindowMargin, kWindowMax});
    return {start, length};
}

// Besides returning rows, this stores the window that sortWindow and the ordered request use. It
// reads m_codes, not the displayed list, so after a reorder the details are asked for the new
// rows. When nothing is visible, the previous window stays in place.
QList<QVWarrantStrategyTableModel::Row> QVWarrantStrategyTableModel::getVisibleDataArr()
{
    const RowRange visible = grid() ? grid()->rowsInVisibleRect() : RowRange{-1, 0};
    const RowRange window = refreshWindow(visible, m_codes.size());
    if (window.isNone())
        return {};
    m_window = window;
    return m_codes.mid(window.location, window.length);
}

void QVWarrantStrategyTableModel::reqVisibleOrderedWarrantList()
{
    // This call must come before m_window is read below, as it is what updates it.
    const QList<Row> rows = getVisibleDataArr();
    if (rows.isEmpty())
        return;
    auto req = warrantsPickerReqObj();
    if (!req)
        return;
    req->set_limit(m_pbLimit.toStdString());
    req->set_offset(QString::number(m_window.location).toStdString());
    // Kept apart from m_window, which a scroll can move before the answer comes back; the rows
    // must go in at the offset that was requested.
    m_orderedStart = m_window.location;
    sendScreening(*req, CommonTools::generalRequestID(this) + kOrderedSuffix);
}

void QVWarrantStrategyTableModel::refreshSortedTableList()
{
    if (canReadLv2()) {
        const QList<Row> rows = getVisibleDataArr();
        // The suffix marks the detail answer that may bring a waiting code list onto the screen.
        if (!rows.isEmpty())
            refreshWarrantStcokDetailWithRequest(rows, CommonTools::generalRequestID(this) + kSortedRefSuffix);
    } else if (m_firstIn) {
        refreshBMP();
    }
    refreshStockWarningSign();
}

void QVWarrantStrategyTableModel::refreshTableList()
{
    // With no rows there is nothing to ask details for, so the tick becomes a retry of the
    // screening.
    if (dataArrM().isEmpty()) {
        screenAgain();
        return;
    }
    if (canReadLv2()) {
        const QList<Row> rows = getVisibleDataArr();
        if (!rows.isEmpty())
            refreshWarrantStcokDetailWithRequest(rows, CommonTools::generalRequestID(this));
    } else if (m_firstIn) {
        refreshBMP();
    }
}

void QVWarrantStrategyTableModel::refreshBMP()
{
    if (dataArrM().isEmpty())
        return;
    // Takes the whole displayed list, not the window, so one answer can fill the rows that
    // scrolling will show later.
    refreshWarrantStcokDetailWithRequest(dataArrM(), CommonTools::generalRequestID(this) + kBmpSuffix);
}

void QVWarrantStrategyTableModel::refreshWarrantStrategyTableData()
{
    // Leaves before anything is sent, so during scrolling the page's own three-second refresh at
    // the end is skipped as well.
    if (isScrollViewing())
        return;
    refreshStockWarningSign();
    if (canReadLv2() || m_firstIn) {
        // Whole seconds, rounded down: 4999 ms count as 4. If no screening has been sent yet, the
        // threshold itself is used, which selects the ordered request.
        const qint64 seconds = lastReqOrderedDate().isValid() ? lastReqOrderedDate().msecsTo(now()) / 1000 : qint64(kOrderedAfterSeconds);
        if (seconds < kOrderedAfterSeconds)
            refreshTableList();
        else
            reqVisibleOrderedWarrantList();
    } else if (!dataArrM().isEmpty()) {
        // Without level 2 and with the full refresh already answered, the tick asks again only
        // while the first row has no last price, a sign that the details did not arrive.
        const auto first = dataArrM().first();
        if (first && first->stockModel()->lastPrice().isEmpty())
            refreshBMP();
    }
    if (MarketSendDataDelegate* page = delegate())
        page->threeSecondsRefresh();
}

// Unlike the tick, this asks without level 2 even when m_firstIn is already cleared, because the
// user requested it.
void QVWarrantStrategyTableModel::manualRefreshVisibleListDetailData()
{
    if (dataArrM().isEmpty())
        return;
    if (canReadLv2()) {
        const QList<Row> rows = getVisibleDataArr();
        if (!rows.isEmpty())
            refreshWarrantStcokDetailWithRequest(rows, CommonTools::generalRequestID(this));
    } else {
        refreshBMP();
    }
}

void QVWarrantStrategyTableModel::refreshVisibleDataSuported()
{
    manualRefreshVisibleListDetailData();
}

QString QVWarrantStrategyTableModel::securityCodesText(const QList<std::pair<QString, QString>>& codeAndType)
{
    return qv::warrantrows::securityCodesText(codeAndType);
}

HqRealTimeRefreshWarrantsRequest QVWarrantStrategyTableModel::detailRequestOf(const QList<Row>& rows) const
{
    return qv::warrantrows::refreshRequestOf(rows, dataArrM(), kWindowMargin, canReadLv2());
}

// Removes the previous registration before observing again, as sendScreening does. The caller's
// request id decides what the answer may do: its suffix is read back in
// pbRefWarrantDetailListCallBack.
void QVWarrantStrategyTableModel::refreshWarrantStcokDetailWithRequest(const QList<Row>& rows, const QString& requestId)
{
    const HqRealTimeRefreshWarrantsRequest req = detailRequestOf(rows);
    QVSocketNotifyCenter::defaultCenter().removeObserver(
        this, QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kDetailRequest));
    observeAnswer(KSocketHqPbNotifyNamPrefix, kDetailRequest,
                  static_cast<void (QVBaseMarketListModel::*)(const PBResponse&)>(
                      &QVWarrantStrategyTableModel::pbRefWarrantDetailListCallBack));
    send(QVSocketManager::Hq, kDetailRequest, req, requestId);
}

void QVWarrantStrategyTableModel::pbRefWarrantDetailListCallBack(const PBResponse& response)
{
    // Rows must not move under a scrolling grid, so the answer is dropped whole, along with any
    // pending change of the displayed list. The end of scrolling sends an ordered request, which
    // leads to a new detail answer.
    if (isScrollViewing())
        return;
    const QString id = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    // The suffix is handled before the response code is checked, so a failed or empty detail
    // answer still shows the waiting order and lets redraws resume.
    if (id.contains(kSortedRefSuffix)) {
        if (m_isReorderRefreshing)
            dataArrM() = m_codes;
        m_isReorderRefreshing = false;
    } else if (id.contains(kBmpSuffix)) {
        m_firstIn = false;
        // Without level 2 no "__sortedRef" comes: the full refresh rebuilds the rows from a
        // patched code list, or the grid would never redraw again.
        if (m_isReorderRefreshing) {
            dataArrM() = m_codes;
            m_isReorderRefreshing = false;
        }
    }
    HqWarrantDataResponse answer;
    if (response.responsecode() != 0 || !qv::QVAnyPacking::unpack(response.payload(), &answer) ||
        answer.data_size() == 0 || dataArrM().isEmpty()) {
        // Even without usable records the displayed list may just have been replaced above, so the
        // highlight has to be brought back to its securities.
        followSelectedSecurities();
        return;
    }
    for (const HqWarrantDataVO& record : answer.data())
        applyDetailAnswer(record);
    // Sorting comes after all records are merged, since each may change the sorted figure, and
    // before the redraw. While a reordered list is still waiting, the redraw is left to the answer
    // that shows it.
    sortWindow();
    if (!m_isReorderRefreshing && grid())
        grid()->reloadVisibleLimited();
    followSelectedSecurities();
    // Cleared only after followSelectedSecurities has read it: this answer is the one that may
    // move the first row to another security.
    m_firstRowHeld = false;
}

// Behaves like a click on the row; a code that is not listed leaves the selection as it is.
void QVWarrantStrategyTableModel::selectSecurity(const QString& code)
{
    if (const qint64 row = rowOfSecurity(code); row >= 0)
        selectionDidChange({row});
}

void QVWarrantStrategyTableModel::followSelectedSecurities()
{
    // The rows moved under the selection (the local window sort, a display list rebuilt from a
    // patched code list): the highlight goes with the securities it was on, and the panel beside
    // the table, which shows them already, hears nothing new.
    if (selectStocksM().isEmpty() || selectionHoldsItsStocks())
        return;
    // Securities that are no longer listed drop out. If the one selected in row 3 has moved to row
    // 7, the highlight becomes row 7 and no callback is made.
    QList<qint64> moved;
    for (const Row& chosen : selectStocksM())
        if (const qint64 row = chosen && chosen->stockModel() ? rowOfSecurity(chosen->stockModel()->securityCode()) : -1; row >= 0)
            moved << row;
    std::sort(moved.begin(), moved.end());
    if (!moved.isEmpty() && !m_firstRowHeld) {
        setRecordedSelection(moved);
        return;
    }
    // None of them is listed any more, or a fresh screen's first row is selected while the
    // details put its rows in order: the highlight keeps its row, and the panel shows what the
    // row holds now.
    const QList<qint64> rows = selectedRowIndexes();
    if (rows.isEmpty() || rows.first() < 0 || rows.first() >= dataArrM().size() || !dataArrM().at(rows.first()))
        return;
    selectionDidChange(rows);
}

// Writes through the cache, so a row is updated whether or not it is in the displayed list; a
// record for an unknown code is ignored.
void QVWarrantStrategyTableModel::applyDetailAnswer(const HqWarrantDataVO& record)
{
    const Row row = dataCache().value(QString::fromStdString(record.securitycode()));
    if (!row)
        return;
    QVStockModel& stock = *row->stockModel();
    mergeRecordIntoStock(stock, record);
    // Applied after the merge to add the percent sign: "1.25" is stored as "1.25%". An empty value
    // leaves what the merge stored.
    const QString change = QString::fromStdString(record.highandlowlimited());
    if (!change.isEmpty())
        stock.setHighAndLowLimited(change + u'%');
    // A security listed today has no previous close to compare with, so the change figures are set
    // to zero. This has to follow the merge and the line above, which would otherwise overwrite
    // the zeros.
    if (record.istodaylisting() == "1") {
        stock.setPreClosePrice(QString());
        stock.setHighAndLow(KLineCommon::floatPriceToString(0, stock.marketType(), stock.stockType(), stock.securityCode()));
        stock.setHighAndLowLimited(QStringLiteral("0"));
        stock.setSwing(QStringLiteral("0"));
    }
}

// Orders only the rows of the window; the rest keep the server's order. The server ranks the whole
// list, while this corrects the neighbourhood on screen as prices move between its answers.
void QVWarrantStrategyTableModel::sortWindow()
{
    QList<Row>& shown = dataArrM();
    const bool inside = !m_window.isNone() && m_window.end() <= shown.size();
    QList<Row> taken = inside ? shown.mid(m_window.location, m_window.length) : shown;
    if (canReadLv2()) {
        const QString key = sortKey().isEmpty() ? QStringLiteral("highAndLowLimited") : sortKey();
        const bool ascending = !sortAsc().isEmpty() && sortAsc() != u"DESC";
        // A stable sort keeps rows with equal figures in their current order, so they do not swap
        // places at each refresh.
        std::stable_sort(taken.begin(), taken.end(), [&](const Row& a, const Row& b) {
            return QVSortMethod::sortKeyCurrentAscend(key, ascending, *a->stockModel(), *b->stockModel()) < 0;
        });
    }
    // The sorted rows go back into both lists, so a later copy of m_codes to the display does not
    // undo the order. When the window does not fit both lists, nothing is written and the order
    // stays.
    if (inside && m_window.end() <= m_codes.size())
        for (qsizetype i = 0; i < taken.size(); ++i) {
            shown[m_window.location + i] = taken.at(i);
            m_codes[m_window.location + i] = taken.at(i);
        }
}

// ---------------------------------------------------------------- other events

void QVWarrantStrategyTableModel::removeDataReload()
{
    // The row cache is kept, so a later screening that finds the same codes reuses their rows.
    m_codes.clear();
    dataArrM().clear();
    if (grid())
        grid()->reloadData();
    if (screenResultBlock)
        screenResultBlock(0);
}

void QVWarrantStrategyTableModel::switchLv2AndBmp(const std::function<void()>& withLv2, const std::function<void()>& without)
{
    // The window is dropped before the callback runs, so a sort cannot use a range that belonged
    // to the earlier permission state.
    m_window = {-1, 0};
    if (canReadLv2()) {
        if (withLv2)
            withLv2();
    } else if (without) {
        without();
    }
}

void QVWarrantStrategyTableModel::screenStored()
{
    // The item may be an empty one, which stands for a screening without an underlying; only a
    // model that has never screened lacks it.
    if (!m_conditions.isEmpty() && m_item)
        filtrateWithConditions(m_conditions, m_item);
}

void QVWarrantStrategyTableModel::screenAgain()
{
    // In the strategy view the page holds the request and is asked to start it; elsewhere the
    // stored conditions are sent again.
    if (m_isWarrantStrategyView) {
        if (requestDataBlock)
            requestDataBlock();
    } else {
        screenStored();
    }
}

// The row number column is not a property of the security and cannot be sorted. Any other column
// leads to a new screening, because a local sort would order only the window and not the whole
// result.
void QVWarrantStrategyTableModel::sortDescriptorsDidChange(const QString& identifier, bool ascending)
{
    if (identifier == u"num")
        return;
    setSortKey(identifier);
    // The grid's flag convention: a set flag sends "DESC".
    setSortAsc(ascending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    screenAgain();
}

void QVWarrantStrategyTableModel::selectionDidChange(const QList<qint64>& rows)
{
    if (rows.isEmpty() || rows.first() < 0 || rows.first() >= dataArrM().size())
        return;
    // The grid announcing a highlight the list itself moved with its securities: nothing new.
    const auto& first = dataArrM().at(rows.first());
    // All parts must match: the same rows, still holding the same securities, and the first one
    // already told. If row 0 is selected again but now holds another security, the panel is
    // informed.
    if (rows == selectedRowIndexes() && selectionHoldsItsStocks() && first && first->stockModel()
        && first->stockModel()->securityCode() == m_toldCode)
        return;
    m_firstRowHeld = false;
    setRecordedSelection(rows);
    tellSelection();
}

void QVWarrantStrategyTableModel::tellSelection()
{
    if (selectStocksM().isEmpty() || !selectStocksM().first())
        return;
    const auto stock = selectStocksM().first()->stockModel();
    // Recorded before the callbacks run, so if one of them makes the grid announce the same
    // selection again, selectionDidChange recognises it and stops.
    m_toldCode = stock ? stock->securityCode() : QString();
    if (tableGridSelectBlock)
        tableGridSelectBlock(stock);
    qv::MarketListServices& services = qv::MarketListServices::current();
    if (services.setCurrentSelectedStockItem)
        services.setCurrentSelectedStockItem(stock);
    if (services.setOptionalGroupInfo) {
        QVariantList selected;
        for (const Row& r : selectStocksM())
            selected << QVariant::fromValue(r->stockModel());
        services.setOptionalGroupInfo({{QStringLiteral("isOptionMarketType"), false},
                                       {QStringLiteral("isSystemGroup"), false},
                                       {QStringLiteral("selectItems"), selected},
                                       {QStringLiteral("groupId"), QString()}});
    }
}

// While a patched code list waits, the display still has the old order; drawing is left to the
// detail answer that replaces it.
void QVWarrantStrategyTableModel::redrawUnlessReordering()
{
    if (!m_isReorderRefreshing)
        redrawVisible();
}

void QVWarrantStrategyTableModel::subcribePushCallbackWithNotify(const StatisticsNotify& push)
{
    // Pushes can arrive for securities outside the current list; a cached row takes the new
    // figures anyway, an unknown code is ignored.
    const Row row = dataCache().value(QString::fromStdString(push.stockcode()));
    if (!row)
        return;
    QVStockModel* stock = row->stockModel().get();
    qv::warrantrows::applyStatisticsPush(*stock, push);
    stock->setTurnOver(QString::fromStdString(push.turnover()));
    sortAfterPush();
    redrawUnlessReordering();
}

// Does nothing while a reordered code list is waiting, since sortWindow would copy the old
// displayed rows over it.
void QVWarrantStrategyTableModel::sortAfterPush()
{
    // A push moves the figure the rows are sorted by: the window is put in order again at once,
    // not at the next answer seconds later.
    if (m_isReorderRefreshing || !canReadLv2())
        return;
    sortWindow();
    followSelectedSecurities();
}

void QVWarrantStrategyTableModel::subOneLvPushCallBack(const OrderBookNotify& push)
{
    // The rows show the best quote only, so deeper levels of the order book are ignored.
    if (push.pricelevel() != "1")
        return;
    const Row row = dataCache().value(QString::fromStdString(push.stockcode()));
    if (!row)
        return;
    qv::warrantrows::applyBestQuotePush(*row->stockModel(), push);
    sortAfterPush();
    redrawUnlessReordering();
}

void QVWarrantStrategyTableModel::hqPermissionSwitch(int mask)
{
    // Only the lowest bit of the mask concerns this table: a mask of 3 screens again, a mask of 2
    // does nothing.
    if (!(mask & 1))
        return;
    const auto again = [this] { screenAgain(); };
    switchLv2AndBmp(again, again);
    // Pushes belong to level 2 only. In the strategy view the new screening depends on the page,
    // so the subscription is ended here without waiting for it.
    if (!canReadLv2())
        cancelSubscribePush();
}

void QVWarrantStrategyTableModel::hqInitSuccess()
{
    screenAgain();
}

void QVWarrantStrategyTableModel::gridScrollBegan()
{
    gridTableScrollViewBeginScroll();
}

void QVWarrantStrategyTableModel::gridScrollEnded()
{
    // The base list's end of scrolling, then the ordered refresh of the new window.
    QVBaseMarketListModel::gridTableScrollViewScrollDidEnd();
    // The scroll may have left the old window, so the new one gets its order, details and
    // subscription from this request.
    reqVisibleOrderedWarrantList();
}

// ---------------------------------------------------------------- cells

QString QVWarrantStrategyTableModel::warrantTypeText(const QString& type)
{
    if (type == u"1")
        return QVLocalizedString("认购");
    if (type == u"2")
        return QVLocalizedString("认沽");
    if (type == u"3")
        return QVLocalizedString("牛证");
    if (type == u"4")
        return QVLocalizedString("熊证");
    // Everything other than 1 to 4 ends here, including an empty type.
    return QVLocalizedString("界内证");
}

QString QVWarrantStrategyTableModel::issuerText(const QString& code)
{
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    if (code.isEmpty() || config.warrantPublisherArr().empty())
        return QStringLiteral("--");
    for (const auto& issuer : config.warrantPublisherArr()) {
        if (!issuer || QString::fromStdString(issuer->code()) != code)
            continue;
        const qint64 language = config.localizedType();
        // Language 0 takes the short name, 1 the shortnametd field, and any other value the
        // English name.
        const std::string& name = language == 0 ? issuer->shortname() : language == 1 ? issuer->shortnametd() : issuer->enname();
        return _getUnemptyString(QString::fromStdString(name));
    }
    return QStringLiteral("--");
}

// An empty optional means that this table has no special format for the column, and cellText then
// shows the plain field. It differs from "--", which is a finished text for a missing value.
std::optional<QString> QVWarrantStrategyTableModel::tableCellText(const QString& identifier, qint64 row) const
{
    if (row < 0 || row >= dataArrM().size() || !dataArrM().at(row))
        return std::nullopt;
    const QVStockModel& stock = *dataArrM().at(row)->stockModel();
    const auto field = [&](const char* key) { return stock.textForKey(QLatin1String(key)); };
    if (identifier == u"num")
        return QString::number(row + 1);
    // An empty status description means nothing unusual is reported and is shown as normal.
    if (identifier == u"status") {
        const QString text = KLineCommon::stockStatusDesc(qv::textLongLongValue(stock.status()));
        return text.isEmpty() ? QVLocalizedString("正常") : text;
    }
    if (identifier == u"warrantType")
        return warrantTypeText(field("warrantType"));
    if (identifier == u"strikePrice" || identifier == u"recoveryPrice" || identifier == u"breakevenPoint") {
        const QString v = stock.textForKey(identifier);
        return v.isEmpty() ? QStringLiteral("--") : priceTextOf(stock, v);
    }
    if (identifier == u"nearUpperStrike" || identifier == u"nearLowerStrike") {
        const QString v = stock.textForKey(identifier);
        return v.isEmpty() ? QStringLiteral("--") : v + u'%';
    }
    if (identifier == u"issuer")
        return issuerText(field("issuer"));
    static const QStringList kAsSent{QStringLiteral("delta"),         QStringLiteral("dueDate"),
                                     QStringLiteral("exchangePrice"), QStringLiteral("exchangeRate"),
                                     QStringLiteral("premium"),       QStringLiteral("leverage"),
                                     QStringLiteral("impliedVolatili"), QStringLiteral("leverageRatio"),
                                     QStringLiteral("priceInOut"),    QStringLiteral("recoveryPriceRate"),
                                     QStringLiteral("streetGoodRatio"), QStringLiteral("upperStrike"),
                                     QStringLiteral("lowerStrike")};
    if (kAsSent.contains(identifier))
        return _getUnemptyString(stock.textForKey(identifier));
    return std::nullopt;
}

std::optional<QString> QVWarrantStrategyTableModel::cellText(qint64 column, qint64 row, QColor* color)
{
    if (row < 0 || row >= dataArrM().size() || column < 0 || column >= columnInfoes().size())
        return std::nullopt;
    const QString identifier = columnInfoes().at(column).value(QStringLiteral("identifier")).toString();
    // The default is set first because only some columns choose their own colour; the others would
    // otherwise leave the caller's variable untouched.
    if (color)
        *color = colorOf(ColorRole::Default);
    // The order matters: columns whose colour follows their value come first, then this table's
    // own formats, and the plain field last.
    if (const auto text = _configCellNeededChangedColor(identifier, column, row, color))
        return text;
    if (const auto text = tableCellText(identifier, row))
        return text;
    // Code, name and any other column: the engine's formatting (the field as it is).
    return _getUnemptyString(dataArrM().at(row)->stockModel()->textForKey(identifier));
}

QVBaseMarketListModel::ColorRole QVWarrantStrategyTableModel::_getTxtColor(const QString& value, const QString& compare) const
{
    const float a = qv::warrantrows::leadingFloat(value);
    const float b = qv::warrantrows::leadingFloat(compare);
    // Text without a number counts as a fall. A missing comparison number ends the same way below,
    // as comparisons with NaN are false. Otherwise "1.2" against "1.5" is a fall, and "1.50"
    // against "1.5" is the same.
    if (std::isnan(a))
        return ColorRole::Fall;
    return a > b ? ColorRole::Rise : a == b ? ColorRole::Same : ColorRole::Fall;
}

/*
 * Screens stocks on the server by a set of conditions and shows the returned codes as a live list.
 * A screening, started by a caller, the three-second tick, a permission switch or hqInitSuccess,
 * brings back codes only; applyScreeningCodes turns them into rows, requests details for the
 * visible window and renews the push subscriptions. Rows are cached by code, so loaded values
 * carry over from one screening to the next. The model also keeps two column sets and chooses by
 * m_pickType: the result-set columns at 0, the full list's otherwise.
 */
#include "strategy/model/QVStockPickerListModel.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/screener.pb.h"
#include "models/strategy/QVStrategyShareInfo.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPickerList, "qv.strategy.pickerlist")

QVStockPickerListModel::QVStockPickerListModel(QObject* parent) : QVBaseMarketListModel(parent)
{
    setStockListType(kListType);
    // Must be copied before configPickerColumns, which replaces columnInfoes() with the set chosen
    // for the current view.
    m_fullListColumns = columnInfoes();
    configPickerColumns();
    // The ordinary columns saved by another list: the base list took them (its observer runs
    // first); the full-list view follows and the result-set view keeps its own columns.
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVTableViewColumnsManager::kUpdateColumnsNotify, [this](const QVNotification& n) {
            auto* sender = qobject_cast<QVTableViewColumnsManager*>(n.object());
            // A save by the picker's own manager is skipped because savePickerColumnList rebuilds
            // the columns itself. A manager of another columns type does not concern this list.
            if (!sender || sender == m_pickerColumns.get() || sender->columnsType() != columnsManager().columnsType())
                return;
            m_fullListColumns = columnsManager().getColumns();
            configPickerColumns();
        });
}

QVStockPickerListModel::~QVStockPickerListModel() = default;

// Returns false and changes nothing when the market is the same. On a real change the selection
// and conditions are dropped, but no screening is sent, so the caller must start one.
bool QVStockPickerListModel::setMarketType(int market)
{
    if (market == m_marketType)
        return false;
    m_marketType = market;
    setRecordedSelection({});
    m_currentConditions.clear();
    // The condition columns depend on the market (no float market value in the US).
    if (m_pickType == 0)
        configPickerColumns();
    return true;
}

// Switches the view and its condition columns without touching the rows or sending a request.
void QVStockPickerListModel::pickTypeHadChangedWithType(quint64 pickType, const QStringList& changedViewIds)
{
    m_pickType = pickType;
    m_changedViewIds = changedViewIds;
    configPickerColumns();
}

// Empties the cache together with the rows, so the next screening builds new row objects instead
// of reusing old values.
void QVStockPickerListModel::clearDataSource()
{
    dataArrM().clear();
    dataCache().clear();
    if (grid())
        grid()->reloadData();
}

// ---------------------------------------------------------------- columns

QVTableViewColumnsManager& QVStockPickerListModel::pickerColumnsManager()
{
    // Created on first use. Until then the constructor's observer compares senders with a null
    // pointer, which no valid sender equals.
    if (!m_pickerColumns) {
        m_pickerColumns = std::make_unique<QVTableViewColumnsManager>();
        m_pickerColumns->setColumnsType(kPickerColumnsType);
    }
    return *m_pickerColumns;
}

QList<QVariantMap> QVStockPickerListModel::pickerColumnList()
{
    return pickerColumnsManager().getColumns();
}

// Finds a column of the result-set list by identifier; an unknown identifier gives an empty map.
QVariantMap QVStockPickerListModel::pickerColumnInfo(const QString& identifier)
{
    for (const QVariantMap& record : pickerColumnList())
        if (record.value(QVTableViewColumnsManager::kIdentifier).toString() == identifier)
            return record;
    return {};
}

QList<QVariantMap> QVStockPickerListModel::pickerColumnRecords()
{
    // The full-list view uses the copy held in m_fullListColumns and asks the manager only while
    // that copy is empty.
    if (m_pickType != 0)
        return m_fullListColumns.isEmpty() ? columnsManager().getColumns() : m_fullListColumns;
    const QList<QVariantMap> list = pickerColumnList();
    QHash<QString, QVariantMap> byId;
    QList<QVariantMap> out;
    // Base columns are taken in their saved order, so a user's reordering shows. All records are
    // indexed as well, because the condition columns are fetched by identifier afterwards.
    for (const QVariantMap& record : list) {
        const QString id = record.value(QVTableViewColumnsManager::kIdentifier).toString();
        byId.insert(id, record);
        if (qv::picker::kBaseColumns.contains(id))
            out.append(record);
    }
    // The predicate tells conditionColumns which identifiers have a record in the saved list. The
    // columns it returns are appended after the base ones, in its order.
    const QStringList extra = qv::picker::conditionColumns(
        m_changedViewIds, m_marketType, [&byId](const QString& id) { return !byId.value(id).isEmpty(); });
    for (const QString& id : extra)
        out.append(byId.value(id));
    return out;
}

void QVStockPickerListModel::configPickerColumns()
{
    // Defaults fill in only an empty sort key or direction, so a sort already chosen survives a
    // change of columns.
    if (sortKey().isEmpty())
        setSortKey(QStringLiteral("highAndLowLimited"));
    if (sortAsc().isEmpty())
        setSortAsc(QStringLiteral("DESC"));
    setColumnInfoes(pickerColumnRecords());
    if (grid()) {
        // The grid is told of the new columns before it reloads, so the rows are laid out against
        // the current set.
        grid()->columnsDidChange();
        grid()->reloadData();
    }
}

void QVStockPickerListModel::savePickerColumnList(const QList<QVariantMap>& list)
{
    // Saving comes first because configPickerColumns reads the list back from the manager. While
    // m_pickType is not 0 the shown columns stay those of the full list.
    pickerColumnsManager().saveTableColumnsPreferenceWithColumns(QVTableViewColumnsManager::toVariantList(list));
    configPickerColumns();
}

// ---------------------------------------------------------------- screening (10050)

void QVStockPickerListModel::requestStockPickerWithConditionArr(const QVStrategyConditionModels& conditions)
{
    // Kept so that the tick, a permission switch and hqInitSuccess can repeat the same screening
    // without the caller.
    m_currentConditions = conditions;
    const QString key = sortKey().isEmpty() ? QStringLiteral("highAndLowLimited") : sortKey();
    const QString order = sortAsc().isEmpty() ? QStringLiteral("DESC") : sortAsc();
    const StockPickerQueryListRequest m =
        QVStrategyShareInfo::stockPickerRequest(uint(m_marketType), m_currentConditions, key, order);
    // Receives the key and direction really sent, defaults included, so the sort mark agrees with
    // the request.
    if (sortMarkBlock)
        sortMarkBlock(key, order);
    // Marks this request as the newest. The callback compares the answer's id against it, since
    // with a request on every tick answers can overlap.
    m_lastScreeningId = m_generations.nextRequestId(CommonTools::generalRequestID(this));
    // The previous observer is removed before a new one is added, so repeated requests do not pile
    // up registrations. Observing before sending means the answer finds its receiver.
    QVSocketNotifyCenter::defaultCenter().removeObserver(
        this, QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kScreeningRequest));
    observeAnswer(KSocketHqPbNotifyNamPrefix, kScreeningRequest,
                  &QVBaseMarketListModel::pbRequestStockFundationInfoListCallback);
    send(QVSocketManager::Hq, kScreeningRequest, m, m_lastScreeningId);
}

// Routes the base list's own refresh into the screening with the stored conditions; the flag has
// no effect here.
void QVStockPickerListModel::_requestStockFundationInfoList(bool)
{
    requestStockPickerWithConditionArr(m_currentConditions);
}

// Accepts an answer only if its id belongs to this object, its code is 0, it is the latest request
// and its payload unpacks. Otherwise the present rows stay as they are.
void QVStockPickerListModel::pbRequestStockFundationInfoListCallback(const PBResponse& response)
{
    const QString requestId = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || response.responsecode() != 0)
        return;
    // An answer to an earlier screening (other conditions or sort) must not replace the rows.
    if (!m_generations.isLatest(requestId)) {
        qCDebug(lcPickerList) << "answer of an earlier screening dropped";
        return;
    }
    StockPickerQueryListResponse answer;
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer)) {
        qCWarning(lcPickerList) << "screening answer without StockPickerQueryListResponse";
        return;
    }
    QStringList codes;
    codes.reserve(answer.stockcode_size());
    for (const std::string& code : answer.stockcode())
        codes.append(QString::fromStdString(code));
    applyScreeningCodes(codes);
    // Called after the rows are in place, and with 0 for an empty answer, so a listener can show
    // that nothing matched.
    if (filteredFinishedBlock)
        filteredFinishedBlock(quint64(codes.size()));
}

void QVStockPickerListModel::applyScreeningCodes(const QStringList& codes)
{
    // An empty answer clears the rows but keeps the cache, so a code that returns later gets its
    // old row back.
    if (codes.isEmpty()) {
        dataArrM().clear();
        if (grid())
            grid()->reloadData();
        return;
    }
    // The security shown beside the grid follows its selected row: a new answer that puts another
    // security under the selection (row 0 of a first answer above all) has it shown, once the
    // selection settles, as a click would.
    const auto selectedCode = [this]() -> QString {
        const auto& selected = selectStocksM();
        return !selected.isEmpty() && selected.first() && selected.first()->stockModel()
                   ? selected.first()->stockModel()->securityCode()
                   : QString();
    };
    // Must be read before the rows are replaced, as it is the reference for the comparison below.
    const QString shownBefore = selectedCode();
    const QString dataType = qv::picker::rowDataType(m_marketType);
    QList<Row> rows;
    rows.reserve(codes.size());
    for (const QString& code : codes) {
        // A cached row keeps its loaded details across screenings. A new one holds only the code
        // and perhaps a data type until details arrive. A row with an empty code is not cached, so
        // it is made anew each time.
        Row row = dataCache().value(code);
        if (!row) {
            auto stock = std::make_shared<QVStockModel>();
            stock->setSecurityCode(code);
            if (!dataType.isEmpty())
                stock->setDataType(dataType);
            row = QVMarketListBlinkModel::modelWithStockModel(stock);
            if (!code.isEmpty())
                dataCache().insert(code, row);
        }
        rows.append(row);
    }
    dataArrM() = std::move(rows);
    if (grid())
        grid()->reloadData();
    // The selection is kept by position, not by security. With row 35 selected and only 20 codes
    // returned it falls back to row 0, while row 5 stays row 5 even if another security now sits
    // there.
    const QList<qint64> selected = selectedRowIndexes();
    if (selected.isEmpty() || selected.first() < 0 || selected.first() >= dataArrM().size())
        setRecordedSelection({0});
    else
        setRecordedSelection(selected);
    const QString shownNow = selectedCode();
    // If row 0 held one code and now holds another, the delayed selection starts. An unchanged
    // code does not start it, so a tick that returns the same order leaves the security beside the
    // grid alone.
    if (!shownNow.isEmpty() && shownNow != shownBefore)
        tableSelTimer().beginDelayAction(kSelectionSettleSeconds);
    // These steps need the new rows in place. The old subscriptions are cancelled before
    // subscribing again, so pushes follow the current list.
    manualRefreshVisibleListDetailData();
    refreshStockWarningSign();
    cancelSubscribePush();
    subscribePush();
}

// ---------------------------------------------------------------- details (10104)

void QVStockPickerListModel::refreshDetailWindow(bool manual)
{
    const qv::marketlist::RowRange window = qv::picker::detailWindow(currentScreenVisibleRowRange(), dataArrM().size());
    if (window.isNone() || window.length <= 0)
        return;
    // Remembered for pbRefreshDetailDataCallback, which reformats just these rows. An empty window
    // returns earlier and leaves the previous value.
    m_lastWindow = window;
    _pbReqStocklistDetai(dataArrM().mid(window.location, window.length), manual);
}

void QVStockPickerListModel::manualRefreshVisibleListDetailData()
{
    refreshDetailWindow(true);
}

void QVStockPickerListModel::refreshVisibleDataSuported()
{
    refreshDetailWindow(false);
}

void QVStockPickerListModel::_pbReqStocklistDetai(const QList<Row>& rows, bool manual)
{
    // The base request with the picker's market codes; its real-time count is the picker's: the
    // kept rows among the first 20 of the result list, Hong Kong only.
    QList<Row> kept;
    // A manual refresh keeps every non-null row; an automatic one keeps only those that
    // KLineCommon::supportAutoRefresh accepts.
    for (const Row& row : rows)
        if (row && (manual || KLineCommon::supportAutoRefresh(*row->stockModel())))
            kept.append(row);
    if (kept.isEmpty())
        return;
    QVBaseMarketListModel::_pbReqStocklistDetai(kept, manual);
}

void QVStockPickerListModel::pbRefreshDetailDataCallback(const PBResponse& response)
{
    // The base class stores the new values first, and the rounding then works on them. A text such
    // as 1.23456 becomes 1.23, while an empty or non-numeric one is left alone. A negative
    // location is read as row 0.
    QVBaseMarketListModel::pbRefreshDetailDataCallback(response);
    // Two decimals of the earnings per share shown in the picker's columns.
    for (const Row& row : dataArrM().mid(m_lastWindow.location < 0 ? 0 : m_lastWindow.location, m_lastWindow.length)) {
        if (!row)
            continue;
        QVStockModel& stock = *row->stockModel();
        const QString eps = stock.textForKey(QStringLiteral("epsTtm"));
        bool ok = false;
        const double v = eps.toDouble(&ok);
        if (!eps.isEmpty() && ok)
            stock.setValueForKey(QString::asprintf("%.2f", v), QStringLiteral("epsTtm"));
    }
}

// ---------------------------------------------------------------- tick and notifications

void QVStockPickerListModel::threeSecondEvent()
{
    // Skips the whole tick during scrolling, the page's own refresh included, so the rows are not
    // replaced under the user.
    if (isScrollViewing())
        return;
    // Every tick screens again with the current conditions and sort; the answer brings a manual
    // detail refresh and fresh push subscriptions.
    requestStockPickerWithConditionArr(m_currentConditions);
    if (MarketSendDataDelegate* page = delegate())
        page->threeSecondsRefresh();
}

void QVStockPickerListModel::hqPermissionSwitch(int mask)
{
    // Only bits 1 and 2 matter here: mask 4 is ignored, 2 reports 2, and 3 reports 1 because bit 1
    // is tested first.
    if (!(mask & 1) && !(mask & 2))
        return;
    cancelSubscribePush();
    if (permissionBlock)
        permissionBlock(mask & 1 ? 1 : 2);
    // Rows and cache both go, so the screening below starts from bare codes and no value loaded
    // before the switch is reused.
    dataArrM().clear();
    dataCache().clear();
    if (grid())
        grid()->reloadData();
    setHadRefreshed(false);
    requestStockPickerWithConditionArr(m_currentConditions);
}

void QVStockPickerListModel::hqInitSuccess()
{
    // The screening is sent whether or not the grid is visible. The detail refresh does not wait
    // for its answer and works on the rows already held.
    requestStockPickerWithConditionArr(m_currentConditions);
    if (grid() && grid()->isInVisibleWindow())
        refreshVisibleDataSuported();
}

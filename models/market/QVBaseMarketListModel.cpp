/*
 * Drives a market list page: it asks the server for the sorted codes of the current list type,
 * turns them into rows, and fills those rows with quotes and warning signs. A list answer replaces
 * the row list, settles the selection, asks for the details of rows on and around the screen, and
 * subscribes to pushes again. Rows are shared between the displayed list and a cache keyed by
 * security code, through which later answers find their row. Answers arrive as notifications per
 * request type, so each handler first checks by request id that the answer belongs to this object.
 * List and detail answers must also match the id of the latest request, or they are dropped.
 */
#include "models/market/QVBaseMarketListModel.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/base/QVSingleton.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/QVMessageFields.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <utility>

Q_LOGGING_CATEGORY(lcMarketList, "qv.market.list")

namespace {

// The number is used twice for each request, in the packet and in the name of the notification
// that brings the answer, so both must come from the same constant.
constexpr int kListRequest = 10103;
constexpr int kDetailRequest = 10104;
constexpr int kSignRequest = 107;

// Non-empty text fields of a record by their names (nested records and lists left out).
QVariantMap textFieldsOf(const google::protobuf::Message& message)
{
    // Leaving out empty texts means that a record with a blank field does not erase the value a
    // stock already holds when the result is merged into it.
    QVariantMap out;
    const QVariantMap all = qv::QVMessageFields::toVariantMap(message);
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QString || it.value().toString().isEmpty())
            continue;
        out.insert(it.key(), it.value());
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- services

namespace qv {

MarketListServices& MarketListServices::current()
{
    // The hooks live in one shared instance, so a change made through the returned reference is
    // seen by every later caller.
    return qv::Singleton<MarketListServices>::instance();
}

void MarketListServices::install(MarketListServices services)
{
    // The whole set is replaced at once: a hook left unset in the argument is unset afterwards,
    // even if an earlier install had filled it.
    current() = std::move(services);
}

void MarketListServices::resetForTesting()
{
    qv::Singleton<MarketListServices>::resetForTesting();
}

} // namespace qv

// ---------------------------------------------------------------- wiring

QVBaseMarketListModel::QVBaseMarketListModel(QObject* parent)
    : QObject(parent), m_subcribeManager(std::make_unique<QVMarketSubcribePushManager>())
{
    // The push manager reports back to this list, which owns it through a unique pointer, so the
    // manager does not outlive its delegate unless it is moved out.
    m_subcribeManager->setDelegate(this);
    // This block finishes a selection change after the timer has run; viewDidAppear calls the same
    // method directly when a selection is still owed.
    m_tableSelTimer.setBackBlock([this](const std::shared_ptr<void>&) { _hsTableViewSelectDidEnd(); });
    // Columns saved by another list of the same columns type rebuild this list's columns.
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVTableViewColumnsManager::kUpdateColumnsNotify, [this](const QVNotification& n) {
            // The list's own manager is left out, otherwise saving columns here would make the
            // list rebuild itself in answer to its own notification. A sender with another columns
            // type describes different columns and is ignored too.
            auto* sender = qobject_cast<QVTableViewColumnsManager*>(n.object());
            if (!sender || sender == m_columnsManager.get() || sender->columnsType() != columnsManager().columnsType())
                return;
            // The columns are read through this list's own manager, not taken from the sender; an
            // empty result keeps the present columns.
            const QList<QVariantMap> columns = columnsManager().getColumns();
            if (columns.isEmpty())
                return;
            m_columnInfoes = columns;
            configGridTableView();
        });
}

QVBaseMarketListModel::~QVBaseMarketListModel()
{
    // The socket observers registered by observeAnswer capture this object, so they have to go
    // before it is destroyed.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    // Rows may outlive the list in other screens: their blink-end blocks must not call back here.
    for (const Row& row : std::as_const(m_dataCache))
        if (row)
            row->setBlinkEndBlock(nullptr);
    // The displayed rows are walked as well as the cache, because a row without a security code is
    // shown but not cached.
    for (const Row& row : std::as_const(m_dataArrM))
        if (row)
            row->setBlinkEndBlock(nullptr);
}

void QVBaseMarketListModel::setDelegate(MarketSendDataDelegate* delegate)
{
    // The delegate is kept as a plain pointer and also as a QObject. The flag remembers which case
    // applies, so that delegate() can tell a page that was destroyed from one that never was a
    // QObject.
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

MarketSendDataDelegate* QVBaseMarketListModel::delegate() const
{
    // A page that is a QObject is held weakly; any other page lives as long as the list.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void QVBaseMarketListModel::setClock(Clock clock)
{
    // The clock is handed on to the selection timer and to the rows cached so far; rows built
    // later from a list answer receive it when they are created.
    m_clock = std::move(clock);
    m_tableSelTimer.setClock(m_clock);
    for (const Row& row : std::as_const(m_dataCache))
        if (row)
            row->setClock(m_clock);
}

QDateTime QVBaseMarketListModel::now() const
{
    // Without an injected clock the time is the system time in UTC, so times from a custom clock
    // should be comparable with UTC values.
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

QVTableViewColumnsManager& QVBaseMarketListModel::columnsManager()
{
    // The manager is created on first use, with the columns type that fits the list type and
    // second item at that moment. Later changes of the list type reach it through
    // tableViewTypeChanged.
    if (!m_columnsManager) {
        m_columnsManager = std::make_unique<QVTableViewColumnsManager>();
        m_columnsManager->setColumnsType(qv::marketlist::columnsTypeFor(m_stockListType, m_isSecondList, secondOf()));
    }
    return *m_columnsManager;
}

void QVBaseMarketListModel::send(int connection, int requestType, const google::protobuf::Message& message,
                                 const QString& requestId)
{
    // An injected sender takes over completely and no socket is touched. Otherwise Pt selects the
    // platform socket, and a connection of another value goes to the quote socket.
    if (m_sender) {
        m_sender(connection, requestType, message, requestId);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    QTcpSocket* socket = connection == QVSocketManager::Pt ? sockets.socket() : sockets.hqSocket();
    sockets.getPbDataWithHost(socket, 1, 1, quint32(requestType), &message, requestId);
}

void QVBaseMarketListModel::observeAnswer(const char* pattern, int requestType,
                                          void (QVBaseMarketListModel::*handler)(const PBResponse&))
{
    // The notification name is made from the prefix and the request type, not from a single
    // request. Other lists' answers of the same type can therefore arrive here, which is why the
    // handlers compare request ids.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this, handler](const QVNotification& n) {
            // A notification that carries no response is ignored, so the handlers can take a
            // reference without a null check.
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                (this->*handler)(*r);
        },
        QVSocketNotifyCenter::nameWithType(pattern, requestType));
}

void QVBaseMarketListModel::redrawVisible()
{
    if (!m_grid)
        return;
    // The rows are redrawn first and the recorded selection is then put back on the grid, so a
    // redraw does not depend on the grid keeping its own selection.
    m_grid->reloadVisibleLimited();
    m_grid->setSelectedRowIndexes(m_selectedRowIndexes);
    followRecordedSelection();
}

void QVBaseMarketListModel::redrawRow(const Row& row)
{
    if (!m_grid || !row)
        return;
    // Only rows on screen are pushed and blink: look there first.
    const RowRange visible = currentScreenVisibleRowRange();
    if (visible.isNone())
        return;
    // The range was clipped to the row count, so it can index the row list directly. Rows are
    // compared by pointer, not by code, and the search stops at the first match.
    for (qint64 i = visible.location; i < visible.end(); ++i)
        if (m_dataArrM.at(i) == row) {
            m_grid->reloadRowLimited(i);
            return;
        }
}

QVBaseMarketListModel::Row QVBaseMarketListModel::rowAt(qint64 index) const
{
    // An index outside the list gives a null row. This covers the extra last row of an optional
    // list, whose index equals the row count and which has no stock behind it.
    return index >= 0 && index < m_dataArrM.size() ? m_dataArrM.at(index) : Row();
}

qint64 QVBaseMarketListModel::rowOfSecurity(const QString& code) const
{
    // The first row with the code wins. Rows without a stock are passed over, and -1 tells that
    // the code is not in the list.
    for (qint64 i = 0; i < m_dataArrM.size(); ++i)
        if (m_dataArrM.at(i) && m_dataArrM.at(i)->stockModel() && m_dataArrM.at(i)->stockModel()->securityCode() == code)
            return i;
    return -1;
}

void QVBaseMarketListModel::setRecordedSelection(const QList<qint64>& rows)
{
    // The indexes are recorded as given, but stocks are collected just for those inside the list.
    // With 3 rows, {1, 7} records both indexes and one row.
    m_selectedRowIndexes = rows;
    m_selectStocksM.clear();
    for (qint64 i : rows)
        if (i >= 0 && i < m_dataArrM.size())
            m_selectStocksM << m_dataArrM.at(i);
    if (m_grid)
        m_grid->setSelectedRowIndexes(m_selectedRowIndexes);
}

// ---------------------------------------------------------------- fields

void QVBaseMarketListModel::setStockListType(qint64 type)
{
    // Setting the same type again keeps the rows, the columns and the refresh state.
    if (type == m_stockListType)
        return;
    m_stockListType = type;
    // The next list answer then asks for details as a manual refresh, which does not skip rows
    // that were refreshed before.
    m_hadRefreshed = false;
    tableViewTypeChanged();
    // Optional lists keep their rows here; for the other types the old rows belong to another list
    // and are removed.
    if (!judgeCurrentViewIsOptionalView())
        m_dataArrM.clear();
}

void QVBaseMarketListModel::setSecondItem(const Row& item)
{
    m_secondItem = item;
    // Whether the list counts as second level depends on its type. Type 2006 needs an item whose
    // data type reads as a number other than 0, types 5001 and 5002 leave the flag as it was, and
    // the others need a non-empty security code. Except for 5001 and 5002, a null item clears the
    // flag.
    if (m_stockListType == 2006) {
        m_isSecondList = item && qv::textLongLongValue(item->stockModel()->dataType()) != 0;
    } else if (m_stockListType == 5001 || m_stockListType == 5002) {
        // unchanged
    } else {
        m_isSecondList = item && !item->stockModel()->securityCode().isEmpty();
    }
}

qv::marketlist::SecondItem QVBaseMarketListModel::secondOf() const
{
    // A missing second item is passed on as a null stock, so callers need no check of their own.
    return qv::marketlist::SecondItem::of(m_secondItem ? m_secondItem->stockModel().get() : nullptr);
}

// The market judgements take the second item along with the list type, so their answer can change
// after setSecondItem while the list type stays the same.
bool QVBaseMarketListModel::judgeCurrentViewIsHKView() const { return qv::marketlist::isHKView(m_stockListType, secondOf()); }
bool QVBaseMarketListModel::judgeCurrentViewIsUSView() const { return qv::marketlist::isUSView(m_stockListType, secondOf()); }
bool QVBaseMarketListModel::judgeCurrentViewIsHSView() const { return qv::marketlist::isHSView(m_stockListType, secondOf()); }
bool QVBaseMarketListModel::judgeCurrentViewIsETFView() const { return qv::marketlist::isETFView(m_stockListType); }
bool QVBaseMarketListModel::judgeCurrentViewIsOptionalView() const { return qv::marketlist::isOptionalView(m_stockListType); }
bool QVBaseMarketListModel::judgeCurrentViewIsSystemOptionalView() const
{
    return qv::marketlist::isSystemOptionalView(m_stockListType);
}
bool QVBaseMarketListModel::judgeCurrentViewIsSessionView() const { return qv::marketlist::isSessionView(m_stockListType); }
bool QVBaseMarketListModel::judgeCurrentViewIsIndustryOrConceptView() const
{
    return qv::marketlist::isIndustryOrConceptView(m_stockListType);
}
bool QVBaseMarketListModel::judgeCurrentViewIsIndexView() const { return qv::marketlist::isIndexView(m_stockListType); }
bool QVBaseMarketListModel::judgeCurrentViewIsFuturesView() const { return qv::marketlist::isFuturesView(m_stockListType); }
bool QVBaseMarketListModel::judgeCurrentViewIsHqList() const { return qv::marketlist::isHqList(m_stockListType, secondOf()); }

bool QVBaseMarketListModel::_judgeOptionalNeedShowLastAdd() const
{
    // The extra last row belongs to optional lists with a current group, except the positions
    // group.
    return judgeCurrentViewIsOptionalView() && m_currentGroup &&
           m_currentGroup->systemGroupIndex != QVOptionalGroupOperateModel::kPositionsIndex;
}

bool QVBaseMarketListModel::_judgeCurrentRowIsOptionalLast(qint64 row) const
{
    // The extra row sits directly behind the stocks. With 12 stocks these have rows 0 to 11, row
    // 12 is the extra one, and numberOfRows gives 13.
    return _judgeOptionalNeedShowLastAdd() && row == m_dataArrM.size();
}

qint64 QVBaseMarketListModel::numberOfRows() const
{
    return m_dataArrM.size() + (_judgeOptionalNeedShowLastAdd() ? 1 : 0);
}

// ---------------------------------------------------------------- life cycle and columns

void QVBaseMarketListModel::viewDidAppear()
{
    // Appearing restarts what viewDidDisappear stopped: the pushes and the base observers. Details
    // are requested anew at the end, since no pushes were subscribed while the page was hidden.
    subscribePush();
    // The base observers live while the list is shown.
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    // Removing the old tokens first keeps a second appearance without a disappearance in between
    // from registering the observers twice, which would run every handler double.
    removeBaseObservers();
    m_baseObservers << centre.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                                          [this](const QVNotification& n) {
                                              hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
                                          })
                    << centre.addObserver(this, kHqInitSuccessNotification, [this](const QVNotification&) { hqInitSuccess(); })
                    << centre.addObserver(this, kStockWarningPushNotification,
                                          [this](const QVNotification& n) { didReceiveWarmingNotyEvent(n); })
                    << centre.addObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification),
                                          [this](const QVNotification& n) { didReceiveOpenMarketNotyEvent(n); });
    // A selection change that is still open is finished now; otherwise the current selection is
    // read again.
    if (m_selectionOwed)
        _hsTableViewSelectDidEnd();
    else
        getSelectStock();
    manualRefreshVisibleListDetailData();
}

void QVBaseMarketListModel::viewDidDisappear()
{
    cancelSubscribePush();
    removeBaseObservers();
}

void QVBaseMarketListModel::removeBaseObservers()
{
    // Removal goes by token and not by observer, because the columns observer set up in the
    // constructor is registered for the same object and must stay until the list is destroyed.
    for (QVNotificationCenter::Token token : std::as_const(m_baseObservers))
        QVNotificationCenter::defaultCenter().removeObserver(token);
    m_baseObservers.clear();
}

void QVBaseMarketListModel::tableViewTypeChanged()
{
    // The type has to be set before the columns are read, since the manager picks them by its
    // columns type. If it has none, the former columns stay.
    columnsManager().setColumnsType(qv::marketlist::columnsTypeFor(m_stockListType, m_isSecondList, secondOf()));
    const QList<QVariantMap> columns = columnsManager().getColumns();
    if (!columns.isEmpty())
        m_columnInfoes = columns;
    configGridTableView();
}

void QVBaseMarketListModel::configGridTableView()
{
    if (!judgeCurrentViewIsOptionalView()) {
        const auto sort =
            qv::marketlist::defaultSortFor(m_stockListType, m_isSecondList, secondOf(), columnsManager().columnsType());
        // Defaults fill just an empty key or order, each on its own, so a sort that is already
        // chosen survives a change of columns or list type. Optional lists get no default here.
        if (m_sortKey.isEmpty())
            m_sortKey = sort.key;
        if (m_sortAsc.isEmpty())
            m_sortAsc = sort.order;
    }
    if (m_grid) {
        // The grid learns its columns before it reloads, so that the cells are drawn for the new
        // set.
        m_grid->columnsDidChange();
        m_grid->reloadData();
    }
    // The recorded row indexes give way to the single marker kNoRow, with or without a grid.
    m_selectedRowIndexes = {kNoRow};
}

void QVBaseMarketListModel::hqPermissionSwitch(int)
{
    // The permission value itself is not used. A list outside the visible window skips the
    // request, as viewDidAppear asks for the details when it is shown.
    if (m_grid && m_grid->isInVisibleWindow())
        manualRefreshVisibleListDetailData();
}

void QVBaseMarketListModel::hqInitSuccess()
{
    if (m_grid && m_grid->isInVisibleWindow())
        manualRefreshVisibleListDetailData();
}

// ---------------------------------------------------------------- the sorted list (10103)

void QVBaseMarketListModel::_requestStockFundationInfoList(bool manual)
{
    // While the user scrolls, a request is dropped and not queued, because its answer would
    // exchange the rows under the cursor. The first load is exempt, since there is nothing to show
    // yet.
    if (!m_isFirstIn && m_isScrollViewing)
        return;
    const auto query = qv::marketlist::listQueryFor(m_stockListType, m_isSecondList, secondOf());
    // An empty market type means that this list type has no query on this request, so its pushes
    // and rows are left as they are.
    if (query.marketType.isEmpty())
        return;
    // Pushes for the old rows stop before the new list is requested; the answer's handler
    // subscribes again once the new rows are in place.
    cancelSubscribePush();
    QString requestId = CommonTools::generalRequestID(this);
    HqPublicQueryListRequest m;
    m.set_version(query.version.toStdString());
    m.set_markettype(query.marketType.toStdString());
    m.set_type(query.type.toStdString());
    m.set_issuercode(query.issuerCode.toStdString());
    if (query.issuerInRequestId)
        requestId += QStringLiteral("__") + query.issuerCode;
    if (manual)
        requestId += QStringLiteral("__") + kManualSuffix;
    m.set_orderby(m_sortKey.toStdString());
    m.set_order(m_sortAsc.toStdString());
    if (judgeCurrentViewIsFuturesView() && m_isSecondList && !m_secondItem)
        return;
    // The id is recorded before sending, so an answer that comes back at once is already compared
    // with the right one. A later request overwrites it and thereby invalidates this one.
    m_lastListRequestId = requestId;
    observeAnswer(KSocketHqPbNotifyNamPrefix, kListRequest, &QVBaseMarketListModel::pbRequestStockFundationInfoListCallback);
    send(QVSocketManager::Hq, kListRequest, m, requestId);
}

void QVBaseMarketListModel::pbRequestStockFundationInfoListCallback(const PBResponse& response)
{
    const QString requestId = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || response.responsecode() != 0)
        return;
    // An answer to an older request would overwrite the rows of a newer one.
    if (requestId != m_lastListRequestId) {
        qCDebug(lcMarketList) << "stale list answer dropped";
        return;
    }
    // For type 5001 the last part of the request id must equal the code of the present second
    // item, so that rows of an item chosen earlier do not appear under the new one.
    if (m_stockListType == 5001) {
        const QStringList parts = requestId.split(QStringLiteral("__"));
        if (parts.size() < 2 || !m_secondItem || parts.last() != m_secondItem->stockModel()->securityCode())
            return;
    }
    HqPublicQueryListResponse answer;
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer)) {
        qCWarning(lcMarketList) << "list answer without HqPublicQueryListResponse";
        return;
    }
    // An answer without codes leaves the rows shown so far in place.
    if (answer.stockcode_size() == 0)
        return;

    // The cache only grows: a code that left the list and comes back finds its row with its last
    // quote, so the row shows figures before the next detail answer.
    QList<Row> rows;
    // One place more than the answer holds is reserved for the second item, which may lead the
    // list.
    rows.reserve(answer.stockcode_size() + 1);
    // In the second level of an industry, concept or index view the parent itself is the first
    // row. It is also cached under its code, so that a detail record for it finds this row.
    if ((judgeCurrentViewIsIndustryOrConceptView() || judgeCurrentViewIsIndexView()) && m_isSecondList && m_secondItem &&
        !m_secondItem->stockModel()->securityCode().isEmpty()) {
        rows.append(m_secondItem);
        m_dataCache.insert(m_secondItem->stockModel()->securityCode(), m_secondItem);
    }
    for (const HqSecurityCodeVO& vo : answer.stockcode()) {
        const QString code = QString::fromStdString(vo.securitycode());
        Row row = m_dataCache.value(code);
        if (!row) {
            // The data centre is asked first and a blank stock is the fallback. Code and data type
            // from the answer are then set, but only where they are not empty, so known values are
            // not blanked.
            auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code, QString::fromStdString(vo.datatype()));
            if (!stock)
                stock = std::make_shared<QVStockModel>();
            if (!code.isEmpty())
                stock->setSecurityCode(code);
            if (!vo.datatype().empty())
                stock->setDataType(QString::fromStdString(vo.datatype()));
            row = QVMarketListBlinkModel::modelWithStockModel(stock);
            row->setClock(m_clock);
            // A row without a code is displayed but not cached, so detail records cannot reach it
            // and the next answer builds it anew.
            if (!row->stockModel()->securityCode().isEmpty())
                m_dataCache.insert(row->stockModel()->securityCode(), row);
        }
        rows.append(row);
    }
    m_dataArrM = std::move(rows);
    if (!m_codeToSelect.isEmpty()) {
        // The wanted code is taken out whether or not it is found, so it acts on one answer and
        // cannot move the selection later.
        const QString code = std::exchange(m_codeToSelect, QString());
        for (qint64 i = 0; i < m_dataArrM.size(); ++i)
            if (m_dataArrM.at(i) && m_dataArrM.at(i)->stockModel() && m_dataArrM.at(i)->stockModel()->securityCode() == code) {
                m_selectedRowIndexes = {i};
                m_selectStocksM.clear();
                break;
            }
    }
    if (m_grid)
        m_grid->reloadData();

    // The recorded selection stays as long as its first index still fits the new rows. With {5}
    // recorded and 3 rows received, the branch below selects row 0 instead.
    if (!m_selectedRowIndexes.isEmpty() && m_selectedRowIndexes.first() >= 0 &&
        m_selectedRowIndexes.first() < m_dataArrM.size()) {
        if (m_grid)
            m_grid->setSelectedRowIndexes(m_selectedRowIndexes);
        followRecordedSelection();
    } else {
        // Row 0 becomes the list's selection the way a click makes it, so that the page's panel
        // learns the first stock of new rows (another tab or category) once the selection settles.
        if (m_grid) {
            m_grid->setSelectedRowIndexes({0});
            tableGridDidChangeSelection();
        }
        // If the selection change above has already recorded row 0, nothing is left to do.
        // Otherwise, for instance without a grid, index and row are recorded directly; the answer
        // held at least one code, so first() has a row.
        if (m_selectedRowIndexes != QList<qint64>{0}) {
            m_selectedRowIndexes = {0};
            m_selectStocksM = {m_dataArrM.first()};
        }
    }
    // Once a manual detail answer has arrived, a new list uses the lighter periodic refresh;
    // before that a manual one asks for the chosen rows without skipping those already refreshed.
    if (m_hadRefreshed)
        refreshVisibleDataSuported();
    else
        manualRefreshVisibleListDetailData();
    // The subscription follows the replacement of the rows, so that it is made for the new list.
    subscribePush();
    m_lastReqOrderedDate = now();
    refreshStockWarningSign();
}

// ---------------------------------------------------------------- visible rows and details (10104)

QVBaseMarketListModel::RowRange QVBaseMarketListModel::currentScreenVisibleRowRange() const
{
    if (!m_grid)
        return {};
    // The grid may count the extra last row of an optional list, which has no entry in the row
    // list. Clipping to the number of stocks keeps the range usable as list indexes.
    return qv::marketlist::clipVisibleRange(m_grid->rowsInVisibleRect(), m_dataArrM.size());
}

QList<QVBaseMarketListModel::Row> QVBaseMarketListModel::getCurrentScreenVisibleDataArr() const
{
    const RowRange range = currentScreenVisibleRowRange();
    if (range.isNone() || range.length <= 0)
        return {};
    return m_dataArrM.mid(range.location, range.length);
}

void QVBaseMarketListModel::manualRefreshVisibleListDetailData()
{
    // The range starts from the visible rows and is worked out for a manual refresh. The true
    // passed on marks the request as manual and turns off the skipping of refreshed rows.
    const RowRange rows = qv::marketlist::rowsAround(currentScreenVisibleRowRange(), m_dataArrM.size(),
                                                     qv::marketlist::RefreshKind::Manual);
    if (rows.isNone())
        return;
    _pbReqStocklistDetai(m_dataArrM.mid(rows.location, rows.length), true);
}

void QVBaseMarketListModel::refreshVisibleDataSuported()
{
    // The periodic refresh uses its own range rule and lets _pbReqStocklistDetai leave out stocks
    // that were refreshed before and do not support automatic refresh.
    const RowRange rows = qv::marketlist::rowsAround(currentScreenVisibleRowRange(), m_dataArrM.size(),
                                                     qv::marketlist::RefreshKind::Periodic);
    if (rows.isNone())
        return;
    _pbReqStocklistDetai(m_dataArrM.mid(rows.location, rows.length), false);
}

QString QVBaseMarketListModel::queryDetailRequestMarket() const
{
    return qv::marketlist::detailMarketFor(m_stockListType, secondOf());
}

void QVBaseMarketListModel::_pbReqStocklistDetai(const QList<Row>& rows, bool manual)
{
    if (rows.isEmpty())
        return;
    const bool hkView = judgeCurrentViewIsHKView();
    const bool bmp = !UserModel::currentUser().canReadLv2();
    // The first 20 rows of the list are the ones a basic-market-price user may see in real time.
    const QList<Row> front = m_dataArrM.mid(0, 20);
    QJsonArray codes;
    int realTime = 0;
    for (const Row& row : rows) {
        if (!row)
            continue;
        const auto stock = row->stockModel();
        // A periodic refresh still includes a stock that has not been refreshed yet, even if it
        // does not support automatic refresh, so its first figures are fetched.
        if (!manual && KLineCommon::judgeStockHadRefreshed(*stock) && !KLineCommon::supportAutoRefresh(*stock))
            continue;
        codes.append(QJsonObject{{QStringLiteral("securityCode"), stock->securityCode()},
                                 {QStringLiteral("dataType"), stock->dataType()}});
        // Counts the requested rows that may be real time: market type 0, no index or future, and
        // among the first 20 of the whole list. If rows 15 to 34 are requested and all are plain
        // stocks, rows 15 to 19 count and the number is 5.
        if (hkView && bmp && realTime < 20 && front.contains(row) && stock->marketType() == 0 &&
            !CommonTools::isIndexType(int(stock->stockType())) && !CommonTools::isFuturesType(int(stock->stockType())))
            ++realTime;
    }
    // If each row was skipped, nothing is sent and the last id stays, so an answer still on its
    // way is accepted.
    if (codes.isEmpty())
        return;
    HqRealTimeQueryDetailListRequest m;
    m.set_securitycodes(QJsonDocument(codes).toJson(QJsonDocument::Compact).toStdString());
    // The parent code is sent for an effective second item only, and not for futures views.
    if (m_secondItem && QVStockItem::isEffective(m_secondItem->stockModel().get()) && !judgeCurrentViewIsFuturesView())
        m.set_parentcode(m_secondItem->stockModel()->securityCode().toStdString());
    m.set_markettype(queryDetailRequestMarket().toStdString());
    m.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    // A user with level 2 sends no number at all; outside a Hong Kong view a user without it sends
    // "0".
    if (bmp)
        m.set_hkneedrealtimenum(std::to_string(realTime));
    QString requestId = CommonTools::generalRequestID(this);
    // The suffix makes the id two parts joined by "__", which the answer's handler reads as the
    // mark of a manual refresh.
    if (manual)
        requestId += QStringLiteral("__") + kManualSuffix;
    // Manual and periodic requests share this id, so the newer one of either kind makes the answer
    // to the older one stale.
    m_lastDetailRequestId = requestId;
    observeAnswer(KSocketHqPbNotifyNamPrefix, kDetailRequest, &QVBaseMarketListModel::pbRefreshDetailDataCallback);
    send(QVSocketManager::Hq, kDetailRequest, m, requestId);
}

void QVBaseMarketListModel::mergeRecordIntoStock(QVStockModel& stock, const google::protobuf::Message& record)
{
    // Only fields with text are written, so a partial record changes what it carries and leaves
    // the rest of the stock as it was.
    const QVariantMap fields = textFieldsOf(record);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        stock.setValueForKey(it.value(), QVStockModel::keyOfRecordField(it.key()));
    // For market type 1 the volumes are converted to lots after the record is written, and the
    // general adjustment comes last so that it works on the converted figures.
    if (stock.marketType() == 1)
        QVMarketPushCommonTool::convertAShareVolumesToLots(&stock);
    QVMarketPushCommonTool::adjustStockInfoEntity(&stock);
}

void QVBaseMarketListModel::applyDetailRecord(const Row& row, const QVariantMap& basic, bool withExtras,
                                              const QVariantMap& calculated,
                                              const QString& premiumOrDiscount, const std::optional<QString>& isRealTime,
                                              const QString& dateField, const QString& datePattern)
{
    QVStockModel& stock = *row->stockModel();
    for (auto it = basic.cbegin(); it != basic.cend(); ++it) {
        // The code is not written because it is the key under which the row was found; the cache
        // and the row must keep agreeing on it.
        if (it.key() == QLatin1String("securityCode"))
            continue;
        stock.setValueForKey(it.value(), QVStockModel::keyOfRecordField(it.key()));
    }
    // These values need setters of their own: the margin ratio has another name in the record, and
    // the other two come from the calculated part. A missing field leaves the old value.
    if (withExtras) {
        if (basic.contains(QStringLiteral("initMarginRatio")))
            stock.setMarginRatio(basic.value(QStringLiteral("initMarginRatio")).toString());
        if (calculated.contains(QStringLiteral("lastFourQuarterProfit")))
            stock.setLastFourQuarterProfit(calculated.value(QStringLiteral("lastFourQuarterProfit")).toString());
        if (calculated.contains(QStringLiteral("netAsset")))
            stock.setNetAsset(calculated.value(QStringLiteral("netAsset")).toString());
    }
    if (!premiumOrDiscount.isEmpty())
        stock.setPremiumOrDiscount(premiumOrDiscount);
    if (stock.marketType() == 1)
        QVMarketPushCommonTool::convertAShareVolumesToLots(&stock);
    QVMarketPushCommonTool::adjustStockInfoEntity(&stock);
    QVMarketTool::adjustModelDataWithModel(stock, m_stockListType);
    // The flag is set after the adjustments, so the value given by the caller is the one that
    // stays. Without a value, as for A shares, the stock's flag is not touched here.
    if (isRealTime)
        stock.setIsRealTime(*isRealTime);
    // The date is brought into one display form whatever pattern the market uses: "20310502" read
    // with yyyyMMdd becomes "2031/05/02". Text that does not fit the pattern is replaced by an
    // empty text.
    const QString date = stock.textForKey(dateField);
    if (!date.isEmpty()) {
        const QDate d = QDate::fromString(date, datePattern);
        stock.setValueForKey(d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QStringLiteral(""), dateField);
    }
}

void QVBaseMarketListModel::pbRefreshDetailDataCallback(const PBResponse& response)
{
    const QString requestId = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || response.responsecode() != 0)
        return;
    if (requestId != m_lastDetailRequestId) {
        qCDebug(lcMarketList) << "stale detail answer dropped";
        return;
    }
    // Two parts mean a manual request. From now on pbRequestStockFundationInfoListCallback follows
    // a new list with a periodic refresh, until setStockListType resets the flag.
    if (requestId.split(QStringLiteral("__")).size() == 2)
        m_hadRefreshed = true;
    HqRealTimeQueryDetailListResponse answer;
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer)) {
        qCWarning(lcMarketList) << "detail answer without HqRealTimeQueryDetailListResponse";
        return;
    }
    const bool lv2 = UserModel::currentUser().canReadLv2();
    const bool hkView = judgeCurrentViewIsHKView();
    int applied = 0;
    int skipped = 0;
    // A record whose code is missing or not a row of the list is skipped; the others apply.
    const auto rowOf = [&](const HqBasicDetailVo& basic) -> Row {
        // The lookup goes to the cache, which also holds rows that have left the list. A record
        // for such a row is applied and counted, so its figures are current if the code returns.
        const Row row = m_dataCache.value(QString::fromStdString(basic.securitycode()));
        if (basic.securitycode().empty() || !row) {
            ++skipped;
            return nullptr;
        }
        ++applied;
        return row;
    };
    const QString yyyyMMdd = QStringLiteral("yyyyMMdd");
    const QString dashed = QStringLiteral("yyyy-MM-dd");
    const QString listingDate = QStringLiteral("listingDate");
    bool picked = true;
    // The views are tested in this order and the first match decides which record list of the
    // answer is read, so the order matters if a list type fits more than one view.
    if (hkView) {
        for (const auto& vo : answer.hqhkdetailvo())
            if (const Row row = rowOf(vo.hqbasicdetailvo()))
                applyDetailRecord(row, textFieldsOf(vo.hqbasicdetailvo()), true,
                                  textFieldsOf(vo.hqhkcalculatebasicdatavo().hqcalculatebasicdatavo()), QString(),
                                  QString::fromStdString(vo.isrealtime()), listingDate, yyyyMMdd);
    } else if (judgeCurrentViewIsUSView()) {
        const QVMarketPermission& p = UserModel::currentUser().marketPermission();
        // For US stocks the real-time flag comes from the member's permissions and not from the
        // record: list type 2008 needs usHqPermission 101, the others need displayUSMarket. One
        // value holds for the whole answer.
        const QString realTime = m_stockListType == 2008 ? (p.usHqPermission == 101 ? QStringLiteral("1") : QStringLiteral("0"))
                                                         : (p.displayUSMarket ? QStringLiteral("1") : QStringLiteral("0"));
        for (const auto& vo : answer.hqusdetailvo())
            if (const Row row = rowOf(vo.hqbasicdetailvo()))
                applyDetailRecord(row, textFieldsOf(vo.hqbasicdetailvo()), true,
                                  textFieldsOf(vo.hquscalculatebasicdatavo().hqcalculatebasicdatavo()), QString(), realTime,
                                  listingDate, yyyyMMdd);
    } else if (judgeCurrentViewIsHSView()) {
        for (const auto& vo : answer.hqasharedetailvo())
            if (const Row row = rowOf(vo.hqbasicdetailvo()))
                applyDetailRecord(row, textFieldsOf(vo.hqbasicdetailvo()), true,
                                  textFieldsOf(vo.hqasharecalculatebasicdatavo().hqcalculatebasicdatavo()), QString(),
                                  std::nullopt, listingDate, yyyyMMdd);
    } else if (qv::marketlist::isUSFuturesView(m_stockListType) || qv::marketlist::isSGFuturesView(m_stockListType)) {
        // US and Singapore futures both arrive in the US record list. They have no extras, and
        // their date is the expiry date, written with dashes.
        for (const auto& vo : answer.hqusdetailvo())
            if (const Row row = rowOf(vo.hqbasicdetailvo()))
                applyDetailRecord(row, textFieldsOf(vo.hqbasicdetailvo()), false, {}, QString(), std::nullopt,
                                  QStringLiteral("expireDate"), dashed);
    } else if (qv::marketlist::isHKFuturesView(m_stockListType)) {
        // Hong Kong futures use the Hong Kong records but differ from stocks in two ways: the
        // listing date has dashes, and the premium or discount is taken over.
        for (const auto& vo : answer.hqhkdetailvo())
            if (const Row row = rowOf(vo.hqbasicdetailvo()))
                applyDetailRecord(row, textFieldsOf(vo.hqbasicdetailvo()), true,
                                  textFieldsOf(vo.hqhkcalculatebasicdatavo().hqcalculatebasicdatavo()),
                                  QString::fromStdString(vo.hqhkcalculatebasicdatavo().premiumordiscount()),
                                  QString::fromStdString(vo.isrealtime()), listingDate, dashed);
    } else {
        // No known view matched, so no record was read; the flag lets the redraw below still
        // happen.
        picked = false;
    }
    if (skipped > 0)
        qCDebug(lcMarketList) << "detail answer:" << skipped << "records without a row of the list skipped";
    // If a view matched but no record found its row, nothing has changed and the redraw is saved.
    if (picked && applied == 0)
        return;
    // New figures can change the sort order, so the visible data is sorted again. A Hong Kong list
    // without level 2 keeps its order and is just redrawn; there the order also decides which rows
    // count among the first 20.
    if (lv2 || !hkView) {
        sortVisibleData();
    } else {
        redrawVisible();
    }
}

// ---------------------------------------------------------------- warning signs (107)

void QVBaseMarketListModel::refreshStockWarningSign()
{
    // No signs are asked for during scrolling, when the visible rows keep changing, nor for an
    // empty list.
    if (m_isScrollViewing || m_dataArrM.isEmpty())
        return;
    StockRemindSignGetRequest m;
    for (const Row& row : getCurrentScreenVisibleDataArr())
        if (row)
            m.add_stockcode(row->stockModel()->securityCode().toStdString());
    // Signs travel on the platform connection, unlike lists and details, so the notification
    // prefix and the connection in the send must both be the Pt ones.
    observeAnswer(KSocketPtPbNotifyNamPrefix, kSignRequest, &QVBaseMarketListModel::pbSignGetCallback);
    send(QVSocketManager::Pt, kSignRequest, m, CommonTools::generalRequestID(this));
}

void QVBaseMarketListModel::pbSignGetCallback(const PBResponse& response)
{
    // No latest id is kept for signs: an answer to an older request of this list is still applied,
    // as it sets signs by code and does not replace rows.
    if (!CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this) ||
        response.responsecode() != 0)
        return;
    StockRemindSignMapResponse answer;
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer)) {
        qCWarning(lcMarketList) << "warning-sign answer without StockRemindSignMapResponse";
        return;
    }
    // Codes without a cached row are passed over, and a stock the answer does not name keeps its
    // former sign.
    for (const StockRemindSign& sign : answer.stockremindsign())
        if (const Row row = m_dataCache.value(QString::fromStdString(sign.stockcode())))
            row->stockModel()->setWarningSign(QString::fromStdString(sign.sign()));
    redrawVisible();
}

// ---------------------------------------------------------------- other operations

QList<std::shared_ptr<QVStockModel>> QVBaseMarketListModel::getStockModels() const
{
    QList<std::shared_ptr<QVStockModel>> out;
    out.reserve(m_dataArrM.size());
    // Null rows are left out, so a position in the result need not equal the row index.
    for (const Row& row : m_dataArrM)
        if (row)
            out.append(row->stockModel());
    return out;
}

QList<std::shared_ptr<QVStockModel>> QVBaseMarketListModel::_getSelectStocks() const
{
    QList<std::shared_ptr<QVStockModel>> out;
    // The grid's own selection takes precedence over the recorded one, which serves when no grid
    // is attached.
    QList<qint64> indexes = m_grid ? m_grid->selectedRowIndexes() : m_selectedRowIndexes;
    // Sorting gives the stocks in list order and not in the order they were selected: {4, 1}
    // yields the stock of row 1, then that of row 4. Indexes without a row, such as kNoRow or the
    // extra last row, drop out in rowAt.
    std::sort(indexes.begin(), indexes.end());
    for (qint64 i : indexes)
        if (const Row row = rowAt(i))
            out.append(row->stockModel());
    return out;
}

QVBaseMarketListModel::Row QVBaseMarketListModel::convertStockItemToBlinkModel(const QVStockItem& item)
{
    // The row gets a fresh stock holding just the code, name and data type. It is not entered in
    // the cache and has no clock from this list, so the caller decides what becomes of it.
    auto stock = std::make_shared<QVStockModel>();
    stock->initWithCode(item.securityCode(), item.name(), item.dataType());
    return QVMarketListBlinkModel::modelWithStockModel(stock);
}

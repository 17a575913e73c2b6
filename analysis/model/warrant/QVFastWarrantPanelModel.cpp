/*
 * Drives the related-warrants list as a cycle of requests and answers that meet in m_modelsMrr. A
 * list request takes its page start from m_pbOffset and carries that offset in its id, so the
 * answer knows whether to replace the rows or extend them. The answer fills the rows through
 * m_dataCache, hands the list to the table and then either moves the offset on or asks for a
 * refresh of the rows. Refresh answers update those same row objects and never add any. Whoever
 * changes m_modelsMrr must push it to the table before the grid reloads, because the table is
 * handed the list and does not look it up here.
 */
#include "analysis/model/warrant/QVFastWarrantPanelModel.h"

#include "analysis/model/warrant/QVWarrantRowFormatting.h"
#include "analysis/model/warrant/QVWarrantStrategyTableModel.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/push/QVMarketPushCommonTool.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/sort/QVSortMethod.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/QVMessageFields.h"
#include "proto/envelope.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcFastWarrant, "qv.analysis.fastwarrant")

namespace {

QString textOf(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

QVFastWarrantPanelModel::QVFastWarrantPanelModel(QVFastWarrantListModel& table, QObject* parent)
    : QObject(parent), m_table(table)
{
    // The answers of both request types and the permission changes are observed for the panel's
    // life (the observers go with it).
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    sockets.addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                pbWarrantListCallback(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kListRequest));
    sockets.addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                pbRefreshWarrantDetailListCallBack(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kRefreshRequest));
    // The notification centre hands back a token, kept because the destructor removes this
    // observer by token, while the socket observers are removed by object.
    m_permissionObserver = QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong());
        });

    // The blocks below are stored in the table and can be called when the panel is gone; the
    // guarded pointer then turns them into no-ops.
    QPointer<QVFastWarrantPanelModel> self(this);
    m_table.loadMoreBlock = [self] {
        if (self)
            self->loadMoreData();
    };
    // Another sort order makes the merged pages meaningless, so loading restarts at offset 0. The
    // selection is kept here, unlike in filterBtnClick, so that it can be found again by code.
    m_table.sortBlock = [self] {
        if (!self)
            return;
        self->m_pbOffset = QStringLiteral("0");
        self->requestData();
    };
    // Remembers the row object instead of its index, since a re-sort moves rows. An index out of
    // range, such as -1, clears the selection.
    m_table.selectRowBlock = [self](qint64 row) {
        if (!self)
            return;
        self->m_selectItem = row >= 0 && row < self->m_modelsMrr.size() ? self->m_modelsMrr.at(row) : Row();
    };
    // doubleClickWarrantBlock is looked up at the moment of the call, so it may be set or replaced
    // after construction.
    m_table.doubleClickWarrantListBlock = [self](const std::shared_ptr<QVStockModel>& warrant) {
        if (self && self->doubleClickWarrantBlock)
            self->doubleClickWarrantBlock(warrant);
    };
}

QVFastWarrantPanelModel::~QVFastWarrantPanelModel()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
}

void QVFastWarrantPanelModel::setLv2Provider(std::function<bool()> provider)
{
    // Copied here before the move below empties the parameter; panel and table then answer from
    // the same provider.
    m_lv2 = provider;
    m_table.setLv2Provider(std::move(provider));
}

bool QVFastWarrantPanelModel::canReadLv2() const
{
    // Asked afresh on each call and not cached, so a change of entitlement takes effect with the
    // next request or answer.
    return m_lv2 ? m_lv2() : UserModel::currentUser().canReadLv2();
}

void QVFastWarrantPanelModel::send(int requestType, const google::protobuf::Message& message, const QString& requestId)
{
    // A sender that is set replaces the socket entirely: nothing goes out on the quote connection
    // then.
    if (m_sender) {
        m_sender(QVSocketManager::Hq, requestType, message, requestId);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, quint32(requestType), &message, requestId);
}

void QVFastWarrantPanelModel::showTimeOutView(bool shown)
{
    if (m_timeOutShown == shown)
        return;
    // The state is stored before the block runs, so a block that reads timeOutViewShown() sees the
    // new value.
    m_timeOutShown = shown;
    if (timeOutViewBlock)
        timeOutViewBlock(shown);
}

void QVFastWarrantPanelModel::setUnderlyingText(const QString& text)
{
    m_underlyingText = text;
    if (underlyingTextBlock)
        underlyingTextBlock(text);
}

// ---------------------------------------------------------------- operations of the bottom bar

void QVFastWarrantPanelModel::setStockItem(const QVStockItem& item)
{
    // Securities are compared by code alone. On a match the stored item stays as it is and neither
    // the rows nor the offset are reset here.
    if (m_stockItem && m_stockItem->securityCode() == item.securityCode()) {
        refreshDetailData();
        return;
    }
    m_table.cancelSubscribePush();
    showTimeOutView(true);
    m_stockItem = QVStockItem::itemWithItem(item);
    // Rows of the security shown before are of no use to this one.
    m_modelsMrr.clear();
    // This is the one place that drops the row cache; first pages, sorts and type changes keep it,
    // so a warrant keeps its row object while the security stays the same.
    m_dataCache.clear();
    m_selectItem.reset();
    m_underlyingStock.reset();
    setUnderlyingText(QStringLiteral("--"));
    // Forgetting the ids makes the list callback drop answers still on their way for the previous
    // security, which would otherwise mix its warrants into the new list.
    m_liveListIds.clear();
    // The emptied list has to reach the table before the reload, or the grid would draw the old
    // rows again.
    pushRowsToTable();
    if (QVMarketListGrid* grid = m_table.grid())
        grid->reloadData();
    m_pbOffset = QStringLiteral("0");
    m_pbLimit = kPageLimit;
    requestData();
}

void QVFastWarrantPanelModel::refreshDetailData()
{
    // Asked by the bottom bar on every refresh of its tab: the visible rows (level-1/level-2
    // users), or the first page again while the list is empty. Nothing while the user scrolls.
    if (m_table.isScrollViewing())
        return;
    if (!m_modelsMrr.isEmpty()) {
        // Rows on hand mean there is nothing left to wait for. Delayed-quote users stop after this
        // step, as their rows are refreshed after a list answer.
        showTimeOutView(false);
        if (canReadLv2())
            refreshWarrantStcokDetail(m_table.getCurrentScreenVisibleDataArr(), CommonTools::generalRequestID(this));
        return;
    }
    m_pbOffset = QStringLiteral("0");
    requestData();
}

void QVFastWarrantPanelModel::refreshBMP()
{
    if (m_modelsMrr.isEmpty())
        return;
    refreshWarrantStcokDetail(m_modelsMrr, CommonTools::generalRequestID(this) + kBmpSuffix);
}

// Continues at m_pbOffset, which the last list answer set to the number of merged rows. Two scroll
// ends before an answer ask for the same page twice; the callback merges the repeated warrants
// into their existing rows.
void QVFastWarrantPanelModel::loadMoreData()
{
    // The next page of 100 at a scroll's end near the bottom; delayed-quote users see one page.
    if (canReadLv2())
        requestData();
}

// ---------------------------------------------------------------- actions

void QVFastWarrantPanelModel::setTypeChecked(WarrantKind kind, bool on)
{
    // KindCount is a bound and not a kind, so it is refused like a negative value. The flag is
    // merely stored; the list changes once filterBtnClick sends the request.
    if (kind < 0 || kind >= KindCount)
        return;
    m_types[size_t(kind)] = on;
}

void QVFastWarrantPanelModel::filterBtnClick()
{
    m_pbOffset = QStringLiteral("0");
    m_selectItem.reset();
    // The old rows stay on screen until the first page arrives, because the callback clears them
    // and not this method.
    requestData();
}

void QVFastWarrantPanelModel::moreBtnClick()
{
    QStringList types;
    // The position in the list is the enum value: with just Inline switched off the result is "1",
    // "1", "1", "1", "0".
    for (bool on : m_types)
        types << (on ? QStringLiteral("1") : QStringLiteral("0"));
    if (moreFiltersBlock)
        moreFiltersBlock(m_underlyingStock, types);
}

void QVFastWarrantPanelModel::hqPermissionSwitch(qint64 mask)
{
    if (!m_stockItem ||
        !CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_stockItem->marketType()),
                                                                 int(m_stockItem->stockType())))
        return;
    // Without the entitlement the pushes must stop at once. The rows stay and are redrawn while
    // the new first page is on its way.
    if (!canReadLv2()) {
        m_table.cancelSubscribePush();
        pushRowsToTable();
        if (QVMarketListGrid* grid = m_table.grid())
            grid->reloadData();
    }
    // Reloaded on a gain as well as on a loss, since the request itself differs: hkneedrealtimenum
    // is set for delayed-quote users alone.
    m_pbOffset = QStringLiteral("0");
    requestData();
}

// ---------------------------------------------------------------- requests

qint64 QVFastWarrantPanelModel::realTimeRowsOfPage(qint64 offset, qint64 limit)
{
    // With 20 real-time rows and a limit of 100, offset 0 gives min(20, 100) = 20 and offset 100
    // gives min(max(-80, 0), 100) = 0. Offset 10 with limit 5 gives min(10, 5) = 5.
    return std::min(std::max(kRealTimeRows - offset, qint64(0)), limit);
}

QString QVFastWarrantPanelModel::offsetOfRequestId(const QString& requestId)
{
    // For "abc__df_offset:100" the mark is found at 3 and is 12 characters long, so the text from
    // 15 on is returned: "100". A missing mark gives a null text, which never equals "0" and so is
    // not taken for a first page.
    const qsizetype at = requestId.indexOf(kOffsetMark);
    if (at < 0)
        return QString();
    return requestId.mid(at + kOffsetMark.size());
}

HqRealTimeQueryWarrantsRequest QVFastWarrantPanelModel::warrantsListReqObj() const
{
    HqRealTimeQueryWarrantsRequest req;
    if (m_stockItem) {
        req.set_securitycode(m_stockItem->securityCode().toStdString());
        req.set_datatype(m_stockItem->dataType().toStdString());
    }
    const auto flag = [this](WarrantKind kind) { return typeChecked(kind) ? "1" : "0"; };
    req.set_dc(flag(Call));
    req.set_dp(flag(Put));
    req.set_bu(flag(Bull));
    req.set_be(flag(Bear));
    req.set_il(flag(Inline));
    req.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    // An empty sort key or order means that no column was chosen in the table; volume, descending,
    // is asked for then.
    req.set_orderby((m_table.sortKey().isEmpty() ? QStringLiteral("volume") : m_table.sortKey()).toStdString());
    req.set_order((m_table.sortAsc().isEmpty() ? QStringLiteral("DESC") : m_table.sortAsc()).toStdString());
    req.set_limit(m_pbLimit.toStdString());
    req.set_offset(m_pbOffset.toStdString());
    if (!canReadLv2())
        req.set_hkneedrealtimenum(
            QString::number(realTimeRowsOfPage(m_pbOffset.toLongLong(), m_pbLimit.toLongLong())).toStdString());
    req.set_apiversion("2");
    return req;
}

void QVFastWarrantPanelModel::requestData()
{
    // Sent on a new security, a type or sort change, a permission change, the next page at a
    // scroll's end, and on the bottom bar's refresh while the list is empty (every 3 s at most).
    if (!m_stockItem)
        return;
    // The offset travels in the id because m_pbOffset may have changed by the time the answer
    // arrives.
    const QString id = CommonTools::generalRequestID(this) + kOffsetMark + m_pbOffset;
    // A first page supersedes every page still on its way (another type, sort or permission).
    if (m_pbOffset == u"0")
        m_liveListIds.clear();
    // Inserted after the clearing above, which would otherwise remove this request too, and before
    // sending, so that the answer finds its id registered.
    m_liveListIds.insert(id);
    send(kListRequest, warrantsListReqObj(), id);
}

HqRealTimeRefreshWarrantsRequest QVFastWarrantPanelModel::refreshRequestOf(const QList<Row>& rows) const
{
    return qv::warrantrows::refreshRequestOf(rows, m_modelsMrr, kRealTimeRows, canReadLv2());
}

void QVFastWarrantPanelModel::refreshWarrantStcokDetail(const QList<Row>& rows, const QString& requestId)
{
    // Refresh ids are not entered in m_liveListIds; their answers are matched by the owner check
    // of the id and then by warrant code.
    if (rows.isEmpty())
        return;
    send(kRefreshRequest, refreshRequestOf(rows), requestId);
}

// ---------------------------------------------------------------- answers

void QVFastWarrantPanelModel::applyRecord(QVStockModel& stock, const HqWarrantDataVO& record, bool refresh) const
{
    // Every field by its name (the snapshot maps the wire names of the best bid and ask onto its
    // own); an identity the answer leaves empty is kept.
    const QVariantMap fields = qv::QVMessageFields::toVariantMap(record);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QString)
            continue;
        const QString value = it.value().toString();
        if (value.isEmpty() && (it.key() == u"securityCode" || it.key() == u"dataType"))
            continue;
        // An empty value is still written, as a non-null empty text, so a field the server has
        // emptied does not keep its old value. The two identity fields are the exception, since
        // rows are found by code.
        stock.setValueForKey(value.isEmpty() ? QStringLiteral("") : value, it.key());
    }
    QVMarketPushCommonTool::adjustStockInfoEntity(&stock);
    // A refresh answer's change gets its percent sign here, "1.25" becoming "1.25%"; for a list
    // answer this step is skipped.
    if (refresh) {
        const QString change = textOf(record.highandlowlimited());
        if (!change.isEmpty())
            stock.setHighAndLowLimited(change + u'%');
    }
    // Comes last so that it overrides the values written above: on its first day a warrant has no
    // previous close, so change, percentage and swing are set to zero.
    if (record.istodaylisting() == "1") {
        stock.setPreClosePrice(QString());
        stock.setHighAndLow(KLineCommon::floatPriceToString(0, stock.marketType(), stock.stockType(), stock.securityCode()));
        stock.setHighAndLowLimited(QStringLiteral("0"));
        stock.setSwing(QStringLiteral("0"));
    }
}

QString QVFastWarrantPanelModel::fallbackUnderlyingDataType(const QString& code)
{
    static const QStringList indexes{QStringLiteral("HSI.HK"), QStringLiteral("HSCCI.HK"), QStringLiteral("HSCEI.HK")};
    return indexes.contains(code) ? QStringLiteral("10001") : QStringLiteral("10000");
}

void QVFastWarrantPanelModel::applyUnderlying(const HqWarrantDataResponse& answer)
{
    if (!answer.has_hkdata() || !m_stockItem) {
        setUnderlyingText(QStringLiteral("--"));
        return;
    }
    const QString code = textOf(answer.hkdata().securitycode());
    // For the page's own security the name already shown on the page wins over the one in the
    // answer.
    const QString name = code == m_stockItem->securityCode() ? m_stockItem->name() : textOf(answer.hkdata().name());
    if (code.isEmpty() || name.isEmpty()) {
        setUnderlyingText(QStringLiteral("--"));
        return;
    }
    // Looked up as a Hong Kong (the three indexes as indexes) or US security; the data centre
    // makes a bare entry of that type for a code it does not know, which takes the answer's name.
    const qint64 market = m_stockItem->marketType();
    const QString dataType =
        market == 0 ? fallbackUnderlyingDataType(code) : market == 2 ? QStringLiteral("20000") : QString();
    QVStockItem underlying;
    const auto known = QVDataCenter::shareInstance().getStockWithStockCode(code, dataType);
    if (known && !known->securityCode().isEmpty()) {
        underlying = QVStockItem::itemWithItem(*known);
        if (underlying.name().isEmpty())
            underlying.setName(name);
    } else {
        underlying = QVStockItem::itemWithCode(code, name, fallbackUnderlyingDataType(code));
    }
    m_underlyingStock = underlying;
    // Both arguments go into one arg() call, so a "%2" inside a name is not taken for a
    // placeholder.
    setUnderlyingText(QStringLiteral("%1(%2)").arg(underlying.name(), underlying.securityCode()));
}

void QVFastWarrantPanelModel::pushRowsToTable()
{
    m_table.setDataArrM(m_modelsMrr);
}

void QVFastWarrantPanelModel::pbWarrantListCallback(const PBResponse& response)
{
    const QString id = textOf(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    // An answer to a list asked for the security shown before is not this one's.
    if (!m_liveListIds.remove(id))
        return;
    // Any answer of ours ends the wait, whatever it says.
    showTimeOutView(false);
    // An answer during a scroll is lost; the next refresh makes up for it.
    if (m_table.isScrollViewing() || response.responsecode() != 0)
        return;
    HqWarrantDataResponse answer;
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer)) {
        qCWarning(lcFastWarrant) << "list answer without HqWarrantDataResponse";
        return;
    }
    applyUnderlying(answer);
    // Judged by the id and not by m_pbOffset. Just the list is cleared; the cache stays, so
    // warrants that return reuse their row objects.
    if (offsetOfRequestId(id) == u"0")
        m_modelsMrr.clear();
    for (const HqWarrantDataVO& record : answer.data()) {
        const QString code = textOf(record.securitycode());
        // The row comes from the cache, else it wraps the data centre's stock model, else a new
        // model with just code and data type. A record without a code is not cached and gets a new
        // row each time.
        Row row = m_dataCache.value(code);
        if (!row) {
            auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code, textOf(record.datatype()));
            if (!stock) {
                stock = std::make_shared<QVStockModel>();
                stock->setSecurityCode(code);
                stock->setDataType(textOf(record.datatype()));
            }
            row = QVMarketListBlinkModel::modelWithStockModel(stock);
            if (!code.isEmpty())
                m_dataCache.insert(code, row);
        }
        applyRecord(*row->stockModel(), record, false);
        // A warrant listed twice (pages shifted between two requests) keeps one row.
        if (!m_modelsMrr.contains(row))
            m_modelsMrr.append(row);
    }
    pushRowsToTable();
    if (QVMarketListGrid* grid = m_table.grid())
        grid->reloadData();
    if (canReadLv2()) {
        m_table.subscribePush();
        // Counts merged rows, not records received: 100 rows plus a page of 100 with 3 repeats
        // gives 197, and the next page starts there.
        m_pbOffset = QString::number(m_modelsMrr.size());
    } else {
        refreshBMP();
    }
}

void QVFastWarrantPanelModel::pbRefreshWarrantDetailListCallBack(const PBResponse& response)
{
    if (m_table.isScrollViewing())
        return;
    if (!CommonTools::judgeRequestIDHandleByObject(textOf(response.requestid()), this) || response.responsecode() != 0)
        return;
    HqWarrantDataResponse answer;
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer)) {
        qCWarning(lcFastWarrant) << "refresh answer without HqWarrantDataResponse";
        return;
    }
    if (answer.data_size() == 0 || m_modelsMrr.isEmpty())
        return;
    for (const HqWarrantDataVO& record : answer.data()) {
        // A refresh never adds rows.
        const Row row = m_dataCache.value(textOf(record.securitycode()));
        if (!row)
            continue;
        applyRecord(*row->stockModel(), record, true);
    }
    // Refreshed values can change the order, so the rows are sorted locally; for delayed-quote
    // users the order of the list answer stays.
    if (canReadLv2())
        sortDataSource();
    // Taken after the sort, so the index is the selected warrant's new position; -1 means no
    // selection or a warrant no longer listed.
    const qint64 index = rowIndexForStock(m_selectItem);
    QPointer<QVFastWarrantPanelModel> self(this);
    QTimer::singleShot(0, this, [self, index] {
        if (!self)
            return;
        self->pushRowsToTable();
        if (QVMarketListGrid* grid = self->m_table.grid())
            grid->reloadVisibleLimited();
        // Checked again because the list may have been replaced or emptied before this deferred
        // step runs.
        if (index >= 0 && index < self->m_modelsMrr.size())
            self->m_table.selectTableViewForRow(index);
    });
}

void QVFastWarrantPanelModel::sortDataSource()
{
    const QString key = m_table.sortKey().isEmpty() ? QStringLiteral("highAndLowLimited") : m_table.sortKey();
    // Anything but "ASC", an empty order included, sorts descending.
    const bool ascending = m_table.sortAsc() == u"ASC";
    // Stable, so rows with equal values keep their places from one refresh to the next instead of
    // jumping about.
    std::stable_sort(m_modelsMrr.begin(), m_modelsMrr.end(), [&](const Row& a, const Row& b) {
        return QVSortMethod::sortKeyCurrentAscend(key, ascending, *a->stockModel(), *b->stockModel()) < 0;
    });
}

qint64 QVFastWarrantPanelModel::rowIndexForStock(const Row& item) const
{
    if (!item)
        return -1;
    // Compared by code, so the selection is still found if its row object is no longer the one in
    // the list.
    const QString code = item->stockModel()->securityCode();
    for (qsizetype i = 0; i < m_modelsMrr.size(); ++i)
        if (m_modelsMrr.at(i) && m_modelsMrr.at(i)->stockModel()->securityCode() == code)
            return i;
    return -1;
}

/*
 * Keeps the user's watchlist groups in memory, backs them with a JSON copy in the user database
 * and refreshes them from the server. Asking for the groups looks in memory first, then in the
 * local copy, and last sends a query whose answer arrives later as a notification. Requests go
 * through send, which registers the answer's handler before handing the message to the socket
 * manager, and the handlers drop answers that ownsAnswer does not recognise. A group list answer
 * rebuilds m_groupModels around the objects held in m_groupMap, saves the copy and then posts
 * kQuerySuccess. Connection, position and market triggers pass through a throttle, so a burst of
 * them does not become a burst of queries.
 */
#include "models/watchlist/QVOptionalStocksManager.h"

#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "models/trade/rules/QVDealCommon.h"
#include "models/watchlist/QVOptNetComponets.h"
#include "models/watchlist/QVOptionalNotyBody.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcWatchlist, "qv.watchlist")

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// isEmpty is true for null and for empty text, so both leave here as the same non-null empty
// string and are stored alike.
QString textOrEmpty(const QString& t)
{
    return t.isEmpty() ? QStringLiteral("") : t;
}

// The notification name under which the answer to a request type arrives. send uses it both to
// remove and to add the handler, so the two have to build it the same way.
QString replyName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, type);
}

// Length of the throttle window of delayRequestGroupsData, counted from the first trigger.
constexpr int kQueryWindowMs = 1000;

} // namespace

QVOptionalStocksManager::QVOptionalStocksManager(QObject* parent) : QObject(parent)
{
    setup();
}

QVOptionalStocksManager::~QVOptionalStocksManager()
{
    // The observers registered in setup and send capture this, so they have to leave both centres
    // before the object is gone.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

// Null when the session holds no manager or one of another type, since dynamic_cast yields null in
// both cases. Callers have to check.
QVOptionalStocksManager* QVOptionalStocksManager::current()
{
    return dynamic_cast<QVOptionalStocksManager*>(UserModel::currentUser().optionalStocksManager());
}

void QVOptionalStocksManager::installServices()
{
    // The manager is looked up at each call instead of being captured, so the hook follows a
    // change of session and gives an empty list while there is none.
    QVDealCommon::setPositionCodesSource([] {
        QVOptionalStocksManager* manager = current();
        return manager ? manager->positionCodes() : QStringList();
    });
}

void QVOptionalStocksManager::setup()
{
    QVSocketNotifyCenter& socketCenter = QVSocketNotifyCenter::defaultCenter();
    socketCenter.addObserver(
        this,
        [this](const QVNotification&) {
            // The A-share right was determined: the list is built again under it.
            m_groupModels.clear();
            // With the list emptied above, this reads the local copy, and asks the server if that
            // is empty too. Without the clear it would only filter the present list again, which
            // may already lack the A-share group.
            getGroupModels();
        },
        kAShareRightNotification);
    // Both triggers can come in quick succession, so they go through the throttle and not straight
    // to a query.
    for (const QString& trigger : {kDealPositionChange, QString::fromLatin1(KSMarketOpenTypeNotification)})
        socketCenter.addObserver(this, [this](const QVNotification&) { delayRequestGroupsData(); }, trigger);
    // A new platform connection takes requests only once it has answered the session's init, so
    // the query that follows a connection waits for that answer (on a later turn, after the
    // socket manager has marked the connection ready) instead of going out at connect time.
    socketCenter.addObserver(
        this,
        [this](const QVNotification& n) {
            // An unreadable or refused init answer starts no query.
            const auto response = QVSocketNotifyCenter::responseOf(n);
            if (!response || response->responsecode() != 0)
                return;
            QMetaObject::invokeMethod(this, [this] { delayRequestGroupsData(); }, Qt::QueuedConnection);
        },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, SocketInitRequestMsgType));
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVOptUIComponets::kSmartSortChangedNotification, [this](const QVNotification&) {
            // Nothing is listed yet, so there is nothing to rebuild or to announce.
            if (m_groupModels.isEmpty())
                return;
            // The smart sort setting affects what the groups show, not which stocks they hold, so
            // the shown lists are rebuilt from memory without a request.
            for (const GroupPtr& g : std::as_const(m_groupModels))
                g->reloadShowStocks();
            // Windows that refresh after a finished query refresh here by the same notification,
            // although no query ran.
            QVSocketNotifyCenter::defaultCenter().postNotificationName(kQuerySuccess);
        });
}

void QVOptionalStocksManager::setClock(DelayTimeModel::Clock clock)
{
    // The first throttle gets a copy and the second takes the original, so the move has to come
    // last.
    m_queueDelay.setClock(clock);
    m_sortDelay.setClock(std::move(clock));
}

QVOptUIComponets& QVOptionalStocksManager::uiComponets()
{
    // Made on first use. The reference stays valid until setUiComponets replaces the object.
    if (!m_ui)
        m_ui = std::make_unique<QVOptUIComponets>(this);
    return *m_ui;
}

void QVOptionalStocksManager::setUiComponets(std::unique_ptr<QVOptUIComponets> components)
{
    // Destroys the previous components, so references from uiComponets() must not be kept across
    // this call. After passing null, the next uiComponets() makes a fresh object.
    m_ui = std::move(components);
}

QVOptNetComponets& QVOptionalStocksManager::netComponets()
{
    if (!m_net)
        m_net = std::make_unique<QVOptNetComponets>(*this);
    return *m_net;
}

bool QVOptionalStocksManager::hasAShareRight()
{
    // Read from the session at every call and not cached, because the right may be determined
    // after the manager exists.
    return UserModel::currentUser().marketPermission().ASharePermission;
}

// ---------------------------------------------------------------- groups

void QVOptionalStocksManager::resetShortcuts()
{
    // takeShortcut fills empty shortcuts and leaves taken ones alone, so this reset is what allows
    // another group object to take their place.
    m_allGroup.reset();
    m_hkGroup.reset();
    m_usGroup.reset();
    m_hsGroup.reset();
}

// The first group with a given system index wins, and later calls leave a taken shortcut as it is.
// That lets every rebuild of the list pass its groups through here again. The all group goes
// through setAllGroup because the real-time stocks are derived from it.
void QVOptionalStocksManager::takeShortcut(const GroupPtr& g)
{
    const QString& index = g->systemGroupIndex;
    if (index == QVOptionalGroupOperateModel::kAllIndex && !m_allGroup)
        setAllGroup(g);
    else if (index == QVOptionalGroupOperateModel::kHkIndex && !m_hkGroup)
        m_hkGroup = g;
    else if (index == QVOptionalGroupOperateModel::kUsIndex && !m_usGroup)
        m_usGroup = g;
    else if (index == QVOptionalGroupOperateModel::kAShareIndex && !m_hsGroup)
        m_hsGroup = g;
}

// Sets the all group and picks from it the stocks that count as real-time. With a null or empty
// group the function returns before the clear, so the codes picked earlier stay.
void QVOptionalStocksManager::setAllGroup(GroupPtr group)
{
    m_allGroup = std::move(group);
    if (!m_allGroup || m_allGroup->stockArr.isEmpty())
        return;
    m_realTimeStockMap.clear();
    for (const auto& stock : std::as_const(m_allGroup->stockArr)) {
        // At most 20 codes are kept, in the order of the group. If the first 5 of 30 different
        // Hong Kong securities are indices, they are skipped, numbers 6 to 25 are taken and the
        // loop ends at number 26.
        if (m_realTimeStockMap.size() >= 20)
            break;
        if (!stock || stock->marketType() != 0)
            continue;
        // Indices and futures are skipped before the insert, so they use up none of the 20 places.
        const int type = int(stock->stockType());
        if (CommonTools::isIndexType(type) || CommonTools::isFuturesType(type))
            continue;
        m_realTimeStockMap.insert(stock->securityCode(), QStringLiteral("1"));
    }
}

// Appends to the list without clearing it, so the caller has to empty the list and the shortcuts
// first.
void QVOptionalStocksManager::listFromLocal(const Groups& groups)
{
    for (const GroupPtr& g : groups) {
        g->resetStockMap();
        g->reloadShowStocks();
        m_groupModels.append(g);
        m_groupMap.insert(g->groupId, g);
        takeShortcut(g);
    }
}

void QVOptionalStocksManager::initOptionalData()
{
    const Groups local = getOptionalDataFromDB();
    // Must come before listFromLocal: old groups would otherwise stay in front of the new ones and
    // keep their shortcuts.
    clearLocalData();
    listFromLocal(local);
    netComponets().requestSmartShowCloudData();
}

// Fills in the Hong Kong and US groups only where no id is set, so an existing choice is kept. If
// the group is not known yet the id stays empty, and a later rebuild of the list tries again.
void QVOptionalStocksManager::applySmartShowDefaults()
{
    QVOptUIComponets& ui = uiComponets();
    if (ui.hkShowGroupId.isEmpty() && m_hkGroup)
        ui.hkShowGroupId = m_hkGroup->groupId;
    if (ui.usShowGroupId.isEmpty() && m_usGroup)
        ui.usShowGroupId = m_usGroup->groupId;
}

QVOptionalStocksManager::Groups QVOptionalStocksManager::getGroupModels()
{
    // A copy, because m_groupModels is cleared and refilled from it below.
    Groups source = m_groupModels;
    if (source.isEmpty()) {
        source = getOptionalDataFromDB();
        for (const GroupPtr& g : std::as_const(source)) {
            g->resetStockMap();
            g->reloadShowStocks();
        }
    }
    // Neither memory nor the local copy has groups. The caller gets an empty list now, and
    // kQuerySuccess tells when the answer has filled it.
    if (source.isEmpty()) {
        requestOptStockGroupsData();
        return {};
    }
    // Filled before the A-share filter below, so a group that is not listed can still be found by
    // its id.
    if (m_groupMap.isEmpty())
        for (const GroupPtr& g : std::as_const(source))
            m_groupMap.insert(g->groupId, g);
    // Without the A-share right the A-share group is not listed; A-share members of the other
    // groups are left out of what the groups show (QVOptionalGroupOperateModel::reloadShowStocks),
    // never out of their stored lists, which reorders upload and the local copy keeps.
    const bool right = hasAShareRight();
    // Rebuilt on each call, so a right lost since the last call takes the A-share group off the
    // list.
    m_groupModels.clear();
    for (const GroupPtr& g : std::as_const(source)) {
        if (!right && g->systemGroupIndex == QVOptionalGroupOperateModel::kAShareIndex)
            continue;
        m_groupModels.append(g);
        takeShortcut(g);
    }
    // The real-time Hong Kong stocks follow the watchlist's new contents (the all group is refilled
    // in place, so taking the shortcut again would not recount them).
    if (m_allGroup)
        setAllGroup(m_allGroup);
    // Has to follow the loop, since it reads the shortcuts taken there.
    applySmartShowDefaults();
    return m_groupModels;
}

// Not a plain filter: it goes through getGroupModels, so it can read the local copy or send a
// query when nothing is in memory. The same holds for the system groups and the positions group
// below.
QVOptionalStocksManager::Groups QVOptionalStocksManager::getCustomOptionalGroupModels()
{
    Groups out;
    for (const GroupPtr& g : getGroupModels())
        if (!g->isSystemGroup())
            out << g;
    return out;
}

QVOptionalStocksManager::Groups QVOptionalStocksManager::getSystemOptionalGroupModels()
{
    Groups out;
    for (const GroupPtr& g : getGroupModels())
        if (g->isSystemGroup())
            out << g;
    return out;
}

// Null while no groups are loaded, or when the list has no positions group.
QVOptionalStocksManager::GroupPtr QVOptionalStocksManager::getPositionGroupModel()
{
    for (const GroupPtr& g : getGroupModels())
        if (g->isSystemGroup() && g->systemGroupIndex == QVOptionalGroupOperateModel::kPositionsIndex)
            return g;
    return nullptr;
}

QStringList QVOptionalStocksManager::positionCodes()
{
    // Stays empty without a positions group. Codes keep the group's order.
    QStringList codes;
    if (const GroupPtr g = getPositionGroupModel())
        for (const auto& s : std::as_const(g->stockArr))
            if (s)
                codes << s->securityCode();
    return codes;
}

// Looks in the id map and not in the displayed list, so it can also return a group that is
// currently not shown. It loads nothing: an unknown id gives null.
QVOptionalStocksManager::GroupPtr QVOptionalStocksManager::getLocalGroupModelWithGroupId(const QString& groupId) const
{
    if (groupId.isEmpty())
        return nullptr;
    return m_groupMap.value(groupId);
}

// Asks the all group alone, so the answer is false for every code until that group is known.
bool QVOptionalStocksManager::judgeCurrentStockIsExistInOptionalListWithCode(const QString& code) const
{
    if (code.isEmpty() || !m_allGroup)
        return false;
    return m_allGroup->getStockitemWithSecuretyCode(code) != nullptr;
}

// ---------------------------------------------------------------- local copy

QVOptionalStocksManager::Groups QVOptionalStocksManager::getOptionalDataFromDB() const
{
    const auto content = QVUserDataDBManager::userDBManager().selectCustomDataForType(
        QVUserDataDBManager::kCustomTypeOptionalStock, QVUserDataDBManager::kCusAttributeKeyOptionalStock);
    // No stored copy reads as an empty watchlist, which makes getGroupModels turn to the server.
    if (!content)
        return {};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(*content, &error);
    // A damaged copy is logged and treated like a missing one, so it is replaced by the next save
    // after a query.
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        qCWarning(lcWatchlist) << "local watchlist copy is unreadable:" << error.errorString();
        return {};
    }
    Groups groups;
    QVDataCenter& center = QVDataCenter::shareInstance();
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        auto g = std::make_shared<QVOptionalGroupOperateModel>();
        g->name = o.value(u"name").toString();
        g->groupId = o.value(u"groupId").toString();
        g->orderNum = o.value(u"orderNum").toString();
        g->isSystem = o.value(u"isSystem").toString();
        g->systemGroupIndex = o.value(u"systemGroupIndex").toString();
        for (const QJsonValue& e : o.value(u"stockArr").toArray()) {
            const QJsonObject stock = e.toObject();
            // The code and data type identify the security, and the model comes from the data
            // centre. Entries for which it gives none are left out of the group.
            const auto model = center.getStockWithStockCode(stock.value(u"securityCode").toString(),
                                                            stock.value(u"dataType").toString());
            if (!model)
                continue;
            // The stored name only fills a gap. A name the model already has may be newer than the
            // copy and is kept.
            if (model->name().isEmpty())
                model->setName(stock.value(u"name").toString());
            g->stockArr.append(model);
        }
        groups << g;
    }
    return groups;
}

// Writes the listed groups in display order, with the field names getOptionalDataFromDB reads, so
// the two functions have to change together.
void QVOptionalStocksManager::saveOptionalStocksToDB() const
{
    // An empty list is not written, so saving after clearLocalData does not replace a good copy
    // with nothing.
    if (m_groupModels.isEmpty())
        return;
    QJsonArray array;
    for (const GroupPtr& g : m_groupModels) {
        QJsonArray stocks;
        // Takes the stored list and not the shown one, so stocks hidden for lack of a right
        // survive in the copy.
        for (const auto& st : std::as_const(g->stockArr)) {
            if (!st)
                continue;
            stocks.append(QJsonObject{{QStringLiteral("securityCode"), textOrEmpty(st->securityCode())},
                                      {QStringLiteral("name"), textOrEmpty(st->name())},
                                      {QStringLiteral("dataType"), textOrEmpty(st->dataType())}});
        }
        array.append(QJsonObject{{QStringLiteral("name"), textOrEmpty(g->name)},
                                 {QStringLiteral("groupId"), textOrEmpty(g->groupId)},
                                 {QStringLiteral("orderNum"), textOrEmpty(g->orderNum)},
                                 {QStringLiteral("isSystem"), textOrEmpty(g->isSystem)},
                                 {QStringLiteral("systemGroupIndex"), textOrEmpty(g->systemGroupIndex)},
                                 {QStringLiteral("stockArr"), stocks}});
    }
    QVUserDataDBManager::userDBManager().insertCustomDataForType(
        QVUserDataDBManager::kCustomTypeOptionalStock, QVUserDataDBManager::kCusAttributeKeyOptionalStock,
        QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Empties memory only; the copy in the database stays. Group objects that others still hold live
// on.
void QVOptionalStocksManager::clearLocalData()
{
    m_groupModels.clear();
    m_groupMap.clear();
    resetShortcuts();
    m_realTimeStockMap.clear();
}

void QVOptionalStocksManager::clearOptionalStocks()
{
    // Only the all group loses its stocks. It stays listed, and the other groups are saved with
    // theirs.
    if (m_allGroup)
        m_allGroup->stockArr.clear();
    saveOptionalStocksToDB();
}

void QVOptionalStocksManager::sessionDidEnd()
{
    // The leaving user's watchlist reaches the local copy while that user's database is open;
    // then its stocks leave memory.
    saveOptionalStocksToDB();
    // Tests the member directly, because uiComponets() would create the components at logout just
    // to close their windows.
    if (m_ui)
        m_ui->delllocWindows();
    // Group objects may be shared with windows, so they are emptied in place and not merely
    // released.
    for (const GroupPtr& g : std::as_const(m_groupModels)) {
        g->stockArr.clear();
        g->stockMap.clear();
        g->reloadShowStocks();
    }
    // Stops a query still waiting in the throttle from going out after the session has ended.
    m_queueDelay.cancelDelayAction();
    m_sortDelay.cancelDelayAction();
}

// ---------------------------------------------------------------- sending

void QVOptionalStocksManager::announceFailure(int requestType, qint64 code, const QString& message)
{
    // Tells waiting windows that a request failed. The code is the server's, or -1 from send for a
    // request that did not go out.
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        kRequestFailed, QVariantMap{{QStringLiteral("requestMsgType"), requestType},
                                    {QStringLiteral("code"), code},
                                    {QStringLiteral("message"), message}});
    // The result of adding a group is also reported on the default centre, so a failure goes there
    // too. It carries the same code and message keys as a real answer, but no group.
    if (requestType == kAddGroup)
        QVNotificationCenter::defaultCenter().postNotification(
            QVOptionalNotyBody::kNotificationName, nullptr,
            QVOptionalNotyBody::userInfo(QVOptionalNotyBody::kAddGroupResult,
                                         {{QVOptionalNotyBody::kReponsCodeKey, code},
                                          {QVOptionalNotyBody::kReponsMsgKey, message}}));
}

bool QVOptionalStocksManager::send(int requestType, const google::protobuf::Message& message,
                                   const QString& requestId,
                                   void (QVOptionalStocksManager::*handler)(const QVNotification&), bool reRegister)
{
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    // Drops this object's earlier handler for the same answer before the new one goes in.
    if (reRegister)
        center.removeObserver(this, replyName(requestType));
    // Registered ahead of the sending, so the handler is in place whenever the answer comes.
    center.addObserver(this, [this, handler](const QVNotification& n) { (this->*handler)(n); }, replyName(requestType));
    QVSocketManager& manager = m_manager ? *m_manager : QVSocketManager::shareSocketManager();
    QTcpSocket* socket = manager.socket();
    if (!socket || !manager.ptInited() || socket->state() != QAbstractSocket::ConnectedState) {
        // The socket layer would drop it: the waiting window hears of it instead.
        qCInfo(lcWatchlist) << "watchlist request" << requestType << "not sent: platform connection not ready";
        QPointer<QVOptionalStocksManager> self(this);
        // Announced on a later turn of the event loop, after send has returned false, so the
        // caller can finish its own bookkeeping before the failure reaches anyone.
        QTimer::singleShot(0, this, [self, requestType] {
            if (self)
                self->announceFailure(requestType, -1, QStringLiteral("platform connection not ready"));
        });
        return false;
    }
    manager.getPbDataWithHost(socket, 1, 1, quint32(requestType), &message, requestId);
    // True means the request was handed to the socket manager, not that the server accepted it.
    return true;
}

// Answers are announced by request type to whoever observes it, so the request id decides whether
// this object asked. The null test comes first and protects the access to the id; callers may use
// the response only after a true result.
bool QVOptionalStocksManager::ownsAnswer(const QVNotification& n, std::shared_ptr<const PBResponse>* response) const
{
    *response = QVSocketNotifyCenter::responseOf(n);
    return *response && CommonTools::judgeRequestIDHandleByObject(q((*response)->requestid()), this);
}

// Throttles queries to one window. The first trigger sets the start and waits the full 1000 ms;
// one that comes 300 ms later keeps the start and asks for a delay of 0.7 s, so a steady stream of
// triggers cannot push the query back forever.
void QVOptionalStocksManager::delayRequestGroupsData()
{
    const QDateTime now = m_queueDelay.now();
    if (!m_queueDelay.isDelaying())
        m_queueDelay.setDate(now);
    const qint64 elapsed = m_queueDelay.date().msecsTo(now);
    // Reached only while a delay is still marked as running although its window has passed. The
    // query then goes out at once and a new window starts.
    if (elapsed >= kQueryWindowMs) {
        requestOptStockGroupsData();
        m_queueDelay.setDate(now);
        return;
    }
    QPointer<QVOptionalStocksManager> self(this);
    // The guarded pointer makes the block do nothing if the manager is gone when the delay ends.
    m_queueDelay.setBackBlock([self](const std::shared_ptr<void>&) {
        if (!self)
            return;
        // Connected but the init answer is still out (a loaded machine or a slow server): the
        // query waits another window instead of being dropped by the socket layer.
        if (self->platformInitPending()) {
            self->delayRequestGroupsData();
            return;
        }
        self->requestOptStockGroupsData();
    });
    m_queueDelay.beginDelayAction(double(kQueryWindowMs - elapsed) / 1000.0);
}

// False without a socket or connection, so the delayed block does not wait on in that case: it
// tries the query, and send announces the failure.
bool QVOptionalStocksManager::platformInitPending() const
{
    QVSocketManager& manager = m_manager ? *m_manager : QVSocketManager::shareSocketManager();
    const QTcpSocket* socket = manager.socket();
    return socket && socket->state() == QAbstractSocket::ConnectedState && !manager.ptInited();
}

void QVOptionalStocksManager::requestOptStockGroupsData()
{
    OptStockGroupQueryRequest m;
    m.set_needstocks("1");
    m.set_apiversion("1");
    // The id is made for this object, which is how ownsAnswer recognises the answer later.
    send(kQueryGroups, m, CommonTools::generalRequestID(this) + QStringLiteral("__query"),
         &QVOptionalStocksManager::pbGroupOptionalListCallBack, false);
}

// ---------------------------------------------------------------- answers

void QVOptionalStocksManager::pbGroupOptionalListCallBack(const QVNotification& n)
{
    std::shared_ptr<const PBResponse> r;
    if (!ownsAnswer(n, &r) || r->responsecode() != 0)
        return;
    OptStockGroupQueryResponse answer;
    // An answer without groups is not taken as an empty watchlist: the present list and the local
    // copy stay.
    if (!qv::QVAnyPacking::unpack(r->payload(), &answer) || answer.group().empty())
        return;
    // Pointers into answer, valid because answer outlives them here and is not changed.
    QList<const MemberOptStockGroup*> sorted;
    for (const MemberOptStockGroup& g : answer.group())
        sorted << &g;
    // Stable, so groups with equal order numbers keep the server's order: A(2), B(1), C(2) becomes
    // B, A, C.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const MemberOptStockGroup* a, const MemberOptStockGroup* b) { return a->ordernum() < b->ordernum(); });
    const bool right = hasAShareRight();
    m_groupModels.clear();
    for (const MemberOptStockGroup* record : std::as_const(sorted)) {
        if (!right && q(record->systemgroupindex()) == QVOptionalGroupOperateModel::kAShareIndex)
            continue;
        const QString id = q(record->id());
        // A known group is updated in place, so windows and shortcuts that hold it see the new
        // contents. A group missing from the answer leaves the list but stays in the map.
        GroupPtr g = m_groupMap.value(id);
        if (g) {
            g->name = QVOptionalGroupOperateModel::nameForLanguage(*record);
            g->updateGroupWithData(*record);
            g->orderNum = QString::number(record->ordernum());
        } else {
            g = QVOptionalGroupOperateModel::groupWithData(*record);
            m_groupMap.insert(id, g);
        }
        m_groupModels.append(g);
        takeShortcut(g);
    }
    // The real-time Hong Kong stocks follow the watchlist's new contents (the all group is refilled
    // in place, so taking the shortcut again would not recount them).
    if (m_allGroup)
        setAllGroup(m_allGroup);
    applySmartShowDefaults();
    saveOptionalStocksToDB();
    // Posted last, so observers find the list, the shortcuts, the real-time stocks and the local
    // copy already updated.
    QVSocketNotifyCenter::defaultCenter().postNotificationName(kQuerySuccess);
}

void QVOptionalStocksManager::pbAddGroupCallBack(const QVNotification& n)
{
    std::shared_ptr<const PBResponse> r;
    if (!ownsAnswer(n, &r))
        return;
    // Filled for success and refusal alike, so the waiting window gets the code and message in
    // both cases.
    QVariantMap result{{QVOptionalNotyBody::kReponsCodeKey, qint64(r->responsecode())},
                       {QVOptionalNotyBody::kReponsMsgKey, q(r->responsemsg())}};
    if (r->responsecode() == 0) {
        OptStockGroupAddResponse answer;
        if (!qv::QVAnyPacking::unpack(r->payload(), &answer) || !answer.has_group())
            return;
        // The group is added only when one was made, so receivers have to expect a result without
        // it.
        if (const GroupPtr g = _addNewGroup(answer.group()))
            result.insert(QVOptionalNotyBody::kGroupKey, QVariant::fromValue(g));
    }
    QVNotificationCenter::defaultCenter().postNotification(
        QVOptionalNotyBody::kNotificationName, nullptr,
        QVOptionalNotyBody::userInfo(QVOptionalNotyBody::kAddGroupResult, result));
}

void QVOptionalStocksManager::pbSortGroupCallBack(const QVNotification& n)
{
    std::shared_ptr<const PBResponse> r;
    if (!ownsAnswer(n, &r) || r->responsecode() != 0)
        return;
    CommonBoolResponse answer;
    // The list is not reordered here: the new order comes with the answer to this query.
    if (qv::QVAnyPacking::unpack(r->payload(), &answer) && answer.success())
        requestOptStockGroupsData();
}

void QVOptionalStocksManager::pbUpdateGroupNameCallBack(const QVNotification& n)
{
    std::shared_ptr<const PBResponse> r;
    if (!ownsAnswer(n, &r))
        return;
    // Taken out before the code is checked, so a refused rename leaves no entry behind. An unknown
    // id gives a pair of empty texts, which the test below turns away.
    const auto pending = m_pendingRenames.take(q(r->requestid()));
    if (r->responsecode() != 0) {
        announceFailure(kRenameGroup, r->responsecode(), q(r->responsemsg()));
        return;
    }
    CommonBoolResponse answer;
    if (!qv::QVAnyPacking::unpack(r->payload(), &answer) || !answer.success() || pending.first.isEmpty() ||
        pending.second.isEmpty())
        return;
    // The pair holds (group id, new name) while modifyGroupName takes the name first, hence the
    // swapped order. The confirmed name is applied locally, without a new query.
    modifyGroupName(pending.second, pending.first);
    QVSocketNotifyCenter::defaultCenter().postNotificationName(kGroupCountSuccess);
    QVNotificationCenter::defaultCenter().postNotification(
        QVOptionalNotyBody::kNotificationName, nullptr, QVOptionalNotyBody::userInfo(QVOptionalNotyBody::kGroupRenamed));
}

void QVOptionalStocksManager::pbGroupStocksUpdateCallback(const QVNotification& n)
{
    std::shared_ptr<const PBResponse> r;
    if (!ownsAnswer(n, &r))
        return;
    // One handler serves several kinds of stock change, so the type is read from the answer.
    const int type = int(r->requestmsgtype());
    if (r->responsecode() != 0) {
        // 10000 on adding: a market the member has no right to; the server's message is shown.
        announceFailure(type, r->responsecode(), q(r->responsemsg()));
        return;
    }
    CommonBoolResponse answer;
    const bool success = qv::QVAnyPacking::unpack(r->payload(), &answer) && answer.success();
    // These notifications report the server's consent only. The groups in memory still hold the
    // old stocks at this point; kQuerySuccess follows once the new list is in. Other types have no
    // notification of their own.
    if (success) {
        if (type == kAddStocks)
            QVSocketNotifyCenter::defaultCenter().postNotificationName(kAddStockSuccess);
        else if (type == kDeleteStocks)
            QVSocketNotifyCenter::defaultCenter().postNotificationName(kDeleteStockSuccess);
        else if (type == kMoveStocks)
            QVSocketNotifyCenter::defaultCenter().postNotificationName(kMoveStockSuccess);
    }
    // Also runs when the answer is unreadable or reports no success, so the list is brought back
    // to what the server holds.
    requestOptStockGroupsData();
}

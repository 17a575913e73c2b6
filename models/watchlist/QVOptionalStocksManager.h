#pragma once

#include "data/push/DelayTimeModel.h"
#include "data/session/QVSessionHelper.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptUIComponets.h"

#include "core/base/QVNotificationCenter.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>

class QVOptNetComponets;
class QVSocketManager;
class QVStockItem;
class MemberOptStockGroup;
namespace google::protobuf {
class Message;
}

// The logged-in user's watchlist: the groups in display order, every group of the session by
// id, the system group shortcuts, the local copy in the user database, the Hong Kong stocks that
// count as real-time, and the edits, kept in step with the member server over the platform
// connection (the server is the master: after every confirmed stock change the whole group list
// is fetched again). One per session, made by the session (UserModel::optionalStocksManager) and
// dropped at logout. Main thread.
class QVOptionalStocksManager : public QObject, public QVSessionHelper {
    Q_OBJECT
public:
    using GroupPtr = std::shared_ptr<QVOptionalGroupOperateModel>;
    using Groups = QList<GroupPtr>;

    // Request types of the platform connection.
    static constexpr int kQueryGroups = 138;
    static constexpr int kAddGroup = 139;
    static constexpr int kSortGroups = 141;
    static constexpr int kRenameGroup = 142;
    static constexpr int kAddStocks = 143;
    static constexpr int kDeleteStocks = 144;
    static constexpr int kSortStocks = 149;
    static constexpr int kMoveStocks = 152;
    // The server's refusal of a stock of a market the member has no right to.
    static constexpr int kNoMarketRight = 10000;

    // Notifications (socket notification centre, no object).
    static inline const QString kQuerySuccess = QStringLiteral("KQVNotificationQueryOptionalGroupSuccess");
    static inline const QString kAddStockSuccess = QStringLiteral("KQVNotificationAddStockToGroupSuccess");
    static inline const QString kDeleteStockSuccess = QStringLiteral("KQVNotificationDeleteStockFromGroupSuccess");
    static inline const QString kMoveStockSuccess = QStringLiteral("KQVNotificationMoveStockToAnotherGroupSuccess");
    static inline const QString kGroupCountSuccess = QStringLiteral("KQVNotificationUpdateGroupCountSuccess");
    // A watchlist request failed or could not be sent (user info: "requestMsgType", "code",
    // "message"); windows waiting for a success notification close on it with the message.
    static inline const QString kRequestFailed = QStringLiteral("KQVNotificationOptionalRequestFailed");
    // Observed.
    static inline const QString kAShareRightNotification = QStringLiteral("KQVWhiteListQueryAStockNotification");
    static inline const QString kDealPositionChange = QStringLiteral("dealPositionChangeKey");

    explicit QVOptionalStocksManager(QObject* parent = nullptr);
    ~QVOptionalStocksManager() override;

    // The current user's manager (none before the session makes one).
    static QVOptionalStocksManager* current();
    // Installs this layer's hooks: the positions group as the held codes of the trade rules.
    static void installServices();

    // Logout: the leaving user's watchlist is written to the local copy, then its stocks are
    // dropped from memory.
    void sessionDidEnd() override;

    // ---- Groups ----
    const Groups& groupModels() const { return m_groupModels; }
    const QHash<QString, GroupPtr>& groupMap() const { return m_groupMap; }
    GroupPtr allGroup() const { return m_allGroup; }
    GroupPtr hkGroup() const { return m_hkGroup; }
    GroupPtr usGroup() const { return m_usGroup; }
    GroupPtr hsGroup() const { return m_hsGroup; }
    void setAllGroup(GroupPtr group);
    const QHash<QString, QString>& realTimeStockMap() const { return m_realTimeStockMap; }
    QVOptUIComponets& uiComponets();
    void setUiComponets(std::unique_ptr<QVOptUIComponets> components);
    QVOptNetComponets& netComponets();
    DelayTimeModel& queueDelayModel() { return m_queueDelay; }
    DelayTimeModel& sortDelayModel() { return m_sortDelay; }

    void initOptionalData();
    // The groups to show (A-share groups and stocks left out without the A-share right).
    Groups getGroupModels();
    Groups getCustomOptionalGroupModels();
    Groups getSystemOptionalGroupModels();
    GroupPtr getPositionGroupModel();
    GroupPtr getLocalGroupModelWithGroupId(const QString& groupId) const;
    bool judgeCurrentStockIsExistInOptionalListWithCode(const QString& code) const;
    // The securities of the positions group.
    QStringList positionCodes();

    // ---- Local copy ----
    Groups getOptionalDataFromDB() const;
    void saveOptionalStocksToDB() const;
    void clearLocalData();
    void clearOptionalStocks();

    // ---- Server ----
    void delayRequestGroupsData();
    void requestOptStockGroupsData();
    void pbGroupOptionalListCallBack(const QVNotification& n);
    void pbAddGroupCallBack(const QVNotification& n);
    void pbSortGroupCallBack(const QVNotification& n);
    void pbUpdateGroupNameCallBack(const QVNotification& n);
    void pbGroupStocksUpdateCallback(const QVNotification& n);

    // ---- Edits ----
    void addStocks(const QList<QVStockItem>& stocks, const Groups& groups, bool isSys);
    void deleteStocksFromGroup(const Groups& groups, const QList<QVStockItem>& stocks, bool isSys);
    void moveStocks(const QList<QVStockItem>& stocks, const Groups& targets, const GroupPtr& source);
    void addGroupWithGroupName(const QString& name);
    void renameGroup(const GroupPtr& group, const QString& newName);
    void resortGroupsToServerWithSortedGroups(const Groups& groups);
    void moveStockWithStockIdx(qint64 from, qint64 to, const GroupPtr& group,
                               const QVOptionalGroupOperateModel::Stocks& shown);
    // command: 0 top, 1 bottom, 2 one up, 3 one down.
    void moveStockWithType(int command, qint64 index, const GroupPtr& group,
                           const QVOptionalGroupOperateModel::Stocks& shown);
    void resortServerOptionStocksWithStocks(const QVOptionalGroupOperateModel::Stocks& stocks, const GroupPtr& group);
    GroupPtr _addNewGroup(const MemberOptStockGroup& record);
    void addGroupToGroupArrayWithGroup(const GroupPtr& group);
    void modifyGroupName(const QString& name, const QString& groupId);
    bool deleteGroupBy(const QString& groupId);
    QList<QVStockItem> filterNotInOptionalItemsWithSelectItems(const QList<QVStockItem>& stocks) const;

    // The stock texts of the requests: A "code|name|dataType;...", B the same with the code for an
    // empty name, C "code|dataType|position;...".
    static QString stockTextA(const QList<QVStockItem>& stocks);
    static QString stockTextB(const QList<QVStockItem>& stocks);
    static QString stockTextC(const QVOptionalGroupOperateModel::Stocks& stocks);

    // The socket manager requests go through (the shared one unless a test sets another).
    void setSocketManager(QVSocketManager* manager) { m_manager = manager; }
    // The clock of both throttles (tests move time by hand).
    void setClock(DelayTimeModel::Clock clock);

private:
    void setup();
    void resetShortcuts();
    void takeShortcut(const GroupPtr& group);
    void listFromLocal(const Groups& groups);
    void applySmartShowDefaults();
    // Sends one request (re-registering `handler` for its answer); false when the socket layer
    // cannot take it, after the failure was announced.
    bool send(int requestType, const google::protobuf::Message& message, const QString& requestId,
              void (QVOptionalStocksManager::*handler)(const QVNotification&), bool reRegister = true);
    void announceFailure(int requestType, qint64 code, const QString& message);
    bool ownsAnswer(const QVNotification& n, std::shared_ptr<const class PBResponse>* response) const;
    void delayRequestGroupSortData(const GroupPtr& group);
    // The platform connection is up but its init answer has not come yet.
    bool platformInitPending() const;
    static bool smartSortMovesByCode(const QVOptionalGroupOperateModel& group);
    static bool hasAShareRight();

    Groups m_groupModels;
    QHash<QString, GroupPtr> m_groupMap;
    GroupPtr m_allGroup, m_hkGroup, m_usGroup, m_hsGroup;
    QHash<QString, QString> m_realTimeStockMap;
    std::unique_ptr<QVOptUIComponets> m_ui;
    std::unique_ptr<QVOptNetComponets> m_net;
    DelayTimeModel m_queueDelay;
    DelayTimeModel m_sortDelay;
    std::weak_ptr<QVOptionalGroupOperateModel> m_pendingSortGroup;
    // Renames waiting for their answer: request id -> (group id, new name).
    QHash<QString, QPair<QString, QString>> m_pendingRenames;
    QVSocketManager* m_manager = nullptr;
};

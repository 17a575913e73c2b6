// The watchlist edits: membership changes (add, delete, move, copy) are sent and show only after
// the server's confirmation and the group query it starts; group creation, renaming and deletion
// change the local list from the reply; reorders inside a group take effect at once and are
// uploaded.
#include "models/watchlist/QVOptionalStocksManager.h"

#include "core/common/CommonTools.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "proto/member_settings.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "models/watchlist/QVOptUIComponets.h"

namespace {

// Protobuf string fields take std::string, so all text put into the requests below passes through
// this UTF-8 conversion.
std::string s(const QString& t)
{
    return t.toStdString();
}

} // namespace

// Joins the stocks as code|name|type with semicolons between them, in list order: two stocks A and
// B give "A|nameA|typeA;B|nameB|typeB". An empty list gives an empty text, so callers return early
// when they have nothing to send.
QString QVOptionalStocksManager::stockTextA(const QList<QVStockItem>& stocks)
{
    QStringList items;
    for (const QVStockItem& st : stocks)
        items << st.securityCode() + u'|' + st.name() + u'|' + st.dataType();
    return items.join(u';');
}

// Same layout as stockTextA, but a stock without a name sends its code in the name field: code A
// with no name gives "A|A|type". Used for moves.
QString QVOptionalStocksManager::stockTextB(const QList<QVStockItem>& stocks)
{
    QStringList items;
    for (const QVStockItem& st : stocks)
        items << st.securityCode() + u'|' + (st.name().isEmpty() ? st.securityCode() : st.name()) + u'|' + st.dataType();
    return items.join(u';');
}

// The third field is the 1-based position in the list instead of the name. Null entries are left
// out but still use up a number, so [A, null, C] gives positions 1 and 3; the order stays right
// although the numbers have a gap.
QString QVOptionalStocksManager::stockTextC(const QVOptionalGroupOperateModel::Stocks& stocks)
{
    QStringList items;
    for (qsizetype i = 0; i < stocks.size(); ++i)
        if (stocks[i])
            items << stocks[i]->securityCode() + u'|' + stocks[i]->dataType() + u'|' + QString::number(i + 1);
    return items.join(u';');
}

// Null groups and groups without an id are skipped, while an empty stock list sends nothing. Local
// lists are not touched here.
void QVOptionalStocksManager::addStocks(const QList<QVStockItem>& stocks, const Groups& groups, bool isSys)
{
    if (stocks.isEmpty())
        return;
    OptStockGroupStocksAddRequest m;
    m.set_addstocks(s(stockTextA(stocks)));
    for (const GroupPtr& g : groups)
        if (g && !g->groupId.isEmpty())
            m.add_groupid(s(g->groupId));
    m.set_issystem(isSys ? "1" : "0");
    send(kAddStocks, m, CommonTools::generalRequestID(this), &QVOptionalStocksManager::pbGroupStocksUpdateCallback);
}

// Keeps the stocks for which the check by code answers true, in their given order; the others are
// dropped. deleteStocksFromGroup relies on this to ask only for deletions of stocks the check
// finds.
QList<QVStockItem> QVOptionalStocksManager::filterNotInOptionalItemsWithSelectItems(const QList<QVStockItem>& stocks) const
{
    QList<QVStockItem> kept;
    for (const QVStockItem& st : stocks)
        if (judgeCurrentStockIsExistInOptionalListWithCode(st.securityCode()))
            kept << st;
    return kept;
}

void QVOptionalStocksManager::deleteStocksFromGroup(const Groups& groups, const QList<QVStockItem>& stocks, bool isSys)
{
    const QList<QVStockItem> kept = filterNotInOptionalItemsWithSelectItems(stocks);
    if (kept.isEmpty())
        return;
    OptStockGroupStocksDelRequest m;
    m.set_deletestocks(s(stockTextA(kept)));
    m.set_issystem(isSys ? "1" : "0");
    // Group ids go out only for a deletion from the user's own groups; a system deletion carries
    // just the stocks and the flag.
    if (!isSys)
        for (const GroupPtr& g : groups)
            if (g && !g->groupId.isEmpty())
                m.add_groupid(s(g->groupId));
    send(kDeleteStocks, m, CommonTools::generalRequestID(this), &QVOptionalStocksManager::pbGroupStocksUpdateCallback);
}

void QVOptionalStocksManager::moveStocks(const QList<QVStockItem>& stocks, const Groups& targets, const GroupPtr& source)
{
    // A move needs a source as well as targets, because the request names both sides. Null targets
    // are skipped further down.
    if (stocks.isEmpty() || targets.isEmpty() || !source)
        return;
    OptStockGroupStocksBatchMoveRequest m;
    m.set_movestocks(s(stockTextB(stocks)));
    m.set_sourcegroupid(s(source->groupId));
    for (const GroupPtr& g : targets)
        if (g)
            m.add_targetgroupids(s(g->groupId));
    send(kMoveStocks, m, CommonTools::generalRequestID(this), &QVOptionalStocksManager::pbGroupStocksUpdateCallback);
}

void QVOptionalStocksManager::addGroupWithGroupName(const QString& name)
{
    OptStockGroupAddRequest m;
    m.set_name(s(name));
    m.set_addstocks("");
    send(kAddGroup, m, CommonTools::generalRequestID(this), &QVOptionalStocksManager::pbAddGroupCallBack);
}

// Builds a group from a server record and adds it, but only to a list that already has groups;
// with an empty list it returns null, which callers must expect.
QVOptionalStocksManager::GroupPtr QVOptionalStocksManager::_addNewGroup(const MemberOptStockGroup& record)
{
    if (m_groupModels.isEmpty())
        return nullptr;
    const GroupPtr g = QVOptionalGroupOperateModel::groupWithData(record);
    m_groupMap.insert(g->groupId, g);
    addGroupToGroupArrayWithGroup(g);
    return g;
}

// Keeps m_groupModels (the order) and m_groupMap (lookup by id) in step, then saves. The append
// does not look for duplicates, so the group must not be in the list yet; the map insert merely
// replaces an entry of the same id.
void QVOptionalStocksManager::addGroupToGroupArrayWithGroup(const GroupPtr& group)
{
    if (!group)
        return;
    m_groupModels.append(group);
    m_groupMap.insert(group->groupId, group);
    saveOptionalStocksToDB();
}

void QVOptionalStocksManager::renameGroup(const GroupPtr& group, const QString& newName)
{
    if (!group || newName.isEmpty())
        return;
    OptStockGroupUpdateNameRequest m;
    m.set_id(s(group->groupId));
    m.set_name(s(newName));
    // The group and the name wait here for the answer; the request id carries no user text.
    const QString id = CommonTools::generalRequestID(this) + QStringLiteral("__rename");
    // Stored before sending, so the entry is already there whenever the reply is handled. If send
    // reports failure the entry is taken out again, since no answer will come to claim it.
    m_pendingRenames.insert(id, {group->groupId, newName});
    if (!send(kRenameGroup, m, id, &QVOptionalStocksManager::pbUpdateGroupNameCallBack))
        m_pendingRenames.remove(id);
}

// Changes only the local group and saves; the request to the server is renameGroup's work. An
// unknown id changes and saves nothing.
void QVOptionalStocksManager::modifyGroupName(const QString& name, const QString& groupId)
{
    const GroupPtr g = getLocalGroupModelWithGroupId(groupId);
    if (!g)
        return;
    g->name = name;
    saveOptionalStocksToDB();
}

// Removes the group from both the ordered list and the id map, which must hold the same groups,
// and then saves. Returns false, without saving, when the id is unknown.
bool QVOptionalStocksManager::deleteGroupBy(const QString& groupId)
{
    const GroupPtr g = getLocalGroupModelWithGroupId(groupId);
    if (!g)
        return false;
    m_groupModels.removeAll(g);
    m_groupMap.remove(groupId);
    saveOptionalStocksToDB();
    return true;
}

// Numbers the groups from 1 in the order given, writing each number into the local group and the
// request alike. A null entry is skipped but keeps its number: [A, null, C] sends A as 1 and C as
// 3.
void QVOptionalStocksManager::resortGroupsToServerWithSortedGroups(const Groups& groups)
{
    OptStockGroupSortRequest m;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (!groups[i])
            continue;
        groups[i]->orderNum = QString::number(i + 1);
        OrderNumSort* entry = m.add_groupsort();
        entry->set_id(s(groups[i]->groupId));
        entry->set_ordernum(int(i + 1));
    }
    send(kSortGroups, m, CommonTools::generalRequestID(this), &QVOptionalStocksManager::pbSortGroupCallBack);
}

// Tells whether a move must find its target by stock code, because smart sorting can make a shown
// row differ from the stored position. With smart sorting on, this holds for the user's own groups
// and, among system groups, for the two indexes named here; without a current manager it is false.
bool QVOptionalStocksManager::smartSortMovesByCode(const QVOptionalGroupOperateModel& group)
{
    QVOptionalStocksManager* manager = current();
    const bool smart = manager && manager->uiComponets().needSmartSort();
    return smart && (!group.isSystemGroup() || group.systemGroupIndex == QVOptionalGroupOperateModel::kAllIndex ||
                     group.systemGroupIndex == QVOptionalGroupOperateModel::kPositionsIndex);
}

namespace {

// The stored position a shown neighbour stands for: its own position when the shown and stored
// lists agree there (no smart sort, nothing hidden), else the stored position of its code.
qsizetype storedPosition(const QVOptionalGroupOperateModel& group, const QVOptionalGroupOperateModel::Stocks& shown,
                         qsizetype shownIndex, bool byCode)
{
    // The caller must pass an index inside the shown list. With stored [A, B, C, D] and shown [A,
    // C, D], index 1 is C while stored entry 1 is B, so the search by code returns 2. The result
    // is -1 when the code is not stored.
    const auto& target = shown[shownIndex];
    const bool same = shownIndex < group.stockArr.size() && group.stockArr[shownIndex] == target;
    if (!byCode && same)
        return shownIndex;
    for (qsizetype i = 0; i < group.stockArr.size(); ++i)
        if (group.stockArr[i] && target && group.stockArr[i]->securityCode() == target->securityCode())
            return i;
    return -1;
}

// The stored entry a shown stock stands for: the same object, else the entry of its code (the
// rows of a list may hold other objects for the same stocks, e.g. built before the group was
// refilled by a query answer).
QVOptionalGroupOperateModel::StockPtr storedEntry(const QVOptionalGroupOperateModel& group,
                                                  const QVOptionalGroupOperateModel::StockPtr& shown)
{
    if (!shown)
        return nullptr;
    // The object itself is tried first, so that if two entries share a code, the one the row
    // really holds is moved.
    if (group.stockArr.contains(shown))
        return shown;
    for (const auto& s : group.stockArr)
        if (s && s->securityCode() == shown->securityCode())
            return s;
    return nullptr;
}

} // namespace

// Indexes are rows of the shown list, but the stored list is what gets reordered; the shown list
// is then rebuilt from it and the upload scheduled. The target is found before the removal, so the
// stock lands at the target's old position: in [A, B, C, D], moving 0 to 2 gives [B, C, A, D] and
// moving 3 to 1 gives [A, D, B, C].
void QVOptionalStocksManager::moveStockWithStockIdx(qint64 from, qint64 to, const GroupPtr& group,
                                                    const QVOptionalGroupOperateModel::Stocks& shown)
{
    if (!group)
        return;
    const qsizetype stored = group->stockArr.size();
    // Both indexes must fit both lists, as either may be shorter. Given those limits, the last
    // condition matches only the final entry dropped on itself.
    if (from < 0 || to < 0 || from >= stored || to >= stored || from >= shown.size() || to >= shown.size() ||
        (from <= to && from == stored - 1))
        return;
    const auto moving = storedEntry(*group, shown[from]);
    const qsizetype target = storedPosition(*group, shown, to, smartSortMovesByCode(*group));
    if (target < 0 || !moving)
        return;
    group->stockArr.removeOne(moving);
    // The list is one shorter now; the limit keeps the index valid, and an index equal to the size
    // appends.
    group->stockArr.insert(std::min(target, group->stockArr.size()), moving);
    group->reloadShowStocks();
    delayRequestGroupSortData(group);
}

// Command 0 moves the stock to the front, 1 to the end, 2 one shown row up and 3 one shown row
// down. Moves that cannot change anything, judged by the shown row, return before the list is
// touched or an upload is scheduled.
void QVOptionalStocksManager::moveStockWithType(int command, qint64 index, const GroupPtr& group,
                                                const QVOptionalGroupOperateModel::Stocks& shown)
{
    if (!group || index < 0 || index >= shown.size())
        return;
    const qsizetype last = shown.size() - 1;
    if ((command == 0 && index == 0) || (command == 1 && index == last) || (command == 2 && index == 0) ||
        (command == 3 && index == last))
        return;
    const auto stock = storedEntry(*group, shown[index]);
    auto& list = group->stockArr;
    const bool held = stock != nullptr;
    switch (command) {
    case 0:
        if (held) {
            list.removeOne(stock);
            list.prepend(stock);
        }
        break;
    case 1:
        if (held) {
            list.removeOne(stock);
            list.append(stock);
        }
        break;
    case 2:
    case 3: {
        // The step is measured in shown rows, so it also passes stored entries that are not shown.
        // With stored [A, H, B] and shown [A, B], moving A down finds B at stored position 2;
        // removing A and inserting at 2 gives [H, B, A]. The edge checks above keep the neighbour
        // inside the shown list.
        const qsizetype neighbour = command == 2 ? index - 1 : index + 1;
        const qsizetype target = storedPosition(*group, shown, neighbour, smartSortMovesByCode(*group));
        if (target < 0)
            return;
        if (held) {
            list.removeOne(stock);
            list.insert(std::min(target, list.size()), stock);
        }
        break;
    }
    default:
        break;
    }
    group->reloadShowStocks();
    delayRequestGroupSortData(group);
}

// Limits how often reorders are uploaded, using a 20-second interval counted from the date kept in
// m_sortDelay.
void QVOptionalStocksManager::delayRequestGroupSortData(const GroupPtr& group)
{
    const QDateTime now = m_sortDelay.now();
    // With no delay running, the date is put back 20 seconds, so elapsed comes to 20000 and the
    // upload goes out at once.
    if (!m_sortDelay.isDelaying())
        m_sortDelay.setDate(now.addMSecs(-20000));
    const qint64 elapsed = m_sortDelay.date().msecsTo(now);
    if (elapsed >= 20000) {
        resortServerOptionStocksWithStocks(group->stockArr, group);
        m_sortDelay.setDate(now);
        return;
    }
    m_pendingSortGroup = group;
    QPointer<QVOptionalStocksManager> self(this);
    // The block reads the group's stocks when it fires, not now, so it uploads the order as it is
    // by then. The weak group handle and the QPointer make it do nothing if the group or the
    // manager is gone.
    m_sortDelay.setBackBlock([self](const std::shared_ptr<void>&) {
        if (!self)
            return;
        if (const GroupPtr g = self->m_pendingSortGroup.lock())
            self->resortServerOptionStocksWithStocks(g->stockArr, g);
    });
    // Waits only for the rest of the interval: 5000 ms after the stored date, the delay is 15
    // seconds.
    m_sortDelay.beginDelayAction(double(20000 - elapsed) / 1000.0);
}

// Uploads the complete order of one group rather than a single move, with positions numbered by
// stockTextC.
void QVOptionalStocksManager::resortServerOptionStocksWithStocks(const QVOptionalGroupOperateModel::Stocks& stocks,
                                                                 const GroupPtr& group)
{
    if (!group)
        return;
    OptStockGroupStocksSortRequest m;
    m.set_allstocks(s(stockTextC(stocks)));
    m.set_groupid(s(group->groupId));
    m.set_issystem(s(group->isSystem));
    send(kSortStocks, m, CommonTools::generalRequestID(this), &QVOptionalStocksManager::pbGroupStocksUpdateCallback);
}

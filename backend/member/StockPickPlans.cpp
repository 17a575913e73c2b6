/*
 * Saves the screening plans of members and serves them over signed HTTPS requests. The constructor
 * registers one handler per path; each checks the fields it needs, turns the session into a member
 * key and calls the public method that does the work. Those methods load the stored plans on first
 * use, work on one shared map of lists by member, and write the whole map back after a change.
 * Plan ids come from a single counter for all members, which is stored with the plans.
 */
#include "backend/member/StockPickPlans.h"
#include "backend/state/StateFile.h"

#include "backend/BackendServer.h"
#include "core/common/TextNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>

#include <algorithm>

namespace backend {

namespace {

using Answer = HttpsService::Answer;

// Builds the answer for a request that fails its checks and logs the reason. No data is set; the
// reason goes back to the caller as the message.
Answer refusedPlan(const QString& why)
{
    qWarning().noquote() << "stock pick plan request refused:" << why;
    Answer a;
    a.respCode = QStringLiteral("1001");
    a.respMsg = why;
    return a;
}

// The conditions as compact JSON text: an object, or a text holding one; nothing otherwise.
std::optional<QString> conditionsText(const QJsonValue& v)
{
    // An object and its text form both end as the same compact text, so {"a": 1} is kept as
    // {"a":1} whichever way it was sent. planOfRecord relies on this too, since the file holds the
    // conditions as text.
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isString()) {
        const QJsonDocument doc = QJsonDocument::fromJson(v.toString().toUtf8());
        // Text that does not parse gives a null document and text holding an array is no object,
        // so both fall through to nothing.
        if (doc.isObject())
            return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
    }
    return std::nullopt;
}

std::optional<qint64> planIdOf(const QJsonObject& buzz)
{
    bool ok = false;
    const qint64 id = qv::jsonScalarText(buzz.value(u"planId")).trimmed().toLongLong(&ok);
    // Ids are handed out from 1 up, so zero, a negative number and text that is no number all
    // count as a missing id.
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// Carries the id a request worked on. The delete and copy handlers put 0 here when nothing was
// found, which no real plan can have.
QJsonObject planIdData(qint64 id)
{
    return {{QStringLiteral("planId"), id}};
}

// Counted in UTF-16 units after the ends are trimmed. The request handlers apply it; a longer name
// in the stored file still loads.
constexpr int kMaxNameLength = 50;

Q_LOGGING_CATEGORY(lcPickPlans, "backend.stockPickPlans")

// The file is the back end's own, yet read with the care of any input.
constexpr qint64 kMaxPlansFileBytes = 64 * 1024 * 1024;

// One entry of the stored file. The id and the position are written as decimal text, and
// planOfRecord must read back the same keys.
QJsonObject planRecord(const StockPickPlans::Plan& p)
{
    return {{QStringLiteral("id"), QString::number(p.id)},
            {QStringLiteral("name"), p.name},
            {QStringLiteral("pickType"), p.pickType},
            {QStringLiteral("pickIndexInfo"), p.pickIndexInfo},
            {QStringLiteral("orderNum"), QString::number(p.orderNum)}};
}

// A stored plan, or none for an entry that is no plan.
std::optional<StockPickPlans::Plan> planOfRecord(const QJsonObject& o)
{
    StockPickPlans::Plan p;
    bool ok = false;
    p.id = qv::jsonScalarText(o.value(u"id")).toLongLong(&ok);
    // No request can address a plan without a positive id, so such an entry is dropped rather than
    // given a new one.
    if (!ok || p.id <= 0)
        return std::nullopt;
    p.name = o.value(u"name").toString();
    p.pickType = qv::jsonScalarText(o.value(u"pickType")).toInt();
    const auto info = conditionsText(o.value(u"pickIndexInfo"));
    // Type and conditions follow the same rules as for a new plan. A damaged entry is skipped
    // alone and the others still load.
    if (p.name.isEmpty() || !StockPickPlans::isPickType(p.pickType) || !info)
        return std::nullopt;
    p.pickIndexInfo = *info;
    p.orderNum = qv::textLongLongValue(qv::jsonScalarText(o.value(u"orderNum")));
    return p;
}

} // namespace

QString StockPickPlans::plansPath(const QString& stateDir)
{
    return QDir(stateDir).filePath(QStringLiteral("stock-pick-plans.json"));
}

void StockPickPlans::ensureLoaded() const
{
    // The state folder is set after the service is made: read on first use.
    if (m_loaded)
        return;
    // Set before the early returns below, so the load is tried once: with no folder or nothing
    // read, the map simply starts empty.
    m_loaded = true;
    if (m_server.stateDir().isEmpty())
        return;
    const std::optional<QJsonObject> stored =
        statefile::readObject(plansPath(m_server.stateDir()), kMaxPlansFileBytes, lcPickPlans(), "plans");
    if (!stored)
        return;
    const QJsonObject& root = *stored;
    qint64 largest = 0;
    const QJsonObject members = root.value(u"members").toObject();
    for (auto m = members.begin(); m != members.end(); ++m)
        for (const QJsonValue& v : m.value().toArray())
            if (const auto plan = planOfRecord(v.toObject())) {
                // Entries are kept in file order here; plans() sorts them when they are asked for.
                m_plans[m.key()].append(*plan);
                largest = std::max(largest, plan->id);
            }
    // The counter must be past every id in use. With 5 stored as the next id and 7 the largest id
    // found, max(1, 5, 8) gives 8. When the newest plan was deleted, the stored counter is what
    // keeps its id from being given out again.
    m_nextId = std::max({m_nextId, qv::textLongLongValue(qv::jsonScalarText(root.value(u"nextId"))), largest + 1});
}

// Writes the plans of all members in one go, whichever of them changed. Without a state folder it
// does nothing and the plans live in memory only.
void StockPickPlans::store() const
{
    if (m_server.stateDir().isEmpty())
        return;
    QJsonObject members;
    for (auto m = m_plans.cbegin(); m != m_plans.cend(); ++m) {
        // Looking up a member with operator[] leaves an empty list behind, which needs no place in
        // the file.
        if (m.value().isEmpty())
            continue;
        QJsonArray list;
        for (const Plan& p : m.value())
            list.append(planRecord(p));
        members.insert(m.key(), list);
    }
    const QJsonObject root{{QStringLiteral("nextId"), QString::number(m_nextId)}, {QStringLiteral("members"), members}};
    statefile::writeObject(plansPath(m_server.stateDir()), root, lcPickPlans(), "plans");
}

StockPickPlans::StockPickPlans(BackendServer& server, QObject* parent) : QObject(parent), m_server(server)
{
    HttpsService& https = server.https();
    const QString base = QStringLiteral("/memberStockPickPlan/cloudSync/");
    // The handlers below capture this function and the next by value, since they run after the
    // constructor has returned.
    auto member = [this](const SignedRequest& r) { return m_server.sessions().memberKey(r.sid()); };
    // Reads name, type and conditions in that order and returns the reason of the first failure,
    // or nothing when all three are good. The results may be used only in the latter case, as a
    // refusal leaves some of them unset or out of range.
    auto checkedFields = [](const SignedRequest& r, QString* name, int* type, QString* info) -> std::optional<QString> {
        *name = r.buzz.value(u"name").toString().trimmed();
        if (name->isEmpty() || name->size() > kMaxNameLength)
            return QStringLiteral("name must be 1 to %1 characters").arg(kMaxNameLength);
        *type = qv::jsonScalarText(r.buzz.value(u"pickType")).trimmed().toInt();
        if (!isPickType(*type))
            return QStringLiteral("pickType must be 1, 2, 3, 6 or 8");
        const auto text = conditionsText(r.buzz.value(u"pickIndexInfo"));
        if (!text)
            return QStringLiteral("pickIndexInfo must be an object");
        *info = *text;
        return std::nullopt;
    };
    https.addSignedEndpoint(base + QStringLiteral("addStockPickPlan"), [this, member, checkedFields](const SignedRequest& r) {
        QString name, info;
        int type = 0;
        if (const auto why = checkedFields(r, &name, &type, &info))
            return refusedPlan(*why);
        Answer a;
        a.data = planIdData(add(member(r), name, type, info));
        return a;
    });
    https.addSignedEndpoint(base + QStringLiteral("updateStockPickPlan"), [this, member, checkedFields](const SignedRequest& r) {
        const auto id = planIdOf(r.buzz);
        if (!id)
            return refusedPlan(QStringLiteral("planId missing"));
        QString name, info;
        int type = 0;
        if (const auto why = checkedFields(r, &name, &type, &info))
            return refusedPlan(*why);
        // The search covers this member's list only, so the id of another member's plan is refused
        // like an unknown one.
        if (!update(member(r), *id, name, type, info))
            return refusedPlan(QStringLiteral("策略不存在"));
        Answer a;
        a.data = planIdData(*id);
        return a;
    });
    https.addSignedEndpoint(base + QStringLiteral("queryList"), [this, member](const SignedRequest& r) {
        // A negative start counts as 0. With startIndex 20 and pageSize 10 the entries 20 to 29
        // are listed; a start past the end gives an empty list.
        const qint64 start = std::max<qint64>(0, qv::textLongLongValue(qv::jsonScalarText(r.buzz.value(u"startIndex"))));
        qint64 size = qv::textLongLongValue(qv::jsonScalarText(r.buzz.value(u"pageSize")));
        if (size <= 0)
            size = 100;
        // Sorted before the page is cut, so that successive pages follow the member's order.
        const QList<Plan> all = plans(member(r));
        QJsonArray list;
        for (qint64 i = start; i < all.size() && i < start + size; ++i) {
            const Plan& p = all.at(i);
            list.append(QJsonObject{{QStringLiteral("id"), p.id},
                                    {QStringLiteral("name"), p.name},
                                    {QStringLiteral("pickType"), p.pickType},
                                    {QStringLiteral("pickIndexInfo"), p.pickIndexInfo},
                                    {QStringLiteral("orderNum"), p.orderNum}});
        }
        Answer a;
        a.data = list;
        return a;
    });
    https.addSignedEndpoint(base + QStringLiteral("sort"), [this, member](const SignedRequest& r) {
        const QJsonValue order = r.buzz.value(u"planSort");
        if (!order.isArray())
            return refusedPlan(QStringLiteral("planSort must be a list"));
        QList<QPair<qint64, qint64>> positions;
        for (const QJsonValue& v : order.toArray()) {
            const QJsonObject o = v.toObject();
            bool ok = false;
            const qint64 id = qv::jsonScalarText(o.value(u"id")).toLongLong(&ok);
            // An entry whose id is no number is passed over, and the others still take effect.
            if (ok)
                positions.append({id, qv::textLongLongValue(qv::jsonScalarText(o.value(u"orderNum")))});
        }
        Answer a;
        a.data = QJsonObject{{QStringLiteral("success"), sort(member(r), positions)}};
        return a;
    });
    https.addSignedEndpoint(base + QStringLiteral("deleteStockPickPlan"), [this, member](const SignedRequest& r) {
        const auto id = planIdOf(r.buzz);
        if (!id)
            return refusedPlan(QStringLiteral("planId missing"));
        Answer a;
        // Deleting a plan that is not there is no refusal: the answer carries id 0.
        a.data = planIdData(remove(member(r), *id) ? *id : 0);
        return a;
    });
    https.addSignedEndpoint(base + QStringLiteral("copy"), [this, member](const SignedRequest& r) {
        const auto id = planIdOf(r.buzz);
        const QString name = r.buzz.value(u"name").toString().trimmed();
        if (!id || name.isEmpty() || name.size() > kMaxNameLength)
            return refusedPlan(QStringLiteral("planId and name are needed"));
        Answer a;
        // Here too an unknown plan is answered with id 0.
        a.data = planIdData(copy(member(r), *id, name).value_or(0));
        return a;
    });
}

// Expects fields the caller has already checked: an empty name, or a type or conditions outside
// the rules, would be stored and then dropped by the next load.
qint64 StockPickPlans::add(const QString& member, const QString& name, int pickType, const QString& pickIndexInfo)
{
    // Must come first: the counter stands at 1 until the file is read, so an id taken earlier
    // could repeat a stored one.
    ensureLoaded();
    QList<Plan>& list = m_plans[member];
    // Starting from -1 gives a member's first plan position 0; after positions 0, 1 and 5 the next
    // is 6.
    qint64 last = -1;
    for (const Plan& p : list)
        last = std::max(last, p.orderNum);
    Plan p{m_nextId++, name, pickType, pickIndexInfo, last + 1};
    list.append(p);
    store();
    return p.id;
}

// Leaves the id and the position as they are, so an edited plan keeps its place in the list.
bool StockPickPlans::update(const QString& member, qint64 id, const QString& name, int pickType,
                            const QString& pickIndexInfo)
{
    ensureLoaded();
    for (Plan& p : m_plans[member])
        if (p.id == id) {
            p.name = name;
            p.pickType = pickType;
            p.pickIndexInfo = pickIndexInfo;
            store();
            return true;
        }
    return false;
}

bool StockPickPlans::remove(const QString& member, qint64 id)
{
    ensureLoaded();
    if (m_plans[member].removeIf([id](const Plan& p) { return p.id == id; }) == 0)
        return false;
    store();
    return true;
}

std::optional<qint64> StockPickPlans::copy(const QString& member, qint64 id, const QString& name)
{
    ensureLoaded();
    // The loop walks a copy of the list, so p stays valid while add() appends to the stored one.
    // The new plan gets an id of its own and goes last.
    for (const Plan& p : m_plans.value(member))
        if (p.id == id)
            return add(member, name, p.pickType, p.pickIndexInfo);
    return std::nullopt;
}

QList<StockPickPlans::Plan> StockPickPlans::plans(const QString& member) const
{
    ensureLoaded();
    QList<Plan> list = m_plans.value(member);
    // The id breaks ties, because sort() takes positions as they are sent and may leave two plans
    // with the same one.
    std::stable_sort(list.begin(), list.end(), [](const Plan& a, const Plan& b) {
        return a.orderNum != b.orderNum ? a.orderNum < b.orderNum : a.id < b.id;
    });
    return list;
}

// Positions are stored as given and the plans left out are not renumbered. An id named twice ends
// with the last position given for it.
bool StockPickPlans::sort(const QString& member, const QList<QPair<qint64, qint64>>& idAndOrder)
{
    ensureLoaded();
    // Becomes true when an id matches, even if its position stays the same.
    bool any = false;
    for (Plan& p : m_plans[member])
        for (const auto& [id, order] : idAndOrder)
            if (p.id == id) {
                p.orderNum = order;
                any = true;
            }
    if (any)
        store();
    return any;
}

} // namespace backend

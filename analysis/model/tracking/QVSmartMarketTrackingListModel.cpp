/*
 * Keeps the list of market-movement events for one scope: a market, an index or board, a watchlist
 * group or a single security. Two sources fill it, HTTP pages requested with the enabled
 * conditions and socket pushes for the same scope, and both pass the same settings filter before
 * they become rows. The scope map and track type decide the page parameters, the push subscription
 * and which pushed events belong, so a scope change cancels the old subscription, makes a new one
 * and reloads. Outside access goes through a replaceable set of service functions, and the view is
 * told of changes through optional callbacks. Observers and the subscription follow the page's
 * appearing and disappearing.
 */
#include "analysis/model/tracking/QVSmartMarketTrackingListModel.h"

#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/http/QVNetworking.h"
#include "net/push/QVSocketSubscribeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/push.pb.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QSet>
#include <QTimer>

using namespace qvtracking;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Cuts at the first caret, so "a^b^c" gives "a"; a text without a caret comes back whole.
QString firstPart(const std::string& s) { return q(s).section(u'^', 0, 0); }

// A record value as text: texts as they are, numbers in their shortest form.
QString valueText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    // A whole number held as a double must read like the integer: 5.0 gives "5", while 5.5 fails
    // the comparison and keeps its fraction. Group ids are compared and sent in this form, so the
    // number 12 and the text "12" name the same group.
    if (v.canConvert<qint64>() && v.toDouble() == double(v.toLongLong()))
        return QString::number(v.toLongLong());
    return v.toString();
}

// A reply field as text: texts as they are, numbers in their shortest form ("12.5", not "12").
QString jsonText(const QJsonValue& v)
{
    if (v.isString() || v.isDouble())
        return qv::jsonScalarText(v);
    return {};
}

// A reply field as an integer: a number's whole part, a text's integer prefix ("2 " reads 2).
qint64 jsonInt(const QJsonValue& v)
{
    if (v.isString())
        return qv::textLongLongValue(v.toString());
    // Anything that is neither text nor number, a missing field included, ends up as 0 here; a
    // caller for whom 0 has a meaning must check the field's type itself.
    return qv::integerPartOf(v.toDouble()).value_or(0);
}

// A record value as an integer, read from a number or a text (the text's integer prefix).
qint64 trackingIntValue(const QVariant& v)
{
    // QVariant's own conversion gives 0 for a text it cannot parse completely, so texts take the
    // prefix reader instead.
    if (v.typeId() == QMetaType::QString)
        return qv::textLongLongValue(v.toString());
    return v.toLongLong();
}

// A measured value of a pushed event: a number, or a text's numeric prefix.
double trackingMeasuredValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return qv::textDoubleValue(v.toString());
    return v.toDouble();
}

bool nonEmptyMap(const QVariantMap& m) { return !m.isEmpty(); }

QVSmartMarketTrackingListModel::Services defaultServices()
{
    QVSmartMarketTrackingListModel::Services s;
    s.post = [](const QString& path, const QJsonObject& params, QVSmartMarketTrackingListModel::Success ok,
                QVSmartMarketTrackingListModel::Fail fail) {
        // The host function is read at each request rather than when the services are built, so a
        // host set later still takes effect.
        const auto& host = qv::entitlementServices().smartTrackingHostUrl;
        QVNetworking::sharedRequest().getDataWithHost(
            host ? host() : QString(), path, qv::HttpParameters(params), std::move(ok),
            [fail = std::move(fail)](const qv::HttpError&) {
                if (fail)
                    fail();
            });
    };
    s.subscription = [](bool subscribe, const QVariantMap& params, const QString& requestId, const QObject* owner) {
        auto& m = QVSocketSubscribeManager::sharedInstance();
        if (subscribe)
            m.subscribePbPushWithSocketType(1, kTopic, params, requestId, owner);
        else
            m.cancelPbSubscribeWithSocketType(1, kTopic, params, requestId, owner);
    };
    // Gives no value for an empty code or one the data center does not know; callers treat both
    // alike.
    s.security = [](const QString& code) -> std::optional<QVTrackingSecurity> {
        if (code.isEmpty())
            return std::nullopt;
        const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code);
        if (!stock)
            return std::nullopt;
        return QVTrackingSecurity{stock->securityCode(), stock->name(), stock->marketType(), stock->stockType()};
    };
    s.groupContains = [](const QString& groupId, const QString& code) {
        QVOptionalStocksManager* m = QVOptionalStocksManager::current();
        // Without a current manager, or with an unknown group id, nothing counts as a member, so
        // pushes for that group are refused.
        const auto group = m ? m->getLocalGroupModelWithGroupId(groupId) : nullptr;
        return group && group->containStockWithCode(code);
    };
    s.groupSystemIndex = [](const QString& groupId) {
        QVOptionalStocksManager* m = QVOptionalStocksManager::current();
        const auto group = m ? m->getLocalGroupModelWithGroupId(groupId) : nullptr;
        return group ? group->systemGroupIndex : QString();
    };
    s.canReadLv2 = [] { return UserModel::currentUser().canReadLv2(); };
    s.displayUSMarket = [] { return UserModel::currentUser().marketPermission().displayUSMarket; };
    s.shouldReload = [](qint64 market, qint64 stockType, int openType) {
        return CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(market), int(stockType), openType);
    };
    // The timer has no context object, so the task runs even when the model that scheduled it is
    // gone; a task must guard its own pointer, as reOrderActionWithIsConnect does.
    s.later = [](int ms, std::function<void()> task) { QTimer::singleShot(ms, std::move(task)); };
    return s;
}

} // namespace

QVSmartMarketTrackingListModel::QVSmartMarketTrackingListModel(QObject* parent)
    : QObject(parent), m_services(defaultServices())
{
}

QVSmartMarketTrackingListModel::~QVSmartMarketTrackingListModel()
{
    // The registered handlers capture a bare this, so they have to be gone before the object is.
    unobserve();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// Settings and the enabled set derived from them are replaced together, since the filter reads
// both: the set to match events, the settings to tell "none configured" from "all switched off".
// Nothing is requested here; configListVcWithTrackType reloads when told that the settings
// changed.
void QVSmartMarketTrackingListModel::setLocSettingConfigs(const std::optional<QVTrackingSections>& configs)
{
    m_configs = configs;
    m_enabled = configs ? QVSmarMaketTrackingSettings::enabledSet(*configs) : QVTrackingEnabledSet();
}

bool QVSmartMarketTrackingListModel::scopeChanged(quint64 trackType, const QVariantMap& info) const
{
    // An empty stored scope means nothing was configured yet, so the first configuration always
    // counts as a change.
    if (m_secondInfo.isEmpty() || trackType != m_trackType)
        return true;
    switch (trackType) {
    case 0:
        // The market is compared as an integer, so 1 and "1" are the same scope. The code is
        // compared too, because an index or board scope is told apart by it.
        return trackingIntValue(m_secondInfo.value(kMarketTypeKey)) != trackingIntValue(info.value(kMarketTypeKey))
            || m_secondInfo.value(kMarketCodeKey).toString() != info.value(kMarketCodeKey).toString();
    case 1:
        return valueText(m_secondInfo.value(kGroupIdKey)) != valueText(info.value(kGroupIdKey));
    default:
        return m_secondInfo.value(kStockCodeKey).toString() != info.value(kStockCodeKey).toString();
    }
}

void QVSmartMarketTrackingListModel::configListVcWithTrackType(quint64 trackType, const QVariantMap& secondInfo,
                                                                bool settingHasChanged)
{
    // Must run before the members below are overwritten, as it compares the new scope with the
    // stored one.
    const bool changed = scopeChanged(trackType, secondInfo);
    m_trackType = trackType;
    m_secondInfo = secondInfo;
    if (changed)
        m_firstPageAnswered = false;
    if (changed) {
        // Cancel first: it sends the parameters stored for the old scope, which subscribing then
        // replaces.
        cancleSubscribePush();
        subscribeMarketTracking();
    }
    // A settings change alone needs new rows but no new subscription, because the push parameters
    // carry only the scope and pushed events are filtered locally.
    if (changed || settingHasChanged)
        requestListData();
}

void QVSmartMarketTrackingListModel::refreshEvent()
{
    // A first page already on its way fills the list, and an empty answer for the scope is its
    // answer (new events come as pushes): asking again would only repeat it at every reload of
    // the workspace.
    if (m_rows.isEmpty() && !m_isRequesting && !m_firstPageAnswered)
        requestListData();
}

// Clearing the answered flag lets refreshEvent ask the server again when the rows handed in are
// empty.
void QVSmartMarketTrackingListModel::reloadTableViewWithDataSource(const QList<QVSmartTrackingPtr>& rows)
{
    m_rows = rows;
    m_firstPageAnswered = false;
    if (m_view.reloadData)
        m_view.reloadData();
}

std::optional<QVTrackingSecurity> QVSmartMarketTrackingListModel::lookUp(const QString& code) const
{
    return m_services.security ? m_services.security(code) : std::nullopt;
}

// Subscribing and cancelling both take their id from here, so the two calls go out under the same
// owner.
QString QVSmartMarketTrackingListModel::requestId() const
{
    return CommonTools::generalRequestID(static_cast<const QObject*>(this));
}

// Builds the query from the scope and the enabled conditions, then posts it. While the list is
// being scrolled, or for a track type above 2, the call does nothing, and it is not repeated
// later.
void QVSmartMarketTrackingListModel::requestListDataWithIsLoadMore(bool loadMore)
{
    if (m_isScrolling || m_trackType > 2)
        return;
    // One page at a time: a further page waits for the outstanding answer; a first page
    // supersedes it.
    if (loadMore && m_isRequesting)
        return;
    QJsonObject params;
    QString path = kListPath;
    const bool custom = m_secondInfo.value(kAllMarketIsCustomType).toBool();
    if (m_trackType == 0 && !custom) {
        const qint64 market = trackingIntValue(m_secondInfo.value(kMarketTypeKey));
        params.insert(QStringLiteral("marketType"), market == 0 ? u"HK"_qs : market == 2 ? u"CN"_qs : u"US"_qs);
        params.insert(QStringLiteral("type"), QStringLiteral("0"));
        // The scope numbers markets differently from securities: in the scope 1 is US and 2 is CN,
        // in a security 1 is CN and 2 is US. Scope value 2 therefore sends "CN" and stores 1. The
        // stored pair is what fetchPushBaseStockInfo later checks.
        m_marketType = market == 0 ? 0 : market == 2 ? 1 : 2;
        m_stockType = 1;
    } else if (m_trackType == 0 || m_trackType == 2) {
        const QVariant codeValue = m_secondInfo.value(m_trackType == 0 ? kMarketCodeKey : kStockCodeKey);
        const QString code = codeValue.typeId() == QMetaType::QString ? codeValue.toString() : QString();
        if (code.isEmpty())
            return;
        if (const auto sec = lookUp(code)) {
            m_marketType = sec->marketType;
            m_stockType = sec->stockType;
            // This is the security's numbering, so 2 is US here, unlike in the branch above.
            params.insert(QStringLiteral("marketType"),
                          sec->marketType == 0 ? u"HK"_qs : sec->marketType == 2 ? u"US"_qs : u"CN"_qs);
            const qint64 t = sec->stockType;
            QString type;
            if (t == 0)
                type = QStringLiteral("4");
            else if (t == 1 || t == 202 || t == 203)
                type = QStringLiteral("1");
            else if (t == 7)
                type = QStringLiteral("2");
            else if (t == 8)
                type = QStringLiteral("3");
            // Stock types outside the mapping send no "type" at all rather than an empty one.
            if (!type.isEmpty())
                params.insert(QStringLiteral("type"), type);
            params.insert(QStringLiteral("code"), sec->code);
        } else {
            params.insert(QStringLiteral("marketType"), QStringLiteral("HK"));
            params.insert(QStringLiteral("type"), QStringLiteral("4"));
        }
    } else {
        path = kOptionListPath;
        // Like the other scopes, a group without enabled conditions asks with an empty list
        // (and so shows nothing).
        params.insert(QStringLiteral("groupId"), valueText(m_secondInfo.value(kGroupIdKey)));
    }
    QJsonArray types;
    // The keys are change types written as decimal text, the same form the filter looks them up
    // by.
    for (auto it = m_enabled.cbegin(); it != m_enabled.cend(); ++it)
        types.append(it.key());
    params.insert(QStringLiteral("changeTypeList"), types);
    QJsonObject subMap;
    const auto values = QVSmarMaketTrackingSettings::requestValues(m_enabled);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        subMap.insert(it.key(), it.value());
    params.insert(QStringLiteral("changeTypeSubMap"), subMap);
    params.insert(QStringLiteral("limit"), QString::number(m_requestLimitCount));
    // A further page continues from the oldest row held. Rows run newest first, so that is the
    // last one.
    if (loadMore && !m_rows.isEmpty())
        params.insert(QStringLiteral("sinceId"), m_rows.last()->transactionId);
    // Checked before the request is marked as running; otherwise the flag would stay set with no
    // answer to clear it, blocking refreshEvent and further pages.
    if (!m_services.post)
        return;
    m_isRequesting = true;
    // Numbers each request so that only the latest may answer. If request 4 is superseded by
    // request 5, the answer to 4 is dropped and also leaves m_isRequesting alone, since 5 is still
    // on its way.
    const quint64 generation = ++m_requestGeneration;
    QPointer<QVSmartMarketTrackingListModel> self(this);
    m_services.post(
        path, params,
        [self, generation, loadMore](const QJsonValue& answer) {
            if (!self || generation != self->m_requestGeneration)
                return;
            self->m_isRequesting = false;
            self->handleResponseWithDict(answer.toObject(), loadMore);
        },
        [self, generation] {
            if (self && generation == self->m_requestGeneration)
                self->m_isRequesting = false;
        });
}

void QVSmartMarketTrackingListModel::handleResponseWithDict(const QJsonObject& answer, bool loadMore)
{
    const QJsonValue code = answer.value(u"ro").toObject().value(u"respCode");
    // A missing code would read as 0, which means success, so the field must also really be a text
    // or a number. On failure the rows stay and the first page remains unanswered, so refreshEvent
    // may ask again.
    if (jsonInt(code) != 0 || !(code.isString() || code.isDouble()))
        return;
    if (!loadMore)
        m_firstPageAnswered = true;
    const QJsonValue data = answer.value(u"data");
    // An empty first page means the scope has no events and clears the list; an empty further page
    // only means the end was reached, so the rows stay.
    if (!data.isArray() || data.toArray().isEmpty()) {
        if (!loadMore) {
            m_rows.clear();
            if (m_view.reloadData)
                m_view.reloadData();
        }
        m_maxDataCount = m_rows.size();
        return;
    }
    QList<QVSmartTrackingPtr> kept;
    QSet<QString> held;
    if (loadMore)
        for (const auto& r : std::as_const(m_rows))
            held.insert(r->transactionId);
    for (const QJsonValue& v : data.toArray()) {
        auto m = convertDictToModelWithDict(v.toObject());
        // Reply rows carry no measured values, so only their change type is tested here; the finer
        // limits went to the server in changeTypeSubMap.
        if (!judgeCurrentTypeIsMatchToSettingWithModel(*m))
            continue;
        // Rows without an id cannot be recognised as repeats and are appended.
        if (loadMore && !m->transactionId.isEmpty() && held.contains(m->transactionId))
            continue; // a page already held is not appended again
        held.insert(m->transactionId);
        kept.append(m);
    }
    if (loadMore)
        m_rows += kept;
    else
        m_rows = kept;
    if (m_view.reloadData)
        m_view.reloadData();
    // Selecting comes after the reload, so the view already holds the row it is asked to select.
    // Further pages leave the selection where it is.
    if (!loadMore && !kept.isEmpty()) {
        m_currentSelect = kept.first();
        if (m_view.selectModel)
            m_view.selectModel(m_currentSelect);
    }
    // Raises the cap to what has been loaded, so a later push does not cut off further pages the
    // user fetched.
    m_maxDataCount = m_rows.size();
}

// Takes milliseconds since the epoch: 5400000, which is 01:30 UTC, gives "09:30:00".
QString QVSmartMarketTrackingListModel::timeText(qint64 msecs)
{
    // Events are timed on the exchange's clock (Hong Kong time), whatever the machine's zone.
    return QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(msecs, QVTimestamper::beijingZone()),
                                 QStringLiteral("HH:mm:ss"));
}

QVSmartTrackingPtr QVSmartMarketTrackingListModel::convertDictToModelWithDict(const QJsonObject& d) const
{
    auto m = std::make_shared<QVSmartTrackingModel>();
    m->transactionId = jsonText(d.value(u"id"));
    m->securityCode = jsonText(d.value(u"securityCode"));
    if (const auto sec = lookUp(m->securityCode))
        m->name = sec->name;
    m->transactionName = jsonText(d.value(u"changeName"));
    m->changeType = jsonInt(d.value(u"changeType"));
    m->sideType = jsonInt(d.value(u"sideType"));
    const QJsonValue t = d.value(u"createTime");
    // Without a usable time the date stays empty instead of showing the epoch's clock time.
    if (t.isDouble() || (t.isString() && !t.toString().isEmpty()))
        m->date = timeText(jsonInt(t));
    m->transactionData1 = jsonText(d.value(u"data1"));
    m->transactionData2 = jsonText(d.value(u"data2"));
    return m;
}

// Builds the same kind of row as a reply does, but names and data arrive as caret-separated lists
// of which the first part is kept, and the measured values come along as JSON.
QVSmartTrackingPtr QVSmartMarketTrackingListModel::convertStareNotifyToModelWithNotify(const StareNotify& n) const
{
    auto m = std::make_shared<QVSmartTrackingModel>();
    m->transactionName = firstPart(n.changename());
    m->transactionData1 = firstPart(n.data1());
    m->transactionData2 = firstPart(n.data2());
    m->securityCode = q(n.securitycode());
    m->sideType = n.sidetype();
    m->changeType = n.changetype();
    m->transactionId = q(n.dataid());
    if (n.occurtime() > 0)
        m->date = timeText(n.occurtime());
    if (const auto sec = lookUp(m->securityCode))
        m->name = sec->name;
    if (!n.conds().empty()) {
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(n.conds()));
        // Text that does not parse to a JSON object leaves the values unset, and the settings
        // filter then checks the change type alone.
        if (doc.isObject())
            m->conditonDict = doc.object().toVariantMap();
    }
    return m;
}

bool QVSmartMarketTrackingListModel::judgeCurrentTypeIsMatchToSettingWithModel(const QVSmartTrackingModel& m) const
{
    // With nothing enabled, everything passes if no settings exist, and nothing passes if settings
    // exist but all are switched off.
    if (m_enabled.isEmpty())
        return !m_configs || m_configs->isEmpty();
    const auto cond = m_enabled.value(QString::number(m.changeType));
    if (!cond || !cond->isSelect)
        return false;
    if (cond->subList && !cond->subList->isEmpty() && m.conditonDict && !m.conditonDict->isEmpty()) {
        for (const auto& sub : *cond->subList) {
            const auto it = m.conditonDict->constFind(sub->subCode());
            // A limit the event brings no value for is ignored; each one it does bring a value for
            // must hold.
            if (it == m.conditonDict->cend())
                continue;
            if (!sub->holds(trackingMeasuredValue(*it)))
                return false;
        }
    }
    return true;
}

// Decides whether a pushed event belongs to the current scope and may be shown under the user's
// quote permissions. Settings are not looked at here; subscribeCallback checks them afterwards.
bool QVSmartMarketTrackingListModel::judgeCurrentStockItemIsMatchToMaketType(const StareNotify& n) const
{
    if (m_secondInfo.isEmpty())
        return false;
    const QString code = q(n.securitycode());
    const auto found = lookUp(code);
    // An unknown code is treated as market 0, stock type 0, so the Hong Kong permission check
    // below applies to it as well.
    const QVTrackingSecurity sec = found.value_or(QVTrackingSecurity{QString(), QString(), 0, 0});
    if (sec.marketType == 0 && sec.stockType == 0 && m_services.canReadLv2 && !m_services.canReadLv2())
        return false;
    if (sec.marketType == 2 && sec.stockType == 0 && m_services.displayUSMarket && !m_services.displayUSMarket())
        return false;
    const bool custom = m_secondInfo.value(kAllMarketIsCustomType).toBool();
    auto memberOfIndex = [&](const QString& scopeCode) {
        const auto scope = lookUp(scopeCode);
        if (!scope || !CommonTools::isIndexType(int(scope->stockType)))
            return false;
        // The event lists the codes it belongs to in three separate fields, and the scope's own
        // type picks one: exchange indexes, industries (type 7), or concepts for the remaining
        // index types.
        const std::string* list = &n.conceptcodes();
        if (CommonTools::isExchangeIndexType(int(scope->stockType)))
            list = &n.indexcodes();
        else if (scope->stockType == 7)
            list = &n.industrycodes();
        const QStringList codes = q(*list).split(u'^', Qt::SkipEmptyParts);
        // Whole codes are compared after splitting, so a code that is merely part of another does
        // not match. The market must agree too, as the same code may exist in two markets.
        return codes.contains(scope->code) && scope->marketType == sec.marketType;
    };
    switch (m_trackType) {
    case 0:
        if (!custom) {
            const qint64 market = trackingIntValue(m_secondInfo.value(kMarketTypeKey));
            // Translates the scope's market number into the security's: 0 stays 0, 1 becomes 2,
            // and 2 becomes 1.
            const qint64 want = market == 0 ? 0 : market == 1 ? 2 : 1;
            return sec.marketType == want;
        }
        return memberOfIndex(m_secondInfo.value(kMarketCodeKey).toString());
    case 2: {
        const QString scopeCode = m_secondInfo.value(kStockCodeKey).toString();
        const auto scope = lookUp(scopeCode);
        if (scope && CommonTools::isIndexType(int(scope->stockType)))
            return memberOfIndex(scopeCode);
        // A single stock takes only its own events. Scopes that are neither an index type nor
        // stock type 0 accept none.
        if (scope && scope->stockType == 0)
            return scopeCode == (found ? sec.code : code);
        return false;
    }
    case 1:
        return m_services.groupContains
            && m_services.groupContains(valueText(m_secondInfo.value(kGroupIdKey)), found ? sec.code : code);
    default:
        return false;
    }
}

// The path of a pushed event: scope and permission first, then conversion, then settings, and only
// then does it become the top row.
void QVSmartMarketTrackingListModel::subscribeCallback(const StareNotify& notify)
{
    if (!judgeCurrentStockItemIsMatchToMaketType(notify))
        return;
    const auto m = convertStareNotifyToModelWithNotify(notify);
    if (!judgeCurrentTypeIsMatchToSettingWithModel(*m))
        return;
    // The cap is the larger of one page and what was loaded. With pages of 20 and 40 rows loaded
    // it is 40: the row at index 39 is removed and the prepend brings the count back to 40. The
    // page limit must be at least 1 for the erase position to be valid.
    m_maxDataCount = std::max(m_maxDataCount, m_requestLimitCount);
    // No trimming while a page is on its way, because a further page continues from the last row
    // and cutting it would leave a gap. Rows that pile up meanwhile, or during scrolling, are
    // removed together by a later push.
    if (!m_isRequesting && !m_isScrolling && m_rows.size() >= m_maxDataCount)
        m_rows.erase(m_rows.begin() + (m_maxDataCount - 1), m_rows.end());
    m_rows.prepend(m);
    // While scrolling, the row is stored but the view is not told, so the list does not move under
    // the user.
    if (m_isScrolling)
        return;
    if (m_view.reloadVisible)
        m_view.reloadVisible();
    // The prepend moved the selected row down by one, so the selection is set again by model
    // rather than by position.
    if (m_currentSelect && m_view.selectModel)
        m_view.selectModel(m_currentSelect);
}

// Describes the scope to the push service; an empty map means there is nothing to subscribe to, as
// with an unknown code or an unsupported stock type.
QVariantMap QVSmartMarketTrackingListModel::getPushParam() const
{
    QVariantMap p;
    const bool custom = m_secondInfo.value(kAllMarketIsCustomType).toBool();
    if (m_trackType == 0 && !custom) {
        const qint64 market = trackingIntValue(m_secondInfo.value(kMarketTypeKey));
        p.insert(QStringLiteral("stareType"), QStringLiteral("1"));
        p.insert(QStringLiteral("marketType"), market == 0 ? u"HK"_qs : market == 1 ? u"US"_qs : u"CN"_qs);
        return p;
    }
    if (m_trackType == 1) {
        p.insert(QStringLiteral("stareType"), QStringLiteral("2"));
        // Sent for a group whatever markets its members are in; incoming events are matched by
        // group membership, not by market.
        p.insert(QStringLiteral("marketType"), QStringLiteral("HK"));
        p.insert(QStringLiteral("relatedVal"), valueText(m_secondInfo.value(kGroupIdKey)));
        return p;
    }
    if (m_trackType != 0 && m_trackType != 2)
        return {};
    const QString code = m_secondInfo.value(m_trackType == 0 ? kMarketCodeKey : kStockCodeKey).toString();
    const auto sec = lookUp(code);
    if (!sec)
        return {};
    QString stare;
    if (sec->stockType == 7 || sec->stockType == 8)
        stare = QStringLiteral("3");
    else if (CommonTools::isExchangeIndexType(int(sec->stockType)))
        stare = QStringLiteral("4");
    else if (sec->stockType == 0)
        stare = QStringLiteral("5");
    const QString market = sec->marketType == 0 ? u"HK"_qs
        : sec->marketType == 1                   ? u"CN"_qs
        : sec->marketType == 2                   ? u"US"_qs
                                                 : u"SG"_qs;
    if (stare.isEmpty() || sec->code.isEmpty())
        return {};
    p.insert(QStringLiteral("stareType"), stare);
    p.insert(QStringLiteral("marketType"), market);
    p.insert(QStringLiteral("relatedVal"), sec->code);
    return p;
}

void QVSmartMarketTrackingListModel::subscribeMarketTracking()
{
    const QVariantMap params = getPushParam();
    // A subscription already live for the same scope is not asked for a second time (a picked
    // security reaches here from the scope change and from the tab).
    if (m_hasSubscribe && nonEmptyMap(params) && params == m_lastSubParams)
        return;
    // Stored even when empty, so that a later cancel does not send the parameters of a scope
    // already left.
    m_lastSubParams = params;
    if (!nonEmptyMap(m_lastSubParams) || !m_services.subscription)
        return;
    m_services.subscription(true, m_lastSubParams, requestId(), this);
    m_hasSubscribe = true;
}

// Leaves the last parameters in place on purpose of reuse: reOrderActionWithIsConnect reads them
// as the sign that this scope had a subscription and needs its list reloaded.
void QVSmartMarketTrackingListModel::cancleSubscribePush()
{
    if (nonEmptyMap(m_lastSubParams) && m_services.subscription)
        m_services.subscription(false, m_lastSubParams, requestId(), this);
    m_hasSubscribe = false;
}

void QVSmartMarketTrackingListModel::reOrderActionWithIsConnect(bool connect)
{
    if (nonEmptyMap(m_lastSubParams)) {
        requestListData();
        // Cancelling also clears m_hasSubscribe; without that, subscribeMarketTracking would see
        // the same parameters as still live and return without subscribing.
        if (m_hasSubscribe)
            cancleSubscribePush();
    }
    QPointer<QVSmartMarketTrackingListModel> self(this);
    auto again = [self] {
        if (self)
            self->subscribeMarketTracking();
    };
    // The delayed task works out its parameters when it runs, so a scope picked within the 500 ms
    // is the one subscribed, and if that scope is already live the repeat is skipped.
    if (connect && m_services.later)
        m_services.later(500, again);
    else
        again();
}

void QVSmartMarketTrackingListModel::fetchPushBaseStockInfo(int openType)
{
    if (m_services.shouldReload && m_services.shouldReload(m_marketType, m_stockType, openType))
        reOrderActionWithIsConnect(true);
}

// Reacts when bit 0 of the mask is set and the user can now read Lv2. Hong Kong stock events were
// refused until then, so a scope that can contain them reloads and subscribes again at once.
void QVSmartMarketTrackingListModel::hqPermissionSwitch(qint64 mask)
{
    if (!(mask & 1) || !m_services.canReadLv2 || !m_services.canReadLv2())
        return;
    bool hk = false;
    if (m_trackType == 2) {
        const auto sec = lookUp(m_secondInfo.value(kStockCodeKey).toString());
        // Only a single Hong Kong security counts here; an index scope is left as it is.
        hk = sec && sec->marketType == 0 && !CommonTools::isIndexType(int(sec->stockType));
    } else if (m_trackType == 1) {
        hk = m_services.groupSystemIndex
            && m_services.groupSystemIndex(valueText(m_secondInfo.value(kGroupIdKey))) == QVOptionalGroupOperateModel::kHkIndex;
    } else if (m_trackType == 0) {
        // The Hong Kong market, or an index or board of it.
        hk = trackingIntValue(m_secondInfo.value(kMarketTypeKey)) == 0;
    }
    if (hk)
        reOrderActionWithIsConnect(false);
}

void QVSmartMarketTrackingListModel::observe()
{
    // Keeps repeated appearances from registering the handlers twice, which would add each pushed
    // event twice.
    if (m_observing)
        return;
    m_observing = true;
    auto& sockets = QVSocketNotifyCenter::defaultCenter();
    sockets.addObserver(
        this,
        [this](const QVNotification& n) {
            const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
            StareNotify notify;
            // Unpacking fails when the payload holds another message type, and such a notification
            // is ignored.
            if (any && any->UnpackTo(&notify))
                subscribeCallback(notify);
        },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, kStareNotifyType));
    sockets.addObserver(
        this, [this](const QVNotification& n) { fetchPushBaseStockInfo(QVSocketNotifyCenter::objectOf(n).toInt()); },
        QVClientConfig::KSMarketOpenTypeNotification);
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVClientConfig::KQVNotificationHqPermissionSwitch, [this](const QVNotification& n) {
            hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong());
        });
}

// Has to remove exactly what observe registers; a handler added there needs its counterpart here.
void QVSmartMarketTrackingListModel::unobserve()
{
    if (!m_observing)
        return;
    m_observing = false;
    auto& sockets = QVSocketNotifyCenter::defaultCenter();
    sockets.removeObserver(this, QVSocketNotifyCenter::nameWithType(KSocketPtPbPushNotifyNamPrefix, kStareNotifyType));
    sockets.removeObserver(this, QVClientConfig::KSMarketOpenTypeNotification);
    QVNotificationCenter::defaultCenter().removeObserver(this, QVClientConfig::KQVNotificationHqPermissionSwitch);
}

void QVSmartMarketTrackingListModel::viewWillAppear()
{
    observe();
    // The first appearance is left to configListVcWithTrackType, which loads and subscribes. On
    // later ones the subscription was cancelled on leaving, so the list is fetched again to pick
    // up events missed while hidden.
    if (!m_hasSubscribe && !m_isFirstLoad)
        reOrderActionWithIsConnect(false);
    m_isFirstLoad = false;
}

void QVSmartMarketTrackingListModel::viewWillDisappear()
{
    unobserve();
    // Clears m_hasSubscribe, which is what makes the next viewWillAppear reload and subscribe
    // again.
    cancleSubscribePush();
}

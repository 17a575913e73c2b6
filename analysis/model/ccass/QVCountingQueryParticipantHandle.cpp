/*
 * Keeps one broker list for the whole program and answers name lookups from it. A request fetches
 * the list, and the callback fills two stores: m_participants, which text searches walk in order,
 * and m_cache, which finds one entry by its code. Until an answer has come, both are empty and
 * lookups find nothing. Names are picked by the client's language at each lookup, so a change of
 * language needs no new request.
 */
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"

#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

namespace {

// Gives the first text that isn't empty: "", "B", "C" gives "B". When all are empty the last one
// is returned, which is empty too.
QString firstFilled(std::initializer_list<const QString*> candidates)
{
    const QString* last = nullptr;
    for (const QString* c : candidates) {
        if (!c->isEmpty())
            return *c;
        last = c;
    }
    return last ? *last : QString();
}

} // namespace

QVCountingQueryParticipantHandle::QVCountingQueryParticipantHandle()
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { participantListCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, AllBrokerCodeNameListRequestMsgType));
}

QVCountingQueryParticipantHandle& QVCountingQueryParticipantHandle::shareHandle()
{
    // Never deleted, so the `this` held by the registered handler stays valid until the program
    // ends.
    static QVCountingQueryParticipantHandle* handle = new QVCountingQueryParticipantHandle; // lives to the end
    return *handle;
}

void QVCountingQueryParticipantHandle::resetForTesting()
{
    QVCountingQueryParticipantHandle& h = shareHandle();
    h.m_participants.clear();
    h.m_cache.clear();
    // The socket centre may have been reset too: register again (a second add changes nothing).
    QVSocketNotifyCenter::defaultCenter().addObserver(
        &h, [&h](const QVNotification& n) { h.participantListCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, AllBrokerCodeNameListRequestMsgType));
}

void QVCountingQueryParticipantHandle::requetParticipantInfoList()
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { participantListCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, AllBrokerCodeNameListRequestMsgType));
    QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, AllBrokerCodeNameListRequestMsgType,
                                                      nullptr, CommonTools::generalRequestID(this));
}

// True means a request went out, not that the list is there. Until an answer has filled the list,
// each call sends another request.
bool QVCountingQueryParticipantHandle::requestParticipantsIfMissing()
{
    if (!m_participants.isEmpty())
        return false;
    requetParticipantInfoList();
    return true;
}

void QVCountingQueryParticipantHandle::participantListCallback(const QVNotification& notification)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(notification);
    // Any of this object's own requests will do, not just the last: the request carries no
    // parameters, so there is no outdated question to guard against.
    if (!r || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this)
        || r->responsecode() != 0)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<AllBrokerCodeNameListResponse>(r->payload());
    // A refused, unreadable or empty answer keeps the list already held.
    if (!answer || answer->brokerlist_size() == 0)
        return;
    QList<Entry> list;
    list.reserve(answer->brokerlist_size());
    for (const BrokerVo& b : answer->brokerlist()) {
        auto t = [](const std::string& s) { return QString::fromStdString(s); };
        // The values are positional and have to stay in the order in which Entry takes them.
        list.append({t(b.code()), t(b.name()), t(b.hkname()), t(b.enname()), t(b.shortname()), t(b.shorthkname()),
                     t(b.shortenname())});
    }
    m_participants = list;
    // The table is added to, not cleared, so a code absent from a newer list can still be looked
    // up though text searches no longer find it. For a code listed twice, the later entry wins.
    for (const Entry& e : m_participants)
        if (!e.code.isEmpty())
            m_cache.insert(e.code, e);
}

std::optional<QVParticipantModel> QVCountingQueryParticipantHandle::searchPaticipantWithParticipantCode(
    const QString& code)
{
    const QVCountingQueryParticipantHandle& h = shareHandle();
    const auto it = h.m_cache.constFind(code);
    if (it == h.m_cache.constEnd())
        return std::nullopt;
    const Entry& e = it.value();
    QString name, shortName;
    // Each language has its own order of fallbacks. In language 2 an entry without enName shows
    // hkName, then name. Full and short names fall back separately, so the two may come from
    // different languages.
    switch (QVClientConfig::shareClientConfig().localizedType()) {
    case 0:
        name = firstFilled({&e.name, &e.hkName, &e.enName});
        shortName = firstFilled({&e.shortName, &e.shortHkName, &e.shortEnName});
        break;
    case 1:
        name = firstFilled({&e.hkName, &e.name, &e.enName});
        shortName = firstFilled({&e.shortHkName, &e.shortName, &e.shortEnName});
        break;
    case 2:
        name = firstFilled({&e.enName, &e.hkName, &e.name});
        shortName = firstFilled({&e.shortEnName, &e.shortHkName, &e.shortName});
        break;
    // For any other language value the model still carries the code, with both names empty.
    default:
        break;
    }
    return QVParticipantModel::participantWithCode(e.code, name, shortName);
}

QString QVCountingQueryParticipantHandle::searchRankingInfoWithParticipantCode(const QString& code)
{
    const auto model = searchPaticipantWithParticipantCode(code);
    return model ? model->participantShortName() : QString();
}

QString QVCountingQueryParticipantHandle::fieldOf(const Entry& e, const QString& key)
{
    if (key == u"code")
        return e.code;
    if (key == u"name")
        return e.name;
    if (key == u"hkName")
        return e.hkName;
    if (key == u"enName")
        return e.enName;
    return {};
}

QList<QVCountingQueryParticipantHandle::Entry> QVCountingQueryParticipantHandle::matchContainWithKeys(
    const QStringList& keys, const QString& value)
{
    QList<Entry> out;
    for (const Entry& e : shareHandle().m_participants) {
        for (const QString& key : keys) {
            // The break adds an entry once even if several of its fields match. An empty `value`
            // is contained in every text and would match all entries.
            if (fieldOf(e, key).contains(value, Qt::CaseInsensitive)) {
                out.append(e);
                break;
            }
        }
    }
    return out;
}

QList<QVCountingQueryParticipantHandle::Entry> QVCountingQueryParticipantHandle::matchContainWithKey(
    const QString& key, const QString& value)
{
    return matchContainWithKeys({key}, value);
}

std::optional<QList<QVParticipantModel>> QVCountingQueryParticipantHandle::searchWithParticipantString(
    const QString& text, int maxCount)
{
    QString key = text;
    key.remove(u'\\');
    // Text that is empty once its backslashes are gone means no search, told apart from a search
    // without hits, which gives an empty list.
    if (key.isEmpty())
        return std::nullopt;
    // Compared without regard to case, so lower-case letters of stored names are found too.
    const QList<Entry> hits = matchContainWithKeys(
        {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("hkName"), QStringLiteral("enName")},
        key.toUpper());
    QList<QVParticipantModel> out;
    const qint64 language = QVClientConfig::shareClientConfig().localizedType();
    for (const Entry& e : hits) {
        // Tested before adding, so a `maxCount` of zero or less gives an empty list.
        if (out.size() >= maxCount)
            break;
        QString name, shortName;
        if (language == 0) {
            name = e.name;
            shortName = e.shortName;
        } else if (language == 1) {
            name = e.hkName;
            shortName = e.shortHkName;
        } else if (language == 2) {
            name = e.enName;
            shortName = e.shortEnName;
        }
        QVParticipantModel m = QVParticipantModel::participantWithCode(e.code, name, shortName);
        // An entry with a code takes its names from the code lookup, with that method's fallbacks,
        // so the search list and a single lookup show the same names. One without a code isn't in
        // m_cache and uses the current language's short name for both.
        if (!e.code.isEmpty()) {
            const auto named = searchPaticipantWithParticipantCode(e.code);
            m.setParticipantName(named ? named->participantName() : QString());
            m.setParticipantShortName(named ? named->participantShortName() : QString());
        } else {
            m.setParticipantName(m.participantShortName());
        }
        out.append(m);
    }
    return out;
}

/*
 * Fetches the client's reference data over two channels, the quote socket and HTTPS, and writes
 * the results into the shared QVClientConfig, from which other code reads them. Socket requests go
 * out through sendHq() and come back as notifications that handleResponse() sorts by message type;
 * HTTPS requests carry their own answer callbacks. A successful configuration answer also starts
 * the tick-size and tip-position requests. Security changes from either channel meet in
 * applySecurityChanges(), which writes the search table on a pool thread and returns to the main
 * thread to update the in-memory stock list and the stored version. m_changeCheckRunning keeps two
 * such runs from overlapping.
 */
#include "data/config/QVClientConfigRequests.h"

#include "core/common/CommonTools.h"
#include "core/env/AnswerSizeCap.h"
#include "data/storage/DataBaseManager.h"
#include "proto/QVAnyPacking.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "core/base/QVLogging.h"
#include "net/http/QVNetworking.h"
#include "core/base/QVSingleton.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/security/QVStockModel.h"
#include "core/base/QVUserDefaults.h"
#include "data/security/SecurityMasterRows.h"

#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "proto/sector.pb.h"
#include "proto/us_option.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QThreadPool>

#include "core/base/QVThreadHop.h"

#include <algorithm>

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// "ro"."respCode" of an HTTPS answer read as an integer is 0 (a missing code is not).
bool roSucceeded(const QJsonValue& answer)
{
    // QJsonValue::toObject() turns anything that is not an object into an empty one, so the chain
    // below never fails on a malformed answer; a missing "ro" simply ends as empty and counts as
    // failure.
    if (!answer.isObject())
        return false;
    const QJsonObject ro = answer.toObject().value(u"ro").toObject();
    if (ro.isEmpty())
        return false;
    const QJsonValue code = ro.value(u"respCode");
    if (code.isDouble())
        return code.toDouble() == 0;
    // The text form is parsed as a number, so "0000", "0" and " 0 " all succeed, while "0001"
    // gives 1 and an empty or non-numeric text clears ok; both are failures.
    if (code.isString()) {
        bool ok = false;
        const qint64 n = code.toString().trimmed().toLongLong(&ok);
        return ok && n == 0;
    }
    return false;
}

// Stricter than roSucceeded(): callers compare the result with exactly "0000". A numeric code 0
// passes there but yields an empty string here, so the two checks are not interchangeable.
QString respCodeText(const QJsonValue& answer)
{
    const QJsonValue code = answer.toObject().value(u"ro").toObject().value(u"respCode");
    return code.isString() ? code.toString() : QString();
}

// Reads the first UTF-16 unit of entry[key]. Returns false and leaves *out untouched when the key
// is missing, not a string or empty; sortByFirstLetter() relies on that to tell entries without a
// letter from those with one.
bool firstLetterKey(const QJsonValue& entry, const QString& key, char16_t* out)
{
    const QJsonValue v = entry.toObject().value(key);
    if (!v.isString() || v.toString().isEmpty())
        return false;
    *out = v.toString().at(0).unicode();
    return true;
}

// Posts on the socket notification centre, not on QVNotificationCenter, which handleResponse()
// uses for broker names and the before/after-market change. An observer has to be registered on
// the centre that a given notification is posted to.
void postSocketStyle(const QString& name, const QVariant& object = {})
{
    QVSocketNotifyCenter::defaultCenter().postNotificationName(name, object);
}

} // namespace

QVClientConfigRequests& QVClientConfigRequests::shared()
{
    return qv::Singleton<QVClientConfigRequests>::instance();
}

void QVClientConfigRequests::resetForTesting()
{
    qv::Singleton<QVClientConfigRequests>::resetForTesting();
}

// Routes the three search-table writes through replaceable functions in m_writer, with the shared
// database manager as the default. applySecurityChanges() calls them from a pool thread, so a
// replacement must be able to run there, and it skips a slot that is unset.
QVClientConfigRequests::QVClientConfigRequests()
{
    m_writer.insertSearchData = [](const QList<QVStockList::Row>& rows) {
        DataBaseManager::shareManager().insertSearchData(rows);
    };
    m_writer.updateSearchData = [](const QList<QVStockList::Row>& rows) {
        DataBaseManager::shareManager().updateSearchData(rows);
    };
    m_writer.deleteSearchData = [](const QList<QVStockList::Row>& rows) {
        DataBaseManager::shareManager().deleteSearchData(rows);
    };
}

QVClientConfigRequests::~QVClientConfigRequests() = default;

// ---------------------------------------------------------------------------------------------
// The configuration

void QVClientConfigRequests::requestConfigInfo(std::function<void(bool)> done)
{
    // One configuration request at a time. A second caller is not queued behind the first: its
    // callback gets false at once, even though the running request may still succeed.
    if (m_configRunning) {
        if (done)
            done(false);
        return;
    }
    m_configRunning = true;
    // The network callbacks can outlive this object. The guarded pointer turns null when it is
    // destroyed, and the callbacks then return without touching members and without calling done.
    QPointer<QVClientConfigRequests> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hostUrl(), QStringLiteral("/app/config/info/main"),
        qv::HttpParameters(QJsonObject{{QStringLiteral("configType"), QStringLiteral("6")}}),
        [self, done](const QJsonValue& answer) {
            if (!self)
                return;
            // Cleared before done runs, so that a callback which calls requestConfigInfo() again
            // starts a new request instead of being turned away by the running flag.
            self->m_configRunning = false;
            if (respCodeText(answer) != u"0000") {
                qCWarning(lcData) << "the configuration request was refused:" << respCodeText(answer);
                if (done)
                    done(false);
                return;
            }
            // Applied before done(true), so the caller already finds the new values in the
            // configuration. The tick-size and tip-position requests have been started by then,
            // but their results may arrive later.
            self->applyConfigAnswer(answer.toObject());
            if (done)
                done(true);
        },
        [self, done](const qv::HttpError& error) {
            if (!self)
                return;
            self->m_configRunning = false;
            qCWarning(lcData) << "the configuration request failed:" << error.description();
            if (done)
                done(false);
        });
}

// Expects an answer whose code was already checked. The order matters: values are set first, then
// marked as loaded, then saved, and only after that do the follow-up requests start, since the
// tick-size request reads its URL from the same configuration object.
void QVClientConfigRequests::applyConfigAnswer(const QJsonObject& answer)
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    // The "patch" part is handed over with the first successful answer in the life of this object;
    // later answers refresh "config" but leave their "patch" unread.
    if (!m_firstConfigApplied) {
        m_firstConfigApplied = true;
        config.updateApps(answer.value(u"patch"));
    }
    config.setValuesForKeysWithDictionary(answer.value(u"config").toObject());
    config.setLoadSuccess(true);
    config.saveDataBase();
    requestPriceStallList();
    requestCmsPositionInfo();
}

// ---------------------------------------------------------------------------------------------
// Quote-connection requests

void QVClientConfigRequests::observe(int requestType)
{
    // The notification name is built from the prefix and the message type, so each type has its
    // own name. Since every instance listening for a type hears the same name, handleResponse()
    // has to check the request id as well.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(n))
                handleResponse(*response);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, requestType));
}

// Common path of the socket requests. A null message is passed for types whose request has no
// body. The request id is generated from this object, which is what judgeRequestIDHandleByObject()
// later tests when the answer comes in.
void QVClientConfigRequests::sendHq(int requestType, const google::protobuf::Message* message, bool)
{
    // The observer is added before the request leaves, so an answer cannot arrive while nobody is
    // listening.
    observe(requestType);
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, quint32(requestType), message,
                              CommonTools::generalRequestID(this));
}

void QVClientConfigRequests::queryBlockInfoList()
{
    HqPublicQueryBlockInfoRequest request;
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    sendHq(HqPublicQueryBlockInfoRequestMsgType, &request);
}

void QVClientConfigRequests::requestAllIndexStocks()
{
    HqIndexMenuListRequest request;
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    sendHq(HqIndexMenuListRequestMsgType, &request);
}

void QVClientConfigRequests::requestAnalyzerSponsorData()
{
    HqQueryIpoSponsorRequest request;
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    sendHq(HqQueryIpoSponsorRequestMsgType, &request);
}

void QVClientConfigRequests::pbQueryWarrantPublisher()
{
    HqPublicQueryWarrantIssuerListRequest request;
    sendHq(HqPublicQueryWarrantIssuerListRequestMsgType, &request);
}

void QVClientConfigRequests::requestQueryHKPreIpoList()
{
    sendHq(HqPublicQueryPreIpoListRequestMsgType, nullptr);
}

// Sends two requests of different types. Their answers arrive independently and in either order,
// and each one fills its own broker table in handleResponse().
void QVClientConfigRequests::requestGetDealBrokers()
{
    reqBrokersNameInfo(true);
    reqBrokersNameInfo(false);
}

void QVClientConfigRequests::reqBrokersNameInfo(bool preIpo)
{
    sendHq(preIpo ? HqBasicDataQueryCurrentPreIpoEpRequestMsgType : HqBasicDataQueryCurrentSehkEpRequestMsgType,
           nullptr);
}

void QVClientConfigRequests::reqUSOptionParentCodes()
{
    sendHq(HqUsOptionParentCodeRequestMsgType, nullptr);
}

void QVClientConfigRequests::requestIPOListInfo()
{
    HqQueryIpoStockListRequest request;
    request.set_datatype("20000");
    sendHq(HqQueryIpoStockListRequestMsgType, &request);
}

void QVClientConfigRequests::requestBeforeAfterMarket()
{
    HqCurrentTradeStatusRequest request;
    request.set_datatype("20000");
    request.set_overnightflag("1");
    sendHq(HqCurrentTradeStatusRequestMsgType, &request);
}

// Sends the version kept from the last accepted list. handleResponse() stores a new version
// together with the new table and ignores an empty list, so an answer without stocks leaves both
// as they were.
void QVClientConfigRequests::requestQueryUSNightStockList()
{
    HqStockListRequest request;
    request.set_markettype("US");
    request.set_type("1");
    request.set_version(QVClientConfig::shareClientConfig().usNightListVersion().toStdString());
    sendHq(HqStockListRequestMsgType, &request);
}

// Sends nine socket messages, because the broker call makes two. Nothing waits for an earlier
// answer, so the lists may fill in any order. The trade-status, overnight-list and security-change
// requests are not part of this set and have to be called separately.
void QVClientConfigRequests::requestAllReferenceLists()
{
    queryBlockInfoList();
    requestAllIndexStocks();
    requestAnalyzerSponsorData();
    pbQueryWarrantPublisher();
    requestQueryHKPreIpoList();
    requestGetDealBrokers();
    reqUSOptionParentCodes();
    requestIPOListInfo();
}

// Orders entries by the first character of the key alone, and entries without one go last. The
// sort is stable, so equal letters keep the server's order: "Bc", "", "Ab", "Aa" becomes "Ab",
// "Aa", "Bc", "". Characters compare by code value, which puts "Z" (90) before "a" (97).
void QVClientConfigRequests::sortByFirstLetter(QJsonArray& entries, const QString& key)
{
    QList<QJsonValue> list(entries.begin(), entries.end());
    std::stable_sort(list.begin(), list.end(), [&key](const QJsonValue& a, const QJsonValue& b) {
        char16_t fa = 0, fb = 0;
        const bool ha = firstLetterKey(a, key, &fa);
        const bool hb = firstLetterKey(b, key, &fb);
        // The missing-letter tests must come in this order. Two entries without a letter then
        // compare as equal, which std::stable_sort needs for a consistent ordering; answering true
        // for both directions would break it.
        if (!ha)
            return false;
        if (!hb)
            return true;
        return fa < fb;
    });
    entries = QJsonArray();
    for (const QJsonValue& v : list)
        entries.append(v);
}

// Turns one socket answer into configuration state. Each case checks the response code itself, and
// apart from the option parent codes an error code leaves the previous value in place. The cases
// differ in what an empty or unreadable payload does: some keep the old data, others replace it
// with an empty result.
void QVClientConfigRequests::handleResponse(const PBResponse& response)
{
    const int type = int(response.requestmsgtype());
    const QString requestId = text(response.requestid());
    QVClientConfig& config = QVClientConfig::shareClientConfig();

    // The overnight list takes every answer of its type; the others only their own.
    if (type != HqStockListRequestMsgType && !CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return;

    switch (type) {
    case HqPublicQueryBlockInfoRequestMsgType: {
        if (response.responsecode() != 0)
            return;
        const auto answer = qv::QVAnyPacking::unpackAs<HqPublicQueryBlockInfoResponse>(response.payload());
        if (!answer || answer->data_size() == 0)
            return;
        static const QList<std::pair<const char*, const char*>> groups = {
            {"10006", "HKIndustryBlockList"}, {"10007", "HKConceptBlockList"}, {"20006", "USIndustryBlockList"},
            {"20007", "USConceptBlockList"},  {"30006", "HSIndustryBlockList"}, {"30007", "HSConceptBlockList"}};
        // Every known board starts as an empty array, so a group absent from a non-empty answer is
        // cleared instead of keeping its former entries. If a group appears twice, the later one
        // replaces the earlier.
        QJsonObject boards;
        for (const auto& g : groups)
            boards.insert(QString::fromLatin1(g.second), QJsonArray());
        for (const HqBlockInfoTempDataVO& group : answer->data()) {
            const auto it = std::find_if(groups.begin(), groups.end(),
                                         [&](const auto& g) { return group.datatype() == g.first; });
            // Group types outside the table are ignored, so a new type has no effect until it gets
            // a row in groups. The comparison is between std::string and a C string, hence by
            // content and not by address.
            if (it == groups.end())
                continue;
            QJsonArray entries;
            for (const HqBlockInfoDataVO& b : group.data())
                entries.append(QJsonObject{{QStringLiteral("dataType"), text(b.datatype())},
                                           {QStringLiteral("securityCode"), text(b.securitycode())},
                                           {QStringLiteral("industryName"), text(b.industryname())},
                                           {QStringLiteral("cnSpellAbbr"), text(b.cnspellabbr())}});
            sortByFirstLetter(entries, QStringLiteral("cnSpellAbbr"));
            // Entries without an abbreviation were sorted to the end and are now dropped, so each
            // entry kept here has a first letter.
            QJsonArray kept;
            for (const QJsonValue& e : entries)
                if (!e.toObject().value(u"cnSpellAbbr").toString().isEmpty())
                    kept.append(e);
            boards.insert(QString::fromLatin1(it->second), kept);
        }
        config.setMarketBoardDic(boards, true);
        return;
    }
    case HqIndexMenuListRequestMsgType: {
        if (response.responsecode() != 0)
            return;
        const auto answer = qv::QVAnyPacking::unpackAs<HqIndexMenuListResponse>(response.payload());
        if (!answer)
            return;
        const auto convert = [](const auto& list, const char* dataType) {
            QJsonArray out;
            for (const HqIndexMenuVO& v : list)
                out.append(QJsonObject{{QStringLiteral("code"), text(v.code())},
                                       {QStringLiteral("name"), text(v.name())},
                                       {QStringLiteral("dataType"), QString::fromLatin1(dataType)}});
            return out;
        };
        // Unlike the board list, an empty answer is accepted: a list with no members is stored as
        // an empty array. The dataType comes from the list an index was found in, not from the
        // record.
        config.setIndexInfo(QJsonObject{{QStringLiteral("HKIndexList"), convert(answer->hklist(), "10001")},
                                        {QStringLiteral("USIndexList"), convert(answer->uslist(), "20001")},
                                        {QStringLiteral("HSIndexList"), convert(answer->asharelist(), "30001")}},
                            true);
        return;
    }
    case HqQueryIpoSponsorRequestMsgType: {
        if (response.responsecode() != 0)
            return;
        const auto answer = qv::QVAnyPacking::unpackAs<HqQueryIpoSponsorResponse>(response.payload());
        if (!answer || answer->sponsordata_size() == 0)
            return;
        QJsonArray entries;
        for (const SponsorVO& s : answer->sponsordata())
            entries.append(QJsonObject{{QStringLiteral("sponsorName"), text(s.sponsorname())},
                                       {QStringLiteral("cnSpell"), text(s.cnspell())}});
        // The sort key depends on the language setting: the name itself for type 2, otherwise the
        // spelling. The filter below looks only at the name, so a sponsor with a name but no
        // cnSpell is kept and stands at the end.
        sortByFirstLetter(entries, config.localizedType() == 2 ? QStringLiteral("sponsorName")
                                                               : QStringLiteral("cnSpell"));
        QJsonArray kept;
        for (const QJsonValue& e : entries)
            if (!e.toObject().value(u"sponsorName").toString().isEmpty())
                kept.append(e);
        config.setAnalyzerSponsors(kept, true);
        return;
    }
    case HqPublicQueryWarrantIssuerListRequestMsgType: {
        if (response.responsecode() != 0)
            return;
        const auto answer = qv::QVAnyPacking::unpackAs<HqPublicQueryWarrantIssuerListResponse>(response.payload());
        if (!answer || answer->data_size() == 0)
            return;
        QVClientConfig::WarrantIssuers issuers;
        for (const HqWarrantIssuerVO& v : answer->data())
            issuers.append(std::make_shared<const HqWarrantIssuerVO>(v));
        config.setWarrantPublisherArr(issuers);
        // The stored list is updated before the callback runs, so code that reads the
        // configuration from inside the callback sees the same issuers it was passed. The HTTPS
        // variant, queryWarrantPublisher(), fills the same list but does not call back.
        if (const auto callback = config.warrantPublisherCallback())
            callback(issuers);
        return;
    }
    case HqPublicQueryPreIpoListRequestMsgType: {
        if (response.responsecode() != 0) {
            qCWarning(lcData).noquote() << QStringLiteral("查询暗盘列表出错：%1").arg(text(response.responsemsg()));
            return;
        }
        const auto answer = qv::QVAnyPacking::unpackAs<HqPublicQueryPreIpoListResponse>(response.payload());
        // An unreadable payload is treated like an empty answer: the code list is cleared and the
        // status becomes 7. The local message also gives the reference below something to bind to
        // for the rest of this case.
        HqPublicQueryPreIpoListResponse empty;
        const HqPublicQueryPreIpoListResponse& a = answer ? *answer : empty;
        QStringList codes;
        for (const std::string& c : a.securitycode())
            codes.append(text(c));
        config.setPreIpoList(codes);
        const QString status = text(a.tradestatus());
        // Only "8" and "9" are taken over as they are; anything else, including a missing status,
        // becomes 7. The notification after it is posted for each successful answer, whether or
        // not the status changed.
        config.setPreIpoDealStatus(status == u"8" ? 8 : status == u"9" ? 9 : 7);
        postSocketStyle(QVClientConfig::KSMarketOpenTypeNotification, QVariant::fromValue(uint(1)));
        qCInfo(lcData).noquote() << QStringLiteral("暗盘状态变化，本地抛出清盘通知: %1 ...").arg(1);
        return;
    }
    case HqBasicDataQueryCurrentPreIpoEpRequestMsgType:
    case HqBasicDataQueryCurrentSehkEpRequestMsgType: {
        if (response.responsecode() != 0)
            return;
        // Both broker requests are answered with the same message type, so the request type is
        // what decides which table is filled.
        const auto answer = qv::QVAnyPacking::unpackAs<HqBasicDataQueryCurrentSehkEpResponse>(response.payload());
        QVTradeBrokers::Table table;
        if (answer)
            for (const HqBasicDataQueryCurrentSehkEpVo& v : answer->data())
                table.insert(text(v.code()), std::make_shared<const HqBasicDataQueryCurrentSehkEpVo>(v));
        // An empty table means different things for the two lists. For this type it is ignored, so
        // the known names stay and no change is announced; for the other type it is stored, which
        // clears the list, and announced.
        if (type == HqBasicDataQueryCurrentSehkEpRequestMsgType) {
            if (table.isEmpty())
                return;
            config.tradeBrokers().setTradeBrokersVo(table);
        } else {
            config.tradeBrokers().setPreIpoTradeBrokersVo(table);
        }
        QVNotificationCenter::defaultCenter().postNotification(QVClientConfig::QVBrokerNameChangeKey);
        return;
    }
    case HqUsOptionParentCodeRequestMsgType: {
        // Taken whatever the code: an answer without payload leaves the list empty.
        const auto answer = qv::QVAnyPacking::unpackAs<HqUsOptionParentCodeResponse>(response.payload());
        QStringList codes;
        if (answer)
            for (const std::string& c : answer->parentcode())
                codes.append(text(c));
        config.setUsOptionParentCodes(codes);
        return;
    }
    case HqQueryIpoStockListRequestMsgType: {
        if (response.responsecode() != 0)
            return;
        const auto answer = qv::QVAnyPacking::unpackAs<HqQueryIpoStockListResponse>(response.payload());
        // Replaces the whole table, so securities missing from the answer disappear. A successful
        // answer without a readable payload leaves the table empty.
        QVClientConfig::IpoTable table;
        if (answer)
            for (const HqStockIpoVO& v : answer->data())
                table.insert(text(v.securitycode()), std::make_shared<const HqStockIpoVO>(v));
        config.setIPOListDict(table);
        return;
    }
    case HqCurrentTradeStatusRequestMsgType: {
        if (response.responsecode() != 0)
            return;
        const auto answer = qv::QVAnyPacking::unpackAs<HqCurrentTradeStatusResponse>(response.payload());
        if (!answer)
            return;
        const int t = answer->data().mkttmtype();
        // Four values pass through unchanged and every other one is folded into -1: 9 stays 9,
        // while 2 becomes -1. A move between two folded values, such as 2 to 3, therefore counts
        // as no change and posts nothing.
        const qint64 period = (t == 1 || t == 9 || t == -2 || t == -3) ? t : -1;
        if (period != config.befAfterMarketType()) {
            config.setBefAfterMarketType(period);
            QVNotificationCenter::defaultCenter().postNotification(QVClientConfig::KStockBefAfterMarketNotification);
        }
        return;
    }
    case HqStockListRequestMsgType: {
        if (response.responsecode() != 0)
            return;
        const auto answer = qv::QVAnyPacking::unpackAs<HqStockListResponse>(response.payload());
        if (!answer || answer->stockcode_size() == 0)
            return;
        config.setUsNightListVersion(text(answer->version()));
        QVClientConfig::NightStockTable table;
        for (const HqSecurityCodeVO& v : answer->stockcode()) {
            const QString code = text(v.securitycode());
            const QString dataType = text(v.datatype());
            if (code.isEmpty() || dataType.isEmpty())
                continue;
            std::shared_ptr<QVStockModel> model;
            const QVStockList::Row row = QVStockList::searchStock(code);
            // A search row is used only if its data type matches too, since the same code could
            // belong to a different security. Otherwise a model with just code and type is built,
            // so the stock is still in the table but without the other search data.
            if (row && row->dataType() == dataType)
                model = std::make_shared<QVStockModel>(QVSearchStockData::initSearchStockData<QVStockModel>(*row));
            else {
                model = std::make_shared<QVStockModel>();
                model->setSecurityCodeDataType(code, dataType);
            }
            table.insert(model->securityCode(), model);
        }
        config.setUsNightStockDict(table);
        postSocketStyle(QVClientConfig::KQVNotificationHqPermissionSwitch, QVariant::fromValue(uint(256)));
        return;
    }
    case HqPublicQuerySecurityChangeRequestMsgType: {
        // An answer arriving during a running change check is dropped, not queued.
        // applySecurityChanges() does not test the flag itself, so this test is what prevents a
        // second run.
        if (response.responsecode() != 0 || m_changeCheckRunning)
            return;
        const auto answer = qv::QVAnyPacking::unpackAs<HqPublicQuerySecurityChangeResponse>(response.payload());
        if (!answer)
            return;
        const QString version = text(answer->version());
        const QString current = config.stockDefinitionVersion();
        // An answer that is not newer than the current version ends here without
        // securityChangesFinished being emitted, as does an unusable list below; only
        // applySecurityChanges() and what follows it report an outcome for this channel.
        if (!(version > current))
            return;
        const QJsonDocument changes = QJsonDocument::fromJson(QByteArray::fromStdString(answer->changes()));
        if (!changes.isArray() || changes.array().isEmpty()) {
            qCWarning(lcData) << "security changes of version" << version << "are not a usable list";
            return;
        }
        // Rebuilds the shape of the HTTPS answer, "data" with "version" and "changes", so both
        // channels share one path. The rows are widened here because only the socket rows need it
        // before they are read as feed rows.
        applySecurityChanges(QJsonObject{
            {QStringLiteral("data"), QJsonObject{{QStringLiteral("version"), version},
                                                 {QStringLiteral("changes"), widenQuoteChangeRows(changes.array())}}}});
        return;
    }
    default:
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// HTTPS lists

void QVClientConfigRequests::queryDerivativeSupportTypes()
{
    // Cleared before the request, so until a good answer arrives, and after any failure, the list
    // is empty and not out of date. queryStockTypeInfo() works the same way.
    QVClientConfig::shareClientConfig().setSupDerivativeTypes({});
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().tradeHostUrl(), QStringLiteral("/stock-ext/queryDerivativesTypeList"),
        {},
        [](const QJsonValue& answer) {
            if (!roSucceeded(answer))
                return;
            QStringList types;
            for (const QJsonValue& v : answer.toObject().value(u"data").toArray())
                if (v.isString())
                    types.append(v.toString());
            QVClientConfig::shareClientConfig().setSupDerivativeTypes(types);
        },
        [](const qv::HttpError& e) { qCWarning(lcData) << "derivative types request failed:" << e.description(); });
}

void QVClientConfigRequests::queryStockTypeInfo()
{
    QVClientConfig::shareClientConfig().setIdealMoneyTypes({});
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().tradeHostUrl(), QStringLiteral("/stock-ext/queryStockDataByType"),
        qv::HttpParameters(QJsonObject{{QStringLiteral("queryType"), QStringLiteral("virCurrencyQuestion")}}),
        [](const QJsonValue& answer) {
            if (!roSucceeded(answer))
                return;
            const QJsonObject data = answer.toObject().value(u"data").toObject();
            if (data.contains(u"virCurrencyQuestion"))
                QVClientConfig::shareClientConfig().setIdealMoneyTypes(data.value(u"virCurrencyQuestion").toArray());
        },
        [](const qv::HttpError& e) { qCWarning(lcData) << "virtual-asset types request failed:" << e.description(); });
}

// Nothing is cleared beforehand, unlike in the two requests above: a failed, refused or empty
// answer leaves the present contract map in use.
void QVClientConfigRequests::reqAllFuturesMainContractMonthAndYear()
{
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hqHostUrl(),
        QStringLiteral("/hq/future/queryAllFuturesMainContractMonthAndYear"), {},
        [](const QJsonValue& answer) {
            if (respCodeText(answer) != u"0000")
                return;
            const QJsonObject data = answer.toObject().value(u"data").toObject();
            if (data.isEmpty())
                return;
            QVClientConfig::shareClientConfig().setFuturesMainContractMap(data);
        },
        [](const qv::HttpError& e) { qCWarning(lcData) << "futures main-contract request failed:" << e.description(); });
}

void QVClientConfigRequests::queryWarrantPublisher()
{
    QVNetworking::sharedRequest().reqDataInGet(
        QVClientConfig::shareClientConfig().debuger().quantHostUrl(), QStringLiteral("/widget/stock/screen/hkwarrant/issuer"),
        {}, false,
        [](const QJsonValue& answer) {
            const QJsonArray model = answer.toObject().value(u"model").toArray();
            if (model.isEmpty())
                return;
            // Issuers from this service come as JSON records; they are kept as catalogue messages.
            QVClientConfig::WarrantIssuers issuers;
            for (const QJsonValue& v : model) {
                const QJsonObject o = v.toObject();
                auto issuer = std::make_shared<HqWarrantIssuerVO>();
                // Going through QVariant accepts a code sent as a number as well as one sent as
                // text: 12 and "12" both give "12". The name fields use toString() directly and
                // become empty if they are not strings.
                issuer->set_code(o.value(u"code").toVariant().toString().toStdString());
                issuer->set_shortname(o.value(u"shortName").toString().toStdString());
                issuer->set_shortnametd(o.value(u"shortNameTd").toString().toStdString());
                issuer->set_fullname(o.value(u"fullName").toString().toStdString());
                issuer->set_fullnametd(o.value(u"fullNameTd").toString().toStdString());
                issuer->set_enname(o.value(u"enName").toString().toStdString());
                issuers.append(issuer);
            }
            QVClientConfig::shareClientConfig().setWarrantPublisherArr(issuers);
        },
        [](const qv::HttpError&) {});
}

// ---------------------------------------------------------------------------------------------
// Tick-size table and tip positions

void QVClientConfigRequests::requestPriceStallList()
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QString path = QVClientConfig::priceStallFilePath();
    const QJsonObject fromFile = QVClientConfig::parsingDownloadFile(path);
    // Installs a table before the download starts: the stored file if it parses to something,
    // otherwise the built-in default. Tick sizes are therefore available at once and stay
    // available if the download fails.
    config.setPriceStallDict(fromFile.isEmpty() ? QVClientConfig::defaultPriceStallDict() : fromFile);

    const QString url = config.priceStall();
    QPointer<QVClientConfigRequests> self(this);
    // The download replaces the stored file only once it reads as a table: a bad or oversized
    // answer leaves the file of the last good download.
    QVNetworking::DownloadOptions options;
    options.maxBytes = qv::AnswerSizeCap::cap(qv::AnswerSizeCap::Config);
    // An empty string accepts the download and any other text rejects it with that reason. The
    // check uses the same parser as the later load, so a file that would load as empty is not put
    // in place.
    options.validate = [](const QString& downloaded) {
        return QVClientConfig::parsingDownloadFile(downloaded).isEmpty() ? QStringLiteral("not a tick-size table")
                                                                        : QString();
    };
    QVNetworking::downFileWithUrl(url, path, [self, path](bool ok) {
        if (!self)
            return;
        if (!ok) {
            qCWarning(lcData) << "the tick-size file download failed; the table in use stays";
            emit self->priceStallDownloadFinished(false);
            return;
        }
        // Read off the main thread; the table is swapped in on the main thread. The worker only
        // passes on a holder made here; the guard inside it is read on the main thread alone. It
        // gets the path as plain characters: a copy of the string would share its data (and its
        // count) with the copies the download still holds on this thread.
        const auto holder = std::make_shared<const QPointer<QVClientConfigRequests>>(self);
        qv::ThreadHop::startInPool(nullptr, [holder, file = path.toStdU16String()] {
            const QJsonObject table = QVClientConfig::parsingDownloadFile(QString::fromStdU16String(file));
            qv::ThreadHop::postToMain(
                [holder, table] {
                    // Runs on the main thread, where the object is also destroyed, so the pointer
                    // cannot turn null between this test and its use. If the object is already
                    // gone, neither the table nor the signal follows.
                    QVClientConfigRequests* self = holder->data();
                    if (!self)
                        return;
                    if (!table.isEmpty())
                        QVClientConfig::shareClientConfig().setPriceStallDict(table);
                    else
                        qCWarning(lcData) << "the downloaded tick-size file is not a usable table; it is not used";
                    emit self->priceStallDownloadFinished(!table.isEmpty());
                });
        });
    }, std::move(options));
}

void QVClientConfigRequests::requestCmsPositionInfo()
{
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hostUrl(), QStringLiteral("/pdp/tip/position/all"), {},
        [](const QJsonValue& answer) {
            if (!roSucceeded(answer))
                return;
            QVClientConfig::shareClientConfig().urls().setCmsPositionDict(
                H5UrlsConfiger::positionTableFromData(answer.toObject().value(u"data")));
        },
        [](const qv::HttpError& e) { qCWarning(lcData) << "tip positions request failed:" << e.description(); });
}

// ---------------------------------------------------------------------------------------------
// Security-master change check

void QVClientConfigRequests::checkHttpStockFileVersion()
{
    if (m_changeCheckRunning)
        return; // the running check applies the same changes
    // Stays set beyond this request: a good answer hands it on to applySecurityChanges(), and
    // finishChanges() clears it after the pool work. Each path that ends early has to clear it, or
    // no later check could start.
    m_changeCheckRunning = true;
    const QString stored = QVUserDefaults::standardUserDefaults().stringForKey(QVClientConfig::kNetworkingVersionKey);
    QPointer<QVClientConfigRequests> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        QVClientConfig::shareClientConfig().debuger().hqHostUrl(), QStringLiteral("/hq/querySecurityChanges"),
        qv::HttpParameters(QJsonObject{{QStringLiteral("version"), stored.isNull() ? QString(QLatin1String("")) : stored}}),
        [self](const QJsonValue& answer) {
            if (!self)
                return;
            if (!roSucceeded(answer)) {
                self->m_changeCheckRunning = false;
                emit self->securityChangesFinished(false);
                return;
            }
            self->applySecurityChanges(answer.toObject());
        },
        [self](const qv::HttpError&) {
            if (!self)
                return;
            self->m_changeCheckRunning = false;
            emit self->securityChangesFinished(false);
        });
}

// Asks the same question as checkHttpStockFileVersion() over the socket. It does not set
// m_changeCheckRunning while waiting, so an HTTPS check may start in the meantime, and this answer
// is then dropped in handleResponse().
void QVClientConfigRequests::checkStockFileVersion()
{
    HqPublicQuerySecurityChangeRequest request;
    request.set_version(
        QVUserDefaults::standardUserDefaults().stringForKey(QVClientConfig::kNetworkingVersionKey).toStdString());
    sendHq(HqPublicQuerySecurityChangeRequestMsgType, &request);
}

QJsonArray QVClientConfigRequests::widenQuoteChangeRows(const QJsonArray& rows)
{
    QJsonArray out;
    for (const QJsonValue& v : rows) {
        QJsonArray row = v.toArray();
        // Brings a row of 12 or more cells to exactly 13: it is cut to 12 and the last cell is
        // repeated. With 15 cells, 12 to 14 are removed and cell 11 is copied to position 12.
        // Shorter rows pass unchanged, and a value that is not an array becomes an empty row, so
        // the row count stays the same.
        if (row.size() >= 12) {
            while (row.size() > 12)
                row.removeLast();
            row.append(row.at(11));
        }
        out.append(row);
    }
    return out;
}

// Shared entry for both channels; must be called on the main thread. It sets the running flag
// itself because the socket path arrives without it. Each outcome ends by clearing the flag and
// emitting securityChangesFinished, either here or in finishChanges().
void QVClientConfigRequests::applySecurityChanges(const QJsonObject& answer)
{
    m_changeCheckRunning = true;
    const QJsonObject data = answer.value(u"data").toObject();
    const QJsonValue versionValue = data.value(u"version");
    // A numeric version goes through qint64 so that all its digits survive: 1234567 gives
    // "1234567", where formatting the double directly would give "1.23457e+06". Any other JSON
    // type gives no version and ends the run below.
    const QString version = versionValue.isString() ? versionValue.toString()
                            : versionValue.isDouble() ? QString::number(qint64(versionValue.toDouble()))
                                                      : QString();
    const QJsonArray changes = data.value(u"changes").toArray();
    const QString current = QVClientConfig::shareClientConfig().stockDefinitionVersion();
    // Here the version only has to differ from the current one, while the socket path has already
    // required it to be greater. Having nothing to apply is reported as false, just like a
    // failure.
    if (data.isEmpty() || changes.isEmpty() || version.isEmpty() || (!current.isNull() && current == version)) {
        m_changeCheckRunning = false;
        emit securityChangesFinished(false);
        return;
    }
    // The worker gets copies of what it needs and never touches this object, which may be
    // destroyed while the pool task runs. The guard travels inside a holder and is read only after
    // the hop back to the main thread.
    const SearchTableWriter writer = m_writer;
    const auto holder = std::make_shared<const QPointer<QVClientConfigRequests>>(this);
    qv::ThreadHop::startInPool(nullptr, [holder, writer, changes, version] {
        QList<std::pair<int, std::shared_ptr<const QVStockModel>>> rows;
        QList<QVStockList::Row> inserts, updates, deletes;
        int skipped = 0;
        for (const QJsonValue& v : changes) {
            const auto change = qv::securityChangeFromFeedRow(v.toArray());
            if (!change || !change->model || change->model->securityCode().isEmpty()) {
                ++skipped;
                continue;
            }
            std::shared_ptr<const QVStockModel> model = change->model;
            // Operation 1 inserts, 2 updates and 3 deletes. In the default branch, continue
            // applies to the surrounding loop, so an unknown operation is counted as skipped and
            // does not reach rows.
            switch (change->operation) {
            case 1: inserts.append(model); break;
            case 2: updates.append(model); break;
            case 3: deletes.append(model); break;
            default: ++skipped; continue;
            }
            rows.append({change->operation, model});
        }
        if (skipped)
            qCWarning(lcData) << skipped << "security change rows were unusable and skipped";
        // The database is written in groups, inserts, then updates, then deletes, whatever order
        // the feed had. The rows list keeps the feed order for the in-memory pass in
        // finishChanges().
        if (!inserts.isEmpty() && writer.insertSearchData)
            writer.insertSearchData(inserts);
        if (!updates.isEmpty() && writer.updateSearchData)
            writer.updateSearchData(updates);
        if (!deletes.isEmpty() && writer.deleteSearchData)
            writer.deleteSearchData(deletes);
        qv::ThreadHop::postToMain([holder, rows, version] {
            // The database writes are done by now, even if the object is gone; in that case the
            // version is not advanced. One usable row is enough to count as applied, since skipped
            // rows are not in the list.
            if (QVClientConfigRequests* self = holder->data())
                self->finishChanges(rows, version, !rows.isEmpty());
        });
    });
}

void QVClientConfigRequests::finishChanges(const QList<std::pair<int, std::shared_ptr<const QVStockModel>>>& rows,
                                           const QString& version, bool applied)
{
    for (const auto& [operation, model] : rows) {
        // Inserts and updates share one call, as both put the model under its code. Rows are taken
        // in feed order, so for a code that occurs twice the last operation decides: an update
        // followed by a delete leaves it removed.
        if (operation == 3)
            QVStockList::removeStockObject(model->securityCode());
        else
            QVStockList::updateStockObject(model, model->securityCode());
    }
    // The version is recorded after the rows have been applied. If the program ends earlier, the
    // old version is still stored and the next check asks for the same changes again. It goes both
    // into the configuration, for comparison, and into the user defaults, which supply the version
    // for the next request.
    if (applied) {
        QVClientConfig::shareClientConfig().setStockDefinitionVersion(version);
        QVUserDefaults::standardUserDefaults().setString(version, QVClientConfig::kNetworkingVersionKey);
        QVUserDefaults::standardUserDefaults().synchronize();
    } else {
        qCWarning(lcData) << "no security change of version" << version << "could be applied; the version stays";
    }
    // Cleared before the signal, so a directly connected slot can start another check from inside
    // its handler.
    m_changeCheckRunning = false;
    emit securityChangesFinished(applied);
}

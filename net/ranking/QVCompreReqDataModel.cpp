/*
 * Sends the paired ranking requests of a card panel and turns their answers into snapshot lists
 * for the delegate. reqCompreDate splits a kind into two requests; each request method fills a
 * protobuf message and passes it to send, which registers the answer callback and puts the channel
 * into the request id. The callback gets that channel back from acceptedChannel, unpacks the
 * payload, builds snapshots through RankingServices and ends in deliver. Hong Kong lists take two
 * round trips: the first answer holds bare codes, and its callback asks for their quotes with a
 * detail request on the same channel.
 */
#include "net/ranking/QVCompreReqDataModel.h"

#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "proto/QVMessageFields.h"
#include "net/ranking/QVRankingServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <optional>

namespace {
Q_LOGGING_CATEGORY(lcRanking, "qv.net.ranking")

constexpr int kHkListType = 10103;      // HqPublicQueryListRequestMsgType
constexpr int kHkDetailType = 10104;    // HqRealTimeQueryDetailListRequestMsgType
constexpr int kAllListType = 10024;     // HqPublicQueryAllListRequestMsgType
constexpr int kAshareListType = 10045;  // HqPublicQueryAshareAllListRequestMsgType
constexpr int kUsBoardType = 56;        // HqPublicQueryUsMarketBlockRequestMsgType
constexpr int kWarrantType = 70;        // HqRealTimeQueryWarrantsRequestMsgType
constexpr int kChinaConceptType = 55;   // HqPublicQueryChinaConceptRequestMsgType
// Upper bound on the codes put into one Hong Kong detail request; the rest of a longer list gets
// no quotes.
constexpr int kDetailCodeLimit = 50;
// Ceiling of the real-time number sent with a detail request, however many codes qualify.
constexpr int kRealTimeCountLimit = 20;

std::string s8(const QString& s) { return s.toStdString(); }

// The fields of an answer element as a snapshot source: empty texts carry nothing and are left
// out, so that they never blank a value the snapshot already holds.
QVariantMap fieldsOf(const google::protobuf::Message& message)
{
    QVariantMap out;
    const QVariantMap all = qv::QVMessageFields::toVariantMap(message);
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (it.value().typeId() == QMetaType::QString && it.value().toString().isEmpty())
            continue;
        // Nested messages and repeated fields are dropped, so only flat values reach the snapshot
        // mapping. A caller that needs an inner message has to pass that message itself, as
        // queryDetailCallback does.
        if (it.value().typeId() == QMetaType::QVariantMap || it.value().typeId() == QMetaType::QVariantList)
            continue;
        out.insert(it.key(), it.value());
    }
    return out;
}

// Quotes and escapes one text as JSON. The text is wrapped in a one-element array because a
// QJsonDocument holds an array or an object, not a bare string; cutting the first and last byte
// removes the brackets. For the text a"b the writer gives ["a\"b"], and "a\"b" remains.
QString jsonString(const QString& text)
{
    const QByteArray a = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}
} // namespace

QVCompreReqDataModel::QVCompreReqDataModel(QObject* parent) : QObject(parent) {}

QVCompreReqDataModel::~QVCompreReqDataModel()
{
    // The notify centre holds lambdas that captured this object, so they have to go before the
    // object does; otherwise a late answer would call into freed memory.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QVCompreReqDataDelegate* QVCompreReqDataModel::delegate() const
{
    // Tells two null cases apart. A plain delegate never had an m_delegateObject and is returned
    // as it is; a QObject delegate whose QPointer has become null was destroyed, so m_delegate
    // dangles and must not be handed out.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void QVCompreReqDataModel::setDelegate(QVCompreReqDataDelegate* delegate)
{
    m_delegate = delegate;
    // A cross-cast from the interface to QObject, possible because the interface has virtual
    // methods. It gives null for a null delegate and for one that is no QObject; the destruction
    // of the latter goes unnoticed here, so its owner has to call setDelegate(nullptr) first.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

QString QVCompreReqDataModel::_langName() const
{
    return qv::RankingServices::current().languageString();
}

QString QVCompreReqDataModel::channelFor(const QString& key, bool isASC)
{
    // The flag is turned round for these two keys because it names a panel, not a direction. A
    // kind with ranking 2 sends swing with true and relativeRatio with false, so swing answers on
    // "DESC" and relativeRatio on "ASC", although orderFor asks for both in descending order.
    if (key == kKeySwing || key == kKeyRelativeRatio)
        return isASC ? kDESC : kASC;
    return isASC ? kASC : kDESC;
}

QString QVCompreReqDataModel::orderFor(const QString& key, bool isASC)
{
    if (key == kKeySwing || key == kKeyRelativeRatio)
        return kDESC;
    return isASC ? kASC : kDESC;
}

QString QVCompreReqDataModel::codesText(const QList<std::pair<QString, QString>>& codeAndTypes)
{
    // The server reads the members in this order, so each object is put together member by
    // member (values still escaped by the JSON writer).
    QStringList objects;
    // The two-argument form of arg fills both places in one pass, so a percent sign followed by a
    // digit inside a code is not taken for a placeholder. The pair 00001 and 5 becomes
    // {"securityCode":"00001","dataType":"5"}; an empty list ends as [].
    for (const auto& [code, type] : codeAndTypes)
        objects << QStringLiteral("{\"securityCode\":%1,\"dataType\":%2}").arg(jsonString(code), jsonString(type));
    return QStringLiteral("[%1]").arg(objects.join(u','));
}

void QVCompreReqDataModel::reqCompreDate(qint64 kind, qint64 showType)
{
    if (showType != 1 || kind < 0 || kind > 53)
        return;
    // Kind 14 gives group 4 and ranking 2: two calls of usCompreMarketRequest with market type
    // "2", first swing with true, then relativeRatio with false.
    const qint64 group = kind / 3;
    const qint64 ranking = kind % 3;
    // The two requests as (key, flag), in sending order. For ranking kinds 0 and 1 both use the
    // ranking's key; kind 2 puts the day range (flag true, first panel) beside the volume ratio.
    QList<std::pair<QString, bool>> requests;
    if (ranking == 2) {
        requests = {{kKeySwing, true}, {kKeyRelativeRatio, false}};
    } else {
        const QString key = ranking == 0 ? kKeyChange : kKeySpeed;
        // Kinds 0 and 1 send the descending (flag false) request first, every other kind the
        // ascending one.
        if (kind == 0 || kind == 1)
            requests = {{key, false}, {key, true}};
        else
            requests = {{key, true}, {key, false}};
    }

    // One row for each of the groups 13 to 17, its columns in the order dc, dp, bu, be that the
    // warrant request expects. The check on kind keeps the index in range: the highest kind, 53,
    // is group 17 and so row 4. A change to either limit has to be matched by the other.
    static const char* const kScreens[5][4] = {{"1", "1", "1", "1"},
                                               {"0", "0", "1", "0"},
                                               {"0", "0", "0", "1"},
                                               {"1", "0", "0", "0"},
                                               {"0", "1", "0", "0"}};
    for (const auto& [key, flag] : requests) {
        switch (group) {
        // These groups pass the kind itself, and the callee works out the key again from kind % 3
        // and the flag. Both places must keep the same mapping: for kind 2 the flag true means
        // swing and false means relativeRatio in each.
        case 0:
        case 1:
        case 2:
            requestStockFundationInfoList(flag, kind);
            break;
        case 3:
            requestAllListWithIsASC(flag, key, QStringLiteral("2"), true);
            break;
        case 4:
            usCompreMarketRequest(flag, key, QStringLiteral("2"));
            break;
        case 5:
            usCompreMarketRequest(flag, key, QStringLiteral("3"));
            break;
        case 6:
            requestCcsDataWithRequestIsAsc(flag, key);
            break;
        case 7:
            usCompreMarketRequest(flag, key, QStringLiteral("1"));
            break;
        case 8:
            requestAllListWithIsASC(flag, key, QStringLiteral("6"), false);
            break;
        case 9:
            requestAllListWithIsASC(flag, key, QStringLiteral("7"), false);
            break;
        case 10:
            requestAllListWithIsASC(flag, key, QStringLiteral("8"), false);
            break;
        case 11:
            requestAllListWithIsASC(flag, key, QStringLiteral("10"), false);
            break;
        case 12:
            requestAllListWithIsASC(flag, key, QStringLiteral("9"), false);
            break;
        default: {
            const auto& s = kScreens[group - 13];
            requsetWarrantDataWithRequestIsAsc(
                flag,
                {QString::fromLatin1(s[0]), QString::fromLatin1(s[1]), QString::fromLatin1(s[2]),
                 QString::fromLatin1(s[3])},
                key);
            break;
        }
        }
    }
}

// The common exit of the request methods. The observer is stored under a name made from the
// request type alone, so the callback sees answers to every request of that type and relies on
// acceptedChannel to pick out its own.
void QVCompreReqDataModel::send(int requestType, const google::protobuf::Message& message, const QString& channel,
                                Observer observer, bool renewObserver)
{
    auto& center = QVSocketNotifyCenter::defaultCenter();
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, requestType);
    // Renewing drops the registration left by the previous request of this type, so the two
    // requests of a kind share one observer. An answer to the earlier request still arrives, since
    // the new observer listens under the same name.
    if (renewObserver)
        center.removeObserver(this, name);
    // Registered before the duplicate check as well as before sending: when the request is held
    // back, the answer already on its way still needs an observer, and a renewal has just removed
    // the old one.
    center.addObserver(this, [this, observer](const QVNotification& n) { (this->*observer)(n); }, name);
    // The channel has to stay the last part after the "__" separator, because acceptedChannel
    // takes what follows the last one.
    const QString requestId = CommonTools::generalRequestID(this) + QStringLiteral("__") + channel;
    // The key, made from type and message, is paired with the request id, so that acceptedChannel
    // can end the wait knowing only the id of the answer.
    if (!m_pending.admit(qv::PendingRequests::keyOf(requestType, message), requestId))
        return;
    // A manager given through setSocketManager takes precedence over the shared one. It is held as
    // a raw pointer and must outlive its use here.
    QVSocketManager& manager = m_manager ? *m_manager : QVSocketManager::shareSocketManager();
    manager.getPbDataWithHost(manager.hqSocket(), 1, 1, quint32(requestType), &message, requestId);
}

void QVCompreReqDataModel::requestStockFundationInfoList(bool isASC, qint64 hkListType)
{
    // The bounds keep the index into kTypes within its three entries, also for callers other than
    // reqCompreDate.
    if (hkListType < 0 || hkListType > 8)
        return;
    // Indexed by the market group, kind / 3. Kind 7 gives index 2, so type "3", and ranking 1, so
    // the key "speed".
    static const char* const kTypes[3] = {"0", "5", "3"};
    const qint64 ranking = hkListType % 3;
    const QString key = ranking == 0 ? kKeyChange : ranking == 1 ? kKeySpeed : isASC ? kKeySwing : kKeyRelativeRatio;
    HqPublicQueryListRequest m;
    m.set_markettype("HK");
    m.set_type(kTypes[hkListType / 3]);
    m.set_orderby(s8(key));
    m.set_order(s8(orderFor(key, isASC)));
    send(kHkListType, m, channelFor(key, isASC), &QVCompreReqDataModel::pbRequestStockFundationInfoListCallback,
         false);
}

// Despite its name, order is only the channel placed in the request id; the message itself carries
// no sort order. The codes text is the JSON array made by codesText.
void QVCompreReqDataModel::reqForQueryDetailInfo(const QString& codes, const QString& order,
                                                 const QString& hkNeedRealTimeNum)
{
    HqRealTimeQueryDetailListRequest m;
    m.set_securitycodes(s8(codes));
    m.set_markettype("HK");
    m.set_lang(s8(_langName()));
    // Null and empty differ here: a null text leaves the field unset, while any other value is
    // sent, "0" included.
    if (!hkNeedRealTimeNum.isNull())
        m.set_hkneedrealtimenum(s8(hkNeedRealTimeNum));
    send(kHkDetailType, m, order, &QVCompreReqDataModel::queryDetailCallback, false);
}

void QVCompreReqDataModel::requestAllListWithIsASC(bool isASC, const QString& key, const QString& listType,
                                                   bool isUSMarket)
{
    HqPublicQueryAllListRequest m;
    fillAllListRequest(&m, key, listType, orderFor(key, isASC), QStringLiteral("20"), QStringLiteral("2"));
    // The market flag changes only the request type and with it the notification name. Both types
    // are answered by the same callback, which expects the same message from either.
    send(isUSMarket ? kAllListType : kAshareListType, m, channelFor(key, isASC),
         &QVCompreReqDataModel::pbHSAllStocksCallback, true);
}

void QVCompreReqDataModel::fillAllListRequest(HqPublicQueryAllListRequest* m, const QString& key,
                                              const QString& listType, const QString& order, const QString& limit,
                                              const QString& apiVersion)
{
    m->set_key(s8(key));
    if (!listType.isEmpty())
        m->set_listtype(s8(listType));
    m->set_limit(s8(limit));
    m->set_order(s8(order));
    if (!apiVersion.isEmpty())
        m->set_apiversion(s8(apiVersion));
    m->set_offset("0");
    // Read straight from the services because this method is static and has no object on which to
    // call _langName.
    m->set_lang(s8(qv::RankingServices::current().languageString()));
}

void QVCompreReqDataModel::usCompreMarketRequest(bool isASC, const QString& key, const QString& marketType)
{
    HqPublicQueryUsMarketBlockRequest m;
    m.set_markettype(s8(marketType));
    m.set_lang(s8(_langName()));
    m.set_offset("0");
    m.set_limit("20");
    m.set_key(s8(key));
    m.set_order(s8(orderFor(key, isASC)));
    send(kUsBoardType, m, channelFor(key, isASC), &QVCompreReqDataModel::pbNyAmNaListCallback, true);
}

void QVCompreReqDataModel::requsetWarrantDataWithRequestIsAsc(bool isASC, const QStringList& screenArray,
                                                              const QString& orderBy)
{
    // The four flags are read by position below, so a list of another length is refused before
    // anything is sent or registered.
    if (screenArray.size() != 4) {
        qCWarning(lcRanking) << "warrant screen needs four flags, got" << screenArray;
        return;
    }
    HqRealTimeQueryWarrantsRequest m;
    m.set_securitycode("");
    m.set_datatype("10000");
    m.set_dc(s8(screenArray[0]));
    m.set_dp(s8(screenArray[1]));
    m.set_bu(s8(screenArray[2]));
    m.set_be(s8(screenArray[3]));
    m.set_datetype("1");
    m.set_orderby(s8(orderBy));
    m.set_order(s8(orderFor(orderBy, isASC)));
    m.set_limit("20");
    m.set_offset("");
    m.set_lang(s8(_langName()));
    m.set_il("");
    m.set_apiversion("2");
    m.set_hkneedrealtimenum("20");
    send(kWarrantType, m, channelFor(orderBy, isASC), &QVCompreReqDataModel::pbWarrantListCallback, true);
}

void QVCompreReqDataModel::requestCcsDataWithRequestIsAsc(bool isASC, const QString& key)
{
    HqPublicQueryChinaConceptRequest m;
    m.set_order(s8(orderFor(key, isASC)));
    m.set_key(s8(key));
    m.set_offset("0");
    m.set_limit("20");
    m.set_lang(s8(_langName()));
    send(kChinaConceptType, m, channelFor(key, isASC), &QVCompreReqDataModel::pbCcsListCallback, true);
}

// The gate that the answer callbacks pass through. A null result means that the answer is to be
// dropped; a result that is not null also guarantees that the notification holds a response, which
// lets the callbacks dereference it without a further check.
QString QVCompreReqDataModel::acceptedChannel(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response)
        return {};
    const QString requestId = QString::fromStdString(response->requestid());
    // The notification name depends only on the request type, so answers to requests of other
    // objects can arrive here too. The id, generated from this object in send, tells them apart.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return {};
    // Done before the response code is looked at: a failed request must stop waiting too, or the
    // same request would be held back as a duplicate of it.
    m_pending.answered(requestId);
    if (response->responsecode() != 0)
        return {};
    // An id ending in "__DESC" gives "DESC".
    const QString channel = requestId.split(QStringLiteral("__")).last();
    // Null is reserved for dropped answers, so a null text from the split is turned into an empty
    // one.
    return channel.isNull() ? QStringLiteral("") : channel;
}

void QVCompreReqDataModel::deliver(const QString& channel, const QVStockModelList& list)
{
    // Looked up at delivery and not when the request is sent, since the delegate may have been
    // replaced or destroyed while the answer was on its way. A channel that is neither "ASC" nor
    // "DESC" reaches no callback.
    QVCompreReqDataDelegate* d = delegate();
    if (!d)
        return;
    if (channel == kASC)
        d->reqHKASCCallBack(list);
    else if (channel == kDESC)
        d->reqHKDESCCallBack(list);
}

void QVCompreReqDataModel::pbRequestStockFundationInfoListCallback(const QVNotification& notification)
{
    const QString channel = acceptedChannel(notification);
    if (channel.isNull())
        return;
    HqPublicQueryListResponse answer;
    if (!qv::QVAnyPacking::unpack(QVSocketNotifyCenter::responseOf(notification)->payload(), &answer)) {
        qCWarning(lcRanking) << "Hong Kong list answer without HqPublicQueryListResponse";
        return;
    }
    const auto& services = qv::RankingServices::current();
    QVStockModelList codes;
    // Elements for which no snapshot can be made are left out, so this list can be shorter than
    // the answer.
    for (const auto& vo : answer.stockcode())
        if (auto snapshot = services.snapshotWithFields(fieldsOf(vo)))
            codes.append(snapshot);
    // The delegate gets the bare codes before the detail request goes out, and gets an empty list
    // too; only the request for quotes is skipped when there are no codes.
    if (QVCompreReqDataDelegate* d = delegate())
        d->reqDESCASCCallBack(codes, channel == kASC);
    if (answer.stockcode_size() == 0)
        return;

    // Built from the answer and not from the snapshot list, which may lack some codes. With 60
    // codes the first 50 are asked for.
    QList<std::pair<QString, QString>> firstCodes;
    int realTimeCount = 0;
    for (int i = 0; i < answer.stockcode_size() && i < kDetailCodeLimit; ++i) {
        const QString code = QString::fromStdString(answer.stockcode(i).securitycode());
        const QString type = QString::fromStdString(answer.stockcode(i).datatype());
        firstCodes.append({code, type});
        if (realTimeCount < kRealTimeCountLimit) {
            // The start value -1 keeps a code out of the count if the judgement leaves the market
            // untouched. Of 8 codes with market 0, two of them indices, 6 are counted; once 20 are
            // reached no further code is judged.
            int market = -1, stockType = -1;
            CommonTools::judgeMarketAndStockTypeFromDataTypeCode(&market, &stockType, type, code);
            if (market == 0 && !CommonTools::isIndexType(stockType) && !CommonTools::isFuturesType(stockType))
                ++realTimeCount;
        }
    }
    // A user who may read real-time quotes gets a null text, which leaves the number out of the
    // request. Otherwise the number is always sent, as "0" when no code qualifies.
    const QString count = services.canReadLv2() ? QString() : QString::number(realTimeCount);
    reqForQueryDetailInfo(codesText(firstCodes), channel, count);
}

void QVCompreReqDataModel::queryDetailCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    // Checks the owner itself instead of starting with acceptedChannel, which returns null for a
    // failed answer without telling it from a foreign one; the failure is to be logged here, but
    // only for this object's own requests.
    if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this))
        return;
    if (response->responsecode() != 0) {
        // This early return bypasses acceptedChannel, so the wait has to be ended here.
        m_pending.answered(QString::fromStdString(response->requestid()));
        qCWarning(lcRanking).noquote() << QStringLiteral("增加排行榜==%1,%2")
                                               .arg(response->responsecode())
                                               .arg(QString::fromStdString(response->responsemsg()));
        return;
    }
    // Not null at this point, because the checks acceptedChannel repeats have just passed. The
    // call is still needed to end the wait and to read the channel.
    const QString channel = acceptedChannel(notification);
    HqRealTimeQueryDetailListResponse answer;
    if (!qv::QVAnyPacking::unpack(response->payload(), &answer)) {
        qCWarning(lcRanking) << "Hong Kong detail answer without HqRealTimeQueryDetailListResponse";
        return;
    }
    const auto& services = qv::RankingServices::current();
    QVStockModelList list;
    for (const auto& vo : answer.hqhkdetailvo()) {
        QVariantMap fields = fieldsOf(vo.hqbasicdetailvo());
        // The real-time mark sits on the outer element, while fieldsOf was given only the inner
        // basic message, so it is added by hand.
        fields.insert(QStringLiteral("isRealTime"), QString::fromStdString(vo.isrealtime()));
        if (auto snapshot = services.snapshotWithFields(fields))
            list.append(snapshot);
    }
    deliver(channel, list);
}

void QVCompreReqDataModel::pbHSAllStocksCallback(const QVNotification& notification)
{
    const QString channel = acceptedChannel(notification);
    if (channel.isNull())
        return;
    HqDetailBySecurityCodesResponse answer;
    if (!qv::QVAnyPacking::unpack(QVSocketNotifyCenter::responseOf(notification)->payload(), &answer)) {
        qCWarning(lcRanking) << "list answer without HqDetailBySecurityCodesResponse";
        return;
    }
    // An answer without elements does not reach the delegate here, so the panel is not told of it;
    // the board callbacks do pass an empty list on.
    if (answer.data_size() == 0)
        return;
    const auto& services = qv::RankingServices::current();
    QVStockModelList list;
    // Unlike the other lists, these snapshots come from the data centre by code. A code it has no
    // snapshot for is skipped.
    for (const auto& vo : answer.data())
        if (auto snapshot = services.dataCentreSnapshot(QString::fromStdString(vo.securitycode()), fieldsOf(vo)))
            list.append(snapshot);
    deliver(channel, list);
}

namespace compre_req {
// The snapshots of a board answer of type Answer; none, with `missing` logged, when the answer
// holds no such message.
template <class Answer>
std::optional<QVStockModelList> boardSnapshots(const QVNotification& notification, const char* missing)
{
    Answer answer;
    if (!qv::QVAnyPacking::unpack(QVSocketNotifyCenter::responseOf(notification)->payload(), &answer)) {
        qCWarning(lcRanking) << missing;
        // Distinct from an empty list: nothing is delivered in this case, while an answer with no
        // elements yields an empty list that the callers do deliver.
        return std::nullopt;
    }
    QVStockModelList list;
    const auto& services = qv::RankingServices::current();
    for (const auto& vo : answer.data())
        if (auto snapshot = services.snapshotWithFields(fieldsOf(vo)))
            list.append(snapshot);
    return list;
}
} // namespace compre_req

void QVCompreReqDataModel::pbNyAmNaListCallback(const QVNotification& notification)
{
    // Comes before unpacking, so the request's wait ends even when the payload turns out to hold
    // another message.
    const QString channel = acceptedChannel(notification);
    if (channel.isNull())
        return;
    if (const auto list = compre_req::boardSnapshots<HqDetailBySecurityCodesResponse>(
            notification, "US board answer without HqDetailBySecurityCodesResponse"))
        deliver(channel, *list);
}

void QVCompreReqDataModel::pbCcsListCallback(const QVNotification& notification)
{
    const QString channel = acceptedChannel(notification);
    if (channel.isNull())
        return;
    if (const auto list = compre_req::boardSnapshots<HqDetailBySecurityCodesResponse>(
            notification, "China concept answer without HqDetailBySecurityCodesResponse"))
        deliver(channel, *list);
}

void QVCompreReqDataModel::pbWarrantListCallback(const QVNotification& notification)
{
    const QString channel = acceptedChannel(notification);
    if (channel.isNull())
        return;
    // Warrants have an answer message of their own; the helper needs from it only a data() list
    // whose elements are messages.
    if (const auto list =
            compre_req::boardSnapshots<HqWarrantDataResponse>(notification, "warrant answer without HqWarrantDataResponse"))
        deliver(channel, *list);
}

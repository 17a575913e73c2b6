/*
 * Fetches the two short lists of a dashboard ranking panel, one per sort order, and supplies the
 * text and colour helpers for its cells. A refresh goes from the tab to a request type, then
 * through a check for each order to the message that is sent. Answers come back through the notify
 * centre, where the request ID tells whose they are, which tab they belong to and which list they
 * fill. On a tab change setCurrentIndex has to come before the refresh, with clearLists between
 * them, because answers are checked against the current tab and filled lists can hold a request
 * back.
 */
#include "market/model/QVHotRankingModel.h"

#include "models/chart/KLineCommonText.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "net/ranking/QVCompreReqDataModel.h"
#include "net/ranking/QVRankingServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <cmath>

namespace qv::hotmarket {

double valueOf(const QString& text)
{
    // Infinity and NaN become 0 as well, so the sign tests built on this never meet a NaN.
    const double v = qv::textDoubleValue(text);
    return std::isfinite(v) ? v : 0.0;
}

QString signColorName(const QString& text)
{
    const double v = valueOf(text);
    return v > 0 ? kRiseColor : v < 0 ? kFallColor : kStopColor;
}

QString signedText(const QString& text)
{
    return valueOf(text) > 0 ? QStringLiteral("+") + text : text;
}

QString percentCellText(const QString& text, bool withSign)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u"--")
        return QStringLiteral("--");
    bool ok = false;
    // The marks are stripped so that a finished text can pass through again: "+1.57%" is read as
    // 1.57 and comes out as it went in.
    const double v = QString(t).remove(u'%').remove(u'+').toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return t;
    // A value that would round to zero is made exactly 0, or "-0.003" would show a minus before
    // zeros. The same bound decides the plus, so "0.004" gives "0.00%" without a sign.
    const QString fixed = qv::percentText(std::abs(v) < 0.005 ? 0.0 : v);
    return withSign && v >= 0.005 ? u'+' + fixed : fixed;
}

QString codeWithoutSuffix(const QString& code)
{
    const qsizetype dot = code.indexOf(u'.');
    return dot < 0 ? code : code.left(dot);
}

int rankingRowsForHeight(double height)
{
    // A height of 100 leaves 76 points below the header, which is 3 whole rows. A height of 40
    // leaves 16 and so 0 rows, and one below 24 gives 0 or less; both fall back to 10.
    const int rows = int(std::trunc((height - 24) / 24));
    return rows >= 1 ? rows : 10;
}

} // namespace qv::hotmarket

namespace {

constexpr int kAllList = HqPublicQueryAllListRequestMsgType;           // 10024
constexpr int kAshareList = HqPublicQueryAShareAllListRequestMsgType;  // 10045
constexpr int kConnect = HqPublicQuerySecurityConnRequestMsgType;      // 10032
constexpr int kHkEtf = HqPublicQueryHKETFBlockRequestMsgType;          // 43
constexpr int kUsEtf = HqPublicQueryUsETFBlockRequestMsgType;          // 44
constexpr int kPrePost = HqPublicQueryPUpLowListRequestMsgType;        // 10038

const QString kChange = QStringLiteral("highAndLowLimited");
const QString kSpeed = QStringLiteral("speed");

std::string s8(const QString& s) { return s.toStdString(); }

QString tabTag(int tab) { return QStringLiteral("tab%1").arg(tab); }

std::shared_ptr<QVStockModel> sharedSnapshot(const google::protobuf::Message& record, const std::string& code,
                                             const std::string& dataType)
{
    const QString c = QString::fromStdString(code);
    std::shared_ptr<QVStockModel> stock = QVDataCenter::shareInstance().getStockWithStockCode(c, QString::fromStdString(dataType));
    // When the data centre has no model for the security, a new one that knows just its code takes
    // the record, so the caller gets a usable row either way.
    if (!stock) {
        stock = std::make_shared<QVStockModel>();
        stock->setSecurityCode(c);
    }
    QVBaseMarketListModel::mergeRecordIntoStock(*stock, record);
    return stock;
}

} // namespace

namespace qv::hotmarket::rankingpage {

// The page the ETF and connect lists ask for: API version 2, sorted by the change in `order`,
// the first `limit` rows, texts in `lang`.
template <class Request>
void fillChangePage(Request& m, const QString& order, const QString& limit, const QString& lang)
{
    // The three request classes have these setters in common but no base class that declares them,
    // which is why this is a template.
    m.set_apiversion("2");
    m.set_key(s8(kChange));
    m.set_order(s8(order));
    m.set_offset("0");
    m.set_limit(s8(limit));
    m.set_lang(s8(lang));
}

} // namespace qv::hotmarket::rankingpage

QVHotRankingRequests::QVHotRankingRequests(qint64 marketType, qint64 loadType, QObject* parent)
    : QObject(parent), m_marketType(marketType), m_loadType(loadType)
{
    // The centre posts answers by type, not by receiver, so a panel also hears those meant for
    // another one and handleAnswer has to sort them out. All six types are observed from the start
    // because the type in use can change with the tab and the user's rights.
    auto& centre = QVSocketNotifyCenter::defaultCenter();
    for (int type : {kAllList, kAshareList, kConnect, kHkEtf, kUsEtf, kPrePost})
        centre.addObserver(
            this,
            [this, type](const QVNotification& n) {
                if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                    handleAnswer(type, *r);
            },
            QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type));
}

QVHotRankingRequests::~QVHotRankingRequests()
{
    // The observers capture this object, so they must be gone before it is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

bool QVHotRankingRequests::usDataShown() const
{
    return UserModel::currentUser().marketPermission().displayUSMarket;
}

int QVHotRankingRequests::requestTypeForTab(int tab) const
{
    switch (m_marketType) {
    case 0:
        if (tab <= 0)
            return kAllList;
        return m_loadType == 0 ? kConnect : kHkEtf;
    case 1:
        return kAshareList;
    // The display right is read on every call, so a tab can change its type between two refreshes:
    // with load type 1, tab 0 asks for 10024 with the right and for 44 without it.
    case 2: {
        const bool shown = usDataShown();
        if (m_loadType == 0)
            return tab >= 1 && shown ? kPrePost : kAllList;
        return tab <= 0 && shown ? kAllList : kUsEtf;
    }
    default:
        return 0;
    }
}

void QVHotRankingRequests::requestSelectIndexData(int tab, bool force)
{
    // A market outside 0 to 2 has request type 0, and nothing is sent.
    if (const int type = requestTypeForTab(tab))
        sendPair(type, force, tab);
}

bool QVHotRankingRequests::skipOrder(int requestType, bool force, const List& list) const
{
    if (force || list.isEmpty())
        return false;
    // With rows present, these types are skipped just for a Hong Kong panel whose user cannot read
    // Level 2. A US panel on 10024 asks again on every refresh.
    if (requestType == kAllList || requestType == kConnect || requestType == kHkEtf)
        return m_marketType == 0 && !UserModel::currentUser().canReadLv2();
    return true; // 10045, 44, 10038: an unforced call asks only for an empty list
}

void QVHotRankingRequests::sendPair(int requestType, bool force, int tab)
{
    // The two orders are judged apart: if only the ascending list has arrived, an unforced call
    // for 10045 sends the descending request alone.
    if (!skipOrder(requestType, force, m_asc))
        send(requestType, kASC, tab);
    if (!skipOrder(requestType, force, m_desc))
        send(requestType, kDESC, tab);
}

void QVHotRankingRequests::send(int requestType, const QString& order, int tab)
{
    const QString lang = qv::RankingServices::current().languageString();
    const QString limit = QString::number(kRowLimit);
    // The ID ends in the tab and the order, as in "...__tab1__DESC", and handleAnswer reads both
    // back from there.
    const QString id = CommonTools::generalRequestID(this) + QStringLiteral("__") + tabTag(tab) + QStringLiteral("__") + order;
    const auto out = [&](const google::protobuf::Message& m) {
        // The same list of the same tab still on its way (the panel and its page asking at
        // once as the dashboard opens): its answer serves both.
        const QString key = qv::PendingRequests::keyOf(requestType, m) + tabTag(tab);
        // The tab is part of the key because two tabs can build the same message, as both tabs of
        // the US ETF panel do without the display right. Without it the second request could be
        // held back, while the one answer names the first tab and is dropped for the second.
        if (!m_pending.admit(key, id))
            return;
        // A sender that was set replaces the socket. The message it gets lives only until its case
        // in the switch ends, so the sender must be done with it before returning.
        if (m_sender) {
            m_sender(1, requestType, m, id);
            return;
        }
        QVSocketManager& sockets = QVSocketManager::shareSocketManager();
        sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, quint32(requestType), &m, id);
    };
    switch (requestType) {
    case kAllList: {
        HqPublicQueryAllListRequest m;
        QVCompreReqDataModel::fillAllListRequest(&m, m_loadType == 0 ? kChange : kSpeed,
                                                 m_marketType == 0 ? QStringLiteral("4") : QStringLiteral("5"), order,
                                                 limit, QStringLiteral("2"));
        out(m);
        break;
    }
    case kAshareList: {
        // With load type 0, tabs 0, 1 and 2 ask for list types 6, 11 and 13, and a tab outside
        // that range passes an empty one. Any other load type asks for 6 whatever the tab.
        static const char* const kListTypes[] = {"6", "11", "13"};
        const QString listType = m_loadType != 0 ? QStringLiteral("6")
                                 : tab >= 0 && tab < 3 ? QString::fromLatin1(kListTypes[tab])
                                                       : QString();
        HqPublicQueryAllListRequest m;
        QVCompreReqDataModel::fillAllListRequest(&m, m_loadType != 0 ? kSpeed : kChange, listType, order, limit, QString());
        out(m);
        break;
    }
    case kConnect: {
        HqPublicQuerySecurityConnRequest m;
        qv::hotmarket::rankingpage::fillChangePage(m, order, limit, lang);
        out(m);
        break;
    }
    case kHkEtf: {
        HqPublicQueryHKETFBlockRequest m;
        qv::hotmarket::rankingpage::fillChangePage(m, order, limit, lang);
        out(m);
        break;
    }
    case kUsEtf: {
        HqPublicQueryUsETFBlockRequest m;
        qv::hotmarket::rankingpage::fillChangePage(m, order, limit, lang);
        m.set_code("");
        m.set_type("0");
        out(m);
        break;
    }
    case kPrePost: {
        // This request carries neither an API version nor a sort key, so it is filled here and not
        // by fillChangePage.
        HqPublicQueryPUpLowListRequest m;
        m.set_order(s8(order));
        m.set_offset("0");
        m.set_limit(s8(limit));
        m.set_lang(s8(lang));
        out(m);
        break;
    }
    default:
        break;
    }
}

void QVHotRankingRequests::handleAnswer(int requestType, const PBResponse& response)
{
    const QString id = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    // Reported before the checks below, so that an answer which failed or came too late still ends
    // the wait for its request.
    m_pending.answered(id);
    if (response.responsecode() != 0)
        return;
    // The tab and order are counted from the end, which stays right even if the generated part of
    // the ID contains "__" itself.
    const QStringList parts = id.split(QStringLiteral("__"));
    if (parts.size() < 3)
        return;
    const QString order = parts.last();
    // Each answer names the tab it was asked for: one for another tab is late and dropped.
    if (parts.at(parts.size() - 2) != tabTag(m_currentIndex))
        return;
    const bool tabOk = requestType == kAllList ? m_currentIndex == 0
                       : requestType == kConnect || requestType == kHkEtf || requestType == kPrePost
                           ? m_currentIndex == 1
                           : true;
    if (!tabOk)
        return;

    List rows;
    if (requestType == kPrePost) {
        HqPublicQueryPUpLowListResponse answer;
        if (qv::QVAnyPacking::unpack(response.payload(), &answer))
            for (const auto& vo : answer.data())
                rows.append(sharedSnapshot(vo, vo.securitycode(), vo.datatype()));
    } else {
        HqDetailBySecurityCodesResponse answer;
        if (qv::QVAnyPacking::unpack(response.payload(), &answer))
            for (const auto& vo : answer.data())
                rows.append(sharedSnapshot(vo, vo.securitycode(), vo.datatype()));
    }
    // The ETF lists follow an empty answer; the others keep what they show.
    if (rows.isEmpty() && requestType != kHkEtf && requestType != kUsEtf)
        return;
    replace(order, rows);
    if ((requestType == kAllList || requestType == kAshareList) && order == kDESC && !rows.isEmpty() && m_loadType == 0
        && !m_isAlreadyLoad) {
        // Set before the callback runs, so that a callback leading back here cannot fire it twice.
        // It is set without a callback too, so one installed after the first answer is not called
        // for it.
        m_isAlreadyLoad = true;
        if (firstDescending)
            firstDescending(rows.first());
    }
}

void QVHotRankingRequests::replace(const QString& order, const List& rows)
{
    // An order other than the two known ones changes nothing and sends no signal.
    List* list = order == kASC ? &m_asc : order == kDESC ? &m_desc : nullptr;
    if (!list)
        return;
    *list = rows.mid(0, kRowLimit);
    // Called after the assignment, so the callback can already read the new rows from ascArray or
    // descArray.
    if (listChanged)
        listChanged(order);
}

void QVHotRankingRequests::clearLists()
{
    // Runs without calling listChanged. Empty lists make skipOrder let the next unforced refresh
    // through in both orders, while m_isAlreadyLoad stays set and firstDescending is not repeated.
    m_asc.clear();
    m_desc.clear();
}

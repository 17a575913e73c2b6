/*
 * Keeps one list of boards per kind, filled by a request and a later notification.
 * requestBlockData builds the message for the current tab, m_pending holds back a repeat of one
 * still on its way, and the reply comes through the notify centre into handleAnswer. A reply is
 * taken only if its request id belongs to this object. Its message type, not the current tab,
 * picks the list, so a tab change in between cannot put boards in the wrong one.
 */
#include "market/model/QVHotBoardModel.h"

#include "core/common/CommonTools.h"
#include "data/session/UserModel.h"
#include "market/model/QVHotRankingModel.h"
#include "net/ranking/QVRankingServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

namespace qv::hotmarket {

QString boardChangeText(const QString& change) { return percentCellText(change); }

QString leaderPriceText(const QString& price, const QString& change)
{
    return price + u' ' + percentCellText(change);
}

} // namespace qv::hotmarket

namespace {
constexpr int kConcept = HqPublicQueryBlockConceptRequestMsgType;   // 10035
constexpr int kIndustry = HqPublicQueryBlockIndustryRequestMsgType; // 10036
} // namespace

QVHotBoardRequests::QVHotBoardRequests(qint64 marketType, QObject* parent) : QObject(parent), m_marketType(marketType)
{
    auto& centre = QVSocketNotifyCenter::defaultCenter();
    // The type is captured by value, as the loop variable is gone when a reply arrives and
    // handleAnswer needs it to choose the list.
    for (int type : {kConcept, kIndustry})
        centre.addObserver(
            this,
            [this, type](const QVNotification& n) {
                if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                    handleAnswer(type, *r);
            },
            QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type));
}

QVHotBoardRequests::~QVHotBoardRequests()
{
    // The observers hold a raw `this`, so they have to go before the object does.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QString QVHotBoardRequests::boardDataType(int tab) const
{
    // Rows are markets and columns kinds, industry first: market 1 with tab 1 gives "30007".
    static const char* const kTypes[3][2] = {{"10006", "10007"}, {"30006", "30007"}, {"20006", "20007"}};
    // The market indexes the table directly, so this test must stay ahead of the lookup. On the
    // empty text requestBlockData leaves the data type unset.
    if (m_marketType < 0 || m_marketType > 2)
        return QString();
    return QString::fromLatin1(kTypes[m_marketType][tab == 0 ? 0 : 1]);
}

QString QVHotBoardRequests::marketTab() const
{
    return m_marketType == 0 ? QStringLiteral("1") : m_marketType == 1 ? QStringLiteral("3") : QStringLiteral("2");
}

qint64 QVHotBoardRequests::boardListType(int tab) const
{
    // Concept follows industry by one: market 2 with tab 1 gives 2012 + 1 = 2013.
    const qint64 base = m_marketType == 0 ? 1010 : m_marketType == 1 ? 3008 : 2012;
    return base + (tab == 0 ? 0 : 1);
}

void QVHotBoardRequests::selectTab(int tab)
{
    // Set first, since requestBlockData reads the tab from here.
    m_curentIndex = tab;
    requestBlockData();
}

bool QVHotBoardRequests::isEmptyTable() const
{
    return (m_curentIndex == 0 ? m_industry : m_concept).isEmpty();
}

void QVHotBoardRequests::refreshHotMarketBlockData(bool force)
{
    if (!force && m_marketType == 0 && !UserModel::currentUser().canReadLv2() && !isEmptyTable())
        return;
    requestBlockData();
}

void QVHotBoardRequests::requestBlockData()
{
    const bool industry = m_curentIndex == 0;
    const int type = industry ? kIndustry : kConcept;
    const std::string dataType = boardDataType(m_curentIndex).toStdString();
    const std::string lang = qv::RankingServices::current().languageString().toStdString();
    const QString id = CommonTools::generalRequestID(this);
    // Both message types leave through their common protobuf base. The pending check stands before
    // the choice of sender, so an installed sender gets no repeats either.
    const auto out = [&](const google::protobuf::Message& m) {
        // The same boards still on their way (the panel and its page asking at once as the
        // dashboard opens): their answer serves both.
        if (!m_pending.admit(qv::PendingRequests::keyOf(type, m), id))
            return;
        if (m_sender) {
            m_sender(1, type, m, id);
            return;
        }
        QVSocketManager& sockets = QVSocketManager::shareSocketManager();
        sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, quint32(type), &m, id);
    };
    // Generic because the setters belong to the two generated classes, not to their protobuf base.
    const auto fill = [&](auto& m) {
        if (!dataType.empty())
            m.set_datatype(dataType);
        m.set_offset("0");
        // Equals kTileCount but is not tied to it, so the two must change together.
        m.set_limit("6");
        m.set_order("DESC");
        m.set_lang(lang);
        out(m);
    };
    if (industry) {
        HqPublicQueryBlockIndustryRequest m;
        fill(m);
    } else {
        HqPublicQueryBlockConceptRequest m;
        fill(m);
    }
}

void QVHotBoardRequests::handleAnswer(int requestType, const PBResponse& response)
{
    if (requestType != kConcept && requestType != kIndustry)
        return;
    const QString id = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    // Done before the response code is read: a failed reply ends the request too, and an id left
    // pending could hold back the next one.
    m_pending.answered(id);
    if (response.responsecode() != 0)
        return;
    HqPublicQueryBlockPopularResponse answer;
    Boards boards;
    if (qv::QVAnyPacking::unpack(response.payload(), &answer))
        for (const HqBlockPopularDataVo& vo : answer.data())
            boards.append(vo);
    (requestType == kIndustry ? m_industry : m_concept) = boards;
    // Called after the member is replaced, so a handler that reads the lists sees the new boards.
    if (boardsChanged)
        boardsChanged(requestType, boards);
}

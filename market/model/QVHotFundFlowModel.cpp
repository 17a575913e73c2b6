/*
 * Fetches the fund inflow and outflow lists and keeps them apart, although both travel under one
 * message type. The tab is therefore written into the request id as a suffix, and handleAnswer
 * reads it back to choose the list. Replies arrive through the notify centre, and m_pending is
 * told of an answer before its content is judged.
 */
#include "market/model/QVHotFundFlowModel.h"

#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "market/model/QVHotListRankingModel.h"
#include "net/ranking/QVRankingServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"

namespace {
constexpr int kFundFlowList = HqPublicQueryFundFlowListRequestMsgType; // 10033
}

QVHotFundFlowRequests::QVHotFundFlowRequests(qint64 marketType, QObject* parent)
    : QObject(parent), m_marketType(marketType)
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                handleAnswer(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kFundFlowList));
}

QVHotFundFlowRequests::~QVHotFundFlowRequests()
{
    // The observer's lambda holds a raw `this` and must not outlive it.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

bool QVHotFundFlowRequests::refresh(int tab, bool force)
{
    // An empty list is asked for even unforced, so a tab whose first request failed gets another
    // try at the next refresh.
    if (!force && m_marketType == 0 && !UserModel::currentUser().canReadLv2() && !list(tab).isEmpty())
        return false;
    requestFundInOutListData(tab);
    return true;
}

void QVHotFundFlowRequests::requestFundInOutListData(int tab)
{
    HqPublicQueryFundFlowListRequest m;
    m.set_datatype(qv::hotmarket::genericDataType(m_marketType).toStdString());
    m.set_lang(qv::RankingServices::current().languageString().toStdString());
    m.set_offset("0");
    // Until the panel has set a row count, the member is 0 and "10" goes out.
    m.set_limit(m_numberOfRowCount >= 1 ? std::to_string(m_numberOfRowCount) : std::string("10"));
    m.set_order(tab == 0 ? "DESC" : "ASC");
    m.set_fundflowtype(tab == 0 ? "0" : "1");
    // The suffix must match what handleAnswer splits off: tab 1 gives an id ending in "__fundOut".
    const QString id = CommonTools::generalRequestID(this) + QStringLiteral("__") + (tab == 0 ? kFundIn : kFundOut);
    // The same list still on its way (the panel and its page asking at once as the dashboard
    // opens): its answer serves both.
    if (!m_pending.admit(qv::PendingRequests::keyOf(kFundFlowList, m), id))
        return;
    if (m_sender) {
        m_sender(1, kFundFlowList, m, id);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, quint32(kFundFlowList), &m, id);
}

void QVHotFundFlowRequests::handleAnswer(const PBResponse& response)
{
    const QString id = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    m_pending.answered(id);
    // split returns at least one part even for an empty id, so last() is valid here. An id without
    // the separator comes back whole and fails the test below.
    const QString kind = id.split(QStringLiteral("__")).last();
    // A failed answer leaves the old rows in place and calls nobody.
    if ((kind != kFundIn && kind != kFundOut) || response.responsecode() != 0)
        return;
    HqPublicQueryFundFlowListResponse answer;
    List rows;
    if (qv::QVAnyPacking::unpack(response.payload(), &answer)) {
        for (const HqFundFlowListVO& vo : answer.data()) {
            const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(QString::fromStdString(vo.securitycode()),
                                                                                   QString::fromStdString(vo.datatype()));
            // A skipped row is not made up for, so the list can be shorter than the limit asked
            // for.
            if (!stock)
                continue; // no code, or a code neither the master nor its data type names
            stock->setValueForKey(QString::fromStdString(vo.name()), QStringLiteral("name"));
            stock->setValueForKey(QString::fromStdString(vo.lastprice()), QStringLiteral("lastPrice"));
            stock->setValueForKey(QString::fromStdString(vo.highandlowlimited()), QStringLiteral("highAndLowLimited"));
            // Outflows are stored under this key as well, so a reader of either tab uses
            // "fundFlowIn".
            stock->setValueForKey(QString::fromStdString(vo.fundflow()), QStringLiteral("fundFlowIn"));
            rows.append(stock);
        }
    }
    // Anything but the two known kinds has returned above, so "not in" can only mean out.
    const int tab = kind == kFundIn ? 0 : 1;
    (tab == 0 ? m_fundIn : m_fundOut) = rows;
    // The handler gets just the tab and reads the rows through list(), so they are replaced
    // beforehand.
    if (listChanged)
        listChanged(tab);
}

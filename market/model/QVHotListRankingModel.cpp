/*
 * Formats the cells of the list panels and fetches their rankings. A ranking is an index into
 * m_keys, and m_rows runs parallel to it. The request id ends in the sort key, from which
 * handleAnswer finds the index again, so replies may arrive in any order and still reach their own
 * list. The message type depends on the market and is fixed for the object's life, which lets the
 * constructor observe a single type.
 */
#include "market/model/QVHotListRankingModel.h"

#include "core/common/CommonTools.h"
#include "data/session/UserModel.h"
#include "net/ranking/QVCompreReqDataModel.h"
#include "net/ranking/QVRankingServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"

namespace qv::hotmarket {

QString listCodeText(const QString& code)
{
    if (code.isEmpty())
        return QStringLiteral("--");
    qsizetype cut = -1;
    // Tries all suffixes and keeps the earliest hit, so the order of this list does not matter.
    // "12345.HK" is cut at 5 and gives "12345". The search is case-sensitive, hence both spellings
    // of the first suffix.
    for (const char* suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype i = code.indexOf(QLatin1String(suffix));
        if (i >= 0 && (cut < 0 || i < cut))
            cut = i;
    }
    return cut < 0 ? code : code.left(cut);
}

CellText listChangeCell(const QString& change)
{
    // Tested first so that a missing value gets the title colour and not that of a sign.
    if (change.isEmpty())
        return {QStringLiteral("--"), kTitleColor};
    return {percentCellText(change), signColorName(change)};
}

QString genericDataType(qint64 marketType)
{
    return marketType == 0 ? QStringLiteral("10000") : marketType == 1 ? QStringLiteral("30000") : QStringLiteral("20000");
}

qint64 fullListType(qint64 marketType) { return marketType == 0 ? 1001 : marketType == 1 ? 3001 : 2001; }

QString marketTabOf(qint64 marketType)
{
    return marketType == 0 ? QStringLiteral("1") : marketType == 1 ? QStringLiteral("3") : QStringLiteral("2");
}

} // namespace qv::hotmarket

QVHotListRankingRequests::QVHotListRankingRequests(qint64 marketType, const QStringList& keys, QObject* parent)
    : QObject(parent), m_marketType(marketType), m_keys(keys)
{
    // One empty list per key, so that an index found in m_keys is also valid in m_rows.
    for (int i = 0; i < keys.size(); ++i)
        m_rows.append(Rows());
    const int type = requestType();
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this, type](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                handleAnswer(type, *r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type));
}

QVHotListRankingRequests::~QVHotListRankingRequests()
{
    // Needed because the observer's lambda keeps a raw `this`.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

int QVHotListRankingRequests::requestType() const
{
    return m_marketType == 1 ? HqPublicQueryAShareAllListRequestMsgType : HqPublicQueryAllListRequestMsgType;
}

QString QVHotListRankingRequests::listType() const
{
    // The numbering differs from marketTabOf: A-share is "6" here and US "5".
    return m_marketType == 0 ? QStringLiteral("4") : m_marketType == 2 ? QStringLiteral("5") : QStringLiteral("6");
}

const QVHotListRankingRequests::Rows& QVHotListRankingRequests::rows(int ranking) const
{
    // Static, so the reference returned for an index out of range stays valid after the call.
    static const Rows none;
    return ranking >= 0 && ranking < m_rows.size() ? m_rows[ranking] : none;
}

bool QVHotListRankingRequests::refresh(int ranking, bool force)
{
    if (!force && m_marketType == 0 && !UserModel::currentUser().canReadLv2() && !rows(ranking).isEmpty())
        return false;
    request(ranking);
    return true;
}

void QVHotListRankingRequests::request(int ranking)
{
    if (ranking < 0 || ranking >= m_keys.size())
        return;
    const QString key = m_keys[ranking];
    // The same message class serves all markets; A-share differs in the message type it is sent
    // under.
    HqPublicQueryAllListRequest m;
    const QString limit = m_numberOfRowCount >= 1 ? QString::number(m_numberOfRowCount) : QStringLiteral("10");
    QVCompreReqDataModel::fillAllListRequest(&m, key, listType(), QStringLiteral("DESC"), limit, QString());
    // handleAnswer takes the part after the last "__" as the key, so a sort key must not contain
    // "__" itself.
    const QString id = CommonTools::generalRequestID(this) + QStringLiteral("__") + key;
    // The same list still on its way (the panel and its page asking at once as the dashboard
    // opens): its answer serves both.
    const QString pendingKey = qv::PendingRequests::keyOf(requestType(), m);
    // The key is built from type and content without the id, as a fresh id would make two equal
    // requests look different.
    if (!m_pending.admit(pendingKey, id))
        return;
    if (m_sender) {
        m_sender(1, requestType(), m, id);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, quint32(requestType()), &m, id);
}

void QVHotListRankingRequests::handleAnswer(int type, const PBResponse& response)
{
    if (type != requestType())
        return;
    const QString id = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    // Comes before the checks below, so that a failed reply also frees its request to be sent
    // again.
    m_pending.answered(id);
    // indexOf gives -1 for an unknown key and the first match for a repeated one, so the keys have
    // to be distinct.
    const int ranking = int(m_keys.indexOf(id.split(QStringLiteral("__")).last()));
    if (ranking < 0 || response.responsecode() != 0)
        return;
    HqDetailBySecurityCodesResponse answer;
    Rows rows;
    if (qv::QVAnyPacking::unpack(response.payload(), &answer))
        for (const auto& vo : answer.data())
            rows.append(vo);
    m_rows[ranking] = rows;
    // The rows are already in place, so the handler can read them through rows(ranking).
    if (rowsChanged)
        rowsChanged(ranking);
}

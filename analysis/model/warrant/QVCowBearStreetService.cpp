/*
 * Loads the street distribution in two chained requests: the spread answer fills the width and
 * date texts, then triggers the detail request that sends them. Both go through send, which
 * registers the handler and passes the request to the injected sender or the socket manager. Each
 * handler stores its answer before calling the page's callback, so the callback reads the new
 * state.
 */
#include "analysis/model/warrant/QVCowBearStreetService.h"

#include "net/socket/QVOwnedAnswer.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

namespace {

template <class R>
QStringList textsOf(const R& repeated)
{
    QStringList out;
    for (const std::string& s : repeated)
        out << QString::fromStdString(s);
    return out;
}

} // namespace

QVCowBearStreetService::QVCowBearStreetService(QObject* parent) : QObject(parent)
{
    m_stockItem = QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QString(), QStringLiteral("10001"));
}

QVCowBearStreetService::~QVCowBearStreetService() = default;

// The observer is added before the request leaves, so the answer finds its handler in place. The
// captured type picks the handler; anything but kSpreadRequest goes to the detail handler.
void QVCowBearStreetService::send(quint32 type, const google::protobuf::Message& request)
{
    // One registration per name for the service's life (the notify centre keeps it once).
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this, type](const QVNotification& n) {
            if (type == kSpreadRequest)
                hqSpreadInfoCallback(n);
            else
                hqDetailInfoCallback(n);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, int(type)));
    // The id is generated for this object, and the answer handlers pass the same object to
    // ownedAnswer to match it.
    const QString id = CommonTools::generalRequestID(this);
    if (m_sender)
        m_sender(QVSocketManager::Hq, type, request, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Hq, type, &request, id);
}

void QVCowBearStreetService::reqHqSpreadInfo()
{
    HqQueryOutstandingSpreadRequest r;
    r.set_securitycode(m_stockItem.securityCode().toStdString());
    r.set_datatype(m_stockItem.dataType().toStdString());
    send(kSpreadRequest, r);
}

// Sends the width and date texts as they stand, so a spread answer or the setters must have filled
// them first.
void QVCowBearStreetService::reqHqDetailStockInfo()
{
    HqQueryOutstandingDetailRequest r;
    r.set_securitycode(m_stockItem.securityCode().toStdString());
    r.set_datatype(m_stockItem.dataType().toStdString());
    r.set_spread(m_jhText.toStdString());
    r.set_tradedate(m_dateText.toStdString());
    send(kDetailRequest, r);
}

void QVCowBearStreetService::hqSpreadInfoCallback(const QVNotification& n)
{
    const auto a = qv::ownedAnswer<HqStockOutstandingSpreadResponse>(n, this);
    if (!a)
        return;
    m_spreadArray = textsOf(a->spread());
    m_tradeDateArray = textsOf(a->tradedate());
    // Every accepted spread answer replaces the chosen width and date: the width with the server's
    // default, the date with the first one offered.
    m_jhText = QVCowBearDistribution::textOrNoValue(QString::fromStdString(a->defaultspread()));
    m_dateText = m_tradeDateArray.isEmpty() ? QVCowBearDistribution::kNoValueText : m_tradeDateArray.first();
    // Runs before the detail request, so a width or date set inside this callback is the one sent.
    if (spreadAnswered)
        spreadAnswered();
    // Without a trade date there is nothing to ask the zones for.
    if (!m_tradeDateArray.isEmpty())
        reqHqDetailStockInfo();
}

void QVCowBearStreetService::hqDetailInfoCallback(const QVNotification& n)
{
    const auto a = qv::ownedAnswer<HqStockOutstandingDetailResponse>(n, this);
    if (!a)
        return;
    m_hasDetail = true;
    m_bullRatio = QString::fromStdString(a->bullratio());
    m_bearRatio = QString::fromStdString(a->bearratio());
    m_sDate = QString::fromStdString(a->sdate());
    m_closePrice = QString::fromStdString(a->closeprice());
    // The zones are replaced before the callback runs. It receives the row to select next, which
    // is a different thing from the distribution's own selected row.
    const int next = m_distribution.applyDetailAnswer(QList<HqOutstandingDetailVO>(a->beardata().begin(), a->beardata().end()),
                                                      QList<HqOutstandingDetailVO>(a->bulldata().begin(), a->bulldata().end()));
    if (detailAnswered)
        detailAnswered(next);
}

/*
 * Holds a fixed index list, built at construction, beside one server list per market.
 * requestIndexListData asks for all markets at once, and handleAnswer parses the reply and
 * replaces the server lists that came with entries. currentStockList chooses between the two
 * sources at the time of the call, so the panel has something to show before the first answer and
 * moves to server data without a switch of its own.
 */
#include "market/model/QVHotIndexListModel.h"

#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"

namespace {
constexpr int kAllIndexInfo = HqRealTimeQueryAllIndexInfoRequestMsgType; // 63

int indexSlot(qint64 marketType)
{
    // Any value lands in 0 to 2, so the result can index m_server unchecked; an unlisted market
    // gets the Hong Kong slot, as it gets the Hong Kong codes in fallbackCodes.
    return marketType == 1 ? 1 : marketType == 2 ? 2 : 0;
}
} // namespace

QVHotIndexListRequests::QVHotIndexListRequests(qint64 marketType, QObject* parent)
    : QObject(parent), m_marketType(marketType)
{
    // The language is read once here, so a later change does not rename the fixed entries.
    m_fallback = fallbackList(marketType, QVClientConfig::shareClientConfig().localizedType());
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                handleAnswer(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kAllIndexInfo));
}

QVHotIndexListRequests::~QVHotIndexListRequests()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QStringList QVHotIndexListRequests::fallbackCodes(qint64 marketType)
{
    if (marketType == 1)
        return {QStringLiteral("000001.SH"), QStringLiteral("399001.SZ"), QStringLiteral("399006.SZ"),
                QStringLiteral("000688.SH")};
    if (marketType == 2)
        return {QStringLiteral("DJI"), QStringLiteral("IXIC"), QStringLiteral("SPX")};
    return {QStringLiteral("HSI.HK"), QStringLiteral("HSCEI.HK"), QStringLiteral("HSCCI.HK"), QStringLiteral("HSTECH.HK")};
}

QVHotIndexListRequests::List QVHotIndexListRequests::fallbackList(qint64 marketType, qint64 localizedType)
{
    // Matched to the A-share codes by position: the third name belongs to "399006.SZ". A code
    // added or moved in fallbackCodes needs the same change here.
    static const QStringList kEnglishAShare{QStringLiteral("SSE"), QStringLiteral("SZSE"), QStringLiteral("ChiNext"),
                                            QStringLiteral("STAR 50")};
    List out;
    const QStringList codes = fallbackCodes(marketType);
    for (int i = 0; i < codes.size(); ++i) {
        // A new object per entry, so that setName below renames this copy and not the one in the
        // store.
        auto entry = std::make_shared<QVStockModel>();
        if (const auto known = QVDataCenter::shareInstance().getStockWithStockCode(codes[i])) {
            *entry = QVStockItem::itemWithItem<QVStockModel>(*known);
            if (marketType == 1 && localizedType == 2)
                entry->setName(kEnglishAShare[i]);
        } else {
            // An unknown code still takes its place in the list, so entry i goes on matching code
            // i.
            entry->initWithCode(QString(), QString(), QString());
        }
        out.append(entry);
    }
    return out;
}

std::shared_ptr<QVStockModel> QVHotIndexListRequests::parseEntry(const HqIndexSimpleDataVO& vo)
{
    auto entry = std::make_shared<QVStockModel>(QVStockItem::itemWithCode<QVStockModel>(
        QString::fromStdString(vo.securitycode()), QString::fromStdString(vo.name()),
        QString::fromStdString(vo.datatype())));
    // Passed by address to the price formatting and then used for the change, so the price has to
    // be formatted first. The 3 holds if the call leaves it alone.
    qint64 digits = 3;
    const QString last = KLineCommon::floatPriceToString(qv::textDoubleValue(QString::fromStdString(vo.lastprice())),
                                                         entry->marketType(), entry->stockType(),
                                                         entry->securityCode(), &digits);
    entry->setLastPrice(last);
    // With digits at 2, a change sent as "1.5" becomes "1.50".
    entry->setHighAndLow(
        QString::asprintf("%.*f", int(digits), qv::textDoubleValue(QString::fromStdString(vo.highandlow()))));
    entry->setHighAndLowLimited(QString::fromStdString(vo.highandlowlimited()));
    return entry;
}

const QVHotIndexListRequests::List& QVHotIndexListRequests::serverList(qint64 marketType) const
{
    return m_server[indexSlot(marketType)];
}

const QVHotIndexListRequests::List& QVHotIndexListRequests::currentStockList() const
{
    const List& server = serverList(m_marketType);
    // Refers to a member that the next answer may replace, so a caller that needs the list beyond
    // that should copy it.
    return server.isEmpty() ? m_fallback : server;
}

void QVHotIndexListRequests::requestIndexListData()
{
    HqRealTimeQueryAllIndexInfoRequest m;
    m.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    m.set_apiversion("3");
    // No pending check here, unlike the board and ranking requests: each call sends a message.
    const QString id = CommonTools::generalRequestID(this);
    if (m_sender) {
        m_sender(1, kAllIndexInfo, m, id);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, quint32(kAllIndexInfo), &m, id);
}

bool QVHotIndexListRequests::handleAnswer(const PBResponse& response)
{
    // Another requester's reply and a failed one both end here, with the lists untouched and
    // listUpdated not called.
    if (!CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this)
        || response.responsecode() != 0)
        return false;
    HqIndexSimpleDataListResponse answer;
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer))
        return false;
    // The order must agree with indexSlot: Hong Kong 0, A-share 1, US 2.
    const google::protobuf::RepeatedPtrField<HqIndexSimpleDataVO>* lists[3] = {&answer.hklist(), &answer.asharelist(),
                                                                              &answer.uslist()};
    for (int m = 0; m < 3; ++m) {
        List parsed;
        for (const HqIndexSimpleDataVO& vo : *lists[m])
            parsed.append(parseEntry(vo));
        // An empty list means no replacement: if a reply has four Hong Kong entries and no US
        // ones, slot 0 changes and slot 2 keeps what it had.
        if (!parsed.isEmpty())
            m_server[m] = parsed;
    }
    // Runs once, after all three markets are stored, even if none of them changed.
    if (listUpdated)
        listUpdated();
    return true;
}

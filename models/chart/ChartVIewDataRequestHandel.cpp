/*
 * Sends a chart's data requests over two socket connections and by HTTPS, and turns the answers
 * into delegate calls. Socket requests end in _getPbDataWithRequestMsgType, which subscribes to
 * the answer's notification and then sends; handleCallback later picks the message class by
 * request type. What the delegate needs besides the payload (stock code, paging direction, day
 * count) travels inside the request id and is parsed back out of it. HTTPS calls go through
 * post(), where a kind selects the delegate call. Failures on both routes reach the delegate as a
 * ChartDataRequestFailure, and without a live delegate answers and failures are dropped.
 */
#include "models/chart/ChartVIewDataRequestHandel.h"

#include "models/chart/KLineCommon.h"
#include "models/chart/KLineCommonText.h"
#include "models/chart/UsSession.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "data/security/QVStockItem.h"
#include "net/http/QVNetworking.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcChartData, "qv.chart.data")

std::string s(const QString& t)
{
    return t.toStdString();
}

// Shortens a time text to the precision a request takes: "20240102093000" becomes "20240102" with
// length 8 and "202401020930" with 12. Shorter texts pass unchanged, so an empty start time stays
// empty.
QString cut(const QString& text, qsizetype length)
{
    return text.size() > length ? text.left(length) : text;
}

// Tells post() how to check and deliver an answer. The path alone would not do, since KTradeList
// and FiveTimeTradeList call the same one.
enum HttpKind { InfoMines, EntrustList, KTradeList, TradeDateRange, FiveTimeTradeList };

// Markers inside a request id. The code follows its marker and runs to the end of the id, except
// in date-range requests, where the days marker and a number come after it:
// "7_Code:XYZ_recentDays:20". Writers and parsers share these constants, so the order of the two
// parts must stay the same on both sides.
const char* kCodeMark = "_Code:";
const char* kDaysMark = "_recentDays:";

} // namespace

ChartVIewDataRequestHandel::ChartVIewDataRequestHandel(QObject* parent) : QObject(parent) {}

ChartVIewDataRequestHandel::~ChartVIewDataRequestHandel()
{
    // The registered observers capture this as a raw pointer, so they have to be gone before the
    // object is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// A delegate that is also a QObject counts as gone once m_delegateObject reads null, although
// m_delegate still holds its old address. A delegate that is not a QObject cannot be followed this
// way, so its owner must reset it before destroying it. Code here should ask this method each time
// rather than read m_delegate.
ChartViewDataRequestHandelDelegate* ChartVIewDataRequestHandel::delegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void ChartVIewDataRequestHandel::setDelegate(ChartViewDataRequestHandelDelegate* delegate)
{
    m_delegate = delegate;
    // The cast goes across from the delegate interface to QObject and gives null for a class that
    // is not one. The flag set next remembers which case it was, since a null m_delegateObject
    // could otherwise mean either "never a QObject" or "already destroyed".
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

// Made on first use and parented to this object, which then deletes it. After
// setTradeReqHandle(nullptr) the next call makes a new one; a handle set from outside keeps
// whatever parent it has.
QVTradeDataRequestBase* ChartVIewDataRequestHandel::tradeReqHandle()
{
    if (!m_tradeReqHandle)
        m_tradeReqHandle = new QVTradeDataRequestBase(this);
    return m_tradeReqHandle;
}

void ChartVIewDataRequestHandel::setTradeReqHandle(QVTradeDataRequestBase* handle)
{
    m_tradeReqHandle = handle;
}

// Takes everything behind the first code marker: in "7_Code:XYZ" the marker starts at 1 and is 6
// long, so the text from 7 on, "XYZ", is returned. An id without the marker gives an empty text.
// For date-range ids the result still carries the days part, which callers cut off.
QString ChartVIewDataRequestHandel::stockCodeOfRequestId(const QString& requestId)
{
    const qsizetype at = requestId.indexOf(QLatin1String(kCodeMark));
    return at < 0 ? QString(QLatin1String("")) : requestId.mid(at + qsizetype(qstrlen(kCodeMark)));
}

QString ChartVIewDataRequestHandel::exchangeTypeForMarket(qint64 marketType)
{
    return marketType == 0 ? QStringLiteral("K") : marketType == 2 ? QStringLiteral("P") : QStringLiteral("v,t");
}

// Types 3 and 4 keep their number, those below 2 become 1, and the others, 2 and 11 included,
// become 2.
int ChartVIewDataRequestHandel::queryTypeForChartType(qint64 chartType)
{
    return chartType < 2 ? 1 : chartType == 3 ? 3 : chartType == 4 ? 4 : 2;
}

// ---------------------------------------------------------------- socket requests

void ChartVIewDataRequestHandel::reqForChartData(const QString& code, qint64 chartType, qint64 fqType, qint64 limit,
                                                 const QString& dataType, const QString& startTime,
                                                 const QString& direction, bool isPreIPO)
{
    // Without a code nothing is sent and the delegate hears nothing, unlike a connection that is
    // down, which is reported as a failure.
    if (code.isEmpty())
        return;
    QString requestId = CommonTools::generalRequestID(this);
    // Only the two K-line branches mark the id with this; the time-sharing requests have no
    // direction field and ignore it.
    const bool increase = direction == u"1";
    int type = 0;
    std::unique_ptr<google::protobuf::Message> message;
    // The branch taken fixes both the message class and the request type, and they must agree with
    // handleCallback, which knows only the type when it unpacks the answer. Day-based charts send
    // the start as 8 characters, the minute-based ones as 12.
    if (chartType == 2 || chartType == 3 || chartType == 4 || chartType == 11 || chartType == 12) {
        auto m = std::make_unique<HqHistoryQueryKlineRequestV2>();
        m->set_securitycode(s(code));
        m->set_type(s(QString::number(chartType)));
        m->set_fqtype(s(QString::number(fqType)));
        m->set_limit(s(QString::number(limit)));
        m->set_datatype(s(dataType));
        m->set_starttimestr(s(cut(startTime, 8)));
        m->set_querydirectionstr(s(direction));
        type = kKLine;
        message = std::move(m);
        if (increase)
            requestId += QStringLiteral("_right");
    } else if (chartType == 0 || chartType == 1) {
        // Generic because the two message classes share setter names without a common base that
        // offers them.
        auto fill = [&](auto& m) {
            m.set_securitycode(s(code));
            m.set_datatype(s(dataType));
            m.set_starttimestr(s(cut(startTime, 12)));
        };
        if (chartType == 0) {
            auto m = std::make_unique<HqRealTimeQueryMinuteTimeRequestV2>();
            fill(*m);
            // Grey-market stocks send the same message under another type. Their answer is also
            // unpacked as the same class, and the type then becomes the flag given to the
            // delegate.
            type = KLineCommon::isGreyMarketStock(code) ? kGreyMarketTimeSharing : kTimeSharing;
            message = std::move(m);
        } else {
            auto m = std::make_unique<HqRealTimeQuerySeveralDayRequest>();
            fill(*m);
            type = kFiveDay;
            message = std::move(m);
        }
    } else {
        // Each chart type not named above lands here, so a new day-based type has to be added to
        // the first condition or it will be asked for as minute bars. The pre-IPO flag changes
        // only the request type, not the message.
        auto m = std::make_unique<HqHistoryQueryMinuteRequestV2>();
        m->set_securitycode(s(code));
        m->set_type(s(QString::number(chartType)));
        m->set_fqtype(s(QString::number(fqType)));
        m->set_limit(s(QString::number(limit)));
        m->set_starttimestr(s(cut(startTime, 12)));
        m->set_querydirectionstr(s(direction));
        m->set_datatype(s(dataType));
        m->set_algorithm("1");
        type = isPreIPO ? kPreIpoMinuteKLine : kMinuteKLine;
        message = std::move(m);
        if (increase)
            requestId += QStringLiteral("_right");
    }
    // Appended last, behind a possible "_right", because the parser takes all that follows the
    // marker as the code. A suffix added after this point would become part of the code the
    // delegate receives.
    requestId += QLatin1String(kCodeMark) + code;
    _getPbDataWithRequestMsgType(type, *message, QVSocketManager::Hq, requestId);
}

void ChartVIewDataRequestHandel::reqUSFsData(const QVStockItem& stock, qint64 timeTradingType, const QString& startTime)
{
    // Only market type 2 has these sessions; other markets and incomplete stocks are ignored
    // without a failure.
    if (stock.securityCode().isEmpty() || stock.dataType().isEmpty() || stock.marketType() != 2)
        return;
    // -1 stands for no session chosen and is asked for as session 1.
    const qint64 session = timeTradingType == -1 ? 1 : timeTradingType;
    HqRealTimeQueryUsMinuteTimeRequest m;
    m.set_securitycode(s(stock.securityCode()));
    m.set_datatype(s(stock.dataType()));
    m.set_displaytype(qv::displayTypeOfUsSession(qv::usSessionOf(session)));
    m.set_starttimestr(s(cut(startTime, 12)));
    _getPbDataWithRequestMsgType(kUsSessionMinutes, m, QVSocketManager::Hq,
                                 CommonTools::generalRequestID(this) + QLatin1String(kCodeMark) + stock.securityCode());
}

void ChartVIewDataRequestHandel::reqForBeforeAfterTimeChartData(const QString& code, const QString& dataType)
{
    HqRealTimeQueryUsPMinuteRequest m;
    m.set_securitycode(s(code));
    m.set_datatype(s(dataType));
    // No id is passed, so a generated one without a code marker is used. The delegate call for
    // this answer carries no code, and a failure reports an empty one.
    _getPbDataWithRequestMsgType(kBeforeAfterMinutes, m, QVSocketManager::Hq);
}

void ChartVIewDataRequestHandel::reqIntervalKline(const QString& code, const QString& dataType, qint64 chartType,
                                                  qint64 fqType, const QString& start, const QString& end,
                                                  qint64 dayCount)
{
    HqHistoryQueryKlineByDateRequest m;
    m.set_securitycode(s(code));
    m.set_datatype(s(dataType));
    m.set_type(chartType == 3 ? "3" : chartType == 4 ? "4" : "2");
    m.set_fqtype(s(QString::number(fqType)));
    m.set_starttimestr(s(start));
    m.set_endtimestr(s(end));
    // The day count is not a field of the message. It rides in the id and comes back to the
    // delegate with the bars, so the caller can tell which span it asked for.
    const QString id = CommonTools::generalRequestID(this) + QLatin1String(kCodeMark) + code +
                       QLatin1String(kDaysMark) + QString::number(dayCount);
    _getPbDataWithRequestMsgType(kKLineByDateRange, m, QVSocketManager::Hq, id);
}

void ChartVIewDataRequestHandel::reqBaseStockInfo(const QString& code, const QString& dataType,
                                                  const QString& extraReqId)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    HqBasicDataQueryBasicRequest m;
    m.set_securitycode(s(code));
    m.set_datatype(s(dataType));
    m.set_lang(s(QVClientConfig::shareClientConfig().languageString()));
    m.set_apiversion("1");
    QString id = CommonTools::generalRequestID(this);
    // The extra text lets a caller recognise its own answer: when the delegate's first detail call
    // returns false, handleCallback makes the second one with the whole id.
    if (!extraReqId.isEmpty())
        id += QStringLiteral("__") + extraReqId;
    _getPbDataWithRequestMsgType(kBasicQuote, m, QVSocketManager::Hq, id);
}

void ChartVIewDataRequestHandel::reqQueryFlowStockIssues(const QString& codes, const QString& dataType,
                                                         const QString& date)
{
    HqBasicDataQueryTotShrRequest m;
    m.set_securitycodes(s(codes));
    m.set_datatype(s(dataType));
    m.set_date(s(date));
    _getPbDataWithRequestMsgType(kTotalShares, m, QVSocketManager::Hq);
}

void ChartVIewDataRequestHandel::reqChipForStock(const QString& code, const QString& dataType, const QString& date)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    HqRealTimeQueryChipRequest m;
    m.set_securitycode(s(code));
    m.set_datatype(s(dataType));
    m.set_date(s(date));
    _getPbDataWithRequestMsgType(kChip, m, QVSocketManager::Hq);
}

// Chart and indicator types are sent one higher than the chart's own numbers: chart type 2 goes
// out as 3, indicator 0 as 1 and 5 as 6. Indicators from 6 on are all sent as 0. reqSaveKlineDraw
// uses the same mapping, and both must change together, or saved drawings would be looked up under
// other keys than they were stored with.
void ChartVIewDataRequestHandel::reqQueryKlineDraw(const QString& code, const QString& dataType, qint64 chartType,
                                                   qint64 techIndexType, qint64 lineType)
{
    if (code.isEmpty() || dataType.isEmpty())
        return;
    MemberQueryKlineDrawRequest m;
    m.set_stockcode(s(code));
    m.set_datatype(s(dataType));
    m.set_klinetype(qv::clampInt(chartType + 1));
    m.set_indextype(techIndexType < 6 ? qv::clampInt(techIndexType + 1) : 0);
    m.set_drawingtype(qv::clampInt(lineType));
    _getPbDataWithRequestMsgType(kQueryDrawings, m, QVSocketManager::Pt);
}

// Returns false when nothing was attempted. True means only that the request was handed on: a
// connection that is down, or a refusal by the server, is reported later through the delegate.
bool ChartVIewDataRequestHandel::reqSaveKlineDraw(const QString& code, const QString& dataType, qint64 chartType,
                                                  qint64 techIndexType, const QList<KlineDraw>& datas)
{
    if (code.isEmpty() || dataType.isEmpty() || datas.isEmpty())
        return false;
    MemberSaveKlineDrawRequest m;
    m.set_stockcode(s(code));
    m.set_datatype(s(dataType));
    m.set_klinetype(qv::clampInt(chartType + 1));
    m.set_indextype(techIndexType < 6 ? qv::clampInt(techIndexType + 1) : 0);
    for (const KlineDraw& d : datas)
        *m.add_klinelist() = d;
    _getPbDataWithRequestMsgType(kSaveDrawings, m, QVSocketManager::Pt);
    return true;
}

void ChartVIewDataRequestHandel::reqDeleteKlineDraw(const QString& code, const QString& dataType, qint64 chartType,
                                                    qint64 techIndexType, const QList<KlineDraw>& datas)
{
    (void)code;
    (void)dataType;
    (void)chartType;
    (void)techIndexType;
    MemberDeleteKlineDrawRequest m;
    for (const KlineDraw& d : datas)
        if (d.id() != 0)
            m.add_id(d.id());
    // With no usable id left the request would be empty; nothing is sent, and no delete answer
    // should be waited for.
    if (m.id().empty())
        return;
    _getPbDataWithRequestMsgType(kDeleteDrawings, m, QVSocketManager::Pt);
}

void ChartVIewDataRequestHandel::reqKInfoMines(const QString& code, const QString& dataType, qint64 chartType,
                                               const QString& startTime, const QString& endTime)
{
    // Chart types 2 to 11 are accepted, so the time-sharing charts 0 and 1 and also type 12 ask
    // for nothing.
    if (chartType < 2 || chartType > 11 || code.isEmpty() || dataType.isEmpty())
        return;
    InfoMineQueryListRequest m;
    m.set_securitycode(s(code));
    m.set_datatype(s(dataType));
    m.set_starttime(s(startTime));
    m.set_endtime(s(endTime));
    _getPbDataWithRequestMsgType(kInfoMines, m, QVSocketManager::Pt);
    // The delegate's list of mines is filled from this HTTPS answer, in post().
    post(kInfoMinesPath,
         {{QStringLiteral("securityCode"), code},
          {QStringLiteral("dataType"), dataType},
          {QStringLiteral("startTime"), startTime},
          {QStringLiteral("endTime"), endTime}},
         InfoMines);
}

void ChartVIewDataRequestHandel::_getPbDataWithRequestMsgType(int requestType, const google::protobuf::Message& message,
                                                              int connection, const QString& requestId)
{
    const bool platform = connection == QVSocketManager::Pt;
    // Subscribed before sending, so that the answer cannot arrive without a listener. The name
    // joins the connection's prefix and the request type, so a request sent over the wrong
    // connection would wait under the wrong name. Any connection value other than Pt is treated as
    // Hq, here and below.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { handleCallback(n); },
        QVSocketNotifyCenter::nameWithType(platform ? KSocketPtPbNotifyNamPrefix : KSocketHqPbNotifyNamPrefix,
                                           requestType));
    // An id made by generalRequestID for this object is needed even when the caller has none,
    // because handleCallback discards answers whose id does not belong to it.
    const QString id = requestId.isEmpty() ? CommonTools::generalRequestID(this) : requestId;
    // A manager set on this object takes precedence over the shared one.
    QVSocketManager& manager = m_manager ? *m_manager : QVSocketManager::shareSocketManager();
    const auto conn = platform ? QVSocketManager::Pt : QVSocketManager::Hq;
    QTcpSocket* socket = manager.connectionSocket(conn);
    if (!socket || !manager.isInited(conn) || socket->state() != QAbstractSocket::ConnectedState) {
        // The socket layer drops requests of a connection that is not up; the screen hears of it
        // instead of waiting for an answer that never comes.
        qCInfo(lcChartData) << "chart request" << requestType << "not sent: connection" << QVSocketManager::label(conn)
                            << "not ready";
        ChartDataRequestFailure f;
        f.requestType = requestType;
        f.code = -1;
        f.message = QStringLiteral("connection not ready");
        // Keeps what stands before the days marker: "XYZ_recentDays:20" gives "XYZ", and a code
        // without the marker stays whole.
        f.stockCode = stockCodeOfRequestId(id).section(QLatin1String(kDaysMark), 0, 0);
        f.notSent = true;
        // Reported from the event loop, after the request method has returned, so the delegate is
        // not called back in the middle of its own call. With this object as context, the report
        // is dropped if the object is destroyed first.
        QTimer::singleShot(0, this, [this, f] { fail(f); });
        return;
    }
    manager.getPbDataWithHost(socket, 1, 1, quint32(requestType), &message, id);
}

// ---------------------------------------------------------------- answers

void ChartVIewDataRequestHandel::fail(const ChartDataRequestFailure& failure)
{
    if (ChartViewDataRequestHandelDelegate* d = delegate())
        d->chartDataHandlerDidFail(this, failure);
}

void ChartVIewDataRequestHandel::handleCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    if (!response)
        return;
    const QString requestId = QString::fromStdString(response->requestid());
    // Notifications are named by request type, not by requester, so other handlers' answers of the
    // same type arrive here too. Without this test one chart would take in another chart's data.
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this))
        return;
    ChartViewDataRequestHandelDelegate* d = delegate();
    if (!d)
        return;
    const int type = int(response->requestmsgtype());
    QString code = stockCodeOfRequestId(requestId);
    qint64 days = 0;
    // Only reqIntervalKline writes the days marker, so only its answers are split:
    // "XYZ_recentDays:20" gives 20 days and the code "XYZ". Without the marker the days stay 0.
    if (type == kKLineByDateRange) {
        const qsizetype at = code.indexOf(QLatin1String(kDaysMark));
        if (at >= 0) {
            days = qv::textLongLongValue(QStringView(code).mid(at + qsizetype(qstrlen(kDaysMark))));
            code = code.left(at);
        }
    }
    // Checked before any unpacking, so a refused request ends in a single failure call with the
    // server's code and text.
    if (response->responsecode() != 0) {
        qCInfo(lcChartData) << "chart request" << type << "answered with code" << response->responsecode();
        ChartDataRequestFailure f;
        f.requestType = type;
        f.code = response->responsecode();
        f.message = QString::fromStdString(response->responsemsg());
        f.stockCode = code;
        d->chartDataHandlerDidFail(this, f);
        return;
    }
    // The answer is delivered with its paging direction, which reqForChartData put into the id.
    const bool increase = isIncreaseRequestId(requestId);
    // Reports the failure itself when the payload does not hold the expected message, so the cases
    // below only return and must not report again. Code -1 marks failures found on this side.
    auto unpack = [&](google::protobuf::Message& out) {
        if (qv::QVAnyPacking::unpack(response->payload(), &out))
            return true;
        qCWarning(lcChartData) << "answer" << type << "without a" << out.GetTypeName().c_str();
        ChartDataRequestFailure f;
        f.requestType = type;
        f.code = -1;
        f.message = QStringLiteral("unreadable answer");
        f.stockCode = code;
        d->chartDataHandlerDidFail(this, f);
        return false;
    };
    switch (type) {
    case kTotalShares: {
        HqBasicDataQueryTotShrResponse m;
        if (unpack(m))
            d->chartDataHandlerDidRecvFlowStockIssue(this, QString::fromStdString(m.data().totshr()));
        return;
    }
    case kBasicQuote: {
        HqQueryBasicResponse m;
        if (!unpack(m))
            return;
        // The first call returns whether the delegate has dealt with the quote. Only if it has not
        // does the second follow, with the request id to match against the extra text of
        // reqBaseStockInfo.
        if (!d->chartDataHandlerDidRecvStockDetail(this, m.data()))
            d->chartDataHandlerDidRecvStockDetailReqId(this, m.data(), requestId);
        return;
    }
    case kBeforeAfterMinutes: {
        HqPDataResponse m;
        if (unpack(m))
            d->chartDataHandlerDidReceiveBeforeAfterTimeChartData(this, m);
        return;
    }
    case kQueryDrawings: {
        MemberQueryKlineDrawResponse m;
        if (unpack(m))
            d->chartDataHandlerDidRecvKDrawData(this, m);
        return;
    }
    case kSaveDrawings:
    case kDeleteDrawings: {
        CommonBoolResponse m;
        if (!unpack(m))
            return;
        if (type == kSaveDrawings)
            d->chartDataHandlerDidSaveKDraw(this, m);
        else
            d->chartDataHandlerDidDeleteKDraw(this, m);
        return;
    }
    case kChip: {
        HqChipResponse m;
        if (unpack(m))
            d->chartDataHandlerDidRecvStockChip(this, m);
        return;
    }
    case kTimeSharing:
    case kGreyMarketTimeSharing: {
        HqMinuteLineDataResponse m;
        if (unpack(m))
            d->chartDataHandlerDidReceiveFsChartData(this, m, code, type == kGreyMarketTimeSharing);
        return;
    }
    case kFiveDay: {
        HqFiveDayDataResponse m;
        if (unpack(m))
            d->chartDataHandlerDidReceiveFiveDayData(this, m, code);
        return;
    }
    case kKLine: {
        HqHistoryQueryKlineResponse m;
        if (unpack(m))
            d->chartDataHandlerDidReceiveKLineData(this, m, code, increase);
        return;
    }
    case kUsSessionMinutes: {
        HqUsMinuteLineDataResponse m;
        if (unpack(m))
            d->chartDataHandlerDidRecvUSFsChartData(this, m, code);
        return;
    }
    case kMinuteKLine:
    case kPreIpoMinuteKLine: {
        HqHistoryQueryMinuteResponse m;
        if (unpack(m))
            d->chartDataHandlerDidRecvMinKlineData(this, m, code, type == kPreIpoMinuteKLine, increase);
        return;
    }
    case kKLineByDateRange: {
        HqHistoryQueryKlineResponse m;
        if (unpack(m))
            d->chartDataHandlerDidRecvIntervalKData(this, m, code, days);
        return;
    }
    default:
        return;
    }
}

// ---------------------------------------------------------------- HTTPS

QString ChartVIewDataRequestHandel::hostUrl() const
{
    // A host set on this object wins; otherwise the client configuration's current environment
    // decides, read anew for each call.
    return !m_host.isEmpty() ? m_host : QVClientConfig::shareClientConfig().debuger().hostUrl();
}

void ChartVIewDataRequestHandel::reqTimeEntrustData(const QString& code, qint64 marketType, const QString& date)
{
    if (code.isEmpty() || date.isEmpty())
        return;
    post(kEntrustListPath,
         {{QStringLiteral("exchangeType"), exchangeTypeForMarket(marketType)},
          {QStringLiteral("stockCode"), code},
          {QStringLiteral("queryDate"), date}},
         EntrustList);
}

void ChartVIewDataRequestHandel::reqKTradeData(const QString& code, qint64 marketType, const QString& startDate,
                                               const QString& direction, qint64 chartType, qint64 limit)
{
    // Code must have text, but the date and direction are only tested for null: an empty, non-null
    // QString passes and is sent as it is, while a default-constructed one stops the request.
    if (code.isEmpty() || startDate.isNull() || direction.isNull())
        return;
    QJsonObject p{{QStringLiteral("stockCode"), code},
                  {QStringLiteral("exchangeType"), exchangeTypeForMarket(marketType)},
                  {QStringLiteral("startDate"), startDate},
                  {QStringLiteral("queryType"), chartType < 2 ? 1 : queryTypeForChartType(chartType)}};
    // Types 0 and 1 ask by start date alone; direction and limit are added only for the K-line
    // types.
    if (chartType >= 2) {
        p.insert(QStringLiteral("queryDirection"), qv::textIntValue(direction));
        p.insert(QStringLiteral("limit"), limit);
    }
    post(kTradeListPath, p, KTradeList);
}

void ChartVIewDataRequestHandel::reqKTradeDateRange(const QString& code, qint64 marketType, qint64 chartType)
{
    if (code.isEmpty())
        return;
    post(kTradeDateRangePath,
         {{QStringLiteral("stockCode"), code},
          {QStringLiteral("exchangeType"), exchangeTypeForMarket(marketType)},
          {QStringLiteral("queryType"), queryTypeForChartType(chartType)}},
         TradeDateRange);
}

void ChartVIewDataRequestHandel::reqFiveTimeTradeData(const QString& code, qint64 marketType,
                                                      const QString& startDate, const QString& endDate)
{
    if (code.isEmpty() || startDate.isNull() || endDate.isNull())
        return;
    post(kTradeListPath,
         {{QStringLiteral("stockCode"), code},
          {QStringLiteral("exchangeType"), exchangeTypeForMarket(marketType)},
          {QStringLiteral("startDate"), startDate},
          {QStringLiteral("endDate"), endDate},
          {QStringLiteral("queryType"), 5}},
         FiveTimeTradeList);
}

void ChartVIewDataRequestHandel::reqCancelEnturstOrder(const QString& entrustId, const QString& entrustPrice,
                                                       const QString& entrustAmount, const QString& stockCode,
                                                       const QString& exchangeType, qint64 tradeType)
{
    // Passed on unchecked and unchanged; validating the order is up to the caller or the trade
    // handle.
    tradeReqHandle()->reqCancelOrderEntrustInfo(entrustId, entrustPrice, entrustAmount, stockCode, exchangeType,
                                                tradeType);
}

// Common route of the HTTPS calls. An answer must hold a non-empty "ro" status object, then pass
// the success test of its kind, and only then is "data" given to the delegate. Each other outcome
// goes through the failed lambda, so a call leads to one data call or one failure, or to none if
// this object or its delegate is gone.
void ChartVIewDataRequestHandel::post(const QString& path, const QJsonObject& parameters, int kind)
{
    // The answer may come after the chart is closed. The guarded pointer turns null then, and both
    // callbacks test it before touching the object.
    QPointer<ChartVIewDataRequestHandel> self(this);
    // The trade calls name the stock "stockCode" and the mines call "securityCode"; the second is
    // used when the first is absent.
    const QString code = parameters.value(u"stockCode").toString(parameters.value(u"securityCode").toString());
    auto failed = [self, path, code](qint64 codeValue, const QString& message) {
        if (!self)
            return;
        ChartDataRequestFailure f;
        f.path = path;
        f.code = codeValue;
        f.message = message;
        f.stockCode = code;
        self->fail(f);
    };
    QVNetworking::sharedRequest().getDataWithHost(
        hostUrl(), path, qv::HttpParameters(parameters),
        [self, kind, failed](const QJsonValue& answer) {
            if (!self)
                return;
            ChartViewDataRequestHandelDelegate* d = self->delegate();
            if (!d)
                return;
            const QJsonObject object = answer.toObject();
            const QJsonObject ro = object.value(u"ro").toObject();
            if (object.isEmpty() || ro.isEmpty()) {
                failed(-1, QStringLiteral("answer without a status"));
                return;
            }
            const QString respCode = qv::jsonScalarText(ro.value(u"respCode"));
            const QString respMsg = ro.value(u"respMsg").toString();
            const QJsonValue data = object.value(u"data");
            if (kind == InfoMines) {
                // Stricter than the trade calls below: the status must be exactly "0000" and the
                // data a non-empty object. A status of "0000" with empty data therefore fails with
                // code 0, so a receiver must not read code 0 as success.
                if (respCode != u"0000" || !data.isObject() || data.toObject().isEmpty()) {
                    failed(qv::textLongLongValue(respCode), respMsg);
                    return;
                }
                d->chartDataHandlerDidRecvInfoMines(self, data.toObject().toVariantMap());
                return;
            }
            // Here the status is compared as a number, so "0" and "0000" both succeed. A missing
            // status is reported as -1 rather than passing as zero.
            if (respCode.isEmpty() || qv::textLongLongValue(respCode) != 0) {
                failed(respCode.isEmpty() ? -1 : qv::textLongLongValue(respCode), respMsg);
                return;
            }
            switch (kind) {
            case TradeDateRange: {
                const QJsonObject o = data.toObject();
                // The range is useless without its dates, so an empty object is a failure.
                if (o.isEmpty()) {
                    failed(-1, QStringLiteral("answer without data"));
                    return;
                }
                d->chartDataHandlerDidRecvKTradeDateRange(self, qv::jsonScalarText(o.value(u"minTradeDate")),
                                                          qv::jsonScalarText(o.value(u"maxTradeDate")));
                return;
            }
            // The three lists are handed over as raw JSON without a look at their content; the
            // delegate has to cope with a missing or empty list.
            case EntrustList: d->chartDataHandlerDidRecvEntrustData(self, data); return;
            case KTradeList: d->chartDataHandlerDidRecvKTradeData(self, data); return;
            case FiveTimeTradeList: d->chartDataHandlerDidRecvFiveTimeTradeData(self, data); return;
            default: return;
            }
        },
        [failed, path](const qv::HttpError& error) {
            qCInfo(lcChartData).noquote() << "chart call" << path << "failed:" << error.description();
            // Transport errors share code -1 with unreadable answers, so only the message tells
            // them apart.
            failed(-1, error.description());
        });
}

#pragma once

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "core/base/QVNotificationCenter.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QVSocketManager;
class QVStockItem;
class QVTradeDataRequestBase;
class KlineDraw;
namespace google::protobuf {
class Message;
}

// The object through which a screen asks the servers for chart data: time-sharing, five-day,
// K-line and minute K-line data, US session minutes, K-lines by date range, basic quotes, total
// shares, chip distribution, saved drawings, corporate events and the user's own trades and
// orders. Each screen owns its own handler; answers reach only the handler that asked (its
// request ids carry its owner token) and go to its delegate unchanged. Several requests may be
// outstanding at once. Main thread only.
class ChartVIewDataRequestHandel : public QObject {
    Q_OBJECT
public:
    // Request types.
    static constexpr int kBasicQuote = 31;
    static constexpr int kTotalShares = 81;
    static constexpr int kBeforeAfterMinutes = 86;
    static constexpr int kQueryDrawings = 87;
    static constexpr int kDeleteDrawings = 89;
    static constexpr int kSaveDrawings = 90;
    static constexpr int kTimeSharing = 123;
    static constexpr int kKLine = 125;
    static constexpr int kInfoMines = 153;
    static constexpr int kUsSessionMinutes = 10026;
    static constexpr int kMinuteKLine = 10040;
    static constexpr int kGreyMarketTimeSharing = 10044;
    static constexpr int kChip = 10106;
    static constexpr int kKLineByDateRange = 10120;
    static constexpr int kPreIpoMinuteKLine = 10139;
    static constexpr int kFiveDay = 10145;

    static inline const QString kInfoMinesPath = QStringLiteral("/infomine/queryDividendsNew");
    static inline const QString kEntrustListPath = QStringLiteral("/stock-ext/queryLastDayEntrustList");
    static inline const QString kTradeListPath = QStringLiteral("/stock/queryTradeList");
    static inline const QString kTradeDateRangePath = QStringLiteral("/stock/queryTradeDateRange");

    explicit ChartVIewDataRequestHandel(QObject* parent = nullptr);
    ~ChartVIewDataRequestHandel() override;

    // Held weakly: a QObject delegate that has gone away is never called; any other must outlive
    // the handler or be reset.
    ChartViewDataRequestHandelDelegate* delegate() const;
    void setDelegate(ChartViewDataRequestHandelDelegate* delegate);

    // The trade facade that cancels orders from chart tags (made on first use).
    // The trade requests the chart sends (cancelling an order from its tags).
    QVTradeDataRequestBase* tradeReqHandle();
    void setTradeReqHandle(QVTradeDataRequestBase* handle);

    // Chart data of a chart type: 0 time-sharing (10044 for grey-market codes, else 123), 1 five
    // days (10145), 2, 3, 4, 11, 12 day to year K-lines (125), anything else minute K-lines
    // (10139 with the pre-IPO flag, else 10040). Direction "1" asks for newer data (an increment).
    void reqForChartData(const QString& code, qint64 chartType, qint64 fqType, qint64 limit, const QString& dataType,
                         const QString& startTime, const QString& direction = QStringLiteral("0"),
                         bool isPreIPO = false);
    // US minutes of one session (0 pre-market, 1 regular, 2 after-hours, 3 overnight, 4 all).
    void reqUSFsData(const QVStockItem& stock, qint64 timeTradingType, const QString& startTime);
    void reqForBeforeAfterTimeChartData(const QString& code, const QString& dataType);
    void reqIntervalKline(const QString& code, const QString& dataType, qint64 chartType, qint64 fqType,
                          const QString& start, const QString& end, qint64 dayCount);
    void reqBaseStockInfo(const QString& code, const QString& dataType, const QString& extraReqId = {});
    void reqQueryFlowStockIssues(const QString& codes, const QString& dataType, const QString& date);
    void reqChipForStock(const QString& code, const QString& dataType, const QString& date);
    void reqQueryKlineDraw(const QString& code, const QString& dataType, qint64 chartType, qint64 techIndexType,
                           qint64 lineType);
    // True when sent.
    bool reqSaveKlineDraw(const QString& code, const QString& dataType, qint64 chartType, qint64 techIndexType,
                          const QList<KlineDraw>& datas);
    void reqDeleteKlineDraw(const QString& code, const QString& dataType, qint64 chartType, qint64 techIndexType,
                            const QList<KlineDraw>& datas);
    void reqKInfoMines(const QString& code, const QString& dataType, qint64 chartType, const QString& startTime,
                       const QString& endTime);
    // The user's orders and trades for chart tags (market type 0 HK, 2 US, others A-share).
    void reqTimeEntrustData(const QString& code, qint64 marketType, const QString& date);
    void reqKTradeData(const QString& code, qint64 marketType, const QString& startDate, const QString& direction,
                       qint64 chartType, qint64 limit);
    void reqKTradeDateRange(const QString& code, qint64 marketType, qint64 chartType);
    void reqFiveTimeTradeData(const QString& code, qint64 marketType, const QString& startDate,
                              const QString& endDate);
    void reqCancelEnturstOrder(const QString& entrustId, const QString& entrustPrice, const QString& entrustAmount,
                               const QString& stockCode, const QString& exchangeType, qint64 tradeType);

    // The common send step: registers for the answer and sends on the connection (0 platform,
    // 1 quote) with the given id, or a new one of this handler's.
    void _getPbDataWithRequestMsgType(int requestType, const google::protobuf::Message& message, int connection,
                                      const QString& requestId = {});
    // The answer observer (the notification's object is the response envelope).
    void handleCallback(const QVNotification& notification);

    // The socket manager requests go through (the shared one unless a test sets another) and the
    // HTTPS host (the environment's main REST host unless set).
    void setSocketManager(QVSocketManager* manager) { m_manager = manager; }
    void setHostUrl(const QString& host) { m_host = host; }

    // The request id parts an answer carries back.
    static QString stockCodeOfRequestId(const QString& requestId);
    static bool isIncreaseRequestId(const QString& requestId) { return requestId.contains(QLatin1String("_right")); }
    // "exchangeType" and "queryType" of the trade-tag calls.
    static QString exchangeTypeForMarket(qint64 marketType);
    static int queryTypeForChartType(qint64 chartType);

private:
    void post(const QString& path, const QJsonObject& parameters, int kind);
    void fail(const ChartDataRequestFailure& failure);
    QString hostUrl() const;

    ChartViewDataRequestHandelDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QVSocketManager* m_manager = nullptr;
    QPointer<QVTradeDataRequestBase> m_tradeReqHandle;
    QString m_host;
};

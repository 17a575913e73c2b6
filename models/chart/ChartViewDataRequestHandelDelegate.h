#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariantMap>

class ChartVIewDataRequestHandel;
class HqBasicDataVo;
class HqMinuteLineDataResponse;
class HqUsMinuteLineDataResponse;
class HqFiveDayDataResponse;
class HqHistoryQueryKlineResponse;
class HqHistoryQueryMinuteResponse;
class MemberQueryKlineDrawResponse;
class CommonBoolResponse;
class HqChipResponse;
class HqPDataResponse;

// Why a chart data request brought nothing: the request type (socket) or path (HTTPS), the
// server's code (-1: the request never reached the server or the transport failed) and message,
// and the security code the request carried (empty when it carries none).
struct ChartDataRequestFailure {
    int requestType = 0;
    QString path;
    qint64 code = -1;
    QString message;
    QString stockCode;
    // The request never left: its connection was not up (it may be asked again once it is).
    bool notSent = false;
};

// What a chart data request handler reports to the screen that owns it. Every method is optional:
// the defaults do nothing. The first argument is always the handler.
class ChartViewDataRequestHandelDelegate {
public:
    virtual ~ChartViewDataRequestHandelDelegate() = default;

    virtual void chartDataHandlerDidRecvFlowStockIssue(ChartVIewDataRequestHandel*, const QString& totShr) { (void)totShr; }
    // Returns whether the delegate took the basic quote; when it did not, the form with the
    // request id is called instead.
    virtual bool chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo&) { return false; }
    virtual void chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel*, const HqBasicDataVo&,
                                                         const QString& requestId)
    {
        (void)requestId;
    }
    virtual void chartDataHandlerDidReceiveFsChartData(ChartVIewDataRequestHandel*, const HqMinuteLineDataResponse&,
                                                       const QString& stockCode, bool isPreIpo)
    {
        (void)stockCode;
        (void)isPreIpo;
    }
    virtual void chartDataHandlerDidRecvUSFsChartData(ChartVIewDataRequestHandel*, const HqUsMinuteLineDataResponse&,
                                                      const QString& stockCode)
    {
        (void)stockCode;
    }
    virtual void chartDataHandlerDidReceiveFiveDayData(ChartVIewDataRequestHandel*, const HqFiveDayDataResponse&,
                                                       const QString& stockCode)
    {
        (void)stockCode;
    }
    virtual void chartDataHandlerDidReceiveKLineData(ChartVIewDataRequestHandel*, const HqHistoryQueryKlineResponse&,
                                                     const QString& stockCode, bool reqIncrease)
    {
        (void)stockCode;
        (void)reqIncrease;
    }
    virtual void chartDataHandlerDidRecvMinKlineData(ChartVIewDataRequestHandel*, const HqHistoryQueryMinuteResponse&,
                                                     const QString& stockCode, bool isPreIpo, bool reqIncrease)
    {
        (void)stockCode;
        (void)isPreIpo;
        (void)reqIncrease;
    }
    virtual void chartDataHandlerDidRecvIntervalKData(ChartVIewDataRequestHandel*, const HqHistoryQueryKlineResponse&,
                                                      const QString& stockCode, qint64 days)
    {
        (void)stockCode;
        (void)days;
    }
    virtual void chartDataHandlerDidRecvKDrawData(ChartVIewDataRequestHandel*, const MemberQueryKlineDrawResponse&) {}
    virtual void chartDataHandlerDidSaveKDraw(ChartVIewDataRequestHandel*, const CommonBoolResponse&) {}
    virtual void chartDataHandlerDidDeleteKDraw(ChartVIewDataRequestHandel*, const CommonBoolResponse&) {}
    virtual void chartDataHandlerDidRecvInfoMines(ChartVIewDataRequestHandel*, const QVariantMap& data) { (void)data; }
    virtual void chartDataHandlerDidRecvStockChip(ChartVIewDataRequestHandel*, const HqChipResponse&) {}
    virtual void chartDataHandlerDidRecvEntrustData(ChartVIewDataRequestHandel*, const QJsonValue& data) { (void)data; }
    virtual void chartDataHandlerDidRecvKTradeData(ChartVIewDataRequestHandel*, const QJsonValue& data) { (void)data; }
    virtual void chartDataHandlerDidRecvKTradeDateRange(ChartVIewDataRequestHandel*, const QString& minDate,
                                                        const QString& maxDate)
    {
        (void)minDate;
        (void)maxDate;
    }
    virtual void chartDataHandlerDidRecvFiveTimeTradeData(ChartVIewDataRequestHandel*, const QJsonValue& data)
    {
        (void)data;
    }
    virtual void chartDataHandlerDidReceiveBeforeAfterTimeChartData(ChartVIewDataRequestHandel*, const HqPDataResponse&) {}
    // A request failed: a non-zero answer code, a transport failure, an unsuccessful HTTPS answer
    // or a request the socket layer could not send.
    virtual void chartDataHandlerDidFail(ChartVIewDataRequestHandel*, const ChartDataRequestFailure& failure)
    {
        (void)failure;
    }
};

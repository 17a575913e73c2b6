#pragma once

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockModel.h"
#include "proto/warrant_futures_quote.pb.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ChartVIewDataRequestHandel;
struct QVNotification;
namespace google::protobuf {
class Message;
}

// The server side of the warrant screener's header, without widgets: the underlying's quote
// (basic quote 31 through the feed's own request handler, the statistics push of topic "11"
// merged into the data centre's record, header rewrites throttled to one per push interval with
// the newest push always shown) and the call/put and bull/bear shares of its warrants (10067).
// The page owns the feed, hands it the underlying and draws what the blocks give it.
//
// What asks again: the page's 3-second tick in the table state, a new underlying, a reset, a
// permission or market-open change and the table's manual refresh; never an answer or a push.
// Main thread.
class QVWarrantStrategyFeed : public QObject, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    static constexpr int kRatioRequest = 10067;
    static constexpr double kMinPushInterval = 0.3;
    static inline const QString kStatisticsTopic = QStringLiteral("11");

    // The header's quote texts with their colours: the price line (price, change, rate) and the
    // day's range "low ~ high" with each part coloured against the previous close.
    struct Header {
        QString priceText;
        // A skin colour name; empty when the security cannot trade (drawn light grey).
        QString priceColorName;
        // Unset when the record lacks its low or high: the range label keeps what it shows.
        std::optional<QString> waveText;
        QString lowColorName;
        QString highColorName;
        // Characters of the low part; the high part starts 3 characters after it.
        qsizetype lowLength = 0;
    };

    // Transport, replaceable by tests: the basic quote (code, data type, request id suffix "1"
    // or "0"), the push subscription and its end, and any other request (connection, type,
    // message, id).
    using BaseQuoteSender = std::function<void(const QString& code, const QString& dataType, const QString& extraReqId)>;
    using SubscribeSender = std::function<void(const QString& code, const QString& dataType, bool subscribe)>;
    using RequestSender = std::function<void(int connection, int requestType, const google::protobuf::Message& message,
                                             const QString& requestId)>;

    explicit QVWarrantStrategyFeed(QObject* parent = nullptr);
    ~QVWarrantStrategyFeed() override;

    void setBaseQuoteSender(BaseQuoteSender s) { m_baseQuoteSender = std::move(s); }
    void setSubscribeSender(SubscribeSender s) { m_subscribeSender = std::move(s); }
    void setRequestSender(RequestSender s) { m_sender = std::move(s); }

    // ---- what the page draws
    std::function<void(const Header&)> headerBlock;
    // The underlying was queried (the page shows it in the search box and tells the centre).
    std::function<void(const QVStockModel& stock)> queriedBlock;
    // An accepted ratio answer.
    std::function<void(const HqWarrantTypeRatioResponse&)> ratioBlock;

    // ---- the underlying's quote
    // Makes the item the underlying and brings its quote up to date (a manual refresh asks even
    // for the security already shown).
    void queryCurrentStockData(const QVStockItem& item, bool isManualRefresh);
    // Makes the item the underlying without asking anything (a host sets it before its own
    // requests); a new security takes its data-centre record and ends the old subscription.
    void setStockModel(const QVStockItem& item);
    // The basic quote of the underlying; with reOrder its answer also subscribes the pushes.
    void reqStockInfoDataNeedReOrder(bool reOrder);
    void chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel* handler, const HqBasicDataVo& detail,
                                                 const QString& requestId) override;
    void reqOrderStockInfo(const QString& code, const QString& dataType);
    void unSubscribeStockInfo();
    // A statistics push (notification object: the packed push).
    void pushCallback(const QVNotification& notification);
    // Rewrites the header from the record (nothing while no record is held).
    void updateStockInfo();
    // "KSMarketOpenTypeNotification" with its open type.
    void marketOpenTypeChanged(int openType);

    // ---- the type ratios
    void requestWarrantTypeRate();
    void pbWarrantTypeRateCallback(const QVNotification& notification);
    const std::optional<HqWarrantTypeRatioResponse>& rateResp() const { return m_rateResp; }
    void dropRateResp() { m_rateResp.reset(); }

    // ---- state
    const QVStockModel& stockModel() const { return m_stockModel; }
    std::shared_ptr<QVStockModel> stockEntity() const { return m_stockEntity; }
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }
    // What the page reports to the market-open rule (0 unless set).
    int marketType() const { return m_marketType; }
    int stockType() const { return m_stockType; }
    void setMarketType(int v) { m_marketType = v; }
    void setStockType(int v) { m_stockType = v; }

    // The header of a record; the page's market and security type choose A-share decimals.
    static Header headerFor(const QVStockModel& record, int pageStockType);
    // Decimals of the change amount.
    static int changeDecimals(double last, const QVStockModel& record, int pageStockType);
    // Seconds between two pushed header rewrites: the configured frequency, at least 0.3.
    static double pushInterval();

    // The push throttle (its clock is injectable for tests).
    DelayTimeModel& delayModel() { return m_delayModel; }
    ChartVIewDataRequestHandel& reqHandle();

private:
    void send(int connection, int requestType, const google::protobuf::Message& message, const QString& requestId);
    void drawHeader();

    QVStockModel m_stockModel;
    std::shared_ptr<QVStockModel> m_stockEntity;
    std::optional<QVStockItem> m_orderedItem;
    std::optional<HqWarrantTypeRatioResponse> m_rateResp;
    int m_marketType = 0;
    int m_stockType = 0;
    ChartVIewDataRequestHandel* m_reqHandle = nullptr;
    DelayTimeModel m_delayModel;
    BaseQuoteSender m_baseQuoteSender;
    SubscribeSender m_subscribeSender;
    RequestSender m_sender;
};

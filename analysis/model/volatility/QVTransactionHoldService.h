#pragma once

#include "analysis/model/volatility/QVTransactionHoldRecords.h"
#include "analysis/model/volatility/QVOptionPagedRequests.h"
#include "data/security/QVStockItem.h"
#include "net/socket/QVSocketManager.h"

#include <QObject>

#include <functional>
#include <optional>

struct QVNotification;
namespace google::protobuf {
class Message;
}

// The requests and held records of the put/call pane for its underlying: the daily put/call
// series, 300 days a page (10133), and the per-expiry statistics (10134), on the quote
// connection. Answers are taken when their request id is this service's and their code is 0;
// anything else changes nothing. Main thread only.
//
// What makes it ask: a new or re-chosen underlying, the page's request and the pane's
// appearance (both); the pane's tick, about once a minute in US trading hours or every tick
// while the shown tab's list is empty; the chart reaching its left end after a full page (one
// older page of the daily series) and its right end after the held count changed (a tick with
// the minute flag). While older pages are wanted, requests leave the daily series alone and each
// daily answer extends it to the left.
class QVTransactionHoldService : public QObject {
    Q_OBJECT
public:
    static constexpr quint32 kRatioRequest = 10133;
    static constexpr quint32 kStatisticsRequest = 10134;
    static constexpr const char* kOlderPageSuffix = qv::kOlderPageSuffix;
    static constexpr int kDayPage = 300;

    using Sender = qv::OptionRequestSender;

    explicit QVTransactionHoldService(QObject* parent = nullptr);
    ~QVTransactionHoldService() override;

    // Test seams: where requests go, whether the US market trades now, the US date and time
    // ("yyyy/MM/dd HH:mm:ss", server clock).
    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setTradingTimeProvider(std::function<bool()> provider) { m_isTradingTime = std::move(provider); }
    void setUsDateProvider(std::function<QString()> provider) { m_usDate = std::move(provider); }

    // After a daily answer: replaced (false) or older days put before the held ones (true, with
    // their number).
    std::function<void(bool older, qsizetype added)> ratiosAnswered;
    std::function<void()> statisticsAnswered;

    // True when the underlying changed (both lists are then empty).
    bool setStockItem(const std::optional<QVStockItem>& item);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    // The shown tab: 0 ratios, 1 volume and open interest, 2 per expiry.
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index) { m_currentIndex = index; }
    bool needReqNewData() const { return m_paging.needReqNewData; }
    qint64 dataCount() const { return m_paging.dataCount; }
    void resetPaging();

    const QVPCRatioModelList& usOptionPcrArray() const { return m_usOptionPcrArray; }
    const QVPCRatioModelList& usOptionVixMinutesArray() const { return m_usOptionVixMinutesArray; }

    void requestData();
    void refreshEvent(bool minute);
    void kLineChartDidScrollToLeft();
    void kLineChartDidScrollToRight();

    void reqForUsOptionPcrInfo(const QString& code, const QString& dataType);
    void reqForUsOptionVixMinutesInfo(const QString& code);

    // Answer handlers (public for tests).
    void usOptionPcrCallback(const QVNotification& n);
    void usOptionStatisticsCallback(const QVNotification& n);

private:
    void send(quint32 type, const google::protobuf::Message& request, bool olderPage = false);

    Sender m_sender;
    std::function<bool()> m_isTradingTime;
    std::function<QString()> m_usDate;
    std::optional<QVStockItem> m_stockItem;
    int m_currentIndex = 0;
    qv::OlderPaging m_paging;
    QVPCRatioModelList m_usOptionPcrArray;
    QVPCRatioModelList m_usOptionVixMinutesArray;
};

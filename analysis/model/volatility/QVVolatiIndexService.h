#pragma once

#include "analysis/model/volatility/QVVolatiIndexRecords.h"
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

// The requests and held records of the volatility index pane for its underlying: today's
// minutes (10127) and the day records, 500 a page (10126), on the quote connection. Answers are
// taken when their request id is this service's and their code is 0; anything else changes
// nothing. Main thread only.
//
// What makes it ask: a new or re-chosen underlying and the pane's appearance (both requests);
// the pane's tick, about once a minute in US trading hours or every tick while the shown tab's
// list is empty; the chart reaching its left end with a full last page (one older page) and its
// right end after the held count changed (a refresh). While older pages are wanted, refreshes
// leave the day records alone and each day answer extends them to the left.
class QVVolatiIndexService : public QObject {
    Q_OBJECT
public:
    static constexpr quint32 kDayRequest = 10126;
    static constexpr quint32 kMinuteRequest = 10127;
    static constexpr const char* kOlderPageSuffix = qv::kOlderPageSuffix;
    static constexpr int kDayPage = 500;

    using Sender = qv::OptionRequestSender;

    explicit QVVolatiIndexService(QObject* parent = nullptr);
    ~QVVolatiIndexService() override;

    // Test seams: where requests go, whether the US market trades now, and the US date and time
    // ("yyyy/MM/dd HH:mm:ss", server clock).
    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setTradingTimeProvider(std::function<bool()> provider) { m_isTradingTime = std::move(provider); }
    void setUsDateProvider(std::function<QString()> provider) { m_usDate = std::move(provider); }

    // After a day answer: replaced (false) or older records put before the held ones (true, with
    // their number).
    std::function<void(bool older, qsizetype added)> dayAnswered;
    // After a minute answer, with the answer's data type.
    std::function<void(const QString& dataType)> minutesAnswered;

    // True when the underlying changed (both lists are then empty).
    bool setStockItem(const std::optional<QVStockItem>& item);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }

    // The shown tab: 0 intraday, 1 day.
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index) { m_currentIndex = index; }
    bool needReqNewData() const { return m_paging.needReqNewData; }
    qint64 dataCount() const { return m_paging.dataCount; }
    // The view's setup: no older pages wanted, no paging decision yet.
    void resetPaging();

    const QVOptionModelList& fsDataArray() const { return m_fsDataArray; }
    const QVOptionModelList& dayKDataArray() const { return m_dayKDataArray; }

    void refreshData();
    void refreshEvent(bool minute);
    void kLineChartDidScrollToLeft();
    void kLineChartDidScrollToRight();

    void reqForUsOptionVixKlineInfo(const QString& code, const QString& dataType);
    void reqForUsOptionVixMinutesInfo(const QString& code);
    QString currentUSDate() const;

    // Answer handlers (public for tests).
    void usOptionVixKlineCallback(const QVNotification& n);
    void usOptionVixMinutesCallback(const QVNotification& n);

private:
    void send(quint32 type, const google::protobuf::Message& request, bool olderPage = false);
    bool isTradingTime() const;

    Sender m_sender;
    std::function<bool()> m_isTradingTime;
    std::function<QString()> m_usDate;
    std::optional<QVStockItem> m_stockItem;
    int m_currentIndex = 1;
    qv::OlderPaging m_paging;
    QVOptionModelList m_fsDataArray;
    QVOptionModelList m_dayKDataArray;
};

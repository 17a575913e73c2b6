#pragma once

#include "data/security/QVStockItem.h"
#include "proto/order_book_tick.pb.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

struct QVNotification;

// The requests and answers of the compact deal statistics beside a tick list: request 10116 for
// the shown security at most once per 5 whole seconds (at once on a new security, with no rows,
// on a market state change or a regained quote right), answers taken only when they are this
// feed's and name the current security ("__" and the code ends the request id), the rows kept
// ordered by share, largest first. No timer: the host's refresh drives it. Main thread; the
// owner keeps it.
class DealsStatisticsFeed : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    using Sender = std::function<void(const HqRealTimeTradeStaticsV2Request&, const QString& requestId)>;

    explicit DealsStatisticsFeed(QObject* parent = nullptr);
    ~DealsStatisticsFeed() override;

    // The host's refresh: a new security clears the rows and forces a request.
    void reqTradeStatics(const QVStockItem& item, int showDataRow);
    void refreshTradeStatics(bool force);
    void requestTradeStaticsData();
    // An answer of the quote connection (tests hand one in directly).
    void takeAnswer(int responseCode, const QString& requestId, const HqTradeStaticsV2Response& answer);
    void clearData();
    // While shown, the feed follows market state and quote-right changes.
    void setObserving(bool on);

    const std::optional<QVStockItem>& item() const { return m_item; }
    const QList<HqTradeStaticsVO>& rows() const { return m_rows; }
    const QString& preClosePrice() const { return m_preClosePrice; }
    // The share text of the first (largest) row; empty without rows.
    const QString& maxRate() const { return m_maxRate; }
    int showDataRow() const { return m_showDataRow; }
    std::optional<QDateTime> lastReqDate() const { return m_lastReqDate; }
    int requestsSent() const { return m_requestsSent; }

    // Called after every change of the rows.
    std::function<void()> changed;

    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Replaces the quote connection (tests).
    void setSender(Sender sender) { m_sender = std::move(sender); }
    // Replaces the auto-refresh right of the security (tests); unset: the user's rights.
    void setAutoRefreshAllowed(std::function<bool(const QVStockItem&)> allowed) { m_autoRefresh = std::move(allowed); }
    QString requestIdPrefix() const;

private:
    void onAnswer(const QVNotification& n);
    QDateTime now() const;

    std::optional<QVStockItem> m_item;
    QList<HqTradeStaticsVO> m_rows;
    QString m_preClosePrice;
    QString m_maxRate;
    int m_showDataRow = 0;
    std::optional<QDateTime> m_lastReqDate;
    int m_requestsSent = 0;
    // The last request is unanswered, and the refreshes that passed while it was.
    bool m_awaiting = false;
    int m_refreshesAwaiting = 0;
    bool m_registered = false;
    bool m_observing = false;
    Clock m_clock;
    Sender m_sender;
    std::function<bool(const QVStockItem&)> m_autoRefresh;
};

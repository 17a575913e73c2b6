#pragma once

#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ChartVIewDataRequestHandel;
class QVStockModel;
struct QVNotification;

// The quote behind the set-alert page's header: the security's snapshot from the data centre,
// its basic quote (request 31) and, where the member's rights give live quotes, the statistics
// push (topic "11") merged into it, redrawn at most once per push interval; for a US option also
// the underlying's snapshot, which the alert editor checks prices against. The page owns one and
// draws the header from it on every update.
//
// The quote is asked for when the security changes, when the page comes on screen, on the manual
// refresh button, on a quote-permission change that concerns the security and on a market-state
// change of its market; never from its own answers (the underlying's request follows the
// option's answer once).
class QVStockWarningQuoteFeed : public QObject, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    struct HeaderTexts {
        QString name;
        QString price;
        QString change;
        // The skin colour of price and change; empty: the system's light grey (no trading).
        QString colorName;
        bool operator==(const HeaderTexts&) const = default;
    };

    static inline const QString kRiseColor = QStringLiteral("kTheme_main_rise");
    static inline const QString kFallColor = QStringLiteral("kTheme_main_fall");
    static inline const QString kSameColor = QStringLiteral("kTheme_main_stop");
    static inline const QString kRelatedStockReqId = QStringLiteral("RelatedStock");
    static inline const QString kStatisticsTopic = QStringLiteral("11");
    static constexpr double kMinPushInterval = 0.3;

    explicit QVStockWarningQuoteFeed(QObject* parent = nullptr);
    ~QVStockWarningQuoteFeed() override;

    // The header is to be drawn again (after an answer, a throttled push, a request).
    std::function<void()> updated;
    // The member's quote rights for the security changed: the refresh button and the delay tip
    // are to be shown or hidden again.
    std::function<void()> rightsChanged;
    // The live-quote rule of a security (tests replace it; default: the member's rights).
    std::function<bool(const QVStockItem&)> supportAutoRefresh;

    // A new security: its snapshot and its underlying's from the data centre.
    void setSecurity(const QVStockItem& stock);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    int marketType() const { return m_marketType; }
    int stockType() const { return m_stockType; }
    const std::shared_ptr<QVStockModel>& stockEntity() const { return m_stockEntity; }
    const std::shared_ptr<QVStockModel>& relateStock() const { return m_relateStock; }
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }

    // The quote steps of a page request: a subscribing quote request where quotes refresh by
    // themselves (only when the security changed or nothing is subscribed), else a one-shot one.
    void requestQuote(bool securityChanged);
    void reqBaseStockInfo(const QString& code, const QString& dataType);
    void chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel* handler, const HqBasicDataVo& record,
                                                 const QString& requestId) override;
    void reqOrderStockInfo(const QString& code, const QString& dataType);
    void reqUnorderStock(const QString& code, const QString& dataType);
    void unSubscribeStockInfo();
    void pushCallback(const QVNotification& notification);

    // The delayed-quote tip shows; the manual refresh button shows.
    bool isDelayed() const;
    bool refreshButtonVisible() const;
    // The banner type of the switch to real-time quotes.
    qint64 delaySwitchType() const;

    // "KQVNotificationHqPermissionSwitch" (mask of changed rights) and "KSMarketOpenTypeNotification".
    void hqPermissionSwitch(qint64 mask);
    void fetchPushBaseStockInfo(int openType);
    // The page came on screen / went away.
    void viewWillAppear();
    void viewWillDisappear();

    // The header's three texts and colour of a snapshot.
    static HeaderTexts headerTexts(const QVStockModel& snapshot);
    static double ycloseValue(const QVStockModel& snapshot);
    static double pushInterval();

    DelayTimeModel& delayModel() { return m_delayModel; }
    ChartVIewDataRequestHandel& reqHandle();

private:
    bool autoRefresh() const;
    bool hkWithoutRealTime() const;
    void drawNow();

    std::optional<QVStockItem> m_stockItem;
    int m_marketType = 0;
    int m_stockType = 0;
    std::shared_ptr<QVStockModel> m_stockEntity;
    std::shared_ptr<QVStockModel> m_relateStock;
    std::optional<QVStockItem> m_orderedItem;
    ChartVIewDataRequestHandel* m_reqHandle = nullptr;
    DelayTimeModel m_delayModel;
};

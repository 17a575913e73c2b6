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

// The live data behind the price line of a stock sub-panel on the multi-stock page: the
// security's basic quote (request 31 through the panel's own request handler), the shared quote
// snapshot of the data centre, the statistics push (topic "11", notify types 0 and, for
// grey-market codes, 20) merged into the snapshot, and the price line drawn at most once per
// push interval (the configured frequency, at least 0.3 s) with a trailing draw of the newest
// push. The quote is asked again when the market's open type changes in a way that concerns the
// security and, for US securities whose quotes the user may not see pushed, on every tick of the
// page (3 s). The sub-panel owns the feed and draws what it hands over. Main thread.
class SubStockPriceFeed : public QObject, public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    // The three texts of the price line and their colour name.
    struct PriceLine {
        QString lastPrice;
        QString change;
        QString changeRatio;
        QString colorName;
        bool operator==(const PriceLine&) const = default;
    };
    using DrawBlock = std::function<void(const PriceLine&)>;

    static inline const QString kRiseColor = QStringLiteral("kTheme_main_rise");
    static inline const QString kFallColor = QStringLiteral("kTheme_main_fall");
    static inline const QString kSameColor = QStringLiteral("kTheme_main_stop");
    // The shortest push interval, whatever the configuration says.
    static constexpr double kMinPushInterval = 0.3;

    explicit SubStockPriceFeed(QObject* parent = nullptr);
    ~SubStockPriceFeed() override;

    // Where the price line goes.
    void setDrawBlock(DrawBlock block) { m_drawBlock = std::move(block); }

    // The panel's security: a new one (code or data type differ, or no snapshot yet) takes the
    // data centre's snapshot of its code, ends the previous one's subscription and drops a
    // pending draw of its snapshot. Neither requests nor subscribes.
    void setStockItem(const QVStockItem& stock);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    std::shared_ptr<QVStockModel> stockEntity() const { return m_stockEntity; }
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }
    bool reqBaseDataSuccess() const { return m_reqBaseDataSuccess; }

    // The basic quote (request 31); nothing for an empty code or data type.
    void reqBaseStockInfo(const QString& code, const QString& dataType);
    // The answer: merged into the snapshot, price and change texts made again, drawn, and the
    // security subscribed when it gets pushed quotes.
    void chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel* handler, const HqBasicDataVo& record,
                                                 const QString& requestId) override;
    // Subscribes the statistics push of the security (a repeat changes nothing).
    void reqOrderStockInfo(const QVStockItem& stock);
    // Ends the subscription.
    void reqUnorderStock(const QString& code, const QString& dataType);
    // A statistics push (notification object: the packed push).
    void pushCallback(const QVNotification& notification);
    // Draws the price line of the snapshot (making its change ratio signed when it has no "%").
    void refreshPriceData(QVStockModel& snapshot);
    // Asks for the quote of the security again (the panel's watchlist button is the panel's).
    void refreshLastPriceView(const QVStockItem& stock);
    // The page's 3-second tick: US securities the user may not see pushed are asked again.
    void tickRefresh();
    // The panel's view came on screen / goes away: the open-type notice is observed meanwhile.
    void viewWillAppear();
    void viewWillDisappear();
    // "KSMarketOpenTypeNotification" (object: the open type).
    void fetchPushTradeStockInfo(const QVNotification& notification);

    // The price line of a snapshot by the panel's rules; a ratio without "%" that is above 0
    // becomes signed in the snapshot too.
    static PriceLine priceLineFor(QVStockModel& snapshot);
    // Seconds between two draws: the configured frequency, at least 0.3.
    static double pushInterval();

    // The redraw throttle (its clock is injectable for tests).
    DelayTimeModel& delayModel() { return m_delayModel; }
    ChartVIewDataRequestHandel& reqHandle();

private:
    // Makes the last price and change texts again from their numbers.
    void reformatPrices(QVStockModel& snapshot) const;
    void drawThrottled();
    void draw();

    std::optional<QVStockItem> m_stockItem;
    std::shared_ptr<QVStockModel> m_stockEntity;
    std::optional<QVStockItem> m_orderedItem;
    bool m_reqBaseDataSuccess = false;
    ChartVIewDataRequestHandel* m_reqHandle = nullptr;
    DelayTimeModel m_delayModel;
    DrawBlock m_drawBlock;
};

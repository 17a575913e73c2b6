#pragma once

#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "quote/model/AroundMarketRules.h"
#include "ui/controls/QVBaseView.h"

#include <functional>
#include <memory>
#include <optional>

class QVLabel;
struct QVNotification;

// A one-line strip with a US security's quote in an extended session: the session's title, last
// price, change, change percent and, when asked, the trade time in US Eastern time. Kind 0 picks
// pre-market, after-hours or overnight by the current US session, kind 1 shows pre-market and
// after-hours only, kind 2 the overnight session only. It asks the session's snapshot (10107
// pre/post, 10150 overnight), subscribes its pushes (topic "23" as notify 33, topic "35" as notify
// 60) and redraws at most once per push interval; a push inside the interval is drawn at its end.
// Hosts call refreshAroundMarketData() whenever they show or refresh a security.
class QVAroundMarketVC : public QVBaseView {
    Q_OBJECT
public:
    static constexpr int kBfAfRequest = 10107;
    static constexpr int kOvernightRequest = 10150;
    static constexpr int kBfAfNotify = 33;
    static constexpr int kOvernightNotify = 60;
    using MouseDownBlock = std::function<void(qint64 usMarketTimeType)>;

    explicit QVAroundMarketVC(qint64 type = qv::AroundMarketRules::kAutomatic, QWidget* parent = nullptr);
    ~QVAroundMarketVC() override;
    static std::unique_ptr<QVAroundMarketVC> creatAroundMarket(const QVStockItem& item, qint64 type);
    static std::unique_ptr<QVAroundMarketVC> creatAroundMarketWithStockItem(const QVStockItem& item);

    // Shows, refreshes (the same security) or, with nothing, clears the strip.
    void refreshAroundMarketData(const std::optional<QVStockItem>& item);
    void setDisplayTime(bool display);
    bool displayTime() const { return m_displayTime; }
    // Title, price, change and percent in the 11-point font.
    void setScreenDataUI();
    void setPermissinoFlag(bool flag) { m_permissinoFlag = flag; }
    void setMouseDownBlock(MouseDownBlock block) { m_mouseDownBlock = std::move(block); }
    void setType(qint64 type) { m_type = type; }
    qint64 type() const { return m_type; }
    void setStockItem(const QVStockItem& item) { m_stockItem = item; }
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }

    // The quote of the session shown (kind 1 pre/post, kind 2 overnight, kind 0 by session).
    const qv::ExtendedSessionQuote* currentDataVo() const;
    qint64 isPrePostDeal() const { return m_isPrePostDeal; }
    bool supportBfAft() const { return m_supportBfAft; }
    bool supportUSOverNight() const { return m_supportUSOverNight; }
    const std::optional<QVStockItem>& orderedItem() const { return m_orderedItem; }
    DelayTimeModel& delayModel() { return m_delayModel; }
    int redrawCount() const { return m_redrawCount; }
    QVLabel* titleLabel() const { return m_befAfterTit; }
    QVLabel* priceLabel() const { return m_priceTxt; }
    QVLabel* changeLabel() const { return m_highAndLow; }
    QVLabel* percentLabel() const { return m_highAndLowLimited; }
    QVLabel* timeLabel() const { return m_lblTime; }

    // Steps and observers.
    void cleanState();
    void getCurrentBefAfterMarketType();
    void reqBfAfOrOverNightData();
    void reqOrderBfAftOrOverNight();
    void reqUnorderBfAftOrOverNight();
    void bfAfDataCallback(const QVNotification& notification);
    void usoverNightDataCallback(const QVNotification& notification);
    void pushCallback(const QVNotification& notification);
    void overNightPushCallback(const QVNotification& notification);
    void befAfterMarketChanged();
    void refreshBfAftData();
    void refreshOverNightData();
    static QString timeZoneString();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void reqForDataInfoMsg(bool overnight);
    void dataCallback(const QVNotification& notification, bool overnight);
    void reqOrder(bool overnight);
    void reqUnorder(bool overnight);
    void handlePush(const QVNotification& notification, bool overnight);
    void drawQuote(const qv::ExtendedSessionQuote& quote, qint64 session);
    void blankUntitledSession();
    void setTitleFor(qint64 session);
    void layoutFields();
    // Places the fields left to right at their fonts; the right end of the last one shown.
    int placeFields();
    bool permissionFlagFor(const QVStockItem& item) const;

    qint64 m_type = qv::AroundMarketRules::kAutomatic;
    bool m_supportBfAft = false;
    bool m_supportUSOverNight = false;
    qint64 m_isPrePostDeal = qv::AroundMarketRules::kRegular;
    bool m_permissinoFlag = false;
    bool m_displayTime = false;
    MouseDownBlock m_mouseDownBlock;
    std::optional<QVStockItem> m_stockItem;
    std::optional<QVStockItem> m_orderedItem;
    bool m_orderedOvernight = false;
    DelayTimeModel m_delayModel;
    std::optional<qv::ExtendedSessionQuote> m_bfAfDataVO;
    std::optional<qv::ExtendedSessionQuote> m_overNightDataResp;
    int m_redrawCount = 0;
    QVLabel* m_befAfterTit = nullptr;
    QVLabel* m_priceTxt = nullptr;
    QVLabel* m_highAndLow = nullptr;
    QVLabel* m_highAndLowLimited = nullptr;
    QVLabel* m_lblTime = nullptr;
};

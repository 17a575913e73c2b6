#pragma once

// The data side of the US depth book of one US security: the exchanges the user may see and has
// picked, the display options kept per account, the book request of every picked exchange
// (request 10129), the pushes that replace one exchange's side (notify 38), the merged bid and ask
// lists, the host's best prices and one refresh throttle per side. The depth-book screen owns it
// and draws what it reports. Main thread; answers and pushes come as socket notifications.

#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "quote/model/USDepthBookMerge.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

struct QVNotification;

class USDepthBookData : public QObject {
    Q_OBJECT
public:
    static constexpr int kBookRequest = 10129;
    static constexpr int kBookNotify = 38;
    static inline const QString kLevelKey = QStringLiteral("DOB_Sel_Levl");
    static inline const QString kConfigKey = QStringLiteral("DOB_Sel_ConfigType");
    static inline const QString kPermissionChange = QStringLiteral("KQVNotifyUSDepthBookPermissionChange");

    explicit USDepthBookData(QObject* parent = nullptr);
    ~USDepthBookData() override;

    // ---- Exchanges and options ----
    const QList<DepthOrderExchangeModel>& arrExchange();
    void _reloadExchangeArr();
    QList<DepthOrderExchangeModel> selectedExchangeTypes();
    // Flips an exchange's choice (by code) and requests again.
    void toggleExchange(const QString& code);
    bool isMergedPush(const QString& topic);
    int intLevl() const { return m_intLevl; }
    void setIntLevl(int levels);
    int configType() const { return m_configType; }
    bool hasOption(int bit) const { return (m_configType & bit) != 0; }
    void toggleOption(int bit);

    // ---- Security, requests and pushes ----
    void refreshWithStock(const QVStockItem* stock, bool forceReload);
    const QVStockItem& stockItem() const { return m_stock; }
    void requestUSDepthOrderBookData();
    void unSubscribeTradeLvlData();
    const QStringList& orderedTopicArr() const { return m_orderedTopics; }
    void dealBestPriceWithBuyPrice(double buy, double sell);
    double bestBuyPrice() const { return m_bestBuy; }
    double bestSellPrice() const { return m_bestSell; }

    // ---- What the screen draws ----
    const QList<FiveLevModel>& buyArr() const { return m_buyArr; }
    const QList<FiveLevModel>& sellArr() const { return m_sellArr; }
    const QList<FiveLevModel>& buyOrSell(bool bidSide) const { return bidSide ? m_buyArr : m_sellArr; }
    double yClose() const { return m_yClose; }
    DelayTimeModel& delayModel(bool bidSide) { return bidSide ? m_delayBuy : m_delaySell; }
    // Seconds between redraws of a side: the configured push frequency, at least 0.3.
    static double refreshInterval();

    // Called when a side's table should redraw (after a throttle) and when both lists were
    // replaced (an answer, a clear).
    std::function<void(bool bidSide)> onSideRefresh;
    // When set, a pushed side's redraw is left to it instead of the side's own throttle (a screen
    // that redraws its sides together at a tick), with the moment the push shows (empty: none).
    std::function<void(bool bidSide, const QString& moment)> onSideChanged;
    // When set, a new best price of the host goes to it instead of redrawing the side at once.
    std::function<void(bool bidSide)> onBestPriceChanged;
    std::function<void()> onReload;
    // The handed-over answer and push entry points (the notification handlers call them).
    void takeAnswer(const QString& requestId, const QList<FiveLevModel>& asks, const QList<FiveLevModel>& bids,
                    const QString& preClose);
    void takePush(const QString& code, const QString& topic, bool bidSide, const QList<FiveLevModel>& items,
                  const QString& pushCommonFlag, const QString& moment = QString());

private:
    void cleanDatas();
    void delayRefresh(bool bidSide);
    void depthOrderBookCallback(const QVNotification& n);
    void fullNotifyPushCallback(const QVNotification& n);
    bool overnightBlocked() const;

    QVStockItem m_stock;
    bool m_supportPush = false;
    bool m_supportUSOverNight = false;
    bool m_exchangesBuilt = false;
    QList<DepthOrderExchangeModel> m_exchanges;
    int m_intLevl = qv::kDefaultDepthLevels;
    int m_configType = qv::kDefaultDepthConfig;
    void showMergedSides();

    qv::DepthSideLists m_pushBuy, m_pushSell;
    QList<FiveLevModel> m_buyArr, m_sellArr;
    // When each exchange side came: answers from 1 up in the order they came, pushes above every
    // answer (a push came after its subscription, which follows the request).
    qv::DepthSideStamps m_stampBuy, m_stampSell;
    quint64 m_answerStamp = 0, m_pushStamp = quint64(1) << 40;
    // The exchange sides ("topic|0" bids, "topic|1" asks) pushed since the book was asked for: an
    // answer that comes after a push of the side tells an older moment of it.
    QSet<QString> m_pushedSides;
    QStringList m_orderedTopics;
    double m_yClose = 0;
    double m_bestBuy = 0, m_bestSell = 0;
    DelayTimeModel m_delayBuy, m_delaySell;
};

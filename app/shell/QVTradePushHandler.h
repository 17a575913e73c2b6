#pragma once

#include "core/base/QVNotificationCenter.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

struct QVShellHooks;
class DelayTimeModel;
class QVUserNotificationCenter;
class StockCondOrderNotify;
class StockRiskRemindNotify;

// Turns the trade pushes of the platform connection (topic "21": stock and futures fills, futures
// login errors, condition orders, risk reminders, business notices) into refresh signals for the
// trade screens, throttled to one at once and one trailing signal per second and kind, and into
// desktop notices. Handlers are registered once per login and removed with the content. Owned by
// the shell; main thread only.
class QVTradePushHandler : public QObject {
    Q_OBJECT
public:
    static inline const QString kDealOrderBuySell = QStringLiteral("dealOrderBuySell");
    static inline const QString kDealPositionChange = QStringLiteral("dealPositionChangeKey");
    static inline const QString kAssetChange = QStringLiteral("AssetChangeNotification");
    static inline const QString kOrderPushStateKey = QStringLiteral("orderPushStateKey");
    static inline const QString kCondOrderPushStateKey = QStringLiteral("condOrderPushStateKey");
    static inline const QString kTradeFinishSoundKey = QStringLiteral("QVTradeFinishSoundKey");

    // What a refresh signal does now: post at once, or wait `delaySeconds` for a trailing post.
    struct ThrottleStep {
        bool postNow = true;
        double delaySeconds = 0;
    };
    // One signal at once per second; a later one within that second waits for its end.
    static ThrottleStep throttleStep(const QDateTime& lastImmediate, const QDateTime& now);

    // The fill notice's text ("买入成交 名称 00005,成交数量:500股,成交价格:9.85.").
    struct FillText {
        QString side;  // "2" sell, else buy
        QString name;
        QString shownCode;
        qint64 quantity = 0;
        QString price;
        bool futures = false;
        bool option = false;
    };
    static QString fillNoticeText(const FillText& fill);
    // "00700.HK" -> "00700": cut at the first ".HK", ".hk", ".SH" or ".SZ".
    static QString interceptionTheSuffix(const QString& code);
    // The data centre's security for a code, else for the code with the exchange's suffix.
    static std::shared_ptr<class QVStockModel> searchStockDataWithCode(const QString& code, const QString& exchange);

    struct Services {
        // Reads a per-account preference.
        std::function<QVariant(const QString& key)> preference;
        // Plays a named notice sound at once (choices 2 and above).
        std::function<void(int choice)> playSound;
        // The message centre reloads (2 s later).
        std::function<void()> reloadMessageWC;
        // The condition-order notice's title and text (empty text: no notice).
        std::function<std::pair<QString, QString>(const StockCondOrderNotify&)> condOrderNotice;
        // Locks both trading accounts without asking for the password.
        std::function<void()> postNotificationToLockScreen;
        // The server's answer to an assessment confirmation: the value of the key, or nothing.
        std::function<void(const QString& key, std::function<void(const QVariant& value)> done)> confirmTradeFlag;
        // The refresh throttles' clock.
        std::function<QDateTime()> clock;
    };

    QVTradePushHandler(const QVShellHooks& hooks, QVUserNotificationCenter& notices, QObject* parent = nullptr);
    ~QVTradePushHandler() override;

    Services& services() { return m_services; }

    // Registers the handlers for this login (fills and condition orders only with an opened
    // securities account).
    void reqForOrderFundInfo();
    // Removes the handlers of this login (the content was torn down); the trade topic stays
    // subscribed with the connection it was subscribed on.
    void removeOrderFunObservers();
    // Removes the handlers and cancels the trade topic (the shell ends).
    void reqUnorderOrderFunInfo();

    void orderPushCallback(const QVNotification& n);
    void spStockDeliverPushCallback(const QVNotification& n);
    void spStockLoginErrorPushCallback(const QVNotification& n);
    void condiOrderPushCallback(const QVNotification& n);
    void riskWarningPushCallback(const QVNotification& n);
    void bizNotifyMsgCallBack(const QVNotification& n);

    void tradePush(const QString& side, const QString& code, const QString& amount, const QString& name,
                   const QString& price, const QString& exchange, bool isSpTrade, qint64 stockType,
                   const QString& dataType);
    void dealBeOffline();

    DelayTimeModel& pushDelayModel();
    DelayTimeModel& spPushDelayModel();
    DelayTimeModel& assetChangeDelayModel();

private:
    void throttled(DelayTimeModel& model, std::function<void()> post);
    void removeTradeNotices();
    QVariant preference(const QString& key) const;

    const QVShellHooks& m_hooks;
    QVUserNotificationCenter& m_notices;
    Services m_services;
    DelayTimeModel* m_pushDelay = nullptr;
    DelayTimeModel* m_spPushDelay = nullptr;
    DelayTimeModel* m_assetDelay = nullptr;
    QVariantMap m_latestAsset;
};

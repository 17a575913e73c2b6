#pragma once

#include "core/base/QVNotificationCenter.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct QVShellHooks;

// Decides what the client does once a connection is usable: it marks the connection inited,
// sends the kept push subscriptions again, starts the main timer, fires the post-connection
// queries and reference-data requests and tells the program through its own notifications. The
// heavier work runs once per connection: on the first successful init after that connection
// came up (a drop sets its counter back to 0). Owned by the shell for the life of the process;
// main thread only.
class QVSocketInitHandler : public QObject {
    Q_OBJECT
public:
    static inline const QString kPtInitSuccess = QStringLiteral("KQVNotificationPtInitSuccess");
    static inline const QString kHqInitSuccess = QStringLiteral("KQVNotificationHqInitSuccess");
    static inline const QString kHqPushInitSuccess = QStringLiteral("KQVNotificationHqPushInitSuccess");
    static constexpr int kPtInitNoticeDelayMs = 100;
    static constexpr int kHqInitNoticeDelayMs = 200;

    // The work of each init, in the order it runs; each empty one is skipped.
    struct Work {
        // Platform, first init after a connection came up.
        std::function<void()> reqQueryBMPState;          // request 8
        std::function<void()> queryUnreadMsgCount;       // request 11
        std::function<void()> reqSynPreferencesInfo;     // member preference synchronisation
        std::function<void()> queryAppWhiteList;         // request 131
        std::function<void()> queryPtDealLockState;      // request 84
        std::function<void()> queryDealLoginState;       // trade-unlock state check
        std::function<void()> requestParticipantsIfMissing; // request 10075 while the directory is empty
        // Platform, every successful init.
        std::function<void(double seconds)> turnOnTimerWithSecond;
        // Quote, every successful init.
        std::function<void()> requestGetDealBrokers;
        std::function<void()> requestBeforeAfterMarket;
        std::function<void()> reqQueryTradeDateList;
        // Quote, first init: the reference lists and the US overnight list (10152).
        std::function<void()> cycleQueryInfo;
        std::function<void()> requestQueryUSNightStockList;
        // Quote, every successful init: one immediate main-timer tick.
        std::function<void()> timerRefresh;
    };

    explicit QVSocketInitHandler(const QVShellHooks& hooks, QObject* parent = nullptr);
    ~QVSocketInitHandler() override;

    Work& work() { return m_work; }

    // Registers the connection observers once (called by the shell at set-up).
    void addNecessaryNotify();

    // The init answer's code as text: a reply envelope's responseCode, or a dictionary's
    // "head"."responseCode"; nothing for any other object. Only "0" counts as success.
    static std::optional<QString> parseSocketInitRespCode(const QVNotification& notification);

    void ptSocketDidInitSuccess(const QVNotification& notification);
    void hqDidInitSuccess(const QVNotification& notification);
    void hqPushDidInitSuccess(const QVNotification& notification);
    void ptSocketDisConnected();
    void hqSocketDisConnected();
    void hqPushSocketDisconnected();
    // Subscribes the trade push topic "21" on the platform connection.
    void ptOrderDealSucessRefresh();

    qint64 ptiInitCount() const { return m_ptiInitCount; }
    qint64 hqiInitCount() const { return m_hqiInitCount; }
    qint64 hqPushInitCount() const { return m_hqPushInitCount; }

private:
    void refreshConnectedState();
    void postLater(int ms, const QString& name);
    static void postMarketOpenType();

    const QVShellHooks& m_hooks;
    Work m_work;
    qint64 m_ptiInitCount = 0;
    qint64 m_hqiInitCount = 0;
    qint64 m_hqPushInitCount = 0;
    bool m_registered = false;
};

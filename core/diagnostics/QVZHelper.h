#pragma once

#include "core/diagnostics/QVAnalyticsClient.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

struct QVNotification;

// What the push-delay report reads from one quote push: the security code, the data type
// (statistics pushes only) and the three source times.
struct QVPushDelayFields {
    QString stockCode;
    QString dataType;
    QString sourceTime;
    QString sourceRecvTime;
    QString sourcePushTime;
};

// The program's single object for usage data: action reports of screens, technical event logs,
// the usage-analytics client, and push-delay reporting (the slowest quote pushes, sent at most
// every 30 seconds as "HQ_NET_TIME" event logs). Main thread only.
class QVZHelper : public QObject {
    Q_OBJECT
public:
    // The neighbours it needs, installed by the application (they live in higher layers).
    struct Services {
        // The signed form request of the HTTP layer (host, path, parameters); success gets the
        // decoded answer, failure nothing.
        std::function<void(const QString& host, const QString& path, const QVariantMap& parameters,
                           std::function<void(const QJsonValue&)> success, std::function<void()> fail)>
            postSignedForm;
        std::function<QString()> actionReportUrl; // the environment's action-report address
        std::function<bool()> isOpenEnv;          // production environment
        std::function<bool()> hasLogin;
        std::function<QString()> memberId;
        std::function<QString()> qvNo;
        std::function<bool()> supportMarketPushReport;  // the white list's push-report flag
        std::function<QString()> hqPcMsgPushDelayTime;  // client configuration threshold text
        std::function<QString()> pushLocalHost;         // quote-push connection's local address
        std::function<QString()> pushConnectedHost;     // and its server address
        std::function<QString()> netType;               // "wifi", "mobile" or "none"
        std::function<QString()> deviceModel;
        std::function<QString()> imei;
        std::function<QString()> osVersion;
        std::function<QString()> dateString;            // the shared date-time text
        // Unpacks the push payload of a notification for the given push type.
        std::function<std::optional<QVPushDelayFields>(int notifyType, const QVNotification&)> readPush;
        std::function<qint64()> nowMs;                  // the clock, in ms since 1970
    };

    static inline const QString kWhiteListNotification = QStringLiteral("KQVWhiteListQueryInnerTestNotification");
    static inline const QString kPushNamePrefix = QStringLiteral("KSocketHqPbPushNotifyNamPrefix_%1");
    static inline const QString kActionReportPath = QStringLiteral("/user/action/add");
    static inline const QString kEventLogPath = QStringLiteral("/event/log/add");
    static inline const QString kDelayLogName = QStringLiteral("HQ_NET_TIME");
    static constexpr qint64 kDefaultThresholdMs = 1000;
    static constexpr qint64 kSampleSpacingMs = 200;
    static constexpr qint64 kUploadSpacingMs = 30000;
    static constexpr int kKeptSamples = 10;
    static constexpr int kSamplesPerLog = 5;

    static QVZHelper& defaultHelper();
    static void resetForTesting();

    QVZHelper();
    ~QVZHelper() override;

    void setServices(Services services);
    void setAnalyticsClient(std::shared_ptr<QVAnalyticsClient> client) { m_client = std::move(client); }
    QVAnalyticsClient* analyticsClient() const { return m_client.get(); }

    // ---- Action reports and event logs
    void dataCollectForKey(const QString& eventName);
    void dataCollectForKeyAndValue(const QString& eventName, const QVariant& attr);
    void dataCollectTimeLengthForKey(double seconds, const QString& eventName);
    void dataCollectForStockItemForKey(const QString& securityCode, const QString& securityName,
                                       const QString& eventName);
    void dataCollectForTradePositionParams(const QString& eventName, const QStringList& params);
    void logCollectForKeyAndValue(const QString& logName, const QString& logText);
    QVariantMap eventLogBody(const QString& logName, const QString& logText) const;

    // ---- Usage-analytics client
    // Starts the client with the collector address + "?project=production" (production) or
    // "?project=default".
    void setupSA(const QString& collectorUrl);
    void sa_bindingUserId(const QString& userId);
    void sa_trackWithActionName(const QString& name, const QVariantMap& properties = {});
    bool enableSA() const { return m_enableSA; }
    void setEnableSA(bool on) { m_enableSA = on; }

    // ---- Push-delay reporting
    void WhiteListQueryInnerNotify();
    void setHadEnableMarketPushReport(bool on);
    bool hadEnableMarketPushReport() const { return m_hadEnableMarketPushReport; }
    void startObserverMarketPush();
    void stopObserverMarketPush();
    // The fourteen observed push types, in the order of their handlers.
    static const QList<int>& observedPushTypes();
    static int baseInfoTopicIDWithNotifyType(int notifyType);
    static int tradingBrokerTopicIDWithNotifyType(int notifyType);
    static int levTopicIDWithNotifyType(int notifyType);
    // The topic id of an observed push type (one of the three lookups), -1 for other types.
    static int topicIdForPushType(int notifyType);
    // Handles one observed push (what each registered handler does).
    void handlePush(int notifyType, const QVNotification& notification);

    void quvaNetDidRecvPush(const QString& stockCode, const QString& dataType, const QString& topicID,
                            const QString& sourceTime, const QString& sourceRecvTime, const QString& sourcePushTime);
    void beginDelayCacheHqPushDelayData();
    void cacheHqPushDelayData(const QJsonObject& sample);
    void checkReqUploadDelayData();

    // Inspection
    const QJsonArray& hqPushDelayDataArray() const { return m_hqPushDelayDataArray; }
    std::optional<QJsonObject> hqPushDelayData() const { return m_hqPushDelayData; }
    std::optional<qint64> lastUploadDate() const { return m_lastUploadDate; }
    qint64 threshold() const;

    // The action-report event names of the program.
    static const QStringList& actionEventNames();

private:
    qint64 now() const;
    QString text(const std::function<QString()>& f) const { return f ? f() : QString(); }
    void send(const QString& path, const QVariantMap& body, std::function<void(const QJsonValue&)> success);

    Services m_services;
    std::shared_ptr<QVAnalyticsClient> m_client;
    bool m_enableSA = false;
    bool m_hadEnableMarketPushReport = false;
    qint64 m_delayModelDate = std::numeric_limits<qint64>::min() / 2; // the distant past
    std::optional<QJsonObject> m_hqPushDelayData;
    QJsonArray m_hqPushDelayDataArray;
    std::optional<qint64> m_lastUploadDate;
    quint64 m_whiteListToken = 0;
};

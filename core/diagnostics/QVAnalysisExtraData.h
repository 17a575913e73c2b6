#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <functional>

// Who is logged in, as far as diagnostic reports may say: never the session id itself.
struct QVAnalysisSessionInfo {
    QString memberId;
    QString qvNo;
    bool hasLogin = false;
};

// The facts about device, program and user attached to every diagnostic report, and the
// signed parameters of the report upload. The sources are installed by the application (the
// device helpers, the channel settings and the user session live in other layers); until
// then neutral values from the system are used.
class QVAnalysisExtraData {
public:
    QVAnalysisExtraData() = delete;

    struct Sources {
        std::function<QString()> hardwareModel;  // "mobileModel"
        std::function<QString()> systemVersion;  // "sysVersion"
        std::function<QString()> macAddress;     // "netEnv"
        std::function<QString()> agentID;        // "agentID"
        std::function<QString()> ipAddress;      // "ip"
        std::function<QString()> imei;           // the device id of the upload signature
        std::function<QVAnalysisSessionInfo()> session;
        std::function<QDateTime()> now;          // the clock (tests pin it)
    };
    static void setSources(const Sources& sources);
    static void resetForTesting();

    // "sysVersion", "appVersion", "mobileModel", "netEnv", "agentID" (filled once per run), then on
    // every call "memberId" (only when known), "errTime", "ip" and "qvNo". The session id is never
    // part of it: reports must not carry it.
    static QVariantMap qv_analysisExtraData();
    // The current local time as "yyyy-MM-dd HH:mm:ss".
    static QString applicationTimestampString();
    // The current time in milliseconds since 1970.
    static double applicationLaunchedCurrentTimestamp();
    // "timestamp", "imei", "client" "8" and "sign" = Base64(HMAC-SHA1(key,
    // "client=8&imei=<imei>&timestamp=<t>")), the key being the configured report-signing key.
    static QVariantMap qv_generateUploadParameters();
    static QVariantMap qv_generateUploadParameters(const QString& signingKey);

    static QString deviceImei();
    static QString hardwareModel();
    static QString systemVersion();
    static QDateTime now();
    static QVAnalysisSessionInfo session();

    // Base64 of HMAC-SHA1 of text under key (both UTF-8).
    static QString hmacSha1Base64(const QString& key, const QString& text);
};

#pragma once

#include "core/common/CommonToolsContext.h"

#include <QJsonValue>
#include <QString>

#include <memory>
#include <optional>

// The logged-in user's market-data entitlements: the Hong Kong level owned and in force, whether
// A-share, US, futures, US option, CBOE index and US overnight quotes may be shown, the signed US
// data declarations and the US depth-book trial. The values are plain members (read and set by
// screens directly); aggregationQueryHqPermission refreshes them from the member service and
// announces what changed with "KQVNotificationHqPermissionSwitch", whose user info carries the
// change mask (QuoteFlag bits) under "object".
//
// The user session owns one instance and replaces it at logout; an answer that arrives after its
// instance was dropped is discarded. Main thread only.
class QVMarketPermission {
public:
    static inline const QString kHqPermissionSwitchNotification = QStringLiteral("KQVNotificationHqPermissionSwitch");
    static inline const QString kHqRealPermissionSwitchNotification =
        QStringLiteral("KQVNotificationHqRealPermissionSwitch");
    static inline const QString kAStockPermissionNotification = QStringLiteral("KQVWhiteListQueryAStockNotification");
    static inline const QString kAggregationPath = QStringLiteral("/hqPermission/aggregation");
    static inline const QString kKeypointQueryPath = QStringLiteral("/keypoint/query");
    // The user-info key of the change mask.
    static inline const QString kObjectKey = QStringLiteral("object");
    static inline const QString kUSDepthBookPermissionChangeNotification =
        QStringLiteral("KQVNotifyUSDepthBookPermissionChange");

    // The entitlement texts of the quote service's trading-state answer (request 45).
    struct TradeStatusPerms {
        QString hkPerm, usPerm, hkFuturesPerm, usFuturesPerm, sgpFuturesPerm, usOptionPerm, depthBookPerms,
            usIndexPerm, usOverNightPerm;
    };

    // The shared quote-permission flags: bits of the change mask.
    enum QuoteFlag : int {
        HkLevel = 1,          // Hong Kong level in force
        DisplayUSMarket = 2,  // US quotes may be shown
        USLevel = 4,          // US level changed while the display flag stayed (trading-state query)
        HkFutures = 8,
        GlobalFutures = 16,
        SGPFutures = 32,
        USOption = 64,        // US option quotes in force
        CboeIndices = 128,
        USNight = 256,        // US overnight quotes
    };

    QVMarketPermission();
    ~QVMarketPermission();
    QVMarketPermission(const QVMarketPermission& other);
    QVMarketPermission& operator=(const QVMarketPermission& other);

    QString hkPermission;              // level in force: "LV2", "LV1" or "BMP"
    QString hkHavePermission;          // level owned
    bool ASharePermission = false;
    bool usOptionOrgPermission = false;
    bool usOptionPermission = false;
    bool hkFuturesPermission = false;
    bool globalFuturesPermission = false;
    bool SGPFuturesPermission = false;
    QString usCodeIndicesPermission;   // "1": CBOE indices granted
    bool usOptionDeclaration = false;
    bool usAllDeclaration = false;
    QString depthOrderBookPermission;
    bool depthOrderBookActivedState = false;
    qint64 usRealHqPermission = 0;     // owned: 100 basic, 101 all US markets
    qint64 usHqPermission = 103;       // in force: 100 basic, 101 all US markets, 103 none
    bool displayUSMarket = true;
    bool usNightPermission = false;

    bool usCboeIndexPermission() const { return usCodeIndicesPermission == u"1"; }

    // The Hong Kong level the servers told of by themselves (another client took the real-time
    // level) or that the member's own switch set. An answer to a question asked before it was
    // read on the server before the change and carries the old level: it must not switch the
    // level back. hkLevelTold counts these changes; a question notes the count when it is asked
    // and passes it with its answer, whose level is taken only while the count is unchanged.
    // Returns whether the level changed (the caller announces it).
    bool takeToldHkLevel(const QString& level);
    quint64 hkLevelTold() const { return m_hkLevelTold; }
    // Whether a level answered to a question asked at `askedAt` is as new as the held one.
    bool levelAnswerCurrent(quint64 askedAt) const { return askedAt == m_hkLevelTold; }

    // Refreshes every entitlement from "/hqPermission/aggregation"; failures change nothing.
    void aggregationQueryHqPermission();
    // Asks whether the US depth-book trial has been activated ("/keypoint/query", types "6").
    void checkDepthBookActivedState();

    // Applies a whole "/hqPermission/aggregation" answer: nothing unless "ro"."respCode" is
    // "0000" and "data" is a non-empty object; then the declarations, "original" and "real".
    // askedAt: hkLevelTold when the question went out (empty: asked now); the Hong Kong level in
    // force is left as held when a level was told since.
    void applyAggregationAnswer(const QJsonValue& answer, std::optional<quint64> askedAt = std::nullopt);
    // Applies a "/keypoint/query" answer.
    void applyKeypointAnswer(const QJsonValue& answer);

    // Writes the trading-state answer's entitlements that differ from the held ones and returns
    // the change mask (QuoteFlag bits; 2 and 4 never together). The depth-book list is left to
    // applyDepthBookPerms. askedAt as for applyAggregationAnswer.
    int applyTradeStatusPerms(const TradeStatusPerms& perms, std::optional<quint64> askedAt = std::nullopt);
    // Stores the answered US depth-book list when it differs from the held one; true then.
    bool applyDepthBookPerms(const QString& answered);
    // Comma-separated lists compared as sets of pieces of equal count; a null stored list has
    // no pieces (so any answer differs), an empty one has one empty piece.
    static bool depthPermissionChanged(const QString& answered, const QString& stored);
    // Applies a whole trading-state answer and posts what changed: "KQVNotificationHqPermissionSwitch"
    // with the mask under "object" when it is not 0, then "KQVNotifyUSDepthBookPermissionChange".
    void applyTradeStatusAnswer(const TradeStatusPerms& perms, std::optional<quint64> askedAt = std::nullopt);

    // The mask of the entitlements that differ between two states; CBOE and overnight included.
    static int changeMask(const QVMarketPermission& before, const QVMarketPermission& after);

    // The values the shared helpers' per-security permission test reads.
    qv::HqPermissions hqPermissions() const;

private:
    void applyOriginal(const QJsonValue& original);
    void applyReal(const QJsonValue& real, bool levelCurrent);
    bool levelCurrent(std::optional<quint64> askedAt) const { return !askedAt || levelAnswerCurrent(*askedAt); }

    quint64 m_hkLevelTold = 0;

    // Expires with the instance; answers check it before touching the object.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

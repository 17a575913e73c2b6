#pragma once

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class MemberIsInWhiteListBatchResponse;

// Which optional features the logged-in user may see. Some features are switched by the client
// configuration (0 off, 1 on, 2 or more: the white list decides); the white list itself comes from
// the member service over the platform connection (request 131: the stock picker and the internal
// test list) and over HTTPS (ten business types). The flags are plain members, all off until an
// answer sets them; the four feature questions combine them with the switches each time.
//
// The user session owns one instance and replaces it at logout; answers for a dropped instance are
// discarded. Main thread only.
class QVWhiteList {
public:
    static inline const QString kStockPickerNotification = QStringLiteral("KQVWhiteListQueryStockPicerNotification");
    static inline const QString kInnerTestNotification = QStringLiteral("KQVWhiteListQueryInnerTestNotification");
    static inline const QString kCheckBatchPath = QStringLiteral("/acl/biz/whiteList/check/batch");
    static inline const QString kCheckBatchTypes = QStringLiteral("1,2,3,6,14,31,33,35,49,50,57,69,91,101");

    QVWhiteList();
    ~QVWhiteList();
    QVWhiteList(const QVWhiteList&) = delete;
    QVWhiteList& operator=(const QVWhiteList&) = delete;

    bool supportStockpickerFlag = false; // the stored stock-picker answer (business type "17")
    bool inInnerWhiteList = false;       // internal test list (business type "16")
    bool supportDarkConditionSheet = false;
    bool supportStockWarningAskBid = false;
    bool supportDepthOrderBook = false;
    bool supportSpTrade = false;
    bool supPerDealBatchPushData = false;
    bool supportCombinOptsAnalyze = false;
    bool supportNewVersionF10 = false;
    bool supportSGPMarketList = false;
    bool supportMarketPushReport = false;
    bool supportTaxFilingExport = false;

    // Feature questions: the switch decides unless it is 2 or more, then the white list does.
    bool supportStockpicker() const;
    bool supportStockChip() const;
    bool supportFutureContract() const;
    bool supportUSOption() const;

    // Request 131 on the platform connection with the business types of the switches in force.
    void queryAppWhiteList();
    // The HTTPS check of the ten business types.
    void whiteListCheckBatch();

    // The business types request 131 carries: "13" and "17" when their switch is exactly 2, "16".
    static QStringList appWhiteListBizTypes();
    // Applies a request-131 answer (request id already matched).
    void applyAppWhiteList(int responseCode, const QString& message, const MemberIsInWhiteListBatchResponse* answer);
    // Applies a decoded HTTPS check answer; posts the inner-test notification once.
    void applyCheckBatchAnswer(const QJsonValue& answer);

    // The owner of this instance's request ids.
    QObject* requestOwner() const { return m_owner.get(); }

private:
    std::unique_ptr<QObject> m_owner;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

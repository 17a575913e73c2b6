#pragma once

#include "analysis/model/tracking/QVTrackingModels.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class StareNotify;
struct QVNotification;

// One abnormal-movement event, as the event list shows it.
class QVSmartTrackingModel {
public:
    std::optional<QString> name; // from the security master; none for an unknown code
    QString securityCode;
    QString date;                // "HH:mm:ss", local time
    qint64 changeType = 0;
    qint64 sideType = 0;         // 1 up, 2 down, 3 unchanged
    QString transactionId;
    QString transactionName;
    QString transactionData1;
    QString transactionData2;
    std::optional<QVariantMap> conditonDict; // pushed events: sub-code -> measured value
};
using QVSmartTrackingPtr = std::shared_ptr<QVSmartTrackingModel>;

// What the feed knows of a security from the security master.
struct QVTrackingSecurity {
    QString code;
    QString name;
    qint64 marketType = 0; // 0 Hong Kong, 1 A-shares, 2 US, 3 Singapore
    qint64 stockType = 0;
};

// Keys of the scope record the tabs hand to the list.
namespace qvtracking {
inline const QString kAllMarketIsCustomType = QStringLiteral("kAllMarketIsCustomType");
inline const QString kMarketTypeKey = QStringLiteral("kMarketTypeKey"); // 0 HK, 1 US, 2 A-shares
inline const QString kMarketCodeKey = QStringLiteral("kMarketCodeKey");
inline const QString kGroupIdKey = QStringLiteral("kGroupIdKey");
inline const QString kStockCodeKey = QStringLiteral("kStockCodeKey");
inline const QString kListPath = QStringLiteral("/stareChange/list");
inline const QString kOptionListPath = QStringLiteral("/stareChange/option/list");
inline const QString kTopic = QStringLiteral("4");
constexpr int kStareNotifyType = 30;
} // namespace qvtracking

// The data side of the smart tracking event list: the scope's recent events from the history
// service (100 a page, older ones on demand), the live events of the platform push topic "4"
// filtered by scope, entitlement and the enabled conditions, and the refresh triggers
// (appearance, market open state, quote entitlement). The view (QVSmartMarketTrackingListVc)
// draws `dataArr()` and reports scrolling and selection.
//
// One page request runs at a time: a further page is not asked while a request is outstanding,
// a first page replaces an outstanding request (whose answer is then dropped), and an event
// already in the list is never appended a second time.
class QVSmartMarketTrackingListModel : public QObject {
    Q_OBJECT
public:
    using Success = std::function<void(const QJsonValue& answer)>;
    using Fail = std::function<void()>;
    // Where the list reaches the rest of the program (defaults: the signed HTTP layer, the
    // subscription manager, the data centre, the watchlist and the session).
    struct Services {
        std::function<void(const QString& path, const QJsonObject& params, Success success, Fail fail)> post;
        std::function<void(bool subscribe, const QVariantMap& params, const QString& requestId, const QObject* owner)>
            subscription;
        std::function<std::optional<QVTrackingSecurity>(const QString& code)> security;
        std::function<bool(const QString& groupId, const QString& code)> groupContains;
        std::function<QString(const QString& groupId)> groupSystemIndex;
        std::function<bool()> canReadLv2;
        std::function<bool()> displayUSMarket;
        std::function<bool(qint64 marketType, qint64 stockType, int openType)> shouldReload;
        std::function<void(int ms, std::function<void()> task)> later;
    };
    // What the view is told.
    struct ViewHooks {
        std::function<void()> reloadData;
        std::function<void()> reloadVisible;
        std::function<void(const QVSmartTrackingPtr&)> selectModel;
    };

    explicit QVSmartMarketTrackingListModel(QObject* parent = nullptr);
    ~QVSmartMarketTrackingListModel() override;

    Services& services() { return m_services; }
    ViewHooks& viewHooks() { return m_view; }

    void setLocSettingConfigs(const std::optional<QVTrackingSections>& configs);
    const QVTrackingEnabledSet& enableSettingDict() const { return m_enabled; }
    void configListVcWithTrackType(quint64 trackType, const QVariantMap& secondInfo, bool settingHasChanged);
    void refreshEvent();
    void reloadTableViewWithDataSource(const QList<QVSmartTrackingPtr>& rows);
    void requestListData() { requestListDataWithIsLoadMore(false); }
    void requestMoreData() { requestListDataWithIsLoadMore(true); }
    void requestListDataWithIsLoadMore(bool loadMore);
    void reOrderActionWithIsConnect(bool connect);
    void subscribeMarketTracking();
    void cancleSubscribePush();
    // The subscription parameters of the current scope (empty: none).
    QVariantMap getPushParam() const;

    // Lifecycle of the view.
    void viewWillAppear();
    void viewWillDisappear();

    // A live event (the payload of push 30).
    void subscribeCallback(const StareNotify& notify);
    void handleResponseWithDict(const QJsonObject& answer, bool loadMore);
    void fetchPushBaseStockInfo(int openType);
    void hqPermissionSwitch(qint64 mask);

    // Parsing, shared with the tests.
    QVSmartTrackingPtr convertDictToModelWithDict(const QJsonObject& dict) const;
    QVSmartTrackingPtr convertStareNotifyToModelWithNotify(const StareNotify& notify) const;
    bool judgeCurrentTypeIsMatchToSettingWithModel(const QVSmartTrackingModel& model) const;
    bool judgeCurrentStockItemIsMatchToMaketType(const StareNotify& notify) const;
    static QString timeText(qint64 msecs);

    const QList<QVSmartTrackingPtr>& dataArr() const { return m_rows; }
    quint64 trackType() const { return m_trackType; }
    const QVariantMap& secondInfo() const { return m_secondInfo; }
    qint64 requestLimitCount() const { return m_requestLimitCount; }
    qint64 maxDataCount() const { return m_maxDataCount; }
    bool isRequesting() const { return m_isRequesting; }
    bool isScrolling() const { return m_isScrolling; }
    void setScrolling(bool scrolling) { m_isScrolling = scrolling; }
    bool hasSubscribe() const { return m_hasSubscribe; }
    const QVariantMap& lastSubParams() const { return m_lastSubParams; }
    QVSmartTrackingPtr currentSelectModel() const { return m_currentSelect; }
    void setCurrentSelectModel(const QVSmartTrackingPtr& m) { m_currentSelect = m; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }

private:
    bool scopeChanged(quint64 trackType, const QVariantMap& info) const;
    std::optional<QVTrackingSecurity> lookUp(const QString& code) const;
    QString requestId() const;
    void observe();
    void unobserve();

    Services m_services;
    ViewHooks m_view;
    std::optional<QVTrackingSections> m_configs;
    QVTrackingEnabledSet m_enabled;
    quint64 m_trackType = 0;
    QVariantMap m_secondInfo;
    QList<QVSmartTrackingPtr> m_rows;
    qint64 m_requestLimitCount = 100;
    qint64 m_maxDataCount = 0;
    bool m_isRequesting = false;
    bool m_firstPageAnswered = false; // the rows are the answer for the current scope
    quint64 m_requestGeneration = 0;
    bool m_isScrolling = false;
    bool m_hasSubscribe = false;
    bool m_isFirstLoad = true;
    bool m_observing = false;
    QVariantMap m_lastSubParams;
    QVSmartTrackingPtr m_currentSelect;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
};

#pragma once

#include "core/base/QVNotificationCenter.h"
#include "models/strategy/QVStrategyReqHandlerDelegate.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QVSocketManager;
class QVStockItem;
class QVOptsProfitStockModel;
class ExpireDateVO;
class HqPickerConditionVo;
class PickerConditionParam;
class StockPickerQueryListRequest;
namespace google::protobuf {
class Message;
}
namespace qv {
class HttpParameters;
class HttpError;
}

// The request gateway of the strategy screens: saved plans over HTTPS (save, list, sort, delete,
// copy under "/memberStockPickPlan/cloudSync/"), the screening, warrant, stock-detail and
// US-option requests on the quote connection, and the class operations that turn a saved plan
// into protocol conditions or option-chain settings. Each screen owns one, with itself as weak
// delegate; answers are matched to this handler by its own request ids. Main thread only.
class QVStrategyReqHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int kWarrantFilterType = 10056; // HqWarrantsPickerQueryListRequestMsgType
    static constexpr int kWarrantSortType = 119;     // HqRealTimeSortWarrantsRequestMsgType
    static constexpr int kWarrantDetailType = 71;    // HqRealTimeRefreshWarrantsRequestMsgType
    static constexpr int kStockPickerType = 10050;   // StockPickerQueryListRequestMsgType
    static constexpr int kHkStockDetailType = 10046; // HqRealTimeQueryHkStockDetailRequestMsgType
    static constexpr int kUsStockDetailType = 10047; // HqRealTimeQueryUsStockDetailRequestMsgType
    static constexpr int kWarrantFilterDetailType = 10066; // HqRealTimeRefreshWarrantsFilterRequestMsgType
    static constexpr int kStockFilterDetailType = 10083;   // HqRealTimeRefreshStockDetailFilterRequestMsgType
    static constexpr int kOptionListType = 10148;          // HqOptionChainBaseFrameUsRequestMsgTypeV2
    static constexpr int kOptionDetailType = 10101;        // HqListOptionChainDataUsRequestMsgType
    static constexpr int kOptionProfitType = 10142;        // HqOptionProfitLossParamRequestMsgType

    static inline const QString kAddPlanPath = QStringLiteral("/memberStockPickPlan/cloudSync/addStockPickPlan");
    static inline const QString kUpdatePlanPath = QStringLiteral("/memberStockPickPlan/cloudSync/updateStockPickPlan");
    static inline const QString kQueryListPath = QStringLiteral("/memberStockPickPlan/cloudSync/queryList");
    static inline const QString kSortPath = QStringLiteral("/memberStockPickPlan/cloudSync/sort");
    static inline const QString kDeletePath = QStringLiteral("/memberStockPickPlan/cloudSync/deleteStockPickPlan");
    static inline const QString kCopyPath = QStringLiteral("/memberStockPickPlan/cloudSync/copy");
    static inline const QString kExpireSuffix = QStringLiteral("Expire");
    static inline const QString kRefreshSuffix = QStringLiteral("refresh");

    explicit QVStrategyReqHandler(QObject* parent = nullptr);
    ~QVStrategyReqHandler() override;
    static std::unique_ptr<QVStrategyReqHandler> strategyReqHandlerForDelegate(QVStrategyReqHandlerDelegate* delegate);

    // Held weakly: a QObject delegate is watched through its QObject; any other must outlive the
    // handler or be reset.
    QVStrategyReqHandlerDelegate* delegate() const;
    void setDelegate(QVStrategyReqHandlerDelegate* delegate);

    // ---- saved plans (HTTPS) ----
    // marketType 0 HK, 1 A-shares, 2 US; an empty planId adds, any other updates.
    void requestSaveStockPickerPlan(qint64 marketType, const QString& planName, const QJsonObject& pickindexInfo,
                                    const QString& planId);
    void requestMyStrategyData(qint64 startIndex, qint64 limit);
    void requestSortMyStrategyData(const QList<QVStrataryMyPlanModel>& plans);
    void requestDeleteMyStrategyData(const QVStrataryMyPlanModel& plan);
    void requestCopyMyStrategyDataWithPlanName(const QString& planName, const QString& planId);

    // ---- quote connection ----
    void filtrateWarrants(const QList<HqPickerConditionVo>& conditions, const QVStockItem* stockItem);
    void requestSortWarrantDatas(const QList<QVStockItem>& securities, const QString& column, const QString& sortKey);
    void reqWarrantDetailData(const QList<QVStockItem>& securities, const QString& hkNeedRealTimeNum);
    void reqStockPickerDatas(const StockPickerQueryListRequest* request);
    void reqStockPickerDetailDatas(const QList<QVStockItem>& securities, qint64 market, const QString& hkNeedRealTimeNum);
    void reqWarrantDetailFilterDatas(const QStringList& codes, const QStringList& filterKeys,
                                     const QString& hkNeedRealTimeNum);
    void reqStockPickerDataDetailDatas(const QStringList& codes, const QStringList& filterKeys, qint64 market,
                                       const QString& hkNeedRealTimeNum);
    // Without an expiry: the expiry list with the current expiry's strikes (answer isReqExpire).
    void reqOptionListFor(const QVStockItem& underlying, const ExpireDateVO* expireDate);
    void reqOptionChainDetailData(const QString& optionCodes);
    void requestOptionProfitDataWithStock(const QVOptsProfitStockModel* stock,
                                          const QList<std::shared_ptr<QVOptsProfitStockModel>>& options, bool isAutoRef);
    void requestOptionProfitDataWithOptions(const QList<std::shared_ptr<QVOptsProfitStockModel>>& options,
                                            bool isAutoRef = false)
    {
        requestOptionProfitDataWithStock(nullptr, options, isAutoRef);
    }

    // ---- plan conditions ----
    // The warrant screening conditions of a warrant plan and, by *stock, its underlying ("ZG").
    static QList<HqPickerConditionVo> warrantFiltrateWithModel(const QJsonObject& conditionDict, QVStockItem* stock);
    // Nothing for an empty dictionary.
    static std::optional<QList<PickerConditionParam>> pickerFiltrateWithModel(const QJsonObject& conditionDict);
    struct OptionPlanSettings {
        std::shared_ptr<QVStockItem> item; // the cached underlying, or none
        quint64 listType = 0;
        quint64 callType = 0;
        quint64 priceType = 0;
        QString dueDateStr;
        QString strikeCountStr;
    };
    static OptionPlanSettings getItemFromPlanModel(const QVStrataryMyPlanModel& plan);

    // Codes texts of the socket requests: A with "securityCode" and "dataType", B with the code.
    static QString codesTextA(const QList<QVStockItem>& securities);
    static QString codesTextB(const QList<QVStockItem>& securities);
    // The suffix of an answer's request id ("Expire", "refresh" or empty).
    static QString suffixOfRequestId(const QString& requestId);

    // The answer observer (the notification's object is the response envelope).
    void handleCallback(const QVNotification& notification);

    // Seams for tests: the socket manager requests go through, and the HTTPS poster.
    void setSocketManager(QVSocketManager* manager) { m_manager = manager; }
    using HttpPoster = std::function<void(const QString& path, const QJsonObject& parameters,
                                          std::function<void(const QJsonValue&)> success,
                                          std::function<void(const QString& error)> fail)>;
    void setHttpPoster(HttpPoster poster) { m_poster = std::move(poster); }

private:
    void send(int requestType, const google::protobuf::Message& message, const QString& suffix = {});
    void post(const QString& path, const QJsonObject& parameters, std::function<void(const QJsonValue&)> success,
              std::function<void(const QString&)> fail);

    QVStrategyReqHandlerDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QVSocketManager* m_manager = nullptr;
    HttpPoster m_poster;
};

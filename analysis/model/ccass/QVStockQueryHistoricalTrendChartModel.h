#pragma once

#include "analysis/model/ccass/QVHistoryStockItemModel.h"
#include "data/security/QVStockItem.h"
#include "net/socket/QVSocketManager.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

struct QVNotification;
class ShareBrokerTopListResponse;
class ShareConcentrationListResponse;
class HqHistoryQueryKlineResponse;
namespace google::protobuf {
class Message;
}

// The data side of the history trend panel of the by-stock tab: for one security and end date it
// asks the twelve months of the eight largest holders' daily shares (10078), the daily top-5 and
// top-10 concentration (10079) and the day closes (10084); once all three answers are in it lays
// them on the common trade dates that have a close and builds eleven lines (eight participants,
// two concentration lines, the price) for the trend chart. What is missing is asked again on
// every timer event (every 6 seconds). Only answers to the requests of the current security and
// end date are taken. Main thread only.
class QVStockQueryHistoricalTrendChartModel : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kExpandStatusKey = "QVCountingAnalysHistoryBtnStatus";
    static constexpr int kBrokerCount = 8;

    struct LineColors {
        QString background; // "kBackgroudColorKey"
        QString border;     // "kBorderColorKey"
    };
    // The participant line colours, by position in the sorted list.
    static const QList<LineColors>& colorArray();
    static constexpr const char* kTop5Color = "#FF60B4F9";
    static constexpr const char* kTop10Color = "#6B75E8";
    static constexpr const char* kPriceColor = "#FFFAB843";

    // The chart's input: dates (oldest first), participant lines, concentration lines, price line.
    using ReloadHandler = std::function<void(const QStringList& dates, const QList<QVHistoryStockItemModel>& rankArr,
                                             const QList<QVHistoryStockItemModel>& topArr,
                                             const QVHistoryStockItemModel& priceModel)>;
    // Sends one request (the socket manager by default).
    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message& request, const QString& requestId)>;

    explicit QVStockQueryHistoricalTrendChartModel(QObject* parent = nullptr);
    ~QVStockQueryHistoricalTrendChartModel() override;

    void setReloadHandler(ReloadHandler handler) { m_reload = std::move(handler); }
    void setSender(Sender sender) { m_sender = std::move(sender); }

    // Starts a new collection: stores security and date, drops lines and answers (the chart keeps
    // what it shows) and sends 10078, 10079 and 10084 in that order.
    void selectStockItem(const QVStockItem& item, const QDate& date);
    // Sends again what is still missing: 10078 without participant lines, 10079 without
    // concentration lines, 10084 without a price line.
    void timerEvent();
    // The quote connection came back: the price request again.
    void hqInitSuccessNotyEvent() { requestStockItemPriceData(); }

    // Answer handlers (public for tests).
    void pbRequestChartInfoCallback(const QVNotification& notification);
    void pbRequestTop5DataCallback(const QVNotification& notification);
    void pbRequestStockItemPriceDataCallback(const QVNotification& notification);

    // The fold state of the panel in the account's preferences: nothing until first stored.
    static std::optional<bool> expandStatus();
    static void setExpandStatus(bool expanded);

    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    QDate currentDate() const { return m_currentDate; }
    const QList<QVHistoryStockItemModel>& infoModels() const { return m_infoModels; }
    const QList<QVHistoryStockItemModel>& topArray() const { return m_topArray; }
    const std::optional<QVHistoryStockItemModel>& priceModel() const { return m_priceModel; }
    const QStringList& dateArray() const { return m_dateArray; }
    int reloadCount() const { return m_reloadCount; }

    // The request's dates: the end date and the day after the same date a year before.
    static QDate startDateFor(const QDate& end);

protected:
    using QObject::timerEvent;

private:
    void requestChartInfo();
    void requestTop5Data();
    void requestStockItemPriceData();
    void send(QVSocketManager::Connection connection, quint32 type, const google::protobuf::Message& request);
    // The answer's response when it answers a request of the current security and date.
    std::shared_ptr<const class PBResponse> currentAnswer(const QVNotification& notification);
    void cleanAllData();
    void handleDataCallback();
    void handleRankDataWithRankArr(QList<QVHistoryStockItemModel>& rankArr, const QStringList& dateArr);
    QList<QVHistoryStockItemModel> handleTopDataWithDateArr(const QStringList& dateArr);
    std::optional<QVHistoryStockItemModel> handlePriceDataWithDateArr(const QStringList& dateArr,
                                                                      const QHash<QString, QString>& priceInfo);
    QString securityCode() const;

    std::optional<QVStockItem> m_stockItem;
    QDate m_currentDate;
    std::shared_ptr<ShareBrokerTopListResponse> m_rankResp;
    std::shared_ptr<ShareConcentrationListResponse> m_topResp;
    std::shared_ptr<HqHistoryQueryKlineResponse> m_priceResp;
    QList<QVHistoryStockItemModel> m_infoModels;
    QList<QVHistoryStockItemModel> m_topArray;
    std::optional<QVHistoryStockItemModel> m_priceModel;
    QStringList m_dateArray;
    // Requests sent and not yet answered: id -> (code, end date) they asked for.
    QHash<QString, QPair<QString, QDate>> m_pending;
    ReloadHandler m_reload;
    Sender m_sender;
    int m_reloadCount = 0;
};

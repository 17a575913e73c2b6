#pragma once

#include "proto/warrant_futures_quote.pb.h"

#include <QObject>
#include <QString>

#include <functional>

struct QVNotification;
class QVSocketManager;

// The quote-connection requests of the warrant market page's panels: today's turnover (10089),
// the period statistics (10090), the month's days (10092) and the most active underlyings
// (10093). Each panel owns one; answers to another owner's requests, or with a non-zero code,
// are dropped. Main thread only.
class QVRoundLotMarketViewModel : public QObject {
public:
    explicit QVRoundLotMarketViewModel(QObject* parent = nullptr, QVSocketManager* manager = nullptr);
    ~QVRoundLotMarketViewModel() override;

    std::function<void(const HqWarrantMarketTurnoverResponse&)> todayTurnoverCallback;
    std::function<void(const HqWarrantTurnoverStatisticResponse&)> statisticCallback;
    std::function<void(const HqWarrantTurnoverHistoryListResponse&)> recentChartDataCallback;
    std::function<void(const HqWarrantTurnoverTopListResponse&)> topListCallback;

    void requestTodayTurnover();
    void requestStatistic(const QString& monthType);
    void requestRecentChartData();
    // "WARRANT" or "CBBC".
    void requestStockWarrantOrCallableBullWithType(const QString& type);

private:
    void send(int type, const google::protobuf::Message* request);
    void answer(int type, const QVNotification& n);

    QVSocketManager* m_manager;
};

#pragma once

#include "analysis/model/buyback/QVRepoModel.h"
#include "analysis/model/ccass/QVHistoryStockItemModel.h"
#include "data/security/QVStockItem.h"
#include "net/socket/QVSocketManager.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>

#include <functional>
#include <optional>

struct QVNotification;
namespace google::protobuf {
class Message;
}

// The loading half of the buyback history page. Market mode: the monthly count of buying
// companies since January 2009 (10095) and the index's monthly closes (34). Company mode: the
// company's buyback days over the chosen range (10088: one request below three years, else
// three-year pieces merged once all have answered) and its forward-adjusted day closes, paged
// backwards 250 bars at a time (34) until a page is short, the points reach back to the start
// date or 20 more pages were asked. Only answers to the current selection's requests are taken. Main thread only.
class QVRepoHistoryModel : public QObject {
    Q_OBJECT
public:
    static constexpr int kLimitCount = 250;
    static constexpr int kMaxRequestCount = 20;
    static constexpr const char* kLineColor = "#FFFAB843";
    static constexpr const char* kRepoLineColor = "#FF6B75E8";

    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message& request, const QString& requestId)>;
    using LineHandler = std::function<void(const QVHistoryStockItemModel&)>;
    using RecordsHandler = std::function<void(const QList<QVRepoModel>&)>;

    explicit QVRepoHistoryModel(QObject* parent = nullptr);
    ~QVRepoHistoryModel() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    // The charts: the statistics chart's two lines, the history chart's records and price line.
    void setStatisticsHandlers(LineHandler repoLine, LineHandler indexLine)
    {
        m_repoLine = std::move(repoLine);
        m_indexLine = std::move(indexLine);
    }
    void setHistoryHandlers(RecordsHandler records, LineHandler priceLine)
    {
        m_records = std::move(records);
        m_priceLine = std::move(priceLine);
    }

    // 0 market mode, anything else company mode.
    void setSelecType(int type) { m_selecType = type; }
    void setStockItem(const std::optional<QVStockItem>& item) { m_stockItem = item; }
    void setDates(const QDate& start, const QDate& end)
    {
        m_startDate = start;
        m_endDate = end;
    }

    // Starts loading for the current mode; earlier requests' answers are dropped from here on.
    void requestChartDate();
    // Some request of the current loading is still unanswered.
    bool isLoading() const { return !m_pending.isEmpty(); }

    // Answer handlers (public for tests).
    void pbAllRepoChartDataCallback(const QVNotification& notification);
    void pbPriceDataWithStock(const QVNotification& notification);
    void pbStockChartDataCallback(const QVNotification& notification);

    // The three-year pieces of a long range (one piece below three whole years).
    static QList<QPair<QDate, QDate>> piecesOf(const QDate& start, const QDate& end);
    // Whole years between two days, without sign, and whether months or days remain.
    static int wholeYears(const QDate& a, const QDate& b, bool* remainder = nullptr);
    // Joins the pieces' records: with type 1 the pieces ordered oldest span first.
    static QList<QVRepoModel> sortAndMergeDataArrayWithArray(QList<QList<QVRepoModel>> pieces, int type);

    const QList<QVHistoryStockLineChartModel>& priceArray() const { return m_priceArray; }
    int requestCount() const { return m_requestCount; }
    const QList<QVRepoModel>& repoModelArray() const { return m_repoModelArray; }

private:
    QDate today() const;
    void send(QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m, bool suffixed);
    // The answer's response and whether its id was suffixed, when it answers a current request.
    std::shared_ptr<const class PBResponse> currentAnswer(const QVNotification& n, bool* suffixed);
    void requestPriceDataWithStock(const QVStockItem& item);
    void requestAllRepoChartData();
    void requestStockChartData();
    void requestStockChartDataWithStartDate(const QDate& start, const QDate& end);
    void requestPriceLineWithStockItem(const QVStockItem& item);
    void caculatePriceModelDataWithArray(const QList<QVHistoryStockLineChartModel>& points);

    int m_selecType = 0;
    std::optional<QVStockItem> m_stockItem;
    QDate m_startDate, m_endDate;
    QList<QVHistoryStockLineChartModel> m_priceArray; // newest first
    int m_requestCount = 0;
    QList<QList<QVRepoModel>> m_requestRepoDataArray;
    int m_requestRepoCount = 0;
    int m_requestRepoDataTotalCount = 0;
    QList<QVRepoModel> m_repoModelArray;
    QSet<QString> m_pending; // ids of the current selection's requests
    Sender m_sender;
    std::function<QDate()> m_today;
    LineHandler m_repoLine, m_indexLine, m_priceLine;
    RecordsHandler m_records;
};

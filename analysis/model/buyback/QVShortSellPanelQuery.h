#pragma once

#include "analysis/model/buyback/QVOpenShortModel.h"
#include "data/security/QVStockItem.h"
#include "net/socket/QVSocketManager.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct QVNotification;
namespace google::protobuf {
class Message;
}

// The requests of one short-selling panel of the stock page: type 0 asks for the last 30 trading
// days of short selling (10086) and, until it knows it, for the trade day 30 trading days back
// (10039), type 1 for
// the last 30 weekly outstanding short positions (10087). It asks when it is given another
// security, and again for the same one only while it holds no records (the page's tab refresh
// drives that); answers become the chart's records, oldest first. An answer to a request other
// than the last of its kind (a security the panel has left) is dropped. Main thread only.
class QVShortSellPanelQuery : public QObject {
    Q_OBJECT
public:
    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message& request, const QString& requestId)>;

    explicit QVShortSellPanelQuery(int chartType, QObject* parent = nullptr);
    ~QVShortSellPanelQuery() override;

    int chartType() const { return m_chartType; }
    void setSender(Sender sender) { m_sender = std::move(sender); }
    // Called after the records were replaced (cleared for another security, or an answer).
    void setRecordsChanged(std::function<void()> block) { m_recordsChanged = std::move(block); }
    // The server clock's time stamp in ms (tests); default the shared clock.
    void setTimestampSource(std::function<QString()> source) { m_timestamp = std::move(source); }

    // Shows a security: another one is kept, the records cleared and asked for; null or the same
    // one asks again only while there are no records.
    void setStockItem(const QVStockItem* item);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    const QList<QVOpenShortModel>& records() const { return m_records; }
    // The trade day 30 trading days back (type 0); invalid until known.
    QDate pre30TradeDate() const { return m_pre30TradeDate; }

    void requestShortSellingList();
    void requestNotClosePositionShorSellList();
    void requestTradeDatesInfo();
    // The answers (public for tests).
    void shortSellingListCallBack(const QVNotification& notification);
    void notCloseShortSellListCallBack(const QVNotification& notification);
    void pbTradeDatesInfoCallback(const QVNotification& notification);

private:
    void requestAll();
    // The server clock's day, "yyyy-MM-dd"; empty while the clock is not set.
    QString serverToday() const;
    void send(QVSocketManager::Connection connection, quint32 type, const google::protobuf::Message& request,
              QString* lastId, std::function<void(const QVNotification&)> handler);
    void setRecords(QList<QVOpenShortModel> records);

    int m_chartType;
    std::optional<QVStockItem> m_stockItem;
    QList<QVOpenShortModel> m_records;
    QDate m_pre30TradeDate;
    // The server day ("yyyy-MM-dd") the last trade-day request counted back from, and the one
    // the known day was counted back from.
    QString m_datesAskedFor, m_pre30From;
    QString m_listId, m_datesId;
    Sender m_sender;
    std::function<void()> m_recordsChanged;
    std::function<QString()> m_timestamp;
};

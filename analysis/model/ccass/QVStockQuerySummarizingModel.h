#pragma once

#include "data/security/QVStockItem.h"
#include "net/socket/QVSocketManager.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct QVNotification;
class ShareSummaryResponse;
namespace google::protobuf {
class Message;
}

// One row of a holder-type summary table: a label, a count and a share. The display twins are
// written by the setters of their raw fields and never computed on read.
class QVSummarizingInfoModel {
public:
    QString name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString holdingCount() const { return m_holdingCount; }
    // Also writes holdingCountShow: "," between the thousands of the integer part.
    void setHoldingCount(const QString& v);
    QString holdingCountShow() const { return m_holdingCountShow; }
    QString holdingPersent() const { return m_holdingPersent; }
    // Also writes holdingPersentShow: the text followed by "%".
    void setHoldingPersent(const QString& v);
    QString holdingPersentShow() const { return m_holdingPersentShow; }

private:
    QString m_name;
    QString m_holdingCount;
    QString m_holdingCountShow;
    QString m_holdingPersent;
    QString m_holdingPersentShow;
};

// The data side of the holder-type summary of the by-stock tab: for one security and trade day it
// asks the day's spread over the holder types (10072) and makes the rows of up to three tables:
// the holder types (always), the day's change of the shares outside CCASS (only when it is not
// zero) and the positions moved between brokers without a market trade (only when positive).
// Asked once per choice of security or date; nothing is refreshed by a timer. Main thread only.
class QVStockQuerySummarizingModel : public QObject {
    Q_OBJECT
public:
    using Sender = std::function<void(quint32 requestType, const google::protobuf::Message& request,
                                      const QString& requestId)>;
    // Told after every answer applied.
    using ChangedHandler = std::function<void()>;

    explicit QVStockQuerySummarizingModel(QObject* parent = nullptr);
    ~QVStockQuerySummarizingModel() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    void setChangedHandler(ChangedHandler handler) { m_changed = std::move(handler); }

    // Stores both and asks for the day; the rows shown stay until the answer.
    void selectStockItem(const QVStockItem& item, const QDate& date);
    const std::optional<QVStockItem>& stock() const { return m_stock; }
    QDate date() const { return m_date; }

    // The answer handler (public for tests).
    void pbRequestSummaryCallback(const QVNotification& notification);
    // Builds the three tables from one answer (empty lists for a table not shown).
    void applyResponse(const ShareSummaryResponse& response);

    const QList<QVSummarizingInfoModel>& summaryRows() const { return m_summaryRows; }
    const QList<QVSummarizingInfoModel>& transferOutRows() const { return m_transferOutRows; }
    const QList<QVSummarizingInfoModel>& notMarketTransferRows() const { return m_notMarketRows; }
    bool showsTransferOut() const { return !m_transferOutRows.isEmpty(); }
    bool showsNotMarketTransfer() const { return !m_notMarketRows.isEmpty(); }

    // Whether a separator line lies above a row of a table kind (0 holder types, 1 and 2 the
    // six-row transfer tables).
    static bool showsTopLine(int kind, int row);

private:
    std::optional<QVStockItem> m_stock;
    QDate m_date;
    QList<QVSummarizingInfoModel> m_summaryRows;
    QList<QVSummarizingInfoModel> m_transferOutRows;
    QList<QVSummarizingInfoModel> m_notMarketRows;
    QString m_lastRequestId;
    Sender m_sender;
    ChangedHandler m_changed;
};

#pragma once

#include "analysis/model/warrant/QVCowBearDistribution.h"
#include "data/security/QVStockItem.h"
#include "net/socket/QVSocketManager.h"

#include <QObject>
#include <QStringList>

#include <functional>

struct QVNotification;
namespace google::protobuf {
class Message;
}

// The requests and answers of the CBBC street distribution page for its underlying: the zone
// widths and trade dates offered (10057), then the zones of the chosen width and date (10058),
// both on the quote connection. Answers are taken when their request id is this service's and
// their response code is 0; anything else leaves the state as it was. A late answer to an
// earlier request of the same kind is applied like a current one. Main thread only.
//
// What makes it ask: a new underlying or the quote connection coming up (10057, then 10058 with
// the first date); a chosen width or date (10058); the page's 3-second tick while either group
// of zones is empty (10058).
class QVCowBearStreetService : public QObject {
    Q_OBJECT
public:
    static constexpr quint32 kSpreadRequest = 10057;
    static constexpr quint32 kDetailRequest = 10058;

    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message& request, const QString& requestId)>;

    explicit QVCowBearStreetService(QObject* parent = nullptr);
    ~QVCowBearStreetService() override;

    // Test seam: where requests go (default: the socket manager).
    void setSender(Sender sender) { m_sender = std::move(sender); }
    // After a width-and-date answer (the texts are updated).
    std::function<void()> spreadAnswered;
    // After a detail answer: the row the zone table selects next.
    std::function<void(int rowToSelect)> detailAnswered;

    const QVStockItem& stockItem() const { return m_stockItem; }
    void setStockItem(const QVStockItem& item) { m_stockItem = item; }

    void reqHqSpreadInfo();
    void reqHqDetailStockInfo();

    // The zone width and date sent with 10058 (the texts of their fields).
    QString jhText() const { return m_jhText; }
    void setJhText(const QString& text) { m_jhText = text; }
    QString dateText() const { return m_dateText; }
    void setDateText(const QString& text) { m_dateText = text; }
    const QStringList& spreadArray() const { return m_spreadArray; }
    const QStringList& tradeDateArray() const { return m_tradeDateArray; }

    QString sDate() const { return m_sDate; }
    QString closePrice() const { return m_closePrice; }
    QString bullRatio() const { return m_bullRatio; }
    QString bearRatio() const { return m_bearRatio; }
    bool hasDetailAnswer() const { return m_hasDetail; }
    QVCowBearDistribution& distribution() { return m_distribution; }
    const QVCowBearDistribution& distribution() const { return m_distribution; }

    // Answer handlers (public for tests).
    void hqSpreadInfoCallback(const QVNotification& n);
    void hqDetailInfoCallback(const QVNotification& n);

private:
    void send(quint32 type, const google::protobuf::Message& request);

    Sender m_sender;
    QVStockItem m_stockItem;
    QString m_jhText = QVCowBearDistribution::kNoValueText;
    QString m_dateText = QVCowBearDistribution::kNoValueText;
    QStringList m_spreadArray, m_tradeDateArray;
    QString m_sDate, m_closePrice, m_bullRatio, m_bearRatio;
    bool m_hasDetail = false;
    QVCowBearDistribution m_distribution;
};

#pragma once

#include "net/socket/QVSocketManager.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class CmsContentVo;
class HqStockIpoDetailVO;
struct QVNotification;
class StockIpoDeliveryVo;
class StockIpoVo;
namespace google::protobuf {
class Message;
}

// The data behind one list of the IPO subscription tab: its request, the rule that decides when
// a refresh asks the server again, and the rows of the last good answer. Each list owns one;
// answers are matched by this service's own request ids and a response code of 0, anything else
// leaves the rows as they were. Main thread only.
//
// What makes each list ask again (the IPO centre refreshes every 3 s while the tab is shown):
//   recent IPOs (154)       every refresh
//   filed companies (155)   every refresh, first page of 500 only
//   performance (10062)     every refresh for a user with Hong Kong real-time quotes; otherwise
//                           only until the first answer, and on an explicit reload (bmpRefresh)
//                           or a sort change
//   news (157)              at once while there are no rows, then on every 20th refresh
class QVIpoListService : public QObject {
    Q_OBJECT
public:
    enum class Kind { Recent, Filed, Performance, News };
    static constexpr int kNewsRefreshEvery = 20;

    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message& request, const QString& requestId)>;

    explicit QVIpoListService(Kind kind, QObject* parent = nullptr);
    ~QVIpoListService() override;

    Kind kind() const { return m_kind; }
    // Test seam: where requests go (default: the socket manager).
    void setSender(Sender sender) { m_sender = std::move(sender); }
    // Whether the user reads Hong Kong real-time quotes (default: the signed-in user's rights).
    void setRealTimeRights(std::function<bool()> rights) { m_rights = std::move(rights); }
    // Told after every good answer with the row count shown before it (-1: no answer before).
    void setAnswerBlock(std::function<void(int previousCount)> block) { m_answered = std::move(block); }

    // The refresh of the list's owner; sends or not by the rule above.
    void refreshListData();
    // Performance list: asks unconditionally.
    void bmpRefreshListData();
    // Performance list: a header click made the column the grid's first sort, ascending in the
    // grid as given; the server is asked from offset 0 in the reverse direction.
    void sortByColumn(const QString& identifier, bool gridAscending);

    bool hasAnswer() const { return m_hasAnswer; }
    int rowCount() const;
    const QList<StockIpoVo>& recentRows() const { return m_recent; }
    const QList<StockIpoDeliveryVo>& filedRows() const { return m_filed; }
    const QList<HqStockIpoDetailVO>& performanceRows() const { return m_performance; }
    const QList<CmsContentVo>& newsRows() const { return m_news; }

    // Performance sort state sent to the server.
    QString firOrder() const { return m_order; }
    QString firKey() const { return m_key; }
    QString firOffset() const { return m_offset; }
    // News: refresh calls counted since the last answer.
    int refreshInterval() const { return m_refreshInterval; }

    // Answer handler (public for tests).
    void answerCallback(const QVNotification& n);

private:
    void send();
    quint32 requestType() const;
    QVSocketManager::Connection connection() const;
    bool realTime() const;

    Kind m_kind;
    Sender m_sender;
    std::function<bool()> m_rights;
    std::function<void(int)> m_answered;
    bool m_hasAnswer = false;
    bool m_observing = false;
    QList<StockIpoVo> m_recent;
    QList<StockIpoDeliveryVo> m_filed;
    QList<HqStockIpoDetailVO> m_performance;
    QList<CmsContentVo> m_news;
    QString m_order = QStringLiteral("desc");
    QString m_key = QStringLiteral("listingDate");
    QString m_offset = QStringLiteral("0");
    int m_refreshInterval = 0;
};

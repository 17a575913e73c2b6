#pragma once

#include "models/market/QVBaseMarketListModel.h"
#include "market/model/QVHotRankingModel.h"
#include "net/socket/QVPendingRequests.h"
#include "proto/quote_snapshot.pb.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class PBResponse;

namespace qv::hotmarket {

// The code without its market suffix: cut at the first ".HK", ".hk", ".SH" or ".SZ"; "--" when
// empty.
QString listCodeText(const QString& code);
// A change cell of the list panels: "+1.25%" above 0, "0.00" as sent at 0, "-0.80%" below 0,
// "--" when empty; coloured by sign ("--" in the title colour).
CellText listChangeCell(const QString& change);
// The market's generic data type: "10000" Hong Kong, "30000" A-share, "20000" US.
QString genericDataType(qint64 marketType);
// The full list a more button sorts: 1001, 3001, 2001.
qint64 fullListType(qint64 marketType);
// The market module's tab of the market: "1" Hong Kong, "3" A-share, "2" US.
QString marketTabOf(qint64 marketType);

} // namespace qv::hotmarket

// The data side of the dashboard's list panels (turnover, and swing with order imbalance): the
// top rows of one server ranking per tab, in descending order, as many as fit, asked for on a tab
// change, at load and on the dashboard's refreshes (a Hong Kong user without real-time quotes
// keeps a list that holds rows unless forced). Rankings are named by their sort keys; each answer
// carries its key in the request id. Main thread only.
class QVHotListRankingRequests : public QObject {
    Q_OBJECT
public:
    using RequestSender = QVBaseMarketListModel::RequestSender;
    using Rows = QList<HqDetailBySecurityCodesVO>;

    // keys: the sort keys of the panel's rankings by ranking index. Requests name the interface
    // language, so that the names come in it.
    QVHotListRankingRequests(qint64 marketType, const QStringList& keys, QObject* parent = nullptr);
    ~QVHotListRankingRequests() override;

    qint64 marketType() const { return m_marketType; }
    const QStringList& keys() const { return m_keys; }
    void setRequestSender(RequestSender sender) { m_sender = std::move(sender); }
    // Rows that fit (0: not known, the request asks for "10").
    void setNumberOfRowCount(qint64 rows) { m_numberOfRowCount = rows; }
    qint64 numberOfRowCount() const { return m_numberOfRowCount; }

    int requestType() const;
    QString listType() const;
    // Asks for a ranking; `refresh` applies the delayed-quote rule first (false when nothing went).
    void request(int ranking);
    bool refresh(int ranking, bool force);

    void handleAnswer(int requestType, const PBResponse& response);
    const Rows& rows(int ranking) const;

    // A ranking's rows were replaced.
    std::function<void(int ranking)> rowsChanged;

private:
    qint64 m_marketType;
    QStringList m_keys;
    qint64 m_numberOfRowCount = 0;
    QList<Rows> m_rows;
    RequestSender m_sender;
    // Requests on their way, so that one asked twice at once goes out once.
    qv::PendingRequests m_pending;
};

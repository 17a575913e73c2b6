#pragma once

#include "net/socket/QVPendingRequests.h"
#include "models/market/QVBaseMarketListModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PBResponse;
class QVStockModel;

// The data side of the dashboard's fund in/out panel: the largest net inflows (tab 0, "DESC",
// fund-flow type "0") or outflows (tab 1, "ASC", type "1") of a market (0 Hong Kong, 1 A-share,
// 2 US) on request 10033, as many rows as fit; each answer names its list ("__fundIn",
// "__fundOut") and its rows are the data centre's shared snapshots. Main thread only.
class QVHotFundFlowRequests : public QObject {
    Q_OBJECT
public:
    using RequestSender = QVBaseMarketListModel::RequestSender;
    using List = QList<std::shared_ptr<QVStockModel>>;
    static inline const QString kFundIn = QStringLiteral("fundIn");
    static inline const QString kFundOut = QStringLiteral("fundOut");

    explicit QVHotFundFlowRequests(qint64 marketType, QObject* parent = nullptr);
    ~QVHotFundFlowRequests() override;

    qint64 marketType() const { return m_marketType; }
    void setRequestSender(RequestSender sender) { m_sender = std::move(sender); }
    void setNumberOfRowCount(qint64 rows) { m_numberOfRowCount = rows; }

    // Asks for a tab's list; `refresh` keeps a Hong Kong delayed-quote user's rows unless forced.
    void requestFundInOutListData(int tab);
    bool refresh(int tab, bool force);
    void handleAnswer(const PBResponse& response);
    const List& list(int tab) const { return tab == 0 ? m_fundIn : m_fundOut; }

    std::function<void(int tab)> listChanged;

private:
    qint64 m_marketType;
    qint64 m_numberOfRowCount = 0;
    List m_fundIn, m_fundOut;
    RequestSender m_sender;
    // Requests on their way, so that one asked twice at once goes out once.
    qv::PendingRequests m_pending;
};

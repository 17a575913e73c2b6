#pragma once

#include "models/market/QVBaseMarketListModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class HqIndexSimpleDataVO;
class PBResponse;
class QVStockModel;

// The index list of the dashboards' index chart panel: each market's main indices from the quote
// server (request 63, one answer for the three markets), and until a market's list has arrived a
// fixed list of that market's indices from the security store. Markets: 0 Hong Kong, 1 A-share,
// 2 US. Main thread only.
class QVHotIndexListRequests : public QObject {
    Q_OBJECT
public:
    using RequestSender = QVBaseMarketListModel::RequestSender;
    using List = QList<std::shared_ptr<QVStockModel>>;

    explicit QVHotIndexListRequests(qint64 marketType, QObject* parent = nullptr);
    ~QVHotIndexListRequests() override;

    qint64 marketType() const { return m_marketType; }
    void setRequestSender(RequestSender sender) { m_sender = std::move(sender); }

    // The fixed codes of a market, in tab order.
    static QStringList fallbackCodes(qint64 marketType);
    // The fixed list: copies of the store's identities (an unknown code gives an empty entry);
    // A-share names in English for interface language 2.
    static List fallbackList(qint64 marketType, qint64 localizedType);
    // An entry of an answer: code, name and data type, the price in its market's decimals, the
    // change with as many decimals and the change percent as sent.
    static std::shared_ptr<QVStockModel> parseEntry(const HqIndexSimpleDataVO& vo);

    // The server list of the panel's market when it holds entries, else the fixed list.
    const List& currentStockList() const;
    const List& serverList(qint64 marketType) const;
    bool hasServerList() const { return !serverList(m_marketType).isEmpty(); }

    // Asks for the list (request 63).
    void requestIndexListData();
    // Takes an answer of this requester: each market's non-empty list replaces its server list.
    // False when the answer was not taken.
    bool handleAnswer(const PBResponse& response);

    // After an accepted answer.
    std::function<void()> listUpdated;

private:
    qint64 m_marketType;
    List m_fallback;
    List m_server[3];
    RequestSender m_sender;
};

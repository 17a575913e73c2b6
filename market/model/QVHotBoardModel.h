#pragma once

#include "net/socket/QVPendingRequests.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/sector.pb.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class PBResponse;

namespace qv::hotmarket {

// The texts of a board tile: the board's change ("+1.5%", "0%", "-2%") and the leading stock's
// price with its change ("12.3 +4.56%").
QString boardChangeText(const QString& change);
QString leaderPriceText(const QString& price, const QString& change);

} // namespace qv::hotmarket

// The data side of a dashboard's hot-boards panel: the six leading industry (10036) or concept
// (10035) boards of the panel's market (0 Hong Kong, 1 A-share, 2 US), asked for in the server's
// descending order of change, and the market page each kind opens. Main thread only.
class QVHotBoardRequests : public QObject {
    Q_OBJECT
public:
    using RequestSender = QVBaseMarketListModel::RequestSender;
    using Boards = QList<HqBlockPopularDataVo>;

    static constexpr int kTileCount = 6;

    explicit QVHotBoardRequests(qint64 marketType, QObject* parent = nullptr);
    ~QVHotBoardRequests() override;

    qint64 marketType() const { return m_marketType; }
    int curentIndex() const { return m_curentIndex; }
    void setRequestSender(RequestSender sender) { m_sender = std::move(sender); }

    // A tab change (0 industry, 1 concept): the tab's boards are asked for at once.
    void selectTab(int tab);
    // Asks for the current tab's boards, except unforced for a Hong Kong user with delayed quotes
    // whose tab already has boards.
    void refreshHotMarketBlockData(bool force);
    void requestBlockData();
    bool isEmptyTable() const;

    void handleAnswer(int requestType, const PBResponse& response);
    const Boards& industryBoards() const { return m_industry; }
    const Boards& conceptBoards() const { return m_concept; }

    // Where the boards open: the market module's tab ("1", "3", "2") and the board list type of a
    // tab (1010/1011, 3008/3009, 2012/2013).
    QString marketTab() const;
    qint64 boardListType(int tab) const;
    // The data type of a kind's boards ("10006" ...; empty outside the three markets).
    QString boardDataType(int tab) const;

    // A reply replaced the boards of a kind (10036 industry, 10035 concept).
    std::function<void(int requestType, const Boards& boards)> boardsChanged;

private:
    qint64 m_marketType;
    int m_curentIndex = 0;
    Boards m_industry, m_concept;
    RequestSender m_sender;
    // Requests on their way, so that one asked twice at once goes out once.
    qv::PendingRequests m_pending;
};

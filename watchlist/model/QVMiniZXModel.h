#pragma once

#include "watchlist/model/QVWatchlistQuotes.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class PBResponse;
class QVStockModel;
class StatisticsNotify;

// The data side of the mini window's watchlist pane: every stock of the all group in the shown
// order, one 66 request for the rows on screen on each refresh (the rows whose quotes refresh by
// themselves under the user's rights, or that have none yet), topic "11" for the rows on screen
// while the pane is open, pushes applied to the shared stock models, and the four cells' texts.
// The pane's view tells it which rows are on screen and is told when to redraw. Main thread only.
class QVMiniZXModel : public QObject {
    Q_OBJECT
public:
    using StockPtr = std::shared_ptr<QVStockModel>;
    using Stocks = qv::watchlistquotes::Stocks;
    // Subscribes (on) or cancels a topic for [code, data type] pairs with a request id.
    using PushSubscriber = std::function<void(bool on, const QString& topic, const QVariantList& pairs, const QString& id)>;

    static constexpr int kPushRegular = 0, kPushGrey = 20;

    explicit QVMiniZXModel(QObject* parent = nullptr);
    ~QVMiniZXModel() override;

    void setRequestSender(qv::watchlistquotes::RequestSender sender) { m_sender = std::move(sender); }
    void setPushSubscriber(PushSubscriber subscriber) { m_subscriber = std::move(subscriber); }
    // The rows on screen (the view's visible range); empty before the view exists.
    std::function<Stocks()> visibleRows;
    // The table reloads.
    std::function<void()> reloadTable;

    const Stocks& datArray() const { return m_datArray; }
    const Stocks& subscribeData() const { return m_subscribeData; }

    // ---- What the host and the view call
    void loadGroupData();
    void refreshAllStock();
    void subscribeOptionalList();
    void cancelSubscribeOptionalList();
    void scrollViewBeginScroll() { cancelSubscribeOptionalList(); }
    void scrollViewScrollDidEnd();

    // ---- Requests and answers
    void refreshAllStockData();
    void refreshVisibleListDetailData();
    void requBaseData(const Stocks& stocks);
    // The rows of a list a refresh asks for.
    static Stocks rowsToRequest(const Stocks& rows);
    void detailListCallBack(const PBResponse& response);
    void pushListCallBack(const StatisticsNotify& push);

    // ---- Cells: the text, the skin colour's name, and for the code column whether the
    // delayed-quote mark shows.
    struct Cell {
        QString text;
        QString colour;
        bool delayMark = false;
    };
    static Cell cellFor(const QVStockModel& stock, const QString& column, const QString& remarkName);
    Cell cellAt(qint64 row, const QString& column) const;

    // How many requests went out and pushes were applied (for checks).
    int requestsSent() const { return m_requests; }

private:
    void listenPushes(int notifyType);
    void subscribe(bool on, const QVariantList& pairs);

    qv::watchlistquotes::RequestSender m_sender;
    PushSubscriber m_subscriber;
    Stocks m_datArray;
    Stocks m_subscribeData;
    int m_requests = 0;
};

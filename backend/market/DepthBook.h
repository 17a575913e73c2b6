#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>

namespace backend {

class BackendServer;
class LiveMarket;
struct LiveQuote;
struct SimOrder;

// One exchange of the US depth book as the configuration lists it.
struct DepthExchange {
    QString code;
    QString name;
    QString topicId;      // plain book: one row per participant and price
    QString mergeTopicId; // book with equal prices merged
};

// The exchanges of the depth book, "ARCA" first.
const QList<DepthExchange>& depthBookExchanges();
// The configuration value "depthOrderBookerConfig": the exchanges as a JSON list of objects with
// the text members "code", "name", "topicId" and "mergeTopicId".
QJsonArray depthBookConfig();

// One row of an exchange's depth book.
struct DepthRow {
    double price = 0;
    qint64 quantity = 0;
    QString mpid;
};
struct DepthSides {
    QList<DepthRow> bids; // best (highest) first
    QList<DepthRow> asks; // best (lowest) first
};

// One exchange's book of a US security in a session, built around the consolidated book of the
// live quote (its levels on the market's valid price steps, the best ones the quote's bid and
// ask): each consolidated level's quantity is shared out among the exchanges in whole lots, so
// the exchanges' levels summed give the consolidated book. A plain book splits an exchange's
// share of a price among up to three participants (larger quantity first, then participant);
// a merged book has one row per price, the exchange's code as participant. At most `limit` rows
// per side.
DepthSides exchangeDepthBook(const LiveQuote& quote, const LiveMarket& live, int session,
                             const QList<SimOrder>& orders, int exchangeIndex, bool merged, int limit = 500);

// Request 10129 (one exchange's book of a US security, plain or merged) and the pushes of every
// exchange's plain and merge topic (notify 38, one whole side per push, whenever that exchange's
// book changed, stamped with the moment of the turn as the consolidated book's pushes are). Called from the server's constructor after the live pushes are installed.
void installDepthBooks(BackendServer& server);

} // namespace backend

#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class HqDetailBySecurityCodesVO;
class HqRealTimeQueryWarrantsRequest;
class HqWarrantCodeDataVO;
class HqWarrantDataResponse;
class HqWarrantDataVO;

namespace backend {

class LiveMarket;
class SimulatedMarket;
class SocketService;
struct SimOrder;
struct SimSecurity;

// Composite ranking lists over the simulated market on the quote connection: the Hong Kong code
// lists (10103) and their details (10104), the all-stock lists (10024 Hong Kong/US, 10045
// A-shares), the US exchange boards (56), the US-listed China concept stocks (55) and the
// warrant and CBBC screen (70). Each list is sorted by the requested key ("highAndLowLimited"
// change percent, "speed" five-minute change, "swing" day range, "relativeRatio" volume ratio,
// "turnOver" turnover, "turnOverRatio" turnover rate, "entrustRatio" order imbalance) in
// the requested order and cut to the requested limit. With the live market attached (the back end
// always attaches it) every figure is the live market's: price and previous close, the day's
// range, the change over the last five simulated minutes and the volume of those minutes against
// the day's average pace.
class RankingLists : public QObject {
    Q_OBJECT
public:
    RankingLists(SocketService& sockets, SimulatedMarket& market, QObject* parent);

    // The live market the figures are read from, and the open orders of the test accounts its
    // books hold (the 委比 is worked from the book the security's quote shows).
    void setLiveMarket(const LiveMarket* live, const QList<SimOrder>* orders)
    {
        m_live = live;
        m_orders = orders;
    }
    // The record of a warrant or CBBC as the warrant market writes it for its own answers (the
    // day's volume, turnover, range and best prices, a called CBBC's state); false, or unset: the
    // related-warrants rows are made from the list figures alone.
    std::function<bool(const QString& code, const QString& lang, HqWarrantDataVO* vo)> liveWarrantRecord;

    struct Figures {
        double last = 0;
        double preClose = 0;
        double changePercent = 0;
        double speed = 0;
        double swing = 0;
        double relativeRatio = 0;
        double high = 0;
        double low = 0;
        bool ranged = true; // the day has a high and low (it has traded)
        // The day's turnover and volume and the turnover rate against the floating shares of the
        // list pages (percent).
        double turnover = 0;
        double volume = 0;
        double turnOverRatio = 0;
    };
    // The figures of a security now (also records the price for the day range and speed).
    Figures figures(const SimSecurity& security);
    static double keyValue(const Figures& f, const QString& key);
    // A list row of the security now: price, change, day range, speed and volume ratio, the
    // name in the request's language.
    void fillRow(HqDetailBySecurityCodesVO* vo, const SimSecurity& security, const QString& lang);
    // Stock Connect: the Hong Kong stocks open to mainland investors and the A-shares open to
    // Hong Kong investors (the same rule as the stock page's header tags).
    static bool isHkConnect(const SimSecurity& security);
    static bool isAshareConnect(const SimSecurity& security);
    // The securities of a selection sorted by key and order ("ASC" ascending, anything else
    // descending), ties by code, at most limit of them (all when limit <= 0).
    QList<const SimSecurity*> ranked(const QList<const SimSecurity*>& pool, const QString& key, const QString& order,
                                     int offset, int limit);

    // Request 70 with a securityCode: the rows of one underlying's warrants, CBBCs and inline
    // warrants by the request's flags, sorted by its orderBy column and order, one page.
    std::shared_ptr<HqWarrantDataResponse> relatedWarrants(const HqRealTimeQueryWarrantsRequest& request);
    // The underlying those rows belong to, as the answer's "hkdata": code, name in the
    // request's language, price and change now.
    static void fillUnderlying(HqWarrantCodeDataVO* vo, const SimSecurity& underlying, const Figures& f,
                               const QString& lang);

private:
    struct Sample {
        qint64 ms;
        double price;
    };
    struct Track {
        double high = 0;
        double low = 0;
        std::deque<Sample> samples;
    };
    QList<const SimSecurity*> select(const std::function<bool(const SimSecurity&)>& keep) const;
    bool liveFigures(const SimSecurity& security, Figures* out) const;
    // The 委比 its quote gives (of the ten levels of its book); none beside an empty book or
    // without the live market. Drawn only for a row or a sort by it: a book costs its levels.
    std::optional<double> entrustRatio(const SimSecurity& security) const;

    SimulatedMarket& m_market;
    const LiveMarket* m_live = nullptr;
    const QList<SimOrder>* m_orders = nullptr;
    QHash<QString, Track> m_tracks;
};

} // namespace backend

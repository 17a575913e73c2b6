#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace backend {

class AccountStore;
class LiveMarket;
class SimulatedMarket;
struct SimAccount;
struct SimPosition;
struct SimSecurity;

struct SimOrder {
    QString orderId;
    QString memberId;
    QString code;
    QString name;
    QString dataType;     // the security's five-digit data type
    QString side;         // "1" buy, "2" sell, "3" buy to cover, "4" short sell
    QString entrustType;  // order type code
    QString exchangeType; // "K", "P", "t", "v"
    QString currency;
    int market = 0;       // 0 HK, 1 A-share, 2 US, 3 SG
    int sessionType = 0;  // US session of the order
    bool forced = false;  // placed with forcedOrder (the price deviation was confirmed)
    int fromSourceType = 0;    // 1900010: placed by a grid condition order
    qint64 fromSourceId = 0;   // that grid order's number
    double price = 0;     // limit price (the last price for market and at-auction orders)
    qint64 quantity = 0;
    qint64 filled = 0;
    double filledBalance = 0;  // sum of quantity x price of the fills (the multiplier apart)
    double multiplier = 1;     // money per price point and unit: 100 for a US option, a future's contract size
    double feesCharged = 0;    // fees the fills charged the cash so far
    double lastFillPrice = 0;
    double reservedCash = 0;   // cash still held back for the unfilled part (buys)
    double reservePrice = 0;   // per share held back (buys)
    QString status;            // "2" waiting, "7" part filled, "8" filled, "6" cancelled, "5" part filled then cancelled
    QDateTime created;
    QDateTime lastFilled; // the market time of its last fill (an auction's fill: the matching); invalid: none
    // Futures: validity ("0" today, "1" fill and kill, "2" fill or kill, "3" to expiry, "4" to
    // validTime, yyyyMMdd), the night-session option ("1") and the margin held for the part of
    // the order that opens a position (Hong Kong dollars).
    QString validType;
    QString validTime;
    QString orderOptions;
    double reservedMargin = 0;
    QDateTime validUntil; // a futures day order's end; invalid: none
    // Past its first matching since it was placed or repriced: it rests in the book at its limit
    // and fills there when the market trades at or through it (a fresh order takes the opposite
    // side's levels instead).
    bool resting = false;
    // The market time of the last auction matching the order was offered to (Hong Kong).
    qint64 auctionSeen = 0;

    bool isBuy() const { return side == QLatin1String("1") || side == QLatin1String("3"); }
    bool isOpen() const { return status == QLatin1String("2") || status == QLatin1String("7"); }
    qint64 remaining() const { return quantity - filled; }
    // When its deals were made: its last fill, or (for a record without one) its placing.
    QDateTime dealTime() const { return lastFilled.isValid() ? lastFilled : created; }
};

// Accepts, amends, cancels and fills the simulated accounts' stock orders against the simulated
// market's prices. Open orders are matched after every change and on a short timer, so that
// prices that move by themselves fill resting orders too.
//
// With a live market attached (the back end always has one) an order fills only while its market
// trades in a session the order may take part in, and only as far as the volume quoted on the
// other side of the book reaches: a larger order fills in whole lots, part by part, as the book is
// quoted anew. Without one (engine-only tests) every crossing order fills at once.
class OrderEngine : public QObject {
    Q_OBJECT
public:
    struct Result {
        int code = 0;
        QString message;
        QString title;
        bool ok() const { return code == 0; }
    };
    struct Placement {
        QString code;
        QString price;
        QString quantity;
        QString side;
        QString entrustType;
        QString exchangeType;
        int sessionType = 0;
        // Placed even though the price lies far from the market (the user confirmed it).
        bool forcedOrder = false;
        // Where the order came from (a grid condition order: 1900010 and its number).
        int fromSourceType = 0;
        qint64 fromSourceId = 0;
    };
    // Codes of refused requests.
    static constexpr int kRejected = 30001;      // the order breaks a trading rule (message says which)
    static constexpr int kNoFunds = 30002;       // not enough cash or shares
    static constexpr int kUnknownOrder = 30003;  // no such open order of the account
    static constexpr int kUnknownSecurity = 30004;
    // A limit price more than kDeviationLimit through the current price (a buy above it, a sell
    // below it): the terminal asks the user and may send the order again with forcedOrder set.
    static constexpr int kPriceDeviation = 30030;
    static constexpr double kDeviationLimit = 0.2;

    OrderEngine(AccountStore& accounts, SimulatedMarket& market, QObject* parent = nullptr);

    const QList<SimOrder>& orders() const { return m_orders; }
    const SimOrder* find(const QString& orderId) const;

    Result place(const QString& memberId, const Placement& placement, QString* orderId = nullptr);
    Result amend(const QString& memberId, const QString& orderId, const QString& price, const QString& quantity);
    Result cancel(const QString& memberId, const QString& orderId);
    // Open orders of an account that may be cancelled now (none of Hong Kong's in its auctions'
    // no-cancel periods), optionally only those of some exchange letters ("v,t").
    QList<SimOrder> cancellable(const QString& memberId, const QString& exchangeTypes = {}) const;

    // Quantities: whole shares the account can buy at a price (cash only, to whole lots except for
    // odd-lot orders), and can sell (held and not held back by open sells). excludeOrder's cash and
    // shares count as available (amendment queries).
    qint64 maxBuy(const SimAccount& account, const QString& code, double price, const QString& entrustType,
                  const QString& excludeOrder = {}) const;
    qint64 maxSell(const SimAccount& account, const QString& code, const QString& excludeOrder = {}) const;
    // What a buy holds back per share or contract: its limit, or, for a market or at-auction
    // order ("5", "1"), which trades at a price not known yet, kPricelessBuyReserve times the
    // last price. The maximum a buy may take follows the same rule, so a quantity the maxima
    // offer is one the order is accepted with.
    static constexpr double kPricelessBuyReserve = 1.05;
    static bool isPricelessType(const QString& entrustType)
    {
        return entrustType == QLatin1String("1") || entrustType == QLatin1String("5");
    }
    // The price a buy of this type at this price is held to (the maxima and the order's
    // acceptance): a priceless type's from the security's current price (the price given when
    // there is none); an amended order's (excludeOrder, with no type given) its own.
    double buyReservePrice(const QString& code, double price, const QString& entrustType,
                           const QString& excludeOrder = {}) const;
    // The price a priceless buy is held to before its reserve: the last price, or, above it,
    // the best the order may fill at now (the book's best ask, a US extended session's last
    // trade, the indicative price of an auction collecting orders); a price set by a test alone.
    double pricelessBuyBase(const QString& code, double price) const;
    // The price an order's lists and notices show: its limit in its market's decimals; "0" for
    // a Hong Kong at-auction order, which has none (it takes the auction's price; the last price
    // it was held back at stays the engine's).
    static QString shownPriceText(const SimOrder& order);
    // A refusal or prompt of the order engine (simplified Chinese, as the engine writes it) in the
    // language a connection asked for: "zh_HK"/"zh_TW" traditional Chinese, "en..." English,
    // anything else simplified. The arguments in the text are kept; a text the engine does not
    // write (one set from outside, say) is returned as it is.
    static QString refusalIn(const QString& message, const QString& language);
    // Whether an open order may be amended or cancelled now (not in Hong Kong's no-cancel periods
    // of its auction sessions): the lists' canBeUpdated and canBeCanceled.
    bool changeableNow(const SimOrder& order) const { return order.isOpen() && !inNoCancelPeriod(order); }
    double availableCash(const SimAccount& account, const QString& currency, const QString& excludeOrder = {}) const;
    static QString currencyOfMarket(int market);

    // Selling (OrderEngineAccounts.cpp): the shares of a holding an order may sell now, held less
    // what open sells hold back; A shares settle T+1, so the shares bought on the current A-share
    // trading day (boughtToday) sell from the next one.
    qint64 sellableNow(const SimAccount& account, const SimPosition& position) const;
    qint64 boughtToday(const QString& memberId, const QString& code) const;
    // The margin rule (OrderEngineAccounts.cpp). Each security lends by its loan ratio (0.7 the
    // most weighted stocks and ETFs, 0.5 the other marginable ones, 0 options, futures and Hong
    // Kong warrants and other derivatives: bought with cash only), the ratio
    // /margin/queryMarginRatio/batch answers. A position's initial margin is (1 - ratio) of its
    // market value, long or short; maintenance margin is kMaintenanceShare of initial. A margin
    // account's buying power is its equity (cash + signed market value) less initial margin less
    // what its open orders will take (their initial margin and fees); an order is accepted while
    // what it takes fits, and cash may go below 0 (the loan). The margin call is what equity lacks
    // of maintenance margin. A cash account buys with its cash less what open buys hold back.
    static constexpr double kMaintenanceShare = 0.7;
    static double loanRatio(const SimSecurity& security);
    static double initialMarginOf(const SimSecurity& security, double marketValue);
    static bool isMarginAccount(const SimAccount& account, int market);
    struct MarginFigures {
        bool margin = false;     // a margin account in that market
        double cash = 0;
        double equity = 0;       // cash + signed market value
        double longValue = 0;
        double shortValue = 0;   // above 0
        double initial = 0;
        double maintenance = 0;
        double pending = 0;      // what open orders take
        double buyingPower = 0;
        double call = 0;
        // The cash that may be paid out (the lists' withdrawable cash): a cash account's cash not
        // held back by open buys; a margin account's the same, but at most its excess over
        // initial margin (equity less initial margin less what open orders take), so never more
        // than its net assets; never below 0.
        double withdrawable = 0;
    };
    // Figures of one stock market account (0 Hong Kong, 1 A shares, 2 US) at the current prices;
    // excludeOrder's take counts as free (amendment queries).
    MarginFigures marginFigures(const SimAccount& account, int market, const QString& excludeOrder = {}) const;
    // What an order of quantity at price takes of the buying power of a margin account: the initial
    // margin of what it opens (a sale of a long holding and the closing part of a buy to cover
    // open nothing) and its fees.
    double orderMarginNeed(const SimAccount& account, const SimOrder& order, qint64 quantity, double price) const;
    // The most a margin account may buy (or sell short) at a price, whole lots but odd-lot orders,
    // its own loan value counted; a cash account's buy is maxBuy, its short sale 0.
    qint64 maxMarginQuantity(const SimAccount& account, const QString& code, double price, bool shortSale,
                             const QString& entrustType, const QString& excludeOrder = {}) const;
    // Whether the account can take an order of quantity (what is left to fill) at price: a buy's
    // cashNeed from a cash account, a margin account's buy or short sale from its buying power, a
    // sale's shares from what sells now. excludeOrder: the order amended.
    // The largest quantity up to cap an order of this entrust type may take, in the security's lots
    // (an odd-lot order "7" below one lot, a US order in shares), for which covered(quantity) holds;
    // covered must hold for every smaller quantity where it holds for a larger one.
    static qint64 mostCovered(const SimSecurity& security, const QString& entrustType, qint64 lot, qint64 cap,
                              const std::function<bool(qint64)>& covered);
    Result checkTake(const SimAccount& account, const SimOrder& order, qint64 quantity, double price, double cashNeed,
                     const QString& excludeOrder = {}) const;
    // Money per price point of one share or contract: a US option's 100, a future's contract size,
    // else 1. Market values, P/L, amounts and cash follow quantity x price x multiplier.
    static double multiplierOf(const SimSecurity& security);
    double multiplierOf(const QString& code) const;
    // The side as the order lists write it: "买入", "卖出", "买入平仓" (a buy to cover), "沽空".
    static QString sideText(const QString& side);
    // The fees a stock order of this quantity at this price would be charged in all (the fee
    // schedule), what a pending buy holds back beside its amount.
    double estimatedFees(const SimSecurity& security, bool sell, double price, qint64 quantity) const;
    // The market day a security's positions count today's P/L over (the live market's trading
    // day of its market, else the date of now()).
    QDate tradingDayOf(int market) const;
    // Today's P/L of a position at a last price against the previous close: what it is worth now
    // less what it was worth at the close before, less today's buys' money, plus today's sells'.
    double todayProfit(const SimPosition& position, int market, double last, double preClose, double multiplier) const;
    // Puts a deal of signedQuantity (above 0 bought, below 0 sold) at a price on a position:
    // quantity, cost (the weighted average while the position grows on its side, the deal's price
    // when it turns over, unchanged while it shrinks) and today's figures.
    // fees are what the deal charged; they count in the diluted cost only.
    void applyDeal(SimPosition& position, int market, qint64 signedQuantity, double price, double multiplier,
                   double fees = 0) const;
    // The money a position has cost since it began (buys and their fees less sells after fees), and
    // the diluted cost price it gives: what every unit held has cost on balance, the break-even price.
    static double netPaid(const SimPosition& position, double multiplier);
    static double dilutedCostPrice(const SimPosition& position, double multiplier);
    qint64 lotSize(const QString& code) const;

    // The price orders are matched against: a price set by the control endpoint, else the market's.
    double currentPrice(const QString& code) const;
    // The price a test set for the code (POST /trade/price), if any.
    std::optional<double> priceOverride(const QString& code) const
    {
        const auto it = m_overrides.constFind(code);
        return it == m_overrides.cend() ? std::nullopt : std::optional<double>(*it);
    }
    void setPriceOverride(const QString& code, double price);
    void clearPriceOverrides();

    // The market whose clock, sessions and quoted volumes decide when and how much orders fill;
    // the US option contracts that had expired before its US market day are settled at once.
    // It also lends the market the accounts' orders its Hong Kong auctions collect.
    void setLiveMarket(LiveMarket* live);
    ~OrderEngine() override;
    // The open orders of a Hong Kong security that its auction matching at a moment collects:
    // at-auction and at-auction limit orders placed by then, and the priced orders carried into
    // the auction within its band (earliest first); of a US security, the orders its opening
    // cross collects (matchOpeningCross).
    std::vector<LiveMarket::AuctionOrder> auctionOrdersOf(const QString& code, qint64 ms, double lower,
                                                          double upper) const;
    // Whether an order's market trades now in a session the order takes part in (always true
    // without a live market). US orders: session type 0 the regular session only, 1 and 2 also
    // pre-market and after-hours, 3 the overnight session only.
    bool tradesNow(const SimOrder& order) const;

    // Whether a price lies on its market's tick grid (Hong Kong spread table, US cents from 1 and
    // 0.0001 below, A-share fen).
    static bool onTick(int market, double price);
    // How an order price text reads: Plain is a decimal of digits with at most one point between
    // them (no sign, exponent, blank, separator or hexadecimal), at most twelve whole digits, above
    // 0, whose digits past `decimals` are all 0 ("6105.000" for a contract of whole points);
    // TooFine is such a decimal with a figure past them ("300.0000000001"); NotPlain is anything
    // else ("1e308", "inf", "0x12C", "300.", "0"). value is set for Plain only.
    enum class PriceReading { Plain, TooFine, NotPlain };
    static PriceReading readPrice(const QString& text, int decimals, double* value);

    // The moment orders are placed and filled at: the live market's clock, else the wall clock.
    QDateTime now() const;
    // The moment the accounts' opening positions stand at: the seeded past leads up to it, the
    // engine's orders lead on from it (the live market's clock as last set, else the engine's
    // making). It stays while the clock runs, so past days keep their orders whatever is traded.
    QDateTime historyStart() const;

    // Matches every open order against the current prices (and, when the US market's day rolls,
    // settles the US option expiries it passed).
    void match();
    // Settles every held US option contract that expired before a US market day: one in the money
    // at the underlying's price is exercised (a long call buys, a long put sells 100 shares a
    // contract at the strike; a short one is assigned the other side), any other expires
    // worthless; either way the contract leaves the account. Open orders in it are cancelled.
    // Each day settles once; returns the number of positions settled.
    int settleExpiries(const QDate& usDay);
    void setMatchInterval(int ms) { m_timer.setInterval(ms); }

    // The book a stock order is matched against: the levels of both sides, best first, and a
    // version that changes whenever the book is quoted anew (volume taken from a level stays
    // taken until it does).
    struct MatchBook {
        SimBook book;
        qint64 version = 0;
    };
    // Where the book comes from (unset: the live market's simulated book of the security in its
    // session; no book without a live market, where a crossing order fills whole at the price).
    std::function<std::optional<MatchBook>(const QString& code)> bookSource;
    // One fill of a crossing order as the book gives it: a quantity at a price.
    struct BookFill {
        double price = 0;
        qint64 quantity = 0;
    };
    // The fills an order of `remaining` shares takes from the opposite side's levels (best
    // first), as far as they lie within its limit (limit 0: any price) and have volume left
    // (taken[i] already gone from level i); part fills in whole lots of `lot`, a remainder below
    // a lot whole. Adds what it takes to taken.
    static std::vector<BookFill> walkLevels(const QList<BookLevel>& levels, bool buy, double limit, qint64 remaining,
                                            qint64 lot, std::vector<qint64>& taken);

    static QString priceText(double value);
    // A price of an order as its lists and pushes write it: a stock order's in its market's
    // decimals (Hong Kong three, A shares and US shares two, US prices below 1 four, US options
    // two at every price), a futures
    // order's as priceText.
    static QString orderPriceText(const SimOrder& order, double price);

    // Futures (OrderEngineFutures.cpp). Order types "0" limit, "1" auction, "2" market; a sell
    // may open a short position; the opening part of an order holds initial margin against the
    // account's futures funds; orders trade in their contract's sessions, at night only with the
    // night-session option.
    struct FuturesTerms {
        QString validType = QStringLiteral("0");
        QString validTime;
        QString orderOptions;
    };
    Result placeFutures(const QString& memberId, const Placement& placement, const FuturesTerms& terms,
                        QString* orderId = nullptr);
    // The futures funds of an account in Hong Kong dollars: cash, unrealised P/L and initial
    // margin of the positions at the current prices, margin held by open orders, and the P/L
    // closing fills realised (already in the cash).
    struct FuturesFunds {
        double cash = 0;
        double unrealised = 0;
        double realised = 0;
        double initialMargin = 0;
        double frozen = 0;
        double available() const { return cash + unrealised - initialMargin - frozen; }
    };
    FuturesFunds futuresFunds(const SimAccount& account, const QString& excludeOrder = {}) const;
    // The price futures orders and figures use (a test's price, else the live quote's).
    double futuresPrice(const QString& code) const;
    // Contracts an order may buy or sell now: what closes the position plus what the free funds
    // open.
    qint64 futuresMaxQuantity(const SimAccount& account, const QString& code, bool buy,
                              const QString& excludeOrder = {}) const;
    // The code an account's position in a contract is kept under: the month a main code stands
    // for today is the main code's own contract, so while the account holds the main code and not
    // the month, the month's fills go to (and its orders close) the main code's position.
    QString futuresBookCode(const SimAccount& account, const QString& code) const;

signals:
    // An order was accepted, changed, filled (dealAmount > 0 at dealPrice) or cancelled.
    void orderChanged(const SimOrder& order, qint64 dealAmount, double dealPrice);

private:
    SimOrder* findOpen(const QString& memberId, const QString& orderId);
    void fill(SimOrder& order, SimAccount& account, qint64 amount, double price);
    void release(SimOrder& order, SimAccount& account);
    // What a buy holds back now: its unfilled quantity at the reserve price plus the estimated
    // fees of the whole order not charged yet.
    double buyReservation(const SimOrder& order, qint64 quantity, double reservePrice) const;
    Result checkRules(const SimSecurity& security, const Placement& placement, double price, qint64 quantity) const;
    Result amendFutures(SimOrder& order, SimAccount& account, const QString& price, const QString& quantity);
    void matchFutures(int index);
    void fillFutures(SimOrder& order, SimAccount& account, qint64 amount, double price);
    void releaseFutures(SimOrder& order, SimAccount& account);
    void endFutures(SimOrder& order, SimAccount& account);
    double openingMargin(const SimAccount& account, const SimSecurity& security, bool buy, qint64 quantity,
                         double price) const;

protected:
    AccountStore& m_accounts;
    SimulatedMarket& m_market;
    QList<SimOrder> m_orders;

private:
    // Volume already taken from the current quote of a security's book, per side.
    struct BookUse {
        qint64 version = -1;
        qint64 bidTaken = 0;
        qint64 askTaken = 0;
    };
    // How much of an order may fill now: its remainder, or what the book still offers, cut to
    // whole lots; 0 when nothing may fill.
    qint64 fillableNow(const SimOrder& order);

    const LiveMarket* m_live = nullptr;
    QDateTime m_made = QDateTime::currentDateTime();
    QHash<QString, BookUse> m_bookUse;
    // Volume taken from each level of a security's book since it was quoted (stock orders).
    struct LevelUse {
        qint64 version = -1;
        std::vector<qint64> bids, asks;
    };
    QHash<QString, LevelUse> m_levelUse;
    // The market whose auctions ask the orders (cleared when the engine goes first).
    QPointer<LiveMarket> m_lender;
    // Offers an open Hong Kong order placed before its security's latest auction matching to it
    // once: it fills what the matching gave it at the auction's price. True when it filled.
    bool matchAuction(int index);
    // A US order that waits for the regular session (a limit order of any session but the
    // overnight one, or a market order) meets the day's opening cross once, when placed before
    // it: it fills what the cross gave it at the cross's price and rests on with the rest. From
    // 09:30 until the market has walked to the cross such an order waits for it. True when it
    // filled or waits.
    bool matchOpeningCross(int index);
    static bool takesOpeningCross(const SimOrder& order);
    // Whether a security's closing auction runs now, and whether an order may not be cancelled
    // or amended now (Hong Kong's no-cancel periods of its auction sessions).
    bool inClosingAuction(const QString& code) const;
    bool inNoCancelPeriod(const SimOrder& order) const;
    // The refusal of an amendment or cancellation in a no-cancel period, naming the period.
    QString noCancelMessage(bool amend) const;
    std::optional<MatchBook> matchBookOf(const QString& code) const;
    // Fills the stock order at an index of m_orders, which may trade now, as the book and its
    // price allow; false when nothing filled.
    bool matchStock(int index);
    QHash<QString, double> m_overrides;
    QTimer m_timer;
    qint64 m_nextId = 1;
    QDate m_settledDay;
};

} // namespace backend

#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qv {

// The decisions of the stock order ticket that need no widget: which order types a market
// offers and which one a trading phase picks, the lot and input checks of a click, the codes the
// order message carries, quantity stepping, the tick and auction-band warnings and the search
// history. Pure functions; the ticket (trade/ticket) shows what they decide.
class TicketRules {
public:
    TicketRules() = delete;

    // Order type codes.
    static constexpr int kAtAuctionLimit = 0;
    static constexpr int kAtAuction = 1;
    static constexpr int kEnhancedLimit = 2;
    static constexpr int kLimit = 3;
    static constexpr int kSpecialLimit = 4;
    static constexpr int kMarket = 5;
    static constexpr int kGreyLimit = 6;
    static constexpr int kOddLot = 7;

    // Order session types of a US limit order.
    static constexpr int kSessionRegular = 0;
    static constexpr int kSessionExtended = 1;
    static constexpr int kSessionOvernight = 3;

    // The order types a trade market offers, in menu order (Hong Kong: enhanced limit, market,
    // at-auction, at-auction limit, grey-market limit, odd lot; US: limit, market; A-shares:
    // limit); empty for any other market.
    static QList<int> orderTypes(int tradeType);
    // The simplified-Chinese key of an order type's name ("增强限价单" ...).
    static QString orderTypeKey(int entrustType);
    // Types without a price of their own: the last price is sent.
    static bool isPriceless(int entrustType) { return entrustType == kAtAuction || entrustType == kMarket; }
    // The default order type and the ticket title key of a market (0 HK, 1 A, 2 US); -1 / empty
    // for any other market.
    static int defaultOrderType(int marketType);
    static QString tradeTitleKey(int marketType);

    // A refused click: the alert's body and headline and where the focus goes.
    struct Refusal {
        QString body;
        QString headline;
        bool focusQuantity = false;
        bool focusCode = false;
        bool operator==(const Refusal&) const = default;
    };
    // The lot rule of a click, only when the lot is known (tempStep not 0): an odd-lot order must
    // stay below one lot, any other order must be a whole number of lots. The quantity text may
    // carry thousands separators.
    static std::optional<Refusal> lotCheck(int entrustType, qint64 tempStep, const QString& quantityText);
    // The input rule of the checks: a priceless order needs a quantity; any other needs a price
    // and a quantity (the price is asked for first). Texts may carry separators.
    static std::optional<Refusal> inputCheck(int entrustType, const QString& priceText, const QString& quantityText);
    // A plain sell (side code "2": no short sale) of more than the sellable quantity, once that is
    // known, is refused at the ticket in the words the server would answer it with.
    static std::optional<Refusal> sellableCheck(const QString& sideCode, const QString& quantityText,
                                                const QString& maxSellText);
    // A plain buy (side code "1") of more than the most the account can buy at the ticket's price,
    // once that is known, is refused at the ticket the same way: in a cash account for the cash,
    // in a margin account for the buying power.
    static std::optional<Refusal> buyableCheck(const QString& sideCode, const QString& quantityText,
                                               const QString& maxBuyText, bool marginAccount);
    // Whether a quantity fits within the most the account can buy: true while either is not known
    // (the server decides then). Texts may carry separators.
    static bool withinBuyable(const QString& quantityText, const QString& maxBuyText);
    // A Hong Kong plain buy (side code "1") while the ticket holds no buyable quantity (no answer
    // yet, a request under way or failed, or an answer without the figure: 可买 reads "--"): the
    // ticket asks whether to go on before the order reaches its confirmation, rather than let the
    // server be the first to weigh it. A figure of an earlier price is no unknown one (the price
    // follows the feed, and its new figure is on its way). Other markets leave it to the server.
    static bool buyableUnknown(int tradeType, const QString& sideCode, const QString& maxBuyText);
    static constexpr const char* kUnknownBuyableHeadline = "可买数量未知";
    static constexpr const char* kUnknownBuyableText = "可买数量尚未获取，下单前无法核对您的可用资金。是否仍要继续下单？";
    static constexpr const char* kGoOnAnyway = "继续下单";

    // Exchange letters of the order message: Hong Kong "K", US "P", A-shares "t" for a Shanghai
    // code and "v" otherwise.
    static QString exchangeType(int tradeType, const QString& code);
    // The session an order carries: the chosen one for a US limit order of a stock (not an
    // option) that trades outside the regular session, or any overnight choice of a US limit
    // order of a stock that trades overnight; 0 otherwise.
    static int sessionType(int marketType, int entrustType, bool isUSOption, bool supportAfBf, bool supportOvernight,
                           int chosenSession);

    // Quantity step: the lot in Hong Kong, 1 in the US, 100 in the A-share market; 1 for odd lots.
    static qint64 quantityStep(int marketType, int entrustType, qint64 tempStep);
    // The quantity text after one step (plain digits, separators allowed in the input); the
    // text as given when the step changes nothing.
    static QString stepQuantity(const QString& quantityText, bool up, qint64 step);
    // The whole-number value of a quantity text with separators (0 for none).
    static qint64 quantityValue(const QString& quantityText);

    // One period of the Hong Kong trading-status answer.
    struct TradePeriod {
        int type = 0;
        QString start; // timestamp text, seconds or 13-digit milliseconds
        QString end;
    };
    // The menu index the trading phase selects: status "0" index 3; status "1" / "2" the first
    // period of type 2, 9 or 6 (status "1") / 8 (status "2") that holds the current time of day
    // in Hong Kong (start < now < end, a period whose end lies before its start runs across
    // midnight): index 2 for type 9, else 3; -1 for no change.
    static int phaseDefaultIndex(const QString& status, const QList<TradePeriod>& periods, const QDateTime& now);
    // Seconds of the day of a timestamp text in Hong Kong time; -1 when unreadable.
    static int hongKongSecondOfDay(const QString& timestamp);
    static int hongKongSecondOfDay(const QDateTime& moment);

    // The tick warning of a price (empty when none): the price is a whole multiple of the tick
    // once its decimals beyond the tick's are cut. A tick that reads 0 gives none.
    static QString tickCheckMessage(const QString& priceText, const QString& tick, bool isOption);
    // The auction-band warning of an at-auction limit order (empty when none).
    static QString rangeCheckMessage(const QString& priceText, int entrustType, const QString& lowerPrice,
                                     const QString& upperPrice, const QString& tradingSession, const QString& bidType);

    // The day's price-limit warning of an A-share limit price (empty when none): a price above the
    // limit-up or below the limit-down of the snapshot will be refused. Unknown limits (empty or
    // 0) warn of nothing.
    static QString dailyLimitMessage(const QString& priceText, int entrustType, const QString& downPrice,
                                     const QString& upPrice);

    // The search history after choosing a code: moved to the front, at most ten.
    static QStringList pushHistory(QStringList history, const QString& code);
    static QString historyKey(int marketType);

    // The order amount of a price and quantity (times the multiplier of an option, when given);
    // nothing when either is zero or not a number.
    static std::optional<double> orderAmount(const QString& priceText, const QString& quantityText, qint64 multiplier);
};

// Milliseconds on a monotonic clock that starts well past zero, so a guard or cool-down reset to
// zero passes on the first call: the default clock of the trade screens' repeat guards.
qint64 steadyClockMs();

// The 0.5-second repeat guard of the order buttons. Each click is measured against the previous
// click, accepted or not; the clock is injectable (milliseconds).
class TicketClickGuard {
public:
    using Clock = std::function<qint64()>;
    static constexpr qint64 kIntervalMs = 500;

    explicit TicketClickGuard(Clock clock = {});
    void setClock(Clock clock);
    // The ticket was set up: a click right after it is refused too.
    void reset();
    // Whether this click passes; the click is remembered either way.
    bool accept();

private:
    qint64 now() const;
    Clock m_clock;
    qint64 m_last = 0;
};

} // namespace qv

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The quantity a ticket fills from a preset: the base by side and margin, the system fractions,
// own fractions and own share numbers, the rounding to whole lots (A-share sells keep odd shares),
// one lot below a lot, and the odd-lot order type. Headless; the ticket keeps the state that says
// whether a fill runs (auto refill, the order-book click, the whole-quantity request).
class QVQuantityFill {
public:
    struct Ticket {
        int tradeType = 0;     // 0 Hong Kong, 1 A-share, 2 US
        bool isBuy = true;
        qint64 lot = 0;        // 0 until the lot size arrived
        qint64 buyNum = 0;     // maximum buy with cash
        QString maxBuyNum;     // maximum buy (with margin on a margin account)
        QString maxSellNum;
        int entrustType = 3;   // 7 is the odd-lot order
        bool hasCode = true;
    };

    // The base of a popup or hot-key choice: the sell maximum, or the cash or margin buy maximum.
    static QString base(const Ticket& ticket, bool margin, bool buy);

    // What the quantity field shows after filling preset k (an index into "data") from base s:
    // the grouped quantity, "" to empty the field, nothing to leave it unchanged.
    static std::optional<QString> fill(const Ticket& ticket, const QStringList& data, const QString& s, int k);
    // The whole quantity of a fill request (|v| grouped).
    static QString fillAll(const QString& s);
    // The odd-lot fill: no lots, fractions in integer arithmetic, share numbers give the maximum.
    static std::optional<QString> oddLotFill(const Ticket& ticket, const QStringList& data, const QString& s, int k);
    // What the ticket's automatic fill does, by its state: the automatic refill is on until the
    // user types; a quantity taken from the order book survives one automatic fill; a whole-
    // quantity request turns one fill into the whole quantity and ends automatic filling.
    struct State {
        bool autoRefNum = true;
        bool isLevClick = false;
        bool isAllTrade = false;
    };
    struct Action {
        bool setsField = false;    // the quantity field takes `text`
        QString text;
        bool recomputeAmount = false;
    };
    static Action fillTradeNumberStyle(State& state, const Ticket& ticket, const QStringList& data, const QString& s,
                                       int k);
    // The usage event of a preset choice ("Trade_Position_locking", "Trade_position_clicks"):
    // its parameters (market code, preset text for a lock, customer number), or nothing when a
    // lock event does not concern the locked row.
    static std::optional<QStringList> positionsEventParams(const QString& event, int row, int tradeType,
                                                           const QStringList& data, int selectRow,
                                                           const QString& customerNo);
    // A fraction preset ("2/5仓", "11/12倉"): numerator and denominator, or nothing.
    static std::optional<std::pair<qint64, qint64>> fraction(const QString& entry);
};

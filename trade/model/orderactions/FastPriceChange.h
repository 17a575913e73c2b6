#pragma once

#include "net/trade/UserTradeModel.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CondOrder;
class QVStockModel;

namespace qv {

// The format with each "%@" replaced by the next value, in order (the texts' own placeholders).
QString fillPlaceholders(QString format, const QStringList& values);

// The rules of the fast price change of today's orders: which orders may step, the new price
// (one tick down or up on the security's ladder, or the opposite best price), the checks that
// refuse a change, and the notes of the confirmation window. Headless; prices are exact decimals.
namespace fastchange {

// What started the change: the menu (to the opposite best price), the right or the left arrow.
enum Kind { ToBest = 0, Up = 1, Down = 2 };

// Buy orders are "1" and "3"; every other side counts as a sell.
bool isBuyOrder(const QString& entrustBs);
// At-auction ("1") and market ("5") orders have no price to step.
bool hasSteppablePrice(const UserTradeModel& row);
// The arrows are drawn and answer (canBeUpdated not 0 and a steppable price).
bool showsArrows(const UserTradeModel& row, qint64 tradeType);

// -1, 0, 1 comparing two decimal texts exactly; nothing when either is not a number.
std::optional<int> comparePrices(const QString& a, const QString& b);

// The step of the move: for an option by the quote's tick ladder, else by the market's spread
// rule of the quote's spread code.
QString stepFor(const QString& price, const QVStockModel& quote, bool isOption, bool up);
// The new price text. Up and down move one step from the order's price and land on the step's
// grid (an order between grid points moves to the next point in that direction); the result is
// written with the trade market's decimals. ToBest takes ask 1 for a buy, bid 1 for a sell.
// Empty when no price results (unreadable price, or a step down to zero or below).
QString newPrice(const UserTradeModel& row, const QVStockModel& quote, Kind kind, bool isOption, qint64 tradeType);

// Checks of a menu change: the same price, or no quote price.
enum class MenuRefusal { None, SamePrice, NoQuotePrice };
MenuRefusal menuRefusal(const QString& newPrice, const UserTradeModel& row);
// The name of the target price ("卖一价" for a buy, "买一价" for a sell), localised.
QString bestPriceName(bool isBuy);

// The attached take-profit/stop-loss check. For a buy the take-profit trigger lies above the
// order and the stop-loss below; for a sell the other way round. A new price on or beyond a
// trigger is refused with the warning text returned; the empty text lets the change go on.
// The trigger of the first condition of a type ("1" take profit, "2" stop loss); empty when none.
QString triggerOf(const CondOrder& order, const char* type);
QString attachedRefusal(const QString& newPrice, bool isBuy, const CondOrder* attached);

// The notes of the confirmation window for an amount and the cash the server reported.
struct WindowNotes {
    QString text;
    int height = 145;
};
struct NoteInputs {
    QString newPrice;
    QString entrustAmount;
    QString entrustBs;
    QString exchangeType;
    bool isOptionOrFutures = false;
    qint64 lotSize = 0;
    QString cashAvailable;
    QString askPrice;
    bool marginAllowed = false;
    bool canReadLv2 = false;
};
WindowNotes windowNotes(const NoteInputs& in);
// Whether the account may trade on margin on an exchange letter ("K" Hong Kong, "P" US, "F"
// always, anything else A shares).
bool marginAllowed(const QString& exchangeType, const QString& hkStatus, const QString& usStatus,
                   const QString& agtStatus);

// The repeat guard of a list: every call records the time; a call within half a second of the
// previous one (the creation counts as the first) is refused.
class RepeatGuard {
public:
    explicit RepeatGuard(std::function<qint64()> clockMs);
    // True: ignore the action.
    bool blocks();

private:
    std::function<qint64()> m_clock;
    qint64 m_last;
};

} // namespace fastchange

// The right-click menus of today's grids: items, their order and enabling.
namespace ordermenus {

struct Item {
    QString text;       // localised
    QString identifier; // "fastChangeOrderTag" for the price change item
    QString action;     // changeOrder, fastChange, revocation, buy, sell, searchPrice
    int tag = 0;        // 0 order grid, 1 deal grid
    bool enabled = true;
};
// The order grid's menu for the selected row (null: outside the list, every flag 0).
QList<Item> orderMenu(qint64 tradeType, const UserTradeModel* row);
QList<Item> dealMenu();

} // namespace ordermenus

} // namespace qv

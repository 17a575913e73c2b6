#pragma once

#include "data/security/QVStockItem.h"
#include "proto/cond_order.pb.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// What the grid condition-order form holds: the base price, the rise (sell) and fall (buy)
// steps as spreads or percentages, the price range, the quantity per trigger and the optional
// holding bounds, multiple entrust, the chosen sell and buy price types (menu entries), the
// session permission and the quote values. Texts are as shown (thousands separators allowed).
// A plain value, copied freely.
struct GridCondForm {
    int tradeType = 0;            // 0 Hong Kong, 1 A-share, 2 US
    qint64 palceOrderType = 0;    // 0 new, 1 modify, 2 copy
    QVStockItem stockItem;
    std::optional<CondOrder> condOrderModel;
    int tigType = 0;              // 0 price spread, 1 percentage
    QString basePrice;
    QString upStep;               // rise: sells
    QString downStep;             // fall: buys
    QString upperLimit;
    QString lowerLimit;
    QString quantity;             // per trigger
    QString amountMax;            // optional
    QString amountMin;            // optional
    bool multiEntrust = false;
    int sellEntry = 0;            // chosen entry of the sell price-type menu
    int buyEntry = 0;
    bool supportAfBfOrGrayDeal = false;
    bool supportShort = false;    // the holding is negative
    QString lastPrice;
    QString lotSize;
    QString tickSize = QStringLiteral("0.01");
    qint64 contractValue = 0;
    QString validDays = QStringLiteral("1");
    QString validDate;
    // The remembered steps of each trigger type.
    QString spreadSellInfo, spreadBuyInfo, percentSellInfo, percentBuyInfo;
};

// The grid form's rule book: the price-type menus per market, the grid counts and first trigger
// prices, the typed-step rules, the ten input checks, the immediate-trigger codes, the request
// body of "/condstock/grid/create" and "/modify", and the filling from a stored grid order.
// Headless; every function is pure.
namespace GridCondRules {

// ---- Price types ----
QStringList priceTypeTitles(int tradeType);
// (type, value) of a menu entry; empty outside the menu.
QStringList entryPair(int entry, int tradeType);
// The entries chosen when the menus are built, and those the first quotes of a new order choose.
int initialSellEntry(int tradeType);
int initialBuyEntry(int tradeType);
int quoteSellEntry(int tradeType);
int quoteBuyEntry(int tradeType);
// Hong Kong with the grey-market session allowed: "买十价", "市价单" and "卖十价" cannot be chosen.
bool entryEnabled(int tradeType, bool supportAfBfOrGrayDeal, int entry);
// The pair the host's session lock hears after a choice: the buy side's when it is entry 1,
// else the sell side's.
QStringList lockPair(const GridCondForm& form);

// ---- Counts and tips ----
// The number of grids between the base and the upper (rise) or lower (fall) bound, "%.f";
// nothing for a fall percentage of 100 or more, which has no count.
std::optional<QString> computeGridNumber(const GridCondForm& form, bool upper);
// The first trigger price of the rise or fall step, written for the market ("" without a step).
QString firstTriggerPrice(const GridCondForm& form, bool rise);
// The two lines of the step field's tip: "首次触发价格:price" and "向上网格数:n" (or "向下网格数");
// the count line is left out where there is no count; no lines for an empty step.
QStringList tipLines(const GridCondForm& form, bool rise);

// ---- Typing ----
// A step field's text after a keystroke: separators and a trailing second point dropped, the
// decimals of the trigger type and market kept, written back grouped. A value above 1,000,000
// answers nothing (the field goes back to its previous text). oldDecimals: the decimals of the
// previous text (the US 4-decimal rule).
std::optional<QString> filterStep(const QString& text, const GridCondForm& form, int oldDecimals);
int decimalsOf(const QString& text);
// The quantity stepped by one lot (Hong Kong), 1 (US) or 100 (A-shares).
QString stepQuantity(const QString& quantity, const GridCondForm& form, bool plus);

// ---- Checks and submission ----
// The first failing check's text, in order; nothing when all pass.
std::optional<QString> checkError(const GridCondForm& form);
// "4-11" when the last price reaches the rise trigger, "4-12" the fall trigger, else "".
QString immediateTriggerCode(const GridCondForm& form);
// A Hong Kong grey-market security for a user whose white list allows it.
bool isGreyMarket(int tradeType, const QString& code, const QStringList& preIpoList, qint64 preIpoDealStatus,
                  bool whiteList);
// The 25 texts of the request, and their keys in order.
QVariantMap requestBody(const GridCondForm& form);
QStringList requestKeys();
bool isMarketOrder(const QVariantMap& body);
// The body as it goes to the server: a change of a stored grid whose base still reads the level
// the form last saw sends the order's own base price instead, so that the grid keeps the level
// it has stepped to meanwhile; a base the user changed goes as typed.
QVariantMap sentBody(const GridCondForm& form);
// A change of a stored grid whose base still reads the level the form last saw (what sentBody
// sends as unchanged).
bool baseLeftAsShown(const GridCondForm& form);
// The texts the confirmation shows: the request body, where the base was left as shown marked
// "basePriceKept" "1" with the level the grid stands at as "basePrice" (levelKnown), or empty
// when that level could not be read.
QVariantMap confirmationBody(const GridCondForm& form, bool levelKnown);

// ---- Stored orders ----
// Fills the form from a stored grid order (modify or copy); the remembered steps stay.
void fillFromRecord(GridCondForm& form, const CondOrder& record, qint64 palceOrderType);
// The stored grid being changed as the list reads it again (fresh): the form keeps the fresh
// record, and its base follows the level the grid has stepped to since, as long as the base
// shown (shownBase) is still the level the form was filled with; a base the user typed stays.
// Answers the new base to show, nothing when it stays. Another order, or a form that is not
// changing a stored grid, is left alone.
std::optional<QString> followLevel(GridCondForm& form, const QString& shownBase, const CondOrder& fresh);

double numberOf(const QString& text);

} // namespace GridCondRules

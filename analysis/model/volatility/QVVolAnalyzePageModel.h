#pragma once

#include "analysis/model/volatility/QVOptionExpireDayModel.h"
#include "data/security/QVStockItem.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class HqUsoptionVolatilityStructureResponse;
class UsOptionChainBaseFrameVOV2;

// The rules of the volatility analysis page apart from its widgets: the short history of chosen
// underlyings and its stored form, the expiry list and the term-structure strike list made from
// the server's answers.
namespace qv::volanalyze {

inline constexpr int kHistoryCapacity = 8;
inline constexpr const char* kHistoryStockItemsKey = "kHistoryStockItemsKey";
inline constexpr const char* kStockItemCodeKey = "kStockItemCodeKey";
inline constexpr const char* kStockItemNameKey = "kStockItemNameKey";
inline constexpr const char* kStockItemDataTypeKey = "kStockItemDataTypeKey";

// Puts a chosen underlying into the history (most recent first, at most 8): one already held
// swaps places with the first entry; a new one goes first, dropping the eighth entry when full.
void addToHistory(QList<QVStockItem>& history, const QVStockItem& item);

// The stored form: one {code, name, data type} dictionary per entry, in history order.
QVariantList historyToPreference(const QList<QVStockItem>& history);
// The entries of a stored value; anything that is not a list of dictionaries with a code gives
// nothing for that entry.
QList<QVStockItem> historyFromPreference(const QVariant& stored);

// The expiries of an option-chain frame in the server's order, the first two selected; empty
// when the frame lists none.
QList<QVOptionExpireDayModelPtr> expireDatesFromFrame(const UsOptionChainBaseFrameVOV2& frame);

// The term structure pane's strike list: every strike ascending as "%.2f" (an empty text marks
// the separator between two adjacent defaults), the defaults, and the index of the strike after
// the separator (-1 when there is none).
struct StrikeList {
    QStringList prices;
    QStringList selected;
    qsizetype priceIdx = -1;
};
// None unless the answer holds exactly two default strikes and at least one strike, and at
// least one strike is a default.
std::optional<StrikeList> strikeListFromAnswer(const HqUsoptionVolatilityStructureResponse& answer);

} // namespace qv::volanalyze

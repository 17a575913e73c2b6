// Which strike rows of an expiry the option chain shows and which contract is at the money: the
// moneyness of a leg against the underlying's last price, the index of the first strike above
// the price, the in/out-of-the-money filter of one side and the window of the N strikes nearest
// the money. The rows are taken to rise by strike, as the server sends them.
#pragma once

#include "models/analysis/options/QVOptionChainModels.h"

#include <limits>
#include <optional>

namespace QVOptionChainRules {

using Rows = QList<std::shared_ptr<QVOptionsTModel>>;

constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();

struct Conditions {
    QString lastPrice;
    quint64 listType = 0;      // 0 one expiry at a time (tags), 1 every expiry as a section
    quint64 callOrPutType = 0; // 0 both, 1 calls, 2 puts
    quint64 priceType = 0;     // 0 all, 1 in the money, 2 out of the money
    std::optional<QVOptionsStrikeCountModel> countModel;

    bool oneSideOneMoneyness() const { return (callOrPutType == 1 || callOrPutType == 2) && (priceType == 1 || priceType == 2); }
};

// A call is in the money at or below the last price; any other leg (a put, or a side without a
// contract) when its strike is above it. Prices read as 32-bit floats, unreadable texts as 0.
bool isPriceIn(const QVOptionsModel& leg, const QString& lastPrice);
// The first row of 1 or more whose call differs in moneyness from the row before; kNotFound.
qint64 separateIndex(const Rows& rows, const QString& lastPrice);
// With one side and one moneyness chosen, that side's rows of that moneyness; else the rows.
Rows filterPriceInOrOut(const Rows& rows, const Conditions& c);
// The rows shown for an expiry: the moneyness filter, then (list mode with a count) the N rows
// nearest the money.
Rows strikeWindow(const Rows& rows, const Conditions& c);
// Whether a leg's cells show values under the moneyness choice.
bool isCellNeedShowText(const QVOptionsModel& leg, const Conditions& c);
// The row selected by default among the shown rows (the one nearest the money), or none.
std::optional<qint64> defaultSelectRow(const Rows& shown, const Conditions& c);
// The leg of a row that is selected: the put when puts only are shown, else the call.
std::shared_ptr<QVOptionsModel> selectedLegOf(QVOptionsTModel& row, const Conditions& c);
// The contract codes of a row that a detail refresh asks for ("call,put" for both sides).
QString detailCodesOfRow(QVOptionsTModel& row, const Conditions& c);

} // namespace QVOptionChainRules
